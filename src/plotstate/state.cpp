// state.cpp: the one owner of the settings groups of the graphics modules, their accessors
// and their reset.
#include <algorithm>
#include <new>

#include "core/files.hpp"
#include "core/geomutil.hpp"
#include "core/fio.hpp"
#include "plotstate/plots.hpp"

namespace zeview::plots {
namespace {

// Keeps every settings group of the graphics modules in one object, created on first use, and
// gives out a reference to each group through its own accessor. The plot arrays are sized in two
// steps. SizePlotArrays frees them and records a point count. SizePlotCurves then allocates the x
// values and one strided block of y values for all curves. A flag set by the first step tells the
// second whether a failed allocation was a re-allocation, and reset_state puts every group back to
// its default in place.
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
    bool plot_arrays_grow = false;  // they are to grow for a longer record
    IrfRecordNames irf_record_names;
    WaterlineOutline waterline_outline;
    StepLists step_lists;
    MenuIds menu_ids;
    DrawnPoints drawn_points;
};

// A function-local static is built on the first call, and every accessor and reset_state then
// works on this same object, so references taken earlier stay valid after reset_state.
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

namespace {

// A curve longer than a huge page starts on one: a curve filled alone then touches the
// pages of its own values and no page of its neighbours.
std::size_t curve_stride(std::size_t points) {
    // With 4-byte floats this is 524288 values: a 600000-point curve gets a stride of 2 * 524288 =
    // 1048576, while 1000 points keep a stride of 1000.
    constexpr std::size_t kHugePage = (std::size_t{1} << 21) / sizeof(float);
    return points < kHugePage ? points : core::ceil_div(points, kHugePage) * kHugePage;
}

}  // namespace

void SizePlotArrays(int points, bool fresh) {
    PlotsState& s = state();
    PlotArrays& pa = s.plot_arrays;
    // Swapping with an empty array gives up the storage, which clear would keep.
    PlotArray().swap(pa.plot_x);
    PlotArray().swap(pa.plot_y);
    PlotArray().swap(pa.plot_wave);
    std::vector<float>().swap(pa.ac_sample_x);
    std::vector<float>().swap(pa.ac_sample_y);
    pa.plot_maxpts = std::max(points, 0);
    pa.plot_stride = 0;
    pa.curve_filled.clear();
    pa.plot_npts = 0;
    if (fresh) pa.plot_ncurves = 0;
    // After a sizing that is not fresh, a failed allocation in SizePlotCurves is reported as a
    // re-allocation.
    s.plot_arrays_grow = !fresh;
}

void SizePlotCurves(int points, int curves) {
    PlotsState& s = state();
    PlotArrays& pa = s.plot_arrays;
    // plot_maxpts never shrinks here, so x and y keep room for the longest record sized so far,
    // and a negative count counts as zero.
    pa.plot_maxpts = std::max({pa.plot_maxpts, points, 0});
    const auto n = static_cast<std::size_t>(pa.plot_maxpts);
    const std::size_t stride = curve_stride(n);
    // Room for at least one curve is kept even when curves is zero or negative.
    const std::size_t ny = stride * static_cast<std::size_t>(std::max(curves, 1));
    try {
        // The caller fills them anew: what they held need not move.
        if (pa.plot_x.size() < static_cast<std::size_t>(std::max(points, 0))) {
            PlotArray().swap(pa.plot_x);
            pa.plot_x.resize(n);
        }
        // A new stride moves where each curve starts, so the y block is rebuilt and curve_filled
        // is cleared even when it is already large enough.
        if (pa.plot_y.size() < ny || pa.plot_stride != stride) {
            PlotArray().swap(pa.plot_y);
            pa.plot_y.resize(ny);
            pa.plot_stride = stride;
            pa.curve_filled.clear();
        }
        s.plot_arrays_grow = false;
    } catch (const std::bad_alloc&) {
        // A re-allocation stops with its own message; otherwise the message is written with
        // core::write before stopping.
        if (s.plot_arrays_grow) core::STOPRUN(1, "ERROR re-allocating memory - please report this to ZEMA developers");
        core::write(6, "(1x,a)", "ERROR allocating memory - please report this to ZEMA developers");
        core::STOPRUN(1, "");
    }
}

// Counts the elements held, not the capacity reserved.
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

// Overwrites the shared object with defaults, which also clears plot_arrays_grow and frees every
// array.
void reset_state() { state() = PlotsState{}; }

}  // namespace zeview::plots
