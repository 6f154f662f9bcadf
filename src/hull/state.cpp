// state.cpp: the records of the hull routines that live between calls: the mirror of the
// body-cut export, the panel sets of the panelizations, the cut-segment store and the
// planing boat's cut stations and previous section values, with their reset.
#include "hull/hull.hpp"

namespace zeview::hull {

namespace {

struct HullState {
    BodyCutState body_cut;
    PanelizationState hs_body;
    WetPanelizationState wet;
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
CUTSEG_DATA& cutseg_data() { return state().cutseg; }
PBSectionState& pb_section_state() { return state().pb_section; }
PBCutStations& pb_cut_stations() { return state().pb_cuts; }

void reset_state() { state() = HullState{}; }

}  // namespace zeview::hull
