// panels.hpp: the panel routines of the hull hydrostatics: quadrilateral kernels, clipping
// at the calm waterplane z = 0 and at coordinate planes, the calm-water hydrostatic sums,
// the hull panel set, the panelizations in the incident wave (hydrostatic, wetted-hull and
// wet), the sectional panel sums and the hull normal at a point.
//
// Conventions of every routine here:
//   - axes x forward, y to port, z up; z = 0 is the calm waterplane; geometry is single
//     precision and non-dimensional as the caller holds it; pressures are heads
//     (pressure / (density x gravity)), so the hydrostatic head of a point is -z;
//   - a quadrilateral is twelve floats (x1, y1, z1, ..., z4); a triangle repeats a vertex;
//   - the right-hand normal of a hull panel's own vertex order points into the hull:
//
//          V4 ------ V3       grid panel of station i, waterline j:
//          |          |         V1 = P(i, j),   V2 = P(i, j+1),
//          |   n (in) |         V3 = P(i+1, j+1), V4 = P(i+1, j)
//          V1 ------ V2
//
//   - matrices are nine floats by columns; a "half hull" is the side y >= 0 of a hull
//     symmetric about y = 0, and the routines that report hull properties complete it;
//   - counts go on counting past a capacity so an overflow can say what was needed.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "panels.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::hull {

inline constexpr int MAXBP0 = 9000;  // panels of every hull panel set
inline constexpr int MAXSTRIP = 40;  // strips of the wet panelization's reference loads

using Vec3 = std::array<float, 3>;
using Quad = std::array<float, 12>;
using Load6 = std::array<float, 6>;  // force x, y, z, then moment x, y, z

// ---------------------------------------------------------------------------------------
// Panel geometry kernels.

// Geometric properties of one quadrilateral in its own frame (C; e1, e2, n).
struct QuadPanelProperties {
    Vec3 centroid{};                  // mean of the four vertices
    std::array<float, 9> axes{};      // e1, e2, n (unit vectors, or zero when degenerate)
    std::array<float, 8> local{};     // (xi, eta) of V1..V4
    float maxdiag2 = 0.0F;            // larger squared local diagonal
    float area = 0.0F;                // half the cross product of the local diagonals
    std::array<float, 4> sides{};     // local lengths of edges 1-2, 2-3, 3-4, 4-1
    std::array<float, 8> side_vectors{};
    std::span<const float, 3> normal() const { return std::span<const float, 3>(axes.data() + 6, 3); }
};

// Option 1 takes the normal from the first edge on or above the waterplane (both ends
// z >= -1e-6) whose triangle with the centroid is not degenerate; otherwise, and for any
// other option, from the diagonals (V3 - V1) x (V4 - V2). e2 points towards edge 3-4.
void PanelProperties(int option, std::span<const float, 12> quad, QuadPanelProperties& p);
// The mean of the four vertices: the centroid PanelProperties gives.
inline Vec3 VertexMean(std::span<const float, 12> q) {
    Vec3 c{};
    for (std::size_t k = 0; k < 3; ++k) c[k] = (q[k] + q[3 + k] + q[6 + k] + q[9 + k]) / 4.0F;
    return c;
}

// Points on the edge p0-p1: at height z; where a surface varying linearly from h0 (at p0)
// to h1 (at p1) meets it; where coordinate k (1..3) equals v. No guard: callers pass
// edges that cross.
Vec3 EdgePointAtZ(const Vec3& p0, const Vec3& p1, float z);
Vec3 EdgePointAtSurface(const Vec3& p0, const Vec3& p1, float h0, float h1);
Vec3 EdgePointAtCoord(const Vec3& p0, const Vec3& p1, float v, int k);
// Vertex-mean centroid and area of a triangle and of a quadrilateral (diagonal area).
void TriangleCentroidArea(const Vec3& a, const Vec3& b, const Vec3& c, Vec3& centroid, float& area);
void QuadCentroidArea(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3& centroid, float& area);
// Neighbours of vertex i (1-based) on a closed loop of n.
void CyclicNeighbours(int i, int n, int& previous, int& next);
// Area-weighted centroid (four triangles about the vertex mean), unit diagonal normal
// (left as it was when the diagonals are parallel) and diagonal area.
void QuadAreaCentroidNormal(std::span<const float, 12> quad, Vec3& centroid, Vec3& normal, float& area);
// Signed volume -(a . (b x c)) / 6 of the tetrahedron P1..P4 (a = P2 - P1, ...) and its
// first moments (volume times the vertex mean).
void TetraVolumeMoments(float& volume, float& mx, float& my, float& mz, const Vec3& p1, const Vec3& p2,
                        const Vec3& p3, const Vec3& p4);
