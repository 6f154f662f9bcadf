// components.cpp: the component work set's grids: ResplineComponents (RESPCMP), the
// side-element numbering cmpedgn/cmpedg, and CUTCMP, the cut of the body components at
// the waterplane.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/interpolation.hpp"
#include "core/series.hpp"
#include "core/vecmat.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Selector 0 takes kinds 0 and 2, selector 1 takes kinds 0 to 2, and a selector of 3 or more takes
// only that exact kind; selector 2 and negative selectors take nothing. For example, selector 1
// with kind 3 gives false.
bool selected(int kind, int selector) {
    if (selector == 0) return kind == 0 || kind == 2;
    if (selector == 1) return kind >= 0 && kind <= 2;
    if (selector >= 3) return kind == selector;
    return false;
}

// The point counts of the selected components, given and asked for, within the 121 points
// of a grid line; a larger one ends the run rather than write past the grid.
void check_grid_counts(int iout, const ComponentWorkSet& w, int selector) {
    for (int c = 1; c <= w.ncmp; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        if (!selected(w.KCTYPE[k], selector)) continue;
        for (const int n : {w.KWL[k], w.KSTA[k], w.NEWWL[k], w.NEWST[k]}) {
            if (n > MAXPT) {
                core::write(iout, msg::GRID_LIMIT, c, n, MAXPT);
                core::STOPRUN(1, msg::GRID_LIMIT_STOP);
            }
        }
    }
}

// At least one slot is allocated, so a count of zero or less still gives TSPACE a one-element
// vector to fill.
std::vector<float> spacing(int n, int kind, float ratio) {
    std::vector<float> t(static_cast<std::size_t>(std::max(n, 1)));
    core::TSPACE(kind, ratio, t);
    return t;
}

// The stride is the step between successive points of the line being resplined: MAXPT walks the
// waterlines of one station, and 1 walks the stations of one waterline.
void respline(float* first, int stride, int npt, int npto, std::span<const float> t) {
    int ierr = 0;
    SPLXYZ(first, stride, npt, npto, t, 1, 0, ierr);
}

}  // namespace

// The counts are checked first, so no requested count can overrun a grid line. Waterlines are
// resplined before stations, and the station pass loops over the updated KWL, so it covers every
// resplined waterline.
void ResplineComponents(ComponentWorkSet& w, int selector) {
    check_grid_counts(6, w, selector);
    for (int c = 1; c <= w.ncmp; ++c) {
        const int k = c - 1;
        if (!selected(w.KCTYPE[k], selector)) continue;
        // A requested count of zero or less keeps the current waterlines as they are.
        if (w.NEWWL[k] >= 1) {
            const auto t = spacing(w.NEWWL[k], w.KSPWL[k], w.SPWL[k]);
            for (int j = 1; j <= w.KSTA[k]; ++j) respline(w.point(j, 1, c), MAXPT, w.KWL[k], w.NEWWL[k], t);
            w.KWL[k] = w.NEWWL[k];
        }
        if (w.NEWST[k] >= 1) {
            const auto t = spacing(w.NEWST[k], w.KSPST[k], w.SPST[k]);
            for (int i = 1; i <= w.KWL[k]; ++i) respline(w.point(1, i, c), 1, w.KSTA[k], w.NEWST[k], t);
            w.KSTA[k] = w.NEWST[k];
        }
    }
}

void RESPCMP(ComponentWorkSet& w, int selector) { ResplineComponents(w, selector); }

// ----------------------------------------------------------------------------------------
// Panel counts and the matching surface's placement

void NPANCMP(const ComponentWorkSet& w, int selector, int& count) {
    count = 0;
    // The clamp keeps a negative ncmp from turning into a huge unsigned bound.
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(w.ncmp, 0)); ++k) {
        // Each selected component adds one quad per grid cell. For example, 5 waterlines by 9
        // stations gives 4 times 8, or 32 panels.
        if (selected(w.KCTYPE[k], selector)) count += (w.KWL[k] - 1) * (w.KSTA[k] - 1);
    }
}

