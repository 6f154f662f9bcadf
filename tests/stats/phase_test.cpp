// The regular-wave statistics of the statistics table: phase lag and lead of each component
// behind the incident wave at the centre of gravity, the NDTF and the transfer function.
// The record's wave channel is filled directly: eta = cos(w t) over 20 whole periods, and
// the motion components are cosines with known lags. A component exactly in phase with
// the wave lags by a full turn: 360, lead 0 (the incident wave itself among them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "core/fio.hpp"
#include "stats/loaded_file.hpp"
#include "seaway/evaluation.hpp"
#include "stats/incident_wave.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

constexpr double kW = 0.5;  // wave frequency (non-dimensional, all scales 1)
constexpr int kN = 1281;    // 20 periods of 64 steps

// Component c of the motion: amplitude and lag (radians).
constexpr std::array<std::array<double, 2>, 6> kComp{{
    {2.0, 0.0},                           // in phase: lag 360, lead 0
    {1.0, std::numbers::pi / 2},          // lags a quarter period
    {1.0, -std::numbers::pi / 2},         // leads a quarter: lag 270
    {0.0, 0.0},                           // nothing: phase 0, lead 360
    {1.5, std::numbers::pi},              // opposite
    {0.5, std::numbers::pi / 4},
}};

void load_regular_wave_record() {
    LoadedFile f;
    f.isea = 1;
    f.freq = {static_cast<float>(kW)};
    f.phase = {0.0F};
    f.amp = {0.5F};
    f.cosh = {-1.0F};
    f.sinh = {0.0F};
    f.first_stored = f.first_step = 1;
    f.last_stored = f.nstep = f.allocated = kN;
    stats::DataRecord r = load(f);
    const double dt = 2.0 * std::numbers::pi / kW / 64.0;
    for (int s = 1; s <= kN; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        const double t = (s - 1) * dt;
        r.store.step_time[i] = static_cast<float>(t);
        stats::Derived(r).wave_cg[i] = static_cast<float>(std::cos(kW * t));
        for (std::size_t c = 0; c < 6; ++c) r.store.cg_position[i][c] = static_cast<float>(kComp[c][0] * std::cos(kW * t - kComp[c][1]));
    }
    stats::HoldRecordAlone(std::move(r));
    seaway::wave_component_arrays().WAVNUMW.assign(1, static_cast<float>(kW * kW));
    config::control_data().DTH = static_cast<float>(dt);
    config::control_data().USHIP = 0.0F;
    outfile::OutputHeader& h = outfile::output_header();
    h.time_history_file = true;
    h.LENOUT = h.GRAVOUT = h.RHOOUT = h.ANGOUT = 1.0F;
    h.YMAX = 0.5F;
    h.YMIN = -0.5F;
    plots::OutputScaleFactors& sf = plots::output_scale_factors();
    sf.time_scale = 1.0F;
    for (auto& kind : sf.qnt_scale) kind.fill(1.0F);
    plots::plot_state().icomp = 0;
}

std::vector<double> statistic(int code) {
    core::UnitCapture cap(6);
    int st = -1;
    stats::WRSTAT(code, 0, 1, 6, "", st);
    EXPECT_EQ(st, 0);
    std::istringstream in(cap.text());
    std::vector<double> v;
    double x = 0;
    while (in >> x) v.push_back(x);
    return v;
}

TEST(RegularWaveStats, PhaseLagAndLead) {
    load_regular_wave_record();
    const std::vector<double> lag = statistic(16), lead = statistic(17);
    ASSERT_EQ(lag.size(), 6U);
    ASSERT_EQ(lead.size(), 6U);
    // Component 4 has no coefficients at all: lag 0, lead 360.
    const std::array<double, 6> want{360.0, 90.0, 270.0, 0.0, 180.0, 45.0};
    for (std::size_t c = 0; c < 6; ++c) {
        EXPECT_NEAR(lag[c], want[c], 0.01) << c + 1;
        EXPECT_NEAR(lead[c], 360.0 - want[c], 0.01) << c + 1;
    }
    // Exactly in phase: a full turn exactly, not a product a hair below it.
    EXPECT_EQ(lag[0], 360.0);
    EXPECT_EQ(lead[0], 0.0);
}

