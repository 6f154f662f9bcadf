// neighbours_lookup_test.cpp: the neighbour table found by record and spatial lookup gives
// the links of a plain scan of every pair of panels and sides, in the same order, on random
// and irregular meshes (shuffled grids, shared and duplicated records, pieces of cut cells,
// jittered and non-conforming sides, huge and degenerate panels, all four sets).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "core/geomutil.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

using P3 = std::array<float, 3>;

// The reference, written as plainly as the table is defined: clear it; link the panels of
// one component whose grid indices differ by one, each pair both ways; then match every side
// still open against every side of its candidate set, in order. The one addition: pieces
// cut from one grid cell (structured records shared with the next or previous panel) stay
// out of the grid pairing.
class PairwiseScan {
public:
    explicit PairwiseScan(PanelArrays& pa) : pa_(pa) {}

    void run(int nbp, int nfp, int ncp, int nmp, int isym, int icutwl, bool angles) {
        nbp_ = nbp, nfp_ = nfp, ncp_ = ncp;
        ntp_ = std::min(nbp + nfp + ncp + nmp, pa_.capacity());
        for (int i = 1; i <= ntp_; ++i) {
            for (int k = 1; k <= 4; ++k) nab(k, i) = 0;
        }
        structured(icutwl == 1 || icutwl == 2 ? nbp + 1 : 1);
        both_ways_ = false;
        for (int i = 1; i <= ntp_; ++i) {
            if (set_of(i) == 2) both_ways_ = true;
            for (int k = 1; k <= 4; ++k) {
                if (nab(k, i) == 0) side(i, k, isym, angles);
            }
        }
    }

private:
    P3 at(int p, int k) const {
        const float* c = pa_.corners(p) + 3 * ((k - 1) % 4);
        return {c[0], c[1], c[2]};
    }
    static float dot(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    static P3 sub(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
    int set_of(int p) const {
        if (p <= nbp_) return 1;
        if (p <= nbp_ + nfp_) return 2;
        if (p <= nbp_ + nfp_ + ncp_) return 3;
        return 4;
    }
    int last_of_set(int p) const {
        const int set = set_of(p);
        if (set == 1) return nbp_;
        if (set == 2) return nbp_ + nfp_;
        if (set == 3) return nbp_ + nfp_ + ncp_;
        return ntp_;
    }
    int rec(int p, int w) const { return pa_.ipndat[static_cast<std::size_t>(7 * (p - 1) + w - 1)]; }
    int& nab(int k, int p) { return pa_.nabor[static_cast<std::size_t>(4 * (p - 1) + k - 1)]; }
    bool piece(int p) const {
        auto same = [&](int q) {
            return q >= 1 && q <= ntp_ && set_of(q) == set_of(p) && rec(p, 3) == rec(q, 3) && rec(p, 4) == rec(q, 4) &&
                   rec(p, 5) == rec(q, 5);
        };
        return rec(p, 5) > 0 && (same(p - 1) || same(p + 1));
    }

    void structured(int first) {
        for (int i = first; i <= ntp_; ++i) {
            if (rec(i, 5) <= 0 || piece(i)) continue;
            for (int j = i + 1; j <= last_of_set(i); ++j) {
                if (rec(j, 3) != rec(i, 3) || piece(j)) continue;
                const long long si = rec(i, 4), wi = rec(i, 5), sj = rec(j, 4), wj = rec(j, 5);
                if (sj == si - 1 && wj == wi) nab(1, i) = j, nab(3, j) = i;
                if (sj == si + 1 && wj == wi) nab(3, i) = j, nab(1, j) = i;
                if (sj == si && wj == wi - 1) nab(4, i) = j, nab(2, j) = i;
                if (sj == si && wj == wi + 1) nab(2, i) = j, nab(4, j) = i;
            }
        }
    }

    // Side k of panel i, open so far.
    void side(int i, int k, int isym, bool angles) {
        const P3 P = at(i, k), Q = at(i, k % 4 + 1);
        const P3 M{(P[0] + Q[0]) / 2, (P[1] + Q[1]) / 2, (P[2] + Q[2]) / 2};
        const float L = std::sqrt(dot(sub(Q, P), sub(Q, P)));
        if (L < 1e-5F) return;
        const P3 u{(Q[0] - P[0]) / L, (Q[1] - P[1]) / L, (Q[2] - P[2]) / L};
        const float* n = pa_.normal(i);
        const float nn_mirror = n[0] * n[0] - n[1] * n[1] + n[2] * n[2];
        if (isym == 1 && std::abs(M[1]) < 1e-5F) {
            if (!angles || nn_mirror > 0.1736481F) nab(k, i) = -1;
            return;
        }
        if (set_of(i) != 2 && std::abs(M[2]) < 1e-5F) return;
        float w = 1e5F;
        for (int m = 1; m <= 4; ++m) {
            float dist = 0.0F;
            if (m != k && core::SEGPLN(M, u, at(i, m), at(i, m % 4 + 1), dist) && dist < w) w = dist;
        }
        int lo = 1, hi = nbp_;
        float f = 0.5F;
        if (set_of(i) == 2) lo = nbp_ + 1, hi = nbp_ + nfp_, f = 0.01F;
        if (set_of(i) == 3) lo = nbp_ + 1, hi = nbp_ + nfp_ + ncp_;
        if (set_of(i) == 4) lo = nbp_ + nfp_ + 1, hi = ntp_;
        float best = 1e5F;
        int bj = 0, bm = 0;
        for (int j = lo; j <= hi; ++j) {
            for (int m = 1; m <= 4; ++m) {
                if (j == i || (both_ways_ && nab(m, j) != 0)) continue;
                const P3 a = at(j, m), b = at(j, m % 4 + 1);
                float dist = 0.0F;
                if (std::sqrt(dot(sub(b, a), sub(b, a))) > 1e-5F && core::SEGPLN(M, u, a, b, dist) && dist < best) {
                    best = dist, bj = j, bm = m;
                }
            }
        }
        if (bj > 0 && best < f * w) {
            const float* nj = pa_.normal(bj);
            const P3 e = sub(at(bj, bm % 4 + 1), at(bj, bm));
            if (!angles || (n[0] * nj[0] + n[1] * nj[1] + n[2] * nj[2] > 0.1736481F &&
                            std::abs(dot(sub(Q, P), e)) > 0.9848077F * L * std::sqrt(dot(e, e)))) {
                nab(k, i) = bj;
                if (both_ways_) nab(bm, bj) = i;
            }
        }
        if (isym == 1) {
            const P3 Pm{P[0], -P[1], P[2]}, Qm{Q[0], -Q[1], Q[2]};
            float dist = 0.0F;
            if (core::SEGPLN(M, u, Pm, Qm, dist) && dist < best && dist < f * w &&
                (!angles || (nn_mirror > 0.1736481F && std::abs(dot(sub(Qm, Pm), sub(Q, P))) > 0.9848077F * L * L))) {
                nab(k, i) = -1;
            }
        }
    }

    PanelArrays& pa_;
    int nbp_ = 0, nfp_ = 0, ncp_ = 0, ntp_ = 0;
    bool both_ways_ = false;
};

struct Panel {
    std::array<float, 12> c{};
    std::array<int, 7> rec{};
};

// A grid of nx x ny cells over a wavy surface from y = 0 (the symmetry plane) to the
// waterplane z = 0, cell size h, at x0; records (component, station, waterline) kept with
// probability `structured`.
void add_grid(std::vector<Panel>& out, std::mt19937& rng, int comp, int nx, int ny, float h, float x0,
              double structured, float jitter) {
    std::uniform_real_distribution<float> uj(-jitter, jitter);
    std::bernoulli_distribution keep(structured);
    auto point = [&](int a, int b) {
        const float x = x0 + h * static_cast<float>(a), t = static_cast<float>(b) / static_cast<float>(ny);
        const float y = t * (1.0F + 0.2F * std::sin(0.7F * x));
        const float z = b == ny ? 0.0F : -(1.0F - t) * (0.8F + 0.1F * std::cos(1.3F * x));
        return P3{x, y, z};
    };
    for (int a = 0; a < nx; ++a) {
        for (int b = 0; b < ny; ++b) {
            Panel p;
            const std::array<std::array<int, 2>, 4> cs{{{a, b}, {a, b + 1}, {a + 1, b + 1}, {a + 1, b}}};
            for (std::size_t k = 0; k < 4; ++k) {
                P3 q = point(cs[k][0], cs[k][1]);
                for (std::size_t c = 0; c < 3; ++c) {
                    if (q[c] != 0.0F) q[c] += uj(rng);   // symmetry plane and waterplane stay exact
                }
                std::copy(q.begin(), q.end(), p.c.begin() + static_cast<std::ptrdiff_t>(3 * k));
            }
            if (keep(rng)) p.rec = {1, 0, comp, a + 1, b + 1, 0, 1};
            out.push_back(p);
        }
    }
}

// A flat free-surface patch in z = 0 of nx x ny cells of size h at (x0, y0).
void add_flat(std::vector<Panel>& out, int comp, int nx, int ny, float h, float x0, float y0) {
    for (int a = 0; a < nx; ++a) {
        for (int b = 0; b < ny; ++b) {
            const float x = x0 + h * static_cast<float>(a), y = y0 + h * static_cast<float>(b);
            Panel p;
            p.c = {x, y, 0, x + h, y, 0, x + h, y + h, 0, x, y + h, 0};
            p.rec = {2, 0, comp, a + 1, b + 1, 0, 1};
            out.push_back(p);
        }
    }
}

struct Case {
    unsigned seed;
    int isym, icutwl;
    bool angles;
};

// Runs both searches on one model and compares the whole table; the lookup's into TABLE
// when given.
void compare(const std::vector<Panel>& model, std::array<int, 4> counts, const Case& c,
             std::vector<int>* table = nullptr) {
    const int n = static_cast<int>(model.size());
    PanelArrays a(n), b(n);
    for (PanelArrays* pa : {&a, &b}) {
        for (int p = 1; p <= n; ++p) {
            const Panel& q = model[static_cast<std::size_t>(p - 1)];
            std::copy(q.c.begin(), q.c.end(), pa->corners(p));
            std::copy(q.rec.begin(), q.rec.end(), pa->record(p));
            pa->properties(0, p);
        }
    }
    PairwiseScan(a).run(counts[0], counts[1], counts[2], counts[3], c.isym, c.icutwl, c.angles);
    FindPanelNeighbours(counts[0], counts[1], counts[2], counts[3], b, c.isym, c.icutwl, c.angles ? 1 : 0);
    int linked = 0;
    for (int v : a.nabor) linked += v != 0;
    EXPECT_GT(linked, 0) << "seed " << c.seed;   // the case exercises something
    for (int p = 1; p <= n; ++p) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(b.sides(p)[k], a.sides(p)[k]) << "seed " << c.seed << " panel " << p << " side " << k + 1;
        }
    }
    if (table != nullptr) *table = b.nabor;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        std::vector<Case> v;
        unsigned seed = 11;
        for (int isym : {0, 1})
            for (int icutwl : {0, 2})
                for (bool angles : {true, false}) v.push_back({seed++, isym, icutwl, angles});
        return v;
    }();
    return all;
}

