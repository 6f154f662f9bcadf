// typed_records.cpp: typed free-format records ("3R2i/1.0 2.5 3. 4 5"): the small word and
// marker routines, schema expansion and compaction, the check of a record against its
// type pattern, the readers that convert it, and the block-range reader.
#include <algorithm>
#include <cstdint>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

constexpr int kMaxType = 2000;  // the longest pattern and data text the reader handles
constexpr int kWordScan = 512;  // words are located in the first 512 characters only

// A count of zero or less writes nothing.
void lines(int u, int n) {
    for (int k = 0; k < n; ++k) core::write_line(u, "");
}
// Word w of T (first 512 characters), bounds 0, 0 when absent.
void word_nr(int w, std::string_view T, int& i1, int& i2) {
    // CountWords sees the whole text but only its first 512 characters are scanned here, so a word
    // that starts later gets the absent bounds.
    TxtScan(w, T.substr(0, std::min<std::size_t>(T.size(), kWordScan)), i1, i2);
}

// Gives the counted form of an expanded pattern. When StringsEQ pairs equal characters, "iiir"
// becomes "3i r": the 512-character buffer is cut to the NOut characters written.
std::string compact(std::string_view types) {
    std::string out(512, ' ');
    int n = 0;
    ClusterCHAR_(StringsEQ, types, out, n);
    return out.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

// 12 gives "12th" and 21 gives "21st".
std::string ordinal(int n) { return std::to_string(n) + OrdinalSuffix(n); }

}  // namespace

// --- small routines ------------------------------------------------------------------------

int CountWords(std::string_view Text) {
    // A word starts at each non-blank that opens the text or follows a space; only ' ' separates.
    // " ab  c" counts 2.
    int n = 0;
    for (std::size_t k = 0; k < Text.size(); ++k)
        if (Text[k] != ' ' && (k == 0 || Text[k - 1] == ' ')) ++n;
    return n;
}

// Both results are 0 for an empty or all-space text; NUL counts as a character.
int FirstLastNB(std::string_view Text, int& First) {
    First = first_sp(Text);
    return last_sp(Text);
}

// Text is blanked first; one shorter than 8 characters stays blank with NChars 0. Otherwise the
// 8-wide field goes through LeftAdjust and is assigned, and NChars is the last non-space position.
void IntToTxtC(int N, std::string& Text, int& NChars) {
    std::fill(Text.begin(), Text.end(), ' ');
    NChars = 0;
    if (len(Text) < 8) return;
    std::string f = core::fmt("(i8)", N);
    LeftAdjust(f);
    assign(Text, f);
    NChars = last_sp(Text);
}

