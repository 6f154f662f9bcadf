// The geometry view and the motion animation on a generated run with its box hull: fitted
// limits and view, the staircase normal search and the normal arrow, the key edges, frames
// drawn into the recording back end, the sea grid and surface, the ship's pose (against
// scipy), the rudder solid and the tables of the set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/reader_fixture.hpp"
#include "plots/plot_fixture.hpp"
#include "plots/animation.hpp"
#include "plots/geomview.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

int count_prefix(const std::vector<std::string>& lines, const std::string& p) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(p, 0) == 0; }));
}

// The plots' run of 40 steps in a regular wave from astern (along x); its geometry file is
// the generator's box: stations x = 0, 50, 100 m, waterlines (y, z) = (0, -5), (5, 0),
// (10, 5) m, moved by GSHIFT (-50, 0, 0) and made non-dimensional by L = 100 m; the CG
// (50, 0, 1) m becomes (0, 0, 0.01).
class Scenes : public PlotFixture {};

TEST_F(Scenes, GeometryFitOfTheBoxHull) {
    plots::GeomInit();
    const plots::GeomViewState& g = plots::geom_view_state();
    EXPECT_EQ(g.geom_nsurf, 1);
    plots::GeomFitLimits();
    // Output units (m): X -50..50, Y 0..10, Z -5..5 (the box less its shift).
    const std::array<float, 6> ext{-50.0F, 50.0F, 0.0F, 10.0F, -5.0F, 5.0F};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(g.geom_plot_extent[k], ext[k], 1e-3) << k;
    EXPECT_NEAR(g.geom_view_center[0], 0.0F, 1e-3);
    EXPECT_NEAR(g.geom_view_center[1], 5.0F, 1e-3);
    EXPECT_NEAR(g.geom_view_center[2], 0.0F, 1e-3);
    // Nothing collected by KG3D: 0.6 x 100 / tan(20 deg).
    EXPECT_NEAR(g.geom_view_radius, 0.6 * 100.0 / std::tan(20.0 * M_PI / 180.0), 1e-2);
    // Reflected: Y symmetric about 0, centre on it.
    plots::geom_view_state().geom_reflect = 2;
    plots::GeomFitLimits();
    EXPECT_NEAR(g.geom_plot_extent[2], -10.0F, 1e-3);
    EXPECT_NEAR(g.geom_plot_extent[3], 10.0F, 1e-3);
    EXPECT_NEAR(g.geom_view_center[1], 0.0F, 1e-4);
}

// Mend: with nothing plotted the limits and the view are kept (the extents would reach the
// nice scale the wrong way round).
TEST_F(Scenes, NothingPlottedKeepsThePreviousLimitsAndView) {
    plots::GeomInit();
    plots::GeomFitLimits();
    const plots::GeomViewState before = plots::geom_view_state();
    plots::geom_view_state().geom_surface = 2;  // the mesh slot: this run has no mesh
    plots::GeomFitLimits();
    const plots::GeomViewState& g = plots::geom_view_state();
    EXPECT_EQ(g.geom_axis_limits, before.geom_axis_limits);
    EXPECT_EQ(g.geom_plot_extent, before.geom_plot_extent);
    EXPECT_EQ(g.geom_view_center, before.geom_view_center);
    EXPECT_EQ(g.geom_view_radius, before.geom_view_radius);
}

