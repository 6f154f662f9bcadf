// finlift.cpp: the $FINLIFT: module, the lift calculation option of a fin (or of all fins)
// and its lift curve: CL, CD and CM over the angle of attack and, by the option, over the
// submergence and the flap deflection. The read also places the points on a regular grid
// and reports cells given twice or not at all.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using config::MXFIN;

constexpr int ALL_FINS = 0;
constexpr float ANGLE_TOL = 0.1f;    // degrees
constexpr float SUB_TOL = 0.0001f;   // input length unit

// The slots of a point that option `opt` (1 to 4) gives, in input order.
std::vector<int> point_slots(int opt) {
    switch (opt) {
    case 1: return {0, 3, 4, 5};
    case 2: return {0, 1, 3, 4, 5};
    case 3: return {0, 2, 3, 4, 5};
    default: return {0, 1, 2, 3, 4, 5};
    }
}

// The counts of fin f (0-based) that option `opt` gives, in input order.
std::vector<int*> given_counts(FINLIFT_DATA& d, int opt, int f) {
    std::vector<int*> c{&d.NFINLIFTCRVALPHA[f]};
    if (opt == 2 || opt == 4) c.push_back(&d.NFINLIFTCRVSUB[f]);
    if (opt == 3 || opt == 4) c.push_back(&d.NFINLIFTCRVDELTA[f]);
    return c;
}

long long points_of(const FINLIFT_DATA& d, int f) {
    return static_cast<long long>(d.NFINLIFTCRVALPHA[f]) * d.NFINLIFTCRVSUB[f] * d.NFINLIFTCRVDELTA[f];
}

int as_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// The tables take memory only once a fin is given a table: then every fin up to f gets
// its zeroed room, so a fin's index stays f * MXFINCL.
bool held(const FINLIFT_DATA& d, int f) { return d.FINLIFTCRV.size() >= static_cast<std::size_t>((f + 1) * MXFINCL); }

void hold(FINLIFT_DATA& d, int f) {
    if (held(d, f)) return;
    const auto size = static_cast<std::size_t>((f + 1) * MXFINCL);
    for (std::vector<LiftPoint>* t : {&d.FINLIFTCRV, &d.FINLIFTGRID}) t->resize(size);
    for (std::vector<float>* t : {&d.FINLIFTALPHA, &d.FINLIFTSUB, &d.FINLIFTDELTA}) t->resize(size);
}

LiftPoint& curve(FINLIFT_DATA& d, int f, int k) { return d.FINLIFTCRV[static_cast<std::size_t>(f * MXFINCL + k)]; }

// Point k of fin f as read; a fin without a table answers the zeros it starts with.
const LiftPoint& point(const FINLIFT_DATA& d, int f, int k) {
    static const LiftPoint none{};
    return held(d, f) ? d.FINLIFTCRV[static_cast<std::size_t>(f * MXFINCL + k)] : none;
}

// The rest of the block from the current record on, as one record: the table's values may
// run over any number of lines, and their number is only known once the counts are read.
std::string rest_of_block(int scratch) {
    std::string all, line;
    while (core::read_line(scratch, line) == core::IO_OK) all += line + ' ';
    return all;
}

// Step 5: the option's counts and points of fin f. The I/O status.
int read_table_finlift(int scratch, FINLIFT_DATA& d, int f) {
    const int opt = d.IFINLIFT[f];
    core::backspace(scratch);
    const std::string rest = rest_of_block(scratch);
    core::Refs head(d.IFINLIFT[f]);
    for (int* c : given_counts(d, opt, f)) head.add(*c);
    int ios = core::read_list_text(rest, head);
    if (ios == core::IO_OK) {
        long long n = 1;
        for (int* c : given_counts(d, opt, f)) n *= *c;
        // No more points than the text has values: the rest would meet its end anyway.
        const std::vector<int> slots = point_slots(opt);
        const long long values = std::count(rest.begin(), rest.end(), ' ') + 1;
        const long long held = std::min(std::max(n, 0LL), values / static_cast<long long>(slots.size()) + 1);
        core::Refs refs(head);
        for (long long k = 0; k < held; ++k) {
            LiftPoint& p = curve(d, f, static_cast<int>(std::min<long long>(k, MXFINCL - 1)));
            for (int s : slots) refs.add(p[static_cast<std::size_t>(s)]);
        }
        ios = core::read_list_text(rest, refs);
        if (ios == core::IO_OK && held < n) ios = core::IO_EOF;
    }
    if (opt != 2 && opt != 4) d.NFINLIFTCRVSUB[f] = 1;
    if (opt != 3 && opt != 4) d.NFINLIFTCRVDELTA[f] = 1;
    return ios;
}

