// moves.cpp: reversing arrays, counters with checks, inserting and moving one element,
// copying and moving runs of elements, and shifting a run by an offset.
#include <algorithm>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

using detail::assign_text;
using detail::Labelled;

// The unit list {6} that framed_message passes on to labelled_report.
const std::vector<int> CONSOLE{6};

// Two empty lines, the heading, the condition, the values (i8), [a hint], two empty lines.
void framed_message(std::string_view heading, std::string_view condition, std::initializer_list<Labelled> values,
                    std::string_view hint = {}) {
    detail::labelled_report(CONSOLE, 2, {heading, condition}, values, "(a,i8)", hint, 2);
}

// The addition is done on unsigned values, where overflow wraps by definition, and the conversion
// back to int is modular in C++20: INT_MAX + 1 gives INT_MIN.
int wrap_inc(int i) { return static_cast<int>(static_cast<unsigned>(i) + 1u); }

}  // namespace

// --- reversal --------------------------------------------------------------------------------

namespace {

// b gets a in reverse order: n = 3 and a = {1, 2, 3} give b = {3, 2, 1}. With n < 1 the function
// returns before either size is checked.
template <class T>
void rev_copy(std::span<const T> a, std::span<T> b, int n, const char* who) {
    if (n < 1) return;
    need(a, n, who);
    need(b, n, who);
    for (int k = 0; k < n; ++k) b[k] = a[n - 1 - k];
}

// Pairs from both ends, DivI(n, 2) of them.
template <class T, class Swap>
void reverse_pairs(int n, std::span<T> a, Swap swap, const char* who) {
    // With fewer than one pair, nothing is checked or touched. Otherwise pair k swaps element k
    // with element n - 1 - k, counting from 0.
    const int m = DivI(n, 2);
    if (m < 1) return;
    need(a, n, who);
    for (int k = 0; k < m; ++k) swap(a[k], a[n - 1 - k]);
}

template <class T>
void reverse_in_place(int n, std::span<T> a, const char* who) {
    reverse_pairs(
        n, a, [](T& x, T& y) { std::swap(x, y); }, who);
}

// A holds an nI by nJ block in column order with leading dimension dI, so (i, j) sits at (i - 1) +
// (j - 1) * dI. An even L reverses the order of the columns; an odd L reverses the order of the
// rows.
template <class T>
void invert_rows_or_columns(int L, int dI, int nI, int nJ, std::span<T> A, const char* stamp, const char* text) {
    // With nI above dI the columns would overlap. The sizes are written to unit 6 before
    // HitErrStop is called with the stamp.
    if (nI > dI) {
        core::write(6, "(a,2i5)", " nI,dI =", nI, dI);
        strings::HitErrStop(6, stamp, text);
    }
    if (nI < 1 || nJ < 1) return;
    // The last element (nI, nJ) sits at offset dI * (nJ - 1) + nI - 1, so one more than that many
    // elements must exist: dI = 5, nI = 3, nJ = 4 needs 18.
    need(A, static_cast<long long>(dI) * (nJ - 1) + nI, text);
    const auto at = [&](int i, int j) -> T& {
        return A[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * dI];
    };
    // With the low bit of L clear, columns k and nJ + 1 - k are swapped across rows 1..nI. With it
    // set, rows k and nI + 1 - k are swapped across columns 1..nJ.
    if ((L & 1) == 0) {
        for (int k = 1; k <= DivI(nJ, 2); ++k) {
            for (int i = 1; i <= nI; ++i) std::swap(at(i, k), at(i, nJ + 1 - k));
        }
    } else {
        for (int k = 1; k <= DivI(nI, 2); ++k) {
            for (int j = 1; j <= nJ; ++j) std::swap(at(k, j), at(nI + 1 - k, j));
        }
    }
}

}  // namespace

