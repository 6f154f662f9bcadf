// script_loops.cpp: ExpandScriptLoops, the loops FOR name IN values DO ... DONE of a
// script written out as one copy of the body per value, each after an assignment of
// the loop variable.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/script.hpp"
#include "core/script_lines.hpp"
#include "core/text.hpp"

namespace zeview::core {

namespace {

using detail::part;

constexpr std::size_t ERRLEN = 256;

// First word of a line, upper-cased.
std::string first_word(std::string_view line) {
    const std::string_view rest = line.substr(std::min<std::size_t>(FIRSTNB(line) - 1, line.size()));
    std::string w(part(rest, 1, WORDEND(rest)));
    UPPERC(w);
    return w;
}

class LoopPass {
public:
    LoopPass(int mode, int in, int out, int tmp1, int tmp2, ScriptErrorText& err, ScriptLineMap* map)
        : mode_(mode), in_(in), out_(out), tmp1_(tmp1), tmp2_(tmp2), err_(err), map_(map) {}

    // One pass over the input; `nested` tells whether a loop held another loop.
    bool run(bool& nested);
    // The lines all passes would write, counted before the first writes any; the input
    // is rewound after.
    bool count();
    void fail(std::string_view text) {  // shown by the caller, which ends the script
        err_[0] = std::string(text.substr(0, ERRLEN));
        const int t[] = {tmp1_, tmp2_};
        CLOSEUL(t);
    }

private:
    bool read_header(std::string& line);
    bool add_value(std::string_view v);
    bool write_values(std::string_view v1, std::string_view v2);
    bool add_sequence(int& n, int& f, int& pos, std::string& line);
    bool expand();
    // The origin of the next line of the input; the header's lines after its FOR line.
    ScriptLineOrigin next_origin() { return map_ != nullptr ? map_->at(next_line_++) : ScriptLineOrigin{}; }
    void skip_header_lines(long long for_end) {
        if (map_ != nullptr) next_line_ += ScriptLinesBetween(in_, for_end, tell(in_));
    }
    void wrote(const ScriptLineOrigin& o, std::vector<ScriptLineOrigin>& to) const {
        if (map_ != nullptr) to.push_back(o);
    }
    bool next_token(std::string& line, int& n, int& f, int& pos) {
        int status = 0;
        NEXTTOKS(in_, line, n, f, pos, tok_, toklen_, status);
        if (status == 0) tok_.resize(static_cast<std::size_t>(toklen_));  // "" gives a blank of length 0
        return status == 0;
    }
    std::string for_variable(std::string_view what) const {
        return std::string(msg::SCRIPT_LOOP.text()) + " for variable " + std::string(significant(var_)) + " : " +
               std::string(what);
    }

