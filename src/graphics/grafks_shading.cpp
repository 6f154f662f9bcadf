// grafks_shading.cpp: shading of a grid cell where any of several variables exceeds its
// limit, with the boundary line of each limit (dgpolylimit). The cell is cut limit after
// limit into four-vertex pieces that each lie on one side of every limit applied so far.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "graphics/grafks.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace grafks {
namespace {

constexpr int kMaxVariables = 20;  // MXVAR
constexpr int kMaxPolygons = 20;   // MXPOLY
constexpr int kMaxSegments = 20;   // MXPCON

struct Vertex {
    float x = 0.0F, y = 0.0F;
    std::array<float, kMaxVariables> v{};
};

struct Polygon {
    int colour = 0;
    std::array<Vertex, 4> v{};
};

struct Segment {
    int colour = 0;
    Vertex a, b;
};

// A piece of a split: references 0..3 are the polygon's vertices V1..V4, 4..7 the crossing
// points C1..C4.
using Piece = std::array<int, 4>;
constexpr int V1 = 0, V2 = 1, V3 = 2, V4 = 3, C1 = 4, C2 = 5, C3 = 6, C4 = 7;

// One vertex beyond (or, with the colours the other way round, one within), by that vertex:
// p, N+1, N+2.
constexpr std::array<std::array<Piece, 3>, 4> kOneCorner{{
    {{{C1, V2, V3, V4}, {C1, V4, C2, C1}, {V1, C1, C2, V1}}},
    {{{V1, C1, V3, V4}, {C2, V3, C1, C2}, {V2, C2, C1, V2}}},
    {{{V1, V2, C1, V4}, {C2, V4, C1, C2}, {V3, C2, C1, V3}}},
    {{{V1, V2, V3, C1}, {C1, C2, V1, C1}, {V4, C2, C1, V4}}},
}};
// Two neighbouring vertices beyond, by the first of them (4 and 1 by 4): p, N+1.
constexpr std::array<std::array<Piece, 2>, 4> kTwoCorners{{
    {{{C2, C1, V3, V4}, {V1, V2, C1, C2}}},
    {{{V1, C1, C2, V4}, {C1, V2, V3, C2}}},
    {{{V1, V2, C1, C2}, {C2, C1, V3, V4}}},
    {{{C1, V2, V3, C2}, {V1, C1, C2, V4}}},
}};
// A saddle, vertices 1 and 3 joined or 2 and 4: p, N+1, N+2, N+3.
constexpr std::array<std::array<Piece, 4>, 2> kSaddle{{
    {{{V1, C1, C3, C4}, {C1, C2, V2, C1}, {C3, C4, V4, C3}, {C1, C2, V3, C3}}},
    {{{V1, C1, C4, V1}, {C1, V2, C2, C3}, {C3, V4, C4, C1}, {C2, V3, C3, C2}}},
}};

class LimitCell {
public:
    LimitCell(int nvar, int excol) : nvar_(nvar), excol_(excol) {}

    std::vector<Polygon> polygons;
    std::vector<Segment> segments;

    // Applies one limit to every polygon that exists now; false when a list is full.
    bool apply(int j, float limit, int segcol, bool joinhigh) {
        const std::size_t count = polygons.size();
        for (std::size_t p = 0; p < count; ++p) {
            if (!split(p, j, limit, segcol, joinhigh)) return false;
        }
        return true;
    }

private:
    bool add_segment(int colour, const Vertex& a, const Vertex& b) {
        if (static_cast<int>(segments.size()) >= kMaxSegments) {
            core::write(6, msg::ERR_POLYLIMIT_MXPCON);
            return false;
        }
        segments.push_back({colour, a, b});
        return true;
    }

    // Replaces p by the first piece and appends the others; a piece takes excol when it holds
    // a vertex of p that is beyond the limit.
    template <std::size_t N>
    bool cut(std::size_t p, const std::array<Piece, N>& pieces, const std::array<Vertex, 8>& at,
             const std::array<bool, 4>& beyond) {
        if (static_cast<int>(polygons.size() + N - 1) > kMaxPolygons) {
            core::write(6, msg::ERR_POLYLIMIT_MXPOLY);
            return false;
        }
        const int own = polygons[p].colour;
        for (std::size_t k = 0; k < N; ++k) {
            Polygon piece;
            piece.colour = own;
            for (std::size_t i = 0; i < 4; ++i) {
                const int r = pieces[k][i];
                piece.v[i] = at[static_cast<std::size_t>(r)];
                if (r < 4 && beyond[static_cast<std::size_t>(r)]) piece.colour = excol_;
            }
            if (k == 0) polygons[p] = piece;
            else polygons.push_back(piece);
        }
        return true;
    }

    Vertex between(const Vertex& a, const Vertex& b, float wa, float wb) const {
        Vertex c;
        c.x = a.x * wa + b.x * wb;
        c.y = a.y * wa + b.y * wb;
        for (int i = 0; i < nvar_; ++i) c.v[i] = a.v[i] * wa + b.v[i] * wb;
        return c;
    }

