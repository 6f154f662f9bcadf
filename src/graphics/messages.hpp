// messages.hpp: every console message of the graphics layer, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "messages.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <string_view>

namespace zeview::graphics::msg {

// Kernel calls refused: the routine, then what it was given.
inline constexpr std::string_view ERR_TRANSFORMATION =
    "(' GLGKS ERROR : illegal transformation number in ',a,': ',i5)";
// The arguments are the routine's name, the number of points asked, then the arrays' capacity; i0
// prints each number at its own width.
inline constexpr std::string_view ERR_POINTS =
    "(' GLGKS ERROR : ',a,' asked for ',i0,' points of arrays holding ',i0,'; nothing drawn')";

// The plot window and its toolkit.
inline constexpr std::string_view ERR_WINDOW_SIZE = "(' GLGKS ERROR : GLWINDOWSIZE value invalid')";
// The a item carries the toolkit's own message text.
inline constexpr std::string_view ERR_TOOLKIT = "(' GLGKS ERROR : freeglut: ',a)";
inline constexpr std::string_view ERR_CANNOT_CONTINUE = "(' GLGKS ERROR : graphics cannot continue')";

// Image dumps: the converter run, then the file; the last item is the " - name not
// written" tail, or empty.
inline constexpr std::string_view ERR_CONVERTER_NOT_RUN = "(' GLGKS ERROR : ',a,' could not be run (not found?)',a)";
// The first a names the converter, and i0 is the status it ended with.
inline constexpr std::string_view ERR_CONVERTER_STATUS = "(' GLGKS ERROR : ',a,' ended with status ',i0,a)";
inline constexpr std::string_view ERR_CONVERTER_NO_FILE = "(' GLGKS ERROR : ',a,' wrote no file',a)";
// The file name comes first, then the reason.
inline constexpr std::string_view ERR_PNG = "(' GLGKS ERROR : PNG file ',a,' not written: ',a)";
inline constexpr std::string_view ERR_NOT_WRITTEN = "(' GLGKS ERROR : ',a,' not written')";
inline constexpr std::string_view ERR_IMAGE_NOT_PLACED = "(' GLGKS ERROR : ',a,' not written: ',a)";

// Colour indices out of range: warned, not refused.
inline constexpr std::string_view WRN_COLOUR_INDEX = "(' GLGKS WARNING: illegal color index in ',a,': ',i8,a)";
// GSCR and GQCR each have one message for an index above GKS_MAX_COLORS and one for the low side;
// i5 prints the index in five columns.
inline constexpr std::string_view WRN_GSCR_HIGH = "(' GLGKS WARNING: illegal color index in GSCR: ',i5,' > GKS_MAX_COLORS')";
inline constexpr std::string_view WRN_GSCR_LOW = "(' GLGKS WARNING: illegal color index in GSCR: ',i5)";
inline constexpr std::string_view WRN_GSCR_FIXED = "(' GLGKS WARNING: color indices 0 and 1 not setable in GSCR')";
inline constexpr std::string_view WRN_GQCR_HIGH = "(' GLGKS WARNING : illegal color index in GQCR: ',i5,' > GKS_MAX_COLORS')";
inline constexpr std::string_view WRN_GQCR_LOW = "(' GLGKS WARNING : illegal color index in GQCR: ',i5)";
inline constexpr std::string_view WRN_TOOLKIT = "(' GLGKS WARNING: freeglut: ',a)";
inline constexpr std::string_view ERR_WINDOW_INIT = "(' GLGKS - Error Initializing Window...')";

inline constexpr std::string_view ERR_GSWKWN_WINDOW = "(' glGKS: Illegal window in GSWKWN')";
// The rejected option value fills the i5.
inline constexpr std::string_view LOGIC_DUMP_OPTION = "(' LOGIC error - Illegal Dump_Option=',i5,' in GKSDUMP')";
inline constexpr std::string_view ERR_DUMP_NO_NAME = "(' GKSDUMP failed - no more ',a,' files')";
// The arguments are the file, the width and height asked, then the largest width and height.
inline constexpr std::string_view ERR_DUMP_SIZE =
    "(' GLGKS ERROR : ',a,' not written: ',i0,' x ',i0,' pixels asked, the largest image here is ',i0,' x ',i0)";
// The i5 carries the allocation status.
inline constexpr std::string_view ERR_DUMP_MEMORY = "('GKSDUMP failed - memory allocation error',i5)";

}  // namespace zeview::graphics::msg

