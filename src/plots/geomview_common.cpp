// geomview_common.cpp: what the 2-D and 3-D geometry views share: the start of the module,
// the fit of limits and view to the plotted geometry, surface normals and their arrows, the
// appendage drawing, the point-display cycle and the help.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/kg3d.hpp"
#include "modules/loadpts.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/geomview.hpp"
#include "plots/geomview_data.hpp"
#include "plotstate/plots.hpp"

namespace zeview::plots {

namespace geomdata {

// NCOMP0 is clamped to 0 through the geometry's capacity, so loops over components stay inside the
// arrays.
int ncomp() {
    const config::StructuredGeometry& g = config::structured_geometry();
    return std::clamp(g.NCOMP0, 0, g.capacity());
}

// The mesh counts as present when at least one node is defined, even if it has no elements.
bool has_mesh() { return config::unstructured_geometry().NFENODE >= 1; }

// The element count is limited to the rows actually held in IFEELEM.
int nelem() {
    const config::UnstructuredGeometry& u = config::unstructured_geometry();
    return std::clamp(u.NFEELEM, 0, static_cast<int>(u.IFEELEM.size()));
}

// c is 1-based and is used without a range check. Only the point counts are clamped, to 0 through
// MAXSTA or MAXWL.
int nsta(int c) { return std::clamp(config::structured_geometry().KSTA[static_cast<std::size_t>(c - 1)], 0, config::MAXSTA); }
int nwl(int c) { return std::clamp(config::structured_geometry().KWL[static_cast<std::size_t>(c - 1)], 0, config::MAXWL); }

// Station i and waterline j are passed as given to the component's point accessor, which takes the
// coordinate number 1 to 3 first.
std::array<float, 3> point(int c, int i, int j) {
    const config::ComponentPoints& p = config::structured_geometry().XYZ[static_cast<std::size_t>(c - 1)];
    return {p(1, i, j), p(2, i, j), p(3, i, j)};
}

// Node k (1 to 4) of element e. A node number outside the node table yields the origin rather than
// an out-of-range read.
std::array<float, 3> node(int e, int k) {
    const config::UnstructuredGeometry& u = config::unstructured_geometry();
    const int n = u.IFEELEM[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(k - 1)];
    if (n < 1 || n > static_cast<int>(u.XYZFE.size())) return {0.0F, 0.0F, 0.0F};
    return u.XYZFE[static_cast<std::size_t>(n - 1)];
}

// Components outside 1 to MAXCMP get type 0.
int kctype(int c) { return c >= 1 && c <= config::MAXCMP ? config::control_data().KCTYPE0[static_cast<std::size_t>(c - 1)] : 0; }

float lenout() { return outfile::output_header().LENOUT; }

// Ship numbers outside 1 to MAXDYN are clamped, so ship 0 reads ship 1's CG.
std::array<float, 3> ship_cg(int s) {
    const int k = std::clamp(s, 1, config::MAXDYN) - 1;
    return config::control_data().ship[static_cast<std::size_t>(k)].RGRAV;
}

int nship() { return std::clamp(outfile::output_header().NSHIP, 1, config::MAXDYN); }
int iship() { return std::clamp(outfile::output_header().ISHIP, 1, config::MAXDYN); }
const config::ShipControl& ship(int s) {
    return config::control_data().ship[static_cast<std::size_t>(std::clamp(s, 1, config::MAXDYN) - 1)];
}

int nbcy() { return std::max(modules::ycutloads_data().NBCY, 0); }

// Modes 1 to 5 pick sets as follows: 1 weights only, 2 X-cut load points, 3 Y-cut load points, 4
// weights plus X-cut, and 5 weights plus Y-cut. Mode 0 or any other value gives an empty list.
// Each count is clamped to the size of its array.
std::vector<PointSet> shown_point_sets(int mode) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    std::vector<PointSet> sets;
    const int nbmx = std::clamp(ctl.NBMX, 0, static_cast<int>(ctl.XMS.size()));
    const int nbca = std::clamp(ctl.NBCA, 0, static_cast<int>(ctl.XMC.size()));
    const int nbmxt = std::clamp(h.NBMXT, 0, static_cast<int>(h.XMST.size()));
    const auto& xmcy = modules::loadpts_data().XMCY;
    const int ny = std::clamp(nbcy(), 0, static_cast<int>(xmcy.size()));
    // In modes 4 and 5 the load set's legend goes on row 3, above the weights' row 1.
    const int row = mode > 3 ? 3 : 1;
    // The control data's weights are used when X-cut points exist. Otherwise, when Y-cut points
    // exist, the output header's weights are used, flagged as Y-cut weights. In mode 1 this falls
    // through to the header weights when the control data lacks weights or X-cut points.
    if (nbmx >= 1 && nbca >= 1 && (mode == 1 || mode == 4)) {
        sets.push_back({{ctl.XMS.begin(), ctl.XMS.begin() + nbmx}, 21, "Weight Points", 1});
    } else if (nbmxt >= 1 && ny >= 1 && (mode == 1 || mode == 5)) {
        sets.push_back({{h.XMST.begin(), h.XMST.begin() + nbmxt}, 21, "Weight Points", 1, true});
    }
    if (nbca > 0 && (mode == 2 || mode == 4)) {
        sets.push_back({{ctl.XMC.begin(), ctl.XMC.begin() + nbca}, 10, "X-cut Load Calculation Points", row});
    }
    if (ny > 0 && (mode == 3 || mode == 5)) {
        sets.push_back({{xmcy.begin(), xmcy.begin() + ny}, 10, "Y-cut Load Calculation Points", row});
    }
    return sets;
}

// Surface selection 0 shows everything, and ncomp()+1 shows the mesh alone.
bool mesh_shown(const GeomViewState& g) { return g.geom_surface == 0 || g.geom_surface == ncomp() + 1; }
bool surface_shown(const GeomViewState& g, int c) { return g.geom_surface == 0 || g.geom_surface == c; }

}  // namespace geomdata