TEST_F(Scenes, NormalOfTheMiddleNodeAndTheStaircaseSearch) {
    std::array<float, 3> p{}, n{};
    int status = -1;
    plots::GeomGridNormal(1, p, n, status);
    ASSERT_EQ(status, 0);
    // Middle node (2, 2): dj = (0, 0.1, 0.1), di = (1, 0, 0); dj x di = (0, 0.1, -0.1).
    EXPECT_NEAR(p[0], 0.0F, 1e-6);
    EXPECT_NEAR(n[0], 0.0F, 1e-6);
    EXPECT_NEAR(n[1], 1.0 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(n[2], -1.0 / std::sqrt(2.0), 1e-6);
    // Station 2 collapsed onto one point: the middle node fails, (1, 1) does not.
    config::ComponentPoints& x = config::structured_geometry().XYZ[0];
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 3; ++i) x(i, 2, k) = x(i, 2, 2);
    plots::GeomGridNormal(1, p, n, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(p[0], -0.5F, 1e-6);  // station 1
    EXPECT_NEAR(p[2], -0.05F, 1e-6);  // waterline 1
    // One station and one waterline: no normal.
    config::structured_geometry().KSTA[0] = 1;
    config::structured_geometry().KWL[0] = 1;
    plots::GeomGridNormal(1, p, n, status);
    EXPECT_EQ(status, 1);
}

// The staircase from (1, 1) on a 3 x 3 surface that is one point but for station 3 at
// waterline 2 (x = 1) and waterline 3 (z = 1): (1, 1), (2, 1) and (2, 2) have no normal,
// (3, 2) has dj = X(3,3) - X(3,1) = (0, 0, 1), di = X(3,2) - X(2,2) = (1, 0, 0): (0, 1, 0).
TEST_F(Scenes, StaircaseFindsTheFirstNodeWithANormal) {
    config::ComponentPoints& x = config::structured_geometry().XYZ[0];
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i) x(i, j, k) = 0.0F;
    x(1, 3, 2) = 1.0F;
    x(3, 3, 3) = 1.0F;
    std::array<float, 3> p{}, n{};
    int status = -1;
    plots::GeomGridNormal(1, p, n, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(n[1], 1.0F, 1e-6);
    EXPECT_NEAR(p[0], 1.0F, 1e-6);
    EXPECT_NEAR(p[2], 0.0F, 1e-6);
}

TEST_F(Scenes, NormalArrowOfEightPoints) {
    int np = 0;
    std::array<float, 24> a{};
    plots::GeomNormalArrow({1.0F, 2.0F, 3.0F}, 2.0F, {0.0F, 0.0F, 1.0F}, 10.0F, np, a);
    ASSERT_EQ(np, 8);
    // n_x = 0: u = (0, n_z, -n_y) = (0, 1, 0); v = n x u = (-1, 0, 0).
    const std::array<std::array<float, 3>, 8> want{{{2, 4, 6},
                                                    {2, 4, 16},
                                                    {2, 5.5F, 13},
                                                    {2, 2.5F, 13},
                                                    {2, 4, 16},
                                                    {0.5F, 4, 13},
                                                    {3.5F, 4, 13},
                                                    {2, 4, 16}}};
    for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[3 * k + i], want[k][i], 1e-5) << k << " " << i;
}

TEST_F(Scenes, ThreeDimensionalKeyEdges) {
    plots::GeomInit();
    plots::GeomViewState& g = plots::geom_view_state();
    g.geom_view_3d = true;
    struct Case {
        float azimuth, elevation;
        int key;
        float want_azimuth, want_elevation;
    };
    for (const Case& c : {Case{355, 0, 65363, 0, 0}, Case{-180, 0, 65361, 175, 0}, Case{90, 88, 65362, 90, 90},
                          Case{90, -88, 65364, 90, -90}}) {
        g.geom_azimuth = c.azimuth;
        g.geom_elevation = c.elevation;
        plots::GeomKeyboard3D(c.key);
        EXPECT_FLOAT_EQ(g.geom_azimuth, c.want_azimuth);
        EXPECT_FLOAT_EQ(g.geom_elevation, c.want_elevation);
    }
    // ^v: five states in the 3-D view.
    g.geom_appendages = true;
    std::vector<std::pair<int, bool>> seen;
    for (int k = 0; k < 5; ++k) {
        plots::GeomKeyboard3D(22);
        seen.emplace_back(g.geom_appendage_labels, g.geom_appendage_fill);
    }
    const std::vector<std::pair<int, bool>> want{{2, false}, {3, false}, {4, false}, {4, true}, {1, false}};
    EXPECT_EQ(seen, want);
}

TEST_F(Scenes, SurfaceKeysOfTheTwoDimensionalView) {
    plots::GeomInit();
    plots::GeomViewState& g = plots::geom_view_state();
    g.geom_nsurf = 3;
    std::vector<int> s;
    for (int k = 0; k < 4; ++k) {
        plots::GeomKeyboard2D('s');
        s.push_back(g.geom_surface);
    }
    EXPECT_EQ(s, (std::vector<int>{1, 2, 3, 0}));
    plots::GeomKeyboard2D('[');
    EXPECT_EQ(g.geom_surface, 3);
    plots::GeomKeyboard2D('5');
    EXPECT_EQ(g.geom_surface, 3);
    core::UnitCapture cap(6);
    plots::GeomKeyboard2D('H');
    const std::string help = cap.text();
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 66);
    EXPECT_TRUE(has(help, "  ^p     Switch between perspective and orthographic projection (3-D view)\n"));
}

