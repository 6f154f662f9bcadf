// The file parsing data block and the derived data block: their refusals, by table.
#include "config/config.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "seaway_data/seaway.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

namespace {

// Reads `text` as the comment-free copy of a block on unit 31.
int read_block(const std::string& text, void (*reader)(int, int&), std::string& out) {
    // Writes `text` to a scratch file on unit 31 and closes it, then reopens that file as an
    // existing one, so the reader starts from the block's first line. ierr starts at -1, so a
    // reader that never sets it shows up as a failure.
    TempDir dir;
    const std::string path = dir.file("block.txt");
    {
        core::open(31, core::OpenRequest{.file = path, .status = core::FileStatus::Replace});
        core::write_text(31, text);
        core::close(31);
    }
    core::open(31, core::OpenRequest{.file = path, .status = core::FileStatus::Old});
    int ierr = -1;
    // Captures unit 6, the console, while the reader runs. Any refusal the reader prints therefore
    // lands in `out`, and the tables compare it word for word.
    core::UnitCapture cap(6);
    reader(31, ierr);
    out = cap.text();
    core::close(31);
    return ierr;
}

// Adapts ReadFileParsingData to read_block's reader signature. It starts every read from
// fgeomListInit, so the lists of one case do not reach the next. The NSHIP the reader returns is
// not kept.
void parsing_417(int unit, int& ierr) {
    int nship = 0;
    outfile::fgeomListInit();
    outfile::ReadFileParsingData(unit, 417, nship, 1, ierr);
}

}  // namespace