// Step 6: counts of 0 or less, and more points than a fin holds. True when a count was 0
// or less (status 666).
bool check_counts_at_read(int msgunit, FINLIFT_DATA& d, int f) {
    bool bad = false;
    const std::pair<int*, std::string_view> counts[] = {{&d.NFINLIFTCRVALPHA[f], msg::NFINLIFTCRVALPHA_IS},
                                                        {&d.NFINLIFTCRVSUB[f], msg::NFINLIFTCRVSUB_IS},
                                                        {&d.NFINLIFTCRVDELTA[f], msg::NFINLIFTCRVDELTA_IS}};
    for (const auto& [count, name] : counts) {
        if (*count > 0) continue;
        core::write(msgunit, "(1x,a)", msg::ERRFINLIFT03);
        detail::check_line(msgunit, name, *count);
        *count = 1;
        bad = true;
    }
    const long long n = points_of(d, f);
    if (n > MXFINCL) {
        detail::check_line(msgunit, msg::ERRFINLIFT03_TOTAL, as_int(n));
        detail::check_line(msgunit, msg::ERRFINLIFT03_LIMIT, MXFINCL);
        if (d.NFINLIFTCRVALPHA[f] > MXFINCL) d.NFINLIFTCRVALPHA[f] = MXFINCL;
        else if (static_cast<long long>(d.NFINLIFTCRVALPHA[f]) * d.NFINLIFTCRVSUB[f] > MXFINCL) d.NFINLIFTCRVSUB[f] = 1;
        else d.NFINLIFTCRVDELTA[f] = 1;
    }
    return bad;
}

