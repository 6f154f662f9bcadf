// gridswap.cpp: the index swaps and inversions of one grid block (GridManSwap, GridManInv),
// the exchange of k and m of one block of a multi-block grid (GridManSwapKM_b1b2), and the
// scratch copy they move a block through: the work array, or a numbered temporary file.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::lower;
using detail::trim;
using detail::write_all;

namespace detail {

// The scratch is chosen once, here: the caller's work span while all size values fit in it,
// otherwise a temporary file. Every later call follows that choice.
template <class Real>
TmpValues<Real>::TmpValues(int unit, std::span<Real> work, long long size)
    : unit_(unit), work_(work), file_(size > static_cast<long long>(work.size())) {}

// Tries names built from the template, writing a four-digit number from 0001 upward over the four
// characters that start at the 1-based column. Each name is opened as a new unformatted file, so a
// name that already exists fails and the next number is tried. Returns false once a file is open,
// and at once when the work span is the scratch. Returns true only after kMaxTries failures, with
// name_ holding the last name tried.
template <class Real>
bool TmpValues<Real>::open_numbered(std::string_view name_template, int column) {
    if (!file_) return false;
    for (int n = 1; n <= kMaxTries; ++n) {
        name_ = std::string(name_template);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", n);
        name_.replace(static_cast<std::size_t>(column - 1), 4, digits);
        // The trim keeps the template's leading and trailing blanks out of the file name.
        const std::string file(trim(name_));
        if (core::open(unit_, {file, core::FileStatus::New, core::FileForm::Unformatted}) == 0) {
            open_ = true;
            return false;
        }
    }
    return true;
}

// Appends one value, either to the file or to the work span at at_. A full span gives
// core::IO_ERR.
template <class Real>
int TmpValues<Real>::put(Real x) {
    if (file_) return core::write_unformatted(unit_, x);
    if (at_ >= work_.size()) return core::IO_ERR;
    work_[at_++] = x;
    return 0;
}

// Reads values back in the order put wrote them. In the work span, reading past its end gives
// core::IO_EOF.
template <class Real>
int TmpValues<Real>::get(Real& x) {
    if (file_) return core::read_unformatted(unit_, x);
    if (at_ >= work_.size()) return core::IO_EOF;
    x = work_[at_++];
    return 0;
}

// Prepares a read from the start. The position goes back to zero, and a file is closed and opened
// again as an existing file so the values just written can be read in order. open_ follows the
// result, so after a failed reopen close() has nothing to do.
template <class Real>
int TmpValues<Real>::reopen_old() {
    at_ = 0;
    if (!file_) return 0;
    core::close(unit_);
    open_ = false;
    const int st = core::open(unit_, {std::string(trim(name_)), core::FileStatus::Old, core::FileForm::Unformatted});
    open_ = st == 0;
    return st;
}

// Returns to the first value without closing: the position goes to zero, and the file is rewound
// when one is used.
template <class Real>
int TmpValues<Real>::restart() {
    at_ = 0;
    return file_ ? core::rewind(unit_) : 0;
}

// Closes only a file this object opened, handing remove on to core::close. A second call does
// nothing.
template <class Real>
int TmpValues<Real>::close(bool remove) {
    if (!open_) return 0;
    open_ = false;
    return core::close(unit_, remove);
}

template class TmpValues<float>;
template class TmpValues<double>;

}  // namespace detail

