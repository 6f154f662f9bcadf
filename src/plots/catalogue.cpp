// catalogue.cpp: the catalogue of the 48 output quantities: their console list lines,
// medium and long titles, and which of them a use offers for the loaded file.
#include <array>
#include <string>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

// One quantity's names: the numbered console list line, the medium title padded to 26 columns and
// the long title padded to 50.
struct Titles {
    const char* list;
    const char* medium;
    const char* long_title;
};

// Entry k-1 describes quantity k, so the order here must follow the numbering that cQntList,
// setcrvlabel and the bands of SetQntAvailability rely on; each list line also carries its own
// number, right-aligned in two columns.
const std::array<Titles, 48> kCatalogue{{
    {" 1 - Position of CG", "Position of CG", "Position of CG"},
    {" 2 - Velocity of CG", "Velocity of CG", "Velocity of CG"},
    {" 3 - Acceleration in ship coordinates", "Acceleration", "Acceleration in ship coordinates"},
    {" 4 - Unsteady motion", "Unsteady motion", "Unsteady motion in global coordinates"},
    {" 5 - Velocity in ship coordinates", "Velocity (ship)", "Velocity in ship coordinates"},
    {" 6 - Total force/moment in global coordinates", "Total force/moment", "Total force/moment in global coordinates"},
    {" 7 - Hydrodynamic force", "Hydrodynamic force", "Hydrodynamic force"},
    {" 8 - Linear    Hydrodynamic force", "Linear Hydro force", "Linear    Hydrodynamic force"},
    {" 9 - Nonlinear Hydrodynamic force", "Nonlinear Hydro force", "Nonlinear Hydrodynamic force"},
    {"10 - HS + FK   Hydrodynamic force", "HS+FK force", "HS + FK   Hydrodynamic force"},
    {"11 - Other (non-hydro) pressure force", "Non-hydro force", "Other (non-hydro) pressure force"},
    {"12 - External (non-pressure) force", "Non-pressure force", "External (non-pressure) force"},
    {"13 - Vertical Shear Force", "Vertical Shear Force", "Vertical Shear Force"},
    {"14 - Vertical Bending Moment", "Vertical Bending Moment", "Vertical Bending Moment"},
    {"15 - Horizontal Shear Force", "Horizontal Shear Force", "Horizontal Shear Force"},
    {"16 - Horizontal Bending Moment", "Horizontal Bending Moment", "Horizontal Bending Moment"},
    {"17 - Compression Force", "Compression Force", "Compression Force"},
    {"18 - Torsional Moment", "Torsional Moment", "Torsional Moment"},
    {"19 - Vertical Shear Force (Y cut)", "Vertical Shear (Y cut)", "Vertical Shear Force (Y cut)"},
    {"20 - Vertical Bending Moment (Y cut)", "Vertical Bending (Y cut)", "Vertical Bending Moment (Y cut)"},
    {"21 - Horizontal Shear Force (Y cut)", "Horizontal Shear (Y cut)", "Horizontal Shear Force (Y cut)"},
    {"22 - Horizontal Bending Moment (Y cut)", "Horizontal Bending (Y cut)", "Horizontal Bending Moment (Y cut)"},
    {"23 - Compression Force (Y cut)", "Compression (Y cut)", "Compression Force (Y cut)"},
    {"24 - Torsional Moment (Y cut)", "Torsion (Y cut)", "Torsional Moment (Y cut)"},
    {"25 - Incident Wave Elevation at CG", "Incident Wave at CG", "Incident Wave Elevation at CG"},
    {"26 - Incident Wave Elevation at Origin", "Incident Wave at Origin", "Incident Wave Elevation at Origin"},
    {"27 - Motion (position) of a ship-fixed point", "Point Motion (position)", "Motion (position) of a ship-fixed point"},
    {"28 - Velocity of a ship-fixed point", "Point Velocity", "Velocity of a ship-fixed point"},
    {"29 - Acceleration of a ship-fixed point", "Point Acceleration", "Acceleration of a ship-fixed point"},
    {"30 - Relative motion of a ship-fixed point", "Point Relative motion", "Relative motion of a ship-fixed point"},
    {"31 - Velocity/accel of a point (input coords)", "Point Velocity/accel", "Velocity/accel of a point (input coords)"},
    {"32 - Velocity/accel+grav of a point (input coords)", "Point Velocity/accel+grav", "Velocity/accel+grav of a point (input coords)"},
    {"33 - Maneuvering (speed, rudder, etc.)", "Maneuvering (speed, etc.)", "Maneuvering (speed, rudder, etc.)"},
    {"34 - KIVO motions file", "KIVO motions file", "KIVO motions file"},
    {"35 - KIVO seaway file", "KIVO seaway file", "KIVO seaway file"},
    {"36 - Mot/Vel/Acc     of a ship-fixed point", "Point Mot/Vel/Acc", "Mot/Vel/Acc     of a ship-fixed point"},
    {"37 - Mot/Vel/Acc/Etc of a ship-fixed point", "Point Mot/Vel/Acc/Etc", "Mot/Vel/Acc/Etc of a ship-fixed point"},
    {"38 - Mot/Vel/Acc     of a point (input coords)", "Point Motion (input)", "Mot/Vel/Acc     of a point (input coords)"},
    {"39 - Velocity in global coordinates", "Velocity (global)", "Velocity in global coordinates"},
    {"40 - Acceleration in global coordinates", "Acceleration (global)", "Acceleration in global coordinates"},
    {"41 - Total force/moment in ship-fixed coordinates", "Total force/moment (ship)", "Total force/moment in ship-fixed coords"},
    {"42 - Hydrodynamic force (ship)", "Hydrodynamic force (ship)", "Hydrodynamic force (ship coords)"},
    {"43 - Linear    Hydrodynamic force (ship)", "Linear Hydro force (ship)", "Linear    Hydrodynamic force (ship coords)"},
    {"44 - Nonlinear Hydrodynamic force (ship)", "Nonlin Hydro force (ship)", "Nonlinear Hydrodynamic force (ship coords)"},
    {"45 - HS + FK   Hydrodynamic force (ship)", "HS+FK force (ship)", "HS + FK   Hydrodynamic force (ship coords)"},
    {"46 - Other (non-hydro) pressure force (ship)", "Non-hydro force (ship)", "Other (non-hydro) pressure force (ship coords)"},
    {"47 - External (non-pressure) force (ship)", "Non-pressure force (ship)", "External (non-pressure) force (ship coords)"},
    {"48 - Missile data based on point motion", "Missile Motion/Load", "Missile Motion/Load"},
}};