// Row number of the strip between stations i, i+1 (1-based) counted from an end waterline
// of the grid that lies in the waterplane; 0 when neither end does. n = KWL - 1 strips.
int NearZeroEndWaterline(int n, const config::ComponentPoints& grid, int i, int k);
// T_xi x T_eta of the nine-node panel NODES at (xi, eta), not normalised; false (and zero)
// when a node number is outside TABLE.
bool QuadraticPanelCross(std::span<const int, 9> nodes, std::span<const config::Point3> table, float xi, float eta,
                         Vec3& n);
// Unit normal at LOCAL = (xi, eta) of the nine-node panel NODES (1-based numbers into
// TABLE: corners 1, 3, 5, 7 and mid-sides 2, 4, 6, 8 anticlockwise, centre 9) from the
// tangents of its quadratic shape. When |T_xi x T_eta| <= TOLERANCE, or a node number is
// outside the table, DEGENERATE = 1 and the normal is zero; otherwise 0.
void QuadraticPanelNormal(std::span<const int, 9> nodes, std::span<const config::Point3> table,
                          std::span<const float, 2> local, Vec3& normal, float tolerance, int& degenerate);
// Every grid point of the first NCOMP components and the first M loose points moved to
// R (p - a) + b (R nine floats by columns); the outputs keep the layout of the inputs.
void TransformBodyGeometry(const Vec3& a, const Vec3& b, std::span<const float, 9> R, int ncomp,
                           std::span<const int> KSTA, std::span<const int> KWL,
                           std::span<const config::ComponentPoints> grids, int m, std::span<const Vec3> loose,
                           std::span<config::ComponentPoints> grids_out, std::span<Vec3> loose_out);

// ---------------------------------------------------------------------------------------
// Clipping at the calm waterplane.

// What one clipped panel adds to the hydrostatic sums.
struct WaterplaneClip {
    float area = 0.0F;                     // wetted area
    double volume = 0.0, mx = 0.0, my = 0.0, mz = 0.0;  // volume and its first moments
    bool waterline = false;                // the panel has a waterline segment
    float wp_area = 0.0F, wp_x = 0.0F, wp_xx = 0.0F, wp_y = 0.0F, wp_yy = 0.0F;
    float seg_xmin = 0.0F, seg_xmax = 0.0F, seg_ymin = 0.0F, seg_ymax = 0.0F;
    float depth = 0.0F;                    // largest -z of the four vertices
};
// The part of QUAD below z = 0 (vertices within 1e-10 of the plane count as on it) and its
// contributions: the divergence theorem in y alone (no lid, no centre-plane panel needed;
// positive when the normal of the vertex order points out of the body) and the exact
// integrals of 1, x, x^2, y, y^2 between the waterline segment and y = 0. The segment
// extents are written only with a segment (r keeps them otherwise). debug 1 writes the
// integrated vertices to unit 69 when the caller has it open (nothing otherwise).
void ClipQuadAtWaterplane(std::span<const float, 12> quad, WaterplaneClip& r, int debug = 0);
// QUAD replaced by its part below z = 0 (one quadrilateral); the waterline segment
// (x1, y1, z1, x2, y2, z2) in SEG. Returns true when the panel has a waterline.
bool ClipQuadAtWaterplaneInPlace(std::span<float, 12> quad, std::span<float, 6> seg);
// The part of the segment p0-p1 below z = 0 into PART (start, end); false (PART untouched)
// when no point lies strictly below.
bool ClipSegmentAtWaterplane(const Vec3& p0, const Vec3& p1, std::span<float, 6> part);

