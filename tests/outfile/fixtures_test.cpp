// The committed fixtures of tests/data/outfile are the generator's output for the plans
// below (set ZEVIEW_REGEN_FIXTURES=1 to write them anew), and the program reads them as
// a user runs it: `zeview file`, then 0 at the main menu.
#include <cstdlib>
#include <filesystem>

#include "modules/options.hpp"

#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"

namespace zeview::testing {

namespace {

struct Fixture {
    const char* name;
    OutPlan desc;
};

std::vector<Fixture> fixtures() {
    OutPlan base;
    base.nstep = 20;
    base.nbca = 2;
    base.ivm = 1;
    base.itm = 1;
    base.nbcy = 1;
    base.ivmy = 1;
    std::vector<Fixture> f;
    f.push_back({"run.out", base});
    OutPlan cut = base;
    cut.cut_inside = 12;  // the file ends inside step 12
    f.push_back({"truncated.out", cut});
    OutPlan bad = base;
    bad.garbage_at = 7;   // a value of step 7 is no number
    f.push_back({"corrupt.out", bad});
    OutPlan back = base;
    back.time_back_at = 15;
    f.push_back({"backwards.out", back});
    OutPlan two = base;
    two.nship = 2;
    two.nstep = 10;
    f.push_back({"two_ships.out", two});
    OutPlan head = base;
    head.delimiters = false;
    f.push_back({"no_echo.out", head});

    // An impulse-response run: one block of each family and the matrices.
    OutPlan irf;
    irf.motype = 1;
    irf.mixed = 2;
    irf.nstep = 3;
    irf.irf = {{"!IRF calculation radiation in heave, ship 1", 3},
               {"!IRF calculation diffraction follow 1, beta 135.0", 4},
               {"!IRF calculation air cushion pressure section 1 of 2", 2},
               {"!IRF calculation added mass and damping", 1}};
    f.push_back({"irf.out", irf});

    // Runs whose histories are in the unformatted companion file (written by
    // tools/gen_companion_files.py from the records of the formatted twins "twin_*").
    OutPlan twin;
    twin.nstep = 10;
    twin.nbca = 2;
    twin.ivm = 1;
    twin.itm = 1;
    twin.nbcy = 2;
    twin.ivmy = 1;
    twin.itmy = 1;
    f.push_back({"twin_forces.out", twin});
    for (const auto& [name, opt] : {std::pair{"comp_fo1.out", 1}, {"comp_fom1.out", -1}, {"comp_fo2.out", 2},
                                    {"comp_fom2.out", -2}, {"comp_xml.out.XML", 2}}) {
        OutPlan c = twin;
        c.fout_opt = opt;
        f.push_back({name, c});
    }
    OutPlan imp;
    imp.motype = 1;
    imp.nstep = 10;
    f.push_back({"twin_impulsive.out", imp});
    imp.fout_opt = 1;
    f.push_back({"comp_imp.out", imp});
    OutPlan thin = twin;
    thin.nstep = 20;
    thin.fout_step = 2;
    f.push_back({"twin_thinned.out", thin});
    thin.fout_opt = 1;
    f.push_back({"comp_thin.out", thin});

    // A Bretschneider seaway with a JONSWAP band of 6 frequencies whose phases come from the
    // long phase table, by phase option 1 (realisation 1005) and 3 (realisation 169).
    struct PhaseBand {
        const char* name;
        int option, realisation;
    };
    for (const PhaseBand& pb : {PhaseBand{"phase_opt1.out", 1, 1005}, PhaseBand{"phase_opt3.out", 3, 169}}) {
        const int option = pb.option, realisation = pb.realisation;
        OutPlan sea = spectral_plan(30);
        sea.input_modules = [option, realisation] {
            modules::options_data().SPEC_PHASEOPTION = option;
            added_jonswap_band(realisation);
        };
        f.push_back({pb.name, sea});
    }
    return f;
}

std::string data(const char* name) { return std::string(ZEVIEW_TEST_DATA) + "/outfile/" + name; }

}  // namespace

TEST(Fixtures, CommittedFilesAreTheGeneratorsOutput) {
    const bool regen = std::getenv("ZEVIEW_REGEN_FIXTURES") != nullptr;
    TempDir dir;
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        const std::string path = regen ? data(f.name) : dir.file(f.name);
        if (regen) std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        write_output_file(path, f.desc);
        EXPECT_EQ(slurp(path), slurp(data(f.name)));
    }
}

struct ProcessCase {
    const char* file;
    int code;
    const char* expect;  // text the console must show
};

TEST(Program, ReadsAFileReachesTheMenuAndEnds) {
    const ProcessCase cases[] = {
        {"run.out", 0, " Time steps      1 through     20 read from ZEMA output file \n"},
        {"truncated.out", 0,
         " WRN417 - Unexpected file end after time step     11\n"
         "          Additional steps will not be available\n"},
        {"corrupt.out", 0,
         " WRN416 - Error reading file after time step      6\n"
         "          Additional steps will be not be available\n"},
        // 6.5 s and 6.375 s times sqrt(9.80665/100) = 0.3131557: 2.03551 and 1.99637.
        {"backwards.out", 0,
         " ERR408 - Time step not ascending in ZEMA output file:\n"
         "   time=   2.0355     at step     14\n"
         "   time=   1.9964     at step     15\n"
         "          Additional steps will not be available\n"},
        {"no_echo.out", 1, " ERR407 - Input echo section delimiters not found while reading\n"},
        {"irf.out", 0, "    4 -  added mass and damping"},
        {"comp_fo1.out", 0, " Trying to read unformatted output file "},
    };
    for (const ProcessCase& c : cases) {
        SCOPED_TRACE(c.file);
        const RunResult r = run_zeview({data(c.file)}, "\n0\n");
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
        if (c.code == 0) {
            EXPECT_NE(r.out.find("Hit RETURN to continue..."), std::string::npos);
            EXPECT_NE(r.out.find("Select option=>"), std::string::npos);
        }
    }
}

TEST(Program, ZeroAtTheMenuEndsWithZero) {
    const RunResult r = run_zeview({data("run.out")}, "\n0\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find(" Sectional loads computed at    2 X=const cut plane(s):\n"
                         "   Vertical Shear Force and Bending Moment\n"
                         "   Compression Force and Torsional Moment\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Sectional loads computed at    1 Y=const cut plane(s):\n"
                         "   Vertical Shear Force and Bending Moment\n"),
              std::string::npos);
}

}  // namespace zeview::testing
