// CHKMASS: the report, the sorts, the corrections and the station lengths against a numpy
// computation of the same formulas (tests/data/config/chkmass_refs.txt, made by
// tools/gen_chkmass_refs.py), a report worked by hand to the column, and the edges: no
// mass, a correction that cannot be made, the corrected-distribution files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "setup/validate.hpp"
#include "core/fio.hpp"
#include "support/temp_dir.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

using Values = std::vector<double>;

// One reference case: each named array of numbers from the file, and the expected warning codes in
// the order given.
struct RefCase {
    std::map<std::string, Values> v;
    std::vector<std::string> warnings;
};

// Each line starts with a key. "case" opens a new case, "warnings" lists codes for the current
// case, and any other key reads the rest of the line's numbers under that name. A key repeated
// within a case appends to the same array.
std::vector<RefCase> load_chkmass_refs() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/config/chkmass_refs.txt");
    std::vector<RefCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key;
        s >> key;
        if (key == "case") {
            cases.emplace_back();
            continue;
        }
        if (key == "warnings") {
            for (std::string w; s >> w;) cases.back().warnings.push_back(w);
            continue;
        }
        Values& v = cases.back().v[key];
        for (double x; s >> x;) v.push_back(x);
    }
    return cases;
}

// Value i goes to component i % 3 of point i / 3, so six values give two points.
std::vector<Point3> points(const Values& v) {
    std::vector<Point3> p(v.size() / 3);
    for (std::size_t i = 0; i < v.size(); ++i) p[i / 3][i % 3] = static_cast<float>(v[i]);
    return p;
}
std::vector<float> reals(const Values& v) { return std::vector<float>(v.begin(), v.end()); }

// The tolerance is relative with a small absolute floor, so an expected 0 still allows 1e-6 and an
// expected 100 allows about 0.001.
void expect_close(const Values& want, const std::vector<float>& got, const char* what) {
    ASSERT_EQ(want.size(), got.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1.0e-5 * std::fabs(want[i]) + 1.0e-6) << what << " [" << i << "]";
}
// The inverse of points: each point's three components are laid end to end for comparison with the
// flat reference arrays.
std::vector<float> flat(const std::vector<Point3>& p) {
    std::vector<float> f;
    for (const Point3& x : p) f.insert(f.end(), x.begin(), x.end());
    return f;
}

// The numbers of the report lines "label = value" (value lines and discrepancies) and of
// the correction lines, in order.
void report_numbers(const std::string& text, Values& values, std::vector<bool>& percent, Values& factors) {
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) {
        // Correction lines carry their factors after "by" rather than after " = ", so they are
        // read separately from the value lines.
        const bool factor = line.find("Scaling point masses by") != std::string::npos ||
                            line.find("and shifting  masses by") != std::string::npos;
        if (factor) {
            const std::string rest = line.substr(line.find("by") + 2);
            // strtod either consumes a number or leaves end at p, and then one character is
            // skipped; "by   1.0000" thus yields the single factor 1.
            for (const char* p = rest.c_str(); *p;) {  // every number, skipping the texts
                char* end = nullptr;
                const double x = std::strtod(p, &end);
                if (end == p) {
                    ++p;
                    continue;
                }
                factors.push_back(x);
                p = end;
            }
            continue;
        }
        const auto eq = line.find(" = ");
        // Headings and error or warning lines have no " = " and add nothing, which keeps the
        // values aligned with the reference list.
        if (eq == std::string::npos) continue;
        values.push_back(std::strtod(line.c_str() + eq + 3, nullptr));
        // A line with a percent sign is an F8.2 discrepancy and gets the absolute tolerance below.
        percent.push_back(line.find('%') != std::string::npos);
    }
}

