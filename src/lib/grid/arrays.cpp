// arrays.cpp: the multi-block grid's arrays, the point index and the k-or-m rule of a grid.
#include <algorithm>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

namespace {
// Product of two sizes with negatives counted as 0, so a negative capacity gives an empty array
// rather than a conversion to a huge size.
std::size_t sz(long long a, long long b) {
    return static_cast<std::size_t>(std::max(0LL, a) * std::max(0LL, b));
}
}  // namespace

// Sizes every array from the capacities. Per-block counts and names take dB, variable names dV,
// and extra block data its count times dB. The value arrays take their variable count times their
// point capacity, variable fastest.
MultiBlockGrid::MultiBlockGrid(const GridCapacity& c)
    : cap(c),
      nI(sz(c.dB, 1)),
      nJ(sz(c.dB, 1)),
      nK(sz(c.dB, 1)),
      nM(sz(c.dB, 1)),
      VarNames(sz(c.dV, 1)),
      BlockNames(sz(c.dB, 1)),
      AddData4(sz(c.dR4, c.dB)),
      AddData8(sz(c.dR8, c.dB)),
      AddDataI(sz(c.dI4, c.dB)),
      BlockCH(sz(c.dCH, c.dB)),
      ValuesU(sz(c.dU, c.dIJKMi)),
      Values4(sz(c.dV, c.dIJKMs)),
      Values8(sz(c.dV, c.dIJKMd)) {}

// Counts past this are no counts of points that any array holds; they saturate here.
constexpr long long kMaxPoints = 1LL << 60;

// Points of block b (1-based): the product of its four counts, worked in double so large counts
// cannot overflow int, and capped at kMaxPoints. A block out of range, or with any count below 1,
// has 0; counts 10, 20, 1 and 3 give 600.
long long MultiBlockGrid::block_points(int b) const {
    const auto k = static_cast<std::size_t>(b - 1);
    if (b < 1 || k >= nI.size() || k >= nJ.size() || k >= nK.size() || k >= nM.size()) return 0;
    if (nI[k] < 1 || nJ[k] < 1 || nK[k] < 1 || nM[k] < 1) return 0;
    const double n = static_cast<double>(nI[k]) * nJ[k] * nK[k] * nM[k];
    return n >= static_cast<double>(kMaxPoints) ? kMaxPoints : static_cast<long long>(n);
}

// Points of blocks 1 to b − 1, capped after each addition, so block b's points are numbered from
// this sum plus 1; b ≤ 1 gives 0.
long long MultiBlockGrid::points_before(int b) const {
    long long p = 0;
    for (int c = 1; c < b; ++c) p = std::min(p + block_points(c), kMaxPoints);
    return p;
}

// Values are stored variable fastest: variable v of point p sits at (v − 1) + (p − 1)·dV, so dV =
// 3, v = 2, p = 4 reads element 10. LogDouble chooses the double or the float array, and an index
// past the array or past its point capacity reads as 0.
double MultiBlockGrid::value(int v, long long p) const {
    if (v < 1 || v > cap.dV || p < 1) return 0.0;
    const auto at = static_cast<std::size_t>((v - 1) + (p - 1) * cap.dV);
    if (LogDouble) return at < Values8.size() && p <= cap.dIJKMd ? Values8[at] : 0.0;
    return at < Values4.size() && p <= cap.dIJKMs ? Values4[at] : 0.0;
}

// 1-based point number with i fastest; the first count below 1 ends the sum, so with nJ < 1 the
// number is i alone. For nI = 4, nJ = 3, nK = 2, nM = 1, point (2, 3, 2, 1) is 2 + 2·4 + 1·12 =
// 22.
int n_ijkm(int i, int j, int k, int m, int nI, int nJ, int nK, int nM) {
    if (nI < 1) return 0;
    if (nJ < 1) return i;
    int r = i + (j - 1) * nI;
    if (nK < 1) return r;
    r += (k - 1) * nI * nJ;
    if (nM < 1) return r;
    return r + (m - 1) * nI * nJ * nK;
}

// Limits for a loop from first to last by step that visits 1..n, or n..1 when Reverse is set.
void SweepBounds(bool Reverse, int n, int& first, int& last, int& step) {
    first = Reverse ? n : 1;
    last = Reverse ? 1 : n;
    step = Reverse ? -1 : 1;
}