void RevCopyVecR8(std::span<const double> a, std::span<double> b, int n) { rev_copy(a, b, n, "RevCopyVecR8"); }
void RevCopyVecI(std::span<const int> a, std::span<int> b, int n) { rev_copy(a, b, n, "RevCopyVecI"); }
void RevCopyVecI_b(std::span<const int> a, std::span<int> b, int n) { rev_copy(a, b, n, "RevCopyVecI_b"); }
void ReverseArrR8(int n, std::span<double> a) { reverse_in_place(n, a, "ReverseArrR8"); }
void ReverseArrI(int n, std::span<int> a) { reverse_in_place(n, a, "ReverseArrI"); }
void ReverseArrI_b(int n, std::span<int> a) { reverse_in_place(n, a, "ReverseArrI_b"); }
void ReverseArrI_c(int n, std::span<int> a) { reverse_in_place(n, a, "ReverseArrI_c"); }
void ReverseArrC(int n, std::span<std::string> a, std::string& w) {
    // Through w by text assignment: exact only when w is as long as the elements.
    reverse_pairs(
        n, a,
        [&w](std::string& x, std::string& y) {
            assign_text(w, x);
            assign_text(x, y);
            assign_text(y, w);
        },
        "ReverseArrC");
}
void InvArray22R(int L, int dI, int nI, int nJ, std::span<double> A) {
    invert_rows_or_columns(L, dI, nI, nJ, A, "091230.1701", "Sub.InvArray22R():nI > dI");
}
void InvArray22I(int L, int dI, int nI, int nJ, std::span<int> A) {
    invert_rows_or_columns(L, dI, nI, nJ, A, "091230.1702", "Sub.InvArray22I():nI > dI");
}

// --- counters with checks ------------------------------------------------------------------------
// Increments wrap round like 4-byte integers.

int p1I_b(int& i) { return i = wrap_inc(i); }
// n advances only when the low bit of L is set; the current n is returned either way.
int p1IfL_b(int L, int& n) {
    if ((L & 1) != 0) n = wrap_inc(n);
    return n;
}
// Advances n and returns 0.0f whatever n is.
float p1R0(int& n) {
    n = wrap_inc(n);
    return 0.0f;
}
// Returns a when the low bit of L is set, b otherwise.
int MergeI(int L, int a, int b) { return (L & 1) != 0 ? a : b; }

// Advances i unless that would pass n; in that case i is set to n and flag is raised. With n = 5,
// i = 4 becomes 5 with flag false, and i = 5 stays 5 with flag true. An i already above n is
// pulled down to n. The sum is widened so that i = INT_MAX does not overflow.
int p1Cap(int& i, int n, bool& flag) {
    const long long j = static_cast<long long>(i) + 1;
    if (j <= n) {
        i = static_cast<int>(j);
        flag = false;
        return i;
    }
    i = n;
    flag = true;
    return n;
}

// Unlike p1Cap, i is left past n: n = 5 and i = 5 give i = 6, flag true and a result of 5. i =
// INT_MAX wraps to INT_MIN with flag false.
int p1Flag(int& i, int n, bool& flag) {
    i = wrap_inc(i);
    flag = i > n;
    return flag ? n : i;
}

// After the increment, i must equal j; otherwise both are written to unit 6 before HitErrStop is
// called.
int p1Stp(int& i, int j) {
    i = wrap_inc(i);
    if (i != j) {
        core::write_list(6, " i =", i);
        core::write_list(6, " j =", j);
        strings::HitErrStop(6, "100516.1200", "Fun.p1Stp:i<>j");
    }
    return i;
}

