// writer.cpp: WriteGridStructV, the one writer of every structured-grid file type, and
// WriteGridStructT, the point records of the pelto, TEVRA and vindel types.
//
// The p3d and gp3d files carry the sizes of all blocks in one record after the block count,
// as the PLOT3D whole multi-grid layout has it, so that independent PLOT3D readers read them;
// the library's readers take that record and the older one-record-per-block form alike.
#include <algorithm>
#include <climits>
#include <optional>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::blank;
using detail::starts;
using detail::trim;
using detail::write_all;

namespace {

// The routine name placed in every error header that Writer and WriteRun print. WriteGridStructT
// keeps its own local copy of the same text.
constexpr std::string_view WRITER_WHO = "Fun.\"WriteGridStructV\"";

// Holds the state of one write: the output unit, the grid and the caller's ErrCode by reference,
// and the type and name strings that WriteRun fills in before any family writer runs. Every writer
// returns true on failure, after it has reported the error and called end. end puts back swapped
// sizes and closes the unit, so the caller gets its grid back as it was.
struct Writer {
    // The units that the error text of report and prog goes to.
    UnitList units;
    // The one unit used for every file. It is reused for the solution file of the s types and for
    // the data file of the TEVRA and vindel types, once the first file has been closed.
    int Unit;
    MultiBlockGrid& g;
    int& ErrCode;
    // given is the caller's type with trailing blanks cut, and type is its lower-cased form, which
    // aliases may rewrite. name is the trimmed file name, and name2 is the solution file name that
    // SplitCoordSolFileName yields.
    std::string given, type, name, name2;
    std::size_t L = 0;
    // The error counter passed to the error-header writers. report passes -1 instead when asked
    // for an uncounted header.
    int count = 0;
    // True while steps has swapped nK and nM. unswap clears it, so the sizes are swapped back only
    // once.
    bool swapped = false;
    // Tells end and WriteGridStructV whether Unit must be closed. It is set only after a
    // successful open.
    bool open = false;
    // Chooses list-directed (formatted) or unformatted records. precision_and_open sets it from
    // the first letter of the type, after any leading 't'.
    bool formatted = true;
    // The s-family layout read from the type: nVg, nVs, iInt, nAs, Schema and R8.
    SFamilyField sf;
    // The time levels that pelto and TEVRA write. steps sets it to at least 1, except in the
    // swapped TEVRA and pelto case, where it takes the smallest swapped nK.
    int nTm = 1;

    // The type as the caller gave it, used in messages so the user sees their own spelling rather
    // than the lower-cased or aliased one.
    std::string keyword() const { return std::string(trim(given)); }

    // Must run on every exit, success or failure, so the caller's nK and nM come back in their
    // original roles.
    void unswap() {
        if (!swapped) return;
        for (int b = 0; b < g.nB; ++b) std::swap(g.nK[static_cast<std::size_t>(b)], g.nM[static_cast<std::size_t>(b)]);
        swapped = false;
    }
    // The one failure exit. It stores the code, undoes the swap and closes an open unit. It always
    // returns true, so callers can write return end(code) as their failure result.
    bool end(int code) {
        ErrCode = code;
        unswap();
        if (open) core::close(Unit);
        open = false;
        return true;
    }
    // Writes an error header, counted or with -1, then the formatted message with its arguments,
    // then ends with the code.
    bool report(int code, std::string_view stamp, bool counted, std::string_view format, auto... a) {
        int none = -1;
        strings::WriteErrorN(stamp, units, counted ? count : none, 1, 1, WRITER_WHO);
        write_all(units, format, a...);
        return end(code);
    }
    // Like report, but writes a programming-error header and always uses the counter.
    bool prog(int code, std::string_view stamp, std::string_view format, auto... a) {
        strings::WriteProgErrorN(stamp, units, count, 1, 1, WRITER_WHO);
        write_all(units, format, a...);
        return end(code);
    }
    bool unsupported() {
        return report(8011, "100425.1611", true, "(/,' *** File type \"',a,'\" not supported ***',/,/)", keyword());
    }
    bool write_failed() {
        return report(8003, "100425.1603", true, "(/,' *** Error Writing \"',a,'\" ***',/,/)", name);
    }
    // Codes 8103 and 8105 choose the single-precision labels and capacity; any other code chooses
    // the double ones. p is clamped to INT_MAX so that the int cast cannot overflow.
    bool points_exceeded(int code, std::string_view stamp, long long p) {
        const bool single = code == 8103 || code == 8105;
        return report(
            code, stamp, true,
            "(' *** Nr of Points Dimension exceeded ***',/,/,a,i5,/,a,i5,/,'     Grid File = \"',a,'\"',/,/,a,/)",
            single ? "     nIJKMs=" : "     nIJKMd=", static_cast<int>(std::min<long long>(p, INT_MAX)),
            single ? "     dIJKMs=" : "     dIJKMd=", single ? g.cap.dIJKMs : g.cap.dIJKMd, name,
            single ? "     Single precision data expected." : "     Double precision data expected.");
    }

    // Variable v (1-based) of points first+1 .. first+n.
    core::Items variable(int v, long long first, long long n) const {
        // Points are numbered from 1, so q runs 1..n over first+q. For example, first=10 and n=4
        // give points 11..14. In single precision each value is narrowed to float, so the record's
        // element type follows the file's precision.
        core::Items it;
        for (long long q = 1; q <= n; ++q) {
            if (g.LogDouble) {
                it.add(g.value(v, first + q));
            } else {
                it.add(detail::to_float(g.value(v, first + q)));
            }
        }
        return it;
    }
    // Writes one record per call and returns nonzero on failure. Formatted files get a
    // list-directed record.
    int record(const core::Items& it) {
        return formatted ? core::write_list_items(Unit, it) : core::write_unformatted_items(Unit, it);
    }
    // Opens the file for writing, with status unknown and the position at its start.
    bool open_unit(const std::string& file, bool form_f) {
        core::OpenRequest how{file, core::FileStatus::Unknown,
                              form_f ? core::FileForm::Formatted : core::FileForm::Unformatted};
        how.position = core::FilePosition::Rewind;
        how.action = core::FileAction::Write;
        // A failed open returns false and leaves open unchanged, so a later end does not close a
        // unit this writer never opened. endfile is called at the rewound start, and its status is
        // not checked.
        if (core::open(Unit, how) != 0) return false;
        (void)core::endfile(Unit);
        open = true;
        return true;
    }
    // The point capacity of the value array that matches the grid's precision.
    long long capacity() const { return g.LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs; }
    // points_before(b+1) counts the points of blocks 1..b, which is the last point index that
    // block b reaches. It is tested before the block's values are read. For example, blocks of 100
    // and 50 points with capacity 120 pass at 100 and fail at 150.
    bool check_block(int b) {
        const long long next = g.points_before(b + 1);
        if (next > capacity())
            return points_exceeded(g.LogDouble ? 8106 : 8105, g.LogDouble ? "100427.1306" : "100427.1305", next);
        return false;
    }
    // The nI, nJ and nK of every block in block order, as one record. Two blocks give six
    // integers.
    core::Items all_sizes() const {
        core::Items it;
        for (int b = 0; b < g.nB; ++b) {
            it.add(g.nI[static_cast<std::size_t>(b)]);
            it.add(g.nJ[static_cast<std::size_t>(b)]);
            it.add(g.nK[static_cast<std::size_t>(b)]);
        }
        return it;
    }

