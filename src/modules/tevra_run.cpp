// tevra_run.cpp: the step driver of the integrated vortex-lattice calculation. For each group
// it calls the calculation's entry, logs motion and loads in zema_fin.log and adds the loads
// to the ship's external forces. The calculation is an outside component: this program has
// a stand-in that reports the call and ends the run.
#include <span>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// The load turned into earth axes by the 3 x 3 matrix r (by columns): forces and moments.
std::array<float, 6> rotated(std::span<const float, 9> r, const std::array<float, 6>& f) {
    std::array<float, 6> out{};
    core::MATVEC(r, 3, 3, std::span<const float>(f).first(3), std::span<float>(out).first(3));
    core::MATVEC(r, 3, 3, std::span<const float>(f).subspan(3), std::span<float>(out).subspan(3));
    return out;
}

void add_entry(ExternalForces& ext, const std::array<float, 6>& load, std::string name) {
    ext.load.push_back(load);
    ext.kind.push_back(0);
    ext.second.push_back({});
    ext.name.push_back(std::move(name));
    ext.count = static_cast<int>(ext.load.size());
}

}  // namespace

[[noreturn]] void TEVRA(char& result, const std::string& groupname, int istart, int idum, bool ldum, int step,
           std::span<const float, 3> rgrav0, std::span<const float, 6> pmgg, std::span<const float, 6> vmg,
           std::array<float, 6>& fvlr) {
    (void)result;
    core::write_line(6, msg::TEVRA_STUB_CALLED);
    core::write(6, "(2a)", "groupname=", groupname);
    core::write(6, "(a,3i5,l1)", "istart,ldum,istep,ldum=", istart, idum, step, ldum);
    core::write(6, "(a,3g14.6)", "rgrav0=", std::span<const float>(rgrav0));
    core::write(6, "(a,6g14.6)", "pmgg  =", std::span<const float>(pmgg));
    core::write(6, "(a,6g14.6)", "vmg1  =", std::span<const float>(vmg));
    core::write(6, "(a,6g14.6)", "fvlr  =", std::span<const float>(fvlr));
    core::STOPRUN(1, msg::TEVRA_STUB_STOP);
}

void RUNTEVRA(int step, int reflect, std::span<const float, 3> rgrav0, std::span<const float, 6> pmgg,
              std::span<const float, 6> vmg, std::span<const float, 6> vel2, std::span<const float, 9> rot,
              ExternalForces& ext, VortexLatticeEntry calc) {
    int unit = 0;
    core::GETUNIT(unit);
    int status = 0;
    core::OPNAUX(unit, "zema_fin.log", step == 1 ? 1 : 0, status);
    core::write(unit, "(a,6e13.5)", "pmgg=", std::span<const float>(pmgg));
    core::write(unit, "(a,6e13.5)", "vmg=", std::span<const float>(vmg.first(3)), std::span<const float>(vel2.subspan(3)));
    const TEVRA_DATA& d = tevra_data();
    for (int k = 1; k <= d.stored(); ++k) {
        char result = ' ';
        std::array<float, 6> fvlr{};
        calc(result, d.TEVRA_GROUPNAME[static_cast<std::size_t>(k - 1)], step > 1 ? 1 : 0, 0, false, step, rgrav0,
              pmgg, vmg, fvlr);
        result = ' ';
        core::write(unit, "(1x,2a)", " TEVRA returned ", std::string(1, result));
        core::write(unit, "(a,6g12.4)", "fvlr=", std::span<const float>(fvlr));
        const std::string name = core::fmt("(a,i2)", "Tevra group", k);
        add_entry(ext, rotated(rot, fvlr), name);
        core::write(unit, "(a,6e13.5)", "fexf1=", std::span<const float>(ext.load.back()));
        if (reflect == 1) {
            const std::array<float, 6> mirror{2.0f * fvlr[0], 0.0f, 2.0f * fvlr[2], 0.0f, 2.0f * fvlr[4], 0.0f};
            add_entry(ext, rotated(rot, mirror), name + " ref");
            core::write(unit, "(a,6e13.5)", "fexf1=", std::span<const float>(ext.load.back()));
        }
    }
    core::close(unit);
    core::FREEUNIT(unit);
}

}  // namespace zeview::modules