TEST(NeighbourLookup, ShuffledJitteredGridsWithSharedRecords) {
    for (const Case& c : cases()) {
        std::mt19937 rng(c.seed);
        std::vector<Panel> body;
        add_grid(body, rng, 1, 9, 6, 0.25F, 0.0F, 0.7, 2e-3F);
        add_grid(body, rng, 2, 5, 3, 0.45F, 2.25F, 0.7, 0.0F);   // non-conforming: coarser beyond x = 2.25
        // Cut-cell pieces: copies of records beside their originals, and records far apart.
        std::uniform_int_distribution<std::size_t> pick(0, body.size() - 1);
        for (int r = 0; r < 6; ++r) {
            const std::size_t at = pick(rng);
            body.insert(body.begin() + static_cast<std::ptrdiff_t>(at) + 1, body[at]);
            body[pick(rng)].rec = body[pick(rng)].rec;
        }
        std::shuffle(body.begin() + 20, body.end(), rng);   // grid pairs in any order
        body[3].c[3] = body[3].c[0], body[3].c[4] = body[3].c[1], body[3].c[5] = body[3].c[2];   // a degenerate side
        compare(body, {static_cast<int>(body.size()), 0, 0, 0}, c);
    }
}

TEST(NeighbourLookup, AllFourSetsWithHugeAndBrokenPanels) {
    for (const Case& c : cases()) {
        std::mt19937 rng(c.seed + 100);
        std::vector<Panel> model;
        add_grid(model, rng, 1, 7, 5, 0.3F, 0.0F, 0.5, 1e-3F);
        const int nbp = static_cast<int>(model.size());
        add_flat(model, 3, 8, 4, 0.3F, -0.3F, 1.2F);
        add_flat(model, 4, 2, 2, 60.0F, -120.0F, 2.4F);   // panels spanning very many cells
        const int nfp = static_cast<int>(model.size()) - nbp;
        add_grid(model, rng, 5, 4, 3, 0.3F, 2.1F, 0.5, 0.0F);
        const int ncp = static_cast<int>(model.size()) - nbp - nfp;
        add_flat(model, 6, 3, 3, 0.3F, -0.3F, 2.4F);
        model.back().c[7] = std::numeric_limits<float>::quiet_NaN();
        const int nmp = static_cast<int>(model.size()) - nbp - nfp - ncp;
        std::shuffle(model.begin() + nbp, model.begin() + nbp + nfp, rng);
        compare(model, {nbp, nfp, ncp, nmp}, c);
        compare(model, {0, nbp + nfp, 0, ncp + nmp}, c);   // no body: the free surface first
    }
}

