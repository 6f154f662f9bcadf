// step_outputs_test.cpp: the waterline elements of a step with zema_wtrl.out and ERR167,
// and the body states in zema_state.out.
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
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// One body panel, then a matching surface: a ring of six vertical panels of radius 1
// whose tops lie in z = 0.
struct Model {
    PanelArrays pa{7};
    PanelCounts n{1, 0, 0, 6, 7};
    Model() {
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
std::string in_temp_dir(const char* name, const char* file, F f) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    f();
    core::reset_state();
    std::ifstream in(file);
    std::stringstream t;
    t << in.rdbuf();
    std::filesystem::current_path(cwd);
    return t.str();
}

TEST(WaterlineElements, TheMatchingSurfacesTopGivesTheElementsAndTheirFile) {
    Model m;
    Elements e;
    core::UnitCapture out;
    const std::string file = in_temp_dir("panelgen_wtrl", "zema_wtrl.out", [&] {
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
    Model m;
    Elements e;
    core::UnitCapture out;
    const std::string file = in_temp_dir("panelgen_wtrl167", "zema_wtrl.out", [&] {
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
    Model m;
    Elements e;
    e.nwp = 9;
    WaterlineElements(6, -1, 0, m.n, 10, m.pa, 0, 1, 1, false, e.nwp, e.iwp, e.rwp, e.mid, e.nrm, e.len, e.ierr);
    EXPECT_EQ(e.nwp, 0);
}

TEST(StateFile, HoldsTheStepTheTimeAndTheBodies) {
    const std::vector<float> bpos{1, 2, 3, 0.1F, 0.2F, 0.3F, 4, 5, 6, 0, 0, 0};
    const std::string file = in_temp_dir("panelgen_state", "zema_state.out", [&] {
        WriteStateFile(7, 2.0F, 100.0F, 1.0F, 10.0F, 2, bpos);
    });
    EXPECT_EQ(file, " Step=    7 Time=  0.200000D+02\n"
                    "  0.100000D+03  0.200000D+03  0.300000D+03  0.100000D+01  0.200000D+01  0.300000D+01\n"
                    "  0.400000D+03  0.500000D+03  0.600000D+03  0.000000D+00  0.000000D+00  0.000000D+00\n");
}

}  // namespace
}  // namespace zeview::panelgen