    // ----- the families
    bool p3d_g_grd(bool p3d, bool grd) {
        // The block count stands alone as the first record.
        if (record(core::Items(g.nB)) != 0) return write_failed();
        // grd skips the combined sizes record because it writes each block's sizes just before
        // that block's coordinates.
        if (!grd && record(all_sizes()) != 0) return write_failed();
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            if (grd && record(core::Items(g.nI[k], g.nJ[k], g.nK[k])) != 0) return write_failed();
            // The capacity check comes before any value of the block is read.
            if (check_block(b)) return true;
            const long long first = g.points_before(b), n = g.block_points(b);
            if (p3d || grd) {
                core::Items it;
                // Exactly three variables are written, whatever nV is. They are ordered variable
                // by variable: every x of the block, then every y, then every z, all in one
                // record.
                for (int v = 1; v <= 3; ++v) it.add(variable(v, first, n));
                if (record(it) != 0) return write_failed();
            } else {
                // The g type writes one record per variable, so a block takes nV records.
                for (int v = 1; v <= g.nV; ++v)
                    if (record(variable(v, first, n)) != 0) return write_failed();
            }
        }
        return false;
    }

    // Writes each block's sizes, then one line per point holding all nV values, using an explicit
    // format built from nV and the precision. Sizes below 1 are refused before anything of that
    // block is written.
    bool gsimple() {
        // For example, nV=4 in single precision gives the format "(    4e14.6)", and in double
        // precision "(    4e20.12)".
        const std::string form = core::fmt("('(',i5,a,')')", g.nV, g.LogDouble ? "e20.12" : "e14.6");
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            const int sizes[3] = {g.nI[k], g.nJ[k], g.nK[k]};
            for (int w = 0; w < 3; ++w)
                if (sizes[w] < 1) return size_fail(w, b, sizes[w], "100426.161");
            if (record(core::Items(g.nI[k], g.nJ[k], g.nK[k])) != 0) return write_failed();
            if (check_block(b)) return true;
            const long long first = g.points_before(b), n = g.block_points(b);
            for (long long q = 1; q <= n; ++q) {
                core::Items it;
                for (int v = 1; v <= g.nV; ++v) {
                    if (g.LogDouble) {
                        it.add(g.value(v, first + q));
                    } else {
                        it.add(detail::to_float(g.value(v, first + q)));
                    }
                }
                // Unformatted files ignore the format and write the same values as one record per
                // point.
                const int s = formatted ? core::write_items(Unit, form, it) : core::write_unformatted_items(Unit, it);
                if (s != 0) return write_failed();
            }
        }
        return false;
    }

    // The message pieces are picked by which (0 for nI, 1 for nJ, 2 for nK). The code is
    // 8014+which, and the stamp is stamp_head followed by the digit 4+which. For example, a bad nJ
    // gives code 8015 and stamp "100426.1615".
    bool size_fail(int which, int b, int value, std::string_view stamp_head) {
        static constexpr std::string_view head[] = {" *** nI  < 1 ***", " *** nJ  < 1 ***", " *** nK < 1 ***"};
        static constexpr std::string_view label[] = {"      nI =", "      nJ =", "      nK ="};
        return prog(8014 + which, std::string(stamp_head) + std::to_string(4 + which),
                    "(/,a,/,/,'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/,'      nV =',i4,'\"',/,"
                    "'      b  =',i8,'\"',/,a,i8,'\"',/)",
                    head[which], keyword(), name, g.nV, b, label[which], value);
    }

    // Writes a leading 0. Then, for each block, it writes a name line, its nI and nJ, and one x y
    // z line per point. nK is never written, and points are counted as nI*nJ per block. The total
    // is stored in nIJKMd here, because counts skips this family.
    bool zema() {
        if (core::write_list(Unit, 0) != 0) return write_failed();
        long long first = 0;
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            const std::string bn(trim(g.BlockNames[k]));
            // A blank block name is replaced by a line giving the block number.
            const int s = bn.empty() ? core::write(Unit, "('Block:',i5)", b) : core::write_line(Unit, bn);
            if (s != 0) return write_failed();
            // Only nI and nJ are checked, since a block here is an nI by nJ surface.
            if (g.nI[k] < 1) return size_fail(0, b, g.nI[k], "100426.161");
            if (g.nJ[k] < 1) return size_fail(1, b, g.nJ[k], "100426.161");
            if (core::write_list(Unit, g.nI[k], g.nJ[k]) != 0) return write_failed();
            const long long n = static_cast<long long>(g.nI[k]) * g.nJ[k];
            // The double-precision code and capacity are used because family always sets LogDouble
            // for this type.
            if (first + n > capacity()) return points_exceeded(8106, "100427.1306", first + n);
            for (long long q = 1; q <= n; ++q)
                if (core::write_list(Unit, g.value(1, first + q), g.value(2, first + q), g.value(3, first + q)) != 0)
                    return write_failed();
            first += n;
        }
        // first has become the sum of nI*nJ over all blocks.
        g.nIJKMd = static_cast<int>(first);
        return false;
    }

    // Writes the coordinates file: the block count, the sizes, then for each block its first nVg
    // variables in one record, where variable iInt (if positive) comes from the integer array. If
    // the type has solution variables, it closes that file, opens name2 and writes for each block
    // a header of additional values, then variables nVg+1..nV.
    bool s_family() {
        // Fewer than four values are refused before anything is written.
        if (g.nV < 4) {
            return report(8126, "110131.1326", true,
                          "(/,' >>> File type \"',a,'\"',/,'     File name \"',a,'\"',/,/,'     nV =',i5,' < 4',/)",
                          type, name, g.nV);
        }
        if (g.nV > g.cap.dV)
            return report(8102, "100427.1402", true,
                          "(/,' *** nV=',i8,' > dV=',i8,' ***',/,/,'     Grid File = \"',a,'\"',/,/)", g.nV, g.cap.dV,
                          name);
        // Both files begin with the same block count record and sizes record.
        if (record(core::Items(g.nB)) != 0 || record(all_sizes()) != 0) return write_failed();
        for (int b = 1; b <= g.nB; ++b) {
            if (check_block(b)) return true;
            const long long first = g.points_before(b), n = g.block_points(b);
            // The integer column has its own capacity, dIJKMi, checked alongside the real one.
            if (sf.iInt > 0 && first + n > g.cap.dIJKMi)
                return report(8105, "100620.2103", true,
                              "(' *** Nr of Points Dimension exceeded ***',/,/,'     nIJKMi=',i7,/,'     dIJKMi=',i7,/,"
                              "'     Grid File = \"',a,'\"',/,/,'     Integer data expected.',/)",
                              static_cast<int>(first + n), g.cap.dIJKMi, name);
            core::Items it;
            for (int v = 1; v <= sf.nVg; ++v) {
                if (v == sf.iInt) {
                    // Point p's integer value is ValuesU at (p-1)*dU, the first column of each
                    // point's row. For example, with dU=2, point 3 is read from index 4.
                    for (long long q = 1; q <= n; ++q)
                        it.add(g.ValuesU[static_cast<std::size_t>((first + q - 1) * g.cap.dU)]);
                } else {
                    it.add(variable(v, first, n));
                }
            }
            if (record(it) != 0) return write_failed();
        }
        // With no solution variables only one file is written, and a second name given alongside
        // is reported as an inconsistency.
        if (sf.nVs < 1) {
            if (!blank(name2))
                return report(8033, "100420.1633", true,
                              "(/,' *** Inconsistency detected at file FileName2 ***\"',/,/,"
                              "'  >> nV<4 BUT FileName2 declared                               ',/,/,"
                              "'     FileName1 =\"',a,'\"',/,'     FileName2 =\"',a,'\"',/,/,'           nV = ',i5,/)",
                              name, name2, g.nV);
            return false;
        }
        // The first file is closed so the same unit can be opened on name2, in the same form.
        core::close(Unit);
        open = false;
        if (!open_unit(name2, formatted))
            return report(8031, "100420.1631", true,
                          "(/,' *** Error opening solution file FileName2 ***\"',/,/,'     FileName2 =\"',a,'\"',/,/)",
                          name2);
        if (record(core::Items(g.nB)) != 0 || record(all_sizes()) != 0) return write_failed();
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            core::Items head;
            // Each Schema letter takes the next value of its kind from the block's row: 'r' from
            // AddData4 (stride dR4), 'R' from AddData8 (stride dR8), 'i' from AddDataI (stride
            // dI4). Other letters are skipped. For example, "rRr" takes AddData4 entries 0 and 1
            // and AddData8 entry 0 of that block.
            if (sf.nAs > 0) {
                int r4 = 0, r8 = 0, i4 = 0;
                for (const char c : sf.Schema) {
                    if (c == 'r')
                        head.add(g.AddData4[k * static_cast<std::size_t>(g.cap.dR4) + static_cast<std::size_t>(r4++)]);
                    if (c == 'R')
                        head.add(g.AddData8[k * static_cast<std::size_t>(g.cap.dR8) + static_cast<std::size_t>(r8++)]);
                    if (c == 'i')
                        head.add(g.AddDataI[k * static_cast<std::size_t>(g.cap.dI4) + static_cast<std::size_t>(i4++)]);
                }
            } else if (g.LogDouble) {
                for (int r = 0; r < g.nR8; ++r)
                    head.add(g.AddData8[k * static_cast<std::size_t>(g.cap.dR8) + static_cast<std::size_t>(r)]);
            } else {
                for (int r = 0; r < g.nR4; ++r)
                    head.add(g.AddData4[k * static_cast<std::size_t>(g.cap.dR4) + static_cast<std::size_t>(r)]);
            }
            if (record(head) != 0) return write_failed();
            // The header is written before the capacity check, and the solution variables follow
            // only if the check passes.
            if (check_block(b)) return true;
            const long long first = g.points_before(b), n = g.block_points(b);
            core::Items it;
            // All solution variables of the block go into one record, variable by variable.
            for (int v = sf.nVg + 1; v <= g.nV; ++v) it.add(variable(v, first, n));
            if (record(it) != 0) return write_failed();
        }
        return false;
    }

    // ----- pelto, TEVRA and vindel
    bool default_names(bool tevra) {
        static constexpr std::string_view tv[] = {"x", "y", "z", "b", "p", "c"};
        const int named = tevra ? 6 : 4;
        for (int v = 1; v <= g.nV && v <= g.cap.dV; ++v) {
            std::string& n = g.VarNames[static_cast<std::size_t>(v - 1)];
            if (!blank(n)) continue;
            n = v <= named ? std::string(tv[v - 1]) : "v" + std::to_string(v);
        }
        const int digits = static_cast<int>(std::to_string(g.nB).size()) + 1;
        for (int b = 1; b <= g.nB; ++b) {
            std::string& n = g.BlockNames[static_cast<std::size_t>(b - 1)];
            if (!blank(n)) continue;
            std::string num = std::to_string(b);
            n = "Block" +
                std::string(static_cast<std::size_t>(std::max(0, digits - static_cast<int>(num.size()))), '0') + num;
        }
        return false;
    }
    // Writes the title line, or NO_TITLE when it is blank, then one list record of the nV trimmed
    // names, each followed by a space.
    bool names_head() {
        if (core::write_line(Unit, blank(g.Title) ? std::string("NO_TITLE") : std::string(trim(g.Title))) != 0)
            return write_failed();
        core::Items it;
        std::vector<std::string> names;
        for (int v = 1; v <= g.nV; ++v)
            names.push_back(std::string(trim(g.VarNames[static_cast<std::size_t>(v - 1)])) + " ");
        for (const auto& n : names) it.add(n);
        if (core::write_list_items(Unit, it) != 0) return write_failed();
        return false;
    }
    // The data file's name: the names file's with its tag taken out.
    bool data_name(std::string& data) {
        const std::string lc = detail::lower(name);
        const auto u = lc.find("_names"), d = lc.find(".names");
        if (u == std::string::npos && d == std::string::npos)
            return report(8021, "100426.1621", true, "(/,' *** Error Opening \"',a,'\" data file: \"',a,'\" ***',/,/)",
                          name, type);
        const auto at = u != std::string::npos ? u : d;
        // A tag that appears again after the chosen one is refused.
        if (lc.find("_names", at + 1) != std::string::npos || lc.find(".names", at + 1) != std::string::npos)
            return report(8020, "100426.1620", true,
                          "(/,' *** Missing \".names\" OR \"_names\" tag in',/,/,'     File name \"',a,'\" ***',/,"
                          "'     File Type \"',a,'\"',/)",
                          name, type);
        data = name.substr(0, at) + name.substr(at + 6);
        return false;
    }
    // The data file's form follows the type's first letter. On failure, WriteGridStructT's ErrCode
    // is kept, a second header naming this routine is added, and end restores the grid. On
    // success, the number of records written becomes the point count of the grid's precision.
    bool points_t(int levels, long long passed) {
        long long written = 0;
        const bool f = type[0] == 'f';
        if (WriteGridStructT(units, Unit, type, name, g.LogDouble, f, g, levels, g.nV, passed, written, ErrCode)) {
            const int code = ErrCode;
            // The counter goes through a local copy because the header writer updates it by
            // reference.
            int c = count;
            strings::WriteErrorN("100707.2210", units, c, 1, 1, WRITER_WHO);
            count = c;
            write_all(units, "(/,/,'*** Error(100707.2350 in F.WriteGridStructV() from ',a,' ***',/)",
                      "Fun.WriteGridStructT");
            return end(code);
        }
        if (g.LogDouble) {
            g.nIJKMd = static_cast<int>(written);
        } else {
            g.nIJKMs = static_cast<int>(written);
        }
        return false;
    }

    // Opens the names file as formatted, fills default names, and writes the title and names, then
    // the block count and the number of levels. It then writes each block's name line, and for
    // vindel also a size line. The data file's name comes from the names file's name. vindel adds
    // that name and two closing lines. The names file is closed and the data file opened on the
    // same unit, and the expected point total is passed to points_t.
    bool tevra_vindel(bool tevra) {
        if (!open_unit(name, true))
            return report(8002, "100425.1602", true, "(/,' *** Error Opening \"',a,'\" ***',/,/)", name);
        default_names(tevra);
        if (names_head()) return true;
        // TEVRA uses the time levels set by steps. vindel uses the smallest nM over all blocks.
        int levels = nTm;
        if (!tevra) {
            levels = g.nM[0];
            for (int b = 1; b < g.nB; ++b) levels = std::min(levels, g.nM[static_cast<std::size_t>(b)]);
        }
        if (core::write_list(Unit, g.nB, levels) != 0) return write_failed();
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            const std::string bn(trim(g.BlockNames[k]));
            if (tevra) {
                if (core::write_line(Unit, bn) != 0) return write_failed();
                continue;
            }
            if (core::write_line(Unit, bn + " S") != 0) return write_failed();
            // Each direction counts at least one cell, so a flat direction still counts one. For
            // example, nI=5, nJ=3, nK=1 gives 4*2*1=8 cells and 15 points.
            const long long cells =
                detail::product({std::max(g.nI[k] - 1, 1), std::max(g.nJ[k] - 1, 1), std::max(g.nK[k] - 1, 1)});
            const long long points = detail::product({g.nI[k], g.nJ[k], g.nK[k]});
            // The size line reads: points, cells, 0, nI, nJ, nK. The counts are clamped to
            // INT_MAX.
            if (core::write_list(Unit, static_cast<int>(std::min<long long>(points, INT_MAX)),
                                 static_cast<int>(std::min<long long>(cells, INT_MAX)), 0, g.nI[k], g.nJ[k],
                                 g.nK[k]) != 0)
                return write_failed();
        }
        std::string data;
        if (data_name(data)) return true;
        if (!tevra) {
            if (core::write_line(Unit, data) != 0 || core::write_line(Unit, ".") != 0 ||
                core::write_line(Unit, ".end.") != 0)
                return write_failed();
        }
        core::close(Unit);
        open = false;
        if (!open_unit(data, type[0] == 'f'))
            return report(8022, "100426.1622", true, "(/,' *** Error Opening \"',a,'\" data file: \"',a,'\" ***',/,/)",
                          data, type);
        long long passed = 0;
        // The expected total, used to check WriteGridStructT's count. TEVRA adds nI*nJ*levels per
        // block, and vindel adds nI*nJ*nK*levels. For example, a 2x3x4 vindel block with 2 levels
        // adds 48.
        for (int b = 0; b < g.nB; ++b)
            passed += detail::product({g.nI[static_cast<std::size_t>(b)], g.nJ[static_cast<std::size_t>(b)],
                                       tevra ? 1 : g.nK[static_cast<std::size_t>(b)], levels});
        return points_t(levels, passed);
    }

    // Writes the header rows of BlockCH that begin with '!' and then '@', with blanks allowed
    // before and between them. Formatted files get the trimmed row, and unformatted files get the
    // row unchanged. If none of those rows mentions "topology" in any case, a formatted file gets
    // a generated header, and an unformatted one is refused. The values then go through
    // ReadGridStructVSearVarRearr before points_t writes nTm levels.
    bool pelto() {
        const bool f = type[0] == 'f';
        bool topology = false;
        for (int r = 0; r < g.nBCH && r < static_cast<int>(g.BlockCH.size()); ++r) {
            const std::string row = g.BlockCH[static_cast<std::size_t>(r)];
            const auto a = row.find_first_not_of(' ');
            // A row such as "  ! @ topology" is accepted, because blanks may separate the two
            // marks.
            if (a == std::string::npos || row[a] != '!') continue;
            const auto b = row.find_first_not_of(' ', a + 1);
            if (b == std::string::npos || row[b] != '@') continue;
            const std::string t(trim(row));
            if (detail::lower(t).find("topology") != std::string::npos) topology = true;
            const int s = f ? core::write_line(Unit, t) : core::write_unformatted(Unit, row);
            if (s != 0)
                return report(8023, "100426.1623", true,
                              "(/,' *** Error Writing to \"',a,'\" data file:\"',a,'\" ***',/,/)", name, type);
        }
        if (!topology) {
            if (!f) {
                return report(8024, "100707.1924", true,
                              "(/,' *** Missing topological data ***',/,/,"
                              "'      The unformatted pelto type requires topological headings',/,"
                              "'      declared in \"BlockCH(:,1)\"',/)");
            }
            // The variable count too: without it a reader takes four values per point.
            bool bad = core::write(Unit, "('!@ ntime',i6)", nTm) != 0 ||
                       core::write(Unit, "('!@ nvar',i6)", g.nV) != 0 ||
                       core::write(Unit, "('!@ topology',i6)", g.nB) != 0;
            // One line per block with its nI and nJ. The loop stops at the first failed write.
            for (int b = 0; b < g.nB && !bad; ++b)
                bad = core::write(Unit, "('!@         ',2i6)", g.nI[static_cast<std::size_t>(b)],
                                  g.nJ[static_cast<std::size_t>(b)]) != 0;
            if (bad)
                return report(8023, "100426.1623", true,
                              "(/,' *** Error Writing to \"',a,'\" data file:\"',a,'\" ***',/,/)", name, type);
        }
        // The expected total: nI*nJ*nTm per block.
        long long passed = 0;
        for (int b = 0; b < g.nB; ++b)
            passed += detail::product({g.nI[static_cast<std::size_t>(b)], g.nJ[static_cast<std::size_t>(b)], nTm});
        // The counter goes through a local copy that the rearranging call can change, and it is
        // copied back only on failure.
        int c = count;
        if (ReadGridStructVSearVarRearr(units, g.LogDouble, type, g.cap.dV, g.nV, g.nIJKMs, g.nIJKMd, g.Values4,
                                        g.Values8, c)) {
            count = c;
            return report(8030, "100710.1730", true,
                          "(/,/,'*** Error(100707.2350 in F.WriteGridStructV() from ',a,' ***',/)",
                          "Fun.ReadGridStructVPeltVarRearr()");
        }
        return points_t(nTm, passed);
    }
};