// Advances i and returns false while i is within dim. Past dim, it writes a report on each listed
// unit and returns true. The wording depends on which of name and dimName still have text after
// trimming: both, only the name, only the dimension, or neither.
bool p1DIM(int& i, std::string_view name, int nU, std::span<const int> U, int dim, std::string_view dimName) {
    i = wrap_inc(i);
    if (i <= dim) return false;
    const auto significant = [](std::string_view t) {
        // Two characters, a blank and a NUL. It is built with its length, since the literal alone
        // would stop at the NUL. A name made only of these characters counts as absent.
        const std::string_view filler(" \0", 2);
        const std::size_t b = t.find_first_not_of(filler);
        if (b == std::string_view::npos) return std::string();
        return std::string(t.substr(b, t.find_last_not_of(filler) - b + 1));
    };
    const std::string N = significant(name), D = significant(dimName);
    for (const int u : detail::listed(nU, U)) {
        core::write_line(u, "");
        if (!N.empty() && !D.empty()) {
            core::error_line(u, " >>> ERROR(080306.1801) in Fun p1DIM():");
            core::write_line(u, "");
            core::write_line(u, " *** Dimension exceeded:" + N + " > " + D + " ***");
            core::write_line(u, "");
            core::write(u, "(10x,a,a,i6)", N, " = ", i);
            core::write(u, "(10x,a,a,i6)", D, " = ", dim);
        } else if (!N.empty()) {
            core::error_line(u, " >>> ERROR(080306.1802) in Fun p1DIM():");
            core::write_line(u, "");
            core::write(u, "(a,a,a,i7,a,i7,a)", " *** ", N, " =", i, " exceeded dimension =", dim, " ***");
        } else if (!D.empty()) {
            core::error_line(u, " >>> ERROR(080306.1802) in Fun p1DIM():");
            core::write_line(u, "");
            core::write(u, "(a,a,a,i7,a,i7,a,i7,a)", " *** Dimension =", D, " =", dim, " exceeded (", i, " >", dim,
                        ") ***");
        } else {
            core::error_line(u, " >>> ERROR(080306.1804) in Fun p1DIM():");
            core::write_line(u, "");
            core::write(u, "(a,i7,a,i7,a,i7,a)", " *** Dimension =", dim, " exceeded (", i, " >", dim, ") ***");
        }
        core::write_line(u, "");
    }
    return true;
}

// --- inserting and moving one element ----------------------------------------------------------------

