// eulerparams.cpp: Euler parameters (unit quaternions) of a rigid body.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/messages.hpp"
#include "core/rotations.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {
// 3×3 matrices are column-major with 1-based indices: (i, j) lies at (j-1)*3 + (i-1), so (2,1) is
// m[1] and (1,2) is m[3].
inline float& el(std::span<float> m, int i, int j) { return m[(j - 1) * 3 + (i - 1)]; }
inline float elc(std::span<const float> m, int i, int j) { return m[(j - 1) * 3 + (i - 1)]; }
}  // namespace

// The vector part e1..e3 is in e[0..2] and the scalar e0 in e[3]. The matrix is a rotation only
// for a unit set; EULPNORM makes one.
void EULPMAT(std::span<float> r, std::span<const float> e) {
    need(r, 9, "EULPMAT");
    need(e, 4, "EULPMAT");
    const float e1 = e[0], e2 = e[1], e3 = e[2], e0 = e[3];
    el(r, 1, 1) = 1.0f - 2.0f * (e2 * e2 + e3 * e3);
    el(r, 1, 2) = 2.0f * (e1 * e2 - e0 * e3);
    el(r, 1, 3) = 2.0f * (e1 * e3 + e0 * e2);
    el(r, 2, 1) = 2.0f * (e1 * e2 + e0 * e3);
    el(r, 2, 2) = 1.0f - 2.0f * (e1 * e1 + e3 * e3);
    el(r, 2, 3) = 2.0f * (e2 * e3 - e0 * e1);
    el(r, 3, 1) = 2.0f * (e1 * e3 - e0 * e2);
    el(r, 3, 2) = 2.0f * (e2 * e3 + e0 * e1);
    el(r, 3, 3) = 1.0f - 2.0f * (e1 * e1 + e2 * e2);
}

void EULPRATE(std::span<float> g, std::span<const float> e) {
    need(g, 12, "EULPRATE");
    need(e, 4, "EULPRATE");
    const float h1 = 0.5f * e[0], h2 = 0.5f * e[1], h3 = 0.5f * e[2], h0 = 0.5f * e[3];
    // Column-major 4 rows by 3 columns, with rows in the order e1, e2, e3, e0, and every entry
    // half of one parameter.
    const float cols[12] = {h0, h3, -h2, -h1,    // column 1
                            -h3, h0, h1, -h2,    // column 2
                            h2, -h1, h0, -h3};   // column 3
    std::copy(cols, cols + 12, g.begin());
}

int EULPNORM(std::span<float> e) {
    need(e, 4, "EULPNORM");
    // The squares are summed in double before the float square root.
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) sum += static_cast<double>(e[k]) * e[k];
    const float s = static_cast<float>(std::sqrt(sum));
    // The negated test also catches a NaN sum. The set is then left unchanged, and 1 reports the
    // failure.
    if (!(s > 1e-8f)) {
        write_list(6, msg::WARN_EULER_NORM);
        return 1;
    }
    for (int k = 0; k < 4; ++k) e[k] /= s;
    return 0;
}

void ANGEULP(std::span<const float> ang, std::span<float> e) {
    need(ang, 3, "ANGEULP");
    need(e, 4, "ANGEULP");
    // Zero translation in the first three slots leaves ROTM6T only the rotation from the angles.
    const float x[6] = {0.0f, 0.0f, 0.0f, ang[0], ang[1], ang[2]};
    float rm[9], rt[9];
    ROTM6T(x, rm, rt);
    const std::span<const float> r(rm);
    const float r11 = elc(r, 1, 1), r22 = elc(r, 2, 2), r33 = elc(r, 3, 3);
    const float tr = r11 + r22 + r33;
    // The largest of the diagonal and the trace is chosen so that f stays large. In case 1, 1 +
    // 2·r11 − tr is 4·e1², and in case 4 it is 1 + tr = 4·e0².
    const float m = std::max({r11, r22, r33, tr});
    // The later candidate wins a near tie: T over R33 over R22 over R11.
    int kase = 4;
    if (std::abs(m - r11) <= 1e-8f) kase = 1;
    if (std::abs(m - r22) <= 1e-8f) kase = 2;
    if (std::abs(m - r33) <= 1e-8f) kase = 3;
    if (std::abs(m - tr) <= 1e-8f) kase = 4;
    // Identity: r11 = r22 = r33 = 1, tr = 3, m = 3, case 4, f = 2, q = (0, 0, 0, 2), e = (0, 0, 0,
    // 1).
    const float f = std::sqrt(1.0f + 2.0f * m - tr);  // 2 |largest component| >= 1
    const float s21 = elc(r, 2, 1) + elc(r, 1, 2), d21 = elc(r, 2, 1) - elc(r, 1, 2);
    const float s13 = elc(r, 1, 3) + elc(r, 3, 1), d13 = elc(r, 1, 3) - elc(r, 3, 1);
    const float s32 = elc(r, 3, 2) + elc(r, 2, 3), d32 = elc(r, 3, 2) - elc(r, 2, 3);
    float q[4];
    switch (kase) {
        case 1: q[0] = f; q[1] = s21 / f; q[2] = s13 / f; q[3] = d32 / f; break;
        case 2: q[0] = s21 / f; q[1] = f; q[2] = s32 / f; q[3] = d13 / f; break;
        case 3: q[0] = s13 / f; q[1] = s32 / f; q[2] = f; q[3] = d21 / f; break;
        default: q[0] = d32 / f; q[1] = d13 / f; q[2] = d21 / f; q[3] = f; break;
    }
    // Halving removes the factor of 2 in f, so the chosen component is |e_k| and the others follow
    // from the matching sums or differences.
    for (int k = 0; k < 4; ++k) e[k] = 0.5f * q[k];
}

void EULPANG(std::span<float> ang, std::span<const float> e) {
    need(ang, 3, "EULPANG");
    float rm[9];
    EULPMAT(rm, e);
    const std::span<const float> r(rm);
    // A set that is not of unit length can push R31 past 1: keep asin in its domain.
    const float r31 = std::clamp(elc(r, 3, 1), -1.0f, 1.0f);
    // The three angles come back out of the matrix built from e; ang[1] uses the clamped R31.
    ang[0] = std::atan2(elc(r, 3, 2), elc(r, 3, 3));
    ang[1] = -std::asin(r31);
    ang[2] = std::atan2(elc(r, 2, 1), elc(r, 1, 1));
}

}  // namespace zeview::core
