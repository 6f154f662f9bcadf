// incptr.cpp: the $INCPTR: module (also $INTERCEPTOR:), up to six interceptors: centre,
// normal, span, initial and greatest deployment depth, offset of the centre of pressure.
#include <algorithm>
#include <span>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The check's limit lines (I5); the read writes its own (I6).
const detail::Instances INCPTR_INSTANCES{MINCPTR, msg::ERRINCPTR01_CHECK, msg::ERRINCPTR01_2};

// Reads, echoes, checks and scales interceptor blocks for ship 1; each block fills one Interceptor
// slot of incptr_data(). count may exceed MINCPTR, so interceptors_stored bounds every loop over
// the slots. read_interceptor and write_interceptor share the record numbers 1 to 4, so a read
// status k lets the echo stop after record k. NDIMINCPTR scales the stored slots and TRNINCPTR
// moves them, treating the normal as a direction only.
int interceptors_stored() { return std::clamp(incptr_data().count, 0, MINCPTR); }

// Every data set is needed: the status of the first one missing or bad.
int read_interceptor(int scratch, Interceptor& c) {
    if (core::read(scratch, std::span<float>(c.INCPTR_CNT0)) != core::IO_OK) return 1;
    if (core::read(scratch, std::span<float>(c.INCPTR_NROM)) != core::IO_OK) return 2;
    if (core::read(scratch, c.INCPTR_SPAN, c.INCPTR_DPTH, c.INCPTR_DMAX) != core::IO_OK) return 3;
    // depth starts as the initial deployment depth, kept apart from INCPTR_DPTH. It is set as soon
    // as record 3 reads, even if record 4 then fails.
    c.depth = c.INCPTR_DPTH;
    if (core::read(scratch, c.INCPTR_DXCP) != core::IO_OK) return 4;
    return 0;
}

void write_interceptor(int status, int unit, int k) {
    const INCPTR_DATA& d = incptr_data();
    const Interceptor& c = d.item[static_cast<std::size_t>(k - 1)];
    // When more blocks came than fit, the header shows the block count instead of the slot number
    // k.
    detail::block_head(unit, "$INCPTR:", "!Interceptor input module specification", d.count > MINCPTR ? d.count : k);
    // A negative status writes the header alone; otherwise record r is written when status is 0 or
    // at least r.
    if (status < 0) return;
    core::write_line(unit, "!INCPTR01 INCPTR_CNT0(3) - center");
    detail::reals(unit, c.INCPTR_CNT0);
    if (status != 0 && status < 2) return;
    core::write_line(unit, "!INCPTR02 INCPTR_NROM(3) - normal direction");
    detail::reals(unit, c.INCPTR_NROM);
    if (status != 0 && status < 3) return;
    core::write_line(unit, "!INCPTR03 INCPTR_SPAN, INCPTR_DPTH, INCPTR_DMAX - span, initial depth, max depth");
    core::write(unit, "(4g14.6)", c.INCPTR_SPAN, c.INCPTR_DPTH, c.INCPTR_DMAX);
    if (status != 0 && status < 4) return;
    core::write_line(unit, "!INCPTR04 INCPTR_DXCP - upstream offsets of center of pressure");
    detail::reals(unit, c.INCPTR_DXCP);
}

}  // namespace

void INITINCPTR() { core::reset_in_place(incptr_data()); }

void READINCPTR(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    INCPTR_DATA& d = incptr_data();
    // instance comes back 1-based and picks the slot this block fills.
    instance = detail::count_block(d.count, MINCPTR);
    status = read_interceptor(scratch, d.item[static_cast<std::size_t>(instance - 1)]);
    // With limchk set, an excess of blocks is reported here, count is cut to MINCPTR and
    // DIMENSION_ERROR replaces the read status.
    if (limchk != 0 && d.count > MINCPTR) {
        core::write(msgunit, "(1x,a/1x,a,i6,a)", msg::ERRINCPTR01_READ, msg::ERRINCPTR01_2, MINCPTR, " are allowed");
        d.count = MINCPTR;
        status = DIMENSION_ERROR;
    }
}

void ECHOINCPTR(int status, int echounit, int ship, int instance) {
    detail::echo_instances(INCPTR_INSTANCES, incptr_data().count, ship, instance, echounit, msg::WRN_INCPTR_SHIP,
                           [&](int k) { write_interceptor(status, echounit, k); });
}

void CHKINCPTR(int msgunit, int& nerr) {
    const INCPTR_DATA& d = incptr_data();
    if (d.count <= 0) return;
    // Too many blocks counts as one error, and the stored slots are still checked.
    if (d.count > MINCPTR) {
        detail::too_many(msgunit, INCPTR_INSTANCES.too_many, INCPTR_INSTANCES.limit_text, MINCPTR);
        ++nerr;
    }
    auto fail = [&](const auto& text) {
        core::write(msgunit, "(a)", text);
        ++nerr;
    };
    for (int k = 0; k < interceptors_stored(); ++k) {
        const Interceptor& c = d.item[static_cast<std::size_t>(k)];
        // Written as !(x > 0) so that a NaN span fails too, as does a NaN largest depth below.
        if (!(c.INCPTR_SPAN > 0.0f)) fail(msg::ERRINCPR02);
        if (c.INCPTR_DPTH < 0.0f) fail(msg::ERRINCPR03);
        // The initial depth is compared with the largest depth only when the largest depth is
        // itself valid.
        if (!(c.INCPTR_DMAX > 0.0f)) fail(msg::ERRINCPR04);
        else if (c.INCPTR_DPTH > c.INCPTR_DMAX) fail(msg::ERRINCPR03_MAX);
    }
}

void NDIMINCPTR(int, float, float, float len, float, float) {
    for (int k = 0; k < interceptors_stored(); ++k) {
        Interceptor& c = incptr_data().item[static_cast<std::size_t>(k)];
        for (float& x : c.INCPTR_CNT0) x /= len;
        // The normal is made unit length rather than divided by len, since it is a direction.
        detail::normalise(c.INCPTR_NROM);
        // The working depth is scaled along with the initial depth so the two stay equal.
        for (float* x : {&c.INCPTR_SPAN, &c.INCPTR_DPTH, &c.INCPTR_DMAX, &c.depth, &c.INCPTR_DXCP}) *x /= len;
    }
}

void TRNINCPTR(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    for (int k = 0; k < interceptors_stored(); ++k) {
        Interceptor& c = incptr_data().item[static_cast<std::size_t>(k)];
        // The centre moves as a point; the normal is only turned.
        detail::move_point(o, r, t, 1, c.INCPTR_CNT0);
        detail::turn(r, 1, c.INCPTR_NROM);
    }
}

}  // namespace zeview::modules
