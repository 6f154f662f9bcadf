// input_checks.cpp: is the next line of a unit, or a text the caller holds, laid out as a
// type pattern says? On failure the reason goes to every unit of a list with the line's
// name and a hint, and the error class "I" (inconsistency) is recorded for the caller.
#include <algorithm>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Checks whether a line fits a type pattern. The line is either the next record of a unit, after
// its comments are skipped, or a text the caller holds and joins onto the pattern after a "/". The
// first check runs quietly or verbosely for the first unit. When it fails, the line is checked
// again for each further unit so that each unit gets the same report. The line's name and comment
// follow, and StpRtrn records error class "I". The S forms try a list of patterns, first silently
// and then with full reports when none fits. Every routine returns true when the line does not
// fit. kCheckWork sizes the pattern and work buffers given to CheckCILR.
constexpr int kCheckWork = 2000;

// The first unit's number goes to CheckCILR as-is when Verbose and negated otherwise; it is 0 when
// there is no unit.
int first_unit(std::span<const int> Units, bool Verbose) {
    if (Units.empty()) return 0;
    return Verbose ? Units[0] : -Units[0];
}

// Passes at most the first two units to StpRtrn; it always returns true so that callers can return
// it as their failure result.
bool record_class(std::span<const int> Units, std::string& PrimaryCod) {
    StpRtrn(1, 0, 0, Units.first(std::min<std::size_t>(Units.size(), 2)), "I", PrimaryCod);
    return true;
}

void name_and_comment(std::span<const int> Units, std::string_view LineName, std::string_view Comment) {
    for (const int u : Units) {
        if (!is_blank0(LineName)) core::write_line(u, " >>> Line:    \"" + std::string(trim0(LineName)) + "\"");
        if (!is_blank0(Comment)) core::write_line(u, "  >> Comment: \"" + std::string(trim0(Comment)) + "\"");
    }
}

// Fresh blank buffers on each call keep one unit's check from seeing another's leftovers.
bool check(int Unit, int msg, std::string_view types) {
    std::string t(kCheckWork, ' '), w(kCheckWork, ' ');
    int nw = 0;
    return CheckCILR(Unit, msg, types, t, w, nw);
}

}  // namespace

// Case chooses the comment skipping: 1 skips "!" records, 2 skips "!" records and "$d"..."$c"
// blocks. Read says whether this call reads the line or re-checks the one the caller just read.
bool CheckInputData_(int Case, bool Verbose, int Unit, std::span<const int> Units, bool Read, std::string_view TypesIn,
                     std::string_view LineName, std::string_view Comment, std::string& PrimaryCod) {
    // a pattern that carries its data never moves the unit
    const bool inline_data = TypesIn.find('/') != std::string_view::npos;
    if (!inline_data) {
        // When the caller has already read the line, stepping back one record lets the check read
        // it again.
        if (!Read) {
            (void)core::backspace(Unit);
        } else {
            int ios = 0;
            // Only Case 1 and Case 2 are known; any other value is reported to every unit as
            // unsupported.
            if (Case == 1) {
                int n = 0;
                SkipCommentLinesN(Unit, n, ios);
            } else if (Case == 2) {
                SkipCommentBlocks(false, Unit, ios);
            } else {
                for (const int u : Units) {
                    core::error_line(u, ">>> Error in Fun.\"CheckInputData_:\" ");
                    core::write_line(u, "");
                    core::write(u, "(a,i4,a)", " *** Case ", Case, " not supported ***");
                    core::write_line(u, "");
                }
                return record_class(Units, PrimaryCod);
            }
            // A failure while skipping comments means no line is there to check, so only the name
            // is reported.
            if (ios != 0) {
                for (const int u : Units) core::write_line(u, " >>> Line:    \"" + std::string(trim0(LineName)) + "\"");
                return record_class(Units, PrimaryCod);
            }
        }
    }
    // A false result means the line fits, and the call succeeds without writing anything.
    if (!check(Unit, first_unit(Units, Verbose), TypesIn)) {
        // A line that fits and was read here is stepped back over, so the caller's next read
        // returns it.
        if (Read && !inline_data) (void)core::backspace(Unit);
        return false;
    }
    // Each further unit rereads the same record after a step back, so every unit gets the full
    // report from CheckCILR.
    for (std::size_t k = 1; k < Units.size(); ++k) {
        if (!inline_data) (void)core::backspace(Unit);
        check(Unit, Units[k], TypesIn);
    }
    // Name and comment come after all the CheckCILR reports, so each unit lists them once at the
    // end.
    name_and_comment(Units, LineName, Comment);
    return record_class(Units, PrimaryCod);
}

