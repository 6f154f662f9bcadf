// lbody_loads.cpp: the LBODY_LOADS module, lifting bodies of ship 1: a reference point,
// its geometry components, fin or force entries, mass data and options.
#include <algorithm>
#include <span>
#include <string_view>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// A count and its list in one statement; entries past the table land in its last slot.
int read_list_record(int scratch, int& count, std::array<int, MXNLBDY>& list) {
    // peek_list fills count first, so the record can then be read whole with exactly count entry
    // targets after the count; if the peek fails its result is returned and nothing else is read.
    const int ios = peek_list(scratch, core::Refs(count));
    if (ios != core::IO_OK) return ios;
    core::Refs r;
    r.add(count);
    // At most MAX_LIST_READ entries are read. With count = MXNLBDY + 2, the last three targets are
    // all the last slot, which ends with the record's last value.
    for (int i = 0; i < std::clamp(count, 0, MAX_LIST_READ); ++i) r.add(list[static_cast<std::size_t>(std::min(i, MXNLBDY - 1))]);
    return core::read_list(scratch, r);
}

// Entries held for a count: none for a negative count, at most MXNLBDY for a large one.
int stored_entries(int n) { return std::clamp(n, 0, MXNLBDY); }

}  // namespace

void INITLBODY_LOADS() { core::reset_in_place(lbody_loads_data()); }

// Only ship 1 is read. The counter rises with each block, but blocks past MXLBDY all write into
// the last body, so instance never exceeds MXLBDY.
void READLBODY_LOADS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    if (ship > 1) return;
    LBODY_LOADS_DATA& d = lbody_loads_data();
    d.count += 1;
    const int k = std::min(d.count, MXLBDY);
    instance = k;
    LiftingBody& b = d.body[static_cast<std::size_t>(k - 1)];
    int ios = core::IO_OK;
    // Reads record r only while every earlier record succeeded, setting status to r first, so
    // after a failure status names the failed record and nothing later is read.
    auto record = [&](int r, auto&& read) {
        if (ios != core::IO_OK) return;
        status = r;
        ios = read();
    };
    record(1, [&] { return core::read_list(scratch, core::Refs(std::span<float>(b.R0LBDY))); });
    record(2, [&] { return read_list_record(scratch, b.NCLBDY, b.KCLBDY); });
    record(3, [&] { return read_list_record(scratch, b.NFLBDY, b.KFLBDY); });
    record(4, [&] {
        int io = core::read(scratch, b.NMLBDY);
        if (io != core::IO_OK) return io;
        // NMLBDY is read alone to pick the record's form, then the record is stepped back and read
        // whole: a list for 1 or more, mass, centre and inertias for -1, otherwise the count
        // alone.
        core::backspace(scratch);
        if (b.NMLBDY >= 1) return read_list_record(scratch, b.NMLBDY, b.KMLBDY);
        if (b.NMLBDY == -1)
            return core::read(scratch, b.NMLBDY, b.MASSLBDY, std::span<float>(b.RMASSLBDY_CENTRE),
                              std::span<float>(b.RMASSLBDY_INERTIA));
        return core::read(scratch, b.NMLBDY);
    });
    record(5, [&] { return core::read_list(scratch, core::Refs(std::span<int>(b.LBDY_OPTS))); });
    // A final result not above 0 counts as a complete read; a positive one leaves status at the
    // record that failed.
    if (ios <= 0) status = READ_OK;

    // With limchk 0 over-long counts are kept as read, and ECHOLBODY_LOADS then adds a warning
    // line after their list.
    if (limchk == 0) return;
    // A list longer than its table keeps the table's entries, the last holding the last value.
    auto limit = [&](int& n, const auto& text) {
        // E.g. NCLBDY = MXNLBDY + 3 is reported with the body's number, cut to MXNLBDY, and status
        // becomes DIMENSION_ERROR; this runs even after a failed read.
        if (n <= MXNLBDY) return;
        core::write(msgunit, "(1x,a,i5)", text, n);
        core::write(msgunit, "(a,i5)", msg::LBODY_FOR_MODULE, k);
        core::write(msgunit, "(1x,a,i5,a)", msg::LBODY_ONLY, MXNLBDY, msg::DAMPING_ALLOWED);
        n = MXNLBDY;
        status = DIMENSION_ERROR;
    };
    limit(b.NCLBDY, msg::ERRLBODY01_NCLBDY);
    limit(b.NFLBDY, msg::ERRLBODY01_NFLBDY);
    limit(b.NMLBDY, msg::ERRLBODY01_NMLBDY);
}

