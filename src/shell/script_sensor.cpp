// script_sensor.cpp: the sensor view commands: the step range, the sensor, the azimuths and
// distances of the command stored in the sensor view settings, then the run.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/sensor_view.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "shell/script_exec.hpp"

namespace zeview::shell::detail {

namespace {

int kind_of(const std::string& word) {
    if (word == "SENSOR_VIEW_HORIZON") return 1;
    if (word == "SENSOR_VIEW_GRID") return 2;
    if (word == "SENSOR_VIEW_LINE") return 3;
    if (word == "SENSOR_VIEW_POINT" || word == "SENSOR_VIEW_POINTS") return 4;
    if (word == "SENSOR_VIEW_DEBUG") return 5;
    return 0;
}

// min, max, increment read and expanded into `list`; what is illegal is reported as a
// range of `what`.
bool range(ScriptLine& s, const char* what, std::vector<float>& list, int& result) {
    Numbers v{};
    if (needed_numbers(s, 3, v, result) == 0) return false;
    std::vector<float> values = analyses::expand_sensor_range(v[0], v[1], v[2]);
    if (values.empty() && analyses::sensor_range_count(v[0], v[1], v[2]) > analyses::MAX_SENSOR_RANGE) {
        empty();
        core::write(6, "(1x,a,i6,5a)", "ERR??? - More than", analyses::MAX_SENSOR_RANGE, " values in the ", what,
                    " range for ", s.command, " command...");
        core::write(6, "(1x,a,3e12.4)", "Parsed as min,max,inc=", v[0], v[1], v[2]);
        result = 5;
        return false;
    }
    if (values.empty()) {
        empty();
        core::write(6, "(1x,5a)", "ERROR - Illegal ", what, " range for ", s.command, " command...");
        core::write(6, "(1x,a,3e12.4)", "Parsed as min,max,inc=", v[0], v[1], v[2]);
        result = 5;
        return false;
    }
    list = std::move(values);
    return true;
}

}  // namespace

// SENSOR_VIEW_HORIZON, _GRID, _LINE, _POINT(S), _DEBUG: steps (3), sensor (4), azimuths
// (a range, or one), distances (a range, or a count and the list), root name
void cmd_sensor_view(ScriptLine& s, int& result) {
    const int kind = kind_of(s.command);
    if (kind == 0) {
        empty();
        core::write(6, "(1x,2a)", "ERROR - Unrecognized sensor view command: ", s.command);
        result = 5;
        return;
    }
    if (!file_read(s, result)) return;
    analyses::SensorViewSettings& sv = analyses::sensor_view_settings();
    Numbers v{};
    if (needed_numbers(s, 3, v, result) == 0) return;
    // Step numbers are whole numbers of the record: one past the integer range is refused,
    // not held as the largest integer.
    for (int k = 0; k < 3; ++k) {
        const double d = v[static_cast<std::size_t>(k)];
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) continue;
        empty();
        core::write(6, "(1x,3a)", "ERR??? - Illegal time step range for ", s.command, " command...");
        core::write(6, "(1x,a,3e12.4)", "Parsed as min,max,inc=", v[0], v[1], v[2]);
        result = 5;
        return;
    }
    sv.sv_first_step = core::NINTR(v[0]);
    sv.sv_last_step = core::NINTR(v[1]);
    sv.sv_step_increment = core::NINTR(v[2]);
    if (needed_numbers(s, 4, v, result) == 0) return;
    sv.sensor_position = {v[0], v[1], v[2]};
    sv.look_angle = v[3];
    sv.sensor_set = true;
    if (kind <= 2) {
        if (!range(s, "scanning direction", sv.directions, result)) return;
    } else {
        if (needed_numbers(s, 1, v, result) == 0) return;
        sv.directions = {v[0]};
    }
    if (kind == 2 || kind == 3) {
        if (!range(s, "scanning distance", sv.distances, result)) return;
    } else if (kind >= 4) {
        if (needed_numbers(s, 1, v, result) == 0) return;
        const int m = core::NINTR(v[0]);
        if (m < 1) {
            empty();
            core::write(6, "(1x,3a)", "ERROR - Illegal value for number of distances in", s.command, " command...");
            result = 5;
            return;
        }
        // The numbers of one command are held in MAXNUMS places.
        if (m > MAXNUMS) {
            empty();
            core::write(6, "(1x,a,i3,3a)", "ERR??? - At most", MAXNUMS, " distances for ", s.command, " command...");
            result = 5;
            return;
        }
        if (needed_numbers(s, m, v, result) == 0) return;
        sv.distances.assign(v.begin(), v.begin() + m);
    }
    std::string root;
    if (!file_name_word(s, root, result)) return;
    int status = 0;
    analyses::SensorView(kind, root, status);
    if (status > 0) result = 5;
}

}  // namespace zeview::shell::detail
