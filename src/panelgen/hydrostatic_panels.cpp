// hydrostatic_panels.cpp: MKPANLHS, the hull panelled below the incident-wave surface of a
// time step for its hydrostatic forces, with the debugging file hsgeom.gout.
#include <algorithm>
#include <array>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// The incident-wave elevation at the attitude-frame points P (N of them): their earth
// points are POS(1..3) + RYAW (P - T).
std::vector<float> wave_at(int n, const float* p, std::span<const float> pos, std::span<const float> t,
                           std::span<const float> ryaw, float time, const StepWave& wave) {
    std::vector<float> earth(3 * static_cast<std::size_t>(n));
    // No points give an empty vector.
    if (n < 1) return {};
    core::XFMPTS(n, std::span<const float>(p, 3 * static_cast<std::size_t>(n)), t, pos.first(3), ryaw, earth);
    seaway::WaveResults r;
    // The elevation comes back in r.eta, one value per earth point.
    seaway::EvalIncidentWave(time, wave.field, wave.rate, wave.depth, n, earth, 0, 1, r);
    // Resizing makes the result exactly n long, padding any missing entries with zero.
    r.eta.resize(static_cast<std::size_t>(n), 0.0F);
    return r.eta;
}

// Code 1 is taken for every kind; codes 0 and 2 only when kind is 0.
bool accepted(int kind, int code) { return code == 1 || (kind == 0 && (code == 0 || code == 2)); }

// Writes each panel's area, dmax2, integer record, four side entries, rcl point, four corners and
// normal to unit 69, with lengths scaled by L.
void write_debug_file(int istep, std::span<const float> pos, int nbphs, PanelArrays& pa, float L) {
    int status = 0;
    core::OPNAUX(69, "hsgeom.gout", 1, status);
    // A file that will not open skips the whole listing, including the lines on unit 6.
    if (status != 0) return;
    core::write(6, msg::HS_COUNT, "nbphs=", nbphs);
    core::write(6, msg::HS_COUNT, "nbphs=", nbphs);
    for (int p = 1; p <= nbphs; ++p) pa.properties(0, p);
    core::write(6, msg::HS_COUNT, "nbphs=", nbphs);
    core::write(69, msg::HS_TITLE, "Panelization (hydrostatic) for time step", istep);
    // The first three position values are scaled by L; the last three are written as they are.
    core::write(69, msg::HS_STEP, "Step", istep, pos[0] * L, pos[1] * L, pos[2] * L, pos[3], pos[4], pos[5]);
    core::write(69, msg::LIST_COUNT, "Geometry has", nbphs, " body (hydrostatic) panels");
    core::write(69, "(A)", msg::LIST_BODY_HEAD);
    // area and dmax2 are both scaled by L squared, points by L, and the normal not at all.
    const float l2 = L * L;
    for (int i = 1; i <= nbphs; ++i) {
        const auto u = static_cast<std::size_t>(i - 1);
        const int* r = pa.record(i);
        const int* n = pa.sides(i);
        core::write(69, "(I5,2E13.5)", i, pa.area[u] * l2, pa.dmax2[u] * l2);
        core::write(69, "(7I5,5X,4I5)", r[0], r[1], r[2], r[3], r[4], r[5], r[6], n[0], n[1], n[2], n[3]);
        core::write(69, msg::LIST_POINT, pa.rcl[3 * u] * L, pa.rcl[3 * u + 1] * L, pa.rcl[3 * u + 2] * L);
        for (int k = 0; k < 4; ++k) {
            const float* x = pa.corners(i) + 3 * k;
            core::write(69, msg::LIST_POINT, x[0] * L, x[1] * L, x[2] * L);
        }
        const float* nv = pa.normal(i);
        core::write(69, msg::LIST_POINT, nv[0], nv[1], nv[2]);
    }
}

}  // namespace

