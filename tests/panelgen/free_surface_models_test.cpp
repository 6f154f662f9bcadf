// free_surface_models_test.cpp: the free-surface and bottom generators on box, catamaran and
// trimaran hulls, one side or both, every free-surface layout 0-8 on the hulls it is made
// for: every cell of their grids facing one way, the points in their plane, inside the
// matching waterline and outside the body's (by shapely); without smoothing the final
// free-surface grids are the interpolated ones; the debug grids read back by RDSIMPLE.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "config/geometry.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"
#include "panelgen/waterline_models.hpp"
#include "simple_files.hpp"
#include "support/temp_dir.hpp"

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
namespace zeview::panelgen {
namespace {

// The layouts on the models they are made for: single-hull layouts (0-5) on the box and
// on one demi-hull of the catamaran seen from its side, the layouts that ignore the body's
// shape (1, 2, 4, 5) on all, the multi-hull layouts (6, 7) on the catamaran, 7 and the
// tri-hull layout 8 on the trimaran, 7 on the box (no gap: one hull), and every layout
// round the sunk box, which has no waterline. The slit of 2 and the chord of 4 lie on the
// centre line, through any hull that crosses it or between the demi-hulls and the
// matching waterline: their grids are held to the matching waterline only (BODY false).
struct Layout {
    std::string model;
    int IFSMIX;
    int per_side;   // components a side
    bool body;      // clear of the body waterline
    bool central;   // multi-hull to the end: the inner components smoothed as one grid
};

std::vector<Layout> layouts() {
    std::vector<Layout> l;
    const auto add = [&](const std::string& model, std::initializer_list<int> options) {
        for (const std::string& m : {model, "half " + model})
            for (const int o : options) {
                const bool multi = (model == "catamaran" || model == "sunk box") && (o == 6 || o == 7);
                l.push_back({m, o, o >= 6 ? 2 : 1, o != 2 && o != 4, multi});
            }
    };
    add("box", {0, 1, 2, 3, 4, 5, 7});
    add("catamaran", {1, 2, 4, 5, 6, 7});
    add("trimaran", {1, 2, 4, 5, 7, 8});
    add("sunk box", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // One demi-hull alone is a single hull off the centre line.
    l.push_back({"half catamaran", 0, 1, true, false});
    l.push_back({"half catamaran", 3, 1, true, false});
    return l;
}
const std::vector<Layout> kLayouts = layouts();

std::string label(const Layout& l) { return l.model + " IFSMIX " + std::to_string(l.IFSMIX); }

// mkfsrf on the model's waterlines, 31 stations by 9 waterlines; the console text.
std::string generate(ModelRun& s, int IFSMIX, std::span<const int> iopt) {
    core::UnitCapture out;
    mkfsrf(6, s.w, s.m.isym, IFSMIX, 31, 9, s.match.n, s.match.kw, s.match.xw, s.body.n, s.body.kw, s.body.xw, 0.0F,
           0.0F, 1.0F, 0.0F, iopt, 1.0F);
    return out.text();
}

TEST(Mkfsrf, EveryLayoutOnTheModelsFacesUpInThePlaneBetweenTheWaterlines) {
    std::vector<bool> seen(9, false);
    models::ShapelyCheck check;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(label(l));
        seen[static_cast<std::size_t>(l.IFSMIX)] = true;
        ModelRun s(models::model(l.model));
        const int first = s.w.ncmp + 1;
        EXPECT_EQ(generate(s, l.IFSMIX, std::vector<int>(8, 0)), "");
        const int nsides = s.m.isym == 1 ? 1 : 2;
        ASSERT_EQ(s.w.ncmp - first + 1, nsides * l.per_side);
        for (int c = first; c <= s.w.ncmp; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            EXPECT_EQ(s.w.KCTYPE[k], 3);
            EXPECT_EQ(s.w.kcsrc[k], c - first + 1);
            EXPECT_EQ(s.w.kcbody[k], 1);
            for (int i = 1; i <= s.w.KSTA[k]; ++i)
                for (int j = 1; j <= s.w.KWL[k]; ++j) EXPECT_EQ(s.w.point(i, j, c)[2], 0.0F) << c << ' ' << i << ' ' << j;
        }
        // Every cell with its normal up, out of the water, on both sides.
        const auto o = models::orientation(s.w, first, s.w.ncmp);
        EXPECT_EQ(o.down, 0);
        EXPECT_EQ(o.flat, 0);
        EXPECT_GT(o.up, 0);
        check.add(s, first, s.w.ncmp, l.body);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 9);
    const auto results = check.run();
    for (std::size_t n = 0; n < kLayouts.size(); ++n) EXPECT_EQ(results[n].bad, "") << label(kLayouts[n]);
}

// Surface s of the file against component c (to the five digits of G13.5).
void expect_surface(const testfiles::SimpleSurfaces& f, int s, const ComponentWorkSet& w, int c) {
    const auto u = static_cast<std::size_t>(s - 1), k = static_cast<std::size_t>(c - 1);
    ASSERT_EQ(f.ksta[u], w.KSTA[k]);
    ASSERT_EQ(f.kwl[u], w.KWL[k]);
    for (int i = 1; i <= w.KSTA[k]; ++i)
        for (int j = 1; j <= w.KWL[k]; ++j)
            for (int q = 1; q <= 3; ++q) {
                const float v = w.point(i, j, c)[q - 1];
                ASSERT_NEAR(f.xyz[u](q, i, j), v, 1e-4F * (1.0F + std::fabs(v))) << s << ' ' << i << ' ' << j;
            }
}

// The point records of a SIMPLE file, headers left out, and the header counts.
std::pair<std::vector<std::string>, std::vector<std::string>> records(const std::string& name) {
    std::ifstream f(name);
    std::vector<std::string> points, counts;
    for (std::string l; std::getline(f, l);) {
        if (l.find("free surf.") != std::string::npos) {
            counts.push_back(l.substr(0, 10));
        } else {
            points.push_back(l);
        }
    }
    return {points, counts};
}

TEST(Mkfsrf, WithoutSmoothingTheFinalGridsAreTheInterpolatedOnes) {
    std::vector<int> debug(8, 0);
    debug[7] = 1;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(label(l));
        const testing::InTempDir d;
        ModelRun s(models::model(l.model), 0);
        const int first = s.w.ncmp + 1;
        generate(s, l.IFSMIX, debug);
        const auto fs0 = records("zema_fs0.simp"), fs = records("zema_fs.simp");
        ASSERT_FALSE(fs.first.empty());
        EXPECT_EQ(fs0.first, fs.first);
        EXPECT_EQ(fs0.second, fs.second);
        EXPECT_FALSE(std::filesystem::exists("zema_mid0.simp"));
        // And both are the grids the list holds.
        const auto f = testfiles::read_simple("zema_fs.simp");
        ASSERT_EQ(f.status, 0);
        ASSERT_EQ(f.n, s.w.ncmp - first + 1);
        for (int c = first; c <= s.w.ncmp; ++c) expect_surface(f, c - first + 1, s.w, c);
    }
}

TEST(Mkfsrf, TheDebugGridsReadBackThroughTheSimpleReader) {
    std::vector<int> debug(8, 0);
    debug[7] = 1;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(label(l));
        const testing::InTempDir d;
        ModelRun s(models::model(l.model));
        const int first = s.w.ncmp + 1;
        generate(s, l.IFSMIX, debug);
        const int added = s.w.ncmp - first + 1;
        const auto fs = testfiles::read_simple("zema_fs.simp");
        const auto fs0 = testfiles::read_simple("zema_fs0.simp");
        ASSERT_EQ(fs.status, 0);
        ASSERT_EQ(fs.n, added);
        for (int c = first; c <= s.w.ncmp; ++c) expect_surface(fs, c - first + 1, s.w, c);
        EXPECT_EQ(fs0.status, 0);
        EXPECT_EQ(fs0.n, added);
        for (int c = 1; c <= std::min(fs0.n, added); ++c) {
            EXPECT_EQ(fs0.ksta[static_cast<std::size_t>(c - 1)], s.w.KSTA[static_cast<std::size_t>(first + c - 2)]);
            EXPECT_EQ(fs0.kwl[static_cast<std::size_t>(c - 1)], s.w.KWL[static_cast<std::size_t>(first + c - 2)]);
        }
        // The central grid of the multi-hull layouts: one surface, the inner components'
        // stations by their waterlines joined across the centre line.
        // The central grid of the multi-hull layouts (the box and the trimaran under 7 have
        // a hull on the centre line and become tri-hull): the inner components' waterlines
        // joined across the centre line, before and after smoothing.
        EXPECT_EQ(std::filesystem::exists("zema_mid0.simp"), l.central);
        if (l.central) {
            const auto kwl = [&](int c) { return s.w.KWL[static_cast<std::size_t>(c - 1)]; };
            const int nr = s.m.isym == 1 ? 2 * kwl(s.w.ncmp) - 1 : kwl(s.w.ncmp - 2) + kwl(s.w.ncmp) - 1;
            const auto mid0 = testfiles::read_simple("zema_mid0.simp");
            const auto mid = testfiles::read_simple("zema_mid.simp");
            for (const testfiles::SimpleSurfaces* f : {&mid0, &mid}) {
                EXPECT_EQ(f->status, 0);
                EXPECT_EQ(f->n, 1);
                EXPECT_EQ(f->ksta[0], s.w.KSTA[static_cast<std::size_t>(s.w.ncmp - 1)]);
                EXPECT_EQ(f->kwl[0], nr);
            }
        }
        // The edges of three-sided components, four blocks a component.
        if (l.IFSMIX >= 3) {
            const auto edges = testfiles::read_simple("zema_edges.xyz");
            EXPECT_EQ(edges.status, 0);
            EXPECT_EQ(edges.n, 4 * added);
        }
    }
}

}  // namespace
}  // namespace zeview::panelgen
