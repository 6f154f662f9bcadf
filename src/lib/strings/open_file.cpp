// open_file.cpp: the keyword file opener ("read old", "wri unk", "unk Del"): attribute words
// matched by their first letters, at most one per attribute; a close word starting with a
// capital closes after the open instead of before it. The open itself is fun_openaux's.
#include <algorithm>
#include <array>

#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

void BlankC(std::string& Txt) { std::fill(Txt.begin(), Txt.end(), ' '); }

// N is clamped to 0..size(A).
void ZeroArrI_c(std::span<int> A, int N) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(N, 0, static_cast<int>(A.size())));
    std::fill_n(A.begin(), n, 0);
}

// Returns true when more than one pattern of an attribute matched. Given is true when any matched.
// Exactly one match blanks the word after the blank at p, so the leftover text shows the words no
// attribute used. A text that no longer starts with a blank is shifted right by one, dropping its
// last character, so that every word keeps a blank before it for the next search.
bool OpenFileAux01(std::string& Txt, std::span<const int> Found, int N, bool& Given) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(N, 0, static_cast<int>(Found.size())));
    int count = 0, p = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (Found[k] != 0) {
            ++count;
            p = Found[k];
        }
    Given = count > 0;
    if (count == 1) {
        // the word is used up, so that it does not count as not understood
        int k = p + 1;
        while (k <= len(Txt) && Txt[static_cast<std::size_t>(k - 1)] == ' ') ++k;
        while (k <= len(Txt) && Txt[static_cast<std::size_t>(k - 1)] != ' ') Txt[static_cast<std::size_t>(k++ - 1)] = ' ';
    }
    if (!Txt.empty() && Txt[0] != ' ') {
        Txt.insert(Txt.begin(), ' ');
        Txt.pop_back();
    }
    return count > 1;
}