namespace {

using detail::TmpValues;

// The swap commands: for each, the old direction that becomes the new i, j, k and m.
struct SwapCommand {
    std::string_view name;
    std::array<int, 4> from;
};
// from[a] is the old direction (0 i, 1 j, 2 k, 3 m) that becomes new direction a, and each
// two-letter name and its reverse make the same exchange. For "jki" the new i is the old j, the
// new j the old k and the new k the old i. Only "ijmk" and "jkmi" move m.
constexpr std::array<SwapCommand, 10> kSwaps{{{"ij", {1, 0, 2, 3}},
                                              {"ji", {1, 0, 2, 3}},
                                              {"jk", {0, 2, 1, 3}},
                                              {"kj", {0, 2, 1, 3}},
                                              {"ik", {2, 1, 0, 3}},
                                              {"ki", {2, 1, 0, 3}},
                                              {"jki", {1, 2, 0, 3}},
                                              {"kij", {2, 0, 1, 3}},
                                              {"ijmk", {0, 1, 3, 2}},
                                              {"jkmi", {1, 2, 3, 0}}}};

// The report for when no numbered name could be opened. Its items come in this order: the last
// name tried, kMaxTries, the block size, then the two work sizes.
constexpr std::string_view kMaxTriesFormat =
    "(/,' *** Error opening tmp file \"',a,'\" ***',/,/,'     MaxTries=',i5,' may have to be adjsuted if many',/,"
    "'     calls to Fun.GridManipulation at the same time.',/,'     are taking place.',/,/,"
    "'      Increasing dvalues4|dvalues8 to',i8,/,'     would also fix the problem.',/,/,"
    "'     dvalues4=',i8,/,'     dvalues8=',i8,/)";

// What a move of one block through the scratch needs to know of its caller.
struct BlockMove {
    UnitList units;
    std::string_view who;       // the routine text of the reports
    std::string_view tmp_name;  // the template of the temporary file
    int column;                 // where its number goes
    std::array<std::string_view, 5> stamps;  // MaxTries, writing, reopening, reading, the block's room
    std::string_view read_text;  // the reading failure's own words
    // The caller's error count, passed by reference into every error header.
    int& nErr;
    int dvalues4, dvalues8;
};

// Writes the error header with the stamp, then the format's lines on each unit. Always returns
// true, so a caller can end with return report(...).
bool report(const BlockMove& m, std::string_view stamp, std::string_view format, const core::Items& items) {
    strings::WriteProgErrorN(stamp, m.units, m.nErr, 1, 1, m.who);
    for (const int u : m.units) core::write_items(u, format, items);
    return true;
}

// Copies the block out to the scratch in the order `source` gives (the old position of each
// new one, value by value) and back in memory order. True after its report.
template <class Real, class Source>
bool move_block(const BlockMove& m, int unit, std::span<Real> block, std::span<Real> work, long long size,
                Source source) {
    TmpValues<Real> tmp(unit, work, size);
    // True here means every numbered name failed. The size is capped at 99999999 so it fits the i8
    // field of the format.
    if (tmp.open_numbered(m.tmp_name, m.column))
        return report(m, m.stamps[0], kMaxTriesFormat,
                      core::Items(tmp.name(), TmpValues<Real>::kMaxTries,
                                  static_cast<int>(std::min<long long>(size, 99999999)), m.dvalues4, m.dvalues8));
    // Reports a write or read failure, then closes the temporary file with removal before
    // returning true.
    auto fail = [&](std::string_view stamp, std::string_view text) {
        report(m, stamp, "(/,' *** ',a,' tmp file \"',a,'\" ***',/,/)", core::Items(text, tmp.name()));
        tmp.close(true);
        return true;
    };
    // Scratch value q is the block's value at source(q), and the read-back below puts it at
    // position q. This rearranges the block in place.
    for (long long q = 0; q < size; ++q)
        if (tmp.put(block[static_cast<std::size_t>(source(q))]) > 0) return fail(m.stamps[1], "Error writing to");
    // A failed reopen is reported alone, because open_ is then false and close would do nothing.
    if (tmp.reopen_old() > 0) {
        report(m, m.stamps[2], "(/,' *** ',a,' tmp file \"',a,'\" ***',/,/)", core::Items("Error opening", tmp.name()));
        return true;
    }
    // Reads back in plain memory order. Any nonzero status counts as failure, including running
    // out early.
    for (long long q = 0; q < size; ++q)
        if (tmp.get(block[static_cast<std::size_t>(q)]) != 0) return fail(m.stamps[3], m.read_text);
    // After a complete copy the temporary file is closed with removal. With the work span there is
    // no file, so this does nothing.
    tmp.close(true);
    return false;
}

// The values of a block of nVx values a point and extents n (nM' for m), the precision's
// arrays chosen; false, after its "ERR??? - " line, when the block does not lie within them.
template <class Real>
bool block_fits(const BlockMove& m, std::span<Real> V, long long size) {
    // detail::product saturates at 2^60, so a huge block fails this test instead of overflowing. A
    // size of 0 (any extent below 1) always fits and moves nothing.
    if (size <= static_cast<long long>(V.size())) return true;
    write_all(m.units, "(' ERR??? - ',a,': the block of',i12,' values does not lie within its value array of',i12)",
              m.who, static_cast<long long>(size), static_cast<long long>(V.size()));
    return false;
}

template <class Real>
bool swap_block(const BlockMove& m, int unit, const SwapCommand& c, int nVx, std::array<int, 4> n, std::span<Real> V,
                std::span<Real> work) {
    // The size is nVx values a point times the four extents. Any extent below 1 makes it 0.
    const long long size = detail::product({nVx, n[0], n[1], n[2], n[3]});
    if (!block_fits(m, V, size)) return true;
    // nn holds the extents in the new order. For example, "ij" on n = {2, 3, 1, 1} gives nn = {3,
    // 2, 1, 1}.
    std::array<int, 4> nn{};
    for (std::size_t a = 0; a < 4; ++a) nn[a] = n[static_cast<std::size_t>(c.from[a])];
    // Old strides of the four directions, in values.
    std::array<long long, 4> stride{};
    stride[0] = nVx;
    // Each stride is the previous stride times the previous extent. With nVx = 1 and n = {2, 3, 1,
    // 1} this gives {1, 2, 6, 6}.
    for (std::size_t a = 1; a < 4; ++a) stride[a] = stride[a - 1] * n[a - 1];
    std::array<long long, 4> step{};
    // step[a] is how far one move along new direction a goes in the old layout. For "ij" above it
    // is {2, 1, 6, 6}.
    for (std::size_t a = 0; a < 4; ++a) step[a] = stride[static_cast<std::size_t>(c.from[a])];
    // The lambda splits new position q into the value v within its point and the new indices over
    // nn (i fastest), then sums each index times its step. For "ij" above at q = 1: v = 0 and the
    // new i is 1, so the old place is 2. That is old (i 0, j 1), which becomes new (i 1, j 0).
    return move_block(m, unit, V.subspan(0, static_cast<std::size_t>(size)), work, size, [&](long long q) {
        const long long v = q % nVx;
        long long r = q / nVx, at = v;
        for (std::size_t a = 0; a < 4; ++a) {
            at += (r % nn[a]) * step[a];
            r /= nn[a];
        }
        return at;
    });
}

template <class Real>
bool inv_block(const BlockMove& m, int unit, int Case, int nVx, std::array<int, 4> n, std::span<Real> V,
               std::span<Real> work) {
    const long long size = detail::product({nVx, n[0], n[1], n[2], n[3]});
    if (!block_fits(m, V, size)) return true;
    // Case 1, 2 and 3 mirror i, j and k; m is never mirrored.
    const auto d = static_cast<std::size_t>(Case - 1);
    return move_block(m, unit, V.subspan(0, static_cast<std::size_t>(size)), work, size, [&](long long q) {
        // Same decomposition as swap_block, but in the unchanged layout with the index along
        // direction d mirrored. With n[d] = 4, index 0 reads from 3 and index 3 reads from 0.
        const long long v = q % nVx;
        long long r = q / nVx, at = v, stride = nVx;
        for (std::size_t a = 0; a < 4; ++a) {
            long long c = r % n[a];
            if (a == d) c = n[a] - 1 - c;
            at += c * stride;
            stride *= n[a];
            r /= n[a];
        }
        return at;
    });
}

}  // namespace

