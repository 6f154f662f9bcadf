// panel_model.cpp: MKPANL, the panel model of one step, in its fixed order of steps: cut
// geometry, edge tables, rotations, gathering, resplining, wave-relative heights, body
// waterline, clipped elements, body component panels, body counts, culling, the free,
// channel and matching surfaces, neighbours, waterline elements and the step's outputs.
#include "panelgen/panel_model.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/plotfit.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "modules/options.hpp"
#include "panelgen/state.hpp"

namespace zeview::panelgen {

namespace {

// Creates the shared work area in state().model on first use. Every later step and the accessors
// at the end of the file see the same object, so its contents carry from one call to the next.
PanelModelWork& work() {
    std::unique_ptr<PanelModelWork>& m = state().model;
    if (!m) m = std::make_unique<PanelModelWork>();
    return *m;
}

// The kind of an input code, whose hundreds carry the body.
int kind_of(int code) {
    int body = 0, kind = 0;
    core::SPLIT100(code, body, kind);
    return kind;
}

// Whether a component of kind K is one PanelizeComponents and panelq take with SELECTION.
bool takes(int selection, int k) { return selection == 0 ? (k == 0 || k == 2) : k == selection; }

// The components of SET as far as its grid reaches, and the points of component K as far
// as a grid line holds them.
int components_held(const ComponentWorkSet& set) {
    // The count is clamped to 0 and to the grids X and MAXCMP can hold, so an ncmp past storage
    // never indexes beyond it.
    return std::clamp(set.ncmp, 0, static_cast<int>(std::min<std::size_t>(set.X.size() / GRIDFLOATS, MAXCMP)));
}
// Per-component point counts are clamped to 0..MAXPT before any grid is read.
int stations_held(const ComponentWorkSet& set, std::size_t k) { return std::clamp(set.KSTA[k], 0, MAXPT); }
int waterlines_held(const ComponentWorkSet& set, std::size_t k) { return std::clamp(set.KWL[k], 0, MAXPT); }

// The components of SET the selection takes, as the hull's panel routines read them.
hull::HullGeometry as_hull(const ComponentWorkSet& set, int selection, PanelModelWork& pw) {
    // Selected components are copied into pw.grids with 1-based indices. Skipped components keep
    // whatever that grid held from an earlier call, yet ncomp still counts them. A selection of -1
    // takes every component.
    const int ncmp = components_held(set);
    for (int c = 1; c <= ncmp; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        if (selection >= 0 && !takes(selection, set.KCTYPE[k])) continue;
        config::ComponentPoints& g = pw.grids[k];
        for (int i = 1; i <= waterlines_held(set, k); ++i) {
            for (int j = 1; j <= stations_held(set, k); ++j) {
                const float* p = set.point(j, i, c);
                for (int a = 0; a < 3; ++a) g(a + 1, j, i) = p[a];
            }
        }
    }
    hull::HullGeometry h;
    h.ncomp = ncmp;
    h.KWL = set.KWL;
    h.KSTA = set.KSTA;
    // XYZ views pw.grids rather than a copy, so h is valid only until the next as_hull call
    // rewrites the grids.
    h.XYZ = std::span<const config::ComponentPoints>(pw.grids).first(static_cast<std::size_t>(ncmp));
    h.KCTYPE = set.KCTYPE;
    return h;
}

// The element and vertex counts of MESH as far as its tables reach.
int elements_held(const ElementMesh& mesh) {
    return std::clamp(mesh.ne, 0, static_cast<int>(mesh.elements.size() / 4));
}
int vertices_held(const ElementMesh& mesh) {
    return std::clamp(mesh.nv, 0, static_cast<int>(mesh.vertices.size() / 3));
}

// One step's frame: the six rotations of every body, held only for the call (for the
// bodies whose positions are given; the gathering refuses a count past them).
struct Rotations {
    std::vector<float> R, RT, RrelT, Rrel, Ryaw, RyawT;
    // nbody is clamped to the bodies bpos gives six values for. Storage for at least one 3x3
    // matrix is kept, so zero bodies still hand ROTMNC non-empty arrays.
    explicit Rotations(int nbody, std::span<const float> bpos) {
        nbody = std::clamp(nbody, 0, static_cast<int>(bpos.size() / 6));
        const auto n = 9 * static_cast<std::size_t>(std::max(nbody, 1));
        for (std::vector<float>* v : {&R, &RT, &RrelT, &Rrel, &Ryaw, &RyawT}) v->assign(n, 0.0F);
        core::ROTMNC(nbody, bpos, R, RT, RrelT, Rrel, Ryaw, RyawT);
    }
};

// What every step of the call reads.
struct Step {
    const PanelModelSwitches& s;
    int& imshape;
    const SurfaceGridCounts& g;
    int nbody;
    const ComponentWorkSet& in;
    const ElementMesh& mesh;
    std::span<const float> rref, bpos, xadv0;
    float uadv;
    const StepWave& wave;
    ComponentWorkSet& w;
    std::span<float> rref1;
    PanelCounts& n;
    PanelArrays& pa;
    VertexModel& vm;
    const OutputScales& sc;
    int& ierr;
    // Set by MKPANL to the smaller of the switches' limits and the caller's table sizes.
    PanelLimits lim;    // with MAXTP and MAXWP no larger than the caller's tables
    PanelModelWork& pw;
    ElementMesh gathered;
    const Rotations& rot;
    int IDWL, ICUTWL;
};

// Appends the panels of the components the selection takes from place FIRST (1 when it
// lies beyond MAXTP, with no room then), counting COUNT.
void panelize(Step& st, int selection, int option, int first, int& count) {
    const int maxtp = st.lim.MAXTP;
    // room is taken before first is reset. With MAXTP 100 and first 101, room is 0 and first
    // becomes 1, so the set has capacity 0 and stores nothing.
    int room = maxtp - first + 1;
    if (first > maxtp) first = 1;
    hull::HullPanelSet& set = st.pw.set;
    set.capacity = std::max(room, 0);
    set.start(0);
    const hull::HullGeometry h = as_hull(st.w, selection, st.pw);
    hull::PanelizeComponents(h, false, st.w.kcsrc, st.w.kcbody, option, selection, set);
    // Only stored panels are copied, to slots first onward. count adds set.count, which can be
    // larger than what was stored.
    for (int k = 0; k < set.stored(); ++k) {
        const int p = first + k;
        const auto u = static_cast<std::size_t>(k);
        std::copy(set.vertices[u].begin(), set.vertices[u].end(), st.pa.corners(p));
        std::copy(set.records[u].begin(), set.records[u].end(), st.pa.record(p));
        st.pa.store_properties(p, set.props[u]);
    }
    count += set.count;
}

// Numbers the vertices of the components the selection takes (formulation 4): panels from
// slot FIRST (1 when beyond MAXTP), vertices after the NVT present.
void number_vertices(Step& st, int selection, int first, int& nv, int& nq) {
    const int maxtp = st.lim.MAXTP;
    const int room = maxtp - first + 1;
    if (first > maxtp) first = 1;
    PanelModelWork& pw = st.pw;
    const auto cap = static_cast<std::size_t>(std::max(maxtp, 0));
    // The buffers grow to MAXTP and never shrink, since pw lives across calls.
    if (pw.vnodes.size() < cap) pw.vnodes.resize(cap);
    if (pw.vpanels.size() < cap) pw.vpanels.resize(cap), pw.vrecords.resize(cap);
    const hull::HullGeometry h = as_hull(st.w, selection, pw);
    // panelq advances st.n.nvt, so before marks where this surface's new vertices begin.
    const int before = st.n.nvt;
    hull::NineNodeMaps own;
    // The caller's maps are used when given; otherwise a local one is used and dropped on return.
    hull::panelq(maxtp, std::max(room, 0), h, st.w.kcsrc, selection, st.s.isym, st.n.nvt, nv, pw.vnodes, nq,
                 std::span(pw.vpanels).subspan(static_cast<std::size_t>(first - 1)),
                 std::span(pw.vrecords).subspan(static_cast<std::size_t>(first - 1)), st.vm.maps ? *st.vm.maps : own);
    // The caller's tables take what they hold.
    const int vmax = static_cast<int>(std::min(st.vm.xv.size() / 3, pw.vnodes.size()));
    // Only vertices added by this call are copied, and only as far as both xv and vnodes reach.
    for (int v = before; v < std::min(st.n.nvt, vmax); ++v) {
        std::copy_n(pw.vnodes[static_cast<std::size_t>(v)].begin(), 3, st.vm.xv.begin() + 3 * v);
    }
    const int qmax = static_cast<int>(std::min(st.vm.kqv.size() / 9, st.vm.records.size() / 7));
    // Rows are copied from slot first for as many panels as panelq reported and room allows, never
    // past the caller's kqv or records.
    for (int q = first; q < first + std::min(nq, std::max(room, 0)) && q <= qmax; ++q) {
        const auto u = static_cast<std::size_t>(q - 1);
        std::copy(pw.vpanels[u].begin(), pw.vpanels[u].end(), st.vm.kqv.begin() + static_cast<std::ptrdiff_t>(9 * u));
        std::copy(pw.vrecords[u].begin(), pw.vrecords[u].end(),
                  st.vm.records.begin() + static_cast<std::ptrdiff_t>(7 * u));
    }
}

// The incident-wave elevation subtracted from the N points at P (frame point T, earth
// point Q of their body, the yaw of body 1).
void lower_by_wave(Step& st, int n, float* p, std::span<const float> t, std::span<const float> q) {
    // Each point is moved to the earth frame with body 1's yaw into pw.earth. The wave is then
    // evaluated for all n points in one call, and its elevation is taken off each z. pw.earth must
    // hold 3n floats.
    if (n < 1) return;
    std::vector<float>& e = st.pw.earth;
    const std::span<const float> ryaw(st.rot.Ryaw.data(), 9);
    for (int k = 0; k < n; ++k) {
        core::XFMPTS(1, std::span<const float>(p + 3 * k, 3), t, q, ryaw,
                     std::span(e).subspan(3 * static_cast<std::size_t>(k), 3));
    }
    seaway::EvalIncidentWave(st.s.time, st.wave.field, st.wave.rate, st.wave.depth, n,
                             std::span<const float>(e).first(3 * static_cast<std::size_t>(n)), 0, 1, st.pw.wave);
    // The subtraction stops at the elevations the wave result actually holds.
    for (int k = 0; k < n && static_cast<std::size_t>(k) < st.pw.wave.eta.size(); ++k) {
        p[3 * k + 2] -= st.pw.wave.eta[static_cast<std::size_t>(k)];
    }
}

void wave_relative_heights(Step& st) {
    // The gathered vertices in groups the point buffer holds.
    const int per = static_cast<int>(st.pw.earth.size() / 3);
    for (int v = 0; v < st.gathered.nv; v += per) {
        lower_by_wave(st, std::min(per, st.gathered.nv - v), st.gathered.vertices.data() + 3 * v, st.rref1.first(3),
                      st.bpos.first(3));
    }
    for (int c = 1; c <= st.w.ncmp; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        // Only components of kind 0..2 are lowered, each with its own body's reference point and
        // position; the others are left as they are.
        if (st.w.KCTYPE[k] > 2) continue;
        const auto m = static_cast<std::size_t>(st.w.kcbody[k] - 1);
        const auto t = st.rref1.subspan(3 * m, 3);
        const auto q = st.bpos.subspan(6 * m, 3);
        // Each waterline's stations lie together; a component's waterlines in one call
        // would need its whole grid.
        for (int i = 1; i <= st.w.KWL[k]; ++i) lower_by_wave(st, st.w.KSTA[k], st.w.point(1, i, c), t, q);
    }
}

// The middle of the x and y ranges of the points of the input components whose kind the
// test takes and, when ELEMENTS, of the vertices the input elements use.
void centre_of(const Step& st, bool (*test)(int), bool elements, float& xc, float& yc) {
    // Starting at ±1e10 lets the first point set both ends. With no points, the centre comes out
    // as 0.5*(1e10-1e10) = 0.
    float xmin = 1e10F, xmax = -1e10F, ymin = 1e10F, ymax = -1e10F;
    auto widen = [&](const float* p) {
        xmin = std::min(xmin, p[0]), xmax = std::max(xmax, p[0]);
        ymin = std::min(ymin, p[1]), ymax = std::max(ymax, p[1]);
    };
    if (elements) {
        const int nv = vertices_held(st.mesh);
        for (int e = 0; e < elements_held(st.mesh); ++e) {
            for (int k = 0; k < 4; ++k) {
                const int v = st.mesh.elements[static_cast<std::size_t>(4 * e + k)];
                // Element corners outside 1..nv are skipped rather than read.
                if (v >= 1 && v <= nv) widen(st.mesh.vertices.data() + 3 * (v - 1));
            }
        }
    }
    for (int c = 1; c <= components_held(st.in); ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        if (!test(kind_of(st.in.KCTYPE[k]))) continue;
        for (int i = 1; i <= waterlines_held(st.in, k); ++i) {
            for (int j = 1; j <= stations_held(st.in, k); ++j) widen(st.in.point(j, i, c));
        }
    }
    xc = 0.5F * (xmin + xmax);
    yc = 0.5F * (ymin + ymax);
    // With isym 1, the y centre is forced to 0.
    if (st.s.isym == 1) yc = 0.0F;
}

// The free, channel and matching surfaces after the body panels, and the totals.
void surfaces(Step& st) {
    const PanelModelSwitches& s = st.s;
    PanelCounts& n = st.n;
    ComponentWorkSet& w = st.w;
    PanelModelWork& pw = st.pw;
    VertexModel& vm = st.vm;
    // M marks whether matching panels are built: iform 1 or 4, or 2 with isubopt 1. vertex_mode
    // also takes iform -4.
    const bool M = s.iform == 1 || (s.iform == 2 && s.isubopt == 1) || s.iform == 4;
    const bool vertex_mode = std::abs(s.iform) == 4;
    // Without symmetry, the estimated counts below cover both sides.
    const int sides = s.isym == 0 ? 2 : 1;
    CountResplinedPanels(w, 3, n.nfp);
    CountResplinedPanels(w, 4, n.nmp);
    CountResplinedPanels(w, 5, n.ncp);
    float xc = 0.0F, yc = 0.0F, dx = 1.0F, dy = 0.0F;
    // Matching components already present are resplined and centred on kinds 4 and up, and imshape
    // is set to -1.
    if (n.nmp > 0) {
        ResplineComponents(w, 4);
        st.imshape = -1;
        centre_of(st, [](int k) { return k >= 4; }, false, xc, yc);
    } else if (M || n.nfp == 0) {
        if (st.ierr == 1) {
            // When ierr is 1, only an estimate is made, with no surface built. NZMS 5, NXMS 9 and
            // two sides give 4*8*2 = 64.
            n.nmp = (st.g.NZMS - 1) * (st.g.NXMS - 1) * sides;
        } else {
            const int option = modules::options_data().IFSCNTOPT;
            // The centre is taken from the body components and input elements unless IFSCNTOPT is
            // 2, or it is 0 with several bodies; then it stays at 0, 0.
            if (!(option == 2 || (option == 0 && st.nbody > 1))) {
                centre_of(st, [](int k) { return k >= 0 && k <= 2; }, true, xc, yc);
            }
            MKMSRF(s.iout, w, s.isym, st.imshape, st.g.NXMS, st.g.NZMS, xc, yc, st.g.msdim[0], st.g.msdim[1],
                   st.g.msdim[2], s.idebug, st.sc.lscale);
            CountComponentPanels(w, 4, n.nmp);
        }
    } else {
        n.nmp = 0;
    }
    // Matching components move only on an error-free step with imsmove 1 and at least one matching
    // panel.
    if (st.ierr == 0 && st.g.imsmove == 1 && n.nmp > 0) {
        MoveMatchingComponents(w, xc, yc, dx, dy, s.istep, s.DTH, st.xadv0, st.uadv, st.bpos, st.rref, st.rref1,
                               std::span<const float>(st.rot.RyawT.data(), 9), st.sc.lscale);
    }
    bool build = true;
    if (n.nfp > 0) {
        ResplineComponents(w, 3);
    } else if (st.ierr == 1) {
        // This is an estimate only, so build is cleared. NXFS 0, NXMS 9, NYFS 5 and one side give
        // 8*4*1 = 32.
        n.nfp = (st.g.NXFS > 0 ? st.g.NXFS - 1 : st.g.NXMS - 1) * (st.g.NYFS - 1) * sides;
        build = false;
    } else {
        if (s.idebug[7] > 0) WriteStateFile(s.istep, s.time, st.sc.lscale, st.sc.gscale, st.sc.ascale, st.nbody, st.bpos);
        MKWLSEG(w, s.isym, MAXWLSEG, pw.nmwl, pw.kwm, pw.xwm, {}, {}, {}, 0);
        // IDWL 0 takes the body waterline from free edges of the body panels, and a negative IDWL
        // uses none. A positive IDWL keeps the segments BodyWaterlineSegments found earlier in the
        // step.
        if (st.IDWL == 0) {
            FindPanelNeighbours(n.nbp, 0, 0, 0, st.pa, s.isym, st.ICUTWL, 0);
            CollectFreeEdges(n.nbp, 1, MAXWLSEG, st.pa, s.isym, pw.nbwl, pw.bseg, pw.bpts, pw.bmid, pw.bnrm, pw.blen,
                             3);
        } else if (st.IDWL < 0) {
            pw.nbwl = 0;
        }
        mkfsrf(s.iout, w, s.isym, s.ifsopt, st.g.NXFS, st.g.NYFS, pw.nmwl, pw.kwm, pw.xwm, pw.nbwl, pw.bseg, pw.bpts,
               xc, yc, dx, dy, s.idebug, st.sc.lscale);
    }
    // Free, channel and matching panels are appended in that order, each starting after the last.
    // Each count is zeroed first, so it ends as what panelize counted.
    if (build && st.ierr == 0) {
        // Vertex numbering runs before panelize for the same surface. Its panel slots start after
        // the vertex panels already numbered, which is the order the listing reads them.
        if (vertex_mode) number_vertices(st, 3, vm.nqb + 1, n.nvf, vm.nqf);
        n.nfp = 0;
        panelize(st, 3, 0, n.nbp + 1, n.nfp);
        if (n.ncp > 0) {
            ResplineComponents(w, 5);
            if (vertex_mode) number_vertices(st, 5, vm.nqb + vm.nqf + 1, n.nvc, vm.nqc);
            n.ncp = 0;
            panelize(st, 5, 0, n.nbp + n.nfp + 1, n.ncp);
        }
        if (M) {
            if (vertex_mode) number_vertices(st, 4, vm.nqb + vm.nqf + vm.nqc + 1, n.nvm, vm.nqm);
            n.nmp = 0;
            panelize(st, 4, 1, n.nbp + n.nfp + n.ncp + 1, n.nmp);
        }
    }
    // Without M, matching panels are never counted in the total, even if some were found.
    if (!M) n.nmp = 0;
    n.ntp = n.nbp + n.nfp + n.ncp + n.nmp;
    vm.nqt = vm.nqb + vm.nqf + vm.nqc + vm.nqm;
    // The totals are set before the check, so CheckTotalCounts sees the finished counts.
    CheckTotalCounts(s.iout, s.isolve, n, st.lim, st.ierr);
}

// The step's work from the edge tables to the surfaces and their totals.
void body_and_surfaces(Step& st, std::span<int> IEDGSD, std::span<int> IEDGEL) {
    const PanelModelSwitches& s = st.s;
    PanelCounts& n = st.n;
    ComponentWorkSet& w = st.w;
    PanelModelWork& pw = st.pw;
    const int aform = std::abs(s.iform);
    // S marks whether free and other surfaces follow the body. F marks a first step, where the
    // edge tables are made.
    const bool S = aform == 1 || aform == 4 || aform == 5 || (aform == 2 && (s.isubopt == 1 || s.lfsurf));
    const bool F = s.istep == 1 || s.lfirst;
    // Edge tables: built on a first step, kept by the caller after.
    if (F) {
        if (S && st.IDWL > 0) {
            EDGTAB(st.IDWL, st.in, s.isym, st.mesh.ne, st.mesh.elements, st.mesh.vertices, IEDGSD, IEDGEL,
                   st.mesh.edges, s.idebug, st.sc.lscale);
        } else {
            // Each table is cleared only up to its own size, so a short table is not overrun.
            const auto clear = [](std::span<int> t, std::size_t words) {
                core::ZEROA2(t.first(std::min(words, t.size())));
            };
            clear(IEDGSD, 4 * static_cast<std::size_t>(st.in.ncmp));
            clear(IEDGEL, 4 * static_cast<std::size_t>(MAXPT) * static_cast<std::size_t>(st.in.ncmp));
            clear(st.mesh.edges, 4 * static_cast<std::size_t>(std::max(st.mesh.ne, 0)));
        }
    }
    // Gathering fills w, rref1 and the gathered mesh that every later step reads.
    GatherBodyComponents(s.iwave, st.nbody, st.bpos, st.rot.Rrel, st.in, st.rref, IEDGSD, IEDGEL, st.mesh, w, st.rref1,
                         pw.IEDGSD, pw.IEDGEL, st.gathered, 1);
    if (st.ICUTWL > 0) {
        ResplineComponents(w, 0);
        // With ICUTWL 3, NEWST is cleared for body components of kind 0 or 2 after resplining.
        if (st.ICUTWL == 3) {
            for (int c = 0; c < w.ncmp; ++c) {
                if (w.KCTYPE[static_cast<std::size_t>(c)] == 0 || w.KCTYPE[static_cast<std::size_t>(c)] == 2) {
                    w.NEWST[static_cast<std::size_t>(c)] = 0;
                }
            }
        }
    }
    if (s.iwave == 2) wave_relative_heights(st);
    if (S && st.IDWL > 0) {
        BodyWaterlineSegments(w, s.isym, st.gathered.ne, st.gathered.elements, st.gathered.vertices, pw.IEDGSD,
                              pw.IEDGEL, st.gathered.edges, MAXWLSEG, pw.nbwl, pw.bseg, pw.bpts, pw.bmid, pw.bnrm,
                              pw.blen, 0);
    }
    // The gathered elements clipped at z = 0 open the body set.
    n.nbp = 0;
    // The clipped elements fill slots from 1, so nbp restarts at 0 here and the component panels
    // follow them.
    CLPELM(st.gathered.ne, st.gathered.elements, st.gathered.vertices, st.lim.MAXTP, 0, n.nbp, st.pa);
    if (st.ICUTWL == 0 || st.ICUTWL == 3) {
        CUTCMP(s.iout, w);
        if (aform == 4) number_vertices(st, 0, 1, n.nvb, st.vm.nqb);
        panelize(st, 0, 1, n.nbp + 1, n.nbp);
    } else if (st.ICUTWL == 1) {
        PanelizeCutAtWaterline(w, st.lim.MAXTP, 1, n.nbp, st.pa);
    } else {
        CUTPAN(w, st.lim.MAXTP, 1, n.nbp, st.pa);
    }
    CheckBodyCounts(s.iout, s.isolve, n, st.lim, st.ierr);
    // Culling runs only without errors, outside vertex mode, and with icull 1. Neighbours are
    // found between the area cull and the neighbour cull.
    if (st.ierr == 0 && aform != 4 && s.icull == 1) {
        CLPAREA(s.iout, n.nbp, st.pa);
        FindPanelNeighbours(n.nbp, 0, 0, 0, st.pa, s.isym, st.ICUTWL, 1);
        CLPNAB(s.iout, n.nbp, st.pa);
    }
    if (S) {
        surfaces(st);
    } else {
        // Without surfaces, the total is just the body panels.
        n.ntp = n.nbp;
    }
}

PfftOptions pfft_options() {
    const modules::OPTIONS_DATA& o = modules::options_data();
    PfftOptions p;
    p.NNL = o.NNL, p.NNW = o.NNW, p.NND = o.NND, p.DEBUG_PFFT = o.DEBUG_PFFT;
    p.XBGRID = o.XBGRID, p.YBGRID = o.YBGRID, p.ZBGRID = o.ZBGRID;
    p.XBGRIDC = o.XBGRIDC, p.YBGRIDC = o.YBGRIDC, p.ZBGRIDC = o.ZBGRIDC;
    p.DNEAR = o.DNEAR;
    return p;
}

// The input geometry as the hull's section routines read it.
hull::HullGeometry input_hull(const ComponentWorkSet& in, const ElementMesh& mesh, PanelModelWork& pw) {
    // A selection of -1 copies every held component. Nodes and element corners follow, bounded by
    // the counts the mesh tables hold.
    hull::HullGeometry h = as_hull(in, -1, pw);
    pw.nodes.resize(static_cast<std::size_t>(vertices_held(mesh)));
    for (std::size_t v = 0; v < pw.nodes.size(); ++v) {
        for (std::size_t a = 0; a < 3; ++a) pw.nodes[v][a] = mesh.vertices[3 * v + a];
    }
    pw.corners.resize(static_cast<std::size_t>(elements_held(mesh)));
    for (std::size_t e = 0; e < pw.corners.size(); ++e) {
        for (std::size_t k = 0; k < 4; ++k) pw.corners[e][k] = mesh.elements[4 * e + k];
    }
    h.nnode = static_cast<int>(pw.nodes.size());
    h.nodes = pw.nodes;
    h.nelem = static_cast<int>(pw.corners.size());
    h.elements = pw.corners;
    return h;
}

}  // namespace

void MKPANL(const PanelModelSwitches& s, int& imshape, const SurfaceGridCounts& g, int nbody,
            const ComponentWorkSet& in, std::span<int> IEDGSD, std::span<int> IEDGEL, const SectionPlanes& planes,
            std::span<const float> rref, std::span<const float> bpos, std::span<const float> xadv0, float uadv,
            const ElementMesh& mesh, const StepWave& wave, ComponentWorkSet& w, std::span<float> rref1,
            PanelCounts& n, PanelArrays& pa, PanelArrays& pa2, std::span<float> rclb, std::span<float> antb,
            WaterlineElementTables& wl, const SectionCutResults& sections, VertexModel& vm,
            const OutputScales& sc, int& ierr) {
    // Outputs are reset first, so an early return leaves zero counts, not the last step's.
    ierr = 0;
    n = PanelCounts{};
    wl.nwp = 0;
    vm.nqb = vm.nqf = vm.nqc = vm.nqm = vm.nqt = 0;
    const int aform = std::abs(s.iform);
    PanelModelWork& pw = work();
    // Sections are cut when isecsw is 0, or for form 2 with isubopt 1. Reference points missing
    // from rref stay as they were in pw.rref.
    if (s.isecsw == 0 || (s.isubopt == 1 && aform == 2)) {
        pw.rref.resize(static_cast<std::size_t>(std::max(nbody, 0)));
        for (std::size_t m = 0; m < pw.rref.size() && 3 * m + 2 < rref.size(); ++m) {
            pw.rref[m] = {rref[3 * m], rref[3 * m + 1], rref[3 * m + 2]};
        }
        SectionalCutGeometry(nbody, input_hull(in, mesh, pw), s.isym, pw.rref, planes.xcut, planes.ycut, planes.ilcut,
                             planes.nlcut, planes.xlcut, sections);
    }
    // Form 3, or form 0 with sections switched on, ends after the sections with ierr -1 and builds
    // no panels.
    if ((s.iform == 0 && s.isecsw != 0) || s.iform == 3) {
        ierr = -1;
        return;
    }
    const Rotations rot(nbody, bpos);
    const modules::OPTIONS_DATA& o = modules::options_data();
    PanelLimits lim = s.lim;
    // The caller's arrays bound what is stored, whatever the limits say.
    lim.MAXTP = std::min({lim.MAXTP, pa.capacity(), pa2.capacity()});
    // MAXWP is bounded by the room in each of the five waterline tables.
    lim.MAXWP = std::min({lim.MAXWP, static_cast<int>(wl.iwp.size() / 3), static_cast<int>(wl.rwp.size() / 6),
                          static_cast<int>(wl.mid.size() / 2), static_cast<int>(wl.nrm.size() / 2),
                          static_cast<int>(wl.len.size())});
    // The gathered mesh starts with zero counts over pw's own tables, which are kept across steps.
    ElementMesh gathered{0, 0, pw.elements, pw.vertices, pw.edges};
    Step st{s, imshape, g, nbody, in, mesh, rref, bpos, xadv0, uadv, wave, w, rref1, n, pa, vm, sc, ierr, lim, pw,
            gathered, rot, o.IDWL, o.ICUTWL};
    body_and_surfaces(st, IEDGSD, IEDGEL);
    if (ierr != 0) return;
    // Neighbours are found across all four surfaces outside vertex mode.
    if (aform != 4) FindPanelNeighbours(n.nbp, n.nfp, n.ncp, n.nmp, pa, s.isym, o.ICUTWL, 1);
    if (s.isolve == 1) {
        WaterlineElements(s.iout, s.iform, s.isubopt, n, lim.MAXWP, pa, s.isym, s.idebug[5], s.istep, s.lfirst, wl.nwp,
                          wl.iwp, wl.rwp, wl.mid, wl.nrm, wl.len, ierr);
        if (ierr != 0) return;
    }
    // The second copy and the geometry output come only after any waterline elements, and only
    // when no error is set.
    SecondPanelCopy(s.iform, s.iwave, n, pa, pa2, vm.xv, vm.xvw, rref1, bpos, s.time, wave, rclb, antb);
    const VertexPanels vq{vm.nqb, vm.nqf, vm.nqc, vm.nqm, vm.kqv, vm.records};
    WriteGeometryStep(s.iout, s.iugout, s.ngout, s.lgappend, s.FGOUT, s.iwave, s.istep, bpos, n, pa, pa2, aform == 4,
                      vm.xvw, vq, sc.lscale, sc.ascale);
    // Form 5 sets up the pFFT grid over all ntp panels, with options read fresh from the module
    // data.
    if (aform == 5) {
        PfftOptions opt = pfft_options();
        pFFTSetupGrid(s.iout, s.isym, n.ntp, pa.rcrnl, pa.rcl, sc.lscale, opt, ierr);
    }
    if (ierr == 0 && s.isolve == 1) CheckSolverCounts(s.iout, s.iform, n, lim, pa.area, ierr);
}

// Counts are from the last MKPANL call, and 0 before any call has made the work area.
int body_waterline_count() { return state().model ? state().model->nbwl : 0; }
int matching_edge_count() { return state().model ? state().model->nmwl : 0; }
std::span<const int> matching_edge_links() {
    if (!state().model) return {};
    const PanelModelWork& m = *state().model;
    // The spans hold three link ints and six end floats per segment, with nmwl clamped to
    // 0..MAXWLSEG.
    return std::span<const int>(m.kwm).first(3 * static_cast<std::size_t>(std::clamp(m.nmwl, 0, MAXWLSEG)));
}
std::span<const float> matching_edge_ends() {
    if (!state().model) return {};
    const PanelModelWork& m = *state().model;
    return std::span<const float>(m.xwm).first(6 * static_cast<std::size_t>(std::clamp(m.nmwl, 0, MAXWLSEG)));
}

}  // namespace zeview::panelgen