// A 2-D frame of the Y-Z view: the three stations are drawn (each through its three
// waterlines), then the three waterlines, each a curve of the box.
TEST_F(Scenes, TwoDimensionalFrameDrawsTheStationsAndWaterlines) {
    plots::GeomInit();
    plots::PlotState& ps = plots::plot_state();
    ps.change_module = 3;
    rec_.lines.clear();
    plots::GeomRender2D();
    EXPECT_FALSE(ps.plot_redraw);
    const plots::GeomViewState& g = plots::geom_view_state();
    EXPECT_EQ(g.geom_haxis, 2);
    EXPECT_EQ(g.geom_vaxis, 3);
    // True aspect: Y 0..10 over Z -5..5 on the fitted plot.
    const float sx = ps.plot_width / (ps.x_axis[2] - ps.x_axis[0]);
    const float sy = ps.plot_height / (ps.y_axis[2] - ps.y_axis[0]);
    EXPECT_NEAR(sx / sy, 1.0F, 1e-3);
    EXPECT_EQ(plots::plot_labels().qnt_title, "Geometry");
    EXPECT_GE(count_prefix(rec_.lines, "line_strip"), 6);
    // Nothing drawn without a redraw.
    rec_.lines.clear();
    plots::GeomRender2D();
    EXPECT_TRUE(rec_.lines.empty());
}

// The 2-D axis window is shared with the 2-D plot module: the view entered again after a
// time-history plot (time 0..100 s over heave -4..4 m) draws the geometry's own limits,
// those kept with 'k' included, not the plot's axes.
TEST_F(Scenes, ViewEnteredAfterAPlotDrawsTheGeometrysLimits) {
    plots::PlotState& ps = plots::plot_state();
    ps.change_module = 3;
    plots::GeomInit();
    plots::GeomRender2D();
    const std::array<float, 3> x = ps.x_axis, y = ps.y_axis;
    EXPECT_LE(x[0], 0.0F);  // Y 0..10 m of the box
    EXPECT_GE(x[2], 10.0F);
    ps.x_axis = {0.0F, 20.0F, 100.0F};
    ps.y_axis = {-4.0F, 2.0F, 4.0F};
    plots::GeomInit();
    plots::GeomRender2D();
    EXPECT_EQ(ps.x_axis, x);
    EXPECT_EQ(ps.y_axis, y);
    plots::geom_view_state().geom_axis_limits[1] = {-20.0F, 10.0F, 20.0F};  // kept limits of Y
    ps.x_axis = {0.0F, 20.0F, 100.0F};
    plots::GeomInit();
    plots::GeomRender2D();
    EXPECT_LE(ps.x_axis[0], -20.0F);
    EXPECT_GE(ps.x_axis[2], 20.0F);
}

TEST_F(Scenes, ThreeDimensionalFrameThroughKg3d) {
    plots::GeomInit();
    plots::geom_view_state().geom_view_3d = true;
    plots::geom_view_state().geom_solid = true;
    rec_.lines.clear();
    plots::GeomRender3D();
    EXPECT_FALSE(plots::plot_state().plot_redraw);
    // Four solid cells of the box, filled.
    EXPECT_GE(count_prefix(rec_.lines, "polygon"), 4);
}

// 'l' with only Y-cut data: weight points (1), Y-cut load points (3), both (5), none.
TEST_F(Scenes, PointDisplayCycleWithOnlyYCutData) {
    config::control_data().NBMX = 0;
    config::control_data().NBCA = 0;
    outfile::output_header().NBMXT = 2;
    modules::ycutloads_data().NBCY = 2;
    std::vector<int> seen;
    int m = 0;
    for (int k = 0; k < 4; ++k) seen.push_back(m = plots::GeomNextPointsMode(m));
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5, 0}));
}

// Two clicks zoom to their rectangle with nice steps; a second click too near is refused;
// a measure click writes the point into the text; a key aborts a pending zoom.
TEST_F(Scenes, ZoomAndMeasureOfTheTwoDimensionalView) {
    plots::GeomInit();
    plots::PlotState& ps = plots::plot_state();
    plots::GeomRender2D();
    core::UnitCapture cap(6);
    plots::GeomZoom(1, 2.0F, -1.0F);
    EXPECT_TRUE(ps.zoom_first_corner);
    plots::GeomZoom(1, 2.0F + 1e-6F, 3.0F);
    EXPECT_EQ(cap.text(), " Zoom aperture too small - re-select 2nd point\n");
    EXPECT_TRUE(ps.zoom_first_corner);
    plots::GeomZoom(1, 6.0F, 3.0F);
    EXPECT_FALSE(ps.zoom_first_corner);
    EXPECT_TRUE(ps.axes_zoomed);
    EXPECT_LE(ps.x_axis[0], 2.0F);
    EXPECT_GE(ps.x_axis[2], 6.0F);
    EXPECT_LE(ps.y_axis[0], -1.0F);
    EXPECT_GE(ps.y_axis[2], 3.0F);
    plots::GeomZoom(3, 4.0F, 1.0F);
    const plots::GeomViewState& g = plots::geom_view_state();
    EXPECT_TRUE(g.measure_shown);
    EXPECT_FALSE(g.measure_on_point);
    EXPECT_EQ(g.measure_text.substr(0, 1), "(");
    EXPECT_EQ(g.measure_text.size(), 19U);
    EXPECT_FLOAT_EQ(g.measure_point[1], 4.0F);
    EXPECT_FLOAT_EQ(g.measure_point[2], 1.0F);
    plots::GeomZoom(1, 3.0F, 0.0F);
    plots::GeomKeyboard2D('r');
    EXPECT_FALSE(ps.zoom_first_corner);
    EXPECT_NE(cap.text().find(" Zoom aborted\n"), std::string::npos);
    // Esc removes the measure cross.
    plots::GeomKeyboard2D(27);
    EXPECT_FALSE(g.measure_shown);
}