// Returns false on success, and also for a blank Case, which changes nothing. Returns true after
// an error report. On success the block in V8 or V4 is in the new order, and nI, nJ, nK (and nM
// for the two commands that move m) match it.
bool GridManSwap(UnitList units, std::string_view Case, int Unit, bool LogDouble, int nVx, int& nI, int& nJ, int& nK,
                 int& nM, std::span<double> V8, std::span<float> V4, int& nErr, int dvalues4, std::span<float> values4,
                 int dvalues8, std::span<double> values8) {
    const std::string cmd(trim(Case));
    if (cmd.empty()) return false;
    const BlockMove m{units,
                      "Fun.\"GridManSwap\"",
                      "gridmanswap_0000.tmp",
                      13,
                      {"100424.2303", "100424.2305", "100424.2302", "100425.2304"},
                      "Error reading",
                      nErr,
                      dvalues4,
                      dvalues8};
    const SwapCommand* c = nullptr;
    // A command longer than four characters cannot equal any name, so it falls through to the
    // report. The comparison ignores case.
    if (cmd.size() <= 4)
        for (const SwapCommand& s : kSwaps)
            if (lower(cmd) == s.name) c = &s;
    if (c == nullptr)
        return report(m, "100424.2301", "(/,' *** Case = \"',a,'\"  not supporetd ***',/,/)", core::Items(cmd));
    // Negative extents count as 0 and nM below 1 counts as 1, so the size is never negative.
    const std::array<int, 4> n{std::max(nI, 0), std::max(nJ, 0), std::max(nK, 0), std::max(nM, 1)};
    // LogDouble picks the double arrays, otherwise the float ones. The work span is cut to its
    // declared size, and a block larger than that goes through a temporary file.
    const bool failed = LogDouble
                            ? swap_block(m, Unit, *c, std::max(nVx, 0), n, V8,
                                         values8.first(std::min<std::size_t>(values8.size(), std::max(dvalues8, 0))))
                            : swap_block(m, Unit, *c, std::max(nVx, 0), n, V4,
                                         values4.first(std::min<std::size_t>(values4.size(), std::max(dvalues4, 0))));
    if (failed) return true;
    const bool moves_m = c->name == "ijmk" || c->name == "jkmi";
    // old holds the clamped nM, so a command that moves m hands on at least 1.
    const std::array<int, 4> old{nI, nJ, nK, n[3]};
    nI = old[static_cast<std::size_t>(c->from[0])];
    nJ = old[static_cast<std::size_t>(c->from[1])];
    nK = old[static_cast<std::size_t>(c->from[2])];
    // The other eight commands have from[3] == 3 and leave nM as it was passed.
    if (moves_m) nM = old[static_cast<std::size_t>(c->from[3])];
    return false;
}

