// fio_internal.hpp: what the unit layer (fio.cpp), the edit-descriptor engine (format.cpp)
// and the owner of the core records (state.cpp) need of each other. Not for use outside
// src/core.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fio.hpp"

namespace zeview::core::detail {

// --- the unit table ----------------------------------------------------------------------

enum class LastOp : std::uint8_t { None, Read, Write };

struct Unit {
    FILE* fp = nullptr;
    std::string name;
    bool formatted = true;
    bool scratch = false;
    bool owned = true;       // fclose on close (not for stdin/stdout/stderr)
    bool past_end = false;   // the last read hit the end of the file
    LastOp last = LastOp::None;
    char* buf = nullptr;     // getline buffer
    std::size_t cap = 0;
    // A formatted regular file is read in large blocks; its records are views into the
    // block. The stream stands at the block's end: the unit's own position is `rend - rpos`
    // bytes before it, and `settle` puts the stream back there before anything else.
    bool bulk = false;
    std::vector<char> rbuf;
    std::size_t rpos = 0, rend = 0;
    ~Unit() { std::free(buf); }
};

struct UnitTable {
    std::array<std::unique_ptr<Unit>, 256> low{};
    std::map<int, std::unique_ptr<Unit>> high;

    UnitTable() {
        auto console = [](FILE* fp) {
            auto u = std::make_unique<Unit>();
            u->fp = fp;
            u->owned = false;
            return u;
        };
        low[0] = console(stderr);
        low[5] = console(stdin);
        low[6] = console(stdout);
    }
    std::unique_ptr<Unit>& slot(int unit) {
        if (unit >= 0 && unit < static_cast<int>(low.size())) return low[static_cast<std::size_t>(unit)];
        return high[unit];
    }
    Unit* find(int unit) {
        if (unit >= 0 && unit < static_cast<int>(low.size())) return low[static_cast<std::size_t>(unit)].get();
        auto it = high.find(unit);
        return it == high.end() ? nullptr : it->second.get();
    }
};
// The units of the run: 0, 5 and 6 connected to the console, the rest as opened.
UnitTable& units();

// --- the edit-descriptor engine -----------------------------------------------------------

// The records of one formatted write. `advance` is false when the format ended its
// output with `$` or `\`: the last record is then written without a newline.
struct FormattedOutput {
    std::vector<std::string> records;
    bool advance = true;
    int status = IO_OK;  // IO_BAD_FORMAT when the format text could not be parsed
};
FormattedOutput format_records(std::string_view format, const Items& items);

// Formatted read driven by `next_record`, which hands out one input record per call and
// returns its I/O status (0, IO_EOF, > 0). The engine asks for the first record at the
// start and one more for every `/` and every format reversion.
int read_format_records(const std::function<int(std::string&)>& next_record,
                        std::string_view format, const Refs& refs);

}  // namespace zeview::core::detail
