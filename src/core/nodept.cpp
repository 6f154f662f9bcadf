// nodept.cpp: RDNODEPT and NODEPTIN, node points read from a location file or typed on
// the console.
#include <algorithm>
#include <array>
#include <string>

#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/nodept.hpp"

namespace zeview::core {

namespace {

constexpr int NODEUNIT = 15;  // unit of the file NODEPTIN opens

// The caller's arrays and the transformation of the points into them.
struct NodeArrays {
    std::span<int> ids;
    std::span<float> xloc;
    std::span<float> xglob;
    float scale;
    std::span<const float, 3> origin;
    std::span<const float, 9> rot;
    std::span<const float, 3> trans;

    // Points the arrays can hold: never more than they have room for.
    int room(int maxpt) const {
        const std::size_t n = std::min({ids.size(), xloc.size() / 3, xglob.size() / 3});
        return static_cast<int>(std::min<std::size_t>(std::max(maxpt, 0), n));
    }

    // Stores point x as entry i (0-based).
    void place(int i, int id, const std::array<float, 3>& x) const {
        ids[i] = id;
        std::array<float, 3> p{};
        for (int a = 0; a < 3; ++a) {
            xloc[3 * i + a] = x[a] / scale;
            p[a] = origin[a] + x[a] / scale;
        }
        for (int r = 0; r < 3; ++r) {
            float g = trans[r];
            for (int c = 0; c < 3; ++c) g += rot[3 * c + r] * p[c];
            xglob[3 * i + r] = g;
        }
    }

    // Reads `count` records "id x y z" from `unit` behind the npt points held; returns
    // the status of the first read that failed (the points before it stay).
    int read_points(int unit, int& npt, int count) const {
        for (int k = 0; k < count; ++k) {
            int id = 0;
            std::array<float, 3> x{};
            const int ios = read(unit, id, x[0], x[1], x[2]);
            if (ios != IO_OK) return ios;
            place(npt++, id, x);
        }
        return IO_OK;
    }
};

void count_line(int n) { write(6, "(a,i5,a)", " Node point location file contains", n, " node points"); }

}  // namespace

void RDNODEPT(int unit, int& npt, std::span<int> ids, std::span<float> xloc,
              std::span<float> xglob, int maxpt, int& nread, float scale,
              std::span<const float, 3> origin, std::span<const float, 9> rot,
              std::span<const float, 3> trans) {
    const NodeArrays a{ids, xloc, xglob, scale, origin, rot, trans};
    maxpt = a.room(maxpt);
    npt = 0;
    int n = 0;
    int ios = read(unit, n);
    if (ios == IO_OK) {
        count_line(n);
        int want = n;
        if (n > maxpt) {
            write(6, msg::WRN427, maxpt);
            want = maxpt;
        }
        ios = a.read_points(unit, npt, want);
        close(unit);
    }
    if (ios == IO_EOF) {
        write(6, msg::WRN456);
    } else if (ios != IO_OK) {
        write(6, msg::ERR455);
    }
    nread = npt;
    if (npt == 0) {
        error_line(6, msg::NODEPT_NONE_READ);
    } else {
        write(6, "(i5,a)", npt, " node points successfully read");
    }
}

void NODEPTIN(int& npt, std::span<int> ids, std::span<float> xloc, std::span<float> xglob,
              int maxpt, int& nread, float scale, std::span<const float, 3> origin,
              std::span<const float, 9> rot, std::span<const float, 3> trans) {
    const NodeArrays a{ids, xloc, xglob, scale, origin, rot, trans};
    maxpt = a.room(maxpt);
    nread = 0;
    const auto aborted = [] { write_line(6, " Node point read aborted"); };

    if (npt > 0) {
        write(6, "(2x,i5,a)", npt, " node points have already been read in.");
        std::string answer;
        int quit = 0;
        TINPUT(5, 6, "ADD to or REPLACE these points?", answer, "REPLACE", quit);
        if (quit != 0) return aborted();
        if (answer.starts_with('r') || answer.starts_with('R')) npt = 0;
    }
    const int npt0 = npt;
    const auto finish = [&] {
        nread = npt - npt0;
        if (npt0 > 0) {
            write(6, "(i5,a,i5)", nread, " node points successfully read for a total of ", npt);
        } else {
            write(6, "(i5,a)", nread, " node points successfully read");
        }
    };

    // A file, until one is read or the answer is blank (manual input).
    for (;;) {
        write_line(6, "");
        write_line(6, " Enter node point location file name (input)");
        write_line(6, " (BLANK for manual input)");
        std::string fname;
        int lname = 0;
        int inout = 0;
        int status = 0;
        OPNFIL(5, 6, NODEUNIT, "", fname, "", lname, inout, ".ppt", {}, status);
        if (status > 0) return aborted();
        if (status < 0) break;

        write_line(6, "");
        int n = 0;
        int ios = read(NODEUNIT, n);
        int added = 0;
        if (ios == IO_OK) {
            count_line(n);
            // Room is what is left behind the points held, also after a file that failed
            // part way and left its points.
            int want = n;
            if (static_cast<long long>(npt) + n > maxpt) {
                write(6, msg::WRN427, maxpt);
                want = std::max(maxpt - npt, 0);
            }
            const int before = npt;
            ios = a.read_points(NODEUNIT, npt, want);
            added = npt - before;
        }
        close(NODEUNIT);
        if (ios == IO_OK) return finish();
        write(6, ios == IO_EOF ? msg::WRN456 : msg::ERR455);
        write(6, "(1x,a)", fname);
        if (ios == IO_EOF && added > 0) return finish();
    }

    // Typed points, until QUIT or the arrays are full.
    while (npt < maxpt) {
        write(6, "(a,i5,a)", " Enter coordinates for node point", npt + 1, " or QUIT to terminate input");
        std::array<float, 3> x{};
        int quit = 0;
        VINPUT(5, 6, "X Y Z =>", 3, x, "", quit);
        if (quit != 0) {
            if (npt == npt0) return aborted();
            break;
        }
        a.place(npt, npt + 1, x);
        ++npt;
    }
    finish();
}

}  // namespace zeview::core