// The distinct values of one coordinate of the n points, ascending.
std::vector<float> distinct(const FINLIFT_DATA& d, int f, int n, int slot, float tol) {
    std::vector<float> v;
    for (int k = 0; k < n; ++k) {
        const float x = point(d, f, k)[static_cast<std::size_t>(slot)];
        if (std::none_of(v.begin(), v.end(), [&](float y) { return std::fabs(y - x) < tol; })) v.push_back(x);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// 0-based position of the last entry within the tolerance of x.
int position(const std::vector<float>& v, float x, float tol) {
    int at = 0;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (std::fabs(v[static_cast<std::size_t>(i)] - x) < tol) at = i;
    return at;
}

// Step 10: the grid of fin f's n points; the status (0, or 663 for cells not given once).
int build_grid(int msgunit, FINLIFT_DATA& d, int f, int n) {
    hold(d, f);
    const std::vector<float> a = distinct(d, f, n, 0, ANGLE_TOL), s = distinct(d, f, n, 1, SUB_TOL),
                             dl = distinct(d, f, n, 2, ANGLE_TOL);
    const auto base = static_cast<std::size_t>(f * MXFINCL);
    std::copy(a.begin(), a.end(), d.FINLIFTALPHA.begin() + static_cast<std::ptrdiff_t>(base));
    std::copy(s.begin(), s.end(), d.FINLIFTSUB.begin() + static_cast<std::ptrdiff_t>(base));
    std::copy(dl.begin(), dl.end(), d.FINLIFTDELTA.begin() + static_cast<std::ptrdiff_t>(base));
    const std::size_t na = a.size(), ns = s.size(), nd = dl.size();
    // More cells than a fin holds can only be incomplete: their hits are counted, not kept.
    std::vector<int> hits(na * ns * nd, 0);
    for (int k = 0; k < n; ++k) {
        const LiftPoint& p = d.FINLIFTCRV[base + static_cast<std::size_t>(k)];
        const std::size_t cell = static_cast<std::size_t>(position(a, p[0], ANGLE_TOL)) +
                                 static_cast<std::size_t>(position(s, p[1], SUB_TOL)) * na +
                                 static_cast<std::size_t>(position(dl, p[2], ANGLE_TOL)) * na * ns;
        hits[cell] += 1;
        if (cell < static_cast<std::size_t>(MXFINCL)) d.FINLIFTGRID[base + cell] = p;
    }
    int status = 0;
    for (std::size_t ia = 0; ia < na; ++ia)
        for (std::size_t is = 0; is < ns; ++is)
            for (std::size_t id = 0; id < nd; ++id) {
                const int h = hits[ia + is * na + id * na * ns];
                if (h == 1) continue;
                status = PARSE_ERROR;
                core::write(msgunit, "(a/1x,a,g14.6,a,g14.6,a,g14.6)",
                            h == 0 ? msg::ERRFINLIFT05_MISSING : msg::ERRFINLIFT05_TWICE, "   Angle of attack=", a[ia],
                            " Submergence=", s[is], " Deflection=", dl[id]);
            }
    return status;
}

// Steps 8 and 11: fin 1's option, counts and table (then grid and lists) to every fin.
void copy_table_to_all(FINLIFT_DATA& d, int n) {
    if (n > 0 || held(d, 0)) hold(d, MXFIN - 1);  // fin 1 has a table, or counts to copy
    for (int f = 1; f < MXFIN; ++f) {
        d.IFINLIFT[f] = d.IFINLIFT[0];
        d.NFINLIFTCRVALPHA[f] = d.NFINLIFTCRVALPHA[0];
        d.NFINLIFTCRVSUB[f] = d.NFINLIFTCRVSUB[0];
        d.NFINLIFTCRVDELTA[f] = d.NFINLIFTCRVDELTA[0];
        for (int k = 0; k < n; ++k) curve(d, f, k) = curve(d, 0, k);
    }
}
void copy_grid_to_all(FINLIFT_DATA& d, int n) {
    hold(d, MXFIN - 1);
    const auto cells = static_cast<std::ptrdiff_t>(n);
    for (int f = 1; f < MXFIN; ++f) {
        const auto to = static_cast<std::ptrdiff_t>(f * MXFINCL);
        std::copy_n(d.FINLIFTGRID.begin(), cells, d.FINLIFTGRID.begin() + to);
        std::copy_n(d.FINLIFTALPHA.begin(), MXFINCL, d.FINLIFTALPHA.begin() + to);
        std::copy_n(d.FINLIFTSUB.begin(), MXFINCL, d.FINLIFTSUB.begin() + to);
        std::copy_n(d.FINLIFTDELTA.begin(), MXFINCL, d.FINLIFTDELTA.begin() + to);
    }
}

int read_block_finlift(int scratch, int msgunit, int limchk, int b) {
    FINLIFT_DATA& d = finlift_data();
    int& index = d.IFININDEX[static_cast<std::size_t>(b)];
    if (core::read(scratch, index) != core::IO_OK) return 1;
    if (index < 0 || index > MXFIN) {
        detail::check_line(msgunit, msg::ERRFINLIFT01, index);
        return FATAL_DATA;
    }
    const int f = index == ALL_FINS ? 0 : index - 1;
    int ios = core::read(scratch, d.IFINLIFT[f]);
    if (d.IFINLIFT[f] > 0) hold(d, f);  // an option that gives a table, or counts set to 1
    if (detail::read_failed(ios)) return 2;
    const bool ended = detail::read_ended(ios);
    const int opt = d.IFINLIFT[f];
    if (!ended && opt >= 1 && opt <= 4 && read_table_finlift(scratch, d, f) != core::IO_OK) return 2;
    if (limchk != 0 && opt > 0 && check_counts_at_read(msgunit, d, f)) return DIMENSION_ERROR;
    const long long n = points_of(d, f);
    const int held = static_cast<int>(std::clamp<long long>(n, 0, MXFINCL));
    const bool all = !ended && index == ALL_FINS;
    if (all) copy_table_to_all(d, held);
    if (n > MXFINCL || n < 1 || ended) return 0;
    const int status = build_grid(msgunit, d, f, held);
    if (all) copy_grid_to_all(d, held);
    return status;
}

void write_block(int status, int unit, int b) {
    FINLIFT_DATA& d = finlift_data();
    const int index = d.IFININDEX[static_cast<std::size_t>(b - 1)];
    detail::block_head(unit, "$FINLIFT:", "!Fin lift calculation input module");
    core::write_line(unit, "!FINLIFT01 IFININDEX - Index of fin to set lift calculation option (0 for all)");
    detail::ints(unit, index);
    const bool valid = index >= 0 && index <= MXFIN;
    if (!valid || (status != 0 && status < 2)) return;
    const int f = index == ALL_FINS ? 0 : index - 1;
    const int opt = d.IFINLIFT[f];
    core::write_line(unit, "!FINLIFT02 IFINLIFT - Fin lift calculation option");
    detail::ints(unit, opt);
    if (opt < 1 || opt > 4) return;
    core::write_line(unit, "!FINLIFT02 (cont) NFINLIFTCRVALPHA - number of angles of attack");
    detail::ints(unit, d.NFINLIFTCRVALPHA[f]);
    if (opt == 2 || opt == 4) {
        core::write_line(unit, "!FINLIFT02 (cont) NFINLIFTCRVSUB - number of submergences");
        detail::ints(unit, d.NFINLIFTCRVSUB[f]);
    }
    if (opt == 3 || opt == 4) {
        core::write_line(unit, "!FINLIFT02 (cont) NFINLIFTCRVDELTA - number of flap deflections");
        detail::ints(unit, d.NFINLIFTCRVDELTA[f]);
    }
    static constexpr std::string_view labels[] = {
        "!FINLIFT02 (cont) FINLIFTCRV -  alpha, CL, CD, CM",
        "!FINLIFT02 (cont) FINLIFTCRV -  alpha, submergence, CL, CD, CM",
        "!FINLIFT02 (cont) FINLIFTCRV -  alpha, delta, CL, CD, CM",
        "!FINLIFT02 (cont) FINLIFTCRV -  alpha, submergence, delta, CL, CD, CM"};
    core::write_line(unit, labels[opt - 1]);
    long long rows = 1;
    for (int* c : given_counts(d, opt, f)) rows *= *c;
    const std::vector<int> slots = point_slots(opt);
    for (long long k = 0; k < std::min<long long>(rows, MXFIN * MXFINCL); ++k) {
        const LiftPoint& p = point(d, f, static_cast<int>(std::min<long long>(k, MXFINCL - 1)));
        std::vector<float> row;
        for (int s : slots) row.push_back(p[static_cast<std::size_t>(s)]);
        core::write(unit, "(6g14.6)", row);
    }
}

}  // namespace

// Made anew, not copied over: the memory of the tables read goes back.
void INITFINLIFT() { finlift_data() = FINLIFT_DATA{}; }

void READFINLIFT(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    FINLIFT_DATA& d = finlift_data();
    instance = detail::count_block(d.NFINLIFT, MXFIN);
    status = read_block_finlift(scratch, msgunit, limchk, instance - 1);
}

void ECHOFINLIFT(int status, int echounit, int ship, int instance) {
    const detail::Instances blocks{MXFIN, {}, {}};  // past the limit: no message of its own
    detail::echo_instances(blocks, finlift_data().NFINLIFT, ship, instance, echounit, msg::WRN_FINLIFT_SHIP,
                           [&](int b) { write_block(status, echounit, b); });
}

void CHKFINLIFT(int msgunit, int& nerr) {
    FINLIFT_DATA& d = finlift_data();
    for (int b = 1; b <= std::min(d.NFINLIFT, MXFIN); ++b) {
        const int index = d.IFININDEX[static_cast<std::size_t>(b - 1)];
        if (index < 0 || index > MXFIN) {
            detail::check_line(msgunit, msg::ERRFINLIFT01, index);
            ++nerr;
            continue;
        }
        const int f = index == ALL_FINS ? 0 : index - 1;
        const int opt = d.IFINLIFT[f];
        if (opt < 0 || opt > 4) {
            detail::check_line(msgunit, msg::ERRFINLIFT02, opt);
            detail::check_line(msgunit, msg::ERRFINLIFT02_2, b);
            ++nerr;
            continue;
        }
        if (opt == 0) continue;
        const std::pair<int, std::string_view> counts[] = {{d.NFINLIFTCRVALPHA[f], msg::NFINLIFTCRVALPHA_IS},
                                                           {d.NFINLIFTCRVSUB[f], msg::NFINLIFTCRVSUB_IS},
                                                           {d.NFINLIFTCRVDELTA[f], msg::NFINLIFTCRVDELTA_IS}};
        for (const auto& [count, name] : counts) {
            if (count > 0) continue;
            core::write(msgunit, "(1x,a)", msg::ERRFINLIFT03);
            detail::check_line(msgunit, name, count);
            ++nerr;
        }
        const long long n = points_of(d, f);
        if (n > MXFINCL) {
            detail::check_line(msgunit, msg::ERRFINLIFT03_TOTAL, as_int(n));
            detail::check_line(msgunit, msg::ERRFINLIFT03_LIMIT, MXFINCL);
            ++nerr;
        }
    }
}

void NDIMFINLIFT(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "FINLIFT");
    FINLIFT_DATA& d = finlift_data();
    const int nfin = std::clamp(config::control_data().ship[0].NFIN, 0, MXFIN);
    for (int f = 0; f < nfin; ++f) {
        if (d.IFINLIFT[f] <= 0 || !held(d, f)) continue;  // an empty table stays zero
        const auto base = static_cast<std::size_t>(f * MXFINCL);
        const auto n = static_cast<std::size_t>(std::clamp<long long>(points_of(d, f), 0, MXFINCL));
        for (std::vector<LiftPoint>* table : {&d.FINLIFTCRV, &d.FINLIFTGRID})
            for (std::size_t k = 0; k < n; ++k) {
                LiftPoint& p = (*table)[base + k];
                p[0] /= degrad;
                p[1] /= len;
                p[2] /= degrad;
            }
        auto scale = [&](std::vector<float>& list, int count, float by) {
            for (int i = 0; i < std::clamp(count, 0, MXFINCL); ++i) list[base + static_cast<std::size_t>(i)] /= by;
        };
        scale(d.FINLIFTALPHA, d.NFINLIFTCRVALPHA[f], degrad);
        scale(d.FINLIFTDELTA, d.NFINLIFTCRVDELTA[f], degrad);
        scale(d.FINLIFTSUB, d.NFINLIFTCRVSUB[f], len);
    }
}

void TRNFINLIFT(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "FINLIFT");
}

}  // namespace zeview::modules
