// hulls.hpp: analytic hulls as station/waterline components for the panel generator tests,
// and the sums the tests compare with the analytic values.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen::hullgen {

// Adds a component of NST stations by NWL waterlines whose point (j, i) is F(j, i).
inline void add_component(ComponentWorkSet& w, int nst, int nwl, int kind,
                          const std::function<std::array<float, 3>(int, int)>& f) {
    const int c = ++w.ncmp;
    w.KSTA[c - 1] = nst;
    w.KWL[c - 1] = nwl;
    w.KCTYPE[c - 1] = kind;
    w.kcsrc[c - 1] = c;
    w.kcbody[c - 1] = 1;
    for (int j = 1; j <= nst; ++j) {
        for (int i = 1; i <= nwl; ++i) {
            const auto p = f(j, i);
            std::copy(p.begin(), p.end(), w.point(j, i, c));
        }
    }
}

// Box barge of length L, breadth B, draft T and freeboard F at (x0, y0), r panels per 0.1
// of length: the sides and bottom as one component, the two ends as components of their
// own; the normals point out of the hull and z = 0 is a waterline of every component.
inline void add_box(ComponentWorkSet& w, float L, float B, float T, float F, float y0, int r) {
    const float h = 0.1F / static_cast<float>(r);
    const int nt = static_cast<int>(std::lround(T / h)), nf = static_cast<int>(std::lround(F / h));
    const int nb = static_cast<int>(std::lround(B / h)), nl = static_cast<int>(std::lround(L / h));
    const auto zk = [&](int k) { return static_cast<float>(k) * h; };   // exact 0 at k = 0
    // Section path: down the side y = y0 - B/2, across the bottom, up the side y = y0 + B/2.
    const int nsec = (nf + nt) + nb + (nt + nf) + 1;
    auto section = [=](int i) -> std::array<float, 2> {
        const int k = i - 1;
        if (k <= nf + nt) return {y0 - 0.5F * B, zk(nf - k)};
        if (k <= nf + nt + nb) return {y0 - 0.5F * B + static_cast<float>(k - nf - nt) * h, zk(-nt)};
        return {y0 + 0.5F * B, zk(k - (nf + nt + nb) - nt)};
    };
    // When cut by components, the wet points of a section are spaced as the ends' points,
    // so that the side and the ends still meet side to side.
    add_component(w, nl + 1, nsec, 0, [=](int j, int i) {
        const auto s = section(i);
        return std::array<float, 3>{-0.5F * L + static_cast<float>(j - 1) * h, s[0], s[1]};
    });
    w.NEWWL[static_cast<std::size_t>(w.ncmp - 1)] = 2 * nt + nb + 1;
    w.KSPWL[static_cast<std::size_t>(w.ncmp - 1)] = 1;
    // Forward end: stations up in z, waterlines across in y.
    add_component(w, nt + nf + 1, nb + 1, 0, [=](int j, int i) {
        return std::array<float, 3>{0.5F * L, y0 - 0.5F * B + static_cast<float>(i - 1) * h, zk(j - 1 - nt)};
    });
    // Aft end: stations across in y, waterlines up in z.
    add_component(w, nb + 1, nt + nf + 1, 0, [=](int j, int i) {
        return std::array<float, 3>{-0.5F * L, y0 - 0.5F * B + static_cast<float>(j - 1) * h, zk(i - 1 - nt)};
    });
    w.NEWWL[static_cast<std::size_t>(w.ncmp - 1)] = nt + 1;
    w.KSPWL[static_cast<std::size_t>(w.ncmp - 1)] = 1;
}

// Sphere of radius R centred at z = DZ from latitude +45 degrees down to the south pole; n
// intervals around, the equator a waterline (exactly at z = 0 when DZ is 0).
inline void add_sphere(ComponentWorkSet& w, float R, int n, float dz = 0.0F) {
    const int nlat = n / 4;   // intervals of latitude from the equator to the pole
    const int nup = n / 8;    // and above it
    add_component(w, n + 1, nup + nlat + 1, 0, [=](int j, int i) {
        const double phi = 2.0 * std::numbers::pi * (j - 1) / n;
        const int k = nup - (i - 1);   // latitude steps above the equator
        const double th = 0.5 * std::numbers::pi * k / nlat;
        const float z = k == 0 ? dz : static_cast<float>(R * std::sin(th) + dz);
        return std::array<float, 3>{static_cast<float>(R * std::cos(th) * std::cos(phi)),
                                    static_cast<float>(R * std::cos(th) * std::sin(phi)), z};
    });
}