// For each case, CHKMASS runs on the reference inputs, with the transverse arrays starting as
// copies of the longitudinal ones. The report numbers, the correction factors, the warnings and
// every corrected or sorted array are then compared.
TEST(CHKMASS, MatchesTheFormulasComputedWithNumpy) {
    const std::vector<RefCase> cases = load_chkmass_refs();
    ASSERT_EQ(cases.size(), 7u);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const auto& v = cases[n].v;
        std::vector<Point3> xms = points(v.at("x")), ais = points(v.at("ais")), ami = points(v.at("ami"));
        std::vector<float> ams = reals(v.at("m")), dws = reals(v.at("dws")), aws = reals(v.at("aws")),
                           ews = reals(v.at("ews"));
        std::vector<Point3> xmsy = xms, aisy = ais;
        std::vector<float> amsy = ams;
        // The three reference values become the diagonal of SMI; the off-diagonal terms are zero.
        const std::vector<Point3> smi3 = points(Values{v.at("smi")[0], 0, 0, 0, v.at("smi")[1], 0, 0, 0, v.at("smi")[2]});
        const std::array<Point3, 3> smi{smi3[0], smi3[1], smi3[2]};
        const Point3 g = points(v.at("rgrav"))[0];
        const Values& hull = v.at("hull");
        const Values& out = v.at("out");
        // xmax and xmin are passed by reference and may be moved by CHKMASS, so they are kept in
        // variables for the hull_after check.
        float xmax = static_cast<float>(hull[0]), xmin = static_cast<float>(hull[1]);
        const int nst = static_cast<int>(ams.size());
        // Starting at -1 shows that CHKMASS sets the status rather than leaving it as it was.
        int status = -1;
        core::UnitCapture cap(6);
        CHKMASS(6, 1, nst, xms, ams, ais, ami, dws, aws, ews, 1, nst, xmsy, amsy, aisy,
                static_cast<float>(v.at("sma")[0]), smi, g, xmax, xmin, static_cast<float>(hull[2]),
                static_cast<float>(hull[3]), static_cast<float>(out[0]), static_cast<float>(out[1]),
                static_cast<float>(out[2]), 0, static_cast<int>(v.at("opt")[0]), "", 0, status);
        const std::string text = cap.text();
        EXPECT_EQ(status, 0);

        Values report, factors;
        std::vector<bool> percent;
        report_numbers(text, report, percent, factors);
        const Values& want = v.at("report");
        ASSERT_EQ(report.size(), want.size()) << text;
        for (std::size_t i = 0; i < want.size(); ++i) {
            // G13.5 keeps five significant digits, F8.2 two decimals
            const double tol = percent[i] ? 0.0051 : 5.0e-5 * std::fabs(want[i]) + 1.0e-9;
            EXPECT_NEAR(report[i], want[i], tol) << "report value " << i;
        }
        const Values& wf = v.at("factors");
        ASSERT_EQ(factors.size(), wf.size()) << text;
        for (std::size_t i = 0; i < wf.size(); ++i) EXPECT_NEAR(factors[i], wf[i], 5.0e-5 * std::fabs(wf[i])) << i;
        for (const std::string& w : cases[n].warnings) {
            // A warning entry is a six-character code, optionally followed by a suffix. A last
            // letter X asks for "Longitudinal" and any other letter for "Transverse"; a bare code
            // only needs "code - " in the text.
            const std::string code = w.substr(0, 6);
            const std::string dir = w.size() > 6 ? (w.back() == 'X' ? "Longitudinal" : "Transverse") : "";
            EXPECT_NE(text.find(code + " - " + dir), std::string::npos) << w;
        }
        std::size_t nwarn = 0;
        // Counting every "WRN" in the text makes an unexpected warning fail the case just as a
        // missing one does.
        for (std::size_t p = text.find("WRN"); p != std::string::npos; p = text.find("WRN", p + 1)) ++nwarn;
        EXPECT_EQ(nwarn, cases[n].warnings.size()) << text;

        expect_close(v.at("x_sorted"), flat(xms), "XMS");
        expect_close(v.at("m_corrected"), ams, "AMS");
        expect_close(v.at("ais_corrected"), flat(ais), "AIS");
        expect_close(v.at("ami_sorted"), flat(ami), "AMI");
        expect_close(v.at("dws_joined"), dws, "DWS");
        expect_close(v.at("aws_sorted"), aws, "AWS");
        expect_close(v.at("ews_sorted"), ews, "EWS");
        // hull_after holds xmax, then xmin, after CHKMASS may have moved them.
        expect_close(v.at("hull_after"), {xmax, xmin}, "hull");
        expect_close(v.at("xy_sorted"), flat(xmsy), "XMSY");
        expect_close(v.at("my_corrected"), amsy, "AMSY");
        expect_close(v.at("aisy_corrected"), flat(aisy), "AISY");
    }
}

