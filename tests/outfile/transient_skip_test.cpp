// SetTransientSkip: the forcing period of a run by seaway kind, forward speed and forced
// motion, the dialogue modes and the default count of skipped steps.
//
// Expected lines worked by hand (2 pi = 6.2831853; periods non-dimensional, written times
// ts = sqrt(LENOUT/GRAVOUT) in G13.5: five significant digits and four blanks):
//   regular wave w = 1 from head seas (cos -1), U = 0.2: T = 2 pi = 6.2832,
//     we = 1 + 0.2 = 1.2, Te = 5.2360, Tr = Te, 5.2360 / 0.05 = 104.72 -> 104 steps
//   Bretschneider H = 1, no period, head seas, U = 0.1, ts = 2: wm = 0.40126576,
//     T = 15.658414 (31.317 written), we = wm + 0.1 wm^2 = 0.41736719, Te = 15.054335
//     (30.109 written), Te / 0.5 = 30.11 -> 30 steps
//   composite wave, amplitudes 0.5, 2, 2: the second wins (w = 0.8, beam seas cos 0),
//     T = Te = 2 pi / 0.8 = 7.8540, 7.8540 / 0.1 = 78.54 -> 78 steps
//   composite wave w 1 (amplitude 1, cos 0) then w 0.5 (amplitude 3, cos 1), U = 2: the
//     second has T = 4 pi = 12.566 and we = 0.5 - 2 * 0.25 = 0, so Te stays the first's 2 pi
//   forced heave w 0.5 and pitch w 1: Tf = 4 pi = 12.566, 12.566 / 0.1 = 125.66 -> 125
#include <gtest/gtest.h>

#include <vector>

#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "outfile/reader_fixture.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::testing {

namespace {

struct Forcing {
    int nstep = 1000;
    float dth = 0.05F;
    int motype = 2;
    float u = 0.0F;
    std::array<int, 6> swtch{};
    std::array<float, 6> ampm{}, omegm{};
    int isea = 0;
    std::array<float, 6> seaprm{};
    float seahd = 0.0F;
    std::vector<float> freqw, ampw0, cosheadw;
    float gravout = 1.0F, lenout = 1.0F;
};

struct Result {
    int skip;
    std::string out;
};

Result run(int mode, const Forcing& r, int skip = 77, std::string answers = "") {
    // The caller evaluates the modal frequency of a spectral seaway.
    float modal = 0.0F;
    seaway::SeawayModalFrequency(1.0F, r.isea, r.seaprm, modal);
    core::UnitFeed feed(std::move(answers));
    core::UnitCapture cap(6);
    outfile::SetTransientSkip(mode, skip, r.nstep, r.dth, r.motype, r.u, r.swtch, r.ampm, r.omegm, r.isea, modal,
                              r.seahd, static_cast<int>(r.freqw.size()), r.freqw, r.ampw0, r.cosheadw, r.gravout,
                              r.lenout);
    return {skip, cap.text()};
}

const std::string kHeadSet =
    " \n Setting # of initial time steps skipped to avoid transient startup effects\n"
    " in statistical analysis such as peak statistics, RMS, etc.\n";
const std::string kHeadPeriod =
    " \n Computing significant forcing period of the problem, which should be \n"
    " considered when selecting time steps to compute, so that\n"
    " transient startup effects in the ZEMA calculation can be avoided.\n";

Forcing regular_head_seas() {
    Forcing r;
    r.isea = 3;
    r.u = 0.2F;
    r.freqw = {1.0F};
    r.ampw0 = {0.01F};
    r.cosheadw = {-1.0F};
    return r;
}

Forcing bretschneider() {
    Forcing r;
    r.isea = 2;
    r.seaprm = {1.0F, 0.0F};
    r.seahd = 180.0F;
    r.u = 0.1F;
    r.dth = 0.5F;
    r.lenout = 4.0F;
    return r;
}

Forcing composite(std::vector<float> f, std::vector<float> a, std::vector<float> c, float u, float dth, int nstep) {
    Forcing r;
    r.isea = 1;
    r.freqw = std::move(f);
    r.ampw0 = std::move(a);
    r.cosheadw = std::move(c);
    r.u = u;
    r.dth = dth;
    r.nstep = nstep;
    return r;
}

Forcing forced_heave_pitch() {
    Forcing r;
    r.motype = 0;
    r.dth = 0.1F;
    r.swtch = {1, 0, 1, 0, 1, 0};
    r.ampm = {0.0F, 0.0F, 0.1F, 0.0F, 0.2F, 0.0F};  // surge is switched on but not excited
    r.omegm = {0.01F, 0.0F, 0.5F, 0.0F, 1.0F, 0.0F};
    return r;
}

Forcing nonlinear() {
    Forcing r;
    r.isea = 4;
    r.u = 0.3F;
    return r;
}

struct SkipCase {
    const char* what;
    int mode;
    Forcing run;
    int skip;
    std::string out;
};

}  // namespace

