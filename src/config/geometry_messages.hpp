// geometry_messages.hpp: every numbered message of the geometry input, its clean-up and
// its symmetry completion, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "geometry_messages.hpp belongs to zeview_config, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::config::msg {

// --- station/waterline geometry file ----------------------------------------------------
inline constexpr std::string_view ERR321 =
    "(1x,'ERR321 - NCOMP0 > MAXCMP - file read will be incomplete')";
// Written by RDGEOM in mode 2 when the file holds more than the MAXGEOCMT of 10 comment lines. The
// '/' starts a new output line, and the 1x plus nine blanks indent it under the text that follows
// the message number.
inline constexpr std::string_view WRN140 =
    "(1x,'WRN140 - Only 10 comment lines saved from geometry data file'/"
    "1x,'         Additional lines will be missing from subsequent geometry file output')";
// ERR142 fills three six-column integer fields: the surface number, its count and the limit it
// passed. The _STA and _WL forms differ only in naming stations or waterlines.
inline constexpr std::string_view ERR142_STA =
    "(1x,'ERR142 - Surface',i6,' has too many stations:'/1x,'         KSTA=',i6,' while MAXSTA=',i6)";
inline constexpr std::string_view ERR142_WL =
    "(1x,'ERR142 - Surface',i6,' has too many waterlines:'/1x,'         KWL=',i6,' while MAXWL=',i6)";
// ERR143 takes only the surface number and the offending count; unlike ERR142 it prints no limit.
inline constexpr std::string_view ERR143_STA =
    "(1x,'ERR143 - Surface',i6,' has illegal number of stations:'/1x,'         KSTA=',i6)";
inline constexpr std::string_view ERR143_WL =
    "(1x,'ERR143 - Surface',i6,' has illegal number of waterlines:'/1x,'         KWL=',i6)";
inline constexpr std::string_view ERR301 = "(1x,'ERR301 - Error reading input geometry data')";
inline constexpr std::string_view ERR302 =
    "(1x,'ERR302 - Unexpected end of data while reading input geometry data')";
// Takes the NCOMP0 that RDGEOM was asked for. It only arises when that request is positive, since
// a request of zero or less reads up to the end marker or the file end.
inline constexpr std::string_view ERR146 =
    "(1x,'ERR146 - The end of the geometry file was found before NCOMP0=',i6/"
    "1x,'         surfaces could be read')";
// WRN144 and WRN145 come from RDGEOM in mode 1 or 2 when data follows the last component read.
// WRN144 covers the case where the requested NCOMP0 was met; WRN145 covers the case where the
// slots ran out first.
inline constexpr std::string_view WRN144 =
    "(1x,'WRN144 - NCOMP0=',i6,' surfaces were read from the geometry'/"
    "1x,'         file WITHOUT finding the file end.'/"
    "1x,'         NCOMP0 might be too small for the problem')";
inline constexpr std::string_view WRN145 =
    "(1x,'WRN145 - MAXCMP=',i6,' surfaces were read from the geometry'/"
    "1x,'         file WITHOUT finding the file end.'/"
    "1x,'         MAXCMP might be too small for the problem')";

// --- SIMPLE point grids -------------------------------------------------------------------
inline constexpr std::string_view ERR270_READ =
    "(1x,'ERR270 - Error reading surface dimensions from SIMPLE file'/1x,'         File read aborted')";
// The _READ form is for dimensions that could not be read, and the _DIMS form for dimensions that
// were read but are illegal; both end the SIMPLE read.
inline constexpr std::string_view ERR270_DIMS =
    "(1x,'ERR270 - Illegal surface dimensions in SIMPLE file;'/1x,'         File read aborted')";
inline constexpr std::string_view WRN271 = "(1x,'WRN271 - Too many surfaces in SIMPLE file')";
// RDSIMPLE thins a grid with more than MAXSTA or MAXWL rows rather than refusing it; this warning
// tells the user that rows or columns were dropped.
inline constexpr std::string_view WRN272 =
    "(1x,'WRN272 - Surface too big in SIMPLE file; intermediate rows/columns skipped')";
inline constexpr std::string_view WRN270 = "(1x,'WRN270 - Error reading SIMPLE geometry file')";
inline constexpr std::string_view ERR273 = "(1x,'ERR273 - No surface(s) read from SIMPLE file')";
// Lays out two texts, tabs to column 50 for a colon, then the two grid dimensions in four-column
// fields.
inline constexpr std::string_view SIMPLE_SURFACE = "(a,a,t50,':',i4,' x',i4)";

