// tank.cpp: the $TANK: module, the ship's internal tanks: geometry (a component or a box),
// initial fill and fluid density, fill-rate schedule, the holes to other tanks or the sea
// with their size schedules, output flags and the vent/trapped-air option.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

#include "core/fio.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// Turns a 1-based index into a 0-based slot, capped at the table size: at(5, 3) gives min(5, 3) -
// 1 = 2, so indices past the table share its last slot. j must be at least 1.
std::size_t at(int j, int limit) { return static_cast<std::size_t>(std::min(j, limit) - 1); }

// Tanks and holes take memory only when a block reads them.
int tanks() { return detail::held_slots(tank_data().NTANK, tank_data().tank.size(), MXTANK); }
// Loop bound for the fill tables: a negative count gives 0 and one above MXTANKSPEC gives
// MXTANKSPEC.
int fills(const Tank& t) { return std::clamp(t.TANKNFILL, 0, MXTANKSPEC); }
// The hole count may be negative, and then each hole record also carries TANKHOLECD (see
// read_hole), so its size is taken with count_size before it is bounded.
int holes(const Tank& t) { return detail::held_slots(detail::count_size(t.TANKNHOLE), t.hole.size(), MXTANKHOLE); }
const Tank& tank_at(int k) { return detail::slot_or_fresh(tank_data().tank, k, MXTANK); }
const TankHole& hole_at(const Tank& t, int k) { return detail::slot_or_fresh(t.hole, k, MXTANKHOLE); }

// A geometry component may shape a tank: 6 or 11 to 99.
bool component(int cmp) { return cmp == 6 || (cmp >= 11 && cmp <= 99); }

// Reads `n` records with `one` (record j, 1-based); a list that ends early leaves the count
// at the records begun, so no count stands above what its block held.
int records(int& n, const std::function<int(int)>& one) {
    // The sign of n is only a flag; wanted is the size that count_size takes from it, and the sign
    // survives a cut below.
    const int wanted = detail::count_size(n);
    for (int j = 1; j <= wanted; ++j) {
        const int ios = one(j);
        if (ios == core::IO_OK) continue;
        // Example: n = -4 with record 2 failing leaves n = -2 and returns the failing status;
        // records already read stay in their slots.
        n = n < 0 ? -j : j;
        return ios;
    }
    return core::IO_OK;
}

int read_hole(detail::ListStream& in, int nhole, TankHole& h) {
    int ios = in.get(h.TANKHOLECONNECT);
    // Each later get runs only while every earlier one succeeded, so ios ends as the first failing
    // status and nothing after it is consumed.
    for (float& x : h.TANKHOLECNT)
        if (ios == core::IO_OK) ios = in.get(x);
    for (float& x : h.TANKHOLEHW)
        if (ios == core::IO_OK) ios = in.get(x);
    // The drag coefficient is present only when the tank's hole count was given negative.
    if (ios == core::IO_OK && nhole < 0) ios = in.get(h.TANKHOLECD);
    if (ios == core::IO_OK) ios = in.get(h.TANKHOLENSCHED);
    if (ios != core::IO_OK) return ios;
    // Schedule pairs are step then size; pairs past MXTANKSPEC all land in the last slot through
    // at.
    return records(h.TANKHOLENSCHED, [&](int j) {
        const std::size_t p = at(j, MXTANKSPEC);
        const int st = in.get(h.TANKHOLESCHEDSTEP[p]);
        return st != core::IO_OK ? st : in.get(h.TANKHOLESCHEDSIZE[p]);
    });
}

// A data set that is optional: its end before a value gives 0, else the set's number.
int optional_set(int ios, int set) { return ios == core::IO_OK || detail::read_ended(ios) ? 0 : set; }

