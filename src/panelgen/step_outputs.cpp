// step_outputs.cpp: what a step of the panel model leaves for the solver and the user: the
// waterline elements with zema_wtrl.out and ERR167, the body states in zema_state.out, the
// second copy of the panels on the incident wave with the body panels turned back to
// body 1, and the geometry output file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "hull/panels.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

void WaterlineElements(int iout, int iform, int isubopt, const PanelCounts& n, int MAXWP, const PanelArrays& pa,
                       int isym, int IWTRL, int istep, bool lfirst, int& nwp, std::span<int> iwp,
                       std::span<float> rwp, std::span<float> mid, std::span<float> nrm, std::span<float> len,
                       int& ierr) {
    // Zero elements is the result for every formulation other than 1, or 2 with suboption 1.
    nwp = 0;
    if (!(iform == 1 || (iform == 2 && isubopt == 1))) return;
    // Free edges of the N.NMP panels numbered from NBP + NFP + NCP + 1 on.
    CollectFreeEdges(n.nmp, n.nbp + n.nfp + n.ncp + 1, MAXWP, pa, isym, nwp, iwp, rwp, mid, nrm, len, 1);
    // Written every |IWTRL| steps. A new file is started when IWTRL is negative, on step |IWTRL|
    // itself, or when LFIRST is set; otherwise the file is appended to. E.g. IWTRL = 5 starts the
    // file at step 5 and appends at 10, 15 and on.
    if (IWTRL != 0 && nwp != 0 && istep % std::abs(IWTRL) == 0) {
        const int init = IWTRL < 0 || std::abs(IWTRL) == istep || lfirst ? 1 : 0;
        int status = 0;
        core::OPNAUX(69, "zema_wtrl.out", init, status);
        if (status == 0) {
            // NWP may count more elements than the tables hold, so only the first MAXWP rows are
            // listed, each with x and y of both ends.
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
    // Too many elements: the shortfall is reported and IERR is set, which is never cleared here.
    if (nwp > MAXWP) {
        core::write(iout, msg::COUNT_LINE, msg::ERR167);
        core::write(iout, msg::COUNT_LINE, msg::ERR167_REQUIRES, nwp, msg::ELEMENTS);
        core::write(iout, msg::COUNT_LINE, msg::LIMITED_TO, MAXWP, msg::BY_MAXWP);
        ierr = 1;
    }
}

// Always writes a new zema_state.out, and skips quietly when it cannot be opened. The time is
// scaled in double by sqrt(LSCALE / GSCALE). BPOS holds six values per body: positions are
// multiplied by LSCALE and angles by ASCALE.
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

namespace {

// The incident-wave elevation at the N points P (x, y, z in the computational frame of
// body 1), placed in the earth frame by the yaw of body 1.
std::vector<float> elevation_at(int n, std::span<const float> p, std::span<const float> rref1,
                                std::span<const float> bpos, std::span<const float> ryaw, float time,
                                const StepWave& wave) {
    std::vector<float> earth(3 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Each point is carried by XFMPTS with body 1's reference point, its position and the yaw
        // matrix.
        core::XFMPTS(1, p.subspan(3 * static_cast<std::size_t>(k), 3), rref1.first(3), bpos.first(3), ryaw,
                     std::span(earth).subspan(3 * static_cast<std::size_t>(k), 3));
    }
    seaway::WaveResults r;
    if (n > 0) seaway::EvalIncidentWave(time, wave.field, wave.rate, wave.depth, n, earth, 0, 1, r);
    // The result always has N entries: zeros when no wave was evaluated, padding when the wave
    // returned fewer.
    r.eta.resize(static_cast<std::size_t>(n), 0.0F);
    return r.eta;
}

}  // namespace

// Fills the second panel set (or vertex list) from the first. When IWAVE is 2 it raises the moved
// panels' corners by the incident-wave elevation. It then turns the body panels' centroids and
// normals into body 1's frame with RrelT from ROTMNC. Formulation 4 returns after the vertices and
// leaves RCLB and ANTB untouched.
void SecondPanelCopy(int iform, int iwave, const PanelCounts& n, const PanelArrays& pa, PanelArrays& pa2,
                     std::span<const float> xv, std::span<float> xvw, std::span<const float> rref1,
                     std::span<const float> bpos, float time, const StepWave& wave, std::span<float> rclb,
                     std::span<float> antb) {
    std::array<float, 9> R{}, RT{}, RrelT{}, Rrel{}, Ryaw{}, RyawT{};
    core::ROTMNC(1, bpos.first(6), R, RT, RrelT, Rrel, Ryaw, RyawT);
    if (std::abs(iform) == 4) {
        const int nvt = std::clamp(n.nvt, 0, static_cast<int>(std::min(xv.size(), xvw.size()) / 3));
        std::copy_n(xv.begin(), 3 * nvt, xvw.begin());
        if (iwave != 2) return;
        // Only the first NVB + NVF vertices are lifted; the others keep their copied height.
        const int moved = std::clamp(n.nvb + n.nvf, 0, nvt);
        const auto eta = elevation_at(moved, xv, rref1, bpos, Ryaw, time, wave);
        for (int v = 0; v < moved; ++v) xvw[3 * static_cast<std::size_t>(v) + 2] += eta[static_cast<std::size_t>(v)];
        return;
    }
    const int ntp = std::clamp(n.ntp, 0, std::min(pa.capacity(), pa2.capacity()));
    for (int p = 1; p <= ntp; ++p) {
        pa2.move_from(pa, p);
    }
    if (iwave == 2) {
        const int moved = std::clamp(n.nbp + n.nfp, 0, ntp);
        // Four corners per panel: corner k (0..3) of panel p takes entry 4 * (p - 1) + k,
        // evaluated at the first set's corners. properties(0, p) is called for each panel once its
        // corners move.
        const auto eta = elevation_at(4 * moved, pa.rcrnl, rref1, bpos, Ryaw, time, wave);
        for (int p = 1; p <= moved; ++p) {
            for (int k = 0; k < 4; ++k) pa2.corners(p)[3 * k + 2] += eta[static_cast<std::size_t>(4 * (p - 1) + k)];
            pa2.properties(0, p);
        }
    }
    const int nbp = std::clamp(n.nbp, 0, static_cast<int>(std::min(rclb.size(), antb.size()) / 3));
    for (int i = 1; i <= std::min(nbp, ntp); ++i) {
        const auto u = static_cast<std::size_t>(i - 1);
        std::array<float, 3> d{};
        // The centroid comes from the copy PA2 and the normal from PA. Both are multiplied by
        // RrelT read with stride 3, the centroid taken as its offset from body 1's reference
        // point.
        for (std::size_t a = 0; a < 3; ++a) d[a] = pa2.rcl[3 * u + a] - rref1[a];
        const float* nv = pa.normal(i);
        for (std::size_t a = 0; a < 3; ++a) {
            rclb[3 * u + a] = RrelT[a] * d[0] + RrelT[3 + a] * d[1] + RrelT[6 + a] * d[2];
            antb[3 * u + a] = RrelT[a] * nv[0] + RrelT[3 + a] * nv[1] + RrelT[6 + a] * nv[2];
        }
    }
}

void WriteGeometryStep(int iout, int iugout, std::span<const int> ngout, bool lgappend, std::string_view FGOUT,
                       int iwave, int istep, std::span<const float> bpos, const PanelCounts& n, const PanelArrays& pa,
                       const PanelArrays& pa2, bool vertexmode, std::span<const float> xvw,
                       const VertexPanels& vq, float lscale, float ascale) {
    if (ngout[0] <= 0) return;
    if (iwave == 2) {
        // A step interval of 0 or less is every step of the range.
        const int every = std::max(ngout[2], 1);
        // E.g. NGOUT = 10, 50, 5 writes steps 10, 15, ..., 50. Without IWAVE 2 no step is filtered
        // here.
        if (istep < ngout[0] || istep > ngout[1] || (istep - ngout[0]) % every != 0) return;
    }
    // In append mode the file is reopened on each step and closed after it; a failed open gives
    // WRN323 and skips the step.
    if (lgappend) {
        int status = 0;
        core::OPNAUX(iugout, FGOUT, 0, status);
        if (status != 0) {
            core::write(iout, msg::NOTE_LINE, msg::WRN323);
            return;
        }
    }
    // Once closed at the end of its range the file takes no more steps.
    if (!core::is_open(iugout)) return;
    WritePanelGeometry(iugout, istep, bpos.first(6), n.nbp, n.nfp, n.ncp, n.nmp, pa.ipndat, pa.nabor, pa.rcl, pa.antl,
                       pa.dmax2, pa.area, pa.rcrnl, pa2.rcl, pa2.rcrnl, vertexmode, n.nvt, xvw, vq.nqb, vq.nqf, vq.nqc,
                       vq.nqm, vq.kqv, vq.ipndat, lscale, ascale);
    if (lgappend || istep >= ngout[1]) core::close(iugout);
}

}  // namespace zeview::panelgen
