// panelgen.hpp: the panel model generator of one time step: the component work set, the
// cutting of the body at the waterplane (by components, by panels, by elements), curve
// resplining, culling, the neighbour table, open panel sides and the fast-method grid.
// Nothing in the program's own flow calls it; it is the family's library and is tested
// as such.
//
// Component grid: X(3, 121, 121, component), the coordinate fastest, then the station j,
// then the waterline i. A waterline is a curve of consecutive points, a station a curve
// with a stride of 121 points. Panel (j, i) of a component has the corners
//
//     (j, i+1) --- (j+1, i+1)        corner 2 --- corner 3
//        |             |                |             |
//     (j, i)   --- (j+1, i)          corner 1 --- corner 4
//
// and side k runs from corner k to corner k mod 4 + 1. z is up, the waterplane z = 0.
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "panelgen.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "seaway/evaluation.hpp"

namespace zeview::hull {
struct QuadPanelProperties;
}

namespace zeview::panelgen {

inline constexpr int MAXCMP = 100;   // components of the work set
inline constexpr int MAXPT = 121;    // stations, and waterlines, of one component
inline constexpr int MAXSPT = 400;   // points of one curve SPLXYZ works on
inline constexpr int GRIDFLOATS = 3 * MAXPT * MAXPT;   // one component's grid

// Float offset of point (j, i) of component c (all 1-based) in a component grid.
constexpr std::size_t grid_at(int j, int i, int c) {
    return 3U * (static_cast<std::size_t>(j - 1) + MAXPT * (static_cast<std::size_t>(i - 1) +
                                                            MAXPT * static_cast<std::size_t>(c - 1)));
}

// The generator's working components of one step. The grid (17 MB at full capacity) is
// allocated when a work set is made, by the generator's caller, never for the whole run.
struct ComponentWorkSet {
    int ncmp = 0;
    std::array<int, MAXCMP> KWL{}, KSTA{}, KCTYPE{}, kcsrc{}, kcbody{};
    std::array<int, MAXCMP> NEWWL{}, KSPWL{}, NEWST{}, KSPST{};
    std::array<float, MAXCMP> SPWL{}, SPST{};
    std::vector<float> X;
    // Room for `capacity` components (at most MAXCMP).
    explicit ComponentWorkSet(int capacity = MAXCMP);
    float* point(int j, int i, int c) { return X.data() + grid_at(j, i, c); }
    const float* point(int j, int i, int c) const { return X.data() + grid_at(j, i, c); }
};

// The per-panel arrays of the panel sets, one slot per panel up to the capacity MAXTP.
struct PanelArrays {
    std::vector<float> rcrnl, rcl, antl, rloc, dmax2, area, sidl, sidv;
    std::vector<int> ipndat, nabor;
    explicit PanelArrays(int maxtp);
    int capacity() const { return static_cast<int>(area.size()); }
    float* corners(int p) { return rcrnl.data() + 12 * (p - 1); }
    const float* corners(int p) const { return rcrnl.data() + 12 * (p - 1); }
    int* record(int p) { return ipndat.data() + 7 * (p - 1); }
    int* sides(int p) { return nabor.data() + 4 * (p - 1); }
    const int* sides(int p) const { return nabor.data() + 4 * (p - 1); }
    const float* normal(int p) const { return antl.data() + 9 * (p - 1) + 6; }
    // The hull's PanelProperties of panel p from its corners, into the arrays.
    void properties(int option, int p);
    // Stores properties PP, found elsewhere, as those of panel p.
    void store_properties(int p, const hull::QuadPanelProperties& pp);
    // Moves panel `from` into slot `to` (every array but nabor, and nabor when asked).
    void move(int from, int to, bool with_nabor);
    // Copies panel p of OTHER, every array, into the same slot here.
    void move_from(const PanelArrays& other, int p);
};

// What the panel model hands to the incident-wave evaluation: the seaway, its scaling rate
// and the water depth.
struct StepWave {
    seaway::WaveField field;
    float rate = 1.0F;
    float depth = 0.0F;
};

// --- curves -------------------------------------------------------------------------------
// Replaces the curve of NPT points (stride STRIDE points, from P) by NPTO points at the
// arc-length FRACTIONS; interpolation KIND 0 linear, else local polynomial with linear
// fall-back (IERR 1); CORNER mode 2 matches corners (turns above 30 degrees) with output
// points, other positive modes only split the curve there. NPTO above 400 ends the run.
void SPLXYZ(float* p, int stride, int npt, int npto, std::span<const float> fractions, int kind, int corner,
            int& ierr);
// Normalised chord-length parameter T(1..N) of the polyline at P (stride in points).
void ARCPAR(const float* p, int stride, int n, std::span<float> t);
// The N points at P (stride in points) gathered into X, Y, Z with chord length S; points
// within TOL of the last kept one are dropped; MAP(i) the kept point of source point i.
void CurveChordLengths(int n, const float* p, int stride, int& kept, std::span<int> map, std::span<float> x,
                       std::span<float> y, std::span<float> z, std::span<float> s, float tol);
// Zero crossings of F over the increasing T: SIGN the classes, COUNT crossings in ROOTS,
// refined by Newton on the INTERPT interpolant (C its slope work array); CODE 1-3 when a
// refinement gave up (the crossing is still delivered).
void FindCurveRoots(int n, std::span<const float> t, std::span<const float> f, std::span<float> c,
                    std::span<int> sign, float tol, int& count, std::span<float> roots, int& code);

// --- components ---------------------------------------------------------------------------
// Resplines the components the selector takes (0: kinds 0 and 2; 1: below 3; 3, 4, 5 and
// more: that kind) to NEWWL points per station, then NEWST points per waterline.
void ResplineComponents(ComponentWorkSet& w, int selector);
// The same routine under the component list's name.
void RESPCMP(ComponentWorkSet& w, int selector);
// Panels the selected components give, (KWL - 1)(KSTA - 1) each (selector as above; 2 and
// negative select nothing); NPANCMPR with NEWWL and NEWST where they are positive.
void NPANCMP(const ComponentWorkSet& w, int selector, int& count);
void NPANCMPR(const ComponentWorkSet& w, int selector, int& count);
// The same counts under the panel model generator's names.
void CountComponentPanels(const ComponentWorkSet& w, int selector, int& count);
void CountResplinedPanels(const ComponentWorkSet& w, int selector, int& count);
// Moves the matching-surface components (kind 4), their centre (XC, YC) and heading
// (HX, HY): x and y of each point become T + A (x - P - Q + S, y - P - Q + S, z), with the
// shift S = ((N - 1) DT U + S0x, S0y); z stays; the heading is only turned by A(3, 3).
void MVMSRF(ComponentWorkSet& w, float& xc, float& yc, float& hx, float& hy, int n, float dt,
            std::span<const float> s0, float U, std::span<const float> P, std::span<const float> Q,
            std::span<const float> T, std::span<const float> A);
// The same under the generator's name: P the position of body 1, Q its reference point, T
// its frame point RREF1, A the transposed yaw rotation; LSCALE is not read.
void MoveMatchingComponents(ComponentWorkSet& w, float& xc, float& yc, float& dx, float& dy, int istep, float DTH,
                            std::span<const float> xadv0, float uadv, std::span<const float> bpos,
                            std::span<const float> rref, std::span<const float> rref1, std::span<const float> RyawT,
                            float lscale);
// Appends the matching surface around (XC, YC) of length XMIX, half-width YMIX and depth
// ZMIX as components of kind 4: IMSMIX 0 an elliptic cylinder on a half-ellipsoid, 1 a box
// with a quarter-elliptic bilge, 2 a box of bottom and wall, 3 of bottom, ends and side;
// NXMS stations round the plan, NZMS waterlines down; ISYM other than 1 adds the mirrored
// side. ERR320 on IUNIT ends the run for counts outside the grids or the shape. IOPT(8)
// writes zema_match.simp, coordinates times SCALE.
void MKMSRF(int iunit, ComponentWorkSet& w, int isym, int IMSMIX, int NXMS, int NZMS, float xc, float yc, float XMIX,
            float YMIX, float ZMIX, std::span<const int> iopt, float scale);
// Appends the bottom surface at z = -DEPTH closing the matching surface: the free sides of
// the NPANEL matching panels (after the first NBEFORE1 + NBEFORE2 panels of PA) ordered into
// one waterline piece per side (two when ISYM is 0) in the frame (X0, Y0, CS, SN), each
// filled to its chord by a grid of kind 5 (IFSMIX 3-6 and 8 three-sided, others round the
// curve), NXFS stations (0 the piece's points) by NYFS waterlines, smoothed; the last
// side's stations reversed. ERR167, ERR172 and ERR320 on IUNIT end the run; WRN341 keeps
// the interpolated grid. IOPT(8) writes the debug files, coordinates times SCALE.
void MKBSRF(int iunit, ComponentWorkSet& w, float depth, int nbefore1, int nbefore2, int npanel, const PanelArrays& pa,
            int isym, int IFSMIX, int NXFS, int NYFS, float x0, float y0, float cs, float sn, std::span<const int> iopt,
            float scale);
// Appends the free surface between the matching-surface waterline (NWM edges KWM(3, *),
// XWM(3, 2, *)) and the body waterline (NWB edges KWB, XWB) as components of kind 3 in
// the layout IFSMIX (0-8), NXFS stations (0: the matching piece's points) by NYFS
// waterlines, one side (ISYM 1) or two, the pieces ordered from bow to stern in the frame
// (X0, Y0, CS, SN). KWM and KWB may have links cut, XWB may be reordered. ERR167, ERR172,
// ERR340, ERR320 and the logic errors end the run; WRN341 keeps the interpolated grid.
// IOPT(8) writes the debug files, coordinates times SCALE.
void mkfsrf(int iunit, ComponentWorkSet& w, int isym, int IFSMIX, int NXFS, int NYFS, int nwm, std::span<int> kwm,
            std::span<const float> xwm, int nwb, std::span<int> kwb, std::span<float> xwb, float x0, float y0,
            float cs, float sn, std::span<const int> iopt, float scale);
// The points of the stretches beside a body piece P(3, N) on an inner line of NX points
// from A to B: NA from A to the piece's first point, NB from its last point to B, both ends
// counted. EXACT keeps the piece's own points when they leave room (N + 4 <= NX; else it
// warns on UNIT), ODD makes the counts odd; otherwise they follow the stretches' lengths.
void FSMTCH(int unit, std::span<const float> P, int n, int NX, std::span<const float> A, std::span<const float> B,
            int& nA, int& nB, bool odd, bool exact);
// Body piece IP (KWLB(2, *) into XWLB) as NX points of waterline 1 of component IC from
// station I0 + 1, z 0: the piece's own points when EXACT and it has NX, else resplined at
// equal steps (RATIO is not read by them; with EXACT a warning on UNIT). N its count,
// STATUS the resplining's. A piece or line outside the tables ends the run.
void WLPUT(int unit, int ip, std::span<const int> kwlb, int& n, int NX, int i0, int ic, ComponentWorkSet& w,
           std::span<const float> xwlb, float ratio, bool exact, int& status);
// Cuts the body components (kinds 0 and 2) at z = 0: removes what is dry, splits
// components with several submerged runs, cuts crossing stations, resplines. Messages on
// IOUT; ERR316 and ERR317 end the run.
void CUTCMP(int iout, ComponentWorkSet& w);

// One list of up to 121 values per component that moves with it (the station distribution
// of CUTCMP), its used length the component's NEWST.
using ComponentList = std::array<float, MAXPT>;
// Opens slot K: components K..ncmp move up one place (their counts, kinds, sources, bodies,
// respline parameters, the points in use and the list), ncmp grows by one; slot K keeps a
// copy. K beyond ncmp only counts the new slot. The caller keeps ncmp within the set.
void INSCMP(int k, ComponentWorkSet& w, std::span<ComponentList> lst);
// Closes slot K: the later components move down one place and ncmp drops by one.
void DELCMP(int k, ComponentWorkSet& w, std::span<ComponentList> lst);

// Number of elements of side ISIDE of component ICMP; a side outside 1..4 ends the run.
void cmpedgn(std::span<const int> KWL, std::span<const int> KSTA, int icmp, int iside, int& n);
// Ends (j1, i1), (j2, i2) of element K of side ISIDE and the number of its panel.
void cmpedg(std::span<const int> KWL, std::span<const int> KSTA, std::span<const int> KCTYPE, int icmp,
            int iside, int k, int& j1, int& i1, int& j2, int& i2, int& ipanel);

// The free edges of the body components (codes 0 and 2) and of the unstructured elements
// (vertex numbers IPFE(4, NPFE), 1-based, into XVFE): IEDGSD(4, component) per side,
// IEDGEL(121, 4, component) per side element, IEDGPN(4, element) per element edge, 1 for
// free. IDWL 2 only clears them. With IDEBUG(8) set, the free edges go to
// zema_body.edges (unit 69), coordinates times LSCALE.
void EDGTAB(int IDWL, const ComponentWorkSet& w, int isym, int npfe, std::span<const int> ipfe,
            std::span<const float> xvfe, std::span<int> IEDGSD, std::span<int> IEDGEL, std::span<int> IEDGPN,
            std::span<const int> idebug, float lscale);

// --- component set-up -------------------------------------------------------------------------
// Unstructured elements: NE elements of four vertex numbers (1-based) into NV vertices, and
// four edge flags per element.
struct ElementMesh {
    int nv = 0, ne = 0;
    std::span<int> elements;
    std::span<float> vertices;
    std::span<int> edges;
};
// The components of IN whose code (split by SPLIT100 into body and kind) has a kind 0 to 5
// copied into OUT (kcsrc the input component, kcbody its body), with COPY 1 their respline
// data and edge flags (IEDGSD0(4, *), IEDGEL0(121, 4, *)) too; the mesh copied. MODE 0 or 1
// moves nothing (T = C); any other places the hull components (kinds 0-2) of body g at
// T(g) + RRP(g) (P - C(g)) and the mesh with body 1, T(1) = (C(1, 1), C(2, 1), POS(3, 1))
// and the other bodies' T offset as they lie from body 1 in its heading axes. Counts past
// the tables end the run with a message.
void SETCMP(int mode, int nbody, std::span<const float> pos, std::span<const float> Rrp, const ComponentWorkSet& in,
            std::span<const float> c, std::span<const int> IEDGSD0, std::span<const int> IEDGEL0, const ElementMesh& mesh0,
            ComponentWorkSet& out, std::span<float> t, std::span<int> IEDGSD, std::span<int> IEDGEL, ElementMesh& mesh,
            int copy);
// The same under the panel model generator's name (IWAVE for the mode, the relative
// rotations RREL, the frame points RREF1 for T).
void GatherBodyComponents(int iwave, int nbody, std::span<const float> bpos, std::span<const float> Rrel,
                          const ComponentWorkSet& in, std::span<const float> rref, std::span<const int> IEDGSD0,
                          std::span<const int> IEDGEL0, const ElementMesh& mesh0, ComponentWorkSet& w,
                          std::span<float> rref1, std::span<int> IEDGSD, std::span<int> IEDGEL, ElementMesh& gathered,
                          int copy);
// The elements (KIND 0 only) and the cells of the components of kind 1 (and 0 and 2 with
// KIND 0) cut at z = 0 by CUTQUAD (tol 1e-5) into body panels: corners RCRNL(3, 4, *) and
// records IPNDAT(7, *). NBPHS counts every piece; what lies past MAXBP0 is not stored.
void CUTPNL(const ComponentWorkSet& w, int ne, std::span<const int> elements, std::span<const float> vertices,
            int MAXBP0, int kind, int& nbphs, std::span<float> rcrnl, std::span<int> ipndat);

// The hull below the incident-wave surface at TIME for its hydrostatic forces: with MOTION
// 1 or more the components and the mesh are placed by POS (SETCMP, T the frame's
// translation), their points lowered by the wave elevation at their earth points
// POS(1..3) + Ryaw (P - T), and cut at the level (CUTPNL, KIND as there); otherwise the
// geometry as given is cut at z = 0. PA gets the corners with the wave-relative heights,
// the records and the neighbours (NBPHS panels), RCRNLZ the corners at their true heights.
// More panels than MAXBP0: ERR308 on IOUT (when IOUT >= 1), IERR 1. DEBUG 1 writes
// hsgeom.gout.
void MKPANLHS(int iout, int istep, float time, int isym, const ComponentWorkSet& in, const ElementMesh& mesh0,
              std::span<const float> c, std::span<const float> pos, const StepWave& wave, ComponentWorkSet& kept,
              std::span<float> t, int& nbphs, PanelArrays& pa, std::span<float> rcrnlz, float L, int MAXBP0,
              int motion, int kind, int debug, int& ierr);

// --- body panels ----------------------------------------------------------------------------
// Panels the body components and cuts each quadrilateral at z = 0; pieces under 0.5 % of
// their panel's area are dropped. NBP counts on past the capacity MAXTP; only what fits is
// stored, and properties are computed only when everything fits.
void CUTPAN(const ComponentWorkSet& w, int maxtp, int opt, int& nbp, PanelArrays& pa);
// Panels the body components cell by cell, cutting the cells the waterplane crosses along
// the smooth station curves, then merging thin cut panels into their wet neighbours.
// Appends to the NBP panels present; NBP counts on past MAXTP.
void PanelizeCutAtWaterline(const ComponentWorkSet& w, int maxtp, int opt, int& nbp, PanelArrays& pa);
// The per-cell table of PanelizeCutAtWaterline: panel number (0 none) and type per cell.
struct CellTable {
    std::vector<int> panel = std::vector<int>(static_cast<std::size_t>(MAXPT) * MAXPT, 0);
    std::vector<int> type = std::vector<int>(static_cast<std::size_t>(MAXPT) * MAXPT, -1);
    int& at(int j, int i) { return panel[static_cast<std::size_t>(j - 1) + MAXPT * static_cast<std::size_t>(i - 1)]; }
    int& kind(int j, int i) { return type[static_cast<std::size_t>(j - 1) + MAXPT * static_cast<std::size_t>(i - 1)]; }
};
// Removes panel K: the corners of the later panels move down, NBP drops by one, and the
// cell table of the component (KSTA by KWL points) follows.
void DeletePanelRecord(int& nbp, int k, PanelArrays& pa, int KSTA, int KWL, CellTable& cells);

// The wet part of one quadrilateral QUAD(3, 4) below the level TOL: NOUT (0-2) pieces.
void CUTQUAD(std::span<const float> quad, int& nout, std::span<float> pieces, float tol);
// Clips N elements (vertex numbers KELEM(4, N), 1-based, into XELEM) at z = 0 and appends
// the wet pieces after the NP panels present.
void CLPELM(int n, std::span<const int> kelem, std::span<const float> xelem, int maxp, int option, int& np,
            PanelArrays& pa);
// Culls degenerate body panels (area below 1e-10, or 2 area / dmax2 below 1/30): WRN240.
void CLPAREA(int unit, int& nbp, PanelArrays& pa);
// Culls body panels without a neighbour: WRN241.
void CLPNAB(int unit, int& nbp, PanelArrays& pa);
// ERR310 for each of the first N panels of zero area; FLAG = 1 when one was found.
void CHKAREA(int unit, int n, std::span<const float> area, int& flag);

// --- counts -------------------------------------------------------------------------------
struct PanelCounts {
    int nbp = 0, nfp = 0, ncp = 0, nmp = 0, ntp = 0;
    int nvb = 0, nvf = 0, nvt = 0;
    int nvc = 0, nvm = 0;   // vertices of the channel and matching sets
};
struct PanelLimits {
    int MAXBP = 0, MAXFP = 0, MAXMP = 0, MAXTP = 0, MAXWP = 0;
};
// The body checks (ERR308 against MAXBP and MAXTP).
void CheckBodyCounts(int iout, int isolve, const PanelCounts& n, const PanelLimits& lim, int& ierr);
// The total check after the surfaces.
void CheckTotalCounts(int iout, int isolve, const PanelCounts& n, const PanelLimits& lim, int& ierr);
// The solver checks at the end of a step (zero areas, free and matching limits, NOTE).
void CheckSolverCounts(int iout, int iform, const PanelCounts& n, const PanelLimits& lim,
                       std::span<const float> area, int& ierr);

// The mirror panel IREFL of every panel of the first half of a panel set symmetric about
// y = 0 (element panels first, half and half; then the components, the first listed paired
// with the last, first grid index reversed): 0 where none is found. WRN242 on the console
// for a reflection missing or farther than 1e-4 from the mirror image.
void RFLPNL(int n, std::span<const int> ipndat, std::span<const float> rcl, std::span<int> irefl);
// The same for the N panels of LIST (IREFL and the reflections list positions); components
// are paired by the mirror images of their corner panels, tolerance 1e-6 (squared).
void RFLPNL2(int n, std::span<const int> list, std::span<const int> ipndat, std::span<const float> rcl,
             std::span<int> irefl);

// --- neighbours and open sides ---------------------------------------------------------------
// The neighbour table of the four sets: structured links through ipndat, then geometric
// matching; -1 for a side facing its own mirror image in a symmetric model (ISYM 1). Each
// side's match is its own search: a link is entered on the found panel too only from the
// first free-surface panel on. Pieces of a cut grid cell (sharing its record) stay out of
// the structured links and are matched by geometry, each other included.
void FindPanelNeighbours(int nbp, int nfp, int ncp, int nmp, PanelArrays& pa, int isym, int ICUTWL,
                         int angle_test);
// The same search under the panel list's name (pass switch in the place of ICUTWL).
void FNDNAB(int nb, int nf, int nc, int nm, PanelArrays& pa, int isym, int pass, int normal_test);

// The open sides of the NP panels from FIRST: NSEG (may exceed MAXSEG), segment table
// (3, *): panel, links at end 1 and 2; ENDS (6, *); in mode 1 midpoints (2, *), normals
// (2, *) and lengths.
void CollectFreeEdges(int np, int first, int maxseg, const PanelArrays& pa, int isym, int& nseg,
                      std::span<int> seg, std::span<float> ends, std::span<float> mid, std::span<float> nrm,
                      std::span<float> len, int mode);
// The same collection under the grid routines' name (kind in the place of the mode).
void GETEDG(int npanel, int first, int limit, const PanelArrays& pa, int isym, int& nwp, std::span<int> kwp,
            std::span<float> xwp, std::span<float> w1, std::span<float> w2, std::span<float> w3, int kind);

// The waterline edges of the matching-surface components (kind 4): grid edges on their
// four sides lying in z = 0, each with the panel number cmpedg gives it, ends linked as in
// CollectFreeEdges; NWP counts on past MAXWP. OPTION 1 adds midpoints XWPM(2, *), normals
// ANWP(2, *) and lengths DLWP.
void MKWLSEG(const ComponentWorkSet& w, int isym, int maxwp, int& nwp, std::span<int> kwp, std::span<float> xwp,
             std::span<float> xwpm, std::span<float> anwp, std::span<float> dlwp, int option);

// The trace of the quadrilateral QUAD(3, 4) on z = 0 (corners above when z > 1e-10, on
// the plane within 1e-10): CUT tells whether SEG (x, y, 0 of both ends) holds one. None
// when no corner is below, when the two dry corners face each other, or when nothing is
// above and fewer than two corners lie on the plane.
void QuadWaterlineCut(std::span<const float> quad, bool& cut, std::span<float> seg);
// The body's waterline as linked segments: the traces of the gathered panels (vertex
// numbers IPG(4, NPG), 1-based into XVG, taken 1, 4, 3, 2) and of the body component
// cells, and the wet parts of the free edges (IEDGSD, IEDGEL of EDGTAB; IEDGPG(4, NPG));
// segments of horizontal length 1e-5 or less are left out. SEG(3, *): source panel and
// the links at both ends (0 open, -1 on the symmetry plane, else the segment joined);
// PTS(6, *) the ends. NBWL counts on past LIMIT; only what fits is stored and linked.
// GEOMETRY 1 adds midpoints MID(2, *), horizontal normals NRM(2, *) and lengths LEN.
void BodyWaterlineSegments(const ComponentWorkSet& w, int isym, int npg, std::span<const int> ipg,
                           std::span<const float> xvg, std::span<const int> IEDGSD, std::span<const int> IEDGEL,
                           std::span<const int> iedgpg, int limit, int& nbwl, std::span<int> seg,
                           std::span<float> pts, std::span<float> mid, std::span<float> nrm, std::span<float> len,
                           int geometry);

// --- waterline curves ---------------------------------------------------------------------
inline constexpr int MAXWP0 = 500;          // waterline edge segments
inline constexpr int MAXWLPT = MAXWP0 + 1;  // points of a sorted waterline

// Chains the NWP waterline edge segments (KWP(3, *): panel, links at end 1 and 2, 0 free,
// -1 on the symmetry plane; XWP(3, 2, *) the ends) into curves: NWLSEG curves, KWLSEG(2, *)
// their first and last points in XWL(3, *), NWLPT points, KWLPNL the panel of the segment
// leaving each point. Links between two edges of one panel turning by 60 to 120 degrees
// are cut in KWP. A broken chain is reported on the console with the segments (times
// SCALE); more points than the tables (at most MAXWLPT) hold ends the run.
void SRTEDG(int nwp, std::span<int> kwp, std::span<const float> xwp, int& nwlpt, int& nwlseg,
            std::span<int> kwlseg, std::span<float> xwl, std::span<int> kwlpnl, float scale);

// Orders the NWLSEG sorted curves (KWLSEG, XWL of SRTEDG) of one hull into pieces from
// the bow point to the stern point: KWLB(2, 2) their first and last points in XWLB(3, *).
// ISYM 0 gives two pieces, the first on the side of negative y in the frame of origin
// (X0, Y0) and heading (CS, SN); other values one piece (ISYM 1: centre line y = 0).
// Curves are cut where they turn back in x and at the bow and stern points (NWLSEG grows);
// a closed bow curve is renumbered in XWL to start at the bow point. Messages on IUNIT;
// ERR345 #1, and more points or curves than the tables hold, end the run.
void WLCRV(int iunit, int isym, int npt, int& nwlseg, std::span<int> kwlseg, std::span<float> xwl,
           std::span<float> xwlb, std::span<int> kwlb, float x0, float y0, float cs, float sn, float scale);

// The body waterline of several hulls side by side split at its gaps in y into one zone
// per hull (IFSMIX 6, 7: two hulls; 8: three, or the centre hull and one outer hull when
// ISYM is 1), each ordered by WLCRV in the frame of its centre; the pieces of all zones in
// KWLB(2, 6) and XWLB, lowest y first. IFSMIX 5 or less is WLCRV itself. The curves are
// sorted by y in KWLSEG. ERR196, ERR197 and an illegal option end the run.
void WLZONE(int iunit, int isym, int IFSMIX, int npt, int& nwlseg, std::span<int> kwlseg, std::span<float> xwl,
            std::span<float> xwlb, std::span<int> kwlb, float scale);

// The corner index K of the waterline piece P(3, N) for a three-sided layout: the first j
// in 2..N/2 whose pair (j, N + 1 - j) spans the largest rectangle |du (v_j + v_j') / 2|
// in the frame (X0, Y0, CS, SN). K is left as it was when N < 4 or no area is positive.
void WLCORN(std::span<const float> p, int n, int& k, float x0, float y0, float cs, float sn);
// The body waterline segments XWP(3, 2, NWP) turned to run up in y, sorted by the y of
// their second end and split at the gaps in y of at least 1/1000 of their extent into a
// lower group (NA), a group on the centre plane (NB) and an upper group (NC).
void WLYGAP(int isym, int nwp, std::span<float> xwp, int& nA, int& nB, int& nC);

// INSIDE 1 when the point P(x, y) lies inside the waterline of the NWP segments XWP(3, 2, *)
// (their angles at P add up to more than 1 radian either way), with ISYM 1 their mirror
// images in y = 0 counted too; 0 outside and for a point on a segment end.
void PTINWL(std::span<const float> p, int nwp, std::span<const float> xwp, int isym, int& inside);

inline constexpr int MAXPUSHLINE = 128;     // points of a line PUSHOUT moves
inline constexpr int MAXPUSHGATHER = 504;   // waterline points one of its chords gathers
// Moves the N points XYZ(3, N) of a free-surface grid line away from the body (towards
// larger SGN * y) until no waterline segment XWP(3, 2, NWP) lies beyond it: each point is
// raised to the waterline at its x, each chord in turn lifted (shifted or pivoted, whichever
// moves least) past the waterline points beyond it, and the last moved point slid back
// down its chord to the stern. Messages on UNIT; a longer line or a fuller chord than the
// working copies hold ends the run.
void PUSHOUT(int unit, int n, std::span<float> xyz, int nwp, std::span<const float> xwp, float sgn);

// The clearance ratio of the body segments XWP(3, 2, NWP) in the curve CURVE(3, N) shifted
// by D along x and stretched by S in y about CENTRE (x, y, z): the largest fraction of the
// way from the shifted centre to the curve that the body reaches along any ray (1e-6 when
// it reaches none).
void WLCLRN(int n, std::span<const float> curve, int nwp, std::span<const float> xwp, std::span<const float> centre,
            float d, float s, float& ratio);
// OUT = the curve shifted by D, stretched by S and scaled by R about CENTRE (x, y), in z = 0.
void WLXFRM(int n, std::span<const float> curve, std::span<const float> centre, float r, float s, float d,
            std::span<float> out);
// OUT = the curve shrunk onto the body: the shift and stretch of the largest area between
// curve and fit (each point moving in by at least a fifth of its radius), searched on a
// three by three pattern for 20 rounds, scaled by its clearance ratio about the middle of
// the curve's x range on y = 0.
void WLSHRK(int n, std::span<const float> curve, int nwp, std::span<const float> xwp, std::span<float> out);

// --- grid blocks ----------------------------------------------------------------------------
// Fills the interior of the plane block R(3, LD, *) of NI by NJ points from its four edges by
// transfinite interpolation along their arc lengths in x and y; interior z = 0. Blocks
// without interior are left alone; a block larger than its grid ends the run.
void TFIGRD(std::span<float> r, int ni, int nj, int ld, int ld2);

// Smooths the interior of the plane grid X, Y (leading dimension LD, NI by NJ points) by
// Gauss-Seidel sweeps of the elliptic grid equations, in blocks of ten, until no point
// moves more than TOL in a block or MAXIT blocks are done. Control functions P, Q by
// ISMOPT: 0 none, 1 from the boundary point spacing, 2 from the boundary cell ratios,
// other values as they stand. XS, YS, S, T, W are work arrays shaped like X. IERR 1 when
// the last block moved a point farther than the longest initial edge, or left the numbers.
void ELLGRD(std::span<float> x, std::span<float> y, int ni, int nj, int ld, int ld2, int ismopt, int maxit, float tol,
            std::span<float> xs, std::span<float> ys, std::span<float> P, std::span<float> Q, std::span<float> S,
            std::span<float> T, std::span<float> W, int& ierr);
// First, second and mixed differences of X and Y at grid point (I, J): central inside,
// one-sided at the edges, index spacing 1.
void GRDDRV(int i, int j, int ni, int nj, int ld, int ld2, std::span<const float> x, std::span<const float> y,
            float& xxi, float& yxi, float& xeta, float& yeta, float& xxixi, float& yxixi, float& xxieta,
            float& yxieta, float& xetaeta, float& yetaeta);
// Control functions from the boundary point spacing: P on rows 1 and NJ, Q on columns 1 and
// NI, reproducing the boundary's own distribution, then the interior by PQINTP.
void PQSET(std::span<const float> x, std::span<const float> y, int ni, int nj, int ld, int ld2, std::span<float> P,
           std::span<float> Q);
// The interior of P and Q blended from their boundary values along the grid's arc lengths.
void PQINTP(std::span<float> P, std::span<float> Q, int ni, int nj, int ld, int ld2, std::span<const float> x,
            std::span<const float> y);
// The ratios of the cells before (a, c) and after (b, d) the point (I, J) of the grid X, Y in
// the i and j directions as control terms: P = -2 (b - a) / (a + b) with a, b at least
// 0.005, Q = -2 (d - c) / (c + d), both within +-0.666; on a boundary the sizes across it are
// blended from its corner lines by the arc length along it. WORK is not needed.
void SPCRAT(int i, int j, int ni, int nj, int ld, std::span<const float> x, std::span<const float> y, float& P, float& Q,
            std::span<float> work);
// The interior of the field F by transfinite interpolation along the arc-length fractions
// of the grid X, Y (into the work arrays S and T); a row or column of no length counts 1.
void TFISCL(std::span<float> F, int ni, int nj, int ld, int ld2, std::span<const float> x, std::span<const float> y,
            std::span<float> S, std::span<float> T);

// --- the panel listing --------------------------------------------------------------------
// The panel set of step STEP as a listing on UNIT: the step record with the ship's
// position POS(6) (lengths times LSCALE, angles times ASCALE), then per surface (body
// always, the others when they hold panels) its count, column header and five records a
// panel (area and squared diagonal times LSCALE^2, record and neighbours, centroid and
// corners times LSCALE, the normal). VERTEXMODE lists the vertex table XVRT and the
// nine-node panels KQV with their records IPNDATQ instead. Counts past the arrays are
// refused with a message.
void LSTPANL(int unit, int step, std::span<const float> pos, int nbp, int nfp, int ncp, int nmp,
             std::span<const int> ipndat, std::span<const int> nabor, std::span<const float> rcl,
             std::span<const float> antl, std::span<const float> dmax2, std::span<const float> area,
             std::span<const float> rcrnl, bool vertexmode, int nvrt, std::span<const float> xvrt, int nqb, int nqf,
             int nqc, int nqm, std::span<const int> kqv, std::span<const int> ipndatq, float lscale, float ascale);
// The same listing under the panel model generator's name (the second copy RCL2, RCRNL2 is
// passed along and not listed).
void WritePanelGeometry(int iugout, int istep, std::span<const float> bpos, int nbp, int nfp, int ncp, int nmp,
                        std::span<const int> ipndat, std::span<const int> nabor, std::span<const float> rcl,
                        std::span<const float> antl, std::span<const float> dmax2, std::span<const float> area,
                        std::span<const float> rcrnl, std::span<const float> rcl2, std::span<const float> rcrnl2,
                        bool vertexmode, int nvt, std::span<const float> xvw, int nqb, int nqf, int nqc, int nqm,
                        std::span<const int> kqv, std::span<const int> ipndatq, float lscale, float ascale);

// --- nine-node waterline edges and panel utilities ------------------------------------------
// The sides of the NBP nine-node panels (node numbers KQV(9, *), 1-based into XVRT(3, *))
// lying in the waterplane: all three nodes at z > -1e-5, start to end longer than 1e-5 in
// x-y. NWE counts every such side; KWE(5, *) (panel, side, start, middle, end) and
// XWE(3, 3, *) hold the first MAXE of them. A panel past KQV or a node past XVRT is refused
// with a message on the console and nothing is read.
void WLEDG9(int nbp, int maxe, std::span<const int> kqv, std::span<const float> xvrt, int& nwe, std::span<int> kwe,
            std::span<float> xwe);
// The same sides joined end to end by their vertex numbers into NSEG polylines of NPT
// points XPT(3, *) with vertex numbers KVPT, KSEG(2, *) their first and last points. With
// more points than MAXP the counts say how many there are and nothing is joined.
void WLCHN9(int nbp, int maxp, std::span<const int> kqv, std::span<const float> xvrt, int& npt, int& nseg,
            std::span<int> kseg, std::span<float> xpt, std::span<int> kvpt);

inline constexpr int MAXRSMP = 1152;   // values RSMPXY's working storage holds
// " WRN309 - " on UNIT with the number of the N panels whose mean opposite side lengths
// SIDLEN(4, *) differ by more than a factor 10.
void CHKASPR(int unit, int n, std::span<const float> sidlen);
// W(i) 0 for the panels whose component (ipndat(1), 1-based into CODE) has member 2 by
// SPLIT100, else 1; 1 without a component.
void PNLWGT(int n, std::span<const int> ipndat, std::span<const int> code, std::span<float> w);
// The neighbour links of panels FIRST..LAST to higher panels as pen moves between their
// centroids RCL times LSCALE: twice the link count (I5), then per link the two ends in
// 3G13.5 with the pen codes 0.0 and 1.0 (F5.1).
void WRTNAB(int unit, int first, int last, std::span<const int> nabor, std::span<const float> rcl, float lscale);
// MAP(i): the old panel (M of them, IPNDAT_OLD, RCL_OLD) matching new panel i of N: itself
// when A3 is 1 or A1 is 0 or 1; with A2 1 or 2 the last with the same component, station
// and waterline (0 none); itself when N = M; else the one of nearest centroid.
void PNLMAP(int a1, int a2, int a3, int n, std::span<const int> ipndat, std::span<const float> rcl, int m,
            std::span<const int> ipndat_old, std::span<const float> rcl_old, std::span<int> map);
// MAP(i) = i for i = 1..N; the other arguments are not read.
void PNLMAPI(int a1, int a2, int a3, int n, std::span<const int> ipndat, std::span<const float> rcl, int m,
             std::span<const int> ipndat_old, std::span<int> map);
// X and Y, M values each, resampled linearly by index to N values (first and last kept);
// N above MAXRSMP is refused with a message.
void RSMPXY(std::span<float> x, std::span<float> y, int m, int n);

// --- per-step outputs of the panel model ---------------------------------------------------
// The waterline elements of a step: with IFORM 1, or 2 and ISUBOPT 1, the open sides of the
// matching-surface panels (after the body, free-surface and channel panels) as line
// elements, NWP of them (more than MAXWP only counted); zema_wtrl.out on unit 69 every
// |IWTRL| steps (started anew when IWTRL < 0, on step |IWTRL| or with LFIRST, else
// appended); NWP above MAXWP gives ERR167 on IOUT and IERR 1.
void WaterlineElements(int iout, int iform, int isubopt, const PanelCounts& n, int MAXWP, const PanelArrays& pa,
                       int isym, int IWTRL, int istep, bool lfirst, int& nwp, std::span<int> iwp,
                       std::span<float> rwp, std::span<float> mid, std::span<float> nrm, std::span<float> len,
                       int& ierr);
// zema_state.out on unit 69: the step, the dimensional time and every body's position
// (BPOS(6, NBODY), lengths times LSCALE, angles times ASCALE); a failed open writes nothing.
void WriteStateFile(int istep, float time, float lscale, float gscale, float ascale, int nbody,
                    std::span<const float> bpos);

// The nine-node panels of the vertex mode, as the listing shows them.
struct VertexPanels {
    int nqb = 0, nqf = 0, nqc = 0, nqm = 0;
    std::span<const int> kqv, ipndat;
};
// The second copy of a step's panels: every array of the N.ntp panels copied into PA2; when
// the body was cut at the wave (IWAVE 2) the corners of the body and free-surface panels
// go back up onto the incident wave at TIME (earth points from RREF1(:, 1), BPOS(1:3, 1) and
// the yaw of body 1) and their properties follow. RCLB(3, *), ANTB(3, *): each body panel's
// centroid (of the copy) relative to RREF1(:, 1) and its normal, turned back by the relative
// rotation of body 1. With |IFORM| 4 the vertex table XV is copied into XVW instead (the
// body and free-surface vertices moved up with IWAVE 2).
void SecondPanelCopy(int iform, int iwave, const PanelCounts& n, const PanelArrays& pa, PanelArrays& pa2,
                     std::span<const float> xv, std::span<float> xvw, std::span<const float> rref1,
                     std::span<const float> bpos, float time, const StepWave& wave, std::span<float> rclb,
                     std::span<float> antb);
// The step's panels into the geometry output file on IUGOUT when NGOUT(1) > 0 (with IWAVE 2
// only on the steps NGOUT(1) to NGOUT(2) by NGOUT(3)): with LGAPPEND the file FGOUT is opened
// for appending and closed after the step (WRN323 on IOUT when it cannot be); otherwise the
// unit is closed once ISTEP reaches NGOUT(2), and a closed unit takes no more steps.
void WriteGeometryStep(int iout, int iugout, std::span<const int> ngout, bool lgappend, std::string_view FGOUT,
                       int iwave, int istep, std::span<const float> bpos, const PanelCounts& n, const PanelArrays& pa,
                       const PanelArrays& pa2, bool vertexmode, std::span<const float> xvw,
                       const VertexPanels& vq, float lscale, float ascale);

// --- fast panel method grid --------------------------------------------------------------------
inline constexpr int MAXBG = 5000;      // grid points, and cells
inline constexpr int MAXNEAR = 800;     // stored near-field entries per panel
inline constexpr int MAXPFFT = 10000;   // panels the per-panel tables hold

// The options the grid reads (OPTIONS values; markers -1, -1.0 and -69.69 when not given).
struct PfftOptions {
    int NNL = -1, NNW = -1, NND = -1, DEBUG_PFFT = -1;
    float XBGRID = -1.0F, YBGRID = -1.0F, ZBGRID = -1.0F;
    float XBGRIDC = -69.69F, YBGRIDC = -69.69F, ZBGRIDC = -69.69F;
    float DNEAR = -1.0F;
};

// The grid, the cells of the control points and the near-field lists. Allocated by the
// first call that sets a grid up, never for a run that does not.
struct pFFTGridData {
    int nnl = 0, nnw = 0, nnd = 0, nbgrid = 0, ncellbg = 0;
    float xbgrid = 0, ybgrid = 0, zbgrid = 0, xbgridc = 0, ybgridc = 0, zbgridc = 0;
    float xbgrido = 0, ybgrido = 0, zbgrido = 0, dxbgrid = 0, dybgrid = 0, dzbgrid = 0;
    std::vector<float> xbg;        // (3, MAXBG)
    std::vector<int> icellbg;      // (8, MAXBG)
    std::vector<int> pcell;        // (MAXPFFT)
    std::vector<int> num_near;     // (MAXPFFT)
    std::vector<int> near;         // (MAXNEAR, MAXPFFT)
    std::vector<int> near_ref;     // (MAXNEAR, MAXPFFT)
    std::vector<float> rclbg;      // (3, MAXPFFT)
};
pFFTGridData& pfft_grid();
void reset_state();

// Sets the grid up for NP panels with corners RCRNL and control points RCL; IERR 1 after
// a failure (its message on IOUT).
void pFFTSetupGrid(int iout, int isym, int np, std::span<const float> rcrnl, std::span<const float> rcl,
                   float lscale, PfftOptions& opt, int& ierr);
int pFFTGridIndex(int i, int j, int k);

}  // namespace zeview::panelgen
