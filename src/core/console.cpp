// console.cpp: the console dialogue: text and number answers with defaults, QUIT and BLANK,
// option menus, step ranges, open-ended value lists and the title banner.
#include "core/console.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/failures.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/text.hpp"

namespace zeview::core {
namespace {

constexpr int LIST_LEN = 200;    // list storage of VLISTR/VLISTI/VSELECT
constexpr int SELOPT_MAX = 199;  // options one menu shows (its list keeps an end mark too)
constexpr int RANGE_TRIES = 10;  // failed RANGEIN answers before it gives up

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string trimmed(std::string_view s) { return std::string(significant(s)); }

// From the first character that is neither a blank nor a TAB to the last significant one.
std::string_view shown_default(std::string_view s) {
    const int i0 = FIRSTNB(s);
    const int i1 = LASTNB(s);
    if (s.empty() || i1 < i0) return {};
    return s.substr(static_cast<std::size_t>(i0 - 1), static_cast<std::size_t>(i1 - i0 + 1));
}

// A blank-padded answer is kept without its padding.
std::string unpadded(std::string_view s, int len) {
    std::string r(s.substr(0, static_cast<std::size_t>(std::max(len, 0))));
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

// Integer part of x +/- 0.5 (halves away from zero), clamped to the integer range.
int round_half_away(float x) {
    const float y = x >= 0.0F ? x + 0.5F : x - 0.5F;
    if (std::isnan(y)) return 0;
    const double t = std::trunc(static_cast<double>(y));
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// Integer part of x + 0.5 (the list entries of VLISTI), clamped.
int round_up_half(float x) {
    const double t = std::trunc(static_cast<double>(x + 0.5F));
    if (std::isnan(t)) return 0;
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// The prompt line, written without a line end; `shown` is the default as shown, or empty
// when no default is shown.
void write_prompt(int out, std::string_view prompt, bool has_default, std::string_view shown) {
    std::string line;
    if (!is_blank(prompt)) {
        line = " " + trimmed(prompt);
        if (has_default) line += " <" + std::string(shown) + "> ";
    } else if (has_default) {
        line = " <" + std::string(shown) + "> ";
    } else {
        return;
    }
    write_text(out, line);
}

// One answer line, read whole: a number or a name past any column still counts. False at
// the end of input or on an error. A question nobody can answer is a failure of the script
// command that asked it: a batch run with its input at its end must not end as if a user
// had answered QUIT.
bool read_answer(int in, std::string& line) {
    if (read_line(in, line) != IO_OK) {
        note_unanswered();
        return false;
    }
    return true;
}

bool starts_with_quit(std::string_view line) {
    const std::string_view w = line.substr(0, 4);
    return w == "QUIT" || w == "Quit" || w == "quit";
}

bool starts_with_q(std::string_view line) { return !line.empty() && (line[0] == 'q' || line[0] == 'Q'); }

// An empty line: nothing significant after column 1 and a blank in column 1.
bool is_empty_line(std::string_view line) { return LASTNB(line) == 1 && (line.empty() || line[0] == ' '); }

// A number no value can hold is refused and asked again, never taken as no answer (the
// default) or as the end of the values on the line. The message gives its true reason: a
// finite number past the question's precision names the largest it takes.
bool refused_unholdable(int out, std::string_view line, bool double_question = false) {
    const std::string_view bad = unholdable_number(line);
    if (bad.empty()) return false;
    const UnholdableReason why = unholdable_reason(bad);
    const std::string text(bad);
    if (why == UnholdableReason::TooLong)
        write(out, msg::ERR_ANSWER_TOO_LONG, static_cast<int>(bad.size()), kMaxNumberField);
    else if (why == UnholdableReason::PastDouble && double_question)
        write(out, msg::ERR_ANSWER_PAST_DOUBLE, text, std::numeric_limits<double>::max());
    else if (why != UnholdableReason::NotFinite && !double_question)
        write(out, msg::ERR_ANSWER_PAST_SINGLE, text, static_cast<double>(std::numeric_limits<float>::max()));
    else
        write(out, msg::ERR_ANSWER_UNHOLDABLE, text);
    return true;
}

// Up to `nmax` numbers of `line` (at most the size of `vals`).
int read_numbers(std::string_view line, int nmax, std::span<float> vals) {
    int count = 0;
    nmax = std::min(nmax, static_cast<int>(vals.size()));
    if (nmax < 1) return 0;
    STRTORN(line, 1, nmax, count, vals.first(static_cast<std::size_t>(nmax)));
    return std::clamp(count, 0, nmax);
}

// The pause after discarded entries: any answer, even a quit, goes on.
void pause_after_discards() {
    std::string dummy;
    int q = 0;
    TINPUT(5, 6, "Hit RETURN to continue...", dummy, "", q);
}

// The common number question of RINPUT and DINPUT. `Reader` is STRTOR or STRTOD.
template <class T, class Reader>
void number_input(int in, int out, std::string_view prompt, T& value, std::string_view deflt, int& quit,
                  Reader reader, bool keep_held = false) {
    int next = 0;
    const std::string dtext(deflt);
    const T dvalue = reader(dtext, 1, next);
    const bool has_default = next != -1;
    const std::string_view shown = has_default ? shown_default(dtext) : std::string_view{};
    std::string line;
    for (;;) {
        write_prompt(out, prompt, has_default, shown);
        if (!read_answer(in, line) || starts_with_q(line)) {
            quit = 1;
            return;
        }
        const T v = reader(line, 1, next);
        if (next != -1) {
            value = v;
            quit = 0;
            return;
        }
        if (refused_unholdable(out, line, std::is_same_v<T, double>)) continue;
        if (has_default) {
            if (!keep_held) value = dvalue;
            quit = 0;
            return;
        }
    }
}

}  // namespace

void TINPUT(int in, int out, std::string_view prompt, std::string& answer, std::string_view deflt, int& quit,
            int answer_len) {
    const std::string dtext(deflt);  // the caller may pass a view of ANSWER itself
    const bool has_default = !is_blank(dtext);
    write_prompt(out, prompt, has_default, has_default ? trimmed(dtext) : std::string());
    std::string line;
    if (!read_answer(in, line) || starts_with_quit(line)) {
        quit = 1;
        return;
    }
    quit = 0;
    if (has_default) {
        const std::string_view w = std::string_view(line).substr(0, 5);
        if (is_empty_line(line)) {
            answer = unpadded(dtext, answer_len);
        } else if (w == "BLANK" || w == "blank") {
            answer.clear();
        } else {
            answer = unpadded(line, answer_len);
        }
        return;
    }
    answer = unpadded(line, answer_len);
}

void name_input(int in, int out, std::string_view prompt, std::string& answer, std::string_view deflt, int& quit,
                int limit, int tail, std::string_view what) {
    const std::string dtext(deflt);  // the caller may pass a view of ANSWER itself
    for (;;) {
        // Read whole, so that a name too long is refused as typed, not cut.
        TINPUT(in, out, prompt, answer, dtext, quit);
        if (quit != 0) return;
        const bool fits = tail > 0 ? root_fits(answer, limit, tail, what.empty() ? "Output root" : what)
                                   : name_fits(answer, limit, what.empty() ? "File name" : what);
        if (fits) return;
    }
}

void RINPUT(int in, int out, std::string_view prompt, float& value, std::string_view deflt, int& quit,
            bool keep_held) {
    number_input(
        in, out, prompt, value, deflt, quit,
        [](std::string_view s, int start, int& next) { return STRTOR(s, start, next); }, keep_held);
}

void IINPUT(int in, int out, std::string_view prompt, int& value, std::string_view deflt, int& quit) {
    float x = 0.0F;
    RINPUT(in, out, prompt, x, deflt, quit);
    if (quit == 0) value = round_half_away(x);
}

void DINPUT(int in, int out, std::string_view prompt, double& value, std::string_view deflt, int& quit) {
    number_input(in, out, prompt, value, deflt, quit,
                 [](std::string_view s, int start, int& next) { return STRTOD(s, start, next); });
}

void VINPUT(int in, int out, std::string_view prompt, int n, std::span<float> values, std::string_view deflt,
            int& quit) {
    if (n < 1) {
        quit = 1;
        return;
    }
    if (n > MAXVAL) {
        write_line(out, msg::VINPUT_MAXVAL);
        quit = 1;
        return;
    }
    std::array<float, MAXVAL> dvals{};
    std::array<float, MAXVAL> vals{};
    const std::string dtext(deflt);
    const bool has_default = read_numbers(dtext, n, dvals) >= n;
    const std::string_view shown = has_default ? shown_default(dtext) : std::string_view{};
    const auto deliver = [&](const std::array<float, MAXVAL>& src) {
        const std::size_t k = std::min(values.size(), static_cast<std::size_t>(n));
        std::copy_n(src.begin(), k, values.begin());
        quit = 0;
    };
    std::string line;
    for (;;) {
        write_prompt(out, prompt, has_default, shown);
        if (!read_answer(in, line) || starts_with_q(line)) {
            quit = 1;
            return;
        }
        int count = read_numbers(line, n, vals);
        if (count >= n) {
            deliver(vals);
            return;
        }
        if (refused_unholdable(out, line)) continue;
        if (count == 0) {
            if (has_default) {
                deliver(dvals);
                return;
            }
            continue;
        }
        write_text(6, "  ");
        while (count < n) {
            if (!read_answer(5, line) || starts_with_quit(line)) {
                quit = 1;
                return;
            }
            if (refused_unholdable(6, line)) continue;
            count += read_numbers(line, n - count, std::span<float>(vals).subspan(static_cast<std::size_t>(count)));
        }
        deliver(vals);
        return;
    }
}

void VREADN(std::string_view prompt, int n, std::span<float> values, int& quit) {
    write_text(6, " " + std::string(prompt));
    quit = 0;
    n = std::min(n, static_cast<int>(values.size()));  // never past the caller's array
    if (n < 1) return;
    int count = 0;
    std::string line;
    while (count < n) {
        if (!read_answer(5, line) || starts_with_quit(line)) {
            quit = 1;
            return;
        }
        if (refused_unholdable(6, line)) continue;
        count += read_numbers(line, n - count, values.subspan(static_cast<std::size_t>(count)));
    }
}

void SELOPT(std::string_view title, int n, std::span<const bool> enabled, std::span<const std::string> texts,
            int text_len, std::string_view footer, std::string_view deflt, int& choice, int& quit) {
    const int navail = std::min({n, static_cast<int>(enabled.size()), static_cast<int>(texts.size())});
    std::vector<int> shown;  // 0-based indices of the options shown
    for (int i = 0; i < navail && static_cast<int>(shown.size()) < SELOPT_MAX; ++i) {
        if (enabled[static_cast<std::size_t>(i)]) shown.push_back(i);
    }
    write_line(6, std::string(70, '_'));
    write_line(6, " " + std::string(title));

    int longest = 0;
    for (const int i : shown) longest = std::max(longest, LASTNB(texts[static_cast<std::size_t>(i)]));
    const int nshown = static_cast<int>(shown.size());
    if (nshown >= 5 && text_len < 50 && longest < 39) {
        const int rows = (nshown + 1) / 2;
        for (int r = 0; r < rows; ++r) {
            std::string line = " " + trimmed(texts[static_cast<std::size_t>(shown[static_cast<std::size_t>(r)])]);
            if (r + rows < nshown) {
                line.resize(39, ' ');
                line += trimmed(texts[static_cast<std::size_t>(shown[static_cast<std::size_t>(r + rows)])]);
            }
            write_line(6, line);
        }
        write_line(6, std::string(26, ' ') + trimmed(footer));
    } else {
        for (const int i : shown) write_line(6, " " + trimmed(texts[static_cast<std::size_t>(i)]));
        write_line(6, " " + trimmed(footer));
    }

    for (;;) {
        int pick = 0;
        IINPUT(5, 6, "Select option=>", pick, deflt, quit);
        if (quit != 0) return;
        if (pick == 0) {
            choice = 0;
            return;
        }
        if (pick < 0 || pick > n) {
            write_line(6, " Selection out of range - please reenter");
        } else if (pick > navail || !enabled[static_cast<std::size_t>(pick - 1)]) {
            write_line(6, " Invalid option - please reenter");
        } else {
            choice = pick;
            return;
        }
    }
}

namespace {

// A range past the last step is cut to it: the user is told, since the steps differ from those typed.
void range_cut(int hi) { write(6, "(a,i7)", " Step range cut to end at the last step,", hi); }

}  // namespace

void RANGEIN(int& ibeg, int& inc, int& iend, int lo, int hi, int opt, int& quit) {
    std::string line;
    for (int failed = 0;;) {
        TINPUT(5, 6, "", line, "", quit);
        if (quit != 0) return;
        int pos = 1;
        int status = 0;
        NEXTINT(line, ibeg, pos, status);
        bool ok = status == 0;
        if (ok) {
            if (ibeg == 0) {
                ibeg = lo;
                iend = hi;
                inc = 1;
                return;
            }
            if (ibeg >= hi) {
                if (ibeg > hi) range_cut(hi);
                ibeg = hi;
                iend = hi;
                inc = 1;
                return;
            }
            if (ibeg > 0 && ibeg < lo) ibeg = lo;
            if (ibeg < 0) {
                if (ibeg >= opt) {
                    inc = 0;
                    iend = 0;
                    return;
                }
                ok = false;
            }
        }
        if (ok) {
            // IEND: a number that cannot be converted is passed over.
            do {
                NEXTINT(line, iend, pos, status);
            } while (status != 0 && pos > 0);
            if (status != 0) {
                iend = ibeg;
                inc = 1;
                return;
            }
            if (iend > hi) range_cut(hi);
            if (iend < ibeg || iend > hi) iend = hi;
            int step = 0;
            if (pos > 0) NEXTINT(line, step, pos, status);
            inc = (pos > 0 && status == 0 && step != 0) ? step : 1;
            return;
        }
        if (++failed >= RANGE_TRIES) {
            quit = 1;
            return;
        }
        if (opt >= 0) {
            write_line(6, " Enter IBEG [ IEND [ INC ] ] -or- 0");
        } else if (opt == -1) {
            write_line(6, " Enter IBEG [ IEND [ INC ] ] -or- 0 -or- -1");
        } else {
            write(6, "(a,i3)", " Enter IBEG [ IEND [ INC ] ] -or- 0 -or- -1 to", opt);
        }
    }
}

namespace {

// The reading loop shared by VLISTR and VLISTI. `handle` takes one number and whether
// the end mark was seen before it on its line or an earlier one; it returns true when
// the number was the end mark. Returns false on a quit.
template <class Handle>
bool read_list_lines(int nmax, std::string deflt, Handle handle) {
    std::array<float, LIST_LEN> nums{};
    std::string line;
    bool ended = false;
    while (!ended) {
        int quit = 0;
        TINPUT(5, 6, "", line, deflt, quit);
        if (quit != 0) return false;
        if (refused_unholdable(6, line)) continue;
        deflt.clear();
        const int count = read_numbers(line, std::clamp(nmax, 0, LIST_LEN - 1) + 1, nums);
        for (int k = 0; k < count; ++k) {
            if (handle(nums[static_cast<std::size_t>(k)], ended)) ended = true;
        }
    }
    return true;
}

// Appends to a list of at most `cap` entries; the first value that does not fit writes
// the overflow message, the others are dropped silently.
template <class T>
void append_capped(std::vector<T>& list, T v, std::size_t cap, bool& overflow) {
    if (list.size() < cap) {
        list.push_back(v);
        return;
    }
    if (!overflow) write(6, msg::ERR_TOO_MANY_VALUES);
    overflow = true;
}

template <class T>
void exchange_sort(std::vector<T>& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[j] < list[i]) std::swap(list[i], list[j]);
        }
    }
}

// Room in the caller's array: NMAX entries, at most 200.
std::size_t list_room(int nmax, std::size_t size) {
    return std::min({static_cast<std::size_t>(std::max(nmax, 0)), size, static_cast<std::size_t>(LIST_LEN)});
}

}  // namespace

void VLISTR(int nmax, int& n, std::span<float> values) {
    const std::size_t cap = list_room(nmax, values.size());
    std::vector<float> list;
    bool discarded = false;
    bool overflow = false;
    const bool done = read_list_lines(nmax, "", [&](float x, bool ended) {
        if (std::fabs(x) <= 1.0E-5F) return true;
        if (x > 0.0F) {
            append_capped(list, x, cap, overflow);
        } else if (!ended) {
            write(6, msg::ERR_NEGATIVE_VALUE);
            discarded = true;
        }
        return false;
    });
    if (!done) {
        n = 0;
        return;
    }
    if (discarded || overflow) pause_after_discards();
    exchange_sort(list);
    n = static_cast<int>(list.size());
    std::copy(list.begin(), list.end(), values.begin());
}

void VLISTI(int nmax, int lo, int hi, int& n, std::span<int> values) {
    const std::size_t cap = list_room(nmax, values.size());
    std::vector<int> list;
    bool discarded = false;
    bool overflow = false;
    const bool done = read_list_lines(nmax, "", [&](float x, bool ended) {
        const int v = round_up_half(x);
        if (v == 0) return true;
        if (v < lo || v > hi) {
            if (!ended) {
                write(6, msg::ERR_OUT_OF_RANGE_VALUE);
                discarded = true;
            }
        } else {
            append_capped(list, v, cap, overflow);
        }
        return false;
    });
    if (!done) {
        n = 0;
        return;
    }
    if (discarded || overflow) pause_after_discards();
    exchange_sort(list);
    n = static_cast<int>(list.size());
    std::copy(list.begin(), list.end(), values.begin());
}

void VSELECT(int nmax, int& n, std::span<int> list) {
    const std::size_t cap = list_room(nmax, list.size());
    const auto select_all = [&] {
        const int all = static_cast<int>(std::min(static_cast<std::size_t>(std::max(nmax, 0)), list.size()));
        for (int i = 0; i < all; ++i) list[static_cast<std::size_t>(i)] = i + 1;
        n = all;
    };

    // The current selection as the default answer; "0" when it is long or would not fit.
    const int ncur = std::clamp(n, 0, static_cast<int>(list.size()));
    std::string deflt = "0";
    if (ncur != nmax && ncur <= 39) {
        std::string t;
        for (int i = 0; i < ncur; ++i) {
            const int v = list[static_cast<std::size_t>(i)];
            t += fmt(v < 10 ? "(i3)" : v < 100 ? "(i4)" : v < 1000 ? "(i5)" : "(i6)", v);
        }
        t += fmt("(i3)", 0);
        if (t.size() <= static_cast<std::size_t>(LIST_LEN)) deflt = t;
    }

    std::vector<int> sel;
    bool discarded = false;
    bool overflow = false;
    const bool done = read_list_lines(nmax, deflt, [&](float x, bool ended) {
        const int v = round_half_away(x);
        if (v == 0) return true;
        if (v < 1 || v > nmax) {
            if (!ended) {
                write(6, msg::ERR_OUT_OF_RANGE_ITEM, v);
                discarded = true;
            }
        } else if (std::find(sel.begin(), sel.end(), v) != sel.end()) {
            if (!ended) {
                write(6, msg::ERR_DUPLICATE_ITEM, v);
                discarded = true;
            }
        } else {
            append_capped(sel, v, cap, overflow);
        }
        return false;
    });
    if (!done) {
        select_all();
        return;
    }
    if (discarded || overflow) pause_after_discards();
    if (sel.empty()) {
        select_all();
        return;
    }
    n = static_cast<int>(sel.size());
    std::copy(sel.begin(), sel.end(), list.begin());
}

void BANNER(std::string_view text) {
    // The frame has room for 55 characters between its arrows; a longer title is cut.
    const std::string_view t = text.substr(0, 55);
    const int l = static_cast<int>(text.size() <= 55 ? text.size() : 55);
    std::string line = " ======>" + std::string(static_cast<std::size_t>(28 - l / 2), ' ') + std::string(t);
    line.resize(64, ' ');
    line += "<======";
    write_line(6, "");
    write_line(6, " " + std::string(70, '='));
    write_line(6, line);
    write_line(6, " " + std::string(70, '='));
}

}  // namespace zeview::core
