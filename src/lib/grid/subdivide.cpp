// subdivide.cpp: SubDivGridByScalarR, the division of a grid block into index boxes inside
// which a nodal scalar is nearly constant: every node starts as a box, boxes grow layer by
// layer while the new layer's values stay within the tolerance of the box's reference node,
// and larger boxes swallow the boxes they cover or touch.
#include <algorithm>
#include <climits>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

namespace {

// Holds one call's inputs and shared scratch: bx receives the boxes, Mass is a per-node weight
// array laid out like S, and count is the error counter passed to the writers.
struct Sub {
    UnitList units;
    // dI and dJ are the leading array dimensions and nI, nJ, nK the node counts in use; run
    // refuses nI > dI or nJ > dJ.
    int dI, dJ, nI, nJ, nK;
    std::span<const double> S;
    // Capacity of the box arrays; add_box refuses a box beyond it.
    int dC;
    IndexBoxes& bx;
    std::span<int> Mass;
    int count = 0;

    // The reported errors: the error line, then the condition and its values.
    bool error(bool program, std::string_view stamp, std::string_view condition,
               std::initializer_list<std::pair<std::string_view, int>> values) {
        // With no output units nothing is written, but failure is still reported.
        if (units.empty()) return true;
        const std::string_view who = "Fun.\"SubDivGridByScalarR\"";
        if (program) {
            strings::WriteProgErrorN(stamp, units, count, 1, 1, who);
        } else {
            strings::WriteErrorN(stamp, units, count, 1, 1, who);
        }
        detail::write_all(units, "(/,/,' *** ',a,' ***',/)", condition);
        for (const auto& [name, v] : values) detail::write_all(units, "('     ',a,' =',i5)", name, v);
        // Always true, so a caller can end with return error(...) to report failure.
        return true;
    }
    std::size_t at(int i, int j, int k) const {
        // Maps 1-based (i,j,k) to a 0-based offset with leading dimensions dI and dJ; for dI=10,
        // dJ=5, (3,2,1) gives 2+10=12. The products are formed in long long so large grids do not
        // overflow int before the cast.
        return static_cast<std::size_t>((i - 1) + static_cast<long long>(j - 1) * dI +
                                        static_cast<long long>(k - 1) * dI * dJ);
    }
    bool add_box(int i, int j, int k, std::string_view stamp, bool program) {
        // A new box would exceed capacity dC; the error is returned before any array is written.
        if (bx.nC + 1 > dC) return error(program, stamp, "nC > dC", {{"nC", bx.nC + 1}, {"dC", dC}});
        const auto c = static_cast<std::size_t>(bx.nC++);
        bx.i1[c] = bx.ie[c] = i;
        bx.j1[c] = bx.je[c] = j;
        bx.k1[c] = bx.ke[c] = k;
        // A fresh one-node box marks its node with weight 1, which lets the absorption step choose
        // it.
        Mass[at(i, j, k)] = 1;
        return false;
    }

    // One direction order's trial growth of box c: the six side flags (i-low, i-high, j-low,
    // j-high, k-low, k-high) left set and the gain.
    long long trial(std::size_t c, const std::array<int, 3>& dirs, double tol, std::array<bool, 6>& flag) const {
        // Every side starts as growable, so the layer tested for an early direction also spans the
        // later directions' neighbouring layers; this keeps the grown box a full rectangle
        // whatever the order.
        flag.fill(true);
        const int lo[3] = {bx.i1[c], bx.j1[c], bx.k1[c]}, hi[3] = {bx.ie[c], bx.je[c], bx.ke[c]};
        const int n[3] = {nI, nJ, nK};
        // The reference node is the box's high corner; each tested node is compared with it
        // against tol.
        const int ref[3] = {bx.ie[c], bx.je[c], bx.ke[c]};
        for (const int d : dirs) {
            for (int side = 0; side < 2; ++side) {
                const int layer = side == 0 ? lo[d] - 1 : hi[d] + 1;
                int a[3], b[3];
                for (int e = 0; e < 3; ++e) {
                    a[e] = lo[e] - (flag[static_cast<std::size_t>(2 * e)] ? 1 : 0);
                    b[e] = hi[e] + (flag[static_cast<std::size_t>(2 * e + 1)] ? 1 : 0);
                }
                // The tested slab is one layer thick in direction d, just outside the chosen side.
                a[d] = b[d] = layer;
                bool refused = false;
                for (int k = a[2]; k <= b[2] && !refused; ++k)
                    for (int j = a[1]; j <= b[1] && !refused; ++j)
                        for (int i = a[0]; i <= b[0] && !refused; ++i)
                            refused =
                                NodeJoinRefused(dI, dJ, nI, nJ, nK, ref[0], ref[1], ref[2], i, j, k, tol, Mass, S);
                // One refused node keeps that whole side from growing.
                if (refused) flag[static_cast<std::size_t>(2 * d + side)] = false;
            }
        }
        // Sides already on the grid boundary are cleared after the tests, so a box never grows
        // below index 1 or past the node count.
        for (int e = 0; e < 3; ++e) {
            if (lo[e] <= 1) flag[static_cast<std::size_t>(2 * e)] = false;
            if (hi[e] >= n[e]) flag[static_cast<std::size_t>(2 * e + 1)] = false;
        }
        const long long ni = hi[0] - lo[0] + 1, nj = hi[1] - lo[1] + 1, nk = hi[2] - lo[2] + 1;
        // Gain counts the nodes of the added face slabs, leaving out edges and corners; a 2x3x1
        // box growing on its i-high and j-low sides gains 1*3*1 + 1*2*1 = 5.
        return (flag[0] + flag[1]) * nj * nk + (flag[2] + flag[3]) * ni * nk + (flag[4] + flag[5]) * ni * nj;
    }

