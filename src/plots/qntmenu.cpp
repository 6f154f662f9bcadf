// qntmenu.cpp: the console sub-menu of the quantities for the main menu's single-quantity
// tasks. The tasks that write tables (3 time-history file, 4 statistics table, 20 and 21
// the ensemble statistics without and with confidence intervals) are built; the others answer that they are not available yet.
#include <array>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "outfile/outfile.hpp"
#include "plots/top.hpp"
#include "stats/ensemble.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

constexpr int LINE_LEN = 55;  // declared length of a list line

const std::array<const char*, 48> kListLines{
    " 1 - Position of CG", " 2 - Velocity of CG", " 3 - Acceleration in ship coordinates", " 4 - Unsteady motion",
    " 5 - Velocity in ship coordinates", " 6 - Total force/moment in global coordinates", " 7 - Hydrodynamic force",
    " 8 - Linear    Hydrodynamic force", " 9 - Nonlinear Hydrodynamic force", "10 - HS + FK   Hydrodynamic force",
    "11 - Other (non-hydro) pressure force", "12 - External (non-pressure) force", "13 - Vertical Shear Force",
    "14 - Vertical Bending Moment", "15 - Horizontal Shear Force", "16 - Horizontal Bending Moment",
    "17 - Compression Force", "18 - Torsional Moment", "19 - Vertical Shear Force (Y cut)",
    "20 - Vertical Bending Moment (Y cut)", "21 - Horizontal Shear Force (Y cut)",
    "22 - Horizontal Bending Moment (Y cut)", "23 - Compression Force (Y cut)", "24 - Torsional Moment (Y cut)",
    "25 - Incident Wave Elevation at CG", "26 - Incident Wave Elevation at Origin",
    "27 - Motion (position) of a ship-fixed point", "28 - Velocity of a ship-fixed point",
    "29 - Acceleration of a ship-fixed point", "30 - Relative motion of a ship-fixed point",
    "31 - Velocity/accel of a point (input coords)", "32 - Velocity/accel+grav of a point (input coords)",
    "33 - Maneuvering (speed, rudder, etc.)", "34 - KIVO motions file", "35 - KIVO seaway file",
    "36 - Mot/Vel/Acc     of a ship-fixed point", "37 - Mot/Vel/Acc/Etc of a ship-fixed point",
    "38 - Mot/Vel/Acc     of a point (input coords)", "39 - Velocity in global coordinates",
    "40 - Acceleration in global coordinates", "41 - Total force/moment in ship-fixed coordinates",
    "42 - Hydrodynamic force (ship)", "43 - Linear    Hydrodynamic force (ship)",
    "44 - Nonlinear Hydrodynamic force (ship)", "45 - HS + FK   Hydrodynamic force (ship)",
    "46 - Other (non-hydro) pressure force (ship)", "47 - External (non-pressure) force (ship)",
    "48 - Missile data based on point motion"};

}  // namespace

void qntmenu(int itask) {
    const bool ensemble = itask == 20 || itask == 21;
    if (itask != 3 && itask != 4 && !ensemble) {
        core::write(6, core::msg::NOT_AVAILABLE_YET, "qntmenu");
        return;
    }
    const outfile::OutputHeader& h = outfile::output_header();
    std::vector<std::string> lines;
    std::array<bool, 48> on{};
    for (int q = 1; q <= 48; ++q) {
        std::string line = kListLines[static_cast<std::size_t>(q - 1)];
        if (h.impulsive_file && q <= 2) line = q == 1 ? " 1 - Transient Added Mass" : " 2 - Impulse Response Function";
        line.resize(LINE_LEN, ' ');
        lines.push_back(line);
        // The KIVO and combined point tables are written by writers still to come.
        on[static_cast<std::size_t>(q - 1)] =
            ensemble ? stats::EnsembleQuantityAvailable(q) : stats::QuantityComponents(q) > 0 && (q < 34 || q > 38);
    }
    const char* title = itask == 3    ? "Quantity for Time History File:"
                        : itask == 4  ? "Quantity for Data Statistics:"
                        : itask == 20 ? "Quantity for Ensemble Statistics:"
                                      : "Quantity for Ensemble Statistics with Confidence Interval:";
    for (;;) {
        int choice = 0, quit = 0;
        core::SELOPT(title, 48, on, lines, LINE_LEN, " 0 - Return to main menu", " ", choice, quit);
        if (quit != 0 || choice <= 0) return;
        int status = 0;
        // The ensemble tables come back here whatever they answer.
        if (itask == 3) stats::TimeHistFil(choice, 0, false, status);
        else if (itask == 4) stats::WRSTAT(0, 0, choice, 0, " ", status);
        else stats::EnsembleStats(itask == 20 ? 0 : -1, 0, choice, 0, 0, " ", 1, false, true, status);
    }
}

}  // namespace zeview::plots