void NPANCMPR(const ComponentWorkSet& w, int selector, int& count) {
    count = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(w.ncmp, 0)); ++k) {
        if (!selected(w.KCTYPE[k], selector)) continue;
        // A positive requested count replaces the current one, so this predicts the count after
        // ResplineComponents. For example, KWL 5, NEWWL 11, KSTA 9 and NEWST 0 give 10 times 8, or
        // 80.
        const int nw = w.NEWWL[k] > 0 ? w.NEWWL[k] : w.KWL[k];
        const int ns = w.NEWST[k] > 0 ? w.NEWST[k] : w.KSTA[k];
        count += (nw - 1) * (ns - 1);
    }
}

void CountComponentPanels(const ComponentWorkSet& w, int selector, int& count) { NPANCMP(w, selector, count); }
void CountResplinedPanels(const ComponentWorkSet& w, int selector, int& count) { NPANCMPR(w, selector, count); }

void MVMSRF(ComponentWorkSet& w, float& xc, float& yc, float& hx, float& hy, int n, float dt,
            std::span<const float> s0, float U, std::span<const float> P, std::span<const float> Q,
            std::span<const float> T, std::span<const float> A) {
    // This is the advance along x at step n; at n = 1 only s0[0] remains.
    const float sx = static_cast<float>(n - 1) * dt * U + s0[0], sy = s0[1];
    // The arguments are copies, so writing nx and ny into the same point's x and y cannot alter
    // the inputs partway through. Each point is shifted by minus P minus Q plus the advance,
    // multiplied by the 3x3 matrix in A's first nine entries, and then offset by T. z enters the
    // product, but the point's own z is not written.
    auto moved = [&](float x, float y, float z, float& nx, float& ny) {
        const std::array<float, 3> v{x - P[0] - Q[0] + sx, y - P[1] - Q[1] + sy, z};
        std::array<float, 3> r{};
        core::MATVEC(A.first(9), 3, 3, v, r);
        nx = T[0] + r[0];
        ny = T[1] + r[1];
    };
    for (int k = 1; k <= w.ncmp; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        // Only kind-4 components are moved; all others keep their coordinates.
        if (w.KCTYPE[d] != 4) continue;
        for (int j = 1; j <= w.KWL[d]; ++j) {
            for (int i = 1; i <= w.KSTA[d]; ++i) {
                float* p = w.point(i, j, k);
                moved(p[0], p[1], p[2], p[0], p[1]);
            }
        }
    }
    // The centre is moved like a point at z = 0.
    moved(xc, yc, 0.0F, xc, yc);
    // hx and hy are only rotated by A, not translated, because they are treated as a direction or
    // extent rather than a position.
    const std::array<float, 3> h{hx, hy, 0.0F};
    std::array<float, 3> r{};
    core::MATVEC(A.first(9), 3, 3, h, r);
    hx = r[0];
    hy = r[1];
}

void MoveMatchingComponents(ComponentWorkSet& w, float& xc, float& yc, float& dx, float& dy, int istep, float DTH,
                            std::span<const float> xadv0, float uadv, std::span<const float> bpos,
                            std::span<const float> rref, std::span<const float> rref1, std::span<const float> RyawT,
                            float lscale) {
    (void)lscale;   // passed along by the generator, not read
    // bpos, rref and rref1 supply their first two entries as P, Q and T, and RyawT supplies the
    // matrix.
    MVMSRF(w, xc, yc, dx, dy, istep, DTH, xadv0, uadv, bpos.first(2), rref.first(2), rref1.first(2), RyawT);
}