namespace {

using geomdata::ncomp;

void cross(const std::array<float, 3>& a, const std::array<float, 3>& b, std::array<float, 3>& c) {
    c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float length(const std::array<float, 3>& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// Unit normal at grid point (i, j), taken as the cross product of the waterline-direction and
// station-direction differences. Inside the grid these are central differences. At an edge the
// clamped index makes them one-sided: at i = 1 the station difference is point(2) - point(1).
// Answers false, leaving n unnormalised, when the length is zero or not a number.
bool normal_at(int c, int i, int j, std::array<float, 3>& n) {
    const int n1 = geomdata::nsta(c), n2 = geomdata::nwl(c);
    const auto a = geomdata::point(c, i, std::min(j + 1, n2));
    const auto b = geomdata::point(c, i, std::max(j - 1, 1));
    const auto p = geomdata::point(c, std::min(i + 1, n1), j);
    const auto q = geomdata::point(c, std::max(i - 1, 1), j);
    const std::array<float, 3> dj{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const std::array<float, 3> di{p[0] - q[0], p[1] - q[1], p[2] - q[2]};
    cross(dj, di, n);
    const float len = length(n);
    if (!(len > 0.0F)) return false;
    for (float& v : n) v /= len;
    return true;
}

// One help line: a blank, then the text.
void help_line(int unit, std::string_view text) { core::write_line(unit, " " + std::string(text)); }

}  // namespace

void GeomInit() {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    // A redraw is requested so the first draw of the view happens at once.
    ps.plot_redraw = true;
    // The 2-D axis window is shared with the 2-D plot module: a view entered after a plot
    // starts from the geometry's own limits (fitted or kept), not from the plot's axes.
    ps.axes_reset = true;
    g.measure_shown = false;
    g.measure_on_point = false;
    // The mesh counts as one surface after the structured components, matching the selection value
    // ncomp()+1.
    g.geom_nsurf = ncomp() + (geomdata::has_mesh() ? 1 : 0);
    core::write_line(6, " Hit 'V' key to switch between 2-D and 3-D views");
    core::write_line(6, " Hit 'h' key for complete HELP");
}

// Fits the view centre, the plot extent and the axis limits to whatever is currently selected, in
// output units. The view radius comes from kg3dFitView, with a fallback from the largest extent.
void GeomFitLimits() {
    GeomViewState& g = geom_view_state();
    // Bounds start inverted, so the first point taken sets both of them.
    std::array<float, 3> lo{1e20F, 1e20F, 1e20F}, hi{-1e20F, -1e20F, -1e20F};
    const float s = geomdata::lenout();
    bool any = false;
    auto take = [&](const std::array<float, 3>& p) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k] * s);
            hi[k] = std::max(hi[k], p[k] * s);
        }
        any = true;
    };
    if (geomdata::mesh_shown(g) && geomdata::has_mesh()) {
        for (int e = 1; e <= geomdata::nelem(); ++e)
            for (int k = 1; k <= 4; ++k) take(geomdata::node(e, k));
    }
    for (int c = 1; c <= ncomp(); ++c) {
        if (!geomdata::surface_shown(g, c)) continue;
        for (int j = 1; j <= geomdata::nwl(c); ++j)
            for (int i = 1; i <= geomdata::nsta(c); ++i) take(geomdata::point(c, i, j));
    }
    // Nothing plotted: the extents would reach the nice scale the wrong way round, so the
    // previous limits and view stay.
    if (!any) return;
    // With reflection the Y range is made symmetric about 0. For example, Y from -4 to 3 becomes
    // -4 to 4, and Y from 0.5 to 3 becomes -3 to 3.
    if (g.geom_reflect == 2) {
        hi[1] = std::max(hi[1], -lo[1]);
        lo[1] = -hi[1];
    }
    for (int k = 0; k < 3; ++k) {
        g.geom_view_center[static_cast<std::size_t>(k)] = 0.5F * (lo[k] + hi[k]);
        // geom_plot_extent holds the pairs Xmin, Xmax, Ymin, Ymax, Zmin, Zmax.
        g.geom_plot_extent[static_cast<std::size_t>(2 * k)] = lo[k];
        g.geom_plot_extent[static_cast<std::size_t>(2 * k + 1)] = hi[k];
    }
    int status = 0;
    graphics::kg3dFitView(status, g.geom_view_radius);
    // When kg3dFitView answers status 1, the radius is set from the largest extent and the view
    // angle instead. For example, an extent of 10 at 45 degrees gives 0.6 * 10 / 1 = 6. An extent
    // of nearly zero keeps the current radius.
    if (status == 1) {
        const float extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
        if (extent > 1e-12F) {
            g.geom_view_radius = 0.6F * extent / std::tan(g.geom_view_angle * 3.14159265F / 180.0F);
        }
    }
    const std::array<float, 3> len{g.geom_max_width, g.geom_max_width, g.geom_max_height};
    // Y axes get half the density of X and Z when the nice scale is chosen. a holds the minimum,
    // the step (filled in by dgNiceScale) and the maximum.
    const std::array<float, 3> density{1.0F, 0.5F, 1.0F};
    for (int k = 0; k < 3; ++k) {
        std::array<float, 3>& a = g.geom_axis_limits[static_cast<std::size_t>(k)];
        a = {lo[k], 0.0F, hi[k]};
        graphics::dgNiceScale(a[0], a[1], a[2], len[static_cast<std::size_t>(k)], density[static_cast<std::size_t>(k)]);
    }
}

