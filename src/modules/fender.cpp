// fender.cpp: the $FENDER: module, one fender a block: its force law, the two ships it
// joins, its attachment point and directions.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using detail::read_ended;
using detail::read_failed;

// Clamping keeps loops inside the entry array even when NFNDR has counted past MXFNDR.
int fenders_stored() { return std::clamp(fender_data().NFNDR, 0, MXFNDR); }

const detail::Instances FENDERS{MXFNDR, msg::ERRFNDR01, msg::ERRFNDR01_2};

// Record 1 again with the values of the type; false for a type without values.
bool type_values(FenderEntry& e, core::Refs& r) {
    // Types 0 and -1 take width, length and every FENDER_COEFF, and -1 adds damping. Type -2 takes
    // two coefficients. Type -3 takes two widths, a length and two coefficient pairs. Any other
    // type's record 1 holds only the type.
    switch (e.KTYPEFNDR) {
    case 0:
    case -1:
        r = core::Refs(e.KTYPEFNDR, e.FENDER_WIDTH, e.FENDER_LENGTH, std::span<float>(e.FENDER_COEFF));
        if (e.KTYPEFNDR == -1) r.add(e.FENDER_DMP);
        return true;
    case -2:
        r = core::Refs(e.KTYPEFNDR, e.FENDER_WIDTH, e.FENDER_LENGTH, e.FENDER_COEFF[0], e.FENDER_COEFF[1]);
        return true;
    case -3:
        r = core::Refs(e.KTYPEFNDR, e.FENDER_WIDTH, e.FENDER_WIDTH1, e.FENDER_LENGTH, e.FENDER_COEFF[0],
                       e.FENDER_COEFF[1], e.FENDER_COEFF2[0], e.FENDER_COEFF2[1]);
        return true;
    default:
        return false;
    }
}

// Returns 0 on success or when the block ends early, 1 when record 1 fails, and k when record k (2
// to 6) fails.
int read_fender(int scratch, FenderEntry& e) {
    int ios = core::read(scratch, e.KTYPEFNDR);
    if (ios != core::IO_OK) return 1;
    core::Refs values;
    if (type_values(e, values)) {
        // The type must be read first to know which values follow, so record 1 is read again as a
        // whole with the type's full list.
        core::backspace(scratch);
        if (core::read_list(scratch, values) != core::IO_OK) return 1;
    }
    const core::Refs later[] = {core::Refs(std::span<int>(e.KSHIPFNDR)), core::Refs(std::span<float>(e.R0FNDR)),
                                core::Refs(std::span<float>(e.VAXFNDR)), core::Refs(std::span<float>(e.VNRFNDR)),
                                core::Refs(std::span<int>(e.FNDROUT))};
    for (int k = 2; k <= 6; ++k) {
        ios = core::read_list(scratch, later[k - 2]);
        // An early end is not an error: records 2 to 6 are optional, and unread fields keep their
        // earlier values.
        if (read_ended(ios)) return 0;
        if (read_failed(ios)) return k;
    }
    return 0;
}

