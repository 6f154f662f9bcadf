// dispatch.cpp: the dispatchers that call one entry of every input module in table
// order, and the two empty hooks of the transform and scaling entries.
#include <algorithm>
#include <new>
#include <vector>

#include "core/fio.hpp"
#include "modules/messages.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::modules {

// Calls each module's init in table order, skipping modules without one.
void INITMODULES() {
    for (InputModule& m : input_modules())
        if (m.ops.init) m.ops.init();
}

// nerr is only added to, so it totals errors across all modules.
void CHKMODULES(bool enabled, int msgunit, int& nerr) {
    if (!enabled) return;
    for (InputModule& m : input_modules())
        if (m.ops.chk) m.ops.chk(msgunit, nerr);
}

// Only modules marked scaled get ndim; TRNMODULES applies the same rule to trn.
void NDIMMODULES(int first, float rho, float grav, float len, float angscale, float angfac) {
    for (InputModule& m : input_modules())
        if (m.scaled && m.ops.ndim) m.ops.ndim(first, rho, grav, len, angscale, angfac);
}

void TRNMODULES(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    for (InputModule& m : input_modules())
        if (m.scaled && m.ops.trn) m.ops.trn(s1, r, s2);
}

// Status 0, ship 1 and instance 0 ask for a full echo; ECHODAMPING and ECHODRAG_ELEMENT take
// instance 0 as every stored block.
void ECHOMODULES(int echounit) {
    for (InputModule& m : input_modules())
        if (m.ops.echo) m.ops.echo(0, echounit, 1, 0);
}

void SHFTMODULES(const std::array<float, 3>& shift) {
    for (InputModule& m : input_modules())
        if (m.ops.shift) m.ops.shift(shift);
}

void RFLCTMODULES(int msgunit, int n, std::span<const int> iorg, int& ierr) {
    ierr = 0;
    // Clamps n into 0..iorg.size() so every iorg index below stays in range.
    n = std::min<int>(std::max(n, 0), static_cast<int>(iorg.size()));
    // map[i]: the last reflected copy of source component i (1-based), 0 for none.
    std::vector<int> map;
    try {
        map.assign(static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        // On allocation failure no module's reflect entry is called.
        ierr = 1;
        core::write(msgunit, "(1x,a)", msg::RFLCT_ALLOC);
        return;
    }
    // Example: iorg = {1, 2, 1, 1} gives map = {4, 0, 0, 0}: component 1's last copy is 4,
    // component 2 has none, and the copies 3 and 4 keep 0.
    for (int i = 1; i <= n; ++i) {
        if (iorg[i - 1] != i) continue;  // itself a reflected copy
        for (int j = n; j > i; --j) {
            if (iorg[j - 1] == i) {
                map[i - 1] = j;
                break;
            }
        }
    }
    // ierr is passed on, so a module may set it.
    for (InputModule& m : input_modules())
        if (m.ops.reflect) m.ops.reflect(msgunit, n, map, ierr);
}

void TRNMODULE_HOOK(const ShipVectors&, const ShipRotations&, const ShipVectors&,
                    std::string_view) {}

void NDIMMODULE_HOOK(int, float, float, float, float, float, std::string_view) {}

}  // namespace zeview::modules
