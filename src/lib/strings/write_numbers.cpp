// write_numbers.cpp: integers and reals written as text in the library's fixed layouts
// (I1, I6, I8, I12, G16.6 and free form) through the core's edit descriptors.
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
// An internal write of `written` into T: false and T filled when it fits, true when the
// layout is wider than T.
bool write_into(std::string& T, const std::string& written) {
    std::fill(T.begin(), T.end(), ' ');
    if (written.size() > T.size()) return true;
    std::copy(written.begin(), written.end(), T.begin());
    return false;
}
}  // namespace

std::string IntTxt512(int I, int& i1, int& i2) {
    std::string t(512, ' ');
    write_into(t, core::fmt("(i12)", I));
    trimmed(t, i1, i2);
    return t;
}

bool IntToTxtC_b(int I, std::string& T, int& l) {
    l = 0;
    if (write_into(T, core::fmt("(i8)", I))) return true;
    LeftAdjust(T);
    l = last0(T);
    return l == 0;
}

void IntToTxtRC(int I, std::string& T, int& i1, int& i2) {
    int m = 0;
    if (IntToTxtC_b(I, T, m)) {
        i1 = i2 = 0;
        return;
    }
    const std::string num = T.substr(0, static_cast<std::size_t>(m));
    std::fill(T.begin(), T.end(), ' ');
    T.replace(T.size() - num.size(), num.size(), num);
    i1 = len(T) - m + 1;
    i2 = len(T);
}

void R8ToTxtC(double V, std::string& T, int& l) {
    l = 0;
    if (write_into(T, core::fmt("(g16.6)", V))) return;
    LeftAdjust(T);
    l = last0(T);
}

namespace {
std::string free_form32(const core::Items& item, int& i1, int& i2) {
    std::string t(32, ' ');
    if (write_into(t, core::list_items_text(item))) {
        i1 = i2 = 0;
        return t;
    }
    trimmed(t, i1, i2);
    return t;
}
}  // namespace

std::string IntTxt32(int I, int& i1, int& i2) { return free_form32(core::Items(I), i1, i2); }
std::string R8Txt32(double V, int& i1, int& i2) { return free_form32(core::Items(V), i1, i2); }

std::string DigitC(int I) { return core::fmt("(i1)", I); }

// Leading zeros in place of the leading blanks of the I6 form, for 1 <= I <= 999999; the
// count of blanks is taken from the text itself, so no rounding of a logarithm can put a
// zero over a digit.
std::string IntTxt6Z(int I) {
    std::string t = core::fmt("(i6)", I);
    if (I >= 1 && I <= 999999)
        for (char& c : t) {
            if (c != ' ') break;
            c = '0';
        }
    return t;
}

}  // namespace zeview::strings