// The file families a grid is written in.
enum class WriterFam { P3D, GRD, G, GSIMPLE, ZEMA, S, TEVRA, VINDEL, PELTO };

// One write of a grid: the writer, the family its type names and the sizes read on the way.
struct WriteRun {
    using Done = std::optional<bool>;  // empty to go on, else the routine's result

    // The Writer that reports errors and writes the body. WriteRun shares its grid and ErrCode.
    Writer& w;
    UnitList units;
    MultiBlockGrid& g;
    int& ErrCode;
    // Set by aliases for TEVRA and vindel, whose writer opens its own files, so precision_and_open
    // does not open the file for them.
    bool own_open = false;
    // UsesK, nTx and nTm come from nK_XOR_nM through kxm. UsesK false makes steps swap nK and nM.
    bool UsesK = true;
    int nTx = 0, nTm = 0;
    // Chosen by family. Until family runs, the value is only a default.
    WriterFam fam = WriterFam::P3D;

    const GridCapacity& cap() const { return g.cap; }

    // Also used by g_family and s_family after they have changed nV.
    Done nv_exceeded() {
        return w.report(8102, "100427.1402", true,
                        "(/,' *** nV=',i8,' > dV=',i8,' ***',/,/,'     Grid File = \"',a,'\"',/,/)", g.nV, cap().dV,
                        w.name);
    }
    Done nu_exceeded() {
        return w.report(8202, "100520.2102", true,
                        "(/,' *** nU=',i8,' > dU=',i8,' ***',/,/,'     Grid File = \"',a,'\"',/,/)", g.nU, cap().dU,
                        w.name);
    }

