// grafks.hpp: the GRAFKS 2-D graph library on the glGKS kernel: device, page and plot area,
// linear, log and polar graphs with their axes, curves, markers, vectors, grids and pens,
// headings and texts, legends and blank areas, axis numbers, colour spectra, the secondary
// graph and code strings, contour cells and limit shading; and the typed prompts of the plot
// window.
//
// Units: page units (a page of the size given to dgPageSize, measured from the plot area's
// lower-left corner) in normalisation transformation 1; graph data units in transformation
// 2 (the secondary graph in 3). A polar graph draws in page units.
//
// Texts are blank-padded fields (their size is the field length). Title, heading, message
// and legend routines count their text themselves: nchar > 0 (and not 100) takes nchar
// characters; 0 or 100 takes the field up to its last non-blank less a final "$" (or NUL);
// a negative nchar or a single remaining blank is empty.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "grafks.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::graphics {

// --- the library's state --------------------------------------------------------------------
struct LegendEntry {
    int colour = 1;
    int line_type = 1;
    int marker_type = 0;
    float thickness = 1.0F;
    int marker_setting = 0;
    std::string text;  // at most 80 characters
};

inline constexpr int kMaxLegend = 50;

struct GrafksState {
    int wkid = 1;
    int colour_count = 15;
    int pen = 1;
    float page_w = 0.0F, page_h = 0.0F;
    float area_w = 0.0F, area_h = 0.0F;
    int place_x = 1, place_y = 2;
    std::array<float, 4> area_viewport{};  // viewport of transformation 2
    float page_scale = 1.0F;               // max(page width, page height)
    float xo = 0.0F, xs = 1.0F, xe = 1.0F, yo = 0.0F, ys = 1.0F, ye = 1.0F;
    bool polar = false, log = false;
    int polar_type = 1;
    float a0 = 0.0F, a1 = 360.0F, r0 = 0.0F, r1 = 1.0F;
    float angle_factor = 3.14159265F;
    bool border = true;
    bool x_axis = false, y_axis = false;
    std::string x_title, y_title;  // at most 80 characters each
    int headings = 0;
    float text_height = 0.14F;
    float thickness = 0.0F;  // pixels
    int x_minor = 1, y_minor = 1;
    std::vector<LegendEntry> legend;
    float legend_p = 0.0F;
    int legend_mode = 0;
    float legend_spacing = 1.5F;
    std::string legend_title = "LEGEND";
    int last_marker = 0;
    bool blank = false;
    std::array<float, 4> blank_area{};  // x1, y1, x2, y2 in page units
    bool x_title2_set = false, y_title2_set = false;
    std::string x_title2, y_title2;
    bool y_vertical = false;
};

GrafksState& grafks_state();

// --- device, page and plot area -------------------------------------------------------------
// Opcodes: 1 workstation id 1 and status 1; 2 open GKS, the workstation and the default
// colours 2..15 (status 0 when no workstation is open afterwards); 3 or -3 end of frame
// (the page border when pending, then the update); 4 deactivate. Others do nothing.
void dgDeviceControl(int, int, int& status, int opcode);
void dgPageSize(float width, float height);
// Placement of the plot area: ix 1 keeps 0.6 of the free width left of it (else half);
// iy 1 keeps 0.75 below it, 2 puts 0.4 of the free height below, others keep 0.75 above.
void dgAreaPlacement(int ix, int iy);
void dgPlotArea(float width, float height);
void dgPageBorder();
void dgNoBorder();
void dgPageFillArea(int n, std::span<const float> x, std::span<const float> y);
void dgPagePolyline(int n, std::span<const float> x, std::span<const float> y);
void dgEndPlotHook(int);
void dgCloseHook();

// --- graph and axes -------------------------------------------------------------------------
void dgXAxisTitle(std::string_view text, int nchar);
void dgYAxisTitle(std::string_view text, int nchar);
// Data window of transformation 2 (a range narrower than 1e-5 of its mid value is widened;
// the step takes the range's sign, 0 means one step); axes, ticks, numbers and titles when
// an axis title was given. Ticks run from the origin by the step; the last one sits at
// the end (a tick within 0.75 step of it moves there).
void dgGraf(float xorig, float xstep, float xend, float yorig, float ystep, float yend);
void dgSecondYAxis(float ymin, float ystep, float ymax, int, std::string_view title, int nchar, float xpos, int);
void dgYNumbersVertical(int flag);
void dgXMinorTicks(int n);
void dgYMinorTicks(int n);
int dgTextLength(std::string_view text);

