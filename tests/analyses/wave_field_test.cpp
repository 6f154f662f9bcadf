// The wave-field output: components shifted to a new origin in time and space, the shifted
// motion file, and the flow field on a CFD grid in its data and PLOT3D files.
//
// The run: one deep-water component (non-dimensional A 0.02, w 2.5, k = w^2, heading 30
// degrees, phase 0.7) and a ship moving along X at 0.3, 21 steps of 0.5; L 100 m,
// g 9.81, rho 1025.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/one_record.hpp"
#include "analyses/test_util.hpp"
#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::analyses {
namespace {

constexpr double A = 0.02, W = 2.5, K = 6.25, BETA = 30.0 * M_PI / 180.0, PHASE = 0.7;
constexpr double WAVE_DT = 0.5, V1 = 0.3, P2 = 0.01, RHO = 1025.0;
constexpr int WAVE_NSTEP = 21;
using test_run::G;
using test_run::L;

double elevation(double x, double y, double t) { return A * std::cos(K * (x * std::cos(BETA) + y * std::sin(BETA)) - W * t + PHASE); }

class WaveField : public ::testing::Test {
protected:
    testing::InTempDir dir;  // the wave analysis writes fort.71 into the working folder
    void SetUp() override {
        outfile::OutputHeader& h = outfile::output_header();
        h.time_history_file = true;
        h.GRAVOUT = static_cast<float>(G), h.LENOUT = static_cast<float>(L), h.RHOOUT = static_cast<float>(RHO);
        h.ANGOUT = 57.295776F;
        plots::SetOutputScaleFactors(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT, false, false);
        seaway::SeawayDefinition& sd = seaway::seaway_definition();
        sd.ISEA = 1, sd.NWAVES = 1, sd.NWAVE = 1;
        seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
        wc.MXWAVE = 1;
        wc.FREQW = {static_cast<float>(W)};
        wc.WAVNUMW = {static_cast<float>(K)};
        wc.PHASEW = {static_cast<float>(PHASE)};
        wc.AMPW0 = wc.AMPW = {static_cast<float>(A)};
        wc.HEADW = {static_cast<float>(BETA)};
        wc.COSHEADW = {static_cast<float>(std::cos(BETA))};
        wc.SINHEADW = {static_cast<float>(std::sin(BETA))};
        config::control_data().DTH = static_cast<float>(WAVE_DT);
        config::control_data().ship[0].RGRAV = {0.48F, 0.0F, 0.02F};
        outfile::TimeHistoryStore& st = testing::one_record(WAVE_NSTEP);
        st.cg_velocity.resize(WAVE_NSTEP);
        st.cg_acceleration.resize(WAVE_NSTEP);
        for (int i = 0; i < WAVE_NSTEP; ++i) {
            const auto iu = static_cast<std::size_t>(i);
            const float t = static_cast<float>(i * WAVE_DT);
            st.step_time[iu] = t;
            st.cg_position[iu] = {static_cast<float>(V1) * t, static_cast<float>(P2), -0.001F, 0.01F, 0.02F * t, 0.0F};
            st.cg_velocity[iu] = {static_cast<float>(V1), 0, 0, 0, 0.02F, 0};
            st.cg_acceleration[iu] = {0, 0, 0.001F, 0, 0.003F, 0};
        }
    }
    std::string run(const std::string& answers) {
        core::UnitFeed feed(answers);
        core::UnitCapture cap(6);
        WaveFieldOutput();
        return cap.text();
    }
};

std::vector<std::string> lines_of_file(const std::string& name) {
    std::ifstream in(name);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The CD-adapco components reproduce the run's wave in the turned axes of the derivative
// calculation: -sum A sin(k (x' (-cos b) + y' (-sin b)) - w t' - phase').
TEST_F(WaveField, CdAdapcoComponentsReproduceTheRunsWaveInTheDerivativeAxes) {
    const std::string comp = "waves.dat", motion = "motion.dat";
    const std::string out = run("1\ny\n11\n25.0\n" + comp + "\n" + motion + "\n0\n");
    EXPECT_NE(out.find(" Selected time step corresponds to T=    15.96377"), std::string::npos) << out;
    EXPECT_NE(out.find(" Writing CD-adapco waves data to " + comp), std::string::npos);
    const auto c = lines_of_file(comp);
    ASSERT_EQ(c.size(), 1U);
    std::istringstream in(c[0]);
    int idx = 0;
    double freq, period, phase_deg, amp, cx, cy, cz;
    in >> idx >> freq >> period >> phase_deg >> amp >> cx >> cy >> cz;
    const double tau = std::sqrt(L / G), x0 = 25.0 / L, t0 = 10 * WAVE_DT, p1 = V1 * t0;
    EXPECT_NEAR(freq, W / tau, 1e-5);
    EXPECT_NEAR(period, 2 * M_PI / W * tau, 1e-4);
    EXPECT_NEAR(amp, A * L, 1e-6);
    EXPECT_NEAR(cx, -std::cos(BETA), 1e-6);
    EXPECT_GE(phase_deg, 0.0);
    EXPECT_LE(phase_deg, 360.0);
    for (const auto& [x, y, t] : {std::array<double, 3>{0.1, 0.05, 5.0}, {0.7, -0.2, 6.5}, {-0.3, 0.4, 9.0}}) {
        const double xp = x0 - (x - p1), yp = -(y - P2), tp = t - t0;
        const double kk = K;  // non-dimensional
        const double e = -A * std::sin(kk * (xp * cx + yp * cy) - W * tp - phase_deg * M_PI / 180.0);
        EXPECT_NEAR(e, elevation(x, y, t), 2e-6) << x << " " << y << " " << t;
    }
    // The shifted motion: from step 11 to the last, time from 0, the CG at X0 moving in -X.
    const auto m = lines_of_file(motion);
    ASSERT_EQ(m.size(), 1U + 11U);
    EXPECT_EQ(m[0].size(), 180U);
    std::istringstream r0(m[1]), r1(m[11]);
    std::vector<double> v0(13), v1(13);
    for (double& v : v0) r0 >> v;
    for (double& v : v1) r1 >> v;
    EXPECT_NEAR(v0[0], 0.0, 1e-6);
    EXPECT_NEAR(v0[1], 25.0, 1e-4);
    EXPECT_NEAR(v1[0], 10 * WAVE_DT * tau, 1e-4);
    EXPECT_NEAR(v1[1], 25.0 - V1 * 10 * WAVE_DT * L, 1e-3);
    EXPECT_NEAR(v0[4], 0.01, 1e-6);  // roll in radians with this definition
    EXPECT_NEAR(v0[12], elevation(p1 + x0, P2, t0) * L, 1e-4);  // at the moving grid origin
}

// At a length of 1e12 the step's time (5 s of the unit run, 1.6e6 s) and the CG's X (4.8e11)
// pass their (f12.5) fields: echoed whole, never as asterisks.
TEST_F(WaveField, EchoesOfTheStepAndTheCgHoldTheirValuesAtAnyLength) {
    outfile::OutputHeader& h = outfile::output_header();
    h.LENOUT = 1.0e12F;
    plots::SetOutputScaleFactors(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT, false, false);
    const std::string out = run("1\nn\n11\nquit\n0\n");
    // 5 s times sqrt(1e12 / 9.81) s.
    EXPECT_NE(out.find(" Selected time step corresponds to T=  1.5964E+06\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" For a ZEMA calculation using the same geometry, the CG has X=  4.8000E+11\n"),
              std::string::npos)
        << out;
}

TEST_F(WaveField, ZemaComponentsKeepThePhaseWhenOnlyTheOriginMoves) {
    const std::string comp = "waves.dat";
    // Step 1 (T0 = 0), X0 = P(1,1) L = 0: only the shift -P(2,1) across the heading moves
    // the phase, by k P2 sin(beta).
    const std::string out = run("1\nn\n1\n0.0\n" + comp + "\n\n0\n");
    EXPECT_NE(out.find(" For a ZEMA calculation using the same geometry, the CG has X=    48.00000"), std::string::npos) << out;
    EXPECT_NE(out.find(" Writing KIVO seaway data to " + comp), std::string::npos);
    // The seaway file names the one component with its shifted phase in degrees.
    const auto sea = lines_of_file(comp);
    ASSERT_FALSE(sea.empty()) << out;
    const std::string want = core::fmt("(f13.3)", static_cast<float>((PHASE + K * P2 * std::sin(BETA)) * 180.0 / M_PI));
    bool phase = false;
    for (const std::string& l : sea) phase = phase || l.find(want.substr(want.find_first_not_of(' '))) != std::string::npos;
    EXPECT_TRUE(phase) << testing::slurp(comp);
}

TEST_F(WaveField, OnlyTheFlowFieldIsOfferedForAStokesWave) {
    seaway::seaway_definition().ISEA = 3;
    const std::string out = run("1\n0\n");
    EXPECT_EQ(out.find(" 1 - Frequency domain wave files shifted in time"), std::string::npos) << out;
    EXPECT_NE(out.find(" 2 - Wave flow-field data files at specified time"), std::string::npos);
}

// The PLOT3D files as VTK reads them, unformatted and formatted: dimensions, blanking and
// flow equal the linear wave computed independently in the checker.
TEST_F(WaveField, Plot3dFilesReadByVtkHoldTheLinearWaveKinematics) {
    for (const char* form : {"U", "F"}) {
        const std::string data = "field.dat", grid = form[0] == 'U' ? "field.xyz" : "field_f.xyz",
                          soln = form[0] == 'U' ? "field.q" : "field_f.q";
        std::filesystem::remove(data);
        const std::string out = run("2\n11\n25.0\n5 4 5\n-20 20 -10 10 -6 2\n" + data + "\n" + grid + "\n" + form +
                                    "\n" + soln + "\n0\n");
        EXPECT_NE(out.find(" Wave field grid written to PLOT3D file " + grid), std::string::npos) << out;
        EXPECT_NE(out.find(" Wave field flow written to PLOT3D file " + soln), std::string::npos);
        const auto d = lines_of_file(data);
        ASSERT_EQ(d.size(), 2U + 100U);
        EXPECT_EQ(d[0], "Wave field data file with nx,ny,nz=    5    4    5");
        EXPECT_EQ(d[2].substr(0, 15), "    1    1    1");
        EXPECT_EQ(d[101].substr(0, 15), "    5    4    5");
        const double t0 = 10 * WAVE_DT;
        const testing::RunResult r = testing::run_program(
            ZEVIEW_PYTHON,
            {std::string(ANALYSES_TEST_DIR) + "/check_plot3d.py", grid, soln, form[0] == 'U' ? "binary" : "ascii", "5", "4",
             "5", std::to_string(A), std::to_string(W), std::to_string(K), std::to_string(BETA), std::to_string(PHASE),
             std::to_string(t0), std::to_string(V1 * t0), std::to_string(P2), std::to_string(V1), "25.0",
             std::to_string(L), std::to_string(G), std::to_string(RHO)},
            "", dir.path().string(), {});
        EXPECT_EQ(r.code, 0) << form << "\n" << r.out << r.err;
    }
}

TEST_F(WaveField, IllegalGridAnswersAreAskedAgain) {
    const std::string out = run("2\n99\n11\n25.0\n1 4 5\n5 4 5\n-20 -30 -10 10 -6 2\n-20 20 -10 10 -6 2\n\n\n0\n");
    EXPECT_NE(out.find(" Illegal value - must be     1 to     21"), std::string::npos) << out;
    EXPECT_NE(out.find(" Illegal value(s) : dimensions must be > 1"), std::string::npos);
    EXPECT_NE(out.find(" Illegal value(s) : maximums must be > minimums"), std::string::npos);
    EXPECT_EQ(out.find("PLOT3D soln file name"), std::string::npos);  // no grid file, no solution question
}

}  // namespace
}  // namespace zeview::analyses

namespace zeview::analyses {
namespace {

std::vector<std::vector<double>> numbers_of(const std::vector<std::string>& lines, std::size_t from) {
    std::vector<std::vector<double>> rows;
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::vector<double> r;
        for (std::string w; in >> w;) r.push_back(w == "NaN" ? std::nan("") : std::stod(w));
        rows.push_back(r);
    }
    return rows;
}

// Along the line through the CG parallel to x the wave has the wave number k cos(beta):
// its peaks and its phase travel at w / (k cos(beta)).
TEST_F(WaveField, WaveAnalysisFindsThePeakAndItsCelerityAlongTheShip) {
    const std::string root = "wave";
    int status = -1;
    std::string out;
    {
        core::UnitCapture cap(6);
        AnalyzeWave(0, {11.0F, 21.0F, 10.0F, 0.0F}, root, status);
        out = cap.text();
    }
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" istep1,istep2,distep=     11     21     10"), std::string::npos) << out;
    EXPECT_NE(out.find(" istep=    11 time=  15.96377\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Wave celerity written to: " + root + ".wvc"), std::string::npos);
    const double vel = std::sqrt(G * L), c = W / (K * std::cos(BETA)), tau = std::sqrt(L / G);
    const auto wvt = lines_of_file(root + ".wvt");
    ASSERT_EQ(wvt.size(), 1U + 11U + 2U * 11U);
    EXPECT_EQ(wvt[0], "Wave along ship longitudinal axis");
    EXPECT_EQ(wvt[1].substr(0, 22), "     101 -0.150000E+03");
    const auto wvp = numbers_of(lines_of_file(root + ".wvp"), 1);
    const auto wvc = numbers_of(lines_of_file(root + ".wvc"), 2);
    ASSERT_EQ(wvp.size(), 2U);
    ASSERT_EQ(wvc.size(), 2U);
    for (std::size_t r = 0; r < 2; ++r) {
        const double t = (10 + 10 * r) * WAVE_DT, x0 = V1 * t;
        EXPECT_NEAR(wvp[r][0], t * tau, 1e-4);
        // The peak: the elevation there is the amplitude, and it lies within half a wave
        // length along the line of the CG.
        EXPECT_NEAR(wvp[r][2], A * L, 1e-4) << r;
        EXPECT_NEAR(elevation(x0 + wvp[r][1] / L, P2, t), A, 1e-7);
        EXPECT_LE(std::fabs(wvp[r][1] / L), M_PI / (K * std::cos(BETA)) + 1e-6);
        EXPECT_NEAR(wvp[r][5], c * vel, 1e-2 * c * vel) << r;  // peak speed
        EXPECT_NEAR(wvp[r][6], c * vel, 1e-2 * c * vel) << r;  // face speed
        EXPECT_NEAR(wvc[r][1], x0 * L, 1e-3);
        EXPECT_NEAR(wvc[r][2], elevation(x0, P2, t) * L, 1e-4);
        EXPECT_NEAR(wvc[r][3], c * vel, 1e-3 * c * vel);
        EXPECT_NEAR(wvc[r][4], c * vel, 1e-3 * c * vel);
        EXPECT_EQ(wvc[r][5], 101.0);
    }
}

