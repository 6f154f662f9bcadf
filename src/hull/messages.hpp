// messages.hpp: the console messages of the hull routines, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "messages.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::hull::msg {

// Two I5 integer fields fill the gaps: the count of waterline segments found, then the MAXWP0
// limit. The slash starts a second record, so the incomplete-geometry note prints on its own line.
inline constexpr std::string_view WARN_MAXWP0 =
    "(' WARNING -',I5,' waterline segments were found while MAXWP0=',I5/"
    "' Ship geometry in trajectory plots will be incomplete')";

// Body-cut export.
inline constexpr std::string_view WRN430 = "(1X,A,G12.4)";
// Supplies the A field of WRN430. The X of the cut then fills the G12.4 field, so the number
// follows the text on the same line.
inline constexpr std::string_view WRN430_TEXT = "WRN430 - No points found for body cut at X =";
// Shares the WRN430 layout with the no-points text. The two differ only in the text, so one format
// call serves both.
inline constexpr std::string_view WRN430_DEGENERATE = "WRN430 - Degenerate body cut at X =";
// Ends at "X =" like the two WRN430 texts, so the cut position is meant to follow it.
inline constexpr std::string_view WRN243_TEXT = "WRN243 - Too many points for body cut at X =";
// Two integers of width 5 on one line.
inline constexpr std::string_view CUT_COUNT = "(2I5)";
inline constexpr std::string_view CUT_POINT = "(3F10.5)";

// Panel sets.
inline constexpr std::string_view ERR308_LINE = "(1X,A,I6,A)";
// An ErrorText rather than a plain view. The phrases below start or end where the I6 count of
// ERR308_LINE sits between two text fields.
inline constexpr core::ErrorText ERR308_TEXT{"ERR308 - More panels than space allocated:"};
// Text and parameter name around the allowed count, for example "but is limited to", then the I6
// value, then "by the dimensioning parameter MAXBP0".
inline constexpr std::string_view ERR308_LIMIT = "  but is limited to";
inline constexpr std::string_view ERR308_PARAMETER = " by the dimensioning parameter MAXBP0";
// Each of the two "requires" lines names the panelization that needs the count that follows.
inline constexpr std::string_view ERR308_HYDROSTATICS = "  Body panelization for non-linear hydrostatics requires";
inline constexpr std::string_view ERR308_NODE_POINT = "  Body panelization for node point mapping requires";
// A plain text with no edit descriptors, written as it stands.
inline constexpr std::string_view PANEL_LIMIT_STOP = "Panel limit exceeded - Execution terminating";
// A label, then one F13.5 value.
inline constexpr std::string_view PANEL_LISTING_TIME = "(A,F13.5)";
// Three F13.5 coordinates, one I5 integer and six G14.6 values give a line of 39 + 5 + 84 = 128
// characters.
inline constexpr std::string_view PANEL_LISTING_LINE = "(3F13.5,I5,6G14.6)";

// Section hydrodynamics.
inline constexpr core::ErrorText SPLINT_BAD_XA{"LOGIC error in SPLINT: Bad XA input."};  // a STOPRUN text
// The quoted pieces are literal text inside the format. I11 holds any 32-bit count, including
// -2147483648, and I5 holds the limit.
inline constexpr std::string_view SPLINE_LIMIT = "(' ERR??? - Spline of',I11,' points; at most',I5)";
// Abscissas must strictly increase: equal neighbours fail as well as decreasing ones.
inline constexpr core::ErrorText SPLINE_ORDER{" ERR??? - Spline abscissas do not increase strictly"};
// The lower bound 2 is fixed in the text; only the point count and the upper limit are written as
// numbers.
inline constexpr std::string_view SECTION_POINTS = "(' ERR??? - Section contour of',I11,' points; 2 to',I5,' allowed')";
// Warnings only: the text says the contour is reversed and used, not rejected.
inline constexpr std::string_view SECTION_FROM_RIGHT =
    " WARNING - Section contour starts at the right waterline point: taken in reverse order";
