// neighbours.cpp: the neighbour table of a panel model (FindPanelNeighbours, FNDNAB), the
// open sides of a panel set as linked segments (CollectFreeEdges, GETEDG), the matching
// surface's waterline (MKWLSEG) and the body's waterline (BodyWaterlineSegments).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/geomutil.hpp"
#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

P3 at(const PanelArrays& pa, int p, int k) {   // corner k (1-based, cyclic) of panel p
    const float* c = pa.corners(p) + 3 * ((k - 1) % 4);
    return {c[0], c[1], c[2]};
}

float dot(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
P3 sub(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The four corners of a panel measured from the plane once for its four sides (the steps of
// core::SegmentCrossesPlane, so the same bits).
struct PanelCrossings {
    std::array<float, 4> s{};
    PanelCrossings() = default;
    PanelCrossings(const float* p, const float* n, const float* corners) {
        for (std::size_t k = 0; k < 4; ++k) s[k] = core::PlaneDistance(p, n, corners + 3 * k);
    }
    // Side m (1-based) from corner e1 to corner e2.
    bool cross(int m, const float* p, const float* e1, const float* e2, float& d) const {
        return core::SegmentCrossingAt(p, e1, e2, s[static_cast<std::size_t>(m - 1)], s[static_cast<std::size_t>(m % 4)], d);
    }
};

// The box of the ends of the SIDES (side m in bit m - 1) of the panel with corners C.
void side_box(const float* c, unsigned sides, P3& lo, P3& hi) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const unsigned ends = (sides | sides << 1 | sides >> 3) & 15U;   // side m runs from corner m to m + 1
    lo = {inf, inf, inf}, hi = {-inf, -inf, -inf};
    for (std::size_t k = 0; k < 4; ++k) {
        if ((ends >> k & 1U) == 0) continue;
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[3 * k + a]);
            hi[a] = std::max(hi[a], c[3 * k + a]);
        }
    }
}

// The set (1 body, 2 free surface, 3 channel, 4 matching surface) of panel p and its range.
struct Sets {
    std::array<int, 5> first{};   // first panel of set s at first[s - 1], one past the last at first[s]
    int of(int p) const {
        for (int s = 1; s <= 4; ++s) {
            if (p < first[static_cast<std::size_t>(s)]) return s;
        }
        return 4;
    }
};

// Two or more panels cut from one grid cell share its record; their sides no longer
// follow the cell's (the grid pairing would point the neighbour cell at the last piece
// only), so they are matched by geometry only. The pieces' common sides are exact reverses
// and each finds the other at distance 0 in its own search. Flags per panel, 1-based.
std::vector<char> cut_cell_pieces(const PanelArrays& pa, const Sets& sets, int ntp) {
    std::vector<char> piece(static_cast<std::size_t>(ntp) + 1, 0);
    auto same = [&](int p, int q) {
        if (q < 1 || q > ntp || sets.of(q) != sets.of(p)) return false;
        const int* a = pa.ipndat.data() + 7 * (p - 1);
        const int* b = pa.ipndat.data() + 7 * (q - 1);
        return a[2] == b[2] && a[3] == b[3] && a[4] == b[4];
    };
    for (int p = 1; p <= ntp; ++p) {
        const bool structured = pa.ipndat[static_cast<std::size_t>(7 * (p - 1) + 4)] > 0;
        piece[static_cast<std::size_t>(p)] = structured && (same(p, p - 1) || same(p, p + 1)) ? 1 : 0;
    }
    return piece;
}

// Midpoint, horizontal length and left normal of each of the M segments.
void plane_data(int m, std::span<const float> ends, std::span<float> mid, std::span<float> nrm,
                std::span<float> len) {
    for (int s = 1; s <= m; ++s) {
        const float* a = ends.data() + 6 * (s - 1);
        const float* b = a + 3;
        const float dx = b[0] - a[0], dy = b[1] - a[1];
        const float l = std::sqrt(dx * dx + dy * dy);
        const auto u = static_cast<std::size_t>(s - 1);
        mid[2 * u] = 0.5F * (a[0] + b[0]);
        mid[2 * u + 1] = 0.5F * (a[1] + b[1]);
        len[u] = l;
        nrm[2 * u] = -dy / l;
        nrm[2 * u + 1] = dx / l;
    }
}

// Each open end of the M segments joined to the nearest open end of a later segment within
// 1e-4, or, in a symmetric model, marked -1 when its mirror image is nearer and it lies
// within 5e-5 of y = 0.
void link_ends(int m, int isym, std::span<int> seg, std::span<const float> ends) {
    auto end_at = [&](int s, int e) { return ends.data() + 6 * (s - 1) + 3 * (e - 1); };
    auto link = [&](int s, int e) -> int& { return seg[static_cast<std::size_t>(3 * (s - 1) + e)]; };
    for (int i = 1; i <= m; ++i) {
        for (int e = 1; e <= 2; ++e) {
            if (link(i, e) != 0) continue;
            const float* pe = end_at(i, e);
            float best = 1e20F;
            int bj = 0, bf = 0;
            for (int j = i + 1; j <= m; ++j) {
                for (int f = 1; f <= 2; ++f) {
                    if (link(j, f) != 0) continue;
                    const float* q = end_at(j, f);
                    const float d2 = (q[0] - pe[0]) * (q[0] - pe[0]) + (q[1] - pe[1]) * (q[1] - pe[1]) +
                                     (q[2] - pe[2]) * (q[2] - pe[2]);
                    if (d2 < best) best = d2, bj = j, bf = f;
                }
            }
            const float y2 = 2.0F * pe[1];
            if (isym == 1 && best > y2 * y2 && y2 < 1e-4F) {
                link(i, e) = -1;
            } else if (bj > 0 && best <= 1e-8F) {
                link(i, e) = bj;
                link(bj, bf) = i;
            }
        }
    }
}

// Grid record of a panel: set and component, then the two grid indices; records sort in this
// order, so the record one step along an index is found by a merge of the sorted list.
struct RecordKey {
    std::uint64_t group = 0;   // set above, component below
    int s = 0, w = 0;
    auto operator<=>(const RecordKey&) const = default;
};

