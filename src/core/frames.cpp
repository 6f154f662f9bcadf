// frames.cpp: rotation about an axis, normalisation, coordinate frames, point
// transformations, moments, body-point kinematics and the reference position.
#include <cmath>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/rotations.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {
// 3 x 3 matrix (by columns) times a 3-vector.
inline void mul3(std::span<const float> m, const float v[3], float out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[i] * v[0] + m[3 + i] * v[1] + m[6 + i] * v[2];
}
inline void cross3(const float a[3], const float b[3], float c[3]) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}
// Length of a 3-vector, in double so that tiny vectors do not underflow to zero.
inline double length3(std::span<const float> v) {
    const double x = v[0], y = v[1], z = v[2];
    return std::sqrt(x * x + y * y + z * z);
}
}  // namespace

// Rotates v by angle (radians, as std::cos and std::sin take it) about the axis by splitting v
// into p along the unit axis n and r across it, then turning r in the plane of r and n × r: out =
// p + r cos + (n × r) sin. For axis (0,0,2), v (1,0,0) and angle pi/2: n = (0,0,1), p = 0, r =
// (1,0,0), n × r = (0,1,0), so out is about (0,1,0).
int ROTAXV(std::span<const float> axis, std::span<const float> v, std::span<float> out, float angle) {
    need(axis, 3, "ROTAXV");
    need(v, 3, "ROTAXV");
    need(out, 3, "ROTAXV");
    const double len = length3(axis);
    // Only an exactly zero length is refused, returning 1 with out unwritten; a tiny nonzero axis
    // is still divided through.
    if (len == 0.0) return 1;
    const float n[3] = {static_cast<float>(axis[0] / len), static_cast<float>(axis[1] / len),
                        static_cast<float>(axis[2] / len)};
    const float vn = v[0] * n[0] + v[1] * n[1] + v[2] * n[2];
    const float p[3] = {vn * n[0], vn * n[1], vn * n[2]};  // part along the axis
    const float r[3] = {v[0] - p[0], v[1] - p[1], v[2] - p[2]};
    float w[3];
    cross3(n, r, w);
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 3; ++i) out[i] = p[i] + r[i] * c + w[i] * s;
    return 0;
}

int NORM(std::span<const float> v, std::span<float> u) {
    need(v, 3, "NORM");
    need(u, 3, "NORM");
    const double len = length3(v);
    // Written as a negated test so that a NaN length also takes the error path; u is left
    // unwritten and 1 is returned.
    if (!(len > 1e-20)) {
        write(6, msg::LOGIC_NORM);
        return 1;
    }
    // v is read into locals before u is written, so u and v may be the same array.
    const float x = v[0], y = v[1], z = v[2];
    u[0] = static_cast<float>(x / len);
    u[1] = static_cast<float>(y / len);
    u[2] = static_cast<float>(z / len);
    return 0;
}

// Builds R = ROTM6T of the angles ang / f, then negt = -t and org = R p + t; f equal to zero
// returns 1 before any output is written.
int SETXFM(std::span<const float> p, std::span<const float> t, std::span<const float> ang, float f,
           std::span<float> negt, std::span<float> r, std::span<float> org) {
    need(p, 3, "SETXFM");
    need(t, 3, "SETXFM");
    need(ang, 3, "SETXFM");
    need(negt, 3, "SETXFM");
    need(r, 9, "SETXFM");
    need(org, 3, "SETXFM");
    if (f == 0.0f) return 1;
    // ROTM6T reads its angles from positions 3 to 5 of a 6-vector, as PTHRP also uses it, so the
    // first three are zero.
    const float x[6] = {0.0f, 0.0f, 0.0f, ang[0] / f, ang[1] / f, ang[2] / f};
    const float pv[3] = {p[0], p[1], p[2]};
    const float tv[3] = {t[0], t[1], t[2]};
    float rt[9];
    ROTM6T(x, r, rt);
    float rp[3];
    mul3(r, pv, rp);
    for (int i = 0; i < 3; ++i) {
        negt[i] = -tv[i];
        org[i] = rp[i] + tv[i];
    }
    return 0;
}

// For each of the n points stored as consecutive triples in p: y_i = t + R (p_i - c). With n < 1
// it returns before any length check.
void XFMPTS(int n, std::span<const float> p, std::span<const float> c, std::span<const float> t,
            std::span<const float> r, std::span<float> y) {
    if (n < 1) return;
    // The product is taken in long long so that 3 n cannot overflow int.
    need(p, 3LL * n, "XFMPTS");
    need(y, 3LL * n, "XFMPTS");
    need(c, 3, "XFMPTS");
    need(t, 3, "XFMPTS");
    need(r, 9, "XFMPTS");
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const float d[3] = {p[3 * i] - c[0], p[3 * i + 1] - c[1], p[3 * i + 2] - c[2]};
        float rd[3];
        mul3(r, d, rd);
        for (int k = 0; k < 3; ++k) y[3 * i + k] = t[k] + rd[k];
    }
}

// Rotates p about c by roll and pitch only, then places the result over (c_x, c_y, x[2]), so the
// vertical coordinate of the base comes from x rather than from c.
void PTHRP(std::span<const float> p, std::span<const float> x, std::span<const float> c,
           std::span<float> out) {
    need(p, 3, "PTHRP");
    need(x, 6, "PTHRP");
    need(c, 3, "PTHRP");
    need(out, 3, "PTHRP");
    // Ry(theta) Rx(phi) is the body-to-earth matrix with the yaw left out.
    const float xrp[6] = {0.0f, 0.0f, 0.0f, x[3], x[4], 0.0f};
    float m[9], mt[9];
    ROTM6T(xrp, m, mt);
    const float d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    const float base[3] = {c[0], c[1], x[2]};
    float md[3];
    mul3(m, d, md);
    for (int i = 0; i < 3; ++i) out[i] = md[i] + base[i];
}

