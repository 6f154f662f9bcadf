// Time histories from the unformatted companion file: each layout read back to the values
// of the same run's formatted records, the companion's name, and unusual or damaged files.
//
// The companions in tests/data/outfile were written by tools/gen_companion_files.py
// (scipy's FortranFile) from the records of the formatted twins twin_*.out, which the
// fixture generator wrote; the primary files comp_*.out are the twins' runs with FOUT_OPT
// set. So a companion read must give the store of its twin's formatted read.
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "outfile/reader_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {

namespace {

std::string data(const std::string& name) { return std::string(ZEVIEW_TEST_DATA) + "/outfile/" + name; }

outfile::TimeHistoryStore read_store(const std::string& path, ReadResult* result = nullptr) {
    fresh_state();
    const ReadResult r = read_file(path);
    EXPECT_EQ(r.status, 0) << r.out;
    if (result) *result = r;
    return current_store();
}

// Floats equal within 4 units in the last place; the number of values that are not.
struct Compare {
    int bad = 0;
    std::string first;
    void operator()(float a, float b, const std::string& what) {
        const ::testing::internal::FloatingPoint<float> fa(a), fb(b);
        if (fa.AlmostEquals(fb)) return;
        if (bad++ == 0) first = what + ": " + std::to_string(a) + " vs " + std::to_string(b);
    }
};

// Steps first..last of the two stores agree; without forces the companion's force groups
// are 0.
void expect_same(const outfile::TimeHistoryStore& c, const outfile::TimeHistoryStore& f, int first, int last,
                 bool forces, bool impulsive) {
    Compare eq;
    for (int i = first; i <= last; ++i) {
        const auto ix = static_cast<std::size_t>(i - 1);
        const std::string at = "step " + std::to_string(i);
        eq(c.step_time[ix], f.step_time[ix], at + " time");
        for (int k = 0; k < 6; ++k) {
            if (impulsive) {
                eq(c.impulse_added_mass[ix][k], f.impulse_added_mass[ix][k], at + " added mass");
                eq(c.impulse_damping[ix][k], f.impulse_damping[ix][k], at + " damping");
                continue;
            }
            eq(c.cg_position[ix][k], f.cg_position[ix][k], at + " position");
            eq(c.cg_velocity[ix][k], f.cg_velocity[ix][k], at + " velocity");
            eq(c.cg_acceleration[ix][k], f.cg_acceleration[ix][k], at + " acceleration");
            for (std::size_t g = 0; g < 5; ++g)
                eq(c.force_groups[ix][g][k], forces ? f.force_groups[ix][g][k] : 0.0F, at + " force group");
        }
        if (impulsive) continue;
        for (int k = 1; k <= 6; ++k) {
            for (int j = 1; j <= 2; ++j) {
                eq(c.section_force(j, k, i), f.section_force(j, k, i), at + " section force");
                eq(c.section_moment(j, k, i), f.section_moment(j, k, i), at + " section moment");
            }
        }
        eq(c.rudder_command(1, i), f.rudder_command(1, i), at + " rudder command");
        eq(c.rudder_angle(1, i), f.rudder_angle(1, i), at + " rudder angle");
        eq(c.propeller_rps(1, i), f.propeller_rps(1, i), at + " propeller");
    }
    EXPECT_EQ(eq.bad, 0) << eq.first;
}

}  // namespace