TEST(FileParsingData, CountsAndRefusals) {
    struct Case {
        const char* what;
        const char* text;
        int ierr;
        const char* out;
    };
    // Each refusal prints one detail line per bad value. In "two negative counts", NFGEOM is 3 and
    // the NCOMPR values are -1 2 -3. The two negative entries give two "Illegal NCOMPR value"
    // lines, and the 2 gives none.
    const Case cases[] = {
        {"two files", "1\n2\n3 4\n0 1\n1 2 3\n4 5 6\n7 8 9\n0 0 0\n0 0 0\n0 0 0\n", 0, ""},
        {"no file: empty lists take a line each", "1\n0\n\n\n", 0, ""},
        {"three ships", "3\n1\n5\n0\n0 0 0\n0 0 0\n0 0 0\n", 0, ""},
        {"four ships", "4\n", 1,
         " ERR419 - Too many ships (dynamic systems)\n          File has NSHIP=  4 while MAXDYN=  3\n"},
        {"negative ships", "-1\n", 1, " ERR407 - Error reading file parsing data\n          Illegal NSHIP value\n"},
        {"negative files", "1\n-2\n", 1, " ERR407 - Error reading file parsing data\n          Illegal NFGEOM value\n"},
        {"two negative counts", "1\n3\n-1 2 -3\n", 1,
         " ERR407 - Error reading file parsing data\n          Illegal NCOMPR value\n          Illegal NCOMPR value\n"},
        {"bad symmetry flag", "1\n1\n4\n2\n", 1,
         " ERR407 - Error reading file parsing data\n          Illegal SYMINPF value\n"},
        {"block ends early", "1\n1\n4\n0\n1 2 3\n", 1, " ERR407 - Error reading file parsing data\n"},
        {"a damaged count of files is not allocated", "1\n999999999\n", 1,
         " ERR??? - Error allocating arrays for geometry file list\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        EXPECT_EQ(read_block(c.text, parsing_417, out), c.ierr);
        EXPECT_EQ(out, c.out);
    }
    std::string out;
    // Every read in the loop replaces the shared list, so the two-file block is read once more
    // before its contents are checked.
    ASSERT_EQ(read_block(cases[0].text, parsing_417, out), 0);
    const outfile::GeometryFileList& g = outfile::geometry_file_list();
    EXPECT_EQ(g.NFGEOM, 2);
    EXPECT_EQ(g.NCOMPR[1], 4);
    EXPECT_EQ(g.SYMINPF[1], 1);
    EXPECT_EQ(g.GROT[0][2], 9.0F);
    EXPECT_EQ(g.GSHIFT[1][0], 0.0F);
}

namespace {

// Adapts ReadDerivedDataEcho to read_block's reader signature for one ship.
void derived_417(int unit, int& ierr) { outfile::ReadDerivedDataEcho(unit, 417, 1, ierr); }

// A derived data block of one ship without cuts, weight stations, waves or appendages,
// with the X-cut count `nx` and the fin count `nfin`.
std::string derived(int nx, int nfin) {
    // The X-cut count `nx` sits after the eight zeros, and the reader compares it with NBCA. Each
    // fin adds two lines, "1 2 3" and "0 0 0", so the first fin's FINCTR[0][2] reads as 3.
    std::string t = "0.5\n1 0 0\n0 1 0\n0 0 1\n0 0 0.01\n0 0 0 0 0 0 0 0\n" + std::to_string(nx) +
                    "\n0\n0 0\n0.5 -0.5\n0.05 -0.05\n";
    for (int k = 0; k < 5; ++k) t += "0 0 0\n0 0 0\n";
    t += "0\n0\n" + std::to_string(nfin) + "\n";
    for (int k = 0; k < nfin; ++k) t += "1 2 3\n0 0 0\n";
    return t + "0\n0\n";
}

}  // namespace

TEST(DerivedData, CountsMustMatchAndLieInTheirRanges) {
    struct Case {
        const char* what;
        std::string text;
        int ierr;
    };
    const Case cases[] = {
        {"plain block", derived(0, 1), 0},
        {"X-cut count differs from NBCA", derived(1, 0), 1},
        {"101 fins", derived(0, 101), 1},
        {"block ends early", "0.5\n1 0 0\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State is reset before every case. The NBCA of a default CONTROL_DATA accepts nx 0 but
        // refuses nx 1, and NBCY 0 keeps Y cuts out of the block.
        fresh_state();
        config::control_data() = config::CONTROL_DATA{};
        modules::ycutloads_data().NBCY = 0;
        std::string out;
        EXPECT_EQ(read_block(c.text, derived_417, out), c.ierr);
        // Every refusal of this block prints the same single line and no detail line, unlike the
        // file parsing data block.
        EXPECT_EQ(out, c.ierr ? " ERR407 - Error reading derived data echo\n" : "");
    }
    // The last loop case failed partway through, so the plain block is read once more, without a
    // reset, before the stored values are checked.
    std::string out;
    ASSERT_EQ(read_block(derived(0, 1), derived_417, out), 0);
    EXPECT_EQ(config::control_data().ship[0].SMA, 0.5F);
    EXPECT_EQ(config::control_data().ship[0].NFIN, 1);
    EXPECT_EQ(config::control_data().ship[0].FINCTR[0][2], 3.0F);
    // The reader fills the output header as well as the ship's control data.
    EXPECT_EQ(outfile::output_header().XMAX, 0.5F);
}

namespace {

// The derived data block of one ship with two linear wave components (ISEA 1) and FOUT_OPT
// 2 last: the components are written after a count line or straight after ISEA, each on
// the writer's three lines (3, 3 and 1 values) or on one line of seven.
std::string derived_waves(bool count_line, bool one_line) {
    // The prefix is that of derived(0, 0), up to the five pairs of zero lines. ISEA 1 follows,
    // then the optional count of 2. The fourth value of each component is its heading in radians;
    // 1.57079637 is checked as HEADW[1].
    std::string t = "0.5\n1 0 0\n0 1 0\n0 0 1\n0 0 0.01\n0 0 0 0 0 0 0 0\n0\n0\n0 0\n0.5 -0.5\n0.05 -0.05\n";
    for (int k = 0; k < 5; ++k) t += "0 0 0\n0 0 0\n";
    t += "     1\n";
    if (count_line) t += "     2\n";
    const char* waves[2][3] = {{"   0.500000000       0.100000000       2.00000000E-02", "    0.00000000        0.00000000        1.00000000",
                                "   2.50000000E-02"},
                               {"   0.700000000       -1.20000000       1.00000000E-02", "    1.57079637        1.00000000       -4.37113883E-08",
                                "   4.90000000E-02"}};
    for (const auto& w : waves) {
        if (one_line) {
            t += std::string(w[0]) + w[1] + w[2] + "\n";
        } else {
            t += std::string(w[0]) + "\n" + w[1] + "\n" + w[2] + "\n";
        }
    }
    // After the components come further zeros, NWSC among them, and finally FOUT_OPT 2. That last
    // value lands in FOUT_OPT only if the reader consumed exactly the two components.
    return t + "0\n0\n0\n2\n";
}

void derived_417_waves_held(int unit, int& ierr) {
    // Without a count line in the block, this held count is all the reader has to know that two
    // components follow.
    seaway::seaway_definition().NWAVE = 2;  // as the control data of the echo left it
    outfile::ReadDerivedDataEcho(unit, 417, 1, ierr);
}

}  // namespace

// The writer puts the component count before the components; other files list the
// components held straight after ISEA. Either form reads to the same components.
TEST(DerivedData, WaveComponentsWithAndWithoutTheirCountLine) {
    struct Case {
        const char* what;
        bool count_line, one_line;
    };
    const Case cases[] = {
        {"count line, three lines a component (the writer's form)", true, false},
        {"count line, one line a component", true, true},
        {"no count line, three lines a component", false, false},
        {"no count line, one line a component", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        config::control_data() = config::CONTROL_DATA{};
        modules::ycutloads_data().NBCY = 0;
        // FOUT_OPT is cleared first, so the 2 expected afterwards can only come from the block's
        // last line.
        modules::options_data().FOUT_OPT = 0;
        std::string out;
        EXPECT_EQ(read_block(derived_waves(c.count_line, c.one_line), derived_417_waves_held, out), 0);
        EXPECT_EQ(out, "");
        const seaway::SeawayDefinition& sd = seaway::seaway_definition();
        const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
        EXPECT_EQ(sd.ISEA, 1);
        EXPECT_EQ(sd.NWAVE, 2);
        ASSERT_GE(w.FREQW.size(), 2U);
        EXPECT_EQ(w.FREQW[0], 0.5F);
        EXPECT_EQ(w.WAVNUMW[0], 0.025F);
        EXPECT_EQ(w.FREQW[1], 0.7F);
        EXPECT_EQ(w.PHASEW[1], -1.2F);
        EXPECT_EQ(w.HEADW[1], 1.57079637F);
        EXPECT_EQ(w.WAVNUMW[1], 0.049F);
        // The values after the components are where they belong.
        EXPECT_EQ(sd.NWSC, 0);
        EXPECT_EQ(modules::options_data().FOUT_OPT, 2);
    }
}

// A whole file whose derived data block lacks the count line reads as its twin with it.
TEST(DerivedData, FileWithoutTheWaveCountLineReadsAsItsTwin) {
    TempDir dir;
    OutPlan s;
    s.waves = {{0.5F, 0.1F, 1.5F, 180.0F}, {0.8F, 2.0F, 0.5F, 150.0F}};
    write_output_file(dir.file("twin.out"), s);
    std::string text = slurp(dir.file("twin.out"));
    // The generator writes ISEA 1 followed by the count 2. The replace keeps ISEA and drops the
    // count line.
    const std::string with = "!Incident Wave\n     1\n     2\n";
    const std::size_t at = text.find(with);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, with.size(), "!Incident Wave\n     1\n");
    spit(dir.file("nocount.out"), text);

    fresh_state();
    const ReadResult twin = read_file(dir.file("twin.out"));
    ASSERT_EQ(twin.status, 0) << twin.out;
    // A copy, not a reference, because fresh_state and the second read overwrite the shared
    // arrays.
    const seaway::WaveComponentArrays want = seaway::wave_component_arrays();
    // The x position of the CG at step 6 lies after the echo. It shows that the time histories of
    // both files read alike, not just their headers.
    const float want_x = stats::current_record().store.cg_position[5][0];
    fresh_state();
    const ReadResult r = read_file(dir.file("nocount.out"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("ERR"), std::string::npos) << r.out;
    EXPECT_EQ(seaway::seaway_definition().NWAVE, 2);
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    ASSERT_GE(w.FREQW.size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(w.FREQW[k], want.FREQW[k]) << k;
        EXPECT_EQ(w.AMPW0[k], want.AMPW0[k]) << k;
        EXPECT_EQ(w.COSHEADW[k], want.COSHEADW[k]) << k;
        EXPECT_EQ(w.WAVNUMW[k], want.WAVNUMW[k]) << k;
    }
    // Dropping the count line does not shift the history records: the same last step is reached.
    EXPECT_EQ(stats::current_record().store.last_step_read, 20);
    EXPECT_EQ(stats::current_record().store.cg_position[5][0], want_x);
}

}  // namespace zeview::testing

namespace zeview::testing {

TEST(GeometryFileList, FreeParsingArraysReleasesTheFiveArrays) {
    int ierr = -1;
    outfile::fgeomListAlloc(3, ierr);
    ASSERT_EQ(ierr, 0);
    outfile::GeometryFileList& g = outfile::geometry_file_list();
    // NFGEOM is set apart from the allocation, to show that freeing the arrays leaves the count
    // untouched.
    g.NFGEOM = 2;
    ASSERT_EQ(g.allocated, 3);
    outfile::FreeParsingArrays();
    EXPECT_EQ(g.allocated, 0);
    EXPECT_TRUE(g.NCOMPR.empty() && g.SYMINPF.empty() && g.GSHIFT.empty() && g.GORIG.empty() && g.GROT.empty());
    EXPECT_EQ(g.NFGEOM, 2);
    // A second call finds nothing allocated and must leave the list as it is.
    outfile::FreeParsingArrays();  // nothing allocated: nothing to do
    EXPECT_EQ(g.allocated, 0);
}

}  // namespace zeview::testing
