// The sensor view run on a record set up here: visible heights on a flat earth and on a
// sphere against closed forms worked out by hand (the sphere's exactly: rays and circles,
// not the parabolic drop the analysis uses), the step range, the console form of a blank
// root, a file that cannot be opened, and the dialogue of the console menu.
//
// The record: calm water, a ship 100 m long (L 100 m, g 9.81), the CG 5 m above the mean
// surface (RGRAV x 50 m), 6 steps of 0.5 non-dimensional time, bow down by 0.5 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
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
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::analyses {
namespace {

namespace fs = std::filesystem;

using test_run::DEG;
using test_run::G;
using test_run::L;
constexpr double SENSOR_DT = 0.5, SENSOR_PITCH = 0.5 * DEG;
constexpr int SENSOR_NSTEP = 6;
// Sensor 20 m above the CG position's mean surface level at rest: CG 5 m up, sensor 15 m
// above it, right over it.
constexpr double ZCG = 0.05, LEVER = 0.15;

class SensorRun : public ::testing::Test {
protected:
    testing::TempDir dir;
    fs::path old;
    void SetUp() override {
        old = fs::current_path();
        fs::current_path(dir.path);
        outfile::OutputHeader& h = outfile::output_header();
        h.time_history_file = true;
        h.file_name = "calm.out";
        h.GRAVIN = h.GRAVOUT = static_cast<float>(G);
        h.LENIN = h.LENOUT = static_cast<float>(L);
        h.RHOOUT = 1025.0F;
        h.ANGOUT = 57.295776F;
        plots::SetOutputScaleFactors(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT, false, false);
        seaway::seaway_definition().ISEA = 0;
        config::control_data().DTH = static_cast<float>(SENSOR_DT);
        config::control_data().ship[0].RGRAV = {0.5F, 0.0F, 0.0F};
        outfile::TimeHistoryStore& st = testing::one_record(SENSOR_NSTEP);
        for (int i = 0; i < SENSOR_NSTEP; ++i) {
            st.step_time[static_cast<std::size_t>(i)] = static_cast<float>(i * SENSOR_DT);
            st.cg_position[static_cast<std::size_t>(i)] = {0.1F * i, 0.0F, static_cast<float>(ZCG), 0.0F,
                                                           static_cast<float>(SENSOR_PITCH), 0.0F};
        }
        SensorViewSettings& sv = sensor_view_settings();
        sv.sensor_position = {50.0F, 0.0F, static_cast<float>(LEVER * L)};
        sv.look_angle = 1.0F;
        sv.sensor_set = true;
        sv.sv_first_step = 0, sv.sv_last_step = 0, sv.sv_step_increment = 1;
    }
    void TearDown() override { fs::current_path(old); }

    std::string run(int kind, const std::string& root, int& status) {
        core::UnitCapture cap(6);
        SensorView(kind, root, status);
        return cap.text();
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> file_lines(const std::string& name) { return testing::text_lines(testing::slurp(name)); }

std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x = 0; in >> x;) v.push_back(x);
    return v;
}

// The sensor's height with the bow down by SENSOR_PITCH.
double sensor_height() { return ZCG + LEVER * std::cos(SENSOR_PITCH); }

// Exact sphere: the earth is the circle of radius r about (0, -r), the sensor at (0, h). A
// ray leaving the sensor at depression delta crosses the radius at arc length d at this
// height above the sea.
double ray_height(double r, double h, double delta, double d) {
    const double beta = d / r;
    const double det = -std::cos(delta) * std::cos(beta) - std::sin(beta) * std::sin(delta);
    return std::cos(delta) * (-r - h) / det - r;
}

// Exact sphere: the lowest point seen at arc length d past the horizon, on the ray that
// grazes the sea at the horizon.
double grazing_height(double r, double h, double d) {
    const double beta0 = std::acos(r / (r + h));
    return d / r <= beta0 ? 0.0 : r / std::cos(d / r - beta0) - r;
}

// Lowest height seen at distance d (non-dimensional) looking ahead (depression a + SENSOR_PITCH of
// the lower edge, a - SENSOR_PITCH elevation of the upper), clipped at hmax; hmax too when it lies
// above the upper edge.
double exact_visible(double r, double h, double a, double d, double hmax) {
    const double low = std::max(ray_height(r, h, a + SENSOR_PITCH, d), grazing_height(r, h, d));
    const double top = ray_height(r, h, -(a - SENSOR_PITCH), d);
    return low > top ? hmax : std::min(low, hmax);
}

TEST_F(SensorRun, LineOfSightOnASphereMatchesRaysAndCircles) {
    SensorViewSettings& sv = sensor_view_settings();
    sv.directions = {0.0F};
    sv.distances.clear();
    for (int i = 1; i <= 40; ++i) sv.distances.push_back(500.0F * static_cast<float>(i));
    sv.max_visible_height = 200.0F;
    int status = -1;
    const std::string out = run(3, "sph", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, " Writing horizon and lookdown data to sph.horiz0\n")) << out;
    EXPECT_TRUE(has(out, " Writing visibility heights to sph.vis_line\n")) << out;
    EXPECT_TRUE(has(out, "     1     2     3     4     5     6\n")) << out;  // progress, ended at the last step
    const auto lines = file_lines("sph.vis_line");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SENSOR_NSTEP * 41));
    EXPECT_EQ(lines[0], "  Distance    Visible_height  for time=  0.000000E+00");
    const double r = 6.371e6 / L, h = sensor_height(), a = 1.0 * DEG;
    int beyond = 0, clipped = 0;
    for (int i = 1; i <= 40; ++i) {
        const auto v = numbers(lines[static_cast<std::size_t>(i)]);
        ASSERT_EQ(v.size(), 3U);
        const double d = 5.0 * i;
        EXPECT_NEAR(v[0], d * L, 1e-3);
        const double want = exact_visible(r, h, a, d, 2.0) * L;
        // The parabolic drop and the vertical distance differ from the sphere by parts in
        // (d/R)^2 and by d^2/R tan(a) on the rays.
        EXPECT_NEAR(v[1], want, 1e-3 + 2e-3 * want) << d;
        EXPECT_FLOAT_EQ(static_cast<float>(v[2]), static_cast<float>(v[1]));  // calm water
        if (d * L > 15963.7) ++beyond;
        if (want == 200.0) ++clipped;
    }
    EXPECT_GT(beyond, 5);  // the table reaches past the horizon
    const auto hz = file_lines("sph.horiz0");
    ASSERT_EQ(hz.size(), 3U + SENSOR_NSTEP);
    const auto first = numbers(hz[3]);
    ASSERT_EQ(first.size(), 5U);
    EXPECT_NEAR(first[1], h * L, 1e-3);
    EXPECT_NEAR(first[2], std::sqrt((r + h) * (r + h) - r * r) * L, 0.5);
    EXPECT_NEAR(first[3], std::acos(r / (r + h)) / DEG, 1e-4);
    EXPECT_NEAR(first[4], 1.5, 1e-4);  // the lower edge: half angle plus the pitch
    EXPECT_TRUE(sv.directions.empty() && sv.distances.empty());  // released by the run
}