// Works like GridManSwap but mirrors one direction, so the extents are inputs only. Case 0 does
// nothing and returns false.
bool GridManInv(UnitList units, int Case, int Unit, bool LogDouble, int nVx, int nI, int nJ, int nK, int nM,
                std::span<double> V8, std::span<float> V4, int& nErr, int dvalues4, std::span<float> values4,
                int dvalues8, std::span<double> values8) {
    if (Case == 0) return false;
    const BlockMove m{units,
                      "Fun.\"GridManInv\"",
                      "gridmaninv_0000.tmp ",
                      12,
                      {"100424.2103", "100424.2105", "100424.2102", "100424.2104"},
                      "Error opening",
                      nErr,
                      dvalues4,
                      dvalues8};
    if (Case < 1 || Case > 3)
        return report(m, "100424.2101", "(/,' *** Case =',i4,'  not supporetd ***',/,/)", core::Items(Case));
    const std::array<int, 4> n{std::max(nI, 0), std::max(nJ, 0), std::max(nK, 0), std::max(nM, 1)};
    return LogDouble ? inv_block(m, Unit, Case, std::max(nVx, 0), n, V8,
                                 values8.first(std::min<std::size_t>(values8.size(), std::max(dvalues8, 0))))
                     : inv_block(m, Unit, Case, std::max(nVx, 0), n, V4,
                                 values4.first(std::min<std::size_t>(values4.size(), std::max(dvalues4, 0))));
}

// Runs GridManSwap "ijmk" on block b1 alone, exchanging its k and m directions in place within
// Values8 or Values4. Returns false without moving anything when every block's nM is 1, or when b1
// is not one of the first nB blocks.
bool GridManSwapKM_b1b2(UnitList units, int dV, bool UseBlockNM, int b1, int b2, int Unit, bool LogDouble, int nK1,
                        int nK2, int& nIx, int& nJx, int nMx, int nB, std::span<const int> nI, std::span<const int> nJ,
                        std::span<const int> nK, std::span<const int> nM, std::span<double> Values8,
                        std::span<float> Values4, int& nErr, int dvalues4, std::span<float> values4, int dvalues8,
                        std::span<double> values8) {
    // nB is limited to the shortest extent list, so the lookups below stay inside all four.
    nB = std::clamp(nB, 0, static_cast<int>(std::min({nI.size(), nJ.size(), nK.size(), nM.size()})));
    if (std::all_of(nM.begin(), nM.begin() + nB, [](int x) { return x == 1; })) return false;
    if (b1 < 1 || b1 > nB) return false;
    // P is the 1-based first point of block b1: 1 plus the points of every earlier block. With
    // blocks of 2x2x1x1 and 3x1x1x1 points, block 3 starts at P = 8.
    long long P = 1;
    for (int b = 1; b < b1; ++b) {
        const auto q = static_cast<std::size_t>(b - 1);
        P += detail::product({nI[q], nJ[q], nK[q], nM[q]});
    }
    // The k extent is nK2 when b1 equals b2, otherwise nK1. The m extent is the block's own nM or
    // the common nMx.
    int k = b1 == b2 ? nK2 : nK1;
    int m = UseBlockNM ? nM[static_cast<std::size_t>(b1 - 1)] : nMx;
    // first is that point's value offset at dV values a point. from() starts a span there, clamped
    // to its size, so an offset past the end gives an empty span.
    const long long first = (P - 1) * dV;
    auto from = [&](auto values) {
        return values.subspan(std::min<std::size_t>(values.size(), static_cast<std::size_t>(std::max(first, 0LL))));
    };
    // GridManSwap exchanges the local copies k and m. nIx and nJx are passed through and keep
    // their values under "ijmk".
    if (GridManSwap(units, "ijmk", Unit, LogDouble, dV, nIx, nJx, k, m, from(Values8), from(Values4), nErr, dvalues4,
                    values4, dvalues8, values8)) {
        // A failure adds this routine's own header and names the call that failed.
        strings::WriteErrorN("110227.0135", units, nErr, 1, 1, "Fun.GridManSwapKM_b1b2");
        write_all(units, "(/,/,'*** Error in Fun.GridManSwapKM_b1b2() from ',a,/)", "Fun.GridManSwap()");
        return true;
    }
    return false;
}

}  // namespace zeview::grid
