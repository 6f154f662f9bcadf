// script_tokens.cpp: NEXTTOK, NEXTTOKS, GETNUMS and QNTSPEC, the arguments of a script
// command read from its line and, when that is used up, from the lines that follow.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/script.hpp"
#include "core/script_lines.hpp"
#include "core/text.hpp"

namespace zeview::core {

namespace {

using detail::at;
using detail::part;

bool separator(char c) { return c == ' ' || c == '\t'; }
bool blank_line(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

// Makes the next line of the script unit current; false (cursor unchanged) when the
// unit is 0 or less or no line can be read.
bool next_line(int unit, std::string& line, int& n, int& f, bool skip_blank = false) {
    if (unit <= 0) return false;
    std::string next;
    do {
        if (read_line(unit, next) != IO_OK) return false;
    } while (skip_blank && blank_line(next));
    line = std::move(next);
    n = LASTNB(line);
    f = FIRSTNB(line);
    return true;
}

// Start of the next item on a line that is not used up (pos < n).
int item_start(std::string_view line, int n, int pos) {
    int s = pos + 1;
    while (s < n && separator(at(line, s))) ++s;
    return s;
}

// Last position of the word that starts at s: before the next blank or tab, at most n.
int word_end(std::string_view line, int n, int s) {
    return std::min(s - 1 + WORDEND(part(line, s, n)), std::max(n, s));
}

// The token that starts at s. `empty_len` is the length given to a pair of quotes with
// nothing between them (1 for NEXTTOK, 0 for NEXTTOKS).
void take_token(std::string_view line, int n, int s, int& pos, std::string& token, int& toklen,
                int empty_len) {
    const char c = at(line, s);
    if (separator(c)) {
        token = " ";
        toklen = 1;
        pos = s;
        return;
    }
    if (c == '\'' || c == '"') {
        const int q = detail::find(line, c, s + 1);
        if (q == 0 || q > n) {
            write_line(6, msg::WARN_CLOSING_QUOTE);
            token = part(line, s + 1, n);
            toklen = n - s;
            pos = n;
        } else if (q == s + 1) {
            token = " ";
            toklen = empty_len;
            pos = q;
        } else {
            token = part(line, s + 1, q - 1);
            toklen = q - s - 1;
            pos = q;
        }
        return;
    }
    const int e = word_end(line, n, s);
    token = part(line, s, e);
    toklen = e - s + 1;
    pos = e;
}

}  // namespace

void NEXTTOK(int unit, std::string& line, int& n, int& f, int& pos, std::string& token,
             int& toklen) {
    int s = 1;
    if (pos < n) {
        s = item_start(line, n, pos);
    } else if (next_line(unit, line, n, f)) {
        s = f;
    } else {
        line.clear();  // the text has ended: a blank line
        n = 1;
    }
    take_token(line, n, s, pos, token, toklen, 1);
}

void NEXTTOKS(int unit, std::string& line, int& n, int& f, int& pos, std::string& token,
              int& toklen, int& status) {
    status = 0;
    int s = 1;
    if (pos < n) {
        s = item_start(line, n, pos);
    } else if (next_line(unit, line, n, f, true)) {
        s = f;
    } else {
        token = " ";
        toklen = 1;
        status = -1;
        return;
    }
    take_token(line, n, s, pos, token, toklen, 0);
}

void GETNUMS(int unit, std::string& line, std::string& upper, int& n, int& f, int& pos,
             int nwant, int& got, std::span<float> values) {
    int s = 1;
    if (pos < n) {
        s = item_start(line, n, pos);
    } else if (next_line(unit, line, n, f)) {
        s = f;
    } else {
        got = 0;
        return;
    }
    const int limit = std::abs(nwant);
    got = 0;
    upper = line;
    UPPERC(upper);
    for (;;) {
        const int e = word_end(line, n, s);
        pos = e;
        if (static_cast<std::size_t>(got) >= values.size()) return;  // the caller's array is full
        int next = 0;
        const float v = STRTOR(part(line, s, e), 1, next);
        if (next == -1) {
            values[got] = 0.0F;
            got = -1;
            return;
        }
        values[got++] = v;
        if (got == limit) return;
        if (e < n) {
            s = item_start(line, n, e);
        } else if (nwant <= 0) {
            return;
        } else if (next_line(unit, line, n, f)) {
            s = f;
        } else {
            got = -1;
            return;
        }
    }
}

void QNTSPEC(int unit, std::string& line, int& n, int& f, int& pos,
             std::span<const std::string> names, int& result) {
    result = -1;
    int s = 1;
    if (pos < n) {
        s = item_start(line, n, pos);
    } else if (next_line(unit, line, n, f)) {
        s = f;
    } else {
        return;
    }
    const int e = word_end(line, n, s);
    pos = e;
    const std::string word(part(line, s, e));
    std::string upper = word;
    UPPERC(upper);
    // A word counts wherever it stands on its line, however long the line.
    if (upper == "ALL") {
        result = 0;
    } else if (upper == "OFF") {
        result = -2;
    } else {
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string_view name = names[k];
            const std::size_t last = name.find_last_not_of(' ');
            if (name.substr(0, last == std::string_view::npos ? 0 : last + 1) == upper) {
                result = static_cast<int>(k) + 1;
            }
        }
    }
    if (result == -1) write(6, msg::ERR_QUANTITY_SPECIFIER, word);
}

}  // namespace zeview::core
