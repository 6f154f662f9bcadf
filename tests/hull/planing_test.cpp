// Tests of the planing boat: the deadrise functions and the friction line (values of the
// formulas worked by hand), the cut stations from the hull and from geometry files with
// their refusals, and the initial balance of a box at rest against the equilibrium of
// tests/data/hull/planing_ref.py (a polygon clip solved with scipy).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/fio.hpp"
#include "config/config.hpp"
#include "hull/hull.hpp"
#include "modules/options.hpp"
#include "hull/test_hulls.hpp"
#include "support/temp_dir.hpp"

namespace zeview::hull {
namespace {

namespace fs = std::filesystem;
using testing::TestHull;

TEST(Planing, DeadriseFunctionsAndTrapezoid) {
    EXPECT_FLOAT_EQ(PBAddedMassFactor(0.0F), 1.0F);
    EXPECT_NEAR(PBAddedMassFactor(3.1415927F), 0.25F, 1e-6);
    EXPECT_NEAR(PBWettingFactor(0.0F), 1.5707964F, 1e-6);
    EXPECT_NEAR(PBWettingFactor(-1.5707964F), 1.0F, 1e-6);
    const std::vector<float> x{0, 1, 3}, y{1, 3, 5};
    EXPECT_EQ(PBTrapz(1, x, y), 0.0F);
    EXPECT_FLOAT_EQ(PBTrapz(3, x, y), 2.0F + 8.0F);
}

TEST(Planing, FrictionLine) {
    struct Row {
        float re, cf;
    };
    // 0.075 / (log10 Re - 2)^2 from 1.5e6 up, 1.327 / sqrt(Re) below; no flow no friction.
    const Row rows[] = {{1e7F, 0.075F / 25.0F}, {1e6F, 1.327e-3F}, {1.5e6F, 0.075F / (4.1760913F * 4.1760913F)},
                        {1.4999e6F, 1.327F / 1224.7041F}, {0.0F, 0.0F}};
    for (const Row& r : rows) EXPECT_NEAR(PBFrictionLine(r.re), r.cf, 1e-6F * r.cf + 1e-9F) << r.re;
}

// The box hull of the balance, x -2..2, y -0.5..0.5, z -1..1 (shifted up by lift): a girth
// component of 41 stations round the section in steps of 0.1 and the two ends as grids of
// the same steps, fine enough that the pressure at each panel's centroid gives the moments
// of the exact integrals within 1e-3 (the error falls with the square of the step).
TestHull balance_box(float lift = 0.0F) {
    TestHull h;
    const float y0 = -0.5F, y1 = 0.5F, z0 = -1.0F + lift, z1 = 1.0F + lift, step = 0.1F;
    std::vector<std::array<float, 2>> girth;
    auto edge = [&](float ya, float za, float yb, float zb) {
        const int n = static_cast<int>(std::lround(std::hypot(yb - ya, zb - za) / step));
        for (int i = 0; i < n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            girth.push_back({ya + f * (yb - ya), za + f * (zb - za)});
        }
    };
    edge(y1, z1, y1, z0);
    edge(y1, z0, y0, z0);
    edge(y0, z0, y0, z1);
    edge(y0, z1, y1, z1);
    girth.push_back(girth.front());
    const int nx = 41, nw = static_cast<int>(girth.size());
    h.component(nx, nw, 0, [&](int s, int w) {
        const auto& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{-2.0F + 0.1F * static_cast<float>(s - 1), g[0], g[1]};
    });
    const int ny = 11, nz = 21;
    h.component(ny, nz, 1, [&](int s, int w) {
        return config::Point3{-2.0F, y1 - 0.1F * static_cast<float>(s - 1), z0 + 0.1F * static_cast<float>(w - 1)};
    });
    h.component(ny, nz, 1, [&](int s, int w) {
        return config::Point3{2.0F, y0 + 0.1F * static_cast<float>(s - 1), z0 + 0.1F * static_cast<float>(w - 1)};
    });
    return h;
}

class PlaningStations : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
        modules::options_data().DEBUG2 = 0;
    }
    void TearDown() override { fs::current_path(home_); }
    void stations(std::string_view file, int newst0 = 0, int hypbcut = 50, int listing = 0) {
        const TestHull h = balance_box();
        PBSTATIONS(ierr_, 0, 6, 2.0F, -2.0F, 1.0F, 1.0F, h.view(), newst0, 1, 0.0F, cuts_, file, 10.0F, hypbcut,
                   listing, "run");
    }
    static void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
    zeview::testing::TempDir dir_;
    fs::path home_;
    PBCutStations cuts_;
    int ierr_ = -1;
};