void echo_fender(int status, int unit, int i) {
    const FENDER_DATA& d = fender_data();
    const FenderEntry& e = d.entry[static_cast<std::size_t>(i - 1)];
    // Past the limit, the heading shows the raw NFNDR count instead of the slot number.
    detail::block_head(unit, "$FENDER:", "!Fender input module: entry", d.NFNDR > MXFNDR ? d.NFNDR : i);
    core::write_line(unit, "!FNDR01 KTYPEFNDR - fender type");
    detail::ints(unit, e.KTYPEFNDR);
    auto value = [&](std::string_view label, float v) { detail::labelled(unit, label, v); };
    auto pair = [&](std::string_view in, float a, std::string_view out, float b) {
        value(in, a);
        value(out, b);
    };
    // Mirrors type_values, so the echo shows exactly the values record 1 held for this type.
    switch (e.KTYPEFNDR) {
    case 0:
    case -1:
    case -2:
        value("!FNDR01 (cont) FENDER_WIDTH - fender width", e.FENDER_WIDTH);
        value("!FNDR01 (cont) FENDER_LENGTH - fender length", e.FENDER_LENGTH);
        if (e.KTYPEFNDR == -2) {
            pair("!FNDR01 (cont) FENDER_COEFF_IN - force coefficient (compressing)", e.FENDER_COEFF[0],
                 "!FNDR01 (cont) FENDER_COEFF_OUT- force coefficient (decompressing)", e.FENDER_COEFF[1]);
            break;
        }
        core::write_line(unit, "!FNDR01 (cont) FENDER_COEFF(3) - force coefficients");
        detail::reals(unit, e.FENDER_COEFF);
        if (e.KTYPEFNDR == -1) value("!FNDR01 (cont) FENDER_DMP - damping coefficient", e.FENDER_DMP);
        break;
    case -3:
        value("!FNDR01 (cont) FENDER_WIDTH - fender width", e.FENDER_WIDTH);
        value("!FNDR01 (cont) FENDER_WIDTH - fender width at which coefficients change", e.FENDER_WIDTH1);
        value("!FNDR01 (cont) FENDER_LENGTH - fender length", e.FENDER_LENGTH);
        pair("!FNDR01 (cont) FENDER_COEFF_IN - force coefficient (compressing, width > width1)", e.FENDER_COEFF[0],
             "!FNDR01 (cont) FENDER_COEFF_OUT- force coefficient (decompressing, width > width1)", e.FENDER_COEFF[1]);
        pair("!FNDR01 (cont) FENDER_COEFF_IN - force coefficient (compressing, width < width1)", e.FENDER_COEFF2[0],
             "!FNDR01 (cont) FENDER_COEFF_OUT- force coefficient (decompressing, width < width1)", e.FENDER_COEFF2[1]);
        break;
    default:
        break;
    }
    // Status 0 echoes every record. A status of k echoes records up to and including k, the one
    // that failed. For example, status 3 shows records 2 and 3 but not 4 to 6.
    auto admits = [&](int k) { return status == 0 || status >= k; };
    if (!admits(2)) return;
    core::write_line(unit, "!FNDR02 KSHIPFNDR(2)- ship indices to which fender is attached/contacting");
    detail::ints(unit, e.KSHIPFNDR);
    if (!admits(3)) return;
    core::write_line(unit, "!FNDR03 R0FNDR(3) - fender attachment point");
    detail::reals(unit, e.R0FNDR);
    if (!admits(4)) return;
    core::write_line(unit, "!FNDR04 VAXFNDR(3) - axial direction");
    detail::reals(unit, e.VAXFNDR);
    if (!admits(5)) return;
    core::write_line(unit, "!FNDR05 VNRFNDR(3) - normal direction");
    detail::reals(unit, e.VNRFNDR);
    if (!admits(6)) return;
    core::write_line(unit, "!FNDR06 FNDROUT(5) - optional output");
    core::write(unit, "(2x,5i2)", std::span<const int>(e.FNDROUT));
}

}  // namespace

void INITFENDER() { core::reset_in_place(fender_data()); }

void READFENDER(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    // Fenders are read only with ship 1. For other ships the status stays READ_OK and instance is
    // left unchanged.
    if (ship > 1) return;
    FENDER_DATA& d = fender_data();
    instance = detail::count_block(d.NFNDR, MXFNDR);
    status = read_fender(scratch, d.entry[static_cast<std::size_t>(instance - 1)]);
    detail::limit_after_read(FENDERS, msgunit, limchk, d.NFNDR, status);
}

void ECHOFENDER(int status, int echounit, int ship, int instance) {
    detail::echo_instances(FENDERS, fender_data().NFNDR, ship, instance, echounit, msg::WRN_FENDER_SHIP,
                           [&](int i) { echo_fender(status, echounit, i); });
}

