// yes_no.cpp: yes/no answers read from free text and written in a chosen case, and small
// character-position routines.
#include <algorithm>

#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
// 1 yes, 0 no, -1 neither: "yes" anywhere wins over "no" anywhere.
int answer(std::string_view Txt) {
    // Only the first 512 characters are searched. `used` takes back exactly as many characters of
    // the lowered copy as the input had (at most 512), so whatever fitting adds past the input
    // never reaches the search.
    std::string w = fitted(Txt.substr(0, std::min<std::size_t>(Txt.size(), 512)), 512);
    LowCase(w);
    const std::string_view used = std::string_view(w).substr(0, std::min<std::size_t>(Txt.size(), 512));
    // "yes" is tested first, so "no, yes" gives 1. "none" gives 0 because it contains "no". Empty
    // text gives -1.
    if (used.find("yes") != std::string_view::npos) return 1;
    if (used.find("no") != std::string_view::npos) return 0;
    return -1;
}
}  // namespace

// The return is true only for a yes. lErr is set when neither word is found, and the return is
// then false.
bool TrimLowC(std::string_view Txt, bool& lErr) {
    const int a = answer(Txt);
    lErr = a < 0;
    return a == 1;
}

// This gives the same answer with the roles swapped: the return is the error flag and lAnswer
// carries the yes.
bool TrimLowC_(std::string_view Txt, bool& lAnswer) {
    const int a = answer(Txt);
    lAnswer = a == 1;
    return a < 0;
}

std::string YesNoCase(bool Flag, bool Up1, bool Up2, bool Up3) {
    // "no " is padded to three characters so the loop can visit three positions; the blank is
    // skipped. For example, YesNoCap(false) gives "No ".
    std::string t = Flag ? "yes" : "no ";
    const bool up[] = {Up1, Up2, Up3};
    for (int i = 0; i < 3; ++i)
        if (up[i] && t[i] != ' ') t[i] = static_cast<char>(t[i] - 'a' + 'A');
    return t;
}
std::string YesNoLC(bool Flag) { return YesNoCase(Flag, false, false, false); }
std::string YesNoUC(bool Flag) { return YesNoCase(Flag, true, true, true); }
std::string YesNoCap(bool Flag) { return YesNoCase(Flag, true, false, false); }

std::string UpFirstChar(std::string_view Txt) {
    // Empty text gives a one-character blank.
    std::string c(1, Txt.empty() ? ' ' : Txt[0]);
    UpCase(c);
    return c;
}

void FirstDigitPos(std::string_view Txt, int& Pos) { Pos = FirstDigitPosF(Txt); }
// Positions are 1-based and 0 means there is no digit; for example, "ab3" gives 3.
int FirstDigitPosF(std::string_view Txt) {
    for (int i = 1; i <= len(Txt); ++i)
        if (is_digit(Txt[static_cast<std::size_t>(i - 1)])) return i;
    return 0;
}
void FirstDigitDotPos(std::string_view Txt, int& Pos) {
    Pos = 0;
    for (int i = 1; i <= len(Txt); ++i) {
        const char c = Txt[static_cast<std::size_t>(i - 1)];
        if (is_digit(c) || c == '.') {
            Pos = i;
            return;
        }
    }
}
// Pos is left as the caller set it when there is no digit; otherwise it ends at the 1-based
// position of the last digit.
void LastDigitPos(std::string_view Txt, int& Pos) {
    for (int i = 1; i <= len(Txt); ++i)
        if (is_digit(Txt[static_cast<std::size_t>(i - 1)])) Pos = i;
}

// A word that is empty after trimming, or longer than Txt, gives 0. Otherwise the result is the
// 1-based position of the first match, which may lie inside a longer word.
int IndexTrimmedWord(std::string_view Word, std::string_view Txt) {
    const std::string_view w = trim0(Word);
    if (w.empty() || w.size() > Txt.size()) return 0;
    const std::size_t p = Txt.find(w);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace zeview::strings
