// sensor_view_menu.cpp: the console dialogue of the sensor view: the sensor, the earth
// radius and the maximum height, and the questions of each calculation.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/sensor_view.hpp"
#include "core/console.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

void empty_line() { core::write_line(6, ""); }

// This list is indexed by earth_unit_from_gravin, so its order must follow EARTH_UNITS.
constexpr std::array<std::string_view, 5> INFERRED{
    "Earth radius set to 6.371e6 meters based on GRAVIN=", "Earth radius set to 6.371e8 centimeters based on GRAVIN=",
    "Earth radius set to 6.371e9 millimeters based on GRAVIN=", "Earth radius set to 2.090e7 feet based on GRAVIN=",
    "Earth radius set to 2.508e8 inches based on GRAVIN="};

constexpr std::string_view RANGE_ERROR =
    "INPUT ERROR - please enter mininum value, maximum value and positive increment";

// The radius is neither given nor known from the units of the file.
bool radius_missing(const SensorViewSettings& sv) {
    // A radius of zero or below stands for "infer from GRAVIN". When that inference fails too, the
    // menu asks for a radius before offering any option.
    return sv.earth_radius <= 0.0 && earth_unit_from_gravin(outfile::output_header().GRAVIN) < 0;
}

void summary(const SensorViewSettings& sv) {
    empty_line();
    line("=================================");
    if (sv.sensor_set) {
        line("Sensor parameters:");
        core::write(6, "(1x,a,3e14.6)", "Sensor position:", sv.sensor_position[0], sv.sensor_position[1],
                    sv.sensor_position[2]);
        core::write(6, "(1x,3a)", "Lookdown/up angle:", core::held_text("(f8.3)", sv.look_angle),
                    " (static flotation)");
    } else {
        line("Sensor parameters have not been set");
    }
    // A specified radius is shown alone. The GRAVIN inference is described only when no radius is
    // given.
    if (sv.earth_radius > 0.0) {
        core::write(6, "(1x,a,e14.6,a)", "Earth radius:", sv.earth_radius, " (specified)");
        return;
    }
    const float g = outfile::output_header().GRAVIN;
    const int u = earth_unit_from_gravin(g);
    if (u < 0) {
        line("Earth radius cannot be inferred from GRAVIN - it will need to be specified");
    } else {
        core::write(6, "(1x,a,e12.4)", INFERRED[static_cast<std::size_t>(u)], g);
    }
}

// Option 1. False when the user quit.
bool sensor_parameters(SensorViewSettings& sv) {
    empty_line();
    line("Enter sensor position in the INPUT coordinate system");
    // The answers go into copies, and the settings change only when both questions are answered. A
    // quit leaves the earlier sensor untouched.
    std::array<float, 3> p = sv.sensor_position;
    // A default is offered only once a sensor has been set. Otherwise the held text is blank.
    const std::string held = sv.sensor_set ? core::fmt("(3e14.6)", p[0], p[1], p[2]) : " ";
    int quit = 0;
    core::VINPUT(5, 6, " ", 3, p, held, quit);
    if (quit != 0) return false;
    line("Enter sensor look-down/up angle (degrees) - this is the maximum angle that the");
    line("sensor can see below or above the astronomical horizon at static flotation");
    line("It is 1/2 of the total scan angle");
    float angle = sv.look_angle;
    const std::string held_angle = sv.sensor_set ? core::held_text("(f8.3)", sv.look_angle) : " ";
    while (true) {
        core::RINPUT(5, 6, " ", angle, held_angle, quit);
        if (quit != 0) return false;
        // Both ends are excluded: the half scan angle must lie strictly between 0 and 90 degrees.
        if (angle > 0.0F && angle < 90.0F) break;
        line("Illegal value, must be between 0 and 90");
    }
    sv.sensor_position = p;
    sv.look_angle = angle;
    sv.sensor_set = true;
    return true;
}

// Option 2; `forced` when the radius is missing and only it is asked for. False when the
// user quit.
bool earth_parameters(SensorViewSettings& sv, bool forced) {
    empty_line();
    line("Enter the earth radius in geometry units");
    line("For reference: mean value = 6.371e6 meters = 20.9e6 feet");
    if (!forced) line("A negative value  can be input to have earth radius set based on GRAVIN");
    const std::string held = sv.earth_radius > 0.0 ? core::fmt("(e14.6)", sv.earth_radius) : " ";
    int quit = 0;
    while (true) {
        // The held value is restored on each try, so an illegal entry in a forced prompt does not
        // stay in r.
        double r = sv.earth_radius;
        core::DINPUT(5, 6, " ", r, held, quit);
        if (quit != 0) return false;
        // Outside a forced prompt any value is accepted, and zero or a negative one means the
        // radius is inferred from GRAVIN again.
        if (r > 0.0 || !forced) {
            sv.earth_radius = r;
            break;
        }
        line("Illegal value, must be positive");
    }
    // A forced prompt asks only for the radius, so that the menu can go on.
    if (forced) return true;
    empty_line();
    line("Enter a maximum value of the minimum visible height to output,");
    line("primarily for use in cases where sensor is pointed downward and the actual");
    line("minimum visible height is infinity.  If a negative value is entered,");
    line("the ship length is used");
    float hmax = sv.max_visible_height;
    const std::string held_h = sv.max_visible_height > 0.0F ? core::held_text("(f8.3)", sv.max_visible_height) : " ";
    core::RINPUT(5, 6, " ", hmax, held_h, quit);
    // A quit here keeps the radius just entered and leaves the maximum height as it was. The
    // function still reports success.
    if (quit == 0) sv.max_visible_height = hmax;
    return true;
}

