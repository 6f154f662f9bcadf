// free_surface_test.cpp: mkfsrf between an elliptic or box matching waterline (MKMSRF and
// MKWLSEG) and box or pointed hull waterlines written as segments: the layouts' components and their
// order, the edges each layout builds, the checks and messages that end the run, the
// matching counts of FSMTCH and WLPUT, the smoothing switch and the debug files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/options.hpp"
#include "panelgen/panelgen.hpp"
#include "panelgen/surface_grids.hpp"
#include "grid_cells.hpp"
#include "simple_files.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

using P3 = std::array<float, 3>;

// Waterline edge segments as mkfsrf takes them.
struct FsSegments {
    int n = 0;
    std::vector<int> k = std::vector<int>(3 * MAXWP0 + 30, 0);
    std::vector<float> x = std::vector<float>(6 * MAXWP0 + 60, 0.0F);
    void add(const P3& a, const P3& b) {
        const auto s = static_cast<std::size_t>(n++);
        k[3 * s] = n;
        for (std::size_t q = 0; q < 3; ++q) x[6 * s + q] = a[q], x[6 * s + 3 + q] = b[q];
    }
    // The segments FROM..TO linked end to end as one chain, closed into a ring when RING;
    // an open end on y = 0 marked as lying on the symmetry plane.
    void link(int from, int to, bool ring) {
        for (int s = from; s <= to; ++s) {
            const auto u = static_cast<std::size_t>(s - 1);
            k[3 * u + 1] = s > from ? s - 1 : ring ? to : (std::fabs(x[6 * u + 1]) < 1e-6F ? -1 : 0);
            k[3 * u + 2] = s < to ? s + 1 : ring ? from : (std::fabs(x[6 * u + 4]) < 1e-6F ? -1 : 0);
        }
    }
};

// The polyline through the corners, each side cut into PER segments.
void polyline(FsSegments& s, const std::vector<P3>& corners, int per) {
    for (std::size_t c = 0; c + 1 < corners.size(); ++c)
        for (int k = 0; k < per; ++k) {
            const float t0 = static_cast<float>(k) / per, t1 = static_cast<float>(k + 1) / per;
            const P3& a = corners[c];
            const P3& b = corners[c + 1];
            s.add({a[0] + t0 * (b[0] - a[0]), a[1] + t0 * (b[1] - a[1]), 0.0F},
                  {a[0] + t1 * (b[0] - a[0]), a[1] + t1 * (b[1] - a[1]), 0.0F});
        }
}

// A hull's waterline of half-length HL about y = YC, half-breadth HW, its ends pointed over
// TIP (0: a box), PER segments a side, run anticlockwise; with HALF only the half on
// y >= 0, from the stern on the centre line round to the bow.
void hull(FsSegments& s, float HL, float yc, float hw, bool half, float tip = 0.0F, int per = 4) {
    const int from = s.n + 1;
    if (half) {
        polyline(s, {{-HL, 0, 0}, {-HL + tip, hw, 0}, {HL - tip, hw, 0}, {HL, 0, 0}}, per);
    } else if (tip > 0.0F) {
        polyline(s, {{-HL, yc, 0}, {-HL + tip, yc - hw, 0}, {HL - tip, yc - hw, 0}, {HL, yc, 0}, {HL - tip, yc + hw, 0},
                     {-HL + tip, yc + hw, 0}, {-HL, yc, 0}},
                 per);
    } else {
        polyline(s, {{-HL, yc - hw, 0}, {HL, yc - hw, 0}, {HL, yc + hw, 0}, {-HL, yc + hw, 0}, {-HL, yc - hw, 0}}, per);
    }
    s.link(from, s.n, !half);
}

constexpr float L_HULL = 100.0F, B_HULL = 20.0F;

// The matching surface's waterline: an ellipse (IMSMIX 0) or a box (1) of length L_HULL and
// half-width B_HULL about the origin, NXMS stations round it.
FsSegments matching_waterline(int IMSMIX, int isym, int NXMS = 41) {
    ComponentWorkSet w(4);
    MKMSRF(6, w, isym, IMSMIX, NXMS, 5, 0.0F, 0.0F, L_HULL, B_HULL, 10.0F, std::vector<int>(8, 0), 1.0F);
    FsSegments s;
    std::vector<float> m(2 * MAXWP0 + 20), nrm(2 * MAXWP0 + 20), len(MAXWP0 + 10);
    MKWLSEG(w, isym, MAXWP0, s.n, s.k, s.x, m, nrm, len, 0);
    return s;
}