TEST_F(SensorRun, LineOfSightOnAFlatEarth) {
    SensorViewSettings& sv = sensor_view_settings();
    sv.earth_radius = 1.0e15;
    sv.directions = {0.0F, 180.0F};
    sv.distances = {100.0F, 500.0F, 1000.0F, 1500.0F, 3000.0F};
    sv.sv_first_step = 2, sv.sv_last_step = 5, sv.sv_step_increment = 3;
    int status = -1;
    const std::string out = run(2, "flat", status);
    ASSERT_EQ(status, 0) << out;
    const auto lines = file_lines("flat.vis_grid");
    ASSERT_EQ(lines.size(), 4U + 2U * 11U);  // steps 2 and 5
    EXPECT_EQ(lines[0], "!Sensor view data for ZEMA case calm.out");
    EXPECT_EQ(lines[1], "    5 ! number of distances");
    EXPECT_EQ(lines[2], "    2 ! number of angles");
    EXPECT_EQ(lines[3], "    2 ! number of data values per point");
    EXPECT_EQ(lines[4], "! Time=  0.159638E+01");  // step 2: 0.5 sqrt(100/9.81) s
    EXPECT_EQ(lines[15], "! Time=  0.638551E+01");
    // Flat: H = h - d tan(lower edge), not below the sea; hidden above the upper edge
    // h + d tan(upper edge); the ship's length at most. Looking aft the pitch lifts the
    // lower edge.
    const double h = sensor_height(), a = 1.0 * DEG;
    for (int az = 0; az < 2; ++az) {
        const double down = az == 0 ? a + SENSOR_PITCH : a - SENSOR_PITCH, up = az == 0 ? a - SENSOR_PITCH : a + SENSOR_PITCH;
        for (int i = 0; i < 5; ++i) {
            const auto v = numbers(lines[static_cast<std::size_t>(5 + 5 * az + i)]);
            ASSERT_EQ(v.size(), 4U);
            const double dd = v[0] / L;
            const double low = std::max(h - dd * std::tan(down), 0.0);
            const double want = low > h + dd * std::tan(up) ? 1.0 : std::min(low, 1.0);
            EXPECT_NEAR(v[1], az * 180.0, 0.0);
            EXPECT_NEAR(v[2], want * L, 2e-4 * L) << az << " " << dd;
            EXPECT_NEAR(v[3], want * L, 2e-4 * L);
        }
    }
    const auto d0 = numbers(lines[5]);
    EXPECT_NEAR(d0[0], 100.0, 1e-4);
    EXPECT_NEAR(d0[2], (h - 1.0 * std::tan(1.5 * DEG)) * L, 1e-3);
}

