// The impulse-response section of IRF runs: blocks by the texts of their header lines,
// ship, heading and section numbers from those lines, points up to each kind's capacity,
// the three matrices, and the refusals.
//
// Expected values: the generator's analytic() of each block and ship (output units) at the
// point's time; times (j-1) DTH sqrt(g/L) with g = 9.80665 m/s^2, L = 100 m; headings in
// degrees over 57.295776; element (i, j) of matrix m is analytic(Qty::AIJ, m, i, j, 0.5).
#include <cmath>

#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

namespace {

constexpr double DTH = 0.5;
const double TS = std::sqrt(9.80665 / 100.0);

// An IRF run of `nship` ships planned for 4 steps, with these blocks.
OutPlan irf_run(int nship, std::vector<IrfBlockPlan> blocks) {
    OutPlan s;
    s.motype = 1;
    s.mixed = 2;
    s.nship = nship;
    s.nstep = 4;
    s.dth = static_cast<float>(DTH);
    s.per_line = 4;  // the six forces over two lines
    s.irf = std::move(blocks);
    return s;
}

// Header line of a block: 16 columns before the label.
IrfBlockPlan block(const std::string& label, int points) { return {"!IRF calculation" + label, points}; }

std::string label80(const std::string& label) {
    std::string l = label;
    l.resize(80, ' ');
    return l;
}

struct Expect {
    int kind;
    int npts;       // -1: no points (unrecognised block, matrices)
    int ship;
    double heading; // degrees, diffraction blocks
    int sec1, sec2; // air-cushion blocks
};

void expect_points(const outfile::IrfBlock& b, int block_no, int nship, bool fk) {
    for (int s = 1; s <= nship; ++s) {
        for (int j = 1; j <= b.npts; ++j) {
            const double t = (j - 1) * DTH;
            const auto js = static_cast<std::size_t>(j - 1);
            EXPECT_NEAR(b.time[js], t * TS, 1e-6);
            for (int c = 1; c <= 6; ++c) {
                EXPECT_NEAR(b.force[static_cast<std::size_t>(s - 1)][js][c - 1], analytic(Qty::IRF, s, block_no, c, t),
                            0.5) << "block " << block_no << " ship " << s << " point " << j << " mode " << c;
                if (fk) {
                    EXPECT_NEAR(b.force_fk[static_cast<std::size_t>(s - 1)][js][c - 1],
                                analytic(Qty::IRFFK, s, block_no, c, t), 0.5);
                }
            }
        }
    }
}

void expect_matrices(int nship) {
    const outfile::TimeHistoryStore& st = current_store();
    ASSERT_TRUE(st.irf_matrices_read);
    const int n = 6 * nship;
    const outfile::IrfMatrix* m[] = {&st.irf_added_mass, &st.irf_damping, &st.irf_stiffness};
    for (int k = 1; k <= 3; ++k) {
        ASSERT_EQ(m[k - 1]->n, n);
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i)
                ASSERT_NEAR((*m[k - 1])(i, j), analytic(Qty::AIJ, k, i, j, 0.5), 1.0) << k << " " << i << " " << j;
    }
}

}  // namespace

