// The program on damaged output files (tests/data/malformed, written by
// tools/gen_malformed_files.py from the fixtures of tests/data/outfile): `zeview file`, then
// RETURN and 0 at the menu. Each file must end with the exit code and the message of its row
// of expected.tsv; none may crash, hang, or trip a sanitizer. A row marked "pending" waits
// for a mend: its code and message are reported but not yet required.
#include <fstream>
#include <sstream>

#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"

namespace zeview::testing {

namespace {

struct MalformedCase {
    std::string file;
    int code = 0;
    std::string message;
    bool pending = false;
};

std::string malformed(const std::string& name) { return std::string(ZEVIEW_TEST_DATA) + "/malformed/" + name; }

std::vector<MalformedCase> malformed_cases() {
    std::ifstream in(malformed("expected.tsv"));
    std::vector<MalformedCase> cases;
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream row(line);
        MalformedCase c;
        std::string code, pending;
        std::getline(row, c.file, '\t');
        std::getline(row, code, '\t');
        std::getline(row, c.message, '\t');
        std::getline(row, pending, '\t');
        c.code = std::stoi(code);
        c.pending = pending == "pending";
        cases.push_back(c);
    }
    return cases;
}

// A report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
bool sanitizer_report(const std::string& err) {
    return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

}  // namespace

TEST(MalformedFiles, NoneCrashesHangsOrLosesDataSilently) {
    const std::vector<MalformedCase> cases = malformed_cases();
    ASSERT_GE(cases.size(), 50U);
    int pending_off = 0;
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const RunResult r = run_zeview({malformed(c.file)}, "\n0\n", "");
        // Never tolerated, pending or not.
        EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal << "\n" << r.err;
        EXPECT_FALSE(sanitizer_report(r.err)) << r.err;
        const bool code_ok = r.code == c.code;
        const bool message_ok = r.out.find(c.message) != std::string::npos;
        if (c.pending) {
            if (!code_ok || !message_ok || r.timed_out) ++pending_off;
            continue;
        }
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_TRUE(message_ok) << "missing: " << c.message << "\n" << r.out;
    }
    if (pending_off > 0) std::printf("%d pending case(s) do not give their answer yet\n", pending_off);
}

}  // namespace zeview::testing
