// curves.cpp: SPLXYZ (a 3-D curve resplined at fractions of its arc length, corners kept on
// request), ARCPAR, CurveChordLengths and FindCurveRoots.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/interpolation.hpp"
#include "core/timeseries.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using Table = std::array<float, MAXSPT>;

// Works in double so the squared differences lose less precision, then returns the result as
// float.
float dist(const float* a, const float* b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// One piece of the kept points (a..b, 0-based) interpolated at the targets s[j0..j1].
void interpolate_piece(int a, int b, const Table& S, const std::array<Table, 3>& P, const Table& s, int j0, int j1,
                       int kind, std::array<Table, 3>& out, int& ierr) {
    // a and b are 0-based indices into S and P, so the piece has b-a+1 kept points. The m results
    // go into out at the same slots j0..j1 that the targets occupy in s.
    const auto n = static_cast<std::size_t>(b - a + 1);
    const auto m = static_cast<std::size_t>(j1 - j0 + 1);
    const std::span<const float> x(S.data() + a, n);
    const std::span<const float> xi(s.data() + j0, m);
    Table slope{}, d{};
    auto linear = [&](int c) {
        core::LININT(x, std::span<const float>(P[c].data() + a, n), xi, std::span(out[c].data() + j0, m),
                     std::span(slope.data(), m));
    };
    // Kind 0 interpolates each coordinate linearly and never sets ierr.
    if (kind == 0) {
        for (int c = 0; c < 3; ++c) linear(c);
        return;
    }
    // Any other kind runs INTERPT on each coordinate. If any one coordinate reports ier > 0, ierr
    // becomes 1 and all three coordinates are redone linearly, so a piece never mixes the two
    // methods.
    int failed = 0;
    for (int c = 0; c < 3; ++c) {
        int ier = 0;
        core::INTERPT(x, std::span<const float>(P[c].data() + a, n), std::span(d.data(), n), xi,
                      std::span(out[c].data() + j0, m), std::span(slope.data(), m), ier);
        if (ier > 0) failed = 1;
    }
    if (failed != 0) {
        ierr = 1;
        for (int c = 0; c < 3; ++c) linear(c);
    }
}

// Corner matching of corner mode 2: the target arc lengths are shifted so that output
// points land on the sharpest well-separated corners.
void match_corners(const std::vector<int>& corners, const Table& S, const Table& cosang, int npto, Table& s) {
    // at is the corner's arc length, h is the target spacing around it, cos is the cosine of the
    // turn there, and j is the 1-based output slot it gets pinned to.
    struct Cand {
        float at;
        float h;
        float cos;
        int j = 0;
    };
    std::vector<Cand> cand;
    for (const int c : corners) {
        // Only corners strictly inside the target range are candidates. h is the gap from the
        // first target at or past the corner back to its predecessor. For s = {0,1,2,3} and a
        // corner at 1.5, j is 2 and h is 1.
        if (S[c] > s[0] && S[c] < s[npto - 1]) {
            int j = 1;
            while (j < npto - 1 && s[j] < S[c]) ++j;
            cand.push_back({S[c], s[j] - s[j - 1], cosang[c]});
        }
    }
    // Thinning: a corner too close to an end or to another corner for the spacing asked.
    while (!cand.empty()) {
        // Each pass looks at every gap: from s[0] to the first corner, between neighbouring
        // corners, and from the last corner to the final target. It scores each gap as local
        // spacing over gap length and takes the worst one.
        const std::size_t m = cand.size();
        double best = -1.0;
        std::size_t gbest = 0;
        for (std::size_t g = 0; g <= m; ++g) {
            const float lo = g == 0 ? s[0] : cand[g - 1].at;
            const float hi = g == m ? s[npto - 1] : cand[g].at;
            const float h = g == 0 ? cand[0].h : g == m ? cand[m - 1].h : 0.5F * (cand[g - 1].h + cand[g].h);
            const double len = hi - lo;
            // A zero-length gap scores 1e30, so it is always removed first.
            const double ratio = len > 0.0 ? h / len : 1e30;
            if (ratio > best) {
                best = ratio;
                gbest = g;
            }
        }
        // Thinning stops once every gap is at least half its local spacing. For example, with h =
        // 1, corners at 1.2 and 1.5 leave a gap of 0.3, a ratio of 3.3, so one of them is dropped.
        if (best <= 2.0) break;
        std::size_t drop = 0;
        if (gbest == 0) {
            drop = 0;
        } else if (gbest == m) {
            drop = m - 1;
        } else {
            // Between two corners the one with the larger cosine, the gentler turn, is dropped. At
            // an end gap the corner next to that end is dropped.
            drop = cand[gbest].cos > cand[gbest - 1].cos ? gbest : gbest - 1;
        }
        cand.erase(cand.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    if (cand.empty()) return;
    for (auto& c : cand) {
        // Corners at or before s[1] are pinned to slot 2, which keeps slot 1 on the curve's start.
        if (c.at <= s[1]) {
            c.j = 2;
            continue;
        }
        // The search finds the first slot whose target is at or past the corner, then picks the
        // nearer of it and the slot before. For s = {0,1,2,3,4} and a corner at 2.3, slot 3 (value
        // 2) wins because 0.3 < 0.7. A corner past every checked slot gets npto-1, which keeps the
        // last slot free.
        int j = 3;
        while (j < npto && s[j - 1] < c.at) ++j;
        if (j >= npto) {
            c.j = npto - 1;
        } else if (c.at - s[j - 2] < s[j - 1] - c.at) {
            c.j = j - 1;
        } else {
            c.j = j;
        }
    }
    // When two corners snap to the same slot, the sharper one (smaller cosine) stays. k is not
    // advanced after an erase, so a run of three equal slots is also reduced.
    for (std::size_t k = 0; k + 1 < cand.size();) {
        if (cand[k].j == cand[k + 1].j) {
            const std::size_t drop = cand[k].cos > cand[k + 1].cos ? k : k + 1;
            cand.erase(cand.begin() + static_cast<std::ptrdiff_t>(drop));
        } else {
            ++k;
        }
    }
    // Anchors pair a 1-based slot with its new arc length. The first and last targets stay fixed.
    std::vector<std::pair<int, float>> anchors{{1, s[0]}};
    for (const auto& c : cand) anchors.emplace_back(c.j, c.at);
    anchors.emplace_back(npto, s[npto - 1]);
    const Table old = s;
    // The targets between each pair of anchors are stretched linearly so slot ja lands on sa and
    // slot jb on sb, keeping their relative spacing. If the old span is zero, every target in it
    // collapses onto sa.
    for (std::size_t a = 0; a + 1 < anchors.size(); ++a) {
        const auto [ja, sa] = anchors[a];
        const auto [jb, sb] = anchors[a + 1];
        const float span = old[jb - 1] - old[ja - 1];
        for (int j = ja; j <= jb; ++j) {
            s[j - 1] = span != 0.0F ? sa + (old[j - 1] - old[ja - 1]) * (sb - sa) / span : sa;
        }
    }
}

}  // namespace

// Consecutive points are 3*stride floats apart. The first npto point slots of p are overwritten
// with the resplined curve.
void SPLXYZ(float* p, int stride, int npt, int npto, std::span<const float> fractions, int kind, int corner,
            int& ierr) {
    ierr = 0;
    // Too many input points only draws a warning. Too many outputs stops the run, because every
    // output table holds MAXSPT entries.
    if (npt > MAXSPT) core::write(6, msg::SPLXYZ_LIMIT, msg::WRN_SPLXYZ_NPT, npt, msg::MAXSPT_TEXT, MAXSPT);
    if (npto > MAXSPT) {
        core::write(6, msg::SPLXYZ_LIMIT, msg::ERR_SPLXYZ_NPTO, npto, msg::MAXSPT_TEXT, MAXSPT);
        core::STOPRUN(1, msg::LOGIC_SPLXYZ.text());
    }
    // An early return here leaves p untouched.
    if (npt < 1 || npto < 1) return;  // nothing to respline; the input stays as it is
    // at takes a 1-based point index.
    const auto at = [&](int i) { return p + 3 * static_cast<std::ptrdiff_t>(i - 1) * stride; };

    std::array<int, MAXSPT> kuse{};
    int nuse = 0;
    core::SETKUSE(npt, MAXSPT, nuse, kuse);
    std::array<Table, 3> P{};
    Table S{};
    int n = 0;
    // Only the points listed in kuse are read. A point within 1e-6 of the last kept one is
    // skipped, which keeps S strictly increasing. S holds the cumulative chord length.
    for (int u = 0; u < nuse; ++u) {
        const float* q = at(kuse[u]);
        if (n > 0) {
            const float last[3] = {P[0][n - 1], P[1][n - 1], P[2][n - 1]};
            const float d = dist(q, last);
            if (d <= 1e-6F) continue;
            S[n] = S[n - 1] + d;
        } else {
            S[0] = 0.0F;
        }
        for (int c = 0; c < 3; ++c) P[c][n] = q[c];
        ++n;
    }
    std::array<Table, 3> out{};
    // If only one distinct point remains, every output is a copy of it.
    if (n == 1) {
        for (int j = 0; j < npto; ++j) {
            for (int c = 0; c < 3; ++c) out[c][j] = P[c][0];
        }
    } else {
        const float L = S[n - 1];
        Table s{};
        // Target arc lengths are fractions of the total length, so a fraction of 0.5 on L = 10
        // gives 5. fractions must hold at least npto values.
        for (int j = 0; j < npto; ++j) s[j] = fractions[j] * L;
        std::vector<int> corners;
        Table cosang{};
        // The cosine between the incoming and outgoing chords is computed at each interior point.
        // A value below cos 30° marks a turn of more than 30 degrees as a corner.
        if (corner > 0 && n >= 3) {
            for (int i = 1; i < n - 1; ++i) {
                double d = 0.0;
                for (int c = 0; c < 3; ++c) d += (P[c][i + 1] - P[c][i]) * (P[c][i] - P[c][i - 1]);
                cosang[i] = static_cast<float>(d / ((S[i + 1] - S[i]) * (S[i] - S[i - 1])));
                if (cosang[i] < 0.8660254F) corners.push_back(i);
            }
            // Mode 2 also moves targets onto the corners. Mode 1 only splits the curve at them.
            if (corner == 2 && npto >= 3) match_corners(corners, S, cosang, npto, s);
        }
        // Pieces run between corners and are interpolated separately, so no smoothing carries
        // across a corner.
        std::vector<int> bounds{0};
        bounds.insert(bounds.end(), corners.begin(), corners.end());
        bounds.push_back(n - 1);
        const std::size_t npiece = bounds.size() - 1;
        for (std::size_t k = 0; k < npiece; ++k) {
            const int a = bounds[k], b = bounds[k + 1];
            int j0 = -1, j1 = -1;
            for (int j = 0; j < npto; ++j) {
                int from = -1;
                // A target equal to a piece end copies that kept point exactly. Targets before the
                // start (first piece) or past the end (last piece) clamp to that end. Interior
                // targets are gathered into the range j0..j1 and interpolated together.
                if (s[j] == S[a] || (k == 0 && s[j] < S[a])) {
                    from = a;
                } else if (s[j] == S[b] || (k + 1 == npiece && s[j] > S[b])) {
                    from = b;
                } else if (S[a] < s[j] && s[j] < S[b]) {
                    if (j0 < 0) j0 = j;
                    j1 = j;
                    continue;
                }
                if (from >= 0) {
                    for (int c = 0; c < 3; ++c) out[c][j] = P[c][from];
                }
            }
            if (j0 >= 0) interpolate_piece(a, b, S, P, s, j0, j1, kind, out, ierr);
        }
    }
    for (int j = 0; j < npto; ++j) {
        float* q = at(j + 1);
        for (int c = 0; c < 3; ++c) q[c] = out[c][j];
    }
}

// Builds a chord-length parameter scaled to 0..1, with every step at least 1e-5 so t keeps
// increasing across repeated points. Points at x = 0, 3, 4 give t = 0, 0.75, 1.
void ARCPAR(const float* p, int stride, int n, std::span<float> t) {
    if (n < 1) return;
    t[0] = 0.0F;
    for (int k = 1; k < n; ++k) {
        const float* a = p + 3 * static_cast<std::ptrdiff_t>(k - 1) * stride;
        const float* b = p + 3 * static_cast<std::ptrdiff_t>(k) * stride;
        t[k] = t[k - 1] + std::max(dist(a, b), 1e-5F);
    }
    if (n > 1 && t[n - 1] > 0.0F) {
        for (int k = 1; k < n - 1; ++k) t[k] /= t[n - 1];
        // The last value is set to exactly 1 rather than divided, so the end is not left slightly
        // off by rounding.
        t[n - 1] = 1.0F;
    }
}

// Keeps a point only if it lies more than tol from the last kept point. s accumulates chord
// length, and map[i] is the 1-based kept index that input i became or merged into. With tol 0.01,
// points at x = 0, 0.005, 1 give kept = 2, map = {1,1,2}, s = {0,1}.
void CurveChordLengths(int n, const float* p, int stride, int& kept, std::span<int> map, std::span<float> x,
                       std::span<float> y, std::span<float> z, std::span<float> s, float tol) {
    kept = 0;
    for (int i = 0; i < n; ++i) {
        const float* q = p + 3 * static_cast<std::ptrdiff_t>(i) * stride;
        if (kept > 0) {
            const float last[3] = {x[kept - 1], y[kept - 1], z[kept - 1]};
            const float d = dist(q, last);
            if (d <= tol) {
                map[i] = kept;
                continue;
            }
            s[kept] = s[kept - 1] + d;
        } else {
            s[0] = 0.0F;
        }
        x[kept] = q[0];
        y[kept] = q[1];
        z[kept] = q[2];
        ++kept;
        map[i] = kept;
    }
}

void FindCurveRoots(int n, std::span<const float> t, std::span<const float> f, std::span<float> c,
                    std::span<int> sign, float tol, int& count, std::span<float> roots, int& code) {
    code = 0;
    count = 0;
    if (n < 1) return;
    const auto un = static_cast<std::size_t>(n);
    // Values within tol of zero get sign 0. A neighbour with sign 0 makes the product zero, so no
    // bracket is opened next to it.
    for (int i = 0; i < n; ++i) sign[i] = std::abs(f[i]) <= tol ? 0 : f[i] < 0.0F ? -1 : 1;
    for (int i = 1; i < n; ++i) {
        // An interior sample inside the band is taken as a root at its own t. The first and last
        // samples never are.
        if (sign[i] == 0 && i < n - 1) {
            roots[count++] = t[i];
        } else if (sign[i - 1] * sign[i] < 0) {
            const float df = f[i] - f[i - 1];
            // The start point is where the straight line between the two samples crosses zero. For
            // t = 0,1 and f = -1,3 this gives 0.25.
            const float t0 = t[i - 1] * f[i] / df - t[i] * f[i - 1] / df;
            float tc = t0;
            // Newton steps run on the interpolant, evaluated through INTERPT with the coefficients
            // in c. code records only the last failure: 1 for no convergence in 20 evaluations, 2
            // for a flat slope, 3 for a step leaving the bracket, in which case the root falls
            // back to the linear start.
            for (int ev = 1; ev <= 20; ++ev) {
                float fv = 0.0F, fp = 0.0F;
                int ier = 0;
                core::INTERPT(t.first(un), f.first(un), c.first(un), std::span<const float>(&tc, 1),
                              std::span<float>(&fv, 1), std::span<float>(&fp, 1), ier);
                if (std::abs(fv) < tol) break;
                if (ev == 20) {
                    code = 1;
                    break;
                }
                if (std::abs(fp) < tol) {
                    code = 2;
                    break;
                }
                const float tn = tc - fv / fp;
                if (tn < t[i - 1] || tn > t[i]) {
                    code = 3;
                    tc = t0;
                    break;
                }
                tc = tn;
            }
            roots[count++] = tc;
        }
    }
}

}  // namespace zeview::panelgen