    // The type and name given, the unit and the grid's sizes against their capacities.
    Done checks(std::string_view FileName, std::string_view FileType, int Unit) {
        const auto tail = FileType.find_last_not_of(' ');
        w.given = tail == std::string_view::npos ? std::string() : std::string(FileType.substr(0, tail + 1));
        if (w.given.empty()) return w.unsupported();
        w.type = detail::lower(w.given.substr(0, 32));
        w.L = w.type.size();
        if (blank(FileName)) return w.report(8034, "100620.1634", true, "(/,' *** Empty FileName ***\"',/,/)");
        w.name = std::string(trim(FileName));  // whole: a cut name is another file
        ErrCode = 0;
        g.nIJKMs = g.nIJKMd = g.nIJKMi = 0;
        // Unit numbers below 1 are refused, and so are 5 and 6.
        if (Unit < 1 || Unit == 5 || Unit == 6)
            return w.report(8001, "100425.1601", true, "(/,' *** Wrong Unit Nr.\"',i5,'\" ***',/,/)", Unit);
        const GridCapacity& c = cap();
        if (g.nB > c.dB)
            return w.report(8101, "100427.1302", true,
                            "(/,' *** Block Dimension exceeded ***',/,/,'     nB =',i5,/,'     dB =',i5,/,"
                            "'     Grid File = \"',a,'\"',/)",
                            g.nB, c.dB, w.name);
        if (g.nV > c.dV) return nv_exceeded();
        if (g.nU > c.dU) return nu_exceeded();
        // The sizes arrays must hold nB blocks before any of them is read.
        if (g.nB < 0 || static_cast<int>(g.nI.size()) < g.nB) return w.unsupported();
        return {};
    }