namespace {

// Writes block b's number and its four counts to every unit; b is 1-based and must lie within the
// spans.
void block_lines(UnitList units, int b, std::span<const int> nI, std::span<const int> nJ, std::span<const int> nK,
                 std::span<const int> nM) {
    const auto k = static_cast<std::size_t>(b - 1);
    detail::write_all(units,
                      "(/,'         b  =',i6,/,'      nI(b) =',i6,/,'      nJ(b) =',i6,/,'      nK(b) =',i6,/,"
                      "'      nM(b) =',i6,/)",
                      b, nI[k], nJ[k], nK[k], nM[k]);
}

// Picks the message by whether the trimmed type and name are empty and whether blocks mix k and m;
// with both empty nothing is written.
void kind_header(UnitList units, bool mixed, std::string_view type, std::string_view name) {
    const std::string t(detail::trim(type)), n(detail::trim(name));
    if (!t.empty() && !n.empty()) {
        if (mixed) {
            detail::write_all(units,
                              "(/,' *** Type \"',a,'\" does not support mixed nK(b)==|<>1 nM(b)<>|==1',"
                              "' between blocks ***\"',/,/,'  >>> FileName \"',a,'\"',/)",
                              t, n);
        } else {
            detail::write_all(units,
                              "(/,' *** nK(b) AND nM(b) <> 1 ***\"',/,/,'  >>> FileType \"',a,'\"',/,"
                              "'      FileName \"',a,'\"',/)",
                              t, n);
        }
    } else if (!t.empty()) {
        if (mixed) {
            detail::write_all(units,
                              "(/,' *** Not supported mixed nK(b)==|<>1 nM(b)<>|==1',' between blocks ***\"',/)");
        } else {
            detail::write_all(units, "(/,' *** nK(b) AND nM(b) <> 1 ***\"',/,/,'  >>> FileType \"',a,'\"',/)", t);
        }
    } else if (!n.empty()) {
        if (mixed) {
            detail::write_all(units,
                              "(/,' *** Not supported mixed nK(b)==|<>1 nM(b)<>|==1',' between blocks ***\"',/,/,"
                              "'  >>> FileName \"',a,'\"',/)",
                              n);
        } else {
            detail::write_all(units, "(/,' *** nK(b) AND nM(b) <> 1 ***\"',/,/,'      FileName \"',a,'\"',/)", n);
        }
    }
}

}  // namespace

// Checks that each block varies over k or over m but not both, and that all blocks choose alike,
// with block 1 setting the choice. It returns true after writing an error and false when the grid
// passes; nB is cut to the shortest span. nTx gets the largest count of the chosen index, and
// under k nTm gets the smallest, starting from the largest nK or nM of any block.
bool nK_XOR_nM(UnitList units, std::string_view FileType, std::string_view FileName, int nB, std::span<const int> nI,
               std::span<const int> nJ, std::span<const int> nK, std::span<const int> nM, bool& UsesK, int& nTx,
               int& nTm) {
    int count = 0;
    const std::string_view who = "Fun.\"nK_XOR_nM\"";
    nB = std::min<int>(nB, static_cast<int>(std::min({nI.size(), nJ.size(), nK.size(), nM.size()})));
    if (nB < 1) {
        nTx = 0;
        nTm = 0;
        strings::WriteProgErrorN("110127.1901", units, count, 1, 1, who);
        detail::write_all(units, "(/,' *** nB < 1 ***\"',/,/,'     nB =',i6,/)", nB);
        return true;
    }
    int G = 0;
    for (int b = 0; b < nB; ++b) G = std::max({G, nK[static_cast<std::size_t>(b)], nM[static_cast<std::size_t>(b)]});
    nTx = 0;
    nTm = G;
    // The grid uses k exactly when block 1 has nM = 1.
    UsesK = nM[0] == 1;
    auto both = [&](int b) {
        strings::WriteProgErrorN("110127.1536", units, count, 1, 1, who);
        kind_header(units, false, FileType, FileName);
        block_lines(units, b, nI, nJ, nK, nM);
        return true;
    };
    auto mixed = [&](int b) {
        strings::WriteProgErrorN("110127.1537", units, count, 1, 1, who);
        kind_header(units, true, FileType, FileName);
        block_lines(units, b - 1, nI, nJ, nK, nM);
        block_lines(units, b, nI, nJ, nK, nM);
        return true;
    };
    // Under m, block 1 with nK ≠ 1 varies over both.
    if (!UsesK && nK[0] != 1) return both(1);
    for (int b = 1; b <= nB; ++b) {
        const int k = nK[static_cast<std::size_t>(b - 1)], m = nM[static_cast<std::size_t>(b - 1)];
        if (b > 1) {
            // From block 2 on, a block that varies over the other index than block 1 is reported
            // as mixed along with its predecessor; one that varies over both is reported alone.
            if (UsesK && m != 1) return k != 1 ? both(b) : mixed(b);
            if (!UsesK && m != 1 && k != 1) return both(b);
            if (!UsesK && m == 1) return mixed(b);
        }
        if (UsesK) {
            nTx = std::max(nTx, k);
            nTm = std::min(nTm, k);
        } else {
            nTx = std::max(nTx, m);
            nTm = std::min(G, 1);
        }
    }
    // For nK = {5, 3} and nM = {1, 1}, k is used, nTx = 5, nTm = 3, and the check passes. Only a
    // largest count below 1 fails, and that listing names the blocks with nK < 1.
    if (nTx >= 1) return false;
    strings::WriteProgErrorN("110127.2126", units, count, 1, 1, who);
    detail::write_all(units,
                      "(/,' *** nTx=',i5,' < 1 ***',/,/,'     The number of time stpes (\"k\") in the following',/,"
                      "'     blocks is <=1:',/)",
                      nTx);
    for (int b = 1; b <= nB; ++b)
        if (nK[static_cast<std::size_t>(b - 1)] < 1)
            detail::write_all(units, "('Block:',i5,'    nT=nK(b)=,',i6)", b, nK[static_cast<std::size_t>(b - 1)]);
    return true;
}

}  // namespace zeview::grid
