// damping.cpp: the DAMPING module, supplemental damping of any ship: coefficients,
// manoeuvring derivatives or a drag calibration, at most MXVSDMP blocks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// Echo labels for the hydrodynamic derivatives, in HYDDER order: ECHODAMPING writes HYDDER[j]
// followed by DERIVATIVE_LABELS[j], so the leading "!" marks each value line as the caption lines
// are marked.
constexpr std::string_view DERIVATIVE_LABELS[NHYDDER] = {
    "!Xuu",    "!Xvv",    "!Xvr",    "!Xrr",    "!Yv",   "!Yr",   "!Nv",   "!Nr",
    "!Yv|v|", "!Yr|r|", "!Nv|v|", "!Nr|r|", "!Yvvr", "!Yrrv", "!Nvvr", "!Nrrv"};

// Two-line report of a block count over MXVSDMP, written by READDAMPING under a limit check and
// again by CHKDAMPING while the count still exceeds the limit.
void too_many_blocks(int msgunit) {
    core::write(msgunit, "(1x,a)", msg::ERRDAMPING01);
    core::write(msgunit, "(1x,a,i5,a)", msg::ERRDAMPING01_2, MXVSDMP, msg::DAMPING_ALLOWED);
}

// Same report for an option-7 table with more than MXDRAG_CALIB points.
void too_many_points(int msgunit) {
    core::write(msgunit, "(1x,a)", msg::ERRDAMPING0Q);
    core::write(msgunit, "(1x,a,i5,a)", msg::ERRDAMPING0Q_2, MXDRAG_CALIB, msg::DAMPING_ALLOWED);
}

// Fills all six entries of a coefficient set from one list read and returns its I/O status to
// READDAMPING's read chain.
int read6(int scratch, std::array<float, 6>& v) { return core::read_list(scratch, core::Refs(std::span<float>(v))); }

}  // namespace

// Resets the whole damping state, count included, so the next READDAMPING starts again at instance
// 1.
void INITDAMPING() { core::reset_in_place(damping_data()); }

// Reads one DAMPING block into the next slot: the option first, then the records it calls for.
// status tracks progress for ECHODAMPING (1 before the option, 2 once it is read, j + 2 while
// derivative j of option 4 is read) and ends as READ_OK or DIMENSION_ERROR; instance returns the
// slot used.
void READDAMPING(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    DAMPING_DATA& d = damping_data();
    // Counts every block, also those past MXVSDMP, so the overflow stays visible to the limit
    // check below and to CHKDAMPING.
    d.NVSDMP += 1;
    // Blocks past the limit reuse the last slot: with MXVSDMP = 4, a fifth block gives k = 4 and
    // overwrites the fourth.
    const int k = std::min(d.NVSDMP, MXVSDMP);
    instance = k;
    DampingInstance& in = d.inst[static_cast<std::size_t>(k - 1)];
    in.IVSDMPSHIP = ship;
    status = 1;

    int ios = core::read(scratch, in.IVSDMPOPT);
    const bool first_ok = ios == core::IO_OK;
    if (first_ok) status = 2;
    // Runs a read only while all earlier reads succeeded, so the first failure skips the rest of
    // the block and ios keeps that failure's code.
    auto next = [&](auto&& read) {
        if (ios == core::IO_OK) ios = read();
    };
    // Negative options read the same records as their positive counterparts; options outside 1 to
    // 7 read nothing more.
    switch (std::abs(in.IVSDMPOPT)) {
    case 1:
        next([&] { return read6(scratch, in.VSDMP_COEF); });
        // Zeroed so a reused slot keeps no earlier block's values; NDIMDAMPING scales every set
        // whatever the option.
        in.VSDMP_COEF2 = {};
        break;
    case 2:
        in.VSDMP_COEF = {};
        next([&] { return read6(scratch, in.VSDMP_COEF2); });
        break;
    case 3:
        next([&] { return read6(scratch, in.VSDMP_COEF); });
        next([&] { return read6(scratch, in.VSDMP_COEF2); });
        break;
    case 4:
        for (int j = 0; j < NHYDDER; ++j)
            next([&] {
                // Set before each read, so if derivative j fails status stays j + 2 and
                // ECHODAMPING still writes derivatives 0 to j.
                status = j + 2;
                return core::read(scratch, in.HYDDER[static_cast<std::size_t>(j)]);
            });
        break;
    case 5:
        next([&] { return read6(scratch, in.VSDMP_COEF); });
        next([&] { return read6(scratch, in.VSDMP_COEF2); });
        next([&] { return read6(scratch, in.VSDMP_COEF3); });
        break;
    case 6:
        next([&] { return core::read(scratch, in.DRAG_CALIB[0]); });
        // A single calibration is held as a one-point table at speed 0, so NDIMDAMPING scales it
        // with the option-7 loop.
        in.NDRAG_CALIB = 1;
        in.SPEED_CALIB[0] = 0.0f;
        break;
    case 7:
        next([&] { return core::read(scratch, in.NDRAG_CALIB); });
        next([&] {
            // Every pair is read; those past the table's end land in its last slot.
            core::Refs pairs;
            // Example: with MXDRAG_CALIB = 3 and NDRAG_CALIB = 5, the pairs go to slots 0, 1, 2,
            // 2, 2, so slot 2 ends with the fifth pair; at most MAX_LIST_READ pairs are read.
            for (int i = 0; i < std::min(in.NDRAG_CALIB, MAX_LIST_READ); ++i) {
                const auto j = static_cast<std::size_t>(std::min(i, MXDRAG_CALIB - 1));
                pairs.add(in.SPEED_CALIB[j]);
                pairs.add(in.DRAG_CALIB[j]);
            }
            if (pairs.size() == 0) {  // nothing to read still takes one record
                std::string skipped;
                return core::read_line(scratch, skipped);
            }
            return core::read_list(scratch, pairs);
        });
        break;
    default:
        break;
    }

    bool limit = false;
    if (limchk != 0) {
        if (d.NVSDMP > MXVSDMP) {
            too_many_blocks(msgunit);
            // Pulled back to MXVSDMP, so each further block again exceeds the limit and is
            // reported, and ECHODAMPING numbers this block by its slot.
            d.NVSDMP = MXVSDMP;
            limit = true;
        }
        if (std::abs(in.IVSDMPOPT) == 7 && in.NDRAG_CALIB > MXDRAG_CALIB) {
            too_many_points(msgunit);
            // Clamped so ECHODAMPING and NDIMDAMPING stay within the table.
            in.NDRAG_CALIB = MXDRAG_CALIB;
            limit = true;
        }
    }
    // A limit breach overrides any read status; otherwise READ_OK needs the option read and a last
    // read code of zero or less, and status keeps its progress value when not.
    if (limit) {
        status = DIMENSION_ERROR;
    } else if (first_ok && ios <= 0) {
        status = READ_OK;
    }
}

