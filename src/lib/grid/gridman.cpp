// gridman.cpp: GridManipulation, the grid tool run from a command file: one
// option line per pass, its data read and applied to the grid at once; Save
// writes the grid as it then is. Options here: time, lrgXYZ, ref, scale, zer, dxyz, rxyz,
// outvar, not_outblock, iNOT_outblock[_CS], Swap, Inv_, RenameVar (which ends the run), Save,
// Help, ijkmIED, the caller's own keyword and join.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::lower;
using detail::trim;
using detail::words_of;
using detail::write_all;

namespace {

// The largest FlagType_N accepted; also returned as FlagType_DIM.
constexpr int kFlagTypeDim = 19;
// Factor from degrees to radians for rxyz angles.
constexpr double kDegToRad = 0.017453292519943295;
constexpr std::string_view kWho = "Fun.\"GridManipulation\"";

// Option indices of FlagType_OK / FlagType_READ.
enum Option : int {
    // One-based indices into FlagType_OK and FlagType_READ. Index 5 has no option here.
    kTime = 1,
    kLrgXYZ = 2,
    kRef = 3,
    kScale = 4,
    kZer = 6,
    kDxyz = 7,
    kRxyz = 8,
    kOutVar = 9,
    kNotOutBlock = 10,
    kINotOutBlock = 11,
    kSwap = 12,
    kInv = 13,
    kRenameVar = 14,
    kSave = 15,
    kHelp = 16,
    kIjkmIED = 17,
    kJoin = 18,
};

// A record of the command file with the comment records before it passed over:
// left-adjusted, blanked from its first "!", cut at `width`, without its trailing
// blanks. True at the end of the file or on a read error.
bool next_line(int unit, std::size_t width, std::string& text) {
    // The buffer is filled with width blanks before the read. Trailing blanks are cut, so an
    // all-blank record becomes empty: find_last_not_of gives npos, and npos + 1 wraps to 0.
    text.assign(width, ' ');
    if (strings::SkipCommentLines_b(unit, -13, text)) return true;
    text.erase(text.find_last_not_of(' ') + 1);
    return false;
}

// A logical line: records ending with "+" continue on the next one.
bool split_line(UnitList units, int unit, std::size_t width, std::string& text) {
    // Same buffer handling as next_line, but ReadSplitLine joins the records that end with "+"
    // into one text.
    text.assign(width, ' ');
    int err = 0;
    if (strings::ReadSplitLine(units, unit, -13, "+", text, err)) return true;
    text.erase(text.find_last_not_of(' ') + 1);
    return false;
}


// Accepts an optional sign and 1 to 10 digits, nothing else. A lone sign, an empty word and "1.0"
// are refused. Capping the digit count keeps stoll within long long. Example: "-12" gives -12.
bool integer_word(std::string_view w, long long& x) {
    std::size_t k = (!w.empty() && (w[0] == '+' || w[0] == '-')) ? 1 : 0;
    if (k == w.size() || w.size() - k > 10) return false;
    for (std::size_t q = k; q < w.size(); ++q)
        if (!std::isdigit(static_cast<unsigned char>(w[q]))) return false;
    x = std::stoll(std::string(w));
    return true;
}

// x is reset first, and infinite or NaN readings are refused.
bool real_word(std::string_view w, double& x) {
    x = 0;
    return core::read_text(w, x) == core::IO_OK && std::isfinite(x);
}

// Every number of a text, rounded to the nearest integer; false when there are
// more than `most` (the list itself has room for every number a text can hold).
bool numbers_of(std::string_view t, int most, std::vector<int>& out) {
    // The whole buffer is offered to the reader. When more than most numbers are found, false is
    // returned and out is left unchanged.
    std::vector<int> all(t.size() + 1);
    int n = 0;
    strings::getinums_liut(t, 1, static_cast<int>(all.size()), n, all);
    if (n > most) return false;
    out.assign(all.begin(), all.begin() + n);
    return true;
}

// The typed values of a block line "b1[:b2] values", read as `types` says into at most
// `most` places of each kind. The types are written in lower case, so that a line may end
// before the types do (the values it leaves out read as 0).
struct BlockValues {
    std::vector<std::string> C;
    std::vector<int> I;
    // A plain bool array, because std::vector<bool> stores packed bits and cannot give the
    // std::span<bool> the reader takes.
    std::unique_ptr<bool[]> L;
    std::vector<double> R;
    int NC = 0, NI = 0, NL = 0, NR = 0, NTot = 0, b1 = 0, b2 = 0;
    // Every list has at least one slot, even when most is 0 or negative.
    explicit BlockValues(int most)
        : C(static_cast<std::size_t>(std::max(most, 1)), std::string(128, ' ')),
          I(C.size()),
          L(new bool[C.size()]()),
          R(C.size()) {}
    // True, after the reader's report, on a malformed line.
    bool read(UnitList units, int nB, std::string_view line, int most, std::string_view types) {
        // A copy, because the reader takes a modifiable string.
        std::string rec(line);
        return strings::ReadBlocksCILR0(units, nB, rec, most, types, C, NC, I, NI, std::span<bool>(L.get(), C.size()),
                                        NL, R, NR, NTot, b1, b2);
    }
};

// A heading of a step's report; the number of units the report lines then go
// to.
std::size_t WriteMarkIfN(UnitList units, bool Flag, std::string_view Text) {
    // Returning 0 when reporting is off turns the callers' loops over units[0..n) into no-ops. The
    // heading itself is written only when the text is not blank.
    if (!Flag) return 0;
    if (!trim(Text).empty()) write_all(units, "(/,' >>> ',a,/)", std::string(trim(Text)));
    return units.size();
}

// Whether an option line is the keyword: the whole line, or its first n
// characters when n > 0.
bool keyword_is(std::string_view line, std::string_view key, std::size_t n = 0) {
    // With n > 0, only the first n characters of line and key are compared by StringsEQnc, so text
    // after the keyword is allowed. Otherwise the whole line is compared.
    if (n > 0) return line.size() >= n && strings::StringsEQnc(line.substr(0, n), key.substr(0, n));
    return strings::StringsEQnc(line, key);
}

// State of one GridManipulation call: the request, the grid, the result and the error count by
// reference, the block count the steps work with, and the current option line.
struct Run {
    UnitList units;
    GridManRequest& rq;
    MultiBlockGrid& g;
    GridManResult& out;
    int& nErr;
    // Block removal and joining lower this count and write it back to g.nB and out.nBo.
    int nB = 0;
    std::string line;  // the option line

    // Value v (1-based) of point p (0-based), rows g.cap.dV apart. get and put choose the double
    // or single array by LogDouble, and put narrows through to_float.
    double& val(int v, long long p) { return g.Values8[static_cast<std::size_t>(v - 1 + p * g.cap.dV)]; }
    float& val4(int v, long long p) { return g.Values4[static_cast<std::size_t>(v - 1 + p * g.cap.dV)]; }
    double get(int v, long long p) { return g.LogDouble ? val(v, p) : static_cast<double>(val4(v, p)); }
    void put(int v, long long p, double x) {
        if (g.LogDouble) {
            val(v, p) = x;
        } else {
            val4(v, p) = detail::to_float(x);
        }
    }
    // The points of block b: first (0-based) and count, within the value array in
    // use.
    std::pair<long long, long long> points(int b) {
        // The block's points are clamped to what the value array holds. Example: held = 100 and a
        // block starting at 90 with 20 points gives (90, 10); a block starting past 100 gives a
        // count of 0.
        const long long held = g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs;
        const long long first = std::min(g.points_before(b), held);
        return {first, std::clamp<long long>(held - first, 0, g.block_points(b))};
    }

    // Sets ErrCode and returns true, which ends the run through pass.
    bool fail(int code, std::string_view stamp, std::string_view format, const core::Items& items) {
        strings::WriteErrorN(stamp, units, nErr, 1, 1, kWho);
        for (const int u : units) core::write_items(u, format, items);
        out.ErrCode = code;
        return true;
    }
    // A failure of a routine a step called: its name after the tool's error line.
    bool error_from(int code, std::string_view stamp, std::string_view routine) {
        return fail(code, stamp, "(/,/,'*** Error in Fun.\"GridManipulation\" from ',a,/)", core::Items(routine));
    }
    // Reports the bad data against the input file name; the step returns whatever InpDataErr
    // returns.
    bool data_error(std::string_view data) { return math::InpDataErr(units, trim(rq.InpFile), data, true, nErr); }

    // --- lrgXYZ
    bool lrgxyz() {
        // -1 stands for no limit until a record is read.
        double lrg = -1.0;
        std::string t;
        // End of file here is not an error: no limit is applied, and the next option read ends the
        // run.
        if (next_line(rq.io5, 512, t)) return false;  // nothing to read: no limit
        std::replace(t.begin(), t.end(), ',', ' ');
        const auto w = words_of(t);
        if (w.empty() || !real_word(w[0], lrg)) return data_error(line);
        // A zero or negative limit is ignored, as the help says.
        if (lrg <= 0.0) return false;
        const std::size_t n = WriteMarkIfN(units, rq.ReportON, "lrgXYZ");
        for (std::size_t k = 0; k < n; ++k) core::write(units[k], "(9x,' lrgXYZ = ',e16.6)", lrg);
        // Every variable of every held point goes through Min2R or Min2R4 with the limit, not only
        // the first three.
        for (int b = 1; b <= nB; ++b) {
            const auto [first, count] = points(b);
            for (long long p = first; p < first + count; ++p)
                for (int v = 1; v <= g.nV; ++v) {
                    if (g.LogDouble) {
                        val(v, p) = numeric::Min2R(val(v, p), lrg);
                    } else {
                        val4(v, p) = numeric::Min2R4(val4(v, p), detail::to_float(lrg));
                    }
                }
        }
        return false;
    }

    // --- zer, dxyz, rxyz: block lines up to a "." line
    template <class Store>
    bool block_lines(std::string_view types, int most, Store store) {
        // Reads block lines until one starting with ".". Each line's range is stored block by
        // block, starting at block 1 when b1 reads as 0 or less, so a later line overrides an
        // earlier one. End of file before the "." is a data error.
        std::string t;
        if (next_line(rq.io5, 512, t)) return data_error(line);
        BlockValues vals(most);
        while (t.empty() || t[0] != '.') {
            if (vals.read(units, nB, t, most, types)) return data_error(line);
            for (int b = std::max(vals.b1, 1); b <= vals.b2; ++b) store(b, vals);
            if (next_line(rq.io5, 512, t)) return data_error(line);
        }
        return false;
    }

