// geometry.hpp: hull geometry input. Station/waterline components, unstructured
// surfaces (NASTRAN bulk data, CAS meshes), SIMPLE point grids, the clean-up and
// orientation of unstructured surfaces and the completion of half hulls by symmetry.
//
// Conventions shared by every routine here:
//   - counts (NCOMP0, NFENODE, NFEELEM) are separate from the tables, as in the files;
//     a routine never reads or writes a table past its size, whatever the count says;
//   - component, node and element numbers are 1-based values, as in the files;
//   - an element has four corners; a triangle repeats one: (a,b,c,a) from NASTRAN,
//     (a,b,c,c) from CAS. Its normal is N = (P3 - P1) x (P4 - P2), twice the area
//     vector of a flat element, and points into the hull once oriented:
//
//          P4 ------ P3        edge k runs from corner k to corner k+1 (4 -> 1);
//          |  \    / |         exchanging corners 2 and 4 reverses the element.
//          |    \/   |
//          |   /  \  |
//          P1 ------ P2
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "geometry.hpp belongs to zeview_config, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/dims.hpp"

namespace zeview::config {

inline constexpr int MAXGEOCMT = 10;  // comment lines a geometry file keeps
inline constexpr int GEOTEXT = 80;    // a reflected component name is fitted to this with its mark

// ---------------------------------------------------------------------------------------
// Station/waterline components.

// Points of one component: XYZ(i, j, k), coordinate i of station j, waterline k (all
// 1-based). Room for MAXSTA x MAXWL points, taken on the first write.
class ComponentPoints {
public:
    float& operator()(int i, int j, int k) {
        if (xyz_.empty()) xyz_.assign(static_cast<std::size_t>(3) * MAXSTA * MAXWL, 0.0f);
        return xyz_[index(i, j, k)];
    }
    float operator()(int i, int j, int k) const { return xyz_.empty() ? 0.0f : xyz_[index(i, j, k)]; }
    void clear() { xyz_.clear(); }

private:
    static std::size_t index(int i, int j, int k) {
        return static_cast<std::size_t>(i - 1) + 3 * (static_cast<std::size_t>(j - 1) +
                                                      static_cast<std::size_t>(MAXSTA) * (k - 1));
    }
    std::vector<float> xyz_;
};

// The hull as components of KSTA stations by KWL waterlines; all ships share one record,
// ship after ship. Texts are held whole, without trailing blanks.
struct StructuredGeometry {
    int NGEOCMT = 0;                                // comment lines held, 0 to 10
    std::vector<std::string> GEOCMT = std::vector<std::string>(MAXGEOCMT);
    int NCOMP0 = 0;                                 // components held
    std::vector<std::string> CMPNAME;               // name line of each component
    std::vector<int> KSTA;                          // stations, 2 to MAXSTA
    std::vector<int> KWL;                           // waterlines, 2 to MAXWL
    std::vector<ComponentPoints> XYZ;               // points of each component

