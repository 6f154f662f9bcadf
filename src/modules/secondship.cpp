// secondship.cpp: the $2NDSHIP: module, a further ship of the run: its input file and how
// the ships are coupled (added mass, dynamic constraint and linkage points).
#include <algorithm>
#include <string>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using detail::read_ended;
using detail::read_failed;

// Reads the block into slot b (0-based); returns the status.
int read_block_secondship(int scratch, int msgunit, int b) {
    // Only the file name is kept per slot b; the added-mass and constraint fields are shared, so
    // each block overwrites them. A block that ends after its name returns 0 and keeps the earlier
    // shared values.
    SECONDSHIP_DATA& d = secondship_data();
    // 1: the file name, the first line that holds text (the echo's label lines come
    // without their comments, as blank lines).
    if (!detail::read_text_line(scratch, d.C2NDSHIPFILE[b])) return 1;

    // 2: added mass option, with its factor for options 1 and 2.
    int ios = core::read(scratch, d.TADD_OPTION);
    if (read_ended(ios)) return 0;
    if (read_failed(ios)) return 2;
    // Options 1 and 2 back up one record and read the type line again, this time with its factor.
    if (d.TADD_OPTION == 1 || d.TADD_OPTION == 2) {
        core::backspace(scratch);
        ios = core::read(scratch, d.TADD_OPTION, d.TADD_FACTOR);
        if (read_ended(ios)) return 0;
        if (read_failed(ios)) return 2;
    }

    // 3: the constraint option, the same in every block, then its linkages.
    const int held = d.CONSTRAINT_OPTION;
    ios = core::read(scratch, d.CONSTRAINT_OPTION);
    if (read_ended(ios)) return 0;
    if (read_failed(ios)) return 3;
    // Once N2NDSHIP exceeds 1, a changed option or option 3 is fatal.
    if (d.N2NDSHIP > 1) {
        if (d.CONSTRAINT_OPTION != held) {
            core::write(msgunit, "(1x,a)", msg::ERR2NDSHIP_SAME);
            return FATAL_DATA;
        }
        if (d.CONSTRAINT_OPTION == 3) {
            core::write(msgunit, "(1x,a,i3,a)", msg::ERR2NDSHIP_OPTION, d.CONSTRAINT_OPTION,
                        msg::ERR2NDSHIP_NSHIP);
            return FATAL_DATA;
        }
    }
    int option = 0;
    // Option 2 reads one point into slot 0. Option 3 reads a count, then one record per linkage.
    // Option 4 reads one linkage per block into slot b. Other options read nothing after the
    // option.
    switch (d.CONSTRAINT_OPTION) {
    case 2:
        core::backspace(scratch);
        d.NCONSTRAINT = 1;
        ios = core::read(scratch, option, std::span<float>(d.CONSTRAINT_POINT[0]));
        break;
    case 3: {
        core::backspace(scratch);
        int n = 0;
        ios = core::read(scratch, option, n);
        if (ios != core::IO_OK) break;
        // A count outside 0..MXCONSTRAINT, such as 10, returns DIMENSION_ERROR before NCONSTRAINT
        // is changed.
        if (n < 0 || n > MXCONSTRAINT) {  // no room for them: nothing of the count is kept
            core::write(msgunit, "(1x,a,i6)", msg::ERR2NDSHIP_LINKAGES, n);
            core::write(msgunit, "(1x,a)", msg::ERR2NDSHIP_LINKAGES_2);
            return DIMENSION_ERROR;
        }
        d.NCONSTRAINT = n;
        // The loop stops at the first read that is not IO_OK, and read_failed below decides the
        // status.
        for (int j = 0; j < n && ios == core::IO_OK; ++j)
            ios = core::read(scratch, std::span<float>(d.CONSTRAINT_POINT[j]), std::span<float>(d.CONSTRAINT_POINT2[j]),
                             std::span<int>(d.CONSTRAINT_MODE[j]));
        break;
    }
    case 4:
        core::backspace(scratch);
        // With three blocks, NCONSTRAINT becomes 3 and linkages 0..2 are each written by their own
        // block.
        d.NCONSTRAINT = std::min(d.N2NDSHIP, MX2NDSHIP);
        ios = core::read(scratch, option, std::span<float>(d.CONSTRAINT_POINT[b]), std::span<float>(d.CONSTRAINT_POINT2[b]),
                        std::span<int>(d.CONSTRAINT_MODE[b]));
        break;
    default:
        break;
    }
    if (read_failed(ios)) return 3;
    return READ_OK;
}

