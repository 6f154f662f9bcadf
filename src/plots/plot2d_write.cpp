// plot2d_write.cpp: the data of the 2-D plot written to a file: the "w" key asks for the
// name in a typed prompt of the plot window (and before overwriting a file), and
// WritePlotData writes with the table writer of the plot type and reports in two lines.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/command_files.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/histogram.hpp"
#include "records/stats.hpp"
#include "stats/crossings.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

constexpr int kUnit = 15;
constexpr std::size_t kPromptRoom = 255;  // characters a prompt of the window shows
constexpr int kMenuNameLength = 128;      // characters the menu's data-file field holds

std::string label(const std::string& text, int length) {
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(length, 0))));
}

std::string title_of(int iqnt) {
    stats::setqntlabel(iqnt);
    return label(plot_labels().qnt_title, plot_labels().qnt_title_len);
}

std::string title_with_component(int iqnt, int icomp) {
    stats::setqntlabel(iqnt);
    stats::addcomplabel(icomp);
    return label(plot_labels().qnt_title_comp, plot_labels().qnt_title_comp_len);
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void ask_name(std::string_view message) { graphics::glgksPromptInitEntry(1, msg::RETURN_TO_ABORT, message); }

// The overwrite question; a name too long for the prompt shows its end.
std::string overwrite_question(const std::string& name) {
    constexpr std::string_view head = "File ", tail = " exists - overwrite (y/n) ";
    std::string shown = name;
    const std::size_t room = kPromptRoom - head.size() - tail.size();
    if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
    return std::string(head) + shown + std::string(tail);
}

// The intervals of the confidence-interval plot: per realization, then the ensemble, the
// low end, the estimate and the high end. 3, with nothing written, when one is not finite.
int write_intervals(bool unformatted) {
    const PlotState& ps = plot_state();
    const std::vector<std::array<float, 3>>& cd = stats::ci_plot_data().ciplot_data;
    static constexpr std::array<std::string_view, 4> kStatistic{"Mean", "St.dev", "Variance", "Sig.Amp"};
    for (const std::array<float, 3>& row : cd) {
        if (!stats::FiniteForTable(row, "The confidence interval of " + title_with_component(ps.iqnt, ps.icomp),
                                   "over the realizations"))
            return 3;
    }
    int status = 0;
    const auto keep = [&](int s) { status = status != 0 ? status : s; };
    if (!unformatted) {
        keep(core::write(kUnit, "(2a)", "Confidence intervals of ", title_with_component(ps.iqnt, ps.icomp)));
        const std::size_t k = static_cast<std::size_t>(std::clamp(ps.ci_statistic, 1, 4) - 1);
        keep(core::write(kUnit, "(2a)", "Statistic: ", kStatistic[k]));
        keep(core::write(kUnit, "(a11,3a14)", "Realization", "Low", "Estimate", "High"));
    }
    for (std::size_t r = 0; r < cd.size(); ++r) {
        const bool ensemble = r + 1 == cd.size();
        if (unformatted) {
            keep(core::write_unformatted(kUnit, static_cast<int>(ensemble ? 0 : r + 1), cd[r][0], cd[r][1], cd[r][2]));
        } else if (ensemble) {
            keep(core::write(kUnit, "(a11,3e14.6)", "Ensemble", cd[r][0], cd[r][1], cd[r][2]));
        } else {
            keep(core::write(kUnit, "(i11,3e14.6)", static_cast<int>(r + 1), cd[r][0], cd[r][1], cd[r][2]));
        }
    }
    return status;
}

// Writes the plot's data on the open unit; its status and the first result line. `closed`:
// the writer closed the unit itself (and reported the file).
int write_by_plot_type(const std::string& file, bool unformatted, std::string& done, bool& closed) {
    const PlotState& ps = plot_state();
    int status = 0;
    closed = false;
    if (ps.plot_ensm_autocorr && !ps.plot_autocov) {
        // The table and the dependence line of the ensemble autocorrelation shown.
        stats::EnsembleAutocorrelation(1, ps.iqnt, ps.icomp, kUnit, status);
        closed = true;
        done = "Ensemble averaged autocorrelation written to file";
    } else if (ps.plot_autocov) {
        stats::AutoCorrFil(ps.iqnt, kUnit, file, AutocorrelationOfSetUp(), status);
        closed = true;
        done = "Autocovariance data written to file";
    } else if (ps.plot_histogram) {
        stats::HistogramFil(ps.iqnt, kUnit, file, stats::HistogramOfSetUp(), status);
        closed = true;
        done = "Histogram data written to file";
    } else if (ps.plot_trajectory) {
        stats::TimeHistFil(1, kUnit, unformatted, status);
        done = "Trajectory data written to file";
    } else if (ps.plot_loaddist) {
        stats::LoadDistFil(ps.iqnt, kUnit, LoadDistributionPoint(), status);
        done = "Load distribution data written to file";
    } else if (ps.plot_confint) {
        status = write_intervals(unformatted);
        done = "Confidence interval data written to file";
    } else {
        stats::TimeHistFil(ps.iqnt, kUnit, unformatted, status);
        done = "Time history data written to file";
    }
    return status;
}

}  // namespace

