// rotm6.cpp: rotation matrices of motion records and the Euler-angle rate matrices.
#include <cmath>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/rotations.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {


// Element (i, j), counted from 1, of a 3 x 3 matrix stored by columns.
inline float& el_rotm6(std::span<float> m, int i, int j) { return m[(j - 1) * 3 + (i - 1)]; }

// Body-to-earth matrix R = Rz(psi) Ry(theta) Rx(phi).
void body_to_earth(float phi, float theta, float psi, std::span<float> r) {
    const float cf = std::cos(phi), sf = std::sin(phi);
    const float ct = std::cos(theta), st = std::sin(theta);
    const float cp = std::cos(psi), sp = std::sin(psi);
    // Column 1 is the body x axis in earth axes. With phi = theta = 0 and psi = pi/2 it is (0, 1,
    // 0).
    el_rotm6(r, 1, 1) = ct * cp;
    el_rotm6(r, 2, 1) = ct * sp;
    el_rotm6(r, 3, 1) = -st;
    el_rotm6(r, 1, 2) = sf * st * cp - cf * sp;
    el_rotm6(r, 2, 2) = cf * cp + sf * st * sp;
    el_rotm6(r, 3, 2) = sf * ct;
    el_rotm6(r, 1, 3) = cf * st * cp + sf * sp;
    el_rotm6(r, 2, 3) = cf * st * sp - sf * cp;
    el_rotm6(r, 3, 3) = cf * ct;
}

// Yaw matrix Y = Rz(psi).
void yaw_matrix(float psi, std::span<float> y) {
    const float cp = std::cos(psi), sp = std::sin(psi);
    el_rotm6(y, 1, 1) = cp;
    el_rotm6(y, 2, 1) = sp;
    el_rotm6(y, 3, 1) = 0.0f;
    el_rotm6(y, 1, 2) = -sp;
    el_rotm6(y, 2, 2) = cp;
    el_rotm6(y, 3, 2) = 0.0f;
    el_rotm6(y, 1, 3) = 0.0f;
    el_rotm6(y, 2, 3) = 0.0f;
    el_rotm6(y, 3, 3) = 1.0f;
}

void transpose3(std::span<const float> a, std::span<float> at) {
    for (int i = 0; i < 3; ++i) {
        // With storage by columns, reading a at (i, j) into at at (j, i) transposes; a and at must
        // be different arrays.
        for (int j = 0; j < 3; ++j) at[i * 3 + j] = a[j * 3 + i];
    }
}

// W from phi and theta; false (W untouched) when cos theta is exactly 0.
bool euler_rate_matrix(float phi, float theta, std::span<float> w) {
    const float ct = std::cos(theta);
    // Only an exact zero is refused; the caller decides whether to warn.
    if (ct == 0.0f) return false;
    const float st = std::sin(theta), cf = std::cos(phi), sf = std::sin(phi);
    el_rotm6(w, 1, 1) = 1.0f;
    el_rotm6(w, 2, 1) = 0.0f;
    el_rotm6(w, 3, 1) = 0.0f;
    el_rotm6(w, 1, 2) = sf * st / ct;
    el_rotm6(w, 2, 2) = cf;
    el_rotm6(w, 3, 2) = sf / ct;
    el_rotm6(w, 1, 3) = cf * st / ct;
    el_rotm6(w, 2, 3) = -sf;
    el_rotm6(w, 3, 3) = cf / ct;
    return true;
}

}  // namespace

void ROTM6(std::span<const float> x, std::span<float> r, std::span<float> rt, std::span<float> rp,
           std::span<float> rpt, std::span<float> ry, std::span<float> ryt) {
    need(x, 6, "ROTM6");
    // All six outputs need nine floats each before anything is written.
    for (auto m : {r, rt, rp, rpt, ry, ryt}) need(m, 9, "ROTM6");
    body_to_earth(x[3], x[4], x[5], r);
    transpose3(r, rt);
    // Pt = Ry(theta) Rx(phi) is R with yaw zero.
    float pt[9];
    // With yaw zero, body_to_earth yields Ry(theta) Rx(phi), which is P^T. Its transpose goes to
    // rp and a plain copy to rpt.
    body_to_earth(x[3], x[4], 0.0f, pt);
    transpose3(pt, rp);
    std::copy(pt, pt + 9, rpt.begin());
    yaw_matrix(x[5], ry);
    transpose3(ry, ryt);
}

void ROTM6T(std::span<const float> x, std::span<float> r, std::span<float> rt) {
    need(x, 6, "ROTM6T");
    need(r, 9, "ROTM6T");
    need(rt, 9, "ROTM6T");
    body_to_earth(x[3], x[4], x[5], r);
    transpose3(r, rt);
}

