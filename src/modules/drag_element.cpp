// drag_element.cpp: the DRAG_ELEMENT module, drag and added-mass elements of the ships,
// one a block, at most MDRAG_ELEM.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// Two-line report of an element count over MDRAG_ELEM, written by READDRAG_ELEMENT under a limit
// check and by CHKDRAG_ELEMENT.
void too_many(int msgunit) {
    core::write(msgunit, "(1x,a)", msg::ERRDRAGELEM01);
    core::write(msgunit, "(1x,a,i5,a)", msg::ERRDRAGELEM01_2, MDRAG_ELEM, msg::DAMPING_ALLOWED);
}

float length(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void INITDRAG_ELEMENT() { core::reset_in_place(drag_element_data()); }

// Reads one element block into the next slot; blocks past MDRAG_ELEM reuse the last one. status
// gets a record's number (2 to 6) before that record is read, so after a failure it names the
// failed record. It becomes READ_OK when the type was read and the last read code is zero or less,
// and DIMENSION_ERROR on a limit breach.
void READDRAG_ELEMENT(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    DRAG_ELEMENT_DATA& d = drag_element_data();
    d.count += 1;
    const int k = std::min(d.count, MDRAG_ELEM);
    instance = k;
    DragElement& e = d.elem[static_cast<std::size_t>(k - 1)];
    e.ship = ship;

    status = 1;
    int ios = core::read(scratch, e.DRAG_ELEM_TYPE);
    if (ios == core::IO_OK) {
        // Skips once any read has failed, so ios keeps the first failure's code.
        auto record = [&](int r, auto&& ref) {
            if (ios != core::IO_OK) return;
            status = r;
            ios = core::read_list(scratch, core::Refs(ref));
        };
        // Each record is one list read: centre and normal three values each, then area, drag
        // coefficient and added-mass volume one each.
        record(2, std::span<float>(e.DRAG_ELEM_CENT));
        record(3, std::span<float>(e.DRAG_ELEM_NORM));
        record(4, e.DRAG_ELEM_AREA);
        record(5, e.DRAG_ELEM_CD);
        record(6, e.DRAG_ELEM_VADM);
        if (ios <= 0) status = READ_OK;
    }
    // Checked after reading, so the extra block has already overwritten the last slot; the count
    // is pulled back, so the next extra block is reported again.
    if (limchk != 0 && d.count > MDRAG_ELEM) {
        too_many(msgunit);
        d.count = MDRAG_ELEM;
        status = DIMENSION_ERROR;
    }
}

// Echoes one element or, for instance 0, every stored one. upto(r) lets record r through when
// status is 0 or at least r, so after a failure at record r, records 1 to r are written.
void ECHODRAG_ELEMENT(int status, int echounit, int, int instance) {
    const DRAG_ELEMENT_DATA& d = drag_element_data();
    if (instance == 0 && d.count == 0) return;
    const int first = instance == 0 ? 1 : std::clamp(instance, 1, MDRAG_ELEM);
    const int last = instance == 0 ? d.stored() : first;
    auto upto = [status](int r) { return status == 0 || status >= r; };
    for (int k = first; k <= last; ++k) {
        const DragElement& e = d.elem[static_cast<std::size_t>(k - 1)];
        core::write_line(echounit, "");
        core::write_line(echounit, "$DRAG_ELEMENT:");
        // Shows the total count while it exceeds MDRAG_ELEM, otherwise the slot number.
        core::write(echounit, "(a,i5)", "!Drag/added mass element input module specification",
                    d.count > MDRAG_ELEM ? d.count : k);
        // A negative status writes only the header.
        if (status < 0) continue;
        if (upto(1)) {
            core::write_line(echounit, "!DRAGELEM01 DRAG_ELEM_TYPE - Drag/added mass option");
            core::write(echounit, "(12i6)", e.DRAG_ELEM_TYPE);
        }
        if (upto(2)) {
            core::write_line(echounit, "!DRAGELEM02 DRAG_ELEM_CENT(3) - Center point");
            core::write(echounit, "(4g14.6)", std::span<const float>(e.DRAG_ELEM_CENT));
        }
        if (upto(3)) {
            core::write_line(echounit, "!DRAGELEM03 DRAG_ELEM_NORM(3) - Normal vector");
            core::write(echounit, "(4g14.6)", std::span<const float>(e.DRAG_ELEM_NORM));
        }
        if (upto(4)) {
            core::write_line(echounit, "!DRAGELEM04 DRAG_ELEM_AREA - Projected area");
            core::write(echounit, "(4g14.6)", e.DRAG_ELEM_AREA);
        }
        if (upto(5)) {
            core::write_line(echounit, "!DRAGELEM05 DRAG_ELEM_CD - Drag coefficient");
            core::write(echounit, "(4g14.6)", e.DRAG_ELEM_CD);
        }
        if (upto(6)) {
            core::write_line(echounit, "!DRAGELEM06 DRAG_ELEM_VADM - Added mass volume");
            core::write(echounit, "(4g14.6)", e.DRAG_ELEM_VADM);
        }
    }
}

void CHKDRAG_ELEMENT(int msgunit, int& nerr) {
    const DRAG_ELEMENT_DATA& d = drag_element_data();
    if (d.count > MDRAG_ELEM) {
        too_many(msgunit);
        ++nerr;
    }
    for (int k = 0; k < d.stored(); ++k) {
        const DragElement& e = d.elem[static_cast<std::size_t>(k)];
        // Valid types are 0, 1 and 2.
        if (e.DRAG_ELEM_TYPE < 0 || e.DRAG_ELEM_TYPE > 2) {
            core::write(msgunit, "(1x,a,i6)", msg::ERRDRAGELEM02, e.DRAG_ELEM_TYPE);
            ++nerr;
        }
        // The negated test also fails a NaN area, as the one below fails a NaN or zero normal.
        if (!(e.DRAG_ELEM_AREA > 0.0f)) {
            core::write(msgunit, "(1x,a)", msg::ERRDRAGELEM03);
            ++nerr;
        }
        if (!(length(e.DRAG_ELEM_NORM) > 0.0f)) {
            core::write(msgunit, "(1x,a)", msg::ERRDRAGELEM04);
            ++nerr;
        }
    }
}

// Uses len only: centre by L, area by L**2, added-mass volume by L**3, and the normal to unit
// length, e.g. (3, 0, 4) becomes (0.6, 0, 0.8); a zero normal is left as is. Division is in place.
void NDIMDRAG_ELEMENT(int, float, float, float len, float, float) {
    DRAG_ELEMENT_DATA& d = drag_element_data();
    for (int k = 0; k < d.stored(); ++k) {
        DragElement& e = d.elem[static_cast<std::size_t>(k)];
        for (float& x : e.DRAG_ELEM_CENT) x /= len;
        const float n = length(e.DRAG_ELEM_NORM);
        if (n > 0.0f)
            for (float& x : e.DRAG_ELEM_NORM) x /= n;
        e.DRAG_ELEM_AREA /= len * len;
        e.DRAG_ELEM_VADM /= len * len * len;
    }
}

void TRNDRAG_ELEMENT(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    DRAG_ELEMENT_DATA& d = drag_element_data();
    for (int k = 0; k < d.stored(); ++k) {
        DragElement& e = d.elem[static_cast<std::size_t>(k)];
        // The element's ship number is clamped to 1..MAXDYN and made 0-based for the ship arrays.
        const int ship = std::clamp(e.ship, 1, config::MAXDYN) - 1;
        // The centre moves as a point, shifts included; the normal is only rotated.
        TRNPOINT(e.DRAG_ELEM_CENT, s1, r, s2, ship);
        TRNDIRECTION(e.DRAG_ELEM_NORM, r, ship);
    }
}

}  // namespace zeview::modules
