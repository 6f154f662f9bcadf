// step_outputs_test.cpp: the waterline elements of a step with zema_wtrl.out and ERR167,
// the body states in zema_state.out, the second copy on the incident wave (calm water and a
// regular wave of known elevation, the body panels turned back by the pitch of body 1, the
// vertex table) and the geometry output file's steps, re-opens and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/panels.hpp"
#include "core/state.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

// One body panel, then a matching surface: a ring of six vertical panels of radius 1
// whose tops lie in z = 0.
struct StepModel {
    PanelArrays pa{7};
    PanelCounts n{1, 0, 0, 6, 7};
    StepModel() {
        const float body[12] = {0, 0, -1, 0, 0.1F, -1, 0.1F, 0.1F, -1, 0.1F, 0, -1};
        std::copy(body, body + 12, pa.corners(1));
        for (int p = 0; p < 6; ++p) {
            const double a = std::numbers::pi / 3 * p, b = std::numbers::pi / 3 * (p + 1);
            const float c[12] = {float(std::cos(a)), float(std::sin(a)), -1, float(std::cos(a)), float(std::sin(a)), 0,
                                 float(std::cos(b)), float(std::sin(b)), 0,  float(std::cos(b)), float(std::sin(b)), -1};
            std::copy(c, c + 12, pa.corners(p + 2));
        }
        for (int p = 1; p <= 7; ++p) pa.properties(0, p);
        FindPanelNeighbours(1, 0, 0, 6, pa, 0, 0, 0);
    }
};

struct Elements {
    int nwp = 0, ierr = 0;
    std::vector<int> iwp = std::vector<int>(30);
    std::vector<float> rwp = std::vector<float>(60), mid = std::vector<float>(20), nrm = std::vector<float>(20),
                       len = std::vector<float>(10);
};

// Runs F in a directory of its own and returns the text of FILE afterwards.
template <class F>
std::string in_temp_dir(const char* file, F f) {
    const zeview::testing::InTempDir dir;
    f();
    core::reset_state();
    std::ifstream in(file);
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
}

TEST(WaterlineElements, TheMatchingSurfacesTopGivesTheElementsAndTheirFile) {
    StepModel m;
    Elements e;
    core::UnitCapture out;
    const std::string file = in_temp_dir("zema_wtrl.out", [&] {
        WaterlineElements(6, 1, 0, m.n, 10, m.pa, 0, 5, 5, false, e.nwp, e.iwp, e.rwp, e.mid, e.nrm, e.len, e.ierr);
        WaterlineElements(6, 1, 0, m.n, 10, m.pa, 0, 5, 7, false, e.nwp, e.iwp, e.rwp, e.mid, e.nrm, e.len, e.ierr);
        WaterlineElements(6, 1, 0, m.n, 10, m.pa, 0, 5, 10, false, e.nwp, e.iwp, e.rwp, e.mid, e.nrm, e.len, e.ierr);
    });
    EXPECT_EQ(e.nwp, 6);
    EXPECT_EQ(e.ierr, 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_NEAR(e.len[0], 1.0F, 1e-6F);
    // Steps 5 and 10 write, the second appended: two headers, six elements each; an
    // element's panel counts within the matching set.
    std::istringstream lines(file);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_EQ(all.size(), 14U);
    EXPECT_EQ(all[0], "    6 of   6");
    EXPECT_EQ(all[7], "    6 of   6");
    EXPECT_EQ(all[1], "    1  0.10000E+01  0.00000E+00  0.50000E+00  0.86603E+00    1    6    2");
}

TEST(WaterlineElements, MoreThanMaxwpIsErr167) {
    StepModel m;
    Elements e;
    core::UnitCapture out;
    const std::string file = in_temp_dir("zema_wtrl.out", [&] {
        WaterlineElements(6, 2, 1, m.n, 4, m.pa, 0, 1, 3, false, e.nwp, e.iwp, e.rwp, e.mid, e.nrm, e.len, e.ierr);
    });
    EXPECT_EQ(e.nwp, 6);
    EXPECT_EQ(e.ierr, 1);
    EXPECT_EQ(out.text(), " ERR167 - Too many waterline elements:\n"
                          "   The waterline integral for this panelization requires     6 elements\n"
                          "    but is limited to     4 by the dimensioning parameter MAXWP\n");
    EXPECT_EQ(file.substr(0, 13), "    4 of   6\n");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 5);
}