namespace {

// The report stamps of one routine, one per check in index_fails. name is used both in the heading
// and as the label given to need.
struct Stamps {
    const char* name;  // as the heading names the routine
    const char* iAbove;
    const char* jAbove;  // nullptr: j is not checked
    const char* iBelow;
    const char* jBelow;
};

// The index checks in their order; true (after the message) at the first that fails.
bool index_fails(const Stamps& s, int i, int j, int Dim) {
    const auto heading = [&](const char* stamp) {
        return std::string("Error (") + stamp + ") in Sub. \"" + s.name + "\"";
    };
    // The order decides which report appears: with the j checks on, i = 0 and j = Dim + 1 report j
    // > Dim, because both upper bounds are tested before the lower ones.
    if (i > Dim) {
        framed_message(heading(s.iAbove), " *** i > Dim *** ", {{"     i = ", i}, {"   Dim = ", Dim}});
        return true;
    }
    if (s.jAbove != nullptr && j > Dim) {
        framed_message(heading(s.jAbove), " *** j > Dim *** ", {{"     j = ", j}, {"   Dim = ", Dim}});
        return true;
    }
    if (i < 1) {
        framed_message(heading(s.iBelow), " *** i < 1 *** ", {{"     i = ", i}});
        return true;
    }
    if (s.jBelow != nullptr && j < 1) {
        framed_message(heading(s.jBelow), " *** j < 1 *** ", {{"     j = ", j}});
        return true;
    }
    return false;
}

// Element i taken out and put back at j, the ones between shifted by one place.
template <class T>
void move_element(std::span<T> A, int i, int j) {
    // Rotations keep the other elements in order. For A = {a, b, c, d, e}: i = 4, j = 2 gives {a,
    // d, b, c, e}; i = 2, j = 4 gives {a, c, d, b, e}; i = j changes nothing.
    const auto first = A.begin();
    if (j < i)
        std::rotate(first + (j - 1), first + (i - 1), first + i);
    else if (j > i)
        std::rotate(first + (i - 1), first + i, first + j);
}

// The move functions do not check j: a j outside 1..Dim is refused rather than written past.
void need_target(int j, int Dim, const char* who) {
    if (j < 1 || j > Dim)
        throw std::length_error(std::string(who) + ": position " + std::to_string(j) + " outside 1.." +
                                std::to_string(Dim));
}

template <class T>
void insert_at(std::span<T> A, int Dim, int i, int j, const Stamps& s) {
    // The Insert stamps check j as well as i, so a failing index leads to the report and to
    // detail::halt.
    if (index_fails(s, i, j, Dim)) detail::halt();
    need(A, Dim, s.name);
    move_element(A, i, j);
}

template <class T>
bool move_i_to_j(int i, int j, int Dim, std::span<T> A, const Stamps& s) {
    // Here a failing index returns true with A untouched. The Move stamps leave j unchecked, so
    // need_target throws for a j outside 1..Dim.
    if (index_fails(s, i, j, Dim)) return true;
    need_target(j, Dim, s.name);
    need(A, Dim, s.name);
    move_element(A, i, j);
    return false;
}

// v put in at i, the elements from i on pushed one place towards the end (the last drops).
template <class T, class Put>
void input_at(int i, std::span<T> A, int Dim, const Stamps& s, Put put) {
    // i is passed as j, and the Input stamps leave j unchecked, so only i is tested.
    if (index_fails(s, i, i, Dim)) detail::halt();
    need(A, Dim, s.name);
    // Runs top down so that each element is read before it is overwritten. With Dim = 5 and i = 2:
    // A5 = A4, A4 = A3, A3 = A2, then A2 = v; the old A5 is lost.
    for (int k = Dim; k > i; --k) A[k - 1] = A[k - 2];
    put(A[i - 1]);
}

// The Input and Move stamps have no j stamps. Input_At_I_ and Input_At_R_ share their stamps, as
// do Move_I_TO_J_R and Move_I_TO_J_R4.
constexpr Stamps INSERT_I{"Insert_At_I", "031003.1611", "031003.1612", "031003.1613", "031003.1614"};
constexpr Stamps INSERT_R{"Insert_At_R", "031003.1711", "031003.1712", "031003.1713", "031003.1714"};
constexpr Stamps INPUT_I{"Input_At_I_", "031003.1611", nullptr, "031003.1613", nullptr};
constexpr Stamps INPUT_R{"Input_At_R_", "031003.1611", nullptr, "031003.1613", nullptr};
constexpr Stamps INPUT_L{"Input_At_L_", "050107.1611", nullptr, "050107.1613", nullptr};
constexpr Stamps INPUT_C{"Input_At_C_", "060106.1611", nullptr, "060106.1613", nullptr};
constexpr Stamps MOVE_R{"Move_I_TO_J_R", "100710.1411", nullptr, "100710.1413", nullptr};
constexpr Stamps MOVE_R4{"Move_I_TO_J_R4", "100710.1411", nullptr, "100710.1413", nullptr};
constexpr Stamps MOVE_I{"Move_I_TO_J_I", "110225.1411", nullptr, "110225.1413", nullptr};
constexpr Stamps MOVE_C{"Move_I_TO_J_C", "110225.1511", nullptr, "110225.1513", nullptr};

}  // namespace