// Two unit masses at x = -1 and 1 of a ship of mass 2 and radii of gyration 1, hull
// x -2..2, y -1..1, option 2: sums 2, centre 0, kxx 0, kyy = kzz = 1, factor 1; the station
// lengths 1 become 2 each. G13.5 writes 2 as "   2.0000    ", F8.2 -50 as "  -50.00".
TEST(CHKMASS, ReportWorkedByHand) {
    // ais and ami are zero, so the stations carry no gyration of their own and the radii come from
    // the positions alone.
    std::vector<Point3> xms{{-1, 0, 0}, {1, 0, 0}}, ais(2), ami(2);
    std::vector<float> ams{1, 1}, dws{1, 1}, aws{1, 1}, ews{1, 1};
    // One unused element each for the transverse arrays, whose count is passed as 0.
    std::vector<Point3> none(1);
    std::vector<float> none1(1);
    const std::array<Point3, 3> smi{Point3{2, 0, 0}, Point3{0, 2, 0}, Point3{0, 0, 2}};
    float xmax = 2, xmin = -2;
    int status = -1;
    core::UnitCapture cap(6);
    CHKMASS(6, 1, 2, xms, ams, ais, ami, dws, aws, ews, 0, 0, none, none1, none, 2.0f, smi, {0, 0, 0}, xmax,
            xmin, 1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 0, 2, "", 0, status);
    // Worked: the roll radius from the masses is 0 because both sit on y = z = 0, against 1 from
    // SMI. With beam 1 - (-1) = 2 the discrepancy is (0 - 1) / 2 = -50 %.
    const std::string two = "   2.0000    ", one = "   1.0000    ", zero = "   0.0000    ";
    EXPECT_EQ(cap.text(),
              "\n"
              " Checking mass distribution for sectional loads calculations:\n"
              "   Sum of mass distribution (AMS) ......    = " + two + "\n"
              "   Ship mass (input or hydrostatics) ...    = " + two + "\n"
              "    Discrepancy in mass dist. total ....    =     0.00% of ship mass\n"
              "   Long. center (mass distribution) ....    = " + zero + "\n"
              "   Long. center (input or hydrostatics)     = " + zero + "\n"
              "    Discrepancy in mass dist. X center .    =     0.00% of Loa\n"
              "   Tran. center (mass distribution) ....    = " + zero + "\n"
              "   Tran. center (input or hydrostatics)     = " + zero + "\n"
              "    Discrepancy in mass dist. Y center .    =     0.00% of max Beam\n"
              "   Vert. center (mass distribution) ....    = " + zero + "\n"
              "   Vert. center (input)                     = " + zero + "\n"
              "    Discrepancy in mass dist. Z center .    =     0.00% of max Beam\n"
              "   Roll  radius of gyration (mass dist)     = " + zero + "\n"
              "   Roll  radius of gyration (from SMI) .    = " + one + "\n"
              "    Discrepancy in roll gyration radius     =   -50.00% of max Beam\n"
              "   Pitch radius of gyration (mass dist)     = " + one + "\n"
              "   Pitch radius of gyration (from SMI) .    = " + one + "\n"
              "    Discrepancy in pitch gyration radius    =     0.00% of Loa\n"
              "   Yaw   radius of gyration (mass dist)     = " + one + "\n"
              "   Yaw   radius of gyration (from SMI) .    = " + one + "\n"
              "    Discrepancy in yaw   gyration radius    =     0.00% of Loa\n"
              " Adjusting mass distribution for longitudinal sectional loads calculations:\n"
              " to match ship mass...\n"
              "   Scaling point masses by" + one + "\n"
              "   Ship mass (corrected mass distr) ....    = " + two + "\n"
              "    Discrepancy in point mass total ....    =     0.00% of ship mass\n"
              "   Long. center (corrected point masses)    = " + zero + "\n"
              "    Discrepancy in point mass center ...    =     0.00% of Loa\n"
              "   Pitch radius of gyration (corr. masses)  = " + one + "\n"
              "    Discrepancy in radius of gyration ..    =     0.00% of Loa\n"
              " Adjusting mass station lengths (DWS) to match overall length...\n");
    EXPECT_EQ(status, 0);
    // The two station lengths of 1 are stretched to share the length 2 - (-2) = 4, and the hull
    // ends stay where they were.
    EXPECT_EQ(dws, (std::vector<float>{2, 2}));
    EXPECT_EQ(xmax, 2.0f);
    EXPECT_EQ(xmin, -2.0f);
}