int& nabor_of(PanelArrays& pa, int k, int p) { return pa.nabor[static_cast<std::size_t>(4 * (p - 1) + k - 1)]; }

// The panels of the structured pass sorted by record, then by number, in runs of equal
// records; `active` panels (second index above 0, so whole runs) look for partners.
struct RecordRuns {
    struct Entry {
        RecordKey key;
        int p = 0;
        bool active = false;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    std::vector<int> begin;   // run r is entries[begin[r] .. begin[r + 1])
    // Per run: the run one step up in s, and one step up in w, or -1.
    std::vector<int> up_s, up_w;

    RecordRuns(const PanelArrays& pa, const Sets& sets, const std::vector<char>& piece, int start, int ntp);
    // The panel that the side of panel P toward run Q ends holding (0 for none); ACTIVE
    // tells whether P is active.
    int partner(int q, int p, bool active) const;

private:
    void cut_runs();
    std::vector<int> step(int ds, int dw) const;
};

RecordRuns::RecordRuns(const PanelArrays& pa, const Sets& sets, const std::vector<char>& piece, int start, int ntp) {
    auto rec = [&](int p, int w) { return pa.ipndat[static_cast<std::size_t>(7 * (p - 1) + w - 1)]; };
    entries.reserve(static_cast<std::size_t>(std::max(ntp - start + 1, 0)));
    for (int p = start; p <= ntp; ++p) {
        if (piece[static_cast<std::size_t>(p)] != 0) continue;
        const auto group = (static_cast<std::uint64_t>(sets.of(p)) << 32) | static_cast<std::uint32_t>(rec(p, 3));
        entries.push_back({{group, rec(p, 4), rec(p, 5)}, p, rec(p, 5) > 0});
    }
    if (!std::is_sorted(entries.begin(), entries.end())) std::sort(entries.begin(), entries.end());
    cut_runs();
    up_s = step(1, 0);
    up_w = step(0, 1);
}

void RecordRuns::cut_runs() {
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (e == 0 || entries[e].key != entries[e - 1].key) begin.push_back(static_cast<int>(e));
    }
    begin.push_back(static_cast<int>(entries.size()));
}

// For each run, the run whose record is DS, DW further on; the targets rise with the runs,
// so one pass finds them all.
std::vector<int> RecordRuns::step(int ds, int dw) const {
    const std::size_t runs = begin.size() - 1;
    std::vector<int> to(runs, -1);
    std::size_t q = 0;
    for (std::size_t r = 0; r < runs; ++r) {
        const RecordKey& k = entries[static_cast<std::size_t>(begin[r])].key;
        const long long s = static_cast<long long>(k.s) + ds, w = static_cast<long long>(k.w) + dw;
        if (s > std::numeric_limits<int>::max() || w > std::numeric_limits<int>::max()) continue;
        const RecordKey target{k.group, static_cast<int>(s), static_cast<int>(w)};
        while (q < runs && entries[static_cast<std::size_t>(begin[q])].key < target) ++q;
        if (q < runs && entries[static_cast<std::size_t>(begin[q])].key == target) to[r] = static_cast<int>(q);
    }
    return to;
}

// A scan of every pair (i, then each later j) enters P's side toward run Q as j for each
// later j of Q when P is active, after the earlier panels of an active Q entered themselves
// there: the last writer is Q's highest panel when it lies above P and P is active, else,
// when Q is active, Q's highest panel below P.
int RecordRuns::partner(int q, int p, bool active) const {
    const auto first = entries.begin() + begin[static_cast<std::size_t>(q)];
    const auto past = entries.begin() + begin[static_cast<std::size_t>(q) + 1];
    if (active && (past - 1)->p > p) return (past - 1)->p;
    if (!first->active) return 0;
    const auto above = std::partition_point(first, past, [p](const Entry& e) { return e.p < p; });
    return above == first ? 0 : (above - 1)->p;
}

// Structured pass: panels of one set and component whose grid indices differ by one in one
// index face each other. The links are those a scan of every pair leaves, panels sharing a
// record included, found by record from the sorted list.
void link_by_grid_records(PanelArrays& pa, const Sets& sets, const std::vector<char>& piece, int start, int ntp) {
    const RecordRuns runs(pa, sets, piece, start, ntp);
    // The sides of the panels of run FROM that face run TO.
    auto link = [&](int from, int to, int side) {
        for (int e = runs.begin[static_cast<std::size_t>(from)]; e < runs.begin[static_cast<std::size_t>(from) + 1]; ++e) {
            const RecordRuns::Entry& x = runs.entries[static_cast<std::size_t>(e)];
            const int j = runs.partner(to, x.p, x.active);
            if (j > 0) nabor_of(pa, side, x.p) = j;
        }
    };
    for (std::size_t r = 0; r < runs.up_s.size(); ++r) {
        const int here = static_cast<int>(r), s = runs.up_s[r], w = runs.up_w[r];
        if (s >= 0) link(here, s, 3), link(s, here, 1);
        if (w >= 0) link(here, w, 2), link(w, here, 4);
    }
}