// Echoes the block given by instance, clamped to 1..MXVSDMP, or every stored block when instance
// is 0; one status applies to all blocks written.
void ECHODAMPING(int status, int echounit, int, int instance) {
    const DAMPING_DATA& d = damping_data();
    if (instance == 0 && d.NVSDMP == 0) return;
    const int first = instance == 0 ? 1 : std::clamp(instance, 1, MXVSDMP);
    const int last = instance == 0 ? std::min(d.NVSDMP, MXVSDMP) : first;
    auto coef = [echounit](std::string_view tag, const std::array<float, 6>& c) {
        core::write_line(echounit, tag);
        core::write(echounit, "(4g14.6)", c[0], c[1], c[2]);
        core::write(echounit, "(4g14.6)", c[3], c[4], c[5]);
    };
    for (int k = first; k <= last; ++k) {
        const DampingInstance& in = d.inst[static_cast<std::size_t>(k - 1)];
        core::write_line(echounit, "");
        core::write_line(echounit, "$DAMPING:");
        // Shows the total count while it exceeds MXVSDMP, otherwise the slot number.
        core::write(echounit, "(a,i5)", "!Supplemental damping input module specification",
                    d.NVSDMP > MXVSDMP ? d.NVSDMP : k);
        core::write_line(echounit, "!DAMPING01 IVSDMPOPT - Supplemental damping option");
        core::write(echounit, "(12i6)", in.IVSDMPOPT);
        // Status 0 (full echo) or 2 and above lets the data records follow; status 1 writes only
        // the header and the option.
        const bool data = status == 0 || status >= 2;
        const int opt = std::abs(in.IVSDMPOPT);
        if (!data) continue;
        if (opt == 1 || opt == 3 || opt == 5)
            coef("!DAMPING02 VSDMP_COEF(6) - Linear damping coefficients", in.VSDMP_COEF);
        if (opt == 2 || opt == 3 || opt == 5)
            coef("!DAMPING02 VSDMP_COEF2(6) - Quadratic damping coefficients", in.VSDMP_COEF2);
        if (opt == 5) coef("!DAMPING02 VSDMP_COEF3(6) - Cubic damping coefficients", in.VSDMP_COEF3);
        if (opt == 4) {
            core::write_line(echounit, "!DAMPING02 Hydrodynamic Derivatives");
            // Example: status 5 writes derivatives 0 to 3, since each needs status j + 2 or more.
            for (int j = 0; j < NHYDDER; ++j)
                if (status == 0 || status >= j + 2)
                    core::write(echounit, "(g13.5,2x,a)", in.HYDDER[static_cast<std::size_t>(j)],
                                DERIVATIVE_LABELS[j]);
        }
        if (opt == 6) {
            core::write_line(echounit, "!DAMPING02 DRAG_CALIB - Drag calibration");
            core::write(echounit, "(4g14.6)", in.DRAG_CALIB[0]);
        }
        if (opt == 7) {
            core::write_line(echounit, "!DAMPING02 NDRAG_CALIB - number of points in drag calibration table");
            core::write(echounit, "(12i6)", in.NDRAG_CALIB);
            core::write_line(echounit, "!DAMPING03 SPEED_CALIB, DRAG_CALIB - speed, drag calibration");
            // NDRAG_CALIB is written as held, but at most MXDRAG_CALIB pairs follow.
            for (int i = 0; i < std::min(in.NDRAG_CALIB, MXDRAG_CALIB); ++i)
                core::write(echounit, "(4g14.6)", in.SPEED_CALIB[static_cast<std::size_t>(i)],
                            in.DRAG_CALIB[static_cast<std::size_t>(i)]);
        }
    }
}

