// grafks_page.hpp: the page the graph library's window programs draw on (the test driver
// and bench/bench_curves): the device opened, a 10 x 7.5 page and a 6 x 4 plot area in the
// default placement, so in a 640 x 480 window the area's NDC viewport is (0.24, 0.84, 0.14,
// 0.54) (check_sine.py holds the same numbers).
#pragma once

#include "graphics/grafks.hpp"

namespace zeview::testing {

inline void open_grafks_page() {
    int status = 0;
    graphics::dgDeviceControl(0, 0, status, 1);
    graphics::dgDeviceControl(0, 0, status, 2);
    graphics::dgPageSize(10.0F, 7.5F);
    graphics::dgPlotArea(6.0F, 4.0F);
}

}  // namespace zeview::testing