// At a length of 1e10 a step's time (1.6e5 s at step 11) passes the echo's (f10.5) field:
// it is echoed whole, never as asterisks.
TEST_F(WaveField, WaveAnalysisEchoesEachStepsTimeWhole) {
    outfile::OutputHeader& h = outfile::output_header();
    h.LENOUT = 1.0e10F;
    plots::SetOutputScaleFactors(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT, false, false);
    int status = -1;
    core::UnitCapture cap(6);
    AnalyzeWave(0, {11.0F, 21.0F, 10.0F, 0.0F}, "wave", status);
    const std::string out = cap.text();
    // 5 s and 10 s times sqrt(1e10 / 9.81) s.
    EXPECT_NE(out.find(" istep=    11 time=  1.596E+05\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" istep=    21 time=  3.193E+05\n"), std::string::npos) << out;
    for (const auto& l : testing::text_lines(out))
        if (l.find("istep=") != std::string::npos) EXPECT_EQ(l.find('*'), std::string::npos) << l;
}

TEST_F(WaveField, WaveAnalysisRefusesAnIllegalRangeOrOptionAndWritesNothing) {
    const std::string root = "bad";
    for (const std::array<float, 4>& a : {std::array<float, 4>{10, 5, 1, 0}, {1, 0, 1, 4}, {1, 0, 1, -2}}) {
        int status = 0;
        core::UnitCapture cap(6);
        AnalyzeWave(0, a, root, status);
        EXPECT_EQ(status, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(root + ".wvt"));
}

// Hostile step ranges from a script (mode 0) or the menu's dialogue (mode 1): an increment
// past the integer range visits the first step alone, a range past the record is cut with a
// word or refused; never a wrapped step number.
TEST_F(WaveField, HostileValuesOfTheStepRange) {
    struct Case {
        const char* what;
        int mode;
        std::array<float, 4> args;  // script values
        std::string answers;        // dialogue answers before the root name
        int status;
        std::size_t rows;  // rows of the celerity file
        std::string line;  // a console line expected
    };
    const Case cases[] = {
        {"script increment 2147483647", 0, {1, 1, 2147483647.0F, 0}, "", 0, 1, " istep1,istep2,distep=      1      1"},
        {"script increment 1e30", 0, {1, 21, 1e30F, 0}, "", 0, 1, " Wave celerity written to: "},
        {"script first step past the record", 0, {50, 60, 1, 0}, "", 1, 0, " Illegal time step range\n"},
        {"menu 1 1 2147483647", 1, {}, "1 1 2147483647\n0\n", 0, 1, " Wave celerity written to: "},
        {"menu 1 21 -2147483648", 1, {}, "1 21 -2147483648\n0\n", 0, 21, " Wave celerity written to: "},
        {"menu 500 600 on 21 steps", 1, {}, "500 600\n0\n", 0, 1, " Step range cut to end at the last step,     21\n"},
        {"menu 5 600 on 21 steps", 1, {}, "5 600\n0\n", 0, 17, " Step range cut to end at the last step,     21\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = "hr";
        std::filesystem::remove(root + ".wvc");
        int status = -1;
        std::string out;
        {
            core::UnitFeed feed(c.answers + root + "\n");
            core::UnitCapture cap(6);
            AnalyzeWave(c.mode, c.args, c.mode == 0 ? root : std::string(), status);
            out = cap.text();
        }
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        if (c.status != 0) {
            EXPECT_FALSE(std::filesystem::exists(root + ".wvc"));
            continue;
        }
        EXPECT_EQ(lines_of_file(root + ".wvc").size(), 2U + c.rows);
    }
}

// In calm water no point of the line has a phase to follow: the celerity at the CG is
// written as missing, not as the sentinel the evaluation holds for it. (The wave is scaled
// to nothing at the step: no feature is refined, as in calm water one would fail and leave
// no file.)
TEST_F(WaveField, AFlaggedCelerityIsWrittenAsMissing) {
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    sd.ISEA = 0;
    sd.NWSC = 1;
    wc.WSCSTP = {1};
    wc.WSCFAC = {0.0F};
    const std::string root = "calm";
    int status = -1;
    std::string out;
    {
        core::UnitCapture cap(6);
        AnalyzeWave(0, {1.0F, 1.0F, 1.0F, 0.0F}, root, status);
        out = cap.text();
    }
    sd.NWSC = 0;
    wc.WSCSTP.clear();
    wc.WSCFAC.clear();
    ASSERT_EQ(status, 0) << out;
    const auto wvc = lines_of_file(root + ".wvc");
    ASSERT_EQ(wvc.size(), 3U);
    const auto row = numbers_of(wvc, 2)[0];
    EXPECT_EQ(row[2], 0.0);
    if (std::isnan(row[3])) {
        EXPECT_EQ(wvc[2].substr(42, 14), "           NaN");
    } else {
        EXPECT_EQ(row[3], 0.0);  // a point the evaluation counts as valid
    }
}

}  // namespace
}  // namespace zeview::analyses

namespace zeview::analyses {
namespace {

// The motion moved ahead by 2 s of input time: times 2 s later in output units; option 1
// carries each step on with its velocity (X gains V1 * delta, delta = 2 sqrt(g/L)).
TEST_F(WaveField, ExtrapolatedMotionMovesEveryStepAhead) {
    outfile::OutputHeader& h = outfile::output_header();
    h.GRAVIN = static_cast<float>(G), h.LENIN = static_cast<float>(L);
    const double tau = std::sqrt(L / G), delta = 2.0 * std::sqrt(G / L);
    for (const int option : {0, 1}) {
        const std::string name = option == 0 ? "keep.txt" : "carry.txt";
        int status = -1;
        std::string out;
        {
            core::UnitCapture cap(6);
            ExtrapolatMotion(option, 2.0F, name, 11, status);
            out = cap.text();
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, " Extrapolated motion data written to " + name + "\n");
        const auto rows = lines_of_file(name);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(WAVE_NSTEP));
        for (const int k : {1, 11, 21}) {
            std::istringstream in(rows[static_cast<std::size_t>(k - 1)]);
            std::vector<double> v(7);
            for (double& x : v) in >> x;
            const double t = (k - 1) * WAVE_DT;
            EXPECT_NEAR(v[0], t * tau + 2.0, 1e-4);
            EXPECT_NEAR(v[1], (V1 * t + (option == 1 ? V1 * delta : 0.0)) * L, 1e-3);
            EXPECT_NEAR(v[5], (0.02 * t + (option == 1 ? 0.02 * delta : 0.0)) * 57.295776, 1e-3);  // pitch
        }
    }
}

TEST_F(WaveField, ExtrapolationRefusesItsArgumentsAndTheMeshCommandWritesNothing) {
    struct Case {
        int option;
        float time;
        const char* out;
    };
    const Case cases[] = {
        {2, 1.0F, " Invalid extrapolation option:    2\n"},
        {-1, 1.0F, " Invalid extrapolation option:   -1\n"},
        {3, -1.0F, " Invalid extrapolation option:    3\n Invalid extrapolation time: -0.1000E+01\n"},
        {0, 0.0F, " Invalid extrapolation time:  0.0000E+00\n"},
    };
    for (const Case& c : cases) {
        int status = 0;
        core::UnitCapture cap(6);
        ExtrapolatMotion(c.option, c.time, " ", 11, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(cap.text(), c.out);
    }
    int status = 0;
    core::UnitCapture cap(6);
    WriteMovingMesh("WRITE_MOVING_MESH", "hull.cas", "mesh.out", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(cap.text().find("is not implemented: nothing is read from hull.cas"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("mesh.out"));
}

}  // namespace
}  // namespace zeview::analyses

namespace zeview::analyses {
namespace {

// Every path of the wave analysis with its whole console text and the three files, against
// the texts kept in the fixture (the names relative to the test's folder): a script run, the
// dialogue with an option asked again and the root taken from the output file's name, calm
// water (no peak, the iteration fails), a file that cannot be opened, a dialogue left at once.
TEST_F(WaveField, WaveAnalysisEveryPathAsPinned) {
    struct Case {
        const char* name;
        int mode;
        std::array<float, 4> args;
        std::string answers;
        const char* root;
        bool calm;
    };
    const std::vector<Case> cases{
        {"script", 0, {11, 21, 10, 0}, "", "wave", false},
        {"dialogue", 1, {}, "3 5 2\n7\n2\n\n", "", false},
        {"calm", 0, {1, 1, 1, 3}, "", "calm", true},
        {"unopened", 0, {1, 2, 1, 0}, "", "none/wave", false},
        {"left", 1, {}, "q\n", "", false},
    };
    outfile::OutputHeader& h = outfile::output_header();
    const std::string name = h.file_name;
    const int length = h.root_length;
    h.file_name = "run.out";
    h.root_length = static_cast<int>(h.file_name.size()) - 4;
    std::string got;
    for (const Case& c : cases) {
        seaway::seaway_definition().ISEA = c.calm ? 0 : 1;
        const std::string root = c.root[0] == '\0' ? std::string("run") : std::string(c.root);
        int status = -1;
        std::string out;
        {
            core::UnitFeed feed(c.answers);
            core::UnitCapture cap(6);
            AnalyzeWave(c.mode, c.args, c.mode == 0 ? root : std::string(), status);
            out = cap.text();
        }
        got += std::string("=== ") + c.name + " status " + std::to_string(status) + "\n" + out;
        for (const char* ext : {".wvt", ".wvp", ".wvc"}) {
            got += std::string("--- ") + ext + "\n";
            for (const std::string& l : lines_of_file(root + ext)) got += l + "\n";
        }
    }
    h.file_name = name;
    h.root_length = length;
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/analyses/wave_analysis_paths.txt", std::ios::binary);
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace zeview::analyses

namespace zeview::analyses {
namespace {

// The reach of the single-precision phase for the fixture's wave (k = 6.25 / L): 0.01 radian
// over three roundings of 2^-24 of k x, 0.01 * 2^24 / (3 k) = 894,785 m.
constexpr const char* WAVE_REACH = "past the limit of 8.9478E+05 m:";

bool all_finite(const std::vector<std::vector<double>>& rows) {
    for (const auto& r : rows)
        for (const double v : r)
            if (!std::isfinite(v)) return false;
    return true;
}

// Far coordinates are asked again, naming the limit: those that put NaN, Infinity or an
// elevation past the amplitude into the files. A far but sound one is taken, and its
// elevations agree with the wave computed in double precision.
TEST_F(WaveField, AFarCoordinateIsAskedAgainAndASoundOneKeepsTheWave) {
    struct Case {
        const char* what;
        std::string answers;  // before the sound answer of each question
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"ZEMA origin 1e20 (NaN)", "1\nn\n11\n1e20\n", " ERR??? - X of the derivative calculation's origin in the run = "},
        {"ZEMA origin 2.1e9 (Infinity)", "1\nn\n11\n2.1e9\n", " ERR??? - X of the derivative calculation's origin"},
        {"ZEMA origin 1e10 (past the amplitude)", "1\nn\n11\n1e10\n", " ERR??? - X of the derivative calculation's origin"},
        {"ZEMA origin just past the limit", "1\nn\n11\n-8.96e5\n", " = 8.9615E+05 m is past the limit"},
        {"CD-adapco grid origin 1e20", "1\ny\n11\n1e20\n", " ERR??? - X of the CFD grid origin in the run = 1.0000E+20 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool cd = c.answers[2] == 'y';
        const std::string motion = "far.dat";
        std::filesystem::remove(motion);
        std::filesystem::remove("far.sea");
        // X0 = -8.9e5 m: the origin lies 8.9015e5 m out, inside the limit.
        const std::string out = run(c.answers + "-8.9e5\nfar.sea\n" + motion + "\n0\n");
        EXPECT_NE(out.find(c.refusal), std::string::npos) << out;
        EXPECT_NE(out.find(WAVE_REACH), std::string::npos);
        EXPECT_NE(out.find("farther out the phase k*x of the shortest wave is not held to 0.01 radian"), std::string::npos);
        const auto rows = numbers_of(lines_of_file(motion), 1);
        ASSERT_EQ(rows.size(), 11U) << out;
        ASSERT_TRUE(all_finite(rows));
        const double tau = std::sqrt(L / G), x0 = -8.9e5 / L, p1 = V1 * 10 * WAVE_DT;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double t = (10 + static_cast<double>(r)) * WAVE_DT;
            const double x = cd ? V1 * t + x0 : p1 - x0;
            EXPECT_NEAR(rows[r][0], (t - 10 * WAVE_DT) * tau, 1e-4);
            EXPECT_LE(std::fabs(rows[r][12]), A * L * (1 + 1e-6));
            EXPECT_NEAR(rows[r][12], elevation(x, P2, t) * L, 0.02 * A * L) << r;
        }
    }
}

TEST_F(WaveField, AFarGridIsAskedAgainAndASoundOneIsWrittenFinite) {
    struct Case {
        const char* what;
        std::string answers;  // the CG's X and the grid's extent, before the sound extent
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"xmin -1e20", "25.0\n5 4 5\n-1e20 20 -10 10 -6 2\n", " ERR??? - xmin = -1.0000E+20 m "},
        {"xmin -1e30", "25.0\n5 4 5\n-1e30 20 -10 10 -6 2\n", " ERR??? - xmin = -1.0000E+30 m "},
        {"ymax 1e20", "25.0\n5 4 5\n-20 20 -10 1e20 -6 2\n", " ERR??? - ymax = 1.0000E+20 m "},
        {"CG X 1e20", "1e20\n25.0\n5 4 5\n", " ERR??? - X of the ship CG in the CFD grid = 1.0000E+20 m "},
        {"a grid beyond the limit in the run's axes", "1000\n5 4 5\n-8.94e5 20 -10 10 -6 2\n",
         " ERR??? - xmin in the run's axes = 8.9515E+05 m "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = "far_field.dat";
        std::filesystem::remove(data);
        const std::string out = run("2\n11\n" + c.answers + "-20 20 -10 10 -6 2\n" + data + "\n\n0\n");
        EXPECT_NE(out.find(c.refusal), std::string::npos) << out;
        EXPECT_NE(out.find(WAVE_REACH), std::string::npos);
        const auto rows = numbers_of(lines_of_file(data), 2);
        ASSERT_EQ(rows.size(), 100U) << out;
        EXPECT_TRUE(all_finite(rows));
    }
}

// Values no file can hold as finite numbers (here from absurd histories or output factors,
// past any coordinate question): the message, nothing opened, the files found as they were.
TEST_F(WaveField, ValuesThatAreNoFiniteNumbersLeaveTheFilesFoundAsTheyWere) {
    struct Case {
        const char* what;
        std::string answers;
        const char* message;
    };
    const std::vector<Case> cases{
        {"shifted motion", "1\nn\n11\n25.0\n\n0\n", " ERR??? - The shifted motion is not a finite number at step 16"},
        {"CD-adapco components", "1\ny\n11\n25.0\n0\n",
         " ERR??? - The CD-adapco wave component data is not a finite number of component 1"},
        {"flow field", "2\n11\n25.0\n5 4 5\n-20 20 -10 10 -6 2\n0\n",
         " ERR??? - The wave flow field is not a finite number at node 1 1 1"},
    };
    outfile::OutputHeader& h = outfile::output_header();
    outfile::TimeHistoryStore& st = stats::current_record().store;
    seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    const float rho = h.RHOOUT;
    const std::vector<float> amp0 = wc.AMPW0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = "found, not ours\n";
        for (const char* f : {"kept.dat", "kept.sea", "kept.xyz", "kept.q"}) std::ofstream(f) << kept;
        st.cg_velocity[15][2] = c.what[0] == 's' ? 3e38F : 0.0F;  // VHeave overflows at step 16
        wc.AMPW0 = c.what[0] == 'C' ? std::vector<float>{3e37F} : amp0;  // the amplitude A L overflows
        h.RHOOUT = c.what[0] == 'f' ? 3e37F : rho;  // rho g L of the pressure overflows
        const std::string out = run(c.answers);
        h.RHOOUT = rho;
        wc.AMPW0 = amp0;
        st.cg_velocity[15][2] = 0.0F;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        for (const char* prompt : {"CD-adapco wave component data file", "Shifted motion file", "Flow field data"})
            EXPECT_EQ(out.find(prompt), std::string::npos) << prompt;
        for (const char* f : {"kept.dat", "kept.sea", "kept.xyz", "kept.q"}) EXPECT_EQ(testing::slurp(f), kept) << f;
    }
}

}  // namespace
}  // namespace zeview::analyses
