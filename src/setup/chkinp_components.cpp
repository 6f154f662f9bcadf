// chkinp_components.cpp: the checks of CHKINP on the hull components and their respline
// input, the load calculation indicators and counts, the weight stations and the
// structural damping of the elastic beam.
#include <algorithm>
#include <string_view>

#include "setup/chkinp_internal.hpp"
#include "setup/validate_messages.hpp"

namespace zeview::config::detail {
namespace {

// One respline group of a component (waterlines or stations): count N, spacing kind K,
// spacing S; the first value found wrong is reported and ends the group.
struct ResplineGroup {
    std::string_view nname, kname, sname;
    int n, kind;
    float s;
    int limit;
};

void check_respline(InputCheck& k, int icomp, const ResplineGroup& g) {
    const auto report = [&](std::string_view format, std::string_view name, auto value) {
        core::write(k.unit, msg::ERR130, icomp);
        k.error(format, name, value);
    };
    if (g.n < 0 || g.n == 1 || g.n > g.limit) return report(msg::ERR130_COUNT, g.nname, g.n);
    if (g.n == 0) return;  // no respline
    if (g.kind < 0 || g.kind > 7) return report(msg::ERR130_COUNT, g.kname, g.kind);
    if (g.kind >= 2 && g.kind <= 4 && (g.s < 0.0f || g.s > 1.0f))
        report(msg::ERR130_SPACING, g.sname, g.s);
    if (g.kind >= 5 && (g.s <= 0.0f || g.s > 1.0f / static_cast<float>(g.n - 1)))
        report(msg::ERR130_SPACING, g.sname, g.s);
}

bool beam(int indicator) { return indicator == 2 || indicator == 3; }

// Weight stations and structural damping when sectional loads are computed.
void check_stations(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    if (c.NBMX == 0) return k.error(msg::ERR134_NBMX);
    const bool any_beam = beam(c.IVM) || beam(c.IHM) || beam(c.ITM);
    const int n = std::min(c.NBMX, MAXBMP);
    for (int i = 1; i <= n; ++i) {
        const std::size_t s = static_cast<std::size_t>(i - 1);
        if (c.AMS[s] <= 0.0f) k.error(msg::ERR465_AMS, i);
        if (c.AMI[s][0] <= 0.0f && c.ITM == 2) k.error(msg::ERR465_AMI1, i);
        if (c.AMI[s][1] <= 0.0f && beam(c.IVM)) k.error(msg::ERR465_AMI2, i);
        if (c.AMI[s][2] <= 0.0f && beam(c.IHM)) k.error(msg::ERR465_AMI3, i);
        if (c.DWS[s] < 0.0f && any_beam) k.error(msg::ERR465_DWS, i);
        if (c.AWS[s] <= 0.0f && beam(c.ITM)) k.error(msg::ERR465_AWS, i);
        if (c.EWS[s] < 0.0f && any_beam) k.error(msg::ERR465_EWS, i);
    }
    // Columns of STRDMP: vertical, horizontal, torsional and tension vibration.
    const int indicator[4] = {c.IVM, c.IHM, c.ITM, c.ITM};
    for (int j = 0; j < 4; ++j) {
        if (beam(indicator[j]) && (c.STRDMP[j][0] < 0.0f || c.STRDMP[j][1] < 0.0f)) {
            k.error(msg::ERR459);
            break;
        }
    }
    for (int j = 0; j < 4; ++j) {
        if (beam(indicator[j]) && c.STRDMP[j][0] == 0.0f && c.STRDMP[j][1] == 0.0f) {
            k.note(msg::WRN460);
            break;
        }
    }
    if (c.NBMX > MAXNE && any_beam) k.error(msg::ERR_MAXNE);
}

}  // namespace

void check_components(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    // The component count stays limited for every later check of this call.
    if (c.NCOMP0 > MAXCMP) k.error(msg::ERR141, MAXCMP, c.NCOMP0);
    k.ncomp = std::min(k.ncomp, MAXCMP);
    for (int i = 1; i <= k.ncomp; ++i) {
        const std::size_t s = static_cast<std::size_t>(i - 1);
        if (k.complete && c.KCTYPE0[s] < -2) k.error(msg::ERR129, c.KCTYPE0[s], i);
        if (k.complete && c.KCTYPE0[s] >= 100) k.error(msg::ERR129_MULTIBODY, c.KCTYPE0[s], i);
    }
    for (int i = 1; i <= k.ncomp; ++i) {
        const std::size_t s = static_cast<std::size_t>(i - 1);
        check_respline(k, i, {"NEWWL0", "KSPWL0", "SPWL0", c.NEWWL0[s], c.KSPWL0[s], c.SPWL0[s], MAXWL});
        check_respline(k, i, {"NEWST0", "KSPST0", "SPST0", c.NEWST0[s], c.KSPST0[s], c.SPST0[s], MAXSTA});
    }
    // Load indicators and counts. -1 passes, although the message names only 0 to 3, 10 and 11.
    const auto known = [](int v) { return (v >= -1 && v <= 3) || v == 10 || v == 11; };
    if (!known(c.IVM) || !known(c.IHM) || !known(c.ITM)) k.error(msg::ERR131, c.IVM, c.IHM, c.ITM);
    const bool direct = c.IVM == 2 || c.IHM == 2 || c.ITM == 2;
    const bool modal = c.IVM == 3 || c.IHM == 3 || c.ITM == 3;
    if (direct && modal) k.error(msg::ERR360);
    if (c.NBCA < 0 || c.NBCA > MAXBCA) k.error(msg::ERR132, c.NBCA, MAXBCA);
    if (c.NBMX < 0 || c.NBMX > MAXBMP) k.error(msg::ERR133, c.NBMX, MAXBMP);
    if (c.NBCA == 0 && (c.IVM != 0 || c.IHM != 0))
        k.error(msg::ERR134_NBCA);
    else if (k.complete && c.NBCA == 0 && c.IVM == 0 && c.IHM == 0 && c.ITM != 0)
        k.error(msg::ERR134_NBCA);
    // Weight stations, when any sectional load is computed
    const bool loads = c.IVM != 0 || c.IHM != 0 || c.ITM != 0 || k.IVMY == 1 || k.IHMY == 1 ||
                       k.ITMY == 1;
    if (k.complete && loads) check_stations(k);
}

}  // namespace zeview::config::detail
