// graphics.hpp: the graphics layer's public entry points: the plot window and its services,
// the glGKS kernel (control, transformations, attributes, colour table, lines, fill areas,
// markers, text), image dumps, code arrays, and the graph library's nice axis scales.
//
// Coordinates: world units of the current normalisation transformation (1..10); normalised
// device coordinates; plot-window pixels with the origin at the top-left corner and y
// growing downward. Reals are 32-bit floats as the kernel keeps them.
//
// Console diagnostics go to unit 6 as single lines ("GLGKS WARNING: ...", "GLGKS ERROR :
// ...", "glGKS: ..."); a refused call changes nothing.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "graphics.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::graphics {

// --- code arrays ------------------------------------------------------------------------
// A text as the layer's inner routines take it: element 0 the count n, then n character
// codes 0..255. Made from a blank-padded field without its trailing blanks, tabs and
// carriage returns, keeping at least one character; at most kMaxCodes characters.
using CodeArray = std::vector<int>;
inline constexpr int kMaxCodes = 255;
CodeArray glgksTextToCodes(std::string_view text);
// A field of `length` characters: blanks, then the characters of the code array.
std::string glgksCodesToText(std::span<const int> codes, int length);
// One line on `unit`: the label without its trailing blanks (when not blank), then the
// characters of the code array.
void glgksWriteCodes(int unit, std::string_view label, std::span<const int> codes);

// --- the plot window --------------------------------------------------------------------
// Whether a plot window can be opened: DISPLAY is set and its X server accepts a
// connection. Asked before any GLUT call; never ends the process.
bool glgksDisplayAvailable();

// Starts the graphics layer with the window title: reads GLDUMPONLY, creates the plot
// window (GLREVERSE, GLBITFONT, GLWINDOWSIZE) and runs the event loop, which hands every
// event to the application's installed handlers (callouts.hpp). Returns only when
// glgksLeaveEventLoop was called. Without a display, or when the window cannot be made,
// writes "GLGKS - Error Initializing Window..." and hands over to the application's
// user-init and graphics-unavailable handlers.
void gksTop(std::span<const int> title);
void gksTopEntry(std::string_view title);
// Makes gksTop return after the event being handled.
void glgksLeaveEventLoop();
// Closes the plot window and the window system before the run ends.
void glgksCloseGraphics();

// Size and position stored before the window exists (the size skips GLWINDOWSIZE).
void glgksSetSize(int width, int height);
void glgksSetPosition(int x, int y);
// Resizes the shown window, or only stores the size while it is hidden.
void glResizeWindow(int width, int height);
void glgksShowWindow();      // the window is shown when the display ends
void glgksHideWindow();      // hides it; the next display runs with the redraw flag
void glgksHideWindowRaw();   // hides it, touching no flag
void glgksPostRedisplay();   // from any current window
void glgksStartIdle();       // the application's idle handler runs (not in dump-only mode)
void glgksStopIdle();
// Modifier keys of the current input event, 1 or 0 each; all 0 in the dump modes.
void glgksGetModifiers(int& shift, int& ctrl, int& alt);
void glgksWindowSize(int& width, int& height);
void glgksDisplaySize(int& width, int& height);
void glgksPlotWindowId(int& id);
// Reads GLREVERSE, GLBITFONT and GLWINDOWSIZE as the window creation does.
void glgksReadEnvironment();
// The failure road of gksTop: the application's user-init, then graphics-unavailable.
void glgksGraphicsFailure();

// Entry forms: logical results are -1 (true) or 0.
void glgksGetModifiersEntry(int& shift, int& ctrl, int& alt);

// --- kernel control and transformations ---------------------------------------------------
inline constexpr int GKS_MAX_COLORS = 255;
inline constexpr int kTransformations = 10;

void GOPKS(int error_file, int buffer_size);       // operating state 1
void GOPWK(int wkid, int conid, int type);         // state 2 and every default
void GACWK(int wkid);                              // raises the window; state 3
void GDAWK(int wkid);                              // state 2
void GCLWK(int wkid);                              // state 1
void GCLKS();                                      // state 0
void GCLRWK(int wkid, int control);                // clears the window
void GUWK(int wkid, int regeneration);             // swaps (double buffer) or flushes
void GQOPS(int& state);
void GSELNT(int n);
void GQCNTN(int& error, int& n);
void GQNT(int n, int& error, float window[4], float viewport[4]);
// Window and viewport of transformation n (1..10) as (xmin, xmax, ymin, ymax). A negative
// n is ignored; 0 and numbers above 10 are refused with a message.
void GSWN(int n, float xmin, float xmax, float ymin, float ymax);
void GSVP(int n, float xmin, float xmax, float ymin, float ymax);
// Workstation window (NDC); the workstation viewport becomes the largest rectangle of its
// aspect ratio in the top-left corner of the plot window. An empty or reversed range is
// refused with "glGKS: Illegal window in GSWKWN".
void GSWKWN(int wkid, float xmin, float xmax, float ymin, float ymax);
void GSWKVP(int wkid, float xmin, float xmax, float ymin, float ymax);  // pixels, as given
void GQDSP(int type, int& error, int& units, float& dx, float& dy, int& ix, int& iy);
void GSCHH(float height);
void GSCHUP(float ux, float uy);  // up vector and text angle; (0, 0) changes nothing
void GSCHXP(float expansion);     // not supported: does nothing
void GSTXFP(int font, int precision);  // the font follows GLBITFONT: does nothing
void GSTXP(int path);                  // does nothing
// Device control of the 3-D library: 1 device ids (1, 1, 1); 2 open, activate and clear;
// 4 deactivate; the ids are returned in every case.
void glgksOpen(int option, int& wkid, int& conid, int& type);
// World point of a window pixel in the current transformation (inverse of
// glgksWorldToPixel before its truncation).
void glgksPixelToWorld(int ix, int iy, float& x, float& y);
void glgksWorldToPixel(float x, float y, int& ix, int& iy);
void glgksWorldToPixelEntry(float x, float y, int& ix, int& iy);
// Winding test of a point against the polygon of the n vertices, taken as closed.
bool glgksPointInPolygon(int n, std::span<const float> x, std::span<const float> y, float px, float py);

