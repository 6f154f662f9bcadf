// rdnastran.cpp: RDNASTRAN and WRTNASTRAN, unstructured geometry as NASTRAN bulk data.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::config {

namespace {

// Lines are padded to this width so short lines still yield their fixed-column fields and the
// 8-column keyword.
constexpr int CARD = 80;  // columns of a bulk-data line

int table_room(std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    // MAXFEG caps both tables whatever the spans allow.
    const std::size_t room = std::min({a, b, c, d, static_cast<std::size_t>(MAXFEG)});
    return static_cast<int>(room);
}

}  // namespace

void RDNASTRAN(int inunit, int msgunit, int& NFENODE, int& NFEELEM, std::span<Corners> IFEELEM,
               std::span<int> IDFENODE, std::span<int> IDFEELEM, std::span<Point3> XYZFE,
               int print, int& status) {
    NFENODE = 0;
    NFEELEM = 0;
    status = 0;
    int ntri = 0;
    int nquad = 0;
    // XYZFE is passed in the unused places, so node room is the smaller of the two node spans.
    const int node_room = table_room(IDFENODE.size(), XYZFE.size(), XYZFE.size(), XYZFE.size());
    const int elem_room = table_room(IFEELEM.size(), IDFEELEM.size(), IFEELEM.size(), IFEELEM.size());
    // A count past the room keeps counting; its card overwrites the last slot.
    auto slot = [](int count, int room) { return static_cast<std::size_t>(std::min(count, room) - 1); };

    std::string line;
    std::string next;
    for (;;) {
        int st = core::read_line(inunit, line);
        // End of file ends the deck without error; other read failures abort with status 1.
        if (st == core::IO_EOF) break;
        if (st != core::IO_OK) {
            core::write(msgunit, msg::ERR373);
            status = 1;
            return;
        }
        line.resize(CARD, ' ');
        // Small-field keywords are compared with their blank padding, so "GRID*   " takes the
        // large-field branch rather than matching "GRID    ".
        const std::string_view card = std::string_view(line).substr(0, 8);
        if (card == "GRID    ") {
            // Counts stop at INT32_MAX and still grow past the room, so the check after the loop
            // sees the overflow.
            if (NFENODE < INT32_MAX) ++NFENODE;
            if (node_room < 1) continue;
            const std::size_t p = slot(NFENODE, node_room);
            int id = 0, cp = 0, cd = 0, ps = 0, seid = 0;
            float x = 0.0f, y = 0.0f, z = 0.0f;
            // Only the id and the three coordinates are kept from the short-field GRID card.
            st = core::read_format_text(line, "(8x,2i8,3f8.0,3i8)", core::Refs(id, cp, x, y, z, cd, ps, seid));
            IDFENODE[p] = id;
            XYZFE[p] = {x, y, z};
        } else if (card == "GRID*   ") {
            if (NFENODE < INT32_MAX) ++NFENODE;
            int id = 0;
            float x = 0.0f, y = 0.0f, z = 0.0f;
            // The status of this read is replaced by that of the continuation, so only a bad X3
            // field reports ERR373.
            core::read_format_text(line, "(8x,i16,16x,2f16.0)", core::Refs(id, x, y));
            // The continuation line carries X3, whatever its first columns hold.
            if (core::read_line(inunit, next) == core::IO_OK) {
                next.resize(CARD, ' ');
                st = core::read_format_text(next, "(8x,f16.0)", core::Refs(z));
            } else {
                // A missing continuation leaves z at 0 without error.
                st = core::IO_OK;
            }
            if (node_room >= 1) {
                const std::size_t p = slot(NFENODE, node_room);
                IDFENODE[p] = id;
                XYZFE[p] = {x, y, z};
            }
        } else if (card == "CTRIA3  " || card == "CTRIA2  ") {
            if (NFEELEM < INT32_MAX) ++NFEELEM;
            ++ntri;
            int eid = 0, pid = 0, g1 = 0, g2 = 0, g3 = 0;
            st = core::read_format_text(line, "(8x,5i8)", core::Refs(eid, pid, g1, g2, g3));
            if (elem_room >= 1) {
                const std::size_t p = slot(NFEELEM, elem_room);
                IDFEELEM[p] = eid;
                // A triangle stores its first corner again as the fourth; WRTNASTRAN uses that to
                // tell triangles from quads.
                IFEELEM[p] = {g1, g2, g3, st == core::IO_OK ? g1 : 0};
            }
        } else if (card == "CQUAD4  ") {
            if (NFEELEM < INT32_MAX) ++NFEELEM;
            ++nquad;
            int eid = 0, pid = 0, g1 = 0, g2 = 0, g3 = 0, g4 = 0;
            st = core::read_format_text(line, "(8x,6i8)", core::Refs(eid, pid, g1, g2, g3, g4));
            if (elem_room >= 1) {
                const std::size_t p = slot(NFEELEM, elem_room);
                IDFEELEM[p] = eid;
                IFEELEM[p] = {g1, g2, g3, g4};
            }
        } else {
            continue;
        }
        // Any bad field stops the read; NFENODE and NFEELEM keep the cards counted so far.
        if (st != core::IO_OK) {
            core::write(msgunit, msg::ERR373);
            status = 1;
            return;
        }
    }

    if (print == 1) core::write(msgunit, msg::NASTRAN_SUMMARY, NFENODE, ntri, nquad, NFEELEM);

    // The overflow is reported only after the whole deck, because the counts kept growing.
    if (NFENODE > node_room || NFEELEM > elem_room) {
        core::write(msgunit, msg::ERR374, std::min(node_room, elem_room));
        status = 1;
        return;
    }

    // Corner ids to node positions: the first node that carries the id.
    std::unordered_map<int, int> position;
    position.reserve(static_cast<std::size_t>(NFENODE) * 2);
    // Walking backwards lets the first node win: ids 7, 9, 7 map 7 to position 1.
    for (int p = NFENODE; p >= 1; --p) position[IDFENODE[static_cast<std::size_t>(p - 1)]] = p;
    int unresolved = 0;
    for (int k = 1; k <= NFEELEM; ++k) {
        Corners& e = IFEELEM[static_cast<std::size_t>(k - 1)];
        // Corner ids are replaced in place by 1-based node positions, and an unknown id becomes 0.
        // A triangle's repeated corner resolves like the first, so the two stay equal.
        for (int& g : e) {
            const auto hit = position.find(g);
            if (hit != position.end()) {
                g = hit->second;
                continue;
            }
            if (print == 1) core::write(msgunit, msg::WRN449, k, g);
            g = 0;
            ++unresolved;
        }
    }
    // A corner without a node would leave the clean-up and the orientation without a
    // point for it: the surface is refused here instead.
    if (unresolved > 0) {
        core::write(msgunit, msg::ERR_UNRESOLVED, unresolved);
        status = 1;
    }
}

