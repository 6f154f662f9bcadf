// chkcmp.cpp: CHKCMP and CHKSYMINP, completing half-hull geometry by its mirror image
// about the centreplane y = 0, and warning when a half hull reaches across it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

// Usable count of a table: its size, but never more than the limit. A table of 500 slots with
// limit 300 gives 300.
int room(std::size_t n, int limit) { return static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(limit))); }

// File numbers are 1-based. The result is true only when the number indexes SYMINPF and that entry
// is 1, so 0 or a number past the end reads as unflagged.
bool flagged(int file, std::span<const int> SYMINPF) {
    return file >= 1 && static_cast<std::size_t>(file) <= SYMINPF.size() &&
           SYMINPF[static_cast<std::size_t>(file - 1)] == 1;
}

// Station spacing kinds that depend on the direction of the stations swap in the twin.
int mirrored_spacing(int kind) {
    // The twin lists its stations in reverse order, so kinds 2 and 3 trade places, as do 5 and 6;
    // any other kind stays as it is.
    switch (kind) {
    case 2: return 3;
    case 3: return 2;
    case 5: return 6;
    case 6: return 5;
    default: return kind;
    }
}

// Trailing blanks, tabs and carriage returns are dropped, and the base is cut to GEOTEXT-6
// characters so the six of " (ref)" still fit. "Keel  " becomes "Keel (ref)"; an all-blank name
// becomes a single space followed by " (ref)".
std::string reflected_name(const std::string& name) {
    const auto end = name.find_last_not_of(" \t\r");
    std::string base = end == std::string::npos ? std::string(" ") : name.substr(0, end + 1);
    if (base.size() > static_cast<std::size_t>(GEOTEXT - 6)) base.resize(GEOTEXT - 6);
    return base + " (ref)";
}

}  // namespace

// status ends as 1 when either part runs out of room, and that part's count is then left
// unchanged. A failure in the unstructured part does not stop the structured part from running.
void CHKCMP(int unit, int ipanel, int& NCOMP0, std::span<int> KWL, std::span<int> KSTA,
            std::span<ComponentPoints> XYZ, std::span<std::string> CMPNAME, int& NFENODE,
            int& NFEELEM, std::span<Corners> IFEELEM, std::span<Point3> XYZFE,
            std::span<int> KCTYPE0, std::span<int> NEWWL0, std::span<int> KSPWL0,
            std::span<float> SPWL0, std::span<int> NEWST0, std::span<int> KSPST0,
            std::span<float> SPST0, std::span<int> IGFCMP, std::span<const int> SYMINPF,
            std::span<int> ICMPORG, int& status) {
    status = 0;

    // Unstructured part. The limit is MAXFEG, or the room of the tables when smaller.
    const int N = NFENODE;
    const int E = NFEELEM;
    if (N >= 1 && flagged(1, SYMINPF)) {
        const int node_room = room(XYZFE.size(), MAXFEG);
        const int elem_room = room(IFEELEM.size(), MAXFEG);
        // A negative element count, or counts already past the room, are refused before any slot
        // is written.
        if (N > node_room || E > elem_room || E < 0) {
            // Counts beyond the tables: nothing to reflect from.
            core::write(unit, msg::ERR375, std::min(node_room, elem_room), N, std::max(E, 0));
            status = 1;
        } else {
            // mirror[i] holds the number that node i has in the twin. Slot 0 is unused so that
            // node numbers index it directly.
            std::vector<int> mirror(static_cast<std::size_t>(N) + 1, 0);
            long long nn = N;
            for (int i = 1; i <= N; ++i) {
                const Point3 p = XYZFE[static_cast<std::size_t>(i - 1)];
                // Nodes on the centreplane are shared by both halves rather than duplicated. With
                // nodes 1 and 2 on y = 0 and nodes 3 and 4 off it, N = 4 gives mirror values 1, 2,
                // 5, 6 and nn = 6.
                if (std::fabs(p[1]) < 1.0e-6f) {
                    mirror[static_cast<std::size_t>(i)] = i;
                    continue;
                }
                ++nn;
                mirror[static_cast<std::size_t>(i)] = static_cast<int>(std::min<long long>(nn, INT32_MAX));
                // Counting goes on past the room without writing, so the message can report the
                // total that would be needed.
                if (nn <= node_room) XYZFE[static_cast<std::size_t>(nn - 1)] = {p[0], -p[1], p[2]};
            }
            // Corner numbers outside 1..N pass through unchanged.
            auto m = [&](int c) { return (c >= 1 && c <= N) ? mirror[static_cast<std::size_t>(c)] : c; };
            long long ne = E;
            for (int j = 1; j <= E; ++j) {
                ++ne;
                if (ne > elem_room) continue;
                const Corners e = IFEELEM[static_cast<std::size_t>(j - 1)];
                // Reflection flips the handedness of an element, so the copy's corner order is
                // reversed. A triangle stored with its fourth corner repeating the first keeps
                // that repeat last. From the example, element (1,2,3,4) becomes (1,6,5,2).
                IFEELEM[static_cast<std::size_t>(ne - 1)] =
                    e[3] == e[0] ? Corners{m(e[0]), m(e[2]), m(e[1]), m(e[3])}
                                 : Corners{m(e[0]), m(e[3]), m(e[2]), m(e[1])};
            }
            if (nn > node_room || ne > elem_room) {
                status = 1;
                core::write(unit, msg::ERR375, std::min(node_room, elem_room), static_cast<int>(nn),
                            static_cast<int>(ne));
            } else {
                NFENODE = static_cast<int>(nn);
                NFEELEM = static_cast<int>(ne);
            }
        }
    }

    // Structured part. The limit is MAXCMP, or the room of the per-component tables.
    const int C = NCOMP0;
    if (C < 1) return;
    // Every per-component table must have room for the twins. The panel tables join the limit only
    // when ipanel is 1, the only case in which they are written.
    std::size_t tables = std::min({KWL.size(), KSTA.size(), XYZ.size(), CMPNAME.size(), KCTYPE0.size(),
                                   IGFCMP.size(), ICMPORG.size()});
    if (ipanel == 1)
        tables = std::min({tables, NEWWL0.size(), KSPWL0.size(), SPWL0.size(), NEWST0.size(), KSPST0.size(),
                           SPST0.size()});
    const int cmp_room = room(tables, MAXCMP);
    if (C > cmp_room) {
        core::write(unit, msg::ERR147, cmp_room, C);
        status = 1;
        return;
    }
    int k = C;
    // Walking down from the last component places the twin of the highest flagged component first,
    // at C+1. ICMPORG records, for every slot, the component that slot came from.
    for (int i = C; i >= 1; --i) {
        const std::size_t si = static_cast<std::size_t>(i - 1);
        ICMPORG[si] = i;
        if (!flagged(IGFCMP[si], SYMINPF)) continue;
        ++k;
        if (k > cmp_room) continue;
        const std::size_t sk = static_cast<std::size_t>(k - 1);
        // Clamping bounds the loops to the point grid, while the counts themselves are copied
        // unclamped.
        const int ksta = std::clamp(KSTA[si], 0, MAXSTA);
        const int kwl = std::clamp(KWL[si], 0, MAXWL);
        KWL[sk] = KWL[si];
        KSTA[sk] = KSTA[si];
        const ComponentPoints& from = XYZ[si];
        ComponentPoints& to = XYZ[sk];
        for (int w = 1; w <= kwl; ++w)
            for (int s = 1; s <= ksta; ++s) {
                // Station s of the original becomes station ksta+1-s, with y negated. With 5
                // stations, station 1 goes to slot 5.
                const int t = ksta + 1 - s;
                to(1, t, w) = from(1, s, w);
                to(2, t, w) = -from(2, s, w);
                to(3, t, w) = from(3, s, w);
            }
        ICMPORG[sk] = i;
        KCTYPE0[sk] = KCTYPE0[si];
        IGFCMP[sk] = IGFCMP[si];
        if (ipanel == 1) {
            NEWWL0[sk] = NEWWL0[si];
            KSPWL0[sk] = KSPWL0[si];
            SPWL0[sk] = SPWL0[si];
            NEWST0[sk] = NEWST0[si];
            SPST0[sk] = SPST0[si];
            // Names are rewritten only in this branch; otherwise the twin's name slot keeps
            // whatever it already held.
            KSPST0[sk] = mirrored_spacing(KSPST0[si]);
            CMPNAME[sk] = reflected_name(CMPNAME[si]);
        }
    }
    // As with the nodes, k keeps counting past the room so that ERR147 reports the total required.
    if (k > cmp_room) {
        status = 1;
        core::write(unit, msg::ERR147, cmp_room, k);
    } else {
        NCOMP0 = k;
    }
}