// Returns 0 when every record was read, else the number of the data set that failed. Set 1 is
// required, so any failure there gives 1; for sets 2 to 7 an end of data before the set's first
// value gives 0 and leaves the later fields as they were.
int read_plain_tank(int scratch, Tank& t) {
    {
        // Each braced block reads one record through its own ListStream; sets 2, 3 and 6 are read
        // with core::read instead.
        detail::ListStream in(scratch);
        int ios = in.get(t.TANKCMP);
        // A box centre and its three dimensions follow only for TANKCMP 0; a component index needs
        // nothing more.
        if (ios == core::IO_OK && t.TANKCMP == 0)
            for (float* x : {&t.TANKCNT0[0], &t.TANKCNT0[1], &t.TANKCNT0[2], &t.TANKDIM[0], &t.TANKDIM[1], &t.TANKDIM[2]})
                if (ios == core::IO_OK) ios = in.get(*x);
        if (ios != core::IO_OK) return 1;
    }
    int ios = core::read(scratch, t.TANKVOL0);
    if (ios != core::IO_OK) return optional_set(ios, 2);
    ios = core::read(scratch, t.TANKDENS);
    if (ios != core::IO_OK) return optional_set(ios, 3);
    {
        detail::ListStream in(scratch);
        ios = in.get(t.TANKNFILL);
        if (ios != core::IO_OK) return optional_set(ios, 4);
        // Pairs are read only for a positive count, and a negative count stays as read for
        // limits_after_read and check_tank to report. Once the count is given, even an end of data
        // inside the schedule gives 4.
        if (t.TANKNFILL > 0 && records(t.TANKNFILL, [&](int j) {
                const std::size_t p = at(j, MXTANKSPEC);
                const int st = in.get(t.TANKFILLSTEP[p]);
                return st != core::IO_OK ? st : in.get(t.TANKFILLRATE[p]);
            }) != core::IO_OK)
            return 4;
    }
    {
        detail::ListStream in(scratch);
        ios = in.get(t.TANKNHOLE);
        if (ios != core::IO_OK) return optional_set(ios, 5);
        // The sign, which decides whether each hole carries TANKHOLECD, is fixed here before
        // records can rewrite TANKNHOLE on a failure.
        const int nhole = t.TANKNHOLE;
        auto hole = [&](int k) { return read_hole(in, nhole, detail::grown_slot(t.hole, k, MXTANKHOLE)); };
        if (records(t.TANKNHOLE, hole) != core::IO_OK) return 5;
    }
    // One record fills the whole TANKOUT array.
    ios = core::read(scratch, std::span<int>(t.TANKOUT));
    if (ios != core::IO_OK) return optional_set(ios, 6);
    detail::ListStream in(scratch);
    ios = in.get(t.TANKVENTOPT);
    // TANKPATM is read only for vent option 1, the trapped-air model.
    if (ios == core::IO_OK && t.TANKVENTOPT == 1) ios = in.get(t.TANKPATM);
    // Both a complete read and an end of data at this point give 0.
    return optional_set(ios, 7);
}

// A message of the read: one line for each text, with its number as I5.
void read_message(int msgunit, std::pair<core::ErrorText, int> head,
                  std::initializer_list<std::pair<std::string_view, int>> rest = {}) {
    core::write(msgunit, "(a,i5)", head.first, head.second);
    for (const auto& [text, n] : rest) core::write(msgunit, "(a,i5)", text, n);
}

void fill_count_message(int msgunit, int i, int n) {
    read_message(msgunit, {msg::ERRTANK05, i}, {{msg::INVALID, n}, {msg::ERRTANK05_2, MXTANKSPEC}});
    core::write_line(msgunit, msg::ERRTANK05_3);
}

void hole_count_message(int msgunit, int i, int n) {
    read_message(msgunit, {msg::ERRTANK11, i}, {{msg::INVALID, n}, {msg::ERRTANK11_2, MXTANKHOLE}});
    core::write_line(msgunit, msg::ERRTANK11_3);
}

// With the overflow flag set the counts are brought into the table after the read.
void limits_after_read(int msgunit, int n, int& status) {
    TANK_DATA& d = tank_data();
    // An overflowing count is cut to the table size, and the whole read is marked DIMENSION_ERROR
    // in place of the read status.
    if (d.NTANK > MXTANK) {
        d.NTANK = MXTANK;
        read_message(msgunit, {msg::ERRTANK06, MXTANK});
        core::write_line(msgunit, msg::ERRTANK06_2);
        status = DIMENSION_ERROR;
    }
    Tank& t = detail::grown_slot(d.tank, n, MXTANK);
    if (t.TANKNFILL < 0 || t.TANKNFILL > MXTANKSPEC) {
        fill_count_message(msgunit, n, t.TANKNFILL);
        // A negative count becomes 0 and an excessive one becomes MXTANKSPEC; for example -3 gives
        // 0.
        t.TANKNFILL = t.TANKNFILL < 0 ? 0 : MXTANKSPEC;
        status = DIMENSION_ERROR;
    }
    if (detail::count_size(t.TANKNHOLE) > MXTANKHOLE) {
        hole_count_message(msgunit, n, t.TANKNHOLE);
        // The hole count is cut to MXTANKHOLE but keeps its sign, so holes still carry a drag
        // coefficient: -(MXTANKHOLE + 2) becomes -MXTANKHOLE.
        t.TANKNHOLE = t.TANKNHOLE < 0 ? -MXTANKHOLE : MXTANKHOLE;
        status = DIMENSION_ERROR;
    }
}

