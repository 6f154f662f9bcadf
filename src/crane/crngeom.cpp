// crngeom.cpp: the figures of the KIVO crane geometry file (CRNGEOM for one cable's crane,
// cable and hook; CRNGEOM_CARGO for the boat carried as cargo) and CRNCMD_LOOKUP, the
// command of a time-ordered table that applies at a time.
//
// Shapes are built in ship axes about the crane base b and turned to earth as R q + P:
//   e_S = (cos S, sin S, 0) along the slew, e_T = (-sin S, cos S, 0) across it; a boom-plane
//   point (a along the boom, p perpendicular) lies at r = a cos L - p sin L along e_S and
//   at height a sin L + p cos L above the base.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

namespace {

struct Row {
    float a, b, c;
    int code;
};

// The hook, in the frame (e1, v, u) at the attachment point, u up the cable.
constexpr std::array<Row, 36> kHook{{
    {0, 0, 1, 1},       {0, 0, 1, 4},       {0, 0, 1, 4},       {0, 0, 1, 4},        {0, 0, 1, 4},
    {0, 0, 1, 5},       {0.3f, 0, 0.8f, 4}, {0, 0.3f, 0.8f, 4}, {-0.3f, 0, 0.8f, 4}, {0, -0.3f, 0.8f, 4},
    {0.3f, 0, 0.8f, 5}, {0.3f, 0, 0.6f, 4}, {0, 0.3f, 0.6f, 4}, {-0.3f, 0, 0.6f, 4}, {0, -0.3f, 0.6f, 4},
    {0.3f, 0, 0.6f, 5}, {0.1f, 0, 0.4f, 4}, {0, 0.1f, 0.4f, 4}, {-0.1f, 0, 0.4f, 4}, {0, -0.1f, 0.4f, 4},
    {0.1f, 0, 0.4f, 5}, {0.23f, 0, 0.2f, 4}, {0.15f, 0.08f, 0.2f, 4}, {0.07f, 0, 0.2f, 4}, {0.15f, -0.08f, 0.2f, 4},
    {0.23f, 0, 0.2f, 5}, {0, 0, -0.08f, 4}, {0, 0.08f, 0, 4}, {0, 0, 0.08f, 4}, {0, -0.08f, 0, 4},
    {0, 0, -0.08f, 5}, {-0.18f, 0, 0.1f, 4}, {-0.15f, 0.03f, 0.1f, 4}, {-0.12f, 0, 0.1f, 4}, {-0.15f, -0.03f, 0.1f, 4},
    {-0.18f, 0, 0.1f, 6},
}};

// The lattice boom: (a along the boom as a fraction, t lateral, p perpendicular).
constexpr std::array<Row, 20> kLattice{{
    {0, 1, 0, 4},     {0, 0.6f, 0, 4},     {0, 0.6f, 1, 4},     {0, 1, 1, 4},   {0, 1, 0, 5},
    {1, 1, 0, 4},     {0.99f, 0.6f, 0, 4}, {0.99f, 0.6f, 1, 4}, {1, 1, 1, 4},   {1, 1, 0, 5},
    {1, -1, 0, 4},    {0.99f, -0.6f, 0, 4}, {0.99f, -0.6f, 1, 4}, {1, -1, 1, 4}, {1, -1, 0, 5},
    {0, -1, 0, 4},    {0, -0.6f, 0, 4},    {0, -0.6f, 1, 4},    {0, -1, 1, 4},  {0, -1, 0, 6},
}};

// The fixed A-frame: ten outlines of four corners (t0 lateral, t1 perpendicular, t2 along).
constexpr std::array<std::array<std::array<float, 3>, 4>, 10> kAFrame{{
    {{{-3.5f, 7.4512f, 0.8776f}, {-3.5f, 8.4471f, 0.9681f}, {-4.5f, 8.4471f, 0.9681f}, {-4.5f, 7.4512f, 0.8776f}}},
    {{{-3.5f, 6.7727f, 8.3469f}, {-3.5f, 7.7686f, 8.4373f}, {-4.5f, 7.7686f, 8.4373f}, {-4.5f, 6.7727f, 8.3469f}}},
    {{{-0.88f, -0.0167f, 16.4795f}, {-0.88f, 0.5944f, 16.9958f}, {-1.5f, 0.3363f, 17.3014f}, {-1.5f, -0.2748f, 16.7851f}}},
    {{{0.88f, -0.0167f, 16.4795f}, {0.88f, 0.5944f, 16.9958f}, {1.5f, 0.3363f, 17.3014f}, {1.5f, -0.2748f, 16.7851f}}},
    {{{3.5f, 6.7727f, 8.3469f}, {3.5f, 7.7686f, 8.4373f}, {4.5f, 7.7686f, 8.4373f}, {4.5f, 6.7727f, 8.3469f}}},
    {{{3.5f, 7.4512f, 0.8776f}, {3.5f, 8.4471f, 0.9681f}, {4.5f, 8.4471f, 0.9681f}, {4.5f, 7.4512f, 0.8776f}}},
    {{{2.5f, 0.3214f, -0.5231f}, {2.5f, -0.2549f, 0.2942f}, {3.5f, -0.2549f, 0.2942f}, {3.5f, 0.3214f, -0.5231f}}},
    {{{2.5f, 7.268f, 4.3754f}, {2.5f, 6.6917f, 5.1926f}, {3.5f, 7.5089f, 5.7689f}, {3.5f, 8.0852f, 4.9517f}}},
    {{{-2.5f, 7.268f, 4.3754f}, {-2.5f, 6.6917f, 5.1926f}, {-3.5f, 7.5089f, 5.7689f}, {-3.5f, 8.0852f, 4.9517f}}},
    {{{-2.5f, 0.3214f, -0.5231f}, {-2.5f, -0.2549f, 0.2942f}, {-3.5f, -0.2549f, 0.2942f}, {-3.5f, 0.3214f, -0.5231f}}},
}};

// The boat carried as cargo: eight points in metres, cargo axes.
constexpr std::array<Row, 8> kBoat{{
    {-2.527f, 0.2362f, 0.2085f, 4}, {2.93f, 0.2354f, 0.2063f, 5}, {-2.527f, 0.2362f, 0.6085f, 4},
    {2.93f, 0.2354f, 0.6063f, 5},   {-2.527f, -0.2362f, 0.6085f, 4}, {2.93f, -0.2354f, 0.6063f, 5},
    {-2.527f, -0.2362f, 0.2085f, 4}, {2.93f, -0.2354f, 0.2063f, 6},
}};

constexpr std::array<std::array<float, 2>, 5> kSquare{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}}};