// "h" shows the help in the "Help" window, "H" writes it on the console; Alt+o opens
// "Plot Options".
TEST_F(Scenes, HelpWindowAndOptionsMenuFromTheKeys) {
    plots::GeomInit();
    auto window_titled = [&](const std::string& t) {
        return std::any_of(rec_.lines.begin(), rec_.lines.end(), [&](const std::string& l) {
            return l.rfind("create_menu_window", 0) == 0 && l.find("'" + t + "'") != std::string::npos;
        });
    };
    rec_.lines.clear();
    plots::GeomKeyboard2D('h');
    EXPECT_TRUE(window_titled("Help"));
    rec_.lines.clear();
    core::UnitCapture cap(6);
    rec_.modifier_bits = 4;
    plots::AnimKeyboard('o');
    rec_.modifier_bits = 0;
    EXPECT_TRUE(plots::plot_state().options_menu_open);
}

// --- the animation ---

TEST_F(Scenes, AnimationHelpInTheHelpWindow) {
    core::UnitCapture cap(6);
    plots::AnimInit();
    rec_.lines.clear();
    plots::AnimKeyboard('h');
    EXPECT_TRUE(std::any_of(rec_.lines.begin(), rec_.lines.end(), [](const std::string& l) {
        return l.rfind("create_menu_window 'Help'", 0) == 0;
    }));
}


TEST_F(Scenes, PoseMatrixEqualsScipysZyxRotation) {
    // Rotation.from_euler('ZYX', [1.1, -0.2, 0.3]).as_matrix() (scipy 1.10), by rows.
    const std::array<std::array<double, 3>, 3> want{{{0.444554398, -0.878033902, 0.177279026},
                                                     {0.873442548, 0.381013428, -0.303194466},
                                                     {0.198669331, 0.289629478, 0.936293364}}};
    const auto m = plots::AnimShipMatrix({1.0F, 2.0F, 3.0F, 0.3F, -0.2F, 1.1F});
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(m[4 * c + r], want[r][c], 1e-6) << r << c;
    EXPECT_FLOAT_EQ(m[12], 1.0F);
    EXPECT_FLOAT_EQ(m[13], 2.0F);
    EXPECT_FLOAT_EQ(m[14], 3.0F);
    EXPECT_FLOAT_EQ(m[15], 1.0F);
    const auto q = plots::AnimTransformPoint(m, {1.0F, 0.0F, 0.0F});
    EXPECT_NEAR(q[0], 1.0 + want[0][0], 1e-6);
    EXPECT_NEAR(q[2], 3.0 + want[2][0], 1e-6);
}

TEST_F(Scenes, SeaGridOfAHullOfLengthOne) {
    plots::AnimDefaults();
    core::UnitCapture cap(6);
    plots::AnimInit();
    // The box is 1 long: grid size 2, x -2..2, y -4/3..4/3, cells of 1/15.
    EXPECT_FLOAT_EQ(plots::anim_options().anim_grid_size, 2.0F);
    const plots::AnimScene& sc = plots::anim_scene();
    ASSERT_EQ(sc.sea_grid.size(), 61U * 41U);
    EXPECT_NEAR(sc.sea_grid.front()[0], -2.0F, 1e-6);
    EXPECT_NEAR(sc.sea_grid.front()[1], -4.0F / 3.0F, 1e-6);
    EXPECT_NEAR(sc.sea_grid.back()[0], 2.0F, 1e-6);
    EXPECT_NEAR(sc.sea_grid.back()[1], 4.0F / 3.0F, 1e-6);
    EXPECT_NEAR(sc.sea_grid[1][0] - sc.sea_grid[0][0], 1.0F / 15.0F, 1e-6);
    EXPECT_NEAR(sc.sea_grid[61][1] - sc.sea_grid[0][1], 1.0F / 15.0F, 1e-6);
    EXPECT_TRUE(has(cap.text(), " Hit the 'h' key for HELP\n"));
    // 19.5 s of run: the scroll time of 10 < T <= 25.
    EXPECT_FLOAT_EQ(plots::anim_options().anim_scroll_time, 4.0F);
}

