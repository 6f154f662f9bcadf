// console_errors.cpp: the system's error messages told from its other texts.
#include <string_view>

#include "core/failures.hpp"

namespace zeview::core {
namespace {

// The only line beginning with "ERR" that is not an error. It is compared before the "ERR" test,
// so it never counts.
constexpr std::string_view NO_DISPLAY = "ERROR opening graphics - plots not available";

}  // namespace

bool is_error_message(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    // An empty or all-blank line is no message.
    if (first == std::string_view::npos) return false;
    line.remove_prefix(first);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    if (line == NO_DISPLAY) return false;
    if (line.starts_with("ERR")) return true;
    // Warnings are ruled out before the "LOGIC" search, so "WRN: LOGIC ERROR in grid" returns
    // false, while any line beginning with "ERR" has already returned true.
    if (line.starts_with("WRN") || line.starts_with("WARNING")) return false;
    return line.find("LOGIC ERROR") != std::string_view::npos || line.find("LOGIC error") != std::string_view::npos;
}

}  // namespace zeview::core
