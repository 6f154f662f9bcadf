// wave_grids.cpp: the hydrostatics grid and the Chebyshev grid of the IWINTERP module:
// their switches, their building from EvalIncidentWave and the answers they give.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/files.hpp"
#include "modules/env_modules.hpp"
#include "seaway_data/grids.hpp"
#include "seaway/wave_grids.hpp"

namespace zeview::seaway {

namespace {

// Tolerance for matching a request's time to the time a grid was built for; both lookups refuse a
// request that differs by more than this.
constexpr float TIME_TOL = 1e-6F;

// Row-major index into the fixed-size hydrostatics arrays: rows are MXHSX apart whatever NX is, so
// idx(2, 3) is 2 * MXHSX + 3 and only the first NX entries of each row are filled.
std::size_t idx(int j, int i) { return static_cast<std::size_t>(j) * MXHSX + static_cast<std::size_t>(i); }

// Bilinear weights of a point in the hydrostatics grid. A point on the upper edge takes
// the edge nodes alone: the missing neighbour has weight 0 and is never read.
struct Cell {
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    float tx = 0.0F, ty = 0.0F;
};

// Turns a point into fractional node coordinates. With xmin 0, xmax 10 and NX 11, x = 3.4 gives fx
// 3.4, i0 3, tx 0.4, i1 4. At x = 10, i0 is 10, the last node, so tx is 0 and i1 stays 10.
Cell cell_of(const IncidentWaveInterpHS& g, float x, float y) {
    const float fx = (x - g.xmin) / (g.xmax - g.xmin) * static_cast<float>(g.NX - 1);
    const float fy = (y - g.ymin) / (g.ymax - g.ymin) * static_cast<float>(g.NY - 1);
    Cell c;
    c.i0 = std::clamp(static_cast<int>(fx), 0, g.NX - 1);
    c.j0 = std::clamp(static_cast<int>(fy), 0, g.NY - 1);
    c.tx = c.i0 == g.NX - 1 ? 0.0F : fx - static_cast<float>(c.i0);
    c.ty = c.j0 == g.NY - 1 ? 0.0F : fy - static_cast<float>(c.j0);
    c.i1 = std::min(c.i0 + 1, g.NX - 1);
    c.j1 = std::min(c.j0 + 1, g.NY - 1);
    return c;
}

// Blends along y at columns i0 and i1 first, then along x. A zero weight skips the read of the far
// node, so edge cells never touch an unfilled slot.
float bilinear(const Cell& c, const std::array<float, MXHSX * MXHSY>& a) {
    const float lo = c.ty == 0.0F ? a[idx(c.j0, c.i0)] : a[idx(c.j0, c.i0)] * (1.0F - c.ty) + a[idx(c.j1, c.i0)] * c.ty;
    if (c.tx == 0.0F) return lo;
    const float hi = c.ty == 0.0F ? a[idx(c.j0, c.i1)] : a[idx(c.j0, c.i1)] * (1.0F - c.ty) + a[idx(c.j1, c.i1)] * c.ty;
    return lo * (1.0F - c.tx) + hi * c.tx;
}

// The decay factor of the pressure head at zz by the grid's option.
float hs_decay(const IncidentWaveInterpHS& g, const Cell& c, float eta, float zz) {
    // Option 3 scales depth by the single exponent kg fitted over the whole grid.
    if (g.option == 3) return DecayExp(g.kg * zz);
    // Option 2 fits a local exponent from the stored head at depth zs against the head -eta at
    // this node. The exponent log(r) / zs is scaled by zz, so at zz = zs DecayExp receives log(r).
    if (g.option == 2) {
        // A near-zero elevation, a head of opposite sign, or a ratio of 1 or more gives no decay.
        if (std::abs(eta) <= 1e-6F) return 1.0F;
        const float b = bilinear(c, g.pressure);
        if (-eta * b <= 0.0F) return 1.0F;
        const float r = b / -eta;
        if (r >= 1.0F) return 1.0F;
        return DecayExp(std::log(r) / g.zs * zz);
    }
    // Option 1 and any other value leave the head undecayed.
    return 1.0F;
}

// Points are packed as x, y, z triples. Every one must lie inside the rectangle, edges included,
// or the whole batch is refused. The negated test also refuses NaN coordinates.
bool covers_hs(const IncidentWaveInterpHS& g, int np, std::span<const float> p) {
    for (int k = 0; k < np; ++k) {
        const auto i = static_cast<std::size_t>(k) * 3;
        if (!(p[i] >= g.xmin && p[i] <= g.xmax && p[i + 1] >= g.ymin && p[i + 1] <= g.ymax)) return false;
    }
    return true;
}

// Only x is checked: this grid is a single line along x.
bool covers_iw(const IncidentWaveInterpIW& g, int np, std::span<const float> p) {
    for (int k = 0; k < np; ++k) {
        const float x = p[static_cast<std::size_t>(k) * 3];
        if (!(x >= g.xmin && x <= g.xmax)) return false;
    }
    return true;
}

// Grows a vector to at least n entries and never shrinks it; existing values are kept and new ones
// are 0.
void at_least(std::vector<float>& v, std::size_t n) {
    if (v.size() < n) v.resize(n, 0.0F);
}

// Caps the point count at the number of whole triples the span holds.
int np_of(int np, std::span<const float> points) {
    return std::min(np, static_cast<int>(points.size() / 3));
}

}  // namespace

// Clears both grids' ready flags and the Chebyshev switch. IWHS_ON is left as it was.
void ResetIncidentWaveInterp() {
    modules::IWINTERP_DATA& d = modules::iwinterp_data();
    d.IWINTERP_ON = false;
    d.IWINTERP_OK = false;
    d.IWHS_OK = false;
}

// Chooses the hydrostatics grid and switches the Chebyshev one off. Sizes and extents only take
// effect at the next SetupIncidentWaveInterpHS; a size of 0 or less takes the storage maximum
// there, and an extent_x of 0 or less falls back to the length from aft to forward.
void SetIncidentWaveInterpOptions(int nx, int ny, float extent_x, float extent_y) {
    modules::IWINTERP_DATA& d = modules::iwinterp_data();
    d.IWINTERP_ON = false;
    d.IWINTERP_OK = false;
    d.IWHS_OK = false;
    IncidentWaveInterpHS& g = interp_grid_hs();
    g.NX = nx;
    g.NY = ny;
    g.given_x = extent_x;
    g.given_y = extent_y;
    d.IWHS_ON = true;
}

// Chooses the Chebyshev grid and switches the hydrostatics grid off. Both ready flags are cleared,
// so a setup call must follow before any lookup answers.
void SetIncidentWaveInterp(int nbasex, int nbasey, int nbasez, float xintrp, float yintrp, float zintrp) {
    modules::IWINTERP_DATA& d = modules::iwinterp_data();
    d.NBASEX = nbasex;
    d.NBASEY = nbasey;
    d.NBASEZ = nbasez;
    d.XINTRP = xintrp;
    d.YINTRP = yintrp;
    d.ZINTRP = zintrp;
    d.IWINTERP_ON = true;
    d.IWINTERP_OK = false;
    d.IWHS_ON = false;
    d.IWHS_OK = false;
}

void SetupIncidentWaveInterpHS(int option, float t, const WaveField& f, float rate, float depth,
                               std::array<float, 2> centre, float aft, float forward) {
    modules::IWINTERP_DATA& d = modules::iwinterp_data();
    // No grid is built unless the hydrostatics grid is switched on and ISEA is at least 1; the
    // ready flag is cleared either way.
    if (!d.IWHS_ON || f.ISEA < 1) {
        d.IWHS_OK = false;
        return;
    }
    d.IWHS_OK = false;
    IncidentWaveInterpHS& g = interp_grid_hs();
    g.option = option;
    if (g.NX <= 0) g.NX = MXHSX;
    if (g.NY <= 0) g.NY = MXHSY;
    // One node along an axis would divide by zero in the lookup: refused as too many are.
    if (g.NX > MXHSX || g.NY > MXHSY || g.NX < 2 || g.NY < 2)
        core::STOPRUN(1, "LOGIC error in SetupIncidentWaveInterpHS");
    const float cx = centre[0], cy = centre[1];
    // Given extents centre the box on the centre point. The sampling depth is a twentieth of the x
    // extent, so 200 gives zs = -10. given_y is used only when given_x is positive.
    if (g.given_x > 0.0F) {
        g.xmin = cx - g.given_x / 2.0F;
        g.xmax = cx + g.given_x / 2.0F;
        g.ymin = cy - g.given_y / 2.0F;
        g.ymax = cy + g.given_y / 2.0F;
        g.zs = g.given_x / -20.0F;
    } else {
        // Default box: with aft -50 and forward 50, L is 100, x spans cx - 60 to cx + 60, y spans
        // cy ± 50 and zs is -5.
        const float L = forward - aft;
        g.xmin = cx + aft - L / 10.0F;
        g.xmax = cx + forward + L / 10.0F;
        g.ymin = cy - L / 2.0F;
        g.ymax = cy + L / 2.0F;
        g.zs = L / -20.0F;
    }
    // Evenly spaced nodes including both ends, which is why NX and NY must be at least 2.
    for (int i = 0; i < g.NX; ++i)
        g.x[static_cast<std::size_t>(i)] =
            g.xmin + static_cast<float>(i) * (g.xmax - g.xmin) / static_cast<float>(g.NX - 1);
    for (int j = 0; j < g.NY; ++j)
        g.y[static_cast<std::size_t>(j)] =
            g.ymin + static_cast<float>(j) * (g.ymax - g.ymin) / static_cast<float>(g.NY - 1);
    // Each wave call evaluates one row of NX points at y[j] and depth zs.
    std::vector<float> row(static_cast<std::size_t>(g.NX) * 3);
    WaveResults r;
    double sum = 0.0;
    int count = 0;
    for (int j = 0; j < g.NY; ++j) {
        for (int i = 0; i < g.NX; ++i) {
            const auto k = static_cast<std::size_t>(i) * 3;
            row[k] = g.x[static_cast<std::size_t>(i)];
            row[k + 1] = g.y[static_cast<std::size_t>(j)];
            row[k + 2] = g.zs;
        }
        // The grid keeps the elevation and the pressure head alone.
        if (option == 1) {
            EvalIncidentWave(t, f, rate, depth, g.NX, row, 0, 1, r);
        } else {
            EvalIncidentWaveHead(t, f, rate, depth, g.NX, row, 0, r);
        }
        for (int i = 0; i < g.NX; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            g.elevation[idx(j, i)] = r.eta[ii];
            // Option 2 keeps the head at zs for each node. Option 3 instead averages the ratio of
            // head to -eta wherever the two share a sign and the ratio is below 1.
            if (option == 2) g.pressure[idx(j, i)] = r.phit[ii];
            if (option == 3 && -r.eta[ii] * r.phit[ii] > 0.0F) {
                const float q = r.phit[ii] / -r.eta[ii];
                if (q < 1.0F) {
                    sum += q;
                    ++count;
                }
            }
        }
    }
    // With a mean ratio of 0.5 and zs = -5, kg is log(0.5) / -5 ≈ 0.139, so at zz = zs DecayExp
    // again receives log(0.5). When no node qualifies, kg is 0.
    if (option == 3) g.kg = count > 0 ? std::log(static_cast<float>(sum / count)) / g.zs : 0.0F;
    // Lookups compare their time with this within TIME_TOL.
    g.time = t;
    d.IWHS_OK = true;
}

// In-place iterative radix-2 FFT of length 2^m. It returns untouched for m outside 0 to 30 or for
// data shorter than 2^m. A sign of exactly 1 leaves the result unscaled; any other sign divides by
// n.
void ComplexFFT(std::span<std::complex<float>> data, int m, float sign) {
    if (m < 0 || m > 30) return;
    const std::size_t n = std::size_t{1} << m;
    if (data.size() < n) return;
    // Bit-reversal permutation: r is the bit-reversed counter of j, incremented from the top bit
    // down. Swapping only when j < r moves each pair once.
    for (std::size_t j = 1, r = 0; j < n; ++j) {
        std::size_t bit = n >> 1;
        for (; r & bit; bit >>= 1) r ^= bit;
        r ^= bit;
        if (j < r) std::swap(data[j], data[r]);
    }
    // Butterflies on spans of doubling size h. Twiddles exp(i·sign·π·k/h) are accumulated in
    // double to limit drift.
    for (std::size_t h = 1; h < n; h <<= 1) {
        const double ang = static_cast<double>(sign) * std::numbers::pi / static_cast<double>(h);
        const std::complex<double> step(std::cos(ang), std::sin(ang));
        std::complex<double> w(1.0, 0.0);
        for (std::size_t k = 0; k < h; ++k) {
            for (std::size_t a = k; a < n; a += 2 * h) {
                const std::complex<float> t = std::complex<float>(w) * data[a + h];
                data[a + h] = data[a] - t;
                data[a] = data[a] + t;
            }
            w *= step;
        }
    }
    if (sign != 1.0F) {
        const float s = 1.0F / static_cast<float>(n);
        for (std::size_t j = 0; j < n; ++j) data[j] *= s;
    }
}

// Treats the real and imaginary parts as two real series of n + 1 samples at the nodes cos(jπ/n).
// The ends are halved and the series zero-padded to 2n; an unscaled FFT of length 2^(log2n+1) then
// gives sums of f_j·cos(πjk/n) in the real parts. Scaling by 2/n and halving both end terms leaves
// the Chebyshev coefficients in data[0..n]. The padding only matches the FFT length when n equals
// 2^log2n.
void ChebyshevCoefs(std::span<std::complex<float>> data, int n, int log2n) {
    if (n < 1 || data.size() < static_cast<std::size_t>(n) + 1) return;
    const auto N = static_cast<std::size_t>(n);
    std::vector<std::complex<float>> a(2 * N), b(2 * N);
    for (std::size_t j = 0; j <= N; ++j) {
        a[j] = data[j].real();
        b[j] = data[j].imag();
    }
    a[0] *= 0.5F;
    b[0] *= 0.5F;
    a[N] *= 0.5F;
    b[N] *= 0.5F;
    ComplexFFT(a, log2n + 1, 1.0F);
    ComplexFFT(b, log2n + 1, 1.0F);
    const float s = 2.0F / static_cast<float>(n);
    for (std::size_t k = 0; k <= N; ++k) data[k] = {s * a[k].real(), s * b[k].real()};
    data[0] *= 0.5F;
    data[N] *= 0.5F;
}

void SetupIncidentWaveInterp(float t, const WaveField& f, float rate, float depth, std::array<float, 2> centre,
                             float aft, float forward) {
    modules::IWINTERP_DATA& d = modules::iwinterp_data();
    d.IWINTERP_OK = false;
    if (!d.IWINTERP_ON || f.ISEA < 1) return;
    IncidentWaveInterpIW& g = interp_grid_iw();
    // NBASEX must be 2, 4, 8 or 16. Any other value is overwritten with MXCHEBX and log2n is set
    // to 4.
    switch (d.NBASEX) {
        case 2: g.log2n = 1; break;
        case 4: g.log2n = 2; break;
        case 8: g.log2n = 3; break;
        case 16: g.log2n = 4; break;
        default:
            d.NBASEX = MXCHEBX;
            g.log2n = 4;
    }
    // Deeper than the storage holds cannot be built; the module's check refuses it too.
    if (d.NBASEZ < 1 || d.NBASEZ > MXCHEBZ) d.NBASEZ = MXCHEBZ;
    g.N = d.NBASEX;
    g.levels = d.NBASEZ;
    const float cx = centre[0];
    const float L = forward - aft;
    if (d.XINTRP > 0.0F) {
        g.xmin = cx - d.XINTRP / 2.0F;
        g.xmax = cx + d.XINTRP / 2.0F;
    } else {
        g.xmin = cx + aft - L / 10.0F;
        g.xmax = cx + forward + L / 10.0F;
    }
    // The default depth range is a quarter of the length, written back into the module data.
    if (d.ZINTRP <= 0.0F) d.ZINTRP = L * 0.25F;
    const int N = g.N;
    // Chebyshev–Lobatto nodes: i = 0 lies at xmax and i = N at xmin, matching the coefficient
    // transform.
    for (int i = 0; i <= N; ++i)
        g.x[static_cast<std::size_t>(i)] =
            (g.xmin + g.xmax) / 2.0F + (g.xmax - g.xmin) / 2.0F *
                                           static_cast<float>(std::cos(static_cast<double>(i) * std::numbers::pi / N));
    // Depths grow geometrically from 0 at m = 0 to -ZINTRP at the last level. With 2 levels and
    // ZINTRP 10, deepest is 1.25, z1 = -10·0.5/1.25 = -4 and z2 = -10.
    const double deepest = std::pow(1.5, g.levels) - 1.0;
    for (int m = 0; m <= g.levels; ++m)
        g.z[static_cast<std::size_t>(m)] = static_cast<float>(-d.ZINTRP * (std::pow(1.5, m) - 1.0) / deepest);
    const auto n1 = static_cast<std::size_t>(N) + 1;
    std::vector<float> pts(3 * n1);
    std::vector<std::complex<float>> eta(n1), slope(n1);
    std::vector<std::vector<std::complex<float>>> kin(6, std::vector<std::complex<float>>(n1));
    WaveResults r;
    // Every level samples the line y = 0 at depth z[m]. eta and slope are refilled on each pass,
    // so only the last level's samples reach the transform below.
    for (int m = 0; m <= g.levels; ++m) {
        const auto mm = static_cast<std::size_t>(m);
        for (std::size_t i = 0; i < n1; ++i) {
            pts[3 * i] = g.x[i];
            pts[3 * i + 1] = 0.0F;
            pts[3 * i + 2] = g.z[mm];
        }
        EvalIncidentWave(t, f, rate, depth, static_cast<int>(n1), pts, 0, 0, r);
        for (std::size_t i = 0; i < n1; ++i) {
            eta[i] = r.eta[i];
            slope[i] = r.dx[i];
            kin[0][i] = r.phi[i];
            kin[1][i] = r.phit[i];
            kin[2][i] = r.u[i];
            kin[3][i] = r.ut[i];
            kin[4][i] = r.w[i];
            kin[5][i] = r.wt[i];
        }
        // The six series are real, so only the real part of each coefficient is stored per level.
        for (auto& series : kin) {
            ChebyshevCoefs(series, N, g.log2n);
        }
        for (std::size_t q = 0; q < 6; ++q)
            for (std::size_t i = 0; i < n1; ++i) g.kin[mm][q][i] = kin[q][i].real();
    }
    ChebyshevCoefs(eta, N, g.log2n);
    ChebyshevCoefs(slope, N, g.log2n);
    for (std::size_t i = 0; i < n1; ++i) {
        g.eta[i] = eta[i].real();
        g.detadx[i] = slope[i].real();
    }
    g.time = t;
    d.IWINTERP_OK = true;
}

// The Chebyshev lookup returns GRID_OFF, GRID_OTHER_TIME, GRID_OUTSIDE or GRID_OK. Its sums are
// added onto what r already holds rather than written over it.
int EvalIncidentWaveInterpGrid(float t, int np, std::span<const float> points, int zref, int elev_only,
                               WaveResults& r) {
    const modules::IWINTERP_DATA& d = modules::iwinterp_data();
    const IncidentWaveInterpIW& g = interp_grid_iw();
    if (!d.IWINTERP_OK) return GRID_OFF;
    if (std::abs(t - g.time) > TIME_TOL) return GRID_OTHER_TIME;
    np = np_of(np, points);
    if (np < 1) return GRID_OK;
    if (!covers_iw(g, np, points)) return GRID_OUTSIDE;
    const auto n = static_cast<std::size_t>(np);
    for (auto* v : {&r.eta, &r.dx, &r.dy}) at_least(*v, n);
    if (elev_only == 0)
        for (auto* v : {&r.phi, &r.phit, &r.u, &r.v, &r.w, &r.ut, &r.vt, &r.wt}) at_least(*v, n);
    // N + 1 coefficient terms; the max with -1 keeps a negative N from wrapping the count.
    const auto terms = static_cast<std::size_t>(std::max(g.N, -1) + 1);
    std::array<float, MXCHEBX + 1> T{};
    for (std::size_t p = 0; p < n; ++p) {
        // Rounding can put xi a hair beyond the interval; arccos is only defined within it.
        const float xi = std::clamp(2.0F * (points[3 * p] - (g.xmin + g.xmax) / 2.0F) / (g.xmax - g.xmin), -1.0F, 1.0F);
        const float th = std::acos(xi);
        // T_k(xi) = cos(k·acos(xi)) is the Chebyshev polynomial of degree k.
        for (std::size_t k = 0; k < terms; ++k) T[k] = std::cos(static_cast<float>(k) * th);
        for (std::size_t k = 0; k < terms; ++k) {
            r.eta[p] += g.eta[k] * T[k];
            r.dx[p] += g.detadx[k] * T[k];
        }
        // The grid has no y variation, so the y slope and the y velocity terms are set to zero.
        r.dy[p] = 0.0F;
        if (elev_only != 0) continue;
        r.v[p] = 0.0F;
        r.vt[p] = 0.0F;
        if (terms == 0) continue;
        // With zref 1 the depth is measured from the local surface just summed.
        const float zs = zref == 1 ? points[3 * p + 2] - r.eta[p] : points[3 * p + 2];
        std::size_t up = 0, lo = 0;
        float wu = 1.0F;
        const auto deepest = static_cast<std::size_t>(g.levels);
        // Above 0 uses the top level and below the deepest uses the bottom one. Otherwise the two
        // bracketing levels are blended: with z = {0, -4, -10} and zs = -6, lo is 2, up is 1 and
        // wu = 4/6.
        if (zs >= 0.0F) {
            up = lo = 0;
        } else if (zs <= g.z[deepest]) {
            up = lo = deepest;
        } else {
            lo = 1;
            while (lo < deepest && g.z[lo] > zs) ++lo;
            up = lo - 1;
            wu = (zs - g.z[lo]) / (g.z[up] - g.z[lo]);
        }
        std::array<float, 6> s{};
        // The level blend is applied to the coefficients before the series is summed, which is
        // equivalent by linearity.
        for (std::size_t q = 0; q < 6; ++q)
            for (std::size_t k = 0; k < terms; ++k)
                s[q] += (wu * g.kin[up][q][k] + (1.0F - wu) * g.kin[lo][q][k]) * T[k];
        r.phi[p] += s[0];
        r.phit[p] += s[1];
        r.u[p] += s[2];
        r.ut[p] += s[3];
        r.w[p] += s[4];
        r.wt[p] += s[5];
    }
    return GRID_OK;
}

namespace {

// The hydrostatics grid's answer; the head only where the elevation lies above the point's
// level (0 elsewhere), every point's when `level` holds fewer than the points.
int interp_hs(float t, int np, std::span<const float> points, int zref, int elev_only, std::span<float> eta,
              std::span<float> head, std::span<const float> level) {
    const modules::IWINTERP_DATA& d = modules::iwinterp_data();
    const IncidentWaveInterpHS& g = interp_grid_hs();
    if (!d.IWHS_OK) return GRID_OFF;
    if (std::abs(t - g.time) > TIME_TOL) return GRID_OTHER_TIME;
    // The count is capped by the triples, the eta span, and the head span when heads are wanted.
    np = std::min({np_of(np, points), static_cast<int>(eta.size()),
                   elev_only == 0 ? static_cast<int>(head.size()) : np});
    if (np < 1) return GRID_OK;
    if (!covers_hs(g, np, points)) return GRID_OUTSIDE;
    const bool all = level.size() < static_cast<std::size_t>(np);
    for (int k = 0; k < np; ++k) {
        const auto p = static_cast<std::size_t>(k);
        const Cell c = cell_of(g, points[3 * p], points[3 * p + 1]);
        const float e = bilinear(c, g.elevation);
        eta[p] = e;
        if (elev_only != 0) continue;
        // With a level given for every point, a point whose elevation is not above its level gets
        // head 0.
        if (!all && !(e > level[p])) {
            head[p] = 0.0F;
            continue;
        }
        const float zz = zref == 1 ? points[3 * p + 2] - e : points[3 * p + 2];
        // The head is the decayed hydrostatic -eta at the point's depth zz.
        head[p] = -hs_decay(g, c, e, zz) * e;
    }
    return GRID_OK;
}

}  // namespace

int EvalIncidentWaveInterpHS(float t, int np, std::span<const float> points, int zref, int elev_only,
                             std::span<float> eta, std::span<float> head) {
    // An empty level span makes every point's head computed.
    return interp_hs(t, np, points, zref, elev_only, eta, head, {});
}

bool AnswerFromInterpGrids(float t, int np, std::span<const float> points, int zref, int elev_only, WaveResults& r,
                           std::span<const float> level) {
    const auto n = static_cast<std::size_t>(np);
    at_least(r.eta, n);
    at_least(r.phit, elev_only == 0 ? n : 0);
    // The grid writes nothing unless it answers.
    const std::span<float> head = std::span(r.phit).first(elev_only == 0 ? n : 0);
    // The hydrostatics grid is tried first. If it fails, the Chebyshev grid adds its sums onto
    // whatever r already holds.
    if (interp_hs(t, np, points, zref, elev_only, r.eta, head, level) == GRID_OK) return true;
    return EvalIncidentWaveInterpGrid(t, np, points, zref, elev_only, r) == GRID_OK;
}

}  // namespace zeview::seaway