    int mode_, in_, out_, tmp1_, tmp2_;
    ScriptErrorText& err_;
    std::string tok_;
    int toklen_ = 0;
    std::string var_;               // the variable token as written: name or name|name
    std::string name1_, name2_;     // the loop variables; name2_ empty for one variable
    int nvalues_ = 0;
    long long body_lines_ = 0;      // lines of the body of the loop being read
    long long written_ = 0;         // lines this pass has written to out_
    // Origins, when a map is kept: of the pass's output, of the FOR line and of the body
    // of the loop being read; the next line of the input.
    ScriptLineMap* map_;
    std::vector<ScriptLineOrigin> out_origins_, body_origins_;
    ScriptLineOrigin header_origin_;
    long long next_line_ = 1;
};

bool LoopPass::run(bool& nested) {
    nested = false;
    written_ = 0;
    out_origins_.clear();
    next_line_ = 1;
    bool in_loop = false;
    int depth = 0;
    std::string line;
    while (read_line(in_, line) == IO_OK) {
        const ScriptLineOrigin origin = next_origin();
        const std::string word = first_word(line);
        if (!in_loop) {
            if (word == "FOR") {
                const long long for_end = map_ != nullptr ? tell(in_) : 0;
                if (!read_header(line)) return false;
                skip_header_lines(for_end);
                header_origin_ = origin;
                in_loop = true;
                depth = 1;
            } else if (word == "DONE") {
                fail(for_variable(msg::SCRIPT_LOOP_NO_VALUES));
                return false;
            } else {
                detail::put(out_, line);
                wrote(origin, out_origins_);
                ++written_;
            }
            continue;
        }
        if (word == "FOR") {
            ++depth;
            nested = true;
        } else if (word == "DONE") {
            if (depth == 1) {
                if (!expand()) return false;
                in_loop = false;
                continue;
            }
            --depth;
        }
        detail::put(tmp2_, line);
        wrote(origin, body_origins_);
        ++body_lines_;
    }
    if (in_loop) {
        fail(msg::SCRIPT_LOOP_NO_DONE.text());
        return false;
    }
    if (map_ != nullptr) map_->lines = std::move(out_origins_);
    return true;
}

bool LoopPass::count() {
    struct Open {
        long long lines;  // lines of the body as expanded, at most one past the bound
        long long copies;
        long long assignments;
        std::string var;
    };
    std::vector<Open> open;
    long long total = 0;
    const auto add = [](long long& to, long long n) { to = std::min(to + n, MAXLOOPLINES + 1); };
    std::string line;
    while (read_line(in_, line) == IO_OK) {
        const std::string word = first_word(line);
        if (word == "FOR") {
            if (!read_header(line)) return false;
            open.push_back({0, nvalues_, name2_.empty() ? 1 : 2, var_});
            const int t[] = {tmp1_, tmp2_};
            CLOSEUL(t);
        } else if (word == "DONE") {
            if (open.empty()) {
                fail(for_variable(msg::SCRIPT_LOOP_NO_VALUES));
                return false;
            }
            const Open o = open.back();
            open.pop_back();
            // At most 100000 copies of a bounded body: no overflow.
            const long long n = o.copies * (o.assignments + o.lines);
            long long& to = open.empty() ? total : open.back().lines;
            add(to, n);
            if (n > MAXLOOPLINES || to > MAXLOOPLINES) {
                fail(core::fmt(msg::ERR_LOOP_LINES, MAXLOOPLINES) + o.var);
                return false;
            }
        } else {
            add(open.empty() ? total : open.back().lines, 1);
        }
    }
    if (!open.empty()) {
        fail(msg::SCRIPT_LOOP_NO_DONE.text());
        return false;
    }
    rewind(in_);
    return true;
}

// The header FOR var IN values DO, over as many lines as it takes.
bool LoopPass::read_header(std::string& line) {
    if (detail::open_scratch(tmp1_) != IO_OK || detail::open_scratch(tmp2_) != IO_OK) {
        fail(msg::SCRIPT_LOOP_SCRATCH.text());
        return false;
    }
    nvalues_ = 0;
    body_lines_ = 0;
    body_origins_.clear();
    int n = LASTNB(line);
    int f = FIRSTNB(line);
    int pos = f - 1 + WORDEND(part(line, f, n));

    if (!next_token(line, n, f, pos)) {
        fail(msg::SCRIPT_LOOP_EOF.text());
        return false;
    }
    if (tok_.empty()) {
        fail(msg::SCRIPT_LOOP_NULL_NAME.text());
        return false;
    }
    if (detail::blank(tok_)) {
        fail(msg::SCRIPT_LOOP_BLANK_NAME.text());
        return false;
    }
    var_ = tok_;
    name1_ = tok_;
    name2_.clear();
    if (const int p = detail::find(tok_, '|'); p > 0) {
        if (p == 1 || p == toklen_) {
            fail(std::string(msg::SCRIPT_LOOP_SEPARATOR.text()) + tok_ + std::string(msg::SCRIPT_LOOP_SEPARATOR_END));
            return false;
        }
        name1_ = tok_.substr(0, p - 1);
        name2_ = tok_.substr(p);
    }
    if (name1_.size() > SCRIPTVARLEN || name2_.size() > SCRIPTVARLEN) {
        fail(core::fmt(msg::ERR_VARNAME_LONG, SCRIPTVARLEN) + var_);
        return false;
    }

    std::string word;
    if (next_token(line, n, f, pos)) {
        word = tok_;
        UPPERC(word);
    }
    if (word != "IN" && word != "=") {
        fail(for_variable(msg::SCRIPT_LOOP_NO_IN));
        return false;
    }

    for (;;) {
        if (!next_token(line, n, f, pos)) {
            fail(for_variable(msg::SCRIPT_LOOP_NO_DO));
            return false;
        }
        word = tok_;
        UPPERC(word);
        if (word == "DO") return true;  // the rest of the DO line is ignored
        bool ok = true;
        if (tok_.empty()) {
            ok = write_values("", "");
        } else if (detail::blank(tok_)) {
            ok = write_values(" ", " ");
        } else if (word == "SEQ") {
            ok = add_sequence(n, f, pos, line);
        } else {
            ok = add_value(tok_);
        }
        if (!ok) return false;
    }
}

// One value token; with two variables it is split at its first "|".
bool LoopPass::add_value(std::string_view v) {
    if (name2_.empty()) return write_values(v, v);
    const std::size_t k = v.find('|');
    if (k == std::string_view::npos) return write_values(v, v);
    return write_values(v.substr(0, k), v.substr(k + 1));
}

// The value file holds one line per value: its length in five columns, a blank, the text.
bool LoopPass::write_values(std::string_view v1, std::string_view v2) {
    if (v1.size() > SCRIPTVARLEN || v2.size() > SCRIPTVARLEN) {
        fail(core::fmt(msg::ERR_VALUE_LONG, SCRIPTVARLEN) + std::string(v1.size() > SCRIPTVARLEN ? v1 : v2));
        return false;
    }
    if (nvalues_ >= MAXLOOPVALS) {
        fail(core::fmt(msg::ERR_LOOP_VALUES, MAXLOOPVALS) + var_);
        return false;
    }
    write(tmp1_, "(i5,1x,a)", static_cast<int>(v1.size()), v1);
    if (!name2_.empty()) write(tmp1_, "(i5,1x,a)", static_cast<int>(v2.size()), v2);
    ++nvalues_;
    return true;
}

// SEQ first last: the integers from first to last in steps of +1 or -1. When both
// bounds are written with the same number of characters W, every value has W digits
// (SEQ 08 11 gives 08 09 10 11).
bool LoopPass::add_sequence(int& n, int& f, int& pos, std::string& line) {
    int bound[2] = {0, 0};
    std::size_t width[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        if (!next_token(line, n, f, pos)) {
            fail(msg::SCRIPT_LOOP_SEQ.text());
            return false;
        }
        int p = 1;
        int status = 0;
        NEXTINT(tok_, bound[k], p, status);
        if (status != 0 || bound[k] < 0) {
            fail(msg::SCRIPT_LOOP_SEQ.text());
            return false;
        }
        width[k] = tok_.size();
    }
    const int step = bound[1] >= bound[0] ? 1 : -1;
    const long long count = std::llabs(static_cast<long long>(bound[1]) - bound[0]) + 1;
    if (nvalues_ + count > MAXLOOPVALS) {
        fail(core::fmt(msg::ERR_LOOP_VALUES, MAXLOOPVALS) + var_);
        return false;
    }
    std::string form = "(i0)";
    if (width[0] == width[1]) form = core::fmt("('(i',i0,'.',i0,')')", width[0], width[0]);
    for (long long i = 0; i < count; ++i) {
        const std::string v = core::fmt(form, static_cast<int>(bound[0] + step * i));
        if (!write_values(v, v)) return false;
    }
    return true;
}

// DONE: for each value its assignment line(s), then the body.
bool LoopPass::expand() {
    if (nvalues_ == 0) {
        fail(for_variable(msg::SCRIPT_LOOP_NO_VALUES));
        return false;
    }
    // Checked before a copy is written: nested loops would otherwise multiply their
    // counts into more lines than any disk holds.
    const long long copy = body_lines_ + (name2_.empty() ? 1 : 2);
    if (written_ + nvalues_ * copy > MAXLOOPLINES) {
        fail(core::fmt(msg::ERR_LOOP_LINES, MAXLOOPLINES) + var_);
        return false;
    }
    written_ += nvalues_ * copy;
    rewind(tmp1_);
    std::string line;
    std::string value;
    for (int i = 0; i < nvalues_; ++i) {
        for (const std::string* name : {&name1_, &name2_}) {
            if (name->empty()) continue;
            int len = 0;
            read_line(tmp1_, line);
            read_format_text(line, "(i5)", Refs(len));
            value = part(line, 7, 6 + len);
            value.resize(static_cast<std::size_t>(len), ' ');
            if (mode_ == 0) {
                write_line(out_, *name + "=\"" + value + "\"");
            } else {
                write_line(out_, "!# SET " + *name + "=" + value);
            }
            wrote(header_origin_, out_origins_);
        }
        rewind(tmp2_);
        while (read_line(tmp2_, line) == IO_OK) detail::put(out_, line);
        if (map_ != nullptr) out_origins_.insert(out_origins_.end(), body_origins_.begin(), body_origins_.end());
    }
    const int t[] = {tmp1_, tmp2_};
    CLOSEUL(t);
    return true;
}

}  // namespace

void ExpandScriptLoops(int mode, int in, int out, int tmp1, int tmp2, ScriptErrorText& err,
                       int& status, ScriptLineMap* map) {
    err = {"", ""};
    status = 0;
    if (detail::open_scratch(out) != IO_OK) {
        write(6, "(1x,a)", msg::SCRIPT_LOOP_SCRATCH);
        status = 1;
        return;
    }
    const int t[] = {tmp1, tmp2};
    CLOSEUL(t);

    LoopPass pass(mode, in, out, tmp1, tmp2, err, map);
    if (!pass.count()) {
        status = 1;
        return;
    }
    bool nested = true;
    while (nested) {
        if (!pass.run(nested)) {
            status = 1;
            return;
        }
        if (!nested) break;
        // The inner loops need another pass: the output becomes the input. A fresh
        // scratch file takes it, so that a file of the caller is never overwritten.
        std::string line;
        if (detail::open_scratch(in) != IO_OK) {
            pass.fail(msg::SCRIPT_LOOP_SCRATCH.text());
            status = 1;
            return;
        }
        rewind(out);
        while (read_line(out, line) == IO_OK) detail::put(in, line);
        rewind(in);
        if (detail::open_scratch(out) != IO_OK) {
            pass.fail(msg::SCRIPT_LOOP_SCRATCH.text());
            status = 1;
            return;
        }
    }
    rewind(out);
}

}  // namespace zeview::core
