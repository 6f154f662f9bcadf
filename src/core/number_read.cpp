// number_read.cpp: the free-text number reader and its list and character-array forms.
#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <string>
#include <limits>

#include "core/text.hpp"

namespace zeview::core {

namespace {

bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Finds the number at or after `start` (1-based, 0 counts as 1): its first and last
// positions p..q. False when START is outside the text or no number begins.
bool find_number(std::string_view s, int start, int& p, int& q) {
    const int len = static_cast<int>(s.size());
    if (start < 0 || start > len) return false;
    if (start == 0) start = 1;
    auto at = [&](int i) { return i >= 1 && i <= len ? s[i - 1] : '\0'; };

    p = 0;
    for (int i = start; i <= len; ++i) {
        const char c = at(i);
        if (is_digit(c) || (c == '.' && is_digit(at(i + 1))) ||
            (is_sign(c) && is_digit(at(i + 1))) ||
            (is_sign(c) && at(i + 1) == '.' && is_digit(at(i + 2)))) {
            p = i;
            break;
        }
    }
    if (p == 0) return false;

    bool point = false;
    bool exponent = false;
    int i = p;
    while (i <= len) {
        const char c = at(i);
        if (is_sign(c) && i == p) {
            ++i;
        } else if (is_digit(c)) {
            ++i;
        } else if (c == '.' && !point) {
            point = true;
            ++i;
        } else if (is_exponent_letter(c) && !exponent && i < len &&
                   (is_sign(at(i + 1)) || is_digit(at(i + 1)))) {
            exponent = true;
            i += 2;  // the letter and the sign or digit after it
        } else {
            break;
        }
    }
    q = i - 1;
    return true;
}

// True when the number text (already scanned) is below the smallest magnitude, i.e. a
// range error is an underflow rather than an overflow.
bool is_tiny(std::string_view num) {
    if (!num.empty() && is_sign(num.front())) num.remove_prefix(1);
    const std::size_t mant_end = std::min(num.find_first_of("eEdD"), num.size());
    const std::string_view mant = num.substr(0, mant_end);
    const std::size_t dot = mant.find('.');
    const long long int_digits = static_cast<long long>(dot == std::string_view::npos ? mant.size() : dot);
    long long j = 0;
    bool nonzero = false;
    long long lead = 0;  // decimal exponent of the first non-zero digit
    for (char c : mant) {
        if (c == '.') continue;
        if (c != '0') {
            nonzero = true;
            lead = int_digits - 1 - j;
            break;
        }
        ++j;
    }
    if (!nonzero) return true;
    long long e = 0;
    bool negative = false;
    std::size_t i = mant_end + 1;
    if (i < num.size() && is_sign(num[i])) negative = num[i++] == '-';
    for (; i < num.size() && is_digit(num[i]); ++i) {
        if (e < 1'000'000'000) e = e * 10 + (num[i] - '0');  // saturates far past any range
    }
    return lead + (negative ? -e : e) < 0;
}

// Converts the number text as a fixed-point field with no implied decimals: an integer
// without a point, point and exponent (e, E, d, D) honoured. A value past the range of T
// cannot be converted; one below it is zero.
template <class T>
bool convert(std::string_view num, T& out) {
    if (num.empty() || static_cast<int>(num.size()) > kMaxNumberField) return false;
    std::array<char, kMaxNumberField> buf{};
    std::size_t n = 0;
    for (char c : num) buf[n++] = (c == 'd' || c == 'D') ? 'e' : c;
    const char* first = buf.data();
    const char* last = buf.data() + n;
    const bool negative = *first == '-';
    if (*first == '+') ++first;  // from_chars takes no plus sign
    T v{};
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ptr != last) return false;
    if (r.ec == std::errc::result_out_of_range) {
        if (!is_tiny(num)) return false;
        v = negative ? -T(0) : T(0);
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = v;
    return true;
}

template <class T>
T next_number(std::string_view s, int start, int& next) {
    int p = 0;
    int q = 0;
    T v{};
    if (!find_number(s, start, p, q) || !convert(s.substr(p - 1, q - p + 1), v)) {
        next = -1;
        return T(0);
    }
    next = q == static_cast<int>(s.size()) ? 0 : q + 1;
    return v;
}

// Reads up to nmax reals from `start` and hands each to `store`; returns the count.
template <class Store>
int read_list(std::string_view s, int start, int nmax, Store store) {
    if (start < 1) return 0;
    int count = 0;
    int pos = start;
    while (count < nmax) {
        int next = 0;
        const float v = next_number<float>(s, pos, next);
        if (next == -1) break;
        store(count, v);
        ++count;
        if (next == 0) break;
        pos = next;
    }
    return count;
}

// Half away from zero, clamped to the integer range.
int round_half_away_number_read(float x) {
    const double r = x >= 0.0f ? std::trunc(double(x) + 0.5) : std::trunc(double(x) - 0.5);
    if (!(r >= double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (r > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

std::string_view view(std::span<const char> str) { return {str.data(), str.size()}; }

int capacity(int nmax, std::size_t size) {
    return std::min(nmax, static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max())));
}

}  // namespace

float STRTOR(std::string_view string, int start, int& next) {
    return next_number<float>(string, start, next);
}

double STRTOD(std::string_view string, int start, int& next) {
    return next_number<double>(string, start, next);
}

void STRTOR1(std::string_view string, int pos, float& value, int& next) {
    value = STRTOR(string, pos, next);
}

void STRTORN(std::string_view string, int start, int nmax, int& count, std::span<float> values) {
    count = read_list(string, start, capacity(nmax, values.size()),
                      [&](int k, float v) { values[k] = v; });
}

void STRTOIN(std::string_view string, int start, int nmax, int& count, std::span<int> ivalues) {
    count = read_list(string, start, capacity(nmax, ivalues.size()),
                      [&](int k, float v) { ivalues[k] = round_half_away_number_read(v); });
}

float STRTORA(std::span<const char> str, int start, int& next) {
    return next_number<float>(view(str), start, next);
}

std::string_view unholdable_number(std::string_view s) {
    int p = 0;
    int q = 0;
    for (int at = 1; at <= static_cast<int>(s.size()) && find_number(s, at, p, q); at = q + 1) {
        const std::string_view num = s.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(q - p + 1));
        float v = 0.0F;
        if (!convert(num, v)) return num;
    }
    const auto is_word_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    while (i < s.size()) {
        if (!is_word_char(s[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && is_word_char(s[j])) ++j;
        std::string w(s.substr(i, j - i));
        UPPERC(w);
        if (w == "NAN" || w == "INF" || w == "INFINITY") {
            const std::size_t b = i > 0 && is_sign(s[i - 1]) ? i - 1 : i;
            return s.substr(b, j - b);
        }
        i = j;
    }
    return {};
}

UnholdableReason unholdable_reason(std::string_view bad) {
    const std::string_view unsigned_text = !bad.empty() && is_sign(bad.front()) ? bad.substr(1) : bad;
    if (unsigned_text.empty() || std::isalpha(static_cast<unsigned char>(unsigned_text.front())) != 0)
        return UnholdableReason::NotFinite;
    if (static_cast<int>(bad.size()) > kMaxNumberField) return UnholdableReason::TooLong;
    double v = 0.0;
    return convert(bad, v) ? UnholdableReason::PastSingle : UnholdableReason::PastDouble;
}

void STRTORA1(std::span<const char> str, int start, float& value, int& next) {
    value = STRTORA(str, start, next);
}

void STRTORAN(std::span<const char> str, int start, int nmax, int& count, std::span<float> values) {
    STRTORN(view(str), start, nmax, count, values);
}

void STRTOIAN(std::span<const char> str, int start, int nmax, int& count, std::span<int> ivalues) {
    STRTOIN(view(str), start, nmax, count, ivalues);
}

void STRTORAC(std::span<const char> str, int start, int& count) {
    count = read_list(view(str), start, std::numeric_limits<int>::max(), [](int, float) {});
}

}  // namespace zeview::core
