// reader.cpp: ReadGridStructV, the reader of every structured-grid file type, and its two
// front ends of fixed precision. Every count read from a file is checked against the caller's
// capacities (values beyond them go to the last column and are reported at the end) and
// against what is left of the file before any loop or buffer is sized from it.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::blank;
using detail::starts;
using detail::trim;
using detail::write_all;

namespace {

// The routine name shown in every report of this reader.
constexpr std::string_view WHO = "Fun.\"ReadGridStructV\"";

// Comment lines of the names files begin with "!".
bool comment(std::string_view line) {
    // Leading blanks before the "!" are allowed.
    const auto t = trim(line);
    return !t.empty() && t.front() == '!';
}

// Splits a line at blanks only, so tabs stay inside words. A run of blanks yields no empty words.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> w;
    std::size_t p = 0;
    while (true) {
        p = line.find_first_not_of(' ', p);
        if (p == std::string_view::npos) break;
        // The last word ends at the end of the line when no blank follows it.
        const auto e = std::min(line.find(' ', p), line.size());
        w.emplace_back(line.substr(p, e - p));
        p = e;
    }
    return w;
}

// The tag of a TEVRA or vindel names file: its position and whether it is "_names".
struct NamesTag {
    int code = 0;  // 0, 8020 (twice or both), 8021 (none)
    // The position of the first tag found.
    std::size_t at = 0;
    bool underscore = true;
};
// Searches case-insensitively. For example, "run_names.dat" gives at 3, underscore true and code
// 0. A name holding both spellings, or either one twice, gives 8020.
NamesTag names_tag(std::string_view name) {
    const std::string lc = detail::lower(name);
    NamesTag t;
    const auto u = lc.find("_names"), d = lc.find(".names");
    // With no tag at all, the names derived from the tag cannot be built; the failure is raised
    // only if they are needed.
    if (u == std::string::npos && d == std::string::npos) {
        t.code = 8021;
        return t;
    }
    // When both spellings occur, "_names" is the one used.
    t.underscore = u != std::string::npos;
    t.at = t.underscore ? u : d;
    // The search resumes after the first tag, so any second occurrence of either spelling is
    // redundant.
    const auto again_u = lc.find("_names", t.at + 1), again_d = lc.find(".names", t.at + 1);
    if ((u != std::string::npos && d != std::string::npos) || again_u != std::string::npos ||
        again_d != std::string::npos)
        t.code = 8020;
    return t;
}

// Holds the state of one read. IU is the unit every family reads through: the grid file opened by
// the caller's steps, or files opened by the family itself. `points` is a running count over
// blocks, and each block's values are stored after it.
struct Reader {
    UnitList units;
    int IU;
    bool Verbose;
    MultiBlockGrid& g;
    ReadStatus& st;
    std::string given;  // the caller's type, trimmed of trailing blanks
    std::string type;   // the lower-case work copy
    // The grid file name and, for the s types, the solution file name.
    std::string name, name2;
    // The length of the type's keyword, used when messages quote the type.
    std::size_t L = 0;
    // Double precision unless the type ends in "1" or its family says otherwise.
    bool R8 = true;
    bool formatted = true;
    bool time_type = false;
    // The counter handed to every counted report.
    int count = 0;
    // The variable layout of an s type, filled from the type string.
    SFamilyField sf;
    long long points = 0;  // points read so far (all blocks)

    // ----- messages and endings
    bool fail(int code, std::string_view data_name = {}) {
        // Records the code, writes its message and returns true. Every code except 8001 also
        // closes IU; codes with no message of their own only close it.
        st.ErrCode = code;
        const std::string fname(trim(name));
        auto counted = [&](std::string_view stamp) { strings::WriteErrorN(stamp, units, count, 1, 1, WHO); };
        switch (code) {
            case 8001:
                counted("100421.1601");
                write_all(units, "(/,' *** Wrong Unit Nr.\"',i5,'\" ***',/,/)", IU);
                return true;  // the unit is not ours to close
            case 8034:
                counted("100419.1634");
                write_all(units, "(/,' *** Empty FileName ***\"',/,/)");
                break;
            case 8011: {
                // This report is written without the shared counter.
                int none = -1;
                strings::WriteErrorN("100421.1611", units, none, 1, 1, WHO);
                write_all(units, "(/,' *** File type \"',a,'\" not supported ***',/,/)", std::string(trim(given)));
                break;
            }
            case 8005:
            case 8004:
                counted(code == 8005 ? "100421.1605" : "100421.1604");
                write_all(units, "(/,' ',a,/,/,'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/)",
                          code == 8005 ? "*** SINGLE prec.Type ONLY but DOUBLE precision type required ***"
                                       : "*** Double Prec.Type ONLY but SINGLE precision type required ***",
                          std::string(trim(given)), fname);
                break;
            case 8002:
                counted("100421.1602");
                // Without a data file name, the grid file is named.
                write_all(units, "(/,' *** Error Opening \"',a,'\" ***',/,/)", data_name.empty() ? fname : data_name);
                break;
            case 8003:
                counted("100421.1603");
                write_all(units, "(/,' *** Error Reading \"',a,'\" ***',/,/)", data_name.empty() ? fname : data_name);
                break;
            case 8020:
            case 8021:
            case 8024:
                counted(code == 8020 ? "100419.1620" : code == 8021 ? "100419.1621" : "100419.1624");
                if (code == 8020) {
                    write_all(units,
                              "(/,' *** Redundant tag: Extra \"',a,'\" OR \"',a,'\" OR both  in ',/,/,"
                              "'     File name \"',a,'\" ***',/,'     File Type \"',a,'\"',/)",
                              ".names", "_names", fname, std::string(trim(given)));
                } else {
                    write_all(units,
                              "(/,' *** Missing \"',a,'\" OR \"',a,'\" tag in',/,/,"
                              "'     File name \"',a,'\" ***',/,'     File Type \"',a,'\"',/)",
                              ".names", "_names", fname, std::string(trim(given)));
                }
                break;
            case 8022:
                counted("100419.1622");
                write_all(units, "(/,' *** Error Opening ',a,'data file: \"',a,'\" ***',/,/)", type.substr(0, L),
                          data_name);
                break;
            case 8023:
                counted("100419.1623");
                write_all(units, "(/,' *** Error Reading ',a,' data file: \"',a,'\" ***',/,/)", type.substr(0, L),
                          data_name);
                break;
            case 8030:
                counted("100710.1630");
                write_all(units, "(/,/,'*** Error(100710.1750 in Fun.ReadGridStructV() from ',a,' ***',/)",
                          "Fun.ReadGridStructVSearVarRearr()");
                break;
            case 8031:
                counted("100419.1631");
                write_all(units,
                          "(/,' *** Error opening solution file FileName2 ***\"',/,/,'     FileName2 =\"',a,'\"',/,/)",
                          std::string(trim(name2)));
                break;
            default:
                break;
        }
        core::close(IU);
        return true;
    }

    // A block size below 1 (8014, 8015, 8016) in the file being read.
    bool size_fail(int which, int b, int value, std::string_view file) {
        static constexpr std::string_view head[] = {" *** nI  < 1 ***", " *** nJ  < 1 ***", " *** nK < 1 ***"};
        static constexpr std::string_view label[] = {"      nI =", "      nJ =", "      nK ="};
        static constexpr std::string_view stamp[] = {"100419.1614", "100419.1615", "100419.1616"};
        strings::WriteProgErrorN(stamp[which], units, count, 1, 1, WHO);
        write_all(units,
                  "(/,a,/,/,'     File type \"',a,'\"',/,'     File name \"',a,'\"',/,/,'      nV =',i4,'\"',/,"
                  "'      b  =',i8,'\"',/,a,i8,'\"',/)",
                  head[which], std::string(trim(given)), std::string(trim(file)), g.nV, b, label[which], value);
        st.ErrCode = 8014 + which;
        core::close(IU);
        return true;
    }

