// grid.hpp: the structured-grid library. The in-memory multi-block grid with values at its
// points, the readers and the writer of every structured-grid file type, the node and element
// numbering of a grid, plane and surface cuts of surface grids, index boxes and the
// subdivision of a block, four-corner patches and rotations.
//
// Conventions of the library: a routine returns true on failure and false on success; its
// diagnostics go to every unit of the caller's list of message units (none when the list is
// empty); the caller owns every array and declares its capacity, and nothing here sizes an
// array from a count read in a file. Indices in the arrays' contents are 1-based as in the
// files; the vectors themselves are 0-based.
#pragma once
#ifndef ZEVIEW_SEES_GRID
#error "grid.hpp belongs to zeview_grid, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::grid {

using UnitList = std::span<const int>;

// The capacities a caller declares for a grid (all at least 0).
struct GridCapacity {
    int dB = 1;                     // blocks
    int dU = 0;                     // integer variables (rows of ValuesU)
    int dV = 3;                     // real variables (rows of Values4/Values8, entries of VarNames)
    int dIJKMi = 0;                 // points of ValuesU
    int dIJKMs = 0;                 // points of Values4
    int dIJKMd = 0;                 // points of Values8
    int dR4 = 0, dR8 = 0, dI4 = 0;  // additional values per block
    int dCH = 0;                    // heading texts per block (pelto)
};

// A multi-block structured grid with values at its points. Block b holds
// nI(b)*nJ(b)*nK(b)*nM(b) points, i fastest, then j, k and the time level m; the points of all
// blocks form one sequence, block 1 first. Value v of point p is Values8[(v-1) + (p-1)*dV]
// (Values4 likewise): the variables of one point are contiguous. At most one of k and m is
// used in a grid (nK_XOR_nM). The arrays are sized once from the capacities.
struct MultiBlockGrid {
    MultiBlockGrid() = default;
    explicit MultiBlockGrid(const GridCapacity& c);

    GridCapacity cap;
    int nB = 0;
    std::vector<int> nI, nJ, nK, nM;  // dB each
    std::string Title;
    std::vector<std::string> VarNames;    // dV
    std::vector<std::string> BlockNames;  // dB
    int nR4 = 0, nR8 = 0, nI4 = 0, nBCH = 0;
    std::vector<float> AddData4;             // dR4 x dB
    std::vector<double> AddData8;            // dR8 x dB
    std::vector<int> AddDataI;               // dI4 x dB
    std::vector<std::string> BlockCH;        // dCH x dB; the pelto file's heading lines
    std::vector<int> ValuesU;                // dU x dIJKMi
    std::vector<float> Values4;              // dV x dIJKMs
    std::vector<double> Values8;             // dV x dIJKMd
    int nU = 0;                              // integer variables (0 or 1)
    int nV = 0;                              // real variables
    bool LogDouble = true;                   // the values are in Values8, else Values4
    int nIJKMi = 0, nIJKMs = 0, nIJKMd = 0;  // points held

    // Points of block b (1-based) and of the blocks before it, in 64 bits.
    long long block_points(int b) const;
    long long points_before(int b) const;
    // Value v of point p of the array in use (0 outside the capacity).
    double value(int v, long long p) const;
};

// ---------------------------------------------------------------------------------------
// Point index and block kinds.

// Index of (i, j, k, m) in a block: i + nI(j-1) + nI nJ(k-1) + nI nJ nK(m-1); 0 when nI < 1,
// i when nJ < 1, without the k and m terms when nK < 1, without m when nM < 1.
int n_ijkm(int i, int j, int k, int m, int nI, int nJ, int nK, int nM);
// Loop bounds over 1..n, forwards or backwards.
void SweepBounds(bool Reverse, int n, int& first, int& last, int& step);
// Whether the blocks use k or m (never both, never mixed); nTx, nTm the largest and smallest
// number of time steps. True, with its report, when the sizes break the rule.
bool nK_XOR_nM(UnitList units, std::string_view FileType, std::string_view FileName, int nB, std::span<const int> nI,
               std::span<const int> nJ, std::span<const int> nK, std::span<const int> nM, bool& UsesK, int& nTx,
               int& nTm);

// ---------------------------------------------------------------------------------------
// File type parsers (shared by the readers and the writer).