// Three values min, max, increment expanded into a list, asked again while illegal.
bool range_list(std::vector<float>& list) {
    while (true) {
        std::array<float, 3> v{};
        int quit = 0;
        core::VINPUT(5, 6, " ", 3, v, " ", quit);
        if (quit != 0) return false;
        // The list is replaced on each try. An illegal range leaves it empty, which triggers the
        // message and a new prompt.
        list = expand_sensor_range(v[0], v[1], v[2]);
        if (!list.empty()) return true;
        line(RANGE_ERROR);
    }
}

// The questions of calculation `kind`, then the run. Returns at the first QUIT.
void calculation(SensorViewSettings& sv, int kind) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    empty_line();
    line("Enter the starting, ending, and incremental time step(s) for");
    line("Sensor visibility calculation (0 for all)");
    int ibeg = 0, inc = 1, iend = 0, quit = 0;
    core::RANGEIN(ibeg, inc, iend, st.first_step, st.NSTEP, 0, quit);
    if (quit != 0) return;
    // The step range is stored at once, so a quit at a later question still leaves it changed.
    sv.sv_first_step = ibeg, sv.sv_last_step = iend, sv.sv_step_increment = inc;

    empty_line();
    std::vector<float> azimuths;
    // Kinds 1 (horizon) and 2 (grid) take a range of azimuths. The others take a single azimuth.
    if (kind <= 2) {
        line("Enter min, max, and increment for scanning direction (azimuth)");
        line("Degrees relative to ship head (0.0 forward, 90.0 to port, etc.)");
        if (!range_list(azimuths)) return;
    } else {
        line("Enter scanning direction (azimuth)");
        line("Degrees relative to ship head (0.0 forward, 90.0 to port, etc.)");
        float phi = 0.0F;
        core::RINPUT(5, 6, " ", phi, " ", quit);
        if (quit != 0) return;
        azimuths = {phi};
    }

    std::vector<float> distances;
    // Kinds 2 and 3 take a range of distances, kinds 4 and 5 a typed list, and kind 1 none.
    if (kind == 2 || kind == 3) {
        empty_line();
        line("Enter min, max, and increment for scanning distances");
        if (!range_list(distances)) return;
    } else if (kind >= 4) {
        empty_line();
        line("Enter number of scanning distances");
        int n = 0;
        // No more than one answer line can hold.
        while (true) {
            core::IINPUT(5, 6, " ", n, " ", quit);
            if (quit != 0) return;
            // The count is kept between 1 and MAXVAL so that the distances fit the one VINPUT call
            // that follows.
            if (n >= 1 && n <= core::MAXVAL) break;
            line("ILLEGAL value - re-enter");
        }
        empty_line();
        line("Enter scanning distances");
        distances.assign(static_cast<std::size_t>(n), 0.0F);
        core::VINPUT(5, 6, " ", n, distances, " ", quit);
        if (quit != 0) return;
    }

    empty_line();
    line("Enter root name for output files");
    std::string root;
    core::name_input(5, 6, " ", root, " ", quit, SENSOR_ROOT_LEN, 0, "Output root");
    if (quit != 0) return;
    // Directions and distances replace the stored ones only after the root name is given. Quitting
    // earlier keeps the previous lists.
    sv.directions = std::move(azimuths);
    sv.distances = std::move(distances);
    int status = 0;
    SensorView(kind, root, status);
}

}  // namespace

void SensorViewMenu() {
    SensorViewSettings& sv = sensor_view_settings();
    core::BANNER("ZEVIEW - Sensor View Analysis");
    empty_line();
    for (std::string_view t : {"This module calculates line-of-sight view data for a ship-mounted sensor.",
                               "The calculation considers:",
                               " - sensor position above the mean free surface, including the",
                               "   ships 6-DOF motion in waves",
                               " - sensors \"look down\" angle, correct for ship motion assuming",
                               "   sensor is fixed to ship",
                               " - curvature of the earth, assuming constant earth radius",
                               "The earth radius will be inferred from GRAVIN if standard units are used,",
                               "but can be specified if non-standard units are used or if a modified radius",
                               "is to be used to correct for refraction."}) {
        line(t);
    }
    const std::array<std::string, 7> texts{" 1 - Change sensor parameters (position, etc.)",
                                           " 2 - Specify earth radius and/or maximum visibility height",
                                           " 3 - Calc distance to the horizon and lookdown angles",
                                           " 4 - Calc visible object height; grid of azimuths, distances",
                                           " 5 - Calc visible object height; azimuth, range of distances",
                                           " 6 - Calc visible object height; azimuth, list of distances",
                                           " 7 - Debug visible object height"};
    // Every option is enabled.
    const std::array<bool, 7> on{true, true, true, true, true, true, true};
    while (true) {
        summary(sv);
        // The sensor and then the radius are demanded before the options are shown. A quit at
        // either of these prompts leaves the menu.
        if (!sv.sensor_set) {
            if (!sensor_parameters(sv)) return;
            continue;
        }
        if (radius_missing(sv)) {
            if (!earth_parameters(sv, true)) return;
            continue;
        }
        int choice = 0, quit = 0;
        core::SELOPT("Sensor View Options:", 7, on, texts, 65, " 0 - Return to Main Menu", " ", choice, quit);
        if (quit != 0 || choice == 0) return;
        if (choice == 1) {
            // A quit inside options 1 and 2 returns here to the menu, not to the caller, since
            // their results are not examined.
            sensor_parameters(sv);
        } else if (choice == 2) {
            earth_parameters(sv, false);
        } else {
            // Options 3 to 7 become kinds 1 to 5. Option 6 is kind 4, the list of distances that
            // sensor_samples refines.
            calculation(sv, choice - 2);
        }
    }
}

}  // namespace zeview::analyses