// Finds a grid point of component c with a usable normal. It tries the middle point first, then
// walks from (1,1) to (ns,nw). status is 0 on success and stays 1 when the component is empty or
// no point gives a normal.
void GeomGridNormal(int c, std::array<float, 3>& point, std::array<float, 3>& normal, int& status) {
    status = 1;
    const int n1 = geomdata::nsta(c), n2 = geomdata::nwl(c);
    if (n1 < 1 || n2 < 1) return;
    // Middle point, rounded up: with 5 stations and 4 waterlines this is (3, 2).
    int i = (n1 + 1) / 2, j = (n2 + 1) / 2;
    auto found = [&]() {
        if (!normal_at(c, i, j, normal)) return false;
        point = geomdata::point(c, i, j);
        status = 0;
        return true;
    };
    if (found()) return;
    i = 1;
    j = 1;
    // The walk steps i and j alternately, so it climbs the diagonal as a staircase. Once one index
    // reaches its end, it runs along the other. With 3 stations and 2 waterlines it visits (1,1),
    // (2,1), (2,2) and (3,2).
    bool step_i = n1 >= 2;
    // A single-point grid was already tried as its own middle point.
    if (!step_i && n2 < 2) return;
    for (;;) {
        if (found()) return;
        // The last corner has just been tried, so the walk ends there.
        if (i == n1 && j == n2) return;
        if (step_i) {
            if (i < n1) ++i;
            else ++j;
            if (j < n2) step_i = false;
        } else {
            if (j < n2) ++j;
            else ++i;
            if (i < n1) step_i = true;
        }
    }
}