void ECHOLBODY_LOADS(int status, int echounit, int ship, int instance) {
    const LBODY_LOADS_DATA& d = lbody_loads_data();
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_LBODY_SHIP)) return;
    const int u = echounit;
    // A positive instance is clamped into 1..MXLBDY and echoes that body alone; 0 echoes every
    // stored body.
    const int first = instance == 0 ? 1 : std::clamp(instance, 1, MXLBDY);
    const int last = instance == 0 ? d.stored() : first;
    auto upto = [status](int r) { return status == 0 || status >= r; };
    auto list = [u](std::string_view count_tag, std::string_view list_tag, int n, const std::array<int, MXNLBDY>& v) {
        core::write_line(u, count_tag);
        core::write(u, "(12i6)", n);
        core::write_line(u, list_tag);
        // A count below 1 writes an empty list line; otherwise only the stored entries are
        // written, and a count still above MXNLBDY adds the WRN359 line.
        if (n < 1)
            core::write_line(u, "");
        else
            core::write(u, "(12i6)", std::span<const int>(v).first(static_cast<std::size_t>(stored_entries(n))));
        if (n > MXNLBDY) core::write_line(u, msg::WRN359);
    };
    for (int k = first; k <= last; ++k) {
        const LiftingBody& b = d.body[static_cast<std::size_t>(k - 1)];
        core::write_line(u, "");
        core::write_line(u, "$LBODY_LOADS:");
        core::write(u, "(a,i5)", "!Lifting body loads calculation module", k);
        if (status < 0) continue;
        if (upto(1)) {
            core::write_line(u, "!LBODY_LOADS01 R0LBDY - reference point for forces, moments, motion");
            core::write(u, "(4g14.6)", std::span<const float>(b.R0LBDY));
        }
        if (upto(2))
            list("!LBODY_LOADS02 NCLBDY - Number of input geometry components for lifting body",
                 "!LBODY_LOADS02 (cont) KCLBDY - Indices of input geometry components", b.NCLBDY, b.KCLBDY);
        if (upto(3))
            list("!LBODY_LOADS03 NFLBDY - Number of FIN or external force entries for lifting body",
                 "!LBODY_LOADS03 (cont) KFLBDY - Indices of FIN or external force entries", b.NFLBDY, b.KFLBDY);
        if (upto(4)) {
            if (b.NMLBDY >= 1) {
                list("!LBODY_LOADS04 NMLBDY - Number of weight station (AMS) entries for lifting body",
                     "!LBODY_LOADS04 (cont) KMLBDY - Indices of weight station (AMS) entries", b.NMLBDY, b.KMLBDY);
            } else {
                core::write_line(u, "!LBODY_LOADS04 NMLBDY - Number of weight station (AMS) entries for lifting body");
                core::write(u, "(12i6)", b.NMLBDY);
                if (b.NMLBDY == -1) {
                    core::write_line(u, "!LBODY_LOADS04 (cont) MASSLBDY - mass of lifting body");
                    core::write(u, "(4g14.6)", b.MASSLBDY);
                    core::write_line(u, "!LBODY_LOADS04 (cont) RMASSLBDY - mass center of lifting body");
                    core::write(u, "(4g14.6)", std::span<const float>(b.RMASSLBDY_CENTRE));
                    core::write_line(u, "!LBODY_LOADS04 (cont) RMASSLBDY - mass moments of inertia of lifting body");
                    core::write(u, "(4g14.6)", std::span<const float>(b.RMASSLBDY_INERTIA));
                }
            }
        }
        if (upto(5)) {
            core::write_line(u, "!LBODY_LOADS05 LBDY_OPTS - Misc. lifting body loads calculation options");
            core::write(u, "(12i6)", std::span<const int>(b.LBDY_OPTS));
        }
    }
}