// --- curves, markers, vectors, grid and pens --------------------------------------------------
// imark 0 line only, > 0 line and a marker every imark points (and at the last), < 0
// markers only.
void dgCurve(std::span<const float> x, std::span<const float> y, int n, int imark);
void dgFillArea(std::span<const float> x, std::span<const float> y, int n);
// code: thousands the head width ((k + 2) / 5 of the head length), hundreds the head
// length (h / 6 of the vector for 1..5, else 0.4), units 0 none, 1 at the end, 2 at both
// ends outward, 3 a second head at the start.
void dgVector(float x1, float y1, float x2, float y2, int code);
void dgVectorBody(float x1, float y1, float x2, float y2, int code);
void dgPageVector(float x1, float y1, float x2, float y2, int code);
void dgGrid(int nx, int ny);
void dgPolygonOutline(std::span<const float> x, std::span<const float> y, int n, int flag);
void dgPenColor(int index);
void dgSetColor(int index, float r, float g, float b);
void dgThickness(float thickness);
void dgMarker(int index);
void dgMarkerSize(float size);
void dgReset(std::string_view keyword, int nchar);
void dgDashLine();
void dgDotLine();
void dgChainLine();
void dgChainLine2();

// --- headings and texts -----------------------------------------------------------------------
void dgHeading(std::string_view text, int nchar, float factor, int nlines);
// Room for a title: the width in page units of a text at character height `height`, the
// widest text centred at page x that the window shows whole, and the character height and
// centre of the headings dgHeading draws at `factor`.
float dgPageTextWidth(std::string_view text, float height);
float dgPageTextRoom(float x);
float dgHeadingHeight(float factor);
float dgHeadingCentre();
void dgMessage(std::string_view text, int nchar, float x, float y);
void dgPageText(std::string_view text, int nchar, float x, float y);
void dgText(float x, float y, std::string_view text);
void dgTextJustify(float fx, float fy);
void dgTextHeight(float height);
void dgOutline();
void dgClip(float value);
void dgSetTextFont();
void dgPageNumber(float value, int ndec, float x, float y);

// --- log and polar graphs, legends, blank area ------------------------------------------------
void GRAFKSF(float xorig, float xstep, float xend, float& ymin, float& ymax);
void dgLogRange(float& min, float& max);
// type 1..8: where angle 0 points (up, right, down, left) and the sense (1-4 clockwise,
// 5-8 counter-clockwise); the whole angle range is one turn, r0 at the centre.
void dgPolarGraf(float a0, float astep, float a1, float r0, float rstep, float r1, int type);
void dgPolarTransform(float angle, float radius, float& x, float& y);
void dgPolarTransformArray(int n, std::span<const float> angle, std::span<const float> radius, std::span<float> x,
                           std::span<float> y);
void dgPolarInverse(int n, std::span<float> angle, std::span<float> radius, std::span<const float> x,
                    std::span<const float> y);
// Clips a closed polygon to the radius range; -1 when nothing remains (arrays unchanged).
int dgPolarRadiusClip(int n, std::span<float> angle, std::span<float> radius, std::span<float> value);
void dgLegendTitle(std::string_view text, int nchar);
void dgAddLegend(std::string_view text);
void LINES(std::string_view text, int, int);
void ADDLEG();
void DELLEG();
void dgLegendPosition(float p, int mode);
void dgLegendSpacing(float spacing);
float dgLegendWidth();
float dgLegendHeight();
void dgTextExtent(int wkid, float x, float y, std::string_view text, int& error, float& cpx, float& cpy,
                  float xext[4], float yext[4]);
void dgLegend(float x, float y);
void dgBlankArea(float x, float y, float width, float height, int frame);
void AXES3D();
void VUANGL(float a, float b, float c);
void GRAF3D(float a, std::string_view b, float c, float d, std::string_view e, float f, float g, std::string_view h,
            float i);
void CURV3D(float x, float y, float z, int n);

// --- axis numbers -----------------------------------------------------------------------------
// Tick-number text of 5 to 8 characters (nchar), the rest of TEXT blank: " 0.00" within the
// resolution; fixed point in 5 characters (leading zero left out where it does not fit);
// whole numbers in 5 beyond that; otherwise a one-decimal mantissa and exponent ("1.2e+5",
// "4.0e-3", "-1.0e10").
void dgNumberString(float value, std::string& text, float resolution, int& nchar);
// The same into a new 8-character text.
std::string dgNumberStringBody(float value, float resolution, int& nchar);

// --- colour spectra ---------------------------------------------------------------------------
// Kinds 1, 2 (any other) and 3. n > 0 asks for n colours (the points per segment follow from
// it); n = 0 gives 21, n < 0 gives 5 |n| + 1; then n returns the count. No more colours are
// written than were asked for, nor past the array.
void dgColorSpectrum(int& n, int first, int kind);
void dgColorSpectrumValues(int& n, std::span<float> rgb, int kind);
void dgHsvToRgb(float c[3]);

