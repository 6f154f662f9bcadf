// fenorm.cpp: FENORM and FETRNSM, orienting the elements of an unstructured surface so
// that their normals point into the hull, and deleting the elements of the transom.
//
// Orientation from the connectivity: two elements that share an edge face the same way
// when they run along it in opposite directions. From a seed element the choice spreads
// over its patch (the elements reached through shared edges); the patch is then turned
// as a whole so that the enclosed volume, summed as W = -Cy * Ny / 2 per element, is not
// negative. Edges are matched by sorting them on their end nodes (by counting, for node
// numbers of an ordinary table), and each patch is walked once, so the work grows as the
// number of elements.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

// Normal N = (P3 - P1) x (P4 - P2) and centroid C of an element; false when a corner has
// no point in the table.
bool normal_and_centroid(const Corners& e, std::span<const Point3> xyz, Point3& N, Point3& C) {
    const int n = static_cast<int>(xyz.size());
    for (int c : e)
        if (c < 1 || c > n) return false;
    const Point3& p1 = xyz[static_cast<std::size_t>(e[0] - 1)];
    const Point3& p2 = xyz[static_cast<std::size_t>(e[1] - 1)];
    const Point3& p3 = xyz[static_cast<std::size_t>(e[2] - 1)];
    const Point3& p4 = xyz[static_cast<std::size_t>(e[3] - 1)];
    const float ax = p3[0] - p1[0], ay = p3[1] - p1[1], az = p3[2] - p1[2];
    const float bx = p4[0] - p2[0], by = p4[1] - p2[1], bz = p4[2] - p2[2];
    N = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
    for (std::size_t i = 0; i < 3; ++i) C[i] = (p1[i] + p2[i] + p3[i] + p4[i]) / 4.0f;
    return true;
}

