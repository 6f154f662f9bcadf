// waterline_groups_test.cpp: WLCORN (the largest rectangle of mirrored points, ties to the
// ends, nothing written without a positive area), WLYGAP (single hulls, demi-hulls, three
// hulls, half models, small gaps ignored, segments in either direction) and PTINWL against
// shapely on 10^4 random points, whole and mirrored waterlines, both directions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "panelgen/panelgen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

using P2 = std::array<float, 2>;

// The points (u, v) of the frame of origin (2, 3) turned by 30 degrees, in the caller's axes.
std::vector<float> placed(const std::vector<P2>& uv) {
    const float c = std::cos(0.5235988F), s = std::sin(0.5235988F);
    std::vector<float> p;
    for (const auto& q : uv) p.insert(p.end(), {2.0F + c * q[0] - s * q[1], 3.0F + s * q[0] + c * q[1], 0.0F});
    return p;
}

int corner(const std::vector<P2>& uv, int start = -1) {
    const auto p = placed(uv);
    int k = start;
    WLCORN(p, static_cast<int>(uv.size()), k, 2.0F, 3.0F, std::cos(0.5235988F), std::sin(0.5235988F));
    return k;
}

TEST(WLCORN, LargestRectangleOfMirroredPoints) {
    // j = 2: (2 + 2)(1 + 1) / 2 = 4; j = 3: (1.5 + 1)(2 + 2) / 2 = 5.
    EXPECT_EQ(corner({{3, 0}, {2, 1}, {1.5F, 2}, {0, 2.5F}, {-1, 2}, {-2, 1}, {-3, 0}}), 3);
    // Equal areas (4 and 4): the pair nearer the ends.
    EXPECT_EQ(corner({{3, 0}, {2, 1}, {1, 2}, {0, 2.5F}, {-1, 2}, {-2, 1}, {-3, 0}}), 2);
    EXPECT_EQ(corner({{3, 0}, {2, 1}, {-2, 1}, {-3, 0}}), 2);       // N = 4: j = 2 only
    EXPECT_EQ(corner({{3, 0}, {2, 1}, {0, 2}, {-2, 1}, {-3, 0}}), 2);  // N = 5
    EXPECT_EQ(corner({{3, 0}, {0, 2}, {-3, 0}}), -1);                 // N = 3: untouched
    // u symmetric about the middle: no area (in axes that keep it exactly so).
    const std::vector<float> sym{0, 0, 0, 1, 1, 0, 1, 2, 0, 0, 3, 0};
    int k = -1;
    WLCORN(sym, 4, k, 0.0F, 0.0F, 1.0F, 0.0F);
    EXPECT_EQ(k, -1);
}

// Segments along y from A to B in 4 steps; every other one given from its upper end.
void hull(std::vector<float>& xwp, float a, float b) {
    for (int k = 0; k < 4; ++k) {
        const float lo = a + (b - a) * static_cast<float>(k) / 4.0F, hi = a + (b - a) * static_cast<float>(k + 1) / 4.0F;
        if (k % 2 == 0) {
            xwp.insert(xwp.end(), {0.1F * static_cast<float>(k), lo, 0, 0.1F * static_cast<float>(k + 1), hi, 0});
        } else {
            xwp.insert(xwp.end(), {0.1F * static_cast<float>(k + 1), hi, 0, 0.1F * static_cast<float>(k), lo, 0});
        }
    }
}

struct GroupCase {
    const char* name;
    std::vector<std::array<float, 2>> hulls;   // y ranges, given in this order
    int isym;
    std::array<int, 3> groups;
};