TEST_F(PlaningStations, EvenStationsAreLimitedToForty) {
    core::UnitCapture out(6);
    stations("");
    EXPECT_EQ(ierr_, 0);
    EXPECT_EQ(cuts_.ncut, 39);
    EXPECT_EQ(out.text(), "Number of Planing Boat Section Cuts limited to maxcut\n Generating hull cut geometry...\n");
    // A whole box: side 1 from the keel to +y, side 2 to -y, the keel shared; the cuts
    // ascend from 1 % of the length ahead of the stern.
    EXPECT_NEAR(cuts_.pt(0, 0, 0)[0], -2.0F + 0.04F, 1e-5);
    EXPECT_NEAR(cuts_.pt(38, 0, 0)[0], 2.0F - 4.0F * 0.99F / 39.0F, 1e-5);
    // The keel (0, -1), then the side from its first point above the bottom, 0.1 apart,
    // up to the deck edge.
    ASSERT_EQ(cuts_.NPTS[0][0], 21);
    ASSERT_EQ(cuts_.NPTS[0][1], 21);
    EXPECT_EQ(cuts_.pt(0, 0, 0), cuts_.pt(0, 1, 0));
    EXPECT_NEAR(cuts_.pt(0, 0, 0)[2], -1.0F, 1e-6);
    EXPECT_NEAR(cuts_.pt(0, 0, 20)[1], 0.5F, 1e-6);
    EXPECT_NEAR(cuts_.pt(0, 0, 20)[2], 1.0F, 1e-6);
    EXPECT_NEAR(cuts_.pt(0, 1, 20)[1], -0.5F, 1e-6);
    EXPECT_EQ(cuts_.KPBCOMP[0], 1);
}

TEST_F(PlaningStations, OneStationGivesNoCut) {
    core::UnitCapture out(6);
    stations("", 1);
    EXPECT_EQ(ierr_, 1);
    EXPECT_NE(out.text().find("ERR??? - Sectional geometry generation failed for planing boat hydrodynamics"),
              std::string::npos);
}

TEST_F(PlaningStations, CutLocationsAreSortedAndMustBeUnique) {
    write("loc.geo", "1 5\n1 0 0\n-1 0 0\n0.5 0 0\n0 0 0\n1.5 0 0\n");
    core::UnitCapture out(6);
    stations("loc.geo");
    EXPECT_EQ(ierr_, 0);
    ASSERT_EQ(cuts_.ncut, 5);
    const float want[] = {-1, 0, 0.5F, 1, 1.5F};
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(cuts_.pt(k, 0, 0)[0], want[k]);
    write("dup.geo", "1 3\n1 0 0\n-1 0 0\n1 0 0\n");
    stations("dup.geo");
    EXPECT_EQ(ierr_, 1);
    EXPECT_NE(out.text().find("ERR??? - Planing boat cut locations not unique"), std::string::npos);
    EXPECT_NE(out.text().find("      A maximum of MAXCUT=  40 cuts can be specified"), std::string::npos);
}

