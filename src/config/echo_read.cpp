// echo_read.cpp: helpers of the readers of echoed data sets.
#include "config/echo_read.hpp"

namespace zeview::config::detail {

int peek_list(int unit, const core::Refs& refs) {
    std::string joined;
    std::string line;
    int lines = 0;
    for (;;) {
        const int st = core::read_line(unit, line);
        if (st != core::IO_OK) return st;  // the caller's own read meets the same end
        ++lines;
        joined += line;
        joined += ' ';  // a line end separates values as a blank does
        const int rs = core::read_list_text(joined, refs);
        if (rs == core::IO_EOF) continue;
        for (int k = 0; k < lines; ++k) core::backspace(unit);
        return rs;
    }
}

}  // namespace zeview::config::detail
