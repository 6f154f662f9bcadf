// tevra.cpp: the TEVRA module, the groups of lifting surfaces whose loads an integrated
// vortex-lattice calculation supplies, one group a block. The calculation itself is an
// outside component that this program does not run.
#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Only the count is reset; stored names stay until they are overwritten.
void INITTEVRA() { tevra_data().count = 0; }

// Every block adds one to the count; the slot is capped at TEVRA_DGROUPS, so names past the limit
// overwrite the last slot.
void READTEVRA(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    if (ship > 1) return;
    TEVRA_DATA& d = tevra_data();
    d.count += 1;
    instance = std::min(d.count, TEVRA_DGROUPS);
    // The status stays 1 unless the name line reads.
    status = 1;
    std::string line;
    if (core::read_line(scratch, line) == core::IO_OK) {
        d.TEVRA_GROUPNAME[static_cast<std::size_t>(instance - 1)] = text_record(line);
        status = READ_OK;
    }
    // With limchk, the count is cut back to the limit and the read is marked DIMENSION_ERROR.
    if (limchk != 0 && d.count > TEVRA_DGROUPS) {
        core::write(msgunit, "(1x,a)", msg::ERRTEVRA01);
        core::write(msgunit, "(1x,a,i5,a)", msg::TEVRA_ONLY, TEVRA_DGROUPS, msg::DAMPING_ALLOWED);
        d.count = TEVRA_DGROUPS;
        status = DIMENSION_ERROR;
    }
}

void ECHOTEVRA(int, int echounit, int ship, int instance) {
    const TEVRA_DATA& d = tevra_data();
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_TEVRA_SHIP)) return;
    // Instance 0 echoes every stored group; any other instance echoes only its own slot, clamped
    // into the table.
    const int first = instance == 0 ? 1 : std::clamp(instance, 1, TEVRA_DGROUPS);
    const int last = instance == 0 ? d.stored() : first;
    for (int k = first; k <= last; ++k) {
        const std::string& name = d.TEVRA_GROUPNAME[static_cast<std::size_t>(k - 1)];
        core::write_line(echounit, "");
        core::write_line(echounit, "$TEVRA:");
        core::write_line(echounit, "!TEVRA integrated vortex lattice calculation input module");
        core::write_line(echounit, "!TEVRA01 TEVRA_GROUPNAME - identifier for vortex lattice group");
        // An empty name is written as one blank, so the record is still there.
        core::write_line(echounit, name.empty() ? std::string_view(" ") : std::string_view(name));
    }
}

void CHKTEVRA(int msgunit, int& nerr) {
    const TEVRA_DATA& d = tevra_data();
    // Each empty stored name counts one error.
    for (int k = 0; k < d.stored(); ++k)
        if (d.TEVRA_GROUPNAME[static_cast<std::size_t>(k)].empty()) {
            core::write(msgunit, "(a)", msg::ERRTEVRA_BLANK);
            ++nerr;
        }
}

void NDIMTEVRA(int, float, float, float, float, float) {}

void TRNTEVRA(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
