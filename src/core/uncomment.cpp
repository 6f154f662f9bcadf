// uncomment.cpp: UNCOMMENT, a copy of a text without comments of one of five styles.
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/script_lines.hpp"
#include "core/text.hpp"

namespace zeview::core {

namespace {

using detail::find;
using detail::part;

constexpr std::size_t UNCOMMENT_LINELEN = 5000;
constexpr std::string_view NUMERIC_START = ".1234567890+-";

// Style 0 (and 4 with `bang_hash`): the text before the first "!" that starts a
// comment; nothing for a comment in column 1. Under style 4 a "!" that begins "!#"
// starts no comment: the comment starts at the next "!", and without one the line
// stands whole, so "!# SET" lines pass.
bool bang_rule(std::string_view line, bool bang_hash, std::string_view& out) {
    const int n = LASTNB(line);
    int c = find(line, '!');
    if (bang_hash && c > 0 && detail::at(line, c + 1) == '#') c = find(line, '!', c + 1);
    if (c == 1) return false;
    out = c == 0 ? part(line, 1, n) : part(line, 1, c - 1);
    return true;
}

// Style 1: numeric lines only, from their first significant character to the comment.
bool numeric_rule(std::string_view line, std::string_view& out) {
    const int c = find(line, '!');
    const std::string_view text = c == 0 ? part(line, 1, LASTNB(line)) : part(line, 1, c - 1);
    const int f = FIRSTNB(text);
    if (NUMERIC_START.find(detail::at(text, f)) == std::string_view::npos) return false;
    out = text.substr(f - 1);
    return true;
}

// Style 2: "//" comments first, then "/*" in column 1; `in_block` carries a block
// comment over lines until the line that holds "*/".
bool slash_rule(std::string_view line, bool& in_block, std::string& out) {
    std::string_view text = part(line, 1, LASTNB(line));
    if (const int k = find(text, "//"); k == 1) {
        return false;
    } else if (k > 1) {
        text = significant(text.substr(0, k - 1));
    }
    if (in_block) {
        if (find(text, "*/") > 0) in_block = false;
        return false;
    }
    if (!text.starts_with("/*")) {
        out = text;
        return true;
    }
    const int e = find(text, "*/");
    if (e == 0) {
        in_block = true;
        return false;
    }
    const int last = LASTNB(text);
    if (e + 1 >= last) return false;  // the "*/" ends the line
    out = part(text, e + 2, last);
    return true;
}

}  // namespace

void UNCOMMENT(int in, int out, int style, int& status) {
    status = 1;
    if (!is_open(out) && detail::open_scratch(out) != IO_OK) return;
    std::string line;
    std::string kept;
    bool in_block = false;
    while (detail::read_cut(in, line, UNCOMMENT_LINELEN) == IO_OK) {
        std::string_view text;
        bool write_it = false;
        switch (style) {
            case 0: write_it = bang_rule(line, false, text); break;
            case 4: write_it = bang_rule(line, true, text); break;
            case 1: write_it = numeric_rule(line, text); break;
            case 2:
                write_it = slash_rule(line, in_block, kept);
                text = kept;
                break;
            case 3:
                write_it = !line.starts_with('#');
                text = part(line, 1, LASTNB(line));
                break;
            default: break;
        }
        if (!write_it) continue;
        if (write_line(out, text.empty() ? std::string_view(" ") : text) != IO_OK) return;
    }
    rewind(out);
    status = 0;
}

}  // namespace zeview::core
