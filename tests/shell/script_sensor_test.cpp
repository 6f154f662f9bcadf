// The SENSOR_VIEW_ script commands on a generated regular-wave output file: the files of each
// kind read back by numpy and checked against the line of sight worked out in python from
// the motions and wave components the program holds, the refusals of the commands, and a
// run of the program itself.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"
#include "shell/script_in_dir.hpp"
#include "shell/python_rows.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// One regular wave of 1.5 m at 0.9 rad/s from 150 degrees; ship 100 m, 12 steps of 0.5 s.
OutPlan wave_run() {
    OutPlan s;
    s.nstep = 12;
    s.waves = {{0.9F, 0.4F, 1.5F, 150.0F}};
    return s;
}

// Fixture for the sensor tests. SetUp writes wave.out into the scratch directory and then resets
// the program state, so each test starts with nothing loaded. Each test reads the file with READ
// wave, and the reader adds the .out extension.
class ScriptSensor : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        write_output_file("wave.out", wave_run());
        fresh_state();
    }

    // What the run used, as the program holds it after the read, for the python check.
    std::string held(const std::string& root, int kind, const std::vector<float>& azimuths,
                     const std::vector<float>& distances, std::array<float, 4> sensor) {
        // Builds the input for the python check from what the program holds after the read. It
        // writes the header lengths, the output time scale, the sensor's lever arm from the CG and
        // the position scales. It adds one row per wave component and, per step, the time followed
        // by the six CG positions. The result goes to root.json, and the method returns that name.
        const outfile::OutputHeader& h = outfile::output_header();
        const outfile::TimeHistoryStore& st = stats::current_record().store;
        const config::CONTROL_DATA& ctl = config::control_data();
        const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
        // The JSON has no fields for wave scaling or for an origin or rotation of the input
        // system, so the python model only holds when all of these are zero.
        EXPECT_EQ(seaway::seaway_definition().NWSC, 0);  // no wave scaling
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(ctl.GORIG[c], 0.0F);  // the input system only shifted
            EXPECT_EQ(ctl.GROT[c], 0.0F);
        }
        const auto& cg = ctl.ship[0].RGRAV;
        std::ostringstream j;
        // Nine significant digits are enough for a float to come back unchanged when python parses
        // it.
        j.precision(9);
        // Writes any indexable container as a JSON array, with a comma before every element but
        // the first, so {1, 2} becomes [1,2].
        const auto list = [&](auto&& v) {
            j << "[";
            for (std::size_t i = 0; i < v.size(); ++i) j << (i ? "," : "") << v[i];
            j << "]";
        };
        // kind is the number each test passes for its command: 1 horizon, 2 grid, 4 points, 5
        // debug. root names the files the python reads, such as pts.vis_pt.
        j << "{\"root\":\"" << root << "\",\"kind\":" << kind << ",\"lenin\":" << h.LENIN << ",\"lenout\":" << h.LENOUT
          << ",\"tau\":" << plots::output_scale_factors().time_scale << ",\"earth_radius\":6371000.0"
          << ",\"hmax\":-1,\"angle\":" << sensor[3] << ",\"lever\":";
        std::vector<double> lever(3), cgv(3), scale(3);
        for (std::size_t c = 0; c < 3; ++c) {
            // The sensor is given in metres, so it is divided by LENIN into input units, shifted
            // by GSHIFT and taken relative to the CG. With a LENIN of 100, a sensor 20 m up gives
            // 0.2 before the shift and the CG.
            lever[c] = sensor[c] / h.LENIN + ctl.GSHIFT[c] - cg[c];
            cgv[c] = cg[c];
            scale[c] = plots::output_scale_factors().qnt_scale[0][c];
        }
        list(lever);
        j << ",\"cg\":";
        list(cgv);
        j << ",\"position_scale\":";
        list(scale);
        j << ",\"azimuths\":";
        list(azimuths);
        j << ",\"distances\":";
        list(distances);
        j << ",\"waves\":[";
        // The wave arrays are indexed alike, so the size of AMPW0 counts the components. Each row
        // is amplitude, wave number, frequency, phase, and the cosine and sine of the heading.
        for (std::size_t i = 0; i < wc.AMPW0.size(); ++i) {
            j << (i ? "," : "") << "[" << wc.AMPW0[i] << "," << wc.WAVNUMW[i] << "," << wc.FREQW[i] << ","
              << wc.PHASEW[i] << "," << wc.COSHEADW[i] << "," << wc.SINHEADW[i] << "]";
        }
        j << "],\"steps\":[";
        // Starting at no less than step 1 keeps the index n - 1 from going negative when
        // first_step is 0 or below. The comma test uses the same start, so only the first row has
        // no comma.
        for (int n = std::max(st.first_step, 1); n <= st.NSTEP; ++n) {
            const auto& p = st.cg_position[static_cast<std::size_t>(n - 1)];
            j << (n > std::max(st.first_step, 1) ? "," : "") << "[" << st.step_time[static_cast<std::size_t>(n - 1)];
            for (float x : p) j << "," << x;
            j << "]";
        }
        j << "]}";
        const std::string name = root + ".json";
        // The file is written relative to the current directory, which the python run is given by
        // name.
        spit(name, j.str());
        return name;
    }

    // The python check: each check's largest deviation, and the rows read from each file.
    std::map<std::string, std::vector<double>> check(const std::string& json) {
        // Each stdout line is a name followed by numbers. A line starting with rows carries the
        // file name as its second word, so "rows pts.vis_pt 12 4" is stored under pts.vis_pt as
        // {12, 4}. A later line with the same name replaces the earlier one.
        std::map<std::string, std::vector<double>> got;
        const RunResult r = run_program("/usr/bin/python3",
                                        {std::string(ZEVIEW_TEST_DATA) + "/analyses/sensor_view_check.py", json}, "",
                                        "", {});
        EXPECT_EQ(r.code, 0) << r.err;
        for (const std::string& l : lines_of(r.out)) {
            std::istringstream in(l);
            std::string name;
            in >> name;
            if (name == "rows") in >> name;
            std::vector<double> v;
            // Reading stops at the first word that is not a number.
            for (double x = 0; in >> x;) v.push_back(x);
            got[name] = v;
        }
        return got;
    }

};