TEST(NeighbourLookup, RandomQuadsAndExactDuplicatesTieToTheLowestPanel) {
    for (const Case& c : cases()) {
        std::mt19937 rng(c.seed + 200);
        std::uniform_real_distribution<float> u(-1.0F, 1.0F);
        std::vector<Panel> model;
        for (int p = 0; p < 150; ++p) {
            Panel q;
            const P3 o{1.5F * u(rng), 1.5F * u(rng), -1.0F + 0.9F * u(rng)};
            for (std::size_t k = 0; k < 12; ++k) q.c[k] = o[k % 3] + 0.3F * u(rng);
            if (p % 5 == 0) q.c[2] = q.c[5] = 0.0F;   // a side on the waterplane
            model.push_back(q);
        }
        for (int p = 0; p < 20; ++p) model.push_back(model[static_cast<std::size_t>(7 * p)]);   // exact copies
        compare(model, {static_cast<int>(model.size()), 0, 0, 0}, c);
    }
}

// Small squares beside a panel whose box spans many cells of the lookup (its sides are kept
// one by one) and a panel whose sides each span many cells (searched from everywhere): the
// small squares' sides on theirs cross there at distance 0.
TEST(NeighbourLookup, PanelsSpanningManyCellsBesideSmallOnes) {
    auto square = [](float x, float y, float h) {
        Panel p;
        p.c = {x, y, -1, x, y + h, -1, x + h, y + h, -1, x + h, y, -1};
        return p;
    };
    for (const Case& c : cases()) {
        std::vector<Panel> model;
        for (int a = 0; a < 20; ++a) {
            for (int b = 0; b < 20; ++b) {
                model.push_back(square(0.15F * static_cast<float>(a), 0.15F * static_cast<float>(b), 0.15F));
            }
        }
        model.push_back(square(3.0F, 0.0F, 2.0F));      // sides of about 11 cells
        model.push_back(square(-16.0F, 0.0F, 16.0F));   // sides of about 87 cells
        compare(model, {static_cast<int>(model.size()), 0, 0, 0}, c);
    }
}