// Area and vertex-mean centroid of the part of the quadrilateral P1..P4 with coordinate k
// (1..3) above c (side >= 0) or at most c (side < 0).
void ClipQuadAtAxisPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4, float c, Vec3& centroid,
                         int side, int k, float& area);

// ---------------------------------------------------------------------------------------
// Hull geometry handed to the panel routines: station/waterline components and
// unstructured elements (1-based node numbers). Spans are views; counts are checked
// against them.
struct HullGeometry {
    int ncomp = 0;
    std::span<const int> KWL;      // waterline points per component
    std::span<const int> KSTA;     // stations per component
    std::span<const config::ComponentPoints> XYZ;
    std::span<const int> KCTYPE;   // type code per component
    int nnode = 0;
    std::span<const config::Point3> nodes;
    int nelem = 0;
    std::span<const config::Corners> elements;
};
// The hull of the file read (the configuration's geometry records).
HullGeometry ship_hull_geometry();

// ---------------------------------------------------------------------------------------
// Calm-water hydrostatics.

struct PanelHydrostatics {
    float wetted_area = 0.0F, volume = 0.0F;
    Vec3 centre_of_buoyancy{};       // y is 0 for a half hull
    float waterplane_area = 0.0F, xf = 0.0F, bml = 0.0F, yf = 0.0F, bmt = 0.0F;
    float wl_length = 0.0F, wl_beam = 0.0F, depth = 0.0F;
    float yb_given = 0.0F;           // y of the centre of buoyancy of the geometry as given
};
// Hull limits widened by the points used; kept by the caller.
struct HullBox {
    float xmax = 0.0F, xmin = 0.0F, ymax = 0.0F, ymin = 0.0F;
};
// The hydrostatics of ship m at z = 0: the unstructured panels (ship 1 only, taken in the
// order 1, 4, 3, 2) and the components of type 100 (m - 1) + 0, 1, 2 (+7, +8 with
// `include78`). half = 1: volumes and areas doubled, transverse centres 0, BMT = Qyy / V,
// BOX made symmetric about y = 0.
void CalcPanelHydrostatics(int m, const HullGeometry& g, int half, PanelHydrostatics& h, HullBox& box,
                           bool include78);
// Triangles (records: unused word, three vertex numbers) then quadrilaterals (unused word,
// four vertex numbers); a negative sign value takes the element in its own order. half = 2
// is the half hull here.
void CalcElementHydrostatics(std::span<const std::array<int, 4>> tris, std::span<const std::array<int, 5>> quads,
                             std::span<const config::Point3> vertices, std::span<const float> sign, int half,
                             PanelHydrostatics& h, HullBox& box);

// ---------------------------------------------------------------------------------------
// The hull panel set.

// Optional placing of ship-fixed panels for the wave: P = M (x - T1) + T2.
struct Placing {
    bool local = false;
    Vec3 t1{};
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec3 t2{};
};

// Record of a panel: component tag, waterline row, component, first station (element
// number for an element panel), first waterline, 0, body number.
using PanelRecord = std::array<int, 7>;

struct HullPanelSet {
    int capacity = MAXBP0;
    int count = 0;  // panels counted, also past the capacity
    std::vector<Quad> vertices;
    std::vector<QuadPanelProperties> props;
    std::vector<PanelRecord> records;
    int stored() const { return count < capacity ? count : capacity; }
    // Empties the set and makes room for NEEDED panels (at most the capacity); the
    // arrays keep their memory between rebuilds.
    void start(long long needed);
    // Counts a panel; returns its slot (0-based) or -1 past the capacity.
    int add();
};

// Panels a geometry gives: elements plus the cells of the components the selection takes.
long long PanelCount(const HullGeometry& g, int selection, bool types78);
// Appends quadrilaterals with vertex numbers CORNERS into TABLE, record (0,0,0,i,0,0,1),
// unless selection >= 3. With a local PLACE every vertex is placed as it is taken.
// Without `properties` only the vertices and records are stored.
void AddQuadPanels(std::span<const config::Corners> corners, std::span<const config::Point3> table, int option,
                   int selection, HullPanelSet& set, const Placing& place = {}, bool properties = true);