TEST_F(Scenes, ScrollTimeTable) {
    const std::array<std::pair<float, float>, 9> cases{
        {{0, 1}, {10, 1}, {10.5F, 4}, {25, 4}, {26, 10}, {100, 10}, {101, 40}, {250, 40}, {251, 100}}};
    for (const auto& [t, want] : cases) EXPECT_FLOAT_EQ(plots::AnimScrollTime(t), want) << t;
}

// Mend: entering the animation stops a run but keeps the choice of image files while
// running.
TEST_F(Scenes, EnteringTheAnimationKeepsTheImageChoice) {
    plots::RunModeState& rm = plots::run_mode_state();
    rm.write_images_option = true;
    rm.run_active = true;
    rm.run_write_images = true;
    core::UnitCapture cap(6);
    plots::AnimInit();
    EXPECT_TRUE(rm.write_images_option);
    EXPECT_FALSE(rm.run_active);
    EXPECT_FALSE(rm.run_write_images);
}

// With waves along x every row of the surface is the first; the elevations are the
// seaway's own evaluation at the grid points.
TEST_F(Scenes, SurfaceRowsAlongXEqualTheSeawayEvaluation) {
    core::UnitCapture cap(6);
    plots::AnimInit();
    ASSERT_TRUE(plots::AnimWavesAlongX());
    plots::AnimScene& sc = plots::anim_scene();
    const float t = current_store().step_time[9];
    plots::AnimSeaSurface(sc.sea_grid, 61, 41, 0.0F, 0.0F, 10, t, sc.sea_surface, sc.sea_normals);
    for (int j = 1; j < 41; ++j)
        for (int i = 0; i < 61; ++i)
            EXPECT_EQ(sc.sea_surface[static_cast<std::size_t>(j * 61 + i)][2], sc.sea_surface[static_cast<std::size_t>(i)][2]);
    std::vector<float> pts;
    for (int i = 0; i < 61; ++i) pts.insert(pts.end(), {sc.sea_grid[static_cast<std::size_t>(i)][0], 0.3F, 0.0F});
    seaway::ScaleSeawayForStep(config::control_data().DTH, 10);
    seaway::WaveResults r;
    seaway::EvalIncidentWave(t, seaway::held_wave_field(), 0.0F, 0.0F, 61, pts, 0, 1, r);
    float peak = 0.0F;
    for (int i = 0; i < 61; ++i) {
        EXPECT_NEAR(sc.sea_surface[static_cast<std::size_t>(i)][2], r.eta[static_cast<std::size_t>(i)], 1e-6);
        peak = std::max(peak, std::fabs(r.eta[static_cast<std::size_t>(i)]));
    }
    EXPECT_GT(peak, 1e-3F);  // a sea, not calm water
    // Shifted by whole cells toward the view centre.
    plots::AnimSeaSurface(sc.sea_grid, 61, 41, 0.1F, 0.0F, 10, t, sc.sea_surface, sc.sea_normals);
    EXPECT_NEAR(sc.sea_surface[0][0], -2.0F + 1.0F / 15.0F, 1e-6);
}

TEST_F(Scenes, FinBoxAtAngleZeroLiesAlongTheChord) {
    config::ShipControl& sh = config::control_data().ship[0];
    sh.NFIN = 1;
    sh.FINCTR[0] = {0.1F, 0.2F, -0.3F};
    sh.FINSPV[0] = {0.0F, 0.0F, -1.0F};
    sh.FINCHV[0] = {1.0F, 0.0F, 0.0F};
    sh.FINSPAN[0] = 0.2F;
    sh.FINCHRD[0] = 0.1F;
    int nf = -1;
    std::array<std::array<std::array<float, 3>, 4>, 6> f{};
    plots::AnimFinBox(1, 0.0F, nf, f);
    ASSERT_EQ(nf, 6);
    // p0 = C + 0.25 Lc D = (0.125, 0.2, -0.3); nose u = -0.5 at x 0.075, tail u = 0.5 at 0.175.
    EXPECT_NEAR(f[0][0][0], 0.075F, 1e-6);
    EXPECT_NEAR(f[2][1][0], 0.175F, 1e-6);
    // Span from v = -0.5 to 0.5 along S: z -0.3 + 0.1 and -0.3 - 0.1.
    EXPECT_NEAR(f[0][0][2], -0.2F, 1e-6);
    EXPECT_NEAR(f[0][2][2], -0.4F, 1e-6);
    // Thickness a fifth of the chord: T = D x S = (0, 1, 0), w = -0.5 at y 0.2 - 0.01.
    EXPECT_NEAR(f[1][1][1], 0.19F, 1e-6);
    plots::AnimFinBox(2, 0.0F, nf, f);
    EXPECT_EQ(nf, 0);
}