void StartPlotDataDialogue() {
    PlotState& ps = plot_state();
    ps.screen_io_option = 2;
    ps.screen_io_step = 1;
    std::string first, second;
    if (ps.plot_ensm_autocorr && !ps.plot_autocov) {
        first = "Enter file name for writing ensemble averaged autocorrelation of";
        second = title_with_component(ps.iqnt, ps.icomp);
    } else if (ps.plot_autocov) {
        first = "Enter file name for writing autocorrelation of";
        second = title_with_component(ps.iqnt, ps.icomp);
    } else if (ps.plot_histogram) {
        first = "Enter file name for writing histogram of";
        second = title_with_component(ps.iqnt, ps.icomp);
    } else if (ps.plot_trajectory) {
        // The file holds the position of the CG.
        first = "Enter file name for writing time history of";
        second = title_of(1);
    } else if (ps.plot_loaddist) {
        first = "Enter file name for distribution of";
        second = title_of(ps.iqnt);
    } else if (ps.plot_confint) {
        first = "Enter file name for writing confidence intervals of";
        second = title_with_component(ps.iqnt, ps.icomp);
    } else {
        first = "Enter file name for writing time history of";
        second = title_of(ps.iqnt);
    }
    graphics::glgksPromptLineEntry(first, 0);
    graphics::glgksPromptLineEntry(second, 1);
    ask_name(" ");
}

void topscreeninput(int count, std::string_view text) {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "topscreeninput");
    if (ps.screen_io_option == 2) {
        if (ps.screen_io_step == 1) {
            const std::string_view typed = text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(count, 0))));
            if (!blank(typed)) {
                const std::string name(core::significant(typed));
                if (!core::file_exists(name)) {
                    WritePlotData(name, false, ps.screen_io_message);
                } else {
                    ps.screen_io_file = name;
                    ps.screen_io_step = 2;
                    ps.screen_io_prompt = overwrite_question(name);
                    graphics::glgksPromptInitEntry(4, ps.screen_io_prompt, " ");
                }
            }
        } else if (ps.screen_io_step == 2) {
            // RETURN takes the default yes; Escape backs out.
            const char c = text.empty() ? ' ' : text.front();
            if (!graphics::glgksPromptEscaped() && (c == ' ' || c == 'Y' || c == 'y')) {
                WritePlotData(ps.screen_io_file, false, ps.screen_io_message);
            } else {
                ps.screen_io_step = 1;
                ask_name(msg::OUTPUT_ABORT);
            }
        } else {
            core::write(6, msg::SCREEN_IO_STEP, ps.screen_io_step);
        }
    } else if (ps.screen_io_option != 0) {
        core::write(6, msg::SCREEN_IO_OPTION, ps.screen_io_option);
    }
    ps.plot_redraw = true;
}

void WritePlotData(std::string_view name, bool unformatted, std::array<std::string, 2>& message) {
    const std::string file(name.substr(0, static_cast<std::size_t>(std::max(core::LASTNB(name), 0))));
    message[1] = file;
    // Asked for from the plot window, outside any command: the file found stays as it was
    // until the table is whole.
    core::CommandFiles command;
    core::OpenRequest how;
    how.file = file;
    how.form = unformatted ? core::FileForm::Unformatted : core::FileForm::Formatted;
    if (file.empty() || core::open(kUnit, how) != 0) {
        message[0] = msg::OPEN_FAILED.text();  // noted here, shown later
        core::note_failure();
    } else {
        std::string done;
        bool closed = false;
        int status = write_by_plot_type(file, unformatted, done, closed);
        if (status == 0 && !closed) status = core::flush(kUnit);
        if (status == 0) {
            if (!closed) core::close(kUnit);
            // A file that lost a value to its field was left as it was, its message said: the
            // window shows the failure, never the success line.
            const bool lost = core::lost_a_value(file);
            command.end(true);
            message[0] = lost ? std::string(msg::WRITE_FAILED.text()) : done;
        } else {
            // Only a file this write created is removed (the unit layer knows).
            if (!closed) {
                core::close(kUnit, true);
            } else {
                core::discard_created(file);
            }
            command.end(false);
            message[0] = msg::WRITE_FAILED.text();
            core::note_failure();
        }
    }
    for (const std::string& line : message) core::write(6, "(1x,a)", core::significant(line));
}

void WritePlotDataMenu(std::string_view name, bool unformatted, std::array<std::string, 2>& message) {
    // The menu's field holds the name in its length: a longer one is refused (on the console
    // and in the window), never cut into the name of another file.
    if (!core::name_fits(name, kMenuNameLength)) {
        message = {std::string(msg::NAME_TOO_LONG.text()), std::string(core::significant(name))};
        return;
    }
    WritePlotData(name, unformatted, message);
}

}  // namespace zeview::plots