// Appends one panel per grid cell of every component the selection (0: types 0 and 2 with
// rows; 1: 0, 1, 2; 2: none; 3: 3; 4: 4 with rows; >= 5: that type) or `types78` takes;
// with a local PLACE every grid point is placed as it is taken (rows from placed heights).
void PanelizeComponents(const HullGeometry& g, bool types78, std::span<const int> tags, std::span<const int> bodies,
                        int option, int selection, HullPanelSet& set, const Placing& place = {},
                        bool properties = true);
// The set of a geometry: elements first, then PanelizeComponents with tag 0 and body 1
// (without `properties`, vertices and records alone).
void BuildHullPanelSet(const HullGeometry& g, int selection, bool types78, HullPanelSet& set, bool properties = true);

// ---------------------------------------------------------------------------------------
// Panelization in the incident wave.

// The seaway a panelization evaluates: the field, the wave-scaling rate and the depth.
struct WaveInput {
    seaway::WaveField field;
    float rate = 0.0F;
    float depth = 0.0F;
};

// A set of section planes handed on to SectionalPanelForces.
struct SectionSet {
    int count = 0;                      // sections (0: none)
    std::span<const float> points;      // 3 per section
    float a = 0.0F, b = 0.0F;           // the range values
    std::span<float> results;           // 18 per section, added to
};

// Per-panel state of a panelization, kept until its next call. Where the panelization
// needs the wetted panels alone, the set's properties of a dry panel are not computed
// (they hold an earlier call's).
struct PanelizationState {
    HullPanelSet set;
    std::vector<Vec3> normal, centroid, centroid2, normal2;
    std::vector<float> area, full_area, q, head;
    std::vector<Quad> vertices2;        // the sections' shifted panels
    seaway::WaveResults wave;           // the wave at the centroids, its room kept between calls
    // The cut's work, its room kept between calls: evaluation points, elevations, the top
    // of each panel, moved panels, and the moved ones' points.
    std::vector<float> points, eta, level, again;
    std::vector<char> moved;
    std::vector<std::size_t> which;
    void size(int n);
};

// The nine derivatives of (Fz, Mx, My) with respect to heave, roll, pitch (by columns).
using HeaveRollPitch = std::array<float, 9>;


// The hydrostatic and incident-wave load on the hull about R: the set built, every panel
// cut at the wave elevation at its centroid, heads -z and -q integrated. Status 1 after
// ERR308 (msgunit, or the console when <= 0) with nothing written. listings appends the
// panel listings "cpanl0.out"/"cpanl.out" (local) or "cpang0.out"/"cpang.out".
void HSBodyPanelization(int msgunit, int half, const Vec3& R, int selection, int integrals, const Vec3& shift,
                        const Placing& place, const HullGeometry& g, bool types78, const SectionSet& sec1,
                        const SectionSet& sec2, float t, float tscale, const WaveInput& wave, Load6& load,
                        HeaveRollPitch& deriv, bool listings, int& status);
PanelizationState& hs_body_state();

// Loads of the panels per body (hydrostatic group, then wave group; six each) about R of
// their body; heads h = -q - z written.
void PanelPressureLoads(int nb, int half, std::span<const PanelRecord> records, std::span<const Vec3> R,
                        std::span<const Vec3> centroid, std::span<const Vec3> normal, std::span<const float> area,
                        std::span<const float> q, std::span<std::array<Load6, 2>> loads, std::span<float> head);

// The waterplane integrals of FHSV: area, and integrals of x, x^2, y^2, y, x y.
using WaterplaneIntegrals = std::array<float, 6>;

struct FHSVResult {
    Load6 load{};
    float volume = 0.0F;
    Vec3 centre_of_buoyancy{};
    WaterplaneIntegrals w{};
};
// The wetted hull in the wave over a shared vertex table. icalc 0, 1: loads; 2: volume,
// centre of buoyancy and waterplane; 3, 4: both; others "LOGIC ERROR in FHSV - illegal
// icalc=" and status 2. Listings on panel_unit / wl_unit when positive. Status 1 after an
// allocation failure.
void FHSV(int msgunit, int icalc, int half, const Vec3& R, int selection, const Placing& place,
          const HullGeometry& g, bool types78, float t, float tscale, const WaveInput& wave, FHSVResult& r,
          int panel_unit, int wl_unit, float length_scale, int& status);
