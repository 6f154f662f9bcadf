// state.cpp: the records of the hull routines that live between calls: the mirror of the
// body-cut export, the panel sets of the panelizations, the cut-segment store, the
// planing boat's cut stations and previous section values, the working storage of the GZ
// analysis and the node marks of the section solvers, with their reset.
#include "hull/gz.hpp"
#include "hull/hull.hpp"
#include "hull/section_hydro.hpp"

namespace zeview::hull {

namespace {

struct HullState {
    BodyCutState body_cut;
    PanelizationState hs_body;
    WetPanelizationState wet;
    SectionNodeMarks section_marks;
    GZWork gz;
    CUTSEG_DATA cutseg;
    PBSectionState pb_section;
    PBCutStations pb_cuts;
};

HullState& state() {
    static HullState s;
    return s;
}

}  // namespace

BodyCutState& body_cut_state() { return state().body_cut; }
PanelizationState& hs_body_state() { return state().hs_body; }
WetPanelizationState& wet_panelization_state() { return state().wet; }
GZWork& gz_work() { return state().gz; }

SectionNodeMarks& section_node_marks() { return state().section_marks; }
CUTSEG_DATA& cutseg_data() { return state().cutseg; }
PBSectionState& pb_section_state() { return state().pb_section; }
PBCutStations& pb_cut_stations() { return state().pb_cuts; }

void reset_state() { state() = HullState{}; }

}  // namespace zeview::hull
