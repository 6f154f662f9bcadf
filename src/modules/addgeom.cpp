// addgeom.cpp: the ADDGEOM module, further geometry files of ship 1 with their component
// panelling, symmetry and placement. The output-file reader appends their components.
#include <algorithm>
#include <new>
#include <span>
#include <stdexcept>
#include <string>

#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// The component arrays for n components; false when they cannot be had. A count past what
// one read can take counts as such.
bool allocate(AddedGeometry& g, int n) {
    // A count above MAX_LIST_READ is refused before anything is resized. The && chain stops at the
    // first failing array, so the arrays after it keep their old sizes.
    if (n > MAX_LIST_READ) return false;
    const auto k = static_cast<std::size_t>(n);
    return reallocate(g.KCTYPE, k) && reallocate(g.NEWWL, k) && reallocate(g.NEWST, k) && reallocate(g.KSPWL, k) &&
           reallocate(g.KSPST, k) && reallocate(g.SPWL, k) && reallocate(g.SPST, k);
}

}  // namespace

// Only the count is reset and the records in rec stay. That is why the readers bound their loops
// by min(NADDGEOM, rec.size()).
void INITADDGEOM() { addgeom_data().NADDGEOM = 0; }

void READADDGEOM(int scratch, int, int ship, int, int& status, int& instance) {
    // Input for a ship past the first is ignored, and status is left untouched.
    if (ship > 1) return;
    ADDGEOM_DATA& d = addgeom_data();
    // After an allocation failure the count drops to zero, so the echo and the check see no
    // records even though rec keeps its size.
    auto failed_allocation = [&] {
        core::write(6, "(1x,a)", msg::ERR_ADDGEOM_ALLOC);
        d.NADDGEOM = 0;
        status = ALLOC_FAILED;
    };
    // Each block becomes a new record; instance is its 1-based number, which the echo uses.
    d.NADDGEOM += 1;
    instance = d.NADDGEOM;
    try {
        d.rec.resize(static_cast<std::size_t>(d.NADDGEOM));
    } catch (const std::bad_alloc&) {
        return failed_allocation();
    }
    AddedGeometry& g = d.rec.back();
    g = AddedGeometry{};

    // status records the stage reached: 1 file name, 2 components, 3 symmetry, 4 transformation. A
    // failed read leaves the stage it stopped at, and the echo prints the sections up to that
    // stage.
    status = 1;
    std::string line;
    if (core::read_line(scratch, line) != core::IO_OK) return;
    g.CADDGEOMFILE = text_record(line);
    int ios = core::IO_OK;
    status = 2;
    // The first read only sizes the arrays from NCOMP. Backspace then lets one list read take the
    // count and every component again from the same record.
    ios = core::read(scratch, g.NCOMP);
    if (ios == core::IO_OK && g.NCOMP > 0) {
        core::backspace(scratch);
        if (!allocate(g, g.NCOMP)) return failed_allocation();
        core::Refs r;
        r.add(g.NCOMP);
        // Each component is read as KCTYPE NEWWL KSPWL SPWL NEWST KSPST SPST, the same order the
        // echo writes.
        for (std::size_t i = 0; i < g.SPWL.size(); ++i) {
            r.add(g.KCTYPE[i]), r.add(g.NEWWL[i]), r.add(g.KSPWL[i]), r.add(g.SPWL[i]);
            r.add(g.NEWST[i]), r.add(g.KSPST[i]), r.add(g.SPST[i]);
        }
        ios = core::read_list(scratch, r);
        // A count changed by the second read keeps the arrays of the first.
        g.NCOMP = static_cast<int>(g.SPWL.size());
    }
    if (ios == core::IO_OK) {
        status = 3;
        ios = core::read(scratch, g.SYMINP);
    }
    if (ios == core::IO_OK) {
        status = 4;
        ios = core::read(scratch, std::span<float>(g.GSHIFT), std::span<float>(g.GORIG), std::span<float>(g.GROT));
    }
    // Any result that is not positive, an early end included, gives READ_OK. A positive result
    // leaves the stage number in status.
    if (ios <= 0) status = READ_OK;
}

