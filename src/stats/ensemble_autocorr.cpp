// ensemble_autocorr.cpp: the ensemble-averaged autocorrelation of one component, its
// envelope and the dependence time (EnsembleAutocorrelation), cached per quantity and
// component, and its table on the console or in a file.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "plotstate/plots.hpp"
#include "stats/crossings.hpp"
#include "stats/ensemble.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {
namespace {

// File unit that the dialogue opens the chosen output on; the screen is written on unit 6 and
// answers are read from unit 5.
constexpr int AUTOCORR_UNIT = 15;
constexpr std::string_view LEVEL_PROMPT = "Enter autocorrelation value at which to assume independence:";
constexpr std::string_view BAD_LEVEL = "Invalid value - must be > 0.0 and < 1.0";
constexpr std::string_view COMPUTING = "Computing autocorrelation...";
constexpr std::string_view FILE_PROMPT = "Enter file for autocorrelation output";
constexpr std::string_view FILE_CHOICES = "(<RETURN> for screen, PLOT to graph, QUIT to exit)";
constexpr std::string_view WRITTEN = "Autocorrelation written to ";
constexpr core::ErrorText AUTOCORR_WRITE_FAILED{"ERR??? - Error writing the autocorrelation to "};
// A label, the dependence time in a ten-wide field with four decimals, then the step count in six
// digits; table_finite checks that both values fit these fields before anything is written.
constexpr std::string_view DEPENDENCE = "(a,f10.4,a,i6,a)";

// The write status is ORed into io, so a failure in any earlier write of the same sequence is
// kept.
void dependence_line(int unit, int& io) {
    const EnsembleAutocorrData& a = ensemble_autocorr_data();
    io |= core::write(unit, DEPENDENCE, "Dependence time=", a.dti, " (", a.ndti, " steps)");
}

// Whether the table and the dependence time can be written as finite numbers in their
// fields (the message given when not).
bool table_finite(int iqnt, int icomp) {
    const EnsembleAutocorrData& a = ensemble_autocorr_data();
    const std::string what = "The autocorrelation of " + ComponentTitle(iqnt, icomp);
    // The curve is checked first, then the envelope; the first point that fails ends the check.
    for (const auto* rows : {&a.eac_plot, &a.eac_envplot}) {
        for (const auto& p : *rows) {
            if (!FiniteForTable(p, what, "over the steps in use")) return false;
        }
    }
    // The dependence line's fixed fields (DEPENDENCE) hold them.
    const std::string title = ComponentTitle(iqnt, icomp);
    return FitsTable(a.dti, "(f10.4)", "The dependence time of " + title, "over the steps in use") &&
           FitsTable(a.ndti, "(i6)", "The dependence length of " + title, "in steps");
}

// The table and the dependence line; the I/O status of the writes (0 when all went).
int write_table(int unit, bool table) {
    const EnsembleAutocorrData& a = ensemble_autocorr_data();
    int io = 0;
    if (table) {
        // With two or more records the table is headed as an ensemble average; with one record it
        // is headed as a plain autocorrelation.
        io |= core::write_line(unit, record_list().nrec >= 2 ? "Ensemble Averaged Autocorrelation" : "Autocorrelation Function");
        io |= core::write_line(unit, "dTime     Rax");
        for (const auto& p : a.eac_plot) io |= core::write(unit, "(2g14.6)", p[0], p[1]);
        io |= core::write_line(unit, "Envelope curve");
        io |= core::write_line(unit, "dTime     Raxe");
        for (const auto& p : a.eac_envplot) io |= core::write(unit, "(2g14.6)", p[0], p[1]);
    }
    // The dependence line is written even when table is false, so mode 2 writes this line alone.
    dependence_line(unit, io);
    return io;
}

// Step 4 and 5: the keys, then the computation when they do not match. False on failure.
bool compute(int iqnt, int icomp) {
    const plots::PlotState& ps = plots::plot_state();
    EnsembleStatsData& s = ensemble_stats_data();
    RefreshEnsembleKeys();
    // A cache hit: if the last successful computation was for this quantity and component, its
    // stored tables are reused. ask_level zeroes these keys when the level changes, and since iqnt
    // is at least 1 a zeroed key never matches.
    if (s.eac_iqnt == iqnt && s.eac_icomp == icomp) return true;
    // The autocorrelation and the dependence time are the same in any unit: the data are
    // gathered where single precision holds them and their squares, and again in output
    // units for the callers when that was not these.
    if (!SetEnsembleData(iqnt, 1, true)) return false;
    FreeEnsembleStats();
    const EnsembleData& d = ensemble_data();
    EnsembleAutocorrData& a = ensemble_autocorr_data();
    // Clears the previous tables so that the push_back calls below start from empty vectors.
    a = EnsembleAutocorrData{};
    core::write(6, "(1x,a,$)", COMPUTING);
    // The lag step in output time units. With DTH 0.05 and a time scale of 1, lag 10 lands at 0.5.
    const float dt = config::control_data().DTH * plots::output_scale_factors().time_scale;
    EnsembleAutoCovResult r;
    int ierr = 0;
    // The component index is clamped to the number of components held, taken as at least 1. For
    // example, icomp 3 with ncomp 1 reads component 1.
    CalcEnsembleAutoCov(d.np, d.maxstep, d.component(std::min(icomp, std::max(d.ncomp, 1))), dt,
                        ps.independence_level, 6, 0, r, ierr);
    if (ierr != 0) return false;
    core::write_line(6, "Done");
    // The keys are stored only after the computation has succeeded.
    s.eac_iqnt = iqnt;
    s.eac_icomp = icomp;
    // No record with a point leaves an empty result.
    a.nlag = r.Rax.empty() ? 0 : r.nlag;
    a.Rax = r.Rax;
    a.Raxe = r.Raxe;
    a.ndti = std::max(r.ndti, 0);
    // A negative or non-finite dependence time is stored as 0.
    a.dti = std::isfinite(r.dti) && r.dti > 0.0F ? r.dti : 0.0F;
    if (!a.Rax.empty()) {
        const float r0 = a.Rax[0];
        // Each lag is normalised by lag 0. Rax {4, 2, 1} gives 1, 0.5 and 0.25 at 0, dt and 2dt;
        // an R(0) of 0 gives all zeros. The loop stops at nlag or at the end of Rax, whichever
        // comes first.
        for (int k = 0; k <= a.nlag && k < static_cast<int>(a.Rax.size()); ++k) {
            const float v = r0 != 0.0F ? a.Rax[static_cast<std::size_t>(k)] / r0 : 0.0F;
            a.eac_plot.push_back({static_cast<float>(k) * dt, v});
        }
    }
    // Envelope points already hold normalised values, so only their lag index is scaled by dt.
    for (const auto& e : a.Raxe) a.eac_envplot.push_back({e[0] * dt, e[1]});
    // If any exponent is nonzero, the data are loaded again with the default arguments, and the
    // result of that load becomes the return value.
    if (std::any_of(d.exponent.begin(), d.exponent.end(), [](int e) { return e != 0; })) return SetEnsembleData(iqnt, 1);
    return true;
}

// Step 3: the independence level; false on QUIT.
bool ask_level() {
    plots::PlotState& ps = plots::plot_state();
    core::write(6, "(1x,a)", "");
    for (;;) {
        core::write(6, "(1x,a)", LEVEL_PROMPT);
        // The current level is offered as the default, formatted with four decimals and padded to
        // ten characters.
        std::string deflt = core::fmt("(f6.4)", ps.independence_level);
        deflt.resize(10, ' ');
        float v = ps.independence_level;
        int quit = 0;
        core::RINPUT(5, 6, " ", v, deflt, quit);
        if (quit != 0) return false;
        // The level must lie strictly between 0 and 1; any other answer prints the message and
        // asks again.
        if (v <= 0.0F || v >= 1.0F) {
            core::write(6, "(1x,a)", BAD_LEVEL);
            continue;
        }
        // A change larger than 1e-5 zeroes the cache keys, which forces compute to run again.
        if (std::fabs(v - ps.independence_level) > 1.0E-5F) {
            ensemble_stats_data().eac_iqnt = 0;
            ensemble_stats_data().eac_icomp = 0;
        }
        ps.independence_level = v;
        return true;
    }
}

// Step 8: the dialogue until QUIT or PLOT.
void dialogue(int iqnt, int icomp, int& ierr) {
    plots::PlotState& ps = plots::plot_state();
    std::string& fname = table_writer_state().autocorr_file;
    static const std::vector<std::string> reserved{"plot", "PLOT"};
    for (;;) {
        int io = 0;
        dependence_line(6, io);
        core::write(6, "(1x,a)", "");
        core::write(6, "(1x,a)", FILE_PROMPT);
        core::write(6, "(1x,a)", FILE_CHOICES);
        if (fname.empty()) fname.assign(1, ' ');
        int lname = 0, mode = 1, status = 0;
        core::OPNFIL(5, 6, AUTOCORR_UNIT, " ", fname, " ", lname, mode, " ", reserved, status);
        // Status 1 ends the dialogue with ierr set. Status -2 or below requests the plot. Status 0
        // writes to the opened file, and any other status writes to the screen.
        if (status == 1) {
            ierr = 1;
            return;
        }
        if (status <= -2) {
            ps.iqnt = iqnt;
            ps.icomp = icomp;
            plots::ClearPlotType();
            ps.plot_ensm_autocorr = true;
            // The plot request is left in the plot state for the plotting code and ends the
            // dialogue.
            ps.ensm_autocorr_refresh = true;
            return;
        }
        const int unit = status == 0 ? AUTOCORR_UNIT : 6;
        io = write_table(unit, true);
        // The name is cut at its last non-blank character; a negative LASTNB result gives an empty
        // name.
        const std::string name = fname.substr(0, static_cast<std::size_t>(std::max(core::LASTNB(fname), 0)));
        if (unit != 6) {
            // The close is told whether any write failed, and its own status joins io.
            io |= core::close(unit, io != 0);
            if (io != 0) {
                core::write(6, "(1x,2a)", AUTOCORR_WRITE_FAILED, name);
                ierr = 1;
            } else {
                core::say_written(name, "(1x,2a)", WRITTEN, name);
            }
        }
        // After the pause the loop shows the dependence line and the prompt again.
        WaitForReturn();
    }
}

}  // namespace