// Only adds to nerr: for a count over MXVSDMP, an option beyond 7 in magnitude, or an option-7
// table over MXDRAG_CALIB. A negative option in range gets an uncounted warning and no point
// check; option 0 passes silently.
void CHKDAMPING(int msgunit, int& nerr) {
    const DAMPING_DATA& d = damping_data();
    if (d.NVSDMP > MXVSDMP) {
        too_many_blocks(msgunit);
        ++nerr;
    }
    for (int k = 0; k < std::min(d.NVSDMP, MXVSDMP); ++k) {
        const DampingInstance& in = d.inst[static_cast<std::size_t>(k)];
        if (std::abs(in.IVSDMPOPT) > 7) {
            core::write(msgunit, "(1x,a,i6)", msg::ERRDAMPING02, in.IVSDMPOPT);
            ++nerr;
        } else if (in.IVSDMPOPT < 0) {
            core::write(msgunit, "(1x,a,i6,a)", msg::WRNDAMPING03_1, in.IVSDMPOPT, msg::WRNDAMPING03_2);
            core::write(msgunit, "(1x,a)", msg::WRNDAMPING03_3);
            core::write(msgunit, "(1x,a)", msg::WRNDAMPING03_4);
        } else if (in.IVSDMPOPT == 7 && in.NDRAG_CALIB > MXDRAG_CALIB) {
            too_many_points(msgunit);
            ++nerr;
        }
    }
}

// Linear: force per velocity rho L**2 sqrt(gL), moment per angular rate rho L**4 sqrt(gL)/A;
// quadratic: rho L**2 and rho L**5/A**2; cubic: rho L**2/sqrt(gL) and rho L**5/(A**3 sqrt(g/L));
// calibration speeds by sqrt(gL) and drags by rho g L**3. A: input angle units per radian.
void NDIMDAMPING(int first, float rho, float grav, float len, float angscale, float angfac) {
    // The hook is empty, so this call has no effect.
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "VSDMP");
    DAMPING_DATA& d = damping_data();
    const float a = angscale;
    // With grav = 9.81 and len = 100, vel is about 31.3 and l2, l4, l5 are 1e4, 1e8 and 1e10.
    const float vel = std::sqrt(grav * len);
    const float l2 = len * len, l4 = l2 * l2, l5 = l4 * len;
    // Division is in place, so a second call scales again; rho, grav and len must be nonzero, and
    // grav * len positive, for the divisors and roots.
    for (int k = 0; k < std::min(d.NVSDMP, MXVSDMP); ++k) {
        DampingInstance& in = d.inst[static_cast<std::size_t>(k)];
        for (int i = 0; i < 3; ++i) {
            in.VSDMP_COEF[i] /= rho * l2 * vel;
            in.VSDMP_COEF[i + 3] /= rho * l4 * vel / a;
            in.VSDMP_COEF2[i] /= rho * l2;
            in.VSDMP_COEF2[i + 3] /= rho * l5 / (a * a);
            // Dividing by rho L**2 and then multiplying by sqrt(gL) equals dividing by rho L**2 /
            // sqrt(gL).
            in.VSDMP_COEF3[i] = in.VSDMP_COEF3[i] / (rho * l2) * vel;
            in.VSDMP_COEF3[i + 3] = in.VSDMP_COEF3[i + 3] / (rho * l5 / (a * a * a)) * std::sqrt(grav / len);
        }
        // Option 6 sets NDRAG_CALIB to 1, so its one point is scaled here too.
        for (int i = 0; i < std::min(in.NDRAG_CALIB, MXDRAG_CALIB); ++i) {
            in.SPEED_CALIB[static_cast<std::size_t>(i)] /= vel;
            in.DRAG_CALIB[static_cast<std::size_t>(i)] /= rho * grav * len * l2;
        }
    }
}

void TRNDAMPING(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    // The hook is empty, so damping data stay as read when module geometry moves to ship axes.
    TRNMODULE_HOOK(s1, r, s2, "VSDMP");
}

}  // namespace zeview::modules
