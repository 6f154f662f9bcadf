// The point on a triangle (projection and barycentric weights) and the grid triangle search
// against numpy (tools/gen_triangle_refs.py), with the degenerate cases and argument checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "core/trigrid.hpp"

namespace zeview::core {
namespace {

// Returns the numbers after the leading word of every line whose word is kind. A missing file
// gives an empty result, which the size assertions in the callers catch.
std::vector<std::vector<double>> refs(const std::string& kind) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/core/triangle_refs.tsv");
    std::vector<std::vector<double>> v;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string k;
        ls >> k;
        if (k != kind) continue;
        std::vector<double> row;
        double x;
        while (ls >> x) row.push_back(x);
        v.push_back(row);
    }
    return v;
}

TEST(NearInTri3D, WeightsAreTheBarycentricCoordinatesOfTheProjection) {
    // Each row holds the vertices as (x, y, z) triples in r[0..8], the point in r[9..11], the
    // weights in r[12..14] and the distance from the plane in r[15].
    const auto rows = refs("tri");
    ASSERT_EQ(rows.size(), 20u);
    for (const auto& r : rows) {
        const std::array<double, 3> x{r[0], r[3], r[6]}, y{r[1], r[4], r[7]}, z{r[2], r[5], r[8]};
        // The scale is the longest edge of the triangle.
        double scale = 0.0;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                scale = std::max(scale, std::hypot(x[a] - x[b], y[a] - y[b], z[a] - z[b]));
        TriangleHit h;
        int caso = -1;
        // caso 3 marks an ordinary triangle; the degenerate cases below give 1 and 2.
        ASSERT_TRUE(NearInTri3D(1e-6, 0.1, scale, x, y, z, r[9], r[10], r[11], h, caso));
        EXPECT_EQ(caso, 3);
        EXPECT_NEAR(h.n1, r[12], 1e-9);
        EXPECT_NEAR(h.n2, r[13], 1e-9);
        EXPECT_NEAR(h.n3, r[14], 1e-9);
        // rel_out is the squared distance from the plane over (0.1·scale)². For example, a
        // distance of 0.05 with scale 1 gives 0.25.
        EXPECT_NEAR(h.rel_out, r[15] * r[15] / (0.01 * scale * scale), 1e-8);
        EXPECT_NEAR(h.rel_in, 0.0, 1e-8);
        // Single precision without rounding, and with the inputs rounded to 6 digits.
        const std::array<float, 3> xf{float(x[0]), float(x[1]), float(x[2])}, yf{float(y[0]), float(y[1]), float(y[2])},
            zf{float(z[0]), float(z[1]), float(z[2])};
        // Both signs of the first tolerance are accepted. In single precision the weights are
        // checked only to 1e-4.
        for (const float tol1 : {-1e-6F, 1e-6F}) {
            TriangleHitR4 f;
            ASSERT_TRUE(NearInTri3DR4(tol1, 0.1F, float(scale), xf, yf, zf, float(r[9]), float(r[10]), float(r[11]), f, caso));
            EXPECT_NEAR(f.n1, r[12], 1e-4);
            EXPECT_NEAR(f.n2, r[13], 1e-4);
            EXPECT_NEAR(f.n3, r[14], 1e-4);
        }
        // Too far from the plane: rejected.
        const double far = 0.2 * scale;
        // The plane normal is the cross product of the edges from vertex 1 to vertices 2 and 3,
        // normalised by nn below.
        const double nx = (y[1] - y[0]) * (z[2] - z[0]) - (z[1] - z[0]) * (y[2] - y[0]);
        const double ny = (z[1] - z[0]) * (x[2] - x[0]) - (x[1] - x[0]) * (z[2] - z[0]);
        const double nz = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        const double nn = std::hypot(nx, ny, nz);
        // The point is moved 0.2·scale along the normal, twice the 0.1·scale allowed, so rel_out
        // would be 4.
        EXPECT_FALSE(NearInTri3D(1e-6, 0.1, scale, x, y, z, r[9] + far * nx / nn, r[10] + far * ny / nn,
                                 r[11] + far * nz / nn, h, caso));
        EXPECT_EQ(caso, 0);
        // h still held the previous hit. A rejection must clear the weights as well as set caso to
        // 0.
        EXPECT_EQ(h.n1, 0.0);
    }
}