// Appends to the list; past the capacity the entry is refused (one message per figure).
class Appender {
public:
    Appender(PointList points, int& count, int capacity)
        : points_(points), count_(count),
          capacity_(std::min({capacity, MAXCRNPT, static_cast<int>(points.size())})) {}
    void add(float x, float y, float z, float code) {
        if (count_ < 0) count_ = 0;
        if (count_ >= capacity_) {
            if (!full_) core::write(6, "(a)", msg::POINTS_FULL);
            full_ = true;
            return;
        }
        points_[static_cast<std::size_t>(count_++)] = {x, y, z, code};
    }
    void add(const Vec3& p, int code) { add(p[0], p[1], p[2], static_cast<float>(code)); }

private:
    PointList points_;
    int& count_;
    int capacity_;
    bool full_ = false;
};


// The crane's frame in ship axes and its turn to earth.
struct Frame {
    std::span<const float> P, R;
    Vec3 b{}, eS{}, eT{};
    float cL = 1.0f, sL = 0.0f;
    Vec3 earth(const Vec3& q) const {
        Vec3 out{};
        for (std::size_t i = 0; i < 3; ++i) out[i] = R[i] * q[0] + R[i + 3] * q[1] + R[i + 6] * q[2] + P[i];
        return out;
    }
    // Ship-axis point at distance r along the slew, t across, height z above the base.
    Vec3 ship(float r, float t, float z) const {
        return {b[0] + r * eS[0] + t * eT[0], b[1] + r * eS[1] + t * eT[1], b[2] + z};
    }
    // Boom-plane point: a along the boom, t across, p perpendicular in the boom's plane.
    Vec3 boom(float a, float t, float p) const { return ship(a * cL - p * sL, t, a * sL + p * cL); }
};

