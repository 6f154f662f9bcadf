// state.cpp: the one owner of the settings groups of the graphics modules, their accessors
// and their reset.
#include "plots/plots.hpp"

namespace zeview::plots {
namespace {

// PlotsState gathers every settings group into one object, so that reset_state can replace all of
// them in a single assignment. Each group then starts again from its own member initializers.
struct PlotsState {
    PlotState plot_state;
    HistogramSettings histogram_settings;
    AutocorrelationData autocorrelation_data;
    RunModeState run_mode_state;
    AnimOptions anim_options;
    AnimOverlays anim_overlays;
    AnimScene anim_scene;
    AnimPopupState anim_popup_state;
    GeomViewState geom_view_state;
    OutputScaleFactors output_scale_factors;
    CurveMemories curve_memories;
    PlotLabels plot_labels;
    PlotArrays plot_arrays;
    IrfRecordNames irf_record_names;
    WaterlineOutline waterline_outline;
    StepLists step_lists;
    MenuIds menu_ids;
    DrawnPoints drawn_points;
};

// The object is a function-local static, built on the first call. Every accessor below returns a
// reference into this one object, and reset_state assigns to it in place. A reference taken before
// a reset therefore still refers to the live group afterwards.
PlotsState& state() {
    static PlotsState s;
    return s;
}

}  // namespace

PlotState& plot_state() { return state().plot_state; }
HistogramSettings& histogram_settings() { return state().histogram_settings; }
AutocorrelationData& autocorrelation_data() { return state().autocorrelation_data; }
RunModeState& run_mode_state() { return state().run_mode_state; }
AnimOptions& anim_options() { return state().anim_options; }
AnimOverlays& anim_overlays() { return state().anim_overlays; }
AnimScene& anim_scene() { return state().anim_scene; }
AnimPopupState& anim_popup_state() { return state().anim_popup_state; }
GeomViewState& geom_view_state() { return state().geom_view_state; }
OutputScaleFactors& output_scale_factors() { return state().output_scale_factors; }
CurveMemories& curve_memories() { return state().curve_memories; }
PlotLabels& plot_labels() { return state().plot_labels; }
PlotArrays& plot_arrays() { return state().plot_arrays; }
IrfRecordNames& irf_record_names() { return state().irf_record_names; }
WaterlineOutline& waterline_outline() { return state().waterline_outline; }
StepLists& step_lists() { return state().step_lists; }
MenuIds& menu_ids() { return state().menu_ids; }
DrawnPoints& drawn_points() { return state().drawn_points; }

// This assigns a value-initialized PlotsState over the whole object, so every vector, string and
// array goes back to its start value. Spans or iterators taken into the old vectors, such as
// PlotArrays::curve results, no longer refer to held data after this call.
void reset_state() { state() = PlotsState{}; }

}  // namespace zeview::plots