    // The messages of the exceeded dimensions (written with Verbose only).
    void dim_messages() {
        // Only the exceeded dimensions are reported, one message each.
        const GridCapacity& c = g.cap;
        const std::string fname(trim(name));
        int none = -1;
        auto say = [&](std::string_view stamp, std::string_view format, auto... a) {
            strings::WriteErrorN(stamp, units, none, 1, 1, WHO);
            write_all(units, format, a...);
        };
        if (g.nB > c.dB)
            say("100422.1302",
                "(/,' *** Block Dimension exceeded ***',/,/,'     nB =',i5,/,'     dB =',i5,/,"
                "'     Grid File = \"',a,'\"',/)",
                g.nB, c.dB, fname);
        if (g.nV > c.dV)
            say("100422.1302", "(/,' *** nV=',i8,' > dV=',i8,' ***',/,/,'     Grid File = \"',a,'\"',/,/)", g.nV, c.dV,
                fname);
        if (g.nU > c.dU)
            say("100620.1302", "(/,' *** nU=',i8,' > dU=',i8,' ***',/,/,'     Grid File = \"',a,'\"',/,/)", g.nU, c.dU,
                fname);
        const std::string_view points_format =
            "(/,' *** Nr of Points Dimension exceeded ***',/,/,a,i5,/,a,i5,/,'     Grid File = \"',a,'\"',/,/,a,/)";
        // Only the point count of the precision in use is compared.
        if (!R8 && g.nIJKMs > c.dIJKMs)
            say("100422.1303", points_format, "     nIJKMs=", g.nIJKMs, "     dIJKMs=", c.dIJKMs, fname,
                "     Single precision data expected.");
        if (R8 && g.nIJKMd > c.dIJKMd)
            say("100422.1304", points_format, "     nIJKMd=", g.nIJKMd, "     dIJKMd=", c.dIJKMd, fname,
                "     Double precision data expected.");
        if (g.nU > 0 && g.nIJKMi > c.dIJKMi)
            say("100620.1303", points_format, "     nIJKMi=", g.nIJKMi, "     dIJKMi=", c.dIJKMi, fname,
                "     Integer data expected.");
    }

    // Sets one flag per exceeded dimension, then packs the flags into decimal digits. For example,
    // nB and nIJKMd over capacity give ErrCode 1 + 1000 = 1001, and nR8 and nBCH over give
    // AddDimCode 1010 + 2000 = 3010. Flags are set whether or not Verbose is on. Closes IU and
    // always returns true.
    bool dim_fail() {
        auto& f = st.DimFlags;
        const GridCapacity& c = g.cap;
        f[0] = g.nB > c.dB;
        f[1] = g.nV > c.dV;
        f[2] = !R8 && g.nIJKMs > c.dIJKMs;
        f[3] = R8 && g.nIJKMd > c.dIJKMd;
        f[4] = g.nU > c.dU;
        f[5] = g.nU > 0 && g.nIJKMi > c.dIJKMi;
        auto& a = st.AddFlags;
        a[0] = g.nR4 > c.dR4;
        a[1] = g.nR8 > c.dR8;
        a[2] = g.nI4 > c.dI4;
        a[3] = g.nBCH > c.dCH;
        if (Verbose) dim_messages();
        st.ErrCode = f[0] + 10 * f[1] + 100 * f[2] + 1000 * f[3] + 10000 * f[4] + 100000 * f[5];
        st.AddDimCode = 1001 * a[0] + 1010 * a[1] + 1100 * a[2] + 2000 * a[3];
        core::close(IU);
        return true;
    }

    // ----- storage, every index held inside the caller's arrays
    int block_slot(int b) const { return std::clamp(b, 1, std::max(1, g.cap.dB)) - 1; }
    void set_block(int b, int ni, int nj, int nk, int nm) {
        // With no block capacity, block sizes are not kept at all.
        if (g.cap.dB < 1) return;
        const auto k = static_cast<std::size_t>(block_slot(b));
        // This also guards against block arrays shorter than dB.
        if (k >= g.nI.size()) return;
        g.nI[k] = ni;
        g.nJ[k] = nj;
        g.nK[k] = nk;
        g.nM[k] = nm;
    }
    // Values are laid out point by point, with dV slots each, at (v - 1) + (p - 1) * dV. Both v
    // and p are clamped to the last slot and point. For example, dV = 3, v = 2 and p = 5 give 1 +
    // 4 * 3 = 13.
    void store(int v, long long p, double x) {
        const int dV = g.cap.dV;
        if (dV < 1 || v < 1 || p < 1) return;
        const long long vv = std::min(v, dV);
        if (R8) {
            if (g.cap.dIJKMd < 1) return;
            const auto at = static_cast<std::size_t>((vv - 1) + (std::min<long long>(p, g.cap.dIJKMd) - 1) * dV);
            if (at < g.Values8.size()) g.Values8[at] = x;
        } else {
            if (g.cap.dIJKMs < 1) return;
            const auto at = static_cast<std::size_t>((vv - 1) + (std::min<long long>(p, g.cap.dIJKMs) - 1) * dV);
            if (at < g.Values4.size()) g.Values4[at] = detail::to_float(x);
        }
    }
    // Keeps the integer value in the first of the dU slots of point p, with p clamped to the last
    // point.
    void store_int(long long p, double x) {
        if (g.cap.dU < 1 || g.cap.dIJKMi < 1 || p < 1) return;
        const auto at = static_cast<std::size_t>((std::min<long long>(p, g.cap.dIJKMi) - 1) * g.cap.dU);
        if (at < g.ValuesU.size()) g.ValuesU[at] = to_int(x);
    }

    // The element size in bytes of this file's real values, as read_values takes it.
    int prec() const { return R8 ? 8 : 4; }

    // ----- reads
    // Integers (in a formatted file any number form): a value that is not a whole number in
    // the range of a 4-byte integer is a read error.
    int read_ints(long long n, std::vector<double>& v) {
        // Size -4 marks an integer element for read_values.
        const int s = -4;
        const int st = detail::read_values(IU, formatted, n, std::span<const int>(&s, 1), v);
        if (st != core::IO_OK) return st;
        for (const double x : v)
            if (!std::isfinite(x) || x != std::trunc(x) || x < INT_MIN || x > INT_MAX) return core::IO_ERR;
        return st;
    }
    // Truncates toward zero and clamps into int; a non-finite value gives 0.
    static int to_int(double x) {
        return std::isfinite(x) ? static_cast<int>(std::clamp(std::trunc(x), double{INT_MIN}, double{INT_MAX})) : 0;
    }
    int read_int(int& x) {
        std::vector<double> v;
        const int s = read_ints(1, v);
        if (s == core::IO_OK) x = static_cast<int>(std::clamp(v[0], double{INT_MIN}, double{INT_MAX}));
        return s;
    }
    // The point count of a block, or -1 when it cannot be a count of this file.
    long long block_count(double ni, double nj, double nk) const {
        const double n = ni * nj * nk;
        return n > double{INT_MAX} ? -1 : static_cast<long long>(n);
    }
    // The running total must stay within int, because the grid's point counts are int.
    bool too_many(long long more) const { return points + more > INT_MAX; }

    // Sizes of nB blocks: one record with all of them (as PLOT3D readers expect), or one
    // record per block; the length of the first record tells which.
    int read_sizes(int nB, std::vector<double>& dims) {
        if (formatted) return read_ints(3LL * nB, dims);
        std::vector<char> rec;
        int s = core::read_record(IU, rec);
        if (s != core::IO_OK) return s;
        const std::size_t first = nB > 1 && rec.size() >= 12ULL * static_cast<unsigned>(nB) ? 3ULL * nB : 3;
        // A record too short for the sizes it must hold is a read error.
        if (rec.size() < 4 * first) return core::IO_SHORT_RECORD;
        dims.assign(first, 0.0);
        for (std::size_t k = 0; k < first; ++k) {
            std::int32_t x;
            std::memcpy(&x, rec.data() + 4 * k, 4);
            dims[k] = x;
        }
        std::vector<double> one;
        for (int b = 2; first == 3 && b <= nB; ++b) {
            s = read_ints(3, one);
            if (s != core::IO_OK) return s;
            dims.insert(dims.end(), one.begin(), one.end());
        }
        return core::IO_OK;
    }

