// state.cpp: the one owner of the settings groups of the graphics modules, their accessors
// and their reset.
#include <algorithm>
#include <new>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "plotstate/plots.hpp"

namespace zeview::plots {
namespace {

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
    int plot_arrays_curves = -1;  // curves of the arrays still to be made; -1 none waiting
    bool plot_arrays_grow = false;  // they are to grow for a longer record
    IrfRecordNames irf_record_names;
    WaterlineOutline waterline_outline;
    StepLists step_lists;
    MenuIds menu_ids;
    DrawnPoints drawn_points;
};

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
PlotArrays& plot_arrays() {
    PlotsState& s = state();
    if (s.plot_arrays_curves >= 0) {
        PlotArrays& pa = s.plot_arrays;
        const auto n = static_cast<std::size_t>(std::max(pa.plot_maxpts, 0));
        const auto m = static_cast<std::size_t>(s.plot_arrays_curves);
        s.plot_arrays_curves = -1;
        try {
            pa.plot_x.assign(n, 0.0F);
            pa.plot_y.assign(n * m, 0.0F);
            pa.plot_wave.assign(n, 0.0F);
            pa.ac_sample_x.assign(n, 0.0F);
            pa.ac_sample_y.assign(n, 0.0F);
        } catch (const std::bad_alloc&) {
            if (s.plot_arrays_grow) core::STOPRUN(1, "ERROR re-allocating memory - please report this to ZEMA developers");
            core::write(6, "(1x,a)", "ERROR allocating memory - please report this to ZEMA developers");
            core::STOPRUN(1, "");
        }
    }
    return s.plot_arrays;
}

void SizePlotArrays(int points, int curves, bool fresh) {
    PlotsState& s = state();
    PlotArrays& pa = s.plot_arrays;
    for (std::vector<float>* v : {&pa.plot_x, &pa.plot_y, &pa.plot_wave, &pa.ac_sample_x, &pa.ac_sample_y})
        std::vector<float>().swap(*v);
    pa.plot_maxpts = std::max(points, 0);
    pa.plot_npts = 0;
    if (fresh) pa.plot_ncurves = 0;
    s.plot_arrays_curves = std::max(curves, 0);
    s.plot_arrays_grow = !fresh;
}

std::size_t plot_arrays_bytes() {
    const PlotArrays& pa = state().plot_arrays;
    return sizeof(float) * (pa.plot_x.size() + pa.plot_y.size() + pa.plot_wave.size() + pa.ac_sample_x.size() +
                            pa.ac_sample_y.size());
}
IrfRecordNames& irf_record_names() { return state().irf_record_names; }
WaterlineOutline& waterline_outline() { return state().waterline_outline; }
StepLists& step_lists() { return state().step_lists; }
MenuIds& menu_ids() { return state().menu_ids; }
DrawnPoints& drawn_points() { return state().drawn_points; }

void reset_state() { state() = PlotsState{}; }

}  // namespace zeview::plots