TEST_F(SensorRun, BlankRootWritesTheHorizonOnTheConsoleOnly) {
    SensorViewSettings& sv = sensor_view_settings();
    sv.directions = {0.0F, 90.0F};
    sv.distances = {1000.0F};
    sv.sv_first_step = 1, sv.sv_last_step = 2, sv.sv_step_increment = 1;
    int status = -1;
    const std::string out = run(2, "   ", status);
    ASSERT_EQ(status, 0) << out;
    const auto lines = testing::text_lines(out);
    ASSERT_EQ(lines.size(), 2U) << out;
    const auto v = numbers(lines[0]);
    ASSERT_EQ(v.size(), 6U);
    EXPECT_NEAR(v[4], 1.5, 1e-4);  // ahead: half angle and pitch
    EXPECT_NEAR(v[5], 1.0, 1e-3);  // to port the pitch turns the edge hardly at all
    EXPECT_TRUE(fs::is_empty(dir.path)) << out;
}

// 30 ship lengths: 500 samples 30/501 apart, each followed by one point halfway to the next
// where that lies less than five spacings short of the listed distance.
TEST_F(SensorRun, DebugKindReportsTheSamplesItAdds) {
    SensorViewSettings& sv = sensor_view_settings();
    sv.directions = {0.0F};
    sv.distances = {3000.0F};
    sv.sv_first_step = 1, sv.sv_last_step = 1, sv.sv_step_increment = 1;
    int status = -1;
    const std::string out = run(5, " ", status);
    ASSERT_EQ(status, 0) << out;
    std::string want;
    for (int k = 496; k <= 500; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, " Adding pt @ d=%15.3f\n", (k + 0.5) * 3000.0 / 501.0);
        want += line;
    }
    // Room 500 + 10, 505 samples; 3000, 2000, 3000/501, 2000/501 and 505 * 2000/501 metres.
    want += " mwpt...=  500  510  505  0.3000E+04  0.2000E+04  0.5988E+01  0.3992E+01  0.2016E+04 1\n";
    EXPECT_EQ(out.substr(0, want.size()), want) << out;
    EXPECT_TRUE(fs::is_empty(dir.path));  // no root: no debug files
}