// The 1-based position of the first '/', or 0 when there is none.
int SlashPos(std::string_view Text) {
    const auto p = Text.find('/');
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

namespace {
// Blanks from 1-based position p + 1 + K to the end, where p + 1 is the mark itself. "ab/cd" with
// K = 0 gives "ab   "; K = 1 keeps the '/'. A negative K reaches further left, and any result is
// clamped to 1 .. length.
void cut_at(char mark, int K, std::string& Text) {
    const auto p = Text.find(mark);
    if (p == std::string::npos || Text.empty()) return;
    // p + K limited to 1 .. length, in 64 bits so that no K overflows
    const std::int64_t q = std::clamp<std::int64_t>(static_cast<std::int64_t>(p) + 1 + K, 1, len(Text));
    std::fill(Text.begin() + (q - 1), Text.end(), ' ');
}
}  // namespace

void CutAtSlash(int K, std::string& Text) { cut_at('/', K, Text); }
void CutAtBang(int K, std::string& Text) { cut_at('!', K, Text); }

void CommaTo(std::string& Text, char C) { std::replace(Text.begin(), Text.end(), ',', C); }

// Returns the new value.
bool FlipL(bool& L) { return L = !L; }

// Only the first character is tested, against ASCII A to Z; an empty text is false.
bool IsUpperTxt(std::string_view Text) { return !Text.empty() && Text[0] >= 'A' && Text[0] <= 'Z'; }
bool IsUpperC(std::string_view C) { return IsUpperTxt(C); }
bool IsDigitC(std::string_view C) { return IsDigitC_b(C); }

void AssignC(std::string_view Src, std::string& Dst) { assign(Dst, Src); }

std::string OrdinalSuffix(int N) {
    // The absolute value is taken in 64 bits so that the smallest int does not overflow. 111 gives
    // "th" through the 11 to 13 rule, 21 gives "st" and -2 gives "nd".
    const std::int64_t a = N < 0 ? -static_cast<std::int64_t>(N) : N;
    if (a % 100 >= 11 && a % 100 <= 13) return "th";
    switch (a % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

// --- schema expansion and compaction ------------------------------------------------------------

bool BuildSchema(int Unit, std::string_view SchemaIn, std::string& SchemaOut) {
    // Expands a counted pattern: "3r2i" gives "rrrii", blank-filled to SchemaOut's length. Returns
    // true only when the result would not fit; a blank in SchemaIn ends the walk with false, so
    // the blank padding after a pattern stops it as a success.
    std::fill(SchemaOut.begin(), SchemaOut.end(), ' ');
    std::int64_t n = 0;
    const int L = len(SchemaIn);
    int k = 1;
    while (k <= L) {
        if (SchemaIn[k - 1] == ' ') return false;
        int d = 0;
        std::int64_t count = 0;
        // Digits build the repeat count, capped at 99999999 so that a long digit run cannot
        // overflow.
        while (k + d <= L && is_digit(SchemaIn[k + d - 1])) {
            count = std::min<std::int64_t>(count * 10 + (SchemaIn[k + d - 1] - '0'), 99999999);
            ++d;
        }
        // A flag without a count is copied once; with no room left it falls through as a count of
        // 1 into the overflow report below.
        if (d == 0) {
            if (n + 1 > len(SchemaOut)) {
                count = 1;
            } else {
                SchemaOut[static_cast<std::size_t>(n)] = SchemaIn[k - 1];
                ++n;
                ++k;
                continue;
            }
        }
        // A Unit below 1 keeps the report silent; the result is still true.
        if (n + count > len(SchemaOut)) {
            if (Unit >= 1) {
                core::write_line(Unit, "");
                core::error_line(Unit, ">>> ERROR(020718.1000) in subroutine \"BuildSchema\"");
                core::write_line(Unit, "");
                core::write(Unit, "(a,i5,a)", " *** Schema string too long (", static_cast<int>(std::min<std::int64_t>(n + count, 2147483647)), ") ***");
                core::write_line(Unit, "");
                core::write(Unit, "(a,i5)", "     Maximum Schema length passed =", len(SchemaOut));
                core::write_line(Unit, "");
            }
            return true;
        }
        // The flag follows the digits; digits at the very end of SchemaIn give blank flags, so "3"
        // yields three blanks. k then skips the digits and the flag.
        const char flag = k + d <= L ? SchemaIn[k + d - 1] : ' ';
        std::fill_n(SchemaOut.begin() + n, count, flag);
        n += count;
        k += d + 1;
    }
    return false;
}

// Runs the other way from BuildSchema over the trimmed In: each run of characters that Same pairs
// with the run's first becomes its count (from 2 up), the character, then a blank. A blank In
// gives false and NOut 0.
bool ClusterCHAR_(TextEq Same, std::string_view In, std::string& Out, int& NOut) {
    std::fill(Out.begin(), Out.end(), ' ');
    int f = 0, l = 0;
    trimmed(In, f, l);
    if (f == 0) {
        NOut = 0;
        return false;
    }
    int p = 1;
    auto put = [&](char c) {
        // Writes past Out's end are dropped, but p still counts them.
        if (p <= len(Out)) Out[static_cast<std::size_t>(p - 1)] = c;
        ++p;
    };
    int i = f;
    while (i <= l) {
        int m = 1;
        while (i + m <= l && Same(sub(In, i + m, i + m), sub(In, i, i))) ++m;
        if (m >= 2)
            for (const char c : std::to_string(m)) put(c);
        put(In[static_cast<std::size_t>(i - 1)]);
        ++p;  // the blank between groups
        i += m;
    }
    // p ends two past the last character written (one past the closing blank); "iiir" ends with p
    // = 6, so NOut = 4. It is capped at Out's length.
    NOut = std::min(p - 2, len(Out));
    return true;
}

bool ClusterCHAR(std::string_view In, std::string& Out, int& NOut) { return ClusterCHAR_(StringsEQ, In, Out, NOut); }

// --- the check of a record against its pattern ----------------------------------------------------

namespace {

// One check of a record: where messages go, the pattern as given and as expanded, the words.
struct CilrCheck {
    int UnitIn;
    int MsgUnit;
    std::string_view InputType;
    std::string& InputType_;
    std::string& Words;
    int& NWords;
    // mu, head and detail are worked out from MsgUnit, so they must stay declared after it. A
    // positive MsgUnit gives headers and details, a negative one details only, and 0 writes
    // nothing; messages go to the absolute value.
    int mu = MsgUnit < 0 ? -MsgUnit : MsgUnit;
    bool head = MsgUnit > 0, detail = MsgUnit != 0;
    // strict is set by CheckCILR once the pattern is left-adjusted.
    bool strict = false;  // an upper-case first flag: as many words as flags

    void header(std::string_view err, std::string_view what, int after = 2) const {
        if (!head) return;
        lines(mu, 1);
        core::error_line(mu, err);
        lines(mu, 1);
        core::write_line(mu, what);
        lines(mu, after);
    }
    void input_echo() const {
        if (!detail) return;
        core::write_line(mu, "          Input        = \"" + std::string(trim0(InputType)) + "\"");
        lines(mu, 2);
    }
    void strings_echo() const {
        if (!detail) return;
        core::write_line(mu, "          Strings        = \"" + std::string(trim0(Words)) + "\"");
        lines(mu, 1);
        // The expanded flags are shown in their counted form through compact.
        core::write_line(mu, "          Expected types = \"" + compact(InputType_) + "\"");
        lines(mu, 2);
    }
};

bool cilr_type_too_long(const CilrCheck& c) {
    // A pattern over kMaxType is turned down before anything is copied; true means failure
    // throughout the check.
    if (len(c.InputType) <= kMaxType) return false;
    c.header(">>> ERROR(020326.0900) in subroutine \"CheckCILR\"",
             core::fmt("(a,i4,a,i4,a)", " *** Input-type length: ", len(c.InputType),
                       " exceeds maximum allowable length:", kMaxType, " ***"));
    c.input_echo();
    return true;
}

// The words follow the pattern after a "/", or come as the next record of UnitIn when there is none.
bool cilr_take_words(CilrCheck& c) {
    // Three cases: a '/' after position 1 gives the words after it and cuts the pattern there; a
    // leading '/' leaves Words blank with nothing read; with no '/' the next record of UnitIn
    // supplies the words.
    assign(c.InputType_, c.InputType);
    const auto slash = c.InputType.find('/');
    if (slash != std::string_view::npos && slash >= 1) {
        const std::string_view after = c.InputType.substr(slash + 1);
        const int lt = last0(after);
        // lt is the last non-blank of the text after the slash, and it must fit in Words.
        if (lt > len(c.Words)) {
            c.header(">>> ERROR(020326.0901) in subroutine \"CheckCILR\"",
                     " *** Length of \"" + std::string(after) + "\" = " + core::fmt("(i4)", lt) +
                         " > Length of \"words\"=" + core::fmt("(i4)", len(c.Words)) + " ***//",
                     0);
            c.input_echo();
            return true;
        }
        assign(c.Words, after);
        // InputType_ may be shorter than the slash position, in which case there is nothing to
        // cut.
        if (slash < c.InputType_.size())
            std::fill(c.InputType_.begin() + static_cast<std::ptrdiff_t>(slash), c.InputType_.end(), ' ');
    } else {
        std::fill(c.Words.begin(), c.Words.end(), ' ');
        if (slash == std::string_view::npos) {
            std::string rec;
            // A nonzero status from read_line is reported as an input error.
            if (core::read_line(c.UnitIn, rec) != 0) {
                c.header(">>> ERROR(020708.1201) in subroutine \"CheckCILR\"", "             *** Input Error ***");
                c.input_echo();
                return true;
            }
            assign(c.Words, rec);
        }
    }
    return false;
}

// The first letter of the pattern: upper case asks for as many words as flags.
bool cilr_strict(std::string_view type) {
    // Digits and other marks before the first letter are skipped: "3R2i" is strict and "3r2I" is
    // not. This runs before the expansion, which lowers the case.
    int f = 0, l = 0;
    trimmed(type, f, l);
    for (int i = f; f > 0 && i <= l; ++i) {
        const char c = type[static_cast<std::size_t>(i - 1)];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return c >= 'A' && c <= 'Z';
    }
    return false;
}

// The pattern expanded to one lower-case flag per word ("3i" to "iii").
bool cilr_expand_schema(CilrCheck& c) {
    // A ':' repeats the flag before it, so as the first flag it has nothing to repeat; LeftAdjust
    // has already run, so leading blanks cannot hide it.
    if (!c.InputType_.empty() && c.InputType_[0] == ':') {
        c.header(" >>> ERROR(030324.1540) in subroutine \"CheckCILR\"",
                 "  \":\" flag as initial flag. Initial flags must be c/i/l/r");
        c.input_echo();
        return true;
    }
    std::string work(kMaxType, ' ');
    // BuildSchema gets unit 0, which silences it, unless MsgUnit is positive.
    if (BuildSchema(c.MsgUnit >= 1 ? c.mu : 0, c.InputType_, work)) {
        c.input_echo();
        return true;
    }
    // Lowered after expansion, so 'R' and 'r' are one flag from here on; strictness has already
    // been taken.
    assign(c.InputType_, work);
    LowCase(c.InputType_);
    return false;
}

bool cilr_word_lost(const CilrCheck& c, int w) {
    // Reached when CountWords counted word w but word_nr could not find it, as with a word past
    // the 512th character.
    if (c.head) {
        lines(c.mu, 1);
        core::error_line(c.mu, ">>> ERROR(050210.1650) in subroutine \"CheckCILR\" from Fun.\"WordNr_\"");
        lines(c.mu, 2);
        core::write(c.mu, "(a,i8,a,i8,a)", "          *** Program Error w=", w, " > nwords=", c.NWords, " ***");
        lines(c.mu, 2);
    }
    c.input_echo();
    return true;
}

// A ":" flag repeats the flag before it, and goes on to the next word while words remain.
char cilr_flag(CilrCheck& c, int w) {
    std::string& t = c.InputType_;
    auto flag_at = [&](int p) { return p <= len(t) ? t[static_cast<std::size_t>(p - 1)] : ' '; };
    // Writes into the caller's InputType_, so ReadCILR_c later sees the repeated flags. A ':' is
    // pushed one place on while words remain: "ri:" with 4 words becomes "riii". A flag past the
    // pattern's end is blank.
    if (w >= 2 && flag_at(w) == ':') {
        t[static_cast<std::size_t>(w - 1)] = t[static_cast<std::size_t>(w - 2)];
        if (w < c.NWords && w + 1 <= std::min(len(t), kMaxType)) t[static_cast<std::size_t>(w)] = ':';
    }
    return flag_at(w);
}

bool cilr_flag_unsupported(const CilrCheck& c, int w, char flag) {
    // A blank flag means more words than flags; in that case the strings are not echoed.
    c.header(">>> ERROR(020708.1000) in subroutine \"CheckCILR\"",
             core::fmt("(a,i4,a)", " *** Input-type flag (", w, ") \"") + std::string(1, flag) + "\" not supported *** ",
             1);
    if (c.head) {
        core::write_line(c.mu, "   Input Type Flags supported:  c/C --> Character ");
        core::write_line(c.mu, "                                i/I --> Integer   ");
        core::write_line(c.mu, "                                l/L --> Logical   ");
        core::write_line(c.mu, "                                r/R --> Real      ");
        lines(c.mu, 2);
    }
    if (flag != ' ') c.strings_echo();
    return true;
}

bool cilr_wrong_type(const CilrCheck& c, int w, int i1, const std::string& kind) {
    c.header(">>> ERROR(040210.1702) in subroutine \"CheckCILR\"", " *** Wrong Variable Type ***");
    if (c.detail) {
        const int mu = c.mu;
        const int f = first_sp(c.Words);
        core::write_line(mu, "   " + ordinal(w) + " field of string:");
        lines(mu, 1);
        core::write_line(mu, "    \"" + std::string(trim0(c.Words)) + "\"");
        // The quoted text starts in column 6 and the word begins i1 - f characters into the
        // trimmed text, so 5 + i1 - f spaces put the caret under it: f = 1, i1 = 7 puts it in
        // column 12.
        core::write_line(mu, std::string(static_cast<std::size_t>(5 + i1 - f), ' ') + "^");
        lines(mu, 1);
        core::write_line(mu, "   is not of the expected \"" + kind + "\" type.");
        core::write_line(mu, "   Expected string field types = \"" + compact(c.InputType_) + "\"");
        lines(mu, 2);
    }
    return true;
}

// The w-th word read as its flag's type.
bool cilr_check_word(CilrCheck& c, int w) {
    int i1 = 0, i2 = 0;
    word_nr(w, c.Words, i1, i2);
    if (i2 < 1) return cilr_word_lost(c, w);
    const char flag = cilr_flag(c, w);
    const std::string_view word = sub(c.Words, i1, i2);
    bool ok = true;
    std::string kind;
    switch (flag) {
        case 'c': break;
        case 'i':
            kind = "integer";
            // A word whose first character is a sign passes here without looking further; the rest
            // is left to the conversion in ReadCILR_c.
            ok = word[0] == '+' || word[0] == '-' ||
                 std::all_of(word.begin(), word.end(), [](char ch) { return is_digit(ch); });
            break;
        case 'r': {
            kind = "real";
            int st = 0;
            (void)TxtToR8(word, st);
            ok = st == 0;
            break;
        }
        case 'l': {
            kind = "logical";
            bool v = false;
            ok = TxtToLogical(word, v);
            break;
        }
        // Any flag other than c, i, r and l, including a blank one, ends the check.
        default: return cilr_flag_unsupported(c, w, flag);
    }
    if (!ok) return cilr_wrong_type(c, w, i1, kind);
    return false;
}

bool cilr_count_mismatch(const CilrCheck& c) {
    if (!c.strict) return false;
    // nflags is the length of the expanded pattern after cilr_flag's ':' rewriting; "3R" with 2
    // words fails here.
    const int nflags = last0(c.InputType_);
    if (c.NWords == nflags) return false;
    if (c.detail) {
        const int mu = c.mu;
        lines(mu, 1);
        core::error_line(mu, ">>> ERROR(040210.2302) in subroutine \"CheckCILR\"");
        lines(mu, 1);
        core::write(mu, "(a,i4,a,i4,a)", " *** Nr of strings =", c.NWords, "  <>   Nr of types expected =", nflags, " ***");
        lines(mu, 2);
        c.strings_echo();
    }
    return true;
}

}  // namespace

bool CheckCILR(int UnitIn, int MsgUnit, std::string_view InputType, std::string& InputType_, std::string& Words,
               int& NWords) {
    // The order matters: words are taken and the pattern cut before LeftAdjust, strictness is read
    // before expansion lowers the case, and the words are normalised before counting. The first
    // failure returns true.
    CilrCheck c{UnitIn, MsgUnit, InputType, InputType_, Words, NWords};
    if (cilr_type_too_long(c) || cilr_take_words(c)) return true;
    LeftAdjust(InputType_);
    c.strict = cilr_strict(InputType_);
    if (cilr_expand_schema(c)) return true;

    // Commas separate words like blanks, and everything from a '!' on is dropped as a comment.
    CommaTo(Words, ' ');
    CutAtBang(0, Words);
    NWords = CountWords(Words);
    for (int w = 1; w <= NWords; ++w)
        if (cilr_check_word(c, w)) return true;
    return cilr_count_mismatch(c);
}

// --- the readers ---------------------------------------------------------------------------------------

bool ReadCILR_c(std::span<const int> Units, int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C,
                int& NC, std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    if (len(InputType) > kMaxType) {
        for (const int u : Units) {
            core::error_line(u, ">>> ERROR(020326.0900) in Fun. ReadCILR_c() ");
            lines(u, 1);
            core::write(u, "(a,i4,a,i4,a)", " *** Input-type length ", len(InputType),
                        " exceeds maximum allowable length:", kMaxType, " ***");
            lines(u, 2);
        }
        return true;
    }
    std::string types(kMaxType, ' '), words(kMaxType, ' ');
    int nwords = 0;
    // CheckCILR writes its own detailed messages to unit 6; types comes back as one lower-case
    // flag per word.
    if (CheckCILR(UnitIn, 6, InputType, types, words, nwords)) {
        for (const int u : Units) {
            core::error_line(u, "*** ERROR(050210.1600) in Fun. ReadCILR_c() from Fun.\"CheckCILR\" ***");
            lines(u, 1);
        }
        return true;
    }
    // The arrays hold NDim values at most, and never more than the caller's storage.
    const int dim = std::max(0, NDim);
    // Clearing stops at NDim and at the caller's span, whichever is smaller.
    auto room = [&](std::size_t have) { return std::min<std::int64_t>(dim, static_cast<std::int64_t>(have)); };
    for (std::int64_t k = 0; k < room(C.size()); ++k) std::fill(C[k].begin(), C[k].end(), ' ');
    for (std::int64_t k = 0; k < room(I.size()); ++k) I[k] = 0;
    for (std::int64_t k = 0; k < room(L.size()); ++k) L[k] = false;
    for (std::int64_t k = 0; k < room(R.size()); ++k) R[k] = 0.0;
    NC = NI = NL = NR = 0;
    // NTot stays 0 when the loop below returns early; it is set at the end otherwise.
    if (nwords > 0) NTot = 0;
    auto conflict = [&](int w, char flag, std::string_view word) {
        for (const int u : Units) {
            core::error_line(u, ">>> ERROR(020708.1301) in Fun. ReadCILR_c()");
            lines(u, 1);
            core::write_line(u, core::fmt("(a,i4,a)", " *** Input type(", w, ") \"") + std::string(1, flag) +
                                    "\" conflicts with input data \"" + std::string(word) + "\" ***");
            lines(u, 2);
        }
        return true;
    };
    for (int w = 1; w <= nwords; ++w) {
        int i1 = 0, i2 = 0;
        word_nr(w, words, i1, i2);
        const std::string_view word = sub(words, i1, i2);
        const char flag = types[static_cast<std::size_t>(w - 1)];
        switch (flag) {
            case 'c':
                // Counts keep rising past NDim so that the check after the switch can report the
                // overflow; storage is written only within both NDim and the span.
                if (++NC <= dim && NC <= static_cast<int>(C.size()))
                    assign(C[static_cast<std::size_t>(NC - 1)], word);
                break;
            case 'i':
                // Past NDim the conversion is skipped; with NDim 2 and "3i", the third word sets
                // NI = 3 and the read stops with the "Max nr" message.
                if (++NI <= dim) {
                    int ierr = 0;
                    const int v = TxtToIntC_b(word, ierr);
                    if (ierr != 0) return conflict(w, flag, word);
                    if (NI <= static_cast<int>(I.size())) I[static_cast<std::size_t>(NI - 1)] = v;
                }
                break;
            case 'l':
                if (++NL <= dim) {
                    bool v = false;
                    if (!TxtToLogical(word, v)) return conflict(w, flag, word);
                    if (NL <= static_cast<int>(L.size())) L[static_cast<std::size_t>(NL - 1)] = v;
                }
                break;
            // CheckCILR lets only c, i, l and r through, so this branch reads reals.
            default:  // 'r': the check let nothing else through
                if (++NR <= dim) {
                    int st = 0;
                    const double v = TxtToR8(word, st);
                    if (st != 0) return conflict(w, flag, word);
                    if (NR <= static_cast<int>(R.size())) R[static_cast<std::size_t>(NR - 1)] = v;
                }
                break;
        }
        // Checked after every word, so the read stops at the first count beyond NDim.
        const std::pair<int, const char*> counts[] = {{NC, "characters"}, {NI, "integers"}, {NL, "logicals"}, {NR, "reals"}};
        for (const auto& [n, kind] : counts) {
            if (n <= dim) continue;
            for (const int u : Units) {
                core::error_line(u, ">>> ERROR(020708.1001) in Fun. ReadCILR_c()");
                lines(u, 1);
                core::write_line(u, std::string(" *** Max nr of input ") + kind + core::fmt("(i4,a,i4,a)", n, " exceeds input dimension", NDim, " ***"));
                lines(u, 2);
            }
            return true;
        }
    }
    NTot = NC + NI + NL + NR;
    return false;
}

namespace {
// Unit 6 as the only message unit.
constexpr int kConsole[1] = {6};

bool read_ret(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC, std::span<int> I,
              int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    if (!ReadCILR_c(kConsole, UnitIn, NDim, InputType, C, NC, I, NI, L, NL, R, NR, NTot)) return false;
    // counter starts at -1 in each call to WriteErrorN in this file.
    int counter = -1;
    WriteErrorN("110305.0201", kConsole, counter, 1, 1, "F.ReadCILR_()");
    core::error_line(6, "*** ERROR(110304.1600) in F.ReadCILR_() from Fun.ReadCILR_c() ***");
    core::write_line(6, "");
    return true;
}

void recase(std::span<std::string> C, int NC, int NDim, void (*f)(std::string&)) {
    // Only entries actually filled are recased: the smallest of NC, NDim and the span size.
    const std::int64_t n = std::min<std::int64_t>({NC, NDim, static_cast<std::int64_t>(C.size())});
    for (std::int64_t k = 0; k < n; ++k) f(C[static_cast<std::size_t>(k)]);
}
}  // namespace

void ReadCILR_(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC, std::span<int> I,
               int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    if (read_ret(UnitIn, NDim, InputType, C, NC, I, NI, L, NL, R, NR, NTot)) stop_library_run();
}

bool ReadCILR_Ret(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                  std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    return read_ret(UnitIn, NDim, InputType, C, NC, I, NI, L, NL, R, NR, NTot);
}

bool ReadCILR_Lower(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                    std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    const bool bad = read_ret(UnitIn, NDim, InputType, C, NC, I, NI, L, NL, R, NR, NTot);
    // Recasing runs even after a failed read, on whatever was filled.
    recase(C, NC, NDim, LowCase);
    return bad;
}

bool ReadCILR_Upper(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                    std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    const bool bad = read_ret(UnitIn, NDim, InputType, C, NC, I, NI, L, NL, R, NR, NTot);
    recase(C, NC, NDim, UpCase);
    return bad;
}

bool ReadCILR0_c(std::span<const int> Units, std::string_view Line, int NDim, std::string_view Types,
                 std::span<std::string> C, int& NC, std::span<int> I, int& NI, std::span<bool> L, int& NL,
                 std::span<double> R, int& NR, int& NTot) {
    // Builds "Types/Line" so that CheckCILR takes its words after the slash and never reads a
    // unit. Blank Types trims to nothing, leaving "/Line", whose leading slash yields no words.
    std::string pattern;
    const std::string_view t = trim0(Types);
    pattern += t.empty() ? std::string_view(" ") : t;
    // each piece goes right after the last non-blank already there
    pattern.resize(static_cast<std::size_t>(last0(pattern)));
    pattern += '/';
    pattern += trim0(Line);
    // The overflow is reported here; after padding the pattern is exactly kMaxType long and passes
    // ReadCILR_c's own length test.
    if (len(pattern) > kMaxType) {
        int counter = -1;
        WriteErrorN("110305.0301", Units, counter, 1, 1, "Fun.ReadCILR0_c");
        for (const int u : Units) {
            lines(u, 1);
            core::write_line(u, " *** Length of \"InputType\" to short ***");
            lines(u, 1);
        }
        return true;
    }
    pattern.resize(kMaxType, ' ');
    if (!ReadCILR_c(Units, 0, NDim, pattern, C, NC, I, NI, L, NL, R, NR, NTot)) return false;
    int counter = -1;
    WriteErrorN("110305.0302", Units, counter, 1, 1, "Fun.ReadCILR0_c");
    for (const int u : Units) {
        lines(u, 1);
        core::error_line(u, "*** ERROR(061206.1550) in Fun.ReadCILR0_c() from Fun.ReadCILR_c() *** ");
        lines(u, 1);
    }
    return true;
}

bool ReadCILR0(std::string_view Line, int NDim, std::string_view Types, std::span<std::string> C, int& NC,
               std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    if (!ReadCILR0_c(kConsole, Line, NDim, Types, C, NC, I, NI, L, NL, R, NR, NTot)) return false;
    core::error_line(6, ">>> ERROR(061206.1550) in subroutine \"ReadCILR0\" from Fun.\"ReadCILR0_c\"");
    core::write_line(6, "");
    return true;
}

bool ReadCILR2(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC, std::span<int> I,
               int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot) {
    auto read_error = [&] {
        core::write_line(6, "");
        core::write(6, "(a,i4)", " *** Error Reading Unit", UnitIn);
        core::write_line(6, "");
        return true;
    };
    std::string& buf = strings_state().LineBuf64;
    for (;;) {
        std::string rec;
        if (core::read_line(UnitIn, rec) != 0) return read_error();
        assign(buf, rec);
        // Only a record whose first non-blank is '!' is skipped; a blank record ends the loop.
        LeftAdjust(buf);
        if (buf[0] != '!') break;
    }
    // Steps back so that CheckCILR's read, which needs a pattern without '/', gets this same
    // record again.
    if (core::backspace(UnitIn) != 0) return read_error();
    if (!read_ret(UnitIn, NDim, InputType, C, NC, I, NI, L, NL, R, NR, NTot)) return false;
    core::error_line(6, ">>> ERROR(061206.1550) in subroutine \"ReadCILR2\" from Fun.\"ReadCILR_\"");
    core::write_line(6, "");
    return true;
}

// --- the block-range reader ---------------------------------------------------------------------------

bool ReadBlocksCILR0(std::span<const int> Units, int NB, std::string& Line, int NDim, std::string_view Types,
                     std::span<std::string> C, int& NC, std::span<int> I, int& NI, std::span<bool> L, int& NL,
                     std::span<double> R, int& NR, int& NTot, int& IFirst, int& ILast) {
    // The first word of Line is a block range: "5" means 5..5, "3:7" means 3..7, and "5:" means
    // 5..NB. The rest of Line, if not blank, is read as typed data.
    IFirst = ILast = NC = NI = NL = NR = NTot = 0;
    if (is_blank0(Line)) return false;
    const int f = first_sp(Line);
    int e = f;
    while (e < len(Line) && Line[static_cast<std::size_t>(e)] != ' ') ++e;
    auto fail = [&](bool prog, std::string_view stamp, std::string_view text) {
        int counter = -1;
        if (prog)
            WriteProgErrorN(stamp, Units, counter, 1, 1, "Fun.ReadBlocksCILR0");
        else
            WriteErrorN(stamp, Units, counter, 1, 1, "Fun.ReadBlocksCILR0");
        for (const int u : Units) {
            lines(u, 1);
            core::write_line(u, text);
            lines(u, 1);
        }
        return true;
    };
    auto block_word = [&] { return std::string(sub(Line, f, e)); };
    auto not_int = [&](std::string_view which, std::string_view b) {
        return " *** " + std::string(which) + " word in \"" + block_word() + "\" is not an integer " +
               std::string(b) + " ***";
    };
    // A ':' is looked for only within the first word.
    const auto colon = std::string_view(Line).substr(0, static_cast<std::size_t>(e)).find(':');
    int nwords = 1;
    if (colon != std::string_view::npos) {
        // Line keeps a blank in place of the ':', unless the second number fails to convert.
        Line[colon] = ' ';
        nwords = CountWords(sub(Line, 1, e));
        // A word made of ':' alone leaves no words, a syntax error.
        if (nwords == 0) {
            IFirst = ILast = 0;
            return fail(false, "110305.0103", " *** Syntax error in \"" + block_word() + "\" ***");
        }
    }
    if (NB < 1) return fail(false, "110305.0101", core::fmt("(a,i5,a)", " *** nB =", NB, " < 1 ***"));
    int b1 = 0, b2 = 0, ierr = 0;
    if (colon != std::string_view::npos && nwords == 2) {
        const int c = static_cast<int>(colon) + 1;
        b1 = TxtToIntC(sub(Line, f, c - 1), ierr);
        if (ierr != 0) return fail(true, "110305.0111", not_int("First", "(b1)"));
        b2 = TxtToIntC(sub(Line, c + 1, e), ierr);
        if (ierr != 0) {
            Line[colon] = ':';
            return fail(true, "110305.0112", not_int("Second", "(b2)"));
        }
    } else {
        const int b = TxtToIntC(sub(Line, f, e), ierr);
        if (ierr != 0) return fail(true, "110305.0111", not_int("First", "(b1)"));
        b1 = b;
        // With a colon but only one number, the range runs on to NB.
        b2 = colon == std::string_view::npos ? b : NB;
    }
    auto bound = [&](int b) {
        std::int64_t v = b;
        // Values of 0 or below count back from NB and are held at 1 or more; values above NB are
        // held at NB. With NB = 10, "-2:3" gives 8 and 3, ordered to 3..8. The 64-bit sum cannot
        // overflow.
        if (v <= 0) v = std::max<std::int64_t>(static_cast<std::int64_t>(NB) + v, 1);
        return static_cast<int>(std::min<std::int64_t>(v, NB));
    };
    b1 = bound(b1);
    b2 = bound(b2);
    IFirst = std::min(b1, b2);
    ILast = std::max(b1, b2);
    if (e < len(Line) && !is_blank0(sub(Line, e + 1, len(Line)))) {
        // The text after the first word goes to ReadCILR0_c with Types; blocks and data fail
        // separately.
        if (ReadCILR0_c(Units, sub(Line, e + 1, len(Line)), NDim, Types, C, NC, I, NI, L, NL, R, NR, NTot))
            return fail(true, "110305.0105", " *** Error in Fun.ReadBlocksCILR0() from Fun.ReadCILR0_c() ***");
    }
    return false;
}

}  // namespace zeview::strings
