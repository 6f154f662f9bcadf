// loopdiv.cpp: the flat numbering of ragged two- and three-index sets mapped back to cells,
// and the division of one-, two- and three-dimensional loops into contiguous shares.
//
// A set has rows i = i1..i2, described at positions r = i - i1 + 1 of Kb, Ke (second
// index j = Kb(r)..Ke(r)) and Mb, Me (third index k = Mb(r)..Me(r) for every j of the
// row). Its cells are numbered from 1 with i outermost and the last index fastest.
#include <cmath>
#include <string>
#include <vector>
#include <algorithm>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// Declared here because row_limit_message, which comes before the definition, calls it.
void labelled_block(std::span<const int> to, std::string_view condition, std::initializer_list<detail::Labelled> values,
                    std::string_view hint, int trailing);

// The report for a set with more rows (dL) than the limit nL, shared by n_to_ij, n_to_ijk,
// ParallelDO_LOOP2 and ParallelDO_LOOP3.
void row_limit_message(std::span<const int> to, long long dL, int nL) {
    labelled_block(to, " *** dL > nL ***", {{"    dL =", dL}, {"    nL =", nL}}, "", 2);
}

// Writes to each unit in turn: `before` empty lines, the text, then `after` empty lines.
void lines(std::span<const int> to, int before, std::string_view text, int after) {
    for (const int u : to) {
        detail::empty_lines(u, before);
        core::write_line(u, text);
        detail::empty_lines(u, after);
    }
}

using detail::Labelled;

// The condition, the values (i6), [a hint], then `trailing` empty lines.
void labelled_block(std::span<const int> to, std::string_view condition, std::initializer_list<Labelled> values,
                    std::string_view hint, int trailing) {
    detail::labelled_report(to, 2, {condition}, values, "(a,i6)", hint, trailing);
}

// The rows of a set are read at positions 1..dL of its arrays.
void need_rows(std::span<const int> a, long long dL, const char* who) { need(a, dL, who); }

// The smallest whole number not below dN / nP, in exact integers: the guarded 4-byte real
// quotient gives the same below 2^24 but overshoots beyond, leaving shares uneven.
long long share_length(long long dN, int nP) { return core::ceil_div(dN, static_cast<long long>(nP)); }

}  // namespace

// Maps the flat position n back to its cell. True means an error was reported, with ie = je = -1.
// False with ie = je = 0 means there are no rows, or a row without cells was reached before n.
// Example: i1 = 3, i2 = 4, Kb = {1, 2}, Ke = {2, 5}. Row 1 holds 2 cells and row 2 holds 4, so n =
// 4 passes s = 2 and stops at s = 6 in row i = 4, with j = 2 + (4 - 2) - 1 = 3.
bool n_to_ij(int nU, std::span<const int> units, int n, int nL, int i1, int i2, std::span<const int> Kb,
             std::span<const int> Ke, int& ie, int& je) {
    const std::span<const int> to = detail::listed(nU, units);
    // The row count is kept in long long so that i2 - i1 + 1 cannot overflow.
    const long long dL = static_cast<long long>(i2) - i1 + 1;
    ie = je = 0;
    if (dL < 1) return false;
    if (dL > nL) {
        int count = -1;
        strings::WriteErrorN("110415.1603", to, count, 1, 1, "Fun.n_to_ij()");
        row_limit_message(to, dL, nL);
        ie = je = -1;
        return true;
    }
    need_rows(Kb, dL, "n_to_ij");
    need_rows(Ke, dL, "n_to_ij");
    // s counts the cells up to and including row r. n falls in row r once s reaches it, at offset
    // n - (s - m) within that row.
    long long s = 0;
    for (long long r = 1; r <= dL; ++r) {
        const long long m = static_cast<long long>(Ke[r - 1]) - Kb[r - 1] + 1;
        // A row whose end lies below its start ends the search with ie = je = 0 and no report.
        if (m < 1) return false;
        s += m;
        if (s >= n) {
            ie = static_cast<int>(i1 + r - 1);
            je = static_cast<int>(Kb[r - 1] + (n - (s - m)) - 1);
            return false;
        }
    }
    // Reached only when n exceeds the cell count of the set; this is reported as a program error.
    int count = -1;
    strings::WriteProgErrorN("110415.1606", to, count, 1, 1, "Fun.n_to_ij(");
    lines(to, 2, " *** ie,je not found ***", 1);
    ie = je = -1;
    return true;
}

