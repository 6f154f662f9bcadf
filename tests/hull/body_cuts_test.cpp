// Tests of the body-cut export: where the twenty sections lie, how each is split at its keel
// into the two files, the warnings of sections that could not be cut, and the mirror factors
// the export leaves for the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "hull/hull.hpp"
#include "support/temp_dir.hpp"

namespace zeview::hull {
namespace {

namespace fs = std::filesystem;

class BodyCuts : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }

    // A hull of one panel from x = x0 to x = x1 and no components.
    void run(float x0, float x1, int half_body, const SectionCutter& cut, int kind_code = 0,
             float deg = 0, int count = 0, float rad = 0, float scale = 1) {
        vertices_ = {{x0, 0, 0}, {x1, 0, 0}, {x1, 1, 0}, {x0, 1, 0}};
        panels_ = {{1, 2, 3, 4}};
        BodyCutHull h;
        h.panels = panels_;
        h.vertices = vertices_;
        WRTCUTS(6, h, half_body, kind_code, deg, count, rad, scale, cut);
    }

    // The blocks of a written file: per cut the count line's second number and the points.
    static std::vector<std::vector<std::array<float, 3>>> blocks(const std::string& name) {
        std::istringstream in(testing::slurp(name));
        std::vector<std::vector<std::array<float, 3>>> out;
        int one = 0, n = 0;
        while (in >> one >> n) {
            EXPECT_EQ(one, 1);
            std::vector<std::array<float, 3>> pts(static_cast<std::size_t>(n));
            for (auto& p : pts) in >> p[0] >> p[1] >> p[2];
            out.push_back(pts);
        }
        return out;
    }

    testing::TempDir dir_;
    fs::path home_;
    std::vector<config::Point3> vertices_;
    std::vector<config::Corners> panels_;
};

// A V-shaped section of 2m+1 points with its lowest point in the middle (index m+1).
std::vector<config::Point3> vee_at(float x, int m) {
    std::vector<config::Point3> p;
    for (int i = -m; i <= m; ++i) p.push_back({x, static_cast<float>(i), std::fabs(static_cast<float>(i)) - 5});
    return p;
}

TEST_F(BodyCuts, TwentyCutsBetweenTheEndsFromTheLargestX) {
    std::vector<float> xs;
    run(0, 21, 0, [&](float x) {
        xs.push_back(x);
        return CutSection{0, vee_at(x, 2)};
    });
    ASSERT_EQ(xs.size(), 20u);
    for (int k = 1; k <= 20; ++k) EXPECT_NEAR(xs[static_cast<std::size_t>(k - 1)], 21 - k, 1e-5) << k;
    EXPECT_EQ(blocks("cuts.xyz").size(), 20u);
    EXPECT_EQ(blocks("cutp.xyz").size(), 20u);
}

TEST_F(BodyCuts, EachSideStartsAtTheKeel) {
    // 29 points symmetric about y = 0, lowest at index 15.
    run(0, 21, 0, [](float x) { return CutSection{0, vee_at(x, 14)}; });
    const auto s = blocks("cuts.xyz"), p = blocks("cutp.xyz");
    ASSERT_EQ(s[0].size(), 15u);
    ASSERT_EQ(p[0].size(), 15u);
    EXPECT_FLOAT_EQ(s[0].front()[1], 0.0F);   // the keel first
    EXPECT_FLOAT_EQ(s[0].back()[1], -14.0F);  // down to point 1
    EXPECT_FLOAT_EQ(p[0].front()[1], 0.0F);
    EXPECT_FLOAT_EQ(p[0].back()[1], 14.0F);   // up to point 29
    // Fixed columns: the count line and a point line.
    const std::string text = testing::slurp("cutp.xyz");
    EXPECT_EQ(text.substr(0, 11), "    1   15\n");
    EXPECT_EQ(text.substr(11, 31), "  20.00000   0.00000  -5.00000\n");
}

TEST_F(BodyCuts, FlatBottomKeelIsTheMeanOfItsEnds) {
    // Lowest z shared by points 10 to 14: keel index 12, so 12 points to one side.
    run(0, 21, 0, [](float x) {
        std::vector<config::Point3> p;
        for (int i = 1; i <= 20; ++i) p.push_back({x, static_cast<float>(i), (i >= 10 && i <= 14) ? -3.0F : 0.0F});
        return CutSection{0, p};
    });
    EXPECT_EQ(blocks("cuts.xyz")[0].size(), 12u);
    EXPECT_EQ(blocks("cutp.xyz")[0].size(), 9u);
}

TEST_F(BodyCuts, SectionsNotCutAreWarnedAndWrittenEmpty) {
    core::UnitCapture console(6);
    int k = 0;
    run(0, 21, 0, [&](float x) {
        ++k;
        if (k == 1) return CutSection{1, {}};
        if (k == 2) return CutSection{2, {}};
        return CutSection{0, vee_at(x, 3)};
    }, 0, 0, 0, 0, 2.0F);
    const std::string out = console.text();
    EXPECT_NE(out.find(" WRN430 - No points found for body cut at X =   40.00    \n"), std::string::npos) << out;
    EXPECT_NE(out.find(" WRN243 - Too many points for body cut at X =   38.00    \n"), std::string::npos) << out;
    const auto s = blocks("cuts.xyz");
    ASSERT_EQ(s.size(), 20u);
    EXPECT_TRUE(s[0].empty());
    EXPECT_TRUE(s[1].empty());
    EXPECT_EQ(s[2].size(), 4u);
}

TEST_F(BodyCuts, HalfBodyWritesTheMirrorAndTheNextMirrorFollowsTheSymmetry) {
    auto cut = [](float x) { return CutSection{0, vee_at(x, 2)}; };
    run(0, 21, 1, cut, 2, 90.0F);
    auto s = blocks("cuts.xyz"), p = blocks("cutp.xyz");
    ASSERT_EQ(s[0].size(), 5u);
    ASSERT_EQ(p[0].size(), 5u);
    EXPECT_FLOAT_EQ(s[0][0][1], 2.0F);  // (1, -1, 1): y mirrored
    EXPECT_FLOAT_EQ(p[0][0][1], -2.0F);
    // Kind 2 with 90 degrees: a = -cos 90, b = -sin 90 for the next export.
    EXPECT_NEAR(body_cut_state().mirror[0], 0.0F, 1e-6);
    EXPECT_FLOAT_EQ(body_cut_state().mirror[1], -1.0F);
    // A count with the angle in radians, then neither: a = 1, b = 0.
    run(0, 21, 1, cut, 0, 0, 1, 3.14159265F);
    EXPECT_NEAR(body_cut_state().mirror[0], 1.0F, 1e-6);
    run(0, 21, 1, cut);
    EXPECT_FLOAT_EQ(body_cut_state().mirror[0], 1.0F);
    EXPECT_FLOAT_EQ(body_cut_state().mirror[1], 0.0F);
    s = blocks("cuts.xyz");
    EXPECT_FLOAT_EQ(s[0][0][1], -0.0F);  // b = 0 from the call before
}

}  // namespace
}  // namespace zeview::hull