// "grid:sol" into the grid name (FileName) and the solution name (FileName2), which takes the
// grid's directory when it has none of its own.
bool SplitCoordSolFileName(UnitList units, int& ErrCount, std::string& FileName, std::string_view FileType,
                           std::string& FileName2, int& ErrCode);
// The parameter field of an s type: "fsp3d_A7;A8;A6;nA[_schema]_prec".
struct SFamilyField {
    int iInt = 0, nVg = 0, nVs = 0, nAs = 0;
    bool R8 = false, SP = false;
    std::string Schema;  // one letter per additional value: r, R or i
};
bool Read_nV_nR48_SD(UnitList units, int& ErrCount, std::string_view FileType, std::string& FileTypeLc, SFamilyField& f,
                     int& nV, int& nI4, int& nR4, int& nR8, int& ErrCode);
// The parameter field of a g or gsimple type: "name_nV[_prec]".
bool Read_nV_SD(std::string& FileTypeLc, int& nV, bool& R8, bool& SP);
// Moves variable #1 to position #2 in every point, from the field ";#1;#2;" of the type text.
bool ReadGridStructVSearVarRearr(UnitList units, bool R8, std::string_view FileTypeLc, int dV, int nV, int nIJKMs,
                                 int nIJKMd, std::span<float> Q4, std::span<double> Q8, int& ErrCount);

// ---------------------------------------------------------------------------------------
// Readers.

// What a read reports besides its result.
struct ReadStatus {
    int ErrCode = 0;                 // 0 or the code of the failure; 1..111111 for exceeded dimensions
    int AddDimCode = 0;              // exceeded additional-value dimensions
    std::array<bool, 6> DimFlags{};  // dB, dV, dIJKMs, dIJKMd, dU, dIJKMi
    std::array<bool, 4> AddFlags{};  // dR4, dR8, dI4, dCH
};

// Reads a grid of any file type into `g` (capacities as declared in g.cap). PrecReq < 0: only
// single-precision types; > 0: only double. True on failure (messages on the units).
bool ReadGridStructV(UnitList units, int IU, std::string_view FileName, std::string_view FileType, int PrecReq,
                     bool Verbose, MultiBlockGrid& g, ReadStatus& st);
bool ReadGridStructD1(UnitList units, int IU, std::string_view FileName, std::string_view FileType, bool Verbose,
                      MultiBlockGrid& g, ReadStatus& st);
bool ReadGridStructD2(UnitList units, int IU, std::string_view FileName, std::string_view FileType, bool Verbose,
                      MultiBlockGrid& g, ReadStatus& st);

// The pelto data file, variable-array layout with the time steps of a cell one after the other
// (the layout the grid reader uses). CountPass reads every record into point 1 and returns the
// counts; the data pass stores point p at Q(.., p).
struct PeltoRead {
    // In: the summary after a counting pass (0 none, > 0 "In-Data ", < 0 "Out-Data"), the
    // number of the value that holds the time (> 0: the steps' times are checked), the header
    // alone (the file is left open at the first data record), the tolerance of the time checks.
    int MsgFlag = 0, i_Check_Time_Step = 0;
    bool HeadOnly = false;
    double dtTol = 0.0;
    // The layouts: FourArrays, four values a record into the four arrays A4s (single) or A8s
    // (double) in place of V4/V8; TimePnts, the steps along a time dimension of DimT places
    // (V(1:nV, t, q) of V(DimV, DimT, *), or A(t, q) of A(DimT, *)), else DimT must be 1 and the
    // steps of a cell follow one another.
    bool FourArrays = false, TimePnts = false;
    int DimT = 1;
    std::array<std::span<float>, 4> A4s{};
    std::array<std::span<double>, 4> A8s{};
    double dt = 0.0;  // out: the time step, with the time checks on
    int nV = 0, nT = 0, nHead = 0, nCells = 0, nPts = 0, nTime = 0;
    std::vector<int> nIcell, nJcell;  // cells (DimCells)
    std::vector<std::string> Head;    // heading lines (DimHead)
    bool ErrCells = false, ErrVars = false, ErrHead = false;
    std::string ErrClass;
};
bool ReadDataPelto(UnitList units, int Unit, bool Formatted, bool R8, bool CountPass, int DimHead, int DimV,
                   int DimCells, int DimPs, int DimPd, std::string_view FileData, PeltoRead& r, std::span<float> V4,
                   std::span<double> V8, int& nErr);

