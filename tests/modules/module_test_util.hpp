// module_test_util.hpp: helpers of the input-module tests: text files on scratch units,
// fixtures, and a module table whose entries record their calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "modules/modules.hpp"

namespace zeview::modules::test {

inline constexpr int IN_UNIT = 20;       // input text handed to the parser
inline constexpr int SCRATCH_UNIT = 21;  // the parser's module scratch unit
inline constexpr int BLOCK_UNIT = 22;    // a block handed straight to a read entry
inline constexpr int ECHO_UNIT = 30;     // echo output, captured

inline std::string fixture(std::string_view name) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/modules/" + std::string(name),
                     std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens a scratch file on `unit` holding `text` (lines ended by '\n'), rewound.
inline void open_text(int unit, std::string_view text) {
    core::OpenRequest how;
    how.status = core::FileStatus::Scratch;
    ASSERT_EQ(core::open(unit, how), core::IO_OK);
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        core::write_line(unit, text.substr(p, e - p));
        p = e + 1;
    }
    core::rewind(unit);
}

// The module table as it was, back when the test ends.
class TableGuard {
public:
    TableGuard() : saved_(input_modules()) {}
    ~TableGuard() { input_modules() = saved_; }
    TableGuard(const TableGuard&) = delete;
    TableGuard& operator=(const TableGuard&) = delete;

private:
    std::vector<InputModule> saved_;
};

// Gives every module of the table entries that append one line per call to `log`.
// A read entry logs the lines of its block; a first line "STATUS s [INSTANCE i]" sets
// the status it returns (and the instance it hands back).
inline void record_calls(std::vector<std::string>& log) {
    for (InputModule& m : input_modules()) {
        const std::string name(m.name);
        ModuleOps& o = m.ops;
        o.init = [&log, name] { log.push_back("INIT " + name); };
        o.read = [&log, name](int scratch, int msg, int ship, int lim, int& status, int& instance) {
            log.push_back("READ " + name + " scratch=" + std::to_string(scratch) +
                          " msg=" + std::to_string(msg) + " ship=" + std::to_string(ship) +
                          " lim=" + std::to_string(lim) + " status=" + std::to_string(status) +
                          " instance=" + std::to_string(instance));
            std::string line;
            bool first = true;
            while (core::read_line(scratch, line) == core::IO_OK) {
                log.push_back("  |" + line + "|");
                if (first && line.rfind("STATUS", 0) == 0)
                    std::sscanf(line.c_str(), "STATUS %d INSTANCE %d", &status, &instance);
                first = false;
            }
        };
        o.echo = [&log, name](int status, int unit, int ship, int instance) {
            log.push_back("ECHO " + name + " status=" + std::to_string(status) +
                          " unit=" + std::to_string(unit) + " ship=" + std::to_string(ship) +
                          " instance=" + std::to_string(instance));
        };
        o.chk = [&log, name](int msg, int& nerr) {
            log.push_back("CHK " + name + " msg=" + std::to_string(msg));
            ++nerr;
        };
        o.ndim = [&log, name](int first, float rho, float g, float len, float ang, float fac) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "NDIM %s %d %g %g %g %g %g", name.c_str(), first, rho, g,
                          len, ang, fac);
            log.push_back(buf);
        };
        o.trn = [&log, name](const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "TRN %s %g %g %g", name.c_str(), s1[2][2], r[2][2][2],
                          s2[2][2]);
            log.push_back(buf);
        };
    }
}

// Lines of a text, without their newlines.
inline std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        out.emplace_back(text.substr(p, e - p));
        p = e + 1;
    }
    return out;
}

}  // namespace zeview::modules::test