void Insert_At_I(std::span<int> A, int Dim, int i, int j) { insert_at(A, Dim, i, j, INSERT_I); }
void Insert_At_R(std::span<double> A, int Dim, int i, int j) { insert_at(A, Dim, i, j, INSERT_R); }
bool Move_I_TO_J_R(int i, int j, int Dim, std::span<double> A) { return move_i_to_j(i, j, Dim, A, MOVE_R); }
bool Move_I_TO_J_R4(int i, int j, int Dim, std::span<float> A) { return move_i_to_j(i, j, Dim, A, MOVE_R4); }
bool Move_I_TO_J_I(int i, int j, int Dim, std::span<int> A) { return move_i_to_j(i, j, Dim, A, MOVE_I); }
// The checks run in order: indices, the size of A, the length of A[0] alone, then j. So a j
// outside 1..Dim, together with a first element longer than 512, gets the length report and true
// rather than a throw.
bool Move_I_TO_J_C(int i, int j, int Dim, std::span<std::string> A) {
    if (index_fails(MOVE_C, i, j, Dim)) return true;
    need(A, Dim, MOVE_C.name);
    const long long len = static_cast<long long>(A[0].size());
    if (len > 512) {  // the element travels through a buffer of 512 characters
        framed_message("Error (110225.1512) in Sub. \"Move_I_TO_J_C\"", " *** LEN(v1) < LEN(v) *** ",
                       {{"     LEN(v1) = ", 512}, {"     LEN(v ) = ", len}});
        return true;
    }
    need_target(j, Dim, MOVE_C.name);
    move_element(A, i, j);
    return false;
}

void Input_At_I(int v, int i, std::span<int> A, int Dim) {
    input_at(i, A, Dim, INPUT_I, [v](int& x) { x = v; });
}
void Input_At_R(double v, int i, std::span<double> A, int Dim) {
    input_at(i, A, Dim, INPUT_R, [v](double& x) { x = v; });
}
void Input_At_L(int v, int i, std::span<int> A, int Dim) {
    input_at(i, A, Dim, INPUT_L, [v](int& x) { x = v; });
}
void Input_At_C(std::string_view v, int i, std::span<std::string> A, int Dim) {
    input_at(i, A, Dim, INPUT_C, [v](std::string& x) { assign_text(x, std::string(v)); });
}
// Calls the halting form and returns false on every return; failures are handled inside
// Input_At_I.
bool Input_At_I_(int v, int i, std::span<int> A, int Dim) {
    Input_At_I(v, i, A, Dim);
    return false;
}
bool Input_At_R_(double v, int i, std::span<double> A, int Dim) {
    Input_At_R(v, i, A, Dim);
    return false;
}
bool Input_At_L_(int v, int i, std::span<int> A, int Dim) {
    Input_At_L(v, i, A, Dim);
    return false;
}
bool Input_At_C_(std::string_view v, int i, std::span<std::string> A, int Dim) {
    Input_At_C(v, i, A, Dim);
    return false;
}

// --- copying and moving runs of elements ----------------------------------------------------------------

bool MoveCopyLimits(int Dim, int i1, int i2, int j, int& lo, int& hi, int& jo, int& jEnd, bool& Ovl) {
    // Dim, i1 and i2 are checked first; each failure writes a report on unit 6 and returns true.
    if (Dim < 1) {
        framed_message("Error(110227.1413) in Sub.Copy_i1i2_TO_J_R()", " *** Dim < 1 *** ", {{"    Dim= ", Dim}});
        return true;
    }
    if (i1 > Dim) {
        framed_message("Error(110227.1411) in Sub.Copy_i1i2_TO_J_R()", " *** i1 > Dim *** ",
                       {{"     i1= ", i1}, {"    Dim= ", Dim}});
        return true;
    }
    if (i2 > Dim) {
        framed_message("Error(110227.1412) in Sub.Copy_i1i2_TO_J_R()", " *** i2 > Dim *** ",
                       {{"     i2= ", i2}, {"    Dim= ", Dim}});
        return true;
    }
    // An end of 0 or below counts from the end of the array, and stops at 1.
    const auto normalised = [Dim](int e) {
        // With Dim = 10: 0 gives 10, -3 gives 7, and -20 gives -10, which is raised to 1.
        const long long v = e < 1 ? static_cast<long long>(e) + Dim : e;
        return static_cast<int>(std::max(v, 1LL));
    };
    const int e1 = normalised(i1), e2 = normalised(i2);
    // The two ends may come in either order: i1 = 8 and i2 = 3 give lo = 3 and hi = 8.
    lo = std::min(e1, e2);
    hi = std::max(e1, e2);
    jo = j;
    // end is the last destination position, j + hi - lo: j = 5, lo = 3 and hi = 8 give 10. It
    // stays in long long for the test, and jEnd is clamped into the int range.
    const long long end = static_cast<long long>(j) + hi - lo;
    jEnd = static_cast<int>(std::clamp<long long>(end, -2147483647LL - 1, 2147483647LL));
    // A j below 1 is not tested here; range_limits refuses it after this call.
    if (end > Dim) {
        framed_message(
            "Error(110228.0210) in Fun.MoveCopyLimits()", " *** j+i2-i1+1 > Dim *** ",
            {{"     i1= ", lo}, {"     i2= ", hi}, {"     j = ", j}, {" j+i2-i1+1= ", end + 1}, {"    Dim= ", Dim}});
        return true;
    }
    // Ovl is set when either end of the source run lies within j..jEnd; in the example above, 8
    // lies in 5..10, so Ovl is true. Ovl is not assigned on any failure return.
    Ovl = (j <= lo && lo <= jEnd) || (j <= hi && hi <= jEnd);
    return false;
}