// Builds the hydrostatic panels of one time step: the components are placed by pos, their heights
// taken from the incident wave, cut by CUTPNL, and the corners in rcrnlz given the wave elevation
// back; ierr is 1 when the panels overflow.
void MKPANLHS(int iout, int istep, float time, int isym, const ComponentWorkSet& in, const ElementMesh& mesh0,
              std::span<const float> c, std::span<const float> pos, const StepWave& wave, ComponentWorkSet& kept,
              std::span<float> t, int& nbphs, PanelArrays& pa, std::span<float> rcrnlz, float L, int MAXBP0,
              int motion, int kind, int debug, int& ierr) {
    ierr = 0;
    nbphs = 0;
    std::array<float, 9> R{}, RT{}, Rrp{}, RrpT{}, Ryaw{}, RyawT{};
    // Working copies sized from mesh0; mesh starts with zero counts for SETCMP to fill.
    std::vector<int> elements(4 * static_cast<std::size_t>(std::max(mesh0.ne, 0)));
    std::vector<float> vertices(3 * static_cast<std::size_t>(std::max(mesh0.nv, 0)));
    ElementMesh mesh{0, 0, elements, vertices, {}};
    // With motion, each point of an accepted component and, for kind 0, each mesh vertex has the
    // wave elevation at its earth position subtracted from z, so heights are measured from the
    // wave surface.
    if (motion >= 1) {
        core::ROTM6(pos, R, RT, Rrp, RrpT, Ryaw, RyawT);
        SETCMP(2, 1, pos, Rrp, in, c, {}, {}, mesh0, kept, t, {}, {}, mesh, 0);
        for (int k = 1; k <= kept.ncmp; ++k) {
            const auto d = static_cast<std::size_t>(k - 1);
            if (!accepted(kind, kept.KCTYPE[d])) continue;
            // One wave evaluation per waterline of an accepted component.
            for (int j = 1; j <= kept.KWL[d]; ++j) {
                // One waterline's points lie MAXPT points apart: gathered for one evaluation.
                std::vector<float> line;
                // Packed three floats per point so wave_at reads them contiguously.
                for (int i = 1; i <= kept.KSTA[d]; ++i) line.insert(line.end(), kept.point(i, j, k), kept.point(i, j, k) + 3);
                const auto eta = wave_at(kept.KSTA[d], line.data(), pos, t, Ryaw, time, wave);
                for (int i = 1; i <= kept.KSTA[d]; ++i) kept.point(i, j, k)[2] -= eta[static_cast<std::size_t>(i - 1)];
            }
        }
        if (kind == 0) {
            const auto eta = wave_at(mesh.nv, mesh.vertices.data(), pos, t, Ryaw, time, wave);
            for (int v = 0; v < mesh.nv; ++v) mesh.vertices[3 * static_cast<std::size_t>(v) + 2] -= eta[static_cast<std::size_t>(v)];
        }
    } else {
        // Without motion the rotation is the identity and no wave shift is made.
        core::IDENTM(Rrp, 3);
        SETCMP(0, 1, pos, Rrp, in, c, {}, {}, mesh0, kept, t, {}, {}, mesh, 0);
    }
    // rcrnlz holds 12 floats per panel, four corners of three coordinates, so its panel room is
    // its size over 12.
    const int room = std::min({MAXBP0, pa.capacity(), static_cast<int>(rcrnlz.size() / 12)});
    CUTPNL(kept, mesh.ne, mesh.elements, mesh.vertices, room, kind, nbphs, pa.rcrnl, pa.ipndat);
    // Too many panels: ierr is 1 and nothing is copied into rcrnlz; messages appear only for iout
    // of 1 or more.
    if (nbphs > room) {
        if (iout >= 1) {
            core::write(iout, msg::NOTE_LINE, msg::ERR308);
            if (MAXBP0 == 9000) {
                core::write(iout, msg::COUNT_LINE, msg::HS_REQUIRES, nbphs, msg::PANELS);
                core::write(iout, msg::COUNT_LINE, msg::LIMITED_TO, MAXBP0, msg::BY_MAXBP0);
            }
        }
        ierr = 1;
        return;
    }
    // With no panels, rcrnlz and the neighbours are left untouched and ierr stays 0.
    if (nbphs == 0) return;
    // pa.rcrnl keeps the wave-relative corners; rcrnlz gets a copy.
    std::copy_n(pa.rcrnl.begin(), 12 * nbphs, rcrnlz.begin());
    if (motion >= 1) {
        // The elevation at each of the 4*nbphs corners is added to its z in rcrnlz only, undoing
        // the earlier shift there.
        const auto eta = wave_at(4 * nbphs, pa.rcrnl.data(), pos, t, Ryaw, time, wave);
        for (int k = 0; k < 4 * nbphs; ++k) rcrnlz[3 * static_cast<std::size_t>(k) + 2] += eta[static_cast<std::size_t>(k)];
    }
    // Nine antl values per panel are cleared before FNDNAB.
    std::fill_n(pa.antl.begin(), 9 * nbphs, 0.0F);
    FNDNAB(nbphs, 0, 0, 0, pa, isym, 2, 0);
    // close runs even when the file failed to open inside write_debug_file.
    if (debug == 1) {
        write_debug_file(istep, pos, nbphs, pa, L);
        core::close(69);
    }
}

}  // namespace zeview::panelgen