    // Checks and records the sizes of nB blocks (nK as read, nM 1).
    bool take_sizes(int nB, const std::vector<double>& dims, std::string_view file) {
        for (int b = 1; b <= nB; ++b) {
            const auto k = static_cast<std::size_t>(3 * (b - 1));
            for (int w = 0; w < 3; ++w)
                if (dims[k + static_cast<std::size_t>(w)] < 1)
                    return size_fail(w, b, static_cast<int>(dims[k + static_cast<std::size_t>(w)]), file);
            set_block(b, static_cast<int>(dims[k]), static_cast<int>(dims[k + 1]), static_cast<int>(dims[k + 2]), 1);
        }
        return false;
    }

    // ----- the families
    bool p3d_g(bool p3d) {
        // The block count must be at least 1; a count that fails to read or is below 1 is a read
        // error.
        if (read_int(g.nB) != core::IO_OK || g.nB < 1) return fail(8003);
        // Too many blocks stops the read before any sizes are stored.
        if (g.nB > g.cap.dB) return dim_fail();
        std::vector<double> dims;
        if (read_sizes(g.nB, dims) != core::IO_OK) return fail(8003);
        if (take_sizes(g.nB, dims, name)) return true;
        // A PLOT3D coordinate file has exactly three values per point.
        if (p3d) {
            g.nV = 3;
            if (g.nV > g.cap.dV) return dim_fail();
        }
        std::vector<double> v;
        for (int b = 1; b <= g.nB; ++b) {
            // The point count comes from the sizes just stored.
            const long long n = g.block_points(b);
            if (too_many(n)) return fail(8003);
            if (p3d) {
                const int sizes[3] = {prec(), prec(), prec()};
                // All three coordinates of a block come in one call, component by component, so
                // value c of point q is at c * n + q.
                if (detail::read_values(IU, formatted, n, sizes, v) != core::IO_OK) return fail(8003);
                for (int c = 0; c < 3; ++c)
                    for (long long q = 0; q < n; ++q)
                        store(c + 1, points + q + 1, v[static_cast<std::size_t>(c * n + q)]);
            } else {
                const int size = prec();
                for (int c = 1; c <= g.nV; ++c) {
                    // In the G types, each of the nV variables of a block is read as a separate
                    // run of n values.
                    if (detail::read_values(IU, formatted, n, std::span<const int>(&size, 1), v) != core::IO_OK)
                        return fail(8003);
                    for (long long q = 0; q < n; ++q) store(c, points + q + 1, v[static_cast<std::size_t>(q)]);
                }
            }
            // The total is advanced after the block, so the next block's values follow this one's.
            points += n;
        }
        return false;
    }

    // Each block's three sizes come just before its coordinates. The block count is not checked
    // against dB up front: set_block clamps, and counts() reports the excess at the end.
    bool grd() {
        if (read_int(g.nB) != core::IO_OK || g.nB < 1) return fail(8003);
        g.nV = 3;
        if (g.nV > g.cap.dV) return dim_fail();
        std::vector<double> dims, v;
        for (int b = 1; b <= g.nB; ++b) {
            if (read_ints(3, dims) != core::IO_OK) return fail(8003);
            for (int w = 0; w < 3; ++w)
                if (dims[static_cast<std::size_t>(w)] < 1)
                    return size_fail(w, b, static_cast<int>(dims[static_cast<std::size_t>(w)]), name);
            set_block(b, static_cast<int>(dims[0]), static_cast<int>(dims[1]), static_cast<int>(dims[2]), 1);
            // The sizes come from the file, so their product is checked before it sizes any read.
            const long long n = block_count(dims[0], dims[1], dims[2]);
            if (n < 0 || too_many(n)) return fail(8003);
            const int sizes[3] = {prec(), prec(), prec()};
            if (detail::read_values(IU, formatted, n, sizes, v) != core::IO_OK) return fail(8003);
            for (int c = 0; c < 3; ++c)
                for (long long q = 0; q < n; ++q) store(c + 1, points + q + 1, v[static_cast<std::size_t>(c * n + q)]);
            points += n;
        }
        return false;
    }

    // Reads the grid file, with nVg values per point, column iInt of them an integer. Then, if the
    // type has solution values, it reads the solution file name2. That file has the same block
    // count and sizes, a header record per block and nVs values per point, stored in the columns
    // after the grid's.
    bool s_family() {
        if (read_int(g.nB) != core::IO_OK || g.nB < 1) return fail(8003);
        if (g.nB > g.cap.dB) return dim_fail();
        std::vector<double> dims, v;
        if (read_ints(3LL * g.nB, dims) != core::IO_OK) return fail(8003);
        if (take_sizes(g.nB, dims, name)) return true;
        std::vector<int> sizes;
        // The element size of each grid column; the integer column is read as an integer.
        for (int c = 1; c <= sf.nVg; ++c) sizes.push_back(c == sf.iInt ? -4 : prec());
        for (int b = 1; b <= g.nB; ++b) {
            const long long n = g.block_points(b);
            if (too_many(n)) return fail(8003);
            if (detail::read_values(IU, formatted, n, sizes, v) != core::IO_OK) return fail(8003);
            for (int c = 1; c <= sf.nVg; ++c)
                for (long long q = 0; q < n; ++q) {
                    const double x = v[static_cast<std::size_t>((c - 1) * n + q)];
                    // The integer column goes to ValuesU, and its slot in the real values is left
                    // untouched.
                    if (c == sf.iInt) {
                        store_int(points + q + 1, x);
                    } else {
                        store(c, points + q + 1, x);
                    }
                }
            points += n;
        }
        // A type without solution values must not come with a solution file name.
        if (sf.nVs < 1) {
            if (!blank(name2)) {
                strings::WriteErrorN("100419.1633", units, count, 1, 1, WHO);
                write_all(units,
                          "(/,' *** Inconsistency detected at file FileName2 ***\"',/,/,"
                          "'  >> nV<4 BUT FileName2 declared                               ',/,/,"
                          "'     FileName1 =\"',a,'\"',/,'     FileName2 =\"',a,'\"',/,/,'           nV = ',i5,/)",
                          std::string(trim(name)), std::string(trim(name2)), g.nV);
                st.ErrCode = 8033;
                core::close(IU);
                return true;
            }
            return false;
        }
        // The grid file is closed, and the same unit is reopened on the solution file, in the same
        // form.
        core::close(IU);
        core::OpenRequest how{name2, core::FileStatus::Old,
                              formatted ? core::FileForm::Formatted : core::FileForm::Unformatted};
        how.action = core::FileAction::Read;
        if (core::open(IU, how) != 0) return fail(8031);
        const int nB1 = g.nB;
        int nB2 = 0;
        if (read_int(nB2) != core::IO_OK) return fail(8003, name2);
        // The solution file's block count is kept in nB before the mismatch is reported.
        if (nB2 != nB1) {
            g.nB = nB2;
            strings::WriteErrorN("100419.1632", units, count, 1, 1, WHO);
            write_all(units,
                      "(/,' *** Inconsistency detected at file FileName2 ***\"',/,/,"
                      "'  >> Different Nr of grids from grid (1) and solution (2) files',/,/,"
                      "'     FileName1 =\"',a,'\"',/,'     FileName2 =\"',a,'\"',/,/,'           nB1 = ',i5,/,"
                      "'           nB2 = ',i5,/)",
                      std::string(trim(name)), std::string(trim(name2)), nB1, nB2);
            st.ErrCode = 8032;
            core::close(IU);
            return true;
        }
        if (read_ints(3LL * g.nB, dims) != core::IO_OK) return fail(8003, name2);
        // The solution file's sizes replace the grid file's in the block arrays.
        if (take_sizes(g.nB, dims, name2)) return true;
        // The header record's element sizes: by schema, or nR4/nR8 values of the file's kind.
        std::vector<int> head;
        if (sf.nAs > 0) {
            // In the schema, "r" is a 4-byte real, "R" an 8-byte real and any other character an
            // integer.
            for (const char c : sf.Schema) head.push_back(c == 'r' ? 4 : c == 'R' ? 8 : -4);
        } else {
            // Without a schema, the header holds nR8 or nR4 values of the file's precision; a
            // count of 0 leaves the header empty.
            head.assign(static_cast<std::size_t>(R8 ? g.nR8 : g.nR4), prec());
        }
        // Solution values restart at the first point, so each lands in the same row as its grid
        // point.
        const long long grid_points = points;
        long long sol = 0;
        const int size = prec();
        for (int b = 1; b <= g.nB; ++b) {
            // With no header values expected, the header record is skipped whole: by a list read
            // with no targets when formatted, by a record read otherwise.
            if (head.empty()) {
                std::vector<char> skip;
                const int s = formatted ? core::read_list(IU, core::Refs()) : core::read_record(IU, skip);
                if (s != core::IO_OK) return fail(8003, name2);
            } else {
                if (detail::read_values(IU, formatted, 1, head, v) != core::IO_OK) return fail(8003, name2);
                int r4 = 0, r8 = 0, i4 = 0;
                const auto slot = static_cast<std::size_t>(block_slot(b));
                // The values of each kind fill that kind's row for the block in order. Values
                // beyond the kind's capacity are dropped.
                for (std::size_t k = 0; k < head.size(); ++k) {
                    const double x = v[k];
                    if (head[k] == 4 && r4 < g.cap.dR4) {
                        g.AddData4[slot * static_cast<std::size_t>(g.cap.dR4) + static_cast<std::size_t>(r4++)] =
                            detail::to_float(x);
                    } else if (head[k] == 8 && r8 < g.cap.dR8) {
                        g.AddData8[slot * static_cast<std::size_t>(g.cap.dR8) + static_cast<std::size_t>(r8++)] = x;
                    } else if (head[k] == -4 && i4 < g.cap.dI4) {
                        g.AddDataI[slot * static_cast<std::size_t>(g.cap.dI4) + static_cast<std::size_t>(i4++)] =
                            to_int(x);
                    }
                }
            }
            const long long n = g.block_points(b);
            if (sol + n > grid_points) return fail(8003, name2);  // more points than the grid file
            std::vector<int> sizes_s(static_cast<std::size_t>(sf.nVs), size);
            if (detail::read_values(IU, formatted, n, sizes_s, v) != core::IO_OK) return fail(8003, name2);
            for (int c = 1; c <= sf.nVs; ++c)
                for (long long q = 0; q < n; ++q)
                    store(sf.nVg + c, sol + q + 1, v[static_cast<std::size_t>((c - 1) * n + q)]);
            sol += n;
        }
        // A solution file of other blocks than its grid file is damage, reported as a read error.
        if (sol != grid_points) return fail(8003, name2);
        return false;
    }

