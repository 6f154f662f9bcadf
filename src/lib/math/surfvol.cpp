// surfvol.cpp: the volume between a surface grid and the plane y = 0 below a height z = Z0,
// and the interactive volume program built on it.
//
//        z                  panel (i, j): C1 = (i, j), C2 = (i+1, j), C3 = (i+1, j+1),
//        |   Z0 ----------                C4 = (i, j+1); z' = z - Z0 is cut at 0
//        |   /surface/ |    volume of a panel: its area projected on y = 0 times the
//        |  /         /|    y of its area centre (the prism down to y = 0)
//        +-----------/---- x
//       /
//      y
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"

namespace zeview::math {

namespace {

using C3 = std::array<double, 3>;  // x, y, z' of a corner
using Panel = std::array<C3, 4>;

struct Sums {
    double V = 0.0, Mx = 0.0, My = 0.0, Mz = 0.0;  // Mz about z = Z0
};

// Moves corner F to the plane z' = 0 along its edge towards B.
C3 to_plane(const C3& F, const C3& B) {
    const double t = F[2] / (F[2] - B[2]);
    return {t * B[0] + (1.0 - t) * F[0], t * B[1] + (1.0 - t) * F[1], 0.0};
}

C3 midpoint(const C3& a, const C3& b) { return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, 0.0}; }

// The prism between a (clipped) panel and y = 0, added to the sums.
void integrate(const Panel& C, Sums& s) {
    C3 c{};
    for (const C3& p : C)
        for (int i = 0; i < 3; ++i) c[i] += p[i] / 4.0;
    double asum = 0.0;
    C3 ac{};
    for (int k = 0; k < 4; ++k) {
        const C3& p = C[k];
        const C3& q = C[(k + 1) % 4];
        const C3 e{q[0] - p[0], q[1] - p[1], q[2] - p[2]}, r{c[0] - p[0], c[1] - p[1], c[2] - p[2]};
        const C3 x{e[1] * r[2] - e[2] * r[1], e[2] * r[0] - e[0] * r[2], e[0] * r[1] - e[1] * r[0]};
        const double a = 0.5 * std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        asum += a;
        for (int i = 0; i < 3; ++i) ac[i] += a * (p[i] + q[i] + c[i]) / 3.0;
    }
    if (asum != 0.0)
        for (int i = 0; i < 3; ++i) c[i] = ac[i] / asum;
    const double A = 0.5 * ((C[3][0] - C[1][0]) * (C[2][2] - C[0][2]) - (C[2][0] - C[0][0]) * (C[3][2] - C[1][2]));
    const double dV = A * c[1];
    s.V += dV;
    s.Mx += c[0] * dV;
    s.My += (c[1] / 2.0) * dV;
    s.Mz += c[2] * dV;
}

// One panel clipped at z' = 0: only the part below the plane counts.
void panel_volume(Panel C, Sums& s) {
    const auto above = [](const C3& p) { return p[2] > 1e-10; };
    const auto on = [](const C3& p) { return p[2] > -1e-10 && p[2] <= 1e-10; };
    int nA = 0, nO = 0;
    for (const C3& p : C) {
        nA += above(p);
        nO += on(p);
    }
    if (nA + nO == 4) return;
    const auto at = [](int k) { return ((k % 4) + 4) % 4; };
    if (nA == 1) {
        int a = 0;
        while (!above(C[a])) ++a;
        const int N = at(a + 1), O = at(a + 2), P = at(a + 3);
        const C3 X1 = to_plane(C[a], C[P]), X2 = to_plane(C[a], C[N]), Mid = midpoint(X1, X2);
        Panel first{}, second{};
        first[a] = X1;
        first[N] = Mid;
        first[O] = C[O];
        first[P] = C[P];
        second[a] = X2;
        second[N] = C[N];
        second[O] = C[O];
        second[P] = Mid;
        integrate(first, s);
        integrate(second, s);
        return;
    }
    if (nA == 2) {
        int F = -1;
        for (int k = 0; k < 4; ++k)
            if (above(C[k]) && above(C[at(k + 1)])) F = k;
        if (F < 0) return;  // two opposite corners above: the panel adds nothing
        const int S = at(F + 1);
        const C3 nf = to_plane(C[F], C[at(F - 1)]), ns = to_plane(C[S], C[at(S + 1)]);
        C[F] = nf;
        C[S] = ns;
    } else if (nA == 3) {
        int b = 0;
        for (int k = 0; k < 4; ++k)
            if (C[k][2] < 0.0) b = k;
        const C3 p1 = to_plane(C[at(b + 1)], C[b]), p3 = to_plane(C[at(b + 3)], C[b]);
        C[at(b + 1)] = p1;
        C[at(b + 3)] = p3;
        C[at(b + 2)] = midpoint(p1, p3);
    }
    integrate(C, s);
}

}  // namespace

void SurfVolumeZ(int nx, int ny, std::span<const double> P, double Z0, double& V, V3o M) {
    Sums s;
    const auto corner = [&](int i, int j) -> C3 {
        const std::size_t p = static_cast<std::size_t>(j - 1) * nx + (i - 1);
        return {P[3 * p], P[3 * p + 1], P[3 * p + 2] - Z0};
    };
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i) panel_volume({corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)}, s);
    V = s.V;
    if (s.V != 0.0) {
        M[0] = s.Mx;
        M[1] = s.My;
        M[2] = (s.Mz / s.V + Z0) * s.V;
    } else {
        std::fill(M.begin(), M.end(), 0.0);
    }
}

