// messages.hpp: the console messages of the panel model generator, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "messages.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <array>
#include <string_view>

#include "core/error_text.hpp"

namespace zeview::panelgen::msg {

// Curve resplining.
inline constexpr std::string_view SPLXYZ_LIMIT = "(2(A,I5))";
// Warning lead; the SPLXYZ_LIMIT format above takes two pairs of a text and a five-column integer,
// which this and MAXSPT_TEXT can fill.
inline constexpr std::string_view WRN_SPLXYZ_NPT = "WRN??? - in SPLXYZ - npt=";
// An ErrorText is a distinct type from the plain views and is read through text(), as check_block
// does with LOGIC_GRID_BLOCK.
inline constexpr core::ErrorText ERR_SPLXYZ_NPTO{"ERR??? - in SPLXYZ - npto="};
// A label with a leading blank, suited to the second text slot of SPLXYZ_LIMIT.
inline constexpr std::string_view MAXSPT_TEXT = " maxspt=";
inline constexpr core::ErrorText LOGIC_SPLXYZ{"LOGIC ERROR in SPLXYZ"};  // a STOPRUN text

// Component edges and cutting.
inline constexpr core::ErrorText LOGIC_CMPEDG{"LOGIC ERROR # 1 in cmpedg"};  // a STOPRUN text
// A plain message with no edit descriptors; it carries no counts.
inline constexpr core::ErrorText ERR316{"ERR316 - CUTCMP cannot split component because MAXCMP would be exceeded"};
// After a one-column blank from 1X, the quoted pieces form one sentence and the two I5 fields take
// the station number and then the surface number, each right-aligned in five columns.
inline constexpr std::string_view ERR317 =
    "(1X,'ERR317 - CUTCMP: Error cutting off geometry for ','station',I5,' of surface',I5)";
// Two records without value fields: the slash ends the first, and 10X indents each by ten blanks.
inline constexpr std::string_view ERR317_SUMMARY =
    "(10X,'One or more stations are submerged on both ends but ','not in the middle',/,"
    "10X,'Check component station/waterline topology or ','switch to ICUTWL>0')";
// Plain text with no edit descriptors, for a text slot rather than for use as a format.
inline constexpr std::string_view CUTCMP_NO_CROSSING =
    "CUTCMP logic error - station crosses the waterplane but no crossing was found";
// A five-column count followed by a text such as CUTCMP_MANY_TEXT.
inline constexpr std::string_view CUTCMP_MANY_CROSSINGS = "(I5,A)";
// Begins with a blank so the count before it stays apart from the words.
inline constexpr std::string_view CUTCMP_MANY_TEXT = " station/fs intersections";
inline constexpr std::string_view GEOMETRY_CUTOFF = "Geometry Cutoff Error - Execution Aborting";  // a STOPRUN text

// The edge file.
inline constexpr std::string_view EDGE_ELEMENT = "(2I2,A,I5,A,I2)";
// Two five-column integers, a text, then three four-column integers.
inline constexpr std::string_view EDGE_COMPONENT = "(2I5,A,3I4)";
inline constexpr std::string_view EDGE_POINT = "(3F10.5)";

// A component asking for more points than a grid holds.
inline constexpr std::string_view GRID_LIMIT =
    "(1X,'ERR??? - Component',I4,' has or asks for',I6,' points along a grid line; the limit is',I4)";
inline constexpr std::string_view GRID_LIMIT_STOP = "Component Grid Error - Execution Aborting";  // a STOPRUN text

// Culling and counts.
inline constexpr std::string_view CULL_LINE = "(1X,A,I5,A)";
// With WRN240_TEXT after a count this fits CULL_LINE: a blank, the lead, a five-column count, the
// text.
inline constexpr std::string_view WRN240 = "WRN240 - ";
// Text placed after the count of panels culled in CLPAREA.
inline constexpr std::string_view WRN240_TEXT = " degenerate body panels culled in CLPAREA";
// Lead for the CLPNAB culling line, used like WRN240.
inline constexpr std::string_view WRN241 = "WRN241 - ";
inline constexpr std::string_view WRN241_TEXT = " neighborless body panels culled in CLPNAB";
// One value, the panel number, in five columns.
inline constexpr std::string_view ERR310 = "(1X,'ERR310 - Panel ',I5,' has zero area')";
// Text, six-column count, text; MKPANLHS writes HS_REQUIRES with the panel count and PANELS, then
// LIMITED_TO with MAXBP0 and BY_MAXBP0.
inline constexpr std::string_view COUNT_LINE = "(1X,A,I6,A)";
// MKPANLHS writes this through NOTE_LINE before its count lines.
inline constexpr core::ErrorText ERR308{"ERR308 - More panels than space allocated:"};
// Lead texts shaped like HS_REQUIRES, to stand before a count and a suffix such as PANELS.
inline constexpr std::string_view BODY_REQUIRES = "  Body panelization for hydrodynamics requires";
inline constexpr std::string_view TOTAL_REQUIRES = "  Body, free and matching surfaces requires";
// This lead already names the limit, so a count follows it directly.
inline constexpr std::string_view TOTAL_VERTICES = "  Body, free and matching surfaces require more than MAXTP=";
inline constexpr std::string_view FREE_REQUIRES = "  Free surface panelization requires";
inline constexpr std::string_view MATCH_REQUIRES = "  Matching surface panelization requires";
// ErrorText leads naming the vertex limits.
inline constexpr core::ErrorText FREE_VERTICES{"ERR308 - Free surface requires more than MAXFP="};
inline constexpr core::ErrorText BODY_VERTICES{"ERR308 - Body paneliztion requires more than MAXBP="};
inline constexpr std::string_view NO_VERTEX_COUNT = "  Sorry, but a definitive count of vertices is not available";
// The same sentence indented nine further columns.
inline constexpr std::string_view NO_VERTEX_COUNT9 =
    "         Sorry, but a definitive count of vertices is not available";
// Suffixes begin with a blank so they do not join the right-aligned count written before them.
inline constexpr std::string_view PANELS = " panels";
inline constexpr std::string_view VERTICES = " vertices";
// LIMITED_TO begins the second count line and one of the BY_ texts ends it.
inline constexpr std::string_view LIMITED_TO = "   but is limited to";
inline constexpr std::string_view BY_MAXBP = " by the dimensioning parameter MAXBP";
inline constexpr std::string_view BY_MAXFP = " by the dimensioning parameter MAXFP";
inline constexpr std::string_view BY_MAXMP = " by the dimensioning parameter MAXMP";
inline constexpr std::string_view BY_MAXTP = " by the dimensioning parameter MAXTP";
// One text after a blank column; MKPANLHS uses it for ERR308.
inline constexpr std::string_view NOTE_LINE = "(1X,A)";
// NOTE1 to NOTE3 form a three-line note; the later lines are indented five blanks to sit under the
// text after NOTE.
inline constexpr std::string_view NOTE1 =
    "NOTE that this error does not prevent the geometry from being generated or";
inline constexpr std::string_view NOTE2 =
    "     the geometry output file (FGOUT) from being written, but will prevent";
inline constexpr std::string_view NOTE3 = "     the solver from running";

// Waterline elements and the state file.
inline constexpr std::string_view WTRL_HEAD = "(I5,A,I4)";
// A five-column index, four exponent-form values of 13 columns and 5 digits, then three
// five-column integers.
inline constexpr std::string_view WTRL_LINE = "(I5,4E13.5,3I5)";
// An ErrorText lead; ERR167_REQUIRES, ELEMENTS, LIMITED_TO and BY_MAXWP have the shape of the
// count lines that can follow it.
inline constexpr core::ErrorText ERR167{"ERR167 - Too many waterline elements:"};
inline constexpr std::string_view ERR167_REQUIRES = "  The waterline integral for this panelization requires";
inline constexpr std::string_view ELEMENTS = " elements";
inline constexpr std::string_view BY_MAXWP = " by the dimensioning parameter MAXWP";
inline constexpr std::string_view WRN323 = "WRN323 - Geometry output file re-open failed";
// A blank, text, a five-column integer, text and one double-precision value in exponent form, 14
// columns with 6 digits.
inline constexpr std::string_view STATE_HEAD = "(1X,A,I5,A,D14.6)";
// Six values per record; a longer list reuses the format, starting a new record after every six.
inline constexpr std::string_view STATE_BODY = "(6D14.6)";

// Fast panel method grid.
inline constexpr std::string_view PFFT_MAXBG1 =
    "(1X,'ERR??? - pFFT setup requires the dimensioning parameter MAXBG to be ')";
// Takes the required size then the current setting, each in six columns, under PFFT_MAXBG1.
inline constexpr std::string_view PFFT_MAXBG2 = "(1X,'         at least',I6,' but it is currently set to ',I6)";
// Takes how many control points fell outside and the total; PFFT_OUTSIDE2 continues the sentence
// on the next record.
inline constexpr std::string_view PFFT_OUTSIDE1 =
    "(1X,'ERR??? -',I6,' of',I6,' panel control points were outside of the')";
inline constexpr std::string_view PFFT_OUTSIDE2 = "(1X,'         pFFT background grid')";
// Takes the required near-field count; PFFT_MAXNEAR2 gives the limit.
inline constexpr std::string_view PFFT_MAXNEAR1 = "(1X,'ERR??? - pFFT configuration requires ',I6,' near field panels')";
inline constexpr std::string_view PFFT_MAXNEAR2 =
    "(1X,'  but is limited to',I6,' by the dimensioning parameter MAXNEAR')";
// Takes the panels given and the table capacity.
inline constexpr std::string_view PFFT_PANELS =
    "(1X,'ERR??? - pFFT setup was given',I6,' panels but its tables hold',I6)";
// Takes the three axis counts in five columns each.
inline constexpr std::string_view PFFT_COUNTS =
    "(1X,'ERR??? - pFFT grid needs at least 2 points on each axis: nnl,nnw,nnd=',3I5)";
// The slash writes an empty record before the text.
inline constexpr std::string_view PFFT_ENTER = "(/,A)";
inline constexpr std::string_view PFFT_ENTER_TEXT = "Entering pFFTSetupGrid";
// A text and six fixed values of ten columns with six decimals.
inline constexpr std::string_view PFFT_EXTENTS = "(A,6F10.6)";
// A text with three such values.
inline constexpr std::string_view PFFT_THREE_F = "(A,3F10.6)";
// A text with three five-column integers.
inline constexpr std::string_view PFFT_THREE_I = "(A,3I5)";
// Three pairs of a label and a five-column count.
inline constexpr std::string_view PFFT_SIZES = "(A,I5,A,I5,A,I5)";
inline constexpr std::string_view PFFT_MAXNUM = "(A,I5)";
// A single five-column integer.
inline constexpr std::string_view PFFT_GRID_HEAD = "(I5)";
// Three five-column integers.
inline constexpr std::string_view PFFT_GRID_DIMS = "(3I5)";
// Five double-precision exponent values per record.
inline constexpr std::string_view PFFT_GRID_VALUES = "(5D14.6)";
// An index, three values with three decimals, three with five decimals, then five integers.
inline constexpr std::string_view PFFT_PCELL_LINE = "(I5,3F10.3,3F10.5,5I5)";

// Waterline sorting.
inline constexpr std::string_view SRTEDG_ERROR3 = "(A,3I5)";
// Written with SRTEDG_ERROR3 and three five-column numbers.
inline constexpr std::string_view SRTEDG_ERROR3_TEXT = "SRTEDG Logic error #3 on segment";
// Shared by logic errors #1 and #2: the text then one five-column segment number.
inline constexpr std::string_view SRTEDG_ERROR = "(A,I5)";
inline constexpr std::string_view SRTEDG_ERROR1_TEXT = "SRTEDG Logic error #1 on segment";
inline constexpr std::string_view SRTEDG_ERROR2_TEXT = "SRTEDG Logic error #2 on segment";
inline constexpr std::string_view SRTEDG_FAIL_HEAD = "(A)";
inline constexpr std::string_view SRTEDG_FAIL_TEXT = "Failing waterline segments";
// A count then SRTEDG_FAIL_NWP.
inline constexpr std::string_view SRTEDG_FAIL_COUNT = "(I5,A)";
inline constexpr std::string_view SRTEDG_FAIL_NWP = " = nwp";
// An index, six general-form values of 13 columns and 5 significant digits, and three integers.
inline constexpr std::string_view SRTEDG_FAIL_LINE = "(I5,6G13.5,3I5)";
// Takes the segments given and the table capacity.
inline constexpr std::string_view SRTEDG_TABLES =
    "(1X,'ERR??? - SRTEDG was given',I6,' waterline segments but the tables hold',I6)";
inline constexpr std::string_view SRTEDG_POINTS =
    "(1X,'ERR??? - SRTEDG: the sorted waterline needs more than',I6,' points')";
inline constexpr std::string_view SRTEDG_CURVES =
    "(1X,'ERR??? - SRTEDG: the sorted waterline needs more than',I6,' curves')";
// An ErrorText whose detail line, ERR345_1_DETAIL, is indented nine columns, the width of ERR345 -
// , so it sits under the text after the code.
inline constexpr core::ErrorText ERR345_1{"ERR345 - Logic error #1 in WLCRV"};
inline constexpr std::string_view ERR345_1_DETAIL = "         Cannot construct waterline geometry";
// A warning kept as a plain view, unlike the two ErrorText entries around it.
inline constexpr std::string_view WRN345_2 = "WRN345 - Logic error #2 in WLCRV";
inline constexpr core::ErrorText ERR345_3{"ERR345 - Logic error #3 in WLCRV"};
inline constexpr std::string_view WLCRV_BEST_GUESS =
    "         Having trouble constructing waterline geometry - taking best guess";
// Takes one six-column curve count.
inline constexpr std::string_view WLCRV_CURVES =
    "(1X,'ERR??? - WLCRV: the waterline has',I6,' curves, more than its tables hold or none')";
inline constexpr std::string_view WLCRV_CURVE_RANGE =
    "(1X,'ERR??? - WLCRV: curve',I6,' lies outside the waterline points')";
inline constexpr std::string_view WLCRV_POINTS =
    "(1X,'ERR??? - WLCRV: the ordered waterline needs more than',I6,' points')";
inline constexpr core::ErrorText ERR196{
    "ERR196 - IFSMIX specifies multi-hull topology but waterline forms a single curve"};
// Followed by ERR197_NO_BREAK, as ERR197_TRI is by ERR197_ONE_BREAK, each indented nine columns.
inline constexpr core::ErrorText ERR197_MULTI{"ERR197 - Error parsing multi-hull waterline:"};
inline constexpr std::string_view ERR197_NO_BREAK = "         No Y break found";
inline constexpr core::ErrorText ERR197_TRI{"ERR197 - Error parsing tri-hull waterline:"};
inline constexpr std::string_view ERR197_ONE_BREAK = "         Only one Y break found";
// Takes one six-column point limit.
inline constexpr std::string_view WLZONE_POINTS =
    "(1X,'ERR??? - WLZONE: the zones of the waterline need more than',I6,' points')";
inline constexpr core::ErrorText WLZONE_ILLEGAL{"ERROR - illegal option in WLZONE"};            // a STOPRUN text
inline constexpr core::ErrorText FREE_SURFACE_GRID_STOP{
    "ERROR - Free surface grid generation error"};  // a STOPRUN text
inline constexpr core::ErrorText LOGIC_TFIGRD{"LOGIC ERROR in TFIGRD - block larger than its grid"};  // a STOPRUN text
// check_block in ELLGRD passes this through text() to STOPRUN when a grid block does not fit its
// arrays or exceeds MAXPT.
inline constexpr core::ErrorText LOGIC_GRID_BLOCK{
    "LOGIC ERROR in ELLGRD - grid block larger than its arrays"};  // a STOPRUN text
// The panel listing.
inline constexpr std::string_view LIST_STEP = "(A,I6,6G11.3)";
// write_debug_file fills it with its lead text, the panel count and the panel text.
inline constexpr std::string_view LIST_COUNT = "(A,I6,A)";
// A count followed by two texts, such as a surface name from the list below.
inline constexpr std::string_view LIST_SURFACE = "(A,I6,A,A)";
// Three exponent values; write_debug_file uses it for each rcl point, each corner and the normal.
inline constexpr std::string_view LIST_POINT = "(3E13.5)";
// Surface names, each with a leading blank.
inline constexpr std::string_view LIST_BODY = " body";
inline constexpr std::string_view LIST_FREE = " free surface";
inline constexpr std::string_view LIST_CHANNEL = " channel bottom/side surface";
inline constexpr std::string_view LIST_MATCHING = " matching surface";
inline constexpr std::string_view LIST_VERTEX_HEAD = " ibp,ipndat(7),kqv(9)";
// Heads the listing in write_debug_file, which writes the same fields in order: index, area and
// dmax2; the seven record and four side integers; rcl; four corners; a three-value normal.
inline constexpr std::string_view LIST_BODY_HEAD = " ibp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3)";
// The free, channel and matching listings name nine antl values where the body heading names
// three.
inline constexpr std::string_view LIST_FREE_HEAD = " ifp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3,3)";
inline constexpr std::string_view LIST_CHANNEL_HEAD = " icp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3,3)";
inline constexpr std::string_view LIST_MATCHING_HEAD = " imp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3,3)";
// Takes the panels given and the array capacity, eight columns each.
inline constexpr std::string_view LIST_TOO_MANY =
    "(1X,'ERR??? - LSTPANL was given',I8,' panels but the arrays hold',I8)";
// Nine-node waterline edges and the panel utilities.
inline constexpr std::string_view NINE_NODE_PANELS =
    "(1X,'ERR??? - ',A,' was given',I8,' nine-node panels but the node table holds',I8)";
// Takes a routine name, a panel, the vertex it names and the vertex total.
inline constexpr std::string_view NINE_NODE_VERTEX =
    "(1X,'ERR??? - ',A,': panel',I8,' names vertex',I8,' of',I8)";
// Takes a routine name and two eight-column counts.
inline constexpr std::string_view PANEL_ARRAYS_SHORT =
    "(1X,'ERR??? - ',A,' was given',I8,' panels but the arrays hold',I8)";
// Text, five-column count, text, as WRN309_LEAD, a count and WRN309_TEXT.
inline constexpr std::string_view WRN309 = "(A,I5,A)";
inline constexpr std::string_view WRN309_LEAD = " WRN309 - ";
inline constexpr std::string_view WRN309_TEXT = " panels have large aspect ratios";
// Takes three eight-column integers: the panel, the component it names and the number of codes.
inline constexpr std::string_view PNLWGT_COMPONENT =
    "(1X,'ERR??? - PNLWGT: panel',I8,' names component',I8,' but there are',I8,' component codes')";
// Two eight-column panel numbers.
inline constexpr std::string_view WRTNAB_RANGE = "(1X,'ERR??? - WRTNAB: no panel range',I8,' to',I8)";
inline constexpr std::string_view WRTNAB_NEIGHBOUR =
    "(1X,'ERR??? - WRTNAB: panel',I8,' has neighbour',I8,' past the',I8,' panels of the arrays')";
// Three general-form values and a fixed value of five columns with one decimal.
inline constexpr std::string_view WRTNAB_POINT = "(3G13.5,F5.1)";
// Takes the requested n and the storage size.
inline constexpr std::string_view RSMPXY_STORAGE =
    "(1X,'ERR??? - RSMPXY: n =',I8,' exceeds its working storage of',I6,' values')";
inline constexpr std::string_view RSMPXY_COUNTS =
    "(1X,'ERR??? - RSMPXY: m =',I8,', n =',I8,' do not fit arrays of',I8,' values')";
// The matching surface.
inline constexpr core::ErrorText ERR320_MATCHING{"ERR320 - Error creating matching surface"};
// These reason lines are written by the fail helper of MKMSRF after the ERR320_MATCHING heading;
// nine blanks match the width of ERR320 - so each reason sits under the heading's text.
inline constexpr std::string_view MAXCMP_EXCEEDED = "         Dimensioning parameter MAXCMP exceeded";
inline constexpr std::string_view NXMS_MAXSTA = "         NXMS exceeds dimensioning parameter MAXSTA";
inline constexpr std::string_view NXMS_ILLEGAL = "         Illegal value of NXMS";
inline constexpr std::string_view NZMS_MAXWL = "         NZMS exceeds dimensioning parameter MAXWL";
inline constexpr std::string_view NZMS_ILLEGAL = "         Illegal value of NZMS";
// 9X gives the same nine-blank indent; the rejected IMSMIX follows in six columns.
inline constexpr std::string_view IMSMIX_ILLEGAL = "(9X,'Illegal value of IMSMIX',I6)";
// Takes nxend, nxside, nzside and nzbott in four-column fields, in the order MKMSRF passes them.
inline constexpr std::string_view MATCHING_COUNTS =
    "(9X,'Too few points for the shape: ends',I4,', side',I4,', side waterlines',I4,', bottom rows',I4)";
inline constexpr std::string_view MATCHING_STOP = "Matching Surface Generation Error - Execution Aborting";  // a STOPRUN text
// Text then four five-column counts; write_debug in MKMSRF's file uses it with
// MATCHING_COUNTS_TEXT for IMSMIX 2 only.
inline constexpr std::string_view MATCHING_COUNTS_LINE = "(A,4I5)";
inline constexpr std::string_view MATCHING_COUNTS_TEXT = "!nxend,nxside,nzside,nzbott=";
// Station and waterline counts, then MATCHING_SURF, heading each component in zema_match.simp.
inline constexpr std::string_view SIMP_HEAD = "(2I5,A)";
// One point per record, already multiplied by scale.
inline constexpr std::string_view SIMP_POINT = "(3G13.5)";
inline constexpr std::string_view MATCHING_SURF = " matching surf.";
// The bottom surface.
inline constexpr core::ErrorText ERR320_BOTTOM{"ERR320 - Error creating bottom surface"};
// Reason lines under ERR320_BOTTOM, indented by the same nine blanks.
inline constexpr std::string_view NXFS_MAXSTA = "         NXFS exceeds dimensioning parameter MAXSTA";
inline constexpr std::string_view MAXSTA_EXCEEDED = "         Dimensioning parameter MAXSTA exceeded";
inline constexpr std::string_view NXFS_ILLEGAL = "         Illegal value of NXFS";
inline constexpr std::string_view NYFS_MAXWL = "         NYFS exceeds dimensioning parameter MAXWL";
inline constexpr std::string_view NYFS_ILLEGAL = "         Illegal value of NYFS";
// Takes the piece number in two columns, its point count in four and the needed count in two.
inline constexpr std::string_view BOTTOM_SHORT_PIECE =
    "(9X,'Waterline piece',I2,' has',I4,' points; the layout needs',I2)";
inline constexpr std::string_view BOTTOM_STOP = "Bottom Surface Generation Error - Execution Aborting";  // a STOPRUN text
inline constexpr core::ErrorText ERR167_MATCHING{"ERR167 - Too many matching surface edge elements:"};
inline constexpr std::string_view ERR167_BOTTOM = " Edge geometry for bottom surface generation requires";
inline constexpr std::string_view BOTTOM_LIMITED = "  but is limited to";
inline constexpr std::string_view BY_MAXWP0 = " by the dimensioning parameter MAXWP0";
inline constexpr std::string_view ERR167_STOP = "Waterline Element Limit Exceeded - Execution Aborting";  // a STOPRUN text
inline constexpr core::ErrorText ERR172{"ERR172 - No matching surface edge geometry found"};
// The same one-text form as NOTE_LINE; BLANK_TEXT_COUNT adds a five-column count between two
// texts.
inline constexpr std::string_view BLANK_TEXT = "(1X,A)";
inline constexpr std::string_view BLANK_TEXT_COUNT = "(1X,A,I5,A)";
// WRN341_INTERPOLATED follows with nine blanks, the width of WRN341 - .
inline constexpr std::string_view WRN341_BOTTOM = "WRN341 - Elliptical smoothing failed for bottom surface grid:";
inline constexpr std::string_view WRN341_INTERPOLATED = "         Interpolated grid will be used";
// A five-column count followed by WL_SEGMENTS.
inline constexpr std::string_view WL_HEAD = "(I5,A)";
inline constexpr std::string_view WL_SEGMENTS = " Segments";
inline constexpr std::string_view WL_SEGMENT = "(I5,6G13.5,3I5)";
// A text and one five-column count.
inline constexpr std::string_view WLSEG_COUNT = "(A,I5)";
// An index and three general-form values.
inline constexpr std::string_view WLSEG_POINT = "(I5,3G13.5)";
inline constexpr std::string_view WLSEG_CURVE = "(3I5)";
// Three label-count pairs, the last with two counts.
inline constexpr std::string_view WLCRV_HEAD = "(A,I5,A,I5,A,2I5)";
// Surface names for grid headers, each with a leading blank.
inline constexpr std::string_view INTERPOLATED_BOTTOM = " interpolated bottom surf.";
inline constexpr std::string_view SMOOTHED_BOTTOM = " smoothed bottom surf.";
// Component set-up.
inline constexpr std::string_view SETCMP_BODIES =
    "(1X,'ERR??? - SETCMP was given',I6,' bodies but the body tables hold',I6)";
// Takes the components needed and the room held, six columns each.
inline constexpr std::string_view SETCMP_COMPONENTS =
    "(1X,'ERR??? - SETCMP needs room for',I6,' components but the work set holds',I6)";
inline constexpr std::string_view SETCMP_POINTS =
    "(1X,'ERR??? - SETCMP: component',I6,' has more points along a grid line than',I6)";
inline constexpr std::string_view SETCMP_GROUP =
    "(1X,'ERR??? - SETCMP: hull component',I6,' belongs to body',I6,' which is not given')";
// Takes the element and vertex counts of the mesh.
inline constexpr std::string_view SETCMP_MESH =
    "(1X,'ERR??? - SETCMP: a mesh of',I6,' elements and',I6,' vertices does not fit its tables')";
inline constexpr std::string_view SETCMP_STOP = "Component Set-up Error - Execution Aborting";  // a STOPRUN text
// The hydrostatic panelization.
inline constexpr std::string_view HS_COUNT = "(A,I5)";
// Text and a six-column step number; write_debug_file writes its title with it.
inline constexpr std::string_view HS_TITLE = "(A,I6)";
// The step number then six values in general form of 11 columns and 3 significant digits.
inline constexpr std::string_view HS_STEP = "(A,I5,6G11.3)";
// Followed in COUNT_LINE by the panel count and PANELS.
inline constexpr std::string_view HS_REQUIRES = "  Body panelization for hydrostatics requires";
inline constexpr std::string_view BY_MAXBP0 = " by the dimensioning parameter MAXBP0";
inline constexpr core::ErrorText LOGIC_PUSHOUT{"LOGIC ERROR in PUSHOUT"};
// Followed by ERR345_PUSHOUT_DETAIL, nine blanks in.
inline constexpr core::ErrorText ERR345_PUSHOUT{"ERR345 - Logic error #1 in PUSHOUT"};
inline constexpr std::string_view ERR345_PUSHOUT_DETAIL = "         Unexpected stern point ordering?";
// Takes the line's point count and the capacity.
inline constexpr std::string_view PUSHOUT_LINE =
    "(1X,'ERR??? - PUSHOUT was given a line of',I6,' points; it holds',I6)";
inline constexpr std::string_view PUSHOUT_GATHER =
    "(1X,'ERR??? - PUSHOUT: a chord gathers more waterline points than',I6)";
// Panel reflections.
inline constexpr std::string_view WRN242_INCORRECT = "WRN242 - Incorrect panel reflection found:";
// Two groups of a five-column index and three values of eight columns with four decimals.
inline constexpr std::string_view WRN242_DATA = "(2(I5,3F8.4))";
// As above with two indices per group.
inline constexpr std::string_view WRN242_DATA2 = "(2(2I5,3F8.4))";
// Text and one five-column panel number, for WRN242_NOT_FOUND_TEXT.
inline constexpr std::string_view WRN242_NOT_FOUND = "(A,I5)";
inline constexpr std::string_view WRN242_NOT_FOUND_TEXT = "WRN242 - Reflection not found for panel";
inline constexpr std::string_view FREE_SURFACE_STOP = "Free Surface Generation Error - Execution Aborting";  // a STOPRUN text


// The free surface.
inline constexpr std::string_view ERR167_FREE_EDGES = " Edge geometry for free surface generation requires";
// An ErrorText lead for the body waterline element count.
inline constexpr core::ErrorText ERR167_BODY{"ERR167 - Too many body surface waterline elements:"};
inline constexpr std::string_view ERR167_FREE_WATERLINE = " Waterline geometry for free surface generation requires";
inline constexpr core::ErrorText ERR340{
    "ERR340 - One or more points of hull waterline is outside of matching surface."};
// Takes a count, a text naming the edge kind and the capacity.
inline constexpr std::string_view FREE_ARRAYS =
    "(1X,'ERR??? - mkfsrf was given',I6,' ',A,' edge segments but their arrays hold',I6)";
inline constexpr core::ErrorText ERR320_FREE{"ERR320 - Error creating free surface"};
// The literal carries its own nine-blank indent and takes one six-column value; the other reason
// formats for the free surface are built the same way.
inline constexpr std::string_view FREE_MAXCMP = "('         Dimensioning parameter MAXCMP=',I6,' exceeded')";
inline constexpr std::string_view FREE_NXFS_MAXSTA =
    "('         NXFS=',I6,' exceeds dimensioning parameter MAXSTA=',I6)";
inline constexpr std::string_view FREE_MAXSTA = "('         Dimensioning parameter MAXSTA=',I6,'exceeded')";
inline constexpr std::string_view FREE_NXFS_ILLEGAL = "('         Illegal value of NXFS=',I6)";
inline constexpr std::string_view FREE_NYFS_MAXWL = "('         NYFS=',I6,' exceeds dimensioning parameter MAXWL=',I6)";
inline constexpr std::string_view FREE_NYFS_ILLEGAL = "('         Illegal value of NYFS=',I6)";
inline constexpr std::string_view FREE_IFSMIX_ILLEGAL = "('         Illegal value of IFSMIX=',I6)";
// Indexed from zero, so MKFSRF_LOGIC[2] is logic error #3.
inline constexpr std::array<std::string_view, 6> MKFSRF_LOGIC{
    "MKFSRF logic error #1 in mkfsrf", "MKFSRF logic error #2 in mkfsrf", "MKFSRF logic error #3 in mkfsrf",
    "MKFSRF logic error #4 in mkfsrf", "MKFSRF logic error #5 in mkfsrf", "MKFSRF logic error #6 in mkfsrf"};  // STOPRUN texts
// The WRN_EXACT lines make up multi-line warnings; their continuation lines are indented eight
// blanks.
inline constexpr std::string_view WRN_EXACT = "WRN??? - FS panelization could not be exactly matched to body panel";
inline constexpr std::string_view WRN_EXACT_COUNT =
    "        waterline (IGMMATCH=1,2) as it has an incorrect number of points.";
inline constexpr std::string_view WRN_EXACT_IDWL =
    "        Make sure IDWL is set to 0 and that resplined body has correct ";
inline constexpr std::string_view WRN_EXACT_MANY = "        waterline (IGMMATCH=2) as it has an too many points.";
inline constexpr std::string_view WRN_EXACT_IDWL_MANY =
    "        Make sure IDWL is set to 0 and that resplined body has a reasonable ";
inline constexpr std::string_view WRN_EXACT_WRT = "        number of points wrt NXFS or NXMS";
// Takes the piece, its point count, the station and the component, six columns each.
inline constexpr std::string_view WLPUT_RANGE =
    "(1X,'ERR??? - WLPUT: piece',I6,' as',I6,' points from station',I6,' of component',I6,' does not fit')";
// Followed by the reason lines below, indented nine blanks.
inline constexpr std::string_view WRN341_FREE = "WRN341 - Elliptical smoothing failed for free surface grid:";
inline constexpr std::string_view WRN341_CENTRE = "         Secondary smoothing across the centerline did not converge";
inline constexpr std::string_view WRN341_MAXWL = "         MAXWL is too small to smooth across the centerline";
// Takes two station counts, four columns each.
inline constexpr std::string_view WRN341_STATIONS =
    "(9X,'Inner grids of',I4,' and',I4,' stations cannot be joined across the centerline')";
// Like WL_SEGMENT but with 16-column values holding eight significant digits.
inline constexpr std::string_view FREE_BODY_SEGMENT = "(I5,6G16.8,3I5)";
// Texts placed after counts in grid headers, each with a leading blank.
inline constexpr std::string_view POINTS_AFTER_SPLINE = " points after spline";
inline constexpr std::string_view INTERPOLATED_FREE = " interpolated free surf.";
inline constexpr std::string_view FINAL_FREE = " final free surf.";
inline constexpr std::string_view CENTRAL_FREE = " central free surf.";


// Sectional cuts asked for more planes or stations than their tables hold.
inline constexpr std::string_view SECTION_TABLES = "(1X,'ERR??? - Sectional cuts: ',A,I8,' but room for',I8)";
inline constexpr std::string_view SECTION_STOP = "Sectional Cut Error - Execution Aborting";  // a STOPRUN text

}  // namespace zeview::panelgen::msg