void hook(Appender& out, std::span<const float> P, std::span<const float> xtip, std::span<const float> xatpt, float h) {
    const Vec3 at{xatpt[0], xatpt[1], xatpt[2]};
    Vec3 u{xtip[0] + P[0] - at[0], xtip[1] + P[1] - at[1], xtip[2] + P[2] - at[2]};
    const float lu = norm(u);
    u = lu > 0.0f ? Vec3{u[0] / lu, u[1] / lu, u[2] / lu} : Vec3{0, 0, 1};
    Vec3 e1{1, 0, 0};
    Vec3 v = cross(u, e1);
    // A cable along the global x axis: the hook's first axis is taken across it instead.
    if (norm(v) < 1.0e-6f) {
        e1 = {0, 1, 0};
        v = cross(u, e1);
    }
    const float lv = norm(v);
    v = {v[0] / lv, v[1] / lv, v[2] / lv};
    for (const Row& r : kHook) {
        Vec3 q{};
        for (std::size_t i = 0; i < 3; ++i) q[i] = at[i] + h * (r.a * e1[i] + r.b * v[i] + r.c * u[i]);
        out.add(q, r.code);
    }
}

}  // namespace

void CRNGEOM(std::span<const float> P, std::span<const float> R, std::span<const float> RT,
             std::span<const float> xbase, std::span<const float> xtip, std::span<const float> boom,
             std::span<const float> xatpt, int gtopt, int& count, int capacity, PointList points, int units,
             float shiplength) {
    const char* who = "CRNGEOM";
    need(P, 3, who); need(R, 9, who); need(RT, 9, who); need(xbase, 3, who); need(xtip, 3, who);
    need(boom, 3, who); need(xatpt, 3, who);
    Appender out(points, count, capacity);
    const Vec3 base_e{xbase[0] + P[0], xbase[1] + P[1], xbase[2] + P[2]};
    const Vec3 tip_e{xtip[0] + P[0], xtip[1] + P[1], xtip[2] + P[2]};
    const Vec3 att{xatpt[0], xatpt[1], xatpt[2]};
    const float B = boom[0], S = boom[1], L = boom[2];
    Frame f{P, R};
    core::MATVEC(RT, 3, 3, xbase.first(3), f.b);
    f.eS = {std::cos(S), std::sin(S), 0.0f};
    f.eT = {-std::sin(S), std::cos(S), 0.0f};
    f.cL = std::cos(L);
    f.sL = std::sin(L);
    const float hsize = units == 2 ? 0.002f : 0.004f;
    auto attributes = [&] {
        out.add(0.6f, 0.6f, 0.6f, -2.0f);
        out.add(0.8f, 0.0f, 0.0f, -3.0f);
    };
    switch (gtopt) {
    case 0:
        out.add(base_e, 0);
        out.add(tip_e, 1);
        out.add(att, 1);
        break;
    case 2:
        attributes();
        for (const Row& r : kLattice) out.add(f.earth(f.boom(r.a * (B + 0.001f), 0.006f * r.b, 0.002f * r.c)), r.code);
        out.add(0.8f, 0.0f, 0.0f, -3.0f);
        out.add(base_e, 0);
        out.add(tip_e, 1);
        hook(out, P, xtip, xatpt, hsize);
        break;
    case 3: {
        attributes();
        constexpr float k = 0.0033557047f;
        for (std::size_t o = 0; o < kAFrame.size(); ++o)
            for (std::size_t c = 0; c < 5; ++c) {
                const auto& t = kAFrame[o][c % 4];
                const int code = c < 4 ? 4 : (o == 5 || o == 9 ? 6 : 5);
                out.add(f.earth(f.boom(0.9f * k * t[2], k * t[0], k * t[1])), code);
            }
        out.add(0.8f, 0.0f, 0.0f, -3.0f);
        out.add(tip_e, 0);
        hook(out, P, xtip, xatpt, hsize);
        break;
    }
    case 1:
    case 4: {
        const std::array<float, 3> height{0.0f, B / 4.0f, B / 2.0f};
        for (std::size_t lev = 0; lev < 3; ++lev) {
            const float hl = lev == 0 ? B / 40.0f : B / 80.0f, hw = lev == 0 ? B / 30.0f : B / 40.0f;
            for (std::size_t c = 0; c < 5; ++c)
                out.add(f.earth(f.ship(kSquare[c][0] * hl, kSquare[c][1] * hw, height[lev])),
                        c < 4 ? 4 : (lev == 2 ? 6 : 5));
        }
        for (std::size_t c = 0; c < 5; ++c)
            out.add(f.earth(f.ship(kSquare[c][0] * B / 80.0f, kSquare[c][1] * B / 40.0f, B / 2.0f)), c < 4 ? 2 : 3);
        for (const Row& r : kLattice) out.add(f.earth(f.boom(r.a * B, r.b * B / 40.0f, r.c * B / 60.0f)), r.code);
        out.add(f.earth(f.ship(0.0f, 0.0f, B / 2.0f)), 0);
        out.add(tip_e, 1);
        if (gtopt == 1) {
            out.add(att, 1);
        } else {
            out.add(0.8f, 0.0f, 0.0f, -3.0f);
            out.add(base_e, 0);
            out.add(tip_e, 1);
            hook(out, P, xtip, xatpt, hsize);
        }
        break;
    }
    case 5: {
        attributes();
        const float s = units == 1 ? 1.6405f / shiplength : units == 2 ? 1.0f / shiplength : 0.00076196284f;
        const float reach = B + 0.1f * s;
        const std::array<float, 3> along{0.0f, reach / 2.0f, reach};
        auto section = [&](float r, int last_code, int corner_code) {
            for (std::size_t c = 0; c < 5; ++c)
                out.add(f.earth(f.ship(r, kSquare[c][0] * 0.1f * s, kSquare[c][1] * 0.2f * s)),
                        c < 4 ? corner_code : last_code);
        };
        section(along[0], 5, 4);
        section(along[1], 5, 4);
        section(along[2], 6, 4);
        section(along[2], 3, 2);
        section(along[2], 3, 2);
        out.add(tip_e, 1);
        out.add(att, 1);
        break;
    }
    default:
        break;
    }
}