TEST(CompanionFile, EveryLayoutReadsToTheValuesOfItsFormattedTwin) {
    struct Layout {
        const char* primary;
        const char* companion;
        const char* twin;
        bool forces, impulsive;
    };
    const Layout layouts[] = {
        {"comp_fo1.out", "comp_fo1.outu", "twin_forces.out", true, false},
        {"comp_fom1.out", "comp_fom1.outu", "twin_forces.out", true, false},
        {"comp_fo2.out", "comp_fo2.outu", "twin_forces.out", false, false},
        {"comp_fom2.out", "comp_fom2.outu", "twin_forces.out", false, false},
        {"comp_xml.out.XML", "comp_xml.outu.XML", "twin_forces.out", false, false},
        {"comp_imp.out", "comp_imp.outu", "twin_impulsive.out", false, true},
        {"comp_thin.out", "comp_thin.outu", "twin_thinned.out", true, false},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.primary);
        const outfile::TimeHistoryStore twin = read_store(data(l.twin));
        const int nstep = current_store().last_step_read;
        ASSERT_EQ(nstep, 10);
        ReadResult r;
        const outfile::TimeHistoryStore comp = read_store(data(l.primary), &r);
        EXPECT_NE(r.out.find(" Reading ZEMA input data from output file...\n"
                             " Trying to read unformatted output file " + data(l.companion) + "\n"
                             " Reading time history data from " + data(l.companion) + "...\n"
                             " Time steps      1 through     10 read from ZEMA output file \n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(current_store().last_step_read, 10);
        EXPECT_EQ(current_store().first_step, 1);
        expect_same(comp, twin, 1, 10, l.forces, l.impulsive);
        if (!l.impulsive) {
            EXPECT_EQ(comp.force_groups_available, l.forces);
        }
        EXPECT_FALSE(core::is_open(11));
    }
}

TEST(CompanionFile, NameOfTheCompanion) {
    struct Case {
        const char* primary;
        const char* companion;
    };
    const Case cases[] = {
        {"run.out", "run.outu"},          {"run.out.XML", "run.outu.XML"}, {"run.XML", "runu.XML"},
        {"run.out.xml", "run.out.xmlu"}, {"run.out   ", "run.outu"},       {"a.XML.XML", "au.XML"},
    };
    for (const Case& c : cases) EXPECT_EQ(outfile::CompanionFileName(c.primary), c.companion) << c.primary;
}

namespace {

// Four bytes of a companion written anew: the leading length marker of a record, or the
// time word of a header record.
struct Patch {
    int record = -1;  // 0 the version record, 2k - 1 the header of step k, 2k its data; -1 none
    bool time = false;
    std::uint32_t bits = 0;
};

struct Unusual {
    const char* what;
    const char* primary;    // primary file of tests/data/outfile, copied as case.out
    const char* companion;  // companion copied as case.outu ("" none)
    int status;             // of the read
    const char* out;        // a part of the console text, "@" standing for the companion's path
    int first, last;        // steps read (last step read); 0 0: nothing to compare
    Patch patch{};          // made in the copy of the companion
};

std::string expand(std::string text, const std::string& name) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + name.size()))
        text.replace(at, 1, name);
    return text;
}

}  // namespace

