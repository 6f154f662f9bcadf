// grafks_page.hpp: the recording fixture with the graph library open on a 10 x 8 page and a
// 6 x 4 plot area in the default placement (a page unit is 50 pixels of the 500 x 400
// window; page (x, y) lies at pixel (50 (x + 2.4), 400 - 50 (y + 1.6))).
#pragma once

#include "graphics/grafks.hpp"
#include "graphics/recording.hpp"

namespace zeview::graphics::testing {

class GrafksPage : public Recorded {
protected:
    void SetUp() override {
        Recorded::SetUp();
        int status = 0;
        dgDeviceControl(0, 0, status, 1);
        dgDeviceControl(0, 0, status, 2);
        EXPECT_EQ(status, 1);
        dgPageSize(10.0F, 8.0F);
        dgPlotArea(6.0F, 4.0F);
        rec.lines.clear();
    }
};

}  // namespace zeview::graphics::testing