// The body of each layout: one box (IFSMIX 0-5), two side hulls (6, 7) or three (8).
FsSegments body_waterline(int IFSMIX, int isym) {
    FsSegments s;
    const bool half = isym == 1;
    if (IFSMIX == 6 || IFSMIX == 7 || IFSMIX == 8) {
        if (IFSMIX == 8) hull(s, 25.0F, 0.0F, 2.0F, half);
        hull(s, 20.0F, 8.0F, 2.0F, false, 3.0F);
        if (!half) hull(s, 20.0F, -8.0F, 2.0F, false, 3.0F);
    } else {
        hull(s, 25.0F, 0.0F, 4.0F, half);
    }
    return s;
}

struct FreeRun {
    ComponentWorkSet w{12};
    int first = 0;
    std::string out;
};

void set_options(int IGMMATCH, int IFSELLOPT) {
    modules::options_data().IGMMATCH = IGMMATCH;
    modules::options_data().IFSELLOPT = IFSELLOPT;
}

// mkfsrf on the segments, the console text kept.
void generate(FreeRun& r, int isym, int IFSMIX, int NXFS, int NYFS, FsSegments m, FsSegments b,
              std::vector<int> iopt = std::vector<int>(8, 0)) {
    r.first = r.w.ncmp + 1;
    core::UnitCapture out;
    mkfsrf(6, r.w, isym, IFSMIX, NXFS, NYFS, m.n, m.k, m.x, b.n, b.k, b.x, 0.0F, 0.0F, 1.0F, 0.0F, iopt, 1.0F);
    r.out = out.text();
}

TEST(Mkfsrf, EveryLayoutGivesUnfoldedComponentsInThePlane) {
    for (const int isym : {1, 0})
        for (const int IFSMIX : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            set_options(0, 3);
            FreeRun r;
            generate(r, isym, IFSMIX, 31, 11, matching_waterline(1, isym), body_waterline(IFSMIX, isym));
            SCOPED_TRACE(::testing::Message() << "isym " << isym << " IFSMIX " << IFSMIX << "\n" << r.out);
            int positive = 0, negative = 0;
            for (int c = r.first; c <= r.w.ncmp; ++c) {
                const auto k = static_cast<std::size_t>(c - 1);
                for (int i = 1; i <= r.w.KSTA[k]; ++i)
                    for (int j = 1; j <= r.w.KWL[k]; ++j) {
                        const float* p = r.w.point(i, j, c);
                        EXPECT_EQ(p[2], 0.0F);
                        EXPECT_TRUE(std::fabs(p[0]) <= 50.001F && std::fabs(p[1]) <= 20.001F) << i << ' ' << j;
                    }
                for (int i = 1; i < r.w.KSTA[k]; ++i)
                    for (int j = 1; j < r.w.KWL[k]; ++j) (cell_area(r.w, c, i, j) > 0.0F ? positive : negative) += 1;
            }
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(positive == 0 || negative == 0) << positive << " / " << negative;
        }
}