// The first pelto reader: an optional "!topo nCells nIcell nJcell" heading line, then time
// steps of one record (time and three values) per point of every cell, the steps a constant
// dt apart (within max(dtTol, 1e-8)) and every record of a step at one time. Value k of
// point p at step s goes to Rec[k](s, p) (SepArrays) or Recs(k, s, p), dT steps at most.
// HeadOnly: the heading alone (the file left open after it); ScanOnly: every step read into
// slot (1, 1), then the counts written ("In-Data " or "Out-Data" by InData). ErrFlag -1,
// silently, for more cells than dB. True, with the report and its error class, on failure.
bool ReadDataPelto_V1(UnitList units, int Unit, bool HeadOnly, bool ScanOnly, bool InData, bool SepArrays, int dB,
                      int dT, double dtTol, std::string_view FileData, int& nCells, std::span<int> nI,
                      std::span<int> nJ, int& nPoints, double& dt, int& nT, std::array<std::span<double>, 4> Rec,
                      std::span<double> Recs, int& ErrFlag, int& nErr, int& nWarn, int& nComm,
                      std::string_view LineTxt);

// The older reader of coordinates only (fp3d, up3d, fgrd, ugrd, fzema). XYZ(1..3, p) of every
// node into XYZs (single) or XYZd (double). Status 1 blocks above dB, 2 nodes above DijkD,
// 3 nodes above DijkS.
bool ReadGridStruct(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int DijkS,
                    int DijkD, int& nB, std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<float> XYZs,
                    std::span<double> XYZd, int& Status);
bool ReadGridStruct1(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int Dijk,
                     int& nB, std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<float> XYZ,
                     int& Status);
bool ReadGridStruct2(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int Dijk,
                     int& nB, std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<double> XYZ,
                     int& Status);

// ---------------------------------------------------------------------------------------
// Writer.

// Writes `g` as FileType (nV < 1 takes the type's default; LogDouble set by the keyword except
// for pelto). PrecOnly < 0: the caller holds single precision only, > 0 double only.
bool WriteGridStructV(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int PrecOnly,
                      MultiBlockGrid& g, int& ErrCode);
// The point records (and the TEVRA topology records) of the pelto, TEVRA and vindel types on
// `Unit`, open on the file.
bool WriteGridStructT(UnitList units, int Unit, std::string_view FileType, std::string_view FileName, bool LogDouble,
                      bool Formatted, const MultiBlockGrid& g, int nTm, int nV, long long nPassed, long long& nWritten,
                      int& ErrCode);

// ---------------------------------------------------------------------------------------
// Node and element numbering.

// Elements of a grid: a node is the first corner of an element when each of its i, j, k is
// below its size (or the size is 1). EleIJKMB holds 5 entries per element (block, two in-plane
// indices, k, m); NodeEle per node its element or -1.
bool GridStructNodeEle(UnitList units, bool Verbose, std::string_view FileName, std::string_view FileType, int nB,
                       std::span<const int> nI, std::span<const int> nJ, std::span<const int> nK,
                       std::span<const int> nM, int nIJKM, std::span<int> EleIJKMB, std::span<int> NodeEle,
                       std::span<int> NodeOff, std::span<int> EleOff, int& ErrCode);

// ---------------------------------------------------------------------------------------
// Plane and surface cuts of surface grids X(i, j, b) = X[(i-1) + (j-1)dI + (b-1)dI dJ].

struct SurfaceGrid {
    std::span<double> X, Y, Z;    // dI x dJ x dB each
    std::span<const int> nI, nJ;  // dB each
    int nB = 0, dI = 0, dJ = 0, dB = 0;
};
// The plane: exactly one of a, b, c above eps selects x = d, y = d or z = d.
struct CutPlane {
    double a = 0, b = 0, c = 0, d = 0;
};

