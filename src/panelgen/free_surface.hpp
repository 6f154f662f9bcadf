// free_surface.hpp: the work record of the free-surface generator mkfsrf, shared by its
// steps: the sorted and ordered waterlines, the layout flags and the side being built.
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "free_surface.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <array>
#include <span>
#include <vector>

#include "panelgen/panelgen.hpp"
#include "panelgen/surface_grids.hpp"

namespace zeview::panelgen::fs {

using grids::P3;

// Points first..last (1-based) of an ordered waterline table.
struct Piece {
    const float* base = nullptr;
    int first = 1, last = 0;
    // Its count; a piece never set (first 0) has none.
    int n() const { return first >= 1 && last >= first ? last - first + 1 : 0; }
    // Point k of the piece, 1-based, z as stored.
    P3 at(int k) const {
        const float* p = base + 3 * static_cast<std::ptrdiff_t>(first + k - 2);
        return {p[0], p[1], p[2]};
    }
    std::span<const float> points() const {
        return {base + 3 * static_cast<std::ptrdiff_t>(first - 1), 3 * static_cast<std::size_t>(n())};
    }
    // Points FROM to TO of the piece (either direction), with z 0.
    std::vector<P3> run(int from, int to) const;
};

struct FreeSurfaceWork {
    // The call.
    int iunit = 6, isym = 0, IFSMIX = 0, NXFS = 0, NYFS = 0;
    float x0 = 0, y0 = 0, cs = 1, sn = 0, scale = 1;
    bool debug = false, odd = false, exact = false, multi = false, tri = false;
    int nsides = 1, entry = 0;
    int nwb = 0;
    std::span<float> xwb;
    int nA = 0, nB = 0, nC = 0;   // hull groups of IFSMIX 7

    // The sorted waterline of the last set sorted, the matching pieces and the body zones.
    int nwlpt = 0, nwlseg = 0;
    std::vector<float> xwl = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::vector<int> kwlseg = std::vector<int>(2 * MAXWLPT, 0);
    std::vector<int> kwlpnl = std::vector<int>(MAXWLPT, 0);
    std::vector<float> xwlm = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::array<int, 4> kwlm{};
    std::vector<float> xwlb = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::array<int, 12> kwlb{};
    bool zones = false;   // kwlb built in this call

    // The side being built: its number, sign, components (b 0 without one) and the split.
    int side = 1, a = 0, b = 0;
    float sgn = 1.0F;
    P3 C{}, Cp{};

    Piece matching(int k) const;
    Piece body(int p) const;
    bool split() const { return multi || tri; }
    bool two_sides() const { return nsides == 2; }
};

// The body zones of the side in a split layout that follows the body (IFSMIX 6, 8): za the
// side hull's inner side, zb its outer side, zc the centre hull (0 when it has no points);
// BODY when za and zb were built and hold points.
struct Zones {
    int za = 0, zb = 0, zc = 0;
    bool body = false;
};
Zones SideZones(const FreeSurfaceWork& f);

// The boundaries of the side's components on the matching piece (around the curve, three
// sides, or split at the side hull).
// The station and waterline counts of component C (1-based) in the work set.
inline int& KSTA(ComponentWorkSet& w, int c) { return w.KSTA[static_cast<std::size_t>(c - 1)]; }
inline int& KWL(ComponentWorkSet& w, int c) { return w.KWL[static_cast<std::size_t>(c - 1)]; }
inline int KSTA(const ComponentWorkSet& w, int c) { return w.KSTA[static_cast<std::size_t>(c - 1)]; }
inline int KWL(const ComponentWorkSet& w, int c) { return w.KWL[static_cast<std::size_t>(c - 1)]; }

void BuildBoundaries(FreeSurfaceWork& f, ComponentWorkSet& w);
// The inner edges of the side's components and their interior points.
void BuildInnerEdges(FreeSurfaceWork& f, ComponentWorkSet& w);
void FillInterior(FreeSurfaceWork& f, ComponentWorkSet& w);
// Smoothing of the side's components, the central grid of the two-hull layouts.
void SmoothSide(const FreeSurfaceWork& f, ComponentWorkSet& w);
void SmoothCentralGrid(const FreeSurfaceWork& f, ComponentWorkSet& w);

// The body piece P written as NX points along a grid line from DEST (z 0): the piece's own
// points when EXACT and it has NX of them, else resplined (status of SPLXYZ in STATUS);
// WARN writes the matching warning when EXACT could not be kept.
void PutBodyPiece(int unit, const Piece& p, int NX, float* dest, bool exact, bool warn, int& status);

}  // namespace zeview::panelgen::fs