// --- secondary graph --------------------------------------------------------------------------
void dgXAxisTitle2(std::string_view text, int nchar);
void dgYAxisTitle2(std::string_view text, int nchar);
void dgGrafSelected(float x1, float xstep, float x2, float y1, float ystep, float y2, float px, float py, float width,
                    float height);
void dgSelectGraf(int index);
void dgSelectGraf2();

// --- code strings -----------------------------------------------------------------------------
// A count and its codes in the layout of a code array (element 0 the count); no storage
// until it is first set.
struct CodeString {
    int length = 0;
    std::optional<std::vector<int>> codes;
};
void codeStringClear(CodeString& s);
void codeStringSetBlank(CodeString& s);
void codeStringSetCodes(CodeString& s, std::span<const int> src);
void codeStringSetText(CodeString& s, std::string_view text);
int codeStringEqual(const CodeString& a, const CodeString& b);
int codeStringGreater(const CodeString& a, const CodeString& b);
int codeStringIsBlank(const CodeString& a);
int codeStringFindCode(const CodeString& a, int code, int start);
int codeStringFind(const CodeString& a, const CodeString& b, int start);

// --- typed prompts ----------------------------------------------------------------------------
// mode 0 any key, 1 text, 2 integer, 3 real, 4 single key. The prompt lines stay.
void glgksPromptInit(int mode, std::span<const int> prompt, std::span<const int> default_text);
// first 0 empties the list first; at most 100 lines.
void glgksPromptLine(std::span<const int> text, int first);
void glgksPromptDisplay();
// The prompt editor: the key of a plot-window event while a prompt is active.
void glgksPromptKey(int key, int x, int y);
void gksScreenInputHook(int length, std::span<const int> codes);
// Whether the last typed prompt was ended with Escape (its line comes as an empty one).
bool glgksPromptEscaped();
void glgksPixelText(float x, float y, int n, std::string_view text, float size);
void glgksPromptInitEntry(int mode, std::string_view prompt, std::string_view default_text);
void glgksPromptLineEntry(std::string_view text, int first);

// --- contour cells and limit shading ----------------------------------------------------------
// 0 when |a - b| < 1e-5, +1 when a > b, -1 otherwise.
int dgCompareTol(float a, float b);
// Copies n values from src to dest (no more than either holds); nothing when n <= 0.
void dgCopyValues(std::span<float> dest, std::span<const float> src, int n);
// One grid cell, corners in order around it, a value z at each. mode 1: contour lines of the
// levels lev(1..n), each in its colour icol(i); 2: colour bands, lev(1..n-1) the limits
// between the n bands coloured icol(1..n), with contour lines in linecol; 3: bands on the
// cell's two triangles; any other mode the outline alone. A colour that is not positive
// draws nothing; outlinecol > 0 draws the outline. joinhigh joins the corners above a level
// in a saddle (and picks the diagonal of mode 3). In a polar graph x is an angle and y a
// radius: the cell is clipped to the radius range and drawn in page units.
void dgContourCell(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float x4,
                   float y4, float z4, int mode, int n, std::span<const int> icol, std::span<const float> lev,
                   int linecol, int outlinecol, bool joinhigh);
// The colour bands of one triangle, as mode 2 of a cell.
void dgContourTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, int n,
                       std::span<const int> icol, std::span<const float> lev, int linecol);
// Shades in excol the part of a cell where variable ivar(k) of the corner values exceeds
// lim(k) by 1e-5 or more for any of the n limits, the rest in incol (not when it is not
// positive), and draws each limit's boundary in segcol(k). At most 20 variables, 20 pieces
// and 20 boundary segments: past them a message, and the cell is not drawn. A limit whose
// variable the corners do not carry is not applied.
void dgpolylimit(float x1, float y1, std::span<const float> val1, float x2, float y2, std::span<const float> val2,
                 float x3, float y3, std::span<const float> val3, float x4, float y4, std::span<const float> val4, int n,
                 std::span<const int> ivar, std::span<const float> lim, int incol, std::span<const int> segcol, int excol,
                 bool joinhigh);