// --- NASTRAN bulk data --------------------------------------------------------------------
inline constexpr std::string_view ERR373 = "(1x,'ERR373 - Error reading NASTRAN geometry file')";
// A single MAXFEG bounds both counts, because XYZFE, IFEELEM and the id tables are all sized
// MAXFEG.
inline constexpr std::string_view ERR374 =
    "(1x,'ERR374 - Too many NASTRAN nodes or elements:'/1x,'         MAXFEG=',i6)";
// RDNASTRAN writes this only when print is 1. The element goes on the first line and the
// unresolved node index on the second.
inline constexpr std::string_view WRN449 =
    "(1x,'WRN449 - element ',i6/1x,' has unspecified node index',i6)";
// Not among the file's own messages: a corner that names no node is refused here, so
// that the clean-up never meets a corner without a point.
inline constexpr std::string_view ERR_UNRESOLVED =
    "(1x,'ERR??? - ',i6,' element corner(s) name node ids without a GRID card')";
// Five-column fields hold the node count, the triangles, the quadrilaterals and the total
// elements, in that order.
inline constexpr std::string_view NASTRAN_SUMMARY =
    "(1x,'Finite Element Surface Element file contains:'/"
    "i5,1x,'Node points'/"
    "i5,1x,'Triangular    surface elements'/"
    "i5,1x,'Quadrilateral surface elements'/"
    "i5,1x,'Total         surface elements')";

// --- CAS meshes ---------------------------------------------------------------------------
inline constexpr std::string_view ERR292 = "(1x,'ERR292 - Error reading CAS geometry file')";
// Both counts are printed even when only one of them is invalid.
inline constexpr std::string_view ERR293 =
    "(1x,'ERR293 - Invalid number of nodes or elements specified in CAS geometry file'/"
    "1x,'         NNODE=',i6/1x,'         NELEM=',i6)";
// The two counts are shown against the one MAXFEG limit that bounds each of them.
inline constexpr std::string_view ERR294 =
    "(1x,'ERR294 - Too many CAS nodes or elements:'/1x,'         NNODE =',i6/"
    "1x,'         NELEM =',i6/1x,'         MAXFEG=',i6)";
// Every ERR295 form starts with the bad index, the corner position within the element and the
// element number. A 0 may fill a later corner, as in a triangle written with a 0 fourth corner,
// but never the first.
inline constexpr std::string_view ERR295_FIRST =
    "(1x,'ERR295 - Invalid index (',i6,') for node',i6,' of element',i6,' in CAS geometry file'/"
    "1x,'         Initial vertex index cannot be 0')";
// Adds a fourth integer, the largest index allowed.
inline constexpr std::string_view ERR295_RANGE =
    "(1x,'ERR295 - Invalid index (',i6,') for node',i6,' of element',i6,' in CAS geometry file'/"
    "1x,'         Index must be between 0 and',i6)";
inline constexpr std::string_view ERR295_POINT =
    "(1x,'ERR295 - Invalid index (',i6,') for node',i6,' of element',i6,' in CAS geometry file'/"
    "1x,'         Point/line elements not allowed')";

// --- clean-up -------------------------------------------------------------------------------
inline constexpr std::string_view FECULL_TITLE =
    "(/1x,'FECULL - Checking unstructured surface geometry')";
// An eight-column field, wider than the six used for element counts.
inline constexpr std::string_view WRN376 =
    "(1x,'WRN376',i8,' node point(s) in unstructured geometry are duplicates')";
inline constexpr std::string_view WRN377_DEGENERATE = "(1x,'WRN377 - Degenerate surface element :')";
inline constexpr std::string_view WRN377_DUPLICATE = "(1x,'WRN377 - Duplicate surface element :')";
inline constexpr std::string_view WRN378_DEGENERATE = "(1x,'WRN378 - Degenerate surface element :')";
// Five six-column integers per line; PAIR_LINE sets two such groups side by side, ten blanks
// apart.
inline constexpr std::string_view ELEMENT_LINE = "(1x,5i6)";
inline constexpr std::string_view PAIR_LINE = "(1x,5i6,10x,5i6)";
inline constexpr std::string_view WRN377_DEGENERATE_COUNT =
    "(1x,'WRN377 -',i6,' degenerate surface element(s) deleted')";