namespace {

// Copies the counts, settings and grid of component from into slot to, both 1-based. Each
// waterline's KSTA stations are copied as one run of 3 times KSTA floats.
void copy_component(ComponentWorkSet& w, std::span<ComponentList> lst, int from, int to) {
    const auto f = static_cast<std::size_t>(from - 1), t = static_cast<std::size_t>(to - 1);
    w.KWL[t] = w.KWL[f];
    w.KSTA[t] = w.KSTA[f];
    w.KCTYPE[t] = w.KCTYPE[f];
    w.kcsrc[t] = w.kcsrc[f];
    w.kcbody[t] = w.kcbody[f];
    w.NEWWL[t] = w.NEWWL[f];
    w.KSPWL[t] = w.KSPWL[f];
    w.SPWL[t] = w.SPWL[f];
    w.NEWST[t] = w.NEWST[f];
    w.KSPST[t] = w.KSPST[f];
    w.SPST[t] = w.SPST[f];
    for (int i = 1; i <= w.KWL[f]; ++i) std::copy_n(w.point(1, i, from), 3 * std::max(w.KSTA[f], 0), w.point(1, i, to));
    // Only the first NEWST entries of the list are used, clamped to 0 through MAXPT.
    const int used = std::clamp(w.NEWST[f], 0, MAXPT);
    std::copy_n(lst[f].begin(), used, lst[t].begin());
}

}  // namespace

// Components are shifted up from the top down, so each is copied before its slot is overwritten.
// Slot k keeps its contents and k+1 becomes a duplicate of it. The caller must leave room for one
// more component; split_component checks this first.
void INSCMP(int k, ComponentWorkSet& w, std::span<ComponentList> lst) {
    if (w.ncmp >= k) {
        for (int i = w.ncmp; i >= k; --i) copy_component(w, lst, i, i + 1);
    }
    ++w.ncmp;
}

// Components are shifted down from the bottom up, which overwrites k; ncmp then drops by one.
void DELCMP(int k, ComponentWorkSet& w, std::span<ComponentList> lst) {
    for (int i = k; i < w.ncmp; ++i) copy_component(w, lst, i + 1, i);
    --w.ncmp;
}

void cmpedgn(std::span<const int> KWL, std::span<const int> KSTA, int icmp, int iside, int& n) {
    // Sides 1 and 3 run along waterlines and have KWL-1 edges; sides 2 and 4 run along stations
    // and have KSTA-1 edges.
    if (iside == 1 || iside == 3) {
        n = KWL[icmp - 1] - 1;
    } else if (iside == 2 || iside == 4) {
        n = KSTA[icmp - 1] - 1;
    } else {
        n = 1;
        core::STOPRUN(1, msg::LOGIC_CMPEDG.text());
    }
}

void cmpedg(std::span<const int> KWL, std::span<const int> KSTA, std::span<const int> KCTYPE, int icmp,
            int iside, int k, int& j1, int& i1, int& j2, int& i2, int& ipanel) {
    // base counts the panels of earlier components of kinds 0 and 2, matching selector 0.
    int base = 0;
    for (int c = 1; c < icmp; ++c) {
        if (KCTYPE[c - 1] == 0 || KCTYPE[c - 1] == 2) base += (KWL[c - 1] - 1) * (KSTA[c - 1] - 1);
    }
    const int nwl = KWL[icmp - 1];
    const int nst = KSTA[icmp - 1];
    // Within a component, panels are numbered waterline strip fastest: base + (station strip -
    // 1)(nwl - 1) + waterline strip. For example, with nwl 5 and base 0, side 4 with k = 3 gives 3
    // times 4, or 12, the last waterline strip of station strip 3.
    switch (iside) {
    case 1: j1 = 1, i1 = k, j2 = 1, i2 = k + 1, ipanel = base + k; break;
    case 2: j1 = k, i1 = 1, j2 = k + 1, i2 = 1, ipanel = base + (k - 1) * (nwl - 1) + 1; break;
    case 3: j1 = nst, i1 = k, j2 = nst, i2 = k + 1, ipanel = base + (nst - 2) * (nwl - 1) + k; break;
    case 4: j1 = k, i1 = nwl, j2 = k + 1, i2 = nwl, ipanel = base + k * (nwl - 1); break;
    default: ipanel = base; core::STOPRUN(1, msg::LOGIC_CMPEDG.text());
    }
}

