// pto.cpp: the $PTO: module, the power take-off mechanism: its type with its force data,
// its centre point and output switches.
#include <algorithm>
#include <cmath>
#include <span>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using detail::read_ended;
using detail::read_failed;

// Bundles the block limit MXPTO, which is 1, with the two messages used when too many blocks
// arrive. READPTO hands it to limit_after_read, and CHKPTO uses its too_many and limit_text
// fields.
const detail::Instances PTOS{MXPTO, msg::ERRPTO01, msg::ERRPTO01_2};

// A PTO counts as given once at least one block is read. CHKPTO, NDIMPTO and TRNPTO skip all work
// without one, and they look only at entry[0].
bool present() { return pto_data().NPTO >= 1; }

// Returns 0 on success, 1 when the type line fails, 2 when the centre point fails and 3 when the
// output switches fail. The type is read alone first; types 0 and 1 then back up one record, so
// the same line gives the type again with its force data, while any other type reads no force
// data.
int read_pto(int scratch, PtoEntry& e) {
    if (core::read(scratch, e.PTO_TYPE) != core::IO_OK) return 1;
    if (e.PTO_TYPE == 0 || e.PTO_TYPE == 1) {
        core::backspace(scratch);
        // Type 0 takes three force coefficients after the type. Type 1 takes mass, radius and one
        // friction coefficient, kept in PTO_COEFF[0].
        const int ios = e.PTO_TYPE == 0
                            ? core::read(scratch, e.PTO_TYPE, std::span<float>(e.PTO_COEFF))
                            : core::read(scratch, e.PTO_TYPE, e.PTO_MASS, e.PTO_RAD, e.PTO_COEFF[0]);
        if (ios != core::IO_OK) return 1;
    }
    int ios = core::read(scratch, std::span<float>(e.R0PTO));
    // A block that ends before the centre point still succeeds, and R0PTO and PTOOUT keep whatever
    // they held.
    if (read_ended(ios)) return 0;
    if (read_failed(ios)) return 2;
    // Unlike the centre point, no read_ended test comes first here; whatever read_failed reports
    // becomes status 3.
    ios = core::read(scratch, std::span<int>(e.PTOOUT));
    if (read_failed(ios)) return 3;
    return 0;
}

// Echoes entry i, counted from 1. The status cuts the echo short: 1 or any negative value stops
// after the type data, 2 stops after the centre point, and 0 or 3 and above writes everything.
void echo_pto(int status, int unit, int i) {
    const PTO_DATA& d = pto_data();
    const PtoEntry& e = d.entry[static_cast<std::size_t>(i - 1)];
    // When more blocks were read than MXPTO allows, the header shows NPTO so the overflow is
    // visible; otherwise it shows i.
    detail::block_head(unit, "$PTO:", "!PTO (Power Take Off) input module: entry", d.NPTO > MXPTO ? d.NPTO : i);
    core::write_line(unit, "!PTO01 PTO_TYPE - PTO type");
    detail::ints(unit, e.PTO_TYPE);
    if (e.PTO_TYPE == 0) {
        core::write_line(unit, "!PTO01 (cont) PTO_COEFF(3) - force coefficients");
        core::write(unit, "(g14.6,2x,a)", e.PTO_COEFF[0], "!Linear damping");
        core::write(unit, "(g14.6,2x,a)", e.PTO_COEFF[1], "!Linear spring");
        core::write(unit, "(g14.6,2x,a)", e.PTO_COEFF[2], "!Quadratic spring");
    } else if (e.PTO_TYPE == 1) {
        core::write_line(unit, "!PTO01 (cont) PTO_MASS - mass of PTO weight");
        detail::reals(unit, e.PTO_MASS);
        core::write_line(unit, "!PTO01 (cont) PTO_RAD - radius of lifting cam/wheel");
        detail::reals(unit, e.PTO_RAD);
        core::write_line(unit, "!PTO01 (cont) PTO_COEFF(1) - linear friction coefficient");
        detail::reals(unit, e.PTO_COEFF[0]);
    }
    if (status != 0 && status < 2) return;
    core::write_line(unit, "!PTO02 R0PTO(3) - nominal PTO center point");
    detail::reals(unit, e.R0PTO);
    if (status != 0 && status < 3) return;
    core::write_line(unit, "!PTO03 PTOOUT(5) - optional output");
    core::write(unit, "(2x,5i2)", std::span<const int>(e.PTOOUT));
}

}  // namespace

