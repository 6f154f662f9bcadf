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
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

struct CellKey {
    std::int64_t i, j, k;
    bool operator==(const CellKey&) const = default;
};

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

struct CellHash {
    std::size_t operator()(const CellKey& c) const {
        std::uint64_t h = mix(static_cast<std::uint64_t>(c.i));
        h = mix(h ^ static_cast<std::uint64_t>(c.j));
        return static_cast<std::size_t>(mix(h ^ static_cast<std::uint64_t>(c.k)));
    }
};

// An open-addressing hash map with linear probing, for the many small lookups of the
// clean-up: no allocation per entry, one probe sequence per lookup. Whether a slot is used
// is kept in a byte array of its own: a probe reads bytes, the table is made by a memset,
// and the entries are written only when they are filled (the pages of slots never used
// are never touched), so making the table costs next to nothing however large it is.
template <class K, class V, class H>
class FlatMap {
public:
    explicit FlatMap(std::size_t expected) {
        std::size_t cap = 16;
        while (cap < 2 * expected + 1) cap *= 2;
        make(cap);
    }
    ~FlatMap() { release(); }
    FlatMap(const FlatMap&) = delete;
    FlatMap& operator=(const FlatMap&) = delete;
    V* find(const K& key) {
        for (std::size_t i = H{}(key) & mask_;; i = (i + 1) & mask_) {
            if (!used_[i]) return nullptr;
            if (slots_[i].key == key) return &slots_[i].value;
        }
    }
    // The value of `key`, made with `init` when the key is new.
    V& get(const K& key, const V& init) {
        if (2 * (count_ + 1) > used_.size()) grow();
        for (std::size_t i = H{}(key) & mask_;; i = (i + 1) & mask_) {
            if (!used_[i]) {
                std::construct_at(slots_ + i, Slot{key, init});
                used_[i] = 1;
                ++count_;
                return slots_[i].value;
            }
            if (slots_[i].key == key) return slots_[i].value;
        }
    }

private:
    struct Slot {
        K key;
        V value;
    };
    static_assert(std::is_trivially_destructible_v<Slot>);
    void make(std::size_t cap) {
        used_.assign(cap, 0);
        slots_ = std::allocator<Slot>().allocate(cap);
        mask_ = cap - 1;
        count_ = 0;
    }
    void release() {
        if (slots_ != nullptr) std::allocator<Slot>().deallocate(slots_, used_.size());
        slots_ = nullptr;
    }
    void grow() {
        std::vector<unsigned char> old_used;
        old_used.swap(used_);
        Slot* old = slots_;
        make(old_used.size() * 2);
        for (std::size_t i = 0; i < old_used.size(); ++i)
            if (old_used[i]) get(old[i].key, old[i].value);
        std::allocator<Slot>().deallocate(old, old_used.size());
    }
    std::vector<unsigned char> used_;
    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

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
    for (int i = 0; i < n; ++i)
        if (used[static_cast<std::size_t>(i)] && finite(xyz[static_cast<std::size_t>(i)]))
            for (float v : xyz[static_cast<std::size_t>(i)]) maxabs = std::max(maxabs, std::fabs(static_cast<double>(v)));
    // Search radius: the tolerance with room for rounding, and never so small that the cell
    // numbers of the largest coordinates leave the 64-bit range.
    const double r = std::max({std::fabs(static_cast<double>(tol)) * 1.001, maxabs * 0x1p-50, 1.0e-30});
    // Cells much wider than the search: the search of most nodes stays inside one cell, so a
    // node costs one or two look-ups instead of the five to eight of cells barely wider.
    const double h = 32.0 * r;
    auto cell = [h](double v) { return static_cast<std::int64_t>(std::floor(v / h)); };

    // Survivors of a cell form a list in ascending order: first and last in the map,
    // the rest linked through next_in_cell.
    struct CellList {
        int first = -1, last = -1;
    };
    FlatMap<CellKey, CellList, CellHash> cells(static_cast<std::size_t>(n) / 2 + 1);
    std::vector<int> next_in_cell(static_cast<std::size_t>(n), -1);
    int merged = 0;
    for (int j = 0; j < n; ++j) {
        if (!used[static_cast<std::size_t>(j)]) continue;
        const Point3& p = xyz[static_cast<std::size_t>(j)];
        if (!finite(p)) {  // never within a finite tolerance of anything
            rep[static_cast<std::size_t>(j) + 1] = j + 1;
            continue;
        }
        std::int64_t lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = cell(static_cast<double>(p[static_cast<std::size_t>(a)]) - r);
            hi[a] = cell(static_cast<double>(p[static_cast<std::size_t>(a)]) + r);
        }
        int best = -1;
        for (std::int64_t ci = lo[0]; ci <= hi[0]; ++ci)
            for (std::int64_t cj = lo[1]; cj <= hi[1]; ++cj)
                for (std::int64_t ck = lo[2]; ck <= hi[2]; ++ck) {
                    const CellList* list = cells.find(CellKey{ci, cj, ck});
                    if (list == nullptr) continue;
                    for (int i = list->first; i >= 0 && (best < 0 || i < best); i = next_in_cell[static_cast<std::size_t>(i)]) {
                        if (dist2(xyz[static_cast<std::size_t>(i)], p) <= tol2) {
                            best = i;
                            break;
                        }
                    }
                }
        if (best >= 0) {
            rep[static_cast<std::size_t>(j) + 1] = best + 1;
            ++merged;
        } else {
            rep[static_cast<std::size_t>(j) + 1] = j + 1;
            CellList& list = cells.get(CellKey{cell(p[0]), cell(p[1]), cell(p[2])}, CellList{});
            if (list.last >= 0)
                next_in_cell[static_cast<std::size_t>(list.last)] = j;
            else
                list.first = j;
            list.last = j;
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
        FlatMap<CornerSet, int, CornerSetHash> survivors(static_cast<std::size_t>(NFEELEM));
        std::vector<std::pair<int, int>> pairs;  // (i, j), 1-based
        for (int j = 1; j <= NFEELEM; ++j) {
            const Corners& e = live[static_cast<std::size_t>(j - 1)];
            if (e[0] <= 0) continue;
            const CornerSet s = corner_set(e);
            int best = 0;
            auto look = [&](const CornerSet& sub) {
                const int* hit = survivors.find(sub);
                if (hit != nullptr && (best == 0 || *hit < best)) best = *hit;
            };
            look(s);
            if (s.size == 4) {
                for (int drop = 0; drop < 4; ++drop) {
                    CornerSet sub;
                    for (int a = 0; a < 4; ++a)
                        if (a != drop) sub.v[static_cast<std::size_t>(sub.size++)] = s.v[static_cast<std::size_t>(a)];
                    look(sub);
                }
            }
            if (best > 0)
                pairs.emplace_back(best, j);
            else if (s.size >= 3)
                survivors.get(s, j);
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
