// segment_chains.cpp: segments joined into chains by their nearest ends (any dimension), and
// srtseg3d, the chains of 3-D segments as curves.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <queue>
#include <unordered_map>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"

namespace zeview::core {

namespace {

// The greedy join takes, while two chains remain whose ends lie within the tolerance, the
// globally closest pair of ends; ties go to the earlier chain a, then the earlier chain b,
// then the pairing in the order start-start, start-end, end-start, end-end. Chains keep
// their place in the list (a merged chain takes the earlier one's), so a chain's place is
// the smallest input position among its segments, and the tie rule is a key on
// (distance, place of a, place of b, pairing). Candidate ends come from a hash of grid
// cells one tolerance wide. A priority queue holds, for every chain end, its best pair as
// last worked out: a pair's key changes only when one of its chains changes, and then that
// chain's ends work out their best pair again, so the smaller of the two ends' entries never
// exceeds the pair's key; an entry found out of date when it comes up is worked out again.
class ChainJoiner {
public:
    ChainJoiner(std::span<const float> ends, int dim, int nseg) : ends_(ends), dim_(dim) {
        const auto d = static_cast<std::size_t>(dim);
        std::vector<float> lo(ends.begin(), ends.begin() + dim), hi = lo;
        for (int s = 0; s < nseg; ++s)
            for (int e = 0; e < 2; ++e)
                for (std::size_t k = 0; k < d; ++k) {
                    const float v = coord(2 * s + e, k);
                    lo[k] = std::min(lo[k], v);
                    hi[k] = std::max(hi[k], v);
                }
        float extent = 0.0F;
        for (std::size_t k = 0; k < d; ++k) extent = std::max(extent, hi[k] - lo[k]);
        tol2_ = (0.002F * extent) * (0.002F * extent);
        const float degenerate = (1e-5F * extent) * (1e-5F * extent);
        lo_ = lo;
        cell_ = 0.002F * extent * 1.01F;
        chains_.reserve(static_cast<std::size_t>(nseg));
        owner_.assign(static_cast<std::size_t>(2 * nseg), -1);
        version_.assign(static_cast<std::size_t>(2 * nseg), 0);
        for (int s = 0; s < nseg; ++s) {
            if (dist2(2 * s, 2 * s + 1) <= degenerate) continue;
            Chain c;
            c.items.push_back(s + 1);
            c.place = static_cast<int>(chains_.size());
            owner_[static_cast<std::size_t>(2 * s)] = owner_[static_cast<std::size_t>(2 * s + 1)] = c.place;
            chains_.push_back(std::move(c));
        }
    }

    std::vector<std::vector<int>> run() {
        if (chains_.size() > 1 && tol2_ > 0.0F) {
            for (const Chain& c : chains_)
                for (int ep : {start(c), finish(c)}) bin(ep);
            for (const Chain& c : chains_)
                for (int ep : {start(c), finish(c)}) queue_best(ep);
            while (!queue_.empty()) {
                const Candidate top = queue_.top();
                queue_.pop();
                if (version_[static_cast<std::size_t>(top.own)] != top.version ||
                    owner_[static_cast<std::size_t>(top.own)] < 0)
                    continue;  // a later entry of this end is queued, or it lies inside a chain
                const int other = top.own == top.pa ? top.pb : top.pa;
                const int co = owner_[static_cast<std::size_t>(other)];
                if (co < 0 || co == owner_[static_cast<std::size_t>(top.own)] ||
                    !same_key(candidate(top.own, other, top.d2), top)) {
                    queue_best(top.own);
                    continue;
                }
                join(top);
            }
        }
        std::vector<std::vector<int>> out;
        for (Chain& c : chains_) {
            if (!c.alive) continue;
            std::vector<int> items(c.items.begin(), c.items.end());
            if (c.flipped) {
                std::reverse(items.begin(), items.end());
                for (int& v : items) v = -v;
            }
            out.push_back(std::move(items));
        }
        return out;
    }

private:
    struct Chain {
        std::deque<int> items;  // +(s+1) segment s forward, -(s+1) reversed (in stored order)
        bool flipped = false;   // logical order = stored order reversed, each item turned
        bool alive = true;
        int place = 0;
    };
    struct Candidate {
        float d2;
        int a, b, pairing;      // places of the two chains (a < b), pairing 0..3
        int pa, pb;             // the ends of a and of b
        int own, version;       // the end whose best pair this is, and its version then
    };
    struct Later {
        bool operator()(const Candidate& x, const Candidate& y) const {
            if (x.d2 != y.d2) return x.d2 > y.d2;
            if (x.a != y.a) return x.a > y.a;
            if (x.b != y.b) return x.b > y.b;
            return x.pairing > y.pairing;
        }
    };