TEST_F(Scenes, AnimationKeyEdges) {
    plots::AnimOptions& o = plots::anim_options();
    o.anim_azimuth = 355.0F;
    plots::AnimKeyboard(65363);
    EXPECT_FLOAT_EQ(o.anim_azimuth, 0.0F);
    o.anim_azimuth = -180.0F;
    plots::AnimKeyboard(65361);
    EXPECT_FLOAT_EQ(o.anim_azimuth, 175.0F);
    std::vector<float> amb;
    for (int k = 0; k < 3; ++k) {
        plots::AnimKeyboard('a');
        amb.push_back(o.anim_ambient);
    }
    EXPECT_NEAR(amb[0], 0.15F, 1e-6);
    EXPECT_NEAR(amb[1], 0.05F, 1e-6);
    EXPECT_NEAR(amb[2], 0.05F, 1e-6);
    o.anim_solid_sea = true;
    o.anim_opacity = 0.15F;
    core::UnitCapture cap(6);
    plots::AnimKeyboard('o');
    EXPECT_NEAR(o.anim_opacity, 0.1F, 1e-6);
    EXPECT_EQ(cap.text(), " Opacity= 0.1\n");
    std::vector<float> th;
    for (int k = 0; k < 3; ++k) {
        plots::AnimKeyboard('t');
        th.push_back(plots::plot_state().line_thickness[0]);
    }
    EXPECT_EQ(th, (std::vector<float>{0.04F, 0.08F, 0.0F}));
}

// The time shown in the frame's corner: in its (f8.2) field, or whole where an output length
// scale makes it too wide for that.
TEST_F(Scenes, AnimationTimeTextHoldsTheTime) {
    core::UnitCapture cap(6);
    outfile::OutputHeader& hd = outfile::output_header();
    const float lenout = hd.LENOUT, gravout = hd.GRAVOUT;
    const int title_mode = plots::plot_state().plot_title_mode, run_step = plots::run_mode_state().run_step;
    plots::plot_state().plot_title_mode = 1;
    std::vector<std::string> shown;
    for (const float len : {lenout, 1.0e14F * gravout}) {
        hd.LENOUT = len;
        plots::AnimInit();
        plots::run_mode_state().run_step = 10;
        rec_.lines.clear();
        plots::AnimRender();
        for (const std::string& l : rec_.lines)
            if (l.rfind("bitmap_text", 0) == 0 && l.find("'T=") != std::string::npos)
                shown.push_back(l.substr(l.find("'T=")));
    }
    hd.LENOUT = lenout;
    plots::plot_state().plot_title_mode = title_mode;
    plots::run_mode_state().run_step = run_step;
    ASSERT_EQ(shown.size(), 2U);
    // Step 10's time in the units of the output scales: sqrt(LENOUT / GRAVOUT) times the
    // record's.
    const double t = std::sqrt(static_cast<double>(lenout) / gravout) * current_store().step_time[9];
    ASSERT_GT(t, 0.1);
    EXPECT_EQ(shown[0], "'T=" + core::fmt("(f8.2)", static_cast<float>(t)) + "'");
    // 1e7 times as long: past 99999.99, in exponent form, the value whole.
    EXPECT_EQ(shown[1].find('*'), std::string::npos) << shown[1];
    EXPECT_NE(shown[1].find("E+"), std::string::npos) << shown[1];
    const double wide = 1.0e7 * current_store().step_time[9];
    EXPECT_NEAR(std::stod(shown[1].substr(3)), wide, 1e-3 * wide) << shown[1];
}

// The view echoed in its fields where they hold it; a radius or azimuth typed in the options
// menu (which bounds neither) too wide for its field is echoed whole, never as asterisks.
TEST_F(Scenes, AnimationViewEchoHoldsTheValues) {
    plots::AnimOptions& o = plots::anim_options();
    const struct {
        float radius, azimuth, elevation;
        const char* want;
    } cases[] = {
        {2.0F, 90.0F, 0.0F, " View Radius=     2.000 Azimuth=    90.000 Elevation=     0.000\n"},
        {1234.5F, 359.875F, -90.0F, " View Radius=  1234.500 Azimuth=   359.875 Elevation=   -90.000\n"},
        {1.0e7F, -2.5e6F, 45.0F, " View Radius=  1.000E+07 Azimuth= -2.500E+06 Elevation=    45.000\n"},
    };
    for (const auto& c : cases) {
        o.anim_view_radius = c.radius;
        o.anim_azimuth = c.azimuth;
        o.anim_elevation = c.elevation;
        core::UnitCapture cap(6);
        plots::AnimKeyboard('v');
        EXPECT_EQ(cap.text(), c.want);
    }
}

