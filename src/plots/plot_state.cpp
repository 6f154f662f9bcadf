// plot_state.cpp: the one instance of each settings group of the graphics modules.
#include "plots/plots.hpp"

namespace zeview::plots {

// Each accessor returns a function-local static. It is built with its member start values on the
// first call and returned by reference to every later caller, so a change made through one caller
// is seen by all. Each group is built only when first asked for, not at program start.
PlotState& plot_state() {
    static PlotState s;
    return s;
}
HistogramSettings& histogram_settings() {
    static HistogramSettings s;
    return s;
}
AutocorrelationData& autocorrelation_data() {
    static AutocorrelationData s;
    return s;
}
RunModeState& run_mode_state() {
    static RunModeState s;
    return s;
}
AnimOptions& anim_options() {
    static AnimOptions s;
    return s;
}
GeomViewState& geom_view_state() {
    static GeomViewState s;
    return s;
}
OutputScaleFactors& output_scale_factors() {
    static OutputScaleFactors s;
    return s;
}
CurveMemories& curve_memories() {
    static CurveMemories s;
    return s;
}
PlotLabels& plot_labels() {
    static PlotLabels s;
    return s;
}
// PlotArrays starts empty with plot_maxpts 0, so y() has nothing to index until plot_y has been
// sized.
PlotArrays& plot_arrays() {
    static PlotArrays s;
    return s;
}
IrfRecordNames& irf_record_names() {
    static IrfRecordNames s;
    return s;
}
WaterlineOutline& waterline_outline() {
    static WaterlineOutline s;
    return s;
}
StepLists& step_lists() {
    static StepLists s;
    return s;
}

}  // namespace zeview::plots
