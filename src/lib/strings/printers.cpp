// printers.cpp: a label and a few values on one record of every unit of a list (integer
// fields only as wide as the largest value needs), plain lines, rules of one character,
// numbers written into a field of a name, and an x-y table written to a numbered file.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/error_box.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// The integer field: as wide as the largest value (never a negative one) needs, at most 9.
int int_width(std::span<const int> v) {
    // The running maximum starts at 0, so negative values never widen the field. A maximum of 5
    // gives width 1, while 9 gives log10(10) = 1 and width 2. The small addend keeps exact powers
    // of ten from rounding below their integer.
    int m = 0;
    for (const int x : v) m = std::max(m, x);
    const float lg = std::log10(static_cast<float>(m) + 1.0f) + 0.000001f;
    return std::min(static_cast<int>(std::floor(lg)) + 1, 9);
}

// The values' part of the record: n integers of the common width, then the reals.
std::string values_text(std::span<const int> ints, std::span<const double> reals, std::string_view real_field) {
    std::string t;
    // Three integers with a maximum of 42 give the format "(3i2)", since log10(43) is about 1.63.
    if (!ints.empty()) t += core::fmt("(" + std::to_string(ints.size()) + "i" + std::to_string(int_width(ints)) + ")", ints);
    if (!reals.empty()) t += core::fmt("(" + std::to_string(reals.size()) + std::string(real_field) + ")", reals);
    return t;
}

void print(std::span<const int> Units, int Indent, std::string_view Title, const std::string& values, int NBefore,
           int NAfter) {
    std::string record;
    if (!is_blank0(Title)) {
        // A blank Title leaves the record empty, but the empty record and its blank lines are
        // still written to each unit. Indent is capped at 512.
        if (Indent >= 1) record.assign(static_cast<std::size_t>(std::min(Indent, 512)), ' ');
        record += sub(Title, 1, last0(Title));
        record += values;
    }
    for (const int u : Units) {
        empty_lines(u, NBefore);
        core::write_line(u, record);
        empty_lines(u, NAfter);
    }
}

template <class T>
std::span<const T> first(std::span<const T> v, int n) {
    // n is clamped to 0 through the span's size, so a count larger than the values given reads no
    // further.
    return v.first(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(v.size()))));
}

}  // namespace

void PrnVecI(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int n, std::span<const int> IVals,
             int NBefore, int NAfter) {
    // A negative n prints nothing, and n = 0 prints the title alone.
    if (!Flag || n < 0) return;
    print(Units, Indent, Title, values_text(first(IVals, n), {}, ""), NBefore, NAfter);
}
void PrnVecI_w(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int NBefore, int NAfter) {
    const std::array<int, 1> v{I1};
    PrnVecI(Flag, Units, Indent, Title, 1, v, NBefore, NAfter);
}
void PrnVecI_w2(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int NBefore,
                int NAfter) {
    const std::array<int, 2> v{I1, I2};
    PrnVecI(Flag, Units, Indent, Title, 2, v, NBefore, NAfter);
}
void PrnVecI_w3(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int I3,
                int NBefore, int NAfter) {
    const std::array<int, 3> v{I1, I2, I3};
    PrnVecI(Flag, Units, Indent, Title, 3, v, NBefore, NAfter);
}
void PrnVecI_w4(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int I3,
                int I4, int NBefore, int NAfter) {
    const std::array<int, 4> v{I1, I2, I3, I4};
    PrnVecI(Flag, Units, Indent, Title, 4, v, NBefore, NAfter);
}
void PrnVecI_w5(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int I3,
                int I4, int I5, int NBefore, int NAfter) {
    const std::array<int, 5> v{I1, I2, I3, I4, I5};
    PrnVecI(Flag, Units, Indent, Title, 5, v, NBefore, NAfter);
}