// Works as n_to_ij does, except that each j of row r holds mk cells, from Mb(r) to Me(r), so s
// counts cells one j at a time. One row with Kb = 1, Ke = 2, Mb = 1, Me = 3 and n = 5: s is 3
// after j = 1 and 6 after j = 2, giving j = 2 and k = 1 + (5 - 3) - 1 = 2.
bool n_to_ijk(int nU, std::span<const int> units, int n, int nL, int i1, int i2, std::span<const int> Kb,
              std::span<const int> Ke, std::span<const int> Mb, std::span<const int> Me, int& ie, int& je, int& ke) {
    const std::span<const int> to = detail::listed(nU, units);
    const long long dL = static_cast<long long>(i2) - i1 + 1;
    ie = je = ke = 0;
    if (dL < 1) return false;
    if (dL > nL) {
        int count = -1;
        strings::WriteErrorN("110415.1703", to, count, 1, 1, "Fun.n_to_ijk()");
        row_limit_message(to, dL, nL);
        ie = je = ke = -1;
        return true;
    }
    // All four arrays must hold dL rows before any of them is read.
    for (const auto& a : {Kb, Ke, Mb, Me}) need_rows(a, dL, "n_to_ijk");
    long long s = 0;
    for (long long r = 1; r <= dL; ++r) {
        const long long mj = static_cast<long long>(Ke[r - 1]) - Kb[r - 1] + 1;
        const long long mk = static_cast<long long>(Me[r - 1]) - Mb[r - 1] + 1;
        if (mj < 1 || mk < 1) return false;
        for (long long c = 1; c <= mj; ++c) {
            s += mk;
            if (s >= n) {
                ie = static_cast<int>(i1 + r - 1);
                je = static_cast<int>(Kb[r - 1] + c - 1);
                ke = static_cast<int>(Mb[r - 1] + (n - (s - mk)) - 1);
                return false;
            }
        }
    }
    int count = -1;
    strings::WriteProgErrorN("110415.1706", to, count, 1, 1, "Fun.n_to_ijk()");
    lines(to, 2, " *** ie,je,ke not found ***", 1);
    ie = je = ke = -1;
    return true;
}

