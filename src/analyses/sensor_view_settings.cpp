// sensor_view_settings.cpp: the one SensorViewSettings of the run.
#include "analyses/analyses.hpp"

namespace zeview::analyses {

SensorViewSettings& sensor_view_settings() {
    static SensorViewSettings s;
    return s;
}

}  // namespace zeview::analyses