// A frame into the recording back end: the camera, the two lists, the hull's four cells,
// the sea's 61 + 41 wire lines, the overlay projection and the time text.
TEST_F(Scenes, AnimationFrameElements) {
    core::UnitCapture cap(6);
    plots::AnimInit();
    rec_.lines.clear();
    plots::AnimRender();
    const auto& l = rec_.lines;
    auto find = [&](const std::string& p) {
        return std::find_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(p, 0) == 0; });
    };
    ASSERT_NE(find("perspective 40 "), l.end());
    ASSERT_NE(find("look_at "), l.end());
    EXPECT_EQ(count_prefix(l, "list 1"), 1);
    EXPECT_EQ(count_prefix(l, "list 2"), 1);
    EXPECT_EQ(count_prefix(l, "call_list 2"), 2);
    EXPECT_EQ(count_prefix(l, "polygon"), 4);
    EXPECT_EQ(count_prefix(l, "line_strip"), 61 + 41);
    ASSERT_NE(find("overlay "), l.end());
    EXPECT_NE(find("bitmap_text"), l.end());
    // Nothing changed: nothing drawn.
    rec_.lines.clear();
    plots::AnimRender();
    EXPECT_TRUE(rec_.lines.empty());
    // A view change replays the lists without building them.
    plots::AnimKeyboard('+');
    rec_.lines.clear();
    plots::AnimRender();
    EXPECT_EQ(count_prefix(rec_.lines, "list "), 0);
    EXPECT_EQ(count_prefix(rec_.lines, "call_list 1"), 1);
}

// The pop-up laid out in an 800 x 600 window (overlay edges 1 and 0.75): cells of 9/800 x 2
// by 15/600 x 1.75; a click in the middle puts the corner at (0, -0.125); the top line is 1.
TEST_F(Scenes, PopupLayoutAndSelection) {
    core::UnitCapture cap(6);
    EXPECT_EQ(plots::AnimPopupSelection(0.5F, 0.5F), 0);
    EXPECT_EQ(cap.text(), "LOGIC ERROR in AnimPopupSelection: AnimPopupInit must be called first\n");
    plots::AnimPopupInit(0.5F, 0.5F, 3, 12, 800, 600, 1.0, 0.75);
    const plots::AnimPopupState& p = plots::anim_popup_state();
    EXPECT_NEAR(p.corner_x, 0.0F, 1e-6);
    EXPECT_NEAR(p.corner_y, -0.125F, 1e-6);
    const float ch = 15.0F / 600.0F * 1.75F;
    // Fractions of the overlay point (0.1, y): x = (0.1 + 1) / 2, y = (y + 1) / 1.75.
    auto at = [](float y) { return (y + 1.0F) / 1.75F; };
    EXPECT_EQ(plots::AnimPopupSelection(0.55F, at(-0.125F + 2.5F * ch)), 1);
    EXPECT_EQ(plots::AnimPopupSelection(0.55F, at(-0.125F + 0.5F * ch)), 3);
    EXPECT_EQ(plots::AnimPopupSelection(0.45F, at(-0.125F + 0.5F * ch)), 0);
    // Near the right edge the box moves inside the window.
    plots::AnimPopupInit(0.99F, 0.5F, 3, 12, 800, 600, 1.0, 0.75);
    EXPECT_NEAR(p.corner_x, 1.0F - 13.0F * 9.0F / 800.0F * 2.0F, 1e-6);
}