// ----------------------------------------------------------------------------------------
// CUTCMP

namespace {

using Dist = ComponentList;

// The tables of one CUTCMP call: the station distribution of every component and the
// heights and station states of the component being cut.
struct CutTables {
    // The table holds one station distribution per component slot, so a split can give the new
    // slot its own list.
    std::vector<Dist> dist = std::vector<Dist>(MAXCMP);
    std::vector<float> H = std::vector<float>(static_cast<std::size_t>(MAXPT) * MAXPT);
    std::array<int, MAXPT> dry{}, state{};
    // Station j varies fastest, matching the MAXPT-by-MAXPT heights of one grid.
    float& h(int j, int i) { return H[static_cast<std::size_t>(j - 1) + MAXPT * static_cast<std::size_t>(i - 1)]; }
};

// This is the number of whole component grids that X can hold.
int capacity(const ComponentWorkSet& w) { return static_cast<int>(w.X.size() / GRIDFLOATS); }

// The station's points between the chord parameters LO and HI at the fractions F (the
// kept points' tables X, Y, Z over S), into waterlines 1..n' of station j.
void station_points(ComponentWorkSet& w, int c, int j, std::span<const float> s, std::span<const float> x,
                    std::span<const float> y, std::span<const float> z, float lo, float hi,
                    std::span<const float> f) {
    const std::size_t n = f.size();
    std::vector<float> u(n), px(n), py(n), pz(n), slope(n), d(s.size());
    // The parameters are spread between lo and hi. For example, lo 2, hi 6 and f 0.5 give 4.
    for (std::size_t m = 0; m < n; ++m) u[m] = lo + f[m] * (hi - lo);
    int e1 = 0, e2 = 0, e3 = 0;
    core::INTERPT(s, x, d, u, px, slope, e1);
    core::INTERPT(s, y, d, u, py, slope, e2);
    core::INTERPT(s, z, d, u, pz, slope, e3);
    // If any of the three cubic interpolations reports an error, all three coordinates are redone
    // linearly, so the point's x, y and z come from the same method.
    if (std::max(e1, 0) + std::max(e2, 0) + std::max(e3, 0) > 0) {
        core::LININT(s, x, u, px, slope);
        core::LININT(s, y, u, py, slope);
        core::LININT(s, z, u, pz, slope);
    }
    for (std::size_t m = 0; m < n; ++m) {
        float* p = w.point(j, static_cast<int>(m) + 1, c);
        p[0] = px[m];
        p[1] = py[m];
        p[2] = pz[m];
    }
}

// A new station in the plane between the dry station DRYJ and the wet station WETJ,
// written over DRYJ; its points come from the waterlines where WETJ is below.
int plane_station(ComponentWorkSet& w, CutTables& tab, int c, int dryj, int wetj, int nwl) {
    const int k = c - 1;
    std::vector<float> curve(3 * static_cast<std::size_t>(MAXSPT), 0.0F);
    int np = 0;
    for (int i = 1; i <= nwl; ++i) {
        // Only waterlines where the wet station lies below the plane contribute a crossing point.
        if (tab.h(wetj, i) >= 0.0F) continue;
        const float* pd = w.point(dryj, i, c);
        const float* pw = w.point(wetj, i, c);
        const float hw = std::abs(tab.h(wetj, i)), hd = std::abs(tab.h(dryj, i));
        const float dh = std::abs(tab.h(wetj, i) - tab.h(dryj, i));
        float* q = curve.data() + 3 * np;
        // The dry station has no point below, so its height is 0 or more, and dh equals hd + hw.
        // The result is the linear zero crossing. For example, hd 1 and hw 3 give three quarters
        // of the dry point plus one quarter of the wet point.
        for (int a = 0; a < 2; ++a) q[a] = dh < 1e-5F ? pd[a] : (pd[a] * hw + pw[a] * hd) / dh;
        q[2] = 0.0F;
        ++np;
    }
    // The output count is NEWWL when requested. Otherwise it is the old waterline count, spaced by
    // the wet station's arc parameter.
    int nout = nwl;
    std::vector<float> f;
    if (w.NEWWL[k] >= 1) {
        nout = w.NEWWL[k];
        f = spacing(nout, w.KSPWL[k], w.SPWL[k]);
    } else {
        f.resize(static_cast<std::size_t>(nwl));
        ARCPAR(w.point(wetj, 1, c), MAXPT, nwl, f);
    }
    // The np crossing points are resplined to nout points on the plane.
    respline(curve.data(), 1, np, nout, f);
    for (int i = 1; i <= nout; ++i) {
        float* p = w.point(dryj, i, c);
        p[0] = curve[3 * static_cast<std::size_t>(i - 1)];
        p[1] = curve[3 * static_cast<std::size_t>(i - 1) + 1];
        p[2] = 0.0F;
    }
    // State -1 marks the station as already built, so the later loop in CUTCMP neither cuts nor
    // resplines it.
    tab.state[static_cast<std::size_t>(dryj - 1)] = -1;
    return nout;
}

// Cuts station j (state 1) at its crossings; returns true when it gave ERR317.
bool cut_station(int iout, ComponentWorkSet& w, CutTables& tab, int c, int j, int nwl) {
    const int k = c - 1;
    std::array<float, MAXPT> x{}, y{}, z{}, H{}, s{}, cw{}, roots{};
    std::array<int, MAXPT> sign{};
    int n = 0;
    // Points within 1e-6 of the last kept point are dropped, so the chord parameter s strictly
    // increases; s[0] stays 0.
    for (int i = 1; i <= nwl; ++i) {
        const float* p = w.point(j, i, c);
        if (n > 0) {
            const float d = std::hypot(p[0] - x[n - 1], p[1] - y[n - 1], p[2] - z[n - 1]);
            if (d <= 1e-6F) continue;
            s[n] = s[n - 1] + d;
        }
        x[n] = p[0];
        y[n] = p[1];
        z[n] = p[2];
        H[n] = tab.h(j, i);
        ++n;
    }
    const auto un = static_cast<std::size_t>(n);
    int count = 0, code = 0;
    FindCurveRoots(n, std::span(s).first(un), std::span(z).first(un), cw, sign, 1e-5F, count, roots, code);
    const float H1 = H[0], Hn = H[un - 1];
    auto above_between = [&] {
        for (int i = 0; i < n; ++i) {
            if (s[i] > roots[0] && s[i] < roots[1] && H[i] > 0.0F) return true;
        }
        return false;
    };
    float lo = s[0], hi = s[un - 1];
    int mode = 0;
    bool err317 = false;
    // With no crossing, the whole station is only resampled and its end z values are left
    // unchanged.
    if (count == 0) {
        core::write_line(iout, msg::CUTCMP_NO_CROSSING);
    } else if (count == 1) {
        // If the station starts above, the part below begins at the crossing (mode 1); otherwise
        // it ends there (mode 2).
        if (H1 >= 0.0F) {
            lo = roots[0], mode = 1;
        } else {
            hi = roots[0], mode = 2;
        }
    } else if (count == 2) {
        // With both ends above, the dipping middle between the two roots is kept (mode 3). With
        // both ends below, ERR317 is reported and the full station is kept uncut.
        if (H1 > 0.0F && Hn > 0.0F) {
            lo = roots[0], hi = roots[1], mode = 3;
        } else if (H1 < 0.0F && Hn < 0.0F) {
            core::write(iout, msg::ERR317, j, c);
            err317 = true;
        } else if (H1 >= 0.0F) {
            // If some point strictly between the roots lies above, the stretch between the roots
            // is a hump above the plane. The part below then starts at the second root; otherwise
            // it starts at the first.
            lo = above_between() ? roots[1] : roots[0], mode = 1;
        } else {
            hi = above_between() ? roots[0] : roots[1], mode = 2;
        }
    } else {
        // With three or more crossings, only the first and last roots and the end heights decide
        // the range. If both ends lie exactly on the plane, the whole station is kept with mode 0.
        core::write(iout, msg::CUTCMP_MANY_CROSSINGS, count, msg::CUTCMP_MANY_TEXT);
        const float rk = roots[static_cast<std::size_t>(count - 1)];
        if (H1 > 0.0F && Hn > 0.0F) {
            lo = roots[0], hi = rk, mode = 3;
        } else if (H1 < 0.0F) {
            hi = rk, mode = 2;
        } else if (Hn < 0.0F) {
            lo = roots[0], mode = 1;
        }
    }
    // The station's waterlines are resampled to NEWWL points, or to the old count spaced by the
    // station's own arc parameter.
    std::vector<float> f;
    if (w.NEWWL[k] >= 1) {
        f = spacing(w.NEWWL[k], w.KSPWL[k], w.SPWL[k]);
    } else {
        f.resize(static_cast<std::size_t>(nwl));
        ARCPAR(w.point(j, 1, c), MAXPT, nwl, f);
    }
    station_points(w, c, j, std::span(s).first(un), std::span(x).first(un), std::span(y).first(un),
                   std::span(z).first(un), lo, hi, f);
    // The ends made by a cut are set exactly onto the waterplane.
    if (mode == 1 || mode == 3) w.point(j, 1, c)[2] = 0.0F;
    if (mode == 2 || mode == 3) w.point(j, static_cast<int>(f.size()), c)[2] = 0.0F;
    return err317;
}

// Splits component c after station jl: the copy at c + 1 keeps stations jl+1..nst.
void split_component(int iout, ComponentWorkSet& w, CutTables& tab, int c, int jl, int nst, int nwl) {
    // Stops the run when there is no slot or grid storage for another component.
    if (w.ncmp >= MAXCMP || w.ncmp >= capacity(w)) {
        core::error_line(iout, msg::ERR316);
        core::STOPRUN(1, msg::GEOMETRY_CUTOFF);
    }
    // The insertion duplicates component c, including its distribution list, into c+1.
    INSCMP(c, w, tab.dist);
    const int k = c - 1;
    for (int i = 1; i <= nwl; ++i) {
        // Stations after jl move to the front of the new component. c keeps its stations, and its
        // KSTA is set by CUTCMP.
        for (int j = jl + 1; j <= nst; ++j) std::copy_n(w.point(j, i, c), 3, w.point(j - jl, i, c + 1));
    }
    w.KSTA[static_cast<std::size_t>(c)] = nst - jl;
    if (w.NEWST[k] <= 0) return;
    std::vector<float> S(static_cast<std::size_t>(nst));
    // Arc length is measured along the middle waterline, (nwl+1)/2.
    ARCPAR(w.point(1, (nwl + 1) / 2, c), 1, nst, S);
    auto wet = [&](int j) { return tab.dry[static_cast<std::size_t>(j - 1)] == 0; };
    double w1 = 0.0, w2 = 0.0;
    // w1 and w2 sum the station intervals on each side that touch a wet station. The interval from
    // jl to jl+1 belongs to neither side.
    for (int j = 1; j <= jl && j < nst; ++j) {
        if (wet(j) || wet(j + 1)) w1 += S[j] - S[j - 1];
    }
    for (int j = jl + 2; j <= nst; ++j) {
        if (wet(j) || wet(j - 1)) w2 += S[j - 1] - S[j - 2];
    }
    const int N = w.NEWST[k];
    // NEWST is shared in proportion to wet length. For example, N 11, w1 3 and w2 1 give int(1 ×
    // 10.5/4 + 1) = 3, and nfirst = 11 - 3 + 1 = 9. With no wet length, the second part gets 1 +
    // int(10.5/2) = 6.
    int nsecond = w1 + w2 > 1e-5 ? static_cast<int>(w2 * (N - 0.5) / (w1 + w2) + 1.0)
                                 : 1 + static_cast<int>((N - 0.5) / 2.0);
    nsecond = std::clamp(nsecond, 2, N);
    const int nfirst = std::max(2, N - nsecond + 1);
    // T is held by value, so rewriting the same slot through T1 below does not change the entries
    // being read.
    const Dist T = tab.dist[static_cast<std::size_t>(k)];
    Dist& T2 = tab.dist[static_cast<std::size_t>(c)];
    // The second part takes the last nsecond entries, rescaled to start at 0.
    const float t0 = T[static_cast<std::size_t>(N - nsecond)];
    const float span2 = T[static_cast<std::size_t>(N - 1)] - t0;
    for (int m = 1; m <= nsecond; ++m) {
        T2[static_cast<std::size_t>(m - 1)] =
            span2 > 0.0F ? (T[static_cast<std::size_t>(N - nsecond + m - 1)] - t0) / span2 : 0.0F;
    }
    Dist& T1 = tab.dist[static_cast<std::size_t>(k)];
    const float tf = T[static_cast<std::size_t>(nfirst - 1)];
    // The first part takes the first nfirst entries divided by entry nfirst-1. When nfirst is N -
    // nsecond + 1, that entry is also where the second part starts.
    for (int m = 0; m < nfirst; ++m) T1[static_cast<std::size_t>(m)] = tf > 0.0F ? T[static_cast<std::size_t>(m)] / tf : 0.0F;
    w.NEWST[k] = nfirst;
    w.NEWST[static_cast<std::size_t>(c)] = nsecond;
}

}  // namespace