// Writes n step/value pairs, one per line; an n above MXTANKSPEC repeats the last stored pair
// through at.
void pair_lines(int unit, std::span<const int> step, std::span<const float> value, int n) {
    for (int j = 1; j <= n; ++j) core::write(unit, "(i6,g14.6)", step[at(j, MXTANKSPEC)], value[at(j, MXTANKSPEC)]);
}

// Writes the fields in the same order and under the same conditions that read_hole reads them,
// with the drag coefficient only for a negative hole count.
void write_hole(int unit, int nhole, const TankHole& h) {
    core::write_line(unit, "!TANK05 (cont) TANKHOLECONNECT - tank to which hole connects (0 for outside)");
    detail::ints(unit, h.TANKHOLECONNECT);
    detail::labelled(unit, "!TANK05 (cont) TANKHOLECNT - center of tank hole", h.TANKHOLECNT);
    detail::labelled(unit, "!TANK05 (cont) TANKHOLEHEIGHT TANKHOLEWIDTH - dimension of tank hole", h.TANKHOLEHW);
    if (nhole < 0) detail::labelled(unit, "!TANK05 (cont) TANKHOLECD - tank hole drag coefficient", h.TANKHOLECD);
    core::write_line(unit, "!TANK05 (cont) TANKHOLENSCHED - # of hole size schedule specifications");
    detail::ints(unit, h.TANKHOLENSCHED);
    if (h.TANKHOLENSCHED <= 0) return;
    core::write_line(unit, "!TANK05 (cont) TANKHOLESCHEDSTEP TANKHOLESCHEDSIZE - tank hole size schedule");
    pair_lines(unit, h.TANKHOLESCHEDSTEP, h.TANKHOLESCHEDSIZE, h.TANKHOLENSCHED);
}

void write_plain_tank(int status, int unit, int k) {
    const TANK_DATA& d = tank_data();
    const Tank& t = tank_at(k);
    // upto(set) holds for a full read (status 0), or while set is at or before the failing set:
    // status 4 writes sets 1 to 4 and stops before TANK05.
    auto upto = [&](int set) { return status == 0 || status >= set; };
    // The entry number shown is NTANK while the count is past MXTANK, and k otherwise.
    detail::block_head(unit, "$TANK:", "!Internal tank input module entry ", d.NTANK > MXTANK ? d.NTANK : k);
    core::write_line(unit, "!TANK01 TANKCMP - Component index for tank geometry");
    detail::ints(unit, t.TANKCMP);
    if (t.TANKCMP == 0) {
        detail::labelled(unit, "!TANK01 (cont) TANKCNT0 - Tank center", t.TANKCNT0);
        detail::labelled(unit, "!TANK01 (cont) TANKLENGTH TANKWIDTH TANKDEPTH - Tank dimensions", t.TANKDIM);
    }
    if (!upto(2)) return;
    detail::labelled(unit, "!TANK02 TANKVOL0 - Initial tank fill volume", t.TANKVOL0);
    if (!upto(3)) return;
    detail::labelled(unit, "!TANK03 TANKDENS - density of tank fluid", t.TANKDENS);
    if (!upto(4)) return;
    core::write_line(unit, "!TANK04 TANKNFILL - # of tank fill rate specifications");
    detail::ints(unit, t.TANKNFILL);
    if (t.TANKNFILL > 0) {
        core::write_line(unit, "!TANK04 (cont) TANKFILLSTEP TANKFILLRATE - tank fill rate schedule");
        pair_lines(unit, t.TANKFILLSTEP, t.TANKFILLRATE, t.TANKNFILL);
        if (t.TANKNFILL > MXTANKSPEC) core::write_line(unit, msg::WRN359_SPEC);
    }
    if (!upto(5)) return;
    core::write_line(unit, "!TANK05 TANKNHOLE - # of tank holes");
    detail::ints(unit, t.TANKNHOLE);
    // Every hole the count names is written, even when the count passes the table; a warning then
    // follows.
    for (int h = 1; h <= detail::count_size(t.TANKNHOLE); ++h) write_hole(unit, t.TANKNHOLE, hole_at(t, h));
    if (detail::count_size(t.TANKNHOLE) > MXTANKHOLE) core::write_line(unit, msg::WRN359_HOLE);
    if (!upto(6)) return;
    core::write_line(unit, "!TANK06 TANKOUT - tank output flags");
    detail::ints(unit, std::span<const int>(t.TANKOUT));
    if (!upto(7)) return;
    core::write_line(unit, "!TANK07 TANKVENTOPT - vent/trapped air option");
    detail::ints(unit, t.TANKVENTOPT);
    if (t.TANKVENTOPT == 1)
        detail::labelled(unit, "!TANK07 (cont) TANKPATM - atmospheric pressure for trapped air model", t.TANKPATM);
}