// Sub-panels and waterline segments of the panels cut where the wave elevation (per vertex)
// is above the vertex; counts go past the capacities (the vectors' sizes).
void CutPanelsAtWave(std::span<const config::Point3> B, std::span<const std::array<int, 4>> panels,
                     std::span<const float> eta, int& k, std::span<Quad> sub, int& ng, std::span<int> seg_panel,
                     std::span<std::array<float, 6>> segs);
// Signed volume between the quadrilateral and its projection on y = 0 (the integral of
// y n_y with the diagonal normal) and its first moments.
void PanelPrismVolume(std::span<const float, 12> quad, float& v, float& vx, float& vy, float& vz);
// The 6 x 6 restoring matrix (by columns) from G, V, B and the waterplane integrals.
void HydrostaticRestoringMatrix(const Vec3& G, float V, const Vec3& B, const WaterplaneIntegrals& W,
                                std::array<float, 36>& C);
// Adds the restoring load of the pose change P0 -> P1 to column 3 of L1 and to L2 (rows 3-6).
void AddRestoringLoad(const Load6& P0, const Load6& P1, const Vec3& p, float F, const Vec3& q,
                      const WaterplaneIntegrals& W, std::span<float> L1, std::span<float> L2);

// The wet panelization of a body at POSITION (x, y, z, roll, pitch, yaw) with its point r0
// placed there, in earth axes. mode 0, 1, 4 integrate both heads, 2 the hydrostatic head
// alone with relative sections; others nothing. More than MAXBP0 panels end the run.
struct WetPanelizationState {
    PanelizationState p;
    std::vector<float> ref1, ref2, ref_strips;  // mode-2 references
};
WetPanelizationState& wet_panelization_state();
void WetPanelization(int msgunit, int mode, int first, int sections, float t, int half, const Load6& position,
                     const Vec3& r0, int selection, const HullGeometry& g, const Vec3& R, const WaveInput& wave,
                     const SectionSet& sec1, const SectionSet& sec2, std::array<Load6, 2>& loads, int nstrips,
                     std::span<const float> strip_bounds, std::span<float> strip_results);

// ---------------------------------------------------------------------------------------
// Sectional panel sums (panels of body 1 whose two areas exceed 1e-10).

// Adds to RESULTS (18 per section: minus the far side, the near side, their blend) the
// loads about each section point of the panel parts beyond and up to the plane normal to
// AXIS (1..3) through it. The centroid array of the panels is not read.
void SectionalPanelForces(int half, std::span<const PanelRecord> records, std::span<const Vec3> normal,
                          std::span<const float> area, std::span<const float> full_area, std::span<const float> head,
                          int ns, std::span<const float> points, int axis, float x0, float x1,
                          std::span<float> results, std::span<const Quad> vertices);
// Adds the load per unit length of the panel parts in xlo < x <= xhi about R to OUT.
void SectionalPanelIntegrals(int half, std::span<const PanelRecord> records, std::span<const Vec3> normal,
                             std::span<const float> area, std::span<const float> full_area,
                             std::span<const float> head, std::span<const Quad> vertices, float xlo, float xhi,
                             const Vec3& R, Load6& out);

// ---------------------------------------------------------------------------------------
// Hull normal at a point.

// Whether R lies on the panel seen from its centroid (at most 10% beyond its boundary).
bool PointOnPanel(const Vec3& r, const QuadPanelProperties& p);
// The inward unit normal of the hull at r0 (types 7 and 8 included), averaged over the
// panels that hold it; status 1 after ERR308 or "Specified point not on hull surface".
void FindHullNormal(int msgunit, int half, const Vec3& r0, const HullGeometry& g, Vec3& normal, int& status);

}  // namespace zeview::hull
