// analyses.hpp: settings of the analyses of the loaded case.
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "analyses.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <array>
#include <string_view>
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

// Brings both settings records back to their start values.
void reset_state();

// Writes the KIVO motion file root.m, seaway file root.sea and command file root.jvq0 of
// the current record (a root starting with a blank is asked for, the output file's root
// as default). Refuses impulsive-motion and IRF runs, and a root or geometry name that
// would not stand as one word on KIVO's command line. status 0 written, 1 not.
void WriteKivoFiles(std::string_view root, int& status);

}  // namespace zeview::analyses
