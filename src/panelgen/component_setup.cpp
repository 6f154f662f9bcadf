// component_setup.cpp: SETCMP (GatherBodyComponents), the components and elements of a step
// copied into the work set and placed in the attitude frames of their bodies, and CUTPNL,
// the copies cut at the zero level into body panels.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "core/vecmat.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

[[noreturn]] void refuse(std::string_view format, int a, int b) {
    // Reports on unit 6 with the two given numbers and then stops, so callers never return from a
    // refusal.
    core::write(6, format, a, b);
    core::STOPRUN(1, msg::SETCMP_STOP);
}

}  // namespace

void SETCMP(int mode, int nbody, std::span<const float> pos, std::span<const float> Rrp, const ComponentWorkSet& in,
            std::span<const float> c, std::span<const int> IEDGSD0, std::span<const int> IEDGEL0, const ElementMesh& mesh0,
            ComponentWorkSet& out, std::span<float> t, std::span<int> IEDGSD, std::span<int> IEDGEL, ElementMesh& mesh,
            int copy) {
    // What the tables cannot hold is refused rather than written past.
    const int room = static_cast<int>(out.X.size() / GRIDFLOATS);
    // Each body needs 6 pos values, 3 values each in c and t, and 9 in Rrp. The message gives
    // nbody next to the smaller of the pos and t capacities.
    if (nbody < 1 || pos.size() < 6 * static_cast<std::size_t>(nbody) || c.size() < 3 * static_cast<std::size_t>(nbody) ||
        t.size() < 3 * static_cast<std::size_t>(nbody) || Rrp.size() < 9 * static_cast<std::size_t>(nbody)) {
        refuse(msg::SETCMP_BODIES, nbody, static_cast<int>(std::min(pos.size() / 6, t.size() / 3)));
    }
    out.ncmp = 0;
    for (int i = 1; i <= in.ncmp; ++i) {
        const auto s = static_cast<std::size_t>(i - 1);
        int group = 0, member = 0;
        // Members outside 0..5 are dropped, so the output index k can trail the input index i.
        // kcsrc records i for later lookups.
        core::SPLIT100(in.KCTYPE[s], group, member);
        if (member < 0 || member > 5) continue;
        // The room is checked before ncmp grows, so a full table is refused before anything is
        // written past it.
        if (out.ncmp >= room) refuse(msg::SETCMP_COMPONENTS, out.ncmp + 1, room);
        if (in.KSTA[s] > MAXPT || in.KWL[s] > MAXPT) refuse(msg::SETCMP_POINTS, i, MAXPT);
        // Members 0..2 are later moved with their body, so their group must name an existing body.
        if (member <= 2 && (group < 1 || group > nbody)) refuse(msg::SETCMP_GROUP, i, group);
        const int k = ++out.ncmp;
        const auto d = static_cast<std::size_t>(k - 1);
        out.KWL[d] = in.KWL[s];
        out.KSTA[d] = in.KSTA[s];
        out.KCTYPE[d] = member;
        out.kcsrc[d] = i;
        out.kcbody[d] = group;
        // With copy 1, spacing settings always carry over. The edge tables carry over only when
        // both spans reach this component's block, and are otherwise skipped without a message.
        if (copy == 1) {
            out.NEWWL[d] = in.NEWWL[s], out.KSPWL[d] = in.KSPWL[s], out.SPWL[d] = in.SPWL[s];
            out.NEWST[d] = in.NEWST[s], out.KSPST[d] = in.KSPST[s], out.SPST[d] = in.SPST[s];
            if (IEDGSD0.size() >= 4 * (s + 1) && IEDGSD.size() >= 4 * (d + 1)) {
                std::copy_n(IEDGSD0.begin() + static_cast<std::ptrdiff_t>(4 * s), 4, IEDGSD.begin() + static_cast<std::ptrdiff_t>(4 * d));
            }
            const std::size_t block = 4 * static_cast<std::size_t>(MAXPT);
            if (IEDGEL0.size() >= block * (s + 1) && IEDGEL.size() >= block * (d + 1)) {
                std::copy_n(IEDGEL0.begin() + static_cast<std::ptrdiff_t>(block * s), block,
                            IEDGEL.begin() + static_cast<std::ptrdiff_t>(block * d));
            }
        }
        for (int jj = 1; jj <= out.KWL[d]; ++jj) {
            for (int ii = 1; ii <= out.KSTA[d]; ++ii) std::copy_n(in.point(ii, jj, i), 3, out.point(ii, jj, k));
        }
    }
    // ne must fit both element tables (4 ints per element) and nv both vertex tables (3 floats per
    // vertex) before anything is copied.
    if (mesh0.ne > static_cast<int>(std::min(mesh0.elements.size() / 4, mesh.elements.size() / 4)) ||
        mesh0.nv > static_cast<int>(std::min(mesh0.vertices.size() / 3, mesh.vertices.size() / 3))) {
        refuse(msg::SETCMP_MESH, mesh0.ne, mesh0.nv);
    }
    mesh.nv = mesh0.nv;
    mesh.ne = mesh0.ne;
    std::copy_n(mesh0.elements.begin(), 4 * mesh0.ne, mesh.elements.begin());
    std::copy_n(mesh0.vertices.begin(), 3 * mesh0.nv, mesh.vertices.begin());
    if (copy == 1 && mesh0.edges.size() >= 4 * static_cast<std::size_t>(mesh0.ne) &&
        mesh.edges.size() >= 4 * static_cast<std::size_t>(mesh0.ne)) {
        std::copy_n(mesh0.edges.begin(), 4 * mesh0.ne, mesh.edges.begin());
    }
    auto T = [&](int b) { return t.subspan(3 * static_cast<std::size_t>(b - 1), 3); };
    auto C = [&](int b) { return c.subspan(3 * static_cast<std::size_t>(b - 1), 3); };
    auto P = [&](int b) { return pos.subspan(6 * static_cast<std::size_t>(b - 1), 6); };
    // Modes 0 and 1 set every body's target equal to its c and place nothing, so the copies keep
    // their input coordinates.
    if (mode == 0 || mode == 1) {
        std::copy_n(c.begin(), 3 * nbody, t.begin());
        return;
    }
    // Body 1 keeps its c in x and y and takes its z from pos. Every other body is offset from body
    // 1 by its horizontal pos difference, rotated by body 1's pos[5]. With psi 0 the offset is
    // (dx, dy); with psi 90 degrees it becomes (dy, -dx).
    T(1)[0] = C(1)[0], T(1)[1] = C(1)[1], T(1)[2] = P(1)[2];
    const float psi = P(1)[5];
    for (int b = 2; b <= nbody; ++b) {
        const float dx = P(b)[0] - P(1)[0], dy = P(b)[1] - P(1)[1];
        T(b)[0] = T(1)[0] + dx * std::cos(psi) + dy * std::sin(psi);
        T(b)[1] = T(1)[1] - dx * std::sin(psi) + dy * std::cos(psi);
        T(b)[2] = P(b)[2];
    }
    // P = t(g) + Rrp(g) (P - c(g)).
    auto place = [&](float* p, int g) {
        // p is overwritten in place, using body g's 3x3 block of Rrp at offset 9(g-1).
        std::array<float, 3> d{}, r{};
        core::ADDSCL(std::span<const float>(p, 3), C(g), d, -1.0F);
        core::MATVEC(Rrp.subspan(9 * static_cast<std::size_t>(g - 1), 9), 3, 3, d, r);
        core::ADDSCL(T(g), r, std::span<float>(p, 3), 1.0F);
    };
    for (int k = 1; k <= out.ncmp; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        // Only members 0..2 move with their body. Members 3..5 keep their copied coordinates.
        if (out.KCTYPE[d] > 2) continue;
        for (int jj = 1; jj <= out.KWL[d]; ++jj) {
            for (int ii = 1; ii <= out.KSTA[d]; ++ii) place(out.point(ii, jj, k), out.kcbody[d]);
        }
    }
    // Every mesh vertex is placed with body 1.
    for (int v = 0; v < mesh.nv; ++v) place(mesh.vertices.data() + 3 * v, 1);
}

