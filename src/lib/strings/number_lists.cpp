// number_lists.cpp: numbers read out of free text ("x=1.5, y=-2e3 [m]" gives 1.5 and -2000)
// through the core's scanner, with the library's policy for a list longer than its array:
// the framed error box and the end of the run.
#include <algorithm>
#include <cmath>

#include "core/text.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

// Outside 0..len(Txt), INext is -1 and the value is 0. read_list treats an INext of -1 as no
// number and 0 as the end of the text.
float getrnum4(std::string_view Txt, int IStart, int& INext) {
    if (IStart < 0 || IStart > len(Txt)) {
        INext = -1;
        return 0.0F;
    }
    return core::STRTOR(Txt, IStart, INext);
}

double getrnum8(std::string_view Txt, int IStart, int& INext) {
    if (IStart < 0 || IStart > len(Txt)) {
        INext = -1;
        return 0.0;
    }
    return core::STRTOD(Txt, IStart, INext);
}

namespace {
// Calls scan from IPos, each call moving P on. A result of -1 stops without counting; a number
// with P 0 is stored and then stops. A number past MaxVal or past the size of Values stops the run
// before it is stored.
template <class T, class Scan, class Store>
void read_list(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<T> Values, Scan scan, Store store,
               std::string_view stamp, std::string_view text) {
    NValue = 0;
    // An IPos below 1 reads nothing.
    if (IPos < 1) return;
    int P = IPos;
    for (;;) {
        const auto v = scan(Txt, P, P);
        if (P == -1) return;
        ++NValue;
        // never past the caller's array, whatever MaxVal says
        if (NValue > MaxVal || NValue > static_cast<int>(Values.size())) {
            HitErr(0, 6, stamp, text);
            stop_library_run();
        }
        Values[static_cast<std::size_t>(NValue - 1)] = store(v);
        if (P == 0) return;
    }
}
}  // namespace

void getrnums4(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<float> RValues) {
    read_list(Txt, IPos, MaxVal, NValue, RValues, getrnum4, [](float v) { return v; }, "100720.1221",
              "Fun.getrnums4():nvalue>maxval");
}

void getrnums8(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<double> RValues8) {
    read_list(Txt, IPos, MaxVal, NValue, RValues8, getrnum8, [](double v) { return v; }, "100720.1222",
              "Fun.getrnums8():nvalue>maxval");
}

void getinums_liut(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<int> IValues) {
    // halves away from zero; values past the integer range are clamped to it
    auto round = [](float v) {
        // For example, 2.5 gives 3, -2.5 gives -3 and 1.4 gives 1.
        const double r = v < 0 ? std::trunc(static_cast<double>(v) - 0.5) : std::trunc(static_cast<double>(v) + 0.5);
        return static_cast<int>(std::clamp(r, -2147483648.0, 2147483647.0));
    };
    read_list(Txt, IPos, MaxVal, NValue, IValues, getrnum4, round, "100720.1220", "Fun.getinums_liut():nvalue>maxval");
}

// Looks at the first 516 characters, finds Key and takes the first digit at or after the key's
// start. The number is its digits with an optional fraction, plus one sign or dot just before it,
// or a "+." or "-.". IErr 0 means a value was read. For example, "y=-2e3" with key "y=" gives q=4,
// e=4 and s=3, so the value is -2; an exponent is not part of the number.
float getrnum4_key(std::string_view Key, std::string_view Txt, int& IErr) {
    IErr = 1;
    std::string W = fitted(Txt.substr(0, std::min<std::size_t>(Txt.size(), 516)), 516);
    const int lk = last0(Key), lt = last0(W);
    const std::string_view key = Key.substr(0, static_cast<std::size_t>(lk));
    int i = 0;
    for (int s = 1; s <= lt - lk + 1; ++s)
        if (std::string_view(W).substr(static_cast<std::size_t>(s - 1), key.size()) == key) {
            i = s;
            break;
        }
    // An empty key matches at position 1.
    if (lk == 0) i = 1;
    if (i == 0) return 0.0F;
    int q = i;
    while (q <= 516 && !is_digit(W[static_cast<std::size_t>(q - 1)])) ++q;
    if (q > 516) return 0.0F;
    auto ch = [&](int k) { return k >= 1 && k <= 516 ? W[static_cast<std::size_t>(k - 1)] : ' '; };
    int e = q;
    while (is_digit(ch(e + 1))) ++e;
    if (ch(e + 1) == '.') {
        ++e;
        while (is_digit(ch(e + 1))) ++e;
    }
    int s = q;
    if (q >= 3 && (ch(q - 1) == '.' || ch(q - 1) == '+' || ch(q - 1) == '-')) s = q - 1;
    if (s >= 3 && ch(s) == '.' && (ch(s - 1) == '+' || ch(s - 1) == '-')) s = s - 1;
    // Blanking everything outside s..e leaves getrnums4 only the chosen number.
    std::fill(W.begin(), W.begin() + (s - 1), ' ');
    std::fill(W.begin() + e, W.end(), ' ');
    float v = 0.0F;
    int n = 0;
    getrnums4(W, 1, 1, n, std::span<float>(&v, 1));
    if (n != 1) return 0.0F;
    IErr = 0;
    return v;
}

}  // namespace zeview::strings
