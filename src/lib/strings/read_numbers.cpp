// read_numbers.cpp: reals, integers and logicals read from text with their status codes,
// and the character tests that tell what kind of word a text is.
#include <cmath>
#include <limits>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// An internal read of `field` in a form `width` characters wide. A field longer than the
// form is refused (FIELD_TOO_LONG): reading only its first characters would report a
// different number as read.
template <class T>
int read_field(std::string_view field, std::string_view form, int width, T& v) {
    if (len(field) > width) return FIELD_TOO_LONG;
    return core::read_format_text(field, form, core::Refs(v));
}

// An integer field with a comma is no integer (gfortran refuses it): the digits before the
// comma are never taken for the value.
int read_int_field(std::string_view field, std::string_view form, int width, int& v) {
    if (field.find(',') != std::string_view::npos) return core::IO_ERR;
    return read_field(field, form, width, v);
}

bool exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The common real reader, into a real of the result's own kind (a 4-byte result is rounded
// once, from the text). `integers`: a text without a point is read in I32 form.
template <class R>
R read_real(std::string_view T, int& ierr, bool integers) {
    const std::string_view t = trim0(T);
    if (t.empty()) {
        ierr = 2;
        return 0;
    }
    ierr = 0;
    R v = 0;
    if (t.find('.') == std::string_view::npos) {
        if (!integers) {
            ierr = 1;
            return 0;
        }
        int iv = 0;
        ierr = read_int_field(t, "(i32)", 32, iv);
        v = static_cast<R>(iv);
    } else {
        ierr = read_field(t, "(g24.12)", 24, v);
        // A value past the range of its kind is no value of it (the read would give infinity).
        if (ierr == 0 && !std::isfinite(v)) ierr = core::IO_ERR;
    }
    if (ierr != 0) return 0;
    if (exponent_letter(t.back())) ierr = 3;
    if (t.find(',') != std::string_view::npos) ierr = 4;
    return v;
}

}  // namespace

double TxtToR8(std::string_view T, int& ierr) { return read_real<double>(T, ierr, false); }

bool TxtToR8L(std::string_view T, double& V) {
    int ierr = 0;
    const double v = TxtToR8(T, ierr);
    V = ierr > 0 ? 0.0 : v;
    return ierr > 0;
}

float TxtToR4(std::string_view T, int& ierr) { return read_real<float>(T, ierr, false); }

bool TxtToR4L(std::string_view T, float& V) {
    int ierr = 0;
    const float v = TxtToR4(T, ierr);
    V = ierr != 0 ? 0.0F : v;
    return ierr != 0;
}

double TxtToR8_b(std::string_view T, int& ierr) { return read_real<double>(T, ierr, true); }

bool TxtToR8_bL(std::string_view T, double& V) {
    int ierr = 0;
    const double v = TxtToR8_b(T, ierr);
    V = ierr > 0 ? 0.0 : v;
    return ierr > 0;
}

// As TxtToR8_b, telling a real from an integer by the point, with the read's own status in
// place of the codes 3 and 4: a comma is a failed read (as gfortran's), never the value
// before it.
double TxtToNum(std::string_view T, int& ierr, bool& IsReal) {
    const double v = read_real<double>(T, ierr, true);
    if (ierr == 2) return 0.0;
    IsReal = trim0(T).find('.') != std::string_view::npos;
    if (ierr == 3) ierr = 0;
    if (ierr == 4) ierr = core::IO_ERR;
    return ierr == 0 ? v : 0.0;
}

bool IsR8Txt(std::string_view T) {
    int ierr = 0;
    TxtToR8(T, ierr);
    return ierr == 0;
}

// The number must begin at the first non-blank at or after p and grow while it still reads;
// unlike the core's STRTOD, which takes the first number anywhere after a position.
bool ScanR8C(int p, std::string_view Line, double& V, int& i1, int& i2, bool& AtBlank) {
    V = 0.0;
    i1 = 0;
    const int n = len(Line);
    if (p < 1) p = 1;
    if (p > 1 && p - 1 <= n) {
        const char c = Line[p - 2];
        if (is_digit(c) || c == '+' || c == '-' || c == '.') return true;
    }
    if (n < 1) return true;
    int s = p;
    while (s <= n && Line[s - 1] == ' ') ++s;
    i2 = std::min(s, n);
    if (s > n) return true;
    i1 = s;
    int e = 0, ierr = 0;
    for (int k = s; k <= n; ++k) {
        i2 = k;
        TxtToR8_b(sub(Line, s, k), ierr);
        if (ierr == 0 && Line[k - 1] == ' ') {
            AtBlank = true;
            break;
        }
        if (ierr == 0) {
            AtBlank = false;
            e = k;
            continue;
        }
        if (e == 0) return true;  // no number begins at s
        e = k;
        if (exponent_letter(Line[k - 1])) {
            for (int m = k + 1; m <= n; ++m) {
                e = m;
                TxtToR8_b(sub(Line, k + 1, m), ierr);
                if (ierr != 0) break;
                if (Line[m - 1] == ' ') {
                    AtBlank = true;
                    break;
                }
                AtBlank = false;
            }
        }
        break;
    }
    if (e == 0) e = i2;
    TxtToR8_b(sub(Line, s, e), ierr);
    i2 = e;
    if (ierr == 0) {
        V = TxtToR8_b(sub(Line, s, e), ierr);
        return false;
    }
    i1 = 0;
    V = 0.0;
    return true;
}

// The trimmed text in I8 form; a blank text gives status 1.
int TxtToIntC_b(std::string_view T, int& ierr) {
    const std::string_view t = trim0(T);
    int v = 0;
    ierr = t.empty() ? 1 : read_int_field(t, "(i8)", 8, v);
    return ierr == 0 ? v : 0;
}

// As TxtToIntC_b, and a point anywhere in the trimmed text refuses it.
int TxtToIntC(std::string_view T, int& ierr) {
    const int v = TxtToIntC_b(T, ierr);
    if (ierr == 0 && trim0(T).find('.') != std::string_view::npos) ierr = 1;
    return ierr == 0 ? v : 0;
}

bool TxtToIntL(std::string_view T, int& I) {
    int ierr = 0;
    I = TxtToIntC_b(T, ierr);
    return ierr != 0;
}

bool TxtToIntC_c(std::string_view T, int& I) {
    int ierr = 0;
    I = TxtToIntC(T, ierr);
    return ierr != 0;
}

int FirstNumCharC(std::string_view T) {
    for (int i = 1; i <= len(T); ++i)
        if (is_digit(T[i - 1]) || T[i - 1] == '.') return i;
    return 0;
}

bool IsIntTxt(std::string_view T) {
    if (T.empty()) return true;
    if (!is_digit(T[0]) && T[0] != ' ') return T[0] == '+' || T[0] == '-';
    for (const char c : T)
        if (!is_digit(c) && c != ' ') return false;
    return true;
}

bool IsDigitsTxt(std::string_view T) {
    for (const char c : T)
        if (!is_digit(c)) return false;
    return true;
}

bool TxtToLogical(std::string_view T, bool& L) {
    std::string t = fitted(T, 64);
    LowCase(t);
    const std::string_view w = trim0(t);
    for (const std::string_view yes : {".yes.", "yes", ".true.", "true", ".t.", "t"})
        if (w == yes) return L = true;
    L = false;
    for (const std::string_view no : {".no.", "no", ".false.", "false", ".f.", "f"})
        if (w == no) return true;
    return false;
}

bool TxtToLogicalC(std::string_view T, bool& Err) {
    bool L = false;
    Err = !TxtToLogical(T, L);
    return L;
}

}  // namespace zeview::strings
