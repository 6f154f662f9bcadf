// bottom_surface_test.cpp: MKBSRF on the panels of an elliptic and a box matching surface:
// the grid in the plane of the bottom, inside the matching waterline, no folded cell, the
// outer line on the waterline, the checks that end the run and the debug file read back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/options.hpp"
#include "panelgen/panelgen.hpp"
#include "grid_cells.hpp"
#include "simple_files.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

// The bottom lies in the plane z = -D_BOX, and the matching waterline is the ellipse or box with
// half-length L_BOX / 2 = 50 and half-beam B_BOX = 10, centred at x = XC_BOX. The checks below
// measure every point against these.
constexpr float XC_BOX = 3.0F, L_BOX = 100.0F, B_BOX = 10.0F, D_BOX = 10.0F;

// The matching surface of the shape, paneled cell by cell after NB0 leading panels; the
// sides on its first waterline are its free sides at z = 0.
struct Matching {
    ComponentWorkSet w{12};
    PanelArrays pa{4000};
    int nb0 = 3, np = 0;
    Matching(int IMSMIX, int isym) {
        modules::options_data().IGMMATCH = 0;
        MKMSRF(6, w, isym, IMSMIX, 41, 11, XC_BOX, 0.0F, L_BOX, B_BOX, D_BOX, std::vector<int>(8, 0), 1.0F);
        for (int c = 1; c <= w.ncmp; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            for (int i = 1; i < w.KSTA[k]; ++i)
                for (int j = 1; j < w.KWL[k]; ++j) {
                    // Panels 1 to NB0 are left empty, so the first cell is panel 4. When the loops
                    // end, np holds the number of cells written.
                    const int p = nb0 + ++np;
                    // Corners go round the cell in the order (i, j), (i, j+1), (i+1, j+1), (i+1,
                    // j). They are stored as 12 floats, three per corner.
                    const std::array<const float*, 4> q{w.point(i, j, c), w.point(i, j + 1, c), w.point(i + 1, j + 1, c),
                                                        w.point(i + 1, j, c)};
                    for (int r = 0; r < 4; ++r)
                        for (int t = 0; t < 3; ++t) pa.corners(p)[3 * r + t] = q[static_cast<std::size_t>(r)][t];
                    for (int r = 0; r < 4; ++r) pa.sides(p)[r] = 1;
                    // Side 3 runs from corner 4 back to corner 1, which is the cell's edge on
                    // waterline 1. It is marked 0 only on kind-4 components whose first corner is
                    // at z = 0.
                    if (j == 1 && w.KCTYPE[k] == 4 && std::fabs(q[0][2]) < 1e-6F) pa.sides(p)[3] = 0;
                }
        }
    }
};

struct Bottom {
    Matching m;
    int first = 0;
    Bottom(int IMSMIX, int isym, int IFSMIX, int NXFS, int NYFS, std::span<const int> iopt = std::vector<int>(8, 0))
        : m(IMSMIX, isym) {
        // The first new component number is taken before MKBSRF appends the bottom sides, so the
        // tests can find them.
        first = m.w.ncmp + 1;
        MKBSRF(6, m.w, D_BOX, 1, 2, m.np, m.pa, isym, IFSMIX, NXFS, NYFS, XC_BOX, 0.0F, 1.0F, 0.0F, iopt, 1.0F);
    }
};