inline constexpr std::string_view SECTION_CLOCKWISE = " WARNING - Section contour is clockwise: taken in reverse order";
// Reported when the contour's area is zero, after any reversal has been applied.
inline constexpr core::ErrorText SECTION_NO_AREA{" ERR??? - Section contour encloses no area"};
// Reported when the section equations have no solution, so no added masses are produced.
inline constexpr core::ErrorText SECTION_SINGULAR{" ERR??? - Section system is singular: no added masses"};

// Sectional loads.
inline constexpr std::string_view LOADFE_INPUT = "xmc,fsecld(3),fsecld(5) - on input";
inline constexpr std::string_view LOADFE_INCREMENT = "xmc,fsecld(3),fsecld(5) - increment";
inline constexpr std::string_view LOADFE_OUTPUT = "xmc,fsecld(3),fsecld(5) - on output";
// Seven E13.5 values per record.
inline constexpr std::string_view LOADFE_VALUES = "(7E13.5)";
// A label, then three I8 fields and one I5 field, matching the four names in LOADFE_COUNTS_TEXT.
inline constexpr std::string_view LOADFE_COUNTS = "(A,3I8,I5)";
inline constexpr std::string_view LOADFE_COUNTS_TEXT = "nfenods,nfetrig,nfequad,nbca=";
// A label, one I2 field and two F10.5 fields, matching the three names in LOADFE_RANGE_TEXT.
inline constexpr std::string_view LOADFE_RANGE = "(A,I2,2F10.5)";
inline constexpr std::string_view LOADFE_RANGE_TEXT = "ifesym,xstern,xbow=";
// A label and two E13.5 values, matching the two names in LOADFE_TOTALS_TEXT.
inline constexpr std::string_view LOADFE_TOTALS = "(A,2E13.5)";
inline constexpr std::string_view LOADFE_TOTALS_TEXT = "areatot,voltot=";
// One E13.5 value, then six E13.5 values on the next format, each on its own record.
inline constexpr std::string_view LOAD_BALANCE_TIME = "(E13.5)";
inline constexpr std::string_view LOAD_BALANCE_LOAD = "(6E13.5)";
// A range whose two ends are equal has zero length.
inline constexpr core::ErrorText LOAD_RANGE{" ERR??? - Sectional loads: the two range ends are equal"};
inline constexpr core::ErrorText LOAD_STRIP{" ERR??? - Strip loads: a strip or load interval has no length"};
inline constexpr core::ErrorText LOAD_RELIEF{" ERR??? - Inertia relief: body mass and inertias must not be zero"};
// A zero time step is rejected rather than divided by.
inline constexpr core::ErrorText LOAD_TIME_STEP{" ERR??? - Acceleration loads: the time step is zero"};
// The panel count in I11 and the limit in I5, as in SPLINE_LIMIT.
inline constexpr std::string_view LOAD_PANELS = "(' ERR??? - Acceleration loads of',I11,' panels; at most',I5)";

// Wetted-hull hydrostatics.
inline constexpr std::string_view FHSV_ICALC = "(A,I5)";
// Ends with "=" so that the I5 of FHSV_ICALC writes the value right after it.
inline constexpr core::ErrorText FHSV_ICALC_TEXT{"LOGIC ERROR in FHSV - illegal icalc="};
// A repeat group: text, I5, text, I5 on one line.
inline constexpr std::string_view FHSV_ALLOC = "(2(A,I5))";
// Fills the first A of FHSV_ALLOC; "nvhs=" is followed by its I5 value.
inline constexpr core::ErrorText FHSV_ALLOC_TEXT{"ERROR allocating hydrostatic panel arrays: nvhs="};
inline constexpr core::ErrorText FHSV_ALLOC_ERR{"ERR??? - Memroy allocation error for hydrostatic calculation (FHSV)"};
// Progress lines written as plain text with no numbers.
inline constexpr std::string_view FHSV_REALLOC_PANELS = "... reallocating body panels";
inline constexpr std::string_view FHSV_REALLOC_SEGMENTS = "... reallocating waterline segments";
inline constexpr std::string_view FHSV_LOGIC = "Allocation logic error in FHSV";
// One I5 count per record.
inline constexpr std::string_view FHSV_COUNT = "(I5)";
// Three G13.5 coordinates and a two-digit flag; the waterline point format below differs only in
// its I3 flag.
inline constexpr std::string_view FHSV_PANEL_POINT = "(3G13.5,I2)";
inline constexpr std::string_view FHSV_WL_POINT = "(3G13.5,I3)";