struct PlaneCut {
    std::vector<double> xP, yP, zP;  // capacity dP
    std::vector<int> iP, jP;         // nearest node of each point (collection order)
    std::vector<int> pi, pe;         // first and last point of each block
    int nP = 0;
    int status = 0;
};
// Cuts the grid with the plane; with `ordered` the points are chained into one curve.
void PlaneInt(int io, int io2, bool ordered, SurfaceGrid g, CutPlane p, double eps, double tol, int dP, PlaneCut& out);

struct SurfaceCut {
    std::vector<double> xP, yP, zP;
    std::vector<int> pi, pe, nPc;  // per line after joining
    std::vector<int> iE, jE;       // the cut edge of each point (2 dP)
    int nP = 0, nL = 0;
    int status = 0;
};
// The later cut: curves traced cell by cell, joined into lines within LrgR, closed when their
// ends meet at neighbouring nodes. nV (the cutting surface's blocks) must be 0.
void SurfInt(int io, int io2, bool ordered, SurfaceGrid g, int nV, CutPlane p, double& LrgR, double eps, double tol,
             int dP, SurfaceCut& out);

// ---------------------------------------------------------------------------------------
// Index boxes.

bool OverlapIJK(bool check, int i1, int j1, int k1, int i2, int j2, int k2, int u1, int v1, int w1, int u2, int v2,
                int w2);
bool OverlapIJKChecked(bool check, int i1, int j1, int k1, int i2, int j2, int k2, int u1, int v1, int w1, int u2,
                       int v2, int w2);
bool NodeJoinRefused(int dI, int dJ, int nI, int nJ, int nK, int u, int v, int w, int i, int j, int k, double tol,
                     std::span<const int> Mass, std::span<const double> S);
struct IndexBoxes {
    std::vector<int> i1, j1, k1, ie, je, ke;  // capacity dC
    int nC = 0;
};
bool SubDivGridByScalarR(UnitList units, int dI, int dJ, int nI, int nJ, int nK, double relTol,
                         std::span<const double> S, int dC, IndexBoxes& boxes, std::span<int> Mass);
bool GridBoundaryNodes(int nRows, int nCols, int& last, int& n, std::span<int> list);

// ---------------------------------------------------------------------------------------
// Four-corner patches, rotations, plane geometry.

bool FourCornerGrid(UnitList units, int& errCount, int nI1, int nJ1, std::span<const double> corners,
                    std::span<const int, 4> corner, int nN, std::span<double> xyz, std::span<double> x,
                    std::span<double> y, std::span<double> z, std::string& cls);
// Nodes X(i, j, k, b) = X[(i-1) + (j-1)mI + (k-1)mI mJ + (b-1)mI mJ mK].
bool RotateGrids(int iu, int axis, double angle, std::span<double> X, std::span<double> Y, std::span<double> Z, int mI,
                 int mJ, int mK, int mB, std::span<const int> nI, std::span<const int> nJ, std::span<const int> nK,
                 int nB, double x0, double y0, double z0);
bool Rot_Dir(int iu, int axis, double angle, double x, double y, double z, double& xr, double& yr, double& zr);
double AreaTri2D(std::span<const double, 2> p1, std::span<const double, 2> p2, std::span<const double, 2> p3);
double PolarAngleXY(double y, double x);

// ---------------------------------------------------------------------------------------
// The grid manipulation tool: a command file of option lines, each carried out on `g` at
// once, Save lines writing the grid as it then is.

// What the tool is given besides the grid.
struct GridManRequest {
    bool ReportON = false;  // the steps print their progress reports
    int io5 = 0;            // the command file's unit
    int io6 = 0;            // the unit Save writes on
    int io7 = 0;            // a third unit, checked only
    int nSkip = 0;          // records skipped at the head of the command file
    int FlagType_N = 19;
    std::vector<bool> FlagType_OK;  // FlagType_N entries: option k (1-based) may be used
    bool FlagType_ALL = false;      // every option may be used (FlagType_OK set true)
    std::string InpFile;
    std::string UserFlag0;  // the caller's own keyword; blank: none
    // Declared sizes of the work arrays; each must hold max(10, 2 nB, nV) entries.
    int dvaluesc = 0, dvaluesi = 0, dvaluesl = 0, dvalues4 = 0, dvalues8 = 0;
};
struct GridManResult {
    int nBo = 0, nUo = 0, nVo = 0;
    int FlagType_DIM = 0;
    std::vector<bool> FlagType_READ;  // FlagType_N entries: option k was read
    bool UserFlag0_READ = false;      // the last option line was the user flag
    int ErrCode = 0;
};
// True when the run stopped on an error (reported on the units, nErr raised).
bool GridManipulation(UnitList units, GridManRequest& rq, MultiBlockGrid& g, GridManResult& out, int& nErr);
// A window k1..k2 by dk fitted into 1..n (k2 <= 0 counts back from n; a step longer than the
// window keeps its first index). A window that cannot be fitted ends the run.
void GridManIJK(int n, int& k1, int& k2, int& dk);
// Drops the blocks of a list of block numbers (a number of 0 or below ends a range started by
// the number before it; 0 as an end is nB). True, with its report, on a malformed list.
bool GridManInpBlocks(UnitList units, std::string_view InpFlag, int nB, int dBmax, int nInp,
                      std::span<const int> InpBlock, std::vector<bool>& OutBlockFlag, int& nErr);