// --- attributes and colour table ----------------------------------------------------------
// Colour indices, limited to 0..255 with one warning between two window creations.
void GSPLCI(int index);
void GSPMCI(int index);
void GSTXCI(int index);
void GSFACI(int index);
// Colour index 2..255 (0 and 1 follow the video mode); in reverse video black and white
// swap and colours are darkened to 80 %.
void GSCR(int wkid, int index, float r, float g, float b);
void GQCR(int wkid, int index, int type, int& error, float& r, float& g, float& b);
void glgksSetColor(int position);  // table entry position - 1 as the drawing colour
void glgksToggleReverse();         // switches video and posts a redisplay
void glgksNormalVideo();
void glgksReverseVideo();
bool glgksIsReverse();
void glgksToggleReverseEntry();
void glgksNormalVideoEntry();
void glgksReverseVideoEntry();
int glgksIsReverseEntry();
void GSLN(int type);  // GKS types 2..5 dashed, dotted, chain, sparse; others solid
void GQLN(int& error, int& type);
void GSLWSC(float width);  // pixels, at least 1
void GSCLIP(int indicator);  // 1 clips to the window of the current transformation
void GSMK(int type);         // 0..21, taken modulo 22
void GQMK(int& error, int& type);
void GSMKSC(float size);
void GQMKSC(int& error, float& size);
void GSTXAL(int horizontal, int vertical);  // 1 left 2 centre 3 right; 1 top 2 cap 3 half 4 base 5 bottom

// --- output primitives --------------------------------------------------------------------
// n points of x and y (spans shorter than n are refused with a message; n < 1 draws
// nothing).
void GPL(int n, std::span<const float> x, std::span<const float> y);
void GPM(int n, std::span<const float> x, std::span<const float> y);
void GFA(int n, std::span<const float> x, std::span<const float> y);
// Intersections of the segment with the border of the current window, at most four (a
// corner once per edge), with edge codes 1 left, 2 bottom, 3 right, 4 top; two of them
// come nearer one first.
void CLIPSEG(float x1, float y1, float x2, float y2, int& count, float xs[4], float ys[4], int codes[4]);
// Text anchored at (x, y): the first nchar characters of the code array.
void GTX(float x, float y, int nchar, std::span<const int> codes);
// Extent box (xext, yext as corner lists 1-2-3-4) and concatenation point of a text.
void GQTXX(int wkid, float x, float y, int nchar, std::span<const int> codes, int& error,
           float& cpx, float& cpy, float xext[4], float yext[4]);

// --- image dumps --------------------------------------------------------------------------
// Dumps the plot window: -1 as 6; 0 runs "gifdump GLGKS"; 1 gl.gif, 2 the first free
// dumpNNNN.gif, 3 gl.bmp, 4 dumpNNNN.bmp (through the converter "ppm2gif gl.png <name>",
// started without a shell), 5 gl.png, 6 dumpNNNN.png. A pending name replaces the file and
// its extension may change the format. Returns true when the file was written.
bool GKSDUMP(int option);
bool GKSDUMPEntry(int option);
// Script control: "on" dump-only mode, "off" its end, any other text one dump into that file.
void glgksDumpName(std::span<const int> text);
void glgksDumpNameEntry(std::string_view text);
void glgksSetDumpFile(std::string_view name);
// Writes width x height RGB pixels, rows bottom first as read from the window, to a PNG
// file (rows stored top first). Returns 0, or 1 with a message when the file was not written.
int CWRITEPNG(int width, int height, int components, std::span<const unsigned char> pixels,
              std::span<const int> name);

// --- nice axis scales ---------------------------------------------------------------------
// Widens the range MIN..MAX to whole multiples of a nice STEP for an axis of LENGTH page
// units with DENSITY ticks per unit: the raw step range / trunc(LENGTH * DENSITY) (at
// least 1 division) is raised to the next of 10, 7.5, 5, 4, 3, 2.5, 2, 1, 0.75, 0.5, 0.4,
// 0.3, 0.25, 0.2, 0.1 times its power of ten; the ends move out to multiples of the step
// unless they lie within 1e-4 step of one. A range narrower than 1e-4 of its mid value
// becomes mid +- that tolerance (step the tolerance; -1e-4..1e-4 around 0). A reversed
// range (MAX < MIN) is worked on negated and comes back in its order with a negative step.
void dgNiceScale(float& min, float& step, float& max, float length, float density);

// Raises STEP to the next nice number of the table above (at least 1e-12).
void dgNiceStep(float& step);

// Raises a value in 1e-5 .. 7500 to the next entry of 7500, 6000, 5000, 4000, 3000, 2500,
// 2000, 1000 and the same per lower decade down to 0.00001; others are left as they are.
void dgSnapStep(float& value);

}  // namespace zeview::graphics