namespace {

// Width of the work copy of the flags; the flags are cut to kWork-1 characters after a leading
// blank.
constexpr int kWork = 512;

// text is the blank-led prefix searched for, value the attribute value it selects.
struct Pattern {
    std::string_view text, value;
};

// width pads the value, exact chooses IsTxt_InString over TrimC512, and n is the number of
// patterns in use.
struct Attribute {
    std::string_view name;
    int width;
    std::string_view deflt;
    bool exact;
    std::array<Pattern, 4> patterns;
    int n;
};

// " readw" comes before " rea", so that "readwrite" is taken by the longer pattern and skipped by
// " rea".
constexpr Attribute kAction{"ACTION", 9, "readwrite", false, {{{" readw", "readwrite"}, {" rea", "read"}, {" wri", "write"}}}, 3};
constexpr Attribute kCloseLow{"CLOSE", 6, "keep", true, {{{" kee", "keep"}, {" del", "delete"}}}, 2};
// Matches close words that were upper-cased during normalization; these close after the open.
constexpr Attribute kCloseUp{"CLOSE", 6, "keep", true, {{{" KEE", "keep"}, {" DEL", "delete"}}}, 2};
constexpr Attribute kPosition{"POSITION", 6, "rewind", false, {{{" rew", "rewind"}, {" app", "append"}, {" asi", "asis"}}}, 3};
constexpr Attribute kForm{"FORM", 11, "formatted", false, {{{" for", "formatted"}, {" unf", "unformatted"}}}, 2};
constexpr Attribute kStatus{"STATUS", 7, "unknown", false,
                            {{{" unk", "unknown"}, {" new", "new"}, {" old", "old"}, {" rep", "replace"}}}, 4};

// The first occurrence of the pattern in the work text at a word start no earlier pattern of
// the attribute took (" rea" does not take the word " readw" found).
int find_pattern(const Attribute& a, int k, std::string_view work, std::span<const int> found) {
    int from = 1;
    while (from <= len(work)) {
        int pos = 0;
        const std::string_view rest = work.substr(static_cast<std::size_t>(from - 1));
        const bool hit = a.exact ? IsTxt_InString(a.patterns[static_cast<std::size_t>(k)].text, rest, pos)
                                 : TrimC512(a.patterns[static_cast<std::size_t>(k)].text, rest, pos);
        if (!hit || pos < 1) return 0;
        const int at = from + pos - 1;
        if (std::find(found.begin(), found.begin() + k, at) == found.begin() + k) return at;
        from = at + 1;
    }
    return 0;
}

// Searches the patterns of one attribute; the value of the last one found stands.
void search(const Attribute& a, std::string_view work, std::array<int, 4>& found, std::string& value) {
    // A value with no match keeps whatever the caller put there, which is the default.
    found.fill(0);
    for (int k = 0; k < a.n; ++k) {
        found[static_cast<std::size_t>(k)] = find_pattern(a, k, work, found);
        if (found[static_cast<std::size_t>(k)] != 0) value = fitted(a.patterns[static_cast<std::size_t>(k)].value, a.width);
    }
}

// The word that starts at the blank at position p of the work text.
std::string word_at(std::string_view work, int p) {
    int a = p + 1;
    while (a <= len(work) && work[static_cast<std::size_t>(a - 1)] == ' ') ++a;
    int b = a;
    while (b <= len(work) && work[static_cast<std::size_t>(b - 1)] != ' ') ++b;
    return std::string(sub(work, a, b - 1));
}

// Lists every matched word of the attribute, with "Extra" before each word after the first.
void conflict_report(std::string_view Flags, const Attribute& a, std::string_view work, const std::array<int, 4>& found) {
    empty_lines(6, 1);
    core::error_line(6, "ERROR(040219:1705) in Fun.OpenFile_()");
    empty_lines(6, 1);
    core::write_line(6, " *** More than one commnand for the same atribute ***");
    empty_lines(6, 1);
    core::write_line(6, "     From list of commands = \"" + std::string(trim0(Flags)) + "\"");
    empty_lines(6, 1);
    core::write_line(6, "      Atribute       = \"" + std::string(a.name) + "\"");
    empty_lines(6, 1);
    bool first = true;
    for (int k = 0; k < a.n; ++k) {
        if (found[static_cast<std::size_t>(k)] == 0) continue;
        core::write_line(6, std::string(7, ' ') + (first ? std::string(6, ' ') : "Extra ") + "Command = \"" +
                                word_at(work, found[static_cast<std::size_t>(k)]) + "\"");
        first = false;
    }
}

void dash_rule() { core::write_line(6, "    " + std::string(42, '-')); }

void close_report(std::string_view stamp, int Unit, std::string_view status, int ios) {
    empty_lines(6, 1);
    core::error_line(6, ">>> Closing Error(" + std::string(stamp) + ") in OpenFile_():");
    empty_lines(6, 1);
    dash_rule();
    core::write(6, "(a,i5)", "    unit=", Unit);
    core::write(6, "(a,a)", "    sta =", status);
    core::write(6, "(a,i5)", "    ios =", ios);
    dash_rule();
    empty_lines(6, 1);
}

}  // namespace