TEST(SetTransientSkip, PeriodsByKindOfForcing) {
    const SkipCase cases[] = {
        {"calm water", 0, Forcing{}, 300,
         kHeadSet + " Relevant period ...................... =   0.0000     which =    0 time steps\n"
                    " Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"regular wave, head seas", 0, regular_head_seas(), 300,
         kHeadSet + " Regular wave .............. wave period=   6.2832    \n"
                    " Forward speed case ... encounter period=   5.2360    \n"
                    " Relevant period ...................... =   5.2360     which =  104 time steps\n"
                    " Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"spectral seaway, periods in output units", 2, bretschneider(), 77,
         kHeadPeriod + " Spectral def seaway ...... modal period=   31.317    \n"
                       " Forward speed case ... encounter period=   30.109    \n"
                       " Relevant period ...................... =   30.109     which =   30 time steps\n"
                       " Simulation has    1000 time steps\n"},
        {"composite wave, first of the largest amplitudes", 0,
         composite({0.5F, 0.8F, 1.2F}, {0.5F, 2.0F, 2.0F}, {1.0F, 0.0F, -1.0F}, 0.5F, 0.1F, 200), 100,
         kHeadSet + " Composite wave . period of largest wave=   7.8540    \n"
                    " Forward speed case ... encounter period=   7.8540    \n"
                    " Relevant period ...................... =   7.8540     which =   78 time steps\n"
                    " Simulation has     200 time steps\n Skipping           100 time steps by default\n"},
        {"composite wave, encounter frequency 0 keeps the earlier period", 0,
         composite({1.0F, 0.5F}, {1.0F, 3.0F}, {0.0F, 1.0F}, 2.0F, 0.05F, 1000), 300,
         kHeadSet + " Composite wave . period of largest wave=   12.566    \n"
                    " Forward speed case ... encounter period=   6.2832    \n"
                    " Relevant period ...................... =   6.2832     which =  125 time steps\n"
                    " Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"regular wave standing still in the ship's frame", 0,
         composite({1.0F}, {0.01F}, {1.0F}, 1.0F, 0.05F, 1000), 300,
         kHeadSet + " Regular wave .............. wave period=   6.2832    \n"
                    " Forward speed case ... encounter period=   0.0000    \n"
                    " Relevant period ...................... =   0.0000     which =    0 time steps\n"
                    " Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"nonlinear irregular wave", 0, nonlinear(), 300,
         kHeadSet + " Nonlinear irregular wave - sorry, no clue\n"
                    " Forward speed case ... encounter period=   0.0000    \n"
                    " Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"forced motion", 0, forced_heave_pitch(), 300,
         kHeadSet + " Forced motion case .... max body period=   12.566    \n"
                    " Relevant period ...................... =   12.566     which =  125 time steps\n"
                    " Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"while a script runs", 3, regular_head_seas(), 300,
         " \n Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
        {"while a script runs, nonlinear wave", 3, nonlinear(), 300,
         " \n Simulation has    1000 time steps\n Skipping           300 time steps by default\n"},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = run(c.mode, c.run);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.skip, c.skip);
    }
}

TEST(SetTransientSkip, DefaultCountBySimulationLength) {
    const int kLength[][2] = {{99, 0}, {100, 50}, {101, 50}, {500, 250}, {501, 300}, {1, 0}};
    for (const auto& [nstep, skip] : kLength) {
        Forcing r;
        r.nstep = nstep;
        EXPECT_EQ(run(3, r).skip, skip) << nstep;
        EXPECT_EQ(run(0, r).skip, skip) << nstep;
    }
}

TEST(SetTransientSkip, AskedCountAndImpulsiveMotion) {
    const Forcing r = regular_head_seas();
    Result a = run(1, r, 40, "42\n");
    EXPECT_EQ(a.skip, 42);
    EXPECT_TRUE(a.out.starts_with(kHeadSet + " Regular wave")) << a.out;
    EXPECT_NE(a.out.find(" Simulation has    1000 time steps\n How many time steps to skip=>"), std::string::npos)
        << a.out;
    EXPECT_EQ(a.out.find("Skipping"), std::string::npos);
    EXPECT_EQ(run(1, r, 40, "-5\n").skip, 0);
    EXPECT_EQ(run(1, r, 40, "\n").skip, 40);  // the default is the current count
    EXPECT_EQ(run(1, r, 40, "q\n").skip, 40);

    Forcing impulsive = r;
    impulsive.motype = 1;
    for (const int mode : {0, 1, 2, 3}) {
        const Result i = run(mode, impulsive, 40);
        EXPECT_EQ(i.skip, 0);
        EXPECT_EQ(i.out, "");
    }
}

}  // namespace zeview::testing

namespace zeview::testing {

// The reader's transient-skip mode chooses the dialogue: 1 (start-up) reports and sets the
// default, 2 (a script is running) only the count and the default, 0 and 3 report without
// a default, a negative mode leaves the whole report out. 600 steps: default 300.
TEST(SetTransientSkip, ModeOfTheReader) {
    struct Mode {
        int mode;
        const char* shown;     // a line that must be there ("" none)
        const char* hidden;    // a line that must not
        int skip;              // initial skip count after the read
    };
    const Mode modes[] = {
        {1, " Setting # of initial time steps", " Computing significant", 300},
        {2, " \n Simulation has     600 time steps\n Skipping           300 time steps by default\n",
         " Relevant period", 300},
        {0, " Computing significant forcing period", " Skipping", 0},
        {3, " Computing significant forcing period", " Skipping", 0},
        {-1, "", " Simulation has", 0},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        fresh_state();
        plots::plot_state().transient_skip_mode = m.mode;
        TempDir dir;
        OutPlan s;
        s.nstep = 600;
        write_output_file(dir.file("run.out"), s);
        const ReadResult r = read_file(dir.file("run.out"));
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(m.shown), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(m.hidden), std::string::npos) << r.out;
        EXPECT_EQ(plots::plot_state().skip_begin, m.skip);
    }
}

}  // namespace zeview::testing