// Only reports and changes nothing. Unstructured nodes count when file 1 is flagged; a component's
// points count when its own file is flagged.
void CHKSYMINP(int unit, int NCOMP0, std::span<const int> KWL, std::span<const int> KSTA,
               std::span<const ComponentPoints> XYZ, int NFENODE, std::span<const Point3> XYZFE,
               std::span<const int> IGFCMP, std::span<const int> SYMINPF) {
    // These starting values pass the test below only once points on both sides have been seen, so
    // no points means no warning.
    float ymin = 1.0e10f;
    float ymax = -1.0e10f;
    if (NFENODE >= 1 && flagged(1, SYMINPF)) {
        const int n = std::min(NFENODE, static_cast<int>(XYZFE.size()));
        for (int i = 0; i < n; ++i) {
            ymin = std::min(ymin, XYZFE[static_cast<std::size_t>(i)][1]);
            ymax = std::max(ymax, XYZFE[static_cast<std::size_t>(i)][1]);
        }
    }
    const int ncomp = std::min({NCOMP0, static_cast<int>(KWL.size()), static_cast<int>(KSTA.size()),
                                static_cast<int>(XYZ.size()), static_cast<int>(IGFCMP.size())});
    for (int i = 0; i < ncomp; ++i) {
        if (!flagged(IGFCMP[static_cast<std::size_t>(i)], SYMINPF)) continue;
        const int ksta = std::clamp(KSTA[static_cast<std::size_t>(i)], 0, MAXSTA);
        const int kwl = std::clamp(KWL[static_cast<std::size_t>(i)], 0, MAXWL);
        for (int s = 1; s <= ksta; ++s)
            for (int w = 1; w <= kwl; ++w) {
                const float y = XYZ[static_cast<std::size_t>(i)](2, s, w);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
    }
    // The warning needs points more than 0.0001 away on each side of y = 0, so tiny offsets about
    // the centreplane do not trigger it.
    if (ymin < -0.0001f && ymax > 0.0001f) core::write(unit, msg::WRN247);
}

}  // namespace zeview::config
