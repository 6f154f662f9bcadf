// tables.hpp: the history of one quantity of the current record in output units, its
// labels, and the table writers of the current record: the time-history file (TimeHistFil)
// and the statistics table (WRSTAT).
//
// Table writers take a unit: 0 asks on the console for a file (a blank name gives the
// screen, QUIT writes nothing) and finishes with "Hit RETURN to continue..."; any other
// unit is written as it stands, without a question, and stays open: the caller that opened
// it closes it, so that several tables can go to one file.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "tables.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/stats.hpp"

namespace zeview::stats {

// The console dialogue of a table's file: an empty line, PROMPT_LINE, the choice of the
// screen, and OPNFIL on unit 15 with MODE (MODE_OUT the mode it opened with). The unit to
// write on (15 or 6 for a blank name), or 0 after QUIT.
int AskTableFile(std::string_view prompt_line, std::string& fname, int mode, int& mode_out);
// "Hit RETURN to continue..." at the end of a dialogue; the answer is not used.
void WaitForReturn();

// Components of quantity IQNT (1..48) in the loaded file, or -1 when the file does not
// hold it (the point quantities need the point motion of the record; the force groups 7
// to 12 and 41 to 47, the file's force breakdown; the cut loads, their cut planes and load
// kind). 34 to 38, the KIVO and combined point tables, count as six.
int QuantityComponents(int iqnt);
// The labels of quantity IQNT in plots::plot_labels(): title, cut-plane text, component
// labels (14 characters each).
void setqntlabel(int iqnt);
// The title of the last setqntlabel with component ICOMP in parentheses ("Position of CG
// (Zcg)"; a cut load "... (X=22.000000)") in qnt_title_comp, cut to 80 characters.
void addcomplabel(int icomp);
// The ship-fixed point (input coordinates) in output length units and the coordinate
// convention, as the titles show it: "(x,y,z)" with each coordinate in 8 characters.
std::string fmtpointlabel(const std::array<float, 3>& point);
// The history of quantity IQNT of the current record in plots::plot_arrays(): time in
// output units (or the step) per point, values in output units with the coordinate
// convention, at every step_increment-th step of the steps in use, smoothed by the
// smoothing option. With `shown_only` the curves a history plot draws alone (component
// icomp, or those switched on when it is 0; the one curve of a single-component
// quantity): the others' values are left as they were, their memory untouched. With
// EXPONENTS, for a table that computes in double what it writes: curve j holds its values
// in units of 2^EXPONENTS[j-1] output units, as HoldColumn leaves them, so that values past
// single precision's range in output units are held; no plot reads such curves.
void SetPlotData(int iqnt, bool shown_only = false, std::vector<int>* exponents = nullptr);
// Before the curves of a history plot are read outside its redraw (a mouse click): when a
// curve it draws was not filled by the last fill (switched on since), the curves drawn are
// filled now, as the next redraw fills them.
void FillShownCurves(int iqnt);
// The end of SetPlotData: in an IRF file entry IQNT of the IRF list (6 curves per ship at
// the block's points, unscaled); quantity 34 becomes the trajectory (earth-fixed X of the
// CG on the abscissa, Y the one curve), 35 to 38 have no points, the incident wave at CG
// fills plot_wave when it is overlaid, and the curves are smoothed by the smoothing option
// (those `filled` marks, every curve when it is empty).
void FinishPlotData(int iqnt, const std::vector<bool>& filled = {});
// Smooths NCOL columns of N values (column j starts LD values after column j-1) in place:
// OPTION 1 the three least-squares passes (three-point line, five-point quadratic and
// cubic), 2 the truncated Fourier series of N/2 terms over the abscissae T, 3 two passes
// of the moving cubic of WIDTH points; 0 or less, or any other, leaves them. A series too
// short for its option (5 points for 1, 3 for 2, WIDTH and at least 5 for 3) is left as it
// is with a warning.
void SmoothHistory(int option, int width, int ld, int n, int ncol, std::span<const float> t, std::span<float> y);
// Smooths the motion, velocity and acceleration histories of the current record (and its
// global velocity and acceleration) over the steps in use, once and for all, with
// SmoothHistory's OPT0 and NPT0.
void SmoothInput(int opt0, int npt0);
// The curves of the plot data a table shows: all when no component is selected, else the
// selected one (the only one of a one-curve quantity).
std::vector<int> SelectedCurves();

// Component J of quantity IQNT of record REC at step S in output units, with the
// coordinate convention; 0 where the record holds no such history. Not for an
// impulse-response file.
float QuantityValue(const DataRecord& rec, int iqnt, int j, int s);
// The same at the steps FIRST, FIRST + INC, ... into OUT, one a value: the history and its
// factors are chosen once for the whole column. With EXPONENT the values are in units of
// 2^EXPONENT output units, the power of two of the column's factor (its mantissa taken
// there), for HoldColumn to place.
void QuantityColumn(const DataRecord& rec, int iqnt, int j, int first, int inc, std::span<float> out,
                    int* exponent = nullptr);
// VALUES in units of 2^E output units, moved to the units the statistics compute in: output
// units (E 0) where single precision holds them with their squares well inside its normal
// range (the largest magnitude between 2^-30 and 2^62 there); else units of the power of two
// of their largest magnitude (E its exponent, the largest between 1/2 and 1), so that the
// statistics of values of any size, their squares, products and variances included, stay
// inside that range in those units whatever the output units. Powers of two are exact.
void HoldColumn(std::span<float> values, int& e);
// The parts of the derived histories (outfile::DerivedPart bits) that QuantityValue reads
// for quantity IQNT: none for what the store holds or what its own routine fills.
unsigned DerivedPartsOf(int iqnt);

// The one rule of every table: a value it cannot hold as a finite number (Infinity or NaN,
// from output scale factors or a point far out) fails it before anything is written. True
// when all VALUES are finite; else " ERR??? - WHAT is not a finite number WHERE" and why on
// the console (a noted failure), and false.
bool FiniteForTable(std::span<const float> values, std::string_view what, std::string_view where);
// The same rule for a value written in a fixed field, FORMAT one edit descriptor
// ("(f12.3)"): one too wide for it would be written as asterisks, and is refused before
// anything is written, judged as every write judges it (core::field_overflow), named in the
// table's own terms. True when VALUE is finite and fits; else FiniteForTable's message,
// or " ERR??? - WHAT (VALUE) is too wide for its field FORMAT WHERE" and why (for an int,
// a count, the largest count the field holds), and false.
bool FitsTable(float value, std::string_view format, std::string_view what, std::string_view where);
bool FitsTable(double value, std::string_view format, std::string_view what, std::string_view where);
bool FitsTable(int value, std::string_view format, std::string_view what, std::string_view where);
// The same rule for a value a table computes in double and writes in single precision:
// true when single precision holds it as a finite number, and as a normal one unless it is
// 0; else FiniteForTable's message for NaN or Infinity, " ERR??? - WHAT (VALUE) is beyond
// single precision (3.403E+38) WHERE" for a finite value past it, or " ERR??? - WHAT (VALUE)
// is below the smallest single-precision number WHERE", each with why, and false.
bool HeldForTable(double value, std::string_view what, std::string_view where);
// WHERE for FiniteForTable: "at step S".
std::string AtStep(int step);
// The label of component C of the quantity the last setqntlabel labelled, without its
// blanks ("Zcg"); empty when there is none.
std::string ComponentName(int c);
// The title of quantity IQNT with component ICOMP, as addcomplabel leaves it.
std::string ComponentTitle(int iqnt, int icomp);
// WHAT for FiniteForTable of statistic CODE (1..25) of component C of the quantity the
// last setqntlabel labelled: "Variance of Position of CG (Zcg)".
std::string StatisticName(int code, int c);

// The time history of IQNT; UNFORMATTED (a supplied unit only) writes records of time and
// values. Status 1 when a supplied unit comes with a quantity the file does not hold; 3 when
// a value is not finite (nothing written, the message given).
void TimeHistFil(int iqnt, int unit, bool unformatted, int& status);
// One step S of record REC as KIVO motion data: the origin of the ship axes in earth axes
// (the centre of gravity less R c, c the centre of gravity in ship axes, R the attitude),
// roll, pitch and yaw in degrees whatever ANGOUT is, and the time, in output units.
std::array<float, 7> KivoMotionRow(const DataRecord& rec, int s, const std::array<float, 3>& c);
// Every row of the KIVO motion data of record REC, and its SPEED, checked by the one rule
// of the tables before a file is opened; false after the message.
bool KivoMotionsFinite(const DataRecord& rec, const std::array<float, 3>& c, float speed);
// The statistics table of IQNT (ISEL 0) or the one statistic ISEL (1..25) with NFRAC the N
// of the 1/N statistics 8 to 11; TITLE begins the table or the line when not blank.
// Status 0 written; 1 no table (quantity not held, QUIT); 2 refused (ERR494, ERR495, a
// value that is not finite), with nothing written.
void WRSTAT(int isel, int nfrac, int iqnt, int iunit, std::string_view title, int& istat);
// The statistics of IQNT of the current record with their confidence intervals, twelve
// rows a component. IUNIT 0 asks for the probability, the file and the separator; another
// unit (the file FNAME a script opened) is written without a question and closed unless
// it is the console. ISTAT 1 after ERR495 (no step left), or a library routine's failure.
void ConfIntFil(int iqnt, int iunit, std::string_view fname, int& istat);

// The sectional load distribution of X-cut load IQNT (13..18) at point POINT of the plot
// data: each cut's position and load, with the plot state's statistic overlays over the
// statistics window. A supplied unit stays open. Status 1 a supplied unit with a quantity
// that is out of range or not held; 2 a write that failed.
void LoadDistFil(int iqnt, int unit, int point, int& status);

// A histogram as the histogram set-up leaves it: NB buckets between NB + 1 edges with the
// number of points counted in each, of TOTAL points; the fitted distribution (0 none,
// 1 uniform, 2 normal, 3 Gramm-Charlier, 4 Rayleigh, 5 exponential) with its parameters
// and expected values at the fit points, each a fraction of all points or (COUNTS) a count.
struct HistogramTable {
    int total = 0;
    std::vector<float> edges;
    std::vector<int> bucket_counts;
    bool counts = false;
    int fit = 0;
    float mean = 0.0F, skew = 0.0F, excess = 0.0F, lambda = 0.0F;
    double variance = 0.0;  // as computed; refused where written and single precision does not hold it
    std::vector<float> fit_x, fit_y;
};
// The histogram of the plot state's component of IQNT; UNIT 0 asks for the file, another
// unit (NAME its file) is written and closed unless it is 6. Status 2: a write failed; 3:
// a value is not finite (nothing written, the unit closed and its file dropped).
void HistogramFil(int iqnt, int unit, std::string_view name, const HistogramTable& t, int& status);

// An autocorrelation: per lag its time, the autocovariance (in double as computed: the table
// is refused when single precision does not hold one it writes) and the autocorrelation.
struct AutocorrTable {
    std::vector<float> lag;
    std::vector<double> cov;
    std::vector<float> cor;
};
// Written as HistogramFil writes, with its statuses.
void AutoCorrFil(int iqnt, int unit, std::string_view name, const AutocorrTable& t, int& status);

// The tables of the ship-fixed point on a unit the caller opened (and closes). 27 to 29:
// the plot data (abscissa X, one column of Y per component) followed by the ship's
// attitude, rotation rates or rotational accelerations at the plotted steps. 36 to 38:
// position, velocity and acceleration of the point (from P: per step from 1, Q the
// position, velocity and acceleration, U the velocity and acceleration in input
// coordinates, which 38 takes) with the ship's rotations; 37 adds the incident wave at the
// CG, the rudder deflection and the propeller rate. Status 2: a write failed; 3: a value
// is not finite (nothing written).
struct PointMotionInput {
    std::vector<std::array<float, 9>> Q;
    std::vector<std::array<float, 6>> U;
};
void PointRotationTable(int kind, int unit, bool unformatted, std::span<const float> x,
                        const std::vector<std::vector<float>>& y, int& status);
void PointMotionTable(int kind, int unit, bool unformatted, const PointMotionInput& p, int& status);

}  // namespace zeview::stats
