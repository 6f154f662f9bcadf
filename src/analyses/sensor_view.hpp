// sensor_view.hpp: the geometry of what a ship-mounted sensor sees over a spherical earth.
//
// Non-dimensional lengths (ship lengths), angles in radians. R2 is twice the earth radius;
// the drop of the sea surface over a distance s is s^2/R2.
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "sensor_view.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::analyses {

// The unit system GRAVIN is given in: 0 metres, 1 centimetres, 2 millimetres, 3 feet,
// 4 inches, the first whose gravity lies within GRAVIN/10; -1 when none does.
int earth_unit_from_gravin(float gravin);
// Earth radius in input length units from GRAVIN, in that unit system; -1 when none matches.
double earth_radius_from_gravin(float gravin);

// Horizon of a sensor at height h: tangent distance D and dip angle theta; both 0 when h <= 0.
struct Horizon {
    double distance = 0.0;
    double dip = 0.0;
};
Horizon sensor_horizon(double h, double r2);

// One scanning direction at azimuth phi (from the bow, to port) with half scan angle a, the
// ship turned by B (ship to earth, 3 x 3 by columns): depression of the lower edge, elevation
// of the upper edge and the unit horizontal earth direction.
struct ScanDirection {
    double look_down = 0.0;
    double look_up = 0.0;
    std::array<double, 2> dir{};
};
ScanDirection scan_direction(std::span<const float, 9> b, double phi, double a);

// A wave crest that may hide what lies behind it: distance and depression seen from the sensor.
struct ShadowCrest {
    double distance = 0.0;
    double depression = 0.0;
};
// Depression angle of a crest of elevation e at distance s seen from height h.
double crest_depression(double s, double e, double h, double r2);
// Adds a crest to the shadow list: the first always, later ones only when they rise above
// the sight lines over all crests before them.
void add_shadow_crest(std::vector<ShadowCrest>& list, ShadowCrest c);

// Lowest visible height at distance d, clipped at hmax: above the mean free surface and
// above the incident wave of elevation ed at d. Both are hmax when the height lies above
// the top of the field of view.
struct VisibleHeight {
    float above_mean = 0.0F;
    float above_wave = 0.0F;
};
VisibleHeight visible_height(float d, float ed, double h, const Horizon& hz, double r2, const ScanDirection& sd,
                             std::span<const ShadowCrest> shadow, float hmax);

// Sample distances along an azimuth for the kind (2 to 5) and the listed distances, all
// non-dimensional: evenly spaced, refined just short of each listed distance for kinds 4 and 5.
struct SensorSamples {
    std::vector<double> s;      // the sample distances
    std::vector<double> added;  // the refinement points among them
    int room = 0;               // the most samples the kind may have
    int nsub = 0;               // refinement points a coarse step may get
    double coarse_step = 0.0;   // spacing of the coarse samples of long ranges
};
SensorSamples sensor_samples(int kind, std::span<const float> distances);
inline constexpr int SENSOR_ROOT_LEN = 128;  // characters the root of the output files is held in
// Distances (non-dimensional) from this size on would bring the refinement count of a
// coarse step (about dmax/20) near the 32-bit range: they are refused, and sensor_samples
// gives no samples for them.
inline constexpr double MAX_SENSOR_DISTANCE = 2.0e10;
bool sensor_distances_sampled(std::span<const float> distances);
std::vector<double> sensor_sample_distances(int kind, std::span<const float> distances);

// Most values a range of azimuths or distances may expand to.
inline constexpr int MAX_SENSOR_RANGE = 10000;
// The count of values the range a to b in steps near c expands to, formed in double so
// that no range overflows it; 0 when the range is illegal: b below a, or c not positive.
double sensor_range_count(float a, float b, float c);
// The values from a to b in equal steps near c (the count rounded); a single value when
// b equals a, whatever c. Empty when the range is illegal or expands to more than
// MAX_SENSOR_RANGE values.
std::vector<float> expand_sensor_range(float a, float b, float c);

}  // namespace zeview::analyses

namespace zeview::analyses {

// The lines of the sensor view output files, without line ends. Times, lengths and angles
// are passed as written (output units, degrees); azimuths and distances as entered.
namespace sensor_view_records {
std::vector<std::string> horizon_header(std::string_view case_name, std::span<const float> azimuths);
std::string horizon_step(float time, float height, float distance, float dip, std::span<const float> look_downs);
std::vector<std::string> grid_header(std::string_view case_name, int distances, int azimuths);
std::string grid_time(float time);
std::string grid_point(float distance, float azimuth, float above_mean, float above_wave);
std::string line_time(float time);
std::string line_point(float distance, float above_mean, float above_wave);
std::vector<std::string> point_header(std::string_view case_name, bool above_wave, std::span<const float> distances);
std::string point_step(float time, std::span<const float> heights);
}  // namespace sensor_view_records

}  // namespace zeview::analyses
