// fecull.cpp: FECULL and FEPACK, merging coincident nodes and deleting degenerate,
// duplicate and zero-area elements of an unstructured surface.
//
// The plain form of both searches compares every pair (of nodes, of elements). Both are
// greedy passes in index order, so the same result comes from one pass with a lookup:
//   - node j merges into the lowest-numbered surviving node i < j within the tolerance;
//     survivors sit in a uniform grid of cells wider than twice the tolerance, so the
//     candidates of j lie in at most 2 x 2 x 2 cells around it;
//   - element j is a duplicate of the lowest-numbered surviving element i < j whose
//     corner set is contained in j's; a set of 3 or 4 distinct corners has at most five
//     such subsets of 3 or more, each looked up in a hash of the survivors' sets.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

// Every bit of x moved into every bit of the result (the finaliser of splitmix64). The
// tables below take the low bits of a hash: a product alone leaves those depending on the
// low bits of the keys only, and neighbouring cells or node numbers then pile up in runs
// of slots that grow with the mesh.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A cell of the node search: its three numbers packed in one word, 21 bits each.
using CellKey = std::uint64_t;
constexpr std::int64_t CELLS_PER_AXIS = std::int64_t{1} << 21;

// How far ahead of the one in hand a lookup's slot is fetched.
constexpr int AHEAD = 16;

// An open-addressing table with linear probing of items (numbers >= 0: nodes, elements)
// by a key that each item has (key_of), for the many lookups of the clean-up. A slot of
// 8 bytes holds an item and 32 bits of its key's hash; the key itself is the item's own,
// looked at only when those bits agree, so a key that no item has costs the read of one
// slot. Small slots keep the table as close to the caches as can be, and the slot a
// lookup will need can be fetched ahead (prefetch): a table larger than the caches then
// costs little more per lookup than a small one. It grows when half full.
template <class Key, class KeyOf, class Hash>
class ItemTable {
public:
    struct Slot {
        std::uint32_t tag = 0;
        int item = -1;  // -1: empty
    };
    ItemTable(std::size_t expected, KeyOf key_of, Hash hash) : key_of_(key_of), hash_(hash) { make(expected); }
    bool empty() const { return count_ == 0; }
    // The slot of `key` (h its hash): the item's that has it, else the empty one where it
    // would go.
    Slot& find(const Key& key, std::uint64_t h) {
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.item < 0 || (s.tag == tag && key_of_(s.item) == key)) return s;
        }
    }
    // Puts `item` (key hash h) into the empty slot that find gave; slots found before are
    // stale afterwards.
    void put(Slot& s, std::uint64_t h, int item) {
        s = Slot{static_cast<std::uint32_t>(h >> 32), item};
        if (2 * ++count_ <= slots_.size()) return;
        std::vector<Slot> old;
        old.swap(slots_);
        make(old.size());
        for (const Slot& o : old) {
            if (o.item < 0) continue;
            const Key k = key_of_(o.item);
            find(k, hash_(k)) = o;
            ++count_;
        }
    }
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&slots_[h & mask_]); }

private:
    void make(std::size_t expected) {
        std::size_t cap = 16;
        while (cap < 2 * expected + 1) cap *= 2;
        slots_.assign(cap, Slot{});
        mask_ = cap - 1;
        count_ = 0;
    }
    KeyOf key_of_;
    Hash hash_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

template <class Key, class KeyOf, class Hash>
ItemTable<Key, KeyOf, Hash> item_table(std::size_t expected, KeyOf key_of, Hash hash) {
    return ItemTable<Key, KeyOf, Hash>(expected, key_of, hash);
}

