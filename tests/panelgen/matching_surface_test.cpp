// matching_surface_test.cpp: MKMSRF's shapes against their analytic surfaces, the counts of
// the box parts, the mirrored side, the checks that end the run and the debug file read
// back by the SIMPLE reader.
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
#include "simple_files.hpp"
#include "support/state_reset.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

constexpr float XC = 3.0F, YC = 0.5F, L = 100.0F, B = 10.0F, D = 10.0F;

struct Surface {
    ComponentWorkSet w{8};
    explicit Surface(int IMSMIX, int isym, int NXMS, int NZMS, int IGMMATCH = 0, float l = L, float b = B, float d = D) {
        modules::options_data().IGMMATCH = IGMMATCH;
        MKMSRF(6, w, isym, IMSMIX, NXMS, NZMS, XC, YC, l, b, d, std::vector<int>(8, 0), 1.0F);
    }
    int ksta(int c) const { return w.KSTA[static_cast<std::size_t>(c - 1)]; }
    int kwl(int c) const { return w.KWL[static_cast<std::size_t>(c - 1)]; }
    std::array<float, 3> p(int i, int j, int c) const {
        const float* q = w.point(i, j, c);
        return {q[0], q[1], q[2]};
    }
};

// Elliptic cylinder down to D/2, then the half-ellipsoid of semi-axes L/2, B, D/2 about
// z = -D/2: every point of the resplined grid stays on one of them, and the first waterline
// at z = 0.
TEST(Mkmsrf, TheEllipticSurfaceLiesOnItsCylinderAndCap) {
    for (const int isym : {1, 0}) {
        const Surface s(0, isym, 41, 21);
        ASSERT_EQ(s.w.ncmp, isym == 1 ? 1 : 2);
        for (int c = 1; c <= s.w.ncmp; ++c) {
            EXPECT_EQ(s.ksta(c), 41);
            EXPECT_EQ(s.kwl(c), 21);
            EXPECT_EQ(s.w.KCTYPE[static_cast<std::size_t>(c - 1)], 4);
            EXPECT_EQ(s.w.kcsrc[static_cast<std::size_t>(c - 1)], c);
            EXPECT_EQ(s.w.kcbody[static_cast<std::size_t>(c - 1)], 1);
            for (int i = 1; i <= 41; ++i)
                for (int j = 1; j <= 21; ++j) {
                    const auto [x, y, z] = s.p(i, j, c);
                    const float u = (x - XC) / (0.5F * L), v = (y - YC) / B;
                    const float cyl = u * u + v * v - 1.0F;
                    const float w3 = (z + 0.5F * D) / (0.5F * D);
                    const float cap = cyl + w3 * w3;
                    const float r = z >= -0.5F * D + 1e-3F ? cyl : cap;
                    EXPECT_NEAR(r, 0.0F, 2e-3F) << c << ' ' << i << ' ' << j;
                    if (j == 1) { EXPECT_NEAR(z, 0.0F, 1e-5F); }
                    // Side 1 of one modelled side is y >= yc; the mirror is y <= yc.
                    if (c == 1) { EXPECT_GE(y - YC, -1e-4F); }
                    else { EXPECT_LE(y - YC, 1e-4F); }
                }
            // Bow point first, stern point last, on the centre line.
            EXPECT_NEAR(s.p(1, 1, c)[0], XC + (c == 1 ? 0.5F : -0.5F) * L, 1e-3F);
            EXPECT_NEAR(s.p(41, 1, c)[0], XC + (c == 1 ? -0.5F : 0.5F) * L, 1e-3F);
            EXPECT_NEAR(s.p(21, 21, c)[2], -D, 1e-3F);
        }
    }
}

// Equal arc-length steps along a waterline after the respline.
TEST(Mkmsrf, TheEllipticWaterlinesAreEquallySpaced) {
    const Surface s(0, 1, 41, 21);
    std::vector<float> d;
    for (int i = 1; i < 41; ++i) {
        const auto a = s.p(i, 1, 1), b = s.p(i + 1, 1, 1);
        d.push_back(std::hypot(b[0] - a[0], b[1] - a[1]));
    }
    for (const float x : d) EXPECT_NEAR(x, d[20], 0.04F * d[20]);
}