// The table limit and the overflow messages, handed to echo_instances for the tank echo.
const detail::Instances PLAIN_TANKS{MXTANK, msg::ERRTANK06, msg::ERRTANK06_2};

void check_tank(int msgunit, int i, int& nerr) {
    const TANK_DATA& d = tank_data();
    const Tank& t = tank_at(i);
    // counted writes a message with the tank number and counts one error.
    auto counted = [&](const auto& text, int a) {
        core::write(msgunit, "(1x,a,i6)", text, a);
        ++nerr;
    };
    auto line = [&](std::string_view text) { core::write(msgunit, "(1x,a)", text); };
    // The test !(x > 0) catches zero, negative and NaN dimensions alike. Only box tanks, those
    // with TANKCMP 0, have dimensions.
    if (t.TANKCMP == 0 && std::any_of(t.TANKDIM.begin(), t.TANKDIM.end(), [](float x) { return !(x > 0.0f); })) {
        counted(msg::ERRTANK09, i);
        const std::string_view which[] = {msg::ERRTANK09_L, msg::ERRTANK09_W, msg::ERRTANK09_D};
        for (std::size_t a = 0; a < 3; ++a)
            if (!(t.TANKDIM[a] > 0.0f)) line(which[a]);
    }
    if (t.TANKCMP != 0 && !component(t.TANKCMP)) {
        core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRTANK01, i, msg::ERRTANK01_2, t.TANKCMP);
        line(msg::ERRTANK01_3);
        ++nerr;
    }
    // Each earlier tank on the same component is reported from the later one, so a shared pair
    // shows once: tanks 2 and 5 both on component 17 give one message, at i = 5, naming 2.
    if (component(t.TANKCMP))
        for (int j = 1; j < i; ++j) {
            if (tank_at(j).TANKCMP != t.TANKCMP) continue;
            core::write(msgunit, "(1x,a,i6,a,i6,a)", msg::ERRTANK02, j, msg::ERRTANK02_2, i, msg::ERRTANK02_3);
            ++nerr;
        }
    if (t.TANKVOL0 < 0.0f) {
        counted(msg::ERRTANK03, i);
        line(msg::ERRTANK03_2);
    }
    // Written as !(> 0) so that a NaN density fails too.
    if (!(t.TANKDENS > 0.0f)) {
        counted(msg::ERRTANK04, i);
        line(msg::ERRTANK04_2);
    }
    if (t.TANKNFILL < 0 || t.TANKNFILL > MXTANKSPEC) {
        core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRTANK05, i, msg::INVALID, t.TANKNFILL);
        core::write(msgunit, "(1x,a,i6,a)", msg::ERRTANK05_2, MXTANKSPEC, msg::ERRTANK05_3);
        ++nerr;
    }
    if (detail::count_size(t.TANKNHOLE) > MXTANKHOLE) hole_count_message(msgunit, i, t.TANKNHOLE);  // not counted
    for (int k = 1; k <= holes(t); ++k) {
        const TankHole& h = hole_at(t, k);
        const int c = h.TANKHOLECONNECT;
        // A hole connects either to the outside (0) or to another existing tank. A negative
        // target, the tank itself or a target past NTANK is an error, each with its own second
        // line.
        if (c < 0 || c == i || c > d.NTANK) {
            core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRTANK12, k, msg::OF_TANK, i);
            core::write_line(msgunit, c < 0 ? msg::ERRTANK12_NEG : c == i ? msg::ERRTANK12_SELF : msg::ERRTANK12_MAX);
            ++nerr;
        }
        if (h.TANKHOLEHW[0] == 0.0f || !(h.TANKHOLEHW[1] > 0.0f))  // not counted
            core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRTANK13, k, msg::OF_TANK, i);
    }
    // Only 0 and 1 are vent options.
    if (t.TANKVENTOPT != 0 && t.TANKVENTOPT != 1) {
        core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRTANK14, i, msg::INVALID, t.TANKVENTOPT);
        ++nerr;
    }
}

}  // namespace