// --- library internals (the GRAFKS files and their tests) ------------------------------------
namespace grafks {

// Selects transformation 1 (page units) when it is not current; the previous one comes back
// at the end of the scope.
class PageUnits {
public:
    PageUnits();
    ~PageUnits();
    PageUnits(const PageUnits&) = delete;
    PageUnits& operator=(const PageUnits&) = delete;

private:
    int saved_ = 1;
};

// Characters of a self-counting text (at most `limit`).
int self_count(std::string_view text, int nchar, int limit);
// GTX of the text without its trailing blanks; nothing for an empty text. A text whose
// pixels would reach the plot window's edge is moved in (see text_overflow).
void draw_text(float x, float y, std::string_view text);
// The pixels a text drawn at (x, y) with the current attributes covers: left, top, right,
// bottom (glgksTextBox).
std::array<float, 4> text_box(float x, float y, std::string_view text);
// How many pixels a text drawn at (x, y) with the current attributes must move right and
// down (negative: left and up) to keep two pixels clear of the window's edges; zeros when
// it does.
std::array<float, 2> text_overflow(float x, float y, std::string_view text);
// The world point (x, y) of the current transformation moved by dx pixels right and dy
// pixels down.
void move_by_pixels(float& x, float& y, float dx, float dy);
// Character heights of 95, 90, ... 50 percent of h set in turn until `fits` holds.
void shrink_until(float h, const std::function<bool()>& fits);
// The arc of 361 points at the radius over the polar graph's angle range.
void polar_arc(float radius);
// GPL of the two points.
void segment(float x1, float y1, float x2, float y2);
// Graph point to page units in polar mode (unchanged otherwise).
void polar_point(float& x, float& y);
// Ticks of one axis from o to e by s: major(value) for each tick, the last at e; minor(value)
// between them for nminor divisions. Returns the first tick past the middle, less half a
// step (the axis title's place).
float axis_ticks(float o, float e, float s, int nminor, std::string_view routine, const std::function<void(float)>& major,
                 const std::function<void(float)>& minor);
// The major ticks of an axis from o to e by s, as axis_ticks steps them (the last at e; at
// most 1000, `capped` set when the list stopped there).
std::vector<float> major_ticks(float o, float e, float s, bool& capped);
// Which major ticks carry a number so that no two numbers overlap: every k-th from the first
// (k = 1, 2, 5, 10, 20, 50, ...: the step of the numbers grows on the nice scale), the
// smallest k for which neighbouring numbers stand apart by at least half their extents
// along the axis (`extent`, world units, a gap included); the end tick as well when it
// stands as far from the last number before it.
std::vector<bool> numbered_ticks(std::span<const float> ticks, const std::function<float(std::size_t)>& extent);
// A tick number's extent in world units of the current transformation, along X (`along_x`)
// or Y, with a gap of one character (X) or a quarter of its height (Y).
float number_extent(float x, float y, std::string_view text, bool along_x);
// A tick number of the axes: the body's text without trailing blanks.
std::string tick_number(float value, float resolution);
// A polyline of n points, thinned first when it has many more points than pixel columns:
// each run of points in one pixel column keeps its first, lowest, highest and last point,
// which cover the same pixels.
void thinned_polyline(int n, std::span<const float> x, std::span<const float> y);
// A graph range as dgGraf takes it: one narrower than 1e-5 of its mid value is widened, the
// step takes the range's sign (0 becomes the range).
void normalise_range(float& o, float& s, float& e);
// Pieces of the axes that the log graph shares: the L-shaped axis line at y = ybase with
// the text colour and size of the numbers; the X ticks and numbers; the titles in page
// units with the Y title at the page height given.
void axis_frame(float xo, float xe, float yo, float ye, float ybase);
void x_axis(float xo, float xs, float xe, float yb, float yt);
void axis_titles(float ytitle_page);

// A primitive of a contour or limit cell as it goes to the kernel: the pen colour, then a
// fill area or a polyline of the points (none: the pen colour alone).
struct CellPrimitive {
    int colour = 0;
    bool fill = false;
    std::vector<float> x, y;
};
std::vector<CellPrimitive> contour_cell(const std::array<float, 4>& x, const std::array<float, 4>& y,
                                        const std::array<float, 4>& z, int mode, int n, std::span<const int> icol,
                                        std::span<const float> lev, int linecol, int outlinecol, bool joinhigh);
std::vector<CellPrimitive> contour_triangle(const std::array<float, 3>& x, const std::array<float, 3>& y,
                                            const std::array<float, 3>& z, int n, std::span<const int> icol,
                                            std::span<const float> lev, int linecol);
// Empty when a limit of the lists was reached (the cell is dropped).
std::vector<CellPrimitive> limit_cell(const std::array<float, 4>& x, const std::array<float, 4>& y,
                                      const std::array<std::span<const float>, 4>& val, int n, std::span<const int> ivar,
                                      std::span<const float> lim, int incol, std::span<const int> segcol, int excol,
                                      bool joinhigh);
// Sets each primitive's pen colour (as dgPenColor) and draws it with GFA or GPL.
void draw_cell(const std::vector<CellPrimitive>& pieces);

}  // namespace grafks

}  // namespace zeview::graphics
