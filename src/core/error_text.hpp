// error_text.hpp: the type of the system's error messages in the catalogues.
#pragma once

#include <string_view>

namespace zeview::core {

// One of the system's error messages as a catalogue holds it (messages.hpp). Among the items
// of `write` it stays the program's own text, as a literal does, so that the record it leads
// is known for an error message (failures.hpp). It never turns into a plain std::string_view
// by itself: any other text is data as far as the writer can tell, and an error message
// handed on as data would no longer count. A routine that hands an error text on takes it as
// an ErrorText, or writes it with error_line (fio.hpp); `text()` is for what is no message
// line (a comparison, a length, a composed text that then goes to error_line).
class ErrorText {
public:
    constexpr ErrorText() = default;  // none: a table's row without a message of its own
    constexpr ErrorText(const char* text) : text_(text) {}
    constexpr std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

}  // namespace zeview::core