    bool split(std::size_t p, int j, float limit, int segcol, bool joinhigh) {
        const std::array<Vertex, 4> v = polygons[p].v;
        const std::size_t jj = static_cast<std::size_t>(j - 1);
        std::array<int, 4> side{};
        std::array<bool, 4> beyond{};
        int nbeyond = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            side[i] = dgCompareTol(v[i].v[jj], limit);
            beyond[i] = side[i] == 1;
            nbeyond += beyond[i] ? 1 : 0;
        }
        if (nbeyond == 0) return true;
        if (nbeyond == 4) {
            polygons[p].colour = excol_;
            return true;
        }
        // V1..V4 and the crossing points C1.. on the edges 1-2, 2-3, 3-4, 4-1 in that order.
        std::array<Vertex, 8> at{v[0], v[1], v[2], v[3]};
        std::size_t nc = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t m = (i + 1) % 4;
            const float za = v[i].v[jj], zb = v[m].v[jj];
            if (side[i] * side[m] == -1) {
                const float d = std::fabs(zb - za);
                at[4 + nc++] = between(v[i], v[m], std::fabs(zb - limit) / d, std::fabs(za - limit) / d);
            } else if (side[i] == 0 && side[m] == 1) {
                at[4 + nc++] = v[i];
            } else if (side[i] == 1 && side[m] == 0) {
                at[4 + nc++] = v[m];
            }
        }
        if (nc == 2) {
            if (!add_segment(segcol, at[C1], at[C2])) return false;
            if (nbeyond == 2) {
                for (std::size_t a = 0; a < 4; ++a) {
                    if (beyond[a] && beyond[(a + 1) % 4]) return cut(p, kTwoCorners[a], at, beyond);
                }
                core::write(6, msg::LOGIC_POLYLIMIT_1);
                return true;
            }
            // The one vertex on the other side from the rest.
            const bool odd = nbeyond == 1;
            for (std::size_t a = 0; a < 4; ++a) {
                if (beyond[a] == odd) return cut(p, kOneCorner[a], at, beyond);
            }
            core::write(6, odd ? msg::LOGIC_POLYLIMIT_2 : msg::LOGIC_POLYLIMIT_3);
            return true;
        }
        if (nc == 4) {
            const bool join13 = joinhigh == beyond[0];
            if (join13) {
                if (!add_segment(segcol, at[C1], at[C2]) || !add_segment(segcol, at[C3], at[C4])) return false;
            } else if (!add_segment(segcol, at[C1], at[C4]) || !add_segment(segcol, at[C2], at[C3])) {
                return false;
            }
            if (!beyond[0] && !beyond[1]) {
                core::write(6, msg::LOGIC_POLYLIMIT_4);
                return true;
            }
            return cut(p, kSaddle[join13 ? 0 : 1], at, beyond);
        }
        return true;
    }

    int nvar_;
    int excol_;
};

}  // namespace

std::vector<CellPrimitive> limit_cell(const std::array<float, 4>& x, const std::array<float, 4>& y,
                                      const std::array<std::span<const float>, 4>& val, int n, std::span<const int> ivar,
                                      std::span<const float> lim, int incol, std::span<const int> segcol, int excol,
                                      bool joinhigh) {
    // Never more limits than the caller's lists hold; no limits read no variable index.
    n = std::min({n, static_cast<int>(ivar.size()), static_cast<int>(lim.size()), static_cast<int>(segcol.size())});
    int nvar = 0;
    for (int k = 0; k < n; ++k) nvar = std::max(nvar, ivar[static_cast<std::size_t>(k)]);
    if (nvar > kMaxVariables) {
        core::write(6, msg::ERR_POLYLIMIT_MXVAR);
        core::write(6, msg::ERR_POLYLIMIT_DROPPED);
        return {};
    }
    std::size_t supplied = kMaxVariables;
    for (const std::span<const float>& v : val) supplied = std::min(supplied, v.size());

    LimitCell cell(nvar, excol);
    Polygon first;
    first.colour = incol;
    for (std::size_t i = 0; i < 4; ++i) {
        first.v[i].x = x[i];
        first.v[i].y = y[i];
        dgCopyValues(first.v[i].v, val[i], std::min(nvar, static_cast<int>(supplied)));
    }
    if (grafks_state().polar) {
        for (Vertex& c : first.v) dgPolarTransform(c.x, c.y, c.x, c.y);
    }
    cell.polygons.push_back(first);
    for (int k = 0; k < n; ++k) {
        const int j = ivar[static_cast<std::size_t>(k)];
        if (j < 1 || static_cast<std::size_t>(j) > supplied) {
            core::write(6, msg::ERR_POLYLIMIT_VARIABLE, j, k + 1);
            continue;
        }
        if (!cell.apply(j, lim[static_cast<std::size_t>(k)], segcol[static_cast<std::size_t>(k)], joinhigh)) {
            core::write(6, msg::ERR_POLYLIMIT_DROPPED);
            return {};
        }
    }

    std::vector<CellPrimitive> out;
    for (const Polygon& p : cell.polygons) {
        if (p.colour <= 0) continue;
        CellPrimitive c{p.colour, true, {}, {}};
        for (std::size_t i = 0; i < 5; ++i) {
            c.x.push_back(p.v[i % 4].x);
            c.y.push_back(p.v[i % 4].y);
        }
        out.push_back(std::move(c));
    }
    for (const Segment& s : cell.segments) {
        if (s.colour > 0) out.push_back({s.colour, false, {s.a.x, s.b.x}, {s.a.y, s.b.y}});
    }
    return out;
}

}  // namespace grafks

void dgpolylimit(float x1, float y1, std::span<const float> val1, float x2, float y2, std::span<const float> val2,
                 float x3, float y3, std::span<const float> val3, float x4, float y4, std::span<const float> val4, int n,
                 std::span<const int> ivar, std::span<const float> lim, int incol, std::span<const int> segcol, int excol,
                 bool joinhigh) {
    grafks::draw_cell(grafks::limit_cell({x1, x2, x3, x4}, {y1, y2, y3, y4}, {val1, val2, val3, val4}, n, ivar, lim,
                                         incol, segcol, excol, joinhigh));
}

}  // namespace zeview::graphics
