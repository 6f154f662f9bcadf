// script_args.cpp: what every script command handler reads its arguments and writes its
// shared messages with.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "records/stats.hpp"
#include "shell/shell_state.hpp"

namespace zeview::shell::detail {
namespace {

int clamp_int(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

}  // namespace

void say(std::string_view text) { core::write(6, "(1x,a)", text); }
void say_failure(std::string_view text) {
    say(text);
    went_on_after_failure();
}
void went_on_after_failure() { core::note_failure(); }
void empty() { core::write_line(6, ""); }

std::string token(ScriptLine& s) {
    std::string tok;
    int len = 0;
    core::NEXTTOK(s.unit, s.line, s.n, s.f, s.pos, tok, len);
    s.upper = s.line;
    core::UPPERC(s.upper);
    return tok.substr(0, static_cast<std::size_t>(std::max(len, 0)));
}

std::string upper_token(ScriptLine& s) {
    std::string t = token(s);
    core::UPPERC(t);
    return t;
}

std::string trailing_word(ScriptLine& s) {
    if (s.pos >= s.n) return " ";
    return token(s);
}

std::string upper_trailing_word(ScriptLine& s) {
    std::string t = trailing_word(s);
    core::UPPERC(t);
    return t;
}

namespace {

bool separator(char c) { return c == ' ' || c == '\t'; }

// A trailing word read as a file name, and where it stands on its line: its first and last
// positions (1-based, its quotes included) and whether it is quoted.
struct NameWord {
    std::string text;
    int first = 0, last = 0;
    bool quoted = false;
};

NameWord name_word(ScriptLine& s) {
    NameWord w;
    if (s.pos >= s.n) {
        w.text = " ";
        return w;
    }
    w.first = s.pos + 1;
    while (w.first < s.n && separator(s.line[static_cast<std::size_t>(w.first - 1)])) ++w.first;
    w.text = token(s);
    w.last = s.pos;
    const char c = s.line[static_cast<std::size_t>(w.first - 1)];
    w.quoted = c == '"' || c == '\'';
    return w;
}

// 1-based positions p..q of the line.
std::string line_part(const ScriptLine& s, int p, int q) {
    return s.line.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(std::max(q - p + 1, 0)));
}

// The end of the text glued to the closing quote of `w`: the last position before the next
// blank; w.last when nothing is glued.
int glued_end(const ScriptLine& s, const NameWord& w) {
    if (!w.quoted || w.last >= s.n) return w.last;
    const std::size_t blank = s.line.find_first_of(" \t", static_cast<std::size_t>(w.last));
    return blank == std::string::npos ? s.n : static_cast<int>(blank);
}

// The stretch of the current line that a variable's value holding a blank put there, and that
// holds position p; {0, 0} for none. Lines are counted only in a script where such values stand.
std::pair<int, int> value_text(const ScriptLine& s, int p) {
    ScriptFileState& st = script_file_state();
    if (st.lines.value_texts.empty() || s.unit <= 0 || p < 1 || p > s.n) return {0, 0};
    // A loop may expand to a million lines: count on from the last count.
    const std::int64_t now = core::tell(s.unit);
    if (now < st.counted_to) st.counted_to = st.lines_counted = 0;
    st.lines_counted += core::ScriptLinesBetween(s.unit, st.counted_to, now);
    st.counted_to = now;
    return st.lines.value_text_at(st.lines_counted, p);
}

bool word_edge(const ScriptLine& s, int p) { return p < 1 || p > s.n || separator(s.line[static_cast<std::size_t>(p - 1)]); }

// The words that a value's blank split where an unquoted name meets it, as the user built them
// (from the first word the value's text touches to the last); empty when it split nothing. A
// value of whole words (args = MOT 3 heave out.txt) ends at the name's end: it splits nothing.
std::string split_name(const ScriptLine& s, const NameWord& w) {
    if (w.quoted || w.first == 0) return {};
    auto v = value_text(s, w.last + 1);
    if (v.first == 0) {
        v = value_text(s, w.first - 1);
        if (v.first == 0 || (word_edge(s, v.first - 1) && word_edge(s, v.second + 1))) return {};
    }
    int p = v.first, q = v.second;
    while (!word_edge(s, p - 1)) --p;
    while (!word_edge(s, q + 1)) ++q;
    return line_part(s, std::min(p, w.first), std::max(q, w.last));
}

bool refuse_split(const ScriptLine& s, const NameWord& w, int& result) {
    const std::string whole = split_name(s, w);
    if (whole.empty()) return false;
    core::write(6, msg::ERR_NAME_SPLIT, s.command, whole);
    result = 4;
    return true;
}

}  // namespace

bool file_name_word(ScriptLine& s, std::string& name, int& result) {
    const NameWord w = name_word(s);
    name = w.text;
    if (const int e = glued_end(s, w); e > w.last) {
        const std::string as_written = line_part(s, w.first, e);
        core::write(6, msg::ERR_GLUED_NAME, s.command, as_written);
        if (s.line[static_cast<std::size_t>(w.last)] == ':') core::write(6, msg::GLUED_NO_SWITCH, s.command);
        result = 4;
        return false;
    }
    return !refuse_split(s, w, result);
}

bool output_file_word(ScriptLine& s, std::string& name, int& result) {
    const NameWord w = name_word(s);
    name = w.text;
    const int e = glued_end(s, w);
    if (e == w.last) return !refuse_split(s, w, result);
    // Switches glued to the closing quote ("a b.txt":APPEND) belong to the name, and go to the
    // opener with the quotes that keep the name whole; other text glued there is no name's.
    if (s.line[static_cast<std::size_t>(w.last)] != ':') {
        core::write(6, msg::ERR_GLUED_NAME, s.command, line_part(s, w.first, e));
        result = 4;
        return false;
    }
    const std::string quote(1, s.line[static_cast<std::size_t>(w.first - 1)]);
    name = quote + name + quote + line_part(s, w.last + 1, e);
    s.pos = e;
    return true;
}

void warn_words_left(const ScriptLine& s) {
    if (s.pos >= s.n) return;
    const std::string rest = line_part(s, s.pos + 1, s.n);
    const std::size_t from = rest.find_first_not_of(" \t");
    if (from == std::string::npos) return;
    core::write(6, msg::WRN_WORDS_LEFT, s.command, rest.substr(from));
}

int numbers(ScriptLine& s, int nwant, Numbers& v) {
    const std::int64_t before = s.unit > 0 ? core::tell(s.unit) : 0;
    int got = 0;
    core::GETNUMS(s.unit, s.line, s.upper, s.n, s.f, s.pos, nwant, got, v);
    if (nwant > 0 && got < nwant && s.unit > 0 && core::tell(s.unit) != before) s.numbers_ran_on = true;
    return got;
}

int needed_numbers(ScriptLine& s, int nwant, Numbers& v, int& result) {
    const int got = numbers(s, nwant, v);
    if (got >= std::max(nwant, 1)) return got;
    insufficient(s, result);
    return 0;
}

int rounded(float x) { return clamp_int(std::trunc(static_cast<double>(x) + 0.5)); }

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

void insufficient(const ScriptLine& s, int& result) {
    empty();
    core::write(6, msg::ERR_SCRIPT_INSUFFICIENT, s.command);
    result = 5;
}

void invalid_argument(const ScriptLine& s, std::string_view arg, int& result) {
    empty();
    core::write(6, msg::ERR_SCRIPT_INVALID_ARGUMENT, s.command, arg);
    result = 4;
}

bool file_read(const ScriptLine& s, int& result) {
    if (stats::current_record().store.NSTEP > 0) return true;
    empty();
    core::write(6, "(1x,3a)", "ERROR - ", s.command, " : cannot be run until an output");
    core::write(6, "(1x,a)", "   file has been read");
    result = 5;
    return false;
}

void blank_file_name(const ScriptLine& s, int& result) {
    empty();
    core::write(6, msg::ERR_SCRIPT_BLANK_NAME, s.command);
    result = 4;
}

}  // namespace zeview::shell::detail
