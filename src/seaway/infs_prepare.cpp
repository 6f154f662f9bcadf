// infs_prepare.cpp: the INFS files loaded: each read, brought into the run's frame and
// units, given its search aids (boxes, boundary polygons, panel neighbours), and the run's
// seaway taken from them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/rotations.hpp"
#include "seaway/infs.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// Segments a panel grid's boundary may have besides the point limit.
constexpr int MXBNDSEG = 242;

// The corners of a panel: 4, 3 when the fourth is 0, 2 when the third is 0.
int corners(const std::array<int, 4>& p) {
    // Whether the fourth corner counts is decided only when the third is nonzero.
    if (p[2] == 0) return 2;
    if (p[3] == 0) return 3;
    return 4;
}

// The closed polygon around a structured grid: its first row, last column, last row
// backwards, first column backwards and the first point again.
void structured_polygon(InfsGrid& g) {
    // For ni = 3 and nj = 2, the polygon is (1,1), (2,1), (3,1), (3,2), (2,2), (1,2), (1,1).
    const int ni = g.ni;
    const int nj = std::abs(g.nj);
    g.bnd.clear();
    auto add = [&](int i, int j) {
        const auto& p = g.pts[static_cast<std::size_t>(i - 1 + (j - 1) * ni)];
        g.bnd.push_back({p[0], p[1]});
    };
    if (ni < 1 || nj < 1) return;
    for (int i = 1; i <= ni; ++i) add(i, 1);
    for (int j = 2; j <= nj; ++j) add(ni, j);
    // With a single row, the row is not traced a second time on the way back.
    if (nj > 1)
        for (int i = ni - 1; i >= 1; --i) add(i, nj);
    for (int j = nj - 1; j >= 2; --j) add(1, j);
    add(1, 1);
}

// Any k other than 1 or 2 gives "3RD".
const char* ordinal(int k) { return k == 1 ? "1ST" : k == 2 ? "2ND" : "3RD"; }

}  // namespace