// A set-up of n stations for the edge cases; the ship has mass 2 and radii 1.
struct Small {
    std::vector<Point3> xms, ais, ami, xmsy, aisy;
    std::vector<float> ams, dws, aws, ews, amsy;
    float xmax = 2, xmin = -2;
    int status = -1;
    // Every array gets at least one element, so Small(0) still has storage although run passes a
    // count of 0. Masses, DWS, AWS and EWS start at 1, and positions start at 0.
    explicit Small(int n)
        : xms(std::max(n, 1)), ais(std::max(n, 1)), ami(std::max(n, 1)), xmsy(std::max(n, 1)), aisy(std::max(n, 1)),
          ams(std::max(n, 1), 1.0f), dws(std::max(n, 1), 1.0f), aws(std::max(n, 1), 1.0f),
          ews(std::max(n, 1), 1.0f), amsy(std::max(n, 1), 1.0f) {}
    // Runs CHKMASS on n stations in both directions with ship mass 2, SMI 2 on the diagonal and
    // the centre at the origin. Returns what was written to unit 6; xmax, xmin, status and the
    // arrays keep whatever CHKMASS leaves in them.
    std::string run(int n, int ix, int iy, int mode, int opt, std::string_view root = "", int fileopt = 0) {
        const std::array<Point3, 3> smi{Point3{2, 0, 0}, Point3{0, 2, 0}, Point3{0, 0, 2}};
        core::UnitCapture cap(6);
        CHKMASS(6, ix, n, xms, ams, ais, ami, dws, aws, ews, iy, n, xmsy, amsy, aisy, 2.0f, smi, {0, 0, 0}, xmax,
                xmin, 1.0f, -1.0f, 1.0f, 1.0f, 1.0f, mode, opt, root, fileopt, status);
        return cap.text();
    }
};

TEST(CHKMASS, NoMass) {
    // With no stations the mass sum is 0, so the report stops after the total with -100 % and
    // ERR185, and status becomes 1.
    Small s(0);
    const std::string text = s.run(0, 1, 0, 0, 1);
    EXPECT_EQ(text, "\n Checking mass distribution for sectional loads calculations:\n"
                    "   Sum of mass distribution (AMS) ......    =    0.0000    \n"
                    "   Ship mass (input or hydrostatics) ...    =    2.0000    \n"
                    "    Discrepancy in mass dist. total ....    =  -100.00% of ship mass\n"
                    " ERR185 - Zero or negative total mass for specified weight stations\n");
    EXPECT_EQ(s.status, 1);
    Small quiet(2);
    // Masses of 1 and -1 also sum to zero; the error comes before any correction, so AMS is left
    // as it was.
    quiet.ams = {1.0f, -1.0f};
    EXPECT_EQ(quiet.run(2, 1, 1, 1, 1), " ERR185 - Zero or negative total mass for specified weight stations\n");
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.ams, (std::vector<float>{1.0f, -1.0f}));
}