std::string slurp(const std::string& name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int> debug_on() {
    std::vector<int> iopt(8, 0);
    iopt[7] = 1;
    return iopt;
}

// With two sides and two hulls the list gets A and B of side 1, then of side 2, numbered
// from 1 after the components already there; side 1 (negative y) runs stern to bow.
TEST(Mkfsrf, TwoHullsTwoSidesGiveA1B1A2B2) {
    set_options(0, 0);
    FreeRun r;
    r.w.ncmp = 1;
    r.w.KCTYPE[0] = 0;
    generate(r, 0, 6, 21, 11, matching_waterline(1, 0), body_waterline(6, 0));
    ASSERT_EQ(r.w.ncmp, 5);
    EXPECT_EQ(r.out, "");
    struct Expect {
        int c, seq;
        float y_first, y_last, x_station1;   // y of waterlines 1 and KWL at station 2, x of station 1
    };
    // The split lies at the hulls' bows and sterns, y = -8 and 8.
    for (const Expect& e : {Expect{2, 1, -8.0F, -20.0F, -50.0F}, Expect{3, 2, 0.0F, -8.0F, -50.0F},
                            Expect{4, 3, 8.0F, 20.0F, 50.0F}, Expect{5, 4, 0.0F, 8.0F, 50.0F}}) {
        SCOPED_TRACE(e.c);
        const auto k = static_cast<std::size_t>(e.c - 1);
        EXPECT_EQ(r.w.KCTYPE[k], 3);
        EXPECT_EQ(r.w.kcsrc[k], e.seq);
        EXPECT_EQ(r.w.kcbody[k], 1);
        EXPECT_EQ(r.w.KSTA[k], 21);
        const int K = r.w.KSTA[k], N = r.w.KWL[k];
        EXPECT_NEAR(r.w.point(1, N, e.c)[0], e.x_station1, 1e-3F);
        EXPECT_NEAR(r.w.point(K, N, e.c)[0], -e.x_station1, 1e-3F);
        if (e.seq % 2 == 0) {   // B: the centre line and the split line
            for (int i = 1; i <= K; ++i) EXPECT_EQ(r.w.point(i, 1, e.c)[1], 0.0F);
            EXPECT_NEAR(r.w.point(1, N, e.c)[1], e.y_last, 1e-4F);
        } else {                // A: the split line and the matching waterline's side
            EXPECT_NEAR(r.w.point(1, 1, e.c)[1], e.y_first, 1e-4F);
            for (int i = 1; i <= K; ++i) EXPECT_NEAR(r.w.point(i, N, e.c)[1], e.y_last, 1e-4F);
        }
    }
    EXPECT_EQ(r.w.KWL[1] + r.w.KWL[2], 12);
    // Every value of isym but 1 models both sides.
    FreeRun two;
    two.w.ncmp = 1;
    generate(two, 2, 6, 21, 11, matching_waterline(1, 0), body_waterline(6, 0));
    ASSERT_EQ(two.w.ncmp, 5);
    EXPECT_EQ(two.w.X, r.w.X);
}

TEST(Mkfsrf, AroundTheCurveWithoutNxfsTakesThePiecesOwnPoints) {
    set_options(0, 3);
    ComponentWorkSet m(4);
    MKMSRF(6, m, 1, 1, 41, 5, 0.0F, 0.0F, L_HULL, B_HULL, 10.0F, std::vector<int>(8, 0), 1.0F);
    for (const int IFSMIX : {0, 1, 2}) {
        FreeRun r;
        generate(r, 1, IFSMIX, 0, 7, matching_waterline(1, 1), body_waterline(IFSMIX, 1));
        ASSERT_EQ(r.w.ncmp, 1);
        EXPECT_EQ(r.w.KSTA[0], 41);
        for (int i = 1; i <= 41; ++i)
            for (int q = 0; q < 2; ++q) EXPECT_EQ(r.w.point(i, 7, 1)[q], m.point(i, 1, 1)[q]) << IFSMIX << ' ' << i;
    }
}

TEST(Mkfsrf, TheSlitRunsFrom34To66PercentOfTheChord) {
    set_options(0, 3);
    FreeRun r;
    generate(r, 1, 2, 26, 7, matching_waterline(0, 1), body_waterline(2, 1));
    ASSERT_EQ(r.w.ncmp, 1);
    // The piece runs from the bow (50, 0) to the stern (-50, 0).
    for (int i = 1; i <= 26; ++i) {
        const float t = static_cast<float>(i - 1) / 25.0F;
        EXPECT_NEAR(r.w.point(i, 1, 1)[0], 16.0F - 32.0F * t, 1e-4F) << i;
        EXPECT_NEAR(r.w.point(i, 1, 1)[1], 0.0F, 1e-5F) << i;
    }
}

// The body piece of exactly NXFS points is the inner edge itself; one point more is
// resplined after the warning.
TEST(Mkfsrf, ExactMatchingKeepsTheBodyPointsOrWarns) {
    set_options(2, 3);
    for (const int extra : {0, 1}) {
        FsSegments body;
        polyline(body, {{-25, 0, 0}, {-25, 4, 0}}, 10);
        polyline(body, {{-25, 4, 0}, {25, 4, 0}}, 10 + extra);
        polyline(body, {{25, 4, 0}, {25, 0, 0}}, 10);
        body.link(1, body.n, false);
        FreeRun r;
        generate(r, 1, 0, 31, 7, matching_waterline(0, 1), body);
        ASSERT_EQ(r.w.ncmp, 1);
        if (extra == 0) {
            EXPECT_EQ(r.out, "");
            // Bow to stern: down the fore end, aft along the side, up the aft end.
            for (int i = 1; i <= 31; ++i) {
                const float* p = r.w.point(i, 1, 1);
                const auto fi = static_cast<float>(i);
                const float x = i <= 11 ? 25.0F : i <= 21 ? 25.0F - 5.0F * (fi - 11.0F) : -25.0F;
                const float y = i <= 11 ? 0.4F * (fi - 1.0F) : i <= 21 ? 4.0F : 4.0F - 0.4F * (fi - 21.0F);
                EXPECT_NEAR(p[0], x, 1e-5F) << i;
                EXPECT_NEAR(p[1], y, 1e-5F) << i;
            }
        } else {
            EXPECT_EQ(r.out, " WRN??? - FS panelization could not be exactly matched to body panel\n"
                             "         waterline (IGMMATCH=1,2) as it has an incorrect number of points.\n"
                             "         Make sure IDWL is set to 0 and that resplined body has correct \n"
                             "         number of points wrt NXFS or NXMS\n");
            EXPECT_NEAR(r.w.point(1, 1, 1)[0], 25.0F, 1e-5F);
            EXPECT_NEAR(r.w.point(31, 1, 1)[0], -25.0F, 1e-5F);
        }
    }
}

struct StopCase {
    const char* what;
    int isym, IFSMIX, NXFS, NYFS;
    std::function<void(FsSegments&, FsSegments&)> input;
    std::string text;
    int ncmp = 0;   // components already in the list
};

FsSegments ellipse_half(int n) {
    FsSegments s;
    std::vector<P3> pts;
    for (int k = 0; k <= n; ++k) {
        const double t = 3.14159265358979 * k / n;
        pts.push_back({static_cast<float>(50.0 * std::cos(t)), static_cast<float>(20.0 * std::sin(t)), 0.0F});
    }
    polyline(s, pts, 1);
    s.link(1, s.n, false);
    return s;
}

TEST(Mkfsrf, LimitsAndChecksEndTheRunWithTheirMessages) {
    const std::string free_stop = " Free Surface Generation Error - Execution Aborting\n";
    const std::string limit_stop = " Waterline Element Limit Exceeded - Execution Aborting\n";
    const std::string err320 = "ERR320 - Error creating free surface\n";
    const std::string err340 = " ERR340 - One or more points of hull waterline is outside of matching surface.\n";
    auto none = [](FsSegments&, FsSegments&) {};
    const StopCase cases[] = {
        {"501 matching segments", 1, 0, 31, 7, [](FsSegments& m, FsSegments&) { m = ellipse_half(501); },
         " ERR167 - Too many matching surface edge elements:\n"
         "  Edge geometry for free surface generation requires  501 elements\n"
         "   but is limited to  500 by the dimensioning parameter MAXWP0\n" + limit_stop},
        {"501 body segments", 1, 0, 31, 7, [](FsSegments&, FsSegments& b) { b = ellipse_half(501); },
         " ERR167 - Too many body surface waterline elements:\n"
         "  Waterline geometry for free surface generation requires  501 elements\n"
         "   but is limited to  500 by the dimensioning parameter MAXWP0\n" + limit_stop},
        {"no matching segment", 1, 0, 31, 7, [](FsSegments& m, FsSegments&) { m.n = 0; },
         " ERR172 - No matching surface edge geometry found\n" + free_stop},
        {"a body point outside", 1, 0, 31, 7, [](FsSegments&, FsSegments& b) { b.x[0] = 60.0F; }, err340 + free_stop},
        {"a body point on a matching vertex", 1, 0, 31, 7,
         [](FsSegments& m, FsSegments& b) {
             const int s = m.n / 2;   // the end of a matching segment on the box's side
             b.x[3] = m.x[static_cast<std::size_t>(6 * s)], b.x[4] = m.x[static_cast<std::size_t>(6 * s + 1)];
         },
         err340 + free_stop},
        {"NXFS and NYFS of 1", 1, 0, 1, 1, none,
         err320 + "         Illegal value of NXFS=     1\n         Illegal value of NYFS=     1\n" + free_stop},
        {"NXFS and NYFS past the grid", 0, 3, 122, 122, none,
         err320 + "         NXFS=   122 exceeds dimensioning parameter MAXSTA=   121\n"
                  "         NYFS=   122 exceeds dimensioning parameter MAXWL=   121\n" + free_stop},
        {"NXFS 0 and a piece of 122 points", 1, 1, 0, 7, [](FsSegments& m, FsSegments&) { m = ellipse_half(121); },
         err320 + "         Dimensioning parameter MAXSTA=   121exceeded\n" + free_stop},
        {"a full component list", 0, 0, 31, 7, none,
         err320 + "         Dimensioning parameter MAXCMP=   100 exceeded\n" + free_stop, 99},
        {"a body of more waterline points than the tables hold", 1, 0, 31, 7,
         [](FsSegments&, FsSegments& b) {
             b = FsSegments();
             for (int k = 0; k < 300; ++k) {
                 const float x = -30.0F + 0.2F * static_cast<float>(k);
                 b.add({x, 5.0F, 0.0F}, {x + 0.1F, 5.0F, 0.0F});
             }
         },
         " ERR??? - SRTEDG: the sorted waterline needs more than   501 points\n" + free_stop},
        {"a chord past more body points than push-out holds", 1, 5, 2, 7,
         [](FsSegments&, FsSegments& b) {
             b = FsSegments();
             polyline(b, {{-30, 0, 0}, {-30, 4, 0}}, 1);
             polyline(b, {{-30, 4, 0}, {30, 4, 0}}, 298);
             polyline(b, {{30, 4, 0}, {30, 0, 0}}, 1);
             b.link(1, b.n, false);
         },
         " ERR??? - PUSHOUT: a chord gathers more waterline points than   504\n" + free_stop},
        {"split ordinate below the centre line", 1, 6, 21, 9,
         [](FsSegments&, FsSegments& b) {
             b = FsSegments();
             hull(b, 20.0F, -8.0F, 2.0F, false, 3.0F);
         },
         " MKFSRF logic error #1 in mkfsrf\n"},
        {"split ordinate beyond the corner", 1, 6, 21, 9,
         [](FsSegments& m, FsSegments& b) {
             m = matching_waterline(0, 1);
             b = FsSegments();
             hull(b, 8.0F, 17.0F, 1.5F, false, 2.0F);
         },
         " MKFSRF logic error #2 in mkfsrf\n"},
    };
    for (const StopCase& k : cases) {
        SCOPED_TRACE(k.what);
        set_options(0, 3);
        FsSegments m = matching_waterline(1, k.isym), b = body_waterline(k.IFSMIX, k.isym);
        k.input(m, b);
        ComponentWorkSet w(k.ncmp > 0 ? MAXCMP : 4);
        w.ncmp = k.ncmp;
        core::UnitCapture out;
        try {
            mkfsrf(6, w, k.isym, k.IFSMIX, k.NXFS, k.NYFS, m.n, m.k, m.x, b.n, b.k, b.x, 0.0F, 0.0F, 1.0F, 0.0F,
                   std::vector<int>(8, 0), 1.0F);
            ADD_FAILURE() << "no stop";
        } catch (const core::RunStop& e) {
            EXPECT_EQ(e.code(), 1);
        }
        EXPECT_EQ(out.text(), k.text);
    }
}

// 500 segments are within the tables (the resplining of so long a piece warns on its own).
TEST(Mkfsrf, FiveHundredMatchingSegmentsPass) {
    set_options(0, 0);
    FreeRun r;
    generate(r, 1, 0, 31, 5, ellipse_half(500), body_waterline(0, 1));
    EXPECT_EQ(r.w.ncmp, 1);
    EXPECT_EQ(r.out.find("ERR"), std::string::npos) << r.out;
}

struct MatchCase {
    const char* what;
    int n, NX;
    float dA, dB;
    bool odd, exact;
    int nA, nB;
    bool warns;
};

// The piece runs along x from 0 in steps of 1; A lies dA before it, B dB after it.
TEST(FSMTCH, CountsBesideTheBodyPiece) {
    const MatchCase cases[] = {
        {"exact, four to spare, equal ends", 11, 15, 5, 5, true, true, 3, 3, false},
        {"exact, three to spare: the odd rule", 12, 15, 20, 5, true, true, 7, 3, true},
        {"exact, the longer stretch the more", 11, 21, 30, 10, true, true, 7, 5, false},
        {"exact, a short stretch raised to 3", 11, 21, 1, 30, true, true, 3, 9, false},
        {"exact, both ends on the piece", 11, 19, 0, 0, true, true, 5, 5, false},
        {"odd, short stretches get 3", 11, 21, 0.1F, 0.1F, true, false, 3, 3, false},
        {"neither, short stretches get 2", 11, 21, 0.1F, 0.1F, false, false, 2, 2, false},
        {"odd, proportional", 11, 41, 10, 20, true, false, 11, 21, false},
        {"neither, proportional", 11, 41, 10, 20, false, false, 11, 21, false},
    };
    const std::string warning = " WRN??? - FS panelization could not be exactly matched to body panel\n"
                                "         waterline (IGMMATCH=2) as it has an too many points.\n"
                                "         Make sure IDWL is set to 0 and that resplined body has a reasonable \n"
                                "         number of points wrt NXFS or NXMS\n";
    for (const MatchCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<float> P;
        for (int i = 0; i < k.n; ++i) P.insert(P.end(), {static_cast<float>(i), 0.0F, 0.0F});
        const std::array<float, 3> A{-k.dA, 0.0F, 0.0F}, Bp{static_cast<float>(k.n - 1) + k.dB, 0.0F, 0.0F};
        int nA = 0, nB = 0;
        core::UnitCapture out;
        FSMTCH(6, P, k.n, k.NX, A, Bp, nA, nB, k.odd, k.exact);
        EXPECT_EQ(nA, k.nA);
        EXPECT_EQ(nB, k.nB);
        EXPECT_EQ(out.text(), k.warns ? warning : "");
    }
}

TEST(WLPUT, PutsTheBodyPieceOntoTheInnerEdge) {
    // Pieces: 1 of five points along x at z 3, 2 empty.
    std::vector<float> xwlb;
    for (int i = 0; i < 5; ++i) xwlb.insert(xwlb.end(), {static_cast<float>(2 * i), 1.0F, 3.0F});
    const std::vector<int> kwlb{1, 5, 6, 5};
    const std::string warning = " WRN??? - FS panelization could not be exactly matched to body panel\n"
                                "         waterline (IGMMATCH=1,2) as it has an incorrect number of points.\n"
                                "         Make sure IDWL is set to 0 and that resplined body has correct \n"
                                "         number of points wrt NXFS or NXMS\n";
    struct Case {
        int ip, NX;
        bool exact;
        int n;
        std::string text;
        float step;   // x step of the points written
    };
    for (const Case& k : {Case{1, 5, true, 5, "", 2.0F}, Case{1, 9, true, 5, warning, 1.0F},
                          Case{1, 9, false, 5, "", 1.0F}, Case{2, 3, false, 0, "", 0.0F}}) {
        ComponentWorkSet w(2);
        w.ncmp = 2;
        int n = -1, status = -1;
        core::UnitCapture out;
        WLPUT(6, k.ip, kwlb, n, k.NX, 4, 2, w, xwlb, 1.0F, k.exact, status);
        EXPECT_EQ(out.text(), k.text);
        EXPECT_EQ(n, k.n);
        EXPECT_EQ(w.point(4, 1, 2)[0], 0.0F);   // before station I0 + 1 nothing is written
        for (int i = 1; i <= k.NX; ++i) {
            const float* p = w.point(4 + i, 1, 2);
            EXPECT_NEAR(p[0], k.step * static_cast<float>(i - 1), 1e-5F) << i;
            EXPECT_NEAR(p[1], k.n > 0 ? 1.0F : 0.0F, 1e-6F);
            EXPECT_EQ(p[2], 0.0F);
        }
    }
    // A line past the grid is refused.
    ComponentWorkSet w(1);
    int n = 0, status = 0;
    core::UnitCapture out;
    EXPECT_THROW(WLPUT(6, 1, kwlb, n, 5, 118, 1, w, xwlb, 1.0F, false, status), core::RunStop);
    EXPECT_EQ(out.text(), " ERR??? - WLPUT: piece     1 as     5 points from station   119 of component     1 does not fit\n"
                          " Free Surface Generation Error - Execution Aborting\n");
}

// Two hulls whose bows lie at y = +-YC split the sides at js = 61 (121 rows together, still
// smoothed) or 62 (123 rows: the warning even with smoothing off).
TEST(Mkfsrf, ACentralGridPastTheRowsWarns) {
    struct Case {
        float yc;
        int js;
        std::string text;
    };
    for (const Case& k : {Case{10.0F, 61, ""},
                          Case{10.17F, 62, "WRN341 - Elliptical smoothing failed for free surface grid:\n"
                                           "         MAXWL is too small to smooth across the centerline\n"}}) {
        set_options(0, 0);
        FsSegments b;
        hull(b, 20.0F, k.yc, 1.0F, false, 3.0F);
        hull(b, 20.0F, -k.yc, 1.0F, false, 3.0F);
        FreeRun r;
        generate(r, 0, 6, 11, 121, matching_waterline(1, 0), b);
        ASSERT_EQ(r.w.ncmp, 4);
        EXPECT_EQ(r.w.KWL[1], k.js);
        EXPECT_EQ(r.w.KWL[3], k.js);
        EXPECT_EQ(r.out, k.text);
    }
}

std::vector<std::string> point_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("free surf.") == std::string::npos) lines.push_back(line);
    return lines;
}

