// extrapolate.cpp: the motion of the loaded record moved ahead in time, kept or carried
// on with each step's velocity; and the moving-mesh command, which is not built.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "core/command_files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::analyses {
namespace {

// Per step the record holds (none without a record): the time moved ahead by DELTA and the
// motion, kept (option 0) or carried on with the step's velocity (1), in output units.
std::vector<std::array<float, 7>> extrapolated_rows(int option, float delta) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const int k1 = std::max(st.first_step, 1);
    const int k2 = std::min({st.NSTEP, static_cast<int>(st.step_time.size()), static_cast<int>(st.cg_position.size()),
                             static_cast<int>(st.cg_velocity.size())});
    std::vector<std::array<float, 7>> rows;
    for (int k = k1; k <= k2; ++k) {
        const auto ku = static_cast<std::size_t>(k - 1);
        std::array<float, 7>& row = rows.emplace_back();
        row[0] = (st.step_time[ku] + delta) * sf.time_scale;
        for (std::size_t i = 0; i < 6; ++i) {
            const float x = st.cg_position[ku][i] + (option == 1 ? st.cg_velocity[ku][i] * delta : 0.0F);
            row[1 + i] = x * sf.qnt_scale[0][i];
        }
    }
    return rows;
}

}  // namespace

void ExtrapolatMotion(int option, float time, std::string_view fname, int unit, int& status) {
    status = 0;
    const bool bad_time = !(time > 0.0F);
    if (option != 0 && option != 1) {
        core::write(6, "(1x,2a)", "Invalid extrapolation option:", core::held_count("(i5)", option));
        if (bad_time) core::write(6, "(1x,a,e12.4)", "Invalid extrapolation time:", time);
        status = 1;
        return;
    }
    if (bad_time) {
        core::write(6, "(1x,a,e12.4)", "Invalid extrapolation time:", time);
        status = 1;
        return;
    }
    const outfile::OutputHeader& h = outfile::output_header();
    const float delta = time * std::sqrt(h.GRAVIN / h.LENIN);
    const int first = std::max(stats::current_record().store.first_step, 1);
    const std::vector<std::array<float, 7>> rows = extrapolated_rows(option, delta);
    // Checked before the file is opened: a table that cannot hold its values leaves it as it was.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (stats::FiniteForTable(rows[i], "The extrapolated motion", stats::AtStep(first + static_cast<int>(i)))) continue;
        status = 1;
        return;
    }
    const std::string name(core::significant(fname));
    const bool to_file = name != " ";
    int out = 6;
    if (to_file) {
        core::OpenRequest how;
        how.file = name;
        if (core::open(unit, how) != 0) {
            core::write(6, "(1x,2a)", "ERROR opening output file ", name);
            status = 1;
            return;
        }
        out = unit;
    }
    for (const auto& row : rows) core::write(out, "(7e14.6)", std::span<const float>(row));
    if (to_file) {
        core::close(unit);
        core::say_written(name, "(1x,2a)", "Extrapolated motion data written to ", name);
    }
}

void WriteMovingMesh(std::string_view command, std::string_view mesh, std::string_view out, int& status) {
    // Nothing is read or written: say so plainly.
    core::write(6, "(1x,4a)", "ERROR - ", command, " is not implemented: nothing is read from ", core::significant(mesh));
    core::write(6, "(1x,2a)", "        and nothing is written to ", core::significant(out));
    status = 1;
}

}  // namespace zeview::analyses