void ROTMNC(int n, std::span<const float> x, std::span<float> r, std::span<float> rt,
            std::span<float> q, std::span<float> qt, std::span<float> ry, std::span<float> ryt) {
    if (n < 1) return;
    need(x, 6LL * n, "ROTMNC");
    for (auto m : {r, rt, q, qt, ry, ryt}) need(m, 9LL * n, "ROTMNC");
    // psi1 is the yaw of the first record; every component's heading frame and yaw matrix use it.
    const float psi1 = x[5];
    for (int k = 0; k < n; ++k) {
        const auto xk = x.subspan(6 * static_cast<std::size_t>(k), 6);
        const auto part = [k](std::span<float> m) { return m.subspan(9 * static_cast<std::size_t>(k), 9); };
        body_to_earth(xk[3], xk[4], xk[5], part(r));
        transpose3(part(r), part(rt));
        // Taking away psi1 from the yaw gives the matrix from body k to the heading frame of
        // component 1; q is its transpose.
        body_to_earth(xk[3], xk[4], xk[5] - psi1, part(qt));
        transpose3(part(qt), part(q));
        // RY and RYT come out the same for every component, since they depend only on psi1.
        yaw_matrix(psi1, part(ry));
        transpose3(part(ry), part(ryt));
    }
}

// rt receives body-to-earth and r its transpose; both are written even when W is refused for
// gimbal lock.
int ROTMWT(std::span<float> r, std::span<float> rt, std::span<float> w, std::span<const float> ang) {
    need(ang, 3, "ROTMWT");
    need(r, 9, "ROTMWT");
    need(rt, 9, "ROTMWT");
    need(w, 9, "ROTMWT");
    body_to_earth(ang[0], ang[1], ang[2], rt);
    transpose3(rt, r);
    if (!euler_rate_matrix(ang[0], ang[1], w)) {
        write(6, "(a)", msg::GIMBAL_LOCK);
        return 1;
    }
    return 0;
}

int WDOT(std::span<const float> ang, std::span<const float> rate, std::span<float> wd) {
    need(ang, 2, "WDOT");
    need(rate, 2, "WDOT");
    need(wd, 9, "WDOT");
    const float phi = ang[0], theta = ang[1], fd = rate[0], td = rate[1];
    const float ct = std::cos(theta);
    if (ct == 0.0f) {
        write(6, "(2x,a)", msg::GIMBAL_LOCK);  // one blank more than the others
        return 1;
    }
    const float st = std::sin(theta), cf = std::cos(phi), sf = std::sin(phi);
    // The 1/ct^2 terms come from d(tan theta)/dtheta and d(1/cos theta)/dtheta. For example,
    // d/dt(sf st / ct) = cf st fd / ct + sf td / ct^2.
    const float ct2 = ct * ct;
    el_rotm6(wd, 1, 1) = 0.0f;
    el_rotm6(wd, 2, 1) = 0.0f;
    el_rotm6(wd, 3, 1) = 0.0f;
    el_rotm6(wd, 1, 2) = sf * td / ct2 + st * cf * fd / ct;
    el_rotm6(wd, 2, 2) = -sf * fd;
    el_rotm6(wd, 3, 2) = cf * fd / ct + sf * st * td / ct2;
    el_rotm6(wd, 1, 3) = cf * td / ct2 - st * sf * fd / ct;
    el_rotm6(wd, 2, 3) = -cf * fd;
    el_rotm6(wd, 3, 3) = cf * st * td / ct2 - sf * fd / ct;
    return 0;
}

// The columns are the axes of the three angle rates in earth axes: column 1 is R's first column
// (the roll axis), column 2 is the pitch axis after yaw, and column 3 is the vertical. phi is not
// used.
void EULRTM(std::span<float> m, std::span<const float> ang) {
    need(m, 9, "EULRTM");
    need(ang, 3, "EULRTM");
    const float ct = std::cos(ang[1]), st = std::sin(ang[1]);
    const float cp = std::cos(ang[2]), sp = std::sin(ang[2]);
    el_rotm6(m, 1, 1) = ct * cp;
    el_rotm6(m, 2, 1) = ct * sp;
    el_rotm6(m, 3, 1) = -st;
    el_rotm6(m, 1, 2) = -sp;
    el_rotm6(m, 2, 2) = cp;
    el_rotm6(m, 3, 2) = 0.0f;
    el_rotm6(m, 1, 3) = 0.0f;
    el_rotm6(m, 2, 3) = 0.0f;
    el_rotm6(m, 3, 3) = 1.0f;
}

// Turns omega into body rates with R^T, then into Euler rates with the W kept in eulrat_data(). On
// gimbal lock that W keeps its last good value, all zeros before any good call, and the rates are
// still written.
int EULRAT(std::span<const float> ang, std::span<const float> omega, std::span<float> rate) {
    need(ang, 3, "EULRAT");
    need(omega, 3, "EULRAT");
    need(rate, 3, "EULRAT");
    float r[9], rt[9];
    body_to_earth(ang[0], ang[1], ang[2], r);
    transpose3(r, rt);
    EULRAT_DATA& d = eulrat_data();
    int status = 0;
    if (!euler_rate_matrix(ang[0], ang[1], d.w)) {
        write(6, "(a)", msg::GIMBAL_LOCK);
        status = 1;
    }
    float body[3];
    for (int i = 0; i < 3; ++i) {
        // rt is stored by columns, so rt[i + 3j] is element (i, j) and body = R^T * omega.
        body[i] = rt[i] * omega[0] + rt[3 + i] * omega[1] + rt[6 + i] * omega[2];
    }
    float out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = d.w[i] * body[0] + d.w[3 + i] * body[1] + d.w[6 + i] * body[2];
    }
    // The result is built in local arrays and copied last, so rate may share storage with ang or
    // omega.
    std::copy(out, out + 3, rate.begin());
    return status;
}

}  // namespace zeview::core