// The debug files: only when asked for; with smoothing off the final grids are the
// interpolated ones; the grids read back through the program's own SIMPLE reader.
TEST(Mkfsrf, DebugFiles) {
    for (const int IFSELLOPT : {0, 3}) {
        SCOPED_TRACE(IFSELLOPT);
        set_options(0, IFSELLOPT);
        {
            testing::InTempDir here;
            FreeRun r;
            generate(r, 0, 6, 21, 9, matching_waterline(1, 0), body_waterline(6, 0));
            EXPECT_TRUE(here.files().empty());
        }
        testing::InTempDir here;
        FreeRun r;
        generate(r, 0, 6, 21, 9, matching_waterline(1, 0), body_waterline(6, 0), debug_on());
        std::vector<std::string> want{"zema_body.wl",     "zema_body.wlcrv",  "zema_body.wlseg", "zema_edges.xyz",
                                      "zema_fs.simp",     "zema_fs0.simp",    "zema_match.wl",   "zema_match.wlcrv",
                                      "zema_match.wlseg"};
        if (IFSELLOPT > 0) want.insert(want.end(), {"zema_mid.simp", "zema_mid0.simp"});
        std::sort(want.begin(), want.end());
        EXPECT_EQ(here.files(), want);
        const auto fs0 = point_lines(slurp("zema_fs0.simp")), fs = point_lines(slurp("zema_fs.simp"));
        if (IFSELLOPT == 0) {
            EXPECT_EQ(fs, fs0);
        } else {
            EXPECT_NE(fs, fs0);
        }
        EXPECT_EQ(slurp("zema_match.wlcrv").substr(0, 24), "1   41 kwlm(1..2,    1)=");
        const testfiles::SimpleSurfaces back = testfiles::read_simple("zema_fs.simp");
        EXPECT_EQ(back.status, 0);
        ASSERT_EQ(back.n, 4);
        const auto& ksta = back.ksta;
        const auto& kwl = back.kwl;
        const auto& xyz = back.xyz;
        for (int c = 1; c <= 4; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            ASSERT_EQ(ksta[k], r.w.KSTA[k]);
            ASSERT_EQ(kwl[k], r.w.KWL[k]);
            for (int i = 1; i <= ksta[k]; ++i)
                for (int j = 1; j <= kwl[k]; ++j)
                    for (int q = 1; q <= 3; ++q) {
                        const float v = r.w.point(i, j, c)[q - 1];
                        ASSERT_NEAR(xyz[k](q, i, j), v, 1e-4F * (1.0F + std::fabs(v))) << c << ' ' << i << ' ' << j;
                    }
        }
    }
}