float length(const Point3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void reverse(Corners& e) { std::swap(e[1], e[3]); }

// One side of an element: edge k of element e from node a to node b (a != b).
struct EdgeUse {
    int lo, hi;  // the end nodes in ascending order: the edge without its direction
    int code;    // 2 (4 e + k) + 1 when the edge starts from lo; e and k from 0
    int elem() const { return code / 8; }
    int side() const { return code / 2 % 4; }
    bool from_lo() const { return (code & 1) != 0; }
};

// Every side of the elements whose ends differ, each passed to `f` with its element and
// side, in that order.
template <class F>
void for_each_side(std::span<const Corners> elems, F&& f) {
    for (std::size_t e = 0; e < elems.size(); ++e)
        for (int k = 0; k < 4; ++k) {
            const int a = elems[e][static_cast<std::size_t>(k)];
            const int b = elems[e][static_cast<std::size_t>((k + 1) % 4)];
            if (a != b) f(EdgeUse{std::min(a, b), std::max(a, b), 2 * (4 * static_cast<int>(e) + k) + (a < b ? 1 : 0)});
        }
}

// The sides sorted on (lo, hi), the uses of one edge in the order of element and side:
// each use is counted on lo and then put straight into its run (a counting sort, stable),
// and each run of one lo is ordered on hi. Linear in the elements where the node numbers
// are not spread far wider than the sides.
std::vector<EdgeUse> sorted_sides(std::span<const Corners> elems) {
    std::size_t n = 0;
    int lo_min = 0, lo_max = -1;
    for_each_side(elems, [&](const EdgeUse& u) {
        lo_min = n == 0 ? u.lo : std::min(lo_min, u.lo);
        lo_max = n == 0 ? u.lo : std::max(lo_max, u.lo);
        ++n;
    });
    std::vector<EdgeUse> out;
    if (n == 0) return out;
    const std::int64_t range = std::int64_t{lo_max} - lo_min + 1;
    if (range > 4 * static_cast<std::int64_t>(n) + 1024) {
        out.reserve(n);
        for_each_side(elems, [&out](const EdgeUse& u) { out.push_back(u); });
        std::stable_sort(out.begin(), out.end(),
                         [](const EdgeUse& x, const EdgeUse& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
        return out;
    }
    // at[b]: where the run of lo = lo_min + b starts, then where its next use goes; once
    // all are placed, where the run ends.
    std::vector<std::uint32_t> at(static_cast<std::size_t>(range) + 1, 0);
    for_each_side(elems, [&](const EdgeUse& u) { ++at[static_cast<std::size_t>(u.lo - lo_min) + 1]; });
    for (std::size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
    out.resize(n);
    for_each_side(elems, [&](const EdgeUse& u) { out[at[static_cast<std::size_t>(u.lo - lo_min)]++] = u; });
    auto by_hi = [](const EdgeUse& x, const EdgeUse& y) { return x.hi < y.hi; };
    for (std::size_t b = 0; b + 1 < at.size(); ++b) {
        const auto first = out.begin() + static_cast<std::ptrdiff_t>(b == 0 ? 0 : at[b - 1]);
        const auto last = out.begin() + static_cast<std::ptrdiff_t>(at[b]);
        if (last - first > 32) {
            std::stable_sort(first, last, by_hi);
        } else {
            for (auto i = first + (first != last); i < last; ++i)  // insertion: stable
                for (auto j = i; j > first && by_hi(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
        }
    }
    return out;
}

// NB(k, e): +(j+1) when element j runs along edge k of e the other way, -(j+1) the same
// way, 0 without a neighbour. Of three or more elements on one edge, the lowest-numbered
// one keeps the last element matched and the others point back to it.
std::vector<std::array<int, 4>> match_edges(std::span<const Corners> elems) {
    const std::size_t ne = elems.size();
    std::vector<std::array<int, 4>> nb(ne, std::array<int, 4>{0, 0, 0, 0});
    const std::vector<EdgeUse> uses = sorted_sides(elems);
    auto slot = [&nb](const EdgeUse& u) -> int& {
        return nb[static_cast<std::size_t>(u.elem())][static_cast<std::size_t>(u.side())];
    };
    for (std::size_t g = 0; g < uses.size();) {
        std::size_t end = g + 1;
        while (end < uses.size() && uses[end].lo == uses[g].lo && uses[end].hi == uses[g].hi) ++end;
        for (std::size_t o = g; o < end; ++o) {
            if (slot(uses[o]) != 0) continue;
            for (std::size_t p = o + 1; p < end; ++p) {
                if (uses[p].elem() == uses[o].elem() || slot(uses[p]) != 0) continue;
                const int sign = uses[p].from_lo() == uses[o].from_lo() ? -1 : 1;  // same start: same direction
                slot(uses[o]) = sign * (uses[p].elem() + 1);
                slot(uses[p]) = sign * (uses[o].elem() + 1);
            }
        }
        g = end;
    }
    return nb;
}

void orient_by_connectivity(int unit, std::span<Corners> elems, std::span<const Point3> xyz) {
    const bool msgs = unit > 0;
    const std::size_t ne = elems.size();
    std::vector<float> w(ne, 0.0f);
    for (std::size_t e = 0; e < ne; ++e) {
        Point3 N{}, C{};
        if (normal_and_centroid(elems[e], xyz, N, C)) w[e] = -C[1] * N[1] / 2.0f;
    }
    const std::vector<std::array<int, 4>> nb = match_edges(elems);

    std::vector<signed char> flag(ne, 0);  // 0 not reached; +-1 current patch; +-2 finished
    std::vector<std::size_t> patch;
    bool told_conflict = false;
    bool told_patches = false;
    std::size_t seed = 0;
    while (seed < ne) {
        flag[seed] = 1;
        patch.assign(1, seed);
        bool conflict = false;
        for (std::size_t q = 0; q < patch.size(); ++q) {
            const std::size_t e = patch[q];
            for (int link : nb[e]) {
                if (link == 0) continue;
                const std::size_t m = static_cast<std::size_t>(std::abs(link) - 1);
                const signed char want = static_cast<signed char>(link > 0 ? flag[e] : -flag[e]);
                if (flag[m] == 0) {
                    flag[m] = want;
                    patch.push_back(m);
                } else if ((flag[m] == 1 || flag[m] == -1) && flag[m] != want) {
                    conflict = true;
                }
                // A link into a finished patch only arises on an edge of three or more
                // elements; it says nothing about this patch.
            }
        }
        if (!conflict) {
            double s = 0.0;
            for (std::size_t e : patch) s += flag[e] * static_cast<double>(w[e]);
            if (s < 0.0)
                for (std::size_t e : patch) flag[e] = static_cast<signed char>(-flag[e]);
        } else {
            if (msgs && !told_conflict) core::write(unit, msg::ERR380);
            told_conflict = true;
            for (std::size_t e : patch) flag[e] = w[e] >= 0.0f ? 1 : -1;
        }
        for (std::size_t e : patch) {
            if (flag[e] == -1) reverse(elems[e]);
            flag[e] = static_cast<signed char>(2 * flag[e]);
        }
        while (seed < ne && flag[seed] != 0) ++seed;
        if (seed < ne) {
            if (msgs && !told_patches) core::write(unit, msg::WRN379);
            told_patches = true;
        }
    }
}

}  // namespace

void FENORM(int unit, int NFEELEM, std::span<Corners> IFEELEM, std::span<const Point3> XYZFE,
            int UGEOMNORM) {
    const bool msgs = unit > 0;
    if (msgs) {
        core::write(unit, msg::FENORM_TITLE);
        switch (UGEOMNORM) {
        case 0: core::write(unit, msg::UGEOMNORM_0); break;
        case 1:
        case -1: core::write(unit, msg::UGEOMNORM_1); break;
        case 2: core::write(unit, msg::UGEOMNORM_2); break;
        case 3: core::write(unit, msg::UGEOMNORM_3); break;
        default:
            core::write(unit, msg::UGEOMNORM_BAD, UGEOMNORM);
            core::STOPRUN(1, msg::FENORM_LOGIC.text());
        }
    }
    const std::span<Corners> elems =
        IFEELEM.first(static_cast<std::size_t>(std::clamp(NFEELEM, 0, static_cast<int>(IFEELEM.size()))));
    switch (UGEOMNORM) {
    case 3:
        return;
    case 2:
        for (Corners& e : elems) reverse(e);
        return;
    case 0:
        for (Corners& e : elems) {
            Point3 N{}, C{};
            if (!normal_and_centroid(e, XYZFE, N, C)) continue;
            const float len = length(N);
            if (!(len > 1.0e-16f)) continue;
            const float ny = N[1] / len;
            const float nz = N[2] / len;
            const float s = C[1] > 0.0f ? 1.0f : -1.0f;
            if (s * ny > 0.1f || (std::fabs(ny) <= 0.1f && nz < 0.0f)) reverse(e);
        }
        return;
    case 1:
    case -1:
        orient_by_connectivity(unit, elems, XYZFE);
        return;
    default:
        return;  // refused by the options check before
    }
}

void FETRNSM(int unit, int& NFEELEM, std::span<Corners> IFEELEM, std::span<const Point3> XYZFE) {
    const bool msgs = unit > 0;
    if (msgs) core::write(unit, msg::FETRNSM_TITLE);
    NFEELEM = std::clamp(NFEELEM, 0, static_cast<int>(IFEELEM.size()));
    const std::span<Corners> elems = IFEELEM.first(static_cast<std::size_t>(NFEELEM));
    const int nnode = static_cast<int>(XYZFE.size());
    if (NFEELEM >= 1) {
        float xmin = 1.0e20f;
        float xmax = -1.0e20f;
        for (const Corners& e : elems)
            for (int c : e)
                if (c >= 1 && c <= nnode) {
                    xmin = std::min(xmin, XYZFE[static_cast<std::size_t>(c - 1)][0]);
                    xmax = std::max(xmax, XYZFE[static_cast<std::size_t>(c - 1)][0]);
                }
        const float xt = xmin + 0.1f * (xmax - xmin);
        for (Corners& e : elems) {
            Point3 N{}, C{};
            if (!normal_and_centroid(e, XYZFE, N, C) || !(C[0] < xt)) continue;
            const float len = length(N);
            if (len > 1.0e-16f && std::fabs(N[0] / len) > 0.7f) e[0] = 0;
        }
    }
    int ndrop = 0;
    FEPACK(NFEELEM, IFEELEM, ndrop);
    if (msgs && ndrop > 0) core::write(unit, msg::FETRNSM_COUNT, ndrop);
}

}  // namespace zeview::config