bool CheckInputData(int Unit, std::span<const int> Units, bool Read, std::string_view TypesIn,
                    std::string_view LineName, std::string_view Comment, std::string& PrimaryCod) {
    // Case 1 with a verbose first report; on failure the class is recorded a second time here.
    if (!CheckInputData_(1, true, Unit, Units, Read, TypesIn, LineName, Comment, PrimaryCod)) return false;
    return record_class(Units, PrimaryCod);
}

bool CheckInputDataCD(int Unit, std::span<const int> Units, bool Read, std::string_view TypesIn,
                      std::string_view LineName, std::string_view Comment, std::string& PrimaryCod) {
    // Case 2 with comment blocks; on failure each unit also gets a note naming this routine.
    if (!CheckInputData_(2, true, Unit, Units, Read, TypesIn, LineName, Comment, PrimaryCod)) return false;
    for (const int u : Units) {
        core::write_line(u, "");
        core::error_line(u, " *** Error in Fun.\"CheckInputDataCD\" from \"CheckInputData_\" ***");
        core::write_line(u, "");
        core::write_line(u, "");
    }
    return record_class(Units, PrimaryCod);
}

bool CheckInputData0_(bool Verbose, std::string_view Line, std::span<const int> Units, std::string_view TypesIn,
                      std::string_view LineName, std::string_view Comment, std::string& PrimaryCod) {
    // The held line is joined onto the pattern after a "/". Example: types "i2" and line " 3 4 "
    // give "i2/3 4", checked with unit 0 since no record is read.
    std::string joined(trim0(TypesIn));
    if (joined.empty()) joined = " ";
    // The pattern is cut at its last non-blank, so no blanks come before the "/".
    joined.resize(static_cast<std::size_t>(last0(joined)));
    joined += '/';
    joined += trim0(Line);
    // A joined text longer than the work buffers cannot be checked, so it is reported as a failure
    // before any check runs.
    if (len(joined) > kCheckWork) {
        name_and_comment(Units, LineName, Comment);
        for (const int u : Units) {
            core::write_line(u, "");
            core::write_line(u, " *** Length of \"TypesIn\" to short ***");
            core::write_line(u, "");
        }
        return record_class(Units, PrimaryCod);
    }
    // The first report is quiet or verbose as asked; the other units get theirs below.
    if (!check(0, first_unit(Units, Verbose), joined)) return false;
    for (std::size_t k = 1; k < Units.size(); ++k) check(0, Units[k], joined);
    name_and_comment(Units, LineName, Comment);
    return record_class(Units, PrimaryCod);
}

// Expands a count-prefixed pattern: a run of digits repeats the character after it that many
// times, and any other character is copied. Example: "2c3i" gives "cciii" and NOut 5. Out's length
// caps the result, and positions in In are 1-based.
bool BuildSchemaN(std::string_view In, std::string& Out, int& NOut, bool& Err) {
    std::fill(Out.begin(), Out.end(), ' ');
    Err = false;
    int f = 0, l = 0;
    trimmed(In, f, l);
    // A blank pattern gives NOut 1 and a false return; every other pattern returns true, with Err
    // telling whether it was expanded whole.
    if (f == 0) {
        NOut = 1;
        return false;
    }
    std::int64_t n = 0;
    int k = f;
    while (k <= l) {
        // d counts the digits of the run starting at k.
        int d = 0;
        while (k + d <= l && is_digit(In[static_cast<std::size_t>(k + d - 1)])) ++d;
        // A non-digit is copied as is unless Out is full.
        if (d == 0) {
            if (n + 1 > len(Out)) {
                Err = true;
                break;
            }
            Out[static_cast<std::size_t>(n++)] = In[static_cast<std::size_t>(k - 1)];
            ++k;
            continue;
        }
        int ierr = 0;
        // Runs longer than eight digits are refused without parsing, which keeps the count within
        // int.
        const int count = d <= 8 ? TxtToIntC_b(sub(In, k, k + d - 1), ierr) : 0;
        // Digits at the very end of In have no character after them, so they repeat a blank.
        const char flag = k + d <= len(In) ? In[static_cast<std::size_t>(k + d - 1)] : ' ';
        // On an error, NOut still gives the characters written before it.
        if (d > 8 || ierr != 0 || n + count > len(Out)) {
            Err = true;
            break;
        }
        // A count of zero writes nothing, and a negative count is treated as zero.
        if (count > 0) std::fill_n(Out.begin() + n, count, flag);
        n += std::max(count, 0);
        // Steps past the digits and the repeated character.
        k += d + 1;
    }
    NOut = static_cast<int>(n);
    return true;
}