// Hull normal at a point.
inline constexpr std::string_view NORMAL_POINT = "(A,3F10.5)";
// Two groups, each one I5 number and three F10.5 coordinates, on one line.
inline constexpr std::string_view NORMAL_PANEL = "(2(I5,3F10.5))";
// Reported when the given point does not lie on the hull surface.
inline constexpr core::ErrorText NOT_ON_HULL{"ERR??? - Specified point not on hull surface"};

// Righting-arm curves and their files.
inline constexpr std::string_view GZ_TITLE = "Righting arm (GZ) curve calculation for dynamic stability analysis";
// Title for the GZL curves; the GZ and waterline titles are the others.
inline constexpr std::string_view GZL_TITLE = "Righting arm (GZL) curve calculation for dynamic stability analysis";
inline constexpr std::string_view WL_TITLE = "Waterling geometry from dynamic stability analysis";
// Column heads for STATS_LINE; the second head line continues the same row.
inline constexpr std::string_view GZ_STATS_COLUMNS =
    "   Time         Effective GZ  Effective GM     Max. +GZ  @ Heel     Max. -GZ  @ Heel ";
inline constexpr std::string_view GZ_STATS_COLUMNS2 = "  +Vanish   -Vanish    Roll";
// The same layout as the GZ heads, with Trim in place of Heel.
inline constexpr std::string_view GZL_STATS_COLUMNS =
    "   Time         Effective GZ  Effective GM     Max. +GZ  @ Trim     Max. -GZ  @ Trim ";
// Ends with Pitch where the GZ heads end with Roll.
inline constexpr std::string_view GZL_STATS_COLUMNS2 = "  +Vanish   -Vanish    Pitch";
// Heads of the GM listing; the second part continues the columns.
inline constexpr std::string_view GM_COLUMNS =
    "   Time           GM (vol)      GM (Pres)     Volume        Fz/rho*g      LCB (local)";
inline constexpr std::string_view GM_COLUMNS2 = "   VCB          WP area";
// A label, one I5 field, then seven E14.6 values.
inline constexpr std::string_view TIME_STEP_LINE = "(A,I5,7E14.6)";
// A label and six E14.6 values.
inline constexpr std::string_view FORCE_LINE = "(A,6E14.6)";
inline constexpr std::string_view ARM_LINE = "(A,E14.6)";
// A label, an E14.6 arm, a second label and an F6.1 angle.
inline constexpr std::string_view ARM_AT_LINE = "(A,E14.6,A,F6.1)";
inline constexpr std::string_view ANGLE_LINE = "(A,F6.1)";
// An F6.1 angle and a G15.6 value. F6.1 fits -999.9 to 9999.9, so an angle of 180.0 fits.
inline constexpr std::string_view CURVE_LINE = "(F6.1,G15.6)";
// Three E14.6 fields (Time, Effective GZ and GM), then two groups of E14.6 maximum and F7.1 angle,
// then two F10.1 vanishing angles and one E14.6 for Roll or Pitch. The line is 42 + 42 + 20 + 14 =
// 118 characters.
inline constexpr std::string_view STATS_LINE = "(3E14.6,2(E14.6,F7.1),2F10.1,E14.6)";
inline constexpr std::string_view VOLUME_LINE = "(10E14.6)";
inline constexpr std::string_view GZ_MESSAGE = "(1X,A)";
// Same fields as GZ_NO_VALUE; the leading slash adds an empty record before the line.
inline constexpr std::string_view GZ_NOT_CONVERGED = "(/,1X,A,F10.5,A,I5)";
// An angle of a curve that has no arm (its balancing failed or it has no vertical force).
inline constexpr std::string_view GZ_NO_VALUE = "(1X,A,F10.5,A,I5)";
// Same layout as GZ_MESSAGE: a blank column, then the text.
inline constexpr std::string_view GZ_OPEN_FAILED = "(1X,A)";
// The two texts differ only in the parameter named, MAXCMP or MAXFEG.
inline constexpr core::ErrorText GZ_HALF_MAXCMP{
    "ERR??? : Unsymmetric hydrostatics cannot be computed as MAXCMP is too small"};