void CRNGEOM_CARGO(std::span<const float> position, std::span<const float> angles, int gtopt, int& count,
                   int /*unused*/, PointList points, int unitcode, float L) {
    if (gtopt != 5) return;
    need(position, 3, "CRNGEOM_CARGO"); need(angles, 3, "CRNGEOM_CARGO");
    Appender out(points, count, MAXCRNPT);
    out.add(0.8f, 0.8f, 0.0f, -3.0f);
    const float s = unitcode == 1 ? 3.281f / L : unitcode == 2 ? 1.0f / L : 0.00076196284f;
    const std::array<float, 6> x{position[0], position[1], position[2], angles[0], angles[1], angles[2]};
    std::array<float, 9> R{}, RT{};
    core::ROTM6T(x, R, RT);
    for (const Row& p : kBoat) {
        Vec3 q{};
        const Vec3 sp{s * p.a, s * p.b, s * p.c};
        for (std::size_t i = 0; i < 3; ++i) q[i] = R[i] * sp[0] + R[i + 3] * sp[1] + R[i + 6] * sp[2] + position[i];
        out.add(q, p.code);
    }
}

void CRNCMD_LOOKUP(float t, int n, int ld, int nrows, std::span<const float> table, std::span<float> values,
                   int& found) {
    found = 0;
    const auto stride = static_cast<std::size_t>(std::max(ld, 0)) + 1;
    const auto take = static_cast<std::size_t>(std::clamp(n, 0, std::max(ld, 0)));
    for (int r = 0; r < nrows; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * stride;
        if (row + stride > table.size()) break;
        if (table[row] > t) continue;
        found = 1;
        for (std::size_t k = 0; k < take && k < values.size(); ++k) values[k] = table[row + 1 + k];
    }
}

}  // namespace zeview::crane
