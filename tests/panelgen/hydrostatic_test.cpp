// hydrostatic_test.cpp: MKPANLHS: the calm-water box barge and hemisphere give their
// analytic wetted area and displaced volume; in a regular wave every cut corner lies on the
// analytic elevation; without motion the geometry is cut as given; a hull out of the water
// gives nothing; ERR308 in its two forms; the debugging file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "hull/panels.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

struct Panelled {
    ComponentWorkSet kept{4};
    PanelArrays pa;
    std::vector<float> rcrnlz, t = std::vector<float>(3);
    int nbphs = -1, ierr = -1;
    explicit Panelled(int room) : pa(room), rcrnlz(12 * static_cast<std::size_t>(room)) {}
    void go(const ComponentWorkSet& in, const std::vector<float>& pos, const StepWave& wave, int motion, int maxbp0,
            int debug = 0) {
        const ElementMesh none{};
        MKPANLHS(6, 3, 0.5F, 0, in, none, std::vector<float>{0, 0, 0}, pos, wave, kept, t, nbphs, pa, rcrnlz, 2.0F,
                 maxbp0, motion, 0, debug, ierr);
    }
    // Wetted area and displaced volume (sum of n_z z A) of the panels as cut.
    std::array<double, 2> sums() const {
        double area = 0.0, volume = 0.0;
        for (int p = 1; p <= nbphs; ++p) {
            hull::QuadPanelProperties q;
            hull::PanelProperties(0, std::span<const float, 12>(pa.corners(p), 12), q);
            area += q.area;
            volume += static_cast<double>(q.normal()[2]) * q.centroid[2] * q.area;
        }
        return {area, volume};
    }
};

const std::vector<float> kLevel{0, 0, 0, 0, 0, 0};

TEST(MKPANLHS, CalmWaterBoxAndHemisphereGiveTheirAreaAndVolume) {
    ComponentWorkSet box(3), sphere(1);
    hullgen::add_box(box, 1.0F, 0.4F, 0.2F, 0.1F, 0.0F, 2);
    hullgen::add_sphere(sphere, 0.5F, 32);
    Panelled b(8000), s(8000);
    b.go(box, kLevel, StepWave{}, 1, 8000);
    s.go(sphere, kLevel, StepWave{}, 1, 8000);
    ASSERT_EQ(b.ierr, 0);
    ASSERT_EQ(s.ierr, 0);
    const auto bs = b.sums(), ss = s.sums();
    EXPECT_NEAR(bs[0], 0.4 + 2.0 * 1.4 * 0.2, 1e-4);
    EXPECT_NEAR(bs[1], 0.08, 1e-5);
    const double r = 0.5, area = 2.0 * std::numbers::pi * r * r, volume = 2.0 / 3.0 * std::numbers::pi * r * r * r;
    EXPECT_NEAR(ss[0], area, 0.02 * area);
    EXPECT_NEAR(ss[1], volume, 0.02 * volume);
    // In calm water the true heights are the cut heights.
    for (int k = 0; k < 12 * b.nbphs; ++k) EXPECT_EQ(b.rcrnlz[static_cast<std::size_t>(k)], b.pa.rcrnl[static_cast<std::size_t>(k)]);
    // The neighbour table: every side below the waterline of the box has a neighbour.
    int open_below = 0;
    for (int p = 1; p <= b.nbphs; ++p) {
        for (int k = 0; k < 4; ++k) {
            const float* a = b.pa.corners(p) + 3 * k;
            const float* e = b.pa.corners(p) + 3 * ((k + 1) % 4);
            const bool waterline = std::abs(a[2]) < 1e-5F && std::abs(e[2]) < 1e-5F;
            const bool degenerate = a[0] == e[0] && a[1] == e[1] && a[2] == e[2];
            if (!waterline && !degenerate && b.pa.sides(p)[k] <= 0) ++open_below;
        }
    }
    EXPECT_EQ(open_below, 0);
}

// A regular wave of amplitude 0.05 along the earth's x axis, eta = 0.05 cos(2 X + 0.3 - t),
// and the ship at (1, 2, 0) heading 0.3: every corner made by the cut lies on the wave.
TEST(MKPANLHS, CutCornersLieOnTheRegularWave) {
    const hullgen::RegularWave regular(0.05F, 2.0F, 1.0F, 0.3F);
    const StepWave w = regular.wave();
    ComponentWorkSet box(3);
    hullgen::add_box(box, 1.0F, 0.4F, 0.2F, 0.1F, 0.0F, 2);
    Panelled b(8000);
    const std::vector<float> pos{1.0F, 2.0F, 0.0F, 0.0F, 0.0F, 0.3F};
    b.go(box, pos, w, 1, 8000);
    ASSERT_EQ(b.ierr, 0);
    ASSERT_GT(b.nbphs, 0);
    const double c = std::cos(0.3), s = std::sin(0.3);
    int cut = 0;
    for (int p = 1; p <= b.nbphs; ++p) {
        for (int q = 0; q < 4; ++q) {
            const float* x = b.pa.corners(p) + 3 * q;
            EXPECT_LE(x[2], 1e-5F);
            if (std::abs(x[2]) > 1e-5F) continue;
            ++cut;
            const double X = 1.0 + c * (x[0] - b.t[0]) - s * (x[1] - b.t[1]);
            const double eta = 0.05 * std::cos(2.0 * X + 0.3 - 0.5);
            EXPECT_NEAR(b.rcrnlz[static_cast<std::size_t>(12 * (p - 1) + 3 * q + 2)], eta, 1e-5) << p << "," << q;
        }
    }
    EXPECT_GT(cut, 40);
}

