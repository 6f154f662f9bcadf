// labels.cpp: short number labels for axes, titles and tables, and fitting a composed label.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::core {

namespace {

constexpr int kLabelLen = 8;  // the shortest text the label writers fill

// The label into TEXT from its first character, blank-padded to its declared length
// (at least 8).
void put_label(std::string& text, const std::string& label) {
    const std::size_t len = std::max<std::size_t>(text.size(), kLabelLen);
    text = label;
    text.resize(std::max(len, label.size()), ' ');
}

// The conversion format "(F<w>.<d>)", built as text.
std::string fixed_format(int w, int d) {
    return "(F" + std::to_string(w) + "." + std::to_string(d) + ")";
}

}  // namespace

std::string held_text(std::string_view format, double value) {
    if (fits_field(format, value)) return fmt(format, value);
    // The field's width is what it makes of zero.
    const int w = std::max(static_cast<int>(fmt(format, 0.0).size()), 11);
    return fmt("(1pe" + std::to_string(w) + "." + std::to_string(w - 8) + ")", value);
}

std::string value_text(double value) {
    std::string s = fmt("(1pe11.4)", value);
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    return s;
}

std::string held_count(std::string_view format, long long value) {
    return fits_field(format, value) ? fmt(format, value) : fmt("(1x,i0)", value);
}

namespace {

// VALUE = m * 10**n with 1 <= |m| <= 9.95 (m may round up to 1 from below 1 after the
// 9.95 rule). n is the decade of |VALUE| (the integer part of log10, one less below 1).
void decade(float value, int& n, double& m) {
    const double a = std::fabs(static_cast<double>(value));
    const double lg = std::log10(a);
    n = static_cast<int>(std::trunc(lg));
    if (a < 1.0) n -= 1;
    m = value / std::pow(10.0, n);
    if (std::fabs(m) > 9.95) {
        n += 1;
        m = value / std::pow(10.0, n);
    }
}

// The exponent form of RTOLAB: m, "e", n in 8 characters.
std::string rtolab_exponent(float value) {
    int n = 0;
    double m = 0;
    decade(value, n, m);
    const bool neg = m < 0;
    if (n >= 10) return fmt(neg ? "(F5.2,'e',I2)" : "(F5.3,'e',I2)", m, n);
    if (n >= 1) return fmt(neg ? "(F6.3,'e',I1)" : "(F6.4,'e',I1)", m, n);
    if (n >= -9) return fmt(neg ? "(F5.2,'e',I2)" : "(F5.3,'e',I2)", m, n);
    return fmt(neg ? "(F4.1,'e',I3)" : "(F4.2,'e',I3)", m, n);
}

// The label of RTOLAB, 8 characters.
std::string rtolab_text(float value, float thresh) {
    const float a = std::fabs(value);
    if (!std::isfinite(value)) return fmt("(F8.4)", value);
    // Zero has no decade: it is written as zero whatever the threshold.
    if (a <= thresh || a == 0.0f) return fmt("(F8.4)", 0.0f);
    if (a >= 1.0e7f || value <= -1.0e6f || a < 1.0e-4f) return rtolab_exponent(value);

    int d = 6;
    if (a >= 1.0e6f) d = 0;
    else if (a >= 1.0e5f) d = 1;
    else if (a >= 1.0e4f) d = 2;
    else if (a >= 1000.0f) d = 3;
    else if (a >= 100.0f) d = 4;
    else if (a >= 10.0f) d = 5;
    if (value < 0) d -= 1;
    // A negative value just below a decade can round up to one digit more than the
    // field holds: one decimal less, or the exponent form when there is none to spare.
    // Asked first: a label never holds the asterisks of a trial.
    if (fits_field(fixed_format(8, d), value)) return fmt(fixed_format(8, d), value);
    return d > 0 ? fmt(fixed_format(8, d - 1), value) : rtolab_exponent(value);
}

// The label of RTOLAB6 and its length.
std::string rtolab6_text(float value, int& len) {
    const float a = std::fabs(value);
    if (!std::isfinite(value)) {
        len = 5;
        return fmt("(F5.2)", value);
    }
    if (a >= 99999.5f || value <= -9999.5f || a < 0.00995f) {
        int n = 0;
        double m = 0;
        decade(value, n, m);
        const bool neg = m < 0;
        const char* mf = neg ? "F4.1" : "F3.1";
        std::string s;
        if (n >= 10) s = fmt(std::string("(") + mf + ",'e',I2)", m, n);
        else if (n >= 1) s = fmt(std::string("(") + mf + ",'e+',I1)", m, n);
        else if (n >= -9) s = fmt(std::string("(") + mf + ",'e',I2)", m, n);
        else s = fmt(std::string("(") + mf + ",'e',I3)", m, n);
        len = static_cast<int>(s.size());
        return s;
    }

    len = 5;
    int d = 0;
    if (a < 999.95f) {
        d = 4;
        if (a >= 99.995f) d = 1;
        else if (a >= 9.9995f) d = 2;
        else if (a >= 0.99995f) d = 3;
        if (value < 0) d -= 1;
    }
    if (d > 0) {
        // A negative value just below a decade can round up past the field.
        if (!fits_field(fixed_format(5, d), value) && d > 1) --d;
        if (fits_field(fixed_format(5, d), value)) return fmt(fixed_format(5, d), value);
    }
    return fmt("(I5)", static_cast<int>(std::trunc(value)));
}

}  // namespace