TEST(CompanionFile, UnusualAndDamagedCompanions) {
    const Unusual cases[] = {
        {"no companion", "comp_fo1.out", "", 1, " Reading ZEMA input data from output file...\nERROR opening unformatted output file @\n",
         0, 0},
        {"version 0", "comp_fo1.out", "version_zero.outu", 1,
         " Trying to read unformatted output file @\nERROR parsing unformatted output file @\n", 0, 0},
        {"negative version", "comp_fo1.out", "version_negative.outu", 1, "\nERROR parsing unformatted output file @\n",
         0, 0},
        {"version record alone", "comp_fo1.out", "version_only.outu", 1,
         " Trying to read unformatted output file @\n"
         " ERR487 - The ZEMA file contains no steps.\n"
         "          Reading as geometry only (NSTEP=0) run\n"
         " \n Specified ZEMA file is for a geometry only (NSTEP=0) run\n",
         0, 0},
        {"other version", "comp_fo1.out", "version_other.outu", 0,
         " Trying to read unformatted output file @\n"
         " WARNING: version number mismatch between formatted and unformated files:\n"
         "   formatted   (.out)  file: 417\n"
         "   unformatted (.outu) file: 416\n"
         " Trying to read file anyway...\n"
         " Reading time history data from @...\n",
         1, 10},
        {"first index 0", "comp_fo1.out", "first_index_zero.outu", 0,
         " Trying to read unformatted output file @\nWRN??? Invalid step index in output file\n"
         " Reading time history data from @...\n",
         1, 10},
        {"first index beyond the steps", "comp_fo1.out", "first_index_beyond.outu", 0,
         "WRN??? Invalid step index in output file\n", 1, 10},
        {"later indices wrong", "comp_fo1.out", "later_indices_wrong.outu", 0,
         " Time steps      1 through     10 read from ZEMA output file \n", 1, 10},
        {"later part of a run", "comp_fo1.out", "part_from_5.outu", 0,
         " Time steps      5 through     10 read from ZEMA output file \n", 5, 10},
        {"ends after step 7", "comp_fo1.out", "ends_after_7.outu", 0,
         " WRN417 - Unexpected file end after time step      7\n", 1, 7},
        {"cut inside step 8", "comp_fo1.out", "cut_in_8.outu", 0,
         " WRN416 - Error reading file after time step      7\n", 1, 7},
        {"short record at step 6", "comp_fo1.out", "short_record_6.outu", 0,
         " WRN416 - Error reading file after time step      5\n", 1, 5},
        {"short first record", "comp_fo1.out", "short_record_1.outu", 1,
         " ERR416 - Error reading file before any time steps were read\n", 0, 0},
        {"records longer than read", "comp_fo1.out", "long_records.outu", 0,
         " Time steps      1 through     10 read from ZEMA output file \n", 1, 10},
        // A length marker past the end of the file is a damaged record, found before anything
        // is allocated for it; so is a header whose time is NaN or infinite.
        {"flipped marker of the version record", "comp_fo1.out", "comp_fo1.outu", 1,
         " Trying to read unformatted output file @\nERROR parsing unformatted output file @\n", 0, 0,
         {0, false, 0x7fffffffu}},
        {"flipped marker of the data of step 6", "comp_fo1.out", "comp_fo1.outu", 0,
         " WRN416 - Error reading file after time step      5\n", 1, 5, {12, false, 0x7fffffffu}},
        {"flipped marker of the header of step 4", "comp_fo1.out", "comp_fo1.outu", 0,
         " WRN416 - Error reading file after time step      3\n", 1, 3, {7, false, 0x7fffffffu}},
        {"NaN time of step 4", "comp_fo1.out", "comp_fo1.outu", 0,
         " WRN416 - Error reading file after time step      3\n", 1, 3, {7, true, 0x7fc00000u}},
        {"infinite time of step 9", "comp_fo1.out", "comp_fo1.outu", 0,
         " WRN416 - Error reading file after time step      8\n", 1, 8, {17, true, 0xff800000u}},
        {"NaN time of the first step", "comp_fo1.out", "comp_fo1.outu", 1,
         " Trying to read unformatted output file @\n"
         " ERR487 - The ZEMA file contains no steps.\n"
         "          Reading as geometry only (NSTEP=0) run\n",
         0, 0, {1, true, 0x7fc00000u}},
    };
    const outfile::TimeHistoryStore twin = read_store(data("twin_forces.out"));
    for (const Unusual& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::filesystem::copy_file(data(c.primary), dir.file("case.out"));
        if (*c.companion) {
            std::string bytes = slurp(data(c.companion));
            if (c.patch.record >= 0) {
                const std::vector<std::size_t> starts = record_starts(bytes);
                ASSERT_LT(static_cast<std::size_t>(c.patch.record), starts.size());
                std::memcpy(bytes.data() + starts[static_cast<std::size_t>(c.patch.record)] + (c.patch.time ? 8 : 0),
                            &c.patch.bits, 4);
            }
            spit(dir.file("case.outu"), bytes);
        }
        fresh_state();
        const ReadResult r = read_file(dir.file("case.out"));
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(expand(c.out, dir.file("case.outu"))), std::string::npos) << r.out;
        EXPECT_FALSE(core::is_open(11));
        if (c.last == 0) continue;
        EXPECT_EQ(current_store().first_step_read, c.first);
        EXPECT_EQ(current_store().last_step_read, c.last);
        const outfile::TimeHistoryStore& st = current_store();
        expect_same(st, twin, c.first, c.last, true, false);
        for (int i = 1; i < c.first; ++i) EXPECT_EQ(st.cg_position[static_cast<std::size_t>(i - 1)], outfile::Vec6{});
    }
}

