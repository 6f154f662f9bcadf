// components_test.cpp: ResplineComponents (RESPCMP) and CUTCMP: dry components removed,
// submerged ones only resplined, split runs with their share of the stations, crossing
// stations cut to the plane, and the fatal ERR316 and ERR317.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// Component c: NST stations at x = 0, 1, ... of NWL points from z = lo up to z = hi, the
// station lifted by LIFT(j).
template <class Lift>
void stations(ComponentWorkSet& w, int c, int nst, int nwl, float lo, float hi, Lift lift) {
    w.ncmp = std::max(w.ncmp, c);
    w.KSTA[static_cast<std::size_t>(c - 1)] = nst;
    w.KWL[static_cast<std::size_t>(c - 1)] = nwl;
    w.kcsrc[static_cast<std::size_t>(c - 1)] = 10 + c;
    for (int j = 1; j <= nst; ++j) {
        for (int i = 1; i <= nwl; ++i) {
            float* p = w.point(j, i, c);
            p[0] = static_cast<float>(j - 1);
            p[1] = 0.1F * static_cast<float>(i);
            p[2] = lo + (hi - lo) * static_cast<float>(i - 1) / static_cast<float>(nwl - 1) + lift(j);
        }
    }
}

float zmax(const ComponentWorkSet& w, int c) {
    float z = -1e30F;
    for (int j = 1; j <= w.KSTA[static_cast<std::size_t>(c - 1)]; ++j) {
        for (int i = 1; i <= w.KWL[static_cast<std::size_t>(c - 1)]; ++i) z = std::max(z, w.point(j, i, c)[2]);
    }
    return z;
}

const auto flat = [](int) { return 0.0F; };

TEST(Respline, OnlyTheSelectedKindsTakeTheirNewCounts) {
    ComponentWorkSet w(3);
    stations(w, 1, 5, 4, -1.0F, 0.0F, flat);
    stations(w, 2, 5, 4, -1.0F, 0.0F, flat);
    stations(w, 3, 5, 4, -1.0F, 0.0F, flat);
    w.KCTYPE = {0, 3, 2};
    w.NEWWL.fill(7);
    w.NEWST.fill(9);
    w.NEWST[2] = 0;
    RESPCMP(w, 0);
    EXPECT_EQ(w.KWL[0], 7);
    EXPECT_EQ(w.KSTA[0], 9);
    EXPECT_EQ(w.KWL[1], 4);   // kind 3 is not a body
    EXPECT_EQ(w.KSTA[2], 5);  // no station count asked
    EXPECT_EQ(w.KWL[2], 7);
    // The straight stations stay straight: waterline 4 of 7 lies at z = -0.5.
    EXPECT_NEAR(w.point(3, 4, 1)[2], -0.5F, 1e-6F);
    ResplineComponents(w, 2);   // selects nothing
    EXPECT_EQ(w.KWL[1], 4);
}

TEST(Cutcmp, DryComponentsGoAndTheRestCloseUp) {
    ComponentWorkSet w(3);
    stations(w, 1, 3, 3, 0.0F, 2.0F, flat);    // on and above the plane only
    stations(w, 2, 3, 3, -2.0F, -1.0F, flat);  // submerged
    stations(w, 3, 3, 3, -1.0F, 1.0F, flat);   // crossing
    core::UnitCapture out;
    CUTCMP(6, w);
    ASSERT_EQ(w.ncmp, 2);
    EXPECT_EQ(w.kcsrc[0], 12);
    EXPECT_EQ(w.kcsrc[1], 13);
    EXPECT_FLOAT_EQ(w.point(2, 3, 1)[2], -1.0F);   // the submerged one unchanged
    // The crossing stations are cut to their wet part, the last point exactly on the plane.
    EXPECT_EQ(w.point(2, 3, 2)[2], 0.0F);
    EXPECT_NEAR(w.point(2, 2, 2)[2], -0.5F, 1e-5F);
    EXPECT_EQ(out.text(), "");
}