    bool zer() {
        // Per block, six reals: three tolerances followed by three plane positions.
        std::vector<bool> on(static_cast<std::size_t>(nB), false);
        std::vector<std::array<double, 6>> tp(static_cast<std::size_t>(nB));
        if (block_lines("r5r", 6, [&](int b, const BlockValues& v) {
                on[static_cast<std::size_t>(b - 1)] = true;
                std::copy_n(v.R.begin(), 6, tp[static_cast<std::size_t>(b - 1)].begin());
            }))
            return true;
        // Only the first three variables, or fewer when the grid has fewer, are zeroed.
        const int n = std::min(g.nV, 3);
        for (int b = 1; b <= nB; ++b) {
            if (!on[static_cast<std::size_t>(b - 1)]) continue;
            const auto& z = tp[static_cast<std::size_t>(b - 1)];
            const auto [first, count] = points(b);
            for (long long p = first; p < first + count; ++p)
                for (int c = 1; c <= n; ++c) {
                    const double tol = z[static_cast<std::size_t>(c - 1)], plane = z[static_cast<std::size_t>(c + 2)];
                    // A value within tol of its plane is set to the plane; a negative tol never
                    // matches. Example: tol 0.001 and plane 0.0 turn 0.0004 into 0.0 and leave
                    // 0.002 as it is.
                    if (std::abs(get(c, p) - plane) <= tol) put(c, p, plane);
                }
        }
        return false;
    }

    // Per block, dV increments that default to 0. They are added to every variable up to nV, not
    // only to coordinates.
    bool dxyz() {
        std::vector<bool> on(static_cast<std::size_t>(nB), false);
        const int dV = g.cap.dV;
        std::vector<double> d(static_cast<std::size_t>(dV) * static_cast<std::size_t>(nB), 0.0);
        if (block_lines("r:", dV, [&](int b, const BlockValues& v) {
                on[static_cast<std::size_t>(b - 1)] = true;
                // A value the line does not give keeps what an earlier line of this
                // option set.
                std::copy_n(v.R.begin(), std::min(v.NR, dV), d.begin() + static_cast<long>(b - 1) * dV);
            }))
            return true;
        for (int b = 1; b <= nB; ++b) {
            if (!on[static_cast<std::size_t>(b - 1)]) continue;
            const auto [first, count] = points(b);
            for (long long p = first; p < first + count; ++p)
                for (int v = 1; v <= g.nV; ++v) {
                    const double inc = d[static_cast<std::size_t>((b - 1) * dV + v - 1)];
                    if (g.LogDouble) {
                        val(v, p) += inc;
                    } else {
                        val4(v, p) += detail::to_float(inc);
                    }
                }
        }
        return false;
    }

    // Per block, an axis sequence, three angles and a centre. A block whose stored sequence starts
    // with 0 is not turned.
    bool rxyz() {
        struct Turn {
            std::array<int, 3> seq{0, 0, 0};
            std::array<double, 3> ang{}, cen{};
        };
        std::vector<Turn> turn(static_cast<std::size_t>(nB));
        if (block_lines("iii6r", 9, [&](int b, const BlockValues& v) {
                Turn& t = turn[static_cast<std::size_t>(b - 1)];
                // A negative first sequence entry marks the angles as radians. Its sign is dropped
                // afterwards. Example: "-1 2 3 0.5 ..." gives 0.5 rad about axis 1 first.
                const double factor = v.I[0] < 0 ? 1.0 : kDegToRad;
                for (std::size_t k = 0; k < 3; ++k) {
                    t.seq[k] = v.I[k];
                    t.ang[k] = v.R[k] * factor;
                    t.cen[k] = v.R[3 + k];
                }
                t.seq[0] = std::abs(t.seq[0]);
            }))
            return true;
        // The sequences are checked before any block turns.
        for (const Turn& t : turn) {
            if (t.seq[0] == 0) continue;
            double xr = 0, yr = 0, zr = 0;
            if (math::EulerRotate1(units, t.seq, t.ang, t.cen, 0, 0, 0, xr, yr, zr)) {
                nErr = -1;
                return error_from(8053, "110309.1853", "Fun.EulerRotate1()");
            }
        }
        // A grid with fewer than two variables is left as it is.
        if (g.nV < 2) return false;
        for (int b = 1; b <= nB; ++b) {
            const Turn& t = turn[static_cast<std::size_t>(b - 1)];
            if (t.seq[0] == 0) continue;
            const auto [first, count] = points(b);
            for (long long p = first; p < first + count; ++p) {
                double xr = 0, yr = 0, zr = 0;
                // A 2-D grid passes 0 as z, and the z result is dropped.
                math::EulerRotate1(units, t.seq, t.ang, t.cen, get(1, p), get(2, p), g.nV >= 3 ? get(3, p) : 0.0, xr,
                                   yr, zr);
                put(1, p, xr);
                put(2, p, yr);
                if (g.nV >= 3) put(3, p, zr);
            }
        }
        return false;
    }

    // --- outvar
    bool outvar() {
        // One record of output positions, at most dvaluesi of them. It needs 1 to nV positions,
        // none above nV. A list that is too long is reported with dvaluesi + 1 as its count.
        std::string t;
        if (next_line(rq.io5, 512, t)) return data_error(line);
        std::vector<int> num;
        const bool room = numbers_of(t, std::max(rq.dvaluesi, 0), num);
        const int c = static_cast<int>(num.size());
        // A position beyond nV has no place among the variables: refused like a
        // count beyond nV.
        const bool beyond = std::any_of(num.begin(), num.end(), [&](int o) { return o > g.nV; });
        if (!room || c == 0 || c > g.nV || beyond) {
            data_error(line);
            return fail(8002, "100423.2301",
                        "('  *** <>( 1 < nVar <= nVi ) *** ',/,' ',/,' ',a,i0,/,' "
                        "',a,i0,/,' ',/,' ')",
                        core::Items("    nVar ", room ? c : rq.dvaluesi + 1, "    nVi ", g.nV));
        }
        // Repeats are refused only among positive positions; zeros and negatives may repeat.
        for (int i = 0; i < c; ++i)
            for (int j = i + 1; j < c; ++j)
                if (num[static_cast<std::size_t>(i)] >= 1 &&
                    num[static_cast<std::size_t>(i)] == num[static_cast<std::size_t>(j)]) {
                    data_error(line);
                    return fail(8003, "100423.2303", "('  *** Repeated indices ) *** ',/,' ',/,' ',a,i0,/,' ',/,' ')",
                                core::Items("    var ", i + 1));
                }
        // A negative position counts as 0, which drops the variable. nVo counts the variables
        // kept.
        std::vector<int> OutVar(static_cast<std::size_t>(g.nV), 0);
        int nVo = 0;
        for (int v = 0; v < c; ++v) {
            OutVar[static_cast<std::size_t>(v)] = std::max(num[static_cast<std::size_t>(v)], 0);
            if (OutVar[static_cast<std::size_t>(v)] > 0) ++nVo;
        }
        out.nVo = nVo;
        // For each point, values are gathered by output position and then packed in position order
        // into rows 1..nVo, and the rows after nVo are zeroed. Example with 4,0,1,3: position 1
        // takes variable 3, position 3 variable 4 and position 4 variable 1. These land in rows 1,
        // 2 and 3, and row 4 becomes 0.
        std::vector<double> held(static_cast<std::size_t>(g.nV), 0.0);
        std::vector<bool> taken(static_cast<std::size_t>(g.nV), false);
        // Every block's points, capped at what the array holds.
        const long long npts =
            std::min(g.points_before(nB + 1), static_cast<long long>(g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs));
        for (long long p = 0; p < npts; ++p) {
            std::fill(taken.begin(), taken.end(), false);
            for (int v = 1; v <= g.nV; ++v) {
                const int o = OutVar[static_cast<std::size_t>(v - 1)];
                if (o < 1) continue;
                held[static_cast<std::size_t>(o - 1)] = get(v, p);
                taken[static_cast<std::size_t>(o - 1)] = true;
            }
            int q = 0;
            for (int o = 1; o <= g.nV; ++o)
                if (taken[static_cast<std::size_t>(o - 1)]) put(++q, p, held[static_cast<std::size_t>(o - 1)]);
            for (int v = nVo + 1; v <= g.nV; ++v) put(v, p, 0.0);
        }
        return false;
    }

    // --- block removal
    void remove_blocks(const std::vector<bool>& keep) {
        // Reports the blocks dropped, then packs the kept blocks in place. src walks every point
        // and dst only the kept ones, so dst never passes src and a forward copy keeps the data.
        // Integer values move with their points, dU apart.
        const std::size_t n = WriteMarkIfN(units, rq.ReportON, "Disconnecting blocks:");
        for (int b = 1; b <= nB; ++b) {
            if (keep[static_cast<std::size_t>(b - 1)]) continue;
            const std::string name(trim(g.BlockNames[static_cast<std::size_t>(b - 1)]));
            for (std::size_t k = 0; k < n; ++k) {
                if (name.empty()) {
                    core::write(units[k], "(9x,'Block(',i6,')')", b);
                } else {
                    core::write(units[k], "(9x,'Block(',i6,'): \"',a,'\"')", b, name);
                }
            }
        }
        const long long held = g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs;
        long long src = 0, dst = 0;
        int kept = 0;
        for (int b = 1; b <= nB; ++b) {
            const auto q = static_cast<std::size_t>(b - 1);
            const long long np = g.block_points(b);
            if (!keep[q]) {
                src += np;
                continue;
            }
            for (long long p = 0; p < np; ++p, ++src, ++dst) {
                // Points from held on are not in the array, so the rest of the block is not
                // copied.
                if (src >= held) break;
                for (int v = 1; v <= g.nV; ++v) put(v, dst, get(v, src));
                for (int u = 0; u < g.nU; ++u) {
                    const auto at = static_cast<std::size_t>(u + src * g.cap.dU),
                               to = static_cast<std::size_t>(u + dst * g.cap.dU);
                    if (at < g.ValuesU.size() && to < g.ValuesU.size()) g.ValuesU[to] = g.ValuesU[at];
                }
            }
            // The block table is packed in the same order. The freed entries are zeroed and their
            // names blanked at their old length.
            const auto to = static_cast<std::size_t>(kept++);
            g.nI[to] = g.nI[q];
            g.nJ[to] = g.nJ[q];
            g.nK[to] = g.nK[q];
            g.nM[to] = g.nM[q];
            g.BlockNames[to] = g.BlockNames[q];
        }
        for (int b = kept; b < nB; ++b) {
            const auto q = static_cast<std::size_t>(b);
            g.nI[q] = g.nJ[q] = g.nK[q] = g.nM[q] = 0;
            g.BlockNames[q] = std::string(g.BlockNames[q].size(), ' ');
        }
        // The stored point count becomes the kept points, capped at held.
        const long long points = std::min(dst, held);
        if (g.LogDouble) {
            g.nIJKMd = static_cast<int>(points);
        } else {
            g.nIJKMs = static_cast<int>(points);
        }
        nB = kept;
        g.nB = kept;
        out.nBo = kept;
    }

    // One logical line of block numbers, with "+" continuing it. GridManInpBlocks clears the keep
    // flags of the listed blocks and ranges.
    bool not_outblock() {
        std::string t;
        if (split_line(units, rq.io5, 512, t)) return data_error(line);
        std::vector<int> num;
        if (!numbers_of(t, std::max(rq.dvaluesi, 0), num)) return data_error(line);
        std::vector<bool> keep(static_cast<std::size_t>(nB), true);
        if (GridManInpBlocks(units, line, nB, rq.dvaluesi, static_cast<int>(num.size()), num, keep, nErr))
            return error_from(8026, "100425.1626", "Fun.GridManInpBlocks");
        remove_blocks(keep);
        return false;
    }

