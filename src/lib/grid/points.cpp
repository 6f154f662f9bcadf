// points.cpp: SwitchGrid_R8, the re-ordering of one block's point list (index exchanges,
// inversions, coordinate exchanges), and GenThickPnt24, the 24-point marker of a thick point.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::trim;
using detail::write_all;

// Re-orders the nI x nJ x nK points of one block, held in w as (x, y, z) triples with i running
// fastest, by the option in Swch: an exchange of two index directions, an inversion of one, or an
// exchange of two coordinates of every point. g is scratch for the index operations. For
// exchanges, nI, nJ and nK are swapped to the new layout. Returns true only after writing a
// failure report; a blank option returns false and changes nothing.
bool SwitchGrid_R8(UnitList units, std::string_view Swch, int& nI, int& nJ, int& nK, int dw, std::span<double> w,
                   std::span<double> g) {
    // A blank option is a request for no change, so it is not reported as a failure.
    if (detail::blank(Swch)) return false;
    int count = 0;  // the routine's own report counter
    // Writes the report header to the units, then the message to each unit, and returns true so
    // that callers can end with `return fail(...)`.
    auto fail = [&](std::string_view stamp, std::string_view format, const core::Items& items) {
        strings::WriteErrorN(stamp, units, count, 1, 1, "F.SwitchGrid_R8");
        for (const int u : units) core::write_items(u, format, items);
        return true;
    };
    // Only the first two characters select the operation, so "IJ" followed by other text acts as
    // "IJ". `two` keeps the caller's letter case, which later decides which index ranges are
    // reversed.
    const std::string two(Swch.substr(0, std::min<std::size_t>(2, Swch.size())));
    // Each reversed spelling is brought to one canonical form ("ji" becomes "ij"). This leaves
    // exactly the nine operations listed below to dispatch on.
    std::string op = detail::lower(two);
    for (const auto& [from, to] :
         {std::pair{"ji", "ij"}, {"ki", "ik"}, {"kj", "jk"}, {"yx", "xy"}, {"zx", "xz"}, {"zy", "yz"}})
        if (op == from) op = to;
    // The nine operations are three index exchanges, three coordinate exchanges and three index
    // inversions.
    static constexpr std::string_view known[] = {"ij", "ik", "jk", "xy", "xz", "yz", "-i", "-j", "-k"};
    if (std::find(std::begin(known), std::end(known), op) == std::end(known))
        return fail("091212.0101", "(/,' *** Swch option \"',a,'\" not supported ***',/)",
                    core::Items(std::string(trim(Swch))));
    // Negative extents count as zero, and the product is formed in long long so that it cannot
    // overflow int. For example, 10 x 20 x 30 gives 6000 points.
    const long long n = static_cast<long long>(std::max(nI, 0)) * std::max(nJ, 0) * std::max(nK, 0);
    // The arrays hold no more points than their sizes, whatever dw says.
    const long long room = std::min<long long>(dw, static_cast<long long>(w.size() / 3));
    // wp(p) views the (x, y, z) triple of the 0-based point p in place.
    auto wp = [&](long long p) { return w.subspan(static_cast<std::size_t>(3 * p), 3); };
    // A coordinate exchange swaps two components of each point in place. It needs no scratch,
    // leaves the extents alone and never fails; points beyond `room` are left untouched.
    if (op[0] == 'x' || op[0] == 'y') {
        // The letters map to component offsets 0, 1 and 2; "xz", for example, gives a = 0 and b =
        // 2.
        const int a = op[0] - 'x', b = op[1] - 'x';
        for (long long p = 0; p < std::min(n, room); ++p) std::swap(wp(p)[a], wp(p)[b]);
        return false;
    }
    // Index operations rewrite every point, so all n points must fit both in w (within dw) and in
    // the scratch g.
    if (n > room || 3 * n > static_cast<long long>(g.size()))
        return fail("091212.0102", "(/,' *** w-dimension ',i6,' exceeded ***',/)", core::Items(dw));
    // Reversed ranges: the inverted index, or each index written in lower case in an exchange.
    std::array<bool, 3> rev{false, false, false};
    // An inversion reverses only its own direction, so "-j" sets rev[1].
    if (op[0] == '-') {
        rev[static_cast<std::size_t>(op[1] - 'i')] = true;
    } else {
        // In an exchange, each lower-case index letter reverses that direction. "IJ" reverses
        // neither, "ij" reverses both and "Ij" reverses only j.
        for (const char c : two)
            if (c == 'i' || c == 'j' || c == 'k') rev[static_cast<std::size_t>(c - 'i')] = true;
    }
    // The original order is copied to g first, so that w can be rewritten in the new order without
    // overwriting points not yet read.
    std::copy_n(w.begin(), 3 * n, g.begin());
    // The extents are taken before any swap, because the loops below walk the old layout.
    const std::array<int, 3> ext{nI, nJ, nK};
    // Maps a 0-based loop step to a 1-based old index, counting down when the direction is
    // reversed. With nI = 4, step 0 gives 4 and step 3 gives 1; without reversal they give 1 and
    // 4.
    auto old_index = [&](int d, int step) {
        return rev[static_cast<std::size_t>(d)] ? ext[static_cast<std::size_t>(d)] - step : step + 1;
    };
    // Loop nesting, outermost first, as index directions 0 = i, 1 = j, 2 = k.
    std::array<int, 3> nest{2, 1, 0};
    // For "ij", i is nested inside k and j is innermost. The old j therefore becomes the fastest
    // index of the output, which matches the swap of nI and nJ below.
    if (op == "ij") nest = {2, 0, 1};
    // For "ik", i is outermost and k innermost, so the old k becomes the fastest index.
    if (op == "ik") nest = {0, 1, 2};
    // For "jk", i stays innermost and k runs inside j, so the old k becomes the second index.
    if (op == "jk") nest = {1, 2, 0};
    // q is the next output position; the output is written strictly in sequence from 0 to n - 1.
    long long q = 0;
    std::array<int, 3> at{};
    for (int a = 0; a < ext[static_cast<std::size_t>(nest[0])]; ++a)
        for (int b = 0; b < ext[static_cast<std::size_t>(nest[1])]; ++b)
            for (int c = 0; c < ext[static_cast<std::size_t>(nest[2])]; ++c) {
                // `at` collects the 1-based old (i, j, k) of the point that belongs at output
                // position q.
                at[static_cast<std::size_t>(nest[0])] = old_index(nest[0], a);
                at[static_cast<std::size_t>(nest[1])] = old_index(nest[1], b);
                at[static_cast<std::size_t>(nest[2])] = old_index(nest[2], c);
                // This is the 0-based position of the old point, with i fastest. For example, with
                // nI = 4 and nJ = 3, the point (2, 3, 1) is at 1 + 4 * 2 = 9.
                const long long p =
                    (at[0] - 1) + static_cast<long long>(nI) * ((at[1] - 1) + static_cast<long long>(nJ) * (at[2] - 1));
                std::copy_n(g.begin() + 3 * p, 3, w.begin() + 3 * q++);
            }
    // The extents are swapped only after the copy, because the loops above used the old ones.
    // Inversions keep their extents.
    if (op == "ij") std::swap(nI, nJ);
    if (op == "ik") std::swap(nI, nK);
    if (op == "jk") std::swap(nJ, nK);
    return false;
}