void CheckInfsScaling(float g, float L, float A, float hdr2, float& hdr3, const modules::InputFreeSurface& e,
                      InfsData& d, InfsSeaway& s) {
    const float Sx = e.INFS_SCALE_X, Sy = e.INFS_SCALE_Y, Sz = e.INFS_SCALE_Z;
    const float Dx = e.INFS_SHIFT_X, Dy = e.INFS_SHIFT_Y, Dz = e.INFS_SHIFT_Z, Dt = e.INFS_SHIFT_TIME;
    const float sgn = e.INFS_INVERT != 0 ? -1.0F : 1.0F;
    // The tolerance is 1% of the largest magnitude. Scales 1, 1 and 1.02 give m = 0.0102, and
    // since 0.02 > m, the warning is written.
    const float m = std::max({std::abs(Sx), std::abs(Sy), std::abs(Sz)}) / 100.0F;
    if (std::abs(std::abs(Sx) - std::abs(Sy)) > m || std::abs(std::abs(Sy) - std::abs(Sz)) > m) {
        core::write_line(6, "WARNING -- INFS Scaling is not reasonable");
        core::write_line(6, "Should have abs(x_scale)=abs(y_scale)=abs(z_scale)");
        core::write_line(6, "X_SCALE, Y_SCALE, Z_SCALE:");
        core::write(6, "(3e13.5)", Sx, Sy, Sz);
    }
    // tscale is the time unit sqrt(L/g). The shifts sx, sy and st are the entry's shifts in
    // dimensional length and time.
    const float tscale = std::sqrt(L / g);
    const float sx = Dx * L, sy = Dy * L, st = Dt * tscale;
    hdr3 /= L;
    if (s.ISEA != 0 && s.NWAVE > 0) {
        const auto n = std::min(static_cast<std::size_t>(s.NWAVE), s.FREQW.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Each wave component's phase is moved by k(cos·sx + sin·sy) - ω·st, converted to
            // degrees and wrapped. Frequency and amplitude are then made nondimensional, and the
            // amplitude is multiplied by Sz.
            const float shift = s.WAVNUMW[i] * (s.COSHEADW[i] * sx + s.SINHEADW[i] * sy) - s.FREQW[i] * st;
            s.PHASEW[i] = core::WRAP360(s.PHASEW[i] - shift * 180.0F / std::numbers::pi_v<float>);
            s.FREQW[i] *= tscale;
            s.AMPW0[i] = s.AMPW0[i] / L * Sz;
        }
    }
    for (auto* v : {&d.IFVEC1, &d.IFVEC2, &d.IFVEC4})
        for (float& c : *v) c /= L;
    for (float& c : d.IFVEC3) c /= A;
    const std::array<float, 3> S{Sx, Sy, Sz};
    std::array<float, 3> fv{};
    for (std::size_t k = 0; k < 3; ++k)
        fv[k] = (S[k] < 0.0F ? -1.0F : 1.0F) * std::sqrt(std::abs(S[k]) * g / hdr2) * sgn / std::sqrt(g * L);
    for (InfsStep& step : d.steps) {
        // Time is made nondimensional before Dt is added, so Dt counts here in run time units.
        step.time = step.time * std::sqrt(g / L) + Dt;
        step.data[0] = step.data[0] / L + Dx;
        step.data[1] = step.data[1] / L + Dy;
        step.data[2] = step.data[2] / L + Dz;
        for (std::size_t k = 3; k < 6; ++k) step.data[k] /= A;
        for (InfsGrid& gr : step.grids) {
            for (auto& p : gr.pts) {
                // The shift is added before scaling. With x = 10, L = 2, Dx = 1 and Sx = 3, the
                // result is (5 + 1)·3 = 18.
                p[0] = (p[0] / L + Dx) * Sx;
                p[1] = (p[1] / L + Dy) * Sy;
                p[2] = (p[2] / L + Dz) * sgn * Sz;
                for (std::size_t k = 0; k < 3; ++k) p[3 + k] *= fv[k];
            }
            // The polygon and the box are built from the points after they have been transformed.
            if (gr.kind >= 0) structured_polygon(gr);
            gr.xymin = {1.0e20F, 1.0e20F};
            gr.xymax = {-1.0e20F, -1.0e20F};
            for (const auto& p : gr.pts)
                for (std::size_t k = 0; k < 2; ++k) {
                    gr.xymin[k] = std::min(gr.xymin[k], p[k]);
                    gr.xymax[k] = std::max(gr.xymax[k], p[k]);
                }
        }
    }
}

void InfsBoundaryCurve(InfsGrid& grid, int nlim) {
    const std::size_t np = grid.pan.size();
    // Each edge slot holds the number (from 1) of the panel across that edge, or 0.
    grid.nabor.assign(np, {});
    // Only the first cap boundary segments are kept. cap is at most MXBNDSEG and never negative.
    const int cap = std::min(std::max(nlim, 0), MXBNDSEG);
    std::vector<std::array<float, 6>> segs;
    int count = 0;
    auto point = [&](int q) -> std::array<float, 3> {
        if (q < 1 || static_cast<std::size_t>(q) > grid.pts.size()) return {0.0F, 0.0F, 0.0F};
        const auto& p = grid.pts[static_cast<std::size_t>(q - 1)];
        return {p[0], p[1], p[2]};
    };
    // For each edge a→b, the other panels are searched for an edge joining the same two points in
    // either direction. Every panel is compared with every other.
    for (std::size_t p = 0; p < np; ++p) {
        const auto& P = grid.pan[p];
        const int nv = corners(P);
        for (int k = 0; k < nv; ++k) {
            const int a = P[static_cast<std::size_t>(k)];
            const int b = P[static_cast<std::size_t>((k + 1) % nv)];
            int found = 0;
            for (std::size_t q = 0; q < np && found == 0; ++q) {
                if (q == p) continue;
                const auto& Q = grid.pan[q];
                const int mv = corners(Q);
                for (int c = 0; c < mv; ++c) {
                    if (Q[static_cast<std::size_t>(c)] != a) continue;
                    if (Q[static_cast<std::size_t>((c + 1) % mv)] == b || Q[static_cast<std::size_t>((c + mv - 1) % mv)] == b) {
                        found = static_cast<int>(q) + 1;
                        break;
                    }
                }
            }
            grid.nabor[p][static_cast<std::size_t>(k)] = found;
            // An edge with no panel across it is a boundary edge. Each one is counted, but only
            // the first cap are stored as 3D segments.
            if (found != 0) continue;
            ++count;
            if (count <= cap) {
                const auto pa = point(a), pb = point(b);
                segs.push_back({pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]});
            }
        }
    }
    if (count > cap) core::write_line(6, "WARNING: parameter mxpoly or mxctpt exceeded - boundary curve may be incomplete");
    // The joiner is given room for every curve point; the polygon keeps the first nlim of them.
    const auto curves = core::srtseg3d(segs, 2 * static_cast<int>(segs.size()));
    // The joined curves are flattened into one list of (x, y) points, stopping at nlim points.
    grid.bnd.clear();
    for (const auto& c : curves)
        for (const auto& q : c)
            if (static_cast<int>(grid.bnd.size()) < nlim) grid.bnd.push_back({q[0], q[1]});
}