    // case_free is false only for the _CS form. Each line up to "eNOT_outblock" is a pattern with
    // "#" and "*" wildcards, matched against the names of the first nB blocks. A pattern that
    // matches no block is an error.
    bool inot_outblock(bool case_free) {
        std::vector<bool> keep(static_cast<std::size_t>(nB), true);
        std::vector<std::string> names(g.BlockNames.begin(), g.BlockNames.begin() + nB);
        std::vector<int> found(static_cast<std::size_t>(std::max(nB, 1)), 0);
        bool any = false;
        std::string t;
        for (;;) {
            if (next_line(rq.io5, 256, t)) return data_error(line);
            if (strings::StringsEQnc(trim(t), "eNOT_outblock")) break;
            int nFound = 0;
            const std::string pattern(trim(t));
            if (!strings::CountWCMatches("#", "*", case_free, pattern, names, found, nFound) || nFound < 1)
                return fail(8024, "100616.2011", "(/,/,' >>> Block Name = \"',a,'\" is not a block name',/)",
                            core::Items(pattern));
            // found holds 1-based block numbers. Blocks are removed only once, after the
            // terminator, so every line refers to the numbering the grid had when the option
            // started.
            for (int k = 0; k < nFound; ++k)
                keep[static_cast<std::size_t>(found[static_cast<std::size_t>(k)] - 1)] = false;
            any = true;
        }
        if (any) remove_blocks(keep);
        return false;
    }

    // --- ref
    bool ref() {
        // Reads one record: the block as a number or a name, then i, j and three YES/NO words.
        std::string t;
        if (next_line(rq.io5, 512, t)) return data_error(line);
        std::replace(t.begin(), t.end(), ',', ' ');
        auto w = words_of(t);
        long long b = 0;
        if (w.empty()) return data_error(line);
        // A first word that is not an integer is a name. Quotes are blanked, and the name is
        // compared with each trimmed block name; the first equal one is taken. Example: "7" in
        // quotes is not an integer word, so it is looked up as the name 7.
        if (!integer_word(w[0], b)) {
            std::replace(t.begin(), t.end(), '"', ' ');
            w = words_of(t);
            const std::string name = w.empty() ? std::string() : w[0];
            b = 0;
            for (int q = 1; q <= nB && b == 0; ++q)
                if (trim(g.BlockNames[static_cast<std::size_t>(q - 1)]) == name) b = q;
            if (b == 0) {
                for (const int u : units) {
                    core::write_line(u, "");
                    core::write_line(u, "<*> BLOCK NAME NOT FOUND: \"" + name + "\"");
                }
                return data_error(line);
            }
        }
        // fail records ErrCode 8033, and the data error's result is returned.
        if (b < 1 || b > nB) {
            fail(8033, "100423.2333", "(/,' *** <>(0 < b_ref <= nB) ***',/,/,'     b_ref =',i6,/,'     nB    =',i6,/)",
                 core::Items(static_cast<int>(std::clamp<long long>(b, -99999, 999999)), nB));
            return data_error(line);
        }
        long long i_ref = 0, j_ref = 0;
        if (w.size() < 3 || !integer_word(w[1], i_ref) || !integer_word(w[2], j_ref)) return data_error(line);
        std::array<bool, 3> fix{};
        // Each word is lower-cased. A word containing "yes" fixes the coordinate; otherwise it
        // must contain "no". A missing word is an error.
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string word = w.size() > 3 + c ? lower(w[3 + c]) : std::string();
            if (word.find("yes") != std::string::npos) {
                fix[c] = true;
            } else if (word.find("no") == std::string::npos) {
                return data_error("xyz_fix(:)");
            }
        }
        // Nothing fixed means nothing to move: success.
        if (!fix[0] && !fix[1] && !fix[2]) return false;
        const auto qb = static_cast<std::size_t>(b - 1);
        const int nIb = g.nI[qb], nJb = g.nJ[qb];
        // 0 selects the last node, and a negative value counts back from it with a floor of 1.
        // Example: nI = 10 and i_ref = -3 give 7.
        const long long i = i_ref == 0 ? nIb : i_ref < 0 ? std::max<long long>(nIb + i_ref, 1) : i_ref;
        const long long j = j_ref == 0 ? nJb : j_ref < 0 ? std::max<long long>(nJb + j_ref, 1) : j_ref;
        const std::size_t n = WriteMarkIfN(units, rq.ReportON, "Reference Node ON:");
        const std::string bname(trim(g.BlockNames[qb]));
        for (std::size_t u = 0; u < n; ++u) {
            if (bname.empty()) {
                core::write(units[u], "(9x,'Block(',i5,'), Node i,j =',i5,',',i6)", static_cast<int>(b), i, j);
            } else {
                core::write(units[u], "(9x,'Block(',i5,'): ',a,', Node i,j =',i6,',',i5)", static_cast<int>(b), bname,
                            i, j);
            }
        }
        bool UsesK = false;
        int nTx = 0, nTm = 0;
        // UsesK tells whether the levels are counted in k or in m.
        if (nK_XOR_nM(units, "", "", nB, g.nI, g.nJ, g.nK, g.nM, UsesK, nTx, nTm)) {
            nErr = -1;
            return error_from(8038, "110127.1538", "Fun.nK_XOR_nM()");
        }
        auto levels = [&](int q) {
            return UsesK ? g.nK[static_cast<std::size_t>(q - 1)] : g.nM[static_cast<std::size_t>(q - 1)];
        };
        // A node outside its block, a level the reference block lacks, a coordinate the grid
        // does not have: no reference to move by.
        bool beyond = i > nIb || j > nJb;
        for (int q = 1; q <= nB; ++q) beyond = beyond || levels(q) > levels(static_cast<int>(b));
        for (int c = 0; c < 3; ++c) beyond = beyond || (fix[static_cast<std::size_t>(c)] && c + 1 > g.nV);
        if (beyond) {
            write_all(units,
                      "(' ERR??? - ref: node',i6,',',i6,' of block',i6,' is no reference for every level and fixed "
                      "coordinate of the grid')",
                      static_cast<int>(std::min<long long>(i, INT_MAX)),
                      static_cast<int>(std::min<long long>(j, INT_MAX)), static_cast<int>(b));
            return data_error(line);
        }
        // The 0-based point of node (i, j) on level lev of block b, with nIb×nJb points per level.
        const long long plane_b = static_cast<long long>(nIb) * nJb;
        auto R = [&](int lev) {
            return g.points_before(static_cast<int>(b)) + (lev - 1) * plane_b + (j - 1) * nIb + i - 1;
        };
        const long long held = g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs;
        // Each level of each block is shifted by the reference node's values on the same level.
        // The reference node itself is skipped, because later blocks still read their offsets from
        // it. It is zeroed only after every block has been shifted.
        for (int q = 1; q <= nB; ++q) {
            const long long plane =
                static_cast<long long>(g.nI[static_cast<std::size_t>(q - 1)]) * g.nJ[static_cast<std::size_t>(q - 1)];
            for (int lev = 1; lev <= levels(q); ++lev) {
                const long long r = R(lev);
                // A reference point outside the held values leaves that level unshifted.
                if (r >= held) continue;
                std::array<double, 3> off{};
                for (int c = 1; c <= 3; ++c)
                    if (fix[static_cast<std::size_t>(c - 1)]) off[static_cast<std::size_t>(c - 1)] = get(c, r);
                const long long first = g.points_before(q) + (lev - 1) * plane;
                for (long long p = first; p < std::min(first + plane, held); ++p) {
                    if (p == r) continue;
                    for (int c = 1; c <= 3; ++c)
                        if (fix[static_cast<std::size_t>(c - 1)])
                            put(c, p, get(c, p) - off[static_cast<std::size_t>(c - 1)]);
                }
            }
        }
        for (int lev = 1; lev <= levels(static_cast<int>(b)); ++lev)
            for (int c = 1; c <= 3; ++c)
                if (fix[static_cast<std::size_t>(c - 1)] && R(lev) < held) put(c, R(lev), 0.0);
        return false;
    }

    // --- scale
    // One scale word: "/" asks for the reciprocal, "*" an ordinary factor, a trailing ":"
    // repeats the value for the variables after it. False when the rest is not a real.
    static bool scale_word(std::string w, double& x, bool& recip, bool& repeat) {
        // "/" asks for the reciprocal and "*" is dropped. A trailing ":" asks for the value to be
        // repeated for the remaining variables. Example: "/3.0:" gives x = 3, recip and repeat.
        recip = !w.empty() && w[0] == '/';
        if (!w.empty() && (w[0] == '/' || w[0] == '*')) w.erase(0, 1);
        repeat = !w.empty() && w.back() == ':';
        if (repeat) w.pop_back();
        int err = 0;
        x = strings::TxtToR8(w, err);
        return err == 0;
    }

    // sclG holds the global scales, default 1. sclB holds dV scales per block, with col(b)
    // pointing at block b's column.
    bool scale() {
        const int nV = g.nV, dV = g.cap.dV;
        std::vector<bool> on(static_cast<std::size_t>(nB), false);
        std::vector<double> sclG(static_cast<std::size_t>(std::max(nV, 0)), 1.0);
        std::vector<double> sclB(static_cast<std::size_t>(dV) * static_cast<std::size_t>(nB), 1.0);
        auto col = [&](int b) { return sclB.begin() + static_cast<long>(b - 1) * dV; };
        std::string t;
        // The first logical line must be present and not blank.
        if (split_line(units, rq.io5, 512, t) || detail::blank(t)) return data_error("Scales");
        std::replace(t.begin(), t.end(), ',', ' ');
        auto w = words_of(t);
        std::string head = w[0];
        if (head.size() > 1 && (head[0] == '/' || head[0] == '*')) head.erase(0, 1);
        if (head.size() > 1 && head.back() == ':') head.pop_back();
        int head_err = 0;
        (void)strings::TxtToR8(head, head_err);
        // The first line is global when its first word, without a leading "/" or "*" and a
        // trailing ":", reads as a real and is not ".". All blocks are then scaled.
        if (w[0] != "." && head_err == 0) {  // a global line: a block field never reads as a real
            std::fill(on.begin(), on.end(), true);
            // Words beyond nV are ignored, and variables without a word keep 1.0.
            for (int v = 1; v <= std::min<int>(nV, static_cast<int>(w.size())); ++v) {
                double x = 0;
                bool recip = false, repeat = false;
                if (!scale_word(w[static_cast<std::size_t>(v - 1)], x, recip, repeat)) return data_error(line);
                if (recip) {
                    // A divisor below 1e-20 in size is refused before 1.0 / x is taken.
                    if (std::abs(x) < 1e-20) {
                        for (const int u : units) core::write(u, "(a,g16.6)", " ERR.BELLOW: scaleG: ~ 0.0 -> ", x);
                        return data_error(line);
                    }
                    x = 1.0 / x;
                }
                sclG[static_cast<std::size_t>(v - 1)] = x;
                if (repeat) {
                    std::fill(sclG.begin() + v, sclG.end(), x);
                    break;
                }
            }
            // Every block's column starts from the global scales.
            for (int b = 1; b <= nB; ++b) std::copy(sclG.begin(), sclG.end(), col(b));
            if (split_line(units, rq.io5, 512, t) || detail::blank(t)) return data_error("Local Scales");
        }
        // Each block line's words are read as text and then parsed by scale_word.
        BlockValues vals(dV);
        for (;;) {
            std::replace(t.begin(), t.end(), ',', ' ');
            w = words_of(t);
            if (!w.empty() && w[0] == ".") break;
            // The block field, then every value word as text.
            if (vals.read(units, nB, t, dV, "c:") || vals.NC < 1) return data_error("Local Scales");
            const int b1 = vals.b1, b2 = vals.b2;
            for (int v = 1; v <= std::min(nV, vals.NC); ++v) {
                double x = 0;
                bool recip = false, repeat = false;
                if (!scale_word(std::string(trim(vals.C[static_cast<std::size_t>(v - 1)])), x, recip, repeat))
                    return data_error(line);
                if (recip) {
                    if (std::abs(x) < 1e-20) {
                        for (const int u : units)
                            core::write(u, "(a,2i6,e16.6)", "ERR.BELLOW scale(b:,v:): ~ 0.0 -> Blk,v,Scl=", b1, v, x);
                        return data_error(line);
                    }
                    x = 1.0 / x;
                }
                *(col(b1) + (v - 1)) = x;
                if (repeat) {
                    std::fill(col(b1) + v, col(b1) + nV, x);
                    break;
                }
            }
            for (int b = b1 + 1; b <= b2; ++b) std::copy(col(b1), col(b1) + nV, col(b));
            for (int b = b1; b <= b2; ++b) on[static_cast<std::size_t>(b - 1)] = true;
            // End of file before the "." line is a data error.
            if (split_line(units, rq.io5, 512, t)) return data_error("Local Scales");
        }
        // Only blocks given a global or block line are multiplied, each by its own column.
        for (int b = 1; b <= nB; ++b) {
            if (!on[static_cast<std::size_t>(b - 1)]) continue;
            const auto [first, count] = points(b);
            for (long long p = first; p < first + count; ++p)
                for (int v = 1; v <= nV; ++v) {
                    const double f = *(col(b) + (v - 1));
                    if (g.LogDouble) {
                        val(v, p) *= f;
                    } else {
                        val4(v, p) *= detail::to_float(f);
                    }
                }
        }
        return false;
    }