// The four box parts: the counts of the worked example (the bottom rows of the odd counts
// taken from the end count), each part on its face, the parts
// joined edge to edge.
TEST(Mkmsrf, TheFourPartBoxHasItsCountsFacesAndSharedEdges) {
    struct Case {
        int IGMMATCH, NXMS, NZMS, nxend, nxside, nzside, nzbott;
    };
    for (const Case& k : {Case{0, 41, 21, 4, 35, 12, 10}, Case{1, 41, 21, 5, 33, 11, 5}, Case{1, 11, 21, 3, 7, 19, 3}}) {
        const Surface s(3, 1, k.NXMS, k.NZMS, k.IGMMATCH);
        ASSERT_EQ(s.w.ncmp, 4);
        EXPECT_EQ((std::array<int, 8>{s.ksta(1), s.kwl(1), s.ksta(2), s.kwl(2), s.ksta(3), s.kwl(3), s.ksta(4), s.kwl(4)}),
                  (std::array<int, 8>{k.nxside, k.nzbott, k.nxend, k.nzside, k.nxside, k.nzside, k.nxend, k.nzside}));
        for (int c = 1; c <= 4; ++c)
            for (int i = 1; i <= s.ksta(c); ++i)
                for (int j = 1; j <= s.kwl(c); ++j) {
                    const auto [x, y, z] = s.p(i, j, c);
                    if (c == 1) { EXPECT_FLOAT_EQ(z, -D); }
                    if (c == 2) { EXPECT_FLOAT_EQ(x, XC + 0.5F * L); }
                    if (c == 3) { EXPECT_FLOAT_EQ(y, YC + B); }
                    if (c == 4) { EXPECT_FLOAT_EQ(x, XC - 0.5F * L); }
                    EXPECT_GE(y, YC - 1e-6F);
                    EXPECT_LE(std::fabs(x - XC), 0.5F * L + 1e-4F);
                    if (c > 1 && j == 1) { EXPECT_FLOAT_EQ(z, 0.0F); }
                }
        // Forward end's last station = side's first; side's last = aft end's first.
        for (int j = 1; j <= k.nzside; ++j) {
            for (int q = 0; q < 3; ++q) {
                EXPECT_NEAR(s.p(k.nxend, j, 2)[q], s.p(1, j, 3)[q], 1e-4F);
                EXPECT_NEAR(s.p(k.nxside, j, 3)[q], s.p(1, j, 4)[q], 1e-4F);
            }
        }
        // The bottom's first row lies under the side's last waterline.
        for (int i = 1; i <= k.nxside; ++i)
            for (int q = 0; q < 3; ++q) EXPECT_NEAR(s.p(i, 1, 1)[q], s.p(i, k.nzside, 3)[q], 1e-4F);
    }
}

TEST(Mkmsrf, TheTwoPartBoxWallRunsFromTheCentreLineRoundToTheCentreLine) {
    struct Case {
        int IGMMATCH, NXMS, NZMS;
        float L;
        float B;
        int nxend, nxside, nzside, nzbott;
    };
    for (const Case& k : {Case{1, 11, 21, 100.0F, 10.0F, 3, 7, 11, 11}, Case{0, 9, 21, 4.0F, 2.5F, 3, 5, 18, 4},
                          Case{0, 9, 21, 1.0F, 2.5F, 4, 3, 18, 4}}) {
        const Surface s(2, 0, k.NXMS, k.NZMS, k.IGMMATCH, k.L, k.B);
        ASSERT_EQ(s.w.ncmp, 4);
        EXPECT_EQ((std::array<int, 4>{s.ksta(1), s.kwl(1), s.ksta(2), s.kwl(2)}),
                  (std::array<int, 4>{k.nxside, k.nzbott, k.NXMS, k.nzside}));
        EXPECT_EQ((std::array<int, 4>{s.w.kcsrc[0], s.w.kcsrc[1], s.w.kcsrc[2], s.w.kcsrc[3]}),
                  (std::array<int, 4>{1, 2, 3, 4}));
        const auto first = s.p(1, 1, 2), last = s.p(k.NXMS, 1, 2);
        EXPECT_FLOAT_EQ(first[0], XC + 0.5F * k.L);
        EXPECT_FLOAT_EQ(first[1], YC);
        EXPECT_FLOAT_EQ(last[0], XC - 0.5F * k.L);
        EXPECT_FLOAT_EQ(last[1], YC);
        for (int i = 1; i <= k.NXMS; ++i) {
            const auto [x, y, z] = s.p(i, k.nzside, 2);
            EXPECT_FLOAT_EQ(z, -D);
            // On the box outline in plan: an end face or the side.
            const bool end = std::fabs(std::fabs(x - XC) - 0.5F * k.L) < 1e-5F;
            EXPECT_TRUE(end || std::fabs(y - YC - k.B) < 1e-5F) << i;
        }
        // The mirrored parts: stations reversed, y mirrored in y = yc.
        for (int c = 1; c <= 2; ++c)
            for (int i = 1; i <= s.ksta(c); ++i)
                for (int j = 1; j <= s.kwl(c); ++j) {
                    const auto a = s.p(i, j, c), m = s.p(s.ksta(c) + 1 - i, j, c + 2);
                    EXPECT_FLOAT_EQ(m[0], a[0]);
                    EXPECT_FLOAT_EQ(m[1], 2.0F * YC - a[1]);
                    EXPECT_FLOAT_EQ(m[2], a[2]);
                }
    }
}

