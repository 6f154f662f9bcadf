// cutting_test.cpp: quadrilaterals cut at the waterplane: the cases of CUTQUAD, CUTPAN and
// CLPELM worked by hand, and 10^4 random planar quadrilaterals against shapely's clip.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

using Quad = std::array<float, 12>;

// Returns the area hull::PanelProperties finds for the twelve floats at q, read as four x, y, z
// corners; the caller must supply all twelve, so a piece of a CUTQUAD result is addressed at an
// offset of 12 floats per piece.
float area_of(const float* q) {
    hull::QuadPanelProperties p;
    hull::PanelProperties(0, std::span<const float, 12>(q, 12), p);
    return p.area;
}

// Corner k of the result is the V(k+1) of the case names below, so E14 joins the corner over (0,0)
// to the corner over (1,0).
Quad square(std::array<float, 4> z) {   // corners over (0,0), (0,1), (1,1), (1,0) at heights z
    return {0, 0, z[0], 0, 1, z[1], 1, 1, z[2], 1, 0, z[3]};
}

// --- CUTQUAD: the pattern table -----------------------------------------------------------
struct CutQuadCase {
    // Shown by SCOPED_TRACE, so a failing expectation names its case.
    const char* name;
    std::array<float, 4> z;
    // The band passed to CUTQUAD: a corner within it of z = 0 counts as on the level, as the 5e-6
    // cases show against 1e-5.
    float tol;
    int nout;
    std::vector<std::array<float, 3>> corners;   // the pieces' corners in order
};

TEST(CutQuad, PiecesFollowThePatternOfDryAndWetCorners) {
    // Corners (0,0), (0,1), (1,1), (1,0) in x, y; E_ij the z = 0 point of edge Vi-Vj.
    const std::vector<CutQuadCase> cases{
        {"one wet corner", {-1, 1, 1, 1}, 1e-5F, 1, {{0, 0, -1}, {0, 0.5F, 0}, {0, 0.5F, 0}, {0.5F, 0, 0}}},
        {"two opposite wet corners", {-1, 1, -1, 1}, 1e-5F, 2,
         {{0, 0, -1}, {0, 0.5F, 0}, {0, 0.5F, 0}, {0.5F, 0, 0}, {1, 0.5F, 0}, {0.5F, 1, 0}, {1, 1, -1}, {1, 0.5F, 0}}},
        {"all on the level", {0, 0, 0, 0}, 1e-5F, 0, {}},
        {"one corner a little above", {5e-6F, 1, 1, 1}, 1e-5F, 0, {}},
        {"a corner on the level counts wet", {5e-6F, -1, 1, 1}, 1e-5F, 1,
         {{0, 0, 5e-6F}, {0, 1, -1}, {0.5F, 1, 0}, {0, 0, 0}}},   // E14 a hair beyond V1
    };
    // Only the listed corners are compared, so the cases with no pieces check the count alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quad q = square(c.z);
        // Starts at -1 so that a CUTQUAD that never sets the count fails the count check.
        int nout = -1;
        // Room for two pieces of four x, y, z corners, the most any case here expects.
        std::array<float, 24> pieces{};
        CUTQUAD(q, nout, pieces, c.tol);
        ASSERT_EQ(nout, c.nout);
        for (std::size_t k = 0; k < c.corners.size(); ++k) {
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(pieces[3 * k + static_cast<std::size_t>(a)], c.corners[k][static_cast<std::size_t>(a)], 1e-5F)
                    << "corner " << k << " axis " << a;
            }
        }
    }
}

// --- CUTPAN and CLPELM on single panels ---------------------------------------------------
struct PanelCase {
    const char* name;
    std::array<float, 3> plane;   // z = a + b x + c y over the unit square
    int pieces;                   // panels made
    float wet;                    // their area in x, y (times sqrt(1 + b^2 + c^2) in space)
};