    // --- work arrays of the swaps, inversions and joins (the sizes the caller declared)
    std::vector<double> w8;
    std::vector<float> w4;
    // Sized to the caller's declared work sizes (negatives count as 0), only for the precision in
    // use.
    void work_arrays() {
        if (g.LogDouble) {
            w8.resize(static_cast<std::size_t>(std::max(rq.dvalues8, 0)));
        } else {
            w4.resize(static_cast<std::size_t>(std::max(rq.dvalues4, 0)));
        }
    }
    // The values of the array in use from the first point of block b on.
    template <class Real>
    static std::span<Real> from_point(std::vector<Real>& a, long long p0, int dV) {
        // The offset is clamped to the array size, so a block beyond the array gives an empty
        // span.
        const auto at = static_cast<std::size_t>(std::clamp<long long>(p0 * dV, 0, static_cast<long long>(a.size())));
        return std::span<Real>(a).subspan(at);
    }
    std::span<double> v8(int b) { return from_point(g.Values8, g.points_before(b), g.cap.dV); }
    std::span<float> v4(int b) { return from_point(g.Values4, g.points_before(b), g.cap.dV); }

    // A re-ordering of block b's real values, and of its integer values when the grid has
    // them (an image in double precision moved the same way, so both stay with their
    // points). `op` takes the precision, rows, the extents and the two value spans.
    template <class Op>
    bool reorder(int b, Op op) {
        // When the grid has integer values, the block's integers are copied into a double image
        // with dU rows. They go through the same op and are copied back as ints. The integer pass
        // runs on a copy of the extents, so only the real pass updates the block's extents.
        const auto q = static_cast<std::size_t>(b - 1);
        std::array<int, 4> n{g.nI[q], g.nJ[q], g.nK[q], g.nM[q]};
        if (g.nU > 0) {
            const long long p0 = g.points_before(b), np = g.block_points(b);
            const long long dU = g.cap.dU;
            const long long first = std::clamp<long long>(p0 * dU, 0, static_cast<long long>(g.ValuesU.size()));
            const long long count =
                std::clamp<long long>(np * dU, 0, static_cast<long long>(g.ValuesU.size()) - first);
            std::vector<double> image(static_cast<std::size_t>(count));
            for (long long k = 0; k < count; ++k)
                image[static_cast<std::size_t>(k)] = g.ValuesU[static_cast<std::size_t>(first + k)];
            std::vector<double> scratch(image.size());
            std::array<int, 4> m = n;
            if (op(true, g.cap.dU, m, std::span<double>(image), std::span<float>(), std::span<double>(scratch)))
                return true;
            for (long long k = 0; k < count; ++k)
                g.ValuesU[static_cast<std::size_t>(first + k)] = static_cast<int>(image[static_cast<std::size_t>(k)]);
        }
        work_arrays();
        if (op(g.LogDouble, g.cap.dV, n, v8(b), v4(b), std::span<double>(w8))) return true;
        g.nI[q] = n[0];
        g.nJ[q] = n[1];
        g.nK[q] = n[2];
        g.nM[q] = n[3];
        return false;
    }

    // --- Swap
    bool swap() {
        // e marks where the block number after "Swap" ends. At 4 or less there is none, and the
        // commands from column 4 apply to every block. Otherwise columns 4 to e are the block
        // number and the commands follow.
        int e = 0, f = 0;
        strings::TxtScanIsZero(1, line, f, e);
        std::vector<std::string> cmd(static_cast<std::size_t>(nB));
        auto append = [&](int b, std::string_view rest) {
            const std::string r(trim(rest));
            if (r.empty()) return;
            std::string& c = cmd[static_cast<std::size_t>(b - 1)];
            c += c.empty() ? r : " " + r;
        };
        const std::string_view whole(line);
        const std::string_view rest = whole.substr(std::min(whole.size(), static_cast<std::size_t>(e)));
        if (e <= 4) {
            for (int b = 1; b <= nB; ++b) append(b, whole.substr(std::min<std::size_t>(4, whole.size())));
        } else {
            int b = 0;
            if (strings::TxtToIntC_c(std::string_view(line).substr(4, static_cast<std::size_t>(e - 4)), b))
                return data_error(line);
            // Counted back from the blocks the grid has now, as every block number of the tool.
            if (b <= 0) b = std::max(1, nB + b);
            if (b > nB) {
                write_all(units, "(a,2i6)", " ERR.BELLOW b:> nBi:-> ", b, nB);
                return data_error(line);
            }
            append(b, rest);
        }
        // A block's commands run left to right. Each goes through reorder, so the next one sees
        // the extents the previous one left.
        for (int b = 1; b <= nB; ++b) {
            for (const std::string& w : words_of(cmd[static_cast<std::size_t>(b - 1)])) {
                const bool failed = reorder(b, [&](bool dbl, int rows, std::array<int, 4>& n, std::span<double> V8,
                                                   std::span<float> V4, std::span<double> work) {
                    return GridManSwap(units, w, rq.io6, dbl, rows, n[0], n[1], n[2], n[3], V8, V4, nErr,
                                       static_cast<int>(w4.size()), std::span<float>(w4),
                                       static_cast<int>(work.size()), work);
                });
                if (failed)
                    return error_from(8035, "100424.2335", "Fun.GridManSwap");
            }
        }
        return false;
    }

    // --- Inv_
    bool inv() {
        // Each of the three words is searched for in a copy of the line. The text left in t
        // afterwards is read as the block number.
        std::string t = line;
        std::array<bool, 3> found{};
        const std::array<std::string_view, 3> word{"Inv_i", "Inv_j", "Inv_k"};
        for (std::size_t n = 0; n < 3; ++n) {
            int pos = 0;
            found[n] = strings::CmpWordC(true, word[n], t, pos);
        }
        int b1 = 1, b2 = nB;
        if (!detail::blank(t)) {
            int ierr = 0;
            const int b = strings::TxtToIntC_b(trim(t), ierr);
            if (ierr != 0) return data_error(line);
            if (b > nB) {
                write_all(units, "(a,2i6)", " ERR.BELLOW b:> nBi:-> ", b, nB);
                return data_error(line);
            }
            // A block number must name a block: none counts back from the end here.
            if (b < 1) {
                write_all(units, "(' ERR??? - Inv_: block',i6,' is no block of the grid (1 to',i6,')')", b, nB);
                return data_error(line);
            }
            b1 = b2 = b;
        }
        // Inversions always run in the order i, j, k, whatever order the line gives, on one block
        // or on all of them.
        for (int n = 1; n <= 3; ++n) {
            if (!found[static_cast<std::size_t>(n - 1)]) continue;
            for (int b = b1; b <= b2; ++b) {
                const bool failed = reorder(b, [&](bool dbl, int rows, std::array<int, 4>& e, std::span<double> V8,
                                                   std::span<float> V4, std::span<double> work) {
                    return GridManInv(units, n, rq.io6, dbl, rows, e[0], e[1], e[2], e[3], V8, V4, nErr,
                                      static_cast<int>(w4.size()), std::span<float>(w4),
                                      static_cast<int>(work.size()), work);
                });
                if (failed)
                    return error_from(8036, "100424.2336", "Fun.GridManInv");
            }
        }
        return false;
    }