TEST(CHKMASS, LinearCorrectionThatCannotBeMade) {
    Small one(1);  // a single station at x = 0: D = 0
    const std::string text = one.run(1, 1, 1, 0, 1);
    EXPECT_NE(text.find(" ERR467 - Unable to correct point mass distribution to match ship mass\n"
                        "          and mass center as specified or computed from hydrostatics\n"),
              std::string::npos);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.ams[0], 1.0f);
    EXPECT_EQ(one.dws[0], 1.0f);  // the lengths are not touched either

    Small silent(1);
    // In this mode the failed correction shows only in the status, with nothing written.
    EXPECT_EQ(silent.run(1, 1, 1, 1, 1), "");
    EXPECT_EQ(silent.status, 1);

    // A centre of gravity far aft of both stations needs a negative factor forward.
    Small two(2);
    // Worked: moving a total of 2 at x = 0.5 and 1.5 to x = -1 needs m1 + m2 = 2 and 0.5 m1 + 1.5
    // m2 = -2. That gives m1 = 5 and m2 = -3, so the status is 1 and AMS stays at 1 and 1.
    two.xms = {{0.5f, 0, 0}, {1.5f, 0, 0}};
    const std::array<Point3, 3> smi{Point3{2, 0, 0}, Point3{0, 2, 0}, Point3{0, 0, 2}};
    core::UnitCapture cap(6);
    CHKMASS(6, 1, 2, two.xms, two.ams, two.ais, two.ami, two.dws, two.aws, two.ews, 0, 0, two.xmsy, two.amsy,
            two.aisy, 2.0f, smi, {-1.0f, 0, 0}, two.xmax, two.xmin, 1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1, -1, "", 0,
            two.status);
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.ams, (std::vector<float>{1.0f, 1.0f}));
}

TEST(CHKMASS, StationLengthsSpanTheHull) {
    Small one(1);
    // A single station's length becomes the whole span from xmin -2 to xmax 2.
    one.xms[0] = {0.5f, 0, 0};
    one.run(1, 1, 0, 1, 0);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.dws[0], 4.0f);  // Loa

    Small fwd(2);  // the forward station 0.2 beyond the bow (more than 1 % of Loa)
    // Worked: each station reaches half its length of 1 to either side, so they span -1.5..-0.5
    // and 1.7..2.7. The bow at 2 moves to 2.7, and the stations meet at 0.6, giving lengths 0.6 -
    // (-2) = 2.6 and 2.7 - 0.6 = 2.1.
    fwd.xms = {{-1.0f, 0, 0}, {2.2f, 0, 0}};
    const std::string text = fwd.run(2, 1, 0, 0, 0);
    EXPECT_NE(text.find(" WRN468 - Weight stations specified beyond geometric extent\n"), std::string::npos);
    EXPECT_FLOAT_EQ(fwd.xmax, 2.7f);
    EXPECT_EQ(fwd.xmin, -2.0f);
    EXPECT_FLOAT_EQ(fwd.dws[0], 2.6f);  // joined halfway between -0.5 and 1.7
    EXPECT_FLOAT_EQ(fwd.dws[1], 2.1f);
}

TEST(CHKMASS, TransverseCopyWithoutMassIsRefused) {
    Small s(2);
    // With only the transverse direction asked for (ix 0, iy 1), the zero AMSY total yields ERR185
    // alone and AMSY is not touched.
    s.xms = {{-1.0f, 0, 0}, {1.0f, 0, 0}};
    s.amsy = {0.0f, 0.0f};
    const std::string text = s.run(2, 0, 1, 1, 2);
    EXPECT_EQ(text, " ERR185 - Zero or negative total mass for specified weight stations\n");
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.amsy, (std::vector<float>{0.0f, 0.0f}));
}

