// analyses.hpp: settings of the analyses of the loaded case.
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "analyses.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <array>
#include <string>
#include <vector>

namespace zeview::analyses {

// What a ship-mounted sensor looks at: filled by the console dialogue and the script's
// sensor view commands, read by the analysis.
struct SensorViewSettings {
    int sv_first_step = 0, sv_last_step = 0, sv_step_increment = 0;
    std::array<float, 3> sensor_position{};  // input coordinates
    float look_angle = 0.0F;                 // degrees, half the scan angle
    bool sensor_set = false;                 // the sensor parameters have been given
    std::vector<float> directions;           // degrees from the bow, 90 to port
    std::vector<float> distances;            // geometry units
    double earth_radius = -1.0;              // <= 0: inferred from GRAVIN
    float max_visible_height = -1.0F;        // < 0: the ship length
};

SensorViewSettings& sensor_view_settings();

// The roll-decay analysis computes the hull's hydrostatics once per file read.
struct RollDecayData {
    bool hydrostatics_ready = false;  // cleared by every file read
};

RollDecayData& roll_decay_data();

// The file names the wave-field output offers again: A on unit 11 (KIVO seaway, shifted
// motion, PLOT3D grid), B on unit 10 (CD-adapco components, wave field data), C on unit
// 12 (PLOT3D solution).
struct WaveFieldFiles {
    std::string a, b, c;
};

WaveFieldFiles& wave_field_files();

// Console main menu item 19: phase-shifted wave components with the shifted motion file,
// and the wave flow field on a grid with its PLOT3D files.
void WaveFieldOutput();

// Brings every record of the analyses back to its start value.
void reset_state();

}  // namespace zeview::analyses
