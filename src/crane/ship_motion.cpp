// ship_motion.cpp: the ship's motion at any instant of a ship step, and the motion of a
// point it carries.
#include "crane/ship_motion.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/rotations.hpp"

namespace zeview::crane {

ShipPoint ShipInstant::carry(const std::array<float, 9>& p) const {
    ShipPoint o;
    o.r = mul(R, Vec3{p[0], p[1], p[2]});
    o.vr = mul(R, Vec3{p[3], p[4], p[5]});
    o.ar = mul(R, Vec3{p[6], p[7], p[8]});
    // The angular velocity and acceleration are the last three of `vel` and `acc`, in earth axes,
    // so they cross directly with the turned vectors.
    const Vec3 w{vel[3], vel[4], vel[5]}, al{acc[3], acc[4], acc[5]};
    const Vec3 wr = cross(w, o.r), wvr = cross(w, o.vr), wwr = cross(w, wr), alr = cross(al, o.r);
    for (std::size_t i = 0; i < 3; ++i) {
        o.pos[i] = pos[i] + o.r[i];
        o.vel[i] = vel[i] + o.vr[i] + wr[i];
        // The point's own velocity on the ship adds the 2 w×vr term, the ship's turn adds w×(w×r),
        // and its angular acceleration adds al×r.
        o.acc[i] = acc[i] + o.ar[i] + 2.0f * wvr[i] + wwr[i] + alr[i];
    }
    return o;
}

void ShipMotion::hold(std::span<const float> P, std::span<const float> V, std::span<const float> A) {
    moving_ = turning_ = false;
    x1_ = P[0];
    u1_ = V[0];
    // x stays out of the float position (`pos[0]` is 0) and is kept in double in `x1_`, so a
    // far-travelled ship keeps small offsets exact.
    held_.pos = {0.0f, P[1], P[2], P[3], P[4], P[5]};
    std::copy_n(V.begin(), 6, held_.vel.begin());
    std::copy_n(A.begin(), 6, held_.acc.begin());
    held_.x = x1_;
    core::ROTM6T(held_.pos, held_.R, held_.RT);
}

void ShipMotion::between(float h, std::span<const float> before, std::span<const float> P,
                         std::span<const float> V, std::span<const float> A) {
    // Holding first means every early return leaves this record in force, and `held_.R` serves
    // `at()` when the angles do not change.
    hold(P, V, A);
    const auto alike = [](const float* a, std::span<const float> b, std::size_t n) {
        return std::memcmp(a, b.data(), sizeof(float) * n) == 0;
    };
    // The bitwise comparison skips x (before[0]), so a ship at steady speed is held, not
    // interpolated; an h that is zero, negative or NaN also holds.
    if (!(h > 0.0f) || (alike(before.data() + 1, P.subspan(1), 5) && alike(before.data() + 6, V, 6) &&
                        alike(before.data() + 12, A, 6)))
        return;
    moving_ = true;
    // The cubic of tau (-h to 0) with value y0 and slope d0 at -h, y1 and d1 at 0.
    const double hd = h;
    // A Hermite cubic: y0=0, d0=0, y1=1, d1=0, h=1 gives c = 1, 0, -3, -2, which is 0 with slope 0
    // at tau=-1.
    const auto fit = [&](std::size_t i, double y0, double d0, double y1, double d1) {
        const double secant = (y1 - y0) / hd;
        c_[0][i] = static_cast<float>(y1);
        c_[1][i] = static_cast<float>(d1);
        c_[2][i] = static_cast<float>((d0 + 2.0 * d1 - 3.0 * secant) / hd);
        c_[3][i] = static_cast<float>((d0 + d1 - 2.0 * secant) / (hd * hd));
    };
    for (std::size_t i = 0; i < 6; ++i) fit(i, before[6 + i], before[12 + i], V[i], A[i]);
    // x from this record's: the difference of two far-out positions is all it needs.
    fit(6, static_cast<double>(before[0]) - P[0], before[6], 0.0, V[0]);
    for (std::size_t i = 1; i < 3; ++i) fit(6 + i, before[i], before[6 + i], P[i], V[i]);
    Vec3 rate0{}, rate1{};
    core::EULRAT(before.subspan(3, 3), before.subspan(9, 3), rate0);
    core::EULRAT(P.subspan(3, 3), V.subspan(3, 3), rate1);
    for (std::size_t i = 0; i < 3; ++i) fit(9 + i, before[3 + i], rate0[i], P[3 + i], rate1[i]);
    // Records too close in time for single precision to hold their cubics: this record's.
    for (const auto& row : c_)
        for (float c : row)
            if (!std::isfinite(c)) return hold(P, V, A);
    // The ship is turning if any angle cubic has a coefficient past the constant that is not zero.
    for (std::size_t i = 9; i < NCUBIC; ++i) turning_ = turning_ || c_[1][i] != 0.0f || c_[2][i] != 0.0f || c_[3][i] != 0.0f;
}

ShipInstant ShipMotion::at(float back) const {
    if (!moving_) {
        ShipInstant s = held_;
        s.x = x_at(back);
        return s;
    }
    ShipInstant s;
    const float tau = -back;
    std::array<float, NCUBIC> v{};
    // Horner's rule in tau.
    for (std::size_t i = 0; i < NCUBIC; ++i) v[i] = c_[0][i] + tau * (c_[1][i] + tau * (c_[2][i] + tau * c_[3][i]));
    for (std::size_t i = 0; i < 6; ++i) {
        s.vel[i] = v[i];
        // This is the tau derivative of the velocity cubic, so acceleration stays consistent with
        // velocity.
        s.acc[i] = c_[1][i] + tau * (2.0f * c_[2][i] + 3.0f * tau * c_[3][i]);
    }
    s.x = x1_ + v[6];
    for (std::size_t i = 1; i < 6; ++i) s.pos[i] = v[6 + i];
    s.pos[0] = 0.0f;
    if (turning_) {
        core::ROTM6T(s.pos, s.R, s.RT);
    } else {
        s.R = held_.R;
        s.RT = held_.RT;
    }
    return s;
}

double ShipMotion::x_at(float back) const {
    // A held ship moves x back along its x velocity, since `back` lies before the record.
    if (!moving_) return x1_ - static_cast<double>(back) * u1_;
    const float tau = -back;
    return x1_ + (c_[0][6] + tau * (c_[1][6] + tau * (c_[2][6] + tau * c_[3][6])));
}

}  // namespace zeview::crane