// Square of the distance of two nodes, in single precision as the tolerance test wants it.
float dist2(const Point3& a, const Point3& b) {
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    const float dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// rep[n] = the node that node n (1-based, used) becomes; 0 for an unused node. Returns the
// number of nodes merged away. tol2 must be finite.
int merge_nodes_by_cells(std::span<const Point3> xyz, const std::vector<char>& used, float tol,
                         float tol2, std::vector<int>& rep) {
    const int n = static_cast<int>(xyz.size());
    auto finite = [](const Point3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); };
    double maxabs = 0.0;
    std::array<double, 3> low{}, high{};
    low.fill(std::numeric_limits<double>::infinity());
    high.fill(-std::numeric_limits<double>::infinity());
    std::size_t nfinite = 0;
    for (int i = 0; i < n; ++i) {
        const Point3& p = xyz[static_cast<std::size_t>(i)];
        if (!used[static_cast<std::size_t>(i)] || !finite(p)) continue;
        ++nfinite;
        for (std::size_t a = 0; a < 3; ++a) {
            const double v = p[a];
            maxabs = std::max(maxabs, std::fabs(v));
            low[a] = std::min(low[a], v);
            high[a] = std::max(high[a], v);
        }
    }
    // Search radius: the tolerance with room for rounding, also of the largest coordinates.
    const double r = std::max({std::fabs(static_cast<double>(tol)) * 1.001, maxabs * 0x1p-50, 1.0e-30});
    // Cells much wider than the search: the search of most nodes stays inside one cell, so a
    // node costs one look-up instead of the five to eight of cells barely wider. Wider
    // still where an axis would need more cells than a key holds.
    double h = 32.0 * r;
    for (std::size_t a = 0; a < 3 && nfinite > 0; ++a)
        h = std::max(h, (high[a] - low[a]) / static_cast<double>(CELLS_PER_AXIS - 2));
    const double per_h = 1.0 / h;  // a product is monotonic as the quotient is, and cheaper
    auto cell = [&](std::size_t a, double v) { return static_cast<std::int64_t>(std::floor((v - low[a]) * per_h)); };
    auto pack = [](std::int64_t i, std::int64_t j, std::int64_t k) {
        return static_cast<CellKey>(i) << 42 | static_cast<CellKey>(j) << 21 | static_cast<CellKey>(k);
    };
    // The cells that the search around a node reaches (none below the first).
    struct Box {
        std::int64_t lo[3], hi[3];
        bool one() const { return lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]; }
    };
    auto box = [&](const Point3& p) {
        Box b{};
        for (std::size_t a = 0; a < 3; ++a) {
            b.lo[a] = std::max<std::int64_t>(cell(a, static_cast<double>(p[a]) - r), 0);
            b.hi[a] = cell(a, static_cast<double>(p[a]) + r);
        }
        return b;
    };
    auto for_each_cell = [&pack](const Box& b, auto&& f) {
        for (std::int64_t ci = b.lo[0]; ci <= b.hi[0]; ++ci)
            for (std::int64_t cj = b.lo[1]; cj <= b.hi[1]; ++cj)
                for (std::int64_t ck = b.lo[2]; ck <= b.hi[2]; ++ck) f(pack(ci, cj, ck));
    };

    // Survivors of a cell form a list in ascending order, linked through next_in_cell, the
    // last at last_in_cell[first]; the table holds each list's first node, whose cell is
    // the list's.
    auto home = [&](int i) {
        const Point3& p = xyz[static_cast<std::size_t>(i)];
        return pack(cell(0, p[0]), cell(1, p[1]), cell(2, p[2]));
    };
    // A node of a surface export is mostly one of a few copies: a quarter of the nodes
    // as cells to start with.
    auto cells = item_table<CellKey>(nfinite / 4 + 1, home, mix);
    using Slot = decltype(cells)::Slot;
    std::vector<int> next_in_cell(static_cast<std::size_t>(n), -1), last_in_cell(static_cast<std::size_t>(n), -1);
    auto take = [&](Slot& s, CellKey c, int j) {
        if (s.item >= 0) {
            next_in_cell[static_cast<std::size_t>(last_in_cell[static_cast<std::size_t>(s.item)])] = j;
            last_in_cell[static_cast<std::size_t>(s.item)] = j;
        } else {
            last_in_cell[static_cast<std::size_t>(j)] = j;
            cells.put(s, mix(c), j);
        }
    };
    auto first_within = [&](int first, const Point3& p, int best) {
        for (int i = first; i >= 0 && (best < 0 || i < best); i = next_in_cell[static_cast<std::size_t>(i)])
            if (dist2(xyz[static_cast<std::size_t>(i)], p) <= tol2) return i;
        return best;
    };
    int merged = 0;
    for (int j = 0; j < n; ++j) {
        if (const int k = j + AHEAD; k < n && used[static_cast<std::size_t>(k)] && finite(xyz[static_cast<std::size_t>(k)]))
            for_each_cell(box(xyz[static_cast<std::size_t>(k)]), [&cells](CellKey c) { cells.prefetch(mix(c)); });
        if (!used[static_cast<std::size_t>(j)]) continue;
        const Point3& p = xyz[static_cast<std::size_t>(j)];
        if (!finite(p)) {  // never within a finite tolerance of anything
            rep[static_cast<std::size_t>(j) + 1] = j + 1;
            continue;
        }
        const Box b = box(p);
        int best = -1;
        if (b.one()) {
            // The search lies in the node's own cell: one probe finds the cell and, when
            // the node survives, the place of its list.
            const CellKey c = pack(b.lo[0], b.lo[1], b.lo[2]);
            Slot& s = cells.find(c, mix(c));
            best = first_within(s.item, p, -1);
            if (best < 0) take(s, c, j);
        } else {
            for_each_cell(b, [&](CellKey c) { best = first_within(cells.find(c, mix(c)).item, p, best); });
            if (best < 0) take(cells.find(home(j), mix(home(j))), home(j), j);
        }
        if (best >= 0) {
            rep[static_cast<std::size_t>(j) + 1] = best + 1;
            ++merged;
        } else {
            rep[static_cast<std::size_t>(j) + 1] = j + 1;
        }
    }
    return merged;
}