// A cell cut in two across its first and third sides, both halves keeping its record, as
// the waterline cut leaves the pieces of one grid cell.
void cut_in_two(std::vector<Panel>& model, std::size_t at) {
    Panel a = model[at], b = model[at];
    for (std::size_t c = 0; c < 3; ++c) {
        const float m01 = 0.5F * (a.c[c] + a.c[3 + c]), m23 = 0.5F * (a.c[6 + c] + a.c[9 + c]);
        a.c[3 + c] = m01, a.c[6 + c] = m23;
        b.c[c] = m01, b.c[9 + c] = m23;
    }
    model[at] = a;
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(at) + 1, b);
}

// Narrow strips and small plates scattered near a model at gaps of about their own width,
// where the nearest side seen from one panel is not the nearest seen from the other.
void add_strips(std::vector<Panel>& out, std::mt19937& rng, int n, float x0, float x1, float z, bool waterplane) {
    std::uniform_real_distribution<float> ux(x0, x1), uy(0.05F, 1.1F), uw(0.02F, 0.3F), uz(-0.05F, 0.05F);
    for (int s = 0; s < n; ++s) {
        const float x = ux(rng), y = uy(rng), w = uw(rng), l = 3.0F * uw(rng);
        const float za = waterplane ? 0.0F : z + uz(rng), zb = waterplane ? 0.0F : za + uz(rng);
        Panel p;
        p.c = {x, y, za, x, y + l, za, x + w, y + l, zb, x + w, y, zb};
        out.push_back(p);
    }
}