TEST(Mkfsrf, DebugFilesOfNoBodyAndOfAFileThatCannotBeOpened) {
    set_options(0, 3);
    testing::InTempDir here;
    std::filesystem::create_directory("zema_match.wl");   // a file of that name cannot be opened
    FreeRun r;
    generate(r, 1, 4, 21, 9, matching_waterline(1, 1), FsSegments(), debug_on());
    EXPECT_EQ(r.w.ncmp, 1);
    EXPECT_EQ(slurp("zema_body.wl"), "    0 Segments\n\n");
    EXPECT_TRUE(std::filesystem::is_directory("zema_match.wl"));
    EXPECT_FALSE(slurp("zema_fs.simp").empty());
    // One side modelled: one piece listed, its 41 points after the record.
    const std::string crv = slurp("zema_match.wlcrv");
    EXPECT_EQ(crv.substr(0, 24), "1   41 kwlm(1..2,    1)=");
    EXPECT_EQ(std::count(crv.begin(), crv.end(), '\n'), 42);
}

// Without body segments a split side is split at the middle of the matching waterline's
// ends, and its split line runs straight from C to C'.
TEST(Mkfsrf, SplitLayoutsWithoutABodySplitAtTheMiddleOfTheEnds) {
    for (const int IFSMIX : {6, 7, 8}) {
        set_options(0, 0);
        FreeRun r;
        generate(r, 1, IFSMIX, 21, 11, matching_waterline(1, 1), FsSegments());
        ASSERT_EQ(r.w.ncmp, 2);
        EXPECT_EQ(r.out, "");
        // y1 = 0, y2 = 20: Ys = 10 and js = trunc(10 / 20 * 10 + 0.5) + 1.
        EXPECT_EQ(r.w.KWL[1], 6);
        EXPECT_EQ(r.w.KWL[0], 6);
        for (int i = 1; i <= 21; ++i) {
            EXPECT_NEAR(r.w.point(i, 1, 1)[1], 10.0F, 1e-4F) << IFSMIX << ' ' << i;
            EXPECT_NEAR(r.w.point(i, 6, 2)[1], 10.0F, 1e-4F) << IFSMIX << ' ' << i;
        }
    }
}