// The plain pairwise merge, for a tolerance whose square is not a finite number.
int merge_nodes_pairwise(std::span<const Point3> xyz, std::vector<char> used, float tol2,
                         std::vector<int>& rep) {
    const int n = static_cast<int>(xyz.size());
    for (int i = 0; i < n; ++i)
        if (used[static_cast<std::size_t>(i)]) rep[static_cast<std::size_t>(i) + 1] = i + 1;
    int merged = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (!used[static_cast<std::size_t>(i)]) continue;
        for (int j = i + 1; j < n; ++j) {
            if (!used[static_cast<std::size_t>(j)]) continue;
            if (dist2(xyz[static_cast<std::size_t>(i)], xyz[static_cast<std::size_t>(j)]) <= tol2) {
                rep[static_cast<std::size_t>(j) + 1] = i + 1;
                used[static_cast<std::size_t>(j)] = 0;
                ++merged;
            }
        }
    }
    return merged;
}

// A set of 3 or 4 distinct corner values, sorted, as a hash key.
struct CornerSet {
    std::array<int, 4> v{};
    int size = 0;
    bool operator==(const CornerSet&) const = default;
};

struct CornerSetHash {
    std::size_t operator()(const CornerSet& s) const {
        std::uint64_t h = static_cast<std::uint64_t>(s.size);
        for (int a = 0; a < s.size; ++a) h = mix(h ^ static_cast<std::uint32_t>(s.v[static_cast<std::size_t>(a)]));
        return static_cast<std::size_t>(h);
    }
};

CornerSet corner_set(const Corners& e) {
    CornerSet s;
    for (int c : e)
        if (std::find(s.v.begin(), s.v.begin() + s.size, c) == s.v.begin() + s.size) s.v[static_cast<std::size_t>(s.size++)] = c;
    for (int a = 1; a < s.size; ++a)  // at most four values
        for (int b = a; b > 0 && s.v[static_cast<std::size_t>(b - 1)] > s.v[static_cast<std::size_t>(b)]; --b)
            std::swap(s.v[static_cast<std::size_t>(b - 1)], s.v[static_cast<std::size_t>(b)]);
    return s;
}

// Of four corners, each three of them.
template <class F>
void for_each_triple(const CornerSet& s, F&& f) {
    for (int drop = 0; drop < 4; ++drop) {
        CornerSet sub;
        for (int a = 0; a < 4; ++a)
            if (a != drop) sub.v[static_cast<std::size_t>(sub.size++)] = s.v[static_cast<std::size_t>(a)];
        f(sub);
    }
}