    float coord(int ep, std::size_t k) const {
        return ends_[static_cast<std::size_t>(ep) * static_cast<std::size_t>(dim_) + k];
    }
    float dist2(int p, int q) const {
        float s = 0.0F;
        for (std::size_t k = 0; k < static_cast<std::size_t>(dim_); ++k) {
            const float d = coord(p, k) - coord(q, k);
            s += d * d;
        }
        return s;
    }
    // The end of a segment item at the chain's logical start (first == true) or finish.
    static int item_end(int item, bool flipped, bool first) {
        const int s = std::abs(item) - 1;
        const bool forward = (item > 0) != flipped;
        return 2 * s + ((forward == first) ? 0 : 1);
    }
    static int start(const Chain& c) {
        return c.flipped ? item_end(c.items.back(), true, true) : item_end(c.items.front(), false, true);
    }
    static int finish(const Chain& c) {
        return c.flipped ? item_end(c.items.front(), true, false) : item_end(c.items.back(), false, false);
    }

    using CellKey = std::array<std::int64_t, 3>;  // unused dimensions 0
    struct CellHash {
        std::size_t operator()(const CellKey& k) const {
            std::uint64_t h = 0;
            for (std::int64_t v : k) {  // splitmix64 of each component, chained
                std::uint64_t z = h + static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL;
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
                h = z ^ (z >> 31);
            }
            return static_cast<std::size_t>(h);
        }
    };
    CellKey cell_of(int ep) const {
        CellKey key{};
        for (std::size_t k = 0; k < static_cast<std::size_t>(std::min(dim_, 3)); ++k)
            key[k] = static_cast<std::int64_t>(std::floor((coord(ep, k) - lo_[k]) / cell_));
        return key;
    }
    // The exact position of an end (bit patterns, -0 as +0): ends that meet exactly, as
    // the cuts of one edge do, are found without the scan of the tolerance cells.
    CellKey exact_of(int ep) const {
        CellKey key{};
        for (std::size_t k = 0; k < static_cast<std::size_t>(std::min(dim_, 3)); ++k) {
            const float v = coord(ep, k) + 0.0F;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            key[k] = static_cast<std::int64_t>(bits);
        }
        return key;
    }
    void bin(int ep) {
        cells_[cell_of(ep)].push_back(ep);
        exact_[exact_of(ep)].push_back(ep);
    }

    // Queues the best pair of the chain end EP with an end of another chain within the
    // tolerance (nothing when there is none); earlier entries of EP are out of date.
    void queue_best(int ep) {
        const int version = ++version_[static_cast<std::size_t>(ep)];
        const int cp = owner_[static_cast<std::size_t>(ep)];
        if (cp < 0) return;
        const CellKey centre = cell_of(ep);
        CellKey key = centre;
        const std::size_t d = static_cast<std::size_t>(std::min(dim_, 3));
        std::size_t combos = 1;
        for (std::size_t k = 0; k < d; ++k) combos *= 3;
        bool found = false;
        Candidate best{};
        // Scans the ends of one bucket, dropping those that lie inside a chain now.
        auto scan = [&](std::vector<int>& ends) {
            for (std::size_t e = 0; e < ends.size();) {
                const int q = ends[e];
                const int cq = owner_[static_cast<std::size_t>(q)];
                if (cq < 0) {
                    ends[e] = ends.back();
                    ends.pop_back();
                    continue;
                }
                ++e;
                if (cq == cp) continue;
                const float d2 = dist2(ep, q);
                if (d2 > tol2_) continue;
                const Candidate c = candidate(ep, q, d2);
                if (!found || Later{}(best, c)) {
                    best = c;
                    found = true;
                }
            }
        };
        // An end met exactly is at distance 0: no other end can come before it.
        if (const auto hit = exact_.find(exact_of(ep)); hit != exact_.end()) scan(hit->second);
        for (std::size_t m = 0; m < combos && !(found && best.d2 == 0.0F); ++m) {
            std::size_t r = m;
            for (std::size_t k = 0; k < d; ++k) {
                key[k] = centre[k] + static_cast<std::int64_t>(r % 3) - 1;
                r /= 3;
            }
            const auto it = cells_.find(key);
            if (it == cells_.end()) continue;
            scan(it->second);
        }
        if (!found) return;
        best.own = ep;
        best.version = version;
        queue_.push(best);
    }
    static bool same_key(const Candidate& x, const Candidate& y) {
        return x.d2 == y.d2 && x.a == y.a && x.b == y.b && x.pairing == y.pairing && x.pa == y.pa && x.pb == y.pb;
    }
    Candidate candidate(int p, int q, float d2) const {
        int cp = owner_[static_cast<std::size_t>(p)], cq = owner_[static_cast<std::size_t>(q)];
        if (cp > cq) {
            std::swap(p, q);
            std::swap(cp, cq);
        }
        const Chain& a = chains_[static_cast<std::size_t>(cp)];
        const Chain& b = chains_[static_cast<std::size_t>(cq)];
        const int pairing = (p == start(a) ? 0 : 2) + (q == start(b) ? 0 : 1);
        return {d2, cp, cq, pairing, p, q, p, 0};
    }