    // --- time
    bool time() {
        // At end of file no values are read, so the defaults give all levels with step 1.
        int TimeIni = 0, TimeEnd = 0, TimePrn = 0;
        std::string t(512, ' ');
        if (!strings::SkipCommentLines_b(rq.io5, -13, t)) {
            if (core::read_text(t, TimeIni, TimeEnd, TimePrn) != core::IO_OK) return data_error(line);
        }
        TimePrn = std::max(TimePrn, 1);
        TimeIni = std::max(TimeIni, 1);
        if (TimeEnd > 0 && TimeEnd < TimeIni) {
            strings::WriteTxtIfN(true, units, 9, "TimeEnd<TimeIni", 1, 1);
            return data_error(line);
        }
        bool UsesK = false;
        int nTx = 0, nTm = 0;
        if (nK_XOR_nM(units, "", "", nB, g.nI, g.nJ, g.nK, g.nM, UsesK, nTx, nTm)) {
            nErr = -1;
            return error_from(8038, "110127.1538", "Fun.nK_XOR_nM()");
        }
        // A grid with its levels in m is handled as one with them in k for the step.
        std::vector<int>& levels = UsesK ? g.nK : g.nM;
        std::vector<int>& other = UsesK ? g.nM : g.nK;
        long long K1 = 999999999, K2 = 999999999;
        for (int b = 1; b <= nB; ++b) {
            const int nT = levels[static_cast<std::size_t>(b - 1)];
            // A TimeEnd of 0 or less is resolved on the first block's level count. The result is
            // at least TimeIni and so positive, and later blocks keep it.
            if (TimeEnd <= 0) {
                const long long end = static_cast<long long>(TimeEnd) + nT;
                TimeEnd = static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
                if (TimeEnd < TimeIni) TimeEnd = TimeIni;
            }
            // K1 and K2 are the smallest over all blocks. Example: blocks with 50 and 30 levels,
            // TimeIni 1 and TimeEnd 40 give K1 = 1 and K2 = 30.
            K1 = std::min<long long>(K1, std::max(1, std::min(TimeIni, nT)));
            K2 = std::min<long long>(K2, std::min(nT, TimeEnd));
        }
        // The step is capped at the span plus one. Example: K1 = 1, K2 = 30 and TimePrn 100 give
        // dT = 30, so only level 1 is kept.
        const long long dT = std::min<long long>(TimePrn, std::max<long long>(K2 - K1, 0) + 1);
        if (K2 < K1) strings::HitErrStopMsg("100428.1300", "Fun.GridManipulation", "k2<k1");
        const std::size_t nrep = WriteMarkIfN(units, rq.ReportON, "Time ON:");
        for (std::size_t u = 0; u < nrep; ++u)
            core::write(units[u], "('  TimeIni,TimeEnd,dTime',3i5)", TimeIni, TimeEnd, static_cast<int>(dT));
        // The number of kept levels. Example: K1 = 1, K2 = 30 and dT = 10 give (30 + 10 - 1) / 10
        // = 3, which keeps levels 1, 11 and 21.
        const long long n = (K2 + dT - K1) / dT;
        const long long held = g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs;
        long long w = 0, P = 0;
        for (int b = 1; b <= nB; ++b) {
            const auto q = static_cast<std::size_t>(b - 1);
            const long long plane = static_cast<long long>(g.nI[q]) * g.nJ[q] * std::max(other[q], 1);
            // Kept levels are copied down from each block's old start P. Kept levels come in order
            // and never before their source, so w never passes the source.
            for (long long l = 0; l < n; ++l) {
                const long long src0 = P + (K1 - 1 + l * dT) * plane;
                for (long long p = 0; p < plane; ++p, ++w) {
                    const long long src = src0 + p;
                    if (src >= held) continue;
                    for (int v = 1; v <= g.nV; ++v) put(v, w, get(v, src));
                    for (int u = 0; u < g.nU; ++u) {
                        const auto from = static_cast<std::size_t>(u + src * g.cap.dU),
                                   to = static_cast<std::size_t>(u + w * g.cap.dU);
                        if (from < g.ValuesU.size() && to < g.ValuesU.size()) g.ValuesU[to] = g.ValuesU[from];
                    }
                }
            }
            // P moves by the block's old level count before that count is replaced by n.
            P += plane * levels[q];
            levels[q] = static_cast<int>(n);
        }
        const int kept = static_cast<int>(std::min(w, held));
        if (g.LogDouble) {
            g.nIJKMd = kept;
        } else {
            g.nIJKMs = kept;
        }
        return false;
    }

    // --- Help
    bool help() {
        // The text after the four letters of "Help" is the argument. If GridManHelp printed
        // something, the pass succeeds; otherwise the option is reported as unsupported.
        if (!detail::GridManHelp(units, line.size() > 4 ? std::string_view(line).substr(4) : std::string_view()))
            return false;
        for (const int u : units) {
            core::write_line(u, "*** Help option not supported ***");
            core::write_line(u, std::string(trim(line)));
        }
        return data_error(line);
    }

    // --- join
    int join_b1 = 0, join_b2 = 0;
    using Done = std::optional<bool>;  // empty to go on, else the command's result

    // One join: the request, the two blocks' places and the joined block's sizes.
    struct Joining {
        // P1 and P2 are the blocks' 1-based first points, S1 and S2 their point counts and L1 and
        // L2 their last points. T is the whole grid's point count. N is the joined slab count, and
        // levels marks m levels to swap around the merge.
        double eps = 0;
        int JnStyle = 0, Case1 = 0, Case2 = 0;
        int b1 = 0, b2 = 0;
        std::string JoinName;
        long long P1 = 0, S1 = 0, L1 = 0, P2 = 0, S2 = 0, L2 = 0, T = 0, dV = 0;
        JoinFaces jf;
        int nIa = 0, nJa = 0, N = 0, nMmin = 0;
        bool levels = false;
        int ni = 0, nj = 0, nk = 0, nm = 0;  // the joined block in grid 1's index order
    };

    // The request read and checked, the blocks reported and their numbers made positive.
    Done join_request(Joining& j) {
        std::string rest = line.size() > 4 ? line.substr(4) : std::string();
        // The order is eps, style, block 1, face 1, block 2, face 2. Example: "join 1.0E-6, 3,
        // 2,2, 5,1".
        if (core::read_text(rest, j.eps, j.JnStyle, j.b1, j.Case1, j.b2, j.Case2) != core::IO_OK)
            return data_error(line);
        // A face code of 0 would join nothing: refused with the other codes.
        if (j.Case1 < 1 || j.Case1 > 6 || j.Case2 < 1 || j.Case2 > 6) {
            const bool first = j.Case1 < 1 || j.Case1 > 6;
            const std::string_view what = first ? "Join Case 1 unssupported =" : "Join Case 2 unssupported =";
            const std::string text = core::fmt("(a,1x,i0)", what, first ? j.Case1 : j.Case2);
            strings::WriteTxtIfN(true, units, 9, text, 1, 1);
            return data_error(line);
        }
        join_b1 = j.b1;
        join_b2 = j.b2;
        const std::size_t nrep = WriteMarkIfN(units, rq.ReportON, "Joining blocks:");
        for (std::size_t u = 0; u < nrep; ++u)
            for (const int b : {j.b1, j.b2}) {
                const bool named = b >= 1 && b <= nB;
                const std::string name(named ? trim(g.BlockNames[static_cast<std::size_t>(b - 1)])
                                             : std::string_view());
                if (name.empty()) {
                    core::write(units[u], "(9x,'Block(',i6,')')", b);
                } else {
                    core::write(units[u], "(9x,'Block(',i6,'): \"',a,'\"')", b, name);
                }
            }
        // 0 selects the last block and a negative number counts back, with a floor of 1. Example:
        // with nB = 8, -1 selects 7.
        if (j.b1 <= 0) j.b1 = std::max(1, nB + j.b1);
        if (j.b2 <= 0) j.b2 = std::max(1, nB + j.b2);
        if (j.b1 > nB || j.b2 > nB)
            return fail(8046, "110225.1946",
                        "(/,' *** b1 OR b2 > nB) ***',/,/,'     b1 =',i6,/,'     b2 =',i6,/,'     nB =',i6,/,/,10x,"
                        "' >>>> Error in block-joining input',/)",
                        core::Items(j.b1, j.b2, nB));
        return {};
    }

    // The joined block's name from the two blocks' names (unnamed blocks get theirs first).
    Done join_name(Joining& j) {
        // Joining a block with itself keeps its name.
        if (j.b1 == j.b2) return {};
        for (const int b : {j.b1, j.b2}) {
            std::string& name = g.BlockNames[static_cast<std::size_t>(b - 1)];
            if (!detail::blank(name)) continue;
            // Block, then the number in int(log10(b)) + 2 digits with leading zeros.
            const int digits = static_cast<int>(std::log10(static_cast<double>(b))) + 2;
            name = "Block" + core::fmt("(i0." + std::to_string(digits) + ")", b);
        }
        const auto q1 = static_cast<std::size_t>(j.b1 - 1), q2 = static_cast<std::size_t>(j.b2 - 1);
        // The joined name is the two trimmed names with "_+_" between them, refused when longer
        // than 128 characters.
        j.JoinName = std::string(trim(g.BlockNames[q1])) + "_+_" + std::string(trim(g.BlockNames[q2]));
        if (j.JoinName.size() > 128) return error_from(8045, "110225.1845", "Fun.CATtoWord1()");
        return {};
    }

    // The two blocks' places in the value array, and the whole grid within it.
    Done join_places(Joining& j) {
        j.P1 = g.points_before(j.b1) + 1;
        j.S1 = g.block_points(j.b1);
        j.L1 = j.P1 + j.S1 - 1;
        j.P2 = g.points_before(j.b2) + 1;
        j.S2 = g.block_points(j.b2);
        j.L2 = j.P2 + j.S2 - 1;
        j.T = g.points_before(nB + 1);
        j.dV = g.cap.dV;
        // The whole grid must fit both its value array and the int positions the move routines
        // take.
        if (j.T * j.dV > static_cast<long long>(g.LogDouble ? g.Values8.size() : g.Values4.size()) ||
            j.T * j.dV > INT_MAX) {
            write_all(units, "(' ERR??? - join: the grid of',i12,' points does not lie within its value array')",
                      j.T);
            return data_error(line);
        }
        return {};
    }

    // The two faces joined in place.
    Done join_faces(Joining& j) {
        const auto q1 = static_cast<std::size_t>(j.b1 - 1), q2 = static_cast<std::size_t>(j.b2 - 1);
        // GridManJoin works in place on spans starting at each block's first point. It rewrites
        // both blocks in slab order and sets their extents to slab sizes, and the work file is
        // deleted afterwards.
        work_arrays();
        int &nI1 = g.nI[q1], &nJ1 = g.nJ[q1], &nK1 = g.nK[q1], &nM1 = g.nM[q1];
        int &nI2 = g.nI[q2], &nJ2 = g.nJ[q2], &nK2 = g.nK[q2], &nM2 = g.nM[q2];
        if (GridManJoin(units, rq.io6, g.LogDouble, j.eps, true, j.JnStyle, j.Case1, g.cap.dV, g.nV, nI1, nJ1, nK1,
                        nM1, j.Case2, g.cap.dV, g.nV, nI2, nJ2, nK2, nM2, v8(j.b1), v4(j.b1), v8(j.b2), v4(j.b2), j.jf,
                        nErr, static_cast<int>(w4.size()), std::span<float>(w4), static_cast<int>(w8.size()),
                        std::span<double>(w8))) {
            nErr = -1;
            return error_from(8040, "110224.1840", "Fun.GridManJoin()");
        }
        j.nIa = j.jf.nIa;
        j.nJa = j.jf.nJa;
        // For a single block, nK1 already holds its slab count after GridManJoin. Two blocks share
        // their face, so it is counted once.
        j.N = j.b1 == j.b2 ? nK1 : j.jf.nSlab12;
        j.nMmin = j.jf.nMmin;
        // Any block with more than one m level makes the merge swap k and m around the moves.
        j.levels = std::any_of(g.nM.begin(), g.nM.begin() + nB, [](int m) { return std::max(m, 1) != 1; });
        return {};
    }

    // Before the merge each block with its slab index slowest (the m-levels both blocks keep),
    // after it the joined block back with m slowest; true at a failure.
    bool join_swap_km(const Joining& j, bool before) {
        // Before the merge: one call per block, with the other block and that block's slab count.
        // After it: one call over the joined block with its N slabs.
        if (before) {
            for (const auto& [b, o, slabs] :
                 {std::tuple{j.b1, j.b2, j.jf.nSlab1}, std::tuple{j.b2, j.b1, j.jf.nSlab2}}) {
                int i = j.nIa, jj = j.nJa;
                if (GridManSwapKM_b1b2(units, g.cap.dV, false, b, o, rq.io6, g.LogDouble, slabs, slabs, i, jj,
                                       j.nMmin, nB, g.nI, g.nJ, g.nK, g.nM, g.Values8, g.Values4, nErr,
                                       static_cast<int>(w4.size()), w4, static_cast<int>(w8.size()), w8))
                    return true;
            }
            return false;
        }
        int i = j.nIa, jj = j.nJa;
        return GridManSwapKM_b1b2(units, g.cap.dV, false, std::min(j.b1, j.b2), std::max(j.b1, j.b2), rq.io6,
                                  g.LogDouble, j.nMmin, j.nMmin, i, jj, j.N, nB, g.nI, g.nJ, g.nK, g.nM, g.Values8,
                                  g.Values4, nErr, static_cast<int>(w4.size()), w4, static_cast<int>(w8.size()), w8);
    }

