// The incident wave at the centre of gravity and the origin of generated output files read
// with -do_eta: a regular wave against its analytic elevation at every step, a spectral
// seaway against the numpy sum of the components its derived data echo.
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/fio.hpp"
#include "outfile/reader_fixture.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"
#include "shell/shell_state.hpp"
#include "stats/incident_wave.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

ReadResult read_with_eta(const std::string& path) {
    shell::shell_flags().do_eta = true;
    return read_file(path);
}

// A Bretschneider seaway of 4 m and 9 s from 150 degrees, 40 x 3 components, 60 steps.
OutPlan spectral_spec() { return spectral_plan(60); }

// The elevation at the CG of every step read against the numpy sum of the components the
// file's derived data echo: the largest difference, the largest elevation, the count.
struct NumpyCheck {
    double maxdiff = 1.0, maxeta = 0.0;
    int n = 0;
};
NumpyCheck numpy_check(const InTempDir& dir, const char* name) {
    NumpyCheck c;
    const outfile::TimeHistoryStore& st = current_store();
    const outfile::DerivedHistories& d = current_derived();
    EXPECT_TRUE(d.wave_at_cg_ready);
    if (!d.wave_at_cg_ready) return c;
    {
        std::ofstream out(dir.file("steps.txt"));
        out.precision(9);
        for (int step = st.first_step_read; step <= st.last_step_read; ++step) {
            const auto i = static_cast<std::size_t>(step - 1);
            out << st.step_time[i] << ' ' << st.cg_position[i][0] << ' ' << st.cg_position[i][1] << ' '
                << d.wave_cg[i] << '\n';
        }
    }
    const RunResult py = run_program(ZEVIEW_PYTHON,
                                     {std::string(ZEVIEW_TEST_DATA) + "/../outfile/check_wave_elevation.py",
                                      dir.file(name), dir.file("steps.txt")},
                                     "", dir.path().string(), {});
    EXPECT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream in(py.out);
    in >> c.maxdiff >> c.maxeta >> c.n;
    return c;
}

TEST(IncidentWaveFile, RegularWaveAtCgEqualsTheAnalyticElevationAtEveryStep) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 40;
    // 0.6 rad/s, phase 0.3 rad, amplitude 1.5 m, heading 30 deg.
    s.waves = {{0.6F, 0.3F, 1.5F, 30.0F}};
    write_output_file(dir.file("regular.out"), s);
    const ReadResult r = read_with_eta(dir.file("regular.out"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Calculating incident wave at CG/Origin..."), std::string::npos) << r.out;
    const outfile::TimeHistoryStore& st = current_store();
    const outfile::DerivedHistories& d = current_derived();
    ASSERT_TRUE(d.wave_at_cg_ready);
    ASSERT_TRUE(d.wave_at_origin_ready);
    // Non-dimensional: L = 100 m, time unit sqrt(L/g), deep-water wave number w^2.
    const double L = s.len, g = s.g;
    const double w = 0.6 * std::sqrt(L / g), k = w * w, a = 1.5 / L, p = 0.3;
    const double beta = 30.0 / 57.29578;
    int checked = 0;
    for (int step = st.first_step_read; step <= st.last_step_read; ++step) {
        const auto i = static_cast<std::size_t>(step - 1);
        const double t = st.step_time[i];
        const double x = st.cg_position[i][0], y = st.cg_position[i][1];
        const double at_cg = a * std::cos(k * (x * std::cos(beta) + y * std::sin(beta)) - w * t + p);
        const double at_origin = a * std::cos(-w * t + p);
        EXPECT_NEAR(d.wave_cg[i], at_cg, 2e-6 * a) << "step " << step;
        EXPECT_NEAR(d.wave_origin[i], at_origin, 2e-6 * a) << "step " << step;
        ++checked;
    }
    EXPECT_EQ(checked, 40);
}

TEST(IncidentWaveFile, SpectralFileElevationIsTheNumpySumOfItsEchoedComponents) {
    fresh_state();
    const InTempDir dir;  // the file's root stays short however deep the folder lies
    const OutPlan s = spectral_spec();
    write_output_file("spectral.out", s);
    const ReadResult r = read_with_eta("spectral.out");
    ASSERT_EQ(r.status, 0) << r.out;
    // The rebuild of the spectrum matches the echoed components: no warning.
    EXPECT_EQ(r.out.find("WRN???"), std::string::npos) << r.out;
    EXPECT_EQ(seaway::seaway_definition().NWAVE, 120);
    const NumpyCheck c = numpy_check(dir, "spectral.out");
    EXPECT_EQ(c.n, 120);
    EXPECT_GT(c.maxeta, 0.005);                 // a sea of 4 m on L = 100 m
    EXPECT_LT(c.maxdiff, 2e-6 * 4.0 / 100.0);  // single precision of the significant height
}

TEST(IncidentWaveFile, AddedSeawayBandIsPartOfTheComponentsAndOfTheElevation) {
    fresh_state();
    const InTempDir dir;  // the file's root stays short however deep the folder lies
    OutPlan s = spectral_spec();
    // A JONSWAP band of 2 m and 8 s from 120 degrees: 6 frequencies over 0.4 to 1.2 rad/s.
    s.input_modules = [] { added_jonswap_band(1); };
    write_output_file("band.out", s);
    const ReadResult r = read_with_eta("band.out");
    ASSERT_EQ(r.status, 0) << r.out;
    // The reader's rebuild, band included, matches the echoed components.
    EXPECT_EQ(r.out.find("WRN???"), std::string::npos) << r.out;
    ASSERT_EQ(seaway::seaway_definition().NWAVE, 126);
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const double T = std::sqrt(100.0 / 9.80665);  // time unit
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_NEAR(w.FREQW[120 + j], (0.4 + 0.16 * static_cast<double>(j)) * T, 2e-6) << j;
        EXPECT_NEAR(w.HEADW[120 + j], 120.0 / 57.29578, 1e-6) << j;
    }
    const NumpyCheck c = numpy_check(dir, "band.out");
    EXPECT_EQ(c.n, 126);
    EXPECT_LT(c.maxdiff, 2e-6 * 6.0 / 100.0);
}