    // The types written under another type's name, and the names split into coordinates and
    // solution files.
    Done aliases() {
        std::string& t = w.type;
        if (starts(t, "zema")) {
            t = "fzema";
        } else if (starts(t, "tevra")) {
            t = "u" + t.substr(0, 5);
            own_open = true;
        } else if (starts(t, "vindel")) {
            t = "u" + t.substr(0, 6);
            own_open = true;
        } else if (starts(t, "pelto")) {
            t = "f" + t;
        } else if (starts(t, "fsp3d") || starts(t, "usp3d") || starts(t, "tfsp3d") || starts(t, "tusp3d")) {
            int code = 0;
            // On failure the helper's code is kept, and the Done holds true without a further
            // report from this routine.
            if (SplitCoordSolFileName(units, w.count, w.name, w.given, w.name2, code)) {
                ErrCode = code;
                return true;
            }
        }
        return {};
    }

    // nK_XOR_nM reads the type and the sizes and sets UsesK, nTx and nTm.
    Done kxm() {
        if (nK_XOR_nM(units, w.given, w.name, g.nB, g.nI, g.nJ, g.nK, g.nM, UsesK, nTx, nTm)) {
            return w.report(8036, "110127.1536", true,
                            "(/,/,'*** Error(100707.2350 in F.WriteGridStructV() from ',a,' ***',/)",
                            "Fun.nK_XOR_nM()");
        }
        return {};
    }
    // Prints an uncounted header, then lists every block whose nK is below 1, and ends with 8026.
    bool nt_fail() {
        int none = -1;
        strings::WriteErrorN("100425.2226", units, none, 1, 1, WRITER_WHO);
        write_all(units,
                  "(/,' *** nTm=',i5,' < 1 ***',/,/,'     The number of time stpes (\"k\") in the following',/,"
                  "'     blocks is <=1:',/)",
                  nTm);
        for (int b = 0; b < g.nB; ++b)
            if (g.nK[static_cast<std::size_t>(b)] < 1)
                write_all(units, "('Block:',i5,'    nT=nK(b)=,',i6)", b + 1, g.nK[static_cast<std::size_t>(b)]);
        return w.end(8026);
    }
    // The value count of the types that name their values: the leading non-blank names.
    Done names_nv() {
        const GridCapacity& c = cap();
        const std::string& t = w.type;
        if (g.nV >= 1) return {};
        if (c.dV < 1)
            return w.report(8006, "100614.1006", true,
                            "(/,' *** dV < 1 ***',/,/,'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/,"
                            "'        dV =',i5,/,/)",
                            t, w.name, c.dV);
        g.nV = 0;
        while (g.nV < c.dV && !blank(g.VarNames[static_cast<std::size_t>(g.nV)])) ++g.nV;
        if (g.nV < 1)
            return w.report(8007, "100614.1007", true,
                            "(/,' *** nV < 1 ***',/,/,'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/,"
                            "'        nV =',i5,/,/,' >>> All VarNames() empty',/,/)",
                            t, w.name, g.nV);
        return {};
    }
    // The length of the first of the keys the type starts with; 0 for none.
    std::size_t p3d_name(std::initializer_list<std::string_view> ks) const {
        for (const auto k : ks)
            if (starts(w.type, k)) return k.size();
        return std::size_t{0};
    }