// Many random models of every kind the table serves (body alone, body and free surface,
// symmetric and not, the angle test on and off, the grid pairing with and without the
// body): the lookup gives the plain scan's table on each. The two pieces of each cut cell
// find each other across the cut by their own searches (side 2 of the first, side 4 of the
// second), whether or not links are entered both ways.
TEST(NeighbourLookup, ManyRandomModelsOfEveryKind) {
    int cuts = 0;
    for (unsigned seed = 500; seed < 596; ++seed) {
        const Case c{seed, static_cast<int>(seed % 2), seed % 3 == 0 ? 2 : 0, (seed / 2) % 2 == 0};
        const bool surface = (seed / 4) % 2 == 0;
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> size(0.15F, 0.4F);
        std::vector<Panel> model;
        add_grid(model, rng, 1, 6, 4, size(rng), 0.0F, 0.8, 3e-3F);
        std::uniform_int_distribution<std::size_t> pick(0, model.size() - 1);
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = pick(rng);
            if (model[at].rec[4] > 0) cut_in_two(model, at);
        }
        add_strips(model, rng, 12, -0.5F, 2.5F, -0.5F, false);
        const int nbp = static_cast<int>(model.size());
        if (surface) {
            add_flat(model, 3, 6, 3, size(rng), -0.4F, 1.15F);
            add_strips(model, rng, 8, -0.5F, 2.5F, 0.0F, true);
        }
        const int nfp = static_cast<int>(model.size()) - nbp;
        std::vector<int> nabor;
        compare(model, {nbp, nfp, 0, 0}, c, &nabor);
        auto side = [&](int p, int k) { return nabor[static_cast<std::size_t>(4 * (p - 1) + k - 1)]; };
        for (int p = 1; p < nbp; ++p) {
            const auto& r = model[static_cast<std::size_t>(p - 1)].rec;
            if (r[4] <= 0 || r != model[static_cast<std::size_t>(p)].rec) continue;
            ++cuts;
            EXPECT_EQ(side(p, 2), p + 1) << "seed " << seed << " piece " << p;
            EXPECT_EQ(side(p + 1, 4), p) << "seed " << seed << " piece " << p + 1;
        }
    }
    EXPECT_GT(cuts, 100);
}

// Records at the ends of the index range, second indices of 0 and below beside active ones,
// and one record copied to panels far apart in the numbering; the geometry in clusters far
// apart in all three directions, so that most cells of the model's box are empty.
TEST(NeighbourLookup, ExtremeRecordsAndFarApartClusters) {
    constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    const std::vector<std::array<int, 2>> records{{top, 1},  {top - 1, 1}, {top, 2},   {bottom, 0}, {bottom + 1, 0},
                                                  {3, 0},    {3, 1},       {3, -1},    {4, 0},      {3, top},
                                                  {3, top - 1}, {5, 5},    {5, 5},     {6, 5},      {5, 6}};
    for (const Case& c : cases()) {
        std::mt19937 rng(c.seed + 300);
        std::uniform_real_distribution<float> u(-1.0F, 1.0F);
        std::uniform_int_distribution<std::size_t> pick(0, records.size() - 1);
        std::vector<Panel> model;
        for (int cluster = 0; cluster < 3; ++cluster) {
            const float o = 40.0F * static_cast<float>(cluster);
            add_grid(model, rng, 1, 4, 3, 0.3F, o, 0.0, 1e-3F);
            for (std::size_t p = model.size() - 12; p < model.size(); ++p) {
                for (std::size_t k = 1; k < 12; k += 3) model[p].c[k] += o, model[p].c[k + 1] -= o;
            }
        }
        for (std::size_t p = 0; p < model.size(); p += 2) {
            const auto& r = records[pick(rng)];
            model[p].rec = {1, 0, 1, r[0], r[1], 0, 1};
        }
        compare(model, {static_cast<int>(model.size()), 0, 0, 0}, c);
    }
}

}  // namespace
}  // namespace zeview::panelgen