// One ship, capacity 4 points for radiation and air-cushion blocks, 8 for the steady and
// head-seas blocks, 16 for the first two following-seas blocks.
TEST(IrfSection, BlocksOfOneShip) {
    fresh_state();
    TempDir dir;
    const std::vector<IrfBlockPlan> blocks{
        block(" steady forward speed potential", 6),
        block(" radiation in heave, ship 1", 4),
        block(" radiation in pitch, ship 1", 6),          // more points than it may hold
        block(" diffraction head seas, beta 180.0", 3),
        block(" diffraction follow 2, beta 150.0", 5),
        block(" diffraction follow 3", 2),                // no heading of its own
        block(" something else entirely", 2),             // not recognised
        block(" air cushion pressure section 2 of 3", 4),
        block(" added mass and damping", 1),
    };
    write_output_file(dir.file("irf.out"), irf_run(1, blocks));
    const ReadResult r = read_file(dir.file("irf.out"));
    ASSERT_EQ(r.status, 0) << r.out;

    auto lbl = [&](int k) { return label80(blocks[static_cast<std::size_t>(k - 1)].header.substr(16)); };
    EXPECT_NE(r.out.find(" Reading IRF output from " + dir.file("irf.out") + "...\n"
                         "    1 - " + lbl(1) + "    6 steps\n"
                         "    2 - " + lbl(2) + "    4 steps\n"
                         "    3 - " + lbl(3) + "    4 steps\n"
                         "    4 - " + lbl(4) + "    3 steps\n"
                         "    5 - " + lbl(5) + "    5 steps\n"
                         "    6 - " + lbl(6) + "    2 steps\n"
                         " ERR489 - Unrecognized IRF :" + lbl(7) + "\n"
                         "    8 - " + lbl(8) + "    4 steps\n"
                         "    9 - " + lbl(9) + "    1 step (with aij, etc.)\n"),
              std::string::npos)
        << r.out;
    // The derived data's comment lines ("!Ship mass ...") are no blocks.
    EXPECT_EQ(r.out.find("ERR489"), r.out.rfind("ERR489"));

    const outfile::TimeHistoryStore& st = current_store();
    const Expect want[] = {
        {0, 6, 1, 0, 0, 0},  {3, 4, 1, 0, 0, 0},   {5, 4, 1, 0, 0, 0},  {7, 3, 1, 180.0, 0, 0}, {9, 5, 1, 150.0, 0, 0},
        {10, 2, 1, 0.0, 0, 0}, {-1, -1, 1, 0, 0, 0}, {12, 4, 1, 0, 2, 3}, {11, -1, 1, 0, 0, 0},
    };
    ASSERT_EQ(st.irf_count, 9);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const Expect& e = want[k - 1];
        const auto ix = static_cast<std::size_t>(k - 1);
        EXPECT_EQ(st.irf_kind[ix], e.kind);
        EXPECT_EQ(st.irf_ship[ix], e.ship);
        if (e.kind >= 7 && e.kind <= 10) {
            EXPECT_NEAR(st.irf_heading[ix], e.heading / 57.295776, 1e-6);
        }
        if (e.kind == 12) {
            EXPECT_EQ(st.irf_section[ix], (std::array<int, 2>{e.sec1, e.sec2}));
        }
        if (e.npts < 0) continue;
        EXPECT_EQ(st.irf_blocks[ix].npts, e.npts);
        expect_points(st.irf_blocks[ix], k, 1, e.kind >= 7 && e.kind <= 10);
    }
    EXPECT_EQ(st.irf_blocks[0].capacity, 8);
    EXPECT_EQ(st.irf_blocks[2].capacity, 4);
    EXPECT_EQ(st.irf_blocks[4].capacity, 16);
    EXPECT_TRUE(st.irf_blocks[0].force_fk.empty());
    expect_matrices(1);
    // The motion holds the start position and velocity; the file is an IRF file.
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_TRUE(h.irf_file);
    EXPECT_EQ(st.cg_position.size(), 1U);
    EXPECT_EQ(st.cg_position[0][2], h.PSTART[0][2]);
    EXPECT_FALSE(core::is_open(11));
    EXPECT_EQ(stats::record_list().nrec, 0);

    // The plottable records the blocks give (diffraction blocks with their Froude-Krylov
    // part): headings in F7.2, section numbers in I2.
    const plots::IrfRecordNames& rn = plots::irf_record_names();
    const std::pair<int, const char*> records[] = {
        {1, "Steady forward speed potential"},   {2, "Radiation IRF in Heave"},
        {3, "Radiation IRF in Pitch"},           {4, "Diffraction IRF - Beta 180.00"},
        {-4, "Froude-Krylov IRF - Beta 180.00"}, {5, "Diffraction IRF 2 - Beta 150.00"},
        {-5, "Froude-Krylov IRF 2 - Beta 150.00"}, {6, "Diffraction IRF 3 - Beta   0.00"},
        {-6, "Froude-Krylov IRF 3 - Beta   0.00"}, {8, "Air cushion pressure IRF - section 2 of 3"},
    };
    ASSERT_EQ(rn.irf_count, 10);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(rn.irf_index[k], records[k].first);
        std::string name = rn.irf_names[k];
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_EQ(name, records[k].second);
    }
}