// One block's values as the array A(nVx, nI, nJ, nK, nM') from the block's first value (nM'
// = max(nM, 1)), in the precision LogDouble chooses, re-ordered through the work array of that
// precision (its first dvalues entries) when the block fits, else through a numbered
// temporary file on Unit. GridManSwap: the command (ij, jk, ik, jki, kij, ijmk, jkmi or their
// mirror forms, any case; blank does nothing) names the old directions in their new order,
// and the extents are updated (nM only by ijmk and jkmi). GridManInv: Case 1, 2, 3 reverses
// i, j or k (0 does nothing). True, with the report, on failure.
bool GridManSwap(UnitList units, std::string_view Case, int Unit, bool LogDouble, int nVx, int& nI, int& nJ, int& nK,
                 int& nM, std::span<double> V8, std::span<float> V4, int& nErr, int dvalues4, std::span<float> values4,
                 int dvalues8, std::span<double> values8);
bool GridManInv(UnitList units, int Case, int Unit, bool LogDouble, int nVx, int nI, int nJ, int nK, int nM,
                std::span<double> V8, std::span<float> V4, int& nErr, int dvalues4, std::span<float> values4,
                int dvalues8, std::span<double> values8);
// Exchanges k and m ("ijmk") of block b1 of a grid whose blocks do not all have nM = 1: the
// extents nIx, nJx, nK2 (b1 = b2) or nK1, and nM(b1) (UseBlockNM) or nMx; only the values
// move, the caller keeps its own counts.
bool GridManSwapKM_b1b2(UnitList units, int dV, bool UseBlockNM, int b1, int b2, int Unit, bool LogDouble, int nK1,
                        int nK2, int& nIx, int& nJx, int nMx, int nB, std::span<const int> nI, std::span<const int> nJ,
                        std::span<const int> nK, std::span<const int> nM, std::span<double> Values8,
                        std::span<float> Values4, int& nErr, int dvalues4, std::span<float> values4, int dvalues8,
                        std::span<double> values8);

// Two blocks (or one block twice) with a face each (Case 1..6: i = 1, i = nI, j = 1, j = nJ,
// k = 1, k = nK) put in slab order along their joining directions, their faces tested for
// contact within eps (below -1e-13 no test) in every allowed orientation of grid 2, grid 2
// turned to the one found, the counts set to the slab layout and the joining style applied
// (0 none, 1 face 1 onto 2, 2 face 2 onto 1, 3 the average). The values go through the work
// array of the precision when both blocks fit, else a numbered temporary file on Unit.
struct JoinFaces {
    bool TmpOpen = false;
    std::string TmpName;
    int nSlab1 = 0, nSlab2 = 0, nIa = 0, nJa = 0, nSlab12 = 0, nMmin = 0;
};
bool GridManJoin(UnitList units, int Unit, bool LogDouble, double eps, bool DelTmp, int JnStyle, int Case1, int dV1,
                 int nV1, int& nI1, int& nJ1, int& nK1, int& nM1, int Case2, int dV2, int nV2, int& nI2, int& nJ2,
                 int& nK2, int& nM2, std::span<double> Values8_1, std::span<float> Values4_1,
                 std::span<double> Values8_2, std::span<float> Values4_2, JoinFaces& out, int& nErr, int dvalues4,
                 std::span<float> values4, int dvalues8, std::span<double> values8);

