// messages.hpp: every console message of the record list, the case matching and the
// ensemble statistics, with the formats they are written in.
#pragma once
#ifndef ZEVIEW_SEES_RECORDS
#error "messages.hpp belongs to zeview_records, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::stats::msg {

// Record selection.
inline constexpr std::string_view INVALID_IREC = "(a,i5,a)";  // with the two texts below
inline constexpr core::ErrorText INVALID_IREC_TEXT{"LOGIC ERROR - invalid irec="};
inline constexpr std::string_view INVALID_IREC_END = " in SelectRecord()";
inline constexpr std::string_view REALLOCATING = "(2(a,i6))";  // with the two texts below
inline constexpr std::string_view REALLOCATING_TEXT = "Reallocating: alloc_nstep=";
inline constexpr std::string_view REALLOCATING_NSTEP0 = " nstep0=";
inline constexpr core::ErrorText ERR_ALLOC_RECORD{
    "ERROR allocating memory for a record - please report this to ZEMA developers"};

// Verdicts of the case matching, written as (1x,a).
inline constexpr std::string_view VERDICT = "(1x,a)";
inline constexpr std::string_view CASE_IDENTICAL = "Case seems to be identical to previous case - resetting ensemble data";
inline constexpr std::string_view CASE_NEW_REALIZATION =
    "Case seems to be new realization of previous case(s) - adding to ensemble data";
inline constexpr std::string_view CASE_NO_MATCH = "Case does not match previous case(s) - resetting ensemble data";
inline constexpr std::string_view CASE_ASSUMED_REALIZATION =
    "Case assumed to be new realization of previous case(s) - adding to ensemble data";
inline constexpr std::string_view CASE_CANNOT_MATCH = "Case cannot be matched previous case(s) - resetting ensemble data";

// The statistics library: refusals on the message unit, traces on the diagnostic unit.
inline constexpr std::string_view LIB_INT_ITEM = "(2(a,i5))";
inline constexpr std::string_view LIB_REAL_ITEM = "(2(a,f10.5))";
inline constexpr core::ErrorText RS_BAD_OPTION{"ERROR in CalcRecordStats: invalid statistics option="};
inline constexpr core::ErrorText RS_BAD_PROB{"ERROR in CalcRecordStats: invalid confidence probability ="};
inline constexpr std::string_view RS_PEAKS_MOVED = "Peak statistics now calculated in CalcRecordPeakStats()";
inline constexpr core::ErrorText RMS_BAD_OPTION{"ERROR in CalcRecordRMS: invalid statistics option="};
inline constexpr core::ErrorText RMS_BAD_PROB{"ERROR in CalcRecordRMS: invalid confidence probability ="};
inline constexpr core::ErrorText PS_BAD_FRAC{"ERROR in CalcRecordPeakStats: invalid peak frequency="};
inline constexpr core::ErrorText PS_BAD_OPTION{"ERROR in CalcRecordPeakStats: invalid statistics option="};
inline constexpr core::ErrorText PS_BAD_PROB{"ERROR in CalcRecordPeakStats: invalid confidence probability ="};
inline constexpr std::string_view NO_DATA = "No data - stats set to 0.0";
inline constexpr std::string_view COVX_RECORD = "Auto-covariance for mean written to RecordStats.covx";
inline constexpr std::string_view COVX_PEAKS = "Auto-covariance for mean written to RecordPeakStats.covx";
inline constexpr std::string_view NO_CROSSINGS = "(a,i5)";  // with the text below
inline constexpr std::string_view NO_CROSSINGS_TEXT = "No crossings for record";
inline constexpr std::string_view PKSB_WRITTEN = "- Peaks written to GetPeaks.pksb";
inline constexpr std::string_view PKST_WRITTEN = "+ Peaks written to GetPeaks.pkst";
inline constexpr std::string_view ENVELOPE = "Envelope of auto-correlation function";
inline constexpr std::string_view ALLOC_ERROR = "(a,i5,a)";  // "Allocation ERROR (stat=", status, ") in <routine>"

// The table writers.
inline constexpr core::ErrorText ERR493{"ERR493 - Error allocating working arrays for statistics"};
inline constexpr core::ErrorText ERR494{"ERR494 - NDTF/RAO and phase statistics only available for regular wave cases"};
inline constexpr core::ErrorText ERR495{"ERR495 - Too many steps skipped or trimmed in statistics output"};
// A value a table cannot hold: "ERR??? - " + what + NOT_FINITE + where, then NOT_FINITE_WHY.
inline constexpr std::string_view NOT_FINITE = " is not a finite number ";
inline constexpr std::string_view NOT_FINITE_WHY =
    "          in the output units (see the output scale factors); no table written";
// A value computed in double that single precision holds only as zero or a denormal:
// "ERR??? - " + what + " (" + value + ")" + BELOW_SINGLE + where, then NOT_FINITE_WHY.
inline constexpr std::string_view BELOW_SINGLE = " is below the smallest single-precision number ";
// A value computed in double, finite there, past the largest single-precision number:
// "ERR??? - " + what + " (" + value + ")" + BEYOND_SINGLE (of the largest) + where, then
// NOT_FINITE_WHY.
inline constexpr std::string_view BEYOND_SINGLE = "(' is beyond single precision (',1pe9.3,') ')";
// A value too wide for its fixed field: "ERR??? - " + what + " (" + value + ")" +
// FIELD_TOO_NARROW + its edit descriptor + " " + where, then FIELD_TOO_NARROW_WHY.
inline constexpr std::string_view FIELD_TOO_NARROW = " is too wide for its field ";
inline constexpr std::string_view FIELD_TOO_NARROW_WHY =
    "          it would be written as asterisks (see the output scale factors); no table written";