void InfsOn() { infs_state().INFSON = true; }
void InfsOff() { infs_state().INFSON = false; }
// getinfs multiplies every file's contribution by this factor.
void SetInfsFactor(float f) { infs_state().INFSFAC = f; }

void LoadInfsFiles(int msgunit, int unit, float g, float L, float A, int& ierr) {
    InfsState& st = infs_state();
    const modules::INFS_DATA& md = modules::infs_data();
    const int n = md.NINFS;
    // The factor is reset to 1 only when files are named.
    if (n >= 1) st.INFSFAC = 1.0F;
    static constexpr std::array<const char*, 3> HEAD{"PROCESSING FIRST INFS FILE", "PROCESSING SECOND INFS FILE",
                                                     "PROCESSING THIRD INFS FILE"};
    for (int k = 1; k <= MXINFSFILES; ++k) {
        const auto kk = static_cast<std::size_t>(k - 1);
        InfsData& d = st.file[kk];
        InfsSeaway& s = st.sea[kk];
        // Slots past the named files are cleared, except slot 1, which keeps its data when no file
        // is named.
        if (k > n) {
            if (k >= 2) {
                d.IFNSTEP = 0;
                d.steps.clear();
                d.loaded = false;
                s.ISEA = 0;
                s.NWAVE = 0;
            }
            continue;
        }
        core::write_line(msgunit, HEAD[kk]);
        // From the second file on, the status is set to 1 first, so a read that does not succeed
        // leaves it different from 2.
        if (k > 1) st.INFSSTAT = 1;
        d.loaded = false;
        // Header values are carried through the state from one file's read to the next.
        std::array<float, 3> hdr{st.IFHDR1, st.IFHDR2, st.IFHDR3};
        ierr = rdinfs(k, md.entry[kk].FREE_SURFACE_INPUT_FILE, unit, msgunit, st.limits, d, s, st.INFSSTAT, hdr);
        st.IFHDR1 = hdr[0];
        st.IFHDR2 = hdr[1];
        st.IFHDR3 = hdr[2];
        // A file that is truncated or not fully read stays unloaded and gets no scaling.
        if (ierr == INFS_TRUNCATED) continue;
        if (st.INFSSTAT != 2) continue;
        CheckInfsScaling(g, L, A, st.IFHDR2, st.IFHDR3, md.entry[kk], d, s);
        for (InfsStep& step : d.steps)
            for (InfsGrid& gr : step.grids) {
                // Each grid starts unmirrored. Panel grids also get their neighbours and boundary
                // polygon here.
                gr.ysign = 1;
                if (gr.kind < 0) InfsBoundaryCurve(gr, st.limits.MXIFPTS);
            }
        // Every search begins at grid 1, point 1 and panel 1.
        d.IFGRIDCUR = d.IFPTCUR = d.IFPANCUR = 1;
        d.loaded = true;
    }
    // The seaway is set only when the last named file loaded and the status is still 2.
    const bool last_read = n >= 1 && st.file[static_cast<std::size_t>(std::min(n, MXINFSFILES) - 1)].loaded;
    if (!last_read || st.INFSSTAT != 2) {
        if (st.INFSSTAT == 1 || (n >= 1 && !last_read)) core::error_line(msgunit, "ERRINFS10:  Could not set seaway");
        return;
    }
    st.INFSON = true;
    static constexpr std::array<const char*, 3> NSTP{"ERRINFS07: 1ST INFS file, nstp=", "ERRINFS08: 2ND INFS file, nstp=",
                                                     "ERRINFS09: 3RD INFS file, nstp="};
    const int files = std::min(n, MXINFSFILES);
    for (int k = 1; k <= files; ++k) {
        const int ns = st.file[static_cast<std::size_t>(k - 1)].IFNSTEP;
        if (ns == 1) {
            core::write(msgunit, "(a,a)", ordinal(k), " INFS FILE IS STEADY");
        } else if (ns < 1) {
            core::write(msgunit, "(a,i10)", NSTP[static_cast<std::size_t>(k - 1)], ns);
        } else {
            core::write(msgunit, "(a,a)", ordinal(k), " INFS FILE IS UNSTEADY");
        }
    }
    SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    int chosen = 0;
    // The seaway is taken from the first unsteady file that carries one.
    for (int k = 1; k <= files && chosen == 0; ++k) {
        const auto kk = static_cast<std::size_t>(k - 1);
        if (st.file[kk].IFNSTEP > 1 && st.sea[kk].ISEA > 0) chosen = k;
    }
    if (chosen != 0) {
        const InfsSeaway& s = st.sea[static_cast<std::size_t>(chosen - 1)];
        core::write(msgunit, "(a,a,a)", "SEAWAY FROM ", ordinal(chosen), " INFS INPUT WILL BE USED");
        AllocWaveArrays(s.NWAVE, ierr);
        if (ierr == 0) {
            sd.ISEA = 1;
            sd.NWAVE = s.NWAVE;
            for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(s.NWAVE, 0)); ++i) {
                w.FREQW[i] = s.FREQW[i];
                w.PHASEW[i] = s.PHASEW[i];
                w.AMPW0[i] = s.AMPW0[i];
                w.HEADW[i] = s.HEADW[i];
            }
        }
    } else {
        core::write_line(msgunit, "NO SEAWAY DATA IN INFS FILES");
        // When no file has a seaway and none is defined yet, one component with frequency 1 and
        // amplitude 0 is set.
        if (sd.ISEA == 0) {
            AllocWaveArrays(1, ierr);
            if (ierr == 0) {
                sd.ISEA = 1;
                sd.NWAVE = 1;
                w.FREQW[0] = 1.0F;
                w.PHASEW[0] = 0.0F;
                w.AMPW0[0] = 0.0F;
                w.HEADW[0] = 0.0F;
            }
        }
    }
    // The per-file seaway arrays of the unsteady files that had one are emptied, since the run's
    // arrays now hold what was copied.
    for (int k = 1; k <= files; ++k) {
        const auto kk = static_cast<std::size_t>(k - 1);
        InfsSeaway& s = st.sea[kk];
        if (st.file[kk].IFNSTEP > 1 && s.ISEA > 0)
            for (auto* v : {&s.FREQW, &s.PHASEW, &s.AMPW0, &s.HEADW, &s.SINHEADW, &s.COSHEADW, &s.WAVNUMW}) v->clear();
    }
    // The first and last components are printed back in dimensional units: frequency divided by
    // sqrt(L/g) and amplitude multiplied by L.
    if (sd.ISEA == 1 && sd.NWAVE >= 1) {
        const auto last = static_cast<std::size_t>(sd.NWAVE - 1);
        const float ts = std::sqrt(L / g);
        core::write_line(msgunit, "The shifted infs seaway is now:");
        core::write_line(msgunit, "FREQW       PHASEW     AMPW0           HEADW");
        core::write_list(msgunit, w.FREQW[0] / ts, w.PHASEW[0], w.AMPW0[0] * L, w.HEADW[0]);
        core::write_line(msgunit, ".");
        core::write_line(msgunit, ".");
        core::write_list(msgunit, w.FREQW[last] / ts, w.PHASEW[last], w.AMPW0[last] * L, w.HEADW[last]);
    }
}

}  // namespace zeview::seaway
