// panel_model.hpp: MKPANL, the hydrodynamic panel model of one time step: the body panels
// cut at the waterline (or the incident wave), the free-surface, channel and matching
// surface panels, the neighbour table, the waterline elements, the sectional cut geometry
// and the geometry output file.
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "panel_model.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>

#include "hull/nine_node.hpp"
#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"
#include "panelgen/section_cuts.hpp"

namespace zeview::panelgen {

// MKPANL takes its 145 arguments in their order, runs of neighbouring arguments gathered
// into the records below (the numbers are the places in the full list):
//   PanelModelSwitches 1-24, imshape 25, SurfaceGridCounts 26-33, nbody 34, the input
//   ComponentWorkSet 35-45 (KCTYPE holds the codes with the body in the hundreds),
//   IEDGSD 46, IEDGEL 47, SectionPlanes 48-51 (it also carries the load-cut stations
//   117-119, which are inputs of the same cut geometry), rref 52, bpos 53, xadv0 54,
//   uadv 55, the ElementMesh 56-60 (nvfe, npfe, ipfe, xvfe, IEDGPN), StepWave 61-71, the
//   work ComponentWorkSet 72-75, rref1 76, PanelCounts 77-81 (with the vertex counts
//   124-128), PanelArrays 82-91, the second copy 92-99, rclb 100, antb 101,
//   WaterlineElementTables 102-107, SectionCutResults 108-116 and 120-123, VertexModel
//   129-141, OutputScales 142-144, ierr 145.

struct PanelModelSwitches {
    int iout = 6;                  // unit of every message
    int iugout = 0;                // unit of the geometry output file
    std::array<int, 3> ngout{};    // its first step, last step, step interval
    bool lgappend = false;         // re-open FGOUT for appending on each call
    std::string FGOUT;
    int isolve = 0;                // below 0 quiet counts; 1 waterline elements and solver checks
    int icull = 0;                 // 1 culls degenerate and neighbourless body panels
    bool lfsurf = false;           // with formulation 2: build the free surface
    PanelLimits lim;               // MAXBP, MAXFP, MAXMP, MAXTP, MAXWP
    int istep = 1;
    bool lfirst = false;           // a first step whatever istep is
    std::array<int, 8> idebug{};   // 6th: zema_wtrl.out interval; 8th: zema_state.out, edge file
    float time = 0.0F, DTH = 0.0F;
    int iwave = 0;                 // 0, 1 input axes; others the frame of body 1; 2 also the wave cut
    int isecsw = 1;                // 0 computes the sectional cut geometry
    int isubopt = 0;
    int iform = 0;                 // formulation code
    int isym = 0;                  // 1: the half y > 0 is modelled
    int ifsopt = 0;                // free-surface layout, for mkfsrf
};

struct SurfaceGridCounts {
    int NXFS = 0, NYFS = 0, NXMS = 0, NZMS = 0;
    std::array<float, 3> msdim{};   // matching-surface length, half-width, depth
    int imsmove = 0;                // 1: the matching surface follows the advancing frame
};

struct SectionPlanes {
    std::span<const hull::Vec3> xcut, ycut;   // planes x = rref(1, 1) + xcut(1), y = rref(2, 1) + ycut(2)
    int ilcut = 0, nlcut = 0;
    std::span<const float> xlcut;             // nlcut + 1 stations
};

// The waterline elements: NWP elements, IWP(3, *), RWP(6, *), midpoints (2, *), normals
// (2, *) and lengths.
struct WaterlineElementTables {
    int nwp = 0;
    std::span<int> iwp;
    std::span<float> rwp, mid, nrm, len;
};

// The vertex-numbered panels of formulation 4: the vertex table XV(3, *) and its copy on
// the wave XVW, the panel counts per set and in total, nine vertex numbers KQV(9, *) and
// a seven-word record per panel, and the node maps of the components.
struct VertexModel {
    std::span<float> xv, xvw;
    int nqb = 0, nqf = 0, nqc = 0, nqm = 0, nqt = 0;
    std::span<int> kqv, records;
    hull::NineNodeMaps* maps = nullptr;
};

struct OutputScales {
    float gscale = 1.0F, lscale = 1.0F, ascale = 1.0F;
};

// The panel model of one step. Messages on s.iout; IERR 0, 1 when a count exceeded its
// limit or a panel has zero area (the counts still tell what was needed), -1 when the
// formulation is refused.
void MKPANL(const PanelModelSwitches& s, int& imshape, const SurfaceGridCounts& g, int nbody,
            const ComponentWorkSet& in, std::span<int> IEDGSD, std::span<int> IEDGEL, const SectionPlanes& planes,
            std::span<const float> rref, std::span<const float> bpos, std::span<const float> xadv0, float uadv,
            const ElementMesh& mesh, const StepWave& wave, ComponentWorkSet& w, std::span<float> rref1,
            PanelCounts& n, PanelArrays& pa, PanelArrays& pa2, std::span<float> rclb, std::span<float> antb,
            WaterlineElementTables& wl, const SectionCutResults& sections, VertexModel& vm,
            const OutputScales& sc, int& ierr);

// What the last call of MKPANL found of the waterlines it hands to the free-surface
// generator: the body waterline segments and the matching surface's waterline edges
// (their count, which may pass the 500 stored, the integers (3, *) and the ends (6, *)).
int body_waterline_count();
int matching_edge_count();
std::span<const int> matching_edge_links();
std::span<const float> matching_edge_ends();

}  // namespace zeview::panelgen