TEST(Cutcmp, TwoSubmergedRunsSplitAndShareTheStations) {
    ComponentWorkSet w(4);
    // Stations 5 to 7 of 11 lifted clear of the water.
    stations(w, 1, 11, 5, -1.0F, 1.0F, [](int j) { return j >= 5 && j <= 7 ? 1.5F : 0.0F; });
    w.NEWST[0] = 20;
    w.KSPST[0] = 1;
    core::UnitCapture out;
    CUTCMP(6, w);
    ASSERT_EQ(w.ncmp, 2);
    EXPECT_EQ(w.KSTA[0], 11);
    EXPECT_EQ(w.KSTA[1], 10);
    EXPECT_EQ(w.kcsrc[1], 11);
    for (int c = 1; c <= 2; ++c) EXPECT_LE(zmax(w, c), 1e-5F) << c;
    // The first run ends in a new station in the plane between the stations at x = 3 and
    // 4, the second starts in one between 6 and 7: on the keel waterline, where z goes
    // from -1 to 0.5, at a third of the way from the dry station.
    EXPECT_NEAR(w.point(11, 1, 1)[0], 4.0F - 1.0F / 3.0F, 1e-5F);
    EXPECT_NEAR(w.point(1, 1, 2)[0], 6.0F + 1.0F / 3.0F, 1e-5F);
    EXPECT_EQ(w.point(1, 1, 2)[2], 0.0F);
}

