// free_surface_models_test.cpp: the free-surface and bottom generators on box, catamaran and
// trimaran hulls, one side or both: every cell of their grids facing one way, the points
// in their plane, inside the matching waterline and outside the body's (by shapely).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"
#include "panelgen/waterline_models.hpp"

namespace zeview::panelgen {
namespace {

using models::ModelRun;

// The fixtures themselves: closed waterlines of the analytic areas, the body inside the
// matching surface.
TEST(WaterlineModels, WaterlinesCloseRoundTheirAnalyticAreas) {
    struct Case {
        const char* model;
        std::vector<double> bodies;   // full-hull waterplane areas
    };
    const Case cases[] = {
        {"box", {0.2}}, {"half box", {0.2}}, {"catamaran", {0.2, 0.2}}, {"half catamaran", {0.2, 0.2}},
        {"trimaran", {0.2, 0.06, 0.06}}, {"half trimaran", {0.2, 0.06, 0.06}},
    };
    // The ellipse of semi-axes 1.5 and 1 by the polygon of its 80 stations round.
    const double ellipse = 0.5 * 80 * std::sin(2.0 * std::numbers::pi / 80) * 0.5 * models::XMIX * models::YMIX;
    models::ShapelyCheck check;
    for (const Case& c : cases) {
        const ModelRun s(models::model(c.model));
        ASSERT_GT(s.body.n, 0);
        ASSERT_LE(s.body.n, MAXWP0);
        ASSERT_GT(s.match.n, 0);
        check.add(s, 1, 0);
    }
    const auto results = check.run();
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        const auto& r = results[n];
        SCOPED_TRACE(c.model);
        EXPECT_EQ(r.bad, "");
        ASSERT_EQ(r.areas.size(), c.bodies.size() + 1);
        EXPECT_NEAR(r.areas[0], ellipse, 1e-3 * ellipse);
        std::vector<double> got(r.areas.begin() + 1, r.areas.end());
        std::sort(got.begin(), got.end());
        std::vector<double> want = c.bodies;
        std::sort(want.begin(), want.end());
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-5);
    }
}

// The check itself finds a point in the hull and one beyond the matching waterline.
TEST(WaterlineModels, TheShapelyCheckFindsStrayPoints) {
    ModelRun s(models::model("box"));
    const int c = ++s.w.ncmp;
    s.w.KCTYPE[static_cast<std::size_t>(c - 1)] = 3;
    s.w.KSTA[static_cast<std::size_t>(c - 1)] = 2;
    s.w.KWL[static_cast<std::size_t>(c - 1)] = 2;
    const float pts[4][2] = {{0.0F, 0.05F}, {5.0F, 0.0F}, {1.0F, 0.5F}, {0.5F, 0.1F}};   // in, out, water, on
    for (int k = 0; k < 4; ++k) {
        float* p = s.w.point(1 + k / 2, 1 + k % 2, c);
        p[0] = pts[k][0];
        p[1] = pts[k][1];
        p[2] = 0.0F;
    }
    models::ShapelyCheck check;
    check.add(s, c, c);
    EXPECT_EQ(check.run()[0].bad, "1 1 1 1 1 0 0.05 1 2 5 0\n");
}

// The layouts the bottom generator takes from IFSMIX: round the curve or three-sided.
TEST(Mkbsrf, OnTheModelsEveryCellFacesOneWayInsideTheMatchingWaterline) {
    models::ShapelyCheck check;
    std::vector<std::string> names;
    for (const auto& m : models::all_models()) {
        for (int IFSMIX = 0; IFSMIX <= 8; ++IFSMIX) {
            SCOPED_TRACE(std::string(m.name) + " IFSMIX " + std::to_string(IFSMIX));
            ModelRun s(m);
            const int first = s.w.ncmp + 1;
            MKBSRF(6, s.w, models::ZMIX, 0, 0, s.nmp, s.pa, m.isym, IFSMIX, 31, 9, 0.0F, 0.0F, 1.0F, 0.0F,
                   std::vector<int>(8, 0), 1.0F);
            const int nsides = m.isym == 1 ? 1 : 2;
            ASSERT_EQ(s.w.ncmp, first + nsides - 1);
            for (int c = first; c <= s.w.ncmp; ++c) {
                const auto k = static_cast<std::size_t>(c - 1);
                EXPECT_EQ(s.w.KCTYPE[k], 5);
                for (int i = 1; i <= s.w.KSTA[k]; ++i)
                    for (int j = 1; j <= s.w.KWL[k]; ++j) EXPECT_EQ(s.w.point(i, j, c)[2], -models::ZMIX);
            }
            // Seen from below, out of the water.
            const auto o = models::orientation(s.w, first, s.w.ncmp);
            EXPECT_EQ(o.flat, 0);
            EXPECT_EQ(o.up, 0);
            EXPECT_EQ(o.down, 240 * nsides);
            check.add(s, first, s.w.ncmp);
            names.push_back(std::string(m.name) + " IFSMIX " + std::to_string(IFSMIX));
        }
    }
    const auto results = check.run();
    for (std::size_t n = 0; n < names.size(); ++n) EXPECT_EQ(results[n].bad, "") << names[n];
}

}  // namespace
}  // namespace zeview::panelgen