void write_element(int unit, int k, const Corners& e) {
    core::write(unit, msg::ELEMENT_LINE, k, e[0], e[1], e[2], e[3]);
}

}  // namespace

void FEPACK(int& NFEELEM, std::span<Corners> IFEELEM, int& ndrop) {
    const int n = std::clamp(NFEELEM, 0, static_cast<int>(IFEELEM.size()));
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        if (IFEELEM[static_cast<std::size_t>(k)][0] > 0) IFEELEM[static_cast<std::size_t>(kept++)] = IFEELEM[static_cast<std::size_t>(k)];
    }
    ndrop = n - kept;
    NFEELEM = kept;
}

void FECULL(int unit, int NFENODE, int& NFEELEM, std::span<Corners> IFEELEM,
            std::span<const Point3> XYZFE, float reflen) {
    const bool msgs = unit > 0;
    if (msgs) core::write(unit, msg::FECULL_TITLE);
    NFEELEM = std::clamp(NFEELEM, 0, static_cast<int>(IFEELEM.size()));
    const int nnode = std::clamp(NFENODE, 0, static_cast<int>(XYZFE.size()));
    const std::span<const Point3> xyz = XYZFE.first(static_cast<std::size_t>(nnode));
    const std::span<Corners> elems = IFEELEM.first(static_cast<std::size_t>(NFEELEM));
    auto valid = [nnode](int c) { return c >= 1 && c <= nnode; };

    // Used nodes.
    std::vector<char> used(static_cast<std::size_t>(nnode), 0);
    for (const Corners& e : elems)
        for (int c : e)
            if (valid(c)) used[static_cast<std::size_t>(c - 1)] = 1;

    // Coincident nodes merge into the lower-numbered one.
    const float tol = 1.0e-6f * reflen;
    const float tol2 = tol * tol;
    std::vector<int> rep(static_cast<std::size_t>(nnode) + 1, 0);
    const int ndup = std::isfinite(tol2) ? merge_nodes_by_cells(xyz, used, tol, tol2, rep)
                                         : merge_nodes_pairwise(xyz, used, tol2, rep);
    if (ndup > 0) {
        for (Corners& e : elems)
            for (int& c : e)
                if (valid(c)) c = rep[static_cast<std::size_t>(c)];
        if (msgs) core::write(unit, msg::WRN376, ndup);
    }

    // Degenerate elements: fewer than three distinct corners.
    int ndrop = 0;
    for (int k = 1; k <= NFEELEM; ++k) {
        Corners& e = elems[static_cast<std::size_t>(k - 1)];
        int distinct = 1;
        if (e[1] > 0 && e[1] != e[0]) ++distinct;
        if (e[2] > 0 && e[2] != e[0] && e[2] != e[1]) ++distinct;
        if (e[3] > 0 && e[3] != e[0] && e[3] != e[1] && e[3] != e[2]) ++distinct;
        if (distinct < 3) {
            if (msgs) {
                core::write(unit, msg::WRN377_DEGENERATE);
                write_element(unit, k, e);
            }
            e[0] = 0;
        }
    }
    FEPACK(NFEELEM, IFEELEM, ndrop);
    if (ndrop > 0 && msgs) {
        core::write(unit, msg::WRN377_DEGENERATE_COUNT, ndrop);
        if (ndup > 0) core::write(unit, msg::MERGE_NOTE);
    }

    // Duplicate elements: every corner of an earlier surviving element among j's corners.
    {
        const std::span<Corners> live = IFEELEM.first(static_cast<std::size_t>(NFEELEM));
        // Surviving elements by their corner sets, those of three corners and those of four
        // apart: a quadrilateral looks up its triples only where there are triangles.
        std::size_t fours = 0;
        for (const Corners& e : live) fours += e[0] > 0 && corner_set(e).size == 4;
        auto set_of = [live](int j) { return corner_set(live[static_cast<std::size_t>(j - 1)]); };
        const CornerSetHash hash;
        auto threes_kept = item_table<CornerSet>(static_cast<std::size_t>(NFEELEM) - fours, set_of, hash);
        auto fours_kept = item_table<CornerSet>(fours, set_of, hash);
        auto table = [&](const CornerSet& s) -> decltype(fours_kept)& { return s.size == 4 ? fours_kept : threes_kept; };
        std::vector<std::pair<int, int>> pairs;  // (i, j), 1-based
        for (int j = 1; j <= NFEELEM; ++j) {
            if (j + AHEAD <= NFEELEM && live[static_cast<std::size_t>(j + AHEAD - 1)][0] > 0) {
                const CornerSet s = set_of(j + AHEAD);
                table(s).prefetch(hash(s));
                if (s.size == 4 && !threes_kept.empty())
                    for_each_triple(s, [&](const CornerSet& sub) { threes_kept.prefetch(hash(sub)); });
            }
            const Corners& e = live[static_cast<std::size_t>(j - 1)];
            if (e[0] <= 0) continue;
            const CornerSet s = corner_set(e);
            if (s.size < 3) continue;
            const std::uint64_t h = hash(s);
            auto& own = table(s).find(s, h);
            int best = std::max(own.item, 0);
            if (s.size == 4 && !threes_kept.empty()) {
                for_each_triple(s, [&](const CornerSet& sub) {
                    const int hit = threes_kept.find(sub, hash(sub)).item;
                    if (hit > 0 && (best == 0 || hit < best)) best = hit;
                });
            }
            if (best > 0)
                pairs.emplace_back(best, j);
            else
                table(s).put(own, h, j);
        }
        // Reported in the order of the pairwise search: by the surviving element, then by j.
        std::sort(pairs.begin(), pairs.end());
        for (const auto& [i, j] : pairs) {
            Corners& ej = live[static_cast<std::size_t>(j - 1)];
            if (msgs) {
                const Corners& ei = live[static_cast<std::size_t>(i - 1)];
                core::write(unit, msg::WRN377_DUPLICATE);
                core::write(unit, msg::PAIR_LINE, i, ei[0], ei[1], ei[2], ei[3], j, ej[0], ej[1], ej[2], ej[3]);
            }
            ej[0] = 0;
        }
    }
    FEPACK(NFEELEM, IFEELEM, ndrop);
    if (msgs) {
        core::write(unit, msg::WRN377_DUPLICATE_COUNT, ndrop);
        if (ndup > 0) core::write(unit, msg::MERGE_NOTE);
    }

    // Elements of zero area. A corner without a node gives no area either.
    for (int k = 1; k <= NFEELEM; ++k) {
        Corners& e = IFEELEM[static_cast<std::size_t>(k - 1)];
        bool zero = true;
        if (valid(e[0]) && valid(e[1]) && valid(e[2]) && valid(e[3])) {
            const Point3& p1 = xyz[static_cast<std::size_t>(e[0] - 1)];
            const Point3& p2 = xyz[static_cast<std::size_t>(e[1] - 1)];
            const Point3& p3 = xyz[static_cast<std::size_t>(e[2] - 1)];
            const Point3& p4 = xyz[static_cast<std::size_t>(e[3] - 1)];
            const float ax = p3[0] - p1[0], ay = p3[1] - p1[1], az = p3[2] - p1[2];
            const float bx = p4[0] - p2[0], by = p4[1] - p2[1], bz = p4[2] - p2[2];
            const float nx = ay * bz - az * by;
            const float ny = az * bx - ax * bz;
            const float nz = ax * by - ay * bx;
            zero = std::sqrt(nx * nx + ny * ny + nz * nz) < 1.0e-16f;
        }
        if (zero) {
            if (msgs) {
                core::write(unit, msg::WRN378_DEGENERATE);
                write_element(unit, k, e);
            }
            e[0] = 0;
        }
    }
    FEPACK(NFEELEM, IFEELEM, ndrop);
    if (msgs) core::write(unit, msg::WRN378_COUNT, ndrop);
}

}  // namespace zeview::config