// Cuts text to width and pads with blanks, so the result always has exactly width characters; for
// example "Eta" at width 5 gives "Eta  ", and a 60-character title at width 50 loses its last 10.
std::string padded(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// The title of an impulsive-motion or IRF file, or of the table; `what` names the routine
// in the message of an index outside the catalogue.
std::string title(int iqnt, bool medium, std::string_view what) {
    // An impulsive file answers only quantities 1 and 2, and any other index falls through to the
    // error line below. An IRF file takes its names from the IRF record, and an index past that
    // list gives blanks with no message.
    const outfile::OutputHeader& h = outfile::output_header();
    // 26 columns for the medium title and 50 for the long one. The blank results below use the
    // same width, so callers always get a fixed-width field.
    const std::size_t width = medium ? 26 : 50;
    if (h.impulsive_file) {
        if (iqnt == 1) return padded("Transient Added Mass", width);
        if (iqnt == 2) return padded("Impulse Response Function", width);
    } else if (h.irf_file) {
        const IrfRecordNames& irf = irf_record_names();
        if (iqnt >= 1 && iqnt <= static_cast<int>(irf.irf_names.size()))
            return padded(irf.irf_names[static_cast<std::size_t>(iqnt - 1)], width);
        return std::string(width, ' ');
    } else if (iqnt >= 1 && iqnt <= 48) {
        const Titles& t = kCatalogue[static_cast<std::size_t>(iqnt - 1)];
        return padded(medium ? t.medium : t.long_title, width);
    }
    // Reached only for an impulsive file with an index other than 1 or 2, or for an ordinary file
    // with an index outside 1..48. The message goes to unit 6, and the caller still gets a blank
    // field.
    core::write(6, "(a,a,i5)", what, ": iqnt=", iqnt);
    return std::string(width, ' ');
}

}  // namespace