// Builds an 8-point polyline for an arrow of length len along unit normal n, starting at point
// scaled by scale. The shaft runs to the tip, then goes out and back along two barbs in each of
// two planes through the shaft. len is not multiplied by scale.
void GeomNormalArrow(const std::array<float, 3>& point, float scale, const std::array<float, 3>& n, float len,
                     int& npts, std::array<float, 24>& xyz) {
    std::array<float, 3> u{};
    // u is a unit vector perpendicular to n that lies in a coordinate plane: the Y-Z plane when n
    // has no X part, the X-Z plane otherwise. v = n × u completes the frame for the second pair of
    // barbs.
    if (n[0] == 0.0F) {
        const float r = std::sqrt(n[1] * n[1] + n[2] * n[2]);
        u = {0.0F, n[2] / r, -n[1] / r};
    } else {
        const float r = std::sqrt(n[0] * n[0] + n[2] * n[2]);
        u = {n[2] / r, 0.0F, -n[0] / r};
    }
    std::array<float, 3> v{};
    cross(n, u, v);
    const float lv = length(v);
    if (lv > 0.0F)
        for (float& x : v) x /= lv;
    const std::array<float, 3> q{scale * point[0], scale * point[1], scale * point[2]};
    // Arrow shape in the (n, u, v) frame. The barbs sit at 0.7 of the length, 0.15 out to each
    // side, and the line returns to the tip (1, 0, 0) after each pair.
    const std::array<std::array<float, 3>, 8> f{{{0.0F, 0.0F, 0.0F},
                                                 {1.0F, 0.0F, 0.0F},
                                                 {0.7F, 0.15F, 0.0F},
                                                 {0.7F, -0.15F, 0.0F},
                                                 {1.0F, 0.0F, 0.0F},
                                                 {0.7F, 0.0F, 0.15F},
                                                 {0.7F, 0.0F, -0.15F},
                                                 {1.0F, 0.0F, 0.0F}}};
    for (std::size_t p = 0; p < 8; ++p) {
        for (std::size_t k = 0; k < 3; ++k) {
            xyz[3 * p + k] = q[k] + len * (f[p][0] * n[k] + f[p][1] * u[k] + f[p][2] * v[k]);
        }
    }
    npts = 8;
}

