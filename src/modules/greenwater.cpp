// greenwater.cpp: the GREENWATER module, green water on the deck of the first ship.
// Three records have a long form that the reader takes after reading their short form.
#include <algorithm>
#include <span>
#include <string>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/state.hpp"
#include "core/text.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"
#include "modules/options.hpp"

namespace zeview::modules {

// Reads, echoes, checks and scales the green-water-on-deck input for ship 1, kept in the shared
// greenwater_data() record. READGREENWATER fills it record by record and leaves in status either
// the number of the record that failed or a final code. ECHOGREENWATER uses that status to write
// back only the records that were reached. CHKGREENWATER tests the stored values against MAXGWL,
// MAXGWB, MAXPP and the IDYNA option. NDIMGREENWATER divides the lengths by the ship length, and
// TRNGREENWATER moves the output points.
void INITGREENWATER() { core::reset_in_place(greenwater_data()); }

void READGREENWATER(int scratch, int msgunit, int ship, int limchk, int& status) {
    // Blocks for other ships are skipped here and leave status as the caller passed it.
    if (ship > 1) return;
    GREENWATER_DATA& d = greenwater_data();
    // count is the number of blocks read: above 1 the final status becomes GIVEN_TWICE, and the
    // later block's values overwrite the earlier ones.
    d.count += 1;
    // status holds the number of the record being read, so a failed read leaves that record to
    // blame; record 1 is IGRNWTR.
    status = 1;
    if (core::read(scratch, d.IGRNWTR) != core::IO_OK) return;

    // ios: 0 read, -1 an allowed end of the block, > 0 a failure of record `status`.
    int ios = core::IO_OK;
    // Reads record r only while every earlier read succeeded. After a failure or the end of the
    // block, each later call does nothing, so status keeps the number of the first record that did
    // not read.
    auto record = [&](int r, auto&&... v) {
        if (ios != core::IO_OK) return false;
        status = r;
        ios = core::read(scratch, v...);
        return ios == core::IO_OK;
    };
    record(2, d.NLDECK, d.NBDECK);
    // GWINIT 4 or 5 needs the fill level and height limits, so the reader steps back two records
    // and reads the long form of record 3. Its result goes straight to ios, so status stays 3 for
    // that read.
    if (record(3, d.GWINIT, d.GWBCOPT) && (d.GWINIT == 4 || d.GWINIT == 5)) {
        config::BACKSPACEN(2, scratch);
        ios = core::read(scratch, d.GWINIT, d.GWBCOPT, d.GWZFILL, d.GWHMIN, d.GWHMAX);
    }
    // A bulwark (GWBLWKOPT above 0) adds its height and drain to the same record, which is read
    // again from its start after one backspace.
    if (record(4, d.GWBLWKOPT) && d.GWBLWKOPT > 0) {
        core::backspace(scratch);
        ios = core::read(scratch, d.GWBLWKOPT, d.GWBLWKHGT, d.GWBLWKDRN);
    }
    record(5, std::span<int>(d.GWOUT));
    // When output points are requested, record 6 is read again as a list: the count, then one
    // coordinate row per point, then a line naming the output file.
    if (record(6, d.GWNDOUT) && d.GWNDOUT > 0) {
        core::backspace(scratch);
        core::Refs r;
        r.add(d.GWNDOUT);
        // No more than MAX_LIST_READ points are taken. Points past MAXPP all land in row MAXPP-1,
        // so the list is consumed without writing past GWRDOUT. For example, with MAXPP+2 points
        // that last row ends up holding the final point.
        const int n = std::min(d.GWNDOUT, MAX_LIST_READ);
        for (int i = 0; i < n; ++i)
            r.add(std::span<float>(d.GWRDOUT[static_cast<std::size_t>(std::min(i, MAXPP - 1))]));
        ios = core::read_list(scratch, r);
        if (ios == core::IO_EOF) ios = core::IO_ERR;  // the point list is not optional
        if (ios == core::IO_OK) {
            std::string name;
            ios = core::read_line(scratch, name);
            if (ios == core::IO_OK) d.GWFDOUT = text_record(name);
        }
    }
    record(7, d.GWMXWLEL);
    // A failure returns with status naming its record. An end of block (ios -1) falls through to a
    // normal status, so a block may stop after any record and the unread values keep what they
    // held.
    if (ios > 0) return;

    status = d.count > 1 ? GIVEN_TWICE : READ_OK;
    // With limchk set, a point count above MAXPP is reported and cut to MAXPP, and status becomes
    // DIMENSION_ERROR even for a block given twice.
    if (limchk != 0 && d.GWNDOUT > MAXPP) {
        core::write(msgunit, "(a,i5)", msg::ERRGWTR12, d.GWNDOUT);
        core::write(msgunit, "(a,i5)", msg::GWTR_GWNDOUT_RANGE, MAXPP, msg::GWTR_MAXPP);
        d.GWNDOUT = MAXPP;
        status = DIMENSION_ERROR;
    }
}

void ECHOGREENWATER(int status, int echounit, int ship, int instance) {
    const GREENWATER_DATA& d = greenwater_data();
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_GREENWATER_SHIP)) return;
    // Record k is echoed when status is 0 or at least k. For example, status 4 writes records 2 to
    // 4 and stops before GWOUT.
    auto upto = [status](int k) { return status == 0 || status >= k; };
    core::write_line(echounit, "");
    core::write_line(echounit, "$GREENWATER:");
    core::write_line(echounit, "!Green Water on deck calculation input module");
    core::write_line(echounit, "!GWTR01 IGRNWTR - switch for green water on deck calculations");
    core::write(echounit, "(12i6)", d.IGRNWTR);
    // IGRNWTR 12 hands green water to the separate green.ini input; CHKGREENWATER then checks
    // nothing at all.
    if (d.IGRNWTR == 12) {
        core::write_line(echounit, "! NOTE: Greenwater native interface input file (green.ini) will be used");
        core::write_line(echounit, "!       instead of GREENWATER module input");
    }
    if (upto(2)) {
        core::write_line(echounit, "!GWTR02 NLDECK NBDECK - number of longitudinal/beamwise points in deck grid");
        core::write(echounit, "(12i6)", d.NLDECK, d.NBDECK);
    }
    if (upto(3)) {
        core::write_line(echounit, "!GWTR03 GWINIT GWBCOPT - initial and boundary condition option");
        core::write(echounit, "(12i6)", d.GWINIT, d.GWBCOPT);
        // The long form of record 3 is echoed only for the GWINIT values that make the reader take
        // it.
        if (d.GWINIT == 4 || d.GWINIT == 5) {
            core::write_line(echounit, "!GWTR03 (cont) GWZFILL - initial fill level (initial static coords)");
            core::write(echounit, "(4g14.6)", d.GWZFILL);
            core::write_line(echounit, "!GWTR03 (cont) GWHMIN GWHMAX  - minimum and maximum water height");
            core::write(echounit, "(4g14.6)", d.GWHMIN, d.GWHMAX);
        }
    }
    if (upto(4)) {
        core::write_line(echounit, "!GWTR04 GWBLWKOPT - bulwark option");
        core::write(echounit, "(12i6)", d.GWBLWKOPT);
        if (d.GWBLWKOPT > 0) {
            core::write_line(echounit, "!GWTR04 (cont) GWBLWKHGT GWBLWKDRN - bulwark height and drain value");
            core::write(echounit, "(4g14.6)", d.GWBLWKHGT, d.GWBLWKDRN);
        }
    }
    if (upto(5)) {
        core::write_line(echounit, "!GWTR05 GWOUT(15) - flags for optional green water output");
        core::write(echounit, "(4(2x,5i2))", std::span<const int>(d.GWOUT));
    }
    if (upto(6)) {
        core::write_line(echounit, "!GWTR06 GWNDOUT - deck points for water height and pressure output");
        core::write(echounit, "(12i6)", d.GWNDOUT);
        if (d.GWNDOUT > 0) {
            core::write_line(echounit, "!GWTR06 (cont) GWRDOUT(3,GWNDOUT) - point coordinates");
            // Only stored rows are written, at most MAXPP, matching what the reader kept.
            for (int i = 0; i < std::min(d.GWNDOUT, MAXPP); ++i)
                core::write(echounit, "(4g14.6)", std::span<const float>(d.GWRDOUT[static_cast<std::size_t>(i)]));
            core::write_line(echounit, "!GWTR06 (cont) GWFDOUT - file for deck point water height and pressure output");
            core::write_line(echounit, d.GWFDOUT.empty() ? std::string_view(" ") : std::string_view(d.GWFDOUT));
        }
    }
    if (upto(7)) {
        core::write_line(echounit, "!GWTR07 GWMXWLEL - maximum waterline elevation correction for hull pressure");
        core::write(echounit, "(4g14.6)", d.GWMXWLEL);
    }
}