    // The plot3d and grd types: the precision from the type's last digit.
    Done p3d_family(std::size_t n) {
        const std::string& t = w.type;
        fam = t.find("grd") != std::string::npos ? WriterFam::GRD : WriterFam::P3D;
        if (g.nV < 1) g.nV = 3;
        if (const Done d = kxm()) return d;
        const std::string rest = t.substr(n);
        if (rest.empty() || rest == "2") {
            g.LogDouble = true;
        } else if (rest == "1") {
            g.LogDouble = false;
        } else {
            return w.unsupported();
        }
        return {};
    }

    // The g and gsimple types: value count and precision from the type.
    Done g_family() {
        std::string& t = w.type;
        fam = t.find("simple") != std::string::npos ? WriterFam::GSIMPLE : WriterFam::G;
        if (const Done d = kxm()) return d;
        int n = 0;
        bool R8 = true, SP = false;
        if (Read_nV_SD(t, n, R8, SP)) return w.unsupported();
        g.LogDouble = R8;
        if (g.nV < 1) g.nV = n;
        if (g.nV > cap().dV) return nv_exceeded();
        if (fam == WriterFam::G && n > 0 && g.nV < n) {
            int none = -1;
            strings::WriteErrorN("100426.1612", units, none, 1, 1, WRITER_WHO);
            write_all(
                units,
                "(/,' *** nV=',i8,' < $ ***',/,/,' >>> File type \"',a,'\"',/,/,'     nV =',i5,/,'      $ =',i5,/,/)",
                g.nV, w.keyword(), g.nV, n);
            return w.end(8012);
        }
        return {};
    }

    // The s types: the counts of values and additional values from the type, against their
    // capacities.
    Done s_family() {
        const GridCapacity& c = cap();
        std::string& t = w.type;
        fam = WriterFam::S;
        if (const Done d = kxm()) return d;
        int code = 0;
        if (Read_nV_nR48_SD(units, w.count, w.given, t, w.sf, g.nV, g.nI4, g.nR4, g.nR8, code)) {
            ErrCode = code;
            return true;
        }
        g.LogDouble = w.sf.R8;
        if (w.sf.iInt > 0) g.nU = 1;
        if (g.nV > c.dV) return nv_exceeded();
        if (g.nU > c.dU) return nu_exceeded();
        // Builds the message from the count's name. For example, "nR4" gives " *** nR4 > dR4 ***",
        // because dropping the leading 'n' and adding 'd' names the capacity.
        auto add = [&](int code, std::string_view stamp, std::string_view what, int n, int d) {
            return w.report(code, stamp, true,
                            "(a,/,/,a,i5,/,a,i5,/,'     Grid File = \"',a,'\"',/,/,'     File Type = \"',a,'\"',/,/)",
                            std::string(" *** ") + std::string(what) + " > d" + std::string(what.substr(1)) + " ***",
                            "     " + std::string(what) + " =", n, "     d" + std::string(what.substr(1)) + " =", d,
                            w.name, t);
        };
        if (g.nR4 > c.dR4) return add(8111, "100620.2105", "nR4", g.nR4, c.dR4);
        if (g.nR8 > c.dR8) return add(8112, "100620.2106", "nR8", g.nR8, c.dR8);
        // The integer additional values are held to their capacity like the real ones.
        if (g.nI4 > c.dI4) return add(8113, "100620.2107", "nI4", g.nI4, c.dI4);
        return {};
    }