void PrnVecR(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int n,
             std::span<const double> RVals, int NBefore, int NAfter) {
    if (!Flag || n < 0) return;
    print(Units, Indent, Title, values_text({}, first(RVals, n), "g16.6"), NBefore, NAfter);
}
void PrnVecR_v(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, int NBefore,
               int NAfter) {
    const std::array<double, 1> v{R1};
    PrnVecR(Flag, Units, Indent, Title, 1, v, NBefore, NAfter);
}
void PrnVecR_v2(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                int NBefore, int NAfter) {
    const std::array<double, 2> v{R1, R2};
    PrnVecR(Flag, Units, Indent, Title, 2, v, NBefore, NAfter);
}
void PrnVecR_v3(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                double R3, int NBefore, int NAfter) {
    const std::array<double, 3> v{R1, R2, R3};
    PrnVecR(Flag, Units, Indent, Title, 3, v, NBefore, NAfter);
}
void PrnVecR_v4(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                double R3, double R4, int NBefore, int NAfter) {
    const std::array<double, 4> v{R1, R2, R3, R4};
    PrnVecR(Flag, Units, Indent, Title, 4, v, NBefore, NAfter);
}
void PrnVecR_v5(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                double R3, double R4, double R5, int NBefore, int NAfter) {
    const std::array<double, 5> v{R1, R2, R3, R4, R5};
    PrnVecR(Flag, Units, Indent, Title, 5, v, NBefore, NAfter);
}

void PrnVecIR(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int nI,
              std::span<const int> IVals, int nR, std::span<const double> RVals, int NBefore, int NAfter) {
    // Nothing is printed when nI is negative, when nI is 0 and nR is below 1, or when nI is
    // positive and nR is negative.
    if (!Flag || nI < 0 || (nI == 0 && nR < 1) || (nI > 0 && nR < 0)) return;
    print(Units, Indent, Title, values_text(first(IVals, nI), first(RVals, nR), "e16.6"), NBefore, NAfter);
}
void PrnTabIR(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, double R1,
              int NBefore, int NAfter) {
    const std::array<int, 2> iv{I1, I2};
    const std::array<double, 1> rv{R1};
    PrnVecIR(Flag, Units, Indent, Title, 2, iv, 1, rv, NBefore, NAfter);
}

void WriteComment(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter) {
    core::WriteNumberedN("Comment(", Stamp, Units, Counter, false, NBefore, NAfter, nullptr);
}

void WriteLineN(std::span<const int> Units, std::string_view Text, int NBefore, int NAfter) {
    // Always printed, with no indent.
    WriteTxtIfN(true, Units, 0, Text, NBefore, NAfter);
}

void WriteLinesN(std::span<const int> Units, int NText, std::span<const std::string> Texts, int NBefore, int NAfter) {
    // Each text gets its own blank lines before and after.
    for (const std::string& t : first(Texts, NText)) WriteLineN(Units, t, NBefore, NAfter);
}

void WriteBlankLinesN(std::span<const int> Units, int NLines) {
    for (const int u : Units) empty_lines(u, NLines);
}

constexpr long long kMaxRule = 1000000;  // the longest record of a rule

// With Unit at 0 or below, Txt is extended in place. Gap places are passed over after its last
// non-blank, then up to NChar copies of C's first character are written, within Txt's length. For
// example, "ab" in a text of 10, with NChar 3, Gap 1 and Unit 0, gives "ab ---". Unit 0 stops
// there; a negative Unit also writes to unit -Unit.
bool WriteCHARn(int Unit, std::string_view C, int NChar, int Gap, std::string& Txt) {
    if (C.empty()) return false;
    const auto absl = [](int v) { return v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v); };
    const long long n = absl(NChar), g = absl(Gap), u = absl(Unit);
    const int last = last0(Txt);
    // The written record is Txt up to its last non-blank, as it was on entry, followed by Gap
    // blanks and NChar characters.
    std::string record = Txt.substr(0, static_cast<std::size_t>(last));
    if (Unit <= 0) {
        for (long long k = g + last + 1; k <= std::min<long long>(len(Txt), n + g + last); ++k)
            Txt[static_cast<std::size_t>(k - 1)] = C[0];
        if (Unit == 0) return false;
    }
    const int unit = static_cast<int>(std::min<long long>(u, INT32_MAX));
    // A rule longer than kMaxRule is refused with a message, and the function returns true.
    if (g + n > kMaxRule) {
        core::write(6, "(a,i0,a)", "ERR??? - WriteCHARn: a record of more than ", kMaxRule, " characters is refused");
        return true;
    }
    record += std::string(static_cast<std::size_t>(g), ' ');
    record += std::string(static_cast<std::size_t>(n), C[0]);
    // A failed write is reported to unit 6 and returns true.
    if (core::write_line(unit, record) == core::IO_OK) return false;
    core::write(6, "(/,'>>> ERROR(060520:1201) in Fun.\"WriteCHARn\":',/,/)");
    core::write(6, "(/,' *** Failed to write to unit =',i5,' ***',/,/)", unit);
    return true;
}