// A graph over the animation: heave of the CG, 40 points, limits around the data.
TEST_F(Scenes, OverlayGraphOfTheHeave) {
    plots::AnimOverlays& ov = plots::anim_overlays();
    ov.anim_overlay_on[0] = true;
    ov.anim_overlay_value[0] = true;
    core::UnitCapture cap(6);
    plots::AnimInit();
    ASSERT_EQ(ov.anim_overlay_npts[0], 40);
    EXPECT_EQ(ov.anim_overlay_crv[0], 3);
    float lo = 1e9F, hi = -1e9F;
    for (int i = 0; i < 40; ++i) {
        lo = std::min(lo, ov.anim_overlay_y[static_cast<std::size_t>(i)]);
        hi = std::max(hi, ov.anim_overlay_y[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(ov.anim_overlay_y[static_cast<std::size_t>(i)], analytic(Qty::P, 1, 0, 3, step_time(plan_, i + 1)), 1e-4);
    }
    EXPECT_LE(ov.anim_overlay_limits[0][1], lo);
    EXPECT_GE(ov.anim_overlay_limits[0][3], hi);
    rec_.lines.clear();
    plots::AnimRender();
    // Frame, zero line, tbar and the curve: line strips beyond the sea's 102.
    EXPECT_GE(count_prefix(rec_.lines, "line_strip"), 102 + 4);
    // Time, title, four axis labels, " 0.0", the curve label and the value.
    EXPECT_GE(count_prefix(rec_.lines, "bitmap_text"), 9);
}

// Space starts a synchronised run on the monotonic clock (a run across midnight keeps its
// pace): its start lies between two readings of the steady clock.
TEST_F(Scenes, SpaceStartsASynchronisedRunOnTheMonotonicClock) {
    core::UnitCapture cap(6);
    plots::AnimInit();
    plots::RunModeState& rm = plots::run_mode_state();
    rm.sync_option = true;
    auto steady = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    const double before = steady();
    plots::AnimKeyboard(' ');
    const double after = steady();
    EXPECT_TRUE(rm.run_active);
    EXPECT_TRUE(rm.run_sync);
    EXPECT_FALSE(rm.run_write_images);
    EXPECT_GE(rm.sync_wall_start, before);
    EXPECT_LE(rm.sync_wall_start, after);
    plots::AnimKeyboard(' ');
    EXPECT_FALSE(rm.run_active);
}

}  // namespace
}  // namespace zeview::testing

namespace zeview::testing {
namespace {

// The 3-D view of the box hull in the real plot window: the image read back by
// check_geom3d_png.py shows the hull where the parallel projection puts it.
TEST(GeomWindow, ThreeDimensionalViewOfTheBoxHullInAnImage) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    TempDir dir;
    OutPlan plan;
    plan.nstep = 20;
    write_output_file((fs::path(dir.path) / "run.out").string(), plan);
    const RunResult r = run_program(GEOM3D_DRIVER, {"run.out", "geom3d.png"}, "", dir.path.string(),
                                    {{"GLWINDOWSIZE=1000x800"}, {"GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    ASSERT_TRUE(fs::exists(fs::path(dir.path) / "geom3d.png")) << r.out;
    const RunResult c = run_program(ZEVIEW_PYTHON, {std::string(PLOTS_TEST_DIR) + "/check_geom3d_png.py", "geom3d.png"},
                                    "", dir.path.string(), {});
    EXPECT_EQ(c.code, 0) << c.out << c.err;
}

// The view drawn again after the window was resized from the console, smaller and larger:
// each image has its size, shows the box where the projection puts it at that size, and is
// the image of a run at that size alone.
TEST(GeomWindow, ThreeDimensionalViewAfterTheWindowSizeChanged) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    TempDir dir;
    OutPlan plan;
    plan.nstep = 20;
    write_output_file((fs::path(dir.path) / "run.out").string(), plan);
    const std::vector<std::string> sizes{"640x480", "400x300", "900x700"};
    std::vector<std::string> args{"run.out", "first.png"};
    for (const std::string& s : sizes) {
        args.push_back(s);
        args.push_back("changed_" + s + ".png");
    }
    const RunResult r = run_program(GEOM3D_DRIVER, args, "", dir.path.string(),
                                    {{"GLWINDOWSIZE=800x600"}, {"GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    for (const std::string& s : sizes) {
        SCOPED_TRACE(s);
        const RunResult alone = run_program(GEOM3D_DRIVER, {"run.out", "alone_" + s + ".png"}, "", dir.path.string(),
                                            {{"GLWINDOWSIZE=" + s}, {"GLDUMPONLY", "GLREVERSE"}});
        EXPECT_EQ(alone.code, 0) << alone.out << alone.err;
        const RunResult c = run_program(ZEVIEW_PYTHON, {std::string(PLOTS_TEST_DIR) + "/check_geom3d_png.py",
                                                        "changed_" + s + ".png"}, "", dir.path.string(), {});
        EXPECT_EQ(c.code, 0) << c.out << c.err;
        const RunResult same = run_program(
            ZEVIEW_PYTHON,
            {"-c", "import sys\nfrom PIL import Image, ImageChops\n"
                   "a, b = (Image.open(f).convert('RGB') for f in sys.argv[1:3])\n"
                   "print(a.size, a.size == b.size and ImageChops.difference(a, b).getbbox() is None)\n",
             "changed_" + s + ".png", "alone_" + s + ".png"},
            "", dir.path.string(), {});
        const std::string size = "(" + s.substr(0, s.find('x')) + ", " + s.substr(s.find('x') + 1) + ")";
        EXPECT_EQ(same.out, size + " True\n") << same.err;
    }
}

}  // namespace
}  // namespace zeview::testing