// Quarter-elliptic bilge on the side stations, flat ends at x = xc +- L/2 between the tip
// line and the first and last side sections.
TEST(Mkmsrf, TheBilgeBoxLiesOnItsSectionsAndEndFaces) {
    const Surface s(1, 1, 41, 21);
    ASSERT_EQ(s.w.ncmp, 1);
    const int nxend = 4, nxside = 35;
    for (int i = 1; i <= 41; ++i)
        for (int j = 1; j <= 21; ++j) {
            const auto [x, y, z] = s.p(i, j, 1);
            if (i >= nxend && i < nxend + nxside) {
                const float v = (y - YC) / B, w = z / D;
                EXPECT_NEAR(v * v + w * w, 1.0F, 1e-5F) << i << ' ' << j;
            } else {
                EXPECT_FLOAT_EQ(std::fabs(x - XC), 0.5F * L) << i;
                EXPECT_GE(y, YC - 1e-6F);
                EXPECT_LE(z, 0.0F);
            }
            if (j == 1) { EXPECT_FLOAT_EQ(z, 0.0F); }
        }
}

// Every cell of every part, mirrored ones too, faces the same way relative to the inside
// of the surface: the normal (P3 - P1) x (P4 - P2) and the way out from the centre line
// agree in sign.
TEST(Mkmsrf, EveryCellFacesTheSameWay) {
    for (const int IMSMIX : {0, 1, 2, 3}) {
        const Surface s(IMSMIX, 0, 41, 21);
        int out = 0, in = 0;
        for (int c = 1; c <= s.w.ncmp; ++c)
            for (int i = 1; i < s.ksta(c); ++i)
                for (int j = 1; j < s.kwl(c); ++j) {
                    const auto p1 = s.p(i, j, c), p2 = s.p(i, j + 1, c), p3 = s.p(i + 1, j + 1, c), p4 = s.p(i + 1, j, c);
                    std::array<float, 3> a{}, b{}, n{}, m{};
                    for (int q = 0; q < 3; ++q) {
                        a[q] = p3[q] - p1[q];
                        b[q] = p4[q] - p2[q];
                        m[q] = 0.25F * (p1[q] + p2[q] + p3[q] + p4[q]);
                    }
                    n = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                    const float r = n[0] * (m[0] - XC) + n[1] * (m[1] - YC) + n[2] * (m[2] + 0.5F * D);
                    if (std::hypot(n[0], n[1], n[2]) < 1e-6F) continue;
                    (r > 0.0F ? out : in) += 1;
                }
        EXPECT_TRUE(out == 0 || in == 0) << IMSMIX << ": " << out << " outward, " << in << " inward";
        EXPECT_GT(out + in, 0);
    }
}

