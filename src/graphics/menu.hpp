// menu.hpp: menus drawn in GLUT windows of their own beside the plot window, and popups
// drawn inside it. A menu is built in one pass (gksMenuInit, element and item routines,
// attributes, gksMenuStart); every choice reaches the application as one menu report
// (id, element, item, value, real) through the menu-input handler of callouts.hpp.
//
// Texts are code arrays (graphics.hpp); the *Entry routines take blank-padded texts.
// Positions and numbers count from 1 as the application sees them: slots 1..8, elements
// 1..nelem, items 1..nitem, hit zones 1..nzone.
//
// Menu-window pixels: origin (1, 1) at the bottom-left corner, y growing upward.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "menu.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/backend.hpp"
#include "graphics/graphics.hpp"

namespace zeview::graphics {

inline constexpr int kMenuSlots = 8;
inline constexpr int kMenuElements = 100;
inline constexpr int kMenuTexts = 10;
inline constexpr int kMenuLists = 4;
inline constexpr int kMenuSeparators = 20;
inline constexpr int kMenuChecks = 10;
inline constexpr int kMenuRows = 100;
inline constexpr int kMenuTitle = 64;
inline constexpr int kTypeinMax = 256;  // characters of the type-in text

// Element kinds.
enum MenuElement { ME_TEXT = 1, ME_LIST = 2, ME_SEPARATOR = 3, ME_CHECK = 4, ME_ROW = 5, ME_RUNBAR = 6 };

// A selection list; item arrays are indexed 1..mitem (entry 0 unused).
struct MenuList {
    int mode = 0;
    int mitem = 0;
    int nitem = 0;
    int isel = 0;
    std::vector<int> item_mark;
    std::vector<CodeArray> item_text;
    std::vector<int> item_colour;
    std::vector<int> item_frame;
    int nshow = 0;
    int itop = 0;
    int scrollzone = 0;
};

struct MenuCheck {
    int state = 0;
    CodeArray label{0};
};

// A button row; item arrays are indexed 1..mitem. The label of a text field (types 5-7)
// holds at most ivalue characters.
struct MenuRow {
    int mode = 0;
    int mitem = 0;
    int nitem = 0;
    std::vector<int> itype;
    std::vector<CodeArray> label;
    std::vector<int> ivalue;
    std::vector<float> rvalue;
    std::vector<int> fwidth;
    std::vector<int> colour;
    std::vector<int> frame;
    std::vector<int> iinactive;
    std::vector<int> fsmode;
    std::vector<CodeArray> fsdir;
    std::vector<CodeArray> fsfilter;
};

struct MenuRunBar {
    int rb_id = 0;
    int step1 = 0, step2 = 0, stepcur = 0;
    float time1 = 0.0F, time2 = 0.0F, timecur = 0.0F;
    int option = 0;
    int timed = 0;  // -1 when time2 > time1
};

// One menu slot. Arrays of elements and of each kind are indexed from 1.
struct MenuSlot {
    int id = 0;
    std::string title = std::string(kMenuTitle, ' ');
    int ntitle = 1;
    int nelem = 0;
    std::array<int, kMenuElements + 1> etype{}, eindex{}, ezone1{}, ezone2{}, einactive{};
    int ntext = 0;
    std::array<CodeArray, kMenuTexts + 1> text{};
    int nlist = 0;
    std::array<MenuList, kMenuLists + 1> list{};
    int nsep = 0;
    std::array<int, kMenuSeparators + 1> sepspace{};
    int ncheck = 0;
    std::array<MenuCheck, kMenuChecks + 1> check{};
    int nrow = 0;
    std::vector<MenuRow> row = std::vector<MenuRow>(kMenuRows + 1);
    int nrunbar = 0;
    MenuRunBar runbar{};
    int width = 0, height = 0;
    int xpos = 0, ypos = 0;
    int nzone = 0;
    std::vector<std::array<int, 4>> zone_rect;  // 1..nzone: x1, y1, x2, y2
    std::vector<int> zone_code;
    int kind = 0;
    int confirmpick = 0;
    int titlezone = 0;
    int passkeys = 1;
    int curlist_elem = 0, curlist = 0;
    int scrollto = 0;
    int minchars = 0, minlines = 0;
    int atclick = 0;
    int resize_opt = 0;
    int wmin = 0, hmin = 0, wmax = 0, hmax = 0;
    int window = 0;
    int status = 0;  // 0 free, 1 being defined, 2 started, 3 drawn
    int disabled = 0;
    int resized = 0;
    int hcontent = 0;
};

// Every menu and the values the menu layer keeps for the run.
struct GksMenuRecords {
    std::array<MenuSlot, kMenuSlots + 1> slot{};  // 1..8
    int inmenu_pending = 0;
    int last_id = 0;
    int text_level = 1;
    BitmapFont menufont = BitmapFont::Helvetica10;
    int charh = 10, charw = 7, lineh = 15;
    int clickx = 0, clicky = 0;
    int input_error_count = 0;
    int colour_count = 0;  // menu colour count of the graph library
    float menudepth = 0.0F, menudepthstep = 0.0005F;
    // The file selector's link to the menu whose item opened it.
    int fsel_id = 0, fsel_menu = 0, fsel_elem = 0, fsel_item = 0;
    std::string fsel_title;  // that menu's title, so a slot taken by another menu gets nothing
    float notify_real = 0.0F;
    // The popup in the plot window.
    int popup_line = -1;
    int popup_nlines = 0;
    std::array<int, 4> popup_box{};  // x1, y1, x2, y2 in plot-window pixels, y down
};

// The one type-in field that may be open across all menus.
struct GksMenuTypein {
    int ti_mode = 0;  // 1 integer, 2 real, 3 text
    int ti_slot = 0, ti_elem = 0, ti_row = 0, ti_item = 0, ti_zone = 0;
    int ti_live = 0;
    int ti_max = 0;
    int ti_fwidth = 0;
    std::string ti_text = std::string(kTypeinMax, ' ');
    int ti_len = 0;
    int ti_cursor = 1;
    int ti_first = 1;
    std::vector<int> ti_widths = std::vector<int>(kTypeinMax + 1, 0);
    bool ti_modified = false;
    bool ti_insert = true;
    int ti_lastx = 0, ti_lasty = 0;
};

GksMenuRecords& menu_records();
GksMenuTypein& menu_typein();

// --- building ----------------------------------------------------------------------------
int gksMenuInit(std::span<const int> title);
void gksMenuText(std::span<const int> text);
void gksMenuSeparator(int space);
int gksMenuSelectionList(int mode, int mitem, int isel);
int gksMenuCheckBox(std::span<const int> label, int state);
int gksMenuButtonRow(int mode, int mitem);
int gksMenuRunBar(int id, int step1, int step2, float time1, float time2, int stepcur, float timecur, int option);
void gksMenuAddListItem(std::span<const int> text, int mark);
int gksMenuAddItem(int itype, std::span<const int> text, int value);
int gksMenuAddItemI(int itype, int value);
int gksMenuAddItemF(int itype, float value);
void gksMenuSetAttribute(int attribute, int value);
void gksMenuSetAttributeS(int attribute, std::span<const int> text);
// The graph library's colour count, which the attribute entry's colour mapping reads.
void gksMenuSetColorCount(int count);
int gksMenuColorCount();

// --- windows -----------------------------------------------------------------------------
void gksMenuStart();
void gksMenuCalcWindowSize(int slot, int& width, int& height, int& wmin, int& hmin, int& wmax, int& hmax);
void gksMenuSetInitPosition(int slot);
void gksMenuListWindows(int slot, int option);
void gksMenuFontMetrics();
void gksMenuReshapeCallback(int slot, int width, int height);
// The window manager closed the menu window `window` of the slot: that menu alone ends.
void gksMenuWindowClosed(int slot, int window);

// --- input -------------------------------------------------------------------------------
void gksMenuMouseCallback(int slot, int button, int state, int x, int y);  // state 0 press
void gksMenuKeyboardCallback(int slot, int key, int x, int y);
void gksMenuSpecialKeyCallback(int slot, int key, int x, int y);  // GLUT special-key codes
void gksMenuFinishTypein(int c);
// Ends the open type-in without delivering it.
void gksMenuCancelTypein();
void gksMenuDispatchInput(int id, int element, int item, std::span<const int> value, float real);
void gksMenuInputError(int slot);
// widths(0..c): pixel widths of the first k characters of the text in the menu font.
void gksMenuTextWidths(std::string_view text, int count, std::vector<int>& widths);

// --- closing, refreshing, disabling ------------------------------------------------------
void gksMenuClose(int k);  // 0 every menu, k > 0 slot k, k < 0 every menu of id -k
void gksMenuCloseEntry(int k);
void gksMenuClose0(int slot);
void gksMenuClear(int slot, int zones);
void gksMenuRefresh(int id);
void gksMenuDisable(int id);
void gksMenuEnable(int id);
int gksMenuIsOpen(int id);  // 1 when open, else 0

// --- drawing -----------------------------------------------------------------------------
void gksMenuDisplay(int slot);
void glgksMenuTextBigger();
void glgksMenuTextSmaller();
// Primitives, in the current window's projection.
void gksMenuDrawBox(int x1, int y1, int x2, int y2, float r, float g, float b, int style);
void gksMenuDrawShape(int x1, int y1, int x2, int y2, float r, float g, float b, int shape);
void gksMenuDrawLineSample(int x1, int x2, int y, int style, int colour);
void gksMenuDrawMarker(int x, int y, int symbol, int size, int colour);
int gksMenuDrawString(std::string_view text, int count, int x, int y, int colour);
int gksMenuDrawCodes(std::span<const int> codes, int x, int y, int colour);
int gksMenuCodesWidth(std::span<const int> codes);
int gksMenuPrefixWidth(std::string_view text, int count);
int gksMenuStringWidth(std::string_view text);
// The value for a real field of width 5, 8 or 12 characters, blank-padded to `length`.
std::string gksMenuRealString(float value, int width, int length);

// --- popups in the plot window -----------------------------------------------------------
void gksPopupInit(float x, float y, int nlines, int ncols);
void gksPopupString(std::span<const int> line);
void gksPopupSelection(float x, float y, int& isel);
void gksMenuCharSize(int& h, int& w);
void gksMenuContrastColour(const float rgb[3]);
int gksMenuFitTail(std::span<const int> codes, int width);

// --- entry routines (blank-padded texts; logical results -1 true, 0 false) --------------
void glgksMenuTextBiggerEntry();
void glgksMenuTextSmallerEntry();
int gksMenuInitEntry(std::string_view title);
void gksMenuTextEntry(std::string_view text);
void gksMenuSeparatorEntry(int space);
int gksMenuSelectionListEntry(int mode, int mitem, int isel);
int gksMenuButtonRowEntry(int mode, int mitem);
int gksMenuAddItemIEntry(int itype, int value);
int gksMenuAddItemFEntry(int itype, float value);
int gksMenuRunBarEntry(int id, int step1, int step2, float time1, float time2, int stepcur, float timecur, int option);
void gksMenuStartEntry();
void gksMenuRefreshEntry(int id);
int gksMenuCheckBoxEntry(std::string_view label, int state);
void gksMenuAddListItemEntry(std::string_view text, int mark);
void gksMenuAddListItemDirect(std::span<const int> codes, int mark);
int gksMenuAddItemEntry(int itype, std::string_view text, int value);
int gksMenuAddItemDirect(int itype, std::span<const int> codes, int value);
void gksMenuSetAttributeEntry(int attribute, int value);
void gksMenuSetAttributeSEntry(int attribute, std::string_view text);
void gksMenuCloseById(int id);
void gksMenuDisableEntry(int id);
void gksMenuEnableEntry(int id);
int gksMenuIsOpenEntry(int id);
void gksPopupInitEntry(float x, float y, int nlines, int ncols);
void gksPopupSelectionEntry(float x, float y, int& isel);
void gksPopupStringEntry(std::string_view text);

// The records back to their start values (tests, state reset).
void reset_menu_state();

// --- helpers of the menu layer and the file selector ---------------------------------------
namespace menu_detail {
// A copy of a code array, its count held to 0..size-1.
CodeArray copy_codes(std::span<const int> codes);
// The characters of a code array, and a code array of exactly these characters.
std::string codes_string(std::span<const int> codes);
CodeArray string_codes(std::string_view text);
// A code array of the text without its trailing blanks, tabs and carriage returns; one
// blank for a blank text.
CodeArray trimmed_codes(std::string_view text);
// All characters blanks or tabs (an empty text too).
bool blank_codes(std::span<const int> codes);
// The slot number is 1..8.
bool valid_slot(int slot);
// menufont, charh, charw and lineh from the text level (a level other than 2 or 3 is 1).
void set_font_metrics();
// The computed size applied to the current window of a menu on the screen (a rebuild or a
// refresh), by the slot's resize option.
void apply_size_rules(int slot);
// A colour against which black text stands out (BT.709 luminance of the components raised
// to 2.2 above 0.4); white text goes on the others.
bool light_colour(const std::array<float, 3>& rgb);
}  // namespace menu_detail

}  // namespace zeview::graphics
