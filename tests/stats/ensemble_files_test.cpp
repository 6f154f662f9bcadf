// Generated output files read as the program reads them: realisations of one case form an
// ensemble, another case starts the list afresh, each record keeps its own histories, and
// the command line's -ensemble and -restart decide with the record count whether several
// files are accepted.
#include <algorithm>

#include "outfile/reader_fixture.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"
#include "stats/test_util.hpp"

namespace zeview::testing {

namespace {

// One case, two linear wave components; realisation k shifts the phases and the start
// time (so that the histories differ too), and the second one runs 16 steps, not 12.
OutPlan ensemble_realisation(int k) {
    OutPlan s;
    s.nstep = k == 1 ? 16 : 12;
    s.tinit = 0.25F * static_cast<float>(k);
    s.nbca = 2;
    s.ivm = 1;
    s.nbcy = 1;
    s.ihmy = 1;
    const float p = 0.7F * static_cast<float>(k);
    s.waves = {{0.6F, 0.3F + p, 1.5F, 180.0F}, {0.8F, 1.1F + 2.0F * p, 0.7F, 170.0F}};
    return s;
}

// The files of a test: r0, r1, r2 realisations of one case; x3 the same seaway with a
// third X cut; fast the same with another speed.
struct Files {
    TempDir dir;
    Files() {
        for (int k = 0; k < 3; ++k) write_output_file(path("r" + std::to_string(k)), ensemble_realisation(k));
        OutPlan x3 = ensemble_realisation(1);
        x3.nbca = 3;
        write_output_file(path("x3"), x3);
        OutPlan fast = ensemble_realisation(1);
        fast.uship = 6.0F;
        write_output_file(path("fast"), fast);
    }
    std::string path(const std::string& name) const { return dir.file((name + ".out").c_str()); }
};

ReadResult read_mode(const std::string& path, int mode) {
    ReadResult r;
    core::UnitCapture cap(6);
    shell::LoadOutputFile(path, 0, 0.0F, -1, mode, r.status);
    r.out = cap.text();
    return r;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The histories of the current record over steps 1..n, for comparing one record with another.
struct Histories {
    std::vector<float> time;
    std::vector<outfile::Vec6> pos, vel, acc;
    std::vector<outfile::ForceGroups> groups;
    std::vector<float> cuts;
    std::vector<outfile::Vec6> unsteady, vel_ship, vel_global, acc_global, manoeuvring;
    std::vector<outfile::ForceGroups> groups_ship;
    bool operator==(const Histories&) const = default;
};

Histories snapshot() {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const auto n = static_cast<std::size_t>(st.last_step_read);
    Histories h;
    h.time.assign(st.step_time.begin(), st.step_time.begin() + static_cast<std::ptrdiff_t>(n));
    h.pos.assign(st.cg_position.begin(), st.cg_position.begin() + static_cast<std::ptrdiff_t>(n));
    h.vel.assign(st.cg_velocity.begin(), st.cg_velocity.begin() + static_cast<std::ptrdiff_t>(n));
    h.acc.assign(st.cg_acceleration.begin(), st.cg_acceleration.begin() + static_cast<std::ptrdiff_t>(n));
    h.groups.assign(st.force_groups.begin(), st.force_groups.begin() + static_cast<std::ptrdiff_t>(n));
    const outfile::DerivedHistories& dh = stats::Derived(stats::current_record());
    const auto steps = [n](const auto& v) { return std::vector(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n)); };
    h.unsteady = steps(dh.unsteady_motion);
    h.vel_ship = steps(dh.velocity_ship);
    h.vel_global = steps(dh.velocity_global);
    h.acc_global = steps(dh.acceleration_global);
    h.manoeuvring = steps(dh.maneuvering);
    h.groups_ship = steps(dh.force_groups_ship);
    for (int s = 1; s <= static_cast<int>(n); ++s) {
        for (int j = 1; j <= 2; ++j) h.cuts.push_back(st.section_force(j, 1, s)), h.cuts.push_back(st.section_moment(j, 1, s));
        h.cuts.push_back(st.section_force(1, 5, s));
        h.cuts.push_back(st.section_moment(1, 5, s));
    }
    return h;
}

}  // namespace

class EnsembleFiles : public ::testing::Test {
protected:
    void SetUp() override { fresh_state(); }
    void TearDown() override { fresh_state(); }
};

TEST_F(EnsembleFiles, ThreeRealisationsWithTheEnsembleSwitchFormOneEnsemble) {
    const Files files;
    const std::string verdicts[] = {"", kAssumed, kAssumed};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ReadResult r = read_mode(files.path("r" + std::to_string(k)), 1);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count(r.out, "Case "), k == 0 ? 0U : 1U);
        if (k > 0) {
            EXPECT_NE(r.out.find(verdicts[k]), std::string::npos) << r.out;
        }
        EXPECT_EQ(stats::record_list().nrec, k + 1);
        EXPECT_EQ(stats::record_list().currec, k + 1);
    }
    // A different case (a third X cut) starts the list afresh.
    const ReadResult x = read_mode(files.path("x3"), 1);
    EXPECT_NE(x.out.find(kCannot), std::string::npos) << x.out;
    EXPECT_EQ(stats::record_list().nrec, 1);
}