TEST(WaterlineElements, OtherFormulationsHaveNone) {
    StepModel m;
    Elements e;
    e.nwp = 9;
    WaterlineElements(6, -1, 0, m.n, 10, m.pa, 0, 1, 1, false, e.nwp, e.iwp, e.rwp, e.mid, e.nrm, e.len, e.ierr);
    EXPECT_EQ(e.nwp, 0);
}

TEST(StateFile, HoldsTheStepTheTimeAndTheBodies) {
    const std::vector<float> bpos{1, 2, 3, 0.1F, 0.2F, 0.3F, 4, 5, 6, 0, 0, 0};
    const std::string file = in_temp_dir("zema_state.out", [&] {
        WriteStateFile(7, 2.0F, 100.0F, 1.0F, 10.0F, 2, bpos);
    });
    EXPECT_EQ(file, " Step=    7 Time=  0.200000D+02\n"
                    "  0.100000D+03  0.200000D+03  0.300000D+03  0.100000D+01  0.200000D+01  0.300000D+01\n"
                    "  0.400000D+03  0.500000D+03  0.600000D+03  0.000000D+00  0.000000D+00  0.000000D+00\n");
}

// A regular wave of amplitude 0.1 and wave number 2 running along the earth's x axis:
// eta = 0.1 cos(2 X + 0.3 - t) (frequency 1, phase 0.3).
const hullgen::RegularWave kRegular(0.1F, 2.0F, 1.0F, 0.3F);

// Body 1 at (3, 1, 0) with pitch 0.2 and yaw 90 degrees, its frame point (0.5, 0, 0): a
// point q of the frame lies at the earth point (3 - q_y, 1 + q_x - 0.5).
const std::vector<float> kBpos{3.0F, 1.0F, 0.0F, 0.0F, 0.2F, 1.5707964F};
const std::vector<float> kRref1{0.5F, 0.0F, 0.0F};

TEST(SecondPanelCopy, CalmWaterCopiesThePanels) {
    StepModel m;
    PanelArrays pa2(7);
    std::vector<float> rclb(3), antb(3);
    SecondPanelCopy(1, 2, m.n, m.pa, pa2, {}, {}, kRref1, kBpos, 0.5F, StepWave{}, rclb, antb);
    EXPECT_EQ(pa2.rcrnl, m.pa.rcrnl);
    EXPECT_EQ(pa2.area, m.pa.area);
    EXPECT_EQ(pa2.antl, m.pa.antl);
    EXPECT_EQ(pa2.nabor, m.pa.nabor);
}

TEST(SecondPanelCopy, BodyPanelsGoBackOntoTheWave) {
    StepModel m;
    m.n.nfp = 0;
    PanelArrays pa2(7);
    std::vector<float> rclb(3), antb(3);
    SecondPanelCopy(1, 2, m.n, m.pa, pa2, {}, {}, kRref1, kBpos, 0.5F, kRegular.wave(), rclb, antb);
    for (int k = 0; k < 4; ++k) {
        const float* q = m.pa.corners(1) + 3 * k;
        const double X = 3.0 - q[1];
        const double eta = 0.1 * std::cos(2.0 * X + 0.3 - 0.5);
        EXPECT_NEAR(pa2.corners(1)[3 * k + 2], q[2] + eta, 1e-5) << k;
        EXPECT_EQ(pa2.corners(1)[3 * k], q[0]);
    }
    hull::QuadPanelProperties p;
    hull::PanelProperties(0, std::span<const float, 12>(pa2.corners(1), 12), p);
    EXPECT_EQ(pa2.area[0], p.area);
    EXPECT_EQ(m.pa.corners(1)[2], -1.0F) << "the first group keeps its heights";
    // The matching panels stay where they are.
    for (int i = 2; i <= 7; ++i) {
        for (int k = 0; k < 12; ++k) EXPECT_EQ(pa2.corners(i)[k], m.pa.corners(i)[k]);
    }
    // Turned back by the pitch of body 1: (c dx - s dz, dy, s dx + c dz).
    const double c = std::cos(0.2), s = std::sin(0.2);
    const double dx = pa2.rcl[0] - 0.5, dy = pa2.rcl[1], dz = pa2.rcl[2];
    EXPECT_NEAR(rclb[0], c * dx - s * dz, 1e-6);
    EXPECT_NEAR(rclb[1], dy, 1e-6);
    EXPECT_NEAR(rclb[2], s * dx + c * dz, 1e-6);
    const float* nv = m.pa.normal(1);
    EXPECT_NEAR(antb[0], c * nv[0] - s * nv[2], 1e-6);
    EXPECT_NEAR(antb[2], s * nv[0] + c * nv[2], 1e-6);
}