void ECHOADDGEOM(int status, int echounit, int ship, int instance) {
    const ADDGEOM_DATA& d = addgeom_data();
    // Instance 0 echoes every stored record, and nothing at all when none was read.
    if (instance == 0 && d.NADDGEOM == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_ADDGEOM_SHIP)) return;
    const int stored = std::min<int>(d.NADDGEOM, static_cast<int>(d.rec.size()));
    if (instance < 0 || instance > stored) return;
    const int first = instance == 0 ? 1 : instance;
    const int last = instance == 0 ? stored : instance;
    const int u = echounit;
    // Status 0 prints every section; otherwise section k is printed only when status reached k.
    // For example, status 3 prints the file name, components and symmetry but not the
    // transformation.
    auto upto = [status](int k) { return status == 0 || status >= k; };
    for (int k = first; k <= last; ++k) {
        const AddedGeometry& g = d.rec[static_cast<std::size_t>(k - 1)];
        core::write_line(u, "");
        core::write_line(u, "$ADDGEOM:");
        core::write_line(u, "!Additional geometry input module");
        // A negative status prints only the header.
        if (status < 0) continue;
        if (upto(1)) {
            core::write_line(u, "!ADDGEOM01 CADDGEOMFILE - file name for additional geometry input");
            // An empty name is written as one blank, so the value line still appears.
            core::write_line(u, g.CADDGEOMFILE.empty() ? std::string_view(" ") : std::string_view(g.CADDGEOMFILE));
        }
        if (upto(2)) {
            core::write_line(u, "!ADDGEOM02 NCOMP - Number components to read");
            core::write(u, "(i6)", g.NCOMP);
            core::write_line(u, "!ADDGEOM02 (cont) KCTYPE NEWWL KSPWL SPWL NEWST KSPST SPST,1->NCOMP");
            for (std::size_t i = 0; i < g.SPWL.size(); ++i)
                core::write(u, "(3i6,g14.6,2i6,g14.6)", g.KCTYPE[i], g.NEWWL[i], g.KSPWL[i], g.SPWL[i], g.NEWST[i],
                            g.KSPST[i], g.SPST[i]);
        }
        if (upto(3)) {
            core::write_line(u, "!ADDGEOM03 SYMINP - input symmetry flag");
            core::write(u, "(i6)", g.SYMINP);
        }
        if (upto(4)) {
            core::write_line(u, "!ADDGEOM04 GSHIFT(3), GORIG(3), GROT(3) - Input geometry transformation");
            core::write(u, "(3g14.6)", std::span<const float>(g.GSHIFT), std::span<const float>(g.GORIG),
                        std::span<const float>(g.GROT));
        }
    }
}

// Each stored record is tested against three rules, and each failure adds one to nerr, so a record
// can add up to 3.
void CHKADDGEOM(int msgunit, int& nerr) {
    const ADDGEOM_DATA& d = addgeom_data();
    const int stored = std::min<int>(d.NADDGEOM, static_cast<int>(d.rec.size()));
    for (int k = 0; k < stored; ++k) {
        const AddedGeometry& g = d.rec[static_cast<std::size_t>(k)];
        if (g.CADDGEOMFILE.empty()) {
            core::write(msgunit, "(1x,a)", msg::ERRADDGEOM01);
            ++nerr;
        }
        if (g.SYMINP != 0 && g.SYMINP != 1) {
            core::write(msgunit, "(1x,a)", msg::ERRADDGEOM02);
            core::write(msgunit, "(1x,a)", msg::ERRADDGEOM02_2);
            ++nerr;
        }
        if (g.NCOMP <= 0) {
            core::write(msgunit, "(1x,a)", msg::ERRADDGEOM03);
            core::write(msgunit, "(1x,a)", msg::ERRADDGEOM03_2);
            ++nerr;
        }
    }
}

// Shift and origin are divided by len and rotations by angscale. A second call would divide them
// again.
void NDIMADDGEOM(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "ADDGEOM");
    ADDGEOM_DATA& d = addgeom_data();
    const int stored = std::min<int>(d.NADDGEOM, static_cast<int>(d.rec.size()));
    for (int k = 0; k < stored; ++k) {
        AddedGeometry& g = d.rec[static_cast<std::size_t>(k)];
        for (int i = 0; i < 3; ++i) {
            g.GSHIFT[i] /= len;
            g.GORIG[i] /= len;
            g.GROT[i] /= angscale;
        }
    }
}

// Only the hook runs here; the records are not transformed.
void TRNADDGEOM(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "ADDGEOM");
}

}  // namespace zeview::modules