namespace {
// The form shown in the "Neither ... nor" lines: the pattern expanded, then passed through
// ClusterCHAR_, keeping its first m characters.
std::string compact_form(std::string_view pattern) {
    std::string expanded(kCheckWork, ' '), out(512, ' ');
    int n = 0, m = 0;
    bool err = false;
    BuildSchemaN(pattern, expanded, n, err);
    ClusterCHAR_(StringsEQ, expanded, out, m);
    return out.substr(0, static_cast<std::size_t>(std::max(m, 0)));
}

// The lambda gets a 1-based type index, the units to report to, and whether this is the silent
// pass; it returns true when the line does not fit that type.
template <class Try>
bool try_each(std::span<const int> Units, std::span<const std::string> Types, std::string_view stamp_line,
              std::string_view LineName, std::string_view Comment, int& IType, std::string& PrimaryCod, Try attempt) {
    const int NTypes = static_cast<int>(Types.size());
    // The silent pass stops at the first type that fits, leaving IType set to its 1-based index.
    for (int k = 1; k <= NTypes; ++k) {
        IType = k;
        // The empty unit list keeps the silent pass from writing anything.
        if (!attempt(k, std::span<const int>(), true)) return false;
    }
    // Reached only when no type fits: the stamp line comes first, then the list of types tried.
    for (const int u : Units) {
        core::write_line(u, "");
        core::write_line(u, stamp_line);
        core::write_line(u, "");
    }
    // With one type there is no "Neither ... nor" list. With three types the list shows the first
    // after "Neither" and the other two after "nor".
    if (NTypes >= 2)
        for (const int u : Units) {
            core::write_line(u, "");
            core::write_line(u, "   Neither \"" + compact_form(Types[0]) + "\"");
            for (int k = 2; k < NTypes; ++k)
                core::write_line(u, "       nor \"" + compact_form(Types[static_cast<std::size_t>(k - 1)]) + "\"");
            core::write_line(u, "       nor \"" + compact_form(Types[static_cast<std::size_t>(NTypes - 1)]) + "\"");
            core::write_line(u, "   schema types read.");
        }
    for (const int u : Units) {
        if (!is_blank0(LineName)) {
            for (int b = 0; b < 3; ++b) core::write_line(u, "");
            core::write_line(u, "  >>> Line Name \"" + std::string(trim0(LineName)) + "\":");
        }
        if (!is_blank0(Comment)) {
            if (is_blank0(LineName))
                for (int b = 0; b < 3; ++b) core::write_line(u, "");
            core::write_line(u, "   >> Comment   \"" + std::string(trim0(Comment)) + "\":");
        }
        for (int b = 0; b < 3; ++b) core::write_line(u, "");
    }
    // Each type is tried again with reports on, so every unit sees why each one failed; IType 0
    // then marks no match.
    for (int k = 1; k <= NTypes; ++k) attempt(k, Units, false);
    IType = 0;
    (void)PrimaryCod;
    return true;
}
}  // namespace

// IType gets the 1-based index of the first type that fits, or 0 when none does.
bool CheckInputSData(int Case, int Unit, std::span<const int> Units, bool Read, std::span<const std::string> Types,
                     std::string_view LineName, std::string_view Comment, int& IType, std::string& PrimaryCod) {
    bool first_try = true;
    return try_each(Units, Types, "-> ERROR(050516.1100) Fun.\"CheckInputSData\":", LineName, Comment, IType,
                    PrimaryCod, [&](int k, std::span<const int> units, bool silent) {
                        const std::string& t = Types[static_cast<std::size_t>(k - 1)];
                        // The silent pass passes Read as given and the caller's name and comment;
                        // its units span is empty, so nothing is written.
                        if (silent) {
                            const bool bad = CheckInputData_(Case, true, Unit, units, Read, t, LineName, Comment,
                                                             PrimaryCod);
                            // When a type after the first fits a line read from the unit, the unit
                            // is stepped back one more record.
                            if (!bad && !first_try && t.find('/') == std::string::npos) (void)core::backspace(Unit);
                            first_try = false;
                            return bad;
                        }
                        // The report pass re-checks the same record with Read false and a blank
                        // name and comment, since try_each has already written them.
                        return CheckInputData_(Case, false, Unit, units, false, t, "", "", PrimaryCod);
                    });
}

// The same type-list search for a text the caller holds, so no unit is moved.
bool CheckInputSData0(std::string_view Line, std::span<const int> Units, std::span<const std::string> Types,
                      std::string_view LineName, std::string_view Comment, int& IType, std::string& PrimaryCod) {
    return try_each(Units, Types, "-> ERROR(100915.1100) Fun.\"CheckInputSData0\":", LineName, Comment, IType,
                    PrimaryCod, [&](int k, std::span<const int> units, bool silent) {
                        // Verbose follows the pass, and the name and comment go only to the silent
                        // pass; the report pass leaves them out because try_each writes them once.
                        return CheckInputData0_(silent, Line, units, Types[static_cast<std::size_t>(k - 1)],
                                                silent ? LineName : "", silent ? Comment : "", PrimaryCod);
                    });
}

}  // namespace zeview::strings