// Worked in x, y: "one corner above" has z = -1.5 + x + y, dry where x + y > 1.5, a triangle of
// legs 0.5 and area 0.125, leaving 0.875 in two pieces; "three above" has z = -0.5 + x + y, wet
// only where x + y < 0.5, area 0.125; "two adjacent above" is wet for y < 0.5, area 0.5. Held in a
// static so CutPan and Clpelm share one table.
const std::vector<PanelCase>& panel_cases() {
    static const std::vector<PanelCase> cases{
        {"all four on the plane", {0, 0, 0}, 0, 0.0F},
        {"top edge on the plane", {-1, 0, 1}, 1, 1.0F},
        {"one corner above", {-1.5F, 1, 1}, 2, 1.0F - 0.125F},
        {"two adjacent above", {-0.5F, 0, 1}, 1, 0.5F},
        {"three above", {-0.5F, 1, 1}, 1, 0.125F},
        {"three above, fourth on the plane", {0, 1, 1}, 0, 0.0F},
    };
    return cases;
}

Quad tilted(const PanelCase& c) {
    const auto z = [&](float x, float y) { return c.plane[0] + c.plane[1] * x + c.plane[2] * y; };
    return square({z(0, 0), z(0, 1), z(1, 1), z(1, 0)});
}

// Turns an x, y area into the area on the tilted plane: for "one corner above", b = c = 1 gives
// 0.875 times sqrt(3), about 1.5155.
float scaled(const PanelCase& c) {
    return c.wet * std::sqrt(1.0F + c.plane[1] * c.plane[1] + c.plane[2] * c.plane[2]);
}

// Two stations by two waterlines make a single panel; kcsrc 7 and kcbody 2 are set so that they
// can be seen again as the first and last entries of every record.
TEST(CutPan, PanelsAreCutAtTheWaterplaneAndKeepTheirRecord) {
    for (const auto& c : panel_cases()) {
        SCOPED_TRACE(c.name);
        ComponentWorkSet w(1);
        w.ncmp = 1;
        w.KSTA[0] = 2;
        w.KWL[0] = 2;
        w.kcsrc[0] = 7;
        w.kcbody[0] = 2;
        const Quad q = tilted(c);
        // Corners 1-4 are the grid points (1,1), (1,2), (2,2), (2,1).
        std::copy_n(q.data(), 3, w.point(1, 1, 1));
        std::copy_n(q.data() + 3, 3, w.point(1, 2, 1));
        std::copy_n(q.data() + 6, 3, w.point(2, 2, 1));
        std::copy_n(q.data() + 9, 3, w.point(2, 1, 1));
        // Room for four panels, the same number passed to CUTPAN as its limit.
        PanelArrays pa(4);
        int nbp = 0;
        CUTPAN(w, 4, 1, nbp, pa);
        ASSERT_EQ(nbp, c.pieces);
        float wet = 0.0F;
        for (int p = 1; p <= nbp; ++p) {
            wet += pa.area[static_cast<std::size_t>(p - 1)];
            const std::array<int, 7> rec{7, 0, 1, 1, 1, 0, 2};
            EXPECT_TRUE(std::equal(rec.begin(), rec.end(), pa.record(p)));
            // Every corner of every piece must lie on or under the waterplane.
            for (int k = 0; k < 4; ++k) EXPECT_LE(pa.corners(p)[3 * k + 2], 0.0F);
        }
        EXPECT_NEAR(wet, scaled(c), 1e-6F);
    }
}

// CUTQUAD cuts this pattern into two wet triangles (see the case table), yet CUTPAN makes no panel
// from it.
TEST(CutPan, ASaddleIsDroppedWholeWetPartIncluded) {
    ComponentWorkSet w(1);
    w.ncmp = 1;
    w.KSTA[0] = 2;
    w.KWL[0] = 2;
    const Quad q = square({-1, 1, -1, 1});
    std::copy_n(q.data(), 3, w.point(1, 1, 1));
    std::copy_n(q.data() + 3, 3, w.point(1, 2, 1));
    std::copy_n(q.data() + 6, 3, w.point(2, 2, 1));
    std::copy_n(q.data() + 9, 3, w.point(2, 1, 1));
    PanelArrays pa(4);
    int nbp = 0;
    CUTPAN(w, 4, 1, nbp, pa);
    EXPECT_EQ(nbp, 0);
}