// The sides of the panels (those longer than 1e-5) in the cells of a uniform grid, so that
// the sides that can cross a plane near a point are found without visiting all of them. A
// panel is entered in each cell that the box of its sides meets, with the mask of those
// sides, so that a visit reads its corners once for all four; a panel whose box spans many
// cells has its sides entered one by one. The entries lie in one array by a counting sort:
// bucket b holds entry_[start_[b] .. start_[b + 1]). A bucket is a cell of the model's box,
// or, when the box holds many more cells than there are sides, a hash of the cell; entries
// of other cells sharing the bucket are visited in vain, which costs time only.
class SideGrid {
public:
    SideGrid(const PanelArrays& pa, int ntp);
    // Visits (panel, sides) at least once for every side whose box meets the cube of
    // half-width r about M, the sides as a mask (side m in bit m - 1). False, visiting
    // nothing, when that cube spans too many cells.
    template <class Visit>
    bool near(const P3& M, float r, Visit&& visit) const;
    // A half-width whose cube around a point mostly lies in one cell.
    float close() const { return static_cast<float>(0.05 * h_); }

private:
    using Cells = std::array<std::array<long long, 3>, 2>;   // lowest and highest cell per axis
    static constexpr long long SPAN = 1LL << 20;              // cells along an axis at most
    static constexpr long long MANY = 64;                     // cells of one entry at most
    static constexpr std::size_t ALWAYS = std::numeric_limits<std::size_t>::max();
    // An entry: the panel number above four bits of sides (panel tables stay far below 2^28).
    static std::uint32_t entry(int j, unsigned sides) { return static_cast<std::uint32_t>(j) << 4 | sides; }
    void measure(int ntp);
    // The cells of a panel entered whole, kept from the counting pass for the filling pass;
    // lowest x below 0 for a panel entered side by side.
    using Block = std::array<std::array<int, 3>, 2>;
    template <class Enter>
    void place(int j, Block& whole, Enter&& enter) const;
    template <class Cell>
    void each_cell(const Cells& c, Cell&& f) const {
        for (long long z = c[0][2]; z <= c[1][2]; ++z)
            for (long long y = c[0][1]; y <= c[1][1]; ++y)
                for (long long x = c[0][0]; x <= c[1][0]; ++x) f(bucket(x, y, z));
    }
    // Truncation is the floor once clamped at 0. In single precision: the cells of a point
    // need only rise with it, the same way for the sides and for the searches.
    long long cell(float x, std::size_t axis) const {
        const float c = (x - origin_[axis]) * inverse_;
        return static_cast<long long>(std::clamp(c, 0.0F, top_[axis]));
    }
    long long cells(const P3& lo, const P3& hi, Cells& c) const {
        long long count = 1;
        for (std::size_t a = 0; a < 3; ++a) {
            c[0][a] = cell(lo[a], a);
            c[1][a] = cell(hi[a], a);
            count *= c[1][a] - c[0][a] + 1;
        }
        return count;
    }
    std::size_t bucket(long long x, long long y, long long z) const {
        const auto at = static_cast<std::uint64_t>(x + extent_[0] * (y + extent_[1] * z));
        return hashed_ ? static_cast<std::size_t>((at * 0x9E3779B97F4A7C15ULL) >> shift_) : static_cast<std::size_t>(at);
    }

    const PanelArrays& pa_;
    std::array<float, 3> origin_{}, top_{SPAN - 1, SPAN - 1, SPAN - 1};   // top_: the highest cell
    std::array<long long, 3> extent_{SPAN, SPAN, SPAN};   // cells along each axis
    double h_ = 1.0, reach_ = 0.0;
    float inverse_ = 1.0F;
    bool hashed_ = false;
    int shift_ = 0;
    std::vector<std::uint8_t> sides_;   // per panel: its finite sides longer than 1e-5
    std::vector<std::array<P3, 2>> box_;   // per panel: the box of those sides
    std::vector<int> start_;
    std::vector<std::uint32_t> entry_;
    std::vector<std::uint32_t> always_;   // sides spanning many cells or not finite: visited by every search
};

// The sides kept of each panel and the box of the finite ones; the cell size (their mean
// length), the reach that covers the rounding of a crossing and the buckets: cells of the
// box, or a hash when the box has many more cells than there are sides.
void SideGrid::measure(int ntp) {
    double total = 0.0;
    long long count = 0;
    float top_f = 0.0F;
    constexpr float inf = std::numeric_limits<float>::infinity();
    P3 lo_f{inf, inf, inf}, hi_f{-inf, -inf, -inf};
    sides_.assign(static_cast<std::size_t>(ntp), 0);
    box_.resize(static_cast<std::size_t>(ntp));
    for (int j = 1; j <= ntp; ++j) {
        const float* c = pa_.corners(j);
        unsigned kept = 0, apart = 0;
        for (std::size_t m = 0; m < 4; ++m) {
            const float* a = c + 3 * m;
            const float* b = c + 3 * ((m + 1) % 4);
            const float ex = b[0] - a[0], ey = b[1] - a[1], ez = b[2] - a[2];
            const float l = std::sqrt(ex * ex + ey * ey + ez * ez);
            if (l <= 1e-5F) continue;
            if (!std::isfinite(l) || !std::isfinite(a[0] + a[1] + a[2])) {
                apart |= 1U << m;
                continue;
            }
            kept |= 1U << m;
            total += l;
            ++count;
        }
        sides_[static_cast<std::size_t>(j - 1)] = static_cast<std::uint8_t>(kept);
        if (apart != 0) always_.push_back(entry(j, apart));
        if (kept == 0) continue;
        P3& lo_j = box_[static_cast<std::size_t>(j - 1)][0];
        P3& hi_j = box_[static_cast<std::size_t>(j - 1)][1];
        side_box(c, kept, lo_j, hi_j);
        for (std::size_t k = 0; k < 3; ++k) {
            lo_f[k] = std::min(lo_f[k], lo_j[k]);
            hi_f[k] = std::max(hi_f[k], hi_j[k]);
            top_f = std::max(top_f, std::max(std::abs(lo_j[k]), std::abs(hi_j[k])));
        }
    }
    if (count == 0) return;
    const std::array<double, 3> lo{lo_f[0], lo_f[1], lo_f[2]}, hi{hi_f[0], hi_f[1], hi_f[2]};
    const double top = top_f;
    h_ = std::max(total / static_cast<double>(count), 1e-6);
    for (std::size_t c = 0; c < 3; ++c) h_ = std::max(h_, (hi[c] - lo[c]) / static_cast<double>(SPAN - 3));
    // An odd fraction of a cell below the box, so that the corners and side midpoints of a
    // regular mesh fall inside cells rather than on their borders.
    for (std::size_t c = 0; c < 3; ++c) origin_[c] = static_cast<float>(lo[c] - 0.382 * h_);
    inverse_ = static_cast<float>(1.0 / h_);
    reach_ = 1e-3 * h_ + 1e-5 * top;
    long long box = 1;
    for (std::size_t c = 0; c < 3; ++c) {
        extent_[c] = cell(static_cast<float>(hi[c]), c) + 1;
        top_[c] = static_cast<float>(extent_[c] - 1);
        box = std::min(box * extent_[c], SPAN * SPAN);
    }
    hashed_ = box > 4 * count;
    std::size_t buckets = static_cast<std::size_t>(box);
    if (hashed_) {
        for (buckets = 1, shift_ = 64; buckets < static_cast<std::size_t>(2 * count); buckets *= 2) --shift_;
    }
    start_.assign(buckets + 1, 0);
}