TEST_F(SensorRun, RefusesAnIllegalStepRangeAndAMissingRadius) {
    SensorViewSettings& sv = sensor_view_settings();
    sv.directions = {0.0F};
    sv.sv_first_step = 9, sv.sv_last_step = 0, sv.sv_step_increment = 1;
    int status = 0;
    std::string out = run(1, "bad", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, " ERROR - Illegal time step range, parsed as min,max,inc=      9      0      1\n"
                   " ERROR - Illegal time step range\n");
    EXPECT_EQ(sv.directions.size(), 1U);  // a failed run keeps the lists
    outfile::output_header().GRAVIN = 1.0F;
    out = run(1, "bad", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, " ERROR in sensor view calculation - cannot set earth radius based on GRAVIN\n");
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// A file that cannot be opened ends the run: the file this run made is removed and said
// so, one that was there before stays as it was.
TEST_F(SensorRun, AFileThatCannotBeOpenedRemovesOnlyWhatTheRunMade) {
    SensorViewSettings& sv = sensor_view_settings();
    fs::create_directory("x.vis_line");  // not a file: cannot be opened
    sv.directions = {0.0F};
    sv.distances = {100.0F};
    int status = 0;
    std::string out = run(3, "x", status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(has(out, " Writing horizon and lookdown data to x.horiz0\n")) << out;
    EXPECT_TRUE(has(out, " ERROR - cannot open sensor view file x.vis_line\n")) << out;
    EXPECT_TRUE(has(out, " Nothing was written; empty file removed: x.horiz0\n")) << out;
    EXPECT_FALSE(fs::exists("x.horiz0"));
    {
        std::ofstream keep("x.horiz0");
        keep << "kept\n";
    }
    out = run(3, "x", status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(has(out, "removed")) << out;
    EXPECT_EQ(testing::slurp("x.horiz0"), "kept\n");
}

// A look angle a script gave (which bounds none) too wide for its (f8.3) field is shown whole
// in the summary and as the angle question's default, never as asterisks.
TEST_F(SensorRun, TheSummaryAndTheQuestionShowAScriptedLookAngleWhole) {
    sensor_view_settings() = SensorViewSettings{};
    SensorViewSettings& sv = sensor_view_settings();
    sv.sensor_set = true;
    sv.look_angle = 1.25e6F;
    core::UnitFeed feed("1\n50 0 15\nquit\nq\n");
    core::UnitCapture cap(6);
    SensorViewMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, " Lookdown/up angle:  1.250E+06 (static flotation)\n")) << out;
    EXPECT_TRUE(has(out, "\n <1.250E+06> ")) << out;  // the question's default
    EXPECT_EQ(out.find('*'), std::string::npos) << out;
}

// A largest visible height past its (f8.3) field is offered whole, and a blank answer keeps it.
TEST_F(SensorRun, AWideMaximumHeightIsOfferedWholeAndKept) {
    sensor_view_settings() = SensorViewSettings{};
    SensorViewSettings& sv = sensor_view_settings();
    sv.sensor_set = true;
    sv.look_angle = 1.0F;
    sv.earth_radius = 6.371e6;
    sv.max_visible_height = 2.5e6F;
    core::UnitFeed feed("2\n\n\nq\n");
    core::UnitCapture cap(6);
    SensorViewMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, "\n <2.500E+06> ")) << out;
    EXPECT_FLOAT_EQ(sv.max_visible_height, 2.5e6F);
}