void EnsembleAutocorrelation(int mode, int iqnt, int icomp, int unit, int& ierr) {
    ierr = 0;
    // Valid quantities run from 1 to 48. An out-of-range value prints a message; an unavailable
    // quantity only sets ierr.
    if (iqnt < 1 || iqnt > 48) {
        core::write(6, "(1x,a,i5)", "LOGIC ERROR in EnsembleStat : iqnt=", iqnt);
        ierr = 1;
    } else if (!EnsembleQuantityAvailable(iqnt)) {
        ierr = 1;
    }
    // A component of 0 is taken as component 1.
    if (icomp == 0) icomp = 1;
    if (ierr != 0) return;
    // Only the interactive mode 0 asks for the level; the other modes use the stored level.
    if (mode == 0 && !ask_level()) {
        ierr = 1;
        return;
    }
    if (!compute(iqnt, icomp)) {
        ierr = 1;
        return;
    }
    // A negative mode or mode 3 only computes and caches the result.
    if (mode < 0 || mode == 3) return;
    if (!table_finite(iqnt, icomp)) {
        // In the non-interactive modes, a unit other than the screen is closed with the failure
        // flag set.
        if (mode != 0 && unit != 6) core::close(unit, true);
        ierr = 1;
        return;
    }
    if (mode == 0) {
        dialogue(iqnt, icomp, ierr);
        return;
    }
    // Mode 1 writes the table and the dependence line, mode 2 writes only the line, and any other
    // mode writes nothing.
    if (mode != 1 && mode != 2) return;
    int io = write_table(unit, mode == 1);
    if (unit != 6) io |= core::close(unit, io != 0);
    if (io != 0) {
        core::write(6, "(1x,a)", "ERR??? - Error writing the autocorrelation table");
        ierr = 1;
    }
}

}  // namespace zeview::stats