// Both wrappers differ only in width (26 here, 50 for cQntLong) and in the routine name printed
// with an out-of-range index.
std::string cQntMed(int iqnt) { return title(iqnt, true, "Logic ERROR in cQntMed"); }

std::string cQntLong(int iqnt) { return title(iqnt, false, "Logic ERROR in cQntLong"); }

std::string cQntList(int iqnt) {
    const outfile::OutputHeader& h = outfile::output_header();
    constexpr std::size_t width = 55;
    if (iqnt == 0) return padded(" 0 - Return to main menu", width);
    if (h.impulsive_file && iqnt == 1) return padded(" 1 - Transient Added Mass", width);
    if (h.impulsive_file && iqnt == 2) return padded(" 2 - Impulse Response Function", width);
    if (iqnt < 1 || iqnt > 48) return std::string(width, ' ');
    return padded(kCatalogue[static_cast<std::size_t>(iqnt - 1)].list, width);
}

// Every slot is cleared first, so a span shorter than 48 comes back all false, and slots past 48
// always stay false.
void SetQntAvailability(int code, std::span<bool> available) {
    std::fill(available.begin(), available.end(), false);
    if (available.size() < 48) return;
    const outfile::OutputHeader& h = outfile::output_header();
    if (h.impulsive_file) {
        // An impulsive file offers only its two quantities; an IRF file offers none.
        available[0] = available[1] = true;
        return;
    }
    if (h.irf_file) return;
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const bool f = stats::current_record().store.force_groups_available;
    // v11 holds for version 0 or 299 and above; v12 also admits negative versions. For version 150
    // both are false, so 11, 12, 46 and 47 are off; for version -1 only 12 and 47 can be on.
    const bool v11 = h.file_version == 0 || h.file_version >= 299;
    const bool v12 = v11 || h.file_version < 0;
    const std::array<int, 3> xk{ctl.IVM, ctl.IHM, ctl.ITM};
    const std::array<int, 3> yk{yc.IVMY, yc.IHMY, yc.ITMY};
    // x(k) and y(k) look up the vertical, horizontal and torsional flags for k = 1, 2, 3. Each
    // also needs at least one cut of that kind (NBCA or NBCY above zero).
    const auto x = [&](int k) { return ctl.NBCA > 0 && xk[static_cast<std::size_t>(k - 1)] > 0; };
    const auto y = [&](int k) { return yc.NBCY > 0 && yk[static_cast<std::size_t>(k - 1)] > 0; };
    // Code 5 turns off nearly everything. ship holds only for codes up to 6 other than 5, and it
    // gates the ship-coordinate forces 41-47.
    const bool not5 = code != 5;
    const bool ship = not5 && code <= 6;
    // 13-18 map by (q - 11) / 2 to k = 1, 1, 2, 2, 3, 3, so shear and moment share a flag, and
    // unlike the rest they do not depend on code. 19-24 map the same way by (q - 17) / 2, 34-38
    // appear only for code 3, and forces 6-12 and 41-47 also need force_groups_available.
    for (int q = 1; q <= 48; ++q) {
        bool on = false;
        if (q <= 5) on = not5;
        else if (q <= 10) on = f && not5;
        else if (q == 11) on = f && v11 && not5;
        else if (q == 12) on = f && v12 && not5;
        else if (q <= 18) on = x((q - 11) / 2);
        else if (q <= 24) on = y((q - 17) / 2) && not5;
        else if (q <= 33) on = not5;
        else if (q <= 38) on = code == 3;
        else if (q <= 40) on = not5;
        else if (q <= 45) on = f && ship;
        else if (q == 46) on = f && v11 && ship;
        else if (q == 47) on = f && v12 && ship;
        else on = not5;
        available[static_cast<std::size_t>(q - 1)] = on;
    }
}

}  // namespace zeview::plots