// The flag of the force groups follows the layout even when the first data record fails.
TEST(CompanionFile, ForceGroupFlagWhenTheFirstRecordFails) {
    const std::pair<const char*, bool> cases[] = {{"short_record_1.outu", true}, {"short_record_1_noforces.outu", false}};
    const char* primaries[] = {"comp_fo1.out", "comp_fo2.out"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(cases[k].first);
        TempDir dir;
        std::filesystem::copy_file(data(primaries[k]), dir.file("case.out"));
        std::filesystem::copy_file(data(cases[k].first), dir.file("case.outu"));
        fresh_state();
        const ReadResult r = read_file(dir.file("case.out"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(" ERR416 - Error reading file before any time steps were read\n"), std::string::npos)
            << r.out;
        EXPECT_EQ(current_store().NSTEP, 0);  // nothing is loaded
        // The store the reader filled, read again by the reader alone.
        fresh_state();
        outfile::TimeHistoryStore st;
        const ReaderResult alone = read_with_reader(dir.file("case.out"), outfile::PreviousRecord{}, st, -1);
        EXPECT_EQ(alone.status, 1);
        EXPECT_FALSE(alone.histories);
        EXPECT_EQ(st.force_groups_available, cases[k].second);
    }
}

// A primary file labelled QUIVERAN (version 407) never warns about the companion's version.
TEST(CompanionFile, QuiveranFilesDoNotCompareVersions) {
    TempDir dir;
    std::string text = slurp(data("comp_fo1.out"));
    const std::string label = "VERSION   : 4.1.7 / April 28, 2022";
    const std::size_t at = text.find(label);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, label.size(), "VERSION   : 4.1.7 QUIVERAN");
    spit(dir.file("case.out"), text);
    std::filesystem::copy_file(data("comp_fo1.outu"), dir.file("case.outu"));
    fresh_state();
    const ReadResult r = read_file(dir.file("case.out"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Output file is labeled ZEMA-QUIVERAN version   417\n"), std::string::npos);
    EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
}

// Two ships with a companion file: the case was never programmed, the run ends at its
// first step.
TEST(CompanionFile, TwoShipsEndTheRun) {
    TempDir dir;
    OutPlan s;
    s.nship = 2;
    s.fout_opt = 1;
    write_output_file(dir.file("two.out"), s);
    std::filesystem::copy_file(data("comp_fo1.outu"), dir.file("two.outu"));
    fresh_state();
    const StopResult r = read_to_stop(dir.file("two.out"), 1);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" LOGIC ERROR in ReadOutputFile: FOUT_OPT other than 0 with more than one ship "
                         "has not been programmed\n"),
              std::string::npos)
        << r.out;
    fresh_state();
}

// A companion of several megabytes, read in blocks: its steps equal those of the formatted
// twin written from the same values, across the blocks' bounds, and a damaged record in a
// later block ends the read at the step before it as in the first.
TEST(CompanionFile, LongCompanionReadAcrossItsBlocks) {
    TempDir dir;
    const OutPlan s = long_plan(9000);  // 272 bytes a step: about 2.4 MB
    write_output_file(dir.file("twin.out"), s);
    OutPlan c = s;
    c.fout_opt = 1;
    write_output_file(dir.file("long.out"), c);
    std::string bytes = long_companion_bytes(s);
    ASSERT_GT(bytes.size(), std::size_t{2} << 20);
    const outfile::TimeHistoryStore twin = read_store(dir.file("twin.out"));
    ASSERT_EQ(twin.last_step_read, s.nstep);

    spit(dir.file("long.outu"), bytes);
    const outfile::TimeHistoryStore whole = read_store(dir.file("long.out"));
    ASSERT_EQ(whole.last_step_read, s.nstep);
    expect_same(whole, twin, 1, s.nstep, true, false);

    // The leading marker of the data record of step 8000 (beyond 2 MB) made too long.
    const std::vector<std::size_t> starts = record_starts(bytes);
    const std::uint32_t flipped = 0x7fffffffU;
    std::memcpy(bytes.data() + starts[2 * 8000], &flipped, 4);
    spit(dir.file("long.outu"), bytes);
    ReadResult r;
    const outfile::TimeHistoryStore cut = read_store(dir.file("long.out"), &r);
    EXPECT_NE(r.out.find(" WRN416 - Error reading file after time step   7999\n"), std::string::npos) << r.out;
    ASSERT_EQ(cut.last_step_read, 7999);
    expect_same(cut, twin, 1, 7999, true, false);
}

}  // namespace zeview::testing
