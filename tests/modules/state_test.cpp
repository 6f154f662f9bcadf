// The reset of the input-module records: options not given, no load points beyond the
// first, no reference scales, no Y-cut loads and the module table as the run starts.
#include <gtest/gtest.h>

#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::modules {
namespace {

// Puts values into the options, load points, reference scales and Y-cut loads records and breaks
// the module table. It then checks that reset_state brings all of them back to the state a run
// starts with.
TEST(ModulesState, ResetRestoresEveryModuleRecord) {
    OPTIONS_DATA& o = options_data();
    o.NLFS = 1;
    o.NOPTIONS[0] = 2;
    o.PHASEM[0].fill(0.5F);
    o.RTHRUST[0] = {1.0F, 2.0F, 3.0F};
    o.GZFILE = "gz.dat";
    o.FOUT_OPT = 2;
    // Allocating grows the load point arrays; after the reset each holds one entry again.
    ALLOCYCUTPTS(4);
    ALLOCLOADPTS(3, 4);
    SETDIMSCALES(1025.0F, 9.81F, 100.0F, 1.0F, "run");
    YCUTLOADS_DATA& y = ycutloads_data();
    y.count = 1;
    y.IVMY = 1;
    y.NBCY = 4;
    y.IYLOADS = 1;
    // Clearing the OPTIONS operations and dropping the table's last entry shows that the reset
    // rebuilds the table, back to 42 modules with OPTIONS built again.
    find_module("OPTIONS")->ops = ModuleOps{};
    input_modules().pop_back();

    reset_state();

    // The reset values are not all zero: NLFS goes to -1, PHASEM and ADDMASS to NOT_GIVEN,
    // FOUT_OPT to its own not-given value and IVMY to -1.
    const OPTIONS_DATA& r = options_data();
    EXPECT_EQ(r.NLFS, -1);
    EXPECT_EQ(r.NOPTIONS[0], 0);
    for (const float v : r.PHASEM[0]) EXPECT_EQ(v, NOT_GIVEN);
    EXPECT_EQ(r.RTHRUST[0], (std::array<float, 3>{}));
    EXPECT_TRUE(r.GZFILE.empty());
    EXPECT_EQ(r.FOUT_OPT, FOUT_OPT_NOT_GIVEN);
    EXPECT_EQ(r.ADDMASS[2][4], NOT_GIVEN);
    const LOADPTS_DATA& lp = loadpts_data();
    EXPECT_EQ(lp.XMCY.size(), 1U);
    EXPECT_EQ(lp.XMCYIN.size(), 1U);
    EXPECT_EQ(lp.CUTLDA.size(), 1U);
    EXPECT_EQ(lp.CUTLDY.size(), 1U);
    const DIMSCALES_DATA& ds = dimscales_data();
    EXPECT_EQ(ds.RHO, 0.0F);
    EXPECT_EQ(ds.TSCALE, 0.0F);
    EXPECT_TRUE(ds.NAME.empty());
    const YCUTLOADS_DATA& yr = ycutloads_data();
    EXPECT_EQ(yr.count, 0);
    EXPECT_EQ(yr.IVMY, -1);
    EXPECT_EQ(yr.NBCY, 0);
    EXPECT_EQ(yr.IYLOADS, 0);
    EXPECT_EQ(input_modules().size(), 42U);
    ASSERT_NE(find_module("OPTIONS"), nullptr);
    // OPTIONS is echoed at the end, and YCUTLOADS is built but not scaled.
    EXPECT_TRUE(find_module("OPTIONS")->built());
    EXPECT_TRUE(find_module("OPTIONS")->echo_at_end);
    ASSERT_NE(find_module("YCUTLOADS"), nullptr);
    EXPECT_TRUE(find_module("YCUTLOADS")->built());
    EXPECT_FALSE(find_module("YCUTLOADS")->scaled);
}

}  // namespace
}  // namespace zeview::modules