namespace {

// The outputs of MoveCopyLimits, counted from 1: the run lo..hi and its destination j..jEnd.
struct Range {
    int lo = 0, hi = 0, j = 0, jEnd = 0;
    bool ovl = false;
};

// The limits of a run copy or move; the caller's line after a failure. False: nothing to do.
bool range_limits(int i1, int i2, int j, int Dim, const char* text, Range& r, bool& failed) {
    failed = MoveCopyLimits(Dim, i1, i2, j, r.lo, r.hi, r.j, r.jEnd, r.ovl);
    if (failed) {
        core::write_line(6, "");
        core::write_line(6, std::string(text) + "Fun.MoveCopyLimits()" + " ***");
        detail::empty_lines(6, 2);
        return false;
    }
    // The destination starts at j >= 1: a j below is refused rather than written before A.
    if (j < 1) throw std::length_error("run copy: destination " + std::to_string(j) + " below 1");
    // A run that already starts at its destination needs no work; failed is then false.
    return r.lo != r.j;
}

template <class T>
bool copy_run(int i1, int i2, int j, int Dim, std::span<T> A, const char* text) {
    Range r;
    bool failed = false;
    if (!range_limits(i1, i2, j, Dim, text, r, failed)) return failed;
    need(A, Dim, text);
    // The destination receives the run as it stood before the call.
    const std::vector<T> run(A.begin() + (r.lo - 1), A.begin() + r.hi);
    // With A = {1, 2, 3, 4, 5, 6}, copying the run 1..3 to position 2 gives {1, 1, 2, 3, 5, 6}.
    std::copy(run.begin(), run.end(), A.begin() + (r.j - 1));
    return false;
}

template <class T>
bool move_run(int i1, int i2, int j, int Dim, std::span<T> A, const char* text) {
    Range r;
    bool failed = false;
    if (!range_limits(i1, i2, j, Dim, text, r, failed)) return failed;
    need(A, Dim, text);
    const auto a = A.begin();
    // The run moves to start at j, and the elements it passes over shift to fill the gap; the rest
    // keep their order. For A = {a, b, c, d, e, f}: moving run 4..5 to 2 rotates positions 2..5
    // into {a, d, e, b, c, f}, and moving run 2..3 to 4 (jEnd = 5) rotates the same positions into
    // the same result.
    if (r.j < r.lo)
        std::rotate(a + (r.j - 1), a + (r.lo - 1), a + r.hi);
    else
        std::rotate(a + (r.lo - 1), a + r.hi, a + r.jEnd);
    return false;
}

}  // namespace