    // Reads blocks until the end of the file. Each block has a record of three sizes, then one
    // record of nV values per point. A third size counts time levels in the "t" types and k layers
    // otherwise.
    bool gsimple() {
        std::vector<double> dims, v;
        const int size = prec();
        std::vector<int> sizes(static_cast<std::size_t>(std::max(g.nV, 0)), size);
        int b = 0;
        while (true) {
            const int s = read_ints(3, dims);
            // An end of file where sizes are expected ends the grid normally, but only after at
            // least one block.
            if (s == core::IO_EOF && b > 0) break;
            if (s != core::IO_OK) return fail(8003);
            ++b;
            for (int w = 0; w < 3; ++w)
                if (dims[static_cast<std::size_t>(w)] < 1)
                    return size_fail(w, b, static_cast<int>(dims[static_cast<std::size_t>(w)]), name);
            const long long n = block_count(dims[0], dims[1], dims[2]);
            if (n < 0 || too_many(n)) return fail(8003);
            // One record per point: a count the rest of the file cannot hold is damage.
            const double least = static_cast<double>(n) * (formatted ? std::max(g.nV, 1) : 8.0 + g.nV * size);
            if (least > static_cast<double>(detail::bytes_left(IU))) {
                // The first block must be whole. A later block the file cannot hold ends the grid
                // at the block before it.
                if (b == 1) return fail(8003);
                --b;
                break;
            }
            bool cut = false;
            for (long long q = 0; q < n && !cut; ++q) {
                if (detail::read_values(IU, formatted, 1, sizes, v) != core::IO_OK) {
                    cut = true;
                    break;
                }
                for (int c = 1; c <= g.nV; ++c) store(c, points + q + 1, v[static_cast<std::size_t>(c - 1)]);
            }
            if (cut) {
                if (b == 1) return fail(8003);
                --b;  // a cut last block ends the grid
                break;
            }
            const int ni = static_cast<int>(dims[0]), nj = static_cast<int>(dims[1]), n3 = static_cast<int>(dims[2]);
            if (time_type) {
                // In the time types, the third size is the number of time levels, kept as nM with
                // nK 1. counts() therefore leaves this family alone.
                set_block(b, ni, nj, 1, n3);
            } else {
                set_block(b, ni, nj, n3, 1);
            }
            points += n;
        }
        // Only blocks read in full are counted.
        g.nB = b;
        return false;
    }

    // Reads a formatted file in this order: a count of heading lines, those lines, then blocks
    // until the end. Each block is a name line (comment lines skipped), a line with the sizes A
    // and B, and A * B points of three double values each.
    bool zema() {
        int heading = 0;
        if (core::read(IU, heading) != core::IO_OK) return fail(8003);
        // Each heading line takes at least one byte, so a count beyond the bytes left is a read
        // error.
        if (heading < 0 || static_cast<double>(heading) > static_cast<double>(detail::bytes_left(IU)))
            return fail(8003);
        std::string line;
        for (int k = 0; k < heading; ++k)
            if (core::read_line(IU, line) != core::IO_OK) return fail(8003);
        g.nV = 3;
        int b = 0;
        std::vector<double> v;
        const int sizes[3] = {8, 8, 8};
        while (true) {
            int s = core::read_line(IU, line);
            while (s == core::IO_OK && comment(line)) s = core::read_line(IU, line);
            // An end of file or read error at the name line ends the grid.
            if (s != core::IO_OK) break;
            int A = 0, B = 0;
            // An unreadable size line ends the grid without counting the block.
            if (core::read(IU, A, B) != core::IO_OK) break;
            ++b;
            if (A < 1) return size_fail(0, b, A, name);
            if (B < 1) return size_fail(1, b, B, name);
            const long long n = static_cast<long long>(A) * B;
            // Three values of at least one character each per point. A block that is too large
            // ends the grid at the block before it instead of failing.
            if (too_many(n) || static_cast<double>(n) * 3 > static_cast<double>(detail::bytes_left(IU))) {
                --b;
                break;
            }
            bool cut = false;
            for (long long q = 0; q < n; ++q) {
                if (detail::read_values(IU, true, 1, sizes, v) != core::IO_OK) {
                    cut = true;
                    break;
                }
                for (int c = 0; c < 3; ++c) store(c + 1, points + q + 1, v[static_cast<std::size_t>(c)]);
            }
            // A block cut short by the end of the file is dropped, along with its name.
            if (cut) {
                --b;
                break;
            }
            set_block(b, A, B, 1, 1);  // first nI, as the writer writes them
            // The name is the line read before the sizes, kept only within capacity.
            if (b <= g.cap.dB) g.BlockNames[static_cast<std::size_t>(b - 1)] = std::string(trim(line));
            points += n;
        }
        // Without one complete block, the file is a read error.
        if (b == 0) return fail(8003);
        g.nB = b;
        return false;
    }