void INITTANK() {
    for (Tank& t : tank_data().tank) {  // a box's centre and dimensions stay, in the slots read
        const Vec3 centre = t.TANKCNT0, dims = t.TANKDIM;
        t = Tank{};  // made anew: the memory of its holes goes back
        t.TANKCNT0 = centre;
        t.TANKDIM = dims;
    }
    // The next block is counted from zero again.
    tank_data().NTANK = 0;
}

void READTANK(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    // Only ship 1 is read; other ships leave the status READ_OK and store nothing.
    if (ship > 1) return;
    TANK_DATA& d = tank_data();
    // The block's slot number comes from count_block, and the tank is read straight into that
    // slot.
    instance = detail::count_block(d.NTANK, MXTANK);
    status = read_plain_tank(scratch, detail::grown_slot(d.tank, instance, MXTANK));
    // Limits are applied only with limchk, and they may replace the read status with
    // DIMENSION_ERROR.
    if (limchk != 0) limits_after_read(msgunit, instance, status);
}

void ECHOTANK(int status, int echounit, int ship, int instance) {
    detail::echo_instances(PLAIN_TANKS, tank_data().NTANK, ship, instance, echounit, msg::WRN_TANK_SHIP,
                           [&](int k) { write_plain_tank(status, echounit, k); });
}

void CHKTANK(int msgunit, int& nerr) {
    const TANK_DATA& d = tank_data();
    // With no tanks nothing is checked, not even the dynamics option.
    if (d.NTANK <= 0) return;
    const int idyna = options_data().IDYNA;
    if (detail::idyna_refused(idyna)) {
        detail::check_line(msgunit, msg::ERRTANK_IDYNA, idyna);
        ++nerr;
    }
    // Every held tank is checked, and each one adds its errors to nerr.
    for (int i = 1; i <= tanks(); ++i) check_tank(msgunit, i, nerr);
}

void NDIMTANK(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "TANK");
    // Scales are L for lengths, V = L^3 for volumes, Q = L^2 sqrt(gL) for flow rates and P = rho g
    // L for pressures. With L = 2 and g = 9.81, V = 8 and Q = 8 sqrt(4.905) ≈ 17.7.
    const double L = len, V = L * L * L, Q = V * std::sqrt(static_cast<double>(grav) / L),
                 P = static_cast<double>(rho) * grav * L;
    auto scale = [](float& x, double by) { x = static_cast<float>(x / by); };
    for (int i = 1; i <= tanks(); ++i) {
        Tank& t = tank_data().tank[at(i, MXTANK)];
        // Only a box tank has its own centre and size; hole centres and hole sizes are scaled as
        // lengths for every tank.
        if (t.TANKCMP == 0) {
            for (float& x : t.TANKCNT0) scale(x, L);
            for (float& x : t.TANKDIM) scale(x, L);
        }
        scale(t.TANKVOL0, V);
        scale(t.TANKDENS, rho);
        for (int j = 0; j < fills(t); ++j) scale(t.TANKFILLRATE[static_cast<std::size_t>(j)], Q);
        for (int k = 1; k <= holes(t); ++k) {
            TankHole& h = t.hole[at(k, MXTANKHOLE)];
            for (float& x : h.TANKHOLECNT) scale(x, L);
            for (float& x : h.TANKHOLEHW) scale(x, L);
        }
        scale(t.TANKPATM, P);
        // A single pass of adjacent swaps, with each rate moving along with its step, carries the
        // largest step to the end: steps 30, 10, 20 become 10, 20, 30.
        for (std::size_t j = 0; j + 1 < static_cast<std::size_t>(fills(t)); ++j) {  // one pass only
            if (t.TANKFILLSTEP[j] <= t.TANKFILLSTEP[j + 1]) continue;
            std::swap(t.TANKFILLSTEP[j], t.TANKFILLSTEP[j + 1]);
            std::swap(t.TANKFILLRATE[j], t.TANKFILLRATE[j + 1]);
        }
    }
}

void TRNTANK(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "TANK");
    for (int i = 1; i <= tanks(); ++i) {
        Tank& k = tank_data().tank[at(i, MXTANK)];
        // The box centre moves only for TANKCMP 0; each hole centre moves for every tank.
        if (k.TANKCMP == 0) detail::move_point(o, r, t, 1, k.TANKCNT0);
        for (int h = 1; h <= holes(k); ++h) detail::move_point(o, r, t, 1, k.hole[at(h, MXTANKHOLE)].TANKHOLECNT);
    }
}

}  // namespace zeview::modules
