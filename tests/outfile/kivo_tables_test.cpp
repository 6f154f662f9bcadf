// The KIVO motion and seaway data of the time-history writer (quantities 34 and 35): every
// step whatever the step increment, angles in degrees whatever the output angle unit, the
// unformatted records, the geometry hint, the screen and the dialogue.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"
#include "shell/shell.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

// Checks how stats::TimeHistFil writes the KIVO motion data (quantity 34) and seaway data
// (quantity 35). Each fixture first writes and reads a 30-step output file with one wave
// component, so the time-history store holds known values. write_table opens unit 23 on a
// temporary file, captures unit 6 while TimeHistFil writes, and returns the status, the file text
// and the console text. Tests change the header or control data between writes and compare
// results. Passing unit 0 instead drives the prompts from fed input. A Python script reads the
// written files back, checking their columns against the store.
constexpr int TABLE_UNIT = 23;

// status starts at -1, so a call that never sets it fails the checks against 0.
struct Table {
    int status = -1;
    std::string file, console;
};

Table write_table(const TempDir& dir, int iqnt, bool unformatted = false) {
    Table t;
    core::open(TABLE_UNIT, core::OpenRequest{.file = dir.file("t.kivo"), .status = core::FileStatus::Replace,
                                        .form = unformatted ? core::FileForm::Unformatted : core::FileForm::Formatted});
    {
        // The capture ends with this scope, before the unit is closed, so console holds only what
        // TimeHistFil printed.
        core::UnitCapture cap(6);
        stats::TimeHistFil(iqnt, TABLE_UNIT, unformatted, t.status);
        t.console = cap.text();
    }
    core::close(TABLE_UNIT);
    t.file = slurp(dir.file("t.kivo"));
    return t;
}

class KivoTables : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_state();
        // 30 steps; the tests below expect one table row or record per step.
        plan_.nstep = 30;
        // Per the check further down, these are 0.6 rad/s, a 0.3 rad phase, a 1.5 m amplitude and
        // a 30 degree direction.
        plan_.waves = {{0.6F, 0.3F, 1.5F, 30.0F}};
        write_output_file(dir_.file("run.out"), plan_);
        ASSERT_EQ(read_file(dir_.file("run.out")).status, 0);
    }
    TempDir dir_;
    OutPlan plan_;
};

TEST_F(KivoTables, EveryStepInDegreesWhateverTheIncrementAndAngleUnit) {
    // An increment of 10 would keep 3 of the 30 steps if it were honoured; the table must still
    // list all 30.
    outfile::output_header().step_increment = 10;
    const Table t = write_table(dir_, 34);
    EXPECT_EQ(t.status, 0);
    const std::vector<std::string> v = text_lines(t.file);
    // 32 lines: the title, the speed, then one row per step.
    ASSERT_EQ(v.size(), 32U);
    EXPECT_EQ(v[0], "KIVO motions data for ZEMA file " + dir_.file("run.out"));
    // The forward speed in m/s, G14.6.
    EXPECT_EQ(v[1].size(), 14U);
    // In G14.6 a value in range takes F10.5 plus four blanks where an exponent would go, so the
    // last four characters are blanks.
    EXPECT_EQ(v[1].substr(10), "    ");
    float u = 0.0F;
    ASSERT_EQ(core::read_text(v[1], u), core::IO_OK);
    EXPECT_NEAR(u, 5.0F, 1e-5);
    EXPECT_TRUE(t.console.starts_with(" Writing KIVO motion data...\n"));
    // 98 characters is 7 columns of 14 each.
    for (const std::string& row : std::vector<std::string>(v.begin() + 2, v.end())) EXPECT_EQ(row.size(), 98U);
    // The last row: roll, pitch and yaw in degrees, time in seconds.
    const outfile::TimeHistoryStore& st = current_store();
    // Index 29 is step 30, the row in v[31].
    const outfile::Vec6& p = st.cg_position[29];
    std::array<float, 7> got{};
    ASSERT_EQ(core::read_text(v[31], std::span<float>(got)), core::IO_OK);
    // 57.29578 is degrees per radian; the tolerance grows with the size of the value.
    for (std::size_t k = 3; k < 6; ++k) EXPECT_NEAR(got[k], p[k] * 57.29578, 1e-5 * (1 + std::fabs(got[k])));
    EXPECT_NEAR(got[6], step_time(plan_, 30), 1e-5);
    // Radians as output unit: the same columns.
    outfile::output_header().ANGOUT = 1.0F;
    shell::UpdateOutputScales();
    // After the unit change and the rescale, the file must be byte for byte the same, so angles
    // stay in degrees.
    EXPECT_EQ(write_table(dir_, 34).file, t.file);
}