// Answers false when the component has no usable normal, and xyz is then left untouched. The point
// count filled in by GeomNormalArrow is not used.
bool GeomSurfaceArrow(int c, float scale, float len, std::array<float, 24>& xyz) {
    std::array<float, 3> point{}, normal{};
    int status = 1;
    GeomGridNormal(c, point, normal, status);
    if (status != 0) return false;
    int n = 0;
    GeomNormalArrow(point, scale, normal, len, n, xyz);
    return true;
}

void GeomSetTitle() {
    const int mode = geom_view_state().geom_curve_mode;
    const bool st = GeomStationsDrawn(mode), wl = GeomWaterlinesDrawn(mode);
    std::string t = "Geometry";
    // The plain title is used when both families are drawn or there are no structured components.
    // Any curve mode other than 1, 2 or 3 gives "Geometry - ?".
    if (ncomp() != 0 && !(st && wl)) {
        t = st ? "Geometry - Stations only" : wl ? "Geometry - Waterlines only" : "Geometry - ?";
    }
    PlotLabels& pl = plot_labels();
    pl.qnt_title = t;
    pl.qnt_title_len = static_cast<int>(t.size());
}

bool GeomStationsDrawn(int mode) { return mode == 1 || mode == 2; }
bool GeomWaterlinesDrawn(int mode) { return mode == 1 || mode == 3; }

// Returns the next points mode after mode, skipping modes with nothing to show and wrapping 5 to
// 0. For example, with X-cut weights and loads but no Y-cut points: 0 goes to 1, 1 to 2, 2 to 4
// (skipping 3) and 4 to 0. These tests use the raw counts, not the clamped ones used by
// shown_point_sets.
int GeomNextPointsMode(int mode) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    const bool xw = ctl.NBMX != 0 && ctl.NBCA != 0;
    const bool yw = h.NBMXT != 0 && geomdata::nbcy() != 0;
    int m = mode + 1;
    if (m == 1 && !(xw || yw)) m = 2;
    if (m == 2 && ctl.NBCA == 0) m = 3;
    if (m == 3 && geomdata::nbcy() == 0) m = 4;
    if (m == 4 && !xw) m = 5;
    if (m == 5 && !yw) m = 6;
    if (m >= 6) m = 0;
    return m;
}

int GeomSurfacePen(int c) {
    const GeomViewState& g = geom_view_state();
    // Pens 2 through n+1 are used, with n = colours - 2 and at least 1. With 6 colours, component
    // 5 coloured by component gets pen (4 % 4) + 2 = 2. Any other colouring choice uses pen 3.
    const int n = std::max(g.geom_ncolors - 2, 1);
    if (g.geom_color_by == 1) return (c - 1) % n + 2;
    if (g.geom_color_by == 2) return (geomdata::kctype(c) + 1) % n + 2;
    return 3;
}

