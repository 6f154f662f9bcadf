// rdsimple.cpp: RDSIMPLE, SIMPLE point-grid geometry, one component per grid, grids
// larger than a component slot thinned to its size.
#include <algorithm>
#include <array>
#include <string>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/timeseries.hpp"

namespace zeview::config {

namespace {

// Unit number that CopyToScratch fills from `fileunit`; every later read and the final close use
// this same unit, so it must not clash with `msgunit` or `fileunit`.
constexpr int SCRATCH = 69;  // the comment-free copy of the file

}  // namespace

// Appends components after the NCOMP0 already present. Each block in the file is a dimension pair
// n1 n2 followed by n1*n2 x y z triples, and blocks are read until end of file, a bad header or a
// full table.
void RDSIMPLE(int msgunit, int fileunit, std::span<std::string> CMPNAME, int& NCOMP0,
              std::span<int> KWL, std::span<int> KSTA, std::span<ComponentPoints> XYZ,
              int& status) {
    status = 0;
    // The smallest of the four output spans and MAXCMP, so the slot index c below never passes the
    // end of any span.
    const int room = static_cast<int>(std::min({CMPNAME.size(), KWL.size(), KSTA.size(), XYZ.size(),
                                                static_cast<std::size_t>(MAXCMP)}));
    core::CopyToScratch(fileunit, 0, SCRATCH);

    std::array<int, MAXSTA> keep_sta{};
    std::array<int, MAXWL> keep_wl{};
    int nblock = 0;
    for (;;) {
        int n1 = 0;
        int n2 = 0;
        const int st = core::read(SCRATCH, n1, n2);
        // End of file at a block header is the normal way out; blocks already read are kept.
        if (st == core::IO_EOF) break;
        if (st != core::IO_OK) {
            core::write(msgunit, msg::ERR270_READ);
            break;
        }
        if (n1 < 1 || n2 < 1) {
            core::write(msgunit, msg::ERR270_DIMS);
            break;
        }
        // Checked before any slot is taken, so a full table stops reading without touching earlier
        // components.
        if (NCOMP0 >= room) {
            core::write(msgunit, msg::WRN271);
            break;
        }
        // The slot is claimed before its points are read, so c = NCOMP0-1; a failed read gives it
        // back below. nblock counts from 1 on each call, so the third block read is named "Surface
        // 3".
        ++NCOMP0;
        ++nblock;
        const std::size_t c = static_cast<std::size_t>(NCOMP0 - 1);
        CMPNAME[c] = core::fmt("(a,i3)", "Surface", nblock);
        core::write(msgunit, msg::SIMPLE_SURFACE, "Reading surface- ", CMPNAME[c], n1, n2);
        // Stored counts are clamped to the slot size: when n1 exceeds MAXSTA, KSTA holds MAXSTA.
        KSTA[c] = std::min(n1, MAXSTA);
        KWL[c] = std::min(n2, MAXWL);

        // Rows to keep of a grid too large for a slot: the first, the last and rows
        // spread evenly between; every point is still read, into the slot of its row.
        const bool thin = n1 > MAXSTA || n2 > MAXWL;
        // Both stay 0 when the grid fits, which leaves the keep spans empty; GETKUSE is then never
        // called.
        int msta = 0;
        int mwl = 0;
        if (thin) {
            core::SETKUSE(n1, MAXSTA, msta, keep_sta);
            core::SETKUSE(n2, MAXWL, mwl, keep_wl);
        }
        const std::span<const int> use_sta(keep_sta.data(), static_cast<std::size_t>(msta));
        const std::span<const int> use_wl(keep_wl.data(), static_cast<std::size_t>(mwl));
        ComponentPoints& grid = XYZ[c];
        bool failed = false;
        // Points come station by station: for each station j, all n2 waterline points follow.
        for (int j = 1; j <= n1 && !failed; ++j) {
            const int sj = thin ? core::GETKUSE(j, use_sta) : j;
            for (int k = 1; k <= n2; ++k) {
                const int sk = thin ? core::GETKUSE(k, use_wl) : k;
                float x = 0.0f, y = 0.0f, z = 0.0f;
                // A short or bad point read drops the whole block, not only the missing points.
                if (core::read(SCRATCH, x, y, z) != core::IO_OK) {
                    failed = true;
                    break;
                }
                grid(1, sj, sk) = x;
                grid(2, sj, sk) = y;
                grid(3, sj, sk) = z;
            }
        }
        if (failed) {
            --NCOMP0;
            core::write(msgunit, msg::WRN270);
            break;
        }
        if (thin) core::write(msgunit, msg::WRN272);
    }

    core::close(SCRATCH);
    // Status 1 only when no component exists after the call; if NCOMP0 was already above 0 on
    // entry, status stays 0 even when no block was read.
    if (NCOMP0 == 0) {
        status = 1;
        core::write(msgunit, msg::ERR273);
    }
}

}  // namespace zeview::config
