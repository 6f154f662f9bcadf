// step_outputs.cpp: what a step of the panel model leaves for the solver and the user: the
// waterline elements with zema_wtrl.out and ERR167, and the body states in zema_state.out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

void WaterlineElements(int iout, int iform, int isubopt, const PanelCounts& n, int MAXWP, const PanelArrays& pa,
                       int isym, int IWTRL, int istep, bool lfirst, int& nwp, std::span<int> iwp,
                       std::span<float> rwp, std::span<float> mid, std::span<float> nrm, std::span<float> len,
                       int& ierr) {
    nwp = 0;
    if (!(iform == 1 || (iform == 2 && isubopt == 1))) return;
    CollectFreeEdges(n.nmp, n.nbp + n.nfp + n.ncp + 1, MAXWP, pa, isym, nwp, iwp, rwp, mid, nrm, len, 1);
    if (IWTRL != 0 && nwp != 0 && istep % std::abs(IWTRL) == 0) {
        const int init = IWTRL < 0 || std::abs(IWTRL) == istep || lfirst ? 1 : 0;
        int status = 0;
        core::OPNAUX(69, "zema_wtrl.out", init, status);
        if (status == 0) {
            const int shown = std::min(nwp, MAXWP);
            core::write(69, msg::WTRL_HEAD, shown, " of", nwp);
            for (int k = 1; k <= shown; ++k) {
                const auto e = static_cast<std::size_t>(k - 1);
                core::write(69, msg::WTRL_LINE, k, rwp[6 * e], rwp[6 * e + 1], rwp[6 * e + 3], rwp[6 * e + 4],
                            iwp[3 * e], iwp[3 * e + 1], iwp[3 * e + 2]);
            }
            core::close(69);
        }
    }
    if (nwp > MAXWP) {
        core::write(iout, msg::COUNT_LINE, msg::ERR167);
        core::write(iout, msg::COUNT_LINE, msg::ERR167_REQUIRES, nwp, msg::ELEMENTS);
        core::write(iout, msg::COUNT_LINE, msg::LIMITED_TO, MAXWP, msg::BY_MAXWP);
        ierr = 1;
    }
}

void WriteStateFile(int istep, float time, float lscale, float gscale, float ascale, int nbody,
                    std::span<const float> bpos) {
    int status = 0;
    core::OPNAUX(69, "zema_state.out", 1, status);
    if (status != 0) return;
    core::write(69, msg::STATE_HEAD, "Step=", istep, " Time=", static_cast<double>(time) * std::sqrt(static_cast<double>(lscale) / gscale));
    for (int m = 0; m < nbody; ++m) {
        const float* b = bpos.data() + 6 * m;
        core::write(69, msg::STATE_BODY, b[0] * lscale, b[1] * lscale, b[2] * lscale, b[3] * ascale, b[4] * ascale,
                    b[5] * ascale);
    }
    core::close(69);
}

}  // namespace zeview::panelgen