void CHKLBODY_LOADS(int msgunit, int& nerr) {
    const LBODY_LOADS_DATA& d = lbody_loads_data();
    // Each stored body is checked on its own; every message ends with the body's number, and each
    // fault adds one to nerr.
    for (int k = 1; k <= d.stored(); ++k) {
        const LiftingBody& b = d.body[static_cast<std::size_t>(k - 1)];
        auto text = [&](const auto& t) { core::write(msgunit, "(a)", t); };
        auto value = [&](const auto& t, int v) { core::write(msgunit, "(a,i5)", t, v); };
        auto module_line = [&] { value(msg::LBODY_FOR_MODULE, k); };
        struct ListRule {
            int n, lowest;
            const std::array<int, MXNLBDY>& v;
            core::ErrorText negative, too_many;
            std::string_view count_line;
            core::ErrorText invalid, duplicate;
        };
        // Component and fin counts must be 0 or more; the mass count may also be -1, the form that
        // reads mass data instead of a list.
        const ListRule rules[] = {
            {b.NCLBDY, 0, b.KCLBDY, msg::ERRLBODY02_COMP, msg::ERRLBODY01_COMP, msg::LBODY_NCLBDY, msg::ERRLBODY04,
             msg::ERRLBODY03_COMP},
            {b.NFLBDY, 0, b.KFLBDY, msg::ERRLBODY02_FIN, msg::ERRLBODY01_FIN, msg::LBODY_NFLBDY, msg::ERRLBODY05,
             msg::ERRLBODY03_FIN},
            {b.NMLBDY, -1, b.KMLBDY, msg::ERRLBODY02_MASS, msg::ERRLBODY01_MASS, msg::LBODY_NMLBDY, msg::ERRLBODY06,
             msg::ERRLBODY03_MASS},
        };
        for (const ListRule& r : rules) {
            if (r.n < r.lowest) {
                text(r.negative);
                value(r.count_line, r.n);
                module_line();
                text(msg::LBODY_NOT_NEGATIVE);
                ++nerr;
            } else if (r.n > MXNLBDY) {
                text(r.too_many);
                value(r.count_line, r.n);
                module_line();
                value(msg::LBODY_MXNLBDY, MXNLBDY);
                ++nerr;
            }
            // Mass indices must be 1 or more, while component and fin indices only must not be 0;
            // a mass count of -1 clamps to 0, so no entries are checked.
            const bool masses = r.lowest == -1;
            for (int i = 0; i < std::clamp(r.n, 0, MXNLBDY); ++i) {
                const int c = r.v[static_cast<std::size_t>(i)];
                if (masses ? c < 1 : c == 0) {
                    value(r.invalid, c);
                    module_line();
                    ++nerr;
                }
                // Each earlier equal entry is its own error: a value given three times counts 1 +
                // 2 = 3 duplicates.
                for (int j = 0; j < i; ++j)
                    if (r.v[static_cast<std::size_t>(j)] == c) {
                        value(r.duplicate, c);
                        module_line();
                        ++nerr;
                    }
            }
        }
        // LBDY_OPTS entries 2, 3 and 5 (o[1], o[2], o[4]) are range-checked; entry 3 set to 2 also
        // needs weight-station data, so NMLBDY = 0 is then an error.
        const auto& o = b.LBDY_OPTS;
        if (o[1] < 0 || o[1] > 1) {
            value(msg::ERRLBODY11_2, o[1]);
            module_line();
            ++nerr;
        }
        if (o[2] < 0 || o[2] > 2) {
            value(msg::ERRLBODY11_3, o[2]);
            module_line();
            ++nerr;
        } else if (o[2] == 2 && b.NMLBDY == 0) {
            value(msg::ERRLBODY11_3, o[2]);
            module_line();
            text(msg::LBODY_MASS_CENTRE);
            ++nerr;
        }
        if (o[4] < 0 || o[4] > 2) {
            value(msg::ERRLBODY11_5, o[4]);
            module_line();
            ++nerr;
        }
    }
}