namespace {

// Report headings naming the three divisions.
constexpr const char* LOOP1 = "Fun.ParallelDO_LOOP1()";
constexpr const char* LOOP2 = "Fun.ParallelDO_LOOP2()";
constexpr const char* LOOP3 = "Fun.ParallelDO_LOOP3()";

// The p < 1 and p > nP checks of every division: true after the report.
bool bad_processor(std::span<const int> to, int p, int nP, const char* low, const char* high, const char* who) {
    int count = -1;
    // Callers reach these checks only with nP > 1, after their single-processor case has been
    // handled.
    if (p < 1) {
        strings::WriteErrorN(low, to, count, 1, 1, who);
        labelled_block(to, " *** p < 1 ***", {{"     p =", p}, {"    nP =", nP}},
                       "    >>> Negative or null Input processor", 1);
        return true;
    }
    if (p > nP) {
        strings::WriteErrorN(high, to, count, 1, 1, who);
        labelled_block(to, " *** p > nP ***", {{"     p =", p}, {"    nP =", nP}}, "    >>> Nr. of processors exceeded",
                       1);
        return true;
    }
    return false;
}

// Writes one line naming the division that failed and the routine it called.
void from_message(std::span<const int> to, const char* self, const char* callee) {
    lines(to, 2, std::string(" *** Error in ") + self + " from " + callee + " ***", 1);
}

void list_line(std::span<const int> to, std::string_view label, std::initializer_list<int> values) {
    for (const int u : to) {
        detail::empty_lines(u, 2);
        core::Items items(" >>> ", label, " =");
        for (const int v : values) items.add(v);
        // One i6 per value: three values give (a,a,a,i6,i6,i6).
        std::string format = "(a,a,a";
        for (std::size_t k = 0; k < values.size(); ++k) format += ",i6";
        core::write_items(u, format + ")", items);
        core::write_line(u, "");
    }
}

// The flat positions are 4-byte integers: a set of more cells is refused, not cut short.
int flat_count(long long total, const char* who) {
    if (total > 2147483647LL) {
        throw std::length_error(std::string(who) + ": " + std::to_string(total) + " cells, more than 2147483647");
    }
    return static_cast<int>(total);
}

// The cells of the set: the sum of its rows' counts (0 for no rows).
long long cells_of(long long dL, std::span<const int> Kb, std::span<const int> Ke, std::span<const int> Mb,
                   std::span<const int> Me, bool three) {
    // Rows are read at positions 0..dL-1. With Kb = {1, 2} and Ke = {2, 5}, the two-index total is
    // 2 + 4 = 6. Adding Mb = {1, 1} and Me = {3, 2} makes it 2*3 + 4*2 = 14.
    long long total = 0;
    for (long long r = 0; r < dL; ++r) {
        long long c = static_cast<long long>(Ke[r]) - Kb[r] + 1;
        if (three) c *= static_cast<long long>(Me[r]) - Mb[r] + 1;
        total += c;
    }
    return total;
}

}  // namespace

// Splits i1..i2 into nP contiguous shares and gives share p as ib..ie. Returns 1 for a share with
// elements and 0 for an empty one (ib = i2, ie = i2 - 1, so a loop from ib to ie does not run).
// Returns -1 after a bad p, with ib = 0 and ie = -1. With nP <= 1, the whole range is the share
// and p is not checked; an empty range then returns 0.
int ParallelDO_LOOP1(int nU, std::span<const int> units, int p, int nP, int i1, int i2, int& ib, int& ie) {
    const std::span<const int> to = detail::listed(nU, units);
    long long b = i1;
    long long e = i2;
    if (nP > 1) {
        if (bad_processor(to, p, nP, "110415.1401", "110415.1402", LOOP1)) {
            ib = 0;
            ie = -1;
            return -1;
        }
        const long long dN = static_cast<long long>(i2) - i1 + 1;
        // When there are at least as many processors as elements, share p is the single element i1
        // + p - 1, and a p beyond the range falls into the empty case below. With i1 = 1, i2 = 3
        // and nP = 5, p = 2 gets 2..2 and p = 4 gets nothing.
        if (nP >= dN) {
            b = e = static_cast<long long>(i1) + p - 1;
        } else {
            // Shares hold c = ceil(dN / nP) elements; the last is cut at i2 and can even be empty.
            // With i1 = 1, i2 = 10 and nP = 4: c = 3, giving shares 1..3, 4..6, 7..9 and 10..10.
            // With i2 = 9 instead, p = 4 starts at 10 and gets nothing.
            const long long c = share_length(dN, nP);
            b = i1 + (p - 1) * c;
            e = i1 - 1 + p * c;
        }
    }
    if (b > i2) {
        ib = i2;
        ie = static_cast<int>(static_cast<long long>(i2) - 1);  // i2 = INT_MIN has no empty share below it
        if (i2 == -2147483647 - 1) ie = i2;
        return 0;
    }
    ib = static_cast<int>(b);
    ie = static_cast<int>(std::min<long long>(e, i2));
    return 1;
}

namespace {

// Error bounds for both indices: ib = jb = 0 and ie = je = -1.
void error_bounds2(int& ib, int& ie, int& jb, int& je) {
    ib = jb = 0;
    ie = je = -1;
}

}  // namespace