TEST_F(KivoTables, UnformattedRecordsStartWithTheFirstStep) {
    const Table t = write_table(dir_, 34, true);
    EXPECT_EQ(t.status, 0);
    // 30 records of 7 reals between 4-byte markers.
    ASSERT_EQ(t.file.size(), 30U * (7 * 4 + 8));
    core::open(TABLE_UNIT, core::OpenRequest{.file = dir_.file("t.kivo"), .status = core::FileStatus::Old,
                                        .form = core::FileForm::Unformatted});
    std::array<float, 7> rec{};
    ASSERT_EQ(core::read_unformatted(TABLE_UNIT, std::span<float>(rec)), core::IO_OK);
    core::close(TABLE_UNIT);
    // The first record's time is that of step 1.
    EXPECT_NEAR(rec[6], step_time(plan_, 1), 1e-6);
}

TEST_F(KivoTables, GeometryHintOnlyWhenTheInputGeometryWasMoved) {
    outfile::OutputHeader& h = outfile::output_header();
    config::CONTROL_DATA& ctl = config::control_data();
    const float L = h.LENOUT;
    const std::string head = " Writing KIVO motion data...\n";
    const std::string hint = " To use this file with geometry specified in ZEMA input coordinates,\n"
                             " an initial transformation must be specified:\n";
    struct Case {
        const char* what;
        float lenin;
        std::array<float, 3> gshift, grot, gorig;
        std::string console;
    };
    // The hint appears once LENIN differs by more than 1 % or any shift or rotation is set. Half
    // the length prints scale 2; 0.1 rad prints 5.7296 and 0.5 rad prints 28.648 degrees. Shift
    // and origin show up here multiplied by 100, and the origin line comes before the rotation
    // line.
    const Case cases[] = {
        {"nothing moved", L, {}, {}, {}, head},
        {"lengths within 1 %", L * 1.005F, {}, {}, {}, head},
        {"half the length", L * 0.5F, {}, {}, {}, head + hint + "-zf_scale    2.0000    \n"},
        {"a shift", L, {0.01F, 0, -0.02F}, {}, {}, head + hint + "-gshift   1.0000       0.0000      -2.0000    \n"},
        {"a rotation without origin", L, {}, {0.1F, 0, 0}, {}, head + hint + "-grot     5.7296       0.0000       0.0000    \n"},
        {"a rotation about an origin", L, {}, {0, 0, 0.5F}, {0.5F, 0, 0},
         head + hint + "-gorig    50.000       0.0000       0.0000    \n-grot     0.0000       0.0000       28.648    \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four inputs are set in each case, so nothing carries over from the case before.
        h.LENIN = c.lenin;
        ctl.GSHIFT = c.gshift;
        ctl.GROT = c.grot;
        ctl.GORIG = c.gorig;
        EXPECT_EQ(write_table(dir_, 34).console, c.console);
    }
}

TEST_F(KivoTables, ScreenAndDialogue) {
    outfile::output_header().LENIN = 50.0F;
    // On the screen: the table, no "written to" line and no hint; then the question.
    {
        // A blank name prints the table to the screen; the second newline answers the prompt to
        // continue.
        core::UnitFeed feed("\n\n");
        core::UnitCapture cap(6);
        int status = -1;
        stats::TimeHistFil(34, 0, false, status);
        const std::string out = cap.text();
        EXPECT_NE(out.find(" Enter file name for KIVO motions data:\n (BLANK to print to screen, QUIT to abort)\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("KIVO motions data for ZEMA file "), std::string::npos);
        EXPECT_EQ(out.find("written to"), std::string::npos);
        EXPECT_EQ(out.find("To use this file"), std::string::npos);
        EXPECT_NE(out.find("Hit RETURN to continue..."), std::string::npos);
    }
    // To a file: the file's lines, then the report and the hint.
    {
        // The file name, then F for the form, then RETURN.
        core::UnitFeed feed(dir_.file("d.sea") + "\nF\n\n");
        core::UnitCapture cap(6);
        int status = -1;
        stats::TimeHistFil(35, 0, false, status);
        const std::string out = cap.text();
        EXPECT_NE(out.find(" Enter file name for KIVO seaway data:\n"), std::string::npos) << out;
        EXPECT_NE(out.find(" Writing KIVO seaway file " + dir_.file("d.sea") + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(" KIVO seaway data written to " + dir_.file("d.sea") + "\n"), std::string::npos) << out;
        const std::string sea = slurp(dir_.file("d.sea"));
        EXPECT_TRUE(sea.starts_with("  3\nSeaway file from " + dir_.file("run.out") + "\n")) << sea;
    }
    // Answering U for the seaway data still writes a text file.
    {
        // U for unformatted is accepted, but the seaway file still starts as text.
        core::UnitFeed feed(dir_.file("u.sea") + "\nU\n\n");
        core::UnitCapture cap(6);
        int status = -1;
        stats::TimeHistFil(35, 0, false, status);
        EXPECT_TRUE(slurp(dir_.file("u.sea")).starts_with("  3\nSeaway file from ")) << cap.text();
    }
}

// The files read by their columns in Python equal the values the program holds, in
// metres, seconds and degrees.
TEST_F(KivoTables, PythonReadsTheColumnsTheProgramHolds) {
    const Table mot = write_table(dir_, 34);
    spit(dir_.file("k.mot"), mot.file);
    // read_kivo.py in "mot" mode prints the speed and then seven columns per step.
    RunResult py = run_program(ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/kivo/read_kivo.py", "mot", dir_.file("k.mot")},
                               "", dir_.path.string(), {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream in(py.out);
    std::string word;
    float u = 0.0F;
    in >> word >> u;
    EXPECT_NEAR(u, plan_.uship, 1e-5);
    const outfile::TimeHistoryStore& st = current_store();
    const std::array<float, 3> g = config::control_data().ship[0].RGRAV;
    const float L = plan_.len;
    int n = 0;
    // Reads rows until the stream runs out; n counts them and also indexes the store.
    for (std::array<double, 7> row{}; in >> row[0] >> row[1] >> row[2] >> row[3] >> row[4] >> row[5] >> row[6]; ++n) {
        const outfile::Vec6& p = st.cg_position[static_cast<std::size_t>(n)];
        // The origin of the ship axes: the centre of gravity less R g, R of roll, pitch, yaw.
        const double cr = std::cos(p[3]), sr = std::sin(p[3]), cp = std::cos(p[4]), sp = std::sin(p[4]);
        const double cy = std::cos(p[5]), sy = std::sin(p[5]);
        const std::array<double, 3> rg{
            cp * cy * g[0] + (sr * sp * cy - cr * sy) * g[1] + (cr * sp * cy + sr * sy) * g[2],
            cp * sy * g[0] + (sr * sp * sy + cr * cy) * g[1] + (cr * sp * sy - sr * cy) * g[2],
            -sp * g[0] + sr * cp * g[1] + cr * cp * g[2]};
        // Six significant digits in the file.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(row[k], (p[k] - rg[k]) * L, 6e-6 * (1 + std::fabs(row[k]))) << n;
        for (std::size_t k = 3; k < 6; ++k) EXPECT_NEAR(row[k], p[k] * 180.0 / 3.14159265358979, 6e-6 * (1 + std::fabs(row[k])));
        // Row n holds step n + 1, since steps count from 1.
        EXPECT_NEAR(row[6], step_time(plan_, n + 1), 1e-5);
    }
    // Exactly one row per step, no more and no fewer.
    EXPECT_EQ(n, 30);

    const Table sea = write_table(dir_, 35);
    spit(dir_.file("k.sea"), sea.file);
    py = run_program(ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/kivo/read_kivo.py", "sea", dir_.file("k.sea")}, "",
                     dir_.path.string(), {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream sin(py.out);
    int code = 0;
    std::array<double, 4> c{};
    // The "sea" output gives a code, then frequency, phase, amplitude and direction.
    sin >> word >> code >> c[0] >> c[1] >> c[2] >> c[3];
    EXPECT_EQ(code, 1);
    // The wave of the file written: 0.6 rad/s, 0.3 rad, 1.5 m from 30 degrees.
    EXPECT_NEAR(c[0], 0.6, 5e-5);
    // The phase is written in degrees: 0.3 rad is about 17.19 degrees.
    EXPECT_NEAR(c[1], 0.3 * 180.0 / 3.14159265358979, 1e-3);
    EXPECT_NEAR(c[2], 1.5, 1e-4);
    EXPECT_NEAR(c[3], 30.0, 1e-3);
}

TEST_F(KivoTables, ImpulsiveRunsAndIrfFilesWriteNoKivoData) {
    fresh_state();
    OutPlan s;
    // motype and mixed set to 1 give the impulsive run named in the test; the table written after
    // it must lack the KIVO title.
    s.motype = 1;
    s.mixed = 1;
    write_output_file(dir_.file("imp.out"), s);
    ASSERT_EQ(read_file(dir_.file("imp.out")).status, 0);
    const Table t = write_table(dir_, 34);
    EXPECT_EQ(t.file.find("KIVO motions data"), std::string::npos);
}

}  // namespace
}  // namespace zeview::testing