    // The family of the type, with its value count and precision.
    Done family() {
        const std::string& t = w.type;
        if (const std::size_t n = p3d_name({"tfp3d", "tup3d", "tfgrd", "tugrd", "fp3d", "up3d", "fgrd", "ugrd"});
            n > 0)
            return p3d_family(n);
        if (t == "fzema") {
            fam = WriterFam::ZEMA;
            if (g.nV < 1) g.nV = 3;
            g.LogDouble = true;
            return {};
        }
        // Names are counted before kxm, so nV is known when the sizes are examined. At least one
        // time level is required.
        if (t == "utevra" || t == "ftevra") {
            fam = WriterFam::TEVRA;
            if (const Done d = names_nv()) return d;
            if (const Done d = kxm()) return d;
            if (nTm < 1) return nt_fail();
            g.LogDouble = true;
            return {};
        }
        if (t == "uvindel" || t == "fvindel") {
            fam = WriterFam::VINDEL;
            if (const Done d = names_nv()) return d;
            g.LogDouble = true;
            return {};
        }
        // Matches any single first letter followed by "pelto", so both "fpelto" and "upelto" reach
        // PELTO. nV defaults to 4.
        if (t.size() > 1 && t.substr(1) == "pelto") {
            fam = WriterFam::PELTO;
            if (g.nV < 1) g.nV = 4;
            if (const Done d = kxm()) return d;
            if (nTm < 1) return nt_fail();
            return {};
        }
        if (p3d_name({"fgp3d", "ugp3d", "fgsimple", "ugsimple", "tfgp3d", "tugp3d", "tfgsimple", "tugsimple"}) > 0)
            return g_family();
        if (p3d_name({"fsp3d", "usp3d", "tfsp3d", "tusp3d"}) > 0) return s_family();
        return w.unsupported();
    }

    // The time steps; a grid whose steps run in m has nK and nM swapped while it is written.
    void steps() {
        w.nTm = std::max(nTm, 1);
        if (!UsesK && fam != WriterFam::VINDEL) {
            for (int b = 0; b < g.nB; ++b)
                std::swap(g.nK[static_cast<std::size_t>(b)], g.nM[static_cast<std::size_t>(b)]);
            w.swapped = true;
            w.nTm = std::max(nTx, 1);
            if (fam == WriterFam::TEVRA || fam == WriterFam::PELTO) {
                w.nTm = g.nK[0];
                for (int b = 1; b < g.nB; ++b) w.nTm = std::min(w.nTm, g.nK[static_cast<std::size_t>(b)]);
            }
        }
    }

    // The precision asked against the type's, then the file opened.
    Done precision_and_open(int PrecOnly) {
        const std::string& t = w.type;
        if (PrecOnly < 0 && g.LogDouble)
            return w.report(8005, "100425.1605", true,
                            "(/,1x,'*** SINGLE prec.Type ONLY but DOUBLE precision type required ***',/,/,"
                            "'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/)",
                            w.keyword(), w.name);
        if (PrecOnly > 0 && !g.LogDouble)
            return w.report(8004, "100425.1604", true,
                            "(/,1x,'*** Double Prec.Type ONLY but SINGLE precision type required ***',/,/,"
                            "'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/)",
                            w.keyword(), w.name);
        const std::string_view form = t[0] == 't' ? std::string_view(t).substr(1) : std::string_view(t);
        w.formatted = form[0] == 'f';
        if (!own_open && fam != WriterFam::TEVRA && fam != WriterFam::VINDEL) {
            if (form[0] != 'f' && form[0] != 'u') return w.unsupported();
            if (!w.open_unit(w.name, w.formatted))
                return w.report(8002, "100425.1602", true, "(/,' *** Error Opening \"',a,'\" ***',/,/)", w.name);
        }
        if ((fam == WriterFam::P3D || fam == WriterFam::ZEMA) && g.nV < 3) {
            int none = -1;
            strings::WriteErrorN("100426.1613", units, none, 1, 1, WRITER_WHO);
            write_all(units, "(/,' *** nV=',i8,' < 3 ***',/,/,' >>> File type \"',a,'\" expects nV=3',/,/)", g.nV,
                      w.keyword());
            return w.end(8013);
        }
        return {};
    }

    // The file itself, by its family's writer; true at a failure (reported).
    bool body() {
        switch (fam) {
            case WriterFam::P3D:
                return w.p3d_g_grd(true, false);
            case WriterFam::GRD:
                return w.p3d_g_grd(false, true);
            case WriterFam::G:
                return w.p3d_g_grd(false, false);
            case WriterFam::GSIMPLE:
                return w.gsimple();
            case WriterFam::ZEMA:
                return w.zema();
            case WriterFam::S:
                return w.s_family();
            case WriterFam::TEVRA:
                return w.tevra_vindel(true);
            case WriterFam::VINDEL:
                return w.tevra_vindel(false);
            case WriterFam::PELTO:
                return w.pelto();
        }
        return false;
    }

    // The point counts of the families that do not keep their own.
    Done counts() {
        if (fam == WriterFam::ZEMA || fam == WriterFam::TEVRA || fam == WriterFam::VINDEL || fam == WriterFam::PELTO) return {};
        const long long T = g.points_before(g.nB + 1);
        if (g.LogDouble) {
            g.nIJKMd = static_cast<int>(std::min<long long>(T, INT_MAX));
        } else {
            g.nIJKMs = static_cast<int>(std::min<long long>(T, INT_MAX));
        }
        if (g.nU >= 1) {
            g.nIJKMi = static_cast<int>(std::min<long long>(T, INT_MAX));
            if (T > cap().dIJKMi)
                return w.report(
                    8204, "100520.2104", true,
                    "(' *** Nr of Points Dimension exceeded ***',/,/,'     nIJKMi=',i7,/,'     dIJKMi=',i7,/,"
                    "'     Grid File = \"',a,'\"',/,/,'     Integer data expected.',/)",
                    static_cast<int>(std::min<long long>(T, INT_MAX)), cap().dIJKMi, w.name);
        }
        return {};
    }
};

}  // namespace

// Runs the steps in a fixed order: checks, aliases, family, steps, precision and open, body,
// counts. A step that returns a value ends the call with that value. The result is false on
// success, and true with ErrCode set on failure.
bool WriteGridStructV(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int PrecOnly,
                      MultiBlockGrid& g, int& ErrCode) {
    // Only the first four members are given. The rest keep their defaults until checks and the
    // later steps fill them.
    Writer w{units, Unit, g, ErrCode};
    WriteRun run{w, units, g, ErrCode};
    if (const auto d = run.checks(FileName, FileType, Unit)) return *d;
    if (const auto d = run.aliases()) return *d;
    if (const auto d = run.family()) return *d;
    run.steps();
    if (const auto d = run.precision_and_open(PrecOnly)) return *d;
    if (run.body()) return true;
    if (const auto d = run.counts()) return *d;
    // On success the swapped sizes are restored and the file closed here, since end runs only on
    // failure.
    w.unswap();
    if (w.open) core::close(Unit);
    return false;
}

