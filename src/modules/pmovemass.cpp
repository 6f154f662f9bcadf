// pmovemass.cpp: the $PMOVEMASS: module, up to two masses whose motion about a reference
// point a motion-history file prescribes: option and ship, reference point, mass and
// inertia, the file's name (not opened here) and output flags.
#include <algorithm>
#include <cmath>
#include <span>

#include "core/fio.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// Holds the limit and the two messages that limit_after_read and echo_instances use for over-limit
// blocks.
const detail::Instances MASSES{MXPMMASS, msg::ERRPMMAS01_READ, msg::ERRPMMAS01_READ_2};

// NPMMASS counts blocks read and may exceed MXPMMASS. Loops over stored masses clamp it to the
// slots that exist, and treat a negative count as 0.
int masses() { return std::clamp(pmovemass_data().NPMMASS, 0, MXPMMASS); }

// The ship that carries a mass: the hundreds of its option, 0..2 for ships 1..3, else ship 1.
int ship_of(int option) {
    // Integer division truncates, so 205 gives s = 2 (ship 3). Both 512 (s = 5) and -150 (s = -1)
    // fall back to ship 1.
    const int s = option / 100;
    return s >= 0 && s <= 2 ? s + 1 : 1;
}

// Returns 0 when the block is read in full or ends early after the option; fields not reached keep
// their reset values. Otherwise it returns the number of the record whose read failed: 1 option, 2
// reference point, 3 mass and inertia, 5 output flags.
int read_block_pmovemass(int scratch, PrescribedMass& m) {
    if (core::read(scratch, m.IPMMASOPT) != core::IO_OK) return 1;
    int ios = core::read(scratch, std::span<float>(m.RPMMASREF));
    if (detail::read_ended(ios)) return 0;
    if (detail::read_failed(ios)) return 2;
    ios = core::read(scratch, m.SMAPMMAS, std::span<float>(m.SMIPMMAS));
    if (detail::read_ended(ios)) return 0;
    if (detail::read_failed(ios)) return 3;
    // The name's label line reaches the module as a blank line: the name is the next line
    // that is not blank.
    if (!detail::read_text_line(scratch, m.PMMAS_FILENAME)) return 0;
    ios = core::read(scratch, std::span<int>(m.PMMASOUT));
    return detail::read_failed(ios) ? 5 : 0;
}

// Echo lines stop after the record whose number equals a nonzero status. For example, status 2
// echoes the option and the reference point only. The head shows the entry number k, or NPMMASS
// when the count is over the limit.
void write_mass(int status, int unit, int k) {
    const PMOVEMASS_DATA& d = pmovemass_data();
    const PrescribedMass& m = d.mass[static_cast<std::size_t>(k - 1)];
    detail::block_head(unit, "$PMOVEMASS:", "!Prescribed Moving Mass input module: entry",
                       d.NPMMASS > MXPMMASS ? d.NPMMASS : k);
    core::write_line(unit, "!PMMAS01 IPMMASOPT - Moving mass option, including ship on which mass is located");
    detail::ints(unit, m.IPMMASOPT);
    if (status != 0 && status < 2) return;
    core::write_line(unit, "!PMMAS02 RPMMASREF - reference point (origin) of mass motion in input coords");
    core::write(unit, "(3g14.6)", std::span<const float>(m.RPMMASREF));
    if (status != 0 && status < 3) return;
    core::write_line(unit, "!PMMAS03 SMAPMMAS - Mass of prescribed moving mass");
    core::write(unit, "(3g14.6)", m.SMAPMMAS);
    core::write_line(unit, "!PMMAS03 (cont) SMIPMMAS - Mass moment of inertia for prescribed moving mass");
    core::write(unit, "(3g14.6)", std::span<const float>(m.SMIPMMAS));
    if (status != 0 && status < 4) return;
    core::write_line(unit, "!PMMAS04 PMMAS_FILENAME - Filename for prescribed mass motion history.");
    // An empty file name is echoed as a line holding one blank.
    core::write_line(unit, m.PMMAS_FILENAME.empty() ? std::string(" ") : m.PMMAS_FILENAME);
    if (status != 0 && status < 5) return;
    core::write_line(unit, "!PMMAS05 PMMASOUT(2) - Optional output flags");
    core::write(unit, "(5i5)", std::span<const int>(m.PMMASOUT));
}

}  // namespace