TEST(Mkbsrf, TheBottomGridLiesInsideTheMatchingWaterlineWithoutFoldedCells) {
    for (const int IMSMIX : {0, 2})
        for (const int isym : {1, 0})
            for (const int IFSMIX : {0, 3, 7, 8}) {
                const Bottom b(IMSMIX, isym, IFSMIX, 31, 9);
                // isym 0 gives two sides, any other value gives one. The next line checks that
                // exactly that many components were appended.
                const int nsides = isym == 0 ? 2 : 1;
                ASSERT_EQ(b.m.w.ncmp, b.first + nsides - 1);
                int positive = 0, negative = 0;
                for (int c = b.first; c <= b.m.w.ncmp; ++c) {
                    const auto k = static_cast<std::size_t>(c - 1);
                    EXPECT_EQ(b.m.w.KCTYPE[k], 5);
                    EXPECT_EQ(b.m.w.kcsrc[k], c - b.first + 1);
                    EXPECT_EQ(b.m.w.KSTA[k], 31);
                    EXPECT_EQ(b.m.w.KWL[k], 9);
                    for (int i = 1; i <= 31; ++i)
                        for (int j = 1; j <= 9; ++j) {
                            const float* p = b.m.w.point(i, j, c);
                            EXPECT_FLOAT_EQ(p[2], -D_BOX);
                            // These lines map the waterline ellipse onto the unit circle. For
                            // example, x = 53, y = 0 gives u = 1, v = 0.
                            const float u = (p[0] - XC_BOX) / (0.5F * L_BOX), v = p[1] / B_BOX;
                            if (IMSMIX == 0) {
                                EXPECT_LE(u * u + v * v, 1.0F + 5e-3F) << i << ' ' << j;
                            } else {
                                // For the box surface, each point must lie within the rectangle
                                // |u| <= 1, |v| <= 1.
                                EXPECT_TRUE(std::fabs(u) <= 1.0F + 1e-5F && std::fabs(v) <= 1.0F + 1e-5F);
                            }
                            // Waterline 9, the last one, is the outer line of the grid and must
                            // lie on the matching waterline.
                            if (j == 9 && IMSMIX == 0) { EXPECT_NEAR(u * u + v * v, 1.0F, 1.5e-2F); }
                        }
                    for (int i = 1; i < 31; ++i)
                        for (int j = 1; j < 9; ++j) {
                            // A cell of zero area counts as negative, so a zero cell in a grid of
                            // positive cells fails the orientation check.
                            const float a = cell_area(b.m.w, c, i, j);
                            (a > 0.0F ? positive : negative) += 1;
                        }
                }
                // One orientation for every cell of every side.
                EXPECT_TRUE(positive == 0 || negative == 0)
                    << IMSMIX << ' ' << isym << ' ' << IFSMIX << ": " << positive << " / " << negative;
            }
}

TEST(Mkbsrf, TheChecksEndTheRunUnderOneHeader) {
    const std::string head = "ERR320 - Error creating bottom surface\n";
    const std::string stop = " Bottom Surface Generation Error - Execution Aborting\n";
    struct Case {
        int NXFS, NYFS;
        std::string text;
    };
    // NYFS 1 and NXFS 1 are refused, and so are NXFS or NYFS values of 122. When both values are
    // bad, both lines appear under a single header.
    for (const Case& k : {Case{31, 1, head + "         Illegal value of NYFS\n"},
                          Case{1, 0, head + "         Illegal value of NXFS\n         Illegal value of NYFS\n"},
                          Case{122, 9, head + "         NXFS exceeds dimensioning parameter MAXSTA\n"},
                          Case{31, 122, head + "         NYFS exceeds dimensioning parameter MAXWL\n"}}) {
        Matching m(0, 1);
        const int n = m.w.ncmp;
        core::UnitCapture out;
        try {
            MKBSRF(6, m.w, D_BOX, 1, 2, m.np, m.pa, 1, 0, k.NXFS, k.NYFS, XC_BOX, 0.0F, 1.0F, 0.0F, std::vector<int>(8, 0), 1.0F);
            // This line is reached only if MKBSRF returned without throwing RunStop.
            ADD_FAILURE() << "no stop";
        } catch (const core::RunStop& e) {
            EXPECT_EQ(e.code(), 1);
        }
        // The output is the header, each failed check in turn, then the abort line.
        EXPECT_EQ(out.text(), k.text + stop);
        // A refused run must leave the component count as it was.
        EXPECT_EQ(m.w.ncmp, n);
    }
}

TEST(Mkbsrf, NoEdgeEndsTheRun) {
    Matching m(0, 1);
    core::UnitCapture out;
    // Passing 0 panels leaves MKBSRF no edge to work from, which gives ERR172.
    EXPECT_THROW(MKBSRF(6, m.w, D_BOX, 1, 2, 0, m.pa, 1, 0, 31, 9, XC_BOX, 0.0F, 1.0F, 0.0F, std::vector<int>(8, 0), 1.0F),
                 core::RunStop);
    EXPECT_EQ(out.text(), " ERR172 - No matching surface edge geometry found\n"
                           " Bottom Surface Generation Error - Execution Aborting\n");
}