void CHKGREENWATER(int msgunit, int& nerr) {
    const GREENWATER_DATA& d = greenwater_data();
    // With the native input file in use, none of the module's values are checked.
    if (d.IGRNWTR == 12) return;
    auto say = [&](const auto& a, int v, std::string_view b = {}) {
        core::write(msgunit, "(1x,a,i6,a,i6,a)", a, v, b);
    };
    // An IGRNWTR outside -2..4 gives one error and ends the check, so none of the later rules are
    // tested.
    if (d.IGRNWTR < -2 || d.IGRNWTR > 4) {
        say(msg::ERRGWTR01, d.IGRNWTR);
        ++nerr;
        return;
    }
    // -1 and 0 pass with no further checks; -2 and 1 to 4 go on to the rules below.
    if (d.IGRNWTR == -1 || d.IGRNWTR == 0) return;
    const int idyna = options_data().IDYNA;
    // These four IDYNA values are refused whenever a green water option that reaches this point is
    // set.
    if (idyna == -4 || idyna == -3 || idyna == 3 || idyna == 4) {
        say(msg::ERRGRNWTR_IDYNA, idyna);
        ++nerr;
    }
    // -1 is the lowest grid count allowed; an upper limit error also prints MAXGWL (MAXGWB for the
    // beamwise count).
    if (d.NLDECK < -1) {
        say(msg::ERRGWTR03, d.NLDECK, msg::GWTR_IN_MODULE);
        ++nerr;
    } else if (d.NLDECK > MAXGWL) {
        say(msg::ERRGWTR04, d.NLDECK, msg::GWTR_IN_MODULE);
        say(msg::GWTR_MAXGWL, MAXGWL);
        ++nerr;
    }
    if (d.NBDECK < -1) {
        say(msg::ERRGWTR05, d.NBDECK, msg::GWTR_IN_MODULE);
        ++nerr;
    } else if (d.NBDECK > MAXGWB) {
        say(msg::ERRGWTR06, d.NBDECK, msg::GWTR_IN_MODULE);
        say(msg::GWTR_MAXGWB, MAXGWB);
        ++nerr;
    }
    if (d.GWINIT < 0 || d.GWINIT > 5) {
        say(msg::ERRGWTR0Q, d.GWINIT);
        core::write(msgunit, "(1x,a)", msg::GWTR_IN_MODULE_2);
        ++nerr;
    }
    if (d.GWBCOPT < 0 || d.GWBCOPT > 5) {
        say(msg::ERRGWTR07, d.GWBCOPT);
        core::write(msgunit, "(1x,a)", msg::GWTR_IN_MODULE_2);
        ++nerr;
    }
    if (d.GWBLWKOPT < 0 || d.GWBLWKOPT > 2) {
        say(msg::ERRGWTR08, d.GWBLWKOPT);
        ++nerr;
    } else if (d.GWBLWKOPT > 0) {
        // Bulwark height and drain are checked only when a bulwark is on, the same case in which
        // the reader takes them.
        if (d.GWBLWKHGT < 0.0f) {
            core::write(msgunit, "(1x,a,e14.6,a,i6,a)", msg::ERRGWTR09_HGT, d.GWBLWKHGT);
            ++nerr;
        }
        if (d.GWBLWKDRN < 0.0f) {
            core::write(msgunit, "(1x,a,e14.6,a,i6,a)", msg::ERRGWTR09_DRN, d.GWBLWKDRN);
            ++nerr;
        }
    }
    if (d.GWNDOUT < 0 || d.GWNDOUT > MAXPP) {
        core::write(msgunit, "(a,i5)", msg::ERRGWTR12);
        core::write(msgunit, "(a,i5)", msg::GWTR_GWNDOUT_RANGE, MAXPP, msg::GWTR_MAXPP);
        ++nerr;
    }
    if (d.GWNEOUT < 0 || d.GWNEOUT > MAXPP) {
        core::write(msgunit, "(a,i5)", msg::ERRGWTR14);
        core::write(msgunit, "(a,i5)", msg::GWTR_GWNEOUT_RANGE, MAXPP, msg::GWTR_MAXPP);
        ++nerr;
    }
}

void NDIMGREENWATER(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "GWTR");
    GREENWATER_DATA& d = greenwater_data();
    // The fill level, height limits, bulwark height and waterline correction are divided by len;
    // the drain value is left as read.
    for (float* x : {&d.GWZFILL, &d.GWHMIN, &d.GWHMAX, &d.GWBLWKHGT, &d.GWMXWLEL}) *x /= len;
    // The clamp keeps a negative or oversize GWNDOUT from indexing outside GWRDOUT.
    for (int i = 0; i < std::clamp(d.GWNDOUT, 0, MAXPP); ++i)
        for (float& x : d.GWRDOUT[static_cast<std::size_t>(i)]) x /= len;
}

void TRNGREENWATER(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "GWTR");
    GREENWATER_DATA& d = greenwater_data();
    // Only the deck output points are positions, so only they go through TRNPOINT.
    for (int i = 0; i < std::clamp(d.GWNDOUT, 0, MAXPP); ++i) TRNPOINT(d.GWRDOUT[static_cast<std::size_t>(i)], s1, r, s2, 0);
}

}  // namespace zeview::modules
