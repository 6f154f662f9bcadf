// kivo_files.hpp: the seaway of the loaded case as the KIVO seaway file carries it, and the
// KIVO files of an interceptor and target animation over an input free surface (INFS):
// the control file root.jvq with the headers of root.gt, root_int.mot and root_targ.mot,
// and the records each output step appends.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY
#error "kivo_files.hpp belongs to zeview_seaway, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "seaway/evaluation.hpp"
#include "seaway_data/kivo.hpp"

namespace zeview::seaway {

// The seaway module and the ADDSEA band as KIVOSE writes them (views of the module's
// arrays: valid until the seaway changes).
KivoSeaway CurrentKivoSeaway();

// What the KIVO target files read of one loaded INFS file (non-dimensional): the header
// vectors (target geometry shift, origin, rotation and motion origin), and per step its
// time, the target's position x, y, z and three angles, and its grids.
struct InfsGridView {
    int ni = 0;                                      // points along the first index
    int nj = 0;                                      // along the second; < 0 marks a mirrored grid
    std::span<const std::array<float, 6>> points;    // x, y, elevation, u, v, w; point i + (j-1) ni
    std::span<const std::array<float, 2>> boundary;  // vertices of the grid's boundary polygon
};
struct InfsStepView {
    float time = 0.0F;
    std::array<float, 6> target{};
    std::vector<InfsGridView> grids;
};
struct InfsFileView {
    std::array<std::array<float, 3>, 4> header{};  // IFVEC1 .. IFVEC4
    std::vector<InfsStepView> steps;               // times ascending
};

// Whether `name` can stand as one word of a KIVO command line: not empty, no blank, tab,
// control character or quote, and not beginning with "-" (it would be read as an option).
bool KivoWordSafe(std::string_view name);

// Writes root.jvq, the KIVO control file of an interceptor (the simulated ship) and a
// target ship (the motion of `file1`), and creates root.gt (with a grid mode of the INFS
// module), root_int.mot and root_targ.mot with their header lines, on unit 69. Values are
// non-dimensional; L, g and A are the output scales of length, gravity and angle. Nothing
// is done when the INFS module gave no KIVO display record. status 0 written; -1 to -4
// root.jvq, root.gt, root_int.mot or root_targ.mot could not be opened; -5 the root or a
// geometry name would not stand as one word on KIVO's command line (nothing written).
void WriteKivoTargetControl(std::string_view root, float speed, const std::array<float, 3>& motion_origin,
                            const std::array<float, 3>& gshift, const std::array<float, 3>& gorig,
                            const std::array<float, 3>& grot, float L, float g, float A, const InfsFileView& file1,
                            int& status);

// Appends the records of one output step at time t (written as out_time) to the files of
// WriteKivoTargetControl: the target's motion (interpolated in the INFS steps of `files`,
// kept in `target` from call to call), the interceptor's, the INFS time (root.targtime,
// unit 70) and the free-surface grid of the INFS module's grid mode (root.gt): a regular
// grid of incident-wave elevations of `wave` around the interceptor (moved by whole cells
// of the advance over `interval` steps of dt), the points or the boundary polygons of the
// INFS grids. status holds the result of each open in turn (0 opened, 1 failed); a file
// that did not open is passed over.
void WriteTargetMotion(std::string_view root, int interval, float dt, float t, float out_time,
                       const std::array<float, 6>& interceptor, float L, float g, float A, const WaveField& wave,
                       float rate, float depth, std::span<const InfsFileView> files, std::array<float, 6>& target,
                       int& status);

}  // namespace zeview::seaway