    // ----- TEVRA and vindel
    int names_line(std::string& line) {
        // Comment lines are passed over at every read of a names file.
        int s = core::read_line(IU, line);
        while (s == core::IO_OK && comment(line)) s = core::read_line(IU, line);
        return s;
    }
    // Writes the text to every unit, then fails with 8003.
    bool names_fail(std::string_view text) {
        for (const int u : units) core::write_line(u, text);
        return fail(8003);
    }

    // The time levels of a time file: values up to ".end." or its end (other lines passed over).
    int count_times(const std::string& file) {
        // This reuses IU. A time file that cannot be opened gives 0 levels, and the data file is
        // then read to its end.
        core::OpenRequest how{file, core::FileStatus::Old, core::FileForm::Formatted};
        how.action = core::FileAction::Read;
        if (core::open(IU, how) != 0) return 0;
        int n = 0;
        std::string line;
        while (names_line(line) == core::IO_OK) {
            if (starts(trim(line), ".end.")) break;
            double t = 0;
            // Each readable, non-blank line counts as one level.
            if (core::read_text(line, t) == core::IO_OK && !blank(line)) ++n;
        }
        core::close(IU);
        return n;
    }

    // The data file of TEVRA (with per-block size records at the first level) or vindel.
    // Pass 1 counts (nT 0: levels to the end of the file), pass 2 stores.
    bool data_file(const std::string& data, bool tevra, int& nT) {
        core::OpenRequest how{data, core::FileStatus::Old,
                              formatted ? core::FileForm::Formatted : core::FileForm::Unformatted};
        how.action = core::FileAction::Read;
        if (core::open(IU, how) != 0) return fail(8022, data);
        const int nB = g.nB;
        std::vector<long long> per(static_cast<std::size_t>(nB), 0);
        // vindel sizes come from the names file. TEVRA sizes are read from the data file at the
        // first level, so they stay 0 until then.
        if (!tevra)
            for (int b = 1; b <= nB; ++b)
                per[static_cast<std::size_t>(b - 1)] =
                    detail::product({g.nI[static_cast<std::size_t>(b - 1)], g.nJ[static_cast<std::size_t>(b - 1)],
                                     g.nK[static_cast<std::size_t>(b - 1)]});
        std::vector<int> sizes(static_cast<std::size_t>(g.nV), 8);  // always double precision
        std::vector<double> v;
        long long level_points = 0;
        // One pass; `store_it` false only counts. Returns the levels read or -1 on damage.
        auto pass = [&](bool store_it) -> long long {
            long long t = 0;
            long long off_total = 0;
            // With nT below 1, levels are read until the file runs out.
            while (nT < 1 || t < nT) {
                for (int b = 1; b <= nB; ++b) {
                    const auto k = static_cast<std::size_t>(b - 1);
                    // In TEVRA, each block's points at the first level are preceded by a record of
                    // two sizes.
                    if (tevra && t == 0) {
                        std::vector<double> d;
                        const int s = read_ints(2, d);
                        // An end of file at the very first size of an open-ended read gives 0
                        // levels, which is then reported as 8023.
                        if (s == core::IO_EOF && b == 1 && nT < 1) return t;
                        if (s != core::IO_OK) return -1;
                        // -2 tells the caller that the report has already been written.
                        if (d[0] < 1) return size_fail(0, b, static_cast<int>(d[0]), data), -2;
                        if (d[1] < 1) return size_fail(1, b, static_cast<int>(d[1]), data), -2;
                        // Sizes are taken in the counting pass only. The storing pass reads past
                        // them and keeps the first pass's values.
                        if (!store_it) {
                            per[k] = static_cast<long long>(d[0]) * static_cast<long long>(d[1]);
                            set_block(b, static_cast<int>(d[0]), static_cast<int>(d[1]), 1, 1);
                        }
                    }
                    // A formatted point takes at least one character per value. An unformatted
                    // point takes 8 bytes of markers plus nV doubles.
                    const double least = static_cast<double>(per[k]) * (formatted ? g.nV : 8.0 + 8.0 * g.nV);
                    if (least > static_cast<double>(detail::bytes_left(IU))) {
                        if (b == 1 && nT < 1 && t > 0) return t;  // what is left holds no further level
                        return -1;
                    }
                    for (long long q = 0; q < per[k]; ++q) {
                        const int s = detail::read_values(IU, formatted, 1, sizes, v);
                        // An end of file exactly at the start of a level ends an open-ended read
                        // with the levels completed so far.
                        if (s == core::IO_EOF && b == 1 && q == 0 && nT < 1 && t > 0) return t;
                        if (s != core::IO_OK) return -1;
                        if (store_it) {
                            long long off = 0;
                            for (int c = 1; c < b; ++c) off += per[static_cast<std::size_t>(c - 1)] * nT;
                            const long long p = off + t * per[k] + q + 1;
                            for (int c = 1; c <= g.nV; ++c) store(c, p, v[static_cast<std::size_t>(c - 1)]);
                        }
                        ++off_total;
                    }
                }
                ++t;
                // The points read over all levels must stay within int.
                if (off_total > INT_MAX) return -1;
            }
            return t;
        };
        const long long levels = pass(false);
        if (levels == -2) return true;
        if (levels < 1) return fail(8023, data);
        // The second pass reads exactly the counted levels.
        nT = static_cast<int>(levels);
        for (int b = 1; b <= nB; ++b) level_points += per[static_cast<std::size_t>(b - 1)];
        // The product is formed in double, so it cannot overflow before the check.
        const double total = static_cast<double>(level_points) * nT;
        if (total > INT_MAX) return fail(8023, data);
        points = static_cast<long long>(total);
        g.nIJKMd = static_cast<int>(points);
        // Capacities are checked before the storing pass writes anything.
        if (g.nV > g.cap.dV || g.nIJKMd > g.cap.dIJKMd) return dim_fail();
        if (core::rewind(IU) != 0) return fail(8023, data);
        const long long again = pass(true);
        // The file changed between the passes: a read error, not a stop of the run.
        if (again != nT) return fail(8023, data);
        for (int b = 1; b <= nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            // Every block gets the level count as nM.
            if (b <= g.cap.dB) g.nM[k] = nT;
        }
        return false;
    }

