// Output files older than version 3.0.7 carry no derived data: the reader computes it. A
// generated planing-boat file (MIXED 3) at zero speed in calm water whose box hull, 100 x 40
// x 10 m, carries 12000 m^3 of water (mass given negative, so it is not replaced by the
// displacement): the balance settles at the draft m / (L B) = 3 m, and with the centre of
// gravity 3 m forward of midships at the trim of the equilibrium in
// tests/data/hull/planing_ref.py (a polygon clip solved with scipy); a file whose balance
// fails still gets its start position, with the reader's warning.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "outfile/outfile.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/script_in_dir.hpp"
#include "shell/shell.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

// The box as one component: a cap at x = 0 (station 1 the centre of the section), the tube
// in steps of 2.5 m along x and round the girth (deck, side, bottom, side, deck), a cap at
// x = 100. Fine panels, so that each panel's pressure at its centroid gives the moments.
void fine_box() {
    config::StructuredGeometry& geo = config::structured_geometry();
    geo = config::StructuredGeometry{};
    geo.NGEOCMT = 1;
    geo.GEOCMT[0] = "Closed box hull 100 x 40 x 10 m, fine";
    geo.NCOMP0 = 1;
    geo.CMPNAME[0] = "Box";
    std::vector<std::array<float, 2>> girth;
    auto edge = [&](float ya, float za, float yb, float zb) {
        const int n = static_cast<int>(std::lround(std::hypot(yb - ya, zb - za) / 2.5F));
        for (int i = 0; i < n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            girth.push_back({ya + f * (yb - ya), za + f * (zb - za)});
        }
    };
    edge(20, 5, 20, -5);
    edge(20, -5, -20, -5);
    edge(-20, -5, -20, 5);
    edge(-20, 5, 20, 5);
    girth.push_back(girth.front());
    const int nw = static_cast<int>(girth.size()), ns = 43;
    geo.KSTA[0] = ns;
    geo.KWL[0] = nw;
    for (int j = 1; j <= ns; ++j) {
        const float x = std::clamp(2.5F * static_cast<float>(j - 2), 0.0F, 100.0F);
        for (int k = 1; k <= nw; ++k) {
            const bool centre = j == 1 || j == ns;
            geo.XYZ[0](1, j, k) = x;
            geo.XYZ[0](2, j, k) = centre ? 0.0F : girth[static_cast<std::size_t>(k - 1)][0];
            geo.XYZ[0](3, j, k) = centre ? 0.0F : girth[static_cast<std::size_t>(k - 1)][1];
        }
    }
}

struct Ref {
    float xg, heave, theta;
};
Ref planing_reference(float xg) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/hull/planing_ref.txt");
    std::string word;
    Ref r{};
    while (in >> word) {
        if (word != "box") continue;
        in >> r.xg >> r.heave >> r.theta;
        if (r.xg == xg) return r;
    }
    ADD_FAILURE() << "no reference for xg = " << xg;
    return r;
}

class OldFilePlaning : public ScriptInDir {
protected:
    // Writes old.out, version 3.0.6, the ship's centre of gravity at (xg, 0, 1) m.
    void write_file(float xg, float mass) {
        OutPlan s;
        s.version = 306;
        s.version_line = "VERSION   : 3.0.6 / March 1, 2004";
        s.mixed = 3;
        s.uship = 0.0F;
        s.nstep = 10;
        s.geometry = fine_box;
        s.input_modules = [xg, mass] {
            config::CONTROL_DATA& c = config::control_data();
            c.ship[0].SMA = mass;
            c.ship[0].RGRAV = {xg, 0.0F, 1.0F};
            c.PMGIN = {};
            c.NEWST0[0] = 0;  // HYPBCUT stations
        };
        write_output_file("old.out", s);
        fresh_state();
    }
};