// The status gates the echo the way the read returns it: 1 or a negative value stops after the
// file name, and 2 stops after the added-mass data.
void echo_block(int status, int unit, int i) {
    const SECONDSHIP_DATA& d = secondship_data();
    detail::block_head(unit, "$2NDSHIP:", "!2nd Ship data input module");
    core::write_line(unit, "!2NDSHIP01 C2NDSHIPFILE - file name for 2nd Ship input");
    const std::string& name = d.C2NDSHIPFILE[static_cast<std::size_t>(i - 1)];
    core::write_line(unit, std::string_view(name).substr(0, static_cast<std::size_t>(core::LASTNB(name))));
    if (status != 0 && status < 2) return;
    core::write_line(unit, "!2NDSHIP02 TADD_OPTION - added mass matrix option");
    detail::ints(unit, d.TADD_OPTION);
    if (d.TADD_OPTION == 1 || d.TADD_OPTION == 2) {
        core::write_line(unit, d.TADD_OPTION == 1
                                   ? "!2NDSHIP02 (cont) TADD_FACTOR - added mass matrix factor for 2nd ship"
                                   : "!2NDSHIP02 (cont) TADD_FACTOR - added mass matrix factor for cross-terms");
        detail::reals(unit, d.TADD_FACTOR);
    }
    if (status != 0 && status < 3) return;
    core::write_line(unit, "!2NDSHIP03 CONSTRAINT_OPTION - dynamic constraint option");
    detail::ints(unit, d.CONSTRAINT_OPTION);
    auto linkage = [&](int j) {
        const auto k = static_cast<std::size_t>(j);
        core::write_line(unit, "!2NDSHIP03 (cont) CONSTRAINT_POINT - axle location on 1st ship");
        detail::reals(unit, d.CONSTRAINT_POINT[k]);
        core::write_line(unit, "!2NDSHIP03 (cont) CONSTRAINT_POINT2- axle location on 2nd ship");
        detail::reals(unit, d.CONSTRAINT_POINT2[k]);
        core::write_line(unit, "!2NDSHIP03 (cont) CONSTRAINT_MODE- type of constraint linkage");
        detail::ints(unit, d.CONSTRAINT_MODE[k]);
    };
    switch (d.CONSTRAINT_OPTION) {
    case 2:
        core::write_line(unit, "!2NDSHIP03 (cont) CONSTRAINT_POINT - axle location");
        detail::reals(unit, d.CONSTRAINT_POINT[0]);
        break;
    case 3:
        core::write_line(unit, "!2NDSHIP03 (cont) CONSTRAINT_POINT - number of constraint linkages");
        detail::ints(unit, d.NCONSTRAINT);
        // Clamped so that a stored count outside the arrays never indexes past them.
        for (int j = 0; j < std::clamp(d.NCONSTRAINT, 0, MXCONSTRAINT); ++j) linkage(j);
        break;
    case 4:
        // Option 4 echoes only the linkage that this block filled.
        linkage(i - 1);
        break;
    default:
        break;
    }
}

// The linkage count clamped to 0..MXCONSTRAINT; the scaling and transform loops iterate over this.
int linkages() { return std::clamp(secondship_data().NCONSTRAINT, 0, MXCONSTRAINT); }

}  // namespace

void INIT2NDSHIP() {
    SECONDSHIP_DATA& d = secondship_data();
    d = SECONDSHIP_DATA{};
    // The validation counts the blocks read (multi-ship runs are not simulated).
    config::input_module_links().nblocks_2ndship = &d.N2NDSHIP;
}

void READ2NDSHIP(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    (void)limchk;
    status = READ_OK;
    if (ship > 1) return;
    SECONDSHIP_DATA& d = secondship_data();
    instance = detail::count_block(d.N2NDSHIP, MX2NDSHIP);
    status = read_block_secondship(scratch, msgunit, instance - 1);
}

void ECHO2NDSHIP(int status, int echounit, int ship, int instance) {
    // No limit messages: blocks past the third overwrite the third without a report.
    const detail::Instances blocks{MX2NDSHIP, {}, {}};
    detail::echo_instances(blocks, secondship_data().N2NDSHIP, ship, instance, echounit, msg::WRN_2NDSHIP_SHIP,
                           [&](int i) { echo_block(status, echounit, i); });
}

void CHK2NDSHIP(int msgunit, int& nerr) {
    const SECONDSHIP_DATA& d = secondship_data();
    // Only the option ranges are checked: added mass 0..2 and constraint 0..4.
    if (d.TADD_OPTION < 0 || d.TADD_OPTION > 2) {
        core::write(msgunit, "(1x,a)", msg::ERR2NDSHIP02);
        core::write(msgunit, "(1x,a)", msg::ERR2NDSHIP02_2);
        ++nerr;
    }
    if (d.CONSTRAINT_OPTION < 0 || d.CONSTRAINT_OPTION > 4) {
        core::write(msgunit, "(1x,a)", msg::ERR2NDSHIP03);
        core::write(msgunit, "(1x,a)", msg::ERR2NDSHIP03_2);
        ++nerr;
    }
}

void NDIM2NDSHIP(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "2NDSHIP");
    SECONDSHIP_DATA& d = secondship_data();
    // Both points of each linkage are divided by the length; with L 100, the point (50, 0, -5)
    // becomes (0.5, 0, -0.05).
    for (int j = 0; j < linkages(); ++j)
        for (int i = 0; i < 3; ++i) {
            d.CONSTRAINT_POINT[j][i] /= len;
            d.CONSTRAINT_POINT2[j][i] /= len;
        }
}

void TRN2NDSHIP(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "2NDSHIP");
    SECONDSHIP_DATA& d = secondship_data();
    // Under option 4, linkage j's first point moves with ship j+1 and its second with ship j+2.
    // Otherwise every linkage joins ships 1 and 2.
    const bool chain = d.CONSTRAINT_OPTION == 4;  // linkage j joins ships j and j+1
    for (int j = 0; j < linkages(); ++j) {
        detail::move_point(o, r, t, chain ? j + 1 : 1, d.CONSTRAINT_POINT[j]);
        detail::move_point(o, r, t, chain ? j + 2 : 2, d.CONSTRAINT_POINT2[j]);
    }
}

}  // namespace zeview::modules