// The 3-D library.
namespace zeview::graphics::msg {

// A list that could not grow: the adding routine and a status (0 when the records kept
// their old storage).
// Limit shading of a grid cell: a full list drops the cell, not the run.
inline constexpr std::string_view ERR_POLYLIMIT_MXVAR = "(' LOGIC ERROR - MXVAR exceeded in dgpolylimit')";
// Each list in dgpolylimit has its own overflow message, and ERR_POLYLIMIT_DROPPED is the
// follow-up line.
inline constexpr std::string_view ERR_POLYLIMIT_MXPOLY = "(' LOGIC ERROR - MXPOLY exceeded in dgpolylimit')";
inline constexpr std::string_view ERR_POLYLIMIT_MXPCON = "(' LOGIC ERROR - MXPCON exceeded in dgpolylimit')";
inline constexpr std::string_view ERR_POLYLIMIT_DROPPED = "('         this cell is not drawn; the plot goes on')";
// The two i0 values are the variable number, then the limit number.
inline constexpr std::string_view ERR_POLYLIMIT_VARIABLE =
    "('ERR??? - dgpolylimit: variable ',i0,' of limit ',i0,' is not among the corner values; limit not applied')";
// The four numbered messages share one text apart from the number, so each report can be told
// apart.
inline constexpr std::string_view LOGIC_POLYLIMIT_1 = "('LOGIC ERROR #1 in dgpolylimit')";
inline constexpr std::string_view LOGIC_POLYLIMIT_2 = "('LOGIC ERROR #2 in dgpolylimit')";
inline constexpr std::string_view LOGIC_POLYLIMIT_3 = "('LOGIC ERROR #3 in dgpolylimit')";
inline constexpr std::string_view LOGIC_POLYLIMIT_4 = "('LOGIC ERROR #4 in dgpolylimit')";

// The routine's name comes first, then a status in five columns.
inline constexpr std::string_view ERR_KG3D_ALLOCATION = "('Allocation error in ',a,':',i5)";
inline constexpr std::string_view ERR_KG3D_OVERFLOW = "(' ERROR - Z-buffer array overflow in KG3D graphics')";
inline constexpr std::string_view ERR_KG3D_SORT =
    "('ERR??? - KG3D: no memory to sort the frame; its collected items are not drawn')";
inline constexpr std::string_view WRN_KG3D_PENSET_LIMIT =
    "('WARNING : GKS color limit exceeded in KG3DPENSET: plot colors might be wrong')";
inline constexpr std::string_view WRN_KG3D_PENSET_INDEX =
    "('WARNING : Invalid GKS color index in KG3DPENSET: plot colors might be wrong')";
inline constexpr std::string_view WRN_KG3D_SHADE_LIMIT = "('WARNING : GKS color limit exceeded :shading will be wrong')";
inline constexpr std::string_view WRN_KG3D_CONTOUR_LIMIT =
    "('WARNING : GKS color limit exceeded in KG3DSETCONTOUR: plot colors might be wrong')";

}  // namespace zeview::graphics::msg

// The graph library.
namespace zeview::graphics::msg {
// WRN_LOG_VALUES is the follow-up line with the two limits, each in g13.5.
inline constexpr std::string_view WRN_LOG_LIMITS = "('WARNING in GRAFKSF: invalid log axis limits')";
inline constexpr std::string_view WRN_LOG_VALUES = "('min=',g13.5,' max=',g13.5)";
// The routine's name comes first, then a tail text that may be empty.
inline constexpr std::string_view OBSOLETE = "('GRAFKS: ',a,'() obsolete',a)";
// The slash ends the first record, so this message prints on two lines.
inline constexpr std::string_view ERR_3D = "(' ERROR in call to ',a,': 3-D calls not supported'/'in GKS version!')";
inline constexpr std::string_view ERR_SELECT_GRAF = "('dgSelectGraf: invalid index=',i5)";
// The routine's name comes first, then the tick limit.
inline constexpr std::string_view ERR_TICKS = "(' ERR??? - ',a,': more than ',i0,' ticks on one axis; the axis ends there')";
// The point count fills the i0; the 23-point limit is fixed in the text.
inline constexpr std::string_view ERR_OUTLINE = "(' ERR??? - dgPolygonOutline: ',i0,' points, at most 23; nothing drawn')";
inline constexpr std::string_view ERR_PROMPT_LINES = "(' ERR??? - glgksPromptLine: more than 100 prompt lines; line ignored')";
}  // namespace zeview::graphics::msg