TEST(SecondPanelCopy, VertexTablesMoveTheirBodyAndFreeSurfaceVertices) {
    StepModel m;
    PanelCounts n;
    n.nvb = 1;
    n.nvf = 1;
    n.nvt = 3;
    const std::vector<float> xv{0, 0, -1, 1, 2, 0, 5, 5, 0};
    std::vector<float> xvw(9, 0.0F);
    PanelArrays pa2(1);
    SecondPanelCopy(-4, 2, n, m.pa, pa2, xv, xvw, kRref1, kBpos, 0.5F, kRegular.wave(), {}, {});
    for (int v = 0; v < 3; ++v) {
        const double X = 3.0 - xv[3 * v + 1];
        const double eta = v < 2 ? 0.1 * std::cos(2.0 * X + 0.3 - 0.5) : 0.0;
        EXPECT_NEAR(xvw[3 * v + 2], xv[3 * v + 2] + eta, 1e-5) << v;
        EXPECT_EQ(xvw[3 * v], xv[3 * v]);
    }
}

// Steps written into the geometry output file: the "Step" records it holds.
int steps_in(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("Step"); at != std::string::npos; at = text.find("Step", at + 1)) ++n;
    return n;
}

TEST(GeometryOutput, WrittenEveryCallAndClosedAtTheEndOfItsRange) {
    StepModel m;
    PanelArrays pa2(7);
    const std::vector<int> ngout{1, 3, 1};
    bool open_after = true;
    const std::string file = in_temp_dir("run.geo", [&] {
        int status = 0;
        core::OPNAUX(30, "run.geo", 1, status);
        ASSERT_EQ(status, 0);
        for (int step = 1; step <= 5; ++step) {
            WriteGeometryStep(6, 30, ngout, false, "run.geo", 0, step, kBpos, m.n, m.pa, pa2, false, {}, {}, 1.0F, 1.0F);
        }
        open_after = core::is_open(30);
    });
    EXPECT_EQ(steps_in(file), 3);
    EXPECT_FALSE(open_after);
    EXPECT_NE(file.find("Geometry has     6 matching surface panels:"), std::string::npos);
}

TEST(GeometryOutput, WaveStepsByTheirIntervalAndAppendedFiles) {
    StepModel m;
    PanelArrays pa2(7);
    const std::vector<int> ngout{2, 9, 3};
    const std::string file = in_temp_dir("run.geo", [&] {
        for (int step = 1; step <= 12; ++step) {
            WriteGeometryStep(6, 30, ngout, true, "run.geo", 2, step, kBpos, m.n, m.pa, pa2, false, {}, {}, 1.0F, 1.0F);
        }
    });
    EXPECT_EQ(steps_in(file), 3);   // steps 2, 5 and 8
    EXPECT_NE(file.find("Step     5"), std::string::npos);
    EXPECT_EQ(file.find("Step     6"), std::string::npos);
    core::UnitCapture out;
    for (int step = 1; step <= 2; ++step) {
        WriteGeometryStep(6, 30, ngout, true, "/nonexistent-panelgen-dir/run.geo", 0, step, kBpos, m.n, m.pa, pa2,
                          false, {}, {}, 1.0F, 1.0F);
    }
    EXPECT_EQ(out.text(), " WRN323 - Geometry output file re-open failed\n WRN323 - Geometry output file re-open failed\n");
}

}  // namespace
}  // namespace zeview::panelgen