// The dialogue through unit 5: forced sensor questions with a wrong angle, the menu, an
// illegal azimuth range, a horizon run to the console, and QUIT.
TEST_F(SensorRun, DialogueAsksForTheSensorFirstAndRunsTheHorizon) {
    sensor_view_settings() = SensorViewSettings{};
    const std::string answers =
        "50 0 15\n"     // position
        "95\n"          // refused
        "1\n"           // angle
        "3\n"           // horizon
        "1 2 1\n"       // steps
        "90 0 10\n"     // illegal
        "0 90 45\n"     // three azimuths
        "\n"            // blank root: to the console
        "q\n";          // leave
    core::UnitFeed feed(answers);
    core::UnitCapture cap(6);
    SensorViewMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, " ======>              ZEVIEW - Sensor View Analysis             <======\n")) << out;
    EXPECT_TRUE(has(out, " - sensors \"look down\" angle, correct for ship motion assuming\n")) << out;
    EXPECT_TRUE(has(out, " =================================\n Sensor parameters have not been set\n"
                         " Earth radius set to 6.371e6 meters based on GRAVIN=  0.9810E+01\n"
                         "\n Enter sensor position in the INPUT coordinate system\n"))
        << out;
    EXPECT_TRUE(has(out, " Illegal value, must be between 0 and 90\n")) << out;
    EXPECT_TRUE(has(out, " Sensor parameters:\n Sensor position:  0.500000E+02  0.000000E+00  0.150000E+02\n"
                         " Lookdown/up angle:   1.000 (static flotation)\n"))
        << out;
    EXPECT_TRUE(has(out, " Sensor View Options:\n  1 - Change sensor parameters (position, etc.)\n")) << out;
    EXPECT_TRUE(has(out, " INPUT ERROR - please enter mininum value, maximum value and positive increment\n"))
        << out;
    // Two horizon lines of three look-down angles each.
    int rows = 0;
    for (const auto& l : testing::text_lines(out)) {
        const auto v = numbers(l);
        if (v.size() == 7U && l.find('E') != std::string::npos) {
            ++rows;
            EXPECT_NEAR(v[4], 1.5, 1e-4) << l;
        }
    }
    EXPECT_EQ(rows, 2) << out;
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_TRUE(sensor_view_settings().sensor_set);
}

// The files of a calculation are opened only once every question is answered: QUIT at
// the last one leaves none behind, and the menu comes back.
TEST_F(SensorRun, DialogueQuitBeforeTheRunLeavesNoFiles) {
    const std::string answers =
        "6\n"           // azimuth, list of distances
        "0\n"           // all steps
        "30\n"          // azimuth
        "0\n"           // refused
        "65\n"          // more than one answer line holds: refused
        "2\n"           // two distances
        "100 200\n"
        "QUIT\n"        // at the root name
        "0\n";
    core::UnitFeed feed(answers);
    core::UnitCapture cap(6);
    SensorViewMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, "\n Enter number of scanning distances\n ILLEGAL value - re-enter\n ILLEGAL value - re-enter\n"))
        << out;
    EXPECT_TRUE(has(out, "\n Enter root name for output files\n")) << out;
    std::size_t menus = 0;
    for (std::size_t p = out.find("Sensor View Options:"); p != std::string::npos; p = out.find("Sensor View Options:", p + 1)) {
        ++menus;
    }
    EXPECT_EQ(menus, 2U) << out;
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// With GRAVIN 1 nothing is inferred: the radius is asked for before the menu, and QUIT
// there leaves the dialogue.
TEST_F(SensorRun, DialogueForcesTheRadiusAndQuits) {
    outfile::output_header().GRAVIN = 1.0F;
    std::string out;
    {
        core::UnitFeed feed("-5\n6.371e4\n0\n");
        core::UnitCapture cap(6);
        SensorViewMenu();
        out = cap.text();
    }
    EXPECT_TRUE(has(out, " Earth radius cannot be inferred from GRAVIN - it will need to be specified\n"
                         "\n Enter the earth radius in geometry units\n"
                         " For reference: mean value = 6.371e6 meters = 20.9e6 feet\n"))
        << out;
    EXPECT_FALSE(has(out, "A negative value")) << out;
    EXPECT_TRUE(has(out, " Illegal value, must be positive\n")) << out;
    EXPECT_TRUE(has(out, " Earth radius:  0.637100E+05 (specified)\n")) << out;
    EXPECT_DOUBLE_EQ(sensor_view_settings().earth_radius, 6.371e4);

    sensor_view_settings().earth_radius = -1.0;
    core::UnitFeed again("quit\n");
    core::UnitCapture cap2(6);
    SensorViewMenu();
    EXPECT_FALSE(has(cap2.text(), "Sensor View Options:")) << cap2.text();
}

}  // namespace
}  // namespace zeview::analyses