// Divides a ragged two-index set among nP processors. The steps run in order: the row limit, the
// array sizes, the whole set for nP <= 1, the processor check and the cell total. Then comes
// either a split of the single row's j range, or a split of the flat numbering whose two ends
// n_to_ij maps back to cells. Returns 1 with a share, 0 with an empty one (both index ranges 1..0)
// and -1 after a report, with error bounds.
int ParallelDO_LOOP2(int nU, std::span<const int> units, int p, int nP, int nL, int i1, int i2, std::span<const int> Kb,
                     std::span<const int> Ke, int& ib, int& ie, int& jb, int& je) {
    const std::span<const int> to = detail::listed(nU, units);
    const long long dL = static_cast<long long>(i2) - i1 + 1;
    int count = -1;
    if (dL > nL) {
        strings::WriteErrorN("110415.1503", to, count, 1, 1, LOOP2);
        row_limit_message(to, dL, nL);
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    if (dL >= 1) {
        need_rows(Kb, dL, "ParallelDO_LOOP2");
        need_rows(Ke, dL, "ParallelDO_LOOP2");
    }
    if (nP <= 1) {
        if (dL < 1) {  // no rows: the empty set, not a row read before the arrays
            ib = 1;
            ie = 0;
            jb = 1;
            je = 0;
            return 0;
        }
        ib = i1;
        ie = i2;
        // The whole set: i runs over i1..i2, jb comes from the first row and je from the last.
        jb = Kb[0];
        je = Ke[static_cast<std::size_t>(dL - 1)];
        return 1;
    }
    if (bad_processor(to, p, nP, "110415.1501", "110415.1502", LOOP2)) {
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    const long long total = dL < 1 ? 0 : cells_of(dL, Kb, Ke, {}, {}, false);
    // With fewer cells than p, or none at all, processor p gets nothing to do.
    if (total < p || total < 1) {
        ib = 1;
        ie = 0;
        jb = 1;
        je = 0;
        return 0;
    }
    if (dL == 1) {
        const long long nK = static_cast<long long>(Ke[0]) - Kb[0] + 1;
        // With one row, its j range is split directly and ib..ie is the whole one-row range. nP <
        // nK goes through ParallelDO_LOOP1, and nP = nK gives each p one j. nP > nK is refused
        // even when p itself would have a cell: nK = 3, nP = 5, p = 2 is an error.
        if (nP < nK) {
            if (ParallelDO_LOOP1(nU, units, p, nP, Kb[0], Ke[0], jb, je) < 0) {
                strings::WriteErrorN("110415.1504", to, count, 1, 1, LOOP2);
                from_message(to, LOOP2, LOOP1);
                error_bounds2(ib, ie, jb, je);
                return -1;
            }
        } else if (nP == nK) {
            jb = je = Kb[0] + p - 1;
        } else {
            strings::WriteProgErrorN("110415.1509", to, count, 1, 1, LOOP2);
            labelled_block(to, " *** nP > nK ***", {{"    nP =", nP}, {"    nK =", nK}}, "", 2);
            error_bounds2(ib, ie, jb, je);
            return -1;
        }
        ib = i1;
        ie = i2;
        return 1;
    }
    int n1 = 0, ne = 0;
    // The flat positions 1..total are split as a plain range, and the first and last positions of
    // the share are mapped to cells. With Kb = {1, 2}, Ke = {2, 5} over rows 3..4 and nP = 2, p =
    // 1 gets positions 1..3, from (3, 1) to (4, 2), and p = 2 gets 4..6, from (4, 3) to (4, 5). A
    // share can start and end inside a row.
    if (ParallelDO_LOOP1(nU, units, p, nP, 1, flat_count(total, "ParallelDO_LOOP2"), n1, ne) < 0) {
        strings::WriteErrorN("110415.1504", to, count, 1, 1, LOOP2);
        from_message(to, LOOP2, LOOP1);
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    if (n_to_ij(nU, units, n1, nL, i1, i2, Kb, Ke, ib, jb)) {
        strings::WriteProgErrorN("110415.1507", to, count, 1, 1, LOOP2);
        from_message(to, LOOP2, "Fun.n_to_ij()");
        list_line(to, "n1,i1,j1=", {n1, ib, jb});
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    if (n_to_ij(nU, units, ne, nL, i1, i2, Kb, Ke, ie, je)) {
        strings::WriteProgErrorN("110415.1508", to, count, 1, 1, LOOP2);
        from_message(to, LOOP2, "Fun.n_to_ij()");
        list_line(to, "ne,ie,je=", {ne, ie, je});
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    // Final checks that the mapped end lies inside the set: ie within the rows, and je within the
    // Ke of its row.
    if (ie > i2) {
        strings::WriteProgErrorN("110415.1505", to, count, 1, 1, LOOP2);
        labelled_block(to, " *** ie > Le ***", {{"    ie =", ie}, {"    Le =", i2}}, "", 2);
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    // r is the position of row ie in Kb and Ke; the Ke test is made only when that position
    // exists.
    const long long r = static_cast<long long>(ie) - i1 + 1;
    if (r >= 1 && r <= dL && je > Ke[static_cast<std::size_t>(r - 1)]) {
        strings::WriteProgErrorN("110415.1506", to, count, 1, 1, LOOP2);
        labelled_block(to, " *** je > Ke(i) ***",
                       {{"    je =", je}, {"    Ke =", Ke[static_cast<std::size_t>(r - 1)]}, {"     i =", r}}, "", 2);
        error_bounds2(ib, ie, jb, je);
        return -1;
    }
    return 1;
}

// Works as ParallelDO_LOOP2 does, with a third index k running from Mb(r) to Me(r) for each j of
// row r. It takes the whole set for nP <= 1, splits the single row's (j, k) rectangle through
// ParallelDO_LOOP2, or splits the flat numbering and maps it back through n_to_ijk. Returns 1, 0
// (all three ranges 1..0) or -1 (error bounds), as ParallelDO_LOOP2 does.
int ParallelDO_LOOP3(int nU, std::span<const int> units, int p, int nP, int nL, int i1, int i2, std::span<const int> Kb,
                     std::span<const int> Ke, std::span<const int> Mb, std::span<const int> Me, int& ib, int& ie,
                     int& jb, int& je, int& kb, int& ke) {
    const std::span<const int> to = detail::listed(nU, units);
    const long long dL = static_cast<long long>(i2) - i1 + 1;
    int count = -1;
    // Each lambda sets all six bounds through the captured references and yields the return code,
    // so a branch can end in a single return.
    const auto error_bounds = [&] {
        ib = jb = kb = 0;
        ie = je = ke = -1;
        return -1;
    };
    const auto empty_share = [&] {
        ib = jb = kb = 1;
        ie = je = ke = 0;
        return 0;
    };
    if (dL > nL) {
        strings::WriteErrorN("110416.1503", to, count, 1, 1, LOOP3);
        row_limit_message(to, dL, nL);
        return error_bounds();
    }
    if (dL >= 1) {
        for (const auto& a : {Kb, Ke, Mb, Me}) need_rows(a, dL, "ParallelDO_LOOP3");
    }
    if (nP <= 1) {
        if (dL < 1) return empty_share();
        ib = i1;
        ie = i2;
        jb = Kb[0];
        je = Ke[static_cast<std::size_t>(dL - 1)];
        kb = Mb[0];
        ke = Me[static_cast<std::size_t>(dL - 1)];
        return 1;
    }
    if (bad_processor(to, p, nP, "110416.1501", "110416.1502", LOOP3)) return error_bounds();
    const long long total = dL < 1 ? 0 : cells_of(dL, Kb, Ke, Mb, Me, true);
    if (total < p || total < 1) return empty_share();
    if (dL == 1) {
        const long long nKM = (static_cast<long long>(Ke[0]) - Kb[0] + 1) * (static_cast<long long>(Me[0]) - Mb[0] + 1);
        // More processors than cells in the single row is refused here, before the rectangle is
        // split.
        if (nP > nKM) {
            strings::WriteProgErrorN("110416.1509", to, count, 1, 1, LOOP3);
            labelled_block(to, " *** nP > nK ***", {{"    nP =", nP}, {"    nKM=", nKM}}, "", 2);
            return error_bounds();
        }
        // The (j, k) rectangle of the one row, as a set of rows j each holding Mb(1)..Me(1).
        const long long rows = static_cast<long long>(Ke[0]) - Kb[0] + 1;
        // Each row j of the rectangle gets the same k range. ParallelDO_LOOP2 then treats
        // Kb(1)..Ke(1) as its rows, so that count is checked against nL there. Its i and j bounds
        // come back as jb..je and kb..ke.
        const std::vector<int> mb(static_cast<std::size_t>(rows), Mb[0]);
        const std::vector<int> me(static_cast<std::size_t>(rows), Me[0]);
        if (ParallelDO_LOOP2(nU, units, p, nP, nL, Kb[0], Ke[0], mb, me, jb, je, kb, ke) < 0) {
            strings::WriteErrorN("110416.1504", to, count, 1, 1, LOOP3);
            from_message(to, LOOP3, LOOP2);
            return error_bounds();
        }
        ib = i1;
        ie = i2;
        return 1;
    }
    int n1 = 0, ne = 0;
    // The flat positions 1..total are split, and each end is mapped to (i, j, k) by n_to_ijk, as
    // in ParallelDO_LOOP2.
    if (ParallelDO_LOOP1(nU, units, p, nP, 1, flat_count(total, "ParallelDO_LOOP3"), n1, ne) < 0) {
        strings::WriteErrorN("110416.1514", to, count, 1, 1, LOOP3);
        from_message(to, LOOP3, LOOP1);
        return error_bounds();
    }
    if (n_to_ijk(nU, units, n1, nL, i1, i2, Kb, Ke, Mb, Me, ib, jb, kb)) {
        strings::WriteProgErrorN("110415.1507", to, count, 1, 1, LOOP3);
        from_message(to, LOOP3, "Fun.n_to_ijk()");
        list_line(to, "n1,ia,ja,ka=", {n1, ib, jb, kb});
        return error_bounds();
    }
    if (n_to_ijk(nU, units, ne, nL, i1, i2, Kb, Ke, Mb, Me, ie, je, ke)) {
        strings::WriteProgErrorN("110416.1508", to, count, 1, 1, LOOP3);
        from_message(to, LOOP3, "Fun.n_to_ijk()");
        list_line(to, "ne,ib,jb,kb=", {ne, ie, je, ke});
        return error_bounds();
    }
    const long long r = static_cast<long long>(ie) - i1 + 1;
    if (ie > i2) {
        strings::WriteProgErrorN("110416.1505", to, count, 1, 1, LOOP3);
        labelled_block(to, " *** ie > Le ***", {{"    ie =", ie}, {"    Le =", i2}}, "", 2);
        return error_bounds();
    }
    if (r >= 1 && r <= dL && je > Ke[static_cast<std::size_t>(r - 1)]) {
        strings::WriteProgErrorN("110416.1506", to, count, 1, 1, LOOP3);
        labelled_block(to, " *** je > Ke(i) ***",
                       {{"    je =", je}, {"    Ke =", Ke[static_cast<std::size_t>(r - 1)]}, {"     i =", r}}, "", 2);
        return error_bounds();
    }
    // The k end is checked against Me of the same row as the j end.
    if (r >= 1 && r <= dL && ke > Me[static_cast<std::size_t>(r - 1)]) {
        strings::WriteProgErrorN("110416.1106", to, count, 1, 1, LOOP3);
        labelled_block(to, " *** mb > Me(i) ***",
                       {{"    mb =", ke}, {"    Me =", Me[static_cast<std::size_t>(r - 1)]}, {"     i =", r}}, "", 2);
        return error_bounds();
    }
    return 1;
}

}  // namespace zeview::numeric