// The checks, in order, under one header; nothing appended when they fail.
TEST(Mkmsrf, IllegalCountsEndTheRunUnderOneHeader) {
    struct Case {
        int ncmp, isym, IMSMIX, NXMS, NZMS;
        float l;
        std::string text;
    };
    const std::string head = "ERR320 - Error creating matching surface\n";
    const std::string stop = " Matching Surface Generation Error - Execution Aborting\n";
    const std::vector<Case> cases{
        {0, 1, 0, 4, 21, L, head + "         Illegal value of NXMS\n"},
        {0, 1, 0, 122, 21, L, head + "         NXMS exceeds dimensioning parameter MAXSTA\n"},
        {0, 1, 0, 4, 130, L,
         head + "         Illegal value of NXMS\n         NZMS exceeds dimensioning parameter MAXWL\n"},
        {0, 1, 0, 41, 3, L, head + "         Illegal value of NZMS\n"},
        {99, 0, 0, 41, 21, L, head + "         Dimensioning parameter MAXCMP exceeded\n"},
        {93, 0, 3, 41, 21, L, head + "         Dimensioning parameter MAXCMP exceeded\n"},
        {0, 1, 4, 41, 21, L, head + "         Illegal value of IMSMIX     4\n"},
        // A bilge box far shorter than it is wide has no side to make its sections on.
        {0, 1, 1, 5, 21, 1.0F, head + "         Too few points for the shape: ends   3, side   1, side waterlines  12, bottom rows  10\n"},
    };
    for (const Case& k : cases) {
        ComponentWorkSet w(MAXCMP);
        w.ncmp = k.ncmp;
        modules::options_data().IGMMATCH = 0;
        core::UnitCapture out;
        try {
            MKMSRF(6, w, k.isym, k.IMSMIX, k.NXMS, k.NZMS, XC, YC, k.l, B, D, std::vector<int>(8, 0), 1.0F);
            ADD_FAILURE() << "no stop: " << k.text;
        } catch (const core::RunStop& e) {
            EXPECT_EQ(e.code(), 1);
        }
        EXPECT_EQ(out.text(), k.text + stop);
        EXPECT_EQ(w.ncmp, k.ncmp);
    }
}

TEST(Mkmsrf, TheSmallestCountsAndTheLastComponentSlotsAreAccepted) {
    ComponentWorkSet w(MAXCMP);
    w.ncmp = 98;
    modules::options_data().IGMMATCH = 0;
    MKMSRF(6, w, 0, 0, 5, 4, XC, YC, L, B, D, std::vector<int>(8, 0), 1.0F);
    EXPECT_EQ(w.ncmp, 100);
    // NZMS 4: two wall waterlines, z = 0 and -D/2 before the respline; the last on the
    // centre line at depth D mid-length.
    EXPECT_NEAR(w.point(3, 4, 99)[2], -D, 1e-3F);
    EXPECT_NEAR(w.point(3, 4, 99)[1], YC, 1e-3F);
}

// A work set smaller than MAXCMP is a limit of its own.
TEST(Mkmsrf, AWorkSetWithoutRoomEndsTheRun) {
    ComponentWorkSet w(3);
    modules::options_data().IGMMATCH = 0;
    core::UnitCapture out;
    EXPECT_THROW(MKMSRF(6, w, 0, 2, 41, 21, XC, YC, L, B, D, std::vector<int>(8, 0), 1.0F), core::RunStop);
    EXPECT_EQ(w.ncmp, 0);
}

TEST(Mkmsrf, TheDebugFileReadsBackThroughTheSimpleReader) {
    const zeview::testing::InTempDir dir;
    ComponentWorkSet w(8);
    modules::options_data().IGMMATCH = 0;
    std::vector<int> debug(8, 0);
    debug[7] = 1;
    MKMSRF(6, w, 0, 3, 41, 21, XC, YC, L, B, D, debug, 2.0F);
    ASSERT_EQ(w.ncmp, 8);
    const testfiles::SimpleSurfaces back = testfiles::read_simple("zema_match.simp");
    EXPECT_EQ(back.status, 0);
    ASSERT_EQ(back.n, 8);
    const auto& ksta = back.ksta;
    const auto& kwl = back.kwl;
    const auto& xyz = back.xyz;
    for (int c = 1; c <= 8; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        EXPECT_EQ(ksta[k], w.KSTA[k]);
        EXPECT_EQ(kwl[k], w.KWL[k]);
        for (int i = 1; i <= w.KSTA[k]; ++i)
            for (int j = 1; j <= w.KWL[k]; ++j)
                for (int q = 1; q <= 3; ++q)
                    EXPECT_NEAR(xyz[k](q, i, j), 2.0F * w.point(i, j, c)[q - 1],
                                1e-4F * (1.0F + std::fabs(xyz[k](q, i, j)))) << c << ' ' << i << ' ' << j;
    }
}

}  // namespace
}  // namespace zeview::panelgen
