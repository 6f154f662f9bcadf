// The righting-arm (GZ and GZL) analysis on a generated output file whose hull is a closed
// box barge 100 x 16 x 10 m (z -5..5, G 1 m above the calm waterplane) at rest in calm
// water: a girth of 14 panels a face round 50 panels along the length, and two flat ends of
// 14 x 14 panels, fine enough that the panel method's one-point rule (each panel's load at
// its centroid) stays below the tolerance (its largest arm error here is 0.69 cm, 6.9e-5
// ship lengths; 0.59 cm with 30 panels a face). Its arms, from the script commands, equal those
// of an exact clip of the box's sections in shapely (tests/data/hull/gz_box_ref.py and its
// committed output gz_box_ref.txt) within 1e-4 ship lengths; the statistics likewise. Also
// the dialogue of main-menu item 14, the program run with -command, and the failures that
// end the analysis and not the program.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "config/geometry.hpp"
#include "hull/test_hulls.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"
#include "shell/script_in_dir.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

constexpr double SHIP = 100.0;   // metres per ship length (LENOUT)
constexpr double TOL = 1.0e-4;   // ship lengths

// The barge in the geometry file's frame (x 0..100 m); `nface` panels a face of the girth
// and of the ends, `nsta` stations, moved down by `drop` metres. half: only y >= 0 (the
// girth from deck centre to keel centre, the ends' port halves).
void barge_geometry(int nface, int nsta, bool half = false, float drop = 0.0F) {
    config::StructuredGeometry& geo = config::structured_geometry();
    geo = config::StructuredGeometry{};
    geo.NGEOCMT = 1;
    geo.GEOCMT[0] = "Box barge 100 x 16 x 10 m";
    const float B = 8.0F, zb = -5.0F - drop, zt = 5.0F - drop;
    const std::vector<std::array<float, 2>> girth = hull::testing::box_girth(B, zb, zt, nface, half);
    geo.NCOMP0 = 3;
    geo.CMPNAME[0] = "Girth";
    geo.KSTA[0] = nsta;
    geo.KWL[0] = static_cast<int>(girth.size());
    for (int j = 1; j <= nsta; ++j) {
        for (int k = 1; k <= geo.KWL[0]; ++k) {
            geo.XYZ[0](1, j, k) = 100.0F * static_cast<float>(j - 1) / static_cast<float>(nsta - 1);
            geo.XYZ[0](2, j, k) = girth[static_cast<std::size_t>(k - 1)][0];
            geo.XYZ[0](3, j, k) = girth[static_cast<std::size_t>(k - 1)][1];
        }
    }
    // The ends: stations are heights, waterlines run across; the aft end upwards (normal
    // +x), the forward end downwards (normal -x).
    const int ny = half ? nface / 2 : nface;
    const float y0 = half ? 0.0F : -B;
    for (int c = 1; c <= 2; ++c) {
        geo.CMPNAME[static_cast<std::size_t>(c)] = c == 1 ? "Aft end" : "Forward end";
        geo.KSTA[static_cast<std::size_t>(c)] = nface + 1;
        geo.KWL[static_cast<std::size_t>(c)] = ny + 1;
        for (int j = 1; j <= nface + 1; ++j) {
            const float t = static_cast<float>(j - 1) / static_cast<float>(nface);
            const float z = c == 1 ? zb + t * (zt - zb) : zt - t * (zt - zb);
            for (int k = 1; k <= ny + 1; ++k) {
                geo.XYZ[static_cast<std::size_t>(c)](1, j, k) = c == 1 ? 0.0F : 100.0F;
                geo.XYZ[static_cast<std::size_t>(c)](2, j, k) =
                    y0 + (B - y0) * static_cast<float>(k - 1) / static_cast<float>(ny);
                geo.XYZ[static_cast<std::size_t>(c)](3, j, k) = z;
            }
        }
    }
    config::CONTROL_DATA& c = config::control_data();
    c.NCOMP0 = 3;
    for (std::size_t i = 1; i < 3; ++i) {
        c.KCTYPE0[i] = c.KCTYPE0[0];
        c.NEWWL0[i] = c.NEWWL0[0];
        c.KSPWL0[i] = c.KSPWL0[0];
        c.SPWL0[i] = c.SPWL0[0];
        c.NEWST0[i] = c.NEWST0[0];
        c.KSPST0[i] = c.KSPST0[0];
        c.SPST0[i] = c.SPST0[0];
    }
}

