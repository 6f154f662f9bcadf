// definp.cpp: DEFINP, the defaults of the control data set, the seaway, the autopilot data
// and the input modules before an echo is read.
#include "config/config.hpp"
#include "setup/validate.hpp"
#include "modules/modules.hpp"
#include "modules/system.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::config {

void DEFINP(CONTROL_DATA& ctl) {
    // Only the mass properties of ships 2 and 3 are not defaults: their own data sets set them.
    std::array<ShipControl, MAXDYN> before = ctl.ship;
    ctl = CONTROL_DATA{};

    ctl.DESCR = "Sample Run";
    ctl.CALTYP = 1;
    ctl.MOTYPE = 0;
    ctl.MIXED = 1;
    ctl.IFSMIX = 0;
    ctl.NXFS = 21;
    ctl.NYFS = 6;
    ctl.IMSMIX = 0;
    ctl.NXMS = 21;
    ctl.NZMS = 11;
    ctl.XMIX = 1.6f;
    ctl.YMIX = 0.4f;
    ctl.ZMIX = 0.6f;
    ctl.FIRF0 = "foo";
    ctl.TINIT = 0.0f;
    ctl.NSTEP = 0;
    ctl.DTH = 0.01f;
    ctl.IRST = 0;
    ctl.FRST = "foo.rst";
    ctl.GRAVIN = ctl.RHOIN = ctl.LENIN = ctl.ANGIN = 1.0f;
    ctl.GRAVOUT = ctl.RHOOUT = ctl.LENOUT = ctl.ANGOUT = 1.0f;
    ctl.KSPWL0.fill(1);
    ctl.KSPST0.fill(1);
    for (auto& col : ctl.STRDMP) col = {0.1f, 0.2f};  // 1st and 2nd mode, each vibration
    ctl.KINVIS = 0.0f;

    for (int s = 0; s < MAXDYN; ++s) {
        ShipControl& sh = ctl.ship[s];
        if (s > 0) {
            sh.SMA = before[s].SMA;
            sh.SMI = before[s].SMI;
            sh.RGRAV = before[s].RGRAV;
        }
        sh.IHROLL = 1;
        sh.CFROLL = 1.0e-5f;
        sh.CFROLL2 = 2.6e-6f;
        sh.CRITDAMP = 0.05f;
        sh.IHLIFT = 1;
        sh.fact_hlift = {1.0f, 0.0f};
    }
    ShipControl& first = ctl.ship[0];
    first.SMA = 1.0f;
    first.SMI = {};
    first.SMI[0][0] = 0.0625f;
    first.SMI[1][1] = 0.0025f;
    first.SMI[2][2] = 0.00125f;
    first.RGRAV = {0.0f, 0.0f, 0.0f};

    int status = 0;
    seaway::ResetSeawayData(status);  // a failure is reported there
    DEFAPLT(ctl.GRAVIN, ctl.RHOIN, ctl.LENIN, ctl.ANGIN);
    modules::FINOPTS_DEFAULTS();  // the fin options belong to the fins of the control data
    modules::INITMODULES();
}

}  // namespace zeview::config
