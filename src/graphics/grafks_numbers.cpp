// grafks_numbers.cpp: the text of a tick number (dgNumberString).
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {
namespace {

// Decimals of the fixed-point form, 0 outside its range.
int fixed_decimals(float v) {
    // Each threshold is half a unit of the last decimal shown, so a value that rounds up takes the
    // shorter form: 99.996 gets one decimal and prints 100.0.
    if (!(v > -99.95F && v < 999.95F)) return 0;
    if (v >= 99.995F || v <= -9.995F) return 1;
    if (v >= 9.9995F || v <= -0.9995F) return 2;
    if (v >= 0.99995F || v <= -0.009995F) return 3;
    // Positive values below 0.00995 and negatives above -0.009995 return 0 and go to the exponent
    // form.
    if (v >= 0.00995F) return 4;
    return 0;
}

std::string exponent_form(float v) {
    // log10 truncates toward zero, so small magnitudes take one more off e: 0.005 gives -2.3, e -3
    // and m 5.0.
    const bool small = (v > 0.0F && v < 0.00995F) || (v > -0.009995F && v < 0.0F);
    int e = static_cast<int>(std::trunc(std::log10(std::fabs(v))));
    if (small) e -= 1;
    float m = static_cast<float>(v / std::pow(10.0, e));
    if (std::fabs(m) > 9.95F) {
        // The mantissa follows its exponent: 9.99e-5 is 1.0e-4.
        e += 1;
        m = static_cast<float>(v / std::pow(10.0, e));
    }
    // A negative mantissa needs one more column for its sign.
    const char* mant = m > 0.0F ? "F3.1" : "F4.1";
    std::string f;
    if (e > 9) f = std::string("(") + mant + ",'e',I2)";
    else if (e >= 1) f = std::string("(") + mant + ",'e+',I1)";
    else if (e >= -9) f = std::string("(") + mant + ",'e',I2)";
    else f = std::string("(") + mant + ",'e',I3)";
    return core::fmt(f, m, e);
}

}  // namespace

std::string dgNumberStringBody(float value, float resolution, int& nchar) {
    std::string out;
    const float v = value;
    if (std::fabs(v) <= resolution || v == 0.0F) {
        out = " 0.00";
    } else if (!std::isfinite(v)) {
        out = core::fmt("(F5.1)", v);
    } else if (const int d = fixed_decimals(v); d > 0) {
        out = core::fmt("(F5." + std::to_string(d) + ")", v);
    } else if (v > -9999.5F && v < 99999.5F && (v >= 999.95F || v <= -99.95F)) {
        // Whole numbers only beyond the fixed-point range; small values take the exponent form.
        const int i = v > 0.0F ? static_cast<int>(std::trunc(v + 0.499F)) : -static_cast<int>(std::trunc(0.499F - v));
        out = core::fmt("(I5)", i);
    } else {
        out = exponent_form(v);
    }
    // nchar is the length before the padding to 8 columns.
    nchar = static_cast<int>(out.size());
    out.resize(8, ' ');
    return out;
}

void dgNumberString(float value, std::string& text, float resolution, int& nchar) {
    const std::string body = dgNumberStringBody(value, resolution, nchar);
    std::fill(text.begin(), text.end(), ' ');
    // nchar still gives the full length when text is shorter than the copied body.
    std::copy_n(body.begin(), std::min(body.size(), text.size()), text.begin());
}

}  // namespace zeview::graphics
