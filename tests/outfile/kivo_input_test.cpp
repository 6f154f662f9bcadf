// The alternative input from KIVO files: a record written as KIVO motion and seaway data
// and read back gives the same motions and seaway; motion files worked by hand (the offset
// of the centre of gravity, two records, short and long records); the refusals; the
// dialogue.
#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "outfile/kivo_input.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/shell.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

constexpr int OUT_UNIT = 23;

ReadResult read_kivo(const outfile::KivoFiles& files) {
    ReadResult r;
    core::UnitFeed feed("");
    core::UnitCapture cap(6);
    shell::LoadKivoFiles(files, 3, r.status);
    r.out = cap.text();
    return r;
}

outfile::KivoFiles given(const std::string& motions, float g = 1.0F) {
    outfile::KivoFiles f;
    f.motions = motions;
    f.seaway = "CALM";
    f.geometry = "NONE";
    f.gravity = g;
    f.density = 1.0F;
    return f;
}

// One quantity of the current record written by the table writer on a file of its own.
void write_table(int iqnt, const std::string& path) {
    core::open(OUT_UNIT, core::OpenRequest{.file = path, .status = core::FileStatus::Replace});
    int status = -1;
    {
        core::UnitCapture cap(6);
        stats::TimeHistFil(iqnt, OUT_UNIT, false, status);
    }
    core::close(OUT_UNIT);
    EXPECT_EQ(status, 0);
}

TEST(KivoInput, WrittenMotionAndSeawayReadBackAsTheRecordHeldThem) {
    fresh_state();
    const InTempDir dir;  // names relative to it: the record's label holds the motion file's name
    OutPlan s;
    s.waves = {{0.6F, 0.3F, 1.5F, 30.0F}};
    write_output_file("run.out", s);
    ASSERT_EQ(read_file("run.out").status, 0);
    // The record in metres, seconds and radians.
    const outfile::TimeHistoryStore& st = current_store();
    const float L = s.len, g = s.g, T = std::sqrt(L / g);
    std::vector<outfile::Vec6> pos;
    std::vector<float> time;
    for (int i = st.first_step; i <= st.NSTEP; ++i) {
        outfile::Vec6 p = st.cg_position[static_cast<std::size_t>(i - 1)];
        for (int k = 0; k < 3; ++k) p[static_cast<std::size_t>(k)] *= L;
        pos.push_back(p);
        time.push_back(st.step_time[static_cast<std::size_t>(i - 1)] * T);
    }
    const std::array<float, 3> cg = config::control_data().ship[0].RGRAV;
    ASSERT_EQ(pos.size(), 20U);
    write_table(34, "run.mot");
    write_table(35, "run.sea");
    const std::string mot = slurp("run.mot");
    EXPECT_TRUE(mot.starts_with("KIVO motions data for ZEMA file run.out\n   5.00000    \n")) << mot;

    // The origin of the ship axes is the reference point; the centre of gravity lies at
    // its place in the geometry.
    outfile::KivoFiles f = given("run.mot", g);
    f.seaway = "run.sea";
    f.density = s.rho;
    f.cg = {cg[0] * L, cg[1] * L, cg[2] * L};
    const ReadResult r = read_kivo(f);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("    20 Time steps read\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Text file data input complete...\n"), std::string::npos);
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_TRUE(h.kivo_input);
    EXPECT_TRUE(stats::current_record().label.starts_with("KIVO file run.mot"));
    EXPECT_EQ(h.LENIN, 1.0F);  // no geometry: the file's own length unit
    EXPECT_EQ(config::control_data().MOTYPE, 2);
    const outfile::TimeHistoryStore& k = current_store();
    ASSERT_EQ(k.NSTEP, 20);
    const float tk = std::sqrt(1.0F / g);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const auto u = static_cast<std::size_t>(i);
        EXPECT_NEAR(k.step_time[u] * tk, time[u], 1e-6 * 10);
        // Six significant digits in the file.
        for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(k.cg_position[u][c], pos[u][c], 6e-6 * (1 + std::fabs(pos[u][c])));
    }
    // The seaway: one component in the file's units, set up in radians.
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    ASSERT_EQ(sd.ISEA, 1);
    ASSERT_EQ(sd.NWAVE, 1);
    EXPECT_NEAR(w.FREQW[0], 0.6 * tk, 5e-5 * 0.6 * tk);
    EXPECT_NEAR(w.AMPW0[0], 1.5, 5e-5 * 1.5);
    EXPECT_NEAR(w.PHASEW[0], 0.3, 1e-4);
    EXPECT_NEAR(w.HEADW[0], 30.0 / 57.29578, 1e-4);
    EXPECT_NEAR(w.WAVNUMW[0], w.FREQW[0] * w.FREQW[0], 1e-6);
}

