// surface_grids.cpp: the line placement, corner index, smoothing, station reversal and debug
// files that the free-surface and bottom-surface generators share.
#include "panelgen/surface_grids.hpp"

#include <algorithm>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/series.hpp"
#include "panelgen/messages.hpp"

namespace zeview::panelgen::grids {

// WORK holds max(N, OUT) points so SPLXYZ can write OUT points in place even when M exceeds N.
// With M positive and an empty line no respline runs, and M zero points are written. With M = 0 a
// line longer than MAXPT keeps only its first MAXPT points.
int PlaceLine(std::span<const P3> line, int m, float* dest, int stride, int* status) {
    const int n = static_cast<int>(line.size());
    const int out = std::min(m > 0 ? m : n, MAXPT);
    std::vector<float> work(3 * static_cast<std::size_t>(std::max({n, out, 1})), 0.0F);
    for (std::size_t k = 0; k < line.size(); ++k)
        for (std::size_t q = 0; q < 3; ++q) work[3 * k + q] = line[k][q];
    if (m > 0 && n > 0) {
        std::array<float, MAXPT> t{};
        const auto cnt = static_cast<std::size_t>(out);
        core::TSPACE(1, 1.0F, std::span<float>(t.data(), cnt));
        int ierr = 0;
        SPLXYZ(work.data(), 1, n, static_cast<int>(cnt), std::span<const float>(t.data(), cnt), 0, 2, ierr);
        // STATUS is set only when a respline ran.
        if (status != nullptr) *status = ierr;
    }
    for (int k = 0; k < out; ++k)
        for (int q = 0; q < 3; ++q)
            dest[3 * static_cast<std::ptrdiff_t>(stride) * k + q] = work[static_cast<std::size_t>(3 * k + q)];
    return out;
}

int CornerIndex(std::span<const float> p, int n, float x0, float y0, float cs, float sn) {
    // The start guess handed to WLCORN: N = 20 gives 5, N = 6 gives 2. The K that WLCORN leaves is
    // returned.
    int k = std::max(2, n / 4);
    WLCORN(p, n, k, x0, y0, cs, sn);
    return k;
}

namespace {

constexpr std::size_t G = static_cast<std::size_t>(MAXPT) * MAXPT;
std::size_t at(int i, int j) { return static_cast<std::size_t>(i - 1) + MAXPT * static_cast<std::size_t>(j - 1); }

// One debug file: every write goes through put, which stops at the first failure.
class DebugFile {
public:
    // An open that fails leaves OK_ false, so every later put writes nothing.
    DebugFile(std::string_view name, int code) {
        int status = 0;
        core::OPNAUX(69, name, code, status);
        ok_ = status == 0;
    }
    // Closes unit 69 on leaving scope; copying is deleted so each object closes once.
    ~DebugFile() { core::close(69); }
    DebugFile(const DebugFile&) = delete;
    DebugFile& operator=(const DebugFile&) = delete;
    template <class... A>
    bool put(std::string_view format, const A&... a) {
        // core::write returning 0 is success; the first nonzero result turns every later put into
        // a no-op.
        if (ok_) ok_ = core::write(69, format, a...) == 0;
        return ok_;
    }
    bool point(const float* p, float scale) { return put(msg::SIMP_POINT, p[0] * scale, p[1] * scale, p[2] * scale); }
    bool empty() { return put("(A)", ""); }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace

// Only x and y go through ELLGRD, in MAXPT-leading copies; z stays as it is. Any status other than
// 0 returns before anything is written back, so a failed smoothing leaves the component unchanged.
int SmoothComponent(ComponentWorkSet& w, int c, int option) {
    const auto kc = static_cast<std::size_t>(c - 1);
    const int NX = w.KSTA[kc], NY = w.KWL[kc];
    // With 2 or fewer stations or waterlines there is no interior point to move.
    if (NX <= 2 || NY <= 2) return -1;
    std::vector<float> x(G), y(G), xs(G), ys(G), P(G), Q(G), S(G), T(G), W(G);
    for (int i = 1; i <= NX; ++i)
        for (int j = 1; j <= NY; ++j) {
            x[at(i, j)] = w.point(i, j, c)[0];
            y[at(i, j)] = w.point(i, j, c)[1];
        }
    int ierr = 0;
    ELLGRD(x, y, NX, NY, MAXPT, MAXPT, option, 100, 1e-5F, xs, ys, P, Q, S, T, W, ierr);
    if (ierr != 0) return ierr;
    for (int i = 1; i <= NX; ++i)
        for (int j = 1; j <= NY; ++j) {
            w.point(i, j, c)[0] = x[at(i, j)];
            w.point(i, j, c)[1] = y[at(i, j)];
        }
    return 0;
}

void between(float* r, const float* p, const float* q, int i, int n) {
    // T runs from 0 to 1 over I = 1..N: I = 3 of N = 5 gives the midpoint, and N of 1 or less
    // gives P.
    const float t = n > 1 ? static_cast<float>(i - 1) / static_cast<float>(n - 1) : 0.0F;
    for (int k = 0; k < 3; ++k) r[k] = (1.0F - t) * p[k] + t * q[k];
}

void ChordLine(ComponentWorkSet& w, int c, int j, const P3& p, const P3& q) {
    const int K = w.KSTA[static_cast<std::size_t>(c - 1)];
    // Stations 1 and K keep their points.
    for (int i = 2; i <= K - 1; ++i) between(w.point(i, j, c), p.data(), q.data(), i, K);
}

void SlitLine(ComponentWorkSet& w, int c, const P3& a, const P3& b) {
    P3 p1{}, p2{};
    for (std::size_t k = 0; k < 3; ++k) {
        // E.g. A at 0 and B at 10 give a slit from 3.4 to 6.6.
        p1[k] = 0.66F * a[k] + 0.34F * b[k];
        p2[k] = 0.34F * a[k] + 0.66F * b[k];
    }
    const int K = w.KSTA[static_cast<std::size_t>(c - 1)];
    for (int i = 1; i <= K; ++i) between(w.point(i, 1, c), p1.data(), p2.data(), i, K);
}

void BlendWaterlines(ComponentWorkSet& w, int c) {
    const int K = w.KSTA[static_cast<std::size_t>(c - 1)], N = w.KWL[static_cast<std::size_t>(c - 1)];
    // Waterlines 1 and N are only read, so the blended lines do not depend on the order of J.
    for (int j = 2; j <= N - 1; ++j)
        for (int i = 1; i <= K; ++i) between(w.point(i, j, c), w.point(i, 1, c), w.point(i, N, c), j, N);
}

void ReverseStations(ComponentWorkSet& w, int c) {
    const auto kc = static_cast<std::size_t>(c - 1);
    const int NX = w.KSTA[kc];
    for (int i = 1; i <= NX / 2; ++i)
        for (int j = 1; j <= w.KWL[kc]; ++j)
            std::swap_ranges(w.point(i, j, c), w.point(i, j, c) + 3, w.point(NX + 1 - i, j, c));
}

void WriteSegmentListing(std::string_view name, int nwp, std::span<const int> kwp, std::span<const float> xwp,
                         std::string_view line, float scale) {
    // Clamped to whole rows of both tables: three ints and six floats per segment.
    nwp = std::clamp(nwp, 0, static_cast<int>(std::min(kwp.size() / 3, xwp.size() / 6)));
    DebugFile f(name, 1);
    f.put(msg::WL_HEAD, nwp, msg::WL_SEGMENTS);
    if (nwp == 0) f.empty();
    // Each record holds the segment number, both end points scaled, then its three ints.
    for (int s = 1; s <= nwp && f.ok(); ++s) {
        const auto e = static_cast<std::size_t>(6 * (s - 1));
        const auto k = static_cast<std::size_t>(3 * (s - 1));
        f.put(line, s, xwp[e] * scale, xwp[e + 1] * scale, xwp[e + 2] * scale, xwp[e + 3] * scale,
              xwp[e + 4] * scale, xwp[e + 5] * scale, kwp[k], kwp[k + 1], kwp[k + 2]);
    }
}

void WriteSortedWaterline(std::string_view name, int nwlpt, std::span<const float> xwl, int nwlseg,
                          std::span<const int> kwlseg, float scale) {
    nwlpt = std::clamp(nwlpt, 0, static_cast<int>(xwl.size() / 3));
    nwlseg = std::clamp(nwlseg, 0, static_cast<int>(kwlseg.size() / 2));
    DebugFile f(name, 1);
    // Both count headers are written even when their lists are empty.
    f.put(msg::WLSEG_COUNT, "nwlpt=", nwlpt);
    if (nwlpt == 0) f.empty();
    for (int p = 1; p <= nwlpt && f.ok(); ++p) {
        const auto q = static_cast<std::size_t>(3 * (p - 1));
        f.put(msg::WLSEG_POINT, p, xwl[q] * scale, xwl[q + 1] * scale, xwl[q + 2] * scale);
    }
    f.put(msg::WLSEG_COUNT, "nwlseg=", nwlseg);
    if (nwlseg == 0) f.empty();
    for (int c = 1; c <= nwlseg && f.ok(); ++c)
        f.put(msg::WLSEG_CURVE, c, kwlseg[static_cast<std::size_t>(2 * (c - 1))],
              kwlseg[static_cast<std::size_t>(2 * (c - 1) + 1)]);
}

void WritePieceListing(std::string_view name, std::string_view table, int npieces, std::span<const int> kwl,
                       std::span<const float> xwl, float scale) {
    npieces = std::clamp(npieces, 0, static_cast<int>(kwl.size() / 2));
    // HEAD wraps TABLE so that each piece's record names its entry in TABLE, with its point count
    // and its first and last point.
    const std::string head = " " + std::string(table) + "(1..2,";
    DebugFile f(name, 1);
    for (int s = 1; s <= npieces && f.ok(); ++s) {
        const int first = kwl[static_cast<std::size_t>(2 * (s - 1))];
        const int last = kwl[static_cast<std::size_t>(2 * (s - 1) + 1)];
        // A piece whose last point comes before its first counts 0 points and gets an empty line.
        const int n = std::max(last - first + 1, 0);
        f.put(msg::WLCRV_HEAD, "1", n, head, s, ")=", first, last);
        if (n == 0) f.empty();
        for (int p = first; p <= last && f.ok(); ++p) {
            // A point number outside XWL ends this piece's listing; the next piece is still tried.
            if (p < 1 || static_cast<std::size_t>(3 * p) > xwl.size()) break;
            f.point(xwl.data() + 3 * (p - 1), scale);
        }
    }
}

void WriteComponentEdges(std::string_view name, int code, const ComponentWorkSet& w, std::span<const int> comps,
                         float scale) {
    DebugFile f(name, code);
    for (const int c : comps) {
        const auto k = static_cast<std::size_t>(c - 1);
        const int nx = w.KSTA[k], ny = w.KWL[k];
        // Four blocks per component: waterline 1, station 1, waterline NY, station NX. Each corner
        // point appears in two blocks.
        f.put(msg::SIMP_HEAD, nx, 1, "");
        for (int i = 1; i <= nx && f.ok(); ++i) f.point(w.point(i, 1, c), scale);
        f.put(msg::SIMP_HEAD, 1, ny, "");
        for (int j = 1; j <= ny && f.ok(); ++j) f.point(w.point(1, j, c), scale);
        f.put(msg::SIMP_HEAD, nx, 1, "");
        for (int i = 1; i <= nx && f.ok(); ++i) f.point(w.point(i, ny, c), scale);
        f.put(msg::SIMP_HEAD, 1, ny, "");
        for (int j = 1; j <= ny && f.ok(); ++j) f.point(w.point(nx, j, c), scale);
    }
}

void WriteGridLine(std::string_view name, int code, const ComponentWorkSet& w, int c, int j, std::string_view text,
                   float scale) {
    const int nx = w.KSTA[static_cast<std::size_t>(c - 1)];
    DebugFile f(name, code);
    f.put(msg::SIMP_HEAD, 1, nx, text);
    for (int i = 1; i <= nx && f.ok(); ++i) f.point(w.point(i, j, c), scale);
}

void WriteComponentGrid(std::string_view name, int code, const ComponentWorkSet& w, std::span<const int> comps,
                        std::string_view text, bool reversed, float scale) {
    DebugFile f(name, code);
    for (const int c : comps) {
        const auto k = static_cast<std::size_t>(c - 1);
        const int nx = w.KSTA[k], ny = w.KWL[k];
        // Stations are outer and waterlines inner; REVERSED takes station NX + 1 - I.
        f.put(msg::SIMP_HEAD, nx, ny, text);
        for (int i = 1; i <= nx && f.ok(); ++i)
            for (int j = 1; j <= ny && f.ok(); ++j) f.point(w.point(reversed ? nx + 1 - i : i, j, c), scale);
    }
}

}  // namespace zeview::panelgen::grids