// The wet triangle has legs of 1e-3 / 1.001 in x and y, about 5e-7 in area, far under half a
// percent of the unit panel.
TEST(CutPan, ASliverUnderHalfAPercentIsDropped) {
    // Three corners at +1 and the fourth just below: a wet triangle of about 1e-6.
    ComponentWorkSet w(1);
    w.ncmp = 1;
    w.KSTA[0] = 2;
    w.KWL[0] = 2;
    const Quad q = square({-1e-3F, 1, 1, 1});
    std::copy_n(q.data(), 3, w.point(1, 1, 1));
    std::copy_n(q.data() + 3, 3, w.point(1, 2, 1));
    std::copy_n(q.data() + 6, 3, w.point(2, 2, 1));
    std::copy_n(q.data() + 9, 3, w.point(2, 1, 1));
    PanelArrays pa(4);
    int nbp = 0;
    CUTPAN(w, 4, 1, nbp, pa);
    EXPECT_EQ(nbp, 0);
}

// Three by three points give two by two panels, all under water at z = -1, against a table of two.
TEST(CutPan, PanelsBeyondTheTablesAreCountedNotStored) {
    ComponentWorkSet w(1);
    w.ncmp = 1;
    w.KSTA[0] = 3;
    w.KWL[0] = 3;
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) {
            float* p = w.point(j, i, 1);
            p[0] = static_cast<float>(j), p[1] = static_cast<float>(i), p[2] = -1.0F;
        }
    }
    PanelArrays pa(2);
    int nbp = 0;
    CUTPAN(w, 2, 1, nbp, pa);
    EXPECT_EQ(nbp, 4);
    // The area table is left at its zero start, so nothing was written for any panel.
    EXPECT_EQ(pa.area[0], 0.0F);   // no properties when the set did not fit
}

// The element's four vertex numbers point into q; entry 3 of each record holds the element number
// 1, the entry the random test later sums areas by.
TEST(Clpelm, ElementsAreClippedAndBothPiecesCarryTheElement) {
    for (const auto& c : panel_cases()) {
        SCOPED_TRACE(c.name);
        const Quad q = tilted(c);
        const std::vector<int> kelem{1, 2, 3, 4};
        PanelArrays pa(4);
        int np = 0;
        CLPELM(1, kelem, q, 4, 0, np, pa);
        ASSERT_EQ(np, c.pieces);
        float wet = 0.0F;
        for (int p = 1; p <= np; ++p) {
            wet += pa.area[static_cast<std::size_t>(p - 1)];
            const std::array<int, 7> rec{0, 0, 0, 1, 0, 0, 1};
            EXPECT_TRUE(std::equal(rec.begin(), rec.end(), pa.record(p)));
        }
        EXPECT_NEAR(wet, scaled(c), 1e-6F);
    }
}

