// The configuration reaches the input modules directly: the validation reads the OPTIONS and
// YCUTLOADS words and hands over to the modules' checks, the scaling and the transformation
// call the modules' own entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "core/fio.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

struct Linked {
    // Constructing one at the start of a test runs DEFINP on the shared control data before any
    // value is changed.
    Linked() { DEFINP(control_data()); }  // every module's init entry too
};

TEST(InputModuleLinks, ValidationReadsTheModulesAndCallsTheirChecks) {
    Linked linked;
    CONTROL_DATA& c = control_data();
    c.KINVIS = 1.0e-6f;
    modules::options_data().NLFS = 5;
    modules::options_data().UGEOMNORM = 7;
    modules::ycutloads_data().IHMY = 1;  // a Y-cut load needs weight stations
    const int syminp[1] = {0};
    // With irelax 1, the same three settings give no text and no error count: the options module's
    // words, the Y-cut load and the unstructured-geometry option.
    for (int irelax : {0, 1}) {
        core::UnitCapture cap(6);
        int nerr = 0;
        CHKINP(6, c, seaway::seaway_definition(), seaway::wave_component_arrays(), 1, syminp, 0, c.NCOMP0,
               irelax, nerr);
        if (irelax == 0) {
            EXPECT_EQ(cap.text(),
                      "ERR148 - Nonlinear free surface switch NLFS=     5 invalid: 0 <= NLFS <= 4\n"
                      "ERR134 - If load calculations are selected, NBMX must be positive\n"
                      " ERR??? - Illegal unstructured geometry normal option: UGEOMNORM=     7\n");
            // One error each for NLFS, the Y-cut load without weight stations and UGEOMNORM.
            EXPECT_EQ(nerr, 3);
        } else {
            EXPECT_EQ(cap.text(), "");
            EXPECT_EQ(nerr, 0);
        }
    }
}

TEST(InputModuleLinks, ScalingAndTransformationReachTheModules) {
    Linked linked;
    CONTROL_DATA& c = control_data();
    modules::OPTIONS_DATA& o = modules::options_data();
    o.DWL[0] = 8.0f;
    o.IRTHRUST[0] = 1;
    o.RTHRUST[0] = {4.0f, 8.0f, 12.0f};
    std::vector<Point3> none(1);
    std::vector<float> none1(1);
    std::vector<int> nocount(1);
    std::vector<ComponentPoints> nogeom(1);
    // The dimensional values are divided by four: DWL 8 becomes 2 and the thrust point 4, 8, 12
    // becomes 1, 2, 3.
    NDIMINP(0, 1.0f, 1.0f, 4.0f, 1.0f, 57.29578f, c, seaway::seaway_definition(), seaway::wave_component_arrays(),
            0, none, 0, none, none1, none, 0, none, none, none, 0, nocount, nocount, nogeom, 0, none);
    EXPECT_EQ(o.DWL[0], 2.0f);
    EXPECT_EQ(o.RTHRUST[0], (Point3{1.0f, 2.0f, 3.0f}));
    const std::vector<Point3> shift{{0.5f, 0, 0}}, zero{{0, 0, 0}};
    // The transformation shifts by 0.5 in x only, moving the thrust point from x 1 to 1.5 and
    // leaving y and z as they were.
    TRNINP(1, shift, zero, zero, 1.0f, 0, none, none, none, nocount, 0, nocount, nocount, nogeom, c, 0, none, 0,
           none, 0, none, 1);
    EXPECT_EQ(o.RTHRUST[0], (Point3{1.5f, 2.0f, 3.0f}));
}

}  // namespace