inline constexpr core::ErrorText GZ_HALF_MAXFEG{
    "ERR??? : Unsymmetric hydrostatics cannot be computed as MAXFEG is too small"};
// Texts for stopping the run in the GZ calculation.
inline constexpr core::ErrorText GZ_HALF_STOP{"ERROR in GZ calculation for dynamic stability analysis"};
inline constexpr core::ErrorText GZ_REFLECT_STOP{"LOGIC ERROR #1 in GZ calculation"};
inline constexpr core::ErrorText GZ_BUOYANCY_ERROR{"ERROR computing buoyancy force"};
// Separate from GZ_BUOYANCY_ERROR: the force was computed, but it is not positive.
inline constexpr core::ErrorText GZ_BUOYANCY_ZERO{"ERROR - computed buoyancy force is zero or negative"};
// A turned hull without vertical force has no arm: the angle is dropped.
inline constexpr core::ErrorText GZ_NO_FORCE{"ERR??? - No vertical force, no arm for "};

// Wet panelization.
inline constexpr std::string_view ERR_STRIPS = "(' ERR??? - ',I6,' strips for the wet panelization; at most',I3)";

// Planing-boat cut stations.
inline constexpr core::ErrorText PB_ERR_READING{"ERR??? - Error reading planing boat geometry file"};
// A header line. The nine-space-indented detail lines below print beneath it.
inline constexpr core::ErrorText PB_ERR_PROCESSING{"ERR??? - Error processing planing boat geometry file"};
inline constexpr std::string_view PB_DIMENSIONS = "         Error reading dimensions for curve";
inline constexpr std::string_view PB_INVALID_DIMENSIONS = "         Invalid dimensions for curve";
inline constexpr std::string_view PB_SURFACES = "         Surfaces not allowed";
inline constexpr std::string_view PB_POINTS = "         Error reading points for curve";
// The limit of 242 is fixed in the text, not passed as a number.
inline constexpr std::string_view PB_TOO_MANY_POINTS = "         More than 242 points in curve";
inline constexpr std::string_view PB_NO_DATA = "         No geometry data read";
inline constexpr std::string_view PB_MIXED = "         File contains both single and multi-point curves";
inline constexpr std::string_view PB_TOO_MANY_CUTS = "         Too many cuts specified";
// Reported when every cut curve has y < 0.
inline constexpr std::string_view PB_PORT_ONLY = "         Cut curves given for the port side (y < 0) only";
inline constexpr core::ErrorText PB_OUT_OF_RANGE{"ERR??? - Planing boat cut locations out of range"};
// Cut locations must be distinct from one another and lie inside the hull's X extent, per
// PB_OUT_OF_RANGE and this text.
inline constexpr core::ErrorText PB_NOT_UNIQUE{"ERR??? - Planing boat cut locations not unique"};
// Thirteen lines, three of them empty strings, explaining the three accepted file layouts.
inline constexpr std::string_view PB_NOTE[] = {
    "NOTE: The planing boat geometry file should be in the SIMPLE format",
    "      and contain either:",
    "      - one curve specifying the cut locations, or",
    "      - a list of single-point curves specifying the cut locations, or",
    "      - a list of multi-point curves specifying the cut geometry",
    "",
    "      If cut geometry is specified, two curves should be specified for each",
    "      cut location, 1 for the starboard side and 1 for the port side,",
    "      regardless of the symmetry of the problem",
    "",
    "      The geometry should be in the INITIAL STATIC coordinate system and all",
    "      cut locations must be unique and within the hull geometry's X extent",
    "",
};

}  // namespace zeview::hull::msg