// Writes the point records of the pelto, TEVRA and vindel types. For each level and each block, it
// writes one record per point holding all nV values. A TEVRA block's nI and nJ come before its
// first level only. Sizes below 1 stop the write. nWritten counts the records, and when nPassed is
// positive it must equal that count.
bool WriteGridStructT(UnitList units, int Unit, std::string_view FileType, std::string_view FileName, bool LogDouble,
                      bool Formatted, const MultiBlockGrid& g, int nTm, int nV, long long nPassed, long long& nWritten,
                      int& ErrCode) {
    const std::string t(trim(FileType));
    const std::string_view who = "Fun.\"WriteGridStructV\"";
    int count = 0;
    nWritten = 0;
    // The type is recognised from its second character on, so "ftevra" and "utevra" both match.
    const bool tevra = t.size() > 1 && t.substr(1) == "tevra";
    const bool vindel = t.size() > 1 && t.substr(1) == "vindel";
    if (!(t.size() > 1 && t.substr(1) == "pelto") && !tevra && !vindel) {
        strings::WriteErrorN("100707.2311", units, count, 1, 1, who);
        write_all(units, "(/,' *** File type \"',a,'\" not supported ***',/,/)", t);
        ErrCode = 8011;
        return true;
    }
    // The same twelve-digit format is used for both precisions. For example, nV=3 gives "(
    // 3e20.12)".
    const std::string form = core::fmt("('(',i5,'e20.12)')", nV);
    const long long cap = LogDouble ? g.cap.dIJKMd : g.cap.dIJKMs;
    for (int lev = 1; lev <= nTm; ++lev) {
        long long off = 0;
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            const int sizes[3] = {g.nI[k], g.nJ[k], g.nK[k]};
            static constexpr std::string_view head[] = {" *** nI < 1 ***", " *** nJ < 1 ***", " *** nK < 1 ***"};
            static constexpr std::string_view label[] = {"      nI =", "      nJ =", "      nK ="};
            static constexpr std::string_view stamp[] = {"100707.2314", "100707.2315", "110627.1316"};
            for (int w = 0; w < 3; ++w) {
                if (sizes[w] >= 1) continue;
                strings::WriteProgErrorN(stamp[w], units, count, 1, 1, w == 0 ? "Fun.\"WriteGridStructT\"" : who);
                write_all(units,
                          "(/,a,/,/,'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/,'      nV =',i4,'\"',/,"
                          "'      b  =',i8,'\"',/,a,i8,'\"',/)",
                          head[w], t, std::string(trim(FileName)), nV, b, label[w], sizes[w]);
                ErrCode = 8014 + w;
                return true;
            }
            auto failed_write = [&] {
                strings::WriteErrorN("100426.1623", units, count, 1, 1, who);
                write_all(units, "(/,' *** Error Writing to ',a,'-type data file:\"',a,'\" ***',/,/)", t,
                          std::string(trim(FileName)));
                ErrCode = 8023;
                return true;
            };
            // Only TEVRA writes block sizes here, and only with the first level.
            if (lev == 1 && tevra) {
                const int s = Formatted ? core::write_list(Unit, g.nI[k], g.nJ[k])
                                        : core::write_unformatted(Unit, g.nI[k], g.nJ[k]);
                if (s != 0) return failed_write();
            }
            // A level of a surface grid (pelto, TEVRA) is nI x nJ points, of a vindel block its
            // nI x nJ x nK points; the levels of a block follow one another.
            const long long level = detail::product({g.nI[k], g.nJ[k], vindel ? g.nK[k] : 1});
            for (long long p = 1; p <= level; ++p) {
                // off is the points of the earlier blocks, and each level of a block follows the
                // previous one. For example, off=0, level=6, lev=2, p=1 gives idx=7, and with
                // dV=4, variable 2 is read at 1+6*4=25.
                const long long idx = off + (lev - 1) * level + p;
                if (idx > cap) {
                    strings::WriteErrorN("100707.2304", units, count, 1, 1, who);
                    write_all(
                        units,
                        "(' *** Nr of Points Dimension exceeded ***',/,/,a,i5,/,a,i5,/,'     Grid File = "
                        "\"',a,'\"',/,/,a,/)",
                        LogDouble ? "     nIJKMd=" : "     nIJKMs=",
                        static_cast<int>(std::min<long long>(idx, INT_MAX)),
                        LogDouble ? "     dIJKMd=" : "     dIJKMs=", static_cast<int>(cap), std::string(trim(FileName)),
                        LogDouble ? "     Double precision data expected." : "     Single precision data expected.");
                    ErrCode = 8104;
                    return true;
                }
                ++nWritten;
                core::Items it;
                for (int v = 1; v <= nV; ++v) {
                    const auto at = static_cast<std::size_t>((v - 1) + (idx - 1) * g.cap.dV);
                    if (LogDouble) {
                        // An index past the array's size writes 0 instead of reading outside it.
                        it.add(at < g.Values8.size() ? g.Values8[at] : 0.0);
                    } else {
                        it.add(at < g.Values4.size() ? g.Values4[at] : 0.0F);
                    }
                }
                const int s = Formatted ? core::write_items(Unit, form, it) : core::write_unformatted_items(Unit, it);
                if (s != 0) return failed_write();
            }
            // The next block starts after all points of this one, as block_points counts them.
            off += g.block_points(b);
        }
    }
    // A nPassed of 0 or less skips the comparison.
    if (nPassed > 0 && nPassed != nWritten) {
        strings::WriteErrorN("100712.1204", units, count, 1, 1, who);
        write_all(units,
                  "(/,' ***  Passed Nr points <> written Nr of points  ***',/,/,'      Passed Nr points = ',i5,/,"
                  "'     Written Nr points = ',i5,/)",
                  static_cast<int>(std::min<long long>(nPassed, INT_MAX)),
                  static_cast<int>(std::min<long long>(nWritten, INT_MAX)));
        ErrCode = 8004;
        return true;
    }
    return false;
}

}  // namespace zeview::grid