// ENTER(bucket, entry) for panel J: the panel with all its kept sides in each cell of their
// box (noted in WHOLE), or, when that box spans many cells, each side in the cells of its
// own; a side that spans many cells itself goes with bucket ALWAYS.
template <class Enter>
void SideGrid::place(int j, Block& whole, Enter&& enter) const {
    whole[0][0] = -1;
    const unsigned kept = sides_[static_cast<std::size_t>(j - 1)];
    if (kept == 0) return;
    const float* c = pa_.corners(j);
    auto enter_box = [&](unsigned sides) {
        P3 lo = box_[static_cast<std::size_t>(j - 1)][0], hi = box_[static_cast<std::size_t>(j - 1)][1];
        if (sides != kept) side_box(c, sides, lo, hi);
        Cells cl{};
        if (cells(lo, hi, cl) > MANY) return false;
        each_cell(cl, [&](std::size_t b) { enter(b, entry(j, sides)); });
        if (sides != kept) return true;
        for (std::size_t e = 0; e < 2; ++e) {
            for (std::size_t a = 0; a < 3; ++a) whole[e][a] = static_cast<int>(cl[e][a]);
        }
        return true;
    };
    if (enter_box(kept)) return;
    for (unsigned m = 0; m < 4; ++m) {
        if ((kept >> m & 1U) != 0 && !enter_box(1U << m)) enter(ALWAYS, entry(j, 1U << m));
    }
}

