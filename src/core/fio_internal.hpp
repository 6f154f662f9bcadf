// fio_internal.hpp: what the unit layer (fio.cpp) and the edit-descriptor engine
// (format.cpp) need of each other. Not for use outside src/core.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fio.hpp"

namespace zeview::core::detail {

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