    void join(const Candidate& c) {
        Chain& a = chains_[static_cast<std::size_t>(c.a)];
        Chain& b = chains_[static_cast<std::size_t>(c.b)];
        if (c.pairing < 2) a.flipped = !a.flipped;        // the start of a is joined: turn a
        if (c.pairing % 2 == 1) b.flipped = !b.flipped;   // the end of b is joined: turn b
        const int far_a = start(a), far_b = finish(b);
        // a followed by b: the shorter list moves, item by item, in logical order.
        if (a.items.size() >= b.items.size()) {
            std::vector<int> add(b.items.begin(), b.items.end());
            if (b.flipped) {
                std::reverse(add.begin(), add.end());
                for (int& v : add) v = -v;
            }
            for (int v : add) {
                if (a.flipped) a.items.push_front(-v);
                else a.items.push_back(v);
            }
        } else {
            std::vector<int> add(a.items.begin(), a.items.end());
            if (a.flipped) {
                std::reverse(add.begin(), add.end());
                for (int& v : add) v = -v;
            }
            for (auto it = add.rbegin(); it != add.rend(); ++it) {
                if (b.flipped) b.items.push_back(-*it);
                else b.items.push_front(*it);
            }
            a.items.swap(b.items);
            a.flipped = b.flipped;
        }
        b.items.clear();
        b.alive = false;
        for (int ep : {c.pa, c.pb}) owner_[static_cast<std::size_t>(ep)] = -1;
        for (int ep : {far_a, far_b}) owner_[static_cast<std::size_t>(ep)] = c.a;
        queue_best(far_a);
        queue_best(far_b);
    }

    std::span<const float> ends_;
    int dim_;
    float tol2_ = 0.0F, cell_ = 1.0F;
    std::vector<float> lo_;
    std::vector<Chain> chains_;
    std::vector<int> owner_, version_;  // chain place of a chain end (-1 inside or dropped)
    std::unordered_map<CellKey, std::vector<int>, CellHash> cells_, exact_;
    std::priority_queue<Candidate, std::vector<Candidate>, Later> queue_;
};

}  // namespace

std::vector<std::vector<int>> JoinSegmentChains(std::span<const float> ends, int dim, int nseg) {
    if (nseg <= 0 || dim <= 0 || dim > 3 || ends.size() < static_cast<std::size_t>(2 * nseg * dim)) return {};
    return ChainJoiner(ends, dim, nseg).run();
}

std::vector<std::vector<std::array<float, 3>>> srtseg3d(std::span<const std::array<float, 6>> segments, int limit) {
    using Point = std::array<float, 3>;
    std::vector<std::vector<Point>> curves;
    const int nseg = static_cast<int>(segments.size());
    if (nseg == 0) return curves;
    const std::span<const float> ends(segments.front().data(), segments.size() * 6);
    const std::vector<std::vector<int>> chains = JoinSegmentChains(ends, 3, nseg);
    std::size_t points = 0;
    for (const auto& c : chains) points += c.size() + 1;
    if (points > static_cast<std::size_t>(std::max(limit, 0))) {
        write(6, "(A,4I6)", "LOGIC ERROR: nseg,mseg,ncurve,ntoomany=", nseg, limit, static_cast<int>(chains.size()),
              static_cast<int>(points - static_cast<std::size_t>(std::max(limit, 0))));
        STOPRUN(1, "LOGIC ERROR in srtseg3d)");
    }
    // A chain of m segments: the first end of each, then the second end of the last.
    auto end_point = [&](int item, bool first) {
        const auto& s = segments[static_cast<std::size_t>(std::abs(item) - 1)];
        const std::size_t o = ((item > 0) == first) ? 0 : 3;
        return Point{s[o], s[o + 1], s[o + 2]};
    };
    for (const auto& c : chains) {
        std::vector<Point> curve;
        curve.reserve(c.size() + 1);
        for (int item : c) curve.push_back(end_point(item, true));
        curve.push_back(end_point(c.back(), false));
        curves.push_back(std::move(curve));
    }
    return curves;
}

}  // namespace zeview::core
