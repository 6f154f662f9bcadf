// section_eval.cpp: a body section curve evaluated at a height: where each side crosses
// it, the share of the breadth and the angle of each side, the keel offset, and the part of
// the curve below the waterplane.
#include <algorithm>
#include <cmath>

#include "hull/sections.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

struct Curve {
    const BodySection* s = nullptr;
    int n = 0, k0 = 0;
    // Points are read by number from 1; n is the usable count and k0 the keel's number (imid).
    float y(int i) const { return s->pts[at(i - 1)][1]; }
    float z(int i) const { return s->pts[at(i - 1)][2]; }
    float seg(int a, int b) const { return std::atan2(z(b) - z(a), y(b) - y(a)); }  // from a to b
};

bool curve_of(std::span<const BodySection> cuts, int c, Curve& cv) {
    if (c < 1 || c > static_cast<int>(cuts.size())) return false;
    cv.s = &cuts[at(c - 1)];
    cv.n = std::min(cv.s->npts, static_cast<int>(cv.s->pts.size()));
    cv.k0 = cv.s->imid;
    // A cut number outside 1..size, an empty curve or a keel number out of range makes the curve
    // unusable.
    return cv.n >= 1 && cv.k0 >= 1 && cv.k0 <= cv.n;
}

// Side 1 (dir +1: from the keel to the last point) or side 2 (dir -1: to the first):
// the crossing of height z and its angle by the mode.
void side_crossing(const Curve& cv, int dir, int flag, float z, int mode, float a, float h, float& yc, float& angle) {
    // The search finds the first point, going out from the keel, whose height reaches z, and falls
    // back to the side's end point.
    const int k0 = cv.k0, last = dir > 0 ? cv.n : 1;
    int i = last;
    if (dir > 0) {
        if (k0 >= cv.n) i = k0;
        for (int j = k0; j <= cv.n - 1; ++j)
            if (z <= cv.z(j)) {
                i = j;
                break;
            }
    } else {
        for (int j = k0; j >= 2; --j)
            if (z <= cv.z(j)) {
                i = j;
                break;
            }
    }
    if (cv.z(i) < z) {  // the side stays below z
        yc = cv.y(last);
        angle = PI / 2.0F;
        return;
    }
    const int prev = i - dir;  // the point before i, towards the keel
    // Because callers require the keel at or below z, i equals k0 only when z is exactly the
    // keel's height.
    if (i == k0 || prev < 1 || prev > cv.n) {
        // The height of the keel point itself: the crossing is the keel point.
        yc = cv.y(k0);
        const int nxt = k0 + dir;
        if (mode == 2) angle = dir > 0 ? (flag == -1 ? PI - a + h : a + h) : (flag == -1 ? a + h : PI - a - h);
        else if (mode == 4 || nxt < 1 || nxt > cv.n) angle = PI / 2.0F;
        else angle = cv.seg(k0, nxt);
        return;
    }
    // The search leaves z(prev) < z <= z(i), so t lies in (0, 1].
    const float t = (z - cv.z(prev)) / (cv.z(i) - cv.z(prev));
    yc = t * cv.y(i) + (1.0F - t) * cv.y(prev);
    // Mode 2 takes the angle from a and h alone, mirrored by side and by flag.
    if (mode == 2) {
        angle = dir > 0 ? (flag == -1 ? PI - a + h : a + h) : (flag == -1 ? a + h : PI - a - h);
        return;
    }
    if (mode == 4) {
        angle = yc == cv.y(k0) ? PI / 2.0F : std::atan2(z - cv.z(k0), yc - cv.y(k0));
        return;
    }
    // The angle blends segment angles so it is continuous through the nodes: at t = 0 the mean of
    // the previous and current segments, at 0.5 the segment's own, at 1 the mean with the next or
    // pi/2 at the side's end; before 0.2, theta 0.6 and t 0.25 give 0.5.
    const float theta = cv.seg(prev, i);
    const int pp = prev - dir;
    const bool has_before = dir > 0 ? pp >= k0 : pp <= k0;
    const float before = has_before ? cv.seg(pp, prev) : theta;
    const bool at_end = i == last;
    const float after = !at_end ? cv.seg(i, i + dir) : PI / 2.0F;
    if (t <= 0.5F) angle = before + (t + 0.5F) * (theta - before);
    else if (!at_end) angle = theta + (t - 0.5F) * (after - theta);
    else angle = theta + 2.0F * (t - 0.5F) * (PI / 2.0F - theta);
}

}  // namespace