inline constexpr std::string_view WRN377_DUPLICATE_COUNT =
    "(1x,'WRN377 -',i6,' duplicate surface element(s) deleted')";
inline constexpr std::string_view WRN378_COUNT =
    "(1x,'WRN378 -',i6,' degenerate surface element(s) deleted')";
// FECULL merges coincident nodes into the lower-numbered one before it lists elements, so the
// listed corners can differ from the file's own numbers.
inline constexpr std::string_view MERGE_NOTE =
    "(1x,'         Note that the vertices listed above are values after duplicate'/"
    "1x,'         node points have been rationalized')";

// --- orientation and transom --------------------------------------------------------------
inline constexpr std::string_view FENORM_TITLE =
    "(1x,'FENORM - Setting normals for unstructured surface geometry...')";
// One of these lines echoes the chosen UGEOMNORM when FENORM is given a unit above 0.
inline constexpr std::string_view UGEOMNORM_0 =
    "(3x,'UGEOMNORM=0: Assuming elements face away from the centerplane')";
inline constexpr std::string_view UGEOMNORM_1 =
    "(3x,'UGEOMNORM=1: Determining element normal directions automatically by'/"
    "3x,'  analyzing the element-to-element connectivity')";
inline constexpr std::string_view UGEOMNORM_2 = "(3x,'UGEOMNORM=2: Assuming element normals are outward')";
inline constexpr std::string_view UGEOMNORM_3 = "(3x,'UGEOMNORM=3: Assuming element normals are inward')";
// Written for an option outside those listed, with the value in five columns. The header states
// that the run then ends.
inline constexpr std::string_view UGEOMNORM_BAD = "(1x,'LOGIC ERROR - unsupported UGEOMNORM=',i5)";
inline constexpr std::string_view WRN379 =
    "(1x,'WRN379 - Discontinuous topology in unstructured surface geometry'/"
    "1x,'         Normals will be estimated based on partial surface topology.'/"
    "1x,'         Check resulting normals carefully.')";
// Unlike WRN379, this gives up on the connectivity and checks each element on its own.
inline constexpr std::string_view ERR380 =
    "(1x,'ERR380 - Illogical topology in unstructured surface element geometry'/"
    "1x,'         Switching to panel-by-panel normal check.'/"
    "1x,'         Check resulting normals carefully.')";
// The leading '/' writes a blank line before the title; FENORM_TITLE has none.
inline constexpr std::string_view FETRNSM_TITLE =
    "(/1x,'FETRNSM - Checking unstructured surface geometry for transom elements')";
inline constexpr std::string_view FETRNSM_COUNT = "(1x,'FETRNSM:',i5,' elements on transom deleted')";

// --- symmetry completion -------------------------------------------------------------------
inline constexpr std::string_view ERR375 =
    "(1x,'ERR375 - Too many nodes and/or elements in the input geometry after reflection:'/"
    "1x,'MAXFEG=',i5,' while NFENODE=',i5,' and NFEELEM=',i5)";
// The second number counts the components held plus one twin for each reflected component. For
// example, 20 held with 15 flagged need 35 slots.
inline constexpr std::string_view ERR147 =
    "(1x,'ERR147 - Too many surfaces will be in the input geometry after reflection:'/"
    "1x,'         MAXCMP=',i5,' while complete geometry requires=',i5,' components')";
// CHKSYMINP writes this when geometry flagged through SYMINPF or IGFCMP has points on both sides
// of y = 0. It has no 1x, and its '/' puts a blank line first.
inline constexpr std::string_view WRN247 =
    "(/'WRN247 - All or some of the input geometry has been specifed as being'/"
    "'         1/2 of a symmetric configuration (SYMINP=1) but this geometry'/"
    "'         includes points on both sides of Y=0. This is usually an incorrect'/"
    "'         specfication of SYMINP in the input control file or an ADDGEOM module.'/"
    "'         It could also be an unusual (but not necessarily wrong) use of'/"
    "'         the initial geometry transform (GSHIFT, etc.) to specify geometry in a'/"
    "'         non-traditional coordinate system.')";

inline constexpr core::ErrorText FENORM_LOGIC{"LOGIC ERROR in FENORM"};  // a STOPRUN text

}  // namespace zeview::config::msg
