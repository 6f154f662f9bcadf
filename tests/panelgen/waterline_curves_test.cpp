// waterline_curves_test.cpp: WLCRV worked by hand: a closed box waterline renumbered at
// its bow and cut at its stern, an ellipse cut where it turns back in x (also in a turned
// and shifted frame), open curves in any direction and order chained across small and
// larger gaps, the two logic messages, and the point limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

using P2 = std::array<float, 2>;
using Pts = std::vector<P2>;

struct Frame {
    float x0 = 0, y0 = 0, psi = 0;
    P2 place(const P2& p) const {   // a point of the local frame in the caller's frame
        const float c = std::cos(psi), s = std::sin(psi);
        return {x0 + c * p[0] - s * p[1], y0 + s * p[0] + c * p[1]};
    }
};

struct Ordered {
    int nwlseg = 0;
    std::vector<int> kwlseg = std::vector<int>(2 * MAXWLPT, 0);
    std::vector<float> xwl = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::vector<float> xwlb = std::vector<float>(3 * MAXWLPT, -9.0F);
    std::array<int, 4> kwlb{-9, -9, -9, -9};
    Frame f;
    // The curves, given by their points in the local frame.
    Ordered(const std::vector<Pts>& curves, int isym, Frame frame = {}) : f(frame) {
        int n = 0;
        for (const auto& c : curves) {
            ++nwlseg;
            kwlseg[static_cast<std::size_t>(2 * nwlseg - 2)] = n + 1;
            for (const auto& p : c) {
                const P2 q = f.place(p);
                xwl[static_cast<std::size_t>(3 * n)] = q[0];
                xwl[static_cast<std::size_t>(3 * n + 1)] = q[1];
                ++n;
            }
            kwlseg[static_cast<std::size_t>(2 * nwlseg - 1)] = n;
        }
        WLCRV(6, isym, n, nwlseg, kwlseg, xwl, xwlb, kwlb, f.x0, f.y0, std::cos(f.psi), std::sin(f.psi), 1.0F);
    }
    // Points a..b of xwlb back in the local frame.
    Pts piece(int a, int b) const {
        Pts p;
        const float c = std::cos(f.psi), s = std::sin(f.psi);
        for (int k = a; a > 0 && k <= b; ++k) {
            const float x = xwlb[static_cast<std::size_t>(3 * (k - 1))] - f.x0;
            const float y = xwlb[static_cast<std::size_t>(3 * (k - 1) + 1)] - f.y0;
            p.push_back({c * x + s * y, c * y - s * x});
        }
        return p;
    }
};

void expect_points(const Pts& got, const Pts& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k][0], want[k][0], 5e-6F) << what << " point " << k;
        EXPECT_NEAR(got[k][1], want[k][1], 5e-6F) << what << " point " << k;
    }
}