// --- random quadrilaterals against shapely ----------------------------------------------------
std::vector<Quad> random_quads(int n) {
    // A fixed seed keeps the quadrilaterals the same from run to run, so the shapely reference and
    // the cutters see the same input.
    std::mt19937 gen(20261214);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    std::vector<Quad> out;
    while (static_cast<int>(out.size()) < n) {
        std::array<double, 3> nrm{U(gen), U(gen), U(gen)};
        const double nl = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
        // Short draws are thrown away so the normal is not divided by a number near zero.
        if (nl < 0.1) continue;
        for (auto& v : nrm) v /= nl;
        // Crossing with an axis far from the normal gives a usable first in-plane direction; e2 =
        // normal x e1 then completes an orthonormal frame.
        std::array<double, 3> t = std::abs(nrm[0]) < 0.9 ? std::array<double, 3>{1, 0, 0} : std::array<double, 3>{0, 1, 0};
        std::array<double, 3> e1{nrm[1] * t[2] - nrm[2] * t[1], nrm[2] * t[0] - nrm[0] * t[2], nrm[0] * t[1] - nrm[1] * t[0]};
        const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
        for (auto& v : e1) v /= l1;
        const std::array<double, 3> e2{nrm[1] * e1[2] - nrm[2] * e1[1], nrm[2] * e1[0] - nrm[0] * e1[2],
                                       nrm[0] * e1[1] - nrm[1] * e1[0]};
        // Semi-axes a and b lie in [0.3, 2.7] and rot in [-3.2, 3.2] radians.
        const double a = 0.3 + 1.2 * (U(gen) + 1.0), b = 0.3 + 1.2 * (U(gen) + 1.0), rot = 3.2 * U(gen);
        // The centre's z stays within 0.8 of the waterplane, so many quadrilaterals cross it.
        const std::array<double, 3> c{2 * U(gen), 2 * U(gen), 0.8 * U(gen)};
        std::array<double, 4> ang{};
        for (auto& v : ang) v = std::numbers::pi * (U(gen) + 1.0);
        std::sort(ang.begin(), ang.end());
        // Angle gaps of more than 0.3 rad, the wrap from the last angle round to the first
        // included, keep corners apart; corners taken in sorted angle order on an ellipse make a
        // convex quadrilateral.
        bool spread = ang[0] + 2 * std::numbers::pi - ang[3] > 0.3;
        for (int k = 1; k < 4; ++k) spread = spread && ang[static_cast<std::size_t>(k)] - ang[static_cast<std::size_t>(k - 1)] > 0.3;
        if (!spread) continue;
        Quad q{};
        for (int k = 0; k < 4; ++k) {
            const double u0 = a * std::cos(ang[static_cast<std::size_t>(k)]), v0 = b * std::sin(ang[static_cast<std::size_t>(k)]);
            const double u = u0 * std::cos(rot) - v0 * std::sin(rot), v = u0 * std::sin(rot) + v0 * std::cos(rot);
            for (int ax = 0; ax < 3; ++ax) {
                const auto x = static_cast<std::size_t>(ax);
                q[static_cast<std::size_t>(3 * k + ax)] = static_cast<float>(c[x] + u * e1[x] + v * e2[x]);
            }
        }
        out.push_back(q);
    }
    return out;
}

// Entry 0 is the area under z = 0; entry 1 is found by mirroring z and cutting again, so it is the
// part above. The 1e-10 band makes almost no corner count as on the level.
std::array<float, 2> wet_dry_cutquad(const Quad& q) {
    std::array<float, 2> out{};
    for (int side = 0; side < 2; ++side) {
        Quad m = q;
        if (side == 1) {
            for (int k = 0; k < 4; ++k) m[static_cast<std::size_t>(3 * k + 2)] *= -1.0F;
        }
        int nout = 0;
        std::array<float, 24> pieces{};
        CUTQUAD(m, nout, pieces, 1e-10F);
        for (int p = 0; p < nout; ++p) out[static_cast<std::size_t>(side)] += area_of(pieces.data() + 12 * p);
    }
    return out;
}