// Motion files of a few records with gravity 1 and no geometry: lengths, times and
// angles keep their numbers (angles in radians).
TEST(KivoInput, MotionsWorkedByHand) {
    fresh_state();
    const InTempDir dir;  // names relative to it: the KIVO names have a length limit
    struct Case {
        const char* what;
        std::string text;
        std::array<float, 3> ref, cg;
        std::vector<std::array<float, 3>> want;  // x, y, z of each record's centre of gravity
        std::vector<std::array<float, 3>> vel;   // global velocity of each record
    };
    const Case cases[] = {
        {"two records: one-sided differences, no acceleration", "c\n 2.0\n0 0 0 0 0 0 0\n1 2 3 0 0 0 0.5\n",
         {0, 0, 0}, {0, 0, 0}, {{0, 0, 0}, {1, 2, 3}}, {{2, 4, 6}, {2, 4, 6}}},
        {"yaw 90: the offset turns to y", "c\n 0\n0 0 0 0 0 90 0\n1 0 0 0 0 90 1\n", {0, 0, 0}, {10, 0, 0},
         {{0, 10, 0}, {1, 10, 0}}, {{1, 0, 0}, {1, 0, 0}}},
        {"pitch 90: the offset turns down", "c\n 0\n0 0 0 0 90 0 0\n0 0 1 0 90 0 1\n", {0, 0, 0}, {10, 0, 0},
         {{0, 0, -10}, {0, 0, -9}}, {{0, 0, 1}, {0, 0, 1}}},
        {"no attitude: the offset as it is", "c\n 0\n5 5 5 0 0 0 0\n", {1, 1, 1}, {2, 3, 4}, {{6, 7, 8}}, {{0, 0, 0}}},
        {"an eighth value and a short last record", "c\n 0\n0 0 0 0 0 0 0 99\n1 0 0 0 0 0 1\n2 0 0 0\n",
         {0, 0, 0}, {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        spit("m.mot", c.text);
        outfile::KivoFiles f = given("m.mot");
        f.reference = c.ref;
        f.cg = c.cg;
        const ReadResult r = read_kivo(f);
        ASSERT_EQ(r.status, 0) << r.out;
        const outfile::TimeHistoryStore& st = current_store();
        ASSERT_EQ(st.last_step_read, static_cast<int>(c.want.size()));
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(st.cg_position[i][k], c.want[i][k], 1e-5) << i << k;
                EXPECT_NEAR(st.cg_velocity[i][k], c.vel[i][k], 1e-5) << i << k;
                EXPECT_EQ(st.cg_acceleration[i][k], 0.0F);
            }
        }
    }
}