    // Reads a names file, which is always formatted, in this order: a title, the variable names,
    // nB and nT, then the blocks. Each block is a name line (TEVRA), or a name with "S" as its
    // second word, a topology line and NEL element lines (vindel). vindel may then name its data
    // and time files. The values come from the data file, in the form the type's first letter
    // gives.
    bool tevra_vindel(bool tevra) {
        formatted = type[0] == 'f';
        core::OpenRequest how{name, core::FileStatus::Old, core::FileForm::Formatted};
        how.action = core::FileAction::Read;
        if (core::open(IU, how) != 0) return fail(8002);
        std::string line;
        if (names_line(line) != core::IO_OK) return names_fail("Error reading Title ");
        g.Title = std::string(trim(line));
        if (names_line(line) != core::IO_OK) return names_fail("Error reading Var. Names ");
        const auto vars = words(line);
        if (vars.empty()) return names_fail("Error reading Var. Names ");
        // Keeps the variable count, and every size later derived from it, well within int.
        if (vars.size() > INT_MAX / 16) return fail(8003);
        g.nV = static_cast<int>(vars.size());
        for (std::size_t v = 0; v < vars.size(); ++v)
            if (g.cap.dV >= 1) g.VarNames[std::min(v, static_cast<std::size_t>(g.cap.dV - 1))] = vars[v];
        int nT = 0;
        if (names_line(line) != core::IO_OK || core::read_text(line, g.nB, nT) != core::IO_OK || g.nB < 1)
            return names_fail("Error reading nB,nT");
        // Too many blocks stops the read before any block line is read.
        if (g.nB > g.cap.dB) return dim_fail();
        std::string data_name, time_name;
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            if (names_line(line) != core::IO_OK) {
                for (const int u : units) core::write(u, "(a,i5)", "Error reading Block Name ", b);
                return fail(8003);
            }
            if (tevra) {
                g.BlockNames[k] = std::string(trim(line));
                continue;
            }
            const auto w = words(line);
            if (w.empty()) {
                for (const int u : units) core::write(u, "(a,i5)", "Error reading Block Name ", b);
                return fail(8003);
            }
            if (w.size() < 2) return names_fail("Error reading Block Names ");
            // Only structured blocks are accepted, marked by "S" or "s" as the second word.
            if (w[1] != "S" && w[1] != "s") {
                for (const int u : units) {
                    core::write(u, "(a,i5)", "Error reading Block Name for block:", b);
                    core::write_line(u, "2nd word must be S|s");
                    core::write_line(u, "=>structured grid ONLY supported by current function");
                }
                return fail(8003);
            }
            g.BlockNames[k] = std::string(trim(line));
            int NN = 0, NEL = 0, nNodesE = 0, ni = 0, nj = 0, nk = 0;
            // nNodesE and NN are read but used only to decide whether element records follow.
            if (names_line(line) != core::IO_OK || core::read_text(line, NN, NEL, nNodesE, ni, nj, nk) != core::IO_OK) {
                for (const int u : units)
                    core::write(u, "(a,a1,a,a1,a)", "Error reading Strct.", "\"", "NN(Q),NEL(Q),nNodesE", "\"",
                                " Topology for GRD:");
                return fail(8003);
            }
            if (ni < 1) return size_fail(0, b, ni, name);
            if (nj < 1) return size_fail(1, b, nj, name);
            if (nk < 1) return size_fail(2, b, nk, name);
            g.nI[k] = ni;
            g.nJ[k] = nj;
            g.nK[k] = nk;
            g.nM[k] = 1;
            if (nNodesE > 0 && NEL > 0) {  // element records, read past
                // Each element line takes at least one byte, so NEL beyond the bytes left is a
                // read error.
                if (static_cast<double>(NEL) > static_cast<double>(detail::bytes_left(IU))) return fail(8003);
                for (int e = 0; e < NEL; ++e)
                    if (core::read_line(IU, line) != core::IO_OK) return fail(8003);
            }
        }
        // A derived name drops the 6-character tag, and a time name puts "_time" or ".time" in its
        // place. For example, "run_names.dat" gives the data file "run.dat" and the time file
        // "run_time.dat".
        const NamesTag tag = names_tag(name);
        const std::string fname(trim(name));
        auto derived = [&](bool time) {
            std::string d = fname.substr(0, tag.at);
            if (time) d += tag.underscore ? "_time" : ".time";
            return d + fname.substr(tag.at + 6);
        };
        if (!tevra) {
            // A "." or ".end." line means the derived name is used.
            if (names_line(line) == core::IO_OK && trim(line) != "." && trim(line) != ".end.")
                data_name = std::string(trim(line));
            // A time file name is read only when the names file gives no level count.
            if (nT < 1 && names_line(line) == core::IO_OK && trim(line) != "." && trim(line) != ".end.")
                time_name = std::string(trim(line));
        }
        core::close(IU);
        // The tag must be valid whenever a name has to be derived from it.
        if (data_name.empty() || (nT < 1 && time_name.empty())) {
            if (tag.code != 0) return fail(tag.code);
        }
        if (data_name.empty()) data_name = derived(false);
        if (nT < 1) {
            if (time_name.empty()) time_name = derived(true);
            // A count of 0 makes the data file be read to its end.
            nT = count_times(time_name);
        }
        return data_file(data_name, tevra, nT);
    }

    // Calls ReadDataPelto twice. The first call, into work arrays of one point, gives the counts
    // of cells, sizes, variables, header lines and complete steps. The second, sized by those
    // counts, fills the caller's value arrays. ReadGridStructVSearVarRearr then works on the
    // stored values.
    bool pelto() {
        formatted = type[0] == 'f';
        PeltoRead r;
        r.nIcell.assign(static_cast<std::size_t>(std::max(g.cap.dB, 0)), 0);
        r.nJcell = r.nIcell;
        r.Head.assign(static_cast<std::size_t>(std::max(g.cap.dCH, 0)), "");
        std::vector<float> w4(static_cast<std::size_t>(std::max(g.cap.dV, 1)));
        std::vector<double> w8(w4.size());
        const bool failed =
            ReadDataPelto(units, IU, formatted, R8, true, g.cap.dCH, g.cap.dV, g.cap.dB, 1, 1, name, r, w4, w8, count);
        g.nV = r.nV;
        g.nBCH = r.nHead;
        // The first call's error flags choose between a dimension report and a read error.
        if (failed) {
            if (r.ErrVars) return dim_fail();
            if (r.ErrHead) {
                if (Verbose) {
                    int none = -1;
                    strings::WriteErrorN("100619.2114", units, none, 1, 1, WHO);
                    write_all(units,
                              "(/,' *** nCH > dCH ***',/,/,'     nCH =',i5,/,'     dCH =',i5,/,"
                              "'     Grid File = \"',a,'\"',/,/,'     File Type = \"',a,'\"',/,/)",
                              r.nHead, g.cap.dCH, std::string(trim(name)), std::string(trim(given)));
                }
                return dim_fail();
            }
            if (r.ErrCells) {
                g.nB = r.nCells;
                return dim_fail();
            }
            return fail(8003);
        }
        if (r.nT < 1) return fail(8003);  // no complete time step: nothing to store
        g.nB = r.nCells;
        if (g.nB > g.cap.dB) return dim_fail();
        // The points of the complete steps (the records of a dropped last step do not count).
        long long step = 0;
        for (int b = 0; b < r.nCells; ++b)
            step +=
                static_cast<long long>(r.nIcell[static_cast<std::size_t>(b)]) * r.nJcell[static_cast<std::size_t>(b)];
        // The product is checked in double so that the int cast cannot overflow.
        if (static_cast<double>(step) * r.nT > INT_MAX) return fail(8003);
        r.nPts = static_cast<int>(step * r.nT);
        points = r.nPts;
        if (R8) {
            g.nIJKMd = r.nPts;
            if (g.nIJKMd > g.cap.dIJKMd) return dim_fail();
        } else {
            g.nIJKMs = r.nPts;
            if (g.nIJKMs > g.cap.dIJKMs) return dim_fail();
        }
        PeltoRead r2;
        // The second call is given the number of complete steps found by the first.
        r2.nT = r.nT;
        r2.nIcell.assign(static_cast<std::size_t>(r.nCells), 0);
        r2.nJcell = r2.nIcell;
        r2.Head.assign(static_cast<std::size_t>(std::max(g.cap.dCH, 0)), "");
        if (ReadDataPelto(units, IU, formatted, R8, false, g.cap.dCH, g.cap.dV, r.nCells, g.cap.dIJKMs, g.cap.dIJKMd,
                          name, r2, g.Values4, g.Values8, count))
            return fail(8003);
        for (int b = 1; b <= g.nB; ++b) {
            const auto k = static_cast<std::size_t>(b - 1);
            g.nI[k] = r2.nIcell[k];
            g.nJ[k] = r2.nJcell[k];
            // These blocks are two-dimensional, with the steps as their fourth index.
            g.nK[k] = 1;
            g.nM[k] = r2.nT;
        }
        for (int h = 0; h < std::min(r2.nHead, g.cap.dCH); ++h)
            g.BlockCH[static_cast<std::size_t>(h)] = r2.Head[static_cast<std::size_t>(h)];
        // The failure of this last call is reported as 8030.
        if (ReadGridStructVSearVarRearr(units, R8, type, g.cap.dV, g.nV, g.nIJKMs, g.nIJKMd, g.Values4, g.Values8,
                                        count))
            return fail(8030);
        return false;
    }
};