// The scaled outer curve of the layouts round the body is the shrink-fit itself.
TEST(Mkfsrf, TheEnclosingCurveIsTheShrinkFit) {
    set_options(0, 0);
    FreeRun r;
    const FsSegments b = body_waterline(1, 1);
    generate(r, 1, 1, 31, 7, matching_waterline(0, 1), b);
    ASSERT_EQ(r.w.ncmp, 1);
    std::vector<float> outer(3 * 31), fit(3 * 31);
    for (int i = 1; i <= 31; ++i) std::copy_n(r.w.point(i, 7, 1), 3, outer.begin() + 3 * (i - 1));
    WLSHRK(31, outer, b.n, b.x, fit);
    for (int i = 1; i <= 31; ++i)
        for (int q = 0; q < 3; ++q) EXPECT_EQ(r.w.point(i, 1, 1)[q], fit[static_cast<std::size_t>(3 * (i - 1) + q)]);
}

// A piece whose pairs span no area (symmetric in u) takes a quarter of its points, at least 2.
TEST(Mkfsrf, TheCornerIndexIsAlwaysSet) {
    struct Case {
        int n;
        bool symmetric;
        int k;
    };
    for (const Case& c : {Case{4, true, 2}, Case{7, true, 2}, Case{20, true, 5}, Case{20, false, 2}}) {
        std::vector<float> p;
        for (int i = 1; i <= c.n; ++i) {
            // Out along y and back (no area), or three sides of a rectangle, corners at 2 and n - 1.
            const float side = 10.0F - 20.0F * static_cast<float>(i - 2) / static_cast<float>(c.n - 3);
            const float x = c.symmetric ? 0.0F : i == 1 ? 10.0F : i == c.n ? -10.0F : side;
            const float y = c.symmetric ? static_cast<float>(std::min(i, c.n + 1 - i)) : i == 1 || i == c.n ? 0.0F : 5.0F;
            p.insert(p.end(), {x, y, 0.0F});
        }
        EXPECT_EQ(grids::CornerIndex(p, c.n, 0.0F, 0.0F, 1.0F, 0.0F), c.k) << c.n << ' ' << c.symmetric;
    }
}