// Two ships: each point holds a time record and the forces of each ship in turn; the ship
// of a radiation block comes from its header line.
TEST(IrfSection, BlocksOfTwoShipsAndShipIndices) {
    fresh_state();
    TempDir dir;
    const std::vector<IrfBlockPlan> blocks{
        block(" radiation in sway for ship 2", 3),
        block(" radiation in roll for ship 3", 1),        // beyond the ships of the run
        block(" radiation in yaw of the second ship", 1), // "ship" without a number
        block(" radiation in surge", 2),                  // no "ship": ship 1
        block(" diffraction follow 1, beta 30", 2),
        block(" added mass and damping", 1),
    };
    write_output_file(dir.file("irf2.out"), irf_run(2, blocks));
    const ReadResult r = read_file(dir.file("irf2.out"), 1);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string roll = "!IRF calculation radiation in roll for ship 3";
    const std::string yaw = "!IRF calculation radiation in yaw of the second ship";
    EXPECT_NE(r.out.find(" ERR??? - Ship index of IRF label is not between 1 and  2; ship 1 is taken:\n" + roll + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("LOGIC ERROR parsing ship index from IRF label:\n" + yaw + "\n"), std::string::npos);
    const outfile::TimeHistoryStore& st = current_store();
    ASSERT_EQ(st.irf_count, 6);
    const int ships[] = {2, 1, 1, 1, 1, 1};
    const int npts[] = {3, 1, 1, 2, 2};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(st.irf_ship[static_cast<std::size_t>(k - 1)], ships[k - 1]);
        EXPECT_EQ(st.irf_blocks[static_cast<std::size_t>(k - 1)].npts, npts[k - 1]);
        expect_points(st.irf_blocks[static_cast<std::size_t>(k - 1)], k, 2, k == 5);
    }
    EXPECT_NEAR(st.irf_heading[4], 0.5235988, 1e-6);  // 30 / 57.295776
    expect_matrices(2);
}

TEST(IrfSection, AddedMassAloneAndRefusals) {
    struct Case {
        const char* what;
        std::vector<IrfBlockPlan> blocks;
        int status;
        const char* out;  // a part of the console text
    };
    const Case cases[] = {
        {"matrices alone", {block(" added mass", 1)}, 0, "    1 -  added mass"},
        {"matrices missing", {block(" added mass", 0)}, 1,
         " step (no aij, etc.)\n"
         " WRN491 - IRF output file did not contain frequency independent added\n"
         "          mass and damping coefficients, so there is nothing to\n"
         "          process for the added mass IRF\n"},
        {"matrices missing after a block", {block(" radiation in surge", 2), block(" added mass", 0)}, 0,
         " step (no aij, etc.)\n"},
        {"no block", {}, 1,
         " ERR490 - No IRF calculations found - The ZEMA output file may ...\n"
         "     ... be from an older version of ZEMA,\n"
         "     ... not have had to compute any IRF's  (i.e. all were up to date),\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        TempDir dir;
        write_output_file(dir.file("irf.out"), irf_run(1, c.blocks));
        const ReadResult r = read_file(dir.file("irf.out"));
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_FALSE(core::is_open(11));
    }
}

// A damaged step count in the echo is refused before the plot tables are made for it.
TEST(IrfSection, ADamagedStepCountIsRefused) {
    fresh_state();
    TempDir dir;
    const std::string path = dir.file("irf.out");
    write_output_file(path, irf_run(1, {block(" radiation in surge", 2), block(" added mass", 1)}));
    // The step count of the echo, widened past what the writer's field holds.
    std::vector<std::string> lines;
    std::string line;
    core::open(31, core::OpenRequest{.file = path, .status = core::FileStatus::Old});
    while (core::read_line(31, line) == core::IO_OK) lines.push_back(line);
    core::close(31);
    bool edited = false;
    for (std::size_t i = 0; i + 1 < lines.size() && !edited; ++i) {
        if (lines[i].starts_with("!14 ")) {
            lines[i + 1] = "   0.00000   999999999  0.500000         0";
            edited = true;
        }
    }
    ASSERT_TRUE(edited);
    core::open(31, core::OpenRequest{.file = path, .status = core::FileStatus::Replace});
    for (const std::string& l : lines) core::write_line(31, l);
    core::close(31);
    const ReadResult r = read_file(path);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(" ERR??? - Not enough memory for the time histories of  999999999 steps\n"), std::string::npos)
        << r.out;
    EXPECT_FALSE(core::is_open(11));
}

// Without the line that ends the echo the section cannot be found: the run ends.
TEST(IrfSection, MissingEchoEndEndsTheRun) {
    TempDir dir;
    const std::string path = dir.file("irf.out");
    write_output_file(path, irf_run(1, {block(" radiation in surge", 2)}));
    std::string text = slurp(path);
    const std::size_t at = text.find(" END OF INPUT FILE ECHO");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 23, " END OF THE INPUT");
    spit(path, text);
    fresh_state();
    const StopResult r = read_to_stop(path);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" LOGIC ERROR parsing output file header\n"), std::string::npos) << r.out;
    fresh_state();
}

}  // namespace zeview::testing