void CHKFENDER(int msgunit, int& nerr) {
    const FENDER_DATA& d = fender_data();
    detail::check_count(FENDERS, msgunit, d.NFNDR, msg::ERRFNDR_IDYNA, nerr);
    for (int i = 1; i <= fenders_stored(); ++i) {
        const FenderEntry& e = d.entry[static_cast<std::size_t>(i - 1)];
        // Types from -3 to 15 are accepted. Each fender outside that range adds one error.
        if (e.KTYPEFNDR < -3 || e.KTYPEFNDR > 15) {
            core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRFNDR02, i, msg::ERRFNDR02_TYPE, e.KTYPEFNDR);
            ++nerr;
        }
        // Only types -3 to 0 carry a width and length. Each of the two that is not positive is
        // reported on its own, so one fender can add two errors.
        if (e.KTYPEFNDR >= -3 && e.KTYPEFNDR <= 0) {
            // Width and length share one text.
            for (const float size : {e.FENDER_WIDTH, e.FENDER_LENGTH}) {
                if (size > 0.0f) continue;
                detail::check_line(msgunit, msg::ERRFNDR04, i);
                ++nerr;
            }
        }
        const auto [s1, s2] = e.KSHIPFNDR;
        // The first ship must be positive and differ from the second; the second is not otherwise
        // checked.
        if (s1 <= 0 || s1 == s2) {
            core::write(msgunit, "(1x,a,i6,a,i6,a,i6)", msg::ERRFNDR03, i, msg::ERRFNDR03_SHIPS, s1, msg::SHIPS_AND, s2);
            ++nerr;
        }
    }
}

void NDIMFENDER(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "FNDR");
    // F is the force scale and T the time scale. For example, rho 1000, grav 9.81 and len 2 give F
    // = 78480 and T ≈ 0.4515.
    const float F = rho * grav * len * len * len;
    const float T = std::sqrt(len / grav);
    FENDER_DATA& d = fender_data();
    for (int i = 0; i < fenders_stored(); ++i) {
        FenderEntry& e = d.entry[static_cast<std::size_t>(i)];
        for (float& x : e.R0FNDR) x /= len;
        // Directions are normalised only in mode 0; other modes scale the attachment point alone.
        if (mode == 0) {
            detail::normalise(e.VAXFNDR);
            detail::normalise(e.VNRFNDR);
        }
        // Only types up to 0 have their size and force values scaled; positive types keep theirs.
        if (e.KTYPEFNDR == -3) {
            e.FENDER_WIDTH /= len;
            e.FENDER_WIDTH1 /= len;
            e.FENDER_LENGTH /= len;
            for (int c = 0; c < 2; ++c) {
                // Type -3 coefficients are multiplied by len/F, not divided by F like the other
                // types.
                e.FENDER_COEFF[c] *= len / F;
                e.FENDER_COEFF2[c] *= len / F;
            }
        } else if (e.KTYPEFNDR <= 0) {
            e.FENDER_WIDTH /= len;
            e.FENDER_LENGTH /= len;
            for (float& c : e.FENDER_COEFF) c /= F;
            // FENDER_DMP is divided by T for types 0 and -2 as well, although only type -1 reads
            // it.
            e.FENDER_DMP /= T;
        }
    }
}

// The attachment point is moved, and both directions turned, using the first ship the fender is
// attached to.
void TRNFENDER(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "FNDR");
    FENDER_DATA& d = fender_data();
    for (int i = 0; i < fenders_stored(); ++i) {
        FenderEntry& e = d.entry[static_cast<std::size_t>(i)];
        const int s = detail::transform_ship(e.KSHIPFNDR[0]);
        detail::move_point(o, r, t, s, e.R0FNDR);
        detail::turn(r, s, e.VAXFNDR);
        detail::turn(r, s, e.VNRFNDR);
    }
}

}  // namespace zeview::modules