TEST(WLYGAP, GroupsAcrossTheShip) {
    const GroupCase cases[] = {
        {"single hull on the centre plane", {{-1, 1}}, 0, {0, 4, 0}},
        {"demi-hulls about y = 0", {{1, 3}, {-3, -1}}, 0, {4, 0, 4}},
        {"three hulls", {{3, 5}, {-5, -3}, {-1, 1}}, 0, {4, 4, 4}},
        {"half model clear of the centre plane", {{2, 4}}, 1, {0, 0, 4}},
        {"half model touching the centre plane", {{0, 2}}, 1, {0, 4, 0}},
        {"half model, centre and outer hull", {{3, 5}, {0, 1}}, 1, {0, 4, 4}},
        {"a gap under 1/1000 of the extent", {{0.5005F, 1}, {-1, 0.5F}}, 0, {0, 8, 0}},
        {"two hulls below the centre plane", {{-9, -7}, {-5, -3}}, 0, {4, 4, 0}},
        {"two hulls above the centre plane", {{7, 9}, {3, 5}}, 0, {0, 4, 4}},
    };
    for (const auto& c : cases) {
        std::vector<float> xwp;
        for (const auto& h : c.hulls) hull(xwp, h[0], h[1]);
        const int n = static_cast<int>(xwp.size() / 6);
        int a = -1, b = -1, cc = -1;
        WLYGAP(c.isym, n, xwp, a, b, cc);
        EXPECT_EQ((std::array<int, 3>{a, b, cc}), c.groups) << c.name;
        for (int s = 1; s <= n; ++s) {
            EXPECT_LE(xwp[static_cast<std::size_t>(6 * (s - 1) + 1)], xwp[static_cast<std::size_t>(6 * (s - 1) + 4)])
                << c.name << " segment " << s << " runs down";
            if (s > 1) {
                EXPECT_LE(xwp[static_cast<std::size_t>(6 * (s - 2) + 4)], xwp[static_cast<std::size_t>(6 * (s - 1) + 4)])
                    << c.name;
            }
        }
    }
    int a = -1, b = -1, cc = -1;
    WLYGAP(0, 0, {}, a, b, cc);
    EXPECT_EQ((std::array<int, 3>{a, b, cc}), (std::array<int, 3>{0, 0, 0}));
}

// A five-pointed waterline r = 1 + 0.4 cos(5 t), symmetric about y = 0, of 80 segments.
std::array<float, 2> star(int k) {
    const double t = 2.0 * std::numbers::pi * (k % 80) / 80.0;
    const double r = 1.0 + 0.4 * std::cos(5.0 * t);
    return {static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t))};
}

std::vector<float> segments(int first, int last, bool reversed) {
    std::vector<float> xwp;
    for (int k = first; k < last; ++k) {
        const auto a = star(k), b = star(k + 1);
        if (reversed) {
            xwp.insert(xwp.end(), {b[0], b[1], 0, a[0], a[1], 0});
        } else {
            xwp.insert(xwp.end(), {a[0], a[1], 0, b[0], b[1], 0});
        }
    }
    return xwp;
}

TEST(PTINWL, AgreesWithShapelyOnRandomPoints) {
    constexpr int n = 10000;
    std::mt19937 gen(20261214);
    std::uniform_real_distribution<float> u(-1.6F, 1.6F);
    std::vector<std::array<float, 2>> pts(n);
    for (auto& p : pts) p = {u(gen), u(gen)};
    const zeview::testing::TempDir dir;
    const std::string file = dir.file("points.txt");
    {
        std::ofstream f(file);
        f.precision(9);
        f << 80 << '\n';
        for (int k = 0; k < 80; ++k) f << star(k)[0] << ' ' << star(k)[1] << '\n';
        f << n << '\n';
        for (const auto& p : pts) f << p[0] << ' ' << p[1] << '\n';
    }
    const auto r = zeview::testing::run_program(
        ZEVIEW_PYTHON, {std::string(PANELGEN_TEST_DIR) + "/point_in_polygon_reference.py", file}, "", "", {});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream ref(r.out);
    // The whole waterline either way round, and its upper half mirrored in y = 0.
    const std::vector<float> whole = segments(0, 80, false), back = segments(0, 80, true), half = segments(0, 40, false);
    int inside_count = 0;
    for (int k = 0; k < n; ++k) {
        int want = -1;
        ref >> want;
        ASSERT_TRUE(ref) << "point " << k;
        const std::array<float, 2>& p = pts[static_cast<std::size_t>(k)];
        int a = -1, b = -1, c = -1;
        PTINWL(p, 80, whole, 0, a);
        PTINWL(p, 80, back, 0, b);
        PTINWL(p, 40, half, 1, c);
        EXPECT_EQ(a, want) << p[0] << "," << p[1];
        EXPECT_EQ(b, want) << p[0] << "," << p[1];
        EXPECT_EQ(c, want) << p[0] << "," << p[1];
        inside_count += want;
    }
    EXPECT_GT(inside_count, n / 10);
}

TEST(PTINWL, EndsAndEmptyWaterlinesAreOutside) {
    const std::vector<float> whole = segments(0, 80, false);
    const auto end = star(7);
    int in = -1;
    PTINWL(end, 80, whole, 0, in);
    EXPECT_EQ(in, 0);
    PTINWL(std::array<float, 2>{0, 0}, 80, whole, 0, in);
    EXPECT_EQ(in, 1);
    PTINWL(std::array<float, 2>{0, 0}, 0, whole, 0, in);
    EXPECT_EQ(in, 0);
}

}  // namespace
}  // namespace zeview::panelgen