void GatherBodyComponents(int iwave, int nbody, std::span<const float> bpos, std::span<const float> Rrel,
                          const ComponentWorkSet& in, std::span<const float> rref, std::span<const int> IEDGSD0,
                          std::span<const int> IEDGEL0, const ElementMesh& mesh0, ComponentWorkSet& w,
                          std::span<float> rref1, std::span<int> IEDGSD, std::span<int> IEDGEL, ElementMesh& gathered,
                          int copy) {
    // iwave is passed straight on as SETCMP's mode.
    SETCMP(iwave, nbody, bpos, Rrel, in, rref, IEDGSD0, IEDGEL0, mesh0, w, rref1, IEDGSD, IEDGEL, gathered, copy);
}

void CUTPNL(const ComponentWorkSet& w, int ne, std::span<const int> elements, std::span<const float> vertices,
            int MAXBP0, int kind, int& nbphs, std::span<float> rcrnl, std::span<int> ipndat) {
    nbphs = 0;
    // At most MAXBP0 panels are stored, and no more than rcrnl (12 floats each) and ipndat (7 ints
    // each) can hold.
    const int room = std::min(MAXBP0, static_cast<int>(std::min(rcrnl.size() / 12, ipndat.size() / 7)));
    // CUTQUAD splits one quad at tolerance 1e-5 into nout pieces of 12 floats each. Every piece
    // gets the same record. Pieces beyond the room are not stored, yet nbphs still grows by nout.
    auto cut = [&](const std::array<float, 12>& q, std::array<int, 7> rec) {
        int nout = 0;
        std::array<float, 24> pieces{};
        CUTQUAD(q, nout, pieces, 1e-5F);
        for (int m = 0; m < nout; ++m) {
            const int col = nbphs + 1 + m;
            if (col > room) continue;
            std::copy_n(pieces.begin() + 12 * m, 12, rcrnl.begin() + static_cast<std::ptrdiff_t>(12 * (col - 1)));
            std::copy(rec.begin(), rec.end(), ipndat.begin() + static_cast<std::ptrdiff_t>(7 * (col - 1)));
        }
        nbphs += nout;
    };
    // With kind 0 the mesh elements go first, with ne clamped to the elements held. Each record
    // keeps the element number e in slot 4.
    if (kind == 0) {
        ne = std::clamp(ne, 0, static_cast<int>(elements.size() / 4));
        for (int e = 1; e <= ne; ++e) {
            std::array<float, 12> q{};
            for (int k = 0; k < 4; ++k) {
                const int v = elements[static_cast<std::size_t>(4 * (e - 1) + k)];
                std::copy_n(vertices.begin() + 3 * static_cast<std::ptrdiff_t>(v - 1), 3, q.begin() + 3 * k);
            }
            cut(q, {0, 0, 0, e, 0, 0, 1});
        }
    }
    for (int k = 1; k <= w.ncmp; ++k) {
        const auto d = static_cast<std::size_t>(k - 1);
        const int code = w.KCTYPE[d];
        // Members 1 are always cut. Members 0 and 2 are cut only when kind is 0.
        if (!(code == 1 || (kind == 0 && (code == 0 || code == 2)))) continue;
        // Each cell takes corners (p,q), (p,q+1), (p+1,q+1), (p+1,q) in that order. A component
        // with fewer than two stations or waterlines gives no cells.
        for (int p = 1; p < w.KSTA[d]; ++p) {
            for (int q = 1; q < w.KWL[d]; ++q) {
                std::array<float, 12> quad{};
                std::copy_n(w.point(p, q, k), 3, quad.begin());
                std::copy_n(w.point(p, q + 1, k), 3, quad.begin() + 3);
                std::copy_n(w.point(p + 1, q + 1, k), 3, quad.begin() + 6);
                std::copy_n(w.point(p + 1, q, k), 3, quad.begin() + 9);
                cut(quad, {w.kcsrc[d], 0, k, p, q, 0, 1});
            }
        }
    }
}

}  // namespace zeview::panelgen