// --- numbers written into a field of a text ------------------------------------------------------------

bool MovieTxt2_(std::span<const int> Units, std::string_view Fill, std::string& Txt, int Pos, int NrDig, int Nr) {
    // Nr is right-aligned in the field Pos..Pos+NrDig-1. With NrDig 4, Nr 7 and Fill "0", the
    // field becomes "0007". Without Fill, the field's other characters are left as they were.
    const long long L = len(Txt), end = static_cast<long long>(Pos) + NrDig - 1;
    // a field that starts before the text is outside it as well
    if (end > L || Pos < 1) {
        core::write_list(6, std::string(">>> Error(020518:0110) in subroutine ") + "\"MovieTxt\"");
        core::write_list(6);
        core::write_line(6, " Character length exceeded in sub. MovieTxt");
        core::write_list(6, " L          =", static_cast<int>(L));
        core::write_list(6, " NrDig      =", NrDig);
        core::write_list(6, " Pos        =", Pos);
        core::write_list(6, " Pos+NrDig-1=", end);
        stop_library_run();
    }
    // A field wider than the ten places of an i10 text stops the run.
    if (NrDig > 10) {
        core::write_list(6, std::string(">>> Error(020618:1200) in subroutine ") + "\"MovieTxt\"");
        core::write_list(6);
        core::write_line(6, " Max NrDig exceeded in sub. MovieTxt");
        core::write_list(6, "    NrDig            =", NrDig);
        core::write_list(6, " MaxNrDig            =", 10);
        stop_library_run();
    }
    const std::string digits(trim0(core::fmt("(i10)", Nr)));
    const int nd = len(digits);
    const bool fill = !is_blank0(Fill);
    // Filling is needed only when the field is wider than the digits. A negative Nr counts its
    // sign as a digit.
    if (fill && NrDig > nd) {
        std::fill(Txt.begin() + (Pos - 1), Txt.begin() + (Pos - 1 + NrDig), Fill[0]);
    } else if (nd > NrDig) {
        int counter = -1;
        WriteErrorN("020618:1100", Units, counter, 1, 1, "F.MovieTxt2_()");
        for (const int u : Units) {
            core::write_line(u, " NrDig exceeded in sub. MovieTxt");
            core::write_list(u, " NrDig            =", NrDig);
            core::write_list(u, " Nr digits        =", nd);
            core::write_list(u, " Nr to be printed =", Nr);
        }
        return true;
    }
    Txt.replace(static_cast<std::size_t>(Pos + NrDig - nd - 1), static_cast<std::size_t>(nd), digits);
    return false;
}

void MovieTxt(std::string& Txt, int Pos, int NrDig, int Nr) {
    // Unit 6 is the only unit; any failure of MovieTxt2_ stops the run.
    const int console[] = {6};
    if (!MovieTxt2_(console, "", Txt, Pos, NrDig, Nr)) return;
    int counter = -1;
    WriteErrorN("110322:2000", console, counter, 1, 1, "F.MovieTxt2_()");
    core::write(6, "(/,' *** Error in Sub.MovieTxt from ',a,' ***',/,/)", "Fun.MovieTxt2_()");
    core::STOPRUN(1, "");
}