// The reference arms and statistics: key "GZ 1" and so on.
struct Reference {
    std::vector<std::array<double, 2>> arms;  // (angle, arm) in ship lengths, angles rising
    std::vector<double> stats;                // current, GM, max, at, min, at, +vanish, -vanish
};
std::map<std::string, Reference> gz_references() {
    std::map<std::string, Reference> m;
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/hull/gz_box_ref.txt");
    std::string name, what;
    int option = 0;
    while (in >> name >> option >> what) {
        Reference& r = m[name + " " + std::to_string(option)];
        if (what == "arm") {
            double a = 0, g = 0;
            in >> a >> g;
            r.arms.push_back({a, g});
        } else {
            r.stats.resize(8);
            for (double& v : r.stats) in >> v;
        }
    }
    return m;
}

// The curve block of the last step of a curves file: (angle, arm in metres).
std::vector<std::array<double, 2>> curve_of(const std::string& text, const std::string& head) {
    std::vector<std::array<double, 2>> rows;
    std::istringstream in(text.substr(text.rfind(head + "\n") + head.size() + 1));
    std::string row;
    while (std::getline(in, row) && row.size() == 21) rows.push_back({std::stod(row.substr(0, 6)), std::stod(row.substr(6))});
    return rows;
}

// The fields of a statistics line (3E14.6, 2(E14.6, F7.1), 2F10.1, E14.6).
std::vector<double> stats_fields(const std::string& row) {
    const int widths[] = {14, 14, 14, 14, 7, 14, 7, 10, 10, 14};
    std::vector<double> v;
    std::size_t p = 0;
    for (const int w : widths) {
        v.push_back(std::stod(row.substr(p, static_cast<std::size_t>(w))));
        p += static_cast<std::size_t>(w);
    }
    return v;
}

std::string last_line(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t.substr(t.rfind('\n') + 1);
}

class ScriptGZ : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        OutPlan s;
        s.nstep = 20;
        s.motion_scale = 0.0;  // every step at rest: G on the calm waterplane, no roll or pitch
        s.geometry = [] { barge_geometry(14, 51); };
        write_output_file("barge.out", s);
        fresh_state();
    }
};

// Each case: the script line, the curve's head line, the reference key.
struct ArmCase {
    const char* what;
    const char* command;
    const char* file;
    const char* head;
    const char* ref;
};
const ArmCase kArmCases[] = {
    {"heel at a fixed waterline", "GZ_CURVES 3 3 1 0 0 90 18 c.crv c.sta", "c", "Heel   Arm", "GZ 0"},
    {"heel, constant displacement", "GZ_CURVES 3 3 1 1 0 90 18 c.crv c.sta", "c", "Heel   Arm", "GZ 1"},
    {"heel, displacement and trim moment", "GZ_CURVES 3 3 1 2 2 90 18 c.crv c.sta", "c", "Heel   Arm", "GZ 1"},
    {"heel, static displacement", "GZ_CURVES 3 3 1 3 0 90 18 c.crv c.sta", "c", "Heel   Arm", "GZ 3"},
    {"heel, static displacement and moment", "GZ_CURVES 3 3 1 4 1 90 18 c.crv c.sta", "c", "Heel   Arm", "GZ 3"},
    {"trim at a fixed waterline", "GZL_CURVES 3 3 1 0 0 20 10 c.crv c.sta", "c", "Pitch  Arm", "GZL 0"},
    {"trim, constant displacement", "GZL_CURVES 3 3 1 1 0 20 10 c.crv c.sta", "c", "Pitch  Arm", "GZL 1"},
    {"trim, displacement and heel moment", "GZL_CURVES 3 3 1 2 0 20 10 c.crv c.sta", "c", "Pitch  Arm", "GZL 1"},
};

