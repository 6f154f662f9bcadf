// messages.hpp: the console messages of the hull routines, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "messages.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <string_view>

namespace zeview::hull::msg {

inline constexpr std::string_view WARN_MAXWP0 =
    "(' WARNING -',I5,' waterline segments were found while MAXWP0=',I5/"
    "' Ship geometry in trajectory plots will be incomplete')";

// Body-cut export.
inline constexpr std::string_view WRN430 = "(1X,A,G12.4)";
inline constexpr std::string_view WRN430_TEXT = "WRN430 - No points found for body cut at X =";
inline constexpr std::string_view WRN430_DEGENERATE = "WRN430 - Degenerate body cut at X =";
inline constexpr std::string_view WRN243_TEXT = "WRN243 - Too many points for body cut at X =";
inline constexpr std::string_view CUT_COUNT = "(2I5)";
inline constexpr std::string_view CUT_POINT = "(3F10.5)";

// Panel sets.
inline constexpr std::string_view ERR308_LINE = "(1X,A,I6,A)";
inline constexpr std::string_view ERR308_TEXT = "ERR308 - More panels than space allocated:";
inline constexpr std::string_view ERR308_LIMIT = "  but is limited to";
inline constexpr std::string_view ERR308_PARAMETER = " by the dimensioning parameter MAXBP0";
inline constexpr std::string_view ERR308_HYDROSTATICS = "  Body panelization for non-linear hydrostatics requires";
inline constexpr std::string_view ERR308_NODE_POINT = "  Body panelization for node point mapping requires";
inline constexpr std::string_view PANEL_LIMIT_STOP = "Panel limit exceeded - Execution terminating";
inline constexpr std::string_view PANEL_LISTING_TIME = "(A,F13.5)";
inline constexpr std::string_view PANEL_LISTING_LINE = "(3F13.5,I5,6G14.6)";

// Wetted-hull hydrostatics.
inline constexpr std::string_view FHSV_ICALC = "(A,I5)";
inline constexpr std::string_view FHSV_ICALC_TEXT = "LOGIC ERROR in FHSV - illegal icalc=";
inline constexpr std::string_view FHSV_ALLOC = "(2(A,I5))";
inline constexpr std::string_view FHSV_ALLOC_TEXT = "ERROR allocating hydrostatic panel arrays: nvhs=";
inline constexpr std::string_view FHSV_ALLOC_ERR = "ERR??? - Memroy allocation error for hydrostatic calculation (FHSV)";
inline constexpr std::string_view FHSV_REALLOC_PANELS = "... reallocating body panels";
inline constexpr std::string_view FHSV_REALLOC_SEGMENTS = "... reallocating waterline segments";
inline constexpr std::string_view FHSV_LOGIC = "Allocation logic error in FHSV";
inline constexpr std::string_view FHSV_COUNT = "(I5)";
inline constexpr std::string_view FHSV_PANEL_POINT = "(3G13.5,I2)";
inline constexpr std::string_view FHSV_WL_POINT = "(3G13.5,I3)";

// Hull normal at a point.
inline constexpr std::string_view NORMAL_POINT = "(A,3F10.5)";
inline constexpr std::string_view NORMAL_PANEL = "(2(I5,3F10.5))";
inline constexpr std::string_view NOT_ON_HULL = "ERR??? - Specified point not on hull surface";

// Wet panelization.
inline constexpr std::string_view ERR_STRIPS = "(' ERR??? - ',I6,' strips for the wet panelization; at most',I3)";

// Planing-boat cut stations.
inline constexpr std::string_view PB_ERR_READING = "ERR??? - Error reading planing boat geometry file";
inline constexpr std::string_view PB_ERR_PROCESSING = "ERR??? - Error processing planing boat geometry file";
inline constexpr std::string_view PB_DIMENSIONS = "         Error reading dimensions for curve";
inline constexpr std::string_view PB_INVALID_DIMENSIONS = "         Invalid dimensions for curve";
inline constexpr std::string_view PB_SURFACES = "         Surfaces not allowed";
inline constexpr std::string_view PB_POINTS = "         Error reading points for curve";
inline constexpr std::string_view PB_TOO_MANY_POINTS = "         More than 242 points in curve";
inline constexpr std::string_view PB_NO_DATA = "         No geometry data read";
inline constexpr std::string_view PB_MIXED = "         File contains both single and multi-point curves";
inline constexpr std::string_view PB_TOO_MANY_CUTS = "         Too many cuts specified";
inline constexpr std::string_view PB_PORT_ONLY = "         Cut curves given for the port side (y < 0) only";
inline constexpr std::string_view PB_OUT_OF_RANGE = "ERR??? - Planing boat cut locations out of range";
inline constexpr std::string_view PB_NOT_UNIQUE = "ERR??? - Planing boat cut locations not unique";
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