// The file families a grid is read from.
enum class Fam { P3D, G, GRD, S, ZEMA, TEVRA, VINDEL, GSIMPLE, PELTO };

// One read of a grid: the reader, the family its type names and what the type gave.
struct ReadRun {
    using Done = std::optional<bool>;  // empty to go on, else the routine's result

    // The reader whose state the steps below fill in, in order.
    Reader& r;
    UnitList units;
    MultiBlockGrid& g;
    ReadStatus& st;
    bool Verbose;
    Fam fam = Fam::P3D;
    std::string head;  // the type's keyword, its precision digit gone

    // The unit, the type and the name; the grid emptied.
    Done checks(int IU, std::string_view FileName, std::string_view FileType) {
        // Units below 1, and units 5 and 6, are refused. fail(8001) leaves the unit open.
        if (IU < 1 || IU == 5 || IU == 6) return r.fail(8001);
        // The counts are zeroed first, so a failed read never leaves a previous grid's counts.
        g.nB = g.nIJKMd = g.nIJKMs = g.nIJKMi = g.nU = g.nV = g.nR8 = g.nR4 = g.nI4 = g.nBCH = 0;
        const auto tail = FileType.find_last_not_of(' ');
        // Only trailing blanks are cut from the type.
        r.given = tail == std::string_view::npos ? std::string() : std::string(FileType.substr(0, tail + 1));
        // A blank type is reported here directly, with the shared counter left unused, instead of
        // through fail.
        if (r.given.empty()) {
            r.st.ErrCode = 8011;
            int none = -1;
            strings::WriteErrorN("100421.1611", units, none, 1, 1, WHO);
            write_all(units, "(/,' *** File type \"',a,'\" not supported ***',/,/)", "");
            return true;
        }
        // At most 64 characters of the type are used, in lower case.
        r.type = detail::lower(r.given.substr(0, 64));
        r.name = std::string(trim(FileName));  // whole: a cut name is another file
        if (r.name.empty()) return r.fail(8034);
        // Additional data and block text are cleared before every read.
        std::fill(g.AddData4.begin(), g.AddData4.end(), 0.0F);
        std::fill(g.AddData8.begin(), g.AddData8.end(), 0.0);
        std::fill(g.AddDataI.begin(), g.AddDataI.end(), 0);
        std::fill(g.BlockCH.begin(), g.BlockCH.end(), std::string());
        return {};
    }

    // The precision digit at the end of the keyword, then the types read under another
    // type's name and the names split into coordinates and solution files.
    Done aliases() {
        r.L = r.type.size();
        // A trailing "2" selects double precision and "1" single; "fgrd1", for example, becomes
        // "fgrd" with R8 false. Without a digit, R8 stays true.
        if (r.type.back() == '2' || r.type.back() == '1') {
            r.R8 = r.type.back() == '2';
            r.type.pop_back();
            --r.L;
        }
        std::string& t = r.type;
        if (starts(t, "zema")) {
            // Types beginning with "zema" become the formatted keyword "fzema".
            t = "fzema" + (t.size() > 5 ? t.substr(5) : std::string());
            r.L = 5;
        } else if (starts(t, "tevra")) {
            // "tevra" and "vindel" types are read as their "u" forms, whose keywords are 6 and 7
            // characters.
            t = "u" + t;
            r.L = 6;
        } else if (starts(t, "vindel")) {
            t = "u" + t;
            r.L = 7;
        } else if (starts(t, "fsp3d") || starts(t, "usp3d") || starts(t, "tfsp3d") || starts(t, "tusp3d")) {
            int code = 0;
            // The s types split the name into the grid file and the solution file name2; a failed
            // split keeps its code.
            if (SplitCoordSolFileName(units, r.count, r.name, r.given, r.name2, code)) {
                st.ErrCode = code;
                return true;
            }
        } else if (starts(t, "pelto")) {
            // "pelto" is read as "fpelto"; a type already prefixed with "f" or "u" keeps its
            // prefix.
            t = "f" + t;
            r.L = 6;
        }
        head = t.substr(0, r.L);
        return {};
    }

    // Whether the type starts with one of the keys (prefix) or its keyword is one of them.
    bool any(std::initializer_list<std::string_view> ks, bool prefix) const {
        for (const auto k : ks)
            if (prefix ? starts(r.type, k) : std::string_view(trim(head)) == k) return true;
        return false;
    }

    // The g and gsimple types: the value count and precision from the type.
    Done g_family() {
        // The g types and the gsimple types share this step and differ only in their family.
        fam = any({"fgp3d", "ugp3d", "tfgp3d", "tugp3d"}, true) ? Fam::G : Fam::GSIMPLE;
        std::string fresh = detail::lower(r.given);
        bool SP = false;
        // The count and precision are taken again from the full type, digit included.
        if (Read_nV_SD(fresh, g.nV, r.R8, SP)) return r.fail(8011);
        if (g.nV < 1) return r.fail(8011);
        if (g.nV > g.cap.dV) return r.dim_fail();
        return {};
    }

    // The s types: the counts of values and additional values from the type, against their
    // capacities.
    Done s_family() {
        fam = Fam::S;
        std::string fresh = detail::lower(r.given);
        int code = 0;
        if (Read_nV_nR48_SD(units, r.count, r.given, fresh, r.sf, g.nV, g.nI4, g.nR4, g.nR8, code)) {
            st.ErrCode = code;
            return true;
        }
        r.R8 = r.sf.R8;
        // One integer slot per point when the type names an integer column.
        g.nU = r.sf.iInt > 0 ? 1 : 0;
        const GridCapacity& c = g.cap;
        auto add_msg = [&](std::string_view stamp, std::string_view what, int n, int d) {
            if (!Verbose) return;
            int none = -1;
            strings::WriteErrorN(stamp, units, none, 1, 1, WHO);
            write_all(units,
                      "(/,a,/,/,a,i5,/,a,i5,/,'     Grid File = \"',a,'\"',/,/,'     File Type = \"',a,'\"',/,/)",
                      std::string(" *** ") + std::string(what) + " > d" + std::string(what.substr(1)) + " ***",
                      "     " + std::string(what) + " =", n, "     d" + std::string(what.substr(1)) + " =", d, r.name,
                      r.given);
        };
        if (g.nR4 > c.dR4) add_msg("100619.2111", "nR4", g.nR4, c.dR4);
        if (g.nR8 > c.dR8) add_msg("100619.2112", "nR8", g.nR8, c.dR8);
        // Any count over capacity fails, whether or not it had a message above.
        if (g.nV > c.dV || g.nU > c.dU || g.nR4 > c.dR4 || g.nR8 > c.dR8 || g.nI4 > c.dI4) return r.dim_fail();
        return {};
    }

    // The family of the type, with its precision.
    Done family() {
        const std::string& t = r.type;
        // The prefix tests are tried in this order; the first match decides the family.
        if (any({"fp3d", "up3d", "tfp3d", "tup3d"}, true)) {
            fam = Fam::P3D;
        } else if (any({"fgrd", "ugrd", "tfgrd", "tugrd"}, true)) {
            fam = Fam::GRD;
        } else if (any({"fzema"}, false)) {
            fam = Fam::ZEMA;
            // ZEMA, TEVRA and vindel are read in double precision whatever digit the type ended
            // in.
            r.R8 = true;
        } else if (any({"utevra", "ftevra"}, false)) {
            fam = Fam::TEVRA;
            r.R8 = true;
        } else if (any({"uvindel", "fvindel"}, false)) {
            fam = Fam::VINDEL;
            r.R8 = true;
        } else if (any({"fgp3d", "ugp3d", "fgsimple", "ugsimple", "tfgp3d", "tugp3d", "tfgsimple", "tugsimple"},
                       true)) {
            return g_family();
        } else if (any({"fsp3d", "usp3d", "tfsp3d", "tusp3d"}, true)) {
            return s_family();
        } else if (t.size() > 1 && (t[0] == 'f' || t[0] == 'u') &&
                   std::string_view(trim(head.substr(1))) == "pelto") {
            fam = Fam::PELTO;
        } else {
            return r.fail(8011);
        }
        return {};
    }