TEST_F(ScriptGZ, ArmsAndStatisticsEqualAnExactSectionClip) {
    const auto ref = gz_references();
    run("READ barge\n");
    ASSERT_EQ(status_, 0);
    for (const ArmCase& c : kArmCases) {
        SCOPED_TRACE(c.what);
        const std::string out = run(std::string(c.command) + "\n");
        ASSERT_EQ(status_, 0) << out;
        const Reference& r = ref.at(c.ref);
        const auto rows = curve_of(slurp(std::string(c.file) + ".crv"), c.head);
        ASSERT_EQ(rows.size(), r.arms.size()) << slurp(std::string(c.file) + ".crv");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i][0], r.arms[i][0], 1e-9);
            EXPECT_NEAR(rows[i][1], r.arms[i][1] * SHIP, TOL * SHIP) << "angle " << rows[i][0];
        }
        const std::vector<double> st = stats_fields(last_line(slurp(std::string(c.file) + ".sta")));
        EXPECT_NEAR(st[0], 1.0, 1e-5);  // step 3 at t = 1 s
        EXPECT_NEAR(st[1], r.stats[0] * SHIP, TOL * SHIP);
        // GM from the arms at +-one step: their tolerance over the step's angle.
        const double step_rad = 2.0 * (r.arms[r.arms.size() / 2 + 1][0]) * 3.14159265358979 / 180.0;
        EXPECT_NEAR(st[2], r.stats[1] * SHIP, 2.0 * TOL * SHIP / step_rad);
        EXPECT_NEAR(st[3], r.stats[2] * SHIP, TOL * SHIP);
        EXPECT_EQ(st[4], r.stats[3]);
        EXPECT_NEAR(st[5], r.stats[4] * SHIP, TOL * SHIP);
        EXPECT_EQ(st[6], r.stats[5]);
        EXPECT_NEAR(st[7], r.stats[6], 0.15);
        EXPECT_NEAR(st[8], r.stats[7], 0.15);
        EXPECT_EQ(st[9], 0.0);
        EXPECT_TRUE(has(out, std::string(c.ref).starts_with("GZL") ? "GZL curves written to: c.crv\n"
                                                                     : "GZ curves written to: c.crv\n"))
            << out;
    }
}

