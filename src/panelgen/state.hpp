// state.hpp: the panel generator's records kept between calls: the fast-method grid and
// the panel model's work storage (inside the library only).
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "state.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <memory>
#include <vector>

#include "config/geometry.hpp"
#include "hull/nine_node.hpp"
#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

inline constexpr int MAXFEG = 5000;   // gathered elements, and their vertices
inline constexpr int MAXWLSEG = 500;  // body waterline segments, matching waterline edges

// MKPANL's own storage: filled anew by every call, allocated by the first.
struct PanelModelWork {
    // The gathered elements and the edge flags of the work components.
    std::vector<int> elements = std::vector<int>(4 * MAXFEG), edges = std::vector<int>(4 * MAXFEG);
    std::vector<float> vertices = std::vector<float>(3 * MAXFEG);
    std::vector<int> IEDGSD = std::vector<int>(4 * MAXCMP), IEDGEL = std::vector<int>(4 * MAXPT * MAXCMP);
    // Body waterline segments and the matching surface's waterline edges.
    int nbwl = 0, nmwl = 0;
    std::vector<int> bseg = std::vector<int>(3 * MAXWLSEG), kwm = std::vector<int>(3 * MAXWLSEG);
    std::vector<float> bpts = std::vector<float>(6 * MAXWLSEG), bmid = std::vector<float>(2 * MAXWLSEG),
                       bnrm = std::vector<float>(2 * MAXWLSEG), blen = std::vector<float>(MAXWLSEG),
                       xwm = std::vector<float>(6 * MAXWLSEG);
    // The components as the hull's panel routines read them, and their panels.
    std::vector<config::ComponentPoints> grids = std::vector<config::ComponentPoints>(MAXCMP);
    std::vector<config::Point3> nodes;
    std::vector<config::Corners> corners;
    std::vector<hull::Vec3> rref;
    hull::HullPanelSet set;
    // Vertex numbering of formulation 4.
    std::vector<hull::Vec3> vnodes;
    std::vector<hull::NinePanel> vpanels;
    std::vector<hull::NineRecord> vrecords;
    hull::NineNodeMaps maps;
    // Points carried to the earth frame and their wave elevations.
    std::vector<float> earth = std::vector<float>(3 * MAXPT * MAXPT);
    seaway::WaveResults wave;
};

struct State {
    pFFTGridData grid;
    std::unique_ptr<PanelModelWork> model;
};
State& state();

}  // namespace zeview::panelgen