// The committed files whose JONSWAP band takes its phases from the long phase table (phase
// options 1 and 3, no phase file): the reader rebuilds the band as echoed, with no word, and
// the elevation at CG is the numpy sum of the echoed components. The phases are the table's
// known entries, worked by hand: option 1 with realisation 1005 starts at entry 1004 and
// wraps to entry 0; option 3 with realisation 169 starts at entry 168 x 6 = 1008.
TEST(IncidentWaveFile, BandPhasesFromTheLongTableAreBuiltAndEvaluated) {
    struct Case {
        const char* file;
        std::array<double, 6> phases;  // degrees
    };
    const Case cases[] = {{"phase_opt1.out", {164.3, 90.3, 64.2, 58.7, -154.4, -179.5}},
                          {"phase_opt3.out", {-154.4, -179.5, -110.4, 30.6, -53.9, 116.2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fresh_state();
        const InTempDir dir;  // the file's root stays short however deep the folder lies
        spit(c.file, slurp(std::string(ZEVIEW_TEST_DATA) + "/outfile/" + c.file));
        const ReadResult r = read_with_eta(c.file);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("WRN???"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Calculating incident wave at CG/Origin..."), std::string::npos) << r.out;
        ASSERT_EQ(seaway::seaway_definition().NWAVE, 126);
        const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
        for (std::size_t j = 0; j < 6; ++j)
            EXPECT_NEAR(w.PHASEW[120 + j], c.phases[j] / 57.29578, 1e-6) << "band component " << j;
        const NumpyCheck n = numpy_check(dir, c.file);
        EXPECT_EQ(n.n, 126);
        EXPECT_GT(n.maxeta, 0.005);
        EXPECT_LT(n.maxdiff, 2e-6 * 6.0 / 100.0);
    }
}

// The file of `path` without the component count line after the seaway kind of its
// derived data echo; false when the echo has no such line.
bool drop_wave_count_line(const std::string& path, const std::string& to) {
    std::string text = slurp(path);
    const std::string head = "!Incident Wave\n";
    const std::size_t at = text.find(head);
    if (at == std::string::npos) return false;
    const std::size_t kind_end = text.find('\n', at + head.size());
    const std::size_t count_end = text.find('\n', kind_end + 1);
    if (kind_end == std::string::npos || count_end == std::string::npos) return false;
    const std::string count = text.substr(kind_end + 1, count_end - kind_end - 1);
    if (count.find_first_not_of(' ') == std::string::npos || count.find_first_not_of(" 0123456789") != std::string::npos)
        return false;
    text.erase(kind_end + 1, count_end - kind_end);
    spit(to, text);
    return true;
}

// A spectral seaway's derived data echo without its count line lists the components of the
// spectral set-up (with the added band): it reads to the components of its twin.
TEST(IncidentWaveFile, SpectralEchoWithoutItsCountLineReadsTheComponentsOfTheSetUp) {
    struct Case {
        const char* what;
        bool band;
        int nwave;
    };
    const Case cases[] = {{"main band alone", false, 120}, {"with an added band", true, 126}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OutPlan s = spectral_spec();
        if (c.band) {
            s.input_modules = [] { added_jonswap_band(1); };
        }
        write_output_file(dir.file("twin.out"), s);
        ASSERT_TRUE(drop_wave_count_line(dir.file("twin.out"), dir.file("nocount.out")));
        fresh_state();
        const ReadResult twin = read_file(dir.file("twin.out"));
        ASSERT_EQ(twin.status, 0) << twin.out;
        const seaway::WaveComponentArrays want = seaway::wave_component_arrays();
        fresh_state();
        const ReadResult r = read_file(dir.file("nocount.out"));
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("ERR"), std::string::npos) << r.out;
        ASSERT_EQ(seaway::seaway_definition().NWAVE, c.nwave);
        const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
        for (std::size_t k = 0; k < static_cast<std::size_t>(c.nwave); ++k) {
            EXPECT_EQ(w.FREQW[k], want.FREQW[k]) << k;
            EXPECT_EQ(w.PHASEW[k], want.PHASEW[k]) << k;
            EXPECT_EQ(w.AMPW0[k], want.AMPW0[k]) << k;
            EXPECT_EQ(w.HEADW[k], want.HEADW[k]) << k;
            EXPECT_EQ(w.WAVNUMW[k], want.WAVNUMW[k]) << k;
        }
    }
}

TEST(IncidentWaveFile, RampedWaveAndEvaluationOnce) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 30;
    s.waves = {{0.6F, 0.3F, 1.5F, 0.0F}};
    write_output_file(dir.file("ramp.out"), s);
    shell::shell_flags().do_eta = false;
    const ReadResult r = read_file(dir.file("ramp.out"));
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_FALSE(current_derived().wave_at_cg_ready);
    // Ramp the seaway up from step 1 to step 21: the elevations follow the smooth step.
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    int st = 0;
    seaway::AllocWaveScaling(2, st);
    sd.NWSC = 2;
    w.WSCSTP = {1, 21};
    w.WSCFAC = {0.0F, 1.0F};
    {
        // Plotting quantity 25 evaluates the wave at CG first.
        core::UnitCapture cap(6);
        stats::SetPlotData(25);
        EXPECT_NE(cap.text().find("Calculating incident wave at CG..."), std::string::npos);
    }
    {
        core::UnitCapture cap(6);
        stats::IncidentWaveCGandOrigin(1, true);  // ready: nothing again
        EXPECT_EQ(cap.text(), "");
    }
    const outfile::TimeHistoryStore& hs = current_store();
    const outfile::DerivedHistories& d = current_derived();
    EXPECT_FALSE(d.wave_at_origin_ready);
    const double L = s.len, g = s.g;
    const double om = 0.6 * std::sqrt(L / g), k = om * om, a = 1.5 / L;
    for (int step = 1; step <= 30; ++step) {
        const auto i = static_cast<std::size_t>(step - 1);
        const double u = std::min(1.0, (step - 1) / 20.0);
        const double f = 3 * u * u - 2 * u * u * u;
        const double want = f * a * std::cos(k * hs.cg_position[i][0] - om * hs.step_time[i] + 0.3);
        EXPECT_NEAR(d.wave_cg[i], want, 2e-6 * a) << "step " << step;
    }
}

}  // namespace
}  // namespace zeview::testing
