// segtests.cpp: distances between points, lines and segments, and crossing and overlap
// tests of segments, planes and triangles.
#include <cmath>

#include "core/geomutil.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {

template <class T>
struct V3 {
    T x, y, z;
};
template <class T>
V3<T> load(std::span<const T> p) { return {p[0], p[1], p[2]}; }
template <class T>
V3<T> operator-(V3<T> a, V3<T> b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
template <class T>
V3<T> operator+(V3<T> a, V3<T> b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
template <class T>
V3<T> operator*(V3<T> a, T s) { return {a.x * s, a.y * s, a.z * s}; }
template <class T>
V3<T> operator/(V3<T> a, T s) { return {a.x / s, a.y / s, a.z / s}; }
template <class T>
T dot(V3<T> a, V3<T> b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
template <class T>
T len(V3<T> a) { return std::sqrt(dot(a, a)); }
template <class T>
void store(V3<T> a, std::span<T> q) {
    q[0] = a.x;
    q[1] = a.y;
    q[2] = a.z;
}

// Distance from P to the infinite line through A and B, from the foot A + d t with t = (P-A)·d /
// |d|². Example: A=(0,0,0), B=(2,0,0), P=(1,1,0) gives t = 2/4 = 0.5, foot (1,0,0), distance 1.
// When |AB| is below small, the line has no direction and the sentinel none is returned.
template <class T>
T point_line(std::span<const T> p, std::span<const T> a, std::span<const T> b, T small, T none,
             const char* who) {
    need(p, 3, who);
    need(a, 3, who);
    need(b, 3, who);
    // All three spans were checked by need above, so load may read three elements.
    const V3<T> d = load(b) - load(a);
    const T l = len(d);
    if (l < small) return none;
    const T t = dot(load(p) - load(a), d) / (l * l);
    return len(load(p) - (load(a) + d * t));
}

// Nearest point Q on segment AB to P, with its distance. The line parameter t is clamped: t <= 0
// keeps A, t >= 1 takes B. Example: A=(0,0,0), B=(1,0,0), P=(2,1,0) gives t = 2, so Q = B and dist
// = sqrt(2).
template <class T>
void point_segment(std::span<const T> p, std::span<const T> a, std::span<const T> b, T& dist,
                   std::span<T> q, const char* who) {
    need(p, 3, who);
    need(a, 3, who);
    need(b, 3, who);
    need(q, 3, who);
    const V3<T> pa = load(p) - load(a);
    const V3<T> d = load(b) - load(a);
    const T l = len(d);
    V3<T> near = load(a);
    // The 1e-10 cut is the same for float and double. A shorter segment leaves Q at A.
    if (l >= T(1e-10)) {
        const T t = dot(pa, d) / (l * l);
        if (t >= T(1)) {
            near = load(b);
        } else if (t > T(0)) {
            near = load(a) + d * t;
        }
    }
    dist = len(load(p) - near);
    store(near, q);
}

// Crossing of the segment E1E2 with the plane through O of normal N.
bool plane_cross(V3<float> o, V3<float> n, V3<float> e1, V3<float> e2, float& dist) {
    // The components go into three-element arrays for SegmentCrossesPlane; the result and dist are
    // whatever it reports.
    const float po[3] = {o.x, o.y, o.z}, pn[3] = {n.x, n.y, n.z}, p1[3] = {e1.x, e1.y, e1.z}, p2[3] = {e2.x, e2.y, e2.z};
    return SegmentCrossesPlane(po, pn, p1, p2, dist);
}

// z part of the 2D cross product: positive when b turns counterclockwise from a, zero when they
// are parallel.
inline float cross2(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

}  // namespace

float DIST3(std::span<const float> p, std::span<const float> q) {
    need(p, 3, "DIST3");
    need(q, 3, "DIST3");
    return len(load(p) - load(q));
}

double DIST3D(std::span<const double> p, std::span<const double> q) {
    need(p, 3, "DIST3D");
    need(q, 3, "DIST3D");
    return len(load(p) - load(q));
}

float PTLDST(std::span<const float> p, std::span<const float> a, std::span<const float> b) {
    // A degenerate line yields 1e10f rather than a distance.
    return point_line(p, a, b, 1e-10f, 1e10f, "PTLDST");
}

double PTLDSTD(std::span<const double> p, std::span<const double> a, std::span<const double> b) {
    return point_line(p, a, b, 1e-12, 1e12, "PTLDSTD");
}

void PTSEGD(std::span<const float> p, std::span<const float> a, std::span<const float> b, float& d,
            std::span<float> q) {
    point_segment(p, a, b, d, q, "PTSEGD");
}

void PTSEGDD(std::span<const double> p, std::span<const double> a, std::span<const double> b,
             double& d, std::span<double> q) {
    point_segment(p, a, b, d, q, "PTSEGDD");
}

// Crossing of segment Q1Q2 with P1P2 in the plane. side(q) is |P1P2| times the signed distance of
// q from the line, and along(q) is the projection scaled by l, so 0..l spans P1 to P2.
bool SEGINT2(std::span<const float> p1, std::span<const float> p2, std::span<const float> q1,
             std::span<const float> q2, std::span<float> x) {
    for (auto s : {p1, p2, q1, q2}) need(s, 2, "SEGINT2");
    need(x, 2, "SEGINT2");
    const float dx = p2[0] - p1[0], dy = p2[1] - p1[1];
    const float l = dx * dx + dy * dy;
    auto side = [&](std::span<const float> q) { return dy * (q[0] - p1[0]) - dx * (q[1] - p1[1]); };
    auto along = [&](float qx, float qy) { return dx * (qx - p1[0]) + dy * (qy - p1[1]); };
    const float s1 = side(q1), s2 = side(q2);
    // Same strict sign means Q1 and Q2 lie on one side, so there is no crossing; a P1P2 of near
    // zero length never crosses.
    if (l <= 1e-16f || s1 * s2 > 0.0f) return false;
    // Once the product test has passed, equal sides can only be two zeros.
    if (s2 - s1 == 0.0f) {  // both on the line of P1P2
        const float e1 = along(q1[0], q1[1]), e2 = along(q2[0], q2[1]);
        auto in = [l](float e) { return 0.0f <= e && e <= l; };
        std::span<const float> hit;
        // Q1 and Q2 straddle or touch P1, so P1 is reported; otherwise the end nearer P1 inside
        // 0..l is reported.
        if (e1 * e2 <= 0.0f) {
            hit = p1;
        } else if (in(e1) && in(e2)) {
            hit = (e2 > e1) ? q1 : q2;
        } else if (in(e1)) {
            hit = q1;
        } else if (in(e2)) {
            hit = q2;
        } else {
            return false;
        }
        const float hx = hit[0], hy = hit[1];
        x[0] = hx;
        x[1] = hy;
        return true;
    }
    // The crossing interpolates Q1 and Q2 by their side values. Example: P1=(0,0), P2=(2,0),
    // Q1=(1,-1), Q2=(1,1) give s1=2, s2=-2, X=(1,0), e=2 < l=4.
    const float xx = (q1[0] * s2 - q2[0] * s1) / (s2 - s1);
    const float xy = (q1[1] * s2 - q2[1] * s1) / (s2 - s1);
    x[0] = xx;
    x[1] = xy;
    const float e = along(xx, xy);
    // X is written even when false is returned; P1 counts as on the segment, P2 does not.
    return 0.0f <= e && e < l;
}

bool SEGDIST(std::span<const float> a1, std::span<const float> a2, std::span<const float> b1,
             std::span<const float> b2, float& d) {
    for (auto s : {a1, a2, b1, b2}) need(s, 3, "SEGDIST");
    const V3<float> pa1 = load(a1), pa2 = load(a2), pb1 = load(b1), pb2 = load(b2);
    const V3<float> da = pa2 - pa1, db = pb2 - pb1;
    const float la = len(da), lb = len(db);
    d = 1e10f;
    if (la <= 1e-10f || lb <= 1e-10f) return false;
    // |cos| < 0.5 rejects directions more than 60 degrees apart, and d stays at 1e10f.
    if (std::abs(dot(da, db)) / (la * lb) < 0.5f) return false;  // more than 60 degrees apart
    const V3<float> ma = (pa1 + pa2) * 0.5f, mb = (pb1 + pb2) * 0.5f;
    bool found = false;
    float best = 1e10f;
    // Each call crosses one segment with a plane normal to the other, through that segment's end
    // or midpoint. d keeps the smallest reported dist.
    auto test = [&](V3<float> o, V3<float> n, V3<float> e1, V3<float> e2) {
        float dist = 0.0f;
        if (plane_cross(o, n, e1, e2, dist)) {
            // The first hit replaces the 1e10f start even if it is larger.
            if (!found || dist < best) best = dist;
            found = true;
        }
    };
    test(pa1, da, pb1, pb2);
    test(ma, da, pb1, pb2);
    test(pa2, da, pb1, pb2);
    test(pb1, db, pa1, pa2);
    test(mb, db, pa1, pa2);
    test(pb2, db, pa1, pa2);
    if (found) d = best;
    return found;
}

bool SEGPLN(std::span<const float> p, std::span<const float> n, std::span<const float> e1,
            std::span<const float> e2, float& d) {
    for (auto s : {p, n, e1, e2}) need(s, 3, "SEGPLN");
    return plane_cross(load(p), load(n), load(e1), load(e2), d);
}

// Winding test: the signed angles subtended by the edges, each from atan2 in (-pi, pi], sum to
// about ±2 pi inside and 0 outside, and the cut at 1 separates these. Example: at the centroid of
// an equilateral triangle each angle is 2 pi/3, for a sum of 2 pi.
bool INTRI2(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    const float a[2] = {ax - px, ay - py}, b[2] = {bx - px, by - py}, c[2] = {cx - px, cy - py};
    const float la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]), lc = std::hypot(c[0], c[1]);
    // Each length appears in two products, so any corner coinciding with P returns true.
    if (la * lb == 0.0f || lb * lc == 0.0f || la * lc == 0.0f) return true;  // on a corner
    auto angle = [](const float u[2], const float v[2]) {
        return std::atan2(cross2(u[0], u[1], v[0], v[1]), u[0] * v[0] + u[1] * v[1]);
    };
    const float sum = angle(a, b) + angle(b, c) + angle(c, a);  // +-2 pi inside, 0 outside
    return std::abs(sum) >= 1.0f;
}

// Tests whether point (ax, ay) lies on an edge of triangle B, C, D.
bool PTONTRI(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    auto on_edge = [&](float x0, float y0, float x1, float y1) {
        const float xy = std::hypot(x1 - x0, y1 - y0);
        const float xa = std::hypot(ax - x0, ay - y0);
        const float ay1 = std::hypot(x1 - ax, y1 - ay);
        const double e = xy, p = xa, q = ay1;
        // p + q - e is the detour through the point. Example: edge (0,0)-(10,0) and point (5,0.1)
        // give p = q ≈ 5.001, a detour of about 0.002, which is within 0.001·10, so the point is
        // on the edge.
        return e >= p && e >= q && 0.001 * e >= p + q - e;
    };
    return on_edge(bx, by, cx, cy) || on_edge(cx, cy, dx, dy) || on_edge(dx, dy, bx, by);
}

namespace {

// Shared steps of SEGOVL2 and SEGUNI2. Returns true when the segments are collinear within
// the tolerance and fills the ordered ends (tlo, Plo), (thi, Phi).
struct Collinear {
    // t is the parameter along AB (0 at A, 1 at B); lo is the end of CD with the smaller t.
    float tlo, xlo, ylo, thi, xhi, yhi;
};

bool collinear_ends(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
                    float tol, float l, Collinear& e) {
    const float ux = bx - ax, uy = by - ay;
    const float sc = cross2(ux, uy, cx - ax, cy - ay), sd = cross2(ux, uy, dx - ax, dy - ay);
    // sc²/l is the squared distance of C from line AB, so tol is compared with squared distances.
    if (!(sc * sc / l <= tol && sd * sd / l <= tol)) return false;
    const float tc = ((cx - ax) * ux + (cy - ay) * uy) / l;
    const float td = ((dx - ax) * ux + (dy - ay) * uy) / l;
    // On equal t, D becomes the low end.
    if (td > tc) {
        e = {tc, cx, cy, td, dx, dy};
    } else {
        e = {td, dx, dy, tc, cx, cy};
    }
    return true;
}

}  // namespace

// kind is 0 for no contact, 1 for a single crossing at t1, and 2 for a collinear overlap clipped
// to AB over t1..t2. Collinear but disjoint segments keep kind 0 yet return CD's ends.
void SEGOVL2(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
             float tol, int& kind, float& t1, float& x1, float& y1, float& t2, float& x2, float& y2) {
    const float ux = bx - ax, uy = by - ay;
    const float l = ux * ux + uy * uy;
    kind = 0;
    // AB's squared length must exceed tol, or the collinearity test would divide by it.
    if (tol >= l || l == 0.0f) return;  // AB too short
    Collinear e{};
    if (collinear_ends(ax, ay, bx, by, cx, cy, dx, dy, tol, l, e)) {
        if (e.tlo < 1.0f && e.thi > 0.0f) {
            kind = 2;
            if (e.tlo < 0.0f) { t1 = 0.0f; x1 = ax; y1 = ay; } else { t1 = e.tlo; x1 = e.xlo; y1 = e.ylo; }
            if (e.thi > 1.0f) { t2 = 1.0f; x2 = bx; y2 = by; } else { t2 = e.thi; x2 = e.xhi; y2 = e.yhi; }
        } else {
            t1 = e.tlo; x1 = e.xlo; y1 = e.ylo;
            t2 = e.thi; x2 = e.xhi; y2 = e.yhi;
        }
        return;
    }
    const float sc = cross2(ux, uy, cx - ax, cy - ay), sd = cross2(ux, uy, dx - ax, dy - ay);
    // Both ends on one side, or a parallel CD, give no crossing.
    if (sc * sd > 0.0f || sd == sc) return;
    // Example: A=(0,0), B=(2,0), C=(1,-1), D=(1,1) give sc=-2, sd=2, crossing (1,0), t=0.5, so
    // kind is 1.
    const float xx = (cx * sd - dx * sc) / (sd - sc), xy = (cy * sd - dy * sc) / (sd - sc);
    const float t = ((xx - ax) * ux + (xy - ay) * uy) / l;
    if (0.0f <= t && t <= 1.0f) {
        kind = 1;
        t1 = t;
        x1 = ax * (1.0f - t) + bx * t;
        y1 = ay * (1.0f - t) + by * t;
    }
}

// Union of collinear segments AB and CD. When they overlap, t1 = min(0, tlo) and t2 = max(1, thi).
// Non-collinear input leaves kind 0 and the outputs untouched.
void SEGUNI2(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
             float tol, int& kind, float& t1, float& x1, float& y1, float& t2, float& x2, float& y2) {
    const float ux = bx - ax, uy = by - ay;
    const float l = ux * ux + uy * uy;
    kind = 0;
    if (tol >= l || l == 0.0f) return;
    Collinear e{};
    if (!collinear_ends(ax, ay, bx, by, cx, cy, dx, dy, tol, l, e)) return;
    if (e.tlo < 1.0f && e.thi > 0.0f) {
        kind = 2;
        // A lower end of CD past A means A is the union's start.
        if (e.tlo > 0.0f) { t1 = 0.0f; x1 = ax; y1 = ay; } else { t1 = e.tlo; x1 = e.xlo; y1 = e.ylo; }
        if (e.thi < 1.0f) { t2 = 1.0f; x2 = bx; y2 = by; } else { t2 = e.thi; x2 = e.xhi; y2 = e.yhi; }
    } else {
        t1 = e.tlo; x1 = e.xlo; y1 = e.ylo;
        t2 = e.thi; x2 = e.xhi; y2 = e.yhi;
    }
}

}  // namespace zeview::core