// Output units: metres and degrees; the tolerances are those of the six digits written.
void expect_close(std::map<std::string, std::vector<double>>& c, const std::vector<std::string>& names) {
    // tol.at throws std::out_of_range for a name that is missing from this table, which fails the
    // test.
    const std::map<std::string, double> tol{{"time", 1e-5},       {"height", 2e-3},     {"horizon", 0.1},
                                            {"dip", 1e-4},        {"lookdown", 1e-4},   {"above_mean", 5e-4},
                                            {"above_wave", 5e-4}, {"origin", 1e-3},     {"crest_elevation", 1e-4},
                                            {"crest_slope", 1e-4}};
    for (const std::string& n : names) {
        // operator[] inserts an empty vector for a name the python never printed, so this size
        // check fails instead of the read below.
        ASSERT_EQ(c[n].size(), 1U) << n;
        EXPECT_LT(c[n][0], tol.at(n)) << n;
    }
}

TEST_F(ScriptSensor, PointFilesReadByNumpyMatchTheLineOfSight) {
    // The third distance on the next line: the numbers go on there.
    const std::string out = run("READ wave\nSENSOR_VIEW_POINTS 1 0 1 50 0 20 5 30 3 300 800\n1500 pts\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, " Writing visibility heights above mean surface to  pts.vis_pt\n")) << out;
    EXPECT_TRUE(has(out, " Writing visibility heights above incident wave to pts.vis_ipt\n")) << out;
    const auto pt = text_lines(slurp("pts.vis_pt"));
    ASSERT_GE(pt.size(), 5U);
    EXPECT_EQ(pt[0], "!Sensor view data for ZEMA case wave.out");
    EXPECT_EQ(pt[1], "Visible heights above mean free surface");
    // The distances head the columns in E format, after the time column.
    EXPECT_EQ(pt[3], "   Time         0.300000E+03  0.800000E+03  0.150000E+04");
    EXPECT_EQ(slurp("pts.vis_ipt").substr(0, 85), "!Sensor view data for ZEMA case wave.out\n"
                                                  "Visible heights above incident wave surface\n");
    auto c = check(held("pts", 4, {30.0F}, {300.0F, 800.0F, 1500.0F}, {50.0F, 0.0F, 20.0F, 5.0F}));
    EXPECT_EQ(c["pts.horiz0"], std::vector<double>{12});
    // Twelve steps, each a row of the time and one height per distance, so four columns.
    EXPECT_EQ(c["pts.vis_pt"], (std::vector<double>{12, 4}));
    EXPECT_EQ(c["pts.vis_ipt"], (std::vector<double>{12, 4}));
    expect_close(c, {"time", "height", "horizon", "dip", "lookdown", "above_mean", "above_wave"});
    ASSERT_EQ(c["shadowed"].size(), 1U);
    EXPECT_GT(c["shadowed"][0], 0.0);  // crests hide some of what lies behind them
    // The wave shows: the heights above it differ from those above the mean surface.
    const auto v = text_lines(slurp("pts.vis_ipt"));
    ASSERT_GE(v.size(), 5U);
    // The first 14 characters hold the time, which both files share, so only the heights are
    // compared.
    EXPECT_NE(v[4].substr(14), pt[4].substr(14));
}

TEST_F(ScriptSensor, GridFilesReadByNumpyMatchTheLineOfSight) {
    // Steps 2 to 11 by 3, the same sensor, azimuths from 0 to 90 by 45 and distances from 200 to
    // 1800 by 400. That gives 3 angles and 5 distances.
    const std::string out = run("READ wave\nSENSOR_VIEW_GRID 2 11 3 50 0 20 5 0 90 45 200 1800 400 grd\n");
    ASSERT_EQ(status_, 0) << out;
    const auto g = text_lines(slurp("grd.vis_grid"));
    ASSERT_GE(g.size(), 5U);
    EXPECT_EQ(g[1], "    5 ! number of distances");
    EXPECT_EQ(g[2], "    3 ! number of angles");
    // Four header lines, then for each of the 4 steps one line plus 3 × 5 = 15 points, so 4 + 64 =
    // 68 lines.
    EXPECT_EQ(g.size(), 4U + 4U * (1U + 15U));  // steps 2, 5, 8, 11
    // Every step from the first, to compare row by row.
    const std::string again = run("READ wave\nSENSOR_VIEW_GRID 1 0 1 50 0 20 5 0 90 45 200 1800 400 grd\n");
    ASSERT_EQ(status_, 0) << again;
    auto c = check(held("grd", 2, {0.0F, 45.0F, 90.0F}, {200.0F, 600.0F, 1000.0F, 1400.0F, 1800.0F},
                   {50.0F, 0.0F, 20.0F, 5.0F}));
    EXPECT_EQ(c["grd.vis_grid"], (std::vector<double>{12 * 15, 4}));
    expect_close(c, {"time", "height", "dip", "lookdown", "above_mean", "above_wave"});
}

TEST_F(ScriptSensor, DebugFilesHoldTheOriginAndTheCrests) {
    // The command has one azimuth of 30 and two distances, 400 and 1200. The root dbg names the
    // files checked below.
    const std::string out = run("READ wave\nSENSOR_VIEW_DEBUG 1 0 1 50 0 20 5 30 2 400 1200 dbg\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, " Writing dummy KIVO motion data to file dbg.wvmt\n")) << out;
    EXPECT_TRUE(has(out, " Writing shadowing wave peaks to file dbg.wvpks\n")) << out;
    EXPECT_TRUE(has(out, " mwpt...=  500  300  300")) << out;  // 12 ship lengths at 20/501
    auto c = check(held("dbg", 5, {30.0F}, {400.0F, 1200.0F}, {50.0F, 0.0F, 20.0F, 5.0F}));
    EXPECT_EQ(c["dbg.wvmt"], (std::vector<double>{12, 7}));
    ASSERT_EQ(c["dbg.wvpk"].size(), 1U);
    EXPECT_GT(c["dbg.wvpk"][0], 12 * 5);  // about 8 crests a step along the azimuth
    expect_close(c, {"above_mean", "above_wave", "origin", "crest_elevation", "crest_slope"});
    // The profile: 300 points a step, the first with pen 0.
    const auto pt = text_lines(slurp("dbg.wvpt"));
    ASSERT_GE(pt.size(), 3U);
    // The second line holds the point count. The column from character 42 on holds the pen, which
    // is 0 for the first point and 1 after it.
    EXPECT_EQ(pt[1], " 300");
    EXPECT_EQ(pt[2].substr(42), "  0");
    EXPECT_EQ(pt[3].substr(42), "  1");
    // Shadowing crests are a part of the crests (all of them here: crests of one height
    // seen from above fall away outward), 48 characters a line like them.
    const auto sh = text_lines(slurp("dbg.wvpks"));
    std::size_t i = 1, entries = 0;
    while (i < sh.size()) {
        const int n = std::stoi(sh[i]);
        ASSERT_LT(i + static_cast<std::size_t>(n), sh.size()) << "line " << i + 1 << " counts " << n << " crests";
        for (int k = 1; k <= n; ++k) EXPECT_EQ(sh[i + static_cast<std::size_t>(k)].size(), 48U);
        entries += static_cast<std::size_t>(n);
        i += 1 + static_cast<std::size_t>(n);
    }
    EXPECT_EQ(i, sh.size());
    EXPECT_GT(entries, 0U);
    EXPECT_LE(static_cast<double>(entries), c["dbg.wvpk"][0]);
}

TEST_F(ScriptSensor, HorizonOfOneAzimuthWhenTheIncrementOutrunsTheRange) {
    // 0 10 30: (10 - 0)/30 rounds to no step; one azimuth, no 0/0.
    const std::string out = run("READ wave\nSENSOR_VIEW_HORIZON 1 0 1 50 0 20 5 0 10 30 hz\n");
    ASSERT_EQ(status_, 0) << out;
    const auto h = text_lines(slurp("hz.horiz"));
    // Three header lines, then one row for each of the 12 steps.
    ASSERT_EQ(h.size(), 3U + 12U);
    EXPECT_EQ(h[2], "   Time         Height   Distance      Angle     0.000");
    auto c = check(held("hz", 1, {0.0F}, {}, {50.0F, 0.0F, 20.0F, 5.0F}));
    expect_close(c, {"time", "height", "horizon", "dip", "lookdown"});
    // The horizon command writes no .horiz0 file, though the points command does.
    EXPECT_FALSE(fs::exists("hz.horiz0"));
}

TEST_F(ScriptSensor, AnIncrementFarPastTheLastStepRunsTheFirstStepOnly) {
    // 2147483520 is the largest float below the integer limit: the step after the first
    // lies past the last and past what an int holds.
    std::string out = run("READ wave\nSENSOR_VIEW_LINE 12 12 2147483520 0 0 10 5 90 100 200 50 sv\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_EQ(text_lines(slurp("sv.vis_line")).size(), 1U + 3U);  // one step of three distances
    fresh_state();
    out = run("READ wave\nSENSOR_VIEW_HORIZON 1 5 2147483520 0 0 10 5 0 90 45 hz\n");
    ASSERT_EQ(status_, 0) << out;
    // Steps 1 to 5 with the huge increment run step 1 only, so the file has three header lines and
    // one row.
    EXPECT_EQ(text_lines(slurp("hz.horiz")).size(), 3U + 1U);
}

TEST_F(ScriptSensor, Refusals) {
    struct Case {
        std::string script;
        std::vector<std::string> lines;  // on the console, in this order
    };
    const std::vector<Case> cases{
        {"SENSOR_VIEW\n", {"", " ERROR - Unrecognized sensor view command: SENSOR_VIEW"}},
        {"SENSOR_VIEWS 1\n", {"", " ERROR - Unrecognized sensor view command: SENSOR_VIEWS"}},
        {"SENSOR_VIEW_HORIZON 1 0 1 0 0 10 5 0 90 45 hz\n",
         {"", " ERROR - SENSOR_VIEW_HORIZON : cannot be run until an output", "    file has been read"}},
        {"READ wave\nSENSOR_VIEW_GRID 1 0 1 0 0 10\n",
         {"", " ERROR - Insufficient arguments for SENSOR_VIEW_GRID command..."}},
        {"READ wave\nSENSOR_VIEW_HORIZON 1 0 1 0 0 10 5 100 0 10 hz\n",
         {"", " ERROR - Illegal scanning direction range for SENSOR_VIEW_HORIZON command...",
          " Parsed as min,max,inc=  0.1000E+03  0.0000E+00  0.1000E+02"}},
        {"READ wave\nSENSOR_VIEW_LINE 1 0 1 0 0 10 5 0 0 100 0 ln\n",
         {"", " ERROR - Illegal scanning distance range for SENSOR_VIEW_LINE command...",
          " Parsed as min,max,inc=  0.0000E+00  0.1000E+03  0.0000E+00"}},
        // Counts from real ranges are formed in double: no overflow, a limit with a message.
        {"READ wave\nSENSOR_VIEW_LINE 1 10 1 0 0 10 5 90 0 1e9 1 sv\n",
         {"", " ERR??? - More than 10000 values in the scanning distance range for SENSOR_VIEW_LINE command...",
          " Parsed as min,max,inc=  0.0000E+00  0.1000E+10  0.1000E+01"}},
        {"READ wave\nSENSOR_VIEW_LINE 1 10 1 0 0 10 5 90 0 1e30 1 sv\n",
         {"", " ERR??? - More than 10000 values in the scanning distance range for SENSOR_VIEW_LINE command...",
          " Parsed as min,max,inc=  0.0000E+00  0.1000E+31  0.1000E+01"}},
        {"READ wave\nSENSOR_VIEW_HORIZON 1 0 1 0 0 10 5 0 360 1e-30 hz\n",
         {"", " ERR??? - More than 10000 values in the scanning direction range for SENSOR_VIEW_HORIZON command...",
          " Parsed as min,max,inc=  0.0000E+00  0.3600E+03  0.1000E-29"}},
        {"READ wave\nSENSOR_VIEW_POINT 1 0 1 0 0 10 5 0 0 pt\n",
         {"", " ERROR - Illegal value for number of distances inSENSOR_VIEW_POINT command..."}},
        {"READ wave\nSENSOR_VIEW_POINT 1 0 1 0 0 10 5 0 65 pt\n",
         {"", " ERR??? - At most 64 distances for SENSOR_VIEW_POINT command..."}},
        {"READ wave\nSENSOR_VIEW_HORIZON 20 0 1 0 0 10 5 0 0 0 hz\n",
         {" ERROR - Illegal time step range, parsed as min,max,inc=     20      0      1",
          " ERROR - Illegal time step range"}},
        // An increment of 0 or below never reaches the last step.
        {"READ wave\nSENSOR_VIEW_HORIZON 1 5 0 0 0 10 5 0 0 0 hz\n",
         {" ERROR - Illegal time step range, parsed as min,max,inc=      1      5      0",
          " ERROR - Illegal time step range"}},
        {"READ wave\nSENSOR_VIEW_HORIZON 1 5 -3 0 0 10 5 0 0 0 hz\n",
         {" ERROR - Illegal time step range, parsed as min,max,inc=      1      5     -3",
          " ERROR - Illegal time step range"}},
        // Step numbers past what an int holds (2147483647 is read as 2^31) are refused.
        {"READ wave\nSENSOR_VIEW_LINE 4 4 3e9 0 0 10 5 90 100 200 50 sv\n",
         {"", " ERR??? - Illegal time step range for SENSOR_VIEW_LINE command...",
          " Parsed as min,max,inc=  0.4000E+01  0.4000E+01  0.3000E+10"}},
        {"READ wave\nSENSOR_VIEW_HORIZON 1 5 2147483647 0 0 10 5 0 90 45 hz\n",
         {"", " ERR??? - Illegal time step range for SENSOR_VIEW_HORIZON command...",
          " Parsed as min,max,inc=  0.1000E+01  0.5000E+01  0.2147E+10"}},
        {"READ wave\nSENSOR_VIEW_HORIZON -1e10 5 1 0 0 10 5 0 90 45 hz\n",
         {"", " ERR??? - Illegal time step range for SENSOR_VIEW_HORIZON command...",
          " Parsed as min,max,inc= -0.1000E+11  0.5000E+01  0.1000E+01"}},
    };
    for (const Case& c : cases) {
        fresh_state();
        const std::string out = run(c.script);
        // Every refusal ends the script with status 5.
        EXPECT_EQ(status_, 5) << c.script << out;
        std::string want;
        // The lines are joined with newlines and must appear together and in order. An empty first
        // entry therefore demands a blank line before the message: {"", " ERROR"} becomes "\n
        // ERROR\n".
        for (const std::string& l : c.lines) want += l + "\n";
        EXPECT_TRUE(has(out, want)) << c.script << out;
    }
    // What was read before a failing range stays stored.
    fresh_state();
    // The direction range 100 0 10 is refused, but the steps 2 to 9 by 3, the sensor 1 2 30 and
    // the look angle 4 parsed before it are kept, and no file is written.
    run("READ wave\nSENSOR_VIEW_HORIZON 2 9 3 1 2 30 4 100 0 10 hz\n");
    const analyses::SensorViewSettings& sv = analyses::sensor_view_settings();
    EXPECT_EQ(sv.sv_first_step, 2);
    EXPECT_EQ(sv.sv_last_step, 9);
    EXPECT_EQ(sv.sv_step_increment, 3);
    EXPECT_TRUE(sv.sensor_set);
    EXPECT_EQ(sv.sensor_position[2], 30.0F);
    EXPECT_EQ(sv.look_angle, 4.0F);
    EXPECT_FALSE(fs::exists("hz.horiz"));
}

TEST_F(ScriptSensor, ProgramRunsTheCommandsFromAScript) {
    // The line command runs steps 1 to 0 by 2 and distances from 100 to 1000 by 100, with visible
    // heights capped at 50 m. The horizon command runs azimuths from 0 to 180 by 45.
    spit("sv.scpt", "READ wave\nEARTH_RADIUS 6.371e6\nMAX_SV_HEIGHT 50\n"
                    "SENSOR_VIEW_LINE 1 0 2 50 0 20 5 30 100 1000 100 ln\n"
                    "SENSOR_VIEW_HORIZON 1 0 1 50 0 20 5 0 180 45 hz\n");
    RunResult r = run_zeview({"-script", "sv.scpt"}, "", dir_.path.string());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " ZEVIEW Scripting: SENSOR_VIEW_LINE\n")) << r.out;
    EXPECT_TRUE(has(r.out, " ZEVIEW is done...")) << r.out;
    for (const char* f : {"ln.horiz0", "ln.vis_line", "hz.horiz"}) EXPECT_TRUE(fs::exists(dir_.path / f)) << f;
    // Steps 1, 3, ..., 11 of ten distances, capped at 50 m.
    const auto l = text_lines(slurp((dir_.path / "ln.vis_line").string()));
    // The file has 6 × 11 = 66 lines. The check skips the first line and every line starting with
    // "  Distance". Each line left holds a distance and two heights, and both heights must stay
    // within 50 m plus the rounding of the six digits written.
    EXPECT_EQ(l.size(), 6U * 11U);
    for (std::size_t i = 1; i < l.size(); ++i) {
        if (l[i].rfind("  Distance", 0) == 0) continue;
        std::istringstream in(l[i]);
        double d = 0, v1 = 0, v2 = 0;
        in >> d >> v1 >> v2;
        EXPECT_LE(v1, 50.0 + 1e-4) << l[i];
        EXPECT_LE(v2, 50.0 + 1e-4) << l[i];
    }
    const auto hz = text_lines(slurp((dir_.path / "hz.horiz").string()));
    ASSERT_GE(hz.size(), 3U);
    // The header has one column for each azimuth from 0 to 180 by 45.
    EXPECT_EQ(hz[2],
              "   Time         Height   Distance      Angle     0.000   45.000   90.000  135.000  180.000");

    // A bare SENSOR_VIEW is not a command, so the program run must abort with exit code 1.
    spit("bad.scpt", "READ wave\nSENSOR_VIEW alone\n");
    r = run_zeview({"-script", "bad.scpt"}, "", dir_.path.string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, " ERROR - Unrecognized sensor view command: SENSOR_VIEW\n")) << r.out;
    EXPECT_TRUE(has(r.out, " ZEVIEW aborting...")) << r.out;
}

}  // namespace
}  // namespace zeview::testing