TEST_F(OldFilePlaning, ZeroSpeedSettlesAtTheDraftOfItsMassAndTheTrimOfTheBalance) {
    for (float xg : {50.0F, 53.0F}) {
        SCOPED_TRACE(xg);
        fresh_state();  // the file read before is the run's no longer: it may be written again
        write_file(xg, -12000.0F * 1025.0F);
        const std::string out = run("READ old\n");
        ASSERT_EQ(status_, 0) << out;
        EXPECT_TRUE(has(out, " Output file is labeled version   306\n")) << out;
        EXPECT_FALSE(has(out, "WRN??? - Re-calculation of initial planing boat balance failed")) << out;
        const Ref r = planing_reference(xg);
        const outfile::OutputHeader& h = outfile::output_header();
        const config::CONTROL_DATA& c = config::control_data();
        // The mass is kept (made positive); heave and pitch of the balance (L = 100 m):
        // the force tolerance, 1 % of the weight, allows 1 % of the 3 m draft.
        EXPECT_NEAR(c.ship[0].SMA, 12000.0F / 1.0e6F, 1e-7);
        EXPECT_NEAR(h.PMG0[0][2] * 100.0F, r.heave, 0.03);
        EXPECT_NEAR(h.PMG0[0][4], r.theta, xg == 50.0F ? 1e-6 : 1.5e-3);
        EXPECT_EQ(h.PSTART[0], h.PMG0[0]);
        EXPECT_EQ(h.PMGREF[0], h.PMG0[0]);
        // The hull extents about the centre of gravity.
        EXPECT_NEAR(h.XMAX * 100.0F, 100.0F - xg, 1e-3);
        EXPECT_NEAR(h.XMIN * 100.0F, -xg, 1e-3);
    }
}

TEST_F(OldFilePlaning, AFailedBalanceIsReportedAndTheStartPositionStays) {
    // A mass far beyond the box's whole volume (40000 m^3): the hull sinks out of reach
    // of any balance within 1000 iterations, and the reader goes on with the start.
    write_file(50.0F, -1.0e6F * 1025.0F);
    const std::string out = run("READ old\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "WRN??? - Re-calculation of initial planing boat balance failed\n"
                         "         Some derived motion data may be incorrect\n"))
        << out;
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.PMG0[0], (outfile::Vec6{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(h.PSTART[0], h.PMG0[0]);
    for (float v : h.PMG0[0]) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(OldFilePlaning, AnOtherRunTakesTheMassOfItsDisplacement) {
    // The closed box 100 x 40 m at its draft of 5 m displaces 20000 m^3 (0.02 in ship
    // units); the given mass 2.5e6 kg (0.0024390 units) and its inertias are scaled to it,
    // and the centre of gravity moves over the centre of buoyancy (midships, centre plane).
    OutPlan s;
    s.version = 306;
    s.version_line = "VERSION   : 3.0.6 / March 1, 2004";
    s.box_hull = true;
    s.nstep = 10;
    write_output_file("old.out", s);
    fresh_state();
    const std::string out = run("READ old\n");
    ASSERT_EQ(status_, 0) << out;
    const config::CONTROL_DATA& c = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    const float given = 2.5e6F / (1025.0F * 1.0e6F), D = 0.02F;
    EXPECT_NEAR(c.ship[0].SMA, D, 1e-7);
    EXPECT_NEAR(c.ship[0].SMI[0][0], 6.0e7F / (1025.0F * 1.0e10F) * D / given, 1e-9);
    EXPECT_NEAR(c.ship[0].RGRAV[0], 0.0F, 1e-6);  // the box from -50 to 50 m after the shift
    EXPECT_NEAR(c.ship[0].RGRAV[1], 0.0F, 1e-6);
    // Start velocity, start position (PMGIN plus the centre of gravity) and extents about it.
    EXPECT_NEAR(h.VSTART[0], 5.0F / std::sqrt(9.80665F * 100.0F), 1e-6);
    EXPECT_NEAR(h.PMG0[0][2], -0.005F, 1e-7);
    EXPECT_NEAR(h.PMG0[0][4], 1.0F / 57.29578F, 1e-6);
    EXPECT_NEAR(h.XMAX, 0.5F, 1e-6);
    EXPECT_NEAR(h.XMIN, -0.5F, 1e-6);
}

}  // namespace
}  // namespace zeview::testing
