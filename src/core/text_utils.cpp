// text_utils.cpp: significant length, first position, upper case, leading word, next integer.
#include <algorithm>
#include <charconv>
#include <limits>

#include "core/text.hpp"

namespace zeview::core {

namespace {

bool is_trailing_filler(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Longest integer text an "(In)" field with a two-digit width takes.
constexpr int kMaxIntField = 99;

}  // namespace

int LASTNB(std::string_view text) {
    const int len = static_cast<int>(text.size());
    if (len <= 0) return 1;
    int p = len;
    // Position 1 is never looked at: callers may always take text(1:LASTNB).
    while (p > 1 && is_trailing_filler(text[p - 1])) --p;
    return p;
}

int FIRSTNB(std::string_view text) {
    const int len = static_cast<int>(text.size());
    if (len <= 1) return 1;
    int p = 1;
    while (p < len && is_blank_or_tab(text[p - 1])) ++p;
    return is_blank_or_tab(text[p - 1]) ? 1 : p;
}

void UPPERC(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

int WORDEND(std::string_view text) {
    const auto blank = text.find(' ');
    const auto tab = text.find('\t');
    int end;
    if (blank == std::string_view::npos && tab == std::string_view::npos) {
        end = static_cast<int>(text.size());
    } else {
        end = static_cast<int>(std::min(blank, tab));  // 0-based position = 1-based minus 1
    }
    return end < 1 ? 1 : end;
}

void NEXTINT(std::string_view text, int& value, int& pos, int& status) {
    const int len = static_cast<int>(text.size());
    int i = pos <= 0 ? 1 : pos;
    int s = 0;
    for (; i <= len; ++i) {
        const char c = text[i - 1];
        if (is_digit(c) || (is_sign(c) && i < len && is_digit(text[i]))) {
            s = i;
            break;
        }
    }
    if (s == 0) {
        value = 0;
        pos = 0;
        status = 1;
        return;
    }
    int e = s + 1;
    while (e <= len && is_digit(text[e - 1])) ++e;

    // Convert s..e-1 as a decimal field of its own width; out of range or too long fails.
    std::string_view num = text.substr(s - 1, e - s);
    pos = e;
    if (static_cast<int>(num.size()) > kMaxIntField) {
        value = 0;
        status = 1;
        return;
    }
    if (num.front() == '+') num.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec != std::errc() || r.ptr != num.data() + num.size()) {
        value = 0;
        status = 1;
        return;
    }
    value = v;
    status = 0;
}

}  // namespace zeview::core
