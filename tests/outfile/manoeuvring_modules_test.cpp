// A run with the manoeuvring model, a propulsor control law and speed and heading commands:
// the generated output file reads with every block understood, and the values rebuilt are
// those written after the documented scaling.
//
// Scales (fixture_gen.cpp): L = 100 m, g = 9.80665 m/s^2, rho = 1025 kg/m^3, so
//   F = rho g L^3, V = sqrt(g L), T = sqrt(L / g).
#include <cmath>
#include <string>

#include "modules/system.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {
namespace {

void fill_manoeuvring() {
    modules::MANEUVERING_DATA& m = modules::maneuvering_data();
    m.IMNVR = 1;
    m.MNVR_NBLOCKS = 1;
    m.Lpp = 100.0F;
    m.zG = -5.0F;
    m.hull[0] = -40.0F;
    m.nrudders = 1;
    m.ruddmax = 35.0F;
    m.Cprop = 2;
    m.Tp = 500.0F;
    modules::PROPCONTROL_DATA& p = modules::propcontrol_data();
    p.PROPCONTROL_NBLOCKS = 1;
    modules::PropControlSet& s = p.ship[0];
    s.IPROPCONTROL = 7;
    s.N_SPDCTRL = 2;
    s.SPD_SPDCTRL[0] = 5.0F;
    s.SPD_SPDCTRL[1] = 10.0F;
    s.RPS_SPDCTRL[0] = 1.5F;
    s.RPS_SPDCTRL[1] = 3.0F;
    modules::COMMANDS_DATA& c = modules::commands_data();
    c.NCOMMANDS = 1;
    c.CMDS_SPD_OPT = 1;
    c.CMDS_SPD_NTIME = 1;
    c.CMDS_SPD_TIME = {10.0F};
    c.CMDS_SPD = {5.0F};
    c.CMDS_HEAD_OPT = 1;
    c.CMDS_HEAD_NTIME = 1;
    c.CMDS_HEAD_TIME = {20.0F};
    c.CMDS_HEAD = {90.0F};
}

TEST(ManoeuvringModules, OutputFileReadsBackItsConfiguration) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 10;
    s.input_modules = fill_manoeuvring;
    write_output_file(dir.file("mnvr.out"), s);
    const ReadResult r = read_file(dir.file("mnvr.out"), 1);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("not supported"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("could not be properly read"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ERR"), std::string::npos) << r.out;
    const double L = 100.0, g = 9.80665, F = 1025.0 * g * 1.0e6, V = std::sqrt(g * L), T = std::sqrt(L / g);
    const modules::MANEUVERING_DATA& m = modules::maneuvering_data();
    EXPECT_EQ(m.IMNVR, 1);
    EXPECT_FLOAT_EQ(m.Lpp, 1.0F);
    EXPECT_FLOAT_EQ(m.zG, -0.05F);
    EXPECT_FLOAT_EQ(m.hull[0], -0.0004F);
    EXPECT_EQ(m.Cprop, 2);
    EXPECT_FLOAT_EQ(m.Tp, static_cast<float>(5.0e5 / F));
    const modules::PropControlSet& p = modules::propcontrol_data().ship[0];
    EXPECT_EQ(p.IPROPCONTROL, 7);
    EXPECT_EQ(p.N_SPDCTRL, 2);
    EXPECT_FLOAT_EQ(p.SPD_SPDCTRL[1], static_cast<float>(10.0 / V));
    EXPECT_FLOAT_EQ(p.RPS_SPDCTRL[0], static_cast<float>(1.5 * T));
    const modules::COMMANDS_DATA& c = modules::commands_data();
    ASSERT_EQ(c.CMDS_SPD.size(), 1u);
    EXPECT_FLOAT_EQ(c.CMDS_SPD_TIME[0], static_cast<float>(10.0 / T));
    EXPECT_FLOAT_EQ(c.CMDS_SPD[0], static_cast<float>(5.0 / V));
    EXPECT_FLOAT_EQ(c.CMDS_HEAD[0], static_cast<float>(90.0 / 57.29578));
}

}  // namespace
}  // namespace zeview::testing