TEST_F(PlaningStations, CutCurvesOfOneSideAreReflected) {
    std::ostringstream f;
    for (int k = 0; k < 20; ++k) f << "1 2\n" << k * 0.1 << " 0 -1\n" << k * 0.1 << " 0.5 0\n";
    write("one.geo", f.str());
    core::UnitCapture out(6);
    stations("one.geo");
    EXPECT_EQ(ierr_, 0);
    EXPECT_EQ(cuts_.ncut, 20);
    EXPECT_NE(out.text().find("PBSTATIONS: reflecting symmetric input geometry"), std::string::npos);
    EXPECT_FLOAT_EQ(cuts_.pt(3, 1, 1)[1], -0.5F);
}

TEST_F(PlaningStations, RefusedFilesGiveTheirMessageAndTheNote) {
    struct Row {
        const char* what;
        std::string text;
        const char* line;
    };
    std::ostringstream port, big;
    for (int k = 0; k < 4; ++k) port << "1 2\n" << k * 0.1 << " 0 -1\n" << k * 0.1 << " -0.5 0\n";
    big << "1 243\n";
    for (int i = 0; i < 243; ++i) big << "0 " << i * 0.001 << " 0\n";
    const Row rows[] = {
        {"mixed", "1 1\n0 0 0\n1 2\n0 0 0\n0 1 1\n", "         File contains both single and multi-point curves"},
        {"surface", "3 3\n" + std::string(9 * 6, ' ') + "\n", "         Surfaces not allowed"},
        {"out of range", "1 2\n-3 0 0\n1 0 0\n", "ERR??? - Planing boat cut locations out of range"},
        {"port side only", port.str(), "         Cut curves given for the port side (y < 0) only"},
        {"more than 242 points", big.str(), "         More than 242 points in curve    1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        write("bad.geo", r.text);
        core::UnitCapture out(6);
        stations("bad.geo");
        EXPECT_EQ(ierr_, 1);
        EXPECT_NE(out.text().find(r.line), std::string::npos) << out.text();
        EXPECT_NE(out.text().find("NOTE: The planing boat geometry file should be in the SIMPLE format"), std::string::npos);
    }
}

TEST_F(PlaningStations, ListingWritesTheCutGeometryReadableAgain) {
    core::UnitCapture out(6);
    stations("", 5, 50, 1);
    ASSERT_EQ(ierr_, 0);
    ASSERT_EQ(cuts_.ncut, 4);
    PBCutStations again;
    int ierr = -1;
    const TestHull h = balance_box();
    PBSTATIONS(ierr, 0, 6, 2.0F, -2.0F, 1.0F, 1.0F, h.view(), 0, 1, 0.0F, again, "run.pbgeom", 10.0F, 50, 0, "x");
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(again.ncut, 4);
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s < 2; ++s) {
            ASSERT_EQ(again.NPTS[k][s], cuts_.NPTS[k][s]);
            for (int i = 0; i < cuts_.NPTS[k][s]; ++i)
                for (int c = 0; c < 3; ++c) EXPECT_NEAR(again.pt(k, s, i)[c], cuts_.pt(k, s, i)[c], 1e-4);
        }
    EXPECT_TRUE(fs::exists("run.pbchine"));
}

// ---------------------------------------------------------------------------------------
// The balance.

struct Ref {
    float xg, z0, theta;
};
std::vector<Ref> references() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/hull/planing_ref.txt");
    std::vector<Ref> r;
    Ref x{};
    while (in >> x.xg >> x.z0 >> x.theta) r.push_back(x);
    return r;
}

class PlaningBalance : public ::testing::Test {
protected:
    void SetUp() override {
        modules::OPTIONS_DATA& o = modules::options_data();
        o.DEBUG2 = 0;
        o.HYPBOPT = 1;
        o.HYPBCUT = 20;
        o.HYPBCHINE = 10.0F;
        o.HYPBGEOM = "";
        o.FAUXOUT = "run";
        o.LFAUXOUT = 3;
    }
    PBBalanceInput input(float xg) {
        PBBalanceInput in;
        in.weight = 1.2F;
        in.reference = {xg, 0, 0, 0, 0, 0};
        in.bow = 2.0F - xg;
        in.stern = -2.0F - xg;
        in.SWTCH = {0, 0, 1, 0, 1, 0};
        return in;
    }
};