// The files of a range: created at its first step, appended at the later ones, one
// block and one line a step; the heads as the system writes them.
TEST_F(ScriptGZ, FilesOfARangeHoldOneBlockAndOneLineAStep) {
    std::string out = run("READ barge\nGZ_CURVES 5 20 5 1 0 30 3 gz.crv gz.sta\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, " Calculating GZ curves for time step...\n     5    10    15    20\n")) << out;
    EXPECT_TRUE(has(out, "GZ curves written to: gz.crv\nGZ curve stats written to: gz.sta\n")) << out;
    const std::string crv = slurp("gz.crv"), sta = slurp("gz.sta");
    EXPECT_EQ(crv.rfind("Righting arm (GZ) curve calculation for dynamic stability analysis\nTime Step    5", 0), 0u)
        << crv;
    EXPECT_EQ(sta.rfind("Righting arm (GZ) curve calculation for dynamic stability analysis\n"
                        "   Time         Effective GZ  Effective GM     Max. +GZ  @ Heel     Max. -GZ  @ Heel "
                        "  +Vanish   -Vanish    Roll\n",
                        0),
              0u)
        << sta;
    std::size_t blocks = 0;
    for (std::size_t p = crv.find("Time Step"); p != std::string::npos; p = crv.find("Time Step", p + 1)) ++blocks;
    EXPECT_EQ(blocks, 4u);
    EXPECT_EQ(std::count(sta.begin(), sta.end(), '\n'), 6);
    // The rest of a block: the force line, statistics, the curve from -30 to 30 degrees.
    const std::string block = crv.substr(crv.rfind("Time Step"));
    std::istringstream in(block);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 17u) << block;
    EXPECT_EQ(lines[0].size(), 5u + 9u + 14u * 7u);
    EXPECT_EQ(lines[1].rfind("Force/Moment", 0), 0u);
    EXPECT_EQ(lines[2].rfind("Current   GZ=", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Effective GM=", 0), 0u);
    EXPECT_EQ(lines[4].substr(0, 12) + lines[4].substr(26, 9), "Maximum  GZ= at heel=");
    EXPECT_EQ(lines[6].rfind("Vanishing stability at +heel=", 0), 0u);
    EXPECT_EQ(lines[7].rfind("Vanishing stability at -heel=", 0), 0u);
    EXPECT_EQ(lines[8], "Righting moment/arm curve");
    EXPECT_EQ(lines[9], "Heel   Arm");
    EXPECT_EQ(lines[10].substr(0, 6), " -30.0");
    EXPECT_EQ(lines[13].substr(0, 6), "   0.0");
    EXPECT_EQ(lines[16].substr(0, 6), "  30.0");
    // The force: the buoyancy of the box at 6 m draft, rho g V in newtons.
    const double fz = std::stod(lines[1].substr(12 + 28, 14));
    EXPECT_NEAR(fz, 1025.0 * 9.80665 * 100.0 * 16.0 * 6.0, 2e-5 * fz);
    // A second analysis replaces the files.
    out = run("GZ_CURVES 2 2 1 1 0 30 3 gz.crv ''\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_EQ(slurp("gz.crv").find("Time Step    5"), std::string::npos);
}

// Refused values: the message, result 4, no file.
TEST_F(ScriptGZ, RefusedValuesWriteNoFile) {
    run("READ barge\n");
    const std::pair<const char*, const char*> cases[] = {
        {"GZL_CURVES 0 0 1 0 0 30 30 a.crv a.sta", "Illegal time step range"},
        {"GZ_CURVES 1 21 1 0 0 30 30 a.crv a.sta", "Illegal time step range"},
        {"GZ_CURVES 1 5 0 0 0 30 30 a.crv a.sta", "Illegal time step range"},
        {"GZ_CURVES 5 1 -1 0 0 30 30 a.crv a.sta", "Illegal time step range"},
        {"GZ_CURVES 1 5 1 4.6 0 30 30 a.crv a.sta", "Illegal balancing option"},
        {"GZ_CURVES 1 5 1 0 3.5 30 30 a.crv a.sta", "Illegal incident wave interpolation option"},
        {"GZ_CURVES 1 5 1 0 0 0 30 a.crv a.sta", "Illegal heel angle max/number"},
        {"GZL_CURVES 1 5 1 0 0 30 91 a.crv a.sta", "Illegal trim angle max/number"},
        {"GZL_CURVES 1 5 1 0 0 200 10 a.crv a.sta", "Illegal trim angle max/number"},
        {"GZ_CURVES 50 60 1 0 0 30 30 a.crv a.sta", "Illegal time step range"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        const std::string out = run(std::string(line) + "\n");
        EXPECT_EQ(status_, 4);
        EXPECT_TRUE(has(out, std::string(message) + "\n")) << out;
        EXPECT_TRUE(has(out, " command...\n")) << out;
        EXPECT_FALSE(fs::exists("a.crv"));
    }
    // Six numbers: the insufficient-arguments line, and the script goes on.
    const std::string out = run("GZ_CURVES 1 5 1 0 0 30\n");
    EXPECT_EQ(status_, 0);
    EXPECT_TRUE(has(out, " ERROR - Insufficient arguments for GZ_CURVES command...\n")) << out;
}

// Item 14: QUIT at each prompt ends the dialogue with no file made; answered through,
// the dialogue writes the files it names.
TEST_F(ScriptGZ, MenuDialogueQuitAtEachPromptLeavesNoFile) {
    run("READ barge\n");
    ASSERT_EQ(status_, 0);
    const std::vector<std::string> answers{"3 3 1", "1", "1", "0", "30 3", "m.crv", "m.sta"};
    for (std::size_t q = 0; q <= answers.size(); ++q) {
        SCOPED_TRACE(q);
        std::string input;
        for (std::size_t i = 0; i < q; ++i) input += answers[i] + "\n";
        const bool quit = q < answers.size();
        input = "14\n" + input + (quit ? "QUIT\n0\n" : "0\n");
        shell::shell_flags().exit_requested = false;
        core::UnitFeed feed(input);
        core::UnitCapture cap(6);
        shell::OutputOptionsMenu();
        const std::string out = cap.text();
        EXPECT_TRUE(has(out, "\n Simulation has    20 time steps\n"
                             " Enter the starting, ending and incremental time step(s) for\n"
                             " GZ curve analysis (enter 0 for all steps)\n")) << out;
        EXPECT_EQ(fs::exists("m.crv"), !quit);
        EXPECT_EQ(fs::exists("m.sta"), !quit);
        if (!quit) {
            EXPECT_TRUE(has(out, "\n Select GZ analysis option:\n  1 - Transverse   stability (GZ  curve)\n"
                                 "  2 - Longitudinal stability (GZL curve)\n")) << out;
            EXPECT_TRUE(has(out, "  2 - Balance ship to match unheeled buoyancy force and trim moment\n")) << out;
            EXPECT_TRUE(has(out, "  3 - Interpolate, decay w/global wave number estimate\n")) << out;
            EXPECT_TRUE(has(out, " Enter the maximum heel angle (in degrees) and\n"
                                 " the number of heel angles to compute (max=90)\n")) << out;
            EXPECT_TRUE(has(out, " Enter file for GZ statistics (blank to skip)\n")) << out;
            EXPECT_TRUE(has(out, "GZ curves written to: m.crv\nGZ curve stats written to: m.sta\n")) << out;
            const auto rows = curve_of(slurp("m.crv"), "Heel   Arm");
            EXPECT_EQ(rows.size(), 7u);
        }
    }
}

// Answers out of range are asked again with their messages; the trim dialogue's texts and
// defaults; a blank statistics name writes the curves alone.
TEST_F(ScriptGZ, MenuDialogueAsksAgainAndTrims) {
    run("READ barge\n");
    ASSERT_EQ(status_, 0);
    shell::shell_flags().exit_requested = false;
    core::UnitFeed feed("14\n3 3 1\n5\n2\n7\n\n0\n0 95\n10 2\nt.crv\n\n0\n");
    core::UnitCapture cap(6);
    shell::OutputOptionsMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, " Illegal option - re-enter\n\n Select GZ analysis option:\n")) << out;
    EXPECT_TRUE(has(out, "  0 - Do not balance ship after trimming\n"
                         "  1 - Balance ship to match untrimmed buoyancy force\n"
                         "  2 - Balance ship to match untrimmed buoyancy force and heel moment\n"
                         "  3 - Balance ship to match static buoyancy force\n"
                         "  4 - Balance ship to match static buoyancy force and heel moment\n")) << out;
    EXPECT_TRUE(has(out, " Illegal option - re-enter\n\n Select hull balancing option:\n")) << out;
    EXPECT_TRUE(has(out, " Enter the maximum trim angle (in degrees) and\n"
                         " the number of trim angles to compute (max=90)\n")) << out;
    EXPECT_TRUE(has(out, " ERROR - illegal maximum trim angle - positive value required\n"
                         " ERROR - too many trim angles\n\n Enter the maximum trim angle")) << out;
    EXPECT_TRUE(has(out, " Enter file for GZL curves (blank to skip)\n")) << out;
    EXPECT_TRUE(has(out, "GZL curves written to: t.crv\n")) << out;
    EXPECT_FALSE(has(out, "stats written to")) << out;
    // The default balancing of the trim menu (1, sinkage only) and five trim angles.
    const auto rows = curve_of(slurp("t.crv"), "Pitch  Arm");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front()[0], -10.0);
}

// Hostile values: an increment past the integer range computes the first step alone, a
// range past the record is cut with a word, a trim past half a turn is asked again.
TEST_F(ScriptGZ, HostileValuesAreCountedCutOrRefused) {
    run("READ barge\n");
    ASSERT_EQ(status_, 0);
    struct Case {
        const char* what;
        std::string script, menu;  // a script line, or the answers of item 14
        std::string line;          // on the console
        std::size_t rows;          // lines of the statistics file under its two heads
    };
    const Case cases[] = {
        {"script increment 2147483647", "GZ_CURVES 1 20 2147483647 0 0 30 3 h.crv h.sta", "", "GZ curves written to: h.crv", 1},
        {"script increment 1e30", "GZ_CURVES 2 20 1e30 0 0 30 3 h.crv h.sta", "", "GZ curves written to: h.crv", 1},
        {"menu 1 200 2147483647", "", "1 200 2147483647\n1\n1\n0\n30 3\nh.crv\nh.sta\n",
         " Step range cut to end at the last step,     20\n", 1},
        {"menu 500 600", "", "500 600\n1\n1\n0\n30 3\nh.crv\nh.sta\n", " Step range cut to end at the last step,     20\n", 1},
        {"menu trim 200", "", "3 3 1\n2\n1\n0\n200 10\n20 10\nh.crv\nh.sta\n",
         " ERROR - illegal maximum trim angle - at most 180 degrees\n\n Enter the maximum trim angle", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("h.sta");
        std::string out;
        if (!c.script.empty()) {
            out = run(c.script + "\n");
            EXPECT_EQ(status_, 0) << out;
        } else {
            shell::shell_flags().exit_requested = false;
            core::UnitFeed feed("14\n" + c.menu + "0\n");
            core::UnitCapture cap(6);
            shell::OutputOptionsMenu();
            out = cap.text();
        }
        EXPECT_TRUE(has(out, c.line)) << out;
        std::istringstream sta(slurp("h.sta"));
        std::size_t n = 0;
        for (std::string l; std::getline(sta, l);) ++n;
        EXPECT_EQ(n, 2 + c.rows) << slurp("h.sta");
    }
}

// The analysis ends with its message and a failed script, the program goes on: a step
// whose hull is out of the water (every motion 1000, the centre of gravity 10 ship lengths
// up), and a hull of more panels than the panel set holds.
TEST_F(ScriptGZ, FailuresEndTheAnalysisNotTheProgram) {
    OutPlan s;
    s.nstep = 4;
    s.motion_scale = 0.0;
    s.bias = 1000.0;
    s.geometry = [] { barge_geometry(4, 11); };
    write_output_file("high.out", s);
    OutPlan big = s;
    big.bias = 0.0;
    big.geometry = [] { barge_geometry(30, 80); };  // 79 x 120 + 2 x 900 panels
    write_output_file("big.out", big);
    fresh_state();
    std::string out = run("READ high\nGZ_CURVES 1 2 1 1 0 30 3 h.crv h.sta\nSTOP\n");
    EXPECT_EQ(status_, 5) << out;
    EXPECT_TRUE(has(out, "ERROR - computed buoyancy force is zero or negative\nLOGIC ERROR #3 in GZ calculation\n"))
        << out;
    EXPECT_FALSE(has(out, "GZ curves written to")) << out;
    EXPECT_FALSE(core::is_open(60));
    out = run("READ big\nGZL_CURVES 1 1 1 1 1 10 2 b.crv b.sta\n");
    EXPECT_EQ(status_, 5) << out;
    EXPECT_TRUE(has(out, " ERR308 - More panels than space allocated:\n"
                         "   Body panelization for non-linear hydrostatics requires 11280 panels\n"
                         "   but is limited to  9000 by the dimensioning parameter MAXBP0\n"
                         "ERROR computing buoyancy force\nLOGIC ERROR #2 in GZL calculation\n"))
        << out;
    // The program is still there: the next analysis of a good hull runs.
    out = run("READ barge\nGZ_CURVES 1 1 1 1 0 30 3 ok.crv ''\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(fs::exists("ok.crv"));
}

// A turned hull with no vertical force has no arm: the angle is dropped with a message on
// the console and a line naming it in the curves file, never an infinite arm. The barge hangs 35 m below its centre of
// gravity: turned by 180 degrees it hangs above the water.
TEST_F(ScriptGZ, ZeroVerticalForceDropsTheAngle) {
    OutPlan s;
    s.nstep = 4;
    s.motion_scale = 0.0;
    s.geometry = [] { barge_geometry(4, 11, false, 35.0F); };
    write_output_file("hang.out", s);
    fresh_state();
    const std::string out = run("READ hang\nGZ_CURVES 1 1 1 0 0 180 2 z.crv z.sta\n");
    ASSERT_EQ(status_, 0) << out;
    const std::string crv = slurp("z.crv");
    // The message goes to the console; the file names the angles with no value.
    EXPECT_TRUE(has(out, "\n ERR??? - No vertical force, no arm for heel= 180.00000 at time step=    1\n")) << out;
    EXPECT_TRUE(has(out, "\n ERR??? - No vertical force, no arm for heel=-180.00000 at time step=    1\n")) << out;
    EXPECT_FALSE(has(crv, "ERR???")) << crv;
    EXPECT_TRUE(has(crv, "\n No value at heel= 180.00000 at time step=    1\n")) << crv;
    EXPECT_TRUE(has(crv, "\n No value at heel=-180.00000 at time step=    1\n")) << crv;
    const auto rows = curve_of(crv, "Heel   Arm");
    ASSERT_EQ(rows.size(), 3u) << crv;
    for (const auto& r : rows) EXPECT_TRUE(std::isfinite(r[1]));
    EXPECT_FALSE(has(crv, "Infinity")) << crv;
    EXPECT_FALSE(has(crv, "NaN")) << crv;
}

// The program with -command writes the files and exits 0.
TEST(GZProgram, CommandLineRunWritesTheFilesAndExitsZero) {
    TempDir dir;
    OutPlan s;
    s.nstep = 6;
    s.motion_scale = 0.0;
    s.geometry = [] { barge_geometry(8, 21); };
    write_output_file((fs::path(dir.path) / "box.out").string(), s);
    fresh_state();
    const RunResult r = run_program(ZEVIEW_BIN, {"box.out", "-command", "GZ_CURVES 1 6 1 2 2 60 12 gz.crv gz.sta"},
                                    "", dir.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "GZ curves written to: gz.crv\nGZ curve stats written to: gz.sta\n")) << r.out;
    EXPECT_TRUE(fs::exists(fs::path(dir.path) / "gz.crv"));
    std::ifstream in(fs::path(dir.path) / "gz.sta");
    int lines = 0;
    for (std::string l; std::getline(in, l);) ++lines;
    EXPECT_EQ(lines, 2 + 6);
}

// A run that stops part way keeps the steps before the stop: each step closes what it
// appended. The barge rests on the water until its centre of gravity jumps 10 ship lengths
// up at step 3. Files found: "own" text. A run refused before its first record leaves them.
TEST(GZProgram, AStopPartWayKeepsTheStepsBeforeIt) {
    const std::string own = "the user's own text\n";
    TempDir dir;
    OutPlan s;
    s.nstep = 6;
    s.geometry = [] { barge_geometry(4, 11); };
    s.values = [](std::span<const WaveComponent>, Qty q, int ship, int b, int c, double t) {
        if (q == Qty::P || q == Qty::V || q == Qty::A) return q == Qty::P && c == 3 && t > 0.75 ? 1000.0 : 0.0;
        return analytic(q, ship, b, c, t);
    };
    write_output_file((dir.path / "lift.out").string(), s);
    const auto run_gz = [&](const std::string& command) {
        return run_program(ZEVIEW_BIN, {"lift.out", "-command", command}, "", dir.path.string(), {{}, {"DISPLAY"}});
    };
    // What the steps before the stop write when they end well.
    RunResult r = run_gz("GZ_CURVES 1 2 1 1 0 30 3 c.txt s.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string curves = slurp(dir.file("c.txt")), stats = slurp(dir.file("s.txt"));
    const std::string head_only = curves.substr(0, curves.find('\n') + 1);
    const std::string stats_head = stats.substr(0, stats.find('\n', stats.find('\n') + 1) + 1);
    struct Case {
        const char* what;
        const char* command;
        std::vector<std::string> found;
        int code;
        const char* message;
        std::string curves, stats;  // what the files hold afterwards; "" for none
        int extra;  // records of the stopped step after `curves`
    };
    const Case cases[] = {
        {"stop at the third step", "GZ_CURVES 1 3 1 1 0 30 3 c.txt s.txt", {"c.txt"}, 1,
         "ERROR - computed buoyancy force is zero or negative\nLOGIC ERROR #3 in GZ calculation\n", curves, stats, 2},
        {"stop at the first step", "GZ_CURVES 3 4 1 1 0 30 3 c.txt s.txt", {"c.txt", "s.txt"}, 1,
         "LOGIC ERROR #3 in GZ calculation\n", head_only, stats_head, 2},
        {"refused before the first record", "GZ_CURVES 1 3 1 7 0 30 3 c.txt s.txt", {"c.txt", "s.txt"}, 1,
         "Illegal balancing option\n", own, own, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"c.txt", "s.txt"}) fs::remove(dir.path / f);
        for (const std::string& f : c.found) spit(dir.file(f.c_str()), own);
        r = run_gz(c.command);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
        EXPECT_FALSE(has(r.out, "written to")) << r.out;
        const std::string crv = slurp(dir.file("c.txt"));
        ASSERT_TRUE(crv.starts_with(c.curves)) << crv;
        // The stopped step's "Time Step" and "Force/Moment" records follow the steps before.
        const std::string rest = crv.substr(c.curves.size());
        EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), c.extra) << rest;
        EXPECT_EQ(rest.starts_with("Time Step    3"), c.extra > 0) << rest;
        EXPECT_EQ(slurp(dir.file("s.txt")), c.stats);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"c.txt", "lift.out", "s.txt"}));
    }
}

}  // namespace
}  // namespace zeview::testing
