// gz_files.cpp: the records of the righting-arm files (curves, statistics, GM/volume and
// waterline headers) and the statistics of one curve.
#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "hull/gz.hpp"
#include "hull/messages.hpp"

namespace zeview::hull {

namespace {

// The zero of the straight line through (a1, g1) and (a2, g2), g1 and g2 of opposite signs.
float zero_between(float a1, float g1, float a2, float g2) {
    return a1 * (-g2) / (g1 - g2) + a2 * g1 / (g1 - g2);
}

}  // namespace

// Statistics of a curve (angles in degrees, arms as given):
//   current arm     the arm of the upright hull, P(1);
//   effective GM    (arm P(2) - arm N(2)) / ((angle P(2) - angle N(2)) pi / 180); with one
//                   side of a single entry, the slope between the entries 1 and 2 of the
//                   other; 0 when neither side has two;
//   largest arm     the first maximum of side 1, smallest arm the first minimum of side 2;
//   vanishing angle the first sign change after the upright entry, linear between the two
//                   entries (0 when the first heeled arm already has the other sign), the
//                   last angle when the arm keeps its sign.
GZStatistics GZCurveStatistics(std::span<const std::array<float, 2>> P, std::span<const std::array<float, 2>> N) {
    GZStatistics st;
    const std::size_t kP = P.size(), kN = N.size();
    if (kP == 0 || kN == 0) return st;
    constexpr float PI = 3.1415927F;
    st.current = P[0][1];
    // The slope between two entries; 0 when their angles are the same (a maximum angle of 0).
    auto slope = [](const std::array<float, 2>& p, const std::array<float, 2>& q) {
        const float da = (p[0] - q[0]) * PI / 180.0F;
        return da != 0.0F ? (p[1] - q[1]) / da : 0.0F;
    };
    if (kP >= 2 && kN >= 2) {
        st.gm = slope(P[1], N[1]);
    } else if (kP >= 2) {
        st.gm = slope(P[1], P[0]);
    } else if (kN >= 2) {
        st.gm = slope(N[1], N[0]);
    }
    st.max_arm = P[0][1];
    st.max_angle = P[0][0];
    for (std::size_t e = 1; e < kP; ++e) {
        if (P[e][1] > st.max_arm) {
            st.max_arm = P[e][1];
            st.max_angle = P[e][0];
        }
    }
    st.vanish_pos = P[kP - 1][0];
    for (std::size_t e = 1; e < kP; ++e) {
        if (P[e][1] < 0.0F && P[e - 1][1] >= 0.0F) {
            st.vanish_pos = e == 1 ? P[0][0] : zero_between(P[e - 1][0], P[e - 1][1], P[e][0], P[e][1]);
            break;
        }
    }
    st.min_arm = N[0][1];
    st.min_angle = N[0][0];
    for (std::size_t e = 1; e < kN; ++e) {
        if (N[e][1] < st.min_arm) {
            st.min_arm = N[e][1];
            st.min_angle = N[e][0];
        }
    }
    st.vanish_neg = N[kN - 1][0];
    for (std::size_t e = 1; e < kN; ++e) {
        if (N[e][1] > 0.0F && N[e - 1][1] <= 0.0F) {
            st.vanish_neg = e == 1 ? N[0][0] : zero_between(N[e - 1][0], N[e - 1][1], N[e][0], N[e][1]);
            break;
        }
    }
    return st;
}

void WriteGZHeader(int unit, int file) {
    switch (file) {
    case 1: core::write(unit, "(a)", msg::GZ_TITLE); break;
    case 2:
        core::write(unit, "(a)", msg::GZ_TITLE);
        core::write(unit, "(a)", std::string(msg::GZ_STATS_COLUMNS) + std::string(msg::GZ_STATS_COLUMNS2));
        break;
    case 3: core::write(unit, "(a)", msg::GZL_TITLE); break;
    case 4:
        core::write(unit, "(a)", msg::GZ_TITLE);
        core::write(unit, "(a)", std::string(msg::GZL_STATS_COLUMNS) + std::string(msg::GZL_STATS_COLUMNS2));
        break;
    case 5:
        core::write(unit, "(a)", msg::GZ_TITLE);
        core::write(unit, "(a)", std::string(msg::GM_COLUMNS) + std::string(msg::GM_COLUMNS2));
        break;
    case 6: core::write(unit, "(a)", msg::WL_TITLE); break;
    default: break;
    }
}

void WriteGZTimeStep(int unit, int, int k, float time, std::span<const float> position) {
    core::write(unit, msg::TIME_STEP_LINE, "Time Step", k, time, position.first(std::min<std::size_t>(6, position.size())));
}

void WriteGZForces(int unit, std::span<const float> load) {
    core::write(unit, msg::FORCE_LINE, "Force/Moment", load.first(std::min<std::size_t>(6, load.size())));
}

void WriteGZCurveBlock(int unit, int curve, const GZStatistics& st, std::span<const std::array<float, 2>> pos,
                       std::span<const std::array<float, 2>> neg) {
    const bool gz = curve == 1;
    core::write(unit, msg::ARM_LINE, gz ? "Current   GZ=" : "Current   GZL=", st.current);
    core::write(unit, msg::ARM_LINE, gz ? "Effective GM=" : "Effective GML=", st.gm);
    core::write(unit, msg::ARM_AT_LINE, gz ? "Maximum  GZ=" : "Maximum  GZL=", st.max_arm,
                gz ? " at heel=" : " at trim=", st.max_angle);
    core::write(unit, msg::ARM_AT_LINE, gz ? "Maximum  GZ=" : "Maximum  GZL=", st.min_arm,
                gz ? " at heel=" : " at trim=", st.min_angle);
    core::write(unit, msg::ANGLE_LINE, gz ? "Vanishing stability at +heel=" : "Vanishing stability at +trim=",
                st.vanish_pos);
    core::write(unit, msg::ANGLE_LINE, gz ? "Vanishing stability at -heel=" : "Vanishing stability at -trim=",
                st.vanish_neg);
    core::write(unit, "(a)", gz ? "Righting moment/arm curve" : "Pitch righting moment/arm curve");
    core::write(unit, "(a)", gz ? "Heel   Arm" : "Pitch  Arm");
    for (std::size_t e = neg.size(); e >= 2; --e) core::write(unit, msg::CURVE_LINE, neg[e - 1][0], neg[e - 1][1]);
    for (const auto& p : pos) core::write(unit, msg::CURVE_LINE, p[0], p[1]);
}

void WriteGZStatsLine(int unit, float time, const GZStatistics& st, float angle) {
    core::write(unit, msg::STATS_LINE, time, st.current, st.gm, st.max_arm, st.max_angle, st.min_arm, st.min_angle,
                st.vanish_pos, st.vanish_neg, angle);
}

void WriteGZVolumeLine(int unit, float time, float gm_vol, float gm_pres, float volume, float fz, float lcb, float vcb,
                       float wp_area) {
    core::write(unit, msg::VOLUME_LINE, time, gm_vol, gm_pres, volume, fz, lcb, vcb, wp_area);
}

}  // namespace zeview::hull