TEST_F(PlaningBalance, BoxAtRestSettlesAtTheEquilibriumOfAnIndependentClip) {
    const TestHull h = balance_box();
    const std::vector<Ref> refs = references();
    ASSERT_EQ(refs.size(), 3U);
    for (const Ref& r : refs) {
        SCOPED_TRACE(r.xg);
        Load6 p{r.xg, 0, 0, 0, 0, 0};
        const Load6 v{};
        PBCutStations cuts;
        int ierr = -1;
        core::UnitCapture out(6);
        INITPB(p, v, input(r.xg), h.view(), cuts, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(out.text(), " Generating hull cut geometry...\n");
        // Level trim: draft m / (L B) = 0.3 within the weight tolerance (1 % of m over the
        // waterplane area 4). With the centre of gravity moved, the moment tolerance of
        // 0.012 allows a trim error of about 0.003 rad.
        EXPECT_NEAR(p[2], r.z0, r.xg == 0.0F ? 0.003 : 0.004);
        EXPECT_NEAR(p[4], r.theta, 0.004);
        EXPECT_EQ(p[0], r.xg);
    }
}

TEST_F(PlaningBalance, FixedModesAndOtherOptionsLeaveThePosition) {
    const TestHull h = balance_box();
    Load6 p{0, 0, 0, 0, 0, 0};
    PBCutStations cuts;
    int ierr = -1;
    PBBalanceInput in = input(0.0F);
    in.SWTCH = {};
    core::UnitCapture out(6);
    INITPB(p, {}, in, h.view(), cuts, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(p, (Load6{}));
    EXPECT_EQ(cuts.ncut, 19);
    modules::options_data().HYPBOPT = 2;
    INITPB(p, {}, input(0.0F), h.view(), cuts, ierr);
    EXPECT_EQ(p, (Load6{}));
}

TEST_F(PlaningBalance, HeaveAloneOnAHullOutOfTheWaterFailsWithoutNaN) {
    // The box lifted clear of the water: no force changes with heave, the derivative is 0.
    const TestHull h = balance_box(6.0F);
    Load6 p{0, 0, 0, 0, 0, 0};
    PBCutStations cuts;
    int ierr = -1;
    PBBalanceInput in = input(0.0F);
    in.SWTCH = {0, 0, 1, 0, 0, 0};
    in.print = 1;
    zeview::testing::TempDir dir;
    const fs::path home = fs::current_path();
    fs::current_path(dir.path);
    core::UnitCapture out(6);
    INITPB(p, {}, in, h.view(), cuts, ierr);
    fs::current_path(home);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(p, (Load6{}));
    EXPECT_NE(out.text().find(" WRN??? - Initial dynamic balance for planing boat hydrodynamics failed\n"
                              "          as zero determinate was computed in Newton-Raphson interation.\n"
                              "          Proceding with unconverged solution\n"
                              "          Check run.pbiter for iteration history\n"),
              std::string::npos)
        << out.text();
}

TEST_F(PlaningBalance, SkinFrictionActsAgainstForwardSpeedOnly) {
    config::control_data().KINVIS = 1e-6F;
    const TestHull h = balance_box();
    PBCutStations cuts;
    int ierr = -1;
    core::UnitCapture out(6);
    PBSTATIONS(ierr, 0, 6, 2.0F, -2.0F, 1, 1, h.view(), 0, 1, 0.0F, cuts, "", 10.0F, 20, 0, "x");
    ASSERT_EQ(ierr, 0);
    const Load6 p{0, 0, 0.7F, 0, 0, 0}, ref{}, zero{};
    PBSectionResults r;
    PBSectionGeometry(6, 0, 0.1F, 1, 0, 0.0F, p, Load6{2, 0, 0, 0, 0, 0}, zero, ref, 0, h.view(), cuts, WaveInput{}, 0, r);
    EXPECT_LT(r.G1[0], 0.0F);  // drag against the forward speed
    EXPECT_NEAR(r.G2[2], 1.2F, 1e-3);
    // The net force of the same evaluation: weight 1.2 taken off the heave force.
    Load6 F{};
    std::array<float, 18> parts{};
    PBNetForce(6, 0, 0.1F, 1, 0, 0.0F, p, Load6{2, 0, 0, 0, 0, 0}, zero, ref, h.view(), cuts, WaveInput{}, 1.2F, F,
               parts, r);
    EXPECT_NEAR(F[2], r.G1[2] + r.G2[2] + r.G3[2] - 1.2F, 1e-6);
    EXPECT_EQ(parts[0], r.G1[0]);
    EXPECT_EQ(parts[8], 0.0F);
    EXPECT_EQ(parts[14], r.G2[2] + r.G3[2]);
    PBSectionGeometry(6, 0, 0.1F, 1, 0, 0.0F, p, zero, zero, ref, 0, h.view(), cuts, WaveInput{}, 0, r);
    for (float v : r.G1) EXPECT_EQ(v, 0.0F);  // at rest: no friction, no 0 x infinity
    // A single cut has no wetted length and reads no cut beyond it.
    cuts.ncut = 1;
    PBSectionGeometry(6, 0, 0.1F, 1, 0, 0.0F, p, Load6{2, 0, 0, 0, 0, 0}, zero, ref, 0, h.view(), cuts, WaveInput{}, 0,
                      r);
    for (float v : r.G1) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(r.G1[0], 0.0F);
}

TEST(Planing, RotatedCutsTurnByRollThenPitchAndRise) {
    PBCutStations in, out;
    in.ncut = 1;
    in.NPTS[0] = {2, 1};
    in.pt(0, 0, 0) = {0, 0, 0};
    in.pt(0, 0, 1) = {0, 1, 0};
    in.pt(0, 1, 0) = {1, 0, 0};
    Vec3 ref{};
    // Roll pi/2 turns (y, z) = (1, 0) into (0, 1); pitch pi/2 turns (z, x) = (0, 1) into
    // (-1, 0); then everything rises by 0.5.
    PBRotateCuts({0, 0, 0.5F, 1.5707964F, 0, 0}, in, {0, 0, 0}, out, ref);
    EXPECT_NEAR(out.pt(0, 0, 1)[1], 0.0F, 1e-6);
    EXPECT_NEAR(out.pt(0, 0, 1)[2], 1.5F, 1e-6);
    PBRotateCuts({0, 0, 0.5F, 0, 1.5707964F, 0}, in, {0, 0, 0}, out, ref);
    EXPECT_NEAR(out.pt(0, 1, 0)[0], 0.0F, 1e-6);
    EXPECT_NEAR(out.pt(0, 1, 0)[2], -0.5F, 1e-6);
    EXPECT_EQ(ref, (Vec3{0, 0, 0.5F}));
}

TEST(Planing, NewtonStep) {
    float d1 = 7, d2 = 7;
    int ierr = -1;
    NEWRAP(1, 2, 2, 0, 0, 4, d1, d2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(d1, -0.5F);
    EXPECT_FLOAT_EQ(d2, -0.5F);
    core::UnitCapture out(6);
    d1 = d2 = 7;
    NEWRAP(1, 2, 1, 2, 2, 4, d1, d2, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(d1, 7.0F);
    EXPECT_EQ(out.text(), "Zero determinant in Newton-Raphson Solver NEWRAP\n");
}

}  // namespace
}  // namespace zeview::hull