bool Copy_i1i2_TO_J_R(int i1, int i2, int j, int Dim, std::span<double> A) {
    return copy_run(i1, i2, j, Dim, A, " *** Error(110227.1450) in Sub.Copy_i1i2_TO_J_R() from ");
}
bool Copy_i1i2_TO_J_R4(int i1, int i2, int j, int Dim, std::span<float> A) {
    return copy_run(i1, i2, j, Dim, A, " *** Error(110227.0250) in Sub.Copy_i1i2_TO_J_R4() from ");
}
bool Move_i1i2_TO_J_R(int i1, int i2, int j, int Dim, std::span<double> A) {
    return move_run(i1, i2, j, Dim, A, " *** Error(110225.1450 in Sub.Move_i1i2_TO_J_R() from ");
}
bool Move_i1i2_TO_J_R4(int i1, int i2, int j, int Dim, std::span<float> A) {
    return move_run(i1, i2, j, Dim, A, " *** Error(110225.0250) in Sub.Move_i1i2_TO_J_R4() from ");
}
// Gives the same result as Move_i1i2_TO_J_R by copying A into W first and writing from that copy.
// W needs Dim elements, and its old contents are overwritten.
bool Move_i1i2_TO_J_fast_R(int i1, int i2, int j, int Dim, std::span<double> A, std::span<double> W) {
    const char* text = " *** Error(110228.1450 in Sub.Move_i1i2_TO_J_fast_R() from ";
    Range r;
    bool failed = false;
    if (!range_limits(i1, i2, j, Dim, text, r, failed)) return failed;
    need(A, Dim, text);
    need(W, Dim, text);
    std::copy(A.begin(), A.begin() + Dim, W.begin());  // W keeps the old A
    const auto w = W.begin();
    // The elements the run passes over go to their new places first, then the run itself. Moving
    // run 4..5 to 2: old positions 2..3 land at 4..5, and the run lands at 2..3.
    if (r.j < r.lo)
        std::copy(w + (r.j - 1), w + (r.lo - 1), A.begin() + (r.j + r.hi - r.lo));
    else
        std::copy(w + r.hi, w + r.jEnd, A.begin() + (r.lo - 1));
    std::copy(w + (r.lo - 1), w + r.hi, A.begin() + (r.j - 1));
    return false;
}

// --- shifting a run by an offset ---------------------------------------------------------------------------