SideGrid::SideGrid(const PanelArrays& pa, int ntp) : pa_(pa) {
    measure(ntp);
    if (start_.empty()) return;
    std::vector<Block> whole(static_cast<std::size_t>(ntp));
    for (int j = 1; j <= ntp; ++j) {
        place(j, whole[static_cast<std::size_t>(j - 1)], [&](std::size_t b, std::uint32_t e) {
            if (b == ALWAYS) always_.push_back(e);
            else ++start_[b + 1];
        });
    }
    for (std::size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
    entry_.resize(static_cast<std::size_t>(start_.back()));
    // Each bucket's start runs up to the next one's while it fills, and is put back after.
    auto fill = [&](std::size_t b, std::uint32_t e) {
        if (b != ALWAYS) entry_[static_cast<std::size_t>(start_[b]++)] = e;
    };
    for (int j = 1; j <= ntp; ++j) {
        Block& w = whole[static_cast<std::size_t>(j - 1)];
        if (w[0][0] < 0) {
            place(j, w, fill);
            continue;
        }
        const Cells cl{{{w[0][0], w[0][1], w[0][2]}, {w[1][0], w[1][1], w[1][2]}}};
        const std::uint32_t e = entry(j, sides_[static_cast<std::size_t>(j - 1)]);
        each_cell(cl, [&](std::size_t b) { fill(b, e); });
    }
    std::copy_backward(start_.begin(), start_.end() - 1, start_.end());
    start_[0] = 0;
}

template <class Visit>
bool SideGrid::near(const P3& M, float r, Visit&& visit) const {
    const std::uint32_t* always = always_.data();
    if (start_.empty()) {
        for (const std::uint32_t e : always_) visit(static_cast<int>(e >> 4), e & 15U);
        return true;
    }
    const double reach = static_cast<double>(r) + reach_;
    P3 lo{}, hi{};
    for (std::size_t c = 0; c < 3; ++c) {
        const double m = M[c];
        if (!std::isfinite(m) || !std::isfinite(reach)) return false;
        lo[c] = static_cast<float>(m - reach);
        hi[c] = static_cast<float>(m + reach);
    }
    Cells c{};
    const long long count = cells(lo, hi, c);
    if (count > 4096 || count > static_cast<long long>(start_.size())) return false;
    // A panel whose box misses the cube has no side meeting it.
    auto visit_all = [&](const std::uint32_t* e, const std::uint32_t* past) {
        for (; e != past; ++e) {
            const auto& [l, h] = box_[(*e >> 4) - 1];
            if (l[0] <= hi[0] && h[0] >= lo[0] && l[1] <= hi[1] && h[1] >= lo[1] && l[2] <= hi[2] && h[2] >= lo[2]) {
                visit(static_cast<int>(*e >> 4), *e & 15U);
            }
        }
    };
    const std::uint32_t* e = entry_.data();
    auto visit_range = [&](std::size_t b0, std::size_t b1) { visit_all(e + start_[b0], e + start_[b1]); };
    for (long long z = c[0][2]; z <= c[1][2]; ++z)
        for (long long y = c[0][1]; y <= c[1][1]; ++y) {
            if (!hashed_) {   // a row of cells is one run of the array
                visit_range(bucket(c[0][0], y, z), bucket(c[1][0], y, z) + 1);
                continue;
            }
            for (long long x = c[0][0]; x <= c[1][0]; ++x) visit_range(bucket(x, y, z), bucket(x, y, z) + 1);
        }
    for (const std::uint32_t* a = always; a != always + always_.size(); ++a) visit(static_cast<int>(*a >> 4), *a & 15U);
    return true;
}

// Geometric pass: every side still open is matched by the plane through its midpoint. Only
// a crossing nearer than the acceptance distance can be accepted, so the search visits the
// sides near the midpoint; ties go to the lowest panel and side, as in a scan in order.
class GeometricPass {
public:
    GeometricPass(PanelArrays& pa, const Sets& sets, int ntp, int isym, bool angles)
        : pa_(pa), sets_(sets), grid_(pa, ntp), ntp_(ntp), isym_(isym), angles_(angles),
          reversed_(4 * static_cast<std::size_t>(ntp)) {}
    void run();

private:
    // Side k of panel i: its ends, midpoint, direction, length and unit direction (found
    // only where a plane is crossed).
    struct Side {
        int i = 0, k = 0;
        P3 P, Q, M, d, u;
        float L = 0.0F;
    };
    // The best crossing found: distance, panel and side (0 for none).
    struct Best {
        float dist = 1e5F;
        int j = 0, m = 0;
        float across = -1.0F;   // panel j measured across side m, when the search crossed all its sides
    };
    // The panel measured across a side, and the crossing distance of each of its other
    // sides (infinite where a side does not cross).
    struct Width {
        float w = 1e5F;
        std::array<float, 4> cross{};
        PanelCrossings corners;   // the panel's corners measured from the side's plane
    };
    // A side's best crossing found ahead by its exact reverse: the side 4 (panel - 1) + side
    // (1-based; -1 for none, 0 when not found ahead), its distance and the side's panel
    // measured across it (below 0 when not measured). All zero (a plain clear) until found.
    struct Reversed {
        float dist = 0.0F;
        int side = 0;
        float across = 0.0F;
    };
    int& nab(int k, int p) { return nabor_of(pa_, k, p); }
    void match(Side& s, int set);
    Width width(const Side& s) const;
    Best search(const Side& s, int lo, int hi, float reach);
    bool found_reversed(const Side& s, Best& b, float& across) const;
    void remember(const Side& s, const Best& b, int set, float reach, const Width& w);
    bool angles_agree(const Side& s, const Best& b) const;
    void mirror(const Side& s, const Best& b, float reach);

    PanelArrays& pa_;
    const Sets& sets_;
    const SideGrid grid_;
    int ntp_, isym_;
    bool angles_, both_ways_ = false;
    // Per side (4 (panel - 1) + side - 1): its best crossing, when an earlier side that is
    // its exact reverse found it as its own nearest.
    std::vector<Reversed> reversed_;
};

void GeometricPass::run() {
    for (int i = 1; i <= ntp_; ++i) {
        const int set = sets_.of(i);
        if (set == 2) both_ways_ = true;
        for (int k = 1; k <= 4; ++k) {
            if (nab(k, i) != 0) continue;
            Side s{i, k, at(pa_, i, k), at(pa_, i, k % 4 + 1), {}, {}, {}};
            s.M = {0.5F * (s.P[0] + s.Q[0]), 0.5F * (s.P[1] + s.Q[1]), 0.5F * (s.P[2] + s.Q[2])};
            s.d = sub(s.Q, s.P);
            s.L = std::sqrt(dot(s.d, s.d));
            if (s.L < 1e-5F) continue;
            match(s, set);
        }
    }
}

// Steps of one side: the plane of symmetry, the waterplane, the search among the candidate
// set with its acceptance factor, then the mirror image.
void GeometricPass::match(Side& s, int set) {
    const float* n = pa_.normal(s.i);
    if (isym_ == 1 && std::abs(s.M[1]) < 1e-5F) {
        if (!angles_ || n[0] * n[0] - n[1] * n[1] + n[2] * n[2] > 0.1736481F) nab(s.k, s.i) = -1;
        return;
    }
    if (set != 2 && std::abs(s.M[2]) < 1e-5F) return;
    const int nbp = sets_.first[1] - 1, nfp = sets_.first[2] - sets_.first[1], ncp = sets_.first[3] - sets_.first[2];
    int lo = 1, hi = nbp;
    float f = 0.5F;
    if (set == 2) lo = nbp + 1, hi = nbp + nfp, f = 0.01F;
    if (set == 3) lo = nbp + 1, hi = nbp + nfp + ncp;
    if (set == 4) lo = nbp + nfp + 1, hi = ntp_;
    Best b;
    float across = -1.0F;
    const bool ahead = found_reversed(s, b, across);
    if (!ahead || across < 0.0F || isym_ == 1) s.u = {s.d[0] / s.L, s.d[1] / s.L, s.d[2] / s.L};
    const Width w = across >= 0.0F ? Width{across, {}} : width(s);
    const float reach = f * w.w;
    if (!ahead) {
        b = search(s, lo, std::min(hi, ntp_), reach);
        remember(s, b, set, reach, w);
    }
    if (b.j > 0 && b.dist < reach && angles_agree(s, b)) {
        nab(s.k, s.i) = b.j;
        if (both_ways_) nab(b.m, b.j) = s.i;
    }
    if (isym_ == 1) mirror(s, b, reach);
}

// The panel measured across the side: the nearest crossing of the plane through M normal
// to the side by the panel's other three sides, at most 1e5.
GeometricPass::Width GeometricPass::width(const Side& s) const {
    Width w;
    const float* c = pa_.corners(s.i);
    w.corners = PanelCrossings(s.M.data(), s.u.data(), c);
    for (int m = 1; m <= 4; ++m) {
        float& dist = w.cross[static_cast<std::size_t>(m - 1)];
        dist = std::numeric_limits<float>::infinity();
        if (m == s.k) continue;
        if (w.corners.cross(m, s.M.data(), c + 3 * (m - 1), c + 3 * (m % 4), dist)) {
            w.w = std::min(w.w, dist);
        } else {
            dist = std::numeric_limits<float>::infinity();
        }
    }
    return w;
}

// The nearest crossing among the sides of panels LO..HI (sides still open only, when linking
// both ways). Every side crossing within r of M is among those near(M, r) visits, so a best
// crossing within a small first reach is the best of all; else the search widens to REACH,
// and to every candidate when the grid cannot bound it. Only a best within REACH is taken.
GeometricPass::Best GeometricPass::search(const Side& s, int lo, int hi, float reach) {
    Best b;
    // With all four sides of the best panel crossed, the width of that panel across the
    // found side is known too (every crossing lies at the same distance from the reverse
    // side's midpoint).
    auto consider = [&](int j, unsigned sides) {
        if (j < lo || j > hi || j == s.i) return;
        const float* c = pa_.corners(j);
        const int* open = pa_.sides(j);
        const PanelCrossings pc(s.M.data(), s.u.data(), c);
        std::array<float, 4> cut{};
        bool better = false;
        for (int m = 1; m <= 4; ++m) {
            float& dist = cut[static_cast<std::size_t>(m - 1)];
            dist = 1e5F;
            if ((sides >> (m - 1) & 1U) == 0 || (both_ways_ && open[m - 1] != 0)) continue;
            if (!pc.cross(m, s.M.data(), c + 3 * (m - 1), c + 3 * (m % 4), dist)) {
                dist = 1e5F;
            } else if (dist < b.dist || (dist == b.dist && b.j > 0 && (j < b.j || (j == b.j && m < b.m)))) {
                b = {dist, j, m};
                better = true;
            }
        }
        if (!better || sides != 15U || both_ways_) return;
        b.across = 1e5F;
        for (std::size_t m = 0; m < 4; ++m) {
            if (static_cast<int>(m) + 1 != b.m) b.across = std::min(b.across, cut[m]);
        }
    };
    // The first search, about the midpoint, does not wait for the width: when the reach is
    // the smaller, what it finds beyond the reach is never taken, and within it is the best.
    const float close = grid_.close();
    if (grid_.near(s.M, close, consider) && (b.dist <= close || reach <= close)) return b;
    if (grid_.near(s.M, reach, consider)) return b;
    for (int j = lo; j <= hi; ++j) {
        unsigned sides = 0;
        for (int m = 1; m <= 4; ++m) {
            const P3 e = sub(at(pa_, j, m % 4 + 1), at(pa_, j, m));
            if (std::sqrt(dot(e, e)) > 1e-5F) sides |= 1U << (m - 1);
        }
        consider(j, sides);
    }
    return b;
}

// A side of a later panel of the same set found nearest while searching one way only,
// when it is this side's exact reverse: its own nearest crossing, noted for its own turn. It
// has the same plane, every crossing at the same distance, and the crossing found was the
// nearest of all sides but this panel's (ties to the lowest panel and side, lower than the
// found side's panel), so its nearest is among this panel's sides, whose crossings the
// width measured (this side's own from the same corner distances).
void GeometricPass::remember(const Side& s, const Best& b, int set, float reach, const Width& w) {
    // Beyond the reach the search may have passed nearer sides by.
    if (both_ways_ || b.j <= s.i || !(b.dist <= reach) || sets_.of(b.j) != set) return;
    if (!(at(pa_, b.j, b.m) == s.Q && at(pa_, b.j, b.m % 4 + 1) == s.P)) return;
    Best r;
    for (int m = 1; m <= 4; ++m) {
        float dist = w.cross[static_cast<std::size_t>(m - 1)];
        if (m == s.k) {
            if (!(s.L > 1e-5F) || !w.corners.cross(m, s.M.data(), s.P.data(), s.Q.data(), dist)) continue;
        } else if (dist < r.dist) {
            const P3 d = sub(at(pa_, s.i, m % 4 + 1), at(pa_, s.i, m));
            if (!(std::sqrt(dot(d, d)) > 1e-5F)) continue;
        }
        if (dist < r.dist) r = {dist, s.i, m};
    }
    reversed_[static_cast<std::size_t>(4 * (b.j - 1) + b.m - 1)] = {r.dist, r.j > 0 ? 4 * (r.j - 1) + r.m : -1,
                                                                    b.across};
}

// The best crossing and the panel's width noted for side S by its reverse, if any.
bool GeometricPass::found_reversed(const Side& s, Best& b, float& across) const {
    const Reversed& r = reversed_[static_cast<std::size_t>(4 * (s.i - 1) + s.k - 1)];
    if (r.side == 0) return false;
    b = r.side < 0 ? Best{} : Best{r.dist, (r.side - 1) / 4 + 1, (r.side - 1) % 4 + 1};
    across = r.across;
    return true;
}

// With the angle test on: normals within 80 degrees, sides parallel or antiparallel within 10.
bool GeometricPass::angles_agree(const Side& s, const Best& b) const {
    if (!angles_) return true;
    const float* n = pa_.normal(s.i);
    const float* nj = pa_.normal(b.j);
    const P3 e = sub(at(pa_, b.j, b.m % 4 + 1), at(pa_, b.j, b.m));
    return n[0] * nj[0] + n[1] * nj[1] + n[2] * nj[2] > 0.1736481F &&
           std::abs(dot(s.d, e)) > 0.9848077F * s.L * std::sqrt(dot(e, e));
}

// The side's own mirror image across y = 0, when it crosses nearer than the best found.
void GeometricPass::mirror(const Side& s, const Best& b, float reach) {
    const P3 Pm{s.P[0], -s.P[1], s.P[2]}, Qm{s.Q[0], -s.Q[1], s.Q[2]};
    float dist = 0.0F;
    if (!core::SegmentCrossesPlane(s.M.data(), s.u.data(), Pm.data(), Qm.data(), dist) || !(dist < b.dist) ||
        !(dist < reach)) {
        return;
    }
    const float* n = pa_.normal(s.i);
    const P3 dm = sub(Qm, Pm);
    if (!angles_ || (n[0] * n[0] - n[1] * n[1] + n[2] * n[2] > 0.1736481F &&
                     std::abs(dot(dm, s.d)) > 0.9848077F * s.L * s.L)) {
        nab(s.k, s.i) = -1;
    }
}

}  // namespace

