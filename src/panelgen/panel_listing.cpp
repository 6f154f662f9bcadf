// panel_listing.cpp: LSTPANL, the panel set of a time step written as a listing into the
// geometry output file (WritePanelGeometry is the generator's name for it).
#include <algorithm>
#include <array>
#include <string_view>

#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// One block of the listing: the word naming the surface in its count line, the column header
// written under it, and its panel count.
struct Surface {
    std::string_view word, header;
    int count;
};

}  // namespace

void LSTPANL(int unit, int step, std::span<const float> pos, int nbp, int nfp, int ncp, int nmp,
             std::span<const int> ipndat, std::span<const int> nabor, std::span<const float> rcl,
             std::span<const float> antl, std::span<const float> dmax2, std::span<const float> area,
             std::span<const float> rcrnl, bool vertexmode, int nvrt, std::span<const float> xvrt, int nqb, int nqf,
             int nqc, int nqm, std::span<const int> kqv, std::span<const int> ipndatq, float lscale, float ascale) {
    // pos must hold six values; the first three are scaled as lengths, the last three by ascale.
    core::write(unit, msg::LIST_STEP, "Step", step, pos[0] * lscale, pos[1] * lscale, pos[2] * lscale,
                pos[3] * ascale, pos[4] * ascale, pos[5] * ascale);
    if (vertexmode) {
        const std::array<Surface, 4> sets{{{msg::LIST_BODY, msg::LIST_VERTEX_HEAD, nqb},
                                           {msg::LIST_FREE, msg::LIST_VERTEX_HEAD, nqf},
                                           {msg::LIST_CHANNEL, msg::LIST_VERTEX_HEAD, nqc},
                                           {msg::LIST_MATCHING, msg::LIST_VERTEX_HEAD, nqm}}};
        // Panels the vertex tables can hold: nine vertex numbers each in kqv and seven record ints
        // each in ipndatq.
        const auto room = static_cast<long long>(std::min(kqv.size() / 9, ipndatq.size() / 7));
        // The four counts are summed in long long so large counts cannot overflow int. If the sum
        // is past room, or nvrt exceeds the vertices xvrt holds, only the too-many message is
        // written.
        if (static_cast<long long>(nqb) + nqf + nqc + nqm > room || static_cast<std::size_t>(std::max(nvrt, 0)) > xvrt.size() / 3) {
            core::write(unit, msg::LIST_TOO_MANY, static_cast<long long>(nqb) + nqf + nqc + nqm, room);
            return;
        }
        core::write(unit, msg::LIST_COUNT, "Geometry has", nvrt, " vertex points:");
        for (int v = 1; v <= nvrt; ++v) {
            const float* p = xvrt.data() + 3 * (v - 1);
            core::write(unit, msg::LIST_POINT, p[0] * lscale, p[1] * lscale, p[2] * lscale);
        }
        // q runs on across surfaces, so the first free-surface panel is numbered nqb+1, matching
        // its row in kqv and ipndatq.
        int q = 0;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            // The body block is always written, even with no panels; the other surfaces are
            // written only when they have at least one.
            if (s > 0 && sets[s].count < 1) continue;
            core::write(unit, msg::LIST_SURFACE, "Geometry has", sets[s].count, sets[s].word, " panels:");
            core::write(unit, "(A)", sets[s].header);
            for (int k = 1; k <= sets[s].count; ++k) {
                ++q;
                const int* r = ipndatq.data() + 7 * (q - 1);
                const int* n = kqv.data() + 9 * (q - 1);
                core::write(unit, "(I6)", q);
                core::write(unit, "(7I5)", r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
                // The nine vertex numbers of panel q, written as three rows of three.
                for (int t = 0; t < 3; ++t) core::write(unit, "(3I6)", n[3 * t], n[3 * t + 1], n[3 * t + 2]);
            }
        }
        return;
    }
    const std::array<Surface, 4> sets{{{msg::LIST_BODY, msg::LIST_BODY_HEAD, nbp},
                                       {msg::LIST_FREE, msg::LIST_FREE_HEAD, nfp},
                                       {msg::LIST_CHANNEL, msg::LIST_CHANNEL_HEAD, ncp},
                                       {msg::LIST_MATCHING, msg::LIST_MATCHING_HEAD, nmp}}};
    // The smallest panel capacity over all seven tables read below bounds the listing.
    const auto room = static_cast<long long>(std::min({ipndat.size() / 7, nabor.size() / 4, rcl.size() / 3, antl.size() / 9,
                                                       dmax2.size(), area.size(), rcrnl.size() / 12}));
    // The order body, free, channel, matching matches the numbering the tables use, so p walks the
    // tables straight through.
    if (static_cast<long long>(nbp) + nfp + ncp + nmp > room) {
        core::write(unit, msg::LIST_TOO_MANY, static_cast<long long>(nbp) + nfp + ncp + nmp, room);
        return;
    }
    // Areas and squared diagonals scale with length squared: lscale 2 multiplies both by 4.
    const float l2 = lscale * lscale;
    int p = 0;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        if (s > 0 && sets[s].count < 1) continue;
        core::write(unit, msg::LIST_SURFACE, "Geometry has", sets[s].count, sets[s].word, " panels:");
        core::write(unit, "(A)", sets[s].header);
        for (int k = 1; k <= sets[s].count; ++k) {
            ++p;
            const auto u = static_cast<std::size_t>(p - 1);
            const int* r = ipndat.data() + 7 * u;
            const int* n = nabor.data() + 4 * u;
            core::write(unit, "(I6,2E13.5)", p, area[u] * l2, dmax2[u] * l2);
            // The seven record ints, then after a gap the four neighbour entries of panel p.
            core::write(unit, "(7I5,5X,4I6)", r[0], r[1], r[2], r[3], r[4], r[5], r[6], n[0], n[1], n[2], n[3]);
            core::write(unit, msg::LIST_POINT, rcl[3 * u] * lscale, rcl[3 * u + 1] * lscale, rcl[3 * u + 2] * lscale);
            for (int c = 0; c < 4; ++c) {
                const float* x = rcrnl.data() + 12 * u + 3 * static_cast<std::size_t>(c);
                core::write(unit, msg::LIST_POINT, x[0] * lscale, x[1] * lscale, x[2] * lscale);
            }
            // Floats 6..8 of the panel's nine axis floats, written unscaled, unlike the points
            // above.
            const float* nv = antl.data() + 9 * u + 6;
            core::write(unit, msg::LIST_POINT, nv[0], nv[1], nv[2]);
        }
    }
}

// Hands every argument to LSTPANL except rcl2 and rcrnl2, which are ignored.
void WritePanelGeometry(int iugout, int istep, std::span<const float> bpos, int nbp, int nfp, int ncp, int nmp,
                        std::span<const int> ipndat, std::span<const int> nabor, std::span<const float> rcl,
                        std::span<const float> antl, std::span<const float> dmax2, std::span<const float> area,
                        std::span<const float> rcrnl, std::span<const float> rcl2, std::span<const float> rcrnl2,
                        bool vertexmode, int nvt, std::span<const float> xvw, int nqb, int nqf, int nqc, int nqm,
                        std::span<const int> kqv, std::span<const int> ipndatq, float lscale, float ascale) {
    // The listing shows the panels as cut; the second copy is not part of it.
    (void)rcl2;
    (void)rcrnl2;
    LSTPANL(iugout, istep, bpos, nbp, nfp, ncp, nmp, ipndat, nabor, rcl, antl, dmax2, area, rcrnl, vertexmode, nvt, xvw,
            nqb, nqf, nqc, nqm, kqv, ipndatq, lscale, ascale);
}

}  // namespace zeview::panelgen
