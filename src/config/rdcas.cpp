// rdcas.cpp: RDCAS and WRTCAS, unstructured geometry as a CAS (MORVAIN, SHAPE) mesh.
#include <algorithm>
#include <string>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

// Trailing blanks, tabs and carriage returns are cut; a line of only those becomes empty.
std::string title_kept(std::string line) {
    const auto end = line.find_last_not_of(" \t\r");
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

}  // namespace

void RDCAS(int inunit, int msgunit, int& NGEOCMT, std::span<std::string> GEOCMT, int& NFENODE,
           int& NFEELEM, std::span<Corners> IFEELEM, std::span<int> IDFEELEM,
           std::span<Point3> XYZFE, int& status) {
    status = 0;
    NFENODE = 0;
    NFEELEM = 0;
    // NGEOCMT is 2 from the start, even when a title cannot be stored or a read fails.
    NGEOCMT = 2;
    // Any failed read ends the call with ERR292 and status 1; counts read so far stay in NFENODE
    // and NFEELEM.
    auto fail = [&] {
        core::write(msgunit, msg::ERR292);
        status = 1;
    };

    std::string line;
    for (int i = 0; i < 2; ++i) {
        if (core::read_line(inunit, line) != core::IO_OK) return fail();
        // A title beyond the size of GEOCMT is read and dropped.
        if (static_cast<std::size_t>(i) < GEOCMT.size()) GEOCMT[static_cast<std::size_t>(i)] = title_kept(line);
    }
    if (core::read(inunit, NFENODE, NFEELEM) != core::IO_OK) return fail();

    const int nnode = NFENODE;
    const int nelem = NFEELEM;
    if (nnode < 1 || nelem < 1) {
        core::write(msgunit, msg::ERR293, nnode, nelem);
        status = 1;
        return;
    }
    // Each room is the smaller of its spans and MAXFEG; the message reports the smaller of the
    // node and element rooms.
    const int node_room = static_cast<int>(std::min<std::size_t>(XYZFE.size(), MAXFEG));
    const int elem_room = static_cast<int>(std::min({IFEELEM.size(), IDFEELEM.size(), static_cast<std::size_t>(MAXFEG)}));
    if (nnode > node_room || nelem > elem_room) {
        core::write(msgunit, msg::ERR294, nnode, nelem, std::min(node_room, elem_room));
        status = 1;
        return;
    }

    for (int n = 0; n < nnode; ++n) {
        Point3& p = XYZFE[static_cast<std::size_t>(n)];
        if (core::read(inunit, p[0], p[1], p[2]) != core::IO_OK) return fail();
    }

    for (int k = 1; k <= nelem; ++k) {
        Corners& e = IFEELEM[static_cast<std::size_t>(k - 1)];
        if (core::read(inunit, e[0], e[1], e[2], e[3]) != core::IO_OK) return fail();
        // IDFEELEM numbers the elements from 1 in file order.
        IDFEELEM[static_cast<std::size_t>(k - 1)] = k;
        // Bad corners set status 1 but do not stop the read, so every element is read and each
        // fault reported; a first corner of 0 is reported here and skipped by the range test
        // below.
        if (e[0] == 0) {
            core::write(msgunit, msg::ERR295_FIRST, 0, 1, k);
            status = 1;
        }
        for (int c = 1; c <= 4; ++c) {
            const int v = e[static_cast<std::size_t>(c - 1)];
            if (v != 0 && (v < 0 || v > nnode)) {
                core::write(msgunit, msg::ERR295_RANGE, v, c, k, nnode);
                status = 1;
            }
        }
        for (int c = 2; c <= 3; ++c) {
            if (e[static_cast<std::size_t>(c - 1)] == 0) {
                core::write(msgunit, msg::ERR295_POINT, 0, c, k);
                status = 1;
            }
        }
        // A fourth corner of 0 marks a triangle and is stored as a copy of the third, so 5 8 9 0
        // becomes 5 8 9 9.
        if (e[3] == 0) e[3] = e[2];
    }
}

void WRTCAS(int outunit, int NGEOCMT, std::span<const std::string> GEOCMT, int NFENODE,
            int NFEELEM, std::span<const Corners> IFEELEM, std::span<const Point3> XYZFE,
            float scale) {
    for (int i = 1; i <= 2; ++i) {
        const std::string text =
            (NGEOCMT >= i && static_cast<std::size_t>(i) <= GEOCMT.size()) ? title_kept(GEOCMT[static_cast<std::size_t>(i - 1)]) : "";
        // An empty title is written as a single blank so the record is still there.
        core::write(outunit, "(a)", text.empty() ? std::string(" ") : text);
    }
    // The counts are written as given, but only as many nodes and elements as the spans hold are
    // written.
    const int nnode = std::clamp(NFENODE, 0, static_cast<int>(XYZFE.size()));
    const int nelem = std::clamp(NFEELEM, 0, static_cast<int>(IFEELEM.size()));
    core::write(outunit, "(2i8)", NFENODE, NFEELEM);
    for (int n = 0; n < nnode; ++n) {
        const Point3& p = XYZFE[static_cast<std::size_t>(n)];
        core::write(outunit, "(3f17.9)", p[0] * scale, p[1] * scale, p[2] * scale);
    }
    for (int k = 0; k < nelem; ++k) {
        const Corners& e = IFEELEM[static_cast<std::size_t>(k)];
        // The inverse of RDCAS: a fourth corner equal to the third or the first is written as 0,
        // so 5 8 9 9 goes out as 5 8 9 0.
        const bool triangle = e[3] == e[2] || e[3] == e[0];
        core::write(outunit, "(4i8)", e[0], e[1], e[2], triangle ? 0 : e[3]);
    }
}

}  // namespace zeview::config