// Builds a 24-point marker of a style centred on (X0, Y0, Z0) with size Size. It writes the 72
// coordinates to Pnt and the nPtI x nPtJ surface layout they form, whose product is 24 in every
// style. When OutUnit is nonzero it also writes the points, with Value as a fourth column if Value
// is above -1e20. Returns true after reporting a blank or unknown style on unit 6.
bool GenThickPnt24(int OutUnit, bool GridOrder, std::string_view Style, double Size, double X0, double Y0, double Z0,
                   double Value, int& nPtI, int& nPtJ, std::span<double, 72> Pnt) {
    // Reports of this routine go to unit 6 alone.
    const int console[] = {6};
    int count = 0;
    if (detail::blank(Style)) {
        strings::WriteProgErrorN("080820.1601", console, count, 1, 1, "Fun.GenThickPnt24");
        core::write(6, "(/,' *** Empty \"Style\" string ***',/)");
        return true;
    }
    // Trailing blanks and NUL characters are dropped. If the style holds only those characters,
    // npos + 1 wraps to 0, which gives an empty s that matches no keyword.
    const std::size_t L = Style.find_last_not_of(std::string_view(" \0", 2)) + 1;
    const std::string_view s = Style.substr(0, L);
    // c72/s72 and c36/s36 are the cosine and sine of 72 and 36 degrees, the angles of the pentagon
    // vertices. Since a*a + h*h is 1, a ring of radius a * R at height h * R lies at distance R
    // from the centre.
    constexpr double a = 0.866025403, h = 0.5, c72 = 0.309016994, s72 = 0.951056516, c36 = 0.809016994,
                     s36 = 0.587785252;
    const double R = Size;
    using P = std::array<double, 3>;
    std::vector<P> pts;
    pts.reserve(24);
    // Appends a pentagon of radius r in the plane at height dz, with its first vertex repeated to
    // close it: 6 points per ring.
    auto ring = [&](double r, double dz) {
        for (const P& p : {P{r * c72, r * s72, dz}, P{r, 0, dz}, P{r * c72, -r * s72, dz}, P{-r * c36, -r * s36, dz},
                           P{-r * c36, r * s36, dz}, P{r * c72, r * s72, dz}})
            pts.push_back(p);
    };
    // Appends n copies of p.
    auto times = [&](const P& p, int n) { pts.insert(pts.end(), static_cast<std::size_t>(n), p); };
    const P c{0, 0, 0};
    // A keyword matches the style's first characters; anything after it is ignored.
    auto is = [&](std::string_view key) { return s.size() >= key.size() && s.substr(0, key.size()) == key; };
    // Every accepted branch leaves exactly 24 points in pts, with ni * nj equal to 24.
    int ni = 0, nj = 0;
    // "noth" gives 24 copies of the centre, a marker that collapses to one point.
    if (is("noth")) {
        times(c, 24), ni = 24, nj = 1;
    } else if (is("pyr8x3")) {
        for (int r = 0; r < 2; ++r)
            for (const P& p : {P{R, 0, 0}, P{0, R, 0}, P{0, 0, R}, P{R, 0, 0}}) pts.push_back(p);
        times(c, 8);
        for (int r = 0; r < 2; ++r)
            for (const P& p : {P{-R, 0, 0}, P{0, -R, 0}, P{0, 0, -R}, P{-R, 0, 0}}) pts.push_back(p);
        ni = 8, nj = 3;
    } else if (is("pyr2x12")) {
        // Each sign adds 1 + 1 + 3 + 1 + 3 + 1 + 2 = 12 points, out from the centre to one axis
        // end after another; the +R half comes first.
        for (const double r : {R, -R}) {
            pts.push_back({r, 0, 0});
            pts.push_back(c);
            times({0, r, 0}, 3);
            pts.push_back(c);
            times({0, 0, r}, 3);
            pts.push_back(c);
            times({r, 0, 0}, 2);
        }
        ni = 2, nj = 12;
    } else if (is("4petals8x3")) {
        const std::array<P, 8> up{P{1.5 * R, R, R}, P{R, 0, R},         P{1.5 * R, -R, R},  P{-1.5 * R, R, R},
                                  P{-R, 0, R},      P{-1.5 * R, -R, R}, P{-1.5 * R, -R, R}, P{1.5 * R, R, R}};
        // Eight upper points, then 8 copies of the centre, then the upper points mirrored.
        pts.insert(pts.end(), up.begin(), up.end());
        times(c, 8);
        // The mirror maps (x, y, z) to (-y, -x, -z); for example, (1.5R, R, R) becomes (-R, -1.5R,
        // -R).
        for (const P& p : up) pts.push_back({-p[1], -p[0], -p[2]});
        ni = 8, nj = 3;
    } else if (is("pent2x12")) {
        // Each pentagon vertex, with its closing repeat, is followed by the centre, giving 6 x 2 =
        // 12 points per sign. The -R pass also mirrors x and y, because the radius itself is
        // negative.
        for (const double r : {R, -R})
            for (const P& p : {P{r * c72, r * s72, r}, P{r, 0, r}, P{r * c72, -r * s72, r}, P{-r * c36, -r * s36, r},
                               P{-r * c36, r * s36, r}, P{r * c72, r * s72, r}}) {
                pts.push_back(p);
                pts.push_back(c);
            }
        ni = 2, nj = 12;
    } else if (is("2petals2x12")) {
        // Five corners, each followed by the centre, plus two more centres: 12 points per half,
        // the lower half at z = -R.
        for (const P& p : {P{R, R, R}, P{R, -R, R}, P{-R, R, R}, P{-R, -R, R}, P{R, R, R}}) {
            pts.push_back(p);
            pts.push_back(c);
        }
        times(c, 2);
        for (const P& p : {P{R, -R, -R}, P{-R, -R, -R}, P{R, R, -R}, P{-R, R, -R}, P{R, -R, -R}}) {
            pts.push_back(p);
            pts.push_back(c);
        }
        times(c, 2);
        ni = 2, nj = 12;
    } else if (is("ball6x4") || is("circus6x4") || is("cyl6x4") || is("pentflat12x2")) {
        const bool ball = is("ball6x4"), circus = is("circus6x4");
        times(ball ? P{0, 0, R} : c, 6);
        ring(a * R, h * R);
        ring(a * R, -h * R);
        times(ball || circus ? P{0, 0, -R} : c, 6);
        ni = is("pentflat12x2") ? 12 : 6, nj = is("pentflat12x2") ? 2 : 4;
    } else {
        strings::WriteProgErrorN("080820.1602", console, count, 1, 1, "Fun.GenThickPnt24");
        core::write(6, "(/,' *** Style \"',a,'\" not supported ***',/)", std::string(s));
        return true;
    }
    // The layout is returned even when nothing is written.
    nPtI = ni;
    nPtJ = nj;
    // The 24 offsets are moved to the centre point; Pnt always holds exactly 24 triples.
    for (std::size_t p = 0; p < 24; ++p) {
        Pnt[3 * p] = X0 + pts[p][0];
        Pnt[3 * p + 1] = Y0 + pts[p][1];
        Pnt[3 * p + 2] = Z0 + pts[p][2];
    }
    // OutUnit 0 means no output. A positive unit gets formatted list lines, and a negative one
    // gets unformatted records on unit -OutUnit.
    if (OutUnit == 0) return false;
    for (int k = 0; k < 24; ++k) {
        // Storage order, or i outer and j inner over the nPtI x nPtJ surface.
        const int p = GridOrder ? n_ijk(k / nPtJ + 1, k % nPtJ + 1, 1, nPtI, nPtJ, 0) : k + 1;
        const auto at = static_cast<std::size_t>(3 * (p - 1));
        const double x = Pnt[at], y = Pnt[at + 1], z = Pnt[at + 2];
        // A Value of -1e20 or less means the points are written without a value column.
        const bool with = Value > -1e20;
        if (OutUnit > 0) {
            if (with) {
                core::write_list(OutUnit, x, y, z, Value);
            } else {
                core::write_list(OutUnit, x, y, z);
            }
        } else if (with) {
            core::write_unformatted(-OutUnit, x, y, z, Value);
        } else {
            core::write_unformatted(-OutUnit, x, y, z);
        }
    }
    return false;
}

}  // namespace zeview::grid