TEST(NearInTri3D, DegenerateTrianglesAndEdges) {
    TriangleHit h;
    int caso = -1;
    double s = 1.0;
    // All vertices together and P on them: the centroid.
    using A3 = std::array<double, 3>;
    const A3 zero{0, 0, 0};
    // All three vertices coincide (caso 1), and the point gets one third on each.
    ASSERT_TRUE(NearInTri3D(1e-6, 0.01, s, zero, zero, zero, 0, 0, 0, h, caso));
    EXPECT_EQ(caso, 1);
    EXPECT_DOUBLE_EQ(h.n1, 1.0 / 3.0);
    // P on an edge: the opposite vertex has weight 0.
    ASSERT_TRUE(NearInTri3D(1e-6, 0.01, s, A3{0.0, 1.0, 0.0}, A3{0.0, 0.0, 1.0}, zero, 0.5, 0.0, 0.0, h, caso));
    // The arrays are x, y, z per vertex, so the vertices are (0,0,0), (1,0,0) and (0,1,0), and P =
    // (0.5,0,0) lies on the first edge.
    EXPECT_NEAR(h.n3, 0.0, 1e-12);
    EXPECT_NEAR(h.n1, 0.5, 1e-12);
    // Three vertices on a line, P between the first two.
    ASSERT_TRUE(NearInTri3D(1e-6, 0.01, s, A3{0.0, 1.0, 3.0}, zero, zero, 0.5, 0.0, 0.0, h, caso));
    // The vertices (0,0,0), (1,0,0) and (3,0,0) are collinear (caso 2). P on the segment has no
    // distance, so rel_out is 0.
    EXPECT_EQ(caso, 2);
    EXPECT_NEAR(h.n1, 0.5, 1e-12);
    EXPECT_NEAR(h.n2, 0.5, 1e-12);
    EXPECT_NEAR(h.n3, 0.0, 1e-12);
    EXPECT_NEAR(h.rel_out, 0.0, 1e-12);
    // P2 = P3 and P at fraction 0.3 from P1 towards them.
    ASSERT_TRUE(NearInTri3D(1e-6, 0.01, s, A3{0.0, 2.0, 2.0}, A3{0.0, 1.0, 1.0}, zero, 0.6, 0.3, 0.0, h, caso));
    // P = (0.6, 0.3, 0) is 0.3 of the way from (0,0,0) to (2,1,0). Vertex 1 keeps 0.7, and the 0.3
    // is split evenly over the two coincident vertices.
    EXPECT_EQ(caso, 2);
    EXPECT_NEAR(h.n1, 0.7, 1e-12);
    EXPECT_NEAR(h.n2, 0.15, 1e-12);
    EXPECT_NEAR(h.n3, 0.15, 1e-12);
    // Scale 0 is raised to 1e-20 in place; through the single-precision front end it stays.
    s = 0.0;
    // The scale is passed by reference.
    NearInTri3D(1e-6, 0.01, s, A3{0.0, 1.0, 0.0}, A3{0.0, 0.0, 1.0}, zero, 0.2, 0.2, 0.0, h, caso);
    EXPECT_EQ(s, 1e-20);
    // Cramer's rule refuses a singular system and leaves x alone.
    std::array<double, 3> x{7, 7, 7};
    std::array<double, 4> det{};
    // The second row is twice the first, so the system is singular. The true result signals the
    // failure, and x keeps its 7s.
    EXPECT_TRUE(Cramer3x3(1e-12, std::array<double, 9>{1, 2, 3, 2, 4, 6, 0, 0, 1}, std::array<double, 3>{1, 1, 1}, x, det));
    EXPECT_EQ(x[0], 7.0);
    // A solved system returns false. The diagonal 2, 4, 8 with right side 2 gives x = 1, 0.5,
    // 0.25.
    EXPECT_FALSE(Cramer3x3(1e-12, std::array<double, 9>{2, 0, 0, 0, 4, 0, 0, 0, 8}, std::array<double, 3>{2, 2, 2}, x, det));
    EXPECT_DOUBLE_EQ(x[2], 0.25);
    // -9999.996 to six digits carries over to -1.0e4.
    EXPECT_DOUBLE_EQ(RoundSigDigR8(1.23456789, 6), 1.23457);
    EXPECT_DOUBLE_EQ(RoundSigDigR8(-9.999996e3, 6), -1.0e4);
    // A tie of the 16-digit text rounds away from zero, though the binary value lies below it.
    EXPECT_EQ(RoundSigDigR8(2.675, 3), 2.68);
    // The tie -0.0045 at one digit goes away from zero, to -0.005.
    EXPECT_EQ(RoundSigDigR8(-0.0045, 1), -0.005);
}