namespace {

// The checks of a shift, in their order; a failure is a message and a halt.
void offset_checks(const char* date, const char* name, int i0, int ie, int Di, int DimB, int DimT, bool clip) {
    const auto heading = [&](const char* number) {
        return std::string(">>> ERROR(") + date + ":" + number + ") in subroutine \"" + name + "\" ";
    };
    // Widened so that ie + Di and i0 - Di are computed without overflow.
    const long long di = Di;
    // For Di > 0: i0 must not be below DimB, ie + Di must not exceed DimT unless clipping, and i0
    // must not be above ie. i0 = ie, a single element, passes.
    if (Di > 0) {
        if (i0 < DimB) {
            framed_message(
                heading("1811"), "  *** Dimension exceeded (i0 < DimB) ***   ",
                {{"          i0        =", i0}, {"               DimB =", DimB}, {"               Di   =", Di}});
            detail::halt();
        }
        if (!clip && ie + di > DimT) {
            framed_message(heading("1812"), "  *** Dimension exceeded (ie+Di > DimT) ***",
                           {{"          ie        =", ie},
                            {"               Di   =", Di},
                            {"          ie + Di   =", ie + di},
                            {"               DimT =", DimT}});
            detail::halt();
        }
        if (i0 > ie) {
            framed_message(heading("1813"), "  *** i0 >= ie *** ",
                           {{"      i0 =", i0}, {"      ie =", ie}, {"     Di  =", Di}},
                           "      i0 must be <  ie, for Di > zero");
            detail::halt();
        }
        return;
    }
    // For Di < 0 the run is expected with i0 at its top: ie must not be below DimB, i0 - Di must
    // not exceed DimT unless clipping, and i0 must not be below ie.
    if (ie < DimB) {
        framed_message(heading("1821"), "  *** Dimension exceeded (ie < DimB) ***   ",
                       {{"          ie        =", ie}, {"               DimB =", DimB}, {"               Di   =", Di}});
        detail::halt();
    }
    if (!clip && i0 - di > DimT) {
        framed_message(heading("1822"), "  *** Dimension exceeded (i0+Di > DimT) ***",
                       {{"          i0        =", i0},
                        {"               Di   =", Di},
                        {"          i0 - Di   =", i0 - di},
                        {"               DimT =", DimT}});
        detail::halt();
    }
    if (i0 < ie) {
        framed_message(heading("1823"), "  *** i0 <= ie *** ",
                       {{"      i0 =", i0}, {"      ie =", ie}, {"     Di  =", Di}},
                       "      i0 must be >  ie, for Di < zero");
        detail::halt();
    }
}

// A(k + Di) = A(k) over the run: from its top down for Di > 0 (and from its bottom up for
// Di < 0), so an overlapping run arrives intact. Destinations outside DimB..DimT are left
// out; the run itself must lie within the array.
template <class T, class Copy>
void offset(std::span<T> A, int i0, int ie, int Di, int DimB, int DimT, const char* date, const char* name, bool clip,
            Copy copy) {
    // A zero offset returns before any check.
    if (Di == 0) return;
    offset_checks(date, name, i0, ie, Di, DimB, DimT, clip);
    // A covers the indices DimB..DimT. at maps index k to A[k - DimB], so with DimB = -2, index -2
    // is A[0].
    const long long size = static_cast<long long>(DimT) - DimB + 1;
    need(A, size, name);
    const int lo = std::min(i0, ie), hi = std::max(i0, ie);
    // Both ends of the run, taken as the min and max of i0 and ie, must lie in DimB..DimT.
    if (lo < DimB || hi > DimT) throw std::length_error(std::string(name) + ": the run lies outside the array");
    const auto at = [&](long long k) -> T& { return A[static_cast<std::size_t>(k - DimB)]; };
    const auto one = [&](long long k) {
        const long long to = k + Di;
        // A destination outside DimB..DimT is skipped; this is how the clipping form drops
        // elements pushed off the array.
        if (to >= DimB && to <= DimT) copy(at(to), at(k));
    };
    if (Di > 0) {
        // With Di = 2 over the run 1..3, the copies go 3 to 5, 2 to 4, then 1 to 3. Going upward
        // would overwrite 3 with 1 before reading it.
        for (long long k = hi; k >= lo; --k) one(k);
    } else {
        for (long long k = lo; k <= hi; ++k) one(k);
    }
}

template <class T>
void plain(T& to, const T& from) {
    to = from;
}

}  // namespace

void OffSetR(std::span<double> A, int i0, int ie, int Di, int DimB, int DimT) {
    offset(A, i0, ie, Di, DimB, DimT, "030321", "OffSetR", false, plain<double>);
}
// Clipping skips the DimT check. Its reports carry the OffSetR name with their own date.
void OffSetClipR(std::span<double> A, int i0, int ie, int Di, int DimB, int DimT) {
    offset(A, i0, ie, Di, DimB, DimT, "071216", "OffSetR", true, plain<double>);
}
void OffSetI(std::span<int> A, int i0, int ie, int Di, int DimB, int DimT) {
    offset(A, i0, ie, Di, DimB, DimT, "030321", "OffSetI", false, plain<int>);
}
void OffSetC(std::span<std::string> A, int i0, int ie, int Di, int DimB, int DimT) {
    offset(A, i0, ie, Di, DimB, DimT, "030321", "OffSetC", false, plain<std::string>);
}

}  // namespace zeview::numeric