// Vertical cylinder of radius R, draft T, freeboard F; n intervals around, m in height.
inline void add_cylinder(ComponentWorkSet& w, float R, float T, float F, int n, int m) {
    const float h = T / static_cast<float>(m);
    const int nf = static_cast<int>(std::lround(F / h));
    auto ring = [=](int j) {
        const double phi = 2.0 * std::numbers::pi * (j - 1) / n;
        return std::array<double, 2>{R * std::cos(phi), R * std::sin(phi)};
    };
    add_component(w, n + 1, nf + m + 1, 0, [=](int j, int i) {
        const auto p = ring(j);
        return std::array<float, 3>{static_cast<float>(p[0]), static_cast<float>(p[1]),
                                    static_cast<float>(nf - (i - 1)) * h};
    });
    add_component(w, n + 1, m + 1, 0, [=](int j, int i) {   // the bottom, rim to centre
        const auto p = ring(j);
        const double s = 1.0 - static_cast<double>(i - 1) / m;
        return std::array<float, 3>{static_cast<float>(s * p[0]), static_cast<float>(s * p[1]), -T};
    });
}

// Parabolic hull y = +-(B/2)(1 - (2x/L)^2)(1 - (z/T)^2), z from 0.2 T down to the keel -T;
// two components, starboard (y > 0) and port.
inline void add_parabolic(ComponentWorkSet& w, float L, float B, float T, int n, int m) {
    const int mup = m / 5;
    for (const float side : {1.0F, -1.0F}) {
        add_component(w, n + 1, mup + m + 1, 0, [=](int j, int i) {
            const int jj = side > 0.0F ? n + 2 - j : j;   // both run so that the normal points out
            const double x = -0.5 * L + L * (jj - 1) / n;
            const int k = mup - (i - 1);
            const double z = k == 0 ? 0.0 : T * static_cast<double>(k) / m;
            const double y = side * 0.5 * B * (1.0 - std::pow(2.0 * x / L, 2)) * (1.0 - std::pow(z / T, 2));
            return std::array<float, 3>{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        });
    }
}

// Sums over the body panels 1..nbp: area, volume from sum n_z z A, the largest corner z.
struct BodySums {
    double area = 0.0, volume = 0.0, zmax = -1e30;
};
inline BodySums body_sums(const PanelArrays& pa, int nbp) {
    BodySums s;
    for (int p = 1; p <= nbp; ++p) {
        const auto q = static_cast<std::size_t>(p - 1);
        s.area += pa.area[q];
        s.volume += static_cast<double>(pa.normal(p)[2]) * pa.rcl[3 * q + 2] * pa.area[q];
        for (int k = 0; k < 4; ++k) s.zmax = std::max(s.zmax, static_cast<double>(pa.corners(p)[3 * k + 2]));
    }
    return s;
}

// A regular wave along the earth's x axis, eta = A cos(k X + phase - w t), as the panel
// model hands it to the incident-wave evaluation.
struct RegularWave {
    std::vector<float> freq, phase, amp, sinh{0.0F}, cosh{1.0F}, k;
    RegularWave(float a, float wavenumber, float w, float ph) : freq{w}, phase{ph}, amp{a}, k{wavenumber} {}
    StepWave wave() const {
        StepWave s;
        s.field.ISEA = 1;
        s.field.NWAVE = 1;
        s.field.FREQW = freq;
        s.field.PHASEW = phase;
        s.field.AMPW = amp;
        s.field.SINHEADW = sinh;
        s.field.COSHEADW = cosh;
        s.field.WAVNUMW = k;
        return s;
    }
};

}  // namespace zeview::panelgen::hullgen
