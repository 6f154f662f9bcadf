// lib_trace.hpp: the trace lines and diagnostic files of the statistics library. Only for
// the library's own files.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "lib_trace.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <array>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "stats/series.hpp"

namespace zeview::stats::trace {

inline constexpr int DIAG_FILE_UNIT = 66;  // unit of the diagnostic files

inline void count(int unit, std::string_view label, int n) {
    if (unit > 0) core::write(unit, "(a,i6)", label, n);
}
inline void real(int unit, std::string_view label, float v) {
    if (unit > 0) core::write(unit, "(a,g14.6)", label, v);
}
inline void prob(int unit, float p, float coef) {
    if (unit > 0) core::write(unit, "(2(a,f10.5))", "prob=", p, " probCoef=", coef);
}
// Connects unit 66 to `name`, written from its beginning; false when it cannot be opened.
inline bool open_file(std::string_view name) {
    core::OpenRequest how;
    how.file = std::string(name);
    how.status = core::FileStatus::Replace;
    return core::open(DIAG_FILE_UNIT, how) == 0;
}

}  // namespace zeview::stats::trace

namespace zeview::stats {
// A diagnostic file of lag time and autocovariance, one line a lag, on unit 66, announced
// by `message` on the diagnostic unit; only for a diagnostic unit above 0 other than 66.
// Unit 66 stays connected.
void write_lag_table(int diagUnit, std::string_view name, std::string_view message, const std::vector<double>& r,
                     float dt);
// The probability check of a library routine: prob outside (0, 1) writes TEXT and prob on
// the message unit and sets ierr to 1.
void check_probability(float prob, std::string_view text, int msgUnit, int& ierr);
// The start of a library routine after its checks: false when nothing is to be computed (a
// flag set, or no samples: "No data" traced); else the sample count is traced and, when
// COEF_WANTED, the confidence coefficient of PROB computed and traced.
bool library_start(int ierr, std::size_t np, int diagUnit, float prob, bool coef_wanted, float& coef);
// The 1/N averages of all peaks, the crests and the troughs into R, each only when its
// list holds more than N peaks, traced with NAMES (average and half-width of each).
void PeakAverages(int nfrac, int option, const PeakList& all, const PeakList& top, const PeakList& bot, int ndti,
                  float coef, int diagUnit, const std::array<std::string_view, 6>& names, RecordPeakStats& r);
}  // namespace zeview::stats