namespace {

constexpr int MAXSRF = 100;     // surfaces of one geometry file
constexpr int MAXPT = 100000;   // points of one surface

[[noreturn]] void stop(std::string_view text) { core::STOPRUN(1, text); }

// Closes the geometry file before the stop.
[[noreturn]] void stop_closing(int unit, std::string_view text) {
    core::close(unit);
    core::FREEUNIT(unit);
    stop(text);
}

}  // namespace

void VOLUME() {
    core::write_line(6, "");
    core::write_line(6, " Enter the name of a geometry file to read:");
    std::string name;
    if (core::read_line(5, name) != core::IO_OK) stop("Program VOLUME aborted...");
    const auto b = name.find_first_not_of(' ');
    name = b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(' ') - b + 1);
    int unit = 0;
    core::GETUNIT(unit);
    if (name.empty() || core::open(unit, {name, core::FileStatus::Old, core::FileForm::Formatted,
                                          core::FilePosition::AsIs, core::FileAction::Read}) != core::IO_OK) {
        core::FREEUNIT(unit);
        stop("ERROR opening geometry file...");
    }
    core::set_finite_reals(unit);
    int nSurf = 0;
    const int st = core::read(unit, nSurf);
    core::write(6, "(a,i5,a)", " File contains", nSurf, " surface(s):");
    core::write_line(6, " Surf   nx    ny     nz  npts");
    if (st != core::IO_OK) stop_closing(unit, "ERROR reading geometry file...");
    if (nSurf > MAXSRF) stop_closing(unit, "Parameter MAXSRF exceeded...");
    if (nSurf < 0) stop_closing(unit, "ERR??? - negative number of surfaces in geometry file");
    const int n = std::max(nSurf, 0);
    std::vector<int> nx(n), ny(n), nz(n);
    core::Refs dims;
    for (int s = 0; s < n; ++s) {
        dims.add(nx[s]);
        dims.add(ny[s]);
        dims.add(nz[s]);
    }
    if (n > 0 && core::read_list(unit, dims) != core::IO_OK) stop_closing(unit, "ERROR reading geometry file...");
    core::write_line(6, "");
    core::write_line(6, " Enter the Z-value up to which to integerate:");
    double Z0 = 0.0;
    if (core::read(5, Z0) != core::IO_OK || !std::isfinite(Z0)) stop_closing(unit, "Program VOLUME aborted...");
    double V = 0.0, Sx = 0.0, Sy = 0.0, Sz = 0.0;
    std::vector<double> xs, ys, zs, P;
    for (int s = 0; s < n; ++s) {
        // The point count in 64 bits: dimensions from the file may be anything.
        const long long npts = static_cast<long long>(nx[s]) * ny[s] * nz[s];
        const long long nxy = static_cast<long long>(nx[s]) * ny[s];
        core::write(6, "(4i5,i7)", s + 1, nx[s], ny[s], nz[s], npts);
        if (nz[s] != 1) stop_closing(unit, "ERROR - surfaces should have nz=1!");
        if (nxy > MAXPT) stop_closing(unit, "ERROR - Parameter MAXPT exceeded");
        // A grid needs a point in each direction; a negative size would read no point and add nothing.
        if (nx[s] < 1 || ny[s] < 1) stop_closing(unit, "ERR??? - surfaces need nx and ny of at least 1");
        const std::size_t m = nxy > 0 ? static_cast<std::size_t>(nxy) : 0;
        xs.assign(m, 0.0);
        ys.assign(m, 0.0);
        zs.assign(m, 0.0);
        if (m > 0 && core::read(unit, std::span<double>(xs), std::span<double>(ys), std::span<double>(zs)) != core::IO_OK)
            stop_closing(unit, "ERROR - reading MAXPT exceeded");
        P.assign(3 * m, 0.0);
        for (std::size_t k = 0; k < m; ++k) {
            P[3 * k] = xs[k];
            P[3 * k + 1] = ys[k];
            P[3 * k + 2] = zs[k];
        }
        double dvol = 0.0;
        std::array<double, 3> M{};
        if (nx[s] >= 1 && ny[s] >= 1) SurfVolumeZ(nx[s], ny[s], P, Z0, dvol, M);
        core::write(6, "(a,g14.6)", " dvol=", dvol);
        V += dvol;
        Sx += M[0];
        Sy += M[1];
        Sz += M[2];
        // Coordinates near the reals' limit overflow the products: no volume is better than NaN.
        if (!std::isfinite(V) || !std::isfinite(Sx) || !std::isfinite(Sy) || !std::isfinite(Sz))
            stop_closing(unit, "ERR??? - volume of the surfaces is past the range of real numbers");
    }
    core::close(unit);
    core::FREEUNIT(unit);
    core::write(6, "(a,g14.6)", " Volume=", V);
    if (V != 0.0) {
        core::write(6, "(a,g14.6)", " X-cent=", Sx / V);
        core::write(6, "(a,g14.6)", " Y-cent=", Sy / V);
        core::write(6, "(a,g14.6)", " Z-cent=", Sz / V);
    }
}

}  // namespace zeview::math