// ---------------------------------------------------------------------------------------
// Triangles of grid nodes around a point, without the grid's cells.

// The search state the caller keeps between calls: nStart 1 or less, no node taken; 2, a first
// node (the triangle may still be collapsed); 3 and 4, a proper triangle accepted with the
// tight tolerance. RadMax the distance of the farthest vertex from the point.
template <class Real>
struct DisTriState {
    int nStart = 0;
    Real RadMax = 0, RelInRoot = 0, RelOutRoot = 0;
    std::array<Real, 3> ww{};
    std::array<int, 3> nTri{};
    std::array<Real, 3> XTri{}, YTri{}, ZTri{};
};
// Offers node iNode to the triangle around P: it replaces a vertex when the triangle then still
// holds P (within 1 + Tol2 until a proper triangle is found, Tol2 after) and lies nearer to P
// than that vertex. True when the node was taken; Found when the triangle then holds P with
// weights summing to more than Tol1. The single-precision form works in double on values
// rounded to 12 digits.
bool DisTriFastR8(DisTriState<double>& s, double Tol1, double Tol2, double& Scale, double Px, double Py, double Pz,
                  int iNode, double XNode, double YNode, double ZNode, bool& Found);
bool DisTriFastR4(DisTriState<float>& s, float Tol1, float Tol2, float& Scale, float Px, float Py, float Pz, int iNode,
                  float XNode, float YNode, float ZNode, bool& Found);
// Every node of a structured grid (X, Y, Z of dI x dJ, or packed XYZ of 3 x sI x sJ, i fastest)
// offered in storage order to DisTriFastR4; when none gives a triangle holding P, the math
// library's cluster search over the nodes within Scale gives a first one, which its cluster
// (farthest first) then refines. Found tells whether a triangle holds P (iTri, jTri, nTri,
// XTri, YTri, ZTri, ww its corners and weights; all zero when none). True only when the
// cluster search refused its arguments (reported on the units).
bool DisTriUnstructR4(UnitList units, bool Progress, float Tol1, float Tol2, float Scale, float Px, float Py, float Pz,
                      int dC, int dI, int dJ, int sI, int sJ, int nI, int nJ, bool Packed, std::span<const float> X,
                      std::span<const float> Y, std::span<const float> Z, std::span<const float> XYZ,
                      float& RelInRoot, float& RelOutRoot, std::span<int, 3> iTri, std::span<int, 3> jTri,
                      std::span<int, 3> nTri, std::span<float, 3> XTri, std::span<float, 3> YTri,
                      std::span<float, 3> ZTri, std::span<float, 3> ww, bool& Found, int& nClust,
                      std::span<int> ClustTab, std::span<float> ClustD2);
// (i, j, k) of the linear point number n = i + (j-1) nI + (k-1) nI nJ, and back (0 when
// nI < 1, i when nJ < 1, no k term when nK < 1).
void ijk_n(int n, int nI, int nJ, int& i, int& j, int& k);
int n_ijk(int i, int j, int k, int nI, int nJ, int nK);

// ---------------------------------------------------------------------------------------
// Point lists and markers.

// One block's points (x, y, z each, i fastest) re-ordered by the first two characters of
// Swch: index exchange "ij", "ik", "jk" (an index written in lower case is also reversed),
// inversion "-i", "-j", "-k", or coordinate exchange "xy", "xz", "yz". g (3 x the block's
// points) is left holding the old order. True, with its report, on a bad option or too few
// points of room (dw).
bool SwitchGrid_R8(UnitList units, std::string_view Swch, int& nI, int& nJ, int& nK, int dw, std::span<double> w,
                   std::span<double> g);
// The 24 points of a thick-point marker of the given style about (X0, Y0, Z0), a surface of
// nPtI x nPtJ points; written to OutUnit (list-directed; unformatted on -OutUnit; none for 0)
// with Value after each point when Value > -1e20. True, with a message on unit 6, for a blank
// or unknown style.
bool GenThickPnt24(int OutUnit, bool GridOrder, std::string_view Style, double Size, double X0, double Y0, double Z0,
                   double Value, int& nPtI, int& nPtJ, std::span<double, 72> Pnt);

}  // namespace zeview::grid