// Without motion the geometry is cut as given: neither the position nor the wave matter.
TEST(MKPANLHS, WithoutMotionTheGeometryIsCutAsGiven) {
    ComponentWorkSet box(3);
    hullgen::add_box(box, 1.0F, 0.4F, 0.2F, 0.1F, 0.0F, 1);
    const hullgen::RegularWave regular(0.05F, 2.0F, 1.0F, 0.0F);
    const StepWave w = regular.wave();
    Panelled a(2000), b(2000);
    a.go(box, kLevel, StepWave{}, 0, 2000);
    b.go(box, {5, 5, 1, 0.2F, 0.1F, 1}, w, 0, 2000);
    EXPECT_EQ(a.nbphs, b.nbphs);
    EXPECT_EQ(a.pa.rcrnl, b.pa.rcrnl);
    for (int q = 0; q < 12 * b.nbphs; ++q) EXPECT_EQ(b.rcrnlz[static_cast<std::size_t>(q)], b.pa.rcrnl[static_cast<std::size_t>(q)]);
}

template <class F>
std::string in_dir(F f) {
    const zeview::testing::InTempDir dir;
    f();
    core::reset_state();
    std::string text;
    if (std::filesystem::exists("hsgeom.gout")) {
        std::ifstream in("hsgeom.gout");
        std::stringstream t;
        t << in.rdbuf();
        text = t.str();
    } else {
        text = "(none)";
    }
    return text;
}

TEST(MKPANLHS, AHullOutOfTheWaterGivesNothing) {
    ComponentWorkSet box(3);
    hullgen::add_box(box, 1.0F, 0.4F, 0.2F, 0.1F, 0.0F, 1);
    Panelled b(2000);
    const std::string file = in_dir([&] { b.go(box, {0, 0, 0.5F, 0, 0, 0}, StepWave{}, 1, 2000, 1); });
    EXPECT_EQ(b.nbphs, 0);
    EXPECT_EQ(file, "(none)");
}

TEST(MKPANLHS, TooManyPanels) {
    // 96 x 96 submerged cells: 9216 panels.
    ComponentWorkSet deep(1);
    hullgen::add_component(deep, 97, 97, 0, [](int j, int i) {
        return std::array<float, 3>{static_cast<float>(j) * 0.01F, static_cast<float>(i) * 0.01F, -1.0F};
    });
    {
        Panelled b(9000);
        core::UnitCapture out;
        b.go(deep, kLevel, StepWave{}, 1, 9000);
        EXPECT_EQ(b.ierr, 1);
        EXPECT_EQ(b.nbphs, 9216);
        EXPECT_EQ(out.text(), " ERR308 - More panels than space allocated:\n"
                              "   Body panelization for hydrostatics requires  9216 panels\n"
                              "    but is limited to  9000 by the dimensioning parameter MAXBP0\n");
    }
    {
        Panelled b(100);
        core::UnitCapture out;
        b.go(deep, kLevel, StepWave{}, 1, 100);
        EXPECT_EQ(b.ierr, 1);
        EXPECT_EQ(out.text(), " ERR308 - More panels than space allocated:\n");
    }
}

// One element-free cell under water: the file's records and the three console counts.
TEST(MKPANLHS, DebuggingFile) {
    ComponentWorkSet cell(1);
    hullgen::add_component(cell, 2, 2, 0, [](int j, int i) {
        return std::array<float, 3>{static_cast<float>(j - 1), static_cast<float>(i - 1), -1.0F};
    });
    Panelled b(10);
    core::UnitCapture out;
    const std::string file = in_dir([&] { b.go(cell, kLevel, StepWave{}, 1, 10, 1); });
    EXPECT_EQ(out.text(), "nbphs=    1\nnbphs=    1\nnbphs=    1\n");
    std::istringstream lines(file);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Panelization (hydrostatic) for time step     3");
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 9), "Step    3");
    std::getline(lines, line);
    EXPECT_EQ(line, "Geometry has     1 body (hydrostatic) panels");
    std::getline(lines, line);
    EXPECT_EQ(line, " ibp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3)");
    std::getline(lines, line);
    EXPECT_EQ(line, "    1  0.40000E+01  0.80000E+01");   // area 1 and dmax2 2, times L^2 = 4
    std::getline(lines, line);
    EXPECT_EQ(line, "    1    0    1    1    1    0    1         0    0    0    0");
    EXPECT_EQ(line.size(), 60U);
}

}  // namespace
}  // namespace zeview::panelgen