    bool run(double relTol) {
        // The box count is reset first so an early return leaves no stale boxes; an empty grid
        // yields zero boxes and no error.
        bx.nC = 0;
        if (nI < 1 || nJ < 1 || nK < 1) return false;
        // The sizes must fit the arrays before a node is touched.
        if (nI > dI) return error(false, "080329.2301", "nI1 > dI", {{"nI1", nI}, {"dI", dI}});
        if (nJ > dJ) return error(false, "080329.2302", "nJ > dJ", {{"nJ", nJ}, {"dJ", dJ}});
        // Nodes span dI*dJ per plane over nK planes, matching at().
        const auto nodes = static_cast<std::size_t>(dI) * static_cast<std::size_t>(dJ) * static_cast<std::size_t>(nK);
        if (Mass.size() < nodes || S.size() < nodes)
            return error(false, "080329.2301", "nI1 > dI", {{"nI1", nI}, {"dI", dI}});
        // All six coordinate arrays are resized to dC, with a negative dC counted as zero.
        for (auto* v : {&bx.i1, &bx.j1, &bx.k1, &bx.ie, &bx.je, &bx.ke})
            v->assign(static_cast<std::size_t>(std::max(dC, 0)), 0);
        std::fill(Mass.begin(), Mass.begin() + static_cast<std::ptrdiff_t>(nodes), 0);
        double sum = 0;
        // Every node first becomes a one-node box while the absolute values are summed.
        for (int k = 1; k <= nK; ++k)
            for (int j = 1; j <= nJ; ++j)
                for (int i = 1; i <= nI; ++i) {
                    if (add_box(i, j, k, "080329.2300", false)) return true;
                    sum += std::abs(S[at(i, j, k)]);
                }
        // The tolerance is relative to the mean absolute value, with relTol floored at 1e-10:
        // relTol 0.01 with a sum of 200 over 100 nodes gives tol 0.02.
        const double tol = std::max(relTol, 1e-10) * sum / (static_cast<double>(nI) * nJ * nK);
        static constexpr std::array<std::array<int, 3>, 3> orders{{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}};
        // Growth always enlarges a box; the passes are bounded all the same.
        const long long max_passes = 4LL * (nI + nJ + nK) + 16;
        for (long long pass = 0;; ++pass) {
            if (pass == max_passes) {
                detail::write_all(units, "(' ERR??? - SubDivGridByScalarR: the boxes still grow after ',i0,' passes')",
                                  static_cast<int>(max_passes));
                return true;
            }
            bool changed = false;
            for (int c = 0; c < bx.nC; ++c) {
                const auto q = static_cast<std::size_t>(c);
                std::array<std::array<bool, 6>, 3> flags{};
                std::array<int, 3> gains{};
                // The three cyclic direction orders are tried on the same box; they differ only in
                // which sides are tested first and can therefore block the others.
                for (std::size_t o = 0; o < orders.size(); ++o)
                    gains[o] = static_cast<int>(std::min<long long>(trial(q, orders[o], tol, flags[o]), INT_MAX));
                int won = 1;
                numeric::MaxValIdxI(gains, 3, won);
                // won is used here as a 1-based index into the three orders.
                const std::array<bool, 6>& best_flag = flags[static_cast<std::size_t>(won - 1)];
                // A box that can grow on no side stays as it is and does not set changed.
                if (std::none_of(best_flag.begin(), best_flag.end(), [](bool f) { return f; })) continue;
                // Each bool flag adds or removes one layer on its side.
                bx.i1[q] -= best_flag[0];
                bx.ie[q] += best_flag[1];
                bx.j1[q] -= best_flag[2];
                bx.je[q] += best_flag[3];
                bx.k1[q] -= best_flag[4];
                bx.ke[q] += best_flag[5];
                changed = true;
            }
            // Absorption: the box of the heaviest reference node swallows what it covers or touches.
            for (int round = 0; round < bx.nC; ++round) {
                int chosen = -1, heaviest = 0;
                for (int c = 0; c < bx.nC; ++c) {
                    const auto q = static_cast<std::size_t>(c);
                    if (bx.ie[q] < 0 || bx.je[q] < 0) continue;
                    // The weight is what Mass holds at node (i1, je, ke): add_box writes 1 there,
                    // and compaction writes the size of a kept box covering it.
                    const int m = Mass[at(bx.i1[q], bx.je[q], bx.ke[q])];
                    if (m > heaviest) {
                        heaviest = m;
                        chosen = c;
                    }
                }
                // No unmarked box with a positive weight remains.
                if (chosen < 0) break;
                const auto h = static_cast<std::size_t>(chosen);
                for (int c = 0; c < bx.nC; ++c) {
                    const auto q = static_cast<std::size_t>(c);
                    if (c == chosen || bx.ie[q] < 0 || bx.je[q] < 0) continue;
                    const bool inside = OverlapIJK(true, bx.i1[h], bx.j1[h], bx.k1[h], bx.ie[h], bx.je[h], bx.ke[h],
                                                   bx.i1[q], bx.j1[q], bx.k1[q], bx.ie[q], bx.je[q], bx.ke[q]);
                    // A box that lies inside the chosen one or touches it is marked as swallowed.
                    if (inside || OverlapIJKChecked(true, bx.i1[h], bx.j1[h], bx.k1[h], bx.ie[h], bx.je[h], bx.ke[h],
                                                    bx.i1[q], bx.j1[q], bx.k1[q], bx.ie[q], bx.je[q], bx.ke[q]))
                        bx.ie[q] = -bx.ie[q];
                }
                // The chosen box is marked as kept, so later rounds skip it.
                bx.je[h] = -bx.je[h];
            }
            for (int c = 0; c < bx.nC; ++c) {
                const auto q = static_cast<std::size_t>(c);
                // Every box must now carry a mark; a box left unmarked is reported as a program
                // error.
                if (bx.ie[q] >= 0 && bx.je[q] >= 0)
                    return error(true, "080405.1204", "ie(c) >= 0 .AND. je(c) >= 0",
                                 {{"c", c + 1}, {"ie(c)", bx.ie[q]}, {"je(c)", bx.je[q]}});
            }
            // Compaction, then every uncovered node a box of its own.
            std::fill(Mass.begin(), Mass.begin() + static_cast<std::ptrdiff_t>(nodes), 0);
            int kept = 0;
            for (int c = 0; c < bx.nC; ++c) {
                const auto q = static_cast<std::size_t>(c);
                if (bx.ie[q] < 0) continue;
                const auto k = static_cast<std::size_t>(kept++);
                bx.i1[k] = bx.i1[q];
                bx.j1[k] = bx.j1[q];
                bx.k1[k] = bx.k1[q];
                // abs removes the kept mark; survivors are packed at the front in their existing
                // order.
                bx.ie[k] = std::abs(bx.ie[q]);
                bx.je[k] = std::abs(bx.je[q]);
                bx.ke[k] = bx.ke[q];
                const std::pair<int, int> pairs[3] = {{bx.i1[k], bx.ie[k]}, {bx.j1[k], bx.je[k]}, {bx.k1[k], bx.ke[k]}};
                static constexpr std::string_view stamp[3] = {"080329.2311", "080329.2312", "080329.2313"};
                static constexpr std::string_view what[3] = {"i1(nC) > ie(nC)", "j1(nC) > je(nC)", "k1(nC) > ke(nC)"};
                static constexpr std::string_view lo_name[3] = {"i1(nC)", "j1(nC)", "k1(nC)"};
                static constexpr std::string_view hi_name[3] = {"ie(nC)", "je(nC)", "ke(nC)"};
                for (int e = 0; e < 3; ++e)
                    if (pairs[e].first > pairs[e].second)
                        return error(true, stamp[e], what[e],
                                     {{"nC", kept}, {lo_name[e], pairs[e].first}, {hi_name[e], pairs[e].second}});
                // Each node of a kept box gets the box's node count as its weight, so bigger boxes
                // win the next absorption; a node covered by several kept boxes keeps the size of
                // the last one.
                const int size = (bx.ie[k] - bx.i1[k] + 1) * (bx.je[k] - bx.j1[k] + 1) * (bx.ke[k] - bx.k1[k] + 1);
                for (int kk = bx.k1[k]; kk <= bx.ke[k]; ++kk)
                    for (int j = bx.j1[k]; j <= bx.je[k]; ++j)
                        for (int i = bx.i1[k]; i <= bx.ie[k]; ++i) Mass[at(i, j, kk)] = size;
            }
            bx.nC = kept;
            // Nodes no kept box covers become one-node boxes again, so the boxes cover every node
            // after each pass.
            for (int k = 1; k <= nK; ++k)
                for (int j = 1; j <= nJ; ++j)
                    for (int i = 1; i <= nI; ++i)
                        if (Mass[at(i, j, k)] == 0 && add_box(i, j, k, "080405.1203", true)) return true;
            // The loop ends after a pass in which no box grew, once that pass's absorption and
            // refill are done.
            if (!changed) return false;
        }
    }
};

}  // namespace

bool SubDivGridByScalarR(UnitList units, int dI, int dJ, int nI, int nJ, int nK, double relTol,
                         std::span<const double> S, int dC, IndexBoxes& boxes, std::span<int> Mass) {
    // boxes and Mass are the caller's; the result is true on error and false on success.
    Sub s{units, dI, dJ, nI, nJ, nK, S, dC, boxes, Mass};
    return s.run(relTol);
}

}  // namespace zeview::grid