// --- an x-y table to a numbered file ----------------------------------------------------------------------

void PrnXY(std::string_view FileI, std::string& FileO, int NrDig, int Nr, int Unit, std::string_view Opts, bool lStop,
           int Caso, int n, std::span<const double> X, std::span<const double> Y) {
    const int console[] = {6};
    const auto forced_stop = [](std::string_view text, int dashes) {
        const std::string rule(static_cast<std::size_t>(dashes), '-');
        core::write_list(6, rule);
        core::write_list(6, text);
        core::write_list(6, rule);
        stop_library_run();
    };
    const std::string_view T = trim0(FileI);
    // Numbering needs NrDig at least 1, Nr at least 0 and a non-blank name.
    const bool numbered = NrDig >= 1 && Nr >= 0 && !T.empty();
    if (numbered) {
        // The dot is sought from the second character, so a leading dot never marks an extension.
        const std::size_t dot = T.find('.', 1);
        std::string name;
        int s = 0;
        if (T[0] == '.' || dot == std::string_view::npos) {
            name = T;
            s = len(T) + 1;
        } else {
            s = static_cast<int>(dot) + 1;
            // For "run.dat" with NrDig 3, s = 4 and the name is "run    .dat". The underscore and
            // zeros make "run_000.dat", and MovieTxt at place 5 gives "run_007.dat" for Nr 7.
            name = std::string(T.substr(0, dot)) + std::string(static_cast<std::size_t>(NrDig) + 1, ' ') + "." +
                   std::string(T.substr(dot + 1));
        }
        assign(FileO, name);
        // The underscore and zeros are written only when FileO is long enough for them.
        if (static_cast<long long>(s) + NrDig <= len(FileO)) {
            FileO[static_cast<std::size_t>(s - 1)] = '_';
            std::fill(FileO.begin() + s, FileO.begin() + s + NrDig, '0');
        }
        MovieTxt(FileO, s + 1, NrDig, Nr);
    }
    int ierr = 0;
    // A blank FileI opens nothing, so the rows go to Unit as it is already connected.
    if (numbered || !T.empty()) {
        if (OpenFile_(true, Unit, numbered ? std::string_view(FileO) : FileI, Opts, ierr)) {
            core::write(6, "(/,' ERROR(080215:1750) in Fun.\"OpenFile\" from Fun.\"OpenFile_\"',/,/)");
            int counter = 0;
            WriteProgErrorN("090826.1614", console, counter, 1, 1, "Sub.PrnXY");
            core::write(6, "(/,/,' *** Error opening \"',a,'\" ***',/,/)", std::string(T));
            forced_stop(" >>> ERROR Forced Stop from Sub.PrnXY()", 39);
        }
    }
    // Caso is checked after the opening. Any value other than 1 or 2 stops the run.
    if (Caso != 1 && Caso != 2) {
        int counter = 0;
        WriteProgErrorN("090826.1601", console, counter, 1, 1, "Sub.PrnXY");
        core::write(6, "(/,/,' *** Caso:',i4,' not supported ***',/,/)", Caso);
        forced_stop(" >>> ERROR Forced Stop from Sub.PrnXY()", 39);
    }
    // Rows are written only as far as n and both arrays allow.
    const int m = std::min({n, static_cast<int>(X.size()), static_cast<int>(Y.size())});
    // With n below 1, nothing is written and the unit is not closed.
    if (n >= 1) {
        for (int i = 0; i < m; ++i) {
            const double x = X[static_cast<std::size_t>(i)], y = Y[static_cast<std::size_t>(i)];
            // With Caso 1, each row is x and y. With Caso 2, each row starts with its index,
            // counted from 1.
            if (Caso == 1) core::write_list(Unit, x, y);
            else core::write_list(Unit, i + 1, x, y);
        }
        core::close(Unit);
    }
    // With lStop set, the run is stopped after the table is written.
    if (lStop) forced_stop(" >>> Forced Stop from Sub.PrnXY()", 34);
}

}  // namespace zeview::strings
