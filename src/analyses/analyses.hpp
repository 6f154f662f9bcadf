// analyses.hpp: settings of the analyses of the loaded case.
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "analyses.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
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

// What the sensor of the settings sees, step by step over their step range: kind 1 the
// horizon and look-down angles, 2 visible heights on a grid of azimuths and distances, 3
// along one azimuth, 4 at listed distances along one azimuth, 5 the same with debug files.
// Files root.* (none for a blank root: the horizon lines go to the console). A completed
// run releases the settings' azimuths and distances. status 1: no earth radius, an illegal
// step range, no azimuths or distances, or a file that could not be opened.
void SensorView(int kind, std::string_view root, int& status);
// Console main menu item 25: the sensor, the earth radius and the calculations.
void SensorViewMenu();

// The roll-decay analysis computes the hull's hydrostatics once per file read and keeps
// them, with the hull limits that computation found (the header's own limits stay as the
// file gave them), and the last file name given.
struct RollDecayData {
    bool hydrostatics_ready = false;  // cleared by every file read
    float kb = 0.0F, bmt = 0.0F, gmt = 0.0F;  // non-dimensional; GMT = BMT + KB - zG
    std::array<float, 4> hull_limits{};       // x max, x min, y max, y min
    std::string file_name;                    // at most 80 characters
};

RollDecayData& roll_decay_data();

// Roll-decay coefficients of the current record: per cycle the mean amplitude, the decay
// coefficient and the period, the mean periods of all and of the smallest cycles, and the
// roll added mass from the small-cycle period and GMT. mode 0: the console dialogue (method
// and file); otherwise the method by `nonzero_mean` and the file `fname` (blank: console).
// The zero-mean method takes one peak between zero crossings, the non-zero-mean method
// every maximum and minimum. status 1: the file could not be opened.
void RollDecayCoef(int mode, bool nonzero_mean, std::string_view fname, int& status);

// The impact history of the hull point whose motion the point-motion computation holds:
// every step pair where the point enters the incident wave from above, with the angle
// between wave surface and hull and the water's velocity relative to the point, on `unit`.
// status: that of the hull-normal search when the point is not on the hull, 3 when a value
// is not finite (nothing written either way).
void WritePointSlams(int unit, int& status);

// The righting-arm analysis (GZ or GZL curves) of the steps of a range: interactive, the
// console dialogue of main-menu item 14 (range, direction, balancing, wave interpolation,
// angles, two files); otherwise direction 1 (GZ) or 2 (GZL) and the values first step,
// last step, increment, balancing option, interpolation option, maximum angle (degrees)
// and number of angles, with the curves and statistics files (blank: not written).
// status 0: done, or left with QUIT; 1: a value refused (its message, nothing
// calculated); 2: the calculation could not go on at a step (its message).
void GZCurveMenu(bool interactive, int direction, std::span<const float> values, std::string_view curves_name,
                 std::string_view stats_name, int& status);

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

// The incident wave along the line through the CG parallel to x, step by step: the
// profile (root.wvt), the peak and the wave face nearest to the CG with their speeds
// (root.wvp) and the celerity (root.wvc). mode bit 0: the console dialogue; otherwise
// args (first, last, increment, option) and root. status 1: illegal range or option;
// 2: a file that could not be opened (reported here; the files found are left as they were).
// A failed refinement or a time too wide for the trace file's field fails the analysis with
// status 0: its message, and no file written.
void AnalyzeWave(int mode, std::array<float, 4> args, std::string_view root, int& status);

// Newton iteration for the point where the slope (WavePeakIter) or the curvature
// (WaveSlopePeakIter) of the elevation along `dir` vanishes, from s; prof holds the
// elevation and its three derivatives at s (taken as given when `given`), and is left at
// the final s. ierr 1 after a failure, with its message. smax > smin bounds the search.
void WavePeakIter(double t, float x0, float y0, double& s, std::span<const double, 2> dir, std::array<double, 4>& prof,
                  bool given, double smin, double smax, int& ierr);
void WaveSlopePeakIter(double t, float x0, float y0, double& s, std::span<const double, 2> dir,
                       std::array<double, 4>& prof, bool given, double smin, double smax, int& ierr);

// The motion of the current record with every time moved ahead by `time` (input time
// units): positions and attitudes kept (option 0) or carried on with the step's velocity
// (option 1), one line per step on the file `fname` (unit `unit`) or the console when the
// name is blank. status 1: an option or time refused, or the file not opened.
void ExtrapolatMotion(int option, float time, std::string_view fname, int unit, int& status);
// The moving-mesh command is not built: it says so and returns status 1.
void WriteMovingMesh(std::string_view command, std::string_view mesh, std::string_view out, int& status);

// Heave and pitch added mass and damping of a forced-motion run, fitted by least squares to
// the linear hydrodynamic force in ship axes over the steps the statistics use; the
// coefficient lines to `coef_name` (the console when blank) and, with `force_name`, the
// measured and fitted forces (and, fitting both modes, adm.dbg and dmp.dbg), each on
// `unit`. status 1: modes not fitted, a file not opened, or a singular system.
void ForcedMotionAnalysis(std::string_view coef_name, std::string_view force_name, int unit, int& status);

// Brings every record of the analyses back to its start value.
void reset_state();

// Writes the KIVO motion file root.m, seaway file root.sea and command file root.jvq0 of
// the current record (a root starting with a blank is asked for, the output file's root
// as default). Refuses impulsive-motion and IRF runs, and a root or geometry name that
// would not stand as one word on KIVO's command line. status 0 written, 1 not.
void WriteKivoFiles(std::string_view root, int& status);

}  // namespace zeview::analyses