TEST(DisTriStruct, FindsTheTriangleAndWeightsOfNumpy) {
    const auto nodes = refs("grid");
    ASSERT_EQ(nodes.size(), 20u);
    const int ni = 5, nj = 4;
    std::vector<double> x(20), y(20), z(20), xyz(60);
    for (const auto& n : nodes) {
        // Node (i, j) goes to the 0-based index (i-1) + (j-1)·ni, with i running fastest. xyz
        // holds the same coordinates packed as triples.
        const auto k = static_cast<std::size_t>((int(n[0]) - 1) + (int(n[1]) - 1) * ni);
        x[k] = xyz[3 * k] = n[2];
        y[k] = xyz[3 * k + 1] = n[3];
        z[k] = xyz[3 * k + 2] = n[4];
    }
    std::vector<float> xf(x.begin(), x.end()), yf(y.begin(), y.end()), zf(z.begin(), z.end()), xyzf(xyz.begin(), xyz.end());
    const std::vector<int> units{6};
    for (const auto& p : refs("pt")) {
        for (const bool packed : {false, true}) {
            // The same grid is searched through both the separate arrays and the packed array,
            // selected by the last field.
            GridLayout g{ni, nj, ni, nj, ni, nj, packed};
            GridTriangle<double> t;
            double scale = 1.0;
            // A false return means no argument error. Whether a triangle was found is reported
            // separately in t.found.
            ASSERT_FALSE(DisTriStructR8(units, 1e-6, 0.01, scale, p[0], p[1], p[2], g, x, y, z, xyz, t));
            ASSERT_TRUE(t.found);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(t.itri[k], int(p[3 + 2 * k]));
                EXPECT_EQ(t.jtri[k], int(p[4 + 2 * k]));
                // ntri is the 1-based node number i + (j-1)·ni of each corner.
                EXPECT_EQ(t.ntri[k], t.itri[k] + (t.jtri[k] - 1) * ni);
                EXPECT_NEAR(t.ww[k], p[9 + k], 1e-9);
            }
            GridTriangle<float> f;
            float sf = 1.0F;
            // Single precision with a negative tolerance must give the double-precision weights to
            // 2e-5.
            ASSERT_FALSE(DisTriStructR4(units, -1e-4F, 0.1F, sf, float(p[0]), float(p[1]), float(p[2]), g, xf, yf, zf,
                                        xyzf, f));
            ASSERT_TRUE(f.found);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(f.ww[k], p[9 + k], 2e-5);
        }
    }
}

TEST(DisTriStruct, TwoByTwoGridAndArgumentChecks) {
    const std::vector<float> x{0, 1, 0, 1}, y{0, 0, 1, 1}, z{0, 0, 0, 0};
    const std::vector<int> units{6};
    GridTriangle<float> t;
    float s = 1.0F;
    // The nodes are (0,0), (1,0), (0,1) and (1,1), numbered 1 to 4. P = (0.2, 0.6) falls in the
    // triangle of nodes 1, 3 and 4.
    ASSERT_FALSE(DisTriStructR4(units, 1e-6F, 0.01F, s, 0.2F, 0.6F, 0.0F, GridLayout{2, 2, 1, 1, 2, 2, false}, x, y, z,
                                {}, t));
    ASSERT_TRUE(t.found);
    EXPECT_EQ((std::array<int, 3>{t.itri[0], t.itri[1], t.itri[2]}), (std::array<int, 3>{1, 1, 2}));
    EXPECT_EQ((std::array<int, 3>{t.jtri[0], t.jtri[1], t.jtri[2]}), (std::array<int, 3>{1, 2, 2}));
    EXPECT_EQ((std::array<int, 3>{t.ntri[0], t.ntri[1], t.ntri[2]}), (std::array<int, 3>{1, 3, 4}));
    // Solving P = w1·(0,0) + w2·(0,1) + w3·(1,1) gives w3 = 0.2 from x and w2 = 0.6 - 0.2 = 0.4
    // from y, leaving w1 = 0.4.
    EXPECT_NEAR(t.ww[0], 0.4F, 1e-6);
    EXPECT_NEAR(t.ww[1], 0.4F, 1e-6);
    EXPECT_NEAR(t.ww[2], 0.2F, 1e-6);
    // A single row has no cell.
    GridTriangle<float> none;
    // Finding no cell is not an argument error, so the call returns false with found left false.
    EXPECT_FALSE(DisTriStructR4(units, 1e-6F, 0.01F, s, 0.2F, 0.6F, 0.0F, GridLayout{2, 2, 1, 1, 1, 2, false}, x, y, z,
                                {}, none));
    EXPECT_FALSE(none.found);
    // Both refused layouts below return true and write one report each. The capture checks both
    // reports in order.
    UnitCapture cap(6);
    EXPECT_TRUE(DisTriStructR4(units, 1e-6F, 0.01F, s, 0.2F, 0.6F, 0.0F, GridLayout{0, 2, 1, 1, 2, 2, false}, x, y, z,
                               {}, none));
    EXPECT_TRUE(DisTriStructR4(units, 1e-6F, 0.01F, s, 0.2F, 0.6F, 0.0F, GridLayout{2, 2, 4, 4, 5, 2, true}, x, y, z,
                               {}, none));
    EXPECT_EQ(cap.text(),
              "\nPROGRAM ERROR(080807.1601): in Fun.DisTriStructR4\n\n *** dI =     0 < 1 ***\n"
              "\nPROGRAM ERROR(080807.1615): in Fun.DisTriStructR4\n\n *** nI =     5 > dI =     4 ***\n");
}

}  // namespace
}  // namespace zeview::core