void FindPanelNeighbours(int nbp, int nfp, int ncp, int nmp, PanelArrays& pa, int isym, int ICUTWL,
                         int angle_test) {
    // The sets are taken as far as the tables hold them.
    const int ntp = std::min(nbp + nfp + ncp + nmp, pa.capacity());
    if (ntp < 1) return;
    Sets sets;
    sets.first = {1, nbp + 1, nbp + nfp + 1, nbp + nfp + ncp + 1, ntp + 1};
    std::fill_n(pa.nabor.begin(), 4 * static_cast<std::size_t>(ntp), 0);
    const std::vector<char> piece = cut_cell_pieces(pa, sets, ntp);
    link_by_grid_records(pa, sets, piece, ICUTWL == 1 || ICUTWL == 2 ? nbp + 1 : 1, ntp);
    GeometricPass(pa, sets, ntp, isym, angle_test != 0).run();
}

void FNDNAB(int nb, int nf, int nc, int nm, PanelArrays& pa, int isym, int pass, int normal_test) {
    FindPanelNeighbours(nb, nf, nc, nm, pa, isym, pass, normal_test);
}

void CollectFreeEdges(int np, int first, int maxseg, const PanelArrays& pa, int isym, int& nseg,
                      std::span<int> seg, std::span<float> ends, std::span<float> mid, std::span<float> nrm,
                      std::span<float> len, int mode) {
    nseg = 0;
    for (int i = 1; i <= np; ++i) {
        const int p = first + i - 1;
        for (int k = 1; k <= 4; ++k) {
            if (pa.sides(p)[k - 1] != 0) continue;
            const P3 a = at(pa, p, k), b = at(pa, p, k % 4 + 1);
            const bool up = a[2] > -1e-5F && b[2] > -1e-5F;
            bool take = false;
            switch (mode) {
            case 0:
            case 1: take = up; break;
            case 2: take = !up; break;
            case 3: take = true; break;
            case 4: take = std::abs(a[2]) < 1e-5F && std::abs(b[2]) < 1e-5F; break;
            default: take = false;
            }
            if (!take) continue;
            const float dx = b[0] - a[0], dy = b[1] - a[1];
            if (dx * dx + dy * dy <= 1e-10F) continue;
            ++nseg;
            if (nseg > maxseg) continue;
            const auto s = static_cast<std::size_t>(nseg - 1);
            seg[3 * s] = i;
            seg[3 * s + 1] = 0;
            seg[3 * s + 2] = 0;
            for (int c = 0; c < 3; ++c) {
                ends[6 * s + static_cast<std::size_t>(c)] = a[static_cast<std::size_t>(c)];
                ends[6 * s + 3 + static_cast<std::size_t>(c)] = b[static_cast<std::size_t>(c)];
            }
        }
    }
    const int m = std::min(nseg, maxseg);
    if (m < 1) return;
    if (mode == 1) plane_data(m, ends, mid, nrm, len);
    link_ends(m, isym, seg, ends);
    auto link = [&](int s, int e) -> int& { return seg[static_cast<std::size_t>(3 * (s - 1) + e)]; };
    if (mode != 1) return;
    // A link across a reversal (normals opposed) or a mirror end of a segment running more
    // along x than along y is no waterline element's neighbour.
    auto normal = [&](int s) { return nrm.data() + 2 * (s - 1); };
    for (int i = 1; i <= m; ++i) {
        for (int e = 1; e <= 2; ++e) {
            const int c = link(i, e);
            const float* ni = normal(i);
            if (c == -1) {
                if (ni[0] * ni[0] <= ni[1] * ni[1]) link(i, e) = 0;
            } else if (c > 0) {
                const float* nc = normal(c);
                if (ni[0] * nc[0] + ni[1] * nc[1] <= 0.0F) {
                    link(i, e) = 0;
                    link(c, e == 1 ? 2 : 1) = 0;
                }
            }
        }
    }
}

