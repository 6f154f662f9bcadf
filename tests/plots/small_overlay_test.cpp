// The statistics overlay of a history whose values are of order 1e-22: their squares are
// below single precision's range, and the program flushes such results to zero. The
// standard deviation the overlay writes, and its SSA, are the curve's, worked here in double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "plots/plot_fixture.hpp"
#include "plotstate/plots.hpp"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace zeview::testing {
namespace small_overlay {

class SmallOverlay : public PlotFixture {};

// The number after LABEL in the overlay's texts.
double overlay_value(const graphics::RecordingBackend& rec, const std::string& label) {
    for (const std::string& l : rec.lines) {
        const std::size_t at = l.find(label);
        if (at != std::string::npos) return std::stod(l.substr(at + label.size()));
    }
    ADD_FAILURE() << label << " not drawn";
    return 0.0;
}

TEST_F(SmallOverlay, StandardDeviationOfValuesWhoseSquaresSinglePrecisionCannotHold) {
#if defined(__SSE__)
    const unsigned csr = _mm_getcsr();
    _mm_setcsr(csr | _MM_FLUSH_ZERO_ON);  // as the program runs
#endif
    for (auto& p : current_store().cg_position) p[2] *= 1.0e-22F;
    history(1, 3);
    plots::plot_state().stats_overlay = 3;
    const std::string out = frame();
#if defined(__SSE__)
    _mm_setcsr(csr);
#endif
    EXPECT_EQ(out, "");
    const plots::PlotState& ps = plots::plot_state();
    const int first = ps.skip_begin + 1, last = plots::plot_arrays().plot_npts - ps.skip_end;
    ASSERT_GT(last, first + 10);
    double s = 0.0, ss = 0.0;
    for (int i = first; i <= last; ++i) s += plots::plot_arrays().y(i, 3);
    const double mean = s / (last - first + 1);
    for (int i = first; i <= last; ++i) ss += std::pow(plots::plot_arrays().y(i, 3) - mean, 2);
    const double sd = std::sqrt(ss / (last - first));
    ASSERT_GT(sd, 1e-23);
    ASSERT_LT(sd * sd, 1e-38);
    EXPECT_NEAR(overlay_value(rec_, "StDev       ="), sd, 1e-4 * sd);
    EXPECT_NEAR(overlay_value(rec_, "SSA="), 2.0 * sd, 2e-4 * sd);
}

}  // namespace small_overlay
}  // namespace zeview::testing