    // The precision asked against the type's, then the file opened (the families that open
    // their own files aside) and the names emptied.
    Done precision_and_open(int PrecReq, int IU) {
        // A negative PrecReq demands single precision, a positive one double, and 0 accepts
        // either.
        const std::string& t = r.type;
        if (PrecReq < 0 && r.R8) return r.fail(8005);
        if (PrecReq > 0 && !r.R8) return r.fail(8004);
        g.LogDouble = r.R8;
        // A leading "t" marks the time types; the form letter follows it.
        r.time_type = t[0] == 't';
        const std::string_view form = r.time_type ? std::string_view(t).substr(1) : std::string_view(t);
        // TEVRA, vindel and pelto open their own files.
        if (fam != Fam::TEVRA && fam != Fam::VINDEL && fam != Fam::PELTO) {
            if (form[0] != 'f' && form[0] != 'u') return r.fail(8011);
            r.formatted = form[0] == 'f';
            core::OpenRequest how{r.name, core::FileStatus::Old,
                                  r.formatted ? core::FileForm::Formatted : core::FileForm::Unformatted};
            how.action = core::FileAction::Read;
            if (core::open(IU, how) != 0) return r.fail(8002);
        }
        // Names are cleared only once the file is open, so that the family readers fill them from
        // scratch.
        g.Title.clear();
        std::fill(g.BlockNames.begin(), g.BlockNames.end(), std::string());
        std::fill(g.VarNames.begin(), g.VarNames.end(), std::string());
        return {};
    }

    // The file itself, by its family's reader; true at a failure (reported).
    bool body() {
        switch (fam) {
            case Fam::P3D:
                return r.p3d_g(true);
            case Fam::G:
                return r.p3d_g(false);
            case Fam::GRD:
                return r.grd();
            case Fam::S:
                return r.s_family();
            case Fam::ZEMA:
                return r.zema();
            case Fam::GSIMPLE:
                return r.gsimple();
            case Fam::TEVRA:
                return r.tevra_vindel(true);
            case Fam::VINDEL:
                return r.tevra_vindel(false);
            case Fam::PELTO:
                return r.pelto();
        }
        return false;
    }

    // The time index of the "t" types moved from k to m, the point counts kept and checked.
    Done counts() {
        // Time types other than gsimple read their level count as nK, and the swap moves it to nM;
        // gsimple already stored it there.
        if (r.time_type && fam != Fam::GSIMPLE)
            for (int b = 0; b < std::min(g.nB, g.cap.dB); ++b)
                std::swap(g.nK[static_cast<std::size_t>(b)], g.nM[static_cast<std::size_t>(b)]);
        // pelto, TEVRA and vindel set their point counts themselves.
        if (fam != Fam::PELTO && fam != Fam::TEVRA && fam != Fam::VINDEL) {
            if (r.R8) {
                g.nIJKMd = static_cast<int>(r.points);
            } else {
                g.nIJKMs = static_cast<int>(r.points);
            }
        }
        // Every point has one integer slot when the grid has an integer column.
        if (g.nU > 0) g.nIJKMi = static_cast<int>(r.points);

        const GridCapacity& c = g.cap;
        // A final check against all capacities, for the families that do not check every count
        // while reading.
        if (g.nB > c.dB || g.nV > c.dV || g.nU > c.dU || (!r.R8 && g.nIJKMs > c.dIJKMs) ||
            (r.R8 && g.nIJKMd > c.dIJKMd) || (g.nU > 0 && g.nIJKMi > c.dIJKMi))
            return r.dim_fail();
        return {};
    }
};

}  // namespace

// Runs the steps in order: checks, aliases, family, precision and open, body, counts. The first
// step that gives a result ends the read with it. Returns true after a reported failure, with its
// code in st; returns false after a full read, with IU closed.
bool ReadGridStructV(UnitList units, int IU, std::string_view FileName, std::string_view FileType, int PrecReq,
                     bool Verbose, MultiBlockGrid& g, ReadStatus& st) {
    // The status starts empty on every call.
    st = ReadStatus{};
    Reader r{units, IU, Verbose, g, st};
    ReadRun run{r, units, g, st, Verbose};
    // run takes r by reference, so each step works on the same reader state.
    if (const auto d = run.checks(IU, FileName, FileType)) return *d;
    if (const auto d = run.aliases()) return *d;
    if (const auto d = run.family()) return *d;
    if (const auto d = run.precision_and_open(PrecReq, IU)) return *d;
    if (run.body()) return true;
    if (const auto d = run.counts()) return *d;
    core::close(IU);
    return false;
}

namespace {

// The front ends: one precision, no integer variable beyond one point.
bool front_end(UnitList units, int IU, std::string_view FileName, std::string_view FileType, bool Verbose,
               MultiBlockGrid& g, ReadStatus& st, bool single) {
    const std::string_view who = single ? "Fun.\"ReadGridStructD1\"" : "Fun.\"ReadGridStructD2\"";
    // Types shorter than 4 characters are refused before the reader is called.
    if (FileType.size() < 4) {
        int none = -1;
        strings::WriteErrorN(single ? "100423.2311" : "100422.2311", units, none, 1, 1, who);
        write_all(units, "(' *** File type \"',a,'\" not supported ***',/,/)", std::string(trim(FileType)));
        return true;
    }
    // The other precision's array and the integer array are work items of one element.
    GridCapacity keep = g.cap;
    // These work arrays stand in for the caller's arrays during the read.
    std::vector<int> u(1);
    std::vector<float> f4(single ? 0 : static_cast<std::size_t>(std::max(g.cap.dV, 1)));
    std::vector<double> f8(single ? static_cast<std::size_t>(std::max(g.cap.dV, 1)) : 0);
    g.ValuesU.swap(u);
    if (single) {
        g.Values8.swap(f8);
    } else {
        g.Values4.swap(f4);
    }
    g.cap.dU = 1;
    g.cap.dIJKMi = 1;
    (single ? g.cap.dIJKMd : g.cap.dIJKMs) = 1;
    const bool failed = ReadGridStructV(units, IU, FileName, FileType, single ? -1 : 1, Verbose, g, st);
    // The caller's arrays and capacities are restored whether or not the read failed.
    g.ValuesU.swap(u);
    if (single) {
        g.Values8.swap(f8);
    } else {
        g.Values4.swap(f4);
    }
    g.cap = keep;
    if (failed) {
        // A failure adds a line naming this front end after the reader's own report.
        write_all(units,
                  "(/,/,'*** Error(100422.2331 in Fun.',a1,a,a1,' from',/,'                         Fun.',a1,a,a1,"
                  "'       ***',/)",
                  "\"", single ? "ReadGridStructV12" : "ReadGridStructV2", "\"", "\"", "ReadGridStructV", "\"");
    }
    return failed;
}

}  // namespace

bool ReadGridStructD1(UnitList units, int IU, std::string_view FileName, std::string_view FileType, bool Verbose,
                      MultiBlockGrid& g, ReadStatus& st) {
    // Single precision.
    return front_end(units, IU, FileName, FileType, Verbose, g, st, true);
}

bool ReadGridStructD2(UnitList units, int IU, std::string_view FileName, std::string_view FileType, bool Verbose,
                      MultiBlockGrid& g, ReadStatus& st) {
    // Double precision.
    return front_end(units, IU, FileName, FileType, Verbose, g, st, false);
}

}  // namespace zeview::grid