void MKWLSEG(const ComponentWorkSet& w, int isym, int maxwp, int& nwp, std::span<int> kwp, std::span<float> xwp,
             std::span<float> xwpm, std::span<float> anwp, std::span<float> dlwp, int option) {
    nwp = 0;
    for (int c = 1; c <= w.ncmp; ++c) {
        if (w.KCTYPE[static_cast<std::size_t>(c - 1)] != 4) continue;
        for (int side = 1; side <= 4; ++side) {
            int n = 0;
            cmpedgn(w.KWL, w.KSTA, c, side, n);
            for (int k = 1; k <= n; ++k) {
                int j1 = 0, i1 = 0, j2 = 0, i2 = 0, panel = 0;
                cmpedg(w.KWL, w.KSTA, w.KCTYPE, c, side, k, j1, i1, j2, i2, panel);
                const float* a = w.point(j1, i1, c);
                const float* b = w.point(j2, i2, c);
                const float dx = b[0] - a[0], dy = b[1] - a[1];
                if (!(std::abs(a[2]) < 1e-5F && std::abs(b[2]) < 1e-5F && dx * dx + dy * dy > 1e-10F)) continue;
                ++nwp;
                if (nwp > maxwp) continue;
                const auto s = static_cast<std::size_t>(nwp - 1);
                kwp[3 * s] = panel;
                kwp[3 * s + 1] = 0;
                kwp[3 * s + 2] = 0;
                std::copy_n(a, 3, xwp.begin() + static_cast<std::ptrdiff_t>(6 * s));
                std::copy_n(b, 3, xwp.begin() + static_cast<std::ptrdiff_t>(6 * s + 3));
            }
        }
    }
    const int m = std::min(nwp, maxwp);
    if (m < 1) return;
    if (option == 1) plane_data(m, xwp, xwpm, anwp, dlwp);
    link_ends(m, isym, kwp, xwp);
}

void QuadWaterlineCut(std::span<const float> quad, bool& cut, std::span<float> seg) {
    std::array<P3, 4> v{};
    std::array<int, 4> cls{};   // 1 above, 0 on the plane, -1 below
    int na = 0, non = 0, nb = 0;
    for (int k = 0; k < 4; ++k) {
        const auto u = static_cast<std::size_t>(k);
        v[u] = {quad[3 * u], quad[3 * u + 1], quad[3 * u + 2]};
        cls[u] = v[u][2] > 1e-10F ? 1 : v[u][2] > -1e-10F ? 0 : -1;
        na += cls[u] == 1;
        non += cls[u] == 0;
        nb += cls[u] == -1;
    }
    cut = false;
    auto V = [&](int k) -> const P3& { return v[static_cast<std::size_t>((k + 4) % 4)]; };
    auto put = [&](const P3& a, const P3& b) {
        seg[0] = a[0], seg[1] = a[1], seg[2] = 0.0F;
        seg[3] = b[0], seg[4] = b[1], seg[5] = 0.0F;
        cut = true;
    };
    auto at_plane = [&](int p, int q) { return hull::EdgePointAtZ(V(p), V(q), 0.0F); };
    if (nb == 0) return;
    if (na == 1) {
        int a = 0;
        while (cls[static_cast<std::size_t>(a)] != 1) ++a;
        put(at_plane(a - 1, a), at_plane(a, a + 1));
    } else if (na == 2) {
        int f = 0;
        while (f < 4 && !(cls[static_cast<std::size_t>(f)] == 1 && cls[static_cast<std::size_t>((f + 1) % 4)] == 1)) ++f;
        if (f == 4) return;   // the two dry corners face each other
        put(at_plane(f - 1, f), at_plane(f + 1, f + 2));
    } else if (na == 3) {
        int b = 0;
        for (int k = 0; k < 4; ++k) {
            if (cls[static_cast<std::size_t>(k)] == -1) b = k;
        }
        put(at_plane(b, b + 1), at_plane(b - 1, b));
    } else if (non >= 2) {
        std::array<int, 3> on{};
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            if (cls[static_cast<std::size_t>(k)] == 0) on[static_cast<std::size_t>(n++)] = k;
        }
        if (n == 2) {
            put(V(on[0]), V(on[1]));
            return;
        }
        // Three corners on the plane: the pair lying farthest apart.
        float best = -1.0F;
        int pa = 0, pb = 0;
        for (int m = 0; m < 3; ++m) {
            const P3& a = V(on[static_cast<std::size_t>(m)]);
            const P3& b = V(on[static_cast<std::size_t>((m + 1) % 3)]);
            const float d2 = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]);
            if (d2 > best) best = d2, pa = on[static_cast<std::size_t>(m)], pb = on[static_cast<std::size_t>((m + 1) % 3)];
        }
        put(V(pa), V(pb));
    }
}

