// format_internal.hpp: the edit-descriptor engine (format.cpp) as the unit layer (fio.cpp)
// uses it. The engine knows nothing of units: records go in and out as texts, so the
// dependency runs one way, from the unit layer to the engine. Not for use outside src/core.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/fio.hpp"

namespace zeview::core::detail {

// --- the edit-descriptor engine -----------------------------------------------------------

// The records of one formatted write. `advance` is false when the format ended its
// output with `$` or `\`: the last record is then written without a newline.
struct FormattedOutput {
    std::vector<std::string> records;
    bool advance = true;
    int status = IO_OK;  // IO_BAD_FORMAT when the format text could not be parsed
    // Set by the writer: count the records that are error messages by the system's own text
    // (is_error_message on the format's literals and the items of the program's own texts,
    // every other item masked), never by what the user's data put there.
    bool watch_errors = false;
    int error_records = 0;
    // The first value of the statement that its field did not hold (asterisks, NaN or
    // Infinity), its descriptor and the record it is in; -1 when every value fit.
    int lost_record = -1;
    Item lost_item;
    std::string lost_field;
};
FormattedOutput format_records(std::string_view format, const Items& items);
// The same into `out`, whose records keep their room from call to call (the writers').
void format_records_into(std::string_view format, const Items& items, FormattedOutput& out);

// The value OUT lost (lost_record >= 0) as a message names it.
FieldOverflow lost_value(const FormattedOutput& out);
// The same for a real of a list-directed write that is no finite number.
FieldOverflow lost_list_value(const Item& item);

// An internal write (fmt) lost a value in record K of OUT: a file record that holds that
// record holds the lost value too (field_watch.cpp).
void note_lost_in_text(const FormattedOutput& out, std::size_t k);

// The record of a list-directed write of `items` into `text`; `system`, when given, gets the
// system's view of it (the texts of the user's data masked, as for watch_errors).
void list_record(const Items& items, std::string& text, std::string* system);

// Formatted read driven by `next_record`, which hands out one input record per call and
// returns its I/O status (0, IO_EOF, > 0). The engine asks for the first record at the
// start and one more for every `/` and every format reversion.
int read_format_records(const std::function<int(std::string&)>& next_record,
                        std::string_view format, const Refs& refs);

// ---------------------------------------------------------------------------------------
// Values of formatted and list-directed input, taken from their text.

// How the text of a real is read. A formatted field reads as zero when it has no digit
// (blank, a sign alone, an exponent alone) and takes exponents of at most four digits; a
// list value must have a digit. d and k are the field's implied decimals and scale factor.
struct RealForm {
    int d = 0;            // the last d digits of a number without a point are decimals
    int k = 0;            // a number without an exponent is divided by 10**k
    bool field = false;   // a formatted field, not a list value
    bool blank_after_sign = false;  // the field had a blank after its last sign ("84+ ")
};

// Powers of ten that the types hold exactly: 10^10 in single, 10^22 in double precision.
template <class T>
struct ExactTens;
template <>
struct ExactTens<float> {
    static constexpr int max_exp = 10;
    static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 24;
    static constexpr float tens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f,
                                     1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct ExactTens<double> {
    static constexpr int max_exp = 22;
    static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 53;
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The nearest doubles to 10^-k (not exact: see parse_real_exact).
    static constexpr double inverse[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                         1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                         1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
};

// The common case of a plain decimal number whose digits and power of ten the type holds
// exactly: one multiplication or division of two exact values is correctly rounded
// (Clinger, "How to read floating point numbers accurately", PLDI 1990), so the result
// equals what from_chars gives. Parses from p as far as the number goes and returns the
// position after it, or nullptr, without storing, for every other form.
template <class T>
[[gnu::always_inline]] inline const char* parse_real_exact(const char* p, const char* const e, T& out) {
    // Signs without branches: they come in no order a predictor could learn.
    const char c0 = p < e ? *p : '\0';
    const bool neg = c0 == '-';
    p += static_cast<int>(neg) | static_cast<int>(c0 == '+');
    // Every digit goes into m, leading zeros too: 19 digits always fit in 64 bits.
    std::uint64_t m = 0;
    const char* const first = p;
    for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) m = m * 10 + d;
    const char* const point = p;
    int scale = 0;  // power of ten of the last digit taken
    if (p < e && *p == '.') {
        ++p;
        // Two digits a turn: half the steps on the chain of positions through the record.
        while (e - p >= 2) {
            const unsigned d0 = static_cast<unsigned char>(p[0]) - unsigned{'0'};
            const unsigned d1 = static_cast<unsigned char>(p[1]) - unsigned{'0'};
            if (d0 > 9) break;
            if (d1 > 9) {
                m = m * 10 + d0;
                ++p;
                break;
            }
            m = m * 100 + (d0 * 10 + d1);
            p += 2;
        }
        for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) m = m * 10 + d;
        scale = -static_cast<int>(p - point - 1);
    }
    const long ndig = (point - first) - scale;
    const bool digits = ndig > 0;
    if (ndig > 19) return nullptr;
    if (!digits) return nullptr;
    if (p < e) {
        const char c = *p;
        const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
        if (letter || c == '+' || c == '-') {
            if (letter) ++p;
            if (p >= e) return nullptr;
            const bool eneg = *p == '-';
            const bool esign = eneg | (*p == '+');
            if (!esign && !letter) return nullptr;
            p += static_cast<int>(esign);
            int x = 0;
            bool edig = false;
            for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
                if (x > 9999) return nullptr;
                x = x * 10 + static_cast<int>(d);
                edig = true;
            }
            if (!edig) return nullptr;
            scale += eneg ? -x : x;
        }
    }
    T v = 0;
    if (m != 0) {
        if constexpr (std::is_same_v<T, float>) {
            // Single precision goes through double: w is m * 10^scale within two units in
            // the last place of a double (a multiplication by the nearest double to
            // 10^-k has two roundings; a division would have one but costs many times as
            // long). Rounding w to single gives the correctly rounded single value unless
            // a midpoint between two singles lies that close to w: the double then has
            // 0x10000000 in its low 29 bits, give or take, and the number goes the slow way.
            if (m > ExactTens<double>::max_mantissa || scale > ExactTens<double>::max_exp ||
                scale < -ExactTens<double>::max_exp)
                return nullptr;
            double w = static_cast<double>(m);
            w = scale >= 0 ? w * ExactTens<double>::tens[scale] : w * ExactTens<double>::inverse[-scale];
            std::uint64_t bits = 0;
            std::memcpy(&bits, &w, sizeof bits);
            if ((bits & 0x1fffffffu) - (0x10000000u - 4u) <= 8u) return nullptr;
            v = static_cast<float>(w);
        } else {
            if (m > ExactTens<T>::max_mantissa || scale > ExactTens<T>::max_exp || scale < -ExactTens<T>::max_exp)
                return nullptr;
            v = static_cast<T>(m);
            v = scale >= 0 ? v * ExactTens<T>::tens[scale] : v / ExactTens<T>::tens[-scale];
        }
    }
    out = neg ? -v : v;
    return p;
}

// [sign] digits [. digits] [exponent], the exponent E/D/Q with an optional sign or a bare
// sign (1.5-3); also Inf, Infinity, NaN and NaN(...). False, `out` unchanged, when bad.
bool parse_real(std::string_view s, float& out, const RealForm& how = {});
bool parse_real(std::string_view s, double& out, const RealForm& how = {});

// [sign] digits within lo..hi.
bool parse_int(std::string_view s, long long& v, long long lo = std::numeric_limits<long long>::min(),
               long long hi = std::numeric_limits<long long>::max());

// [blanks] [.] then T or F; what follows is not looked at (".TRUE.", "Tx").
bool parse_logical(std::string_view s, bool& b);

// A text into a text place: a FixedText is cut or blank-padded to its length.
void store_text(const Ref& r, std::string_view s);

// A number's text into a numeric place: an integer place takes an integer (`integer`) or
// the truncated value of a real. IO_ERR when the text is bad or the value does not fit.
int store_number(const Ref& r, std::string_view s, bool integer, const RealForm& how);

// A logical's text into a place: a number place takes 1 or 0.
int store_logical(const Ref& r, std::string_view s);

}  // namespace zeview::core::detail