    // Two blocks: the second block's values moved next to the first's, the rest after them.
    // Levels of one block beyond the other's are dropped with grid 1's joining face.
    Done join_merge(const Joining& j) {
        // Positions are counted in values, 1-based: point p spans (p-1)*dV+1 to p*dV. slab is the
        // points of one slab over the common levels. K1 is grid 1's points before its face. G2 is
        // grid 2's points on common levels, and cut2 is its points beyond them.
        if (j.b1 == j.b2) return {};
        auto km_fail = [&] { return error_from(8047, "110226.2347", "Fun.GridManSwapKM_b1b2()"); };
        const long long dV = j.dV;
        if (j.levels && join_swap_km(j, true)) return km_fail();
        const long long slab = static_cast<long long>(j.nIa) * j.nJa * j.nMmin;
        const long long K1 = slab * (j.jf.nSlab1 - 1), G2 = slab * j.jf.nSlab2, cut2 = j.S2 - G2;
        const int Dim = static_cast<int>(j.T * dV);
        auto I = [](long long x) { return static_cast<int>(x); };
        bool bad_move = false, bad_copy = false;
        auto move = [&](long long i1, long long i2, long long to) {
            bad_move = bad_move || (g.LogDouble ? numeric::Move_i1i2_TO_J_R(I(i1), I(i2), I(to), Dim, g.Values8)
                                                : numeric::Move_i1i2_TO_J_R4(I(i1), I(i2), I(to), Dim, g.Values4));
        };
        // Grid 2's levels beyond grid 1's go to the end first, out of the way.
        long long T = j.T, P1 = j.P1;
        // Grid 2's extra levels go to the end of the grid first, and the working total T shrinks
        // by them. When block 1 lies after block 2, its start moves back by the same amount.
        if (cut2 > 0) {
            move((j.P2 - 1 + G2) * dV + 1, j.L2 * dV, (T - cut2) * dV + 1);
            T -= cut2;
            if (j.b1 > j.b2) P1 -= cut2;
        }
        const long long A1 = (P1 - 1) * dV + 1, E1 = (P1 - 1 + j.S1) * dV, A2 = (j.P2 - 1) * dV + 1,
                        E2 = (j.P2 - 1 + G2) * dV;
        // Example: nIa = 4, nJa = 5, nMmin = 1 and nSlab1 = 3 give slab = 20 and K1 = 40, so X is
        // the first value of grid 1's 41st point.
        const long long X = A1 + K1 * dV;  // grid 1's joining face, and its levels beyond grid 2's
        // Block 2 after block 1: grid 2's values go to X, over grid 1's face, and the grid after
        // them is copied down behind the joined block. Block 2 first: grid 1's face onward goes to
        // the end, and grid 1's earlier slabs go to grid 2's start.
        if (j.b2 > j.b1) {
            move(A2, E2, X);
            const long long from = A1 + (j.S1 + G2) * dV;
            if (!bad_move && from <= T * dV) {
                const long long to = A1 + (K1 + G2) * dV;
                bad_copy = g.LogDouble ? numeric::Copy_i1i2_TO_J_R(I(from), I(T * dV), I(to), Dim, g.Values8)
                                       : numeric::Copy_i1i2_TO_J_R4(I(from), I(T * dV), I(to), Dim, g.Values4);
            }
        } else {
            if (!bad_move) move(X, E1, T * dV - (E1 - X));
            if (!bad_move && X > A1) move(A1, X - 1, A2);
        }
        if (bad_move || bad_copy) {
            nErr = -1;
            const bool r8 = g.LogDouble;
            const std::string_view stamp =
                bad_move ? (r8 ? "110225.1841" : "110225.1842") : (r8 ? "110227.1848" : "110227.1849");
            return error_from(r8 ? 8041 : 8042, stamp,
                              bad_move ? (r8 ? "Fun.Move_i1i2_TO_J_R()" : "Fun.Move_i1i2_TO_J_R4()")
                                       : (r8 ? "Fun.Copy_i1i2_TO_J_R()" : "Fun.Copy_i1i2_TO_J_R4()"));
        }
        if (j.levels && join_swap_km(j, false)) return km_fail();
        return {};
    }

    // Grid 1's index order back on the joined block.
    Done join_order(Joining& j) {
        // The joined block starts at the lower of the two blocks' first points.
        const auto joined_first = static_cast<long long>(j.b1 == j.b2 ? j.P1 : std::min(j.P1, j.P2)) - 1;
        j.ni = j.nIa;
        j.nj = j.nJa;
        j.nk = j.N;
        j.nm = j.nMmin;
        // Gather read a low face (cases 1, 3, 5) of grid 1 backwards, so inverting the slab index
        // restores grid 1's direction. The swap then moves the slab direction back to i for cases
        // 1–2 or j for cases 3–4; k faces need no swap.
        if (j.Case1 == 1 || j.Case1 == 3 || j.Case1 == 5) {
            if (GridManInv(units, 3, rq.io6, g.LogDouble, g.cap.dV, j.ni, j.nj, j.nk, j.nm,
                           from_point(g.Values8, joined_first, g.cap.dV), from_point(g.Values4, joined_first, g.cap.dV),
                           nErr, static_cast<int>(w4.size()), w4, static_cast<int>(w8.size()), w8))
                return error_from(8036, "100424.2336", "Fun.GridManInv");
        }
        const std::string_view order = j.Case1 <= 2 ? "ik" : j.Case1 <= 4 ? "jk" : "";
        if (GridManSwap(units, order, rq.io6, g.LogDouble, g.cap.dV, j.ni, j.nj, j.nk, j.nm,
                        from_point(g.Values8, joined_first, g.cap.dV), from_point(g.Values4, joined_first, g.cap.dV),
                        nErr, static_cast<int>(w4.size()), w4, static_cast<int>(w8.size()), w8))
            return error_from(8035, "100424.2335", "Fun.GridManSwap");
        return {};
    }

    // The block list: the joined block in the place of the first of the two.
    void join_blocks(const Joining& j) {
        // The joined block takes the lower of the two numbers. Entries above the higher number
        // shift down one place, and the last entry is cleared.
        const auto qf = static_cast<std::size_t>(std::min(j.b1, j.b2) - 1);
        if (j.b1 != j.b2) {
            const int drop = std::max(j.b1, j.b2);
            for (int b = drop; b < nB; ++b) {
                const auto to = static_cast<std::size_t>(b - 1), from = static_cast<std::size_t>(b);
                g.nI[to] = g.nI[from];
                g.nJ[to] = g.nJ[from];
                g.nK[to] = g.nK[from];
                g.nM[to] = g.nM[from];
                g.BlockNames[to] = g.BlockNames[from];
            }
            const auto last = static_cast<std::size_t>(nB - 1);
            g.nI[last] = g.nJ[last] = g.nK[last] = g.nM[last] = 0;
            g.BlockNames[last].clear();
            g.BlockNames[qf] = j.JoinName;
            --nB;
        }
        g.nI[qf] = j.ni;
        g.nJ[qf] = j.nj;
        g.nK[qf] = j.nk;
        g.nM[qf] = j.nm;
        g.nB = nB;
        out.nBo = nB;
        // The stored point count is recomputed from the new block table.
        const int points = static_cast<int>(g.points_before(nB + 1));
        if (g.LogDouble) {
            g.nIJKMd = points;
        } else {
            g.nIJKMs = points;
        }
    }

    // The integer values follow their points: a copy of the grid holding the coordinates (for
    // the contact search; zeros where the grid has fewer than three) and each point's own
    // number (in two parts, exact in single precision) goes through the same join, and then
    // says where each point came from.
    static constexpr long long kNumberBase = 4096;
    // A 5-row grid with the same block table: the first three variables (zeros beyond nV) and the
    // two parts of each point's 0-based number. The joined copy then tells which source point each
    // point came from.
    MultiBlockGrid join_tracker(long long T) {
        const int nC = std::min(g.nV, 3);
        GridCapacity c = g.cap;
        c.dV = 5;
        c.dU = c.dIJKMi = 1;
        c.dIJKMs = c.dIJKMd = static_cast<int>(T);
        MultiBlockGrid t(c);
        t.nB = nB;
        t.nI = g.nI;
        t.nJ = g.nJ;
        t.nK = g.nK;
        t.nM = g.nM;
        t.BlockNames = g.BlockNames;
        t.nV = c.dV;
        t.LogDouble = g.LogDouble;
        t.nIJKMs = t.nIJKMd = static_cast<int>(T);
        for (long long p = 0; p < T; ++p) {
            const std::array<double, 2> number{static_cast<double>(p / kNumberBase),
                                               static_cast<double>(p % kNumberBase)};
            for (int v = 1; v <= c.dV; ++v) {
                const double x = v <= nC ? get(v, p) : v <= 3 ? 0.0 : number[static_cast<std::size_t>(v - 4)];
                const auto at = static_cast<std::size_t>(v - 1 + p * c.dV);
                if (t.LogDouble) {
                    t.Values8[at] = x;
                } else {
                    t.Values4[at] = static_cast<float>(x);
                }
            }
        }
        return t;
    }
    // True when the copy's join failed where the grid's did not.
    bool join_integers(const Joining& j, MultiBlockGrid& t) {
        // The copy is joined through a second Run with no units, a separate result and its own
        // error count, so its messages and errors do not touch the caller's.
        GridManResult quiet_out = out;
        int quiet_err = -1;
        Run tr{UnitList{}, rq, t, quiet_out, quiet_err};
        tr.nB = nB;
        tr.line = line;
        Joining k;
        k.eps = j.eps;
        // A face's integers are the copy its real values come from (an average has none).
        k.JnStyle = j.JnStyle == 3 ? 0 : j.JnStyle;
        k.b1 = j.b1;
        k.b2 = j.b2;
        k.Case1 = j.Case1;
        k.Case2 = j.Case2;
        if (tr.join_places(k) || tr.join_faces(k) || tr.join_merge(k) || tr.join_order(k)) {
            write_all(units, "(' ERR??? - join: the integer values of blocks',i6,' and',i6,' could not follow')",
                      j.b1, j.b2);
            return true;
        }
        const long long joined = static_cast<long long>(j.ni) * j.nj * j.nk * j.nm;
        // A single block keeps all T points. Otherwise both blocks are replaced by the joined one.
        // Example: T = 1000, S1 = 200, S2 = 300 and 480 joined points give 980.
        const long long kept = j.b1 == j.b2 ? j.T : j.T - j.S1 - j.S2 + joined;
        // Integers are read from a snapshot, so a point copied early cannot change a source read
        // later.
        const std::vector<int> before = g.ValuesU;
        const long long dU = g.cap.dU, size = static_cast<long long>(before.size());
        for (long long p = 0; p < kept; ++p) {
            const auto src =
                static_cast<long long>(tr.get(4, p)) * kNumberBase + static_cast<long long>(tr.get(5, p));
            for (long long u = 0; u < g.nU; ++u)
                if (src * dU + u < size && p * dU + u < size)
                    g.ValuesU[static_cast<std::size_t>(p * dU + u)] = before[static_cast<std::size_t>(src * dU + u)];
        }
        return false;
    }