void CUTCMP(int iout, ComponentWorkSet& w) {
    check_grid_counts(iout, w, 0);
    CutTables tab;
    // Each component's requested station distribution is built once, before any cut or split
    // changes the slots.
    for (int c = 1; c <= w.ncmp; ++c) {
        const int k = c - 1;
        if (w.NEWST[k] > 0) {
            const auto t = spacing(w.NEWST[k], w.KSPST[k], w.SPST[k]);
            std::copy(t.begin(), t.end(), tab.dist[static_cast<std::size_t>(k)].begin());
        }
    }
    bool err317 = false;
    int c = 1;
    // A while loop is needed because deletions and splits change ncmp and shift components during
    // the pass.
    while (c <= w.ncmp) {
        const int k = c - 1;
        // Only kinds 0 and 2 are cut; all others pass through untouched.
        if (w.KCTYPE[k] != 0 && w.KCTYPE[k] != 2) {
            ++c;
            continue;
        }
        const int nst = w.KSTA[k], nwl = w.KWL[k];
        int nbelow = 0, nabove = 0, ndry = 0;
        for (int j = 1; j <= nst; ++j) {
            int below = 0, above = 0;
            for (int i = 1; i <= nwl; ++i) {
                const float z = w.point(j, i, c)[2];
                // Heights within 1e-5 of zero snap to zero, so nearly level points count as
                // neither above nor below.
                tab.h(j, i) = std::abs(z) <= 1e-5F ? 0.0F : z;
                if (z < -1e-5F) ++below;
                if (z > 1e-5F) ++above;
            }
            // A station is dry when none of its points is below, and it crosses (state 1) when it
            // has points both below and above.
            tab.dry[static_cast<std::size_t>(j - 1)] = below == 0 ? 1 : 0;
            tab.state[static_cast<std::size_t>(j - 1)] = below > 0 && above > 0 ? 1 : 0;
            nbelow += below;
            nabove += above;
            ndry += below == 0 ? 1 : 0;
        }
        if (nbelow == 0) {
            // A component with nothing below is removed. c is not advanced because the next
            // component has moved into slot c.
            DELCMP(c, w, tab.dist);
            continue;
        }
        // A component with nothing above is entirely submerged, so it is only resplined.
        if (nabove == 0) {
            if (w.NEWWL[k] >= 1) {
                const auto t = spacing(w.NEWWL[k], w.KSPWL[k], w.SPWL[k]);
                for (int j = 1; j <= nst; ++j) respline(w.point(j, 1, c), MAXPT, nwl, w.NEWWL[k], t);
                w.KWL[k] = w.NEWWL[k];
            }
        } else {
            if (ndry > 0) {
                // Some station must be wet here because nbelow is positive, so this scan stops
                // within the grid.
                int jf = 1;
                while (tab.dry[static_cast<std::size_t>(jf - 1)] != 0) ++jf;
                int jl = jf;
                while (jl < nst && tab.dry[static_cast<std::size_t>(jl)] == 0) ++jl;
                // More wet stations beyond the first wet run mean a second submerged part. It is
                // split off to c+1 and cut when the loop reaches it. For example, with 10
                // stations, 1 and 2 dry, 3 to 5 wet, 6 dry and 7 to 10 wet: 3 + 3 < 10, so the
                // split falls after station 5.
                if (ndry + (jl - jf + 1) < nst) split_component(iout, w, tab, c, jl, nst, nwl);
                int nnew = nwl;
                // The dry neighbour at each end of the run is replaced by a station in the plane,
                // and the run is widened to include it.
                if (jf > 1) {
                    nnew = plane_station(w, tab, c, jf - 1, jf, nwl);
                    --jf;
                }
                if (jl < nst) {
                    nnew = plane_station(w, tab, c, jl + 1, jl, nwl);
                    ++jl;
                }
                if (jf > 1) {
                    // The count uses the larger of the plane station's point count and the old
                    // one, so a plane station resplined to more waterlines is moved whole.
                    const int nmove = std::max(nnew, nwl);
                    for (int j = jf; j <= jl; ++j) {
                        for (int i = 1; i <= nmove; ++i) {
                            std::copy_n(w.point(j, i, c), 3, w.point(j - jf + 1, i, c));
                            if (i <= nwl) tab.h(j - jf + 1, i) = tab.h(j, i);
                        }
                        tab.state[static_cast<std::size_t>(j - jf)] = tab.state[static_cast<std::size_t>(j - 1)];
                    }
                }
                w.KSTA[k] = jl - jf + 1;
            }
            // Crossing stations are cut and fully submerged stations resplined; plane stations
            // (state -1) are already at their final count.
            for (int j = 1; j <= w.KSTA[k]; ++j) {
                const int st = tab.state[static_cast<std::size_t>(j - 1)];
                if (st == 1) {
                    err317 = cut_station(iout, w, tab, c, j, nwl) || err317;
                } else if (st == 0 && w.NEWWL[k] >= 1) {
                    const auto t = spacing(w.NEWWL[k], w.KSPWL[k], w.SPWL[k]);
                    respline(w.point(j, 1, c), MAXPT, nwl, w.NEWWL[k], t);
                }
            }
            if (w.NEWWL[k] >= 1) w.KWL[k] = w.NEWWL[k];
        }
        if (w.NEWST[k] >= 1) {
            const Dist& t = tab.dist[static_cast<std::size_t>(k)];
            const std::span<const float> f(t.data(), static_cast<std::size_t>(w.NEWST[k]));
            for (int i = 1; i <= w.KWL[k]; ++i) respline(w.point(1, i, c), 1, w.KSTA[k], w.NEWST[k], f);
            w.KSTA[k] = w.NEWST[k];
        }
        ++c;
    }
    // ERR317 is collected over all components, so each failing station is reported before the
    // single stop.
    if (err317) {
        core::write(iout, msg::ERR317_SUMMARY);
        core::STOPRUN(1, msg::GEOMETRY_CUTOFF);
    }
}

}  // namespace zeview::panelgen