TEST(RegularWaveStats, TheWaveIsInPhaseWithItself) {
    load_regular_wave_record();
    int st = -1;
    // The incident wave at the centre of gravity (quantity 25) against itself.
    const auto row = [](const std::string& table, const std::string& label) {
        const std::size_t at = table.find(label);
        return at == std::string::npos ? -1.0 : std::stod(table.substr(at + label.size()));
    };
    core::UnitCapture wave(6);
    stats::WRSTAT(0, 0, 25, 6, "", st);
    ASSERT_EQ(st, 0);
    const std::string t = wave.text();
    EXPECT_EQ(row(t, "Phase         "), 360.0) << t;
    EXPECT_EQ(row(t, "Phase_lead    "), 0.0) << t;
}

TEST(RegularWaveStats, NdtfAndTransferFunction) {
    load_regular_wave_record();
    const std::vector<double> ndtf = statistic(15), tf = statistic(25);
    ASSERT_EQ(ndtf.size(), 6U);
    // Amplitude over zeta = 0.5 for the linear motions, over the slope k zeta = 0.125 for
    // the angles; the transfer function divides every component by zeta.
    EXPECT_NEAR(ndtf[0], 4.0, 1e-4);
    EXPECT_NEAR(ndtf[1], 2.0, 1e-3);
    EXPECT_NEAR(ndtf[4], 1.5 / 0.125, 1e-3);
    EXPECT_NEAR(tf[4], 1.5 / 0.5, 1e-3);
    EXPECT_EQ(ndtf[3], 0.0);
}

TEST(RegularWaveStats, OtherSeawaysRefuseThem) {
    load_regular_wave_record();
    seaway::seaway_definition().ISEA = 2;
    core::UnitCapture cap(6);
    int st = 0;
    stats::WRSTAT(16, 0, 1, 6, "", st);
    EXPECT_EQ(st, 2);
    EXPECT_EQ(cap.text(), " ERR494 - NDTF/RAO and phase statistics only available for regular wave cases\n");
}

// The incident wave of a record longer than the pieces its CG positions are taken in: the
// elevations of one evaluation over all the steps read, bit for bit, and zero before them.
TEST(RegularWaveStats, WaveOfALongRecordIsThatOfOneEvaluation) {
    LoadedFile f;
    f.freq = {0.5F};
    f.phase = {0.3F};
    f.amp = {0.02F};
    f.cosh = {-0.9F};
    f.sinh = {0.1F};
    f.first_stored = 3;
    f.first_step = 1;
    f.last_stored = f.nstep = f.allocated = 150000;
    f.waves_ready = false;
    stats::DataRecord r = load(f);
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    w.WAVNUMW.assign(1, 0.25F);
    w.AMPW = w.AMPW0;
    w.MXWAVE = 1;
    seaway::seaway_definition().NWSC = 0;
    outfile::DerivedHistories& dh = stats::Derived(r);
    dh.wave_cg.clear();
    dh.wave_origin.clear();
    const outfile::TimeHistoryStore& st = r.store;
    const std::size_t n = 150000 - 2;
    std::vector<float> cg(3 * n), want_cg(n), want_origin(n);
    for (std::size_t i = 0; i < n; ++i) std::copy_n(st.cg_position[i + 2].begin(), 3, cg.begin() + 3 * i);
    seaway::IncidentWaveAtCGandOrigin(config::control_data().DTH, 3, std::span<const float>(st.step_time).subspan(2, n),
                                      cg, want_cg, want_origin);
    stats::RecordIncidentWave(r, true, true);
    ASSERT_EQ(dh.wave_cg.size(), 150000U);
    ASSERT_EQ(dh.wave_origin.size(), 150000U);
    for (std::size_t i : {0, 1}) {
        EXPECT_EQ(dh.wave_cg[i], 0.0F);
        EXPECT_EQ(dh.wave_origin[i], 0.0F);
    }
    std::size_t differ = 0;
    for (std::size_t i = 0; i < n; ++i)
        differ += dh.wave_cg[i + 2] != want_cg[i] || dh.wave_origin[i + 2] != want_origin[i];
    EXPECT_EQ(differ, 0U);
    EXPECT_NE(want_cg[n / 2], 0.0F);
}

}  // namespace
}  // namespace zeview::testing