TEST(KivoInput, RefusalsAndTheirMessages) {
    const InTempDir dir;  // names relative to it: the KIVO names have a length limit
    spit("ok.mot", "c\n 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 1\n");
    struct Case {
        const char* what;
        std::string motions;  // text of m.mot; empty: not there
        std::string seaway, geometry;
        float g;
        std::string line;  // a line of the console
    };
    const Case cases[] = {
        {"no motions file", "", "CALM", "NONE", 1.0F, " ERROR opening KIVO motions file m.mot\n"},
        {"equal times", "c\n 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 1\n2 0 0 0 0 0 1\n", "CALM", "NONE", 1.0F,
         "ERROR - time values in specified motion data file not increasing.\n        File may be of incorrect format.\n"},
        {"a decrease in the first pair", "c\n 0\n0 0 0 0 0 0 1\n1 0 0 0 0 0 0\n2 0 0 0 0 0 3\n", "CALM", "NONE", 1.0F,
         "ERROR - time values in specified motion data file not increasing.\n"},
        {"no speed", "c\nx\n", "CALM", "NONE", 1.0F, "ERROR - no time steps read from file\n"},
        {"no record", "c\n 1.0\n", "CALM", "NONE", 1.0F, "ERROR - no time steps read from file\n"},
        {"negative gravity", "ok", "CALM", "NONE", -1.0F,
         "ERROR - illegal value specified for gravitational constant:  -1.0000    \n"},
        {"gravity 0 would make every time 0", "ok", "CALM", "NONE", 0.0F,
         "ERROR - illegal value specified for gravitational constant:   0.0000    \n"},
        {"no seaway file", "ok", "no.sea", "NONE", 1.0F, " ERROR opening Seaway file: no.sea\n"},
        {"mixed-case Calm is a file name", "ok", "Calm", "NONE", 1.0F, " ERROR opening Seaway file: Calm\n"},
        {"unrecognised qualifier", "ok", "calm", "Simple : ok.mot", 1.0F,
         " ERROR - unrecognzied format qualifier (Simple) for geometry input file\n"},
        {"no geometry file", "ok", "", "SIMPLE:no.geo", 1.0F,
         " ERROR opening geometry file: no.geo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        std::filesystem::remove("m.mot");
        if (c.motions == "ok") std::filesystem::copy_file("ok.mot", "m.mot");
        else if (!c.motions.empty()) spit("m.mot", c.motions);
        outfile::KivoFiles f = given("m.mot", c.g);
        f.seaway = c.seaway;
        f.geometry = c.geometry;
        const ReadResult r = read_kivo(f);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
        EXPECT_EQ(current_store().NSTEP, 0);
    }
}

// A half hull of 10 m in a ZEMA geometry file: its length is the length unit, and it lies
// on one side of y = 0, so the input is one half of a symmetric hull.
TEST(KivoInput, GeometryGivesTheLengthUnitAndTheSymmetry) {
    fresh_state();
    const InTempDir dir;  // names relative to it: the KIVO names have a length limit
    {
        config::StructuredGeometry geo;
        geo.NCOMP0 = 1;
        geo.CMPNAME[0] = "half hull";
        geo.KSTA[0] = 2;
        geo.KWL[0] = 2;
        for (int j = 1; j <= 2; ++j) {
            for (int k = 1; k <= 2; ++k) {
                geo.XYZ[0](1, j, k) = j == 1 ? -4.0F : 6.0F;
                geo.XYZ[0](2, j, k) = k == 1 ? 0.0F : 2.0F;
                geo.XYZ[0](3, j, k) = k == 1 ? -1.0F : 0.0F;
            }
        }
        core::open(OUT_UNIT, core::OpenRequest{.file = "half.geo", .status = core::FileStatus::Replace});
        core::UnitCapture cap(6);
        config::WRTGEOM(5, 6, OUT_UNIT, geo.NGEOCMT, geo.GEOCMT, geo.CMPNAME, geo.NCOMP0, geo.KWL, geo.KSTA, geo.XYZ, 1.0F, -1);
        core::close(OUT_UNIT);
    }
    spit("m.mot", "c\n 0\n5 0 0 0 0 0 0\n15 0 0 0 0 0 1\n");
    outfile::KivoFiles f = given("m.mot", 9.81F);
    f.geometry = "ZEMA:half.geo";
    const ReadResult r = read_kivo(f);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Reading ZEMA input geometry file: half.geo\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("   1 component(s) read from ZEMA geometry file\n"), std::string::npos) << r.out;
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.LENIN, 10.0F);
    EXPECT_EQ(config::control_data().SYMINP, 1);
    EXPECT_TRUE(shell::shell_flags().geometry_available);
    // Positions in hull lengths, times in units of sqrt(L/g).
    const outfile::TimeHistoryStore& st = current_store();
    EXPECT_NEAR(st.cg_position[1][0], 1.5F, 1e-6);
    EXPECT_NEAR(st.step_time[1], std::sqrt(9.81F / 10.0F), 1e-6);
}

