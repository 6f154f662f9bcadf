// Frequency-domain coefficients and motion RAOs from impulse responses.
//
// The responses are K(t) = exp(-a t) cos(b t), whose integrals over [0, inf) are known in
// closed form:
//   int K cos(w t) dt = (a/(a^2 + (w-b)^2) + a/(a^2 + (w+b)^2)) / 2
//   int K sin(w t) dt = ((w+b)/(a^2 + (w+b)^2) + (w-b)/(a^2 + (w-b)^2)) / 2
// so added mass A = A_inf - S/w, damping B = B_0 + C and excitation X = C - i S are known,
// and the RAOs solve (C0 - w^2 (M + A) + i w B) x = -X (row: force, column: motion).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/irf.hpp"
#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::analyses {
namespace {

using cd = std::complex<double>;

// A decaying cosine sampled by at(). cosint and sinint are its exact cosine and sine transforms
// scaled like it. A scale of 0, as in NONE, gives a zero component. For example, HEAVE.at(0) =
// 1.5.
struct Decay {
    double a, b, scale;
    double at(double t) const { return scale * std::exp(-a * t) * std::cos(b * t); }
    double cosint(double w) const { return scale * 0.5 * (a / (a * a + (w - b) * (w - b)) + a / (a * a + (w + b) * (w + b))); }
    double sinint(double w) const {
        return scale * 0.5 * ((w + b) / (a * a + (w + b) * (w + b)) + (w - b) / (a * a + (w - b) * (w - b)));
    }
};

// n samples at t = i dt from t = 0, rounded to float. With 1201 at 0.05 they span 0 to 60 s.
std::vector<float> sample(const Decay& k, int n, double dt) {
    std::vector<float> y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = static_cast<float>(k.at(i * dt));
    return y;
}

std::vector<float> sample_times(int n, double dt) {
    std::vector<float> t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(i * dt);
    return t;
}

TEST(IrfTransform, EqualsTheClosedFormIntegralsWhateverTheRecordLength) {
    const Decay k{0.4, 1.2, 1.0};
    const double dt = 0.05;
    IrfSpectrum s60, s120;
    for (auto [n, s] : {std::pair{1201, &s60}, std::pair{2401, &s120}}) {
        IrfTransform(static_cast<float>(dt), sample_times(n, dt), sample(k, n, dt), *s);
        ASSERT_GT(s->nf, 20);
        for (int i = 0; i < s->nf; ++i) {
            const double w = s->w[static_cast<std::size_t>(i)];
            EXPECT_NEAR(w, (i + 1) * 2.0 * M_PI / ((n - 1) * dt), 1e-4);
            EXPECT_NEAR(s->c[static_cast<std::size_t>(i)], k.cosint(w), 2e-3) << "n " << n << " w " << w;
            EXPECT_NEAR(s->s[static_cast<std::size_t>(i)], k.sinint(w), 2e-3) << "n " << n << " w " << w;
        }
    }
    // Every other frequency of the longer record is one of the shorter one.
    for (int i = 0; i < 50; ++i) {
        EXPECT_NEAR(s60.c[static_cast<std::size_t>(i)], s120.c[static_cast<std::size_t>(2 * i + 1)], 1e-4);
        EXPECT_NEAR(s60.s[static_cast<std::size_t>(i)], s120.s[static_cast<std::size_t>(2 * i + 1)], 1e-4);
    }
    // 1201 samples want (N - 1)/4 = 300 frequencies: 200 are kept.
    EXPECT_EQ(s60.nf, 200);
    // wanted keeps the count asked for, nf the count computed.
    EXPECT_EQ(s60.wanted, 300);
}

// With (N - 1)/4 in integer division: 4 samples give 3/4 = 0 frequencies, 1 sample gives 0, and 5
// samples give exactly 1.
TEST(IrfTransform, FewSamplesGiveNoFrequency) {
    IrfSpectrum s;
    IrfTransform(0.1F, sample_times(4, 0.1), sample({1, 1, 1}, 4, 0.1), s);
    EXPECT_EQ(s.nf, 0);
    IrfTransform(0.1F, sample_times(1, 0.1), sample({1, 1, 1}, 1, 0.1), s);
    EXPECT_EQ(s.nf, 0);
    IrfTransform(0.1F, sample_times(5, 0.1), sample({1, 1, 1}, 5, 0.1), s);
    EXPECT_EQ(s.nf, 1);
}

// Record numbers are 1-based. Record 1 (kind 3) makes no heading. Records 2 and 5 (kind 7, heading
// pi) each form a separate head-seas heading in slot 1. Records 3, 4 and 7 (kinds 8, 9, 8;
// headings 0, 0.005 and 0.004, all within 0.01) share one heading: kind 8 in slot 1, kind 9 in
// slot 2. Record 6 (kind 10, heading 0.5) stands alone in slot 3.
TEST(IrfHeadings, HeadSeasNeverMergeFollowingSeasJoinWithinOneHundredthRadian) {
    outfile::TimeHistoryStore st;
    st.irf_count = 7;
    st.irf_kind = {3, 7, 8, 9, 7, 10, 8};
    st.irf_heading = {0.0F, 3.14159F, 0.0F, 0.005F, 3.14159F, 0.5F, 0.004F};
    const std::vector<IrfHeading> hs = IrfHeadings(st);
    ASSERT_EQ(hs.size(), 4U);
    EXPECT_TRUE(hs[0].head_seas);
    EXPECT_EQ(hs[0].branch, (std::array<int, 3>{2, 0, 0}));
    EXPECT_FALSE(hs[1].head_seas);
    EXPECT_EQ(hs[1].branch, (std::array<int, 3>{7, 4, 0}));  // a later record of branch 1 replaces the first
    EXPECT_TRUE(hs[2].head_seas);
    EXPECT_EQ(hs[2].branch, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(hs[3].branch, (std::array<int, 3>{0, 0, 6}));
}

TEST(WaveFrequencyOfEncounter, RootsOfTheEncounterRelationOnEachBranch) {
    struct Case {
        bool head;
        int p;
        double tau;
        float we;
        bool ok;
        double w;  // expected, where ok
    };
    const Case cases[] = {
        {false, 1, 0.5, 0.3F, true, 1.0 - std::sqrt(0.4)},
        {false, 2, 0.5, 0.3F, true, 1.0 + std::sqrt(0.4)},
        {false, 3, 0.5, 0.3F, true, 1.0 + std::sqrt(1.6)},  // we is the magnitude of a negative one
        {false, 1, 0.5, 0.6F, false, 0.0},                  // past 1/(4 tau): branch 3's
        {false, 2, 0.5, 0.6F, false, 0.0},
        {true, 1, -0.3, 0.8F, true, (1.0 - std::sqrt(1.0 + 4 * 0.3 * 0.8)) / -0.6},
        {true, 1, 0.0, 0.8F, true, 0.8},
        {false, 1, 0.0, 0.8F, true, 0.8},
        {false, 2, 0.0, 0.8F, false, 0.0},  // no finite root without speed
        {true, 1, 0.5, 0.6F, false, 0.0},   // head seas with tau > 0 past the peak
    };
    for (const Case& c : cases) {
        // w starts at -1, and a refused case is never read, so the untouched value is not checked.
        float w = -1.0F;
        ASSERT_EQ(WaveFrequencyOfEncounter(c.head, c.p, c.tau, c.we, w), c.ok) << c.p << " " << c.tau << " " << c.we;
        if (!c.ok) continue;
        EXPECT_NEAR(w, c.w, 1e-5);
        const double back = w - c.tau * w * w;
        EXPECT_NEAR(std::fabs(back), c.we, 1e-5);
    }
}

// The last extremum of y is the minimum 0 at x = 5. After it the curve continues the straight line
// through x = 4 and x = 5 (slope -1): x = 6 gives -1, down to x = 10 giving -5. The mono series is
// already a line of slope 1, so continuing it from start leaves the same values.
TEST(ExtendIrfTail, TheCurveAfterItsLastExtremumBecomesAStraightLine) {
    const std::vector<float> x{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<float> y{0, 1, 2, 1, 0, 1, 2, 3, 4, 5};
    ExtendIrfTail(10, x, y, 2);
    EXPECT_EQ(y, (std::vector<float>{0, 1, 2, 1, 0, -1, -2, -3, -4, -5}));
    std::vector<float> mono{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // no extremum: from `start` on
    ExtendIrfTail(10, x, mono, 6);
    EXPECT_EQ(mono, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<float> few{3, 1};
    ExtendIrfTail(2, x, few, -8);  // too short: nothing to do, nothing read out of range
    EXPECT_EQ(few, (std::vector<float>{3, 1}));
}

// ---------------------------------------------------------------------------------------
// An IRF file in the store: the records of `kinds`, each with its six components.

constexpr double DT = 0.05;
// 1201 samples at DT give a 60 s record: (N - 1)/4 = 300 frequencies are wanted and 200 kept,
// which WRN434 reports.
constexpr int NPTS = 1201;

// The written frequencies are the transform's times sqrt(GRAVOUT / LENOUT) ≈ 0.313, so the checks
// divide by fs. The coefficients are divided by the mass SMA = 2.
class IrfFile : public ::testing::Test {
protected:
    testing::InTempDir dir;  // the RAO diagnostics go to fort.55 in the working folder
    void SetUp() override {
        outfile::OutputHeader& h = outfile::output_header();
        h.irf_file = true;
        h.GRAVOUT = 9.81F;
        h.LENOUT = 100.0F;
        h.file_name = "case.out";
        config::CONTROL_DATA& c = config::control_data();
        c.MOTYPE = 1;
        c.MIXED = 2;
        c.DTH = static_cast<float>(DT);
        c.ship[0].SMA = 2.0F;
        stats::ReleaseRecords();
        stats::RecordList& rl = stats::record_list();
        rl.records.clear();
        rl.records.emplace_back();
        rl.nrec = rl.currec = rl.maxrec = 1;
        // A record that starts at its first step; ARecordTrimmedAtItsStartIsRefused shows that
        // starting at step 2 is refused.
        store().first_step = 1;
    }
    static outfile::TimeHistoryStore& store() { return stats::current_record().store; }
    // A record of `kind` whose component c (1-6) is comps[c-1] (scale 0: none).
    static void add_record(int kind, float heading, const std::array<Decay, 6>& comps, const std::array<Decay, 6>* fk = nullptr) {
        outfile::TimeHistoryStore& st = store();
        outfile::IrfBlock b;
        b.npts = NPTS;
        b.time = sample_times(NPTS, DT);
        b.force.assign(1, std::vector<outfile::Vec6>(NPTS));
        if (fk != nullptr) b.force_fk.assign(1, std::vector<outfile::Vec6>(NPTS));
        for (int i = 0; i < NPTS; ++i) {
            for (int c = 0; c < 6; ++c) {
                b.force[0][static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] = static_cast<float>(comps[static_cast<std::size_t>(c)].at(i * DT));
                if (fk != nullptr) b.force_fk[0][static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] = static_cast<float>((*fk)[static_cast<std::size_t>(c)].at(i * DT));
            }
        }
        st.irf_blocks.push_back(std::move(b));
        st.irf_kind.push_back(kind);
        st.irf_heading.push_back(heading);
        st.irf_ship.push_back(1);
        st.irf_count = static_cast<int>(st.irf_blocks.size());
    }
    // Only (3,3) of each 6 x 6 matrix is set, indexed from 1 as the heave entry. Without
    // irf_matrices_read, as in the QUIT test, the output notes that the coefficients will not
    // include them.
    static void matrices(float ainf33, float b033, float c033) {
        outfile::TimeHistoryStore& st = store();
        st.irf_added_mass.assign(6);
        st.irf_damping.assign(6);
        st.irf_stiffness.assign(6);
        st.irf_added_mass(3, 3) = ainf33;
        st.irf_damping(3, 3) = b033;
        st.irf_stiffness(3, 3) = c033;
        st.irf_matrices_read = true;
    }
    // Each answer is one line of console input. Unit 6 output is captured only while the transform
    // runs.
    static std::string run(const std::string& answers) {
        core::UnitFeed feed(answers);
        core::UnitCapture cap(6);
        IrfToFrequencyDomain();
        return cap.text();
    }
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Reads a fixed field and turns the D exponent written by the tables into E so that stod accepts
// it.
double num(const std::string& l, std::size_t pos, std::size_t len) {
    std::string s = l.substr(pos, len);
    for (char& ch : s) if (ch == 'D') ch = 'E';
    return std::stod(s);
}

const Decay NONE{1.0, 0.0, 0.0};
const Decay HEAVE{0.4, 1.2, 1.5};   // heave force of the heave motion
const Decay PITCH{0.6, 0.8, -0.7};  // pitch moment of the heave motion

// The answers pick IRF 1, then give the added-mass, damping and stiffness files, then a blank
// line, then 0. Expected per unit mass: a = (A_inf - S/w) / 2 and b = (B_0 + C) / 2; the stiffness
// line holds 5.0 / 2 = 2.5.
TEST_F(IrfFile, RadiationGivesAddedMassDampingAndStiffnessFilesPerUnitMass) {
    add_record(3, 0.0F, {NONE, NONE, HEAVE, NONE, PITCH, NONE});
    matrices(0.7F, 0.1F, 5.0F);
    const std::string am = dir.file("am.txt"), dm = dir.file("dm.txt"), sm = dir.file("sm.txt");
    const std::string out = run("1\n" + am + "\n" + dm + "\n" + sm + "\n\n0\n");
    EXPECT_NE(out.find(" 1 - Radiation IRF in Heave"), std::string::npos) << out;
    EXPECT_NE(out.find(" 2 - Infinite Frequency Added Mass"), std::string::npos);
    EXPECT_NE(out.find(" Transforming radiation impulse response function..."), std::string::npos);
    EXPECT_NE(out.find(" WRN434 - Highest of  300 frequency components will skipped since"), std::string::npos);
    EXPECT_NE(out.find(" Added Mass coefficients written to file " + am), std::string::npos);
    EXPECT_NE(out.find(" Stiffness coefficients written to file " + sm), std::string::npos);

    const double fs = std::sqrt(9.81 / 100.0), mass = 2.0;
    const auto a = lines_of(testing::slurp(am)), b = lines_of(testing::slurp(dm)), c = lines_of(testing::slurp(sm));
    // A title, a header, and the 200 kept frequencies.
    ASSERT_EQ(a.size(), 202U);
    EXPECT_EQ(a[0], "Added Mass Coefficients from ZEMA file case.out");
    // A13 right-aligns "   freq. "; a trailing 5X writes no blanks.
    EXPECT_EQ(a[1], "       freq.      a13          a23          a33          a43          a53          a63");
    EXPECT_EQ(b[1].substr(0, 21), "       freq.      b13");
    // Every 13th frequency k = 1, 14, ..., 196 sits in line k + 1 after the title and header. The
    // fields are 13 wide: a33 at column 39, a53 at 65.
    for (std::size_t k = 1; k <= 200; k += 13) {
        const std::string& row = a[k + 1];
        const double w = num(row, 0, 13) / fs;
        EXPECT_NEAR(w, k * 2.0 * M_PI / 60.0, 5e-5 * w);  // five digits written
        EXPECT_NEAR(num(row, 39, 13), (0.7 - HEAVE.sinint(w) / w) / mass, 2e-3) << row;
        EXPECT_NEAR(num(row, 65, 13), (0.0 - PITCH.sinint(w) / w) / mass, 2e-3) << row;
        EXPECT_NEAR(num(b[k + 1], 39, 13), (0.1 + HEAVE.cosint(w)) / mass, 2e-3) << b[k + 1];
        EXPECT_NEAR(num(b[k + 1], 65, 13), PITCH.cosint(w) / mass, 2e-3) << b[k + 1];
    }
    ASSERT_EQ(c.size(), 3U);
    EXPECT_EQ(c[0], "Stiffness from ZEMA file case.out (Frequency Independent)");
    EXPECT_EQ(c[2], "  0.00000E+00  0.00000E+00  0.00000E+00  0.25000E+01  0.00000E+00  0.00000E+00  0.00000E+00");
}

// Heading pi with USHIP 0.2 gives tau = 0.2 cos(pi) = -0.2, the head-seas case of the encounter
// relation. The excitation adds the two sets of records, d and f. Its amplitude is divided by the
// mass 2; its phase is that of -(C - i S), in degrees from 0 to 360.
TEST_F(IrfFile, HeadSeasExcitationAmplitudeAndPhaseAgainstWaveFrequency) {
    const Decay d{0.5, 1.0, 2.0}, f{0.8, 0.4, 1.0};
    const std::array<Decay, 6> fk{NONE, NONE, f, NONE, NONE, NONE};
    add_record(7, 3.14159265F, {NONE, NONE, d, NONE, NONE, NONE}, &fk);
    config::control_data().USHIP = 0.2F;
    const std::string xf = dir.file("x.txt");
    const std::string out = run("1\n" + xf + "\n\n0\n");
    EXPECT_NE(out.find(" 1 - Diffraction IRF - heading 180.00"), std::string::npos) << out;
    EXPECT_NE(out.find(" Wave Excitation coefficients written to file " + xf), std::string::npos);
    const auto x = lines_of(testing::slurp(xf));
    // A title, two header lines, and 200 rows, so row k is line k + 2.
    ASSERT_EQ(x.size(), 203U);
    EXPECT_EQ(x[0], "Wave Excitation Coefficients from ZEMA file case.out");
    EXPECT_EQ(x[1].substr(0, 37), " Wave         Encounter            X1");
    const double fs = std::sqrt(9.81 / 100.0), tau = 0.2F * std::cos(3.14159265F);
    for (std::size_t k = 1; k <= 200; k += 17) {
        const std::string& row = x[k + 2];
        const double w = num(row, 0, 13) / fs, we = num(row, 13, 13) / fs;
        EXPECT_NEAR(we, k * 2.0 * M_PI / 60.0, 5e-5 * we);  // five digits written
        EXPECT_NEAR(w - tau * w * w, we, 1e-4 * (w + we));  // the wave frequency meets the encounter one
        const double cc = d.cosint(we) + f.cosint(we), ss = d.sinint(we) + f.sinint(we);
        // Wave and encounter frequency take 13 characters each, then each component takes 19: a
        // 13-character amplitude and a 6-character phase. X3 starts at 26 + 2 * 19.
        EXPECT_NEAR(num(row, 26 + 2 * 19, 13), std::hypot(cc, ss) / 2.0, 2e-3) << row;
        double ph = std::atan2(ss, -cc) * 180.0 / M_PI;
        if (ph < 0) ph += 360.0;
        EXPECT_NEAR(num(row, 39 + 2 * 19, 6), ph, 0.2) << row;
    }
}

// QUIT at the damping prompt aborts after the added-mass file was named; that file must not be
// left behind.
TEST_F(IrfFile, QuitAtTheSecondPromptWritesNothingAndRemovesTheFileItMade) {
    add_record(3, 0.0F, {NONE, NONE, HEAVE, NONE, NONE, NONE});
    const std::string am = dir.file("am.txt");
    const std::string out = run("1\n" + am + "\nQUIT\n\n0\n");
    EXPECT_NE(out.find(" Impulse response output aborted..."), std::string::npos) << out;
    EXPECT_NE(out.find(" NOTE: The added mass and damping coefficients will NOT include"), std::string::npos);
    EXPECT_EQ(out.find("written to file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(am));
}

// A record whose first step is 2 is refused before the list of IRFs is shown or any transform
// starts.
TEST_F(IrfFile, ARecordTrimmedAtItsStartIsRefused) {
    add_record(3, 0.0F, {NONE, NONE, HEAVE, NONE, NONE, NONE});
    store().first_step = 2;
    const std::string out = run("\n");
    EXPECT_NE(out.find(" ERR478 - Added mass and damping coefficients can only be computed for a"), std::string::npos) << out;
    EXPECT_EQ(out.find("IRFs Available for Transformation:"), std::string::npos);
    EXPECT_EQ(out.find("Transforming"), std::string::npos);
}

// A heave-only impulsive-motion file. The damping history is HEAVE and the added mass a constant
// 0.9, so a33 = (C + 0.9) / 2 and b33 = w S / 2. Only the two file names are asked for.
TEST_F(IrfFile, ImpulsiveMotionFileTransformsItsForceHistory) {
    outfile::output_header().irf_file = false;
    outfile::output_header().impulsive_file = true;
    config::CONTROL_DATA& c = config::control_data();
    c.MIXED = 0;
    c.SWTCH = {0, 0, 1, 0, 0, 0};
    outfile::TimeHistoryStore& st = store();
    st.NSTEP = NPTS;
    st.step_time.resize(NPTS);
    st.impulse_damping.resize(NPTS);
    st.impulse_added_mass.resize(NPTS);
    for (int i = 0; i < NPTS; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        st.step_time[iu] = static_cast<float>(i * DT);
        st.impulse_damping[iu] = {0, 0, static_cast<float>(HEAVE.at(i * DT)), 0, 0, 0};
        st.impulse_added_mass[iu] = {0, 0, 0.9F, 0, 0, 0};
    }
    const std::string am = dir.file("am.txt"), dm = dir.file("dm.txt");
    const std::string out = run(am + "\n" + dm + "\n");
    EXPECT_NE(out.find(" impulsive acceleration in heave and compute the corresponding frequency "), std::string::npos) << out;
    const auto a = lines_of(testing::slurp(am)), b = lines_of(testing::slurp(dm));
    ASSERT_EQ(a.size(), 202U);
    const double fs = std::sqrt(9.81 / 100.0);
    for (std::size_t k = 1; k <= 200; k += 19) {
        const double w = num(a[k + 1], 0, 13) / fs;
        EXPECT_NEAR(num(a[k + 1], 39, 13), (HEAVE.cosint(w) + 0.9) / 2.0, 2e-3) << a[k + 1];
        // w S carries the quadrature error of S times w.
        EXPECT_NEAR(num(b[k + 1], 39, 13), w * HEAVE.sinint(w) / 2.0, 2e-3 * std::max(1.0, w)) << b[k + 1];
    }
}

// ---------------------------------------------------------------------------------------
// RAOs of coupled heave and pitch in head seas: the expected solution of the 2 x 2
// complex system by Cramer's rule.

TEST_F(IrfFile, RaosOfCoupledHeaveAndPitchSolveTheEquationsOfMotion) {
    // Records of kind 3 and 5 hold the heave and pitch loads of the heave and pitch motions; kind
    // 7 at heading pi holds the excitation. Cramer's rule on the 2 x 2 system gives the expected
    // heave and pitch.
    const Decay k33{0.4, 1.2, 1.5}, k53{0.6, 0.8, -0.7}, k35{0.5, 0.9, 0.3}, k55{0.45, 1.1, 0.9};
    const Decay x3{0.5, 1.0, 2.0}, x5{0.7, 0.6, -0.8};
    add_record(3, 0.0F, {NONE, NONE, k33, NONE, k53, NONE});
    add_record(5, 0.0F, {NONE, NONE, k35, NONE, k55, NONE});
    add_record(7, 3.14159265F, {NONE, NONE, x3, NONE, x5, NONE});
    outfile::TimeHistoryStore& st = store();
    st.irf_added_mass.assign(6);
    st.irf_damping.assign(6);
    st.irf_stiffness.assign(6);
    // Force i due to motion j at (i, j); not symmetric, so an exchange would show.
    st.irf_added_mass(3, 3) = 0.7F, st.irf_added_mass(3, 5) = 0.3F, st.irf_added_mass(5, 3) = -0.1F, st.irf_added_mass(5, 5) = 0.4F;
    st.irf_damping(3, 3) = 0.1F, st.irf_damping(5, 5) = 0.05F;
    st.irf_stiffness(3, 3) = 5.0F, st.irf_stiffness(3, 5) = 0.8F, st.irf_stiffness(5, 3) = 0.2F, st.irf_stiffness(5, 5) = 3.0F;
    st.irf_matrices_read = true;
    const float mass = 2.0F;
    std::array<std::array<float, 3>, 3> inertia{};
    inertia[1][1] = 1.5F;

    // Frequencies 20 and 40 on the 60 s transform grid. Precision 9 writes them closely enough to
    // be read back on that grid.
    const double w1 = 20 * 2.0 * M_PI / 60.0, w2 = 40 * 2.0 * M_PI / 60.0;
    std::ostringstream answers;
    answers.precision(9);
    answers << "2\n" << w1 << " " << w2 << "\n\n\n";
    std::string out;
    {
        core::UnitFeed feed(answers.str());
        core::UnitCapture cap(6);
        // The pitch amplitude is expected in the output multiplied by the last argument,
        // 57.295776, the degrees per radian; heave is not scaled.
        IrfToRao(static_cast<float>(DT), mass, inertia, 0.0F, "case.out", 8, 1.0F, 1.0F, 57.295776F);
        out = cap.text();
    }
    const auto l = lines_of(out);
    std::size_t head = 0;
    while (head < l.size() && l[head] != " RAO output for ZEMA file case.out") ++head;
    ASSERT_LT(head + 4, l.size()) << out;
    EXPECT_EQ(l[head + 1].substr(0, 32), " Wave            ---- Surge ----");
    for (int r = 0; r < 2; ++r) {
        const std::string& row = l[head + 3 + static_cast<std::size_t>(r)];
        const double w = r == 0 ? w1 : w2;
        EXPECT_NEAR(num(row, 0, 13), w, 1e-4);
        auto A = [&](const Decay& k, double ainf) { return ainf - k.sinint(w) / w; };
        auto B = [&](const Decay& k, double b0) { return b0 + k.cosint(w); };
        const cd i(0.0, 1.0);
        const cd z33 = 5.0 - w * w * (mass + A(k33, 0.7)) + i * w * B(k33, 0.1);
        const cd z35 = 0.8 - w * w * A(k35, 0.3) + i * w * B(k35, 0.0);
        const cd z53 = 0.2 - w * w * A(k53, -0.1) + i * w * B(k53, 0.0);
        const cd z55 = 3.0 - w * w * (1.5 + A(k55, 0.4)) + i * w * B(k55, 0.05);
        const cd f3 = -(x3.cosint(w) - i * x3.sinint(w)), f5 = -(x5.cosint(w) - i * x5.sinint(w));
        const cd det = z33 * z55 - z35 * z53;
        const cd heave = (f3 * z55 - z35 * f5) / det, pitch = (z33 * f5 - z53 * f3) / det;
        auto deg = [](cd x) { double p = std::arg(x) * 180.0 / M_PI; return p < 0 ? p + 360.0 : p; };
        // The frequency takes 13 characters, then each motion takes 19: surge at 13, heave at 13 +
        // 2 * 19, pitch at 13 + 4 * 19, each phase 13 characters after its amplitude.
        EXPECT_NEAR(num(row, 13 + 2 * 19, 13), std::abs(heave), 2e-3 * std::abs(heave) + 1e-4) << row;
        EXPECT_NEAR(num(row, 26 + 2 * 19, 6), deg(heave), 0.3) << row;
        EXPECT_NEAR(num(row, 13 + 4 * 19, 13), std::abs(pitch) * 57.295776, 2e-3 * std::abs(pitch) * 57.3 + 1e-3) << row;
        EXPECT_NEAR(num(row, 26 + 4 * 19, 6), deg(pitch), 0.3) << row;
        EXPECT_EQ(row.substr(13, 19), "  0.00000D+00   0.0");  // surge has no response
    }
}

// Encounter frequency 50 lies past the largest transformed frequency, 200 * 2 pi / 60 ≈ 20.9, so
// the output warns and writes no row instead of a row of zeros.
TEST_F(IrfFile, RaoFrequenciesOutsideTheTransformsAreReportedNotZeroed) {
    add_record(3, 0.0F, {NONE, NONE, HEAVE, NONE, NONE, NONE});
    add_record(7, 3.14159265F, {NONE, NONE, HEAVE, NONE, NONE, NONE});
    matrices(0.7F, 0.1F, 5.0F);
    std::string out;
    {
        core::UnitFeed feed("1\n50.0\n\n\n");
        core::UnitCapture cap(6);
        std::array<std::array<float, 3>, 3> inertia{};
        IrfToRao(static_cast<float>(DT), 2.0F, inertia, 0.0F, "case.out", 8, 1.0F, 1.0F, 1.0F);
        out = cap.text();
    }
    EXPECT_NE(out.find(" WARNING - encounter frequency  0.50000E+02 lies outside the transformed frequencies: no RAO row"),
              std::string::npos) << out;
    EXPECT_NE(out.find("Note: RAOs for other motions will be 0.0"), std::string::npos);
}

}  // namespace
}  // namespace zeview::analyses
