// tri_cluster.cpp: the triangle of nearby grid nodes that holds a point: the nodes within a
// radius, ordered by distance, tried three at a time (farthest first) with the point-in-
// triangle test until one triangle takes the point.
#include <array>
#include <string>

#include "core/fio.hpp"
#include "core/trigrid.hpp"
#include "lib/math/math.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

// Writes one program-error line and returns true, which DisTriClusterR4 returns to mean failure.
// The counter is local to each call, so it starts at 0 every time.
bool report(Units Un, int& counter, std::string_view stamp, const std::string& line) {
    strings::WriteProgErrorN(stamp, Un, counter, 1, 1, "Fun.DisTriClusterR4");
    for (int u : Un) core::write_line(u, line);
    return true;
}

std::string i6_tri_cluster(int v) { return core::fmt("(i6)", v); }

}  // namespace

// Returns true after an error and false otherwise. Whether a triangle took the point is told only
// by Found.
bool DisTriClusterR4(Units Un, bool Show, float Eps, float Tol, float R, float px, float py, float pz, int dR, int dI,
                     int dJ, int sI, int sJ, int nI, int nJ, bool Packed, std::span<const float> X,
                     std::span<const float> Y, std::span<const float> Z, std::span<const float> XYZ, float& Res1,
                     float& Res2, std::span<int, 3> I3, std::span<int, 3> J3, std::span<int, 3> N3,
                     std::span<float, 3> X3, std::span<float, 3> Y3, std::span<float, 3> Z3, std::span<float, 3> W3,
                     bool& Found, int& nR, std::span<int> IW, std::span<float> D) {
    // Found is cleared first, so every early return leaves it false.
    Found = false;
    int counter = 0;
    // Unpacked coordinates use the leading dimensions dI and dJ. Packed XYZ triples use sI and sJ.
    // Only the row count takes part in indexing; the column count only bounds nJ.
    if (!Packed) {
        if (dI < 1) return report(Un, counter, "080810.1601", " *** dI =" + i6_tri_cluster(dI) + " < 1 ***");
        if (dJ < 1) return report(Un, counter, "080810.1602", " *** dJ =" + i6_tri_cluster(dJ) + " < 1 ***");
    } else {
        if (sI < 1) return report(Un, counter, "080810.1611", " *** sI =" + i6_tri_cluster(sI) + " < 1 ***");
        if (sJ < 1) return report(Un, counter, "080810.1612", " *** sJ =" + i6_tri_cluster(sJ) + " < 1 ***");
    }
    if (nI < 1) return report(Un, counter, "080810.1603", " *** nI =" + i6_tri_cluster(nI) + " < 1 ***");
    if (nJ < 1) return report(Un, counter, "080810.1604", " *** nJ =" + i6_tri_cluster(nJ) + " < 1 ***");
    const int rows = Packed ? sI : dI, cols = Packed ? sJ : dJ;
    if (nI > rows)
        return report(Un, counter, Packed ? "080810.1615" : "080810.1605",
                      " *** nI =" + i6_tri_cluster(nI) + " > dI =" + i6_tri_cluster(rows) + " ***");
    if (nJ > cols)
        return report(Un, counter, Packed ? "080810.1616" : "080810.1606",
                      " *** nJ =" + i6_tri_cluster(nJ) + " > dJ =" + i6_tri_cluster(cols) + " ***");
    // Arrays shorter than the nodes and candidates they are said to hold: refused, not read past.
    const double nodes = static_cast<double>(rows) * (nJ - 1) + nI;
    const bool coords = Packed ? static_cast<double>(XYZ.size()) >= 3.0 * nodes
                               : static_cast<double>(X.size()) >= nodes && static_cast<double>(Y.size()) >= nodes &&
                                     static_cast<double>(Z.size()) >= nodes;
    // IW holds four columns of dR entries each: i, j, the sort ranks and the search order. D holds
    // one squared distance per candidate.
    if (!coords || dR < 0 || static_cast<double>(IW.size()) < 4.0 * dR || static_cast<double>(D.size()) < dR) {
        for (int u : Un) core::error_line(u, "ERR??? - DisTriClusterR4: the arrays are shorter than their dimensions");
        return true;
    }
    // The outputs are reset before the search, so a call that finds no triangle returns zeros in
    // every slot.
    nR = 0;
    for (int m = 0; m < 3; ++m) {
        I3[m] = J3[m] = N3[m] = 0;
        X3[m] = Y3[m] = Z3[m] = W3[m] = 0.0f;
    }
    // Nodes are stored column by column with 1-based i and j: k = (j-1)*rows + (i-1). A packed
    // node takes the three values starting at 3k.
    const auto node = [&](int i, int j) {
        const std::size_t k = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) + (i - 1);
        if (Packed) return std::array<float, 3>{XYZ[3 * k], XYZ[3 * k + 1], XYZ[3 * k + 2]};
        return std::array<float, 3>{X[k], Y[k], Z[k]};
    };
    // Gives column c (1-based) of IW for candidate k (1-based), each column dR entries long.
    const auto iw = [&](int k, int c) -> int& { return IW[static_cast<std::size_t>(c - 1) * dR + (k - 1)]; };
    // Comparing squared distances avoids a square root for each node.
    const float R2 = R * R;
    for (int j = 1; j <= nJ; ++j) {
        for (int i = 1; i <= nI; ++i) {
            const auto p = node(i, j);
            const float dx = p[0] - px, dy = p[1] - py, dz = p[2] - pz;
            const float d2 = dx * dx + dy * dy + dz * dz;
            // A node exactly at distance R is kept.
            if (d2 > R2) continue;
            // Finding more candidates than dR is an error rather than a silent cut.
            if (strings::p1I(nR) > dR) return report(Un, counter, "080810.1607", " *** dR =" + i6_tri_cluster(dR) + " exceeded ***");
            iw(nR, 1) = i;
            iw(nR, 2) = j;
            D[static_cast<std::size_t>(nR - 1)] = d2;
        }
    }
    // No node within R is not an error: the call returns false with Found false.
    if (nR == 0) return false;
    // The rank and order arrays are IW's third and fourth columns, after the i and j columns, so
    // the sort leaves the candidates' indices untouched.
    const std::span<int> rank = IW.subspan(2 * static_cast<std::size_t>(dR), static_cast<std::size_t>(nR));
    const std::span<int> order = IW.subspan(3 * static_cast<std::size_t>(dR), static_cast<std::size_t>(nR));
    numeric::Ordenar2_R4(D, nR, rank);
    numeric::InvertOrderI(rank, nR, order);
    numeric::ReverseArrI(nR, order);  // farthest first
    static constexpr std::string_view label = " Linking";
    float T = 0.0f;
    int count = -1;
    // The progress spinner is scaled by T = nR^3/4 - 1.
    if (Show) {
        strings::MolinitoRobust(6, true, label, 0.0f, 0.0f);
        const float r = static_cast<float>(nR);
        T = r * r * r * 0.25f - 1.0f;
    }
    // Triples k1 < k2 < k3 are taken by position in the search order. Because the first accepted
    // triangle ends the search, triangles of the farthest nodes are tried before nearer ones.
    for (int k1 = 1; k1 <= nR; ++k1) {
        for (int k2 = k1 + 1; k2 <= nR; ++k2) {
            for (int k3 = k2 + 1; k3 <= nR; ++k3) {
                const int c[3] = {order[static_cast<std::size_t>(k1 - 1)], order[static_cast<std::size_t>(k2 - 1)],
                                  order[static_cast<std::size_t>(k3 - 1)]};
                std::array<float, 3> xs{}, ys{}, zs{};
                for (int m = 0; m < 3; ++m) {
                    const auto p = node(iw(c[m], 1), iw(c[m], 2));
                    xs[m] = p[0];
                    ys[m] = p[1];
                    zs[m] = p[2];
                }
                if (Show) strings::MolinitoRobust(6, false, label, static_cast<float>(strings::p1I(count)) / T, 0.01f);
                core::TriangleHitR4 hit;
                int caso = 0;
                const bool accepted = core::NearInTri3DR4(Eps, Tol, R, xs, ys, zs, px, py, pz, hit, caso);
                // Res1 and Res2 are overwritten for every triangle tried. When none is accepted,
                // they hold the values of the last one.
                Res1 = hit.rel_in;
                Res2 = hit.rel_out;
                if (!accepted) continue;
                // The weights n1, n2, n3 of the accepted hit become W3 alongside the three corner
                // coordinates.
                const float w[3] = {hit.n1, hit.n2, hit.n3};
                for (int m = 0; m < 3; ++m) {
                    X3[m] = xs[m];
                    Y3[m] = ys[m];
                    Z3[m] = zs[m];
                    W3[m] = w[m];
                    I3[m] = iw(c[m], 1);
                    J3[m] = iw(c[m], 2);
                    // N3 numbers the node within the nI-by-nJ block, using nI rather than the
                    // storage row count. It differs from the storage index whenever rows > nI.
                    N3[m] = I3[m] + (J3[m] - 1) * nI;
                }
                Found = true;
                return false;
            }
        }
    }
    // Trying every triple without a hit is still a success, with Found false.
    return false;
}

}  // namespace zeview::math
