// ycutloads.cpp: the YCUTLOADS module's entries.
#include <algorithm>
#include <new>
#include <string_view>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/messages.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::modules {

// Reads, echoes and checks a single $YCUTLOADS block, for ship 1 only. The three load options and
// the point count go to the record from ycutloads_data(), while the points go to
// loadpts_data().XMCY, which ALLOCYCUTPTS sizes from a count. INITYCUTLOADS resets the record and
// sizes the point store for the default count of 0. READYCUTLOADS sizes it again once the real
// count has been read.
void INITYCUTLOADS() {
    YCUTLOADS_DATA& d = ycutloads_data();
    d = YCUTLOADS_DATA{};
    ALLOCYCUTPTS(d.NBCY);
}

void READYCUTLOADS(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)msgunit;
    (void)limchk;
    // Blocks for later ships are neither read nor counted, and status is left untouched.
    // ECHOYCUTLOADS writes a warning for them instead.
    if (ship > 1) return;
    YCUTLOADS_DATA& d = ycutloads_data();
    d.count += 1;

    status = 1;
    if (core::read(scratch, d.IVMY, d.IHMY, d.ITMY, d.NBCY) != core::IO_OK) return;
    ALLOCYCUTPTS(d.NBCY);  // the points of an earlier block are gone

    status = 2;
    core::Refs points;  // XMCY(1..3, 1..NBCY), point after point
    CutPoints& xmcy = loadpts_data().XMCY;
    try {
        // One reference is gathered for each coordinate of each point, so read_list fills them
        // point after point. A negative NBCY gathers none.
        for (int j = 0; j < d.NBCY; ++j)
            for (float& x : xmcy[j]) points.add(x);
    } catch (const std::bad_alloc&) {  // no room to read so many points
        core::STOPRUN(1, core::fmt("(a,i8)", msg::ALLOC_YCUTPTS, d.NBCY));
    }
    const int ios = core::read_list(scratch, points);
    if (ios > 0) return;  // the end of the block leaves the remaining points at 0

    // A repeated block is flagged GIVEN_TWICE, but its values have already replaced the earlier
    // ones.
    status = d.count > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOYCUTLOADS(int status, int echounit, int ship, int instance) {
    const YCUTLOADS_DATA& d = ycutloads_data();
    // With instance 0 and no block read, nothing is echoed.
    if (instance == 0 && d.count == 0) return;
    if (ship > 1) {
        core::write(echounit, "(a,i5)", msg::WRN_YCUTLOADS_SHIP, ship);
        return;
    }
    core::write_line(echounit, "");
    core::write_line(echounit, "$YCUTLOADS:");
    core::write_line(echounit, "!Sectional loads at Y=constant cut planes");
    if (status < 0) return;
    core::write_line(echounit, "!YCUTLOADS01 IVMY, IHMY, ITMY, NBCY - load calculation options");
    core::write(echounit, "(4i6)", d.IVMY, d.IHMY, d.ITMY, d.NBCY);
    if (status == 0 || status >= 2) {
        core::write_line(echounit, "!YCUTLOADS02 (cont) XMCY(123,1->NBCY)");
        const CutPoints& xmcy = loadpts_data().XMCY;
        // The point count is limited to the store's size, so a negative NBCY echoes no points.
        const int n = std::min<int>(d.NBCY, static_cast<int>(xmcy.size()));
        for (int j = 0; j < n; ++j) core::write(echounit, "(3g14.6)", xmcy[j][0], xmcy[j][1], xmcy[j][2]);
    }
}

void CHKYCUTLOADS(int msgunit, int& nerr) {
    const YCUTLOADS_DATA& d = ycutloads_data();
    // Without a block there is nothing to check.
    if (d.count == 0) return;
    auto option = [&](int v, std::string_view name) {
        // Each option must be 0 or 1. If the first record fails, the defaults of -1 remain and
        // each one counts as an error.
        if (v == 0 || v == 1) return;
        core::write(msgunit, "(1x,a,a,a,i6)", msg::ERRYCUTLOADS01, name, "=", v);
        ++nerr;
    };
    option(d.IVMY, "IVMY");
    option(d.IHMY, "IHMY");
    option(d.ITMY, "ITMY");
    // A count of zero is accepted.
    if (d.NBCY < 0) {
        core::write(msgunit, "(1x,a,i6)", msg::ERRYCUTLOADS04, d.NBCY);
        ++nerr;
    }
}

void NDIMYCUTLOADS(int, float, float, float, float, float) {}

void TRNYCUTLOADS(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