TEST_F(EnsembleFiles, OrdinaryMatchingDecidesFromSpeedAndPhases) {
    const Files files;
    EXPECT_EQ(count(read_mode(files.path("r0"), 3).out, "Case "), 0U);
    EXPECT_NE(read_mode(files.path("r1"), 3).out.find(kNew), std::string::npos);
    EXPECT_NE(read_mode(files.path("r2"), 3).out.find(kNew), std::string::npos);
    EXPECT_EQ(stats::record_list().nrec, 3);
    EXPECT_NE(read_mode(files.path("fast"), 3).out.find(kNoMatch), std::string::npos);
    EXPECT_EQ(stats::record_list().nrec, 1);
    EXPECT_NE(read_mode(files.path("fast"), 3).out.find(kIdentical), std::string::npos);
    EXPECT_EQ(stats::record_list().nrec, 1);
}

TEST_F(EnsembleFiles, EachRecordKeepsItsOwnHistories) {
    const Files files;
    std::vector<Histories> read;
    std::vector<std::vector<float>> phases;
    for (int k = 0; k < 3; ++k) {
        read_mode(files.path("r" + std::to_string(k)), 1);
        read.push_back(snapshot());
        // The record keeps the phases of the seaway it was read with.
        const std::vector<float>& p = seaway::wave_component_arrays().PHASEW;
        const auto nwave = static_cast<std::ptrdiff_t>(seaway::seaway_definition().NWAVE);
        ASSERT_GE(std::ssize(p), nwave);
        EXPECT_EQ(stats::current_record().phasew, std::vector<float>(p.begin(), p.begin() + nwave));
        phases.push_back(stats::current_record().phasew);
    }
    EXPECT_FALSE(read[0] == read[2]);
    EXPECT_NE(phases[0], phases[2]);
    // The plot's work arrays were allocated for the 12 steps of the last file; the second
    // record's 16 steps need more, once.
    bool grown = false;
    for (const int k : {1, 2, 3, 2, 1, 3}) {
        SCOPED_TRACE("record " + std::to_string(k));
        core::UnitCapture cap(6);
        stats::SelectRecord(k);
        EXPECT_EQ(cap.text(), k == 2 && !grown ? "Reallocating: alloc_nstep=    12 nstep0=    16\n" : "");
        grown = grown || k == 2;
        EXPECT_TRUE(snapshot() == read[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(stats::current_record().store.NSTEP, k == 2 ? 16 : 12);
        EXPECT_EQ(stats::current_record().phasew, phases[static_cast<std::size_t>(k - 1)]);
        EXPECT_NE(stats::current_record().label.find("/r" + std::to_string(k - 1) + ".out"), std::string::npos);
    }
}

TEST_F(EnsembleFiles, TheCommandLineCountsTheRecords) {
    const Files files;
    const std::string err411_ensemble =
        "ERR411 - Multiple output files were specified on the command line but\n"
        "         they could not be read as different realizations of the same\n"
        "         configuration and conditions.\n";
    const std::string err411 =
        "ERR411 - Multiple output files were specified on the command line but\n"
        "         they do not seem to be for different realizations of the same\n"
        "         configuration and conditions.\n"
        "         Use the -ensemble flag to force ZEVIEW to consider them so.\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        std::string verdict;
        std::size_t verdicts;
        std::string err;  // ERR411 text, or empty when the files are accepted
    };
    const std::string r0 = files.path("r0"), r1 = files.path("r1"), r2 = files.path("r2"), x3 = files.path("x3");
    const Case cases[] = {
        {"three realisations with -ensemble", {"-ensemble", r0, r1, r2}, 0, kAssumed, 2, ""},
        {"three realisations, ordinary", {r0, r1, r2}, 0, kNew, 2, ""},
        {"another case among them with -ensemble", {"-ENSM", r0, x3, r2}, 1, kCannot, 2, err411_ensemble},
        {"another case among them, ordinary", {r0, x3, r2}, 1, kNoMatch, 2, err411},
        {"the same file twice", {r0, r0}, 1, kIdentical, 1, err411},
        {"the same file twice with -restart", {"-restart", r0, r0}, 0, kIdentical, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_zeview(c.args, "\n0\n");
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_EQ(count(r.out, c.verdict), c.verdicts) << r.out;
        EXPECT_EQ(count(r.out, "Case "), c.verdicts);
        if (c.err.empty()) {
            EXPECT_EQ(r.out.find("ERR411"), std::string::npos);
            EXPECT_NE(r.out.find("Select option=>"), std::string::npos);
        } else {
            EXPECT_NE(r.out.find(c.err), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("Select option=>"), std::string::npos);
        }
    }
}

// Parts of a restarted run joined at the start-up question make one record of several
// files: they count as one file, and the menu follows. Kept apart (L), two parts that are
// not realisations of one case are refused as before.
TEST_F(EnsembleFiles, PartsJoinedAtTheStartCountAsOneFile) {
    TempDir dir;
    // A free-motion run of 20 steps, continued by a restarted part from step 15 to 40 and
    // by another from step 35 to 60.
    auto part = [&](const char* name, int planned, int first, int irst) {
        OutPlan s;
        s.nstep = planned;
        s.first_step = first;
        s.irst = irst;
        write_output_file(dir.file(name), s);
        return dir.file(name);
    };
    const std::string p1 = part("p1.out", 20, 1, 0), p2 = part("p2.out", 40, 15, 2), p3 = part("p3.out", 60, 35, 2);
    const std::string err411 = "ERR411 - Multiple output files were specified on the command line but\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string combined;  // the last report of the joined range, or empty
        bool refused;          // ERR411 and no menu
    };
    const Case cases[] = {
        {"two parts joined", {p1, p2}, "C\n\n0\n", 0, " The combined history runs from step      1 through     40\n",
         false},
        {"three parts joined", {p1, p2, p3}, "C\nC\n\n0\n", 0,
         " The combined history runs from step      1 through     60\n", false},
        {"the second part alone", {p1, p2}, "L\n\n0\n", 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_zeview(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        if (!c.combined.empty()) {
            EXPECT_NE(r.out.find(c.combined), std::string::npos) << r.out;
        }
        EXPECT_EQ(r.out.find(err411) != std::string::npos, c.refused) << r.out;
        EXPECT_EQ(r.out.find("Select option=>") == std::string::npos, c.refused) << r.out;
    }
}

TEST_F(EnsembleFiles, SeveralRecordsOfferTheEnsembleItemsOfTheMenu) {
    const Files files;
    const RunResult one = run_zeview({files.path("r0")}, "\n0\n");
    const RunResult three = run_zeview({"-ensemble", files.path("r0"), files.path("r1"), files.path("r2")}, "\n0\n");
    EXPECT_EQ(one.out.find("20 - Ensemble statistics"), std::string::npos) << one.out;
    EXPECT_NE(three.out.find("20 - Ensemble statistics"), std::string::npos) << three.out;
    EXPECT_NE(three.out.find("21 - Ensemble statistics with confidence interval"), std::string::npos);
}

}  // namespace zeview::testing