    explicit StructuredGeometry(int capacity = MAXCMP)
        : CMPNAME(capacity), KSTA(capacity), KWL(capacity), XYZ(capacity) {}
    int capacity() const { return static_cast<int>(CMPNAME.size()); }
};

// The ship geometry of the file being read (the crane keeps a record of its own).
StructuredGeometry& structured_geometry();

// ---------------------------------------------------------------------------------------
// Unstructured surfaces.

using Corners = std::array<int, 4>;   // IFEELEM(1:4, e): node positions; 0 unresolved
using Point3 = std::array<float, 3>;  // XYZFE(1:3, n)

struct UnstructuredGeometry {
    int NFENODE = 0;                                           // nodes
    std::vector<Point3> XYZFE = std::vector<Point3>(MAXFEG);   // node coordinates
    std::vector<int> IDFENODE = std::vector<int>(MAXFEG);      // node ids of the file
    int NFEELEM = 0;                                           // elements
    std::vector<Corners> IFEELEM = std::vector<Corners>(MAXFEG);
    std::vector<int> IDFEELEM = std::vector<int>(MAXFEG);      // element ids of the file
};

UnstructuredGeometry& unstructured_geometry();

// ---------------------------------------------------------------------------------------
// Geometry files.

// Reads a station/waterline geometry file from `inunit` into the slots given (the first
// slot to fill is element 0 of each span). NCOMP0 in: components requested (<= 0: up to
// the end marker or the file end); out: components held. `capacity` is the number of
// slots (the span sizes bound it too). mode 0 no end check; 1 warn when the file goes on
// (WRN144/WRN145); 2 also WRN140 for more than 10 comment lines. status 0 or 1.
// Messages ERR142, ERR143, ERR146, ERR301, ERR302, ERR321, WRN140, WRN144, WRN145.
void RDGEOM(int inunit, int msgunit, int& NGEOCMT, std::span<std::string> GEOCMT,
            std::span<std::string> CMPNAME, int& NCOMP0, int capacity, std::span<int> KWL,
            std::span<int> KSTA, std::span<ComponentPoints> XYZ, int mode, int& status);

// Writes a station/waterline geometry file on `fileunit`, coordinates times `scale`.
// mode 1 first asks on units in/out whether to keep, extend or replace the comments;
// -2 names the components "Component n"; any negative mode writes one empty comment.
void WRTGEOM(int in, int out, int fileunit, int& NGEOCMT, std::span<std::string> GEOCMT,
             std::span<const std::string> CMPNAME, int NCOMP0, std::span<const int> KWL,
             std::span<const int> KSTA, std::span<const ComponentPoints> XYZ, float scale,
             int mode);

// Reads a SIMPLE point-grid file from `fileunit` (copied to the comment-free scratch unit
// 69), appending one component per grid after the NCOMP0 held; grids beyond MAXSTA or
// MAXWL rows are thinned. Messages ERR270, WRN270, WRN271, WRN272, ERR273; status 0/1.
void RDSIMPLE(int msgunit, int fileunit, std::span<std::string> CMPNAME, int& NCOMP0,
              std::span<int> KWL, std::span<int> KSTA, std::span<ComponentPoints> XYZ,
              int& status);

// Reads NASTRAN bulk data (GRID, GRID*, CTRIA3, CTRIA2, CQUAD4) and resolves the corner
// ids to node positions. print 1 writes the summary and WRN449. Messages ERR373, ERR374;
// a corner id without a GRID card is refused (status 1). status 0 or 1.
void RDNASTRAN(int inunit, int msgunit, int& NFENODE, int& NFEELEM, std::span<Corners> IFEELEM,
               std::span<int> IDFENODE, std::span<int> IDFEELEM, std::span<Point3> XYZFE,
               int print, int& status);

// Writes GRID, CTRIA3 and CQUAD4 cards, coordinates times `scale`. idmode 1 writes the ids
// held in IDFENODE/IDFEELEM, any other value sequence numbers.
void WRTNASTRAN(int outunit, int NFENODE, int NFEELEM, std::span<const Corners> IFEELEM,
                std::span<const int> IDFENODE, std::span<const int> IDFEELEM,
                std::span<const Point3> XYZFE, float scale, int idmode);

// Reads a CAS (MORVAIN, SHAPE) mesh: two title lines into GEOCMT(1:2), the counts, the
// nodes and the elements. Messages ERR292, ERR293, ERR294, ERR295; status 0 or 1.
void RDCAS(int inunit, int msgunit, int& NGEOCMT, std::span<std::string> GEOCMT, int& NFENODE,
           int& NFEELEM, std::span<Corners> IFEELEM, std::span<int> IDFEELEM,
           std::span<Point3> XYZFE, int& status);

// Writes a CAS mesh, coordinates times `scale`; triangles with a 0 fourth corner.
void WRTCAS(int outunit, int NGEOCMT, std::span<const std::string> GEOCMT, int NFENODE,
            int NFEELEM, std::span<const Corners> IFEELEM, std::span<const Point3> XYZFE,
            float scale);

// ---------------------------------------------------------------------------------------
// Clean-up, orientation and symmetry of the geometry.

// Merges coincident used nodes (within 1e-6 x reflen) into the lower-numbered one, then
// deletes degenerate, duplicate and zero-area elements. Nodes are never moved or
// renumbered. unit > 0 writes WRN376, WRN377, WRN378 there. Linear in the size of the
// surface apart from sorting.
void FECULL(int unit, int NFENODE, int& NFEELEM, std::span<Corners> IFEELEM,
            std::span<const Point3> XYZFE, float reflen);

// Drops the elements whose first corner is not positive, keeping the order.
void FEPACK(int& NFEELEM, std::span<Corners> IFEELEM, int& ndrop);

// Turns the elements so that their normals point into the hull, by the option UGEOMNORM
// of the OPTIONS module: 0 the file's elements face away from the centreplane, 1 or -1
// from the connectivity, 2 they face outward, 3 inward. unit > 0 writes the option line,
// WRN379 and ERR380; an unknown option then ends the run. A corner outside XYZFE has no
// point: such an element keeps its corners and takes no part in the orientation.
void FENORM(int unit, int NFEELEM, std::span<Corners> IFEELEM, std::span<const Point3> XYZFE,
            int UGEOMNORM);
// The option is passed by the caller (OPTIONS_DATA lives above this library); a length
// such as LENOUT in its place is a mistake that this stops at compile time.
void FENORM(int unit, int NFEELEM, std::span<Corners> IFEELEM, std::span<const Point3> XYZFE,
            float) = delete;

// Deletes the elements of the transom: centroid in the aftmost tenth of the length and
// normal within about 45 degrees of the x axis (|nx| > 0.7). unit > 0 reports the count.
void FETRNSM(int unit, int& NFEELEM, std::span<Corners> IFEELEM, std::span<const Point3> XYZFE);

// Completes half-hull geometry by its mirror image about y = 0: unstructured nodes and
// elements (when SYMINPF(1) is 1) and every component of a flagged geometry file.
// ipanel 1 also copies the panelling inputs and names the twins "<name> (ref)".
// ERR375 and ERR147 when the completed geometry exceeds MAXFEG or MAXCMP (or the tables
// given); that part is then left as it was and status is 1.
void CHKCMP(int unit, int ipanel, int& NCOMP0, std::span<int> KWL, std::span<int> KSTA,
            std::span<ComponentPoints> XYZ, std::span<std::string> CMPNAME, int& NFENODE,
            int& NFEELEM, std::span<Corners> IFEELEM, std::span<Point3> XYZFE,
            std::span<int> KCTYPE0, std::span<int> NEWWL0, std::span<int> KSPWL0,
            std::span<float> SPWL0, std::span<int> NEWST0, std::span<int> KSPST0,
            std::span<float> SPST0, std::span<int> IGFCMP, std::span<const int> SYMINPF,
            std::span<int> ICMPORG, int& status);

// WRN247 when geometry flagged as one half has points on both sides of y = 0.
void CHKSYMINP(int unit, int NCOMP0, std::span<const int> KWL, std::span<const int> KSTA,
               std::span<const ComponentPoints> XYZ, int NFENODE, std::span<const Point3> XYZFE,
               std::span<const int> IGFCMP, std::span<const int> SYMINPF);

}  // namespace zeview::config