// Draws count fins or bilge keels, each at centre plus origin, with chord and span directions and
// lengths. h = 0 draws in 3-D through kg3d. Otherwise points are projected onto coordinate h
// horizontally and v vertically (both 1-based) and drawn with dg calls, where fill has no effect.
// labels 2 and 4 add name-number labels, and 3 and 4 add c and s on the direction arrows.
void GeomDrawAppendages(int count, std::span<const std::array<float, 3>> centre,
                        std::span<const std::array<float, 3>> span, std::span<const std::array<float, 3>> chord,
                        std::span<const float> span_len, std::span<const float> chord_len, int h, int v,
                        const std::array<float, 3>& origin, float scale, std::string_view name, int labels,
                        bool fill) {
    const bool three_d = h == 0;
    auto polyline = [&](const std::array<std::array<float, 3>, 5>& p, bool panel) {
        if (three_d) {
            std::array<float, 15> xyz{};
            for (std::size_t k = 0; k < 5; ++k)
                for (std::size_t i = 0; i < 3; ++i) xyz[3 * k + i] = p[k][i];
            if (panel) {
                // A filled panel is drawn with pen 15 and the pen is then reset to 1. This assumes
                // the caller draws appendages with pen 1, as GeomRender3D does.
                graphics::kg3dPen(15);
                graphics::kg3dPanel(xyz, 5, -1);
                graphics::kg3dPen(1);
            } else {
                graphics::kg3dLine(xyz, 5, 0);
            }
            return;
        }
        std::array<float, 5> x{}, y{};
        for (std::size_t k = 0; k < 5; ++k) {
            x[k] = p[k][static_cast<std::size_t>(h - 1)];
            y[k] = p[k][static_cast<std::size_t>(v - 1)];
        }
        graphics::dgCurve(x, y, 5, 0);
    };
    auto text = [&](std::string_view t, const std::array<float, 3>& at) {
        if (three_d) graphics::kg3dText(t, static_cast<int>(t.size()), at);
        else
            graphics::dgMessage(t, static_cast<int>(t.size()), at[static_cast<std::size_t>(h - 1)],
                                at[static_cast<std::size_t>(v - 1)]);
    };
    // A name containing "BK" marks a bilge keel.
    const bool bilge = name.find("BK") != std::string_view::npos;
    // Only as many appendages as the shortest of the count and the five arrays are drawn.
    const int n = std::min({count, static_cast<int>(centre.size()), static_cast<int>(span.size()),
                            static_cast<int>(chord.size()), static_cast<int>(span_len.size()),
                            static_cast<int>(chord_len.size())});
    for (int k = 0; k < n; ++k) {
        const auto& S = span[static_cast<std::size_t>(k)];
        const auto& C = chord[static_cast<std::size_t>(k)];
        float ls = length(S), lc = length(C);
        // Direction vectors are normalised by their own length. A nearly zero vector is divided by
        // 1 instead, which avoids dividing by zero.
        if (ls < 1e-5F) ls = 1.0F;
        if (lc < 1e-5F) lc = 1.0F;
        const float s = span_len[static_cast<std::size_t>(k)] / ls * scale;
        const float c = chord_len[static_cast<std::size_t>(k)] / lc * scale;
        std::array<float, 3> P{};
        for (std::size_t i = 0; i < 3; ++i) P[i] = (origin[i] + centre[static_cast<std::size_t>(k)][i]) * scale;
        // P + a c C + b s S
        auto at = [&](float a, float b) {
            return std::array<float, 3>{P[0] + a * c * C[0] + b * s * S[0], P[1] + a * c * C[1] + b * s * S[1],
                                        P[2] + a * c * C[2] + b * s * S[2]};
        };
        auto at_sc = [&](float a, float b) {  // P + a s S + b c C
            return std::array<float, 3>{P[0] + a * s * S[0] + b * c * C[0], P[1] + a * s * S[1] + b * c * C[1],
                                        P[2] + a * s * S[2] + b * c * C[2]};
        };
        polyline({P, at(0.4F, 0.0F), at(0.3F, 0.04F), at(0.3F, -0.04F), at(0.4F, 0.0F)}, false);
        if (labels == 3 || labels == 4) text("c", at(0.4F, 0.0F));
        polyline({P, at_sc(0.4F, 0.0F), at_sc(0.3F, 0.04F), at_sc(0.3F, -0.04F), at_sc(0.4F, 0.0F)}, false);
        if (labels == 3 || labels == 4) text("s", at_sc(0.4F, 0.0F));
        if (bilge) {
            // A bilge keel's rectangle is centred on P along the chord. A fin's runs from -0.25 to
            // 0.75 chord, so P sits at its quarter chord.
            polyline({at(0.5F, 0.5F), at(0.5F, -0.5F), at(-0.5F, -0.5F), at(-0.5F, 0.5F), at(0.5F, 0.5F)}, fill);
        } else {
            polyline({at(0.75F, 0.5F), at(0.75F, -0.5F), at(-0.25F, -0.5F), at(-0.25F, 0.5F), at(0.75F, 0.5F)}, fill);
        }
        if (labels == 2 || labels == 4) {
            // Appendages are numbered from 1, for example "Fin-2".
            const std::string label = std::string(name) + "-" + std::to_string(k + 1);
            text(label, P);
        }
    }
}

