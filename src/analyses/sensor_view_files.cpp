// sensor_view_files.cpp: the records of the sensor view output files.
#include <utility>
#include <vector>

#include "analyses/sensor_view.hpp"
#include "core/fio.hpp"

namespace zeview::analyses::sensor_view_records {

namespace {
constexpr std::size_t PER_LINE = 100;  // listed values on one header line

// Values in the edit descriptor `one` each, the first line after `lead`, 100 a line.
std::vector<std::string> listed(std::string lead, std::string_view one, std::span<const float> values) {
    std::vector<std::string> lines;
    std::string line = std::move(lead);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A new line starts after each 100 values. For example, 250 values give lines of 100, 100
        // and 50. Only the first carries the lead.
        if (i > 0 && i % PER_LINE == 0) lines.push_back(std::exchange(line, {}));
        line += core::fmt(one, values[i]);
    }
    // At least one line is always returned, the lead alone when there are no values.
    lines.push_back(line);
    return lines;
}

std::string values(std::string_view one, std::span<const float> xs) {
    std::string s;
    // There are no separators. The field widths of the descriptor keep the values apart.
    for (float x : xs) s += core::fmt(one, x);
    return s;
}
}  // namespace

std::vector<std::string> horizon_header(std::string_view case_name, std::span<const float> azimuths) {
    std::vector<std::string> lines{"Sensor view data for ZEMA case " + std::string(case_name),
                                   "                Sensor   Horizon       Horizon  Lookdown angle at azimuth:"};
    // There is one column per azimuth, matching the look-down values horizon_step writes after the
    // four fixed fields.
    for (auto& l : listed("   Time         Height   Distance      Angle ", "(f9.3)", azimuths)) lines.push_back(l);
    return lines;
}

std::string horizon_step(float time, float height, float distance, float dip, std::span<const float> look_downs) {
    // The look-downs must be passed in the order of the header's azimuths.
    return core::fmt("(e14.6,f8.3,e14.6,f9.4)", time, height, distance, dip) + values("(f9.4)", look_downs);
}

std::vector<std::string> grid_header(std::string_view case_name, int distances, int azimuths) {
    // The declared two values per point are the two heights grid_point writes after distance and
    // azimuth.
    return {"!Sensor view data for ZEMA case " + std::string(case_name),
            core::fmt("(i5,a)", distances, " ! number of distances"),
            core::fmt("(i5,a)", azimuths, " ! number of angles"), core::fmt("(i5,a)", 2, " ! number of data values per point")};
}

std::string grid_time(float time) { return core::fmt("(a,e14.6)", "! Time=", time); }

std::string grid_point(float distance, float azimuth, float above_mean, float above_wave) {
    return core::fmt("(4e14.6)", distance, azimuth, above_mean, above_wave);
}

std::string line_time(float time) { return core::fmt("(a,e14.6)", "  Distance    Visible_height  for time=", time); }

std::string line_point(float distance, float above_mean, float above_wave) {
    return core::fmt("(3e14.6)", distance, above_mean, above_wave);
}

std::vector<std::string> point_header(std::string_view case_name, bool above_wave, std::span<const float> distances) {
    // The title names which of the two heights the rows that follow carry.
    std::vector<std::string> lines{"!Sensor view data for ZEMA case " + std::string(case_name),
                                   above_wave ? "Visible heights above incident wave surface"
                                              : "Visible heights above mean free surface",
                                   "                Visible height at distance:"};
    for (auto& l : listed("   Time       ", "(e14.6)", distances)) lines.push_back(l);
    return lines;
}

std::string point_step(float time, std::span<const float> heights) {
    // One row per time step, with the heights in the order of the header's distances.
    return core::fmt("(e14.6)", time) + values("(e14.6)", heights);
}

}  // namespace zeview::analyses::sensor_view_records