void RTOLAB(float value, std::string& text, float thresh) {
    put_label(text, rtolab_text(value, thresh));
}

void RTOLAB6(float& value, std::string& text, float thresh, int& len) {
    if (std::fabs(value) <= thresh || value == 0.0f) {  // zero has no decade
        value = 0.0f;
        len = 5;
        put_label(text, fmt("(F5.2)", 0.0f));
        return;
    }
    put_label(text, rtolab6_text(value, len));
}

void ITOLAB(int ivalue, std::string& text, int& len) {
    long long lo = 0;
    long long hi = 9;
    for (int k = 1; k <= 7; ++k) {
        if (ivalue >= lo && ivalue <= hi) {
            len = k;
            put_label(text, fmt("(I" + std::to_string(k) + ")", ivalue));
            return;
        }
        lo = -hi;
        hi = hi * 10 + 9;
    }
    float v = static_cast<float>(ivalue);
    RTOLAB6(v, text, 1.0e-5f, len);
}

void FITLABEL(std::string_view prefix, std::string_view main, std::string_view suffix,
              std::string& result, int result_len) {
    auto trimmed = [](std::string_view s) {
        const auto e = s.find_last_not_of(' ');
        return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
    };
    const int len = std::max(result_len, 0);
    const std::string_view b = trimmed(main);
    const std::string_view c = trimmed(suffix);
    std::string_view a = trimmed(prefix);
    if (!a.empty() && a.size() < prefix.size()) a = prefix.substr(0, a.size() + 1);  // keep a separator
    const int la = static_cast<int>(a.size());
    const int lb = static_cast<int>(b.size());
    const int lc = static_cast<int>(c.size());

    // "..." and the last `keep` characters of MAIN (the main text is cut at its beginning).
    auto cut_main = [&](int keep) {
        keep = std::clamp(keep, 0, lb);
        return "..." + std::string(b.substr(lb - keep));
    };

    std::string r;
    if (a.empty() && c.empty()) {
        r = lb <= len ? std::string(b) : cut_main(len - 3);
    } else if (!c.empty() && !a.empty()) {
        if (lb + lc > len) r = cut_main(len - 3 - lc) + std::string(c);
        else if (la + lb + lc > len) r = std::string(b) + std::string(c);
        else r = std::string(a) + std::string(b) + std::string(c);
    } else if (!c.empty()) {
        r = lb + lc <= len ? std::string(b) + std::string(c) : cut_main(len - 3 - lc) + std::string(c);
    } else if (lb <= len) {
        r = la + lb <= len ? std::string(a) + std::string(b) : std::string(b);
    } else {
        r = cut_main(len - 3);
    }
    // A suffix longer than the result leaves no room for the main text; never exceed LEN.
    r.resize(len, ' ');
    result = std::move(r);
}

}  // namespace zeview::core