void GeomHelp(int unit) {
    static constexpr std::array<std::string_view, 66> kLines{
        "",
        "The plot is controlled by the mouse and keyboard...",
        "In 2-D view mode...",
        "   Two LEFT mouse clicks in the picture zooms in to the",
        "         rectangle defined by the clicks.",
        "   LEFT mouse click outside the picture returns to the original view.",
        "   RIGHT mouse click in the picture measures the value of that",
        "         point on the plot.",
        "In 3-D view mode...",
        "   LEFT  mouse button centers view on nearest point to mouse pointer",
        "   MIDDLE mouse button zooms view based on vertical position of mouse pointer:",
        "         Click in top 1/2 of screen increases view radius (zooms out)",
        "   RIGHT mouse button measures the coordinates of nearest point",
        "",
        " Key    Function",
        "-----   ----------------------------------------",
        " a      Toggle axis plot options",
        " b      Backs view out (zooms out)",
        "^b      Toggle backface coloring of solid plot (3-D view)",
        " c      Toggle color",
        "^c      Toggle color by component/type",
        " e/E    Decrease/increase size of annotation text",
        " f      Change axis limits/view to fit currently plotted geometry",
        " g      Mark center of gravity",
        " h      Help - prints a list of interactive commands (graphics window)",
        " H      Help - prints a list of interactive commands (text window)",
        " k      Keep current (zoomed/panned) 2-D axis limits",
        " l      Toggle weight/load calculation points",
        " L      Toggle numbering of load calculation points",
        "^l      Toggle light-shading of solid plots (3-D view)",
        " m      Toggle marking of points",
        " n      Toggle plot of surface normal vectors",
        "^o      Toggle polygon outlines on solid plots (3-D view)",
        "Alt+o bar - Invoke plot options menu",
        " p/P    Decrease/increase size of symbols used to mark CG, etc.",
        " ^p     Switch between perspective and orthographic projection (3-D view)",
        " q      Quit plot/return to text menu or continue script file",
        " Q      Quit - exit the program",
        " r      Redraw",
        " R      Include reflection in Y=0",
        "^r      Reverse background color",
        " s      Select surface/curve to plot (cycles through  1,2, ..., and all)",
        " S      Select all surfaces/curves",
        "^s      Toggle ``solid' vs. wireframe plot (3-D view)",
        " t      Change line thickness",
        " T      Toggle plot title",
        " v      Toggle plot of viscous appendages",
        " V      Switch between 2-D and 3-D views",
        "^v      Toggle labeling of viscous appendages",
        " w      Plot waterlines, stations or both",
        " W      Window dump - save window contents to file",
        " x      Change to Y-Z view (along X-axis) (2-D view)",
        " x/X    Shift view center in -/+ X (3-D view)",
        "^x      Increase horizontal axis increment (2-D view)",
        " y      Change to X-Z view (along Y-axis) (2-D view)",
        " y/Y    Shift view center in -/+ Y (3-D view)",
        "^y      Increase vertical axis increment (2-D view)",
        " z      Change to X-Y view (along Z-axis) (2-D view)",
        " z/Z    Shift view center in -/+ Z (3-D view)",
        "^z      Toggle Z-buffering of wireframe plots (3-D view)",
        " 1-9    Plot specified surface/curve",
        " [/]    Plot previous/next surface/curve",
        " {/}    Decrease/increase view width (3-D perspective view)",
        " -/+    Zoom out/in (3-D view)",
        "Arrows  Pan    view left, right, up, down (2-D view)",
        "Arrows  Rotate view left, right, up, down (3-D view)",
    };
    // Each of the 66 lines goes out with a leading blank. An empty entry becomes a line holding
    // just that blank.
    for (const std::string_view line : kLines) help_line(unit, line);
}

}  // namespace zeview::plots