// Clears the count and rebuilds every slot from default values. Only the offset, rotation and
// translation stored by TRNPMOVEMASS are carried over.
void INITPMOVEMASS() {
    PMOVEMASS_DATA& d = pmovemass_data();
    d.NPMMASS = 0;
    for (PrescribedMass& m : d.mass) {  // the transformations applied stay
        PrescribedMass fresh;
        fresh.RPMMASOFF = m.RPMMASOFF;
        fresh.RPMMASROT = m.RPMMASROT;
        fresh.RPMMASTRA = m.RPMMASTRA;
        m = fresh;
    }
}

void READPMOVEMASS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    // Only ship 1 blocks are read. Later ships return READ_OK without consuming anything.
    if (ship > 1) return;
    PMOVEMASS_DATA& d = pmovemass_data();
    instance = detail::count_block(d.NPMMASS, MXPMMASS);
    // The block is read into slot instance - 1, so count_block's result is used as a 1-based slot
    // number.
    status = read_block_pmovemass(scratch, d.mass[static_cast<std::size_t>(instance - 1)]);
    detail::limit_after_read(MASSES, msgunit, limchk, d.NPMMASS, status);
}

void ECHOPMOVEMASS(int status, int echounit, int ship, int instance) {
    detail::echo_instances(MASSES, pmovemass_data().NPMMASS, ship, instance, echounit, msg::WRN_PMOVEMASS_SHIP,
                           [&](int k) { write_mass(status, echounit, k); });
}

void CHKPMOVEMASS(int msgunit, int& nerr) {
    const PMOVEMASS_DATA& d = pmovemass_data();
    // Counts above the limit are reported once here. Loops elsewhere use only the clamped stored
    // entries.
    if (d.NPMMASS > MXPMMASS) {  // the check names the limit otherwise and writes it as I6
        core::write(msgunit, "(1x,a)", msg::ERRPMMAS01);
        core::write(msgunit, "(1x,a,i6,a)", msg::ERRPMMAS01_2, MXPMMASS, " are allowed");
        ++nerr;
    }
    const int idyna = options_data().IDYNA;
    if (d.NPMMASS > 0 && detail::idyna_refused(idyna)) {
        detail::check_line(msgunit, msg::ERRPMMAS_IDYNA, idyna);
        ++nerr;
    }
    for (int i = 1; i <= masses(); ++i) {
        const int opt = d.mass[static_cast<std::size_t>(i - 1)].IPMMASOPT;
        // An option must be positive, and its last two digits must be 0 or 1. So 100, 101 and 1
        // pass, while 0, 2 and 102 are each reported with their entry number.
        if (opt > 0 && opt % 100 <= 1) continue;
        core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRPMMAS02, opt, msg::ERRPMMAS02_2, i);
        ++nerr;
    }
}

void NDIMPMOVEMASS(int, float rho, float, float len, float, float) {
    PMOVEMASS_DATA& d = pmovemass_data();
    // Uses mass scale rho L^3 and inertia scale rho L^5, computed in double. Example: rho = 1000
    // and L = 2 give M = 8000 and I = 32000.
    const double L = len, M = static_cast<double>(rho) * L * L * L, I = M * L * L;
    for (int i = 0; i < masses(); ++i) {
        PrescribedMass& m = d.mass[static_cast<std::size_t>(i)];
        for (float& x : m.RPMMASREF) x = static_cast<float>(x / L);
        m.SMAPMMAS = static_cast<float>(m.SMAPMMAS / M);
        for (float& x : m.SMIPMMAS) x = static_cast<float>(x / I);
    }
}

// Each mass uses the transform of its own ship, from ship_of. The transform is stored with it; the
// rotation is flattened row by row as RPMMASROT[3a+b] = r[k][a][b].
void TRNPMOVEMASS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    PMOVEMASS_DATA& d = pmovemass_data();
    for (int i = 0; i < masses(); ++i) {
        PrescribedMass& m = d.mass[static_cast<std::size_t>(i)];
        const int ship = ship_of(m.IPMMASOPT);
        const std::size_t k = static_cast<std::size_t>(ship - 1);
        detail::move_point(o, r, t, ship, m.RPMMASREF);
        m.RPMMASOFF = o[k];
        m.RPMMASTRA = t[k];
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t b = 0; b < 3; ++b) m.RPMMASROT[3 * a + b] = r[k][a][b];
    }
}

}  // namespace zeview::modules