// A count (of steps, exceedances, blocks) too wide for its field: no scale factor touches it,
// so the line names the largest count the field holds.
inline constexpr std::string_view COUNT_TOO_WIDE_WHY = "('          the largest count its field holds is ',i0,'; no table written')";
inline constexpr std::string_view POINT_TOO_FAR =
    "          its squared distance overflows single precision, so its velocity and acceleration cannot be finite";
inline constexpr std::string_view LOGIC_WRSTAT = "(1x,a,i5)";  // with the text below
inline constexpr core::ErrorText LOGIC_WRSTAT_TEXT{"LOGIC ERROR in WRSTAT : isel0="};
inline constexpr std::string_view STAT_FILE_PROMPT = "Enter file for statistical output";
inline constexpr std::string_view BLANK_FOR_SCREEN = "(BLANK to print to screen, QUIT to abort)";
inline constexpr std::string_view STAT_WRITTEN = "Statistics written to ";
inline constexpr std::string_view HISTORY_PROMPT = "Enter time history output file name: ";
inline constexpr std::string_view HISTORY_TITLE = "Time History of ";
inline constexpr std::string_view HISTORY_FOR_FILE = " for ZEMA file ";
inline constexpr std::string_view HISTORY_WRITTEN = " Time history of ";
inline constexpr std::string_view WRITTEN_TO = " written to ";
inline constexpr std::string_view HIT_RETURN = "Hit RETURN to continue...";

// A plot curve shorter than its smoothing needs is left as it is (count, points needed).
inline constexpr std::string_view SMOOTH_TOO_SHORT =
    "(' WARNING - ',i0,' points are too few for the smoothing option (',i0,' needed) - data not smoothed')";

// The ensemble statistics and their data.
inline constexpr std::string_view ENS_BAD_IQNT = "(1x,a,i5)";  // with the text below
inline constexpr core::ErrorText ENS_BAD_IQNT_TEXT{"LOGIC ERROR in EnsembleStat : iqnt="};
inline constexpr core::ErrorText ENS_NOT_HELD{"ERR??? - Quantity not held by the records of the ensemble"};
inline constexpr core::ErrorText ENS_ERR494{"ERR494 - NDTF/RAO and PHASE not relevant for ensemble statistics"};
inline constexpr core::ErrorText ENS_ERR496{"ERR496 - statistic option not implemented for ensemble statistics"};
inline constexpr std::string_view ENS_PROB_PROMPT = "Enter probability level for the confidence interval calculation:";
inline constexpr std::string_view ENS_BAD_PROB = "Invalid value - must be > 0.0 and < 1.0";
inline constexpr std::string_view ENS_SEP_PROMPT = "Select the separation character for the table:";
inline constexpr std::string_view ENS_SEP_CHOICE = "(SPACE, COMMA or TAB):";
inline constexpr std::string_view ENS_ABORTING = "Aborting output";
inline constexpr core::ErrorText ENS_BAD_CURVE{"ERROR - Invalid curve index for specified quantity"};
inline constexpr std::string_view ENS_COMPUTING_CI = "Computing confidence interval...";
inline constexpr std::string_view ENS_COMPUTING = "Computing statistics...";
inline constexpr std::string_view ENS_DONE = "Done";
inline constexpr std::string_view ENS_LOGIC = "(a,i5)";  // with the two texts below
inline constexpr core::ErrorText ENS_LOGIC1_TEXT{"LOGIC error 1 in EnsembleStats: istatopt="};
inline constexpr core::ErrorText ENS_LOGIC3_TEXT{"LOGIC error 3 in EnsembleStats: istatopt="};
inline constexpr std::string_view ENS_WRITTEN = "Ensemble statistics written to ";
inline constexpr std::string_view ENS_WAVE_CG = "Calculating Ensemble Elevations at CG...";
inline constexpr std::string_view ENS_WAVE_ORIGIN = "Calculating Ensemble Elevations at Origin...";
inline constexpr core::ErrorText ENS_NO_DATA{"ERR??? - No steps of the ensemble left for statistics"};
inline constexpr std::string_view CI_BAD_STAT = "(a,i5)";  // with the text below
inline constexpr core::ErrorText CI_BAD_STAT_TEXT{"LOGIC ERROR ciplot_stat="};

// The motion of a ship-fixed point.
inline constexpr std::string_view POINT_CALCULATING = "Calculating motion for ship fixed point...";
inline constexpr std::string_view POINT_CALCULATING_ENSM = "Calculating ensemble motion for ship fixed point...";
// With one of the two texts below and three coordinates, each in POINT_COORD where it fits.
inline constexpr std::string_view POINT_COORDS = "(1x,4a)";
inline constexpr std::string_view POINT_COORD = "(f12.5)";
inline constexpr std::string_view POINT_INPUT_TEXT = "Input          coordinates : ";
inline constexpr std::string_view POINT_STATIC_TEXT = "Initial static coordinates : ";
inline constexpr std::string_view POINT_MISSILE_ENSM = "Computing point-motion based missile data (ensemble)";
inline constexpr core::ErrorText POINT_BAD_MISSILE_MODE{"LOGIC ERROR 1 in NodePointMot"};


// The histogram set-up of a record and of the ensemble.
inline constexpr core::ErrorText HIST_ERR495{"ERR495 - Too many steps skipped or trimmed in histogram setup"};
inline constexpr core::ErrorText HIST_BAD_KIND{"LOGIC ERROR #2 in SetHistogramData"};
inline constexpr core::ErrorText HIST_BAD_DIST{"LOGIC ERROR #1 in SetHistogramData"};
inline constexpr std::string_view HIST_CHI2 = "(a,e13.5)";  // "chi2=" and the sum
}  // namespace zeview::stats::msg