// A closed box waterline starting amidships on the port side: the bow point (1, 0) lies
// inside the curve, which is renumbered to start there; the stern point (-1, 0) then cuts
// it in two, the bow point staying with the part that holds it. The first piece is the
// one on the side of negative y.
TEST(WLCRV, ClosedBoxWaterlineGivesTwoPiecesFromBowToStern) {
    const Pts ring{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    for (const Frame f : {Frame{}, Frame{2.0F, 3.0F, 0.0F}}) {
        const Ordered o({ring}, 0, f);
        EXPECT_EQ(o.nwlseg, 2);
        EXPECT_EQ(std::vector<int>(o.kwlseg.begin(), o.kwlseg.begin() + 4), (std::vector<int>{1, 5, 5, 9}));
        EXPECT_EQ(o.kwlb, (std::array<int, 4>{6, 10, 1, 5}));
        expect_points(o.piece(6, 10), {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}, "starboard");
        expect_points(o.piece(1, 5), {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}, "port");
        // The caller's points come back renumbered from the bow point.
        Pts renumbered;
        const float c = std::cos(f.psi), s = std::sin(f.psi);
        for (int k = 0; k < 9; ++k) {
            const float x = o.xwl[static_cast<std::size_t>(3 * k)] - f.x0, y = o.xwl[static_cast<std::size_t>(3 * k + 1)] - f.y0;
            renumbered.push_back({c * x + s * y, c * y - s * x});
        }
        expect_points(renumbered, {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
                      "renumbered");
    }
}

// An ellipse x = 2 cos t, y = sin t of 16 points, starting at t = 3 pi / 8: it turns back
// in x at the stern and at the bow and is cut there first (two new curves).
TEST(WLCRV, CurvesTurningBackInXAreCut) {
    auto at = [](int k) {
        const double t = 2.0 * std::numbers::pi * (k % 16) / 16.0;
        return P2{static_cast<float>(2.0 * std::cos(t)), static_cast<float>(std::sin(t))};
    };
    Pts ring;
    for (int k = 3; k <= 19; ++k) ring.push_back(at(k));
    Pts starboard, port{at(16)};
    for (int k = 16; k >= 8; --k) starboard.push_back(at(k));
    for (int k = 17; k <= 24; ++k) port.push_back(at(k));
    // Also in a frame turned by 30 degrees and shifted: the decisions are the local frame's.
    for (const Frame f : {Frame{}, Frame{2.0F, 3.0F, 0.5235988F}}) {
        const Ordered o({ring}, 0, f);
        EXPECT_EQ(o.nwlseg, 3);
        EXPECT_EQ(o.kwlb, (std::array<int, 4>{1, 9, 10, 18}));
        expect_points(o.piece(1, 9), starboard, "starboard");
        expect_points(o.piece(10, 18), port, "port");
    }
}

// One side of a symmetric hull, the half ellipse from the bow to the stern, given as three
// open curves out of order and in both directions, 1e-4 apart at the joints: chained into
// the one piece of the whole curve, the doubled joint points left out.
TEST(WLCRV, OpenCurvesAreChainedAcrossSmallGaps) {
    auto at = [](int k, float shift = 0.0F) {
        const double t = std::numbers::pi * k / 8.0;
        return P2{static_cast<float>(2.0 * std::cos(t)) + shift, static_cast<float>(std::sin(t))};
    };
    Pts whole;
    for (int k = 0; k <= 8; ++k) whole.push_back(at(k));
    const Ordered single({whole}, 1);
    EXPECT_EQ(single.kwlb, (std::array<int, 4>{1, 9, 0, 0}));
    expect_points(single.piece(1, 9), whole, "one curve");
    const Pts a{at(0), at(1), at(2), at(3)};
    const Pts b{at(6), at(5), at(4), at(3, 1e-4F)};
    const Pts c{at(6, 1e-4F), at(7), at(8)};
    const Ordered parts({c, a, b}, 1);
    EXPECT_EQ(parts.kwlb, (std::array<int, 4>{1, 9, 0, 0}));
    expect_points(parts.piece(1, 9), whole, "three curves");
}

// A gap wider than a quarter of the last segment is bridged by the second pass; the first
// point across it is kept when the gap is at least half the last segment.
TEST(WLCRV, LargerGapsAreBridged) {
    const Ordered wide({{{4, 0}, {3, 0}, {2, 0}}, {{1.2F, 0}, {0, 0}}}, 1);
    EXPECT_EQ(wide.kwlb, (std::array<int, 4>{1, 5, 0, 0}));
    expect_points(wide.piece(1, 5), {{4, 0}, {3, 0}, {2, 0}, {1.2F, 0}, {0, 0}}, "wide");
    const Ordered narrow({{{4, 0}, {3, 0}, {2, 0}}, {{1.6F, 0}, {0, 0}}}, 1);
    EXPECT_EQ(narrow.kwlb, (std::array<int, 4>{1, 4, 0, 0}));
    expect_points(narrow.piece(1, 4), {{4, 0}, {3, 0}, {2, 0}, {0, 0}}, "narrow");
}

TEST(WLCRV, PiecesThatCannotBeCompletedAreReported) {
    {
        core::UnitCapture out;
        const Ordered o({{{4, 0}, {3, 0}, {2, 0}}, {{1, 5}, {0, 0}}}, 1);
        EXPECT_EQ(o.kwlb, (std::array<int, 4>{1, 3, 0, 0}));
        EXPECT_EQ(out.text(), "WRN345 - Logic error #2 in WLCRV\n"
                              "         Having trouble constructing waterline geometry - taking best guess\n");
    }
    {
        // Both sides asked for, one side given: the second piece is the bow point alone.
        core::UnitCapture out;
        const Ordered o({{{4, 0}, {3, 0}, {2, 0}}, {{1.6F, 0}, {0, 0}}}, 0);
        EXPECT_EQ(o.kwlb, (std::array<int, 4>{1, 4, 5, 5}));
        expect_points(o.piece(5, 5), {{4, 0}}, "bow copy");
        EXPECT_EQ(out.text(), "ERR345 - Logic error #3 in WLCRV\n"
                              "         Having trouble constructing waterline geometry - taking best guess\n");
    }
}

// A closed waterline of 500 points needs 502 in its two pieces (the bow point and the
// stern point twice): more than the tables hold, so the run ends with a message.
TEST(WLCRV, MorePointsThanTheTablesHoldEndTheRun) {
    Pts ring;
    for (int k = 0; k <= 500; ++k) {
        const double t = 2.0 * std::numbers::pi * (k % 500) / 500.0 + 0.1;
        ring.push_back({static_cast<float>(2.0 * std::cos(t)), static_cast<float>(std::sin(t))});
    }
    core::UnitCapture out;
    try {
        const Ordered o({ring}, 0);
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_NE(out.text().find(" ERR??? - WLCRV: the ordered waterline needs more than   501 points"),
              std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