// A waterline of 200 edges, longer than a grid line: resplined to NXFS stations through a
// copy, never written past its row; with NXFS 0 it is refused.
TEST(Mkbsrf, APieceLongerThanAGridLineIsResplinedOrRefused) {
    for (const int IFSMIX : {0, 3}) {
        ComponentWorkSet w(2);
        PanelArrays pa(210);
        const int n = 200;
        const float pi = 3.14159265F;
        for (int k = 1; k <= n; ++k) {
            // The 200 panels step through the angle from 0 to pi. Together they cover the half of
            // the ellipse x = 3 + 50 cos t, y = 10 sin t with y >= 0.
            const float t0 = static_cast<float>(k - 1) * pi / n, t1 = static_cast<float>(k) * pi / n;
            // Each panel's first and fourth corners are at z = 0, and its second and third at z =
            // -1. Side 3, which joins corner 4 to corner 1, is therefore the top edge; it is the
            // only side marked 0.
            const std::array<std::array<float, 3>, 4> q{{{XC_BOX + 50.0F * std::cos(t0), 10.0F * std::sin(t0), 0.0F},
                                                         {XC_BOX + 50.0F * std::cos(t0), 10.0F * std::sin(t0), -1.0F},
                                                         {XC_BOX + 50.0F * std::cos(t1), 10.0F * std::sin(t1), -1.0F},
                                                         {XC_BOX + 50.0F * std::cos(t1), 10.0F * std::sin(t1), 0.0F}}};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) pa.corners(k)[3 * r + c] = q[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            for (int r = 0; r < 4; ++r) pa.sides(k)[r] = r == 3 ? 0 : 1;
        }
        MKBSRF(6, w, D_BOX, 0, 0, n, pa, 1, IFSMIX, 31, 9, XC_BOX, 0.0F, 1.0F, 0.0F, std::vector<int>(8, 0), 1.0F);
        // The work set starts empty, so the bottom is its only component.
        ASSERT_EQ(w.ncmp, 1);
        EXPECT_EQ(w.KSTA[0], 31);
        for (int i = 1; i <= 31; ++i) {
            const float* p = w.point(i, 9, 1);
            // The test checks the 31 points of waterline 9. They are scaled by 50 and 10, so
            // points on the half-ellipse give u^2 + v^2 = 1.
            const float u = (p[0] - XC_BOX) / 50.0F, v = p[1] / 10.0F;
            EXPECT_NEAR(u * u + v * v, 1.0F, 2e-3F) << IFSMIX << ' ' << i;
        }
        // Nothing beyond the grid's rows and stations was touched.
        for (int i = 32; i <= MAXPT; ++i) EXPECT_EQ(w.point(i, 9, 1)[0], 0.0F);
        // Waterlines past row 9 at station 1 must also still be zero.
        for (int j = 10; j <= MAXPT; ++j) EXPECT_EQ(w.point(1, j, 1)[0], 0.0F);
        // A fresh work set keeps the refused call separate from the successful grid above.
        ComponentWorkSet w0(2);
        core::UnitCapture out;
        EXPECT_THROW(MKBSRF(6, w0, D_BOX, 0, 0, n, pa, 1, IFSMIX, 0, 9, XC_BOX, 0.0F, 1.0F, 0.0F, std::vector<int>(8, 0), 1.0F),
                     core::RunStop);
        // With NXFS 0 the refusal reports MAXSTA. Only this line is checked, not the full text.
        EXPECT_NE(out.text().find("         Dimensioning parameter MAXSTA exceeded\n"), std::string::npos);
    }
}

TEST(Mkbsrf, TheDebugGridsReadBackThroughTheSimpleReader) {
    // The debug file is written into a temporary directory.
    const zeview::testing::InTempDir dir;
    std::vector<int> debug(8, 0);
    // Setting the eighth option to 1 makes MKBSRF write zema_bs.simp, which is read back below.
    debug[7] = 1;
    const Bottom b(0, 0, 3, 21, 7, debug);
    core::reset_state();
    const testfiles::SimpleSurfaces back = testfiles::read_simple("zema_bs.simp");
    EXPECT_EQ(back.status, 0);
    ASSERT_EQ(back.n, 2);
    const auto& ksta = back.ksta;
    const auto& kwl = back.kwl;
    const auto& xyz = back.xyz;
    // Side 1 as written; side 2 written before its stations were reversed.
    for (int s = 1; s <= 2; ++s) {
        const int c = b.first + s - 1;
        EXPECT_EQ(ksta[static_cast<std::size_t>(s - 1)], 21);
        EXPECT_EQ(kwl[static_cast<std::size_t>(s - 1)], 7);
        for (int i = 1; i <= 21; ++i)
            for (int j = 1; j <= 7; ++j)
                for (int q = 1; q <= 3; ++q) {
                    // Side 2 is compared with its stations reversed: file station i matches grid
                    // station 22 - i, so station 1 matches 21.
                    const int ii = s == 2 ? 22 - i : i;
                    // The tolerance is relative: 1e-4 times (1 + |value|). For example, at x = -47
                    // it allows 4.8e-3.
                    EXPECT_NEAR(xyz[static_cast<std::size_t>(s - 1)](q, i, j), b.m.w.point(ii, j, c)[q - 1],
                                1e-4F * (1.0F + std::fabs(b.m.w.point(ii, j, c)[q - 1])));
                }
    }
}

}  // namespace
}  // namespace zeview::panelgen