// Sets NPTO back to 0, so present() is false until a block is read again.
void INITPTO() { core::reset_in_place(pto_data()); }

// Only input for ship 1 or below is read. A later ship returns READ_OK with the block unread and
// instance untouched.
void READPTO(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    PTO_DATA& d = pto_data();
    instance = detail::count_block(d.NPTO, MXPTO);
    status = read_pto(scratch, d.entry[static_cast<std::size_t>(instance - 1)]);
    detail::limit_after_read(PTOS, msgunit, limchk, d.NPTO, status);
}

void ECHOPTO(int status, int echounit, int ship, int instance) {
    detail::echo_instances(PTOS, pto_data().NPTO, ship, instance, echounit, msg::WRN_PTO_SHIP,
                           [&](int i) { echo_pto(status, echounit, i); });
}

// Reports a block overflow first, then checks entry[0] alone. Type 0 needs nothing, type 1 needs a
// positive mass and radius, and any other type is an error that shows its value; each problem adds
// one to nerr.
void CHKPTO(int msgunit, int& nerr) {
    const PTO_DATA& d = pto_data();
    if (d.NPTO > MXPTO) {
        detail::too_many(msgunit, PTOS.too_many, PTOS.limit_text, MXPTO);
        ++nerr;
    }
    if (!present()) return;
    const PtoEntry& e = d.entry[0];
    if (e.PTO_TYPE == 0) return;
    if (e.PTO_TYPE == 1) {
        if (e.PTO_MASS <= 0.0f) {
            core::write(msgunit, "(1x,a,i6,a)", msg::ERRPTO0_PROPERTIES, 1, msg::PTO_MASS_POSITIVE);
            ++nerr;
        }
        if (e.PTO_RAD <= 0.0f) {
            core::write(msgunit, "(1x,a,i6,a)", msg::ERRPTO0_PROPERTIES, 1, msg::PTO_RAD_POSITIVE);
            ++nerr;
        }
        return;
    }
    core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRPTO02, 1, msg::ERRPTO02_TYPE, e.PTO_TYPE);
    ++nerr;
}

// Works in double with F = rho g L^3 and V = sqrt(gL), then stores floats. For example, rho 1025,
// g 9.81 and L 100 give F ≈ 1.0055e10 and V ≈ 31.32, and a type-1 mass of 102500 divided by rho
// L^3 = 1.025e9 becomes 1e-4.
void NDIMPTO(int, float rho, float grav, float len, float, float) {
    if (!present()) return;
    const double L = len, g = grav, r = rho;
    const double F = r * g * L * L * L, V = std::sqrt(g * L);
    PtoEntry& e = pto_data().entry[0];
    // The centre point is made dimensionless for every type, including types without force data.
    for (float& x : e.R0PTO) x /= len;
    auto scale = [](float& x, double f) { x = static_cast<float>(x * f); };
    if (e.PTO_TYPE == 0) {
        scale(e.PTO_COEFF[0], V / F);
        scale(e.PTO_COEFF[1], L / F);
        scale(e.PTO_COEFF[2], L * L / F);
    } else if (e.PTO_TYPE == 1) {
        scale(e.PTO_COEFF[0], V / F);
        scale(e.PTO_MASS, 1.0 / (r * L * L * L));
        scale(e.PTO_RAD, 1.0 / L);
    }
}

// The centre point moves with ship 1, the ship number passed to move_point.
void TRNPTO(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    if (present()) detail::move_point(o, r, t, 1, pto_data().entry[0].R0PTO);
}

}  // namespace zeview::modules