// Returns true on failure. Ierr is -1 only for a bad unit or a conflict; failures of the close or
// open leave it at 0.
bool OpenFile_(bool Verbose, int Unit, std::string_view FileName, std::string_view Flags, int& Ierr) {
    Ierr = 0;
    if (Unit < 1) {
        empty_lines(6, 1);
        core::error_line(6, "ERROR(040227:1710) in Fun.OpenFile_()");
        empty_lines(6, 1);
        core::write(6, "(a,i4,a)", " *** Unit =", Unit, " <= 0 ***");
        empty_lines(6, 2);
        Ierr = -1;
        return true;
    }
    // The leading blank lets the first word match the blank-led patterns, and commas become
    // separators.
    std::string work = fitted(" " + std::string(Flags.substr(0, std::min<std::size_t>(Flags.size(), kWork - 1))), kWork);
    ReplChr(",", " ", work);
    const int nw = CountWords(work);
    for (int w = 1; w <= nw; ++w) {
        int i1 = 0, i2 = 0;
        WordNr_b(w, work, i1, i2);
        if (i1 < 1) break;
        std::string word = work.substr(static_cast<std::size_t>(i1 - 1), static_cast<std::size_t>(i2 - i1 + 1));
        // Each word is made all upper or all lower case according to IsUpperC, so it meets either
        // kCloseUp or the lower-case patterns.
        if (IsUpperC(word)) UpCase(word);
        else LowCase(word);
        work.replace(static_cast<std::size_t>(i1 - 1), word.size(), word);
    }

    std::string action, close, position, form, status;
    const std::string access(10, ' ');
    bool named_action = false, named_low = false, named_up = false, named_pos = false, named_form = false,
         named_status = false;
    std::array<int, 4> found{};
    const auto settle = [&](const Attribute& a, std::string& value, bool& named) {
        search(a, work, found, value);
        if (!OpenFileAux01(work, std::span<const int>(found.data(), static_cast<std::size_t>(a.n)), a.n, named))
            return false;
        conflict_report(Flags, a, work, found);
        Ierr = -1;
        return true;
    };
    // The settle calls run in this order and each one blanks its word in work. kCloseLow and
    // kCloseUp both write close, and conflicts are checked only within one attribute.
    action = fitted(kAction.deflt, kAction.width);
    if (settle(kAction, action, named_action)) return true;
    close = fitted(kCloseLow.deflt, kCloseLow.width);
    if (settle(kCloseLow, close, named_low)) return true;
    if (settle(kCloseUp, close, named_up)) return true;
    position = fitted(kPosition.deflt, kPosition.width);
    if (settle(kPosition, position, named_pos)) return true;
    form = fitted(kForm.deflt, kForm.width);
    if (settle(kForm, form, named_form)) return true;
    status = fitted(kStatus.deflt, kStatus.width);
    if (settle(kStatus, status, named_status)) return true;

    // Words left over only give a warning; they do not make the call fail.
    if (!is_blank0(work)) {
        empty_lines(6, 1);
        core::write_line(6, "WARNING(040219:1805) *** Function OpenFile_: Flag \"" + std::string(trim0(work)) +
                                "\"  not understood (ignored) *** ");
        empty_lines(6, 1);
        core::write_line(6, "     File: \"" + std::string(trim0(FileName)) + "\"");
        empty_lines(6, 2);
    }

    // Only the position, form and status words are passed on to fun_openaux.
    const bool opening = named_action || named_pos || named_form || named_status;
    const bool remove = close.starts_with("delete");
    int ios1 = 0, ios2 = 0;
    bool open_failed = false;
    // A lower-case close word, or no open word at all, closes before any open, so empty flags just
    // close the unit with keep.
    if (named_low || !opening) ios1 = remove ? core::close_and_delete(Unit) : core::close(Unit);
    if (opening)
        open_failed = fun_openaux(true, Verbose, Unit, FileName, trim0(form), trim0(position), trim0(status));
    if (named_up) ios2 = remove ? core::close_and_delete(Unit) : core::close(Unit);

    // The result does not depend on Verbose; only the reports do.
    const bool failed = ios1 != 0 || open_failed || ios2 != 0;
    if (Verbose) {
        if (ios1 != 0) close_report("070509.1401", Unit, status, ios1);
        if (open_failed) {
            empty_lines(6, 1);
            core::error_line(6, ">>> Opening Error(070509.1402) in OpenFile_():");
            empty_lines(6, 1);
            dash_rule();
            core::write(6, "(a,i5)", "    unit=", Unit);
            core::write_line(6, "    file=" + std::string(trim0(FileName)));
            // access is always ten blanks.
            core::write(6, "(a,a)", "    acc =", access);
            core::write(6, "(a,a)", "    act =", action);
            core::write(6, "(a,a)", "    pos =", position);
            core::write(6, "(a,a)", "    for =", form);
            core::write(6, "(a,a)", "    sta =", status);
            core::write(6, "(a,i5)", "    ios =", 1);
            dash_rule();
            empty_lines(6, 1);
        }
        if (ios2 != 0) close_report("070509.1403", Unit, status, ios2);
    }
    return failed;
}

}  // namespace zeview::strings