TEST(RandomQuads, WetAndDryPartsAddUpAndMatchShapely) {
    constexpr int n = 10000;
    const auto quads = random_quads(n);
    const zeview::testing::TempDir dir;
    const std::string file = dir.file("quads.txt");
    {
        std::ofstream f(file);
        // Nine significant digits let each float be read back exactly.
        f.precision(9);
        for (const Quad& q : quads) {
            for (const float v : q) f << v << ' ';
            f << '\n';
        }
    }
    // The script is read as printing area, wet and dry per quadrilateral, in that order.
    const auto r = zeview::testing::run_program(ZEVIEW_PYTHON, {std::string(PANELGEN_TEST_DIR) + "/quad_clip_reference.py", file},
                                                "", "", {});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream ref(r.out);

    // All elements clipped at once, and their mirror images for the dry parts.
    std::vector<float> xelem, xdry;
    std::vector<int> kelem;
    for (int e = 0; e < n; ++e) {
        for (int k = 0; k < 4; ++k) {
            // Vertex numbers are 1-based: element e+1 owns vertices 4e+1 to 4e+4 and shares none.
            kelem.push_back(4 * e + k + 1);
            for (int a = 0; a < 3; ++a) {
                const float v = quads[static_cast<std::size_t>(e)][static_cast<std::size_t>(3 * k + a)];
                xelem.push_back(v);
                xdry.push_back(a == 2 ? -v : v);
            }
        }
    }
    // Indexed by element number, so entry 0 stays unused; doubles keep the sums from losing float
    // precision.
    std::array<std::vector<double>, 2> clp{std::vector<double>(n + 1, 0.0), std::vector<double>(n + 1, 0.0)};
    for (int side = 0; side < 2; ++side) {
        // Two pieces per element is the most any cut pattern above gives.
        PanelArrays pa(2 * n);
        int np = 0;
        CLPELM(n, kelem, side == 0 ? xelem : xdry, 2 * n, 0, np, pa);
        ASSERT_LE(np, 2 * n);
        for (int p = 1; p <= np; ++p) clp[static_cast<std::size_t>(side)][static_cast<std::size_t>(pa.record(p)[3])] += pa.area[static_cast<std::size_t>(p - 1)];
    }

    // One single-panel work set is refilled for each quadrilateral; its table holds two pieces.
    ComponentWorkSet w(1);
    w.ncmp = 1;
    w.KSTA[0] = 2;
    w.KWL[0] = 2;
    PanelArrays pa(2);
    int dropped = 0;
    for (int e = 0; e < n; ++e) {
        double area = 0, wet = 0, dry = 0;
        ref >> area >> wet >> dry;
        ASSERT_TRUE(ref) << "quadrilateral " << e + 1;
        const Quad& q = quads[static_cast<std::size_t>(e)];
        // Relative to the quadrilateral's area, with 1e-6 added so tiny areas still have a margin.
        const double tol = 1e-4 * area + 1e-6;
        SCOPED_TRACE("quadrilateral " + std::to_string(e + 1));
        const auto cq = wet_dry_cutquad(q);
        EXPECT_NEAR(cq[0], wet, tol);
        EXPECT_NEAR(cq[0] + cq[1], area, tol);
        EXPECT_NEAR(clp[0][static_cast<std::size_t>(e + 1)], wet, tol);
        EXPECT_NEAR(clp[0][static_cast<std::size_t>(e + 1)] + clp[1][static_cast<std::size_t>(e + 1)], area, tol);

        std::copy_n(q.data(), 3, w.point(1, 1, 1));
        std::copy_n(q.data() + 3, 3, w.point(1, 2, 1));
        std::copy_n(q.data() + 6, 3, w.point(2, 2, 1));
        std::copy_n(q.data() + 9, 3, w.point(2, 1, 1));
        int nbp = 0;
        CUTPAN(w, 2, 1, nbp, pa);
        double cut = 0.0;
        for (int p = 1; p <= nbp; ++p) cut += pa.area[static_cast<std::size_t>(p - 1)];
        // CUTPAN may fall short of the reference only by dropping pieces, never by adding area.
        if (std::abs(cut - wet) > tol) {
            // Only pieces under half a percent of the panel are dropped, at most two.
            ++dropped;
            EXPECT_LT(cut, wet);
            EXPECT_LT(wet - cut, 2 * 0.005 * area + tol);
        }
    }
    // Fewer than one in twenty of the quadrilaterals, under 500 of 10000, may lose pieces.
    EXPECT_LT(dropped, n / 20);
}

}  // namespace
}  // namespace zeview::panelgen