TEST(KivoInput, QualifierWithBlanksReadsASimpleMesh) {
    fresh_state();
    const InTempDir dir;  // names relative to it: the KIVO names have a length limit
    spit("m.mot", "c\n 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 1\n");
    outfile::KivoFiles f = given("m.mot");
    f.geometry = "SIMPLE : none.simple";
    const ReadResult r = read_kivo(f);
    EXPECT_NE(r.out.find("Format qualifier >SIMPLE< name >none.simple<\n"), std::string::npos) << r.out;
}

TEST(KivoInput, DialogueAsksForEveryNameAndValue) {
    fresh_state();
    const InTempDir dir;  // names relative to it: the KIVO names have a length limit
    spit("d.mot", "!KIVO motion data from ZEMA output file x\n 3.0\n0 0 0 0 0 0 0\n3 0 0 0 0 0 1\n");
    // The motions file; calm; no geometry; gravity 32.2 with the density default; the two points.
    const std::string answers = "KIVO\nd.mot\ncalm\nNONE\n32.2\n\n0 0 0\n0 0 0\n";
    const ReadResult r = read_file(" ", 0, answers);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Beginning alternative data input (QUIT to abort)\n Enter an KIVO format motions file\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Comment line: !KIVO motion data from ZEMA output file x\n"), std::string::npos);
    EXPECT_NE(r.out.find(" Enter an KIVO seaway file name, CALM for no wave, or QUIT to abort\n"), std::string::npos);
    EXPECT_NE(r.out.find("<1.99>"), std::string::npos) << r.out;
    EXPECT_EQ(config::control_data().RHOIN, 1.99F);
    EXPECT_EQ(config::control_data().GRAVIN, 32.2F);
    EXPECT_EQ(outfile::output_header().default_file_name, "KIVO");
    EXPECT_EQ(current_store().NSTEP, 2);
}

// The root of a motions file in a dotted folder is the file's own name, not the folder's part
// up to its dot.
TEST(KivoInput, RootOfAMotionsFileInADottedFolder) {
    fresh_state();
    const InTempDir dir;
    std::filesystem::create_directory("k.d");
    spit("k.d/m", "c\n 3.0\n0 0 0 0 0 0 0\n3 0 0 0 0 0 1\n");
    const ReadResult r = read_file(" ", 0, "KIVO\nk.d/m\ncalm\nNONE\n32.2\n\n0 0 0\n0 0 0\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.file_name.substr(0, static_cast<std::size_t>(h.root_length)), "k.d/m");
}

TEST(KivoInput, DialogueQuitEndsTheInput) {
    fresh_state();
    const InTempDir dir;  // names relative to it: the KIVO names have a length limit
    spit("d.mot", "c\n 3.0\n0 0 0 0 0 0 0\n3 0 0 0 0 0 1\n");
    // QUIT at the geometry; then QUIT at the file prompt.
    const ReadResult r = read_file(" ", 0, "KIVO\nd.mot\nCALM\nQUIT\nQUIT\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(current_store().NSTEP, 0);
}

}  // namespace
}  // namespace zeview::testing