void CutBreadthAndAngles(std::span<const BodySection> cuts, int flag, int c, float z, std::array<float, 2>& Y,
                         std::array<float, 2>& W, std::array<float, 2>& A, int mode, float a, float h) {
    Y = W = A = {};
    Curve cv;
    if (!curve_of(cuts, c, cv) || cv.z(cv.k0) > z) return;
    float y1 = 0, a1 = 0;
    side_crossing(cv, 1, flag, z, mode, a, h, y1, a1);
    // For flag 1 side 1 stands for both halves, mirrored about y = 0.
    if (flag == 1) {
        Y = {-y1, y1};
        W = {y1, y1};
        A = {a1, a1};
        return;
    }
    float y2 = 0, a2 = 0;
    side_crossing(cv, -1, flag, z, mode, a, h, y2, a2);
    // Flag -1 keeps side 1 first; other flags negate both crossings and put side 2 first, and the
    // first entry's angle is always pi minus its side's angle.
    if (flag == -1) {
        Y = {y1, y2};
        A = {PI - a1, a2};
    } else {
        Y = {-y2, -y1};
        A = {PI - a2, a1};
    }
    // The breadth is shared by the sides' slopes: W[1] = B tan A0 / (tan A0 + tan A1), so A0 = 45
    // degrees with tan A1 = 3 gives W = {0.75B, 0.25B}; a vertical or non-positive A0 halves it,
    // and a vertical A1 gives all of it to W[0].
    const float B = Y[1] - Y[0];
    if (B <= 0.0F) W = {0.0F, 0.0F};
    else if (A[0] >= PI / 2.0F) W = {B / 2.0F, B / 2.0F};
    else if (A[1] >= PI / 2.0F) W = {B, 0.0F};
    else if (A[0] <= 0.0F) W = {B / 2.0F, B / 2.0F};
    else {
        const float t1 = std::tan(A[0]), t2 = std::tan(A[1]);
        W[1] = B * t1 / (t1 + t2);
        W[0] = B - W[1];
    }
}

void CutMeanBreadthAndAngle(std::span<const BodySection> cuts, int flag, int c, float z, float& breadth,
                            float& angle, int mode, float a, float h) {
    std::array<float, 2> Y{}, W{}, A{};
    CutBreadthAndAngles(cuts, flag, c, z, Y, W, A, mode, a, h);
    if (flag == 1) {
        breadth = W[1];
        angle = A[1];
        return;
    }
    breadth = (W[0] + W[1]) / 2.0F;
    angle = (A[0] + A[1]) / 2.0F;
}

void CutKeelOffsetAndAngle(std::span<const BodySection> cuts, int flag, int c, float z, float& offset,
                           float& angle) {
    offset = angle = 0.0F;
    Curve cv;
    if (!curve_of(cuts, c, cv) || cv.z(cv.k0) > z) return;
    // The crossing of one side: offset from the keel and the side's own segment angle.
    auto side = [&](int dir, float sigma, bool sign_on_z, float& o, float& al) {
        float yc = 0, dummy = 0;
        side_crossing(cv, dir, flag, z, 4, 0.0F, 0.0F, yc, dummy);
        const int last = dir > 0 ? cv.n : 1;
        int i = last;
        if (dir > 0) {
            for (int j = cv.k0; j <= cv.n - 1; ++j)
                if (z <= cv.z(j)) {
                    i = j;
                    break;
                }
        } else {
            for (int j = cv.k0; j >= 2; --j)
                if (z <= cv.z(j)) {
                    i = j;
                    break;
                }
        }
        o = sigma * (yc - cv.y(cv.k0));
        const int prev = i - dir;
        if (cv.z(i) < z || prev < 1 || prev > cv.n || i == cv.k0) {
            al = PI / 2.0F;
            return;
        }
        const float dz = cv.z(i) - cv.z(prev), dy = cv.y(i) - cv.y(prev);
        al = sign_on_z ? std::atan2(sigma * dz, dy) : std::atan2(dz, sigma * dy);
    };
    float o1 = 0, a1 = 0;
    side(1, flag == -1 ? -1.0F : 1.0F, false, o1, a1);
    if (flag == 1) {
        offset = o1;
        // With one side only, its angle is averaged with the vertical.
        angle = (a1 + PI / 2.0F) / 2.0F;
        return;
    }
    float o2 = 0, a2 = 0;
    side(-1, flag == -1 ? 1.0F : -1.0F, true, o2, a2);
    offset = (o1 + o2) / 2.0F;
    angle = (a1 + a2) / 2.0F;
}

void CutSubmergedPart(std::span<const BodySection> cuts, int c, int& n, std::span<float> ys, std::span<float> zs) {
    n = 0;
    if (c < 1 || c > static_cast<int>(cuts.size())) return;
    const BodySection& s = cuts[at(c - 1)];
    const int np = std::min({s.npts, static_cast<int>(s.pts.size()), MAXSECPTS});
    const int room = static_cast<int>(std::min(ys.size(), zs.size()));
    // put counts every point but stores only while there is room, and n is clamped to the room at
    // the end.
    auto put = [&](float y, float z) {
        if (n < room) {
            ys[at(n)] = y;
            zs[at(n)] = z;
        }
        ++n;
    };
    auto crossing = [&](int i) {  // of the segment (i + 1, i) with z = 0
        const float y1 = s.pts[at(i)][1], z1 = s.pts[at(i)][2], y0 = s.pts[at(i - 1)][1], z0 = s.pts[at(i - 1)][2];
        // Here y is where the chord crosses z = 0; its ends straddle zero, so z1 - z0 is never
        // zero.
        put((z1 * y0 - z0 * y1) / (z1 - z0), 0.0F);
    };
    bool below_before = false;
    // Walking from the last point to the first keeps points strictly below z = 0 and adds a
    // crossing each time the walk enters or leaves: z of 1, -1, -1, 1 at points 1 to 4 gives a
    // crossing, p3, p2, a crossing.
    for (int i = np; i >= 1; --i) {
        const float zi = s.pts[at(i - 1)][2];
        const bool below = zi < 0.0F;
        if (below) {
            if (i < np && !below_before) crossing(i);
            put(s.pts[at(i - 1)][1], zi);
        } else if (i < np && below_before) {
            crossing(i);
        }
        below_before = below;
    }
    n = std::min(n, room);
}

}  // namespace zeview::hull
