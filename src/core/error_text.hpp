// error_text.hpp: the type of the system's error messages in the catalogues.
#pragma once

#include <string_view>

namespace zeview::core {

// One of the system's error messages as a catalogue holds it (messages.hpp). Among the items
// of `write` it stays the program's own text, as a literal does, so that the record it leads
// is known for an error message (failures.hpp); any other std::string_view is data as far as
// the writer can tell. Passed on as a std::string_view it is that: a routine that hands an
// error text on writes it as an ErrorText or with error_line (fio.hpp).
struct ErrorText : std::string_view {
    constexpr ErrorText(const char* text) : std::string_view(text) {}
};

}  // namespace zeview::core