    // The tracker is built before the faces change, and the block table is updated last, because
    // every earlier step indexes the two blocks by their old numbers.
    bool join() {
        Joining j;
        if (const Done d = join_request(j)) return *d;
        if (const Done d = join_name(j)) return *d;
        if (const Done d = join_places(j)) return *d;
        std::optional<MultiBlockGrid> track;
        if (g.nU > 0) track = join_tracker(j.T);
        if (const Done d = join_faces(j)) return *d;
        if (const Done d = join_merge(j)) return *d;
        if (const Done d = join_order(j)) return *d;
        if (track && join_integers(j, *track)) return data_error(line);
        join_blocks(j);
        return false;
    }

    // --- ijkmIED
    bool ijkmied() {
        static constexpr std::string_view end_text[] = {"iEnd<iIni", "jEnd<jIni", "kEnd<kIni", "mEnd<mIni"};
        static constexpr std::string_view line_name[] = {"\"i\" line", "\"j\" line", "\"k\" line", "\"m\" line"};
        // Per block, twelve ints: low, high and step for i, j, k and m, defaulting to the whole
        // block.
        std::vector<std::array<int, 12>> win(static_cast<std::size_t>(nB));  // (lo, hi, step) for i, j, k, m
        for (int b = 1; b <= nB; ++b) {
            const auto q = static_cast<std::size_t>(b - 1);
            win[q] = {1, g.nI[q], 1, 1, g.nJ[q], 1, 1, g.nK[q], 1, 1, g.nM[q], 1};
        }
        int first_bad = -1, b_lo = 1, b_hi = nB;
        for (int d = 0; d < 4; ++d) {
            std::string t;
            // Four records: the first with a block number and three values, the others with three.
            // Missing words read as 0, which gives a low of 1, a high that GridManIJK sets to the
            // extent, and a step of 1.
            bool bad = next_line(rq.io5, 256, t);
            std::replace(t.begin(), t.end(), ',', ' ');
            const auto w = words_of(t);
            const std::size_t want = d == 0 ? 4 : 3;
            std::array<long long, 4> v{0, 0, 0, 0};
            bad = bad || w.size() > want;
            for (std::size_t k = 0; !bad && k < w.size(); ++k) bad = !integer_word(w[k], v[k]);
            const std::size_t o = d == 0 ? 1 : 0;
            long long lo = v[o], hi = v[o + 1], st = v[o + 2];
            if (lo <= 0) lo = 1;
            if (st <= 0) st = 1;
            if (!bad && hi > 0 && hi < lo) {
                // The m line too: a window that cannot be fitted is refused here, not a stop.
                strings::WriteTxtIfN(true, units, 0, end_text[d], 0, 0);
                bad = true;
            }
            if (!bad && d == 0) {
                long long b = v[0];
                // A leading "-" lowers the number by one, so "-0" means the last block. Example
                // with nB = 10: "0" selects all blocks, "-0" block 10, "-2" block 8 and "3" block
                // 3.
                if (!t.empty() && t[0] == '-') --b;
                if (b > nB) {  // a block the grid does not have
                    write_all(units, "(' ERR??? - ijkmIED: block',i11,' above nB =',i6)", b, nB);
                    bad = true;
                } else if (b > 0) {
                    b_lo = b_hi = static_cast<int>(b);
                } else if (b < 0) {
                    b_lo = b_hi = static_cast<int>(std::max<long long>(0, nB + b)) + 1;
                }
            }
            // Only the first bad record is named. A bad block record stops the reading; after a
            // later bad record the remaining records are still read but not applied.
            if (bad) {
                if (first_bad < 0) first_bad = d;
                if (d == 0) break;
                continue;
            }
            if (first_bad >= 0) continue;
            auto clampi = [](long long x) { return static_cast<int>(std::clamp<long long>(x, -INT_MAX, INT_MAX)); };
            for (int b = b_lo; b <= b_hi; ++b) {
                auto& wb = win[static_cast<std::size_t>(b - 1)];
                wb[static_cast<std::size_t>(3 * d)] = clampi(lo);
                wb[static_cast<std::size_t>(3 * d + 1)] = clampi(hi);
                wb[static_cast<std::size_t>(3 * d + 2)] = clampi(st);
            }
        }
        if (first_bad >= 0) {
            strings::WriteTxtIfN(true, units, 0, line_name[first_bad], 0, 0);
            return data_error(line);
        }
        std::vector<int>* dims[4] = {&g.nI, &g.nJ, &g.nK, &g.nM};
        // GridManIJK fits every window to its block's extent.
        for (int b = 1; b <= nB; ++b)
            for (int d = 0; d < 4; ++d) {
                auto& wb = win[static_cast<std::size_t>(b - 1)];
                GridManIJK((*dims[d])[static_cast<std::size_t>(b - 1)], wb[static_cast<std::size_t>(3 * d)],
                           wb[static_cast<std::size_t>(3 * d + 1)], wb[static_cast<std::size_t>(3 * d + 2)]);
            }
        const std::size_t n = WriteMarkIfN(units, rq.ReportON, "ijkmIED:");
        for (std::size_t u = 0; u < n; ++u)
            for (int b = 1; b <= nB; ++b) {
                const auto& wb = win[static_cast<std::size_t>(b - 1)];
                core::write(units[u],
                            "('  b =',i5,/,'   i1,i2,di =',3i6,/,'   j1,j2,dj =',3i6,/,'   k1,k2,dk =',3i6,/,"
                            "'   m1,m2,dm =',3i6,/,/)",
                            b, wb[0], wb[1], wb[2], wb[3], wb[4], wb[5], wb[6], wb[7], wb[8], wb[9], wb[10], wb[11]);
            }
        // The kept points copied down in point order: the destination never passes the source.
        const long long held = g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs;
        long long dst = 0, P = 0;  // P: the first point of block b before the cut
        for (int b = 1; b <= nB; ++b) {
            const auto q = static_cast<std::size_t>(b - 1);
            const auto& wb = win[q];
            const int oI = g.nI[q], oJ = g.nJ[q], oK = g.nK[q], oM = g.nM[q];
            std::array<int, 4> c{};
            // Kept counts per index. Example: low 1, high 10 and step 3 give (10 - 1 + 3) / 3 = 4,
            // that is 1, 4, 7 and 10.
            for (std::size_t d = 0; d < 4; ++d) c[d] = (wb[3 * d + 1] - wb[3 * d] + wb[3 * d + 2]) / wb[3 * d + 2];
            for (int tm = 0; tm < c[3]; ++tm)
                for (int tk = 0; tk < c[2]; ++tk)
                    for (int tj = 0; tj < c[1]; ++tj)
                        for (int ti = 0; ti < c[0]; ++ti, ++dst) {
                            const int i = wb[0] + ti * wb[2], j = wb[3] + tj * wb[5], k = wb[6] + tk * wb[8],
                                      m = wb[9] + tm * wb[11];
                            // The source point uses the block's old extents and old start P; kept
                            // points are copied down in point order, as for time.
                            const long long src = P + n_ijkm(i, j, k, m, oI, oJ, oK, oM) - 1;
                            if (src >= held || dst >= held) continue;
                            for (int v = 1; v <= g.nV; ++v) put(v, dst, get(v, src));
                            for (int u = 0; u < g.nU; ++u) {
                                const auto from = static_cast<std::size_t>(u + src * g.cap.dU),
                                           to = static_cast<std::size_t>(u + dst * g.cap.dU);
                                if (from < g.ValuesU.size() && to < g.ValuesU.size()) g.ValuesU[to] = g.ValuesU[from];
                            }
                        }
            P += g.block_points(b);
            g.nI[q] = c[0];
            g.nJ[q] = c[1];
            g.nK[q] = c[2];
            g.nM[q] = c[3];
        }
        const int kept = static_cast<int>(std::min(dst, held));
        if (g.LogDouble) {
            g.nIJKMd = kept;
        } else {
            g.nIJKMs = kept;
        }
        return false;
    }

    // --- Save
    bool save() {
        // The file type record comes first, then the file name record.
        std::string type, name;
        bool bad = false;
        if (next_line(rq.io5, 256, type)) {
            for (const int u : units) core::error_line(u, "Error reading Out File Type");
            bad = true;
        }
        if (!bad && next_line(rq.io5, 256, name)) {
            for (const int u : units) core::error_line(u, "Error reading Out File Name");
            bad = true;
        }
        if (bad) return data_error(line);
        // The writer opens the file as status unknown: a file of that name is written over.
        const std::string file(trim(name));
        // The writer sees the block count this run works with; g.nB is restored after the write.
        const int keep_nB = g.nB;
        g.nB = nB;
        int code = 0;
        const bool failed = WriteGridStructV(units, rq.io6, file, std::string(trim(type)), 0, g, code);
        g.nB = keep_nB;
        if (failed)
            return error_from(8037, "100425.1637", "Fun.WriteGridStructV");
        return false;
    }

    // An option is usable only when its index lies within FlagType_N and the OK list, and its OK
    // flag is set.
    bool allowed(int k) const {
        return k <= rq.FlagType_N && static_cast<std::size_t>(k) <= rq.FlagType_OK.size() &&
               rq.FlagType_OK[static_cast<std::size_t>(k - 1)];
    }
    void mark(int k) {
        if (static_cast<std::size_t>(k) <= out.FlagType_READ.size())
            out.FlagType_READ[static_cast<std::size_t>(k - 1)] = true;
    }

