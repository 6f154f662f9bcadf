// echo_unit.hpp: test helpers that hand a text to the readers on a scratch unit.
#pragma once

#include <string>
#include <string_view>

#include "core/fio.hpp"

namespace zeview::test {

// A scratch unit holding `text`, rewound, closed at the end of the scope.
class EchoUnit {
public:
    EchoUnit(int unit, std::string_view text) : unit_(unit) {
        core::OpenRequest how;
        how.status = core::FileStatus::Scratch;
        core::open(unit_, how);
        std::string_view rest = text;
        while (!rest.empty()) {
            const auto nl = rest.find('\n');
            core::write_line(unit_, rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        core::rewind(unit_);
    }
    ~EchoUnit() { core::close(unit_); }
    EchoUnit(const EchoUnit&) = delete;
    EchoUnit& operator=(const EchoUnit&) = delete;
    int unit() const { return unit_; }

    // The line the unit stands at (read and stepped back over).
    std::string next_line() {
        std::string line;
        if (core::read_line(unit_, line) != core::IO_OK) return "<end>";
        core::backspace(unit_);
        return line;
    }

private:
    int unit_;
};

// Everything written on a scratch unit by `write`, as one text.
template <class F>
std::string written(int unit, F&& write) {
    core::OpenRequest how;
    how.status = core::FileStatus::Scratch;
    core::open(unit, how);
    write(unit);
    core::rewind(unit);
    std::string out, line;
    while (core::read_line(unit, line) == core::IO_OK) out += line + "\n";
    core::close(unit);
    return out;
}

}  // namespace zeview::test
