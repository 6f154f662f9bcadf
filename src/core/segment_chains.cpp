// segment_chains.cpp: srtseg3d, segments joined into curves by their nearest ends.
#include <algorithm>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"

namespace zeview::core {

namespace {

using Point = std::array<float, 3>;

float dist2(const Point& a, const Point& b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

std::vector<std::vector<Point>> srtseg3d(std::span<const std::array<float, 6>> segments, int limit) {
    std::vector<std::vector<Point>> chains;
    if (segments.empty()) return chains;
    Point lo{segments[0][0], segments[0][1], segments[0][2]}, hi = lo;
    for (const auto& s : segments)
        for (std::size_t e = 0; e < 6; e += 3)
            for (std::size_t k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], s[e + k]);
                hi[k] = std::max(hi[k], s[e + k]);
            }
    const float extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    const float shortest = 1e-5F * extent;
    for (const auto& s : segments) {
        const Point a{s[0], s[1], s[2]}, b{s[3], s[4], s[5]};
        if (std::sqrt(dist2(a, b)) <= shortest) continue;
        chains.push_back({a, b});
    }
    const float tol2 = (0.002F * extent) * (0.002F * extent);
    for (;;) {
        float best = tol2;
        std::size_t ba = 0, bb = 0;
        int how = -1;  // 0 end-start, 1 end-end, 2 start-start, 3 start-end
        for (std::size_t a = 0; a < chains.size(); ++a)
            for (std::size_t b = a + 1; b < chains.size(); ++b) {
                const std::array<float, 4> d{dist2(chains[a].back(), chains[b].front()),
                                             dist2(chains[a].back(), chains[b].back()),
                                             dist2(chains[a].front(), chains[b].front()),
                                             dist2(chains[a].front(), chains[b].back())};
                for (int k = 0; k < 4; ++k)
                    if (d[static_cast<std::size_t>(k)] <= best && (how < 0 || d[static_cast<std::size_t>(k)] < best)) {
                        best = d[static_cast<std::size_t>(k)];
                        ba = a;
                        bb = b;
                        how = k;
                    }
            }
        if (how < 0) break;
        std::vector<Point>& A = chains[ba];
        std::vector<Point> B = std::move(chains[bb]);
        chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(bb));
        if (how == 1 || how == 3) std::reverse(B.begin(), B.end());
        if (how >= 2) std::reverse(A.begin(), A.end());
        A.insert(A.end(), B.begin() + 1, B.end());
    }
    std::size_t points = 0;
    for (const auto& c : chains) points += c.size();
    if (points > static_cast<std::size_t>(std::max(limit, 0))) {
        write_list(6, "LOGIC ERROR: nseg,mseg,ncurve,ntoomany=", static_cast<int>(segments.size()), limit,
                   static_cast<int>(chains.size()), static_cast<int>(points));
        STOPRUN(1, "LOGIC ERROR in srtseg3d)");
    }
    return chains;
}

}  // namespace zeview::core
