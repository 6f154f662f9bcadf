// error_box.hpp: the general libraries' numbered message lines and their framed error box
// with its fatal stop. They live in the core because the core's triangle search stops
// through them; the strings library gives them its own names (src/lib/strings).
#pragma once

#include <span>
#include <string_view>

namespace zeview::core {

// One numbered line on each unit of the list, with n_before and n_after empty lines:
// head, the stamp in eleven columns, "):", the counter in six, ", in " and the text from
// its first to its last character that is neither blank nor NUL (one blank for a blank
// text); no text: the line ends after the count. `guarded`: nothing without units, a
// counter of 0 or more raised once, a negative one kept and the count left out ("), in ",
// "): in " after "PROGRAM ERROR("); otherwise the counter is raised on entry, units or not.
void WriteNumberedN(std::string_view head, std::string_view stamp, std::span<const int> units, int& counter,
                    bool guarded, int n_before, int n_after, const std::string_view* text);
// The grid library's program-error line ("PROGRAM ERROR(" head, guarded counter).
void WriteProgErrorN(std::string_view stamp, std::span<const int> units, int& counter, int n_before, int n_after,
                     std::string_view text);

// The framed box on `unit` (6 when below 1): kind 0 "PROGRAM ERROR", 1 "FOUND ERROR",
// 2 "STOP COMMENT" (another kind is reported, then taken as 0); the routine is the text
// before its first ":", the detail the text after it. Returns true; never ends the run.
bool HitErr(int caso, int unit, std::string_view stamp, std::string_view text);
// The kind-0 box, then the end of the run through STOPRUN with code 1.
[[noreturn]] void HitErrStop(int unit, std::string_view stamp, std::string_view text);

}  // namespace zeview::core