// Reads the whole file at path into one string.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// G14.6 writes 1 as "   1.00000    " and 0 as "   0.00000    ".
TEST(CHKMASS, CorrectedDistributionFiles) {
    const zeview::testing::InTempDir dir;
    const std::string root = "run";
    const std::string one = "   1.00000    ", zero = "   0.00000    ", two = "   2.00000    ";

    Small s(1);  // option 0: the longitudinal file only
    s.xms[0] = {1.0f, 0, 0};
    s.ais[0] = {1.0f, 0, 0};
    s.ami[0] = {0, 1.0f, 0};
    s.ams[0] = 2.0f;
    s.xmsy[0] = {1.0f, 0, 0};
    // Trailing blanks of the root are dropped from the file name. File option 2 writes each
    // station over four rows: XMS with AMS, then AIS, then AMI, then DWS, AWS and EWS, with DWS
    // stretched to the length 4.
    const std::string text = s.run(1, 1, 1, 1, 0, root + "   ", 2);
    EXPECT_EQ(text, " Writing corrected mass distribution for longitudinal (X-cut) loads to " + root + ".mdist\n");
    EXPECT_EQ(read_file(root + ".mdist"),
              "Corrected mass distribution:\n"
              "!29 (cont) XMS(123,I) AMS(I) AIS(123,I) AMI(123,I) DWS(I) AWS(I) EWS(I), (I=1->NBMX)\n" +
                  one + zero + zero + "     " + two + "\n" + one + zero + zero + "\n" + zero + one + zero + "\n" +
                  "   4.00000    " + one + one + "\n");
    // Option 0 asks for the longitudinal correction only, so no transverse file appears.
    EXPECT_FALSE(std::filesystem::exists(root + ".mdisty"));

    Small t(1);  // option 2: both files with the short rows
    t.xms[0] = t.xmsy[0] = {1.0f, 0, 0};
    t.ams[0] = t.amsy[0] = 1.0f;
    // File option 1 writes XMS, AMS and AIS of a station on one row. AMS and AMSY, both set to 1,
    // come out as 2, scaled to the ship mass.
    t.run(1, 1, 1, 1, 2, root, 1);
    EXPECT_EQ(read_file(root + ".mdist"),
              "Corrected mass distribution:\n!29 (cont) XMS(123,I) AMS(I) AIS(123,I), (I=1->NBMX)\n" + one + zero +
                  zero + two + zero + zero + zero + "\n");
    EXPECT_EQ(read_file(root + ".mdisty"),
              "Corrected mass distribution (transverse loads):\n"
              "!29 (cont) XMS(123,I) AMS(I) AIS(123,I), (I=1->NBMX)\n" + one + zero + zero + two + zero + zero + zero +
                  "\n");
}

// The sort is by x and stable, and every parallel array follows the same permutation; the masses
// serve as tags to check that.
TEST(SRTMDX, SortsByXCarryingEveryArray) {
    std::vector<Point3> xms{{3, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, 2, 0}}, ais(4), ami(4);
    std::vector<float> ams{30, 11, 20, 12}, dws{3, 1.1f, 2, 1.2f}, aws(4), ews{300, 110, 200, 120};
    // AIS and AMI carry the mass in their first component, so their moves can be traced as well.
    for (int i = 0; i < 4; ++i) ais[i] = ami[i] = {ams[i], 0, 0};
    SRTMDX(4, xms, ams, ais, ami, dws, aws, ews);
    EXPECT_EQ(ams, (std::vector<float>{11, 12, 20, 30}));  // equal x keep their order
    EXPECT_EQ(dws, (std::vector<float>{1.1f, 1.2f, 2, 3}));
    EXPECT_EQ(ews, (std::vector<float>{110, 120, 200, 300}));
    EXPECT_EQ(ami[3][0], 30.0f);
    EXPECT_EQ(xms[1], (Point3{1, 2, 0}));
}

TEST(SRTMDY, SortsByY) {
    std::vector<Point3> x{{0, 2, 0}, {0, -1, 0}, {9, 2, 0}, {0, 0, 0}}, ai(4);
    std::vector<float> m{1, 2, 3, 4};
    SRTMDY(4, x, m, ai);
    // The y values 2, -1, 2, 0 sort to -1, 0, 2, 2, giving masses 2, 4, 1, 3. The two stations at
    // y = 2 keep their order although their x differ.
    EXPECT_EQ(m, (std::vector<float>{2, 4, 1, 3}));
    // Counts of one and zero leave the arrays as they are.
    SRTMDY(1, x, m, ai);
    SRTMDY(0, x, m, ai);
    EXPECT_EQ(m, (std::vector<float>{2, 4, 1, 3}));
}

}  // namespace