void WRTNASTRAN(int outunit, int NFENODE, int NFEELEM, std::span<const Corners> IFEELEM,
                std::span<const int> IDFENODE, std::span<const int> IDFEELEM,
                std::span<const Point3> XYZFE, float scale, int idmode) {
    // With idmode 1 the stored ids are written; otherwise nodes and elements are numbered by
    // position.
    const bool ids = idmode == 1;
    const int nnode = std::clamp(NFENODE, 0, static_cast<int>(std::min(XYZFE.size(), ids ? IDFENODE.size() : XYZFE.size())));
    const int nelem = std::clamp(NFEELEM, 0, static_cast<int>(std::min(IFEELEM.size(), ids ? IDFEELEM.size() : IFEELEM.size())));
    std::string xl, yl, zl;
    for (int n = 1; n <= nnode; ++n) {
        const Point3& p = XYZFE[static_cast<std::size_t>(n - 1)];
        // Each label is reset to 8 blanks before RTOLAB fills it, so no text from the previous
        // node remains.
        xl.assign(8, ' ');
        yl.assign(8, ' ');
        zl.assign(8, ' ');
        core::RTOLAB(p[0] * scale, xl, 1.0e-6f);
        core::RTOLAB(p[1] * scale, yl, 1.0e-6f);
        core::RTOLAB(p[2] * scale, zl, 1.0e-6f);
        // The empty 8-column field after the id is the coordinate-system field.
        core::write(outunit, "('GRID    ',i8,8x,3a8)", ids ? IDFENODE[static_cast<std::size_t>(n - 1)] : n,
                    xl, yl, zl);
    }
    // A corner is written as the id of its node (id mode 1) or as its position.
    auto corner = [&](int c) {
        if (!ids) return c;
        // A position outside the written nodes is written as id 0.
        return (c >= 1 && c <= nnode) ? IDFENODE[static_cast<std::size_t>(c - 1)] : 0;
    };
    for (int k = 1; k <= nelem; ++k) {
        const Corners& e = IFEELEM[static_cast<std::size_t>(k - 1)];
        const int eid = ids ? IDFEELEM[static_cast<std::size_t>(k - 1)] : k;
        // A fourth corner equal to the first marks a triangle. Every element is written with
        // property id 1.
        if (e[3] == e[0])
            core::write(outunit, "('CTRIA3  ',5i8)", eid, 1, corner(e[0]), corner(e[1]), corner(e[2]));
        else
            core::write(outunit, "('CQUAD4  ',6i8)", eid, 1, corner(e[0]), corner(e[1]), corner(e[2]),
                        corner(e[3]));
    }
}

}  // namespace zeview::config