TEST(Cutcmp, AStationWetAtBothEndsAndDryBetweenEndsTheRun) {
    ComponentWorkSet w(1);
    stations(w, 1, 2, 3, -1.0F, 1.0F, flat);
    for (int j = 1; j <= 2; ++j) w.point(j, 3, 1)[2] = -1.0F;   // -1, 0 -> -1, +1, -1
    for (int j = 1; j <= 2; ++j) w.point(j, 2, 1)[2] = 1.0F;
    core::UnitCapture out;
    try {
        CUTCMP(6, w);
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_EQ(out.text().substr(0, 150),
              std::string(" ERR317 - CUTCMP: Error cutting off geometry for station    1 of surface    1\n"
                          " ERR317 - CUTCMP: Error cutting off geometry for station    2 of surface    1\n")
                  .substr(0, 150));
    EXPECT_NE(out.text().find("          One or more stations are submerged on both ends but not in the middle\n"
                              "          Check component station/waterline topology or switch to ICUTWL>0\n"),
              std::string::npos);
    EXPECT_NE(out.text().find("Geometry Cutoff Error - Execution Aborting"), std::string::npos);
}

TEST(Cutcmp, ACountBeyondTheGridEndsTheRun) {
    ComponentWorkSet w(1);
    stations(w, 1, 3, 3, -1.0F, 1.0F, flat);
    w.NEWST[0] = MAXPT + 1;
    core::UnitCapture out;
    try {
        CUTCMP(6, w);
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_EQ(out.text().rfind(" ERR??? - Component   1 has or asks for   122 points along a grid line; the limit is 121\n", 0), 0U);
}

TEST(Cutcmp, ASplitBeyondMaxcmpEndsTheRun) {
    ComponentWorkSet w(MAXCMP);
    for (int c = 1; c < MAXCMP; ++c) stations(w, c, 2, 2, -2.0F, -1.0F, flat);
    stations(w, MAXCMP, 5, 3, -1.0F, 1.0F, [](int j) { return j == 3 ? 2.5F : 0.0F; });
    core::UnitCapture out;
    try {
        CUTCMP(6, w);
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_EQ(out.text().rfind("ERR316 - CUTCMP cannot split component because MAXCMP would be exceeded\n", 0), 0U);
}

// Components of kinds 0, 1, 2, 3, 4, 7 of 11 stations by 5 waterlines (40 panels each).
ComponentWorkSet kinds() {
    ComponentWorkSet w(6);
    for (const int kind : {0, 1, 2, 3, 4, 7}) {
        const int c = ++w.ncmp;
        w.KSTA[static_cast<std::size_t>(c - 1)] = 11;
        w.KWL[static_cast<std::size_t>(c - 1)] = 5;
        w.KCTYPE[static_cast<std::size_t>(c - 1)] = kind;
    }
    return w;
}

TEST(PanelCounts, SelectorsAndRespacedCounts) {
    ComponentWorkSet w = kinds();
    const std::array<std::array<int, 2>, 7> cases{{{0, 80}, {1, 120}, {2, 0}, {3, 40}, {4, 40}, {7, 40}, {-1, 0}}};
    for (const auto& [selector, want] : cases) {
        int n = -1, m = -1;
        NPANCMP(w, selector, n);
        CountComponentPanels(w, selector, m);
        EXPECT_EQ(n, want) << selector;
        EXPECT_EQ(m, want) << selector;
    }
    w.NEWST[4] = 21;   // the matching component re-spaced to 21 stations: 20 x 4
    int n = -1, m = -1;
    NPANCMPR(w, 4, n);
    CountResplinedPanels(w, 4, m);
    EXPECT_EQ(n, 80);
    EXPECT_EQ(m, 80);
    NPANCMP(w, 4, n);
    EXPECT_EQ(n, 40);
}

TEST(MVMSRF, ShiftsAndTurnsOnlyTheMatchingSurface) {
    ComponentWorkSet w = kinds();
    for (int c = 1; c <= w.ncmp; ++c) {
        for (int j = 1; j <= 11; ++j) {
            for (int i = 1; i <= 5; ++i) {
                float* p = w.point(j, i, c);
                p[0] = static_cast<float>(j), p[1] = static_cast<float>(i), p[2] = -static_cast<float>(i);
            }
        }
    }
    const ComponentWorkSet before = w;
    const std::vector<float> zero{0, 0}, identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float xc = 1, yc = 2, hx = 1, hy = 0;
    // n = 3, dt 0.5, U 2: the matching points and the centre move by 2 in x.
    MVMSRF(w, xc, yc, hx, hy, 3, 0.5F, zero, 2.0F, zero, zero, zero, identity);
    EXPECT_EQ(xc, 3.0F);
    EXPECT_EQ(yc, 2.0F);
    EXPECT_EQ(hx, 1.0F);
    EXPECT_EQ(hy, 0.0F);
    EXPECT_EQ(w.point(4, 3, 5)[0], before.point(4, 3, 5)[0] + 2.0F);
    EXPECT_EQ(w.point(4, 3, 6)[0], before.point(4, 3, 6)[0]) << "kind 7 stays";
    // A general matrix with A(2, 1) = 1 turns the heading (1, 0) into (0, 1), z stays; the
    // generator's name puts P = bpos, Q = rref, T = rref1.
    const std::vector<float> A{0, 1, 5, -1, 0, 5, 7, 7, 7};   // by columns
    const std::vector<float> bpos{0.5F, 0.0F, 9.0F}, rref{0.0F, 0.25F, 9.0F}, rref1{10.0F, 20.0F, 9.0F};
    float xc2 = 0, yc2 = 0, hx2 = 1, hy2 = 0;
    MoveMatchingComponents(w, xc2, yc2, hx2, hy2, 1, 0.5F, zero, 2.0F, bpos, rref, rref1, A, 1.0F);
    EXPECT_EQ(hx2, 0.0F);
    EXPECT_EQ(hy2, 1.0F);
    const float* p = w.point(4, 3, 5);
    const float vx = 6.0F - 0.5F, vy = 3.0F - 0.25F, vz = -3.0F;
    EXPECT_FLOAT_EQ(p[0], 10.0F + 0 * vx - 1 * vy + 7 * vz);
    EXPECT_FLOAT_EQ(p[1], 20.0F + 1 * vx + 0 * vy + 7 * vz);
    EXPECT_EQ(p[2], -3.0F);
    EXPECT_FLOAT_EQ(xc2, 10.0F - (0.0F - 0.25F));
    EXPECT_FLOAT_EQ(yc2, 20.0F + (0.0F - 0.5F));
}

}  // namespace
}  // namespace zeview::panelgen

namespace zeview::panelgen {
namespace {

TEST(ComponentSlots, InsertAndDeleteMoveEverythingThatBelongsToAComponent) {
    ComponentWorkSet w(4);
    std::vector<ComponentList> lst(4);
    for (int c = 1; c <= 3; ++c) {
        stations(w, c, 2 + c, 3, -1.0F * static_cast<float>(c), 0.0F, flat);
        w.NEWST[static_cast<std::size_t>(c - 1)] = 2;
        w.SPST[static_cast<std::size_t>(c - 1)] = 0.5F * static_cast<float>(c);
        lst[static_cast<std::size_t>(c - 1)] = {static_cast<float>(c), 10.0F * static_cast<float>(c)};
    }
    INSCMP(2, w, lst);
    ASSERT_EQ(w.ncmp, 4);
    EXPECT_EQ(w.KSTA[2], 4);   // old component 2 now in slot 3
    EXPECT_EQ(w.KSTA[1], 4);   // slot 2 keeps a copy
    EXPECT_EQ(w.kcsrc[3], 13);
    EXPECT_FLOAT_EQ(w.SPST[3], 1.5F);
    EXPECT_FLOAT_EQ(lst[3][1], 30.0F);
    EXPECT_FLOAT_EQ(w.point(5, 1, 4)[2], -3.0F);
    DELCMP(1, w, lst);
    ASSERT_EQ(w.ncmp, 3);
    EXPECT_EQ(w.kcsrc[0], 12);
    EXPECT_EQ(w.kcsrc[2], 13);
    // Appending past the end and deleting the last only change the count.
    INSCMP(w.ncmp + 1, w, lst);
    EXPECT_EQ(w.ncmp, 4);
    DELCMP(4, w, lst);
    EXPECT_EQ(w.ncmp, 3);
    EXPECT_EQ(w.kcsrc[2], 13);
}

}  // namespace
}  // namespace zeview::panelgen