// Following the body writes each side's inner edge to zema_body.wlspl, side 2 appended.
TEST(Mkfsrf, TheResplinedBodyWaterlineFile) {
    set_options(0, 3);
    testing::InTempDir here;
    FreeRun r;
    generate(r, 0, 0, 31, 7, matching_waterline(1, 0), body_waterline(0, 0), debug_on());
    ASSERT_EQ(r.w.ncmp, 2);
    std::istringstream in(slurp("zema_body.wlspl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 64U);
    EXPECT_EQ(lines[0], "    1   31 points after spline");
    EXPECT_EQ(lines[32], "    1   31 points after spline");
    EXPECT_FALSE(std::filesystem::exists("zema_edges.xyz"));
}

// Smoothed across the centre line, the two inner components share their centre-line row
// (side 1's stations run the other way), and each meets its outer component at C and C'.
TEST(Mkfsrf, TheInnerComponentsShareTheSmoothedCentreLine) {
    set_options(0, 3);
    FreeRun r;
    generate(r, 0, 6, 21, 11, matching_waterline(1, 0), body_waterline(6, 0));
    ASSERT_EQ(r.w.ncmp, 4);
    EXPECT_EQ(r.out, "");
    const int K = r.w.KSTA[3];
    for (int i = 1; i <= K; ++i) {
        const float* b1 = r.w.point(K + 1 - i, 1, 2);
        const float* b2 = r.w.point(i, 1, 4);
        EXPECT_EQ(b1[0], b2[0]) << i;
        EXPECT_EQ(b1[1], b2[1]) << i;
    }
    // A boundary of each inner component alone, the centre line moves only in the joined grid
    // (from the chord's equal steps of 5).
    EXPECT_GT(std::fabs(r.w.point(2, 1, 4)[0] - 45.0F), 0.1F);
    for (const auto& [a, b] : {std::pair{1, 2}, std::pair{3, 4}})
        for (const int i : {1, K}) {
            const float* pa = r.w.point(i, 1, a);
            const float* pb = r.w.point(i, r.w.KWL[static_cast<std::size_t>(b - 1)], b);
            EXPECT_NEAR(pa[0], pb[0], 1e-5F) << a << ' ' << i;
            EXPECT_NEAR(pa[1], pb[1], 1e-5F) << a << ' ' << i;
        }
}

// The split index stays within 2..NYFS - 1: a side hull's bow 2 % of the way from the
// centre line to the corner gives 1, raised to 2; at 99 % it gives 21, lowered to 20. A part
// of two waterlines has no interior and is not smoothed.
TEST(Mkfsrf, TheSplitIndexStaysInsideTheSide) {
    struct Case {
        float yc;
        int kwlA, kwlB;
    };
    for (const Case& k : {Case{0.4F, 20, 2}, Case{19.8F, 2, 20}}) {
        set_options(0, 3);
        FsSegments b;
        hull(b, 20.0F, k.yc, 0.15F, false, 3.0F);
        FreeRun r;
        generate(r, 1, 6, 21, 21, matching_waterline(1, 1), b);
        ASSERT_EQ(r.w.ncmp, 2);
        EXPECT_EQ(r.w.KWL[0], k.kwlA);
        EXPECT_EQ(r.w.KWL[1], k.kwlB);
        EXPECT_EQ(r.out, "");
        EXPECT_NEAR(r.w.point(1, 1, 1)[1], k.yc, 1e-4F);
    }
}

}  // namespace
}  // namespace zeview::panelgen
