// old_file_derived.cpp: the derived data of an output file older than version 307, which
// has no derived data block: start velocity, mass properties from the hydrostatics, the
// initial position and velocity of the ship, hull extents and load points about the centre
// of gravity, and for a planing boat its initial dynamic balance.
#include <algorithm>
#include <array>
#include <span>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "hull/hull.hpp"
#include "modules/loadpts.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "setup/validate.hpp"
#include "shell/shell.hpp"

namespace zeview::shell {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

void minus(std::array<float, 3>& p, const std::array<float, 3>& c) {
    for (std::size_t k = 0; k < 3; ++k) p[k] -= c[k];
}

// R times the linear and the angular part of V (R by columns).
outfile::Vec6 turned(const std::array<float, 9>& R, const std::array<float, 6>& V) {
    outfile::Vec6 out{};
    for (int part = 0; part < 2; ++part)
        for (int i = 0; i < 3; ++i) {
            float s = 0.0F;
            for (int j = 0; j < 3; ++j) s += R[at(3 * j + i)] * V[at(3 * part + j)];
            out[at(3 * part + i)] = s;
        }
    return out;
}

}  // namespace

// The seaway of such a file is built after the read (seaway::SetUpReadSeaway), as for
// every file without wave components; nothing here depends on it.
void ComputeOldFileDerivedData(int& status, int& no_loads) {
    config::CONTROL_DATA& ctl = config::control_data();
    outfile::OutputHeader& h = outfile::output_header();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    modules::LOADPTS_DATA& lp = modules::loadpts_data();
    const int iship = std::clamp(h.ISHIP, 1, config::MAXDYN);
    const auto is = at(iship - 1);
    config::ShipControl& ship1 = ctl.ship[0];
    config::ShipControl& ship = ctl.ship[is];

    h.VSTART = {ctl.USHIP, 0, 0, 0, 0, 0};
    if (ctl.MOTYPE == 0)
        for (std::size_t k = 0; k < 6; ++k)
            if (ctl.SWTCH[k] > 0) ctl.VMGSHP[0] -= ctl.AMPM[k];

    // Hydrostatics of ship 1: displaced mass (rho = 1), centre of buoyancy, hull extents.
    hull::PanelHydrostatics hs;
    hull::HullBox box;
    hull::CalcPanelHydrostatics(1, hull::ship_hull_geometry(), ctl.SYMGEO, hs, box, false);
    h.XMAX = box.xmax;
    h.XMIN = box.xmin;
    h.YMAX = box.ymax;
    h.YMIN = box.ymin;
    const float D = hs.volume;
    if (ship1.SMA > 0.0F) {
        for (auto& row : ship1.SMI)
            for (float& v : row) v *= D / ship1.SMA;
        ship1.SMA = D;
        ship.RGRAV[0] = hs.centre_of_buoyancy[0];
        ship.RGRAV[1] = hs.centre_of_buoyancy[1];
    } else {
        for (config::ShipControl& s : ctl.ship) s.SMA = -s.SMA;
    }
    outfile::Vec6& pmg0 = h.PMG0[is];
    pmg0 = {ctl.PMGIN[0] + ship.RGRAV[0], ctl.PMGIN[1] + ship.RGRAV[1], ctl.PMGIN[2],
            ctl.PMGIN[3], ctl.PMGIN[4], ctl.PMGIN[5]};

    // The loads' mass distribution against the ship's mass; without loads there are none.
    no_loads = (h.ILOADS == 0 && yc.IYLOADS == 0) ? 1 : 0;
    if (h.ILOADS != 0 || yc.IYLOADS != 0) {
        const int nt = std::clamp(h.NBMXT, 0, static_cast<int>(std::min({h.XMST.size(), h.AMST.size(), h.AIST.size()})));
        int st = 0;
        config::CHKMASS(6, h.ILOADS, ctl.NBMX, ctl.XMS, ctl.AMS, ctl.AIS, ctl.AMI, ctl.DWS, ctl.AWS, ctl.EWS, yc.IYLOADS,
                        nt, std::span(h.XMST).first(at(nt)), std::span(h.AMST).first(at(nt)),
                        std::span(h.AIST).first(at(nt)), ship1.SMA, ship1.SMI, ship.RGRAV, h.XMAX, h.XMIN, h.YMAX,
                        h.YMIN, h.RHOOUT, h.GRAVOUT, h.LENOUT, 0, modules::options_data().MASSDISTOPT, " ", 0, st);
        no_loads = st;
    }

    // Everything about the centre of gravity.
    const std::array<float, 3> c = ship.RGRAV;
    for (int i = 0; i < std::clamp(ctl.NBCA, 0, config::MAXBCA); ++i) minus(ctl.XMC[at(i)], c);
    for (int i = 0; i < std::clamp(ctl.NBMX, 0, config::MAXBMP); ++i) minus(ctl.XMS[at(i)], c);
    h.XMAX -= c[0];
    h.XMIN -= c[0];
    for (int i = 0; i < std::clamp(yc.NBCY, 0, static_cast<int>(lp.XMCY.size())); ++i) minus(lp.XMCY[at(i)], c);
    for (int i = 0; i < std::clamp(h.NBMXT, 0, static_cast<int>(h.XMST.size())); ++i) minus(h.XMST[at(i)], c);
    h.YMAX -= c[1];
    h.YMIN -= c[1];
    for (int i = 0; i < std::clamp(ship.NFIN, 0, config::MXFIN); ++i) minus(ship.FINCTR[at(i)], c);
    for (int i = 0; i < std::clamp(ship.NBK, 0, config::MXBK); ++i) minus(ship.BKCTR[at(i)], c);

    if (ctl.MIXED == 3) {
        const std::array<float, 3>& g = ship1.RGRAV;
        hull::Load6 P{g[0], g[1], g[2], 0, 0, 0};
        const hull::Load6 V{ctl.VMGSHP[0], 0, 0, 0, 0, 0};
        ctl.AUXOUT[6] = 0;
        hull::PBBalanceInput in;
        in.weight = ship1.SMA;
        in.reference = {g[0], g[1], g[2], 0, 0, 0};
        in.unit = 6;
        in.dt = ctl.DTH;
        in.lenin = ctl.LENIN;
        in.lenout = h.LENOUT;
        in.angout = h.ANGOUT;
        in.bow = h.XMAX;
        in.stern = h.XMIN;
        in.newst0 = ctl.NEWST0[0];
        in.kspst0 = ctl.KSPST0[0];
        in.spst0 = ctl.SPST0[0];
        in.half = ctl.SYMGEO;
        in.SWTCH = ctl.SWTCH;
        in.AUXOUT = ctl.AUXOUT;
        int st = 0;
        hull::INITPB(P, V, in, hull::ship_hull_geometry(), hull::pb_cut_stations(), st);
        outfile::Vec6& p0 = h.PMG0[0];
        if (st == 0) {
            for (std::size_t k = 0; k < 3; ++k) p0[k] += P[k] - g[k];
            for (std::size_t k = 3; k < 6; ++k) p0[k] += P[k];
        } else if (st == 1) {
            core::write(6, "(A)", "WRN??? - Re-calculation of initial planing boat balance failed");
            core::write(6, "(A)", "         Some derived motion data may be incorrect");
        } else {
            status = st;
        }
        h.PSTART[0] = p0;
        h.PMGREF[0] = h.PSTART[0];
        std::array<float, 9> R{}, Rt{}, Rrp{}, Rrpt{}, Ry{}, Ryt{};
        core::ROTM6(p0, R, Rt, Rrp, Rrpt, Ry, Ryt);
        h.VMG0[0] = turned(Ry, ctl.VMGSHP);
        return;
    }
    h.PSTART[is] = pmg0;
    h.PMGREF[is] = pmg0;
    core::REFPOS(h.smoothing_option, h.PSTART[is], ctl.USHIP, ship1.RGRAV, ctl.DTH, 1, h.PMGREF[is]);
    std::array<float, 9> r{}, rt{}, w{};
    core::ROTMWT(r, rt, w, std::span<const float>(h.PMGREF[is]).subspan(3, 3));
    h.VMG0[is] = turned(rt, ctl.VMGSHP);
}

}  // namespace zeview::shell
