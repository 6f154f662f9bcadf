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

std::string file_name_word(ScriptLine& s) { return trailing_word(s); }

std::string output_file_word(ScriptLine& s) {
    std::string name = trailing_word(s);
    // A quoted name ends at its closing quote; switches glued to that quote ("a b.txt":APPEND)
    // belong to it, and go to the opener with the quotes that keep the name whole.
    const auto q = static_cast<std::size_t>(std::max(s.pos, 1));
    if (q >= s.line.size() || s.line[q] != ':' || (s.line[q - 1] != '"' && s.line[q - 1] != '\'')) return name;
    const std::size_t end = std::min(s.line.find_first_of(" \t", q), s.line.size());
    const std::string quote(1, s.line[q - 1]);
    name = quote + name + quote + s.line.substr(q, end - q);
    s.pos = static_cast<int>(end);
    return name;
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