// fm holds a force F and a moment M0; out keeps F and moves the moment to c by adding (p - c) × F
// to M0.
void ADDMOM(std::span<const float> p, std::span<const float> fm, std::span<const float> c,
            std::span<float> out) {
    need(p, 3, "ADDMOM");
    need(fm, 6, "ADDMOM");
    need(c, 3, "ADDMOM");
    need(out, 6, "ADDMOM");
    const float f[3] = {fm[0], fm[1], fm[2]};
    const float d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    float m[3];
    cross3(d, f, m);
    const float m0[3] = {fm[3], fm[4], fm[5]};
    for (int i = 0; i < 3; ++i) {
        out[i] = f[i];
        out[3 + i] = m0[i] + m[i];
    }
}

// Point of a rigid body at offset r, given linear and angular parts in v and a: vp = v0 + w × r,
// ap = a0 + alpha × r + w × (w × r).
void PTVELAC(std::span<const float> a, std::span<const float> v, std::span<const float> r,
             std::span<float> vp, std::span<float> ap) {
    need(a, 6, "PTVELAC");
    need(v, 6, "PTVELAC");
    need(r, 3, "PTVELAC");
    need(vp, 3, "PTVELAC");
    need(ap, 3, "PTVELAC");
    const float w[3] = {v[3], v[4], v[5]};
    const float alpha[3] = {a[3], a[4], a[5]};
    const float rr[3] = {r[0], r[1], r[2]};
    float wr[3], ar[3], wwr[3];
    cross3(w, rr, wr);
    cross3(alpha, rr, ar);
    cross3(w, wr, wwr);
    const float v0[3] = {v[0], v[1], v[2]};
    const float a0[3] = {a[0], a[1], a[2]};
    for (int i = 0; i < 3; ++i) {
        vp[i] = v0[i] + wr[i];
        ap[i] = a0[i] + ar[i] + wwr[i];
    }
}

// The velocity half of PTVELAC, with the same formula vp = v0 + w × r.
void PTVEL(std::span<const float> v, std::span<const float> r, std::span<float> vp) {
    need(v, 6, "PTVEL");
    need(r, 3, "PTVEL");
    need(vp, 3, "PTVEL");
    const float w[3] = {v[3], v[4], v[5]};
    const float rr[3] = {r[0], r[1], r[2]};
    float wr[3];
    cross3(w, rr, wr);
    const float v0[3] = {v[0], v[1], v[2]};
    for (int i = 0; i < 3; ++i) vp[i] = v0[i] + wr[i];
}

// Mode 0 moves x from p0[0] at speed u over (n - 1) dt, keeps y = p0[1], takes the height from
// z[2] and zeroes the three angles. For example p0 = (10, 5), u = 2, dt = 0.1, n = 11 gives x =
// 12. Mode 1 writes only the height and out[3], out[4]; other modes write nothing.
void REFPOS(int mode, std::span<const float> p0, float u, std::span<const float> z, float dt, int n,
            std::span<float> out) {
    if (mode == 0) {
        need(p0, 2, "REFPOS");
        need(z, 3, "REFPOS");
        need(out, 6, "REFPOS");
        const float t = static_cast<float>(n - 1) * dt;
        const float x = p0[0] + u * t, y = p0[1], h = z[2];
        out[0] = x;
        out[1] = y;
        out[2] = h;
        out[3] = 0.0f;
        out[4] = 0.0f;
        out[5] = 0.0f;
    } else if (mode == 1) {
        need(z, 3, "REFPOS");
        need(out, 6, "REFPOS");
        out[2] = z[2];
        out[3] = 0.0f;
        out[4] = 0.0f;
    }
}

float WRAP360(float a) {
    // The bound also keeps the loops below short, since at huge magnitudes adding 360 would no
    // longer change a float.
    if (!(a > -1e6f && a < 1e6f)) return a;  // unset or huge values, NaN too
    while (a < 0.0f) a += 360.0f;
    while (a > 360.0f) a -= 360.0f;
    return a;
}

// Shifts a by whole periods until it lies within [lo, hi]. With lo = -180, hi = 180 and period
// 360, 270 becomes -90. A non-positive period or the step cap leaves a outside; the message is
// then written and the given value returned.
float WRAPANG(float a, float lo, float hi, float period) {
    if (!(a > -1e6f && a < 1e6f)) return a;
    // The cap bounds the loop when the period is tiny next to the distance to travel.
    constexpr long kMaxSteps = 1000000;  // far more than any sensible period needs
    const float given = a;
    long steps = 0;
    if (a < lo) {
        while (a < lo && steps < kMaxSteps && period > 0.0f) {
            a += period;
            ++steps;
        }
        if (a < lo) {
            write(6, msg::ERR_WRAPANG);
            return given;
        }
    } else if (a > hi) {
        while (a > hi && steps < kMaxSteps && period > 0.0f) {
            a -= period;
            ++steps;
        }
        if (a > hi) {
            write(6, msg::ERR_WRAPANG);
            return given;
        }
    }
    return a;
}

}  // namespace zeview::core