void NDIMLBODY_LOADS(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "LBDY");
    LBODY_LOADS_DATA& d = lbody_loads_data();
    // Positions divide by L, mass by rho L^3 and inertias by rho L^5; e.g. rho = 1025 and L = 100
    // turn a mass of 2.05e6 into 2.05e6 / 1.025e9 = 0.002.
    const float l3 = len * len * len;
    for (int k = 0; k < d.stored(); ++k) {
        LiftingBody& b = d.body[static_cast<std::size_t>(k)];
        for (float& x : b.R0LBDY) x /= len;
        for (float& x : b.RMASSLBDY_CENTRE) x /= len;
        b.MASSLBDY /= rho * l3;
        for (float& x : b.RMASSLBDY_INERTIA) x /= rho * l3 * len * len;
    }
}

void TRNLBODY_LOADS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "LBDY");
    LBODY_LOADS_DATA& d = lbody_loads_data();
    for (int k = 0; k < d.stored(); ++k) {
        LiftingBody& b = d.body[static_cast<std::size_t>(k)];
        // Only the reference point and mass centre move to ship axes; inertias and index lists
        // stay as they are.
        TRNPOINT(b.R0LBDY, s1, r, s2, 0);
        TRNPOINT(b.RMASSLBDY_CENTRE, s1, r, s2, 0);
    }
}

void SHFTLBODY_LOADS(const std::array<float, 3>& shift) {
    LBODY_LOADS_DATA& d = lbody_loads_data();
    for (int k = 0; k < d.stored(); ++k) {
        LiftingBody& b = d.body[static_cast<std::size_t>(k)];
        // Only the first three coordinates of each point are shifted, for every stored body.
        for (int i = 0; i < 3; ++i) {
            b.R0LBDY[i] -= shift[i];
            b.RMASSLBDY_CENTRE[i] -= shift[i];
        }
    }
}

// For n components, rewrites each stored body's component list: negative indices are turned
// positive and positive ones may add an entry from mirror.
void RFLCTLBODY_LOADS(int msgunit, int n, std::span<const int> mirror, int& ierr) {
    LBODY_LOADS_DATA& d = lbody_loads_data();
    for (int k = 1; k <= d.stored(); ++k) {
        LiftingBody& b = d.body[static_cast<std::size_t>(k - 1)];
        // The count is taken before the loop, so components appended below are not visited again.
        const int entries = stored_entries(b.NCLBDY);
        for (int i = 0; i < entries; ++i) {
            int& c = b.KCLBDY[static_cast<std::size_t>(i)];
            // An index from -2n to -1 becomes positive, e.g. -6 with n = 4 becomes 6.
            if (c >= -2 * n && c <= -1) {
                c = -c;
            } else if (c >= 1 && c <= n) {
                const int m = static_cast<std::size_t>(c) <= mirror.size() ? mirror[static_cast<std::size_t>(c - 1)] : 0;
                if (m <= 0) continue;
                if (b.NCLBDY < MXNLBDY) {
                    b.KCLBDY[static_cast<std::size_t>(b.NCLBDY++)] = m;
                    continue;
                }
                // The full-list message is written only while ierr is 0, so at most once per call
                // that starts with ierr 0; later overflows only set ierr.
                if (ierr == 0) {
                    core::write(msgunit, "(a,i5,a)", msg::ERRLBODY07_1, MXNLBDY, msg::ERRLBODY07_2);
                    core::write(msgunit, "(a)", msg::ERRLBODY07_3);
                    core::write(msgunit, "(a,i5)", msg::LBODY_FOR_MODULE, k);
                }
                ierr = 1;
            } else {
                // Zero, below -2n or above n: reported each time with the body's number and n.
                ierr = 1;
                core::write(msgunit, "(a,i5)", msg::ERRLBODY04, c);
                core::write(msgunit, "(a,i5)", msg::LBODY_FOR_MODULE, k);
                core::write(msgunit, "(a,i5,a)", msg::LBODY_ONLY_HAS_1, n, msg::LBODY_ONLY_HAS_2);
            }
        }
    }
}

}  // namespace zeview::modules