void BodyWaterlineSegments(const ComponentWorkSet& w, int isym, int npg, std::span<const int> ipg,
                           std::span<const float> xvg, std::span<const int> IEDGSD, std::span<const int> IEDGEL,
                           std::span<const int> iedgpg, int limit, int& nbwl, std::span<int> seg,
                           std::span<float> pts, std::span<float> mid, std::span<float> nrm, std::span<float> len,
                           int geometry) {
    // Nothing is stored past the tables the caller gave, whatever the limit says.
    std::size_t room = std::min(seg.size() / 3, pts.size() / 6);
    if (geometry == 1) room = std::min({room, mid.size() / 2, nrm.size() / 2, len.size()});
    const int cap = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(limit, 0)), room));
    nbwl = 0;
    auto add = [&](bool found, const float* s6, int source) {
        if (!found) return;
        const float dx = s6[3] - s6[0], dy = s6[4] - s6[1];
        if (dx * dx + dy * dy <= 1e-10F) return;
        ++nbwl;
        if (nbwl > cap) return;
        const auto u = static_cast<std::size_t>(nbwl - 1);
        seg[3 * u] = source;
        seg[3 * u + 1] = 0;
        seg[3 * u + 2] = 0;
        std::copy_n(s6, 6, pts.begin() + static_cast<std::ptrdiff_t>(6 * u));
    };
    auto add_trace = [&](const std::array<float, 12>& q, int source) {
        std::array<float, 6> s6{};
        bool cut = false;
        QuadWaterlineCut(q, cut, s6);
        add(cut, s6.data(), source);
    };
    auto add_edge = [&](const float* a, const float* b, int source) {
        std::array<float, 6> s6{};
        const bool wet = hull::ClipSegmentAtWaterplane({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, s6);
        add(wet, s6.data(), source);
    };
    auto vertex = [&](int p, int k) {   // vertex k (1-based, cyclic) of gathered panel p
        const int v = ipg[static_cast<std::size_t>(4 * (p - 1) + (k - 1) % 4)];
        return xvg.data() + 3 * static_cast<std::ptrdiff_t>(v - 1);
    };
    for (int p = 1; p <= npg; ++p) {
        std::array<float, 12> q{};
        const std::array<int, 4> order{1, 4, 3, 2};
        for (int k = 0; k < 4; ++k) std::copy_n(vertex(p, order[static_cast<std::size_t>(k)]), 3, q.data() + 3 * k);
        add_trace(q, p);
        for (int k = 1; k <= 4; ++k) {
            if (iedgpg[static_cast<std::size_t>(4 * (p - 1) + k - 1)] == 1) add_edge(vertex(p, k), vertex(p, k + 1), p);
        }
    }
    auto body = [&](int c) { return w.KCTYPE[static_cast<std::size_t>(c - 1)] == 0 || w.KCTYPE[static_cast<std::size_t>(c - 1)] == 2; };
    int before = 0;   // cells of the earlier body components
    for (int c = 1; c <= w.ncmp; ++c) {
        if (!body(c)) continue;
        const int nst = w.KSTA[static_cast<std::size_t>(c - 1)], nwl = w.KWL[static_cast<std::size_t>(c - 1)];
        for (int j = 1; j < nst; ++j) {
            for (int i = 1; i < nwl; ++i) {
                std::array<float, 12> q{};
                std::copy_n(w.point(j, i, c), 3, q.data());
                std::copy_n(w.point(j + 1, i, c), 3, q.data() + 3);
                std::copy_n(w.point(j + 1, i + 1, c), 3, q.data() + 6);
                std::copy_n(w.point(j, i + 1, c), 3, q.data() + 9);
                add_trace(q, npg + before + (j - 1) * (nwl - 1) + i);
            }
        }
        before += (nst - 1) * (nwl - 1);
    }
    for (int c = 1; c <= w.ncmp; ++c) {
        if (!body(c)) continue;
        for (int side = 1; side <= 4; ++side) {
            if (IEDGSD[static_cast<std::size_t>(4 * (c - 1) + side - 1)] != 1) continue;
            int n = 0;
            cmpedgn(w.KWL, w.KSTA, c, side, n);
            for (int k = 1; k <= std::min(n, MAXPT); ++k) {
                if (IEDGEL[static_cast<std::size_t>(MAXPT * (4 * (c - 1) + side - 1) + k - 1)] != 1) continue;
                int j1 = 0, i1 = 0, j2 = 0, i2 = 0, panel = 0;
                cmpedg(w.KWL, w.KSTA, w.KCTYPE, c, side, k, j1, i1, j2, i2, panel);
                // Counted without the gathered panels, as the list's consumer reads it.
                add_edge(w.point(j1, i1, c), w.point(j2, i2, c), panel);
            }
        }
    }
    const int m = std::min(nbwl, cap);
    if (m < 1) return;
    if (geometry == 1) plane_data(m, pts, mid, nrm, len);
    link_ends(m, isym, seg, pts);
}

void GETEDG(int npanel, int first, int limit, const PanelArrays& pa, int isym, int& nwp, std::span<int> kwp,
            std::span<float> xwp, std::span<float> w1, std::span<float> w2, std::span<float> w3, int kind) {
    CollectFreeEdges(npanel, first, limit, pa, isym, nwp, kwp, xwp, w1, w2, w3, kind);
}

}  // namespace zeview::panelgen