    // One pass: the option of `line`, read and applied. True at an error end.
    bool pass() {
        // The first matching test wins, so the order matters. Options given with a length accept
        // text after the keyword, and the others must be the whole line. The caller's own keyword
        // is tested before join and needs no OK flag.
        out.UserFlag0_READ = false;
        out.nVo = g.nV;
        auto is = [&](int k, std::string_view key, std::size_t n = 0) {
            return allowed(k) && keyword_is(line, key, n);
        };
        if (is(kTime, "time")) {
            mark(kTime);
            return time();
        }
        if (is(kLrgXYZ, "lrgXYZ")) {
            mark(kLrgXYZ);
            return lrgxyz();
        }
        if (is(kRef, "ref")) {
            mark(kRef);
            return ref();
        }
        if (is(kScale, "scale", 5)) {
            mark(kScale);
            return scale();
        }
        if (is(kZer, "zer")) {
            mark(kZer);
            return zer();
        }
        if (is(kDxyz, "dxyz")) {
            mark(kDxyz);
            return dxyz();
        }
        if (is(kRxyz, "rxyz")) {
            mark(kRxyz);
            return rxyz();
        }
        if (is(kOutVar, "outvar")) {
            mark(kOutVar);
            return outvar();
        }
        if (is(kNotOutBlock, "not_outblock")) {
            mark(kNotOutBlock);
            return not_outblock();
        }
        if (allowed(kINotOutBlock) && (keyword_is(line, "iNOT_outblock_CS") || keyword_is(line, "iNOT_outblock"))) {
            mark(kINotOutBlock);
            return inot_outblock(!keyword_is(line, "iNOT_outblock_CS"));
        }
        if (is(kSwap, "Swap", 4)) {
            mark(kSwap);
            return swap();
        }
        if (is(kInv, "Inv_", 4)) {
            mark(kInv);
            return inv();
        }
        if (is(kRenameVar, "RenameVar", 9)) {
            mark(kRenameVar);
            // RenameVar stops the program through STOPRUN.
            core::STOPRUN(1, " Flag \"RenameVar\" NOT TESTED YET ");
        }
        if (is(kSave, "Save")) {
            mark(kSave);
            return save();
        }
        if (is(kHelp, "Help", 4)) {
            mark(kHelp);
            return help();
        }
        if (is(kIjkmIED, "ijkmIED")) {
            mark(kIjkmIED);
            return ijkmied();
        }
        if (!trim(rq.UserFlag0).empty() && keyword_is(line, trim(rq.UserFlag0))) {
            out.UserFlag0_READ = true;
            return false;
        }
        if (is(kJoin, "join", 4)) {
            mark(kJoin);
            return join();
        }
        // A keyword that is unknown or not allowed ends the run with code 8004.
        return fail(8004, "100424.2304", "(' *** >>> Flag: \"',a,'\" not supported ***')",
                    core::Items(std::string(trim(line))));
    }
};

}  // namespace

// Fits a window to an extent n. k1 is clamped to 1..n. A positive k2 is capped at n; zero or
// negative counts back from n, but not below k1. The step is at least 1 and at most the span plus
// one. Example: n = 20, k1 = 5, k2 = -3, dk = 0 give 5, 17, 1.
void GridManIJK(int n, int& k1, int& k2, int& dk) {
    const int a = std::max(1, std::min(k1, n));
    const int e = k2 > 0 ? std::min(n, k2)
                         : std::min(n, static_cast<int>(std::max<long long>(static_cast<long long>(n) + k2, k1)));
    const int step = std::min(dk > 0 ? dk : 1, std::max(e - a, 0) + 1);
    k1 = a;
    k2 = e;
    dk = step;
    // An empty extent (n = 0) gives e below a and stops here.
    if (e < a) strings::HitErrStop(6, "100428.1300", "F.GridManIJK:k2<k1");
}

// Clears flags by list. A positive entry clears its block. A following -e clears through e, and a
// following 0 clears through nB. Example: "2,-5,9" clears 2–5 and 9. The first entry must be
// positive, and entries after the dBmax-th are refused.
bool GridManInpBlocks(UnitList units, std::string_view InpFlag, int nB, int dBmax, int nInp,
                      std::span<const int> InpBlock, std::vector<bool>& OutBlockFlag, int& nErr) {
    const std::string flag(trim(InpFlag));
    const std::string_view who = "Fun.\"GridManInpBlocks\"";
    auto at = [&](int i) { return InpBlock[static_cast<std::size_t>(i - 1)]; };
    auto pair_report = [&](std::string_view stamp, std::string_view what, int i, int j) {
        strings::WriteErrorN(stamp, units, nErr, 1, 1, who);
        write_all(units,
                  "(/,' >>> Input flag \"',a,'\":',/,/,a,/,/,'     Input Block "
                  "Nr.(',i4,') =',i6,/,"
                  "'     Input Block Nr.(',i4,') =',i6,/,/)",
                  flag, what, i, at(i), j, at(j));
        return true;
    };
    // The count is clamped to the list actually passed.
    nInp = std::clamp(nInp, 0, static_cast<int>(InpBlock.size()));
    if (nInp == 0) {
        strings::WriteErrorN("100423.2326", units, nErr, 1, 1, who);
        write_all(units,
                  "(/,' >>> Input flag \"',a,'\":',/,/,' *** Block number list not "
                  "found ***',/,/)",
                  flag);
        return true;
    }
    if (at(1) <= 0) {
        strings::WriteErrorN("100423.2330", units, nErr, 1, 1, who);
        write_all(units,
                  "(/,' >>> Input flag \"',a,'\":',/,/,' *** 1st Input Block Nr. "
                  "<=0 ***',/,/,"
                  "'     1st Input Block Nr.=',i6,/)",
                  flag, at(1));
        return true;
    }
    for (int i = 1; i <= nInp; ++i) {
        // j is the next entry, or i itself at the list's end, so j > i means a next entry exists.
        const int j = std::min(i + 1, nInp);
        if (i > dBmax) {
            strings::WriteErrorN("100423.2327", units, nErr, 1, 1, who);
            write_all(units,
                      "(/,' *** Too many block flags: |Input Block Nr.| > dBmax "
                      "***',/,/,' >>> Input flag \"',a,'\":',/,/,"
                      "'     Input Block Nr.(',i4,') =',i6,/,'                       "
                      "    nB =',i6,/,"
                      "'                        dBmax =',i6,/)",
                      flag, i, at(i), nB, dBmax);
            return true;
        }
        const int s = at(i);
        if (s > 0) {
            // A block beyond the grid has no flag to clear.
            if (s > nB || (j > i && at(j) < -nB)) {
                strings::WriteErrorN("100423.2327", units, nErr, 1, 1, who);
                write_all(units,
                          "(/,' ERR??? - Input flag \"',a,'\": block number',i6,' "
                          "above nB =',i6,/)",
                          flag, s > nB ? s : -at(j), nB);
                return true;
            }
            OutBlockFlag[static_cast<std::size_t>(s - 1)] = false;
            if (j > i && at(j) <= 0) {
                const int e = at(j) == 0 ? nB : -at(j);
                if (s >= e)
                    return pair_report("100423.2329", " *** |Negative Input Block Nr| < Previous Input Block Nr ***", i,
                                       j);
                for (int b = s + 1; b <= e; ++b) OutBlockFlag[static_cast<std::size_t>(b - 1)] = false;
                // The range end is consumed, so it is not read as an entry of its own.
                ++i;
            }
        } else if (!(at(j) > 0 && j > i)) {
            return pair_report("100423.2328", " *** 2 Contiguos Input Block Nrs <=0 ***", i, j);
        }
    }
    return false;
}

// Checks the request, opens the command file, skips nSkip records and runs one pass per option
// line until ".end." or the end of the file. An error ends the run with io5 closed; a normal end
// closes io5 and io6.
bool GridManipulation(UnitList units, GridManRequest& rq, MultiBlockGrid& g, GridManResult& out, int& nErr) {
    out.FlagType_DIM = kFlagTypeDim;
    out.nUo = g.nU;
    out.ErrCode = 0;
    out.nBo = g.nB;
    out.nVo = g.nV;
    out.UserFlag0_READ = false;
    Run run{units, rq, g, out, nErr};
    run.nB = g.nB;
    auto entry_fail = [&](int code, std::string_view stamp, std::string_view format, const core::Items& items) {
        run.fail(code, stamp, format, items);
        return true;
    };
    if (rq.FlagType_N > kFlagTypeDim)
        return entry_fail(8010, "100423.2310",
                          "(' *** FlagType_N > FlagType_DIM ***',/,'     "
                          "FlagType_N   =',i3,/,'     FlagType_DIM =',i3)",
                          core::Items(rq.FlagType_N, kFlagTypeDim));
    const int nFlags = std::max(rq.FlagType_N, 0);
    out.FlagType_READ.assign(static_cast<std::size_t>(nFlags), false);
    // The OK list is made as long as FlagType_N, so allowed can index it.
    rq.FlagType_OK.resize(static_cast<std::size_t>(nFlags), false);
    const std::array<int, 3> io{rq.io5, rq.io6, rq.io7};
    const std::array<std::string_view, 3> io_stamp{"100423.2305", "100423.2306", "100423.2307"};
    // Each unit must be at least 1 and neither 5 nor 6; the checks run in the order io5, io6, io7.
    for (int k = 0; k < 3; ++k)
        if (io[static_cast<std::size_t>(k)] < 1 || io[static_cast<std::size_t>(k)] == 5 ||
            io[static_cast<std::size_t>(k)] == 6)
            return entry_fail(8005 + k, io_stamp[static_cast<std::size_t>(k)], "(' *** Wrong io =',i4,' ***')",
                              core::Items(io[static_cast<std::size_t>(k)]));
    if (rq.io5 == rq.io6 || rq.io5 == rq.io7 || rq.io6 == rq.io7) {
        strings::WriteErrorN("110224.2339", units, nErr, 1, 1, kWho);
        const std::array<std::array<int, 2>, 3> pairs{{{0, 1}, {0, 2}, {1, 2}}};
        for (const auto& p : pairs)
            if (io[static_cast<std::size_t>(p[0])] == io[static_cast<std::size_t>(p[1])])
                write_all(units, "(' *** Wrong io => io',i1,'== io',i1,i4,' ***')", p[0] + 5, p[1] + 5,
                          io[static_cast<std::size_t>(p[0])]);
        out.ErrCode = 8039;
        return true;
    }
    // Example: nB = 20 and nV = 3 require 40 values of each declared size.
    const int least = std::max({10, 2 * g.nB, g.nV});
    struct Size {
        int size;
        std::string_view name, stamp;
        int code;
    };
    const Size sizes[] = {{rq.dvaluesi, "dvaluesi", "100425.2020", 8020},
                          {g.LogDouble ? rq.dvalues8 : rq.dvalues4, g.LogDouble ? "dvalues8" : "dvalues4",
                           g.LogDouble ? "100425.2022" : "100425.2021", g.LogDouble ? 8022 : 8021},
                          {rq.dvaluesl, "dvaluesl", "110310.2023", 8023},
                          {rq.dvaluesc, "dvaluesc", "110310.2024", 8024}};
    for (const Size& s : sizes)
        if (s.size < least)
            return entry_fail(s.code, s.stamp,
                              "(' *** ',a,' < ',a,' ***',/,'     ',a,' =',i8,/,'     "
                              "MinValuesAllowed =',i8)",
                              core::Items(s.name, "MinValuesAllowed:  Max(10,2*nBi,nVi)", s.name, s.size, least));
    if (rq.FlagType_ALL) std::fill(rq.FlagType_OK.begin(), rq.FlagType_OK.end(), true);
    const std::string file(trim(rq.InpFile));
    if (core::open(rq.io5, {file, core::FileStatus::Old, core::FileForm::Formatted}) != 0)
        return entry_fail(8000, "100423.2300", "(' *** Error Opening \"',a,'\" ***')", core::Items(file));
    std::string t;
    for (int k = 0; k < rq.nSkip; ++k)
        if (next_line(rq.io5, 512, t)) {
            core::close(rq.io5);
            return entry_fail(8001, "100423.2301", "(' *** Error Reading \"',a,'\" ***')", core::Items(file));
        }
    // Option lines are cut at 128 characters.
    while (!next_line(rq.io5, 128, run.line)) {
        if (strings::StringsEQnc(trim(run.line), ".end.")) break;
        if (run.pass()) {
            core::close(rq.io5);
            return true;
        }
    }
    core::close(rq.io5);
    core::close(rq.io6);
    return false;
}

}  // namespace zeview::grid
