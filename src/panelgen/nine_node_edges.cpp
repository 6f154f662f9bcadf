// nine_node_edges.cpp: the sides of nine-node panels that lie in the waterplane, listed
// (WLEDG9) and joined end to end into waterline polylines (WLCHN9).
#include <algorithm>
#include <array>
#include <cstddef>

#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Node triple of side k (1..4) of a nine-node panel: start, middle, end; side 4 ends at
// the first corner again.
std::array<int, 3> side_nodes(const int* q, int k) {
    return {q[2 * k - 2], q[2 * k - 1], k == 4 ? q[0] : q[2 * k]};
}

// All three nodes at z > -1e-5 and a horizontal length start to end above 1e-5.
bool in_waterplane(const std::array<int, 3>& v, std::span<const float> xvrt) {
    for (const int n : v) {
        if (xvrt[3 * static_cast<std::size_t>(n - 1) + 2] <= -1e-5F) return false;
    }
    const float* a = xvrt.data() + 3 * static_cast<std::size_t>(v[0] - 1);
    const float* b = xvrt.data() + 3 * static_cast<std::size_t>(v[2] - 1);
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    return dx * dx + dy * dy > 1e-10F;
}

// The panels NBP reaches lie in KQV and name only vertices of XVRT; otherwise a message
// naming ROUTINE and false (nothing is read then).
bool panels_readable(std::string_view routine, int nbp, std::span<const int> kqv, std::span<const float> xvrt) {
    const auto room = static_cast<long long>(kqv.size() / 9);
    if (nbp > room) {
        core::write(6, msg::NINE_NODE_PANELS, routine, nbp, room);
        return false;
    }
    const auto nvrt = static_cast<long long>(xvrt.size() / 3);
    for (int p = 1; p <= nbp; ++p) {
        for (int k = 0; k < 9; ++k) {
            const int v = kqv[9 * static_cast<std::size_t>(p - 1) + static_cast<std::size_t>(k)];
            if (v < 1 || v > nvrt) {
                core::write(6, msg::NINE_NODE_VERTEX, routine, p, v, nvrt);
                return false;
            }
        }
    }
    return true;
}

// Calls F(p, k, nodes) for every waterplane side, panel by panel, k = 1..4.
template <class F>
void each_waterplane_side(int nbp, std::span<const int> kqv, std::span<const float> xvrt, F f) {
    for (int p = 1; p <= nbp; ++p) {
        const int* q = kqv.data() + 9 * static_cast<std::size_t>(p - 1);
        for (int k = 1; k <= 4; ++k) {
            const auto v = side_nodes(q, k);
            if (in_waterplane(v, xvrt)) f(p, k, v);
        }
    }
}

// The polylines of WLCHN9 as they are joined: points polyline after polyline.
struct Chains {
    int& npt;
    int& nseg;
    std::span<int> kseg;
    std::span<float> xpt;
    std::span<int> kvpt;

    int first(int s) const { return kseg[2 * static_cast<std::size_t>(s - 1)]; }
    int last(int s) const { return kseg[2 * static_cast<std::size_t>(s - 1) + 1]; }
    int vfirst(int s) const { return kvpt[static_cast<std::size_t>(first(s) - 1)]; }
    int vlast(int s) const { return kvpt[static_cast<std::size_t>(last(s) - 1)]; }

    void reverse(int s) {
        const auto a = static_cast<std::size_t>(first(s) - 1), b = static_cast<std::size_t>(last(s));
        std::reverse(kvpt.begin() + static_cast<std::ptrdiff_t>(a), kvpt.begin() + static_cast<std::ptrdiff_t>(b));
        for (std::size_t i = a, j = b - 1; i < j; ++i, --j) {
            for (std::size_t c = 0; c < 3; ++c) std::swap(xpt[3 * i + c], xpt[3 * j + c]);
        }
    }

    // B's points move to follow A's (those between move up), B's first point, which
    // repeats A's last, goes, and B leaves the list.
    void join(int a, int b) {
        const int nb = last(b) - first(b) + 1;
        const auto mid = static_cast<std::ptrdiff_t>(last(a));   // 0-based start of what follows A
        const auto bf = static_cast<std::ptrdiff_t>(first(b) - 1);
        const auto be = static_cast<std::ptrdiff_t>(last(b));
        std::rotate(kvpt.begin() + mid, kvpt.begin() + bf, kvpt.begin() + be);
        std::rotate(xpt.begin() + 3 * mid, xpt.begin() + 3 * bf, xpt.begin() + 3 * be);
        // B's first point now follows A's last: drop it, closing up everything behind.
        std::copy(kvpt.begin() + mid + 1, kvpt.begin() + npt, kvpt.begin() + mid);
        std::copy(xpt.begin() + 3 * (mid + 1), xpt.begin() + 3 * npt, xpt.begin() + 3 * mid);
        --npt;
        for (int s = a + 1; s < b; ++s) {   // the polylines between A and B move up
            kseg[2 * static_cast<std::size_t>(s - 1)] += nb - 1;
            kseg[2 * static_cast<std::size_t>(s - 1) + 1] += nb - 1;
        }
        kseg[2 * static_cast<std::size_t>(a - 1) + 1] += nb - 1;
        for (int s = b; s < nseg; ++s) {    // B's entry leaves; the later ones lose its first point
            kseg[2 * static_cast<std::size_t>(s - 1)] = kseg[2 * static_cast<std::size_t>(s)] - 1;
            kseg[2 * static_cast<std::size_t>(s - 1) + 1] = kseg[2 * static_cast<std::size_t>(s) + 1] - 1;
        }
        --nseg;
    }

    // Joins B to A when their end vertices meet, turning either as needed; false when
    // they do not meet. Two polylines closing a ring between the same two vertices are
    // joined with B turned, so that the ring runs on through B.
    bool try_join(int a, int b) {
        const int a1 = vfirst(a), a2 = vlast(a), b1 = vfirst(b), b2 = vlast(b);
        if (a1 == b1) {
            if (a2 == b1) {
            } else if (a2 == b2) {
                reverse(b);
            } else {
                reverse(a);
            }
        } else if (a1 == b2) {
            if (a2 == b1) {
            } else if (a2 == b2) {
                reverse(b);
            } else {
                reverse(a);
                reverse(b);
            }
        } else if (a2 == b1) {
        } else if (a2 == b2) {
            reverse(b);
        } else {
            return false;
        }
        join(a, b);
        return true;
    }
};

}  // namespace

void WLEDG9(int nbp, int maxe, std::span<const int> kqv, std::span<const float> xvrt, int& nwe, std::span<int> kwe,
            std::span<float> xwe) {
    nwe = 0;
    if (!panels_readable("WLEDG9", nbp, kqv, xvrt)) return;
    const auto room = static_cast<int>(std::min<std::size_t>({static_cast<std::size_t>(std::max(maxe, 0)),
                                                              kwe.size() / 5, xwe.size() / 9}));
    each_waterplane_side(nbp, kqv, xvrt, [&](int p, int k, const std::array<int, 3>& v) {
        ++nwe;
        if (nwe > room) return;   // counted, not stored
        int* r = kwe.data() + 5 * static_cast<std::size_t>(nwe - 1);
        r[0] = p;
        r[1] = k;
        std::copy(v.begin(), v.end(), r + 2);
        float* x = xwe.data() + 9 * static_cast<std::size_t>(nwe - 1);
        for (std::size_t n = 0; n < 3; ++n) {
            std::copy_n(xvrt.data() + 3 * static_cast<std::size_t>(v[n] - 1), 3, x + 3 * n);
        }
    });
}

void WLCHN9(int nbp, int maxp, std::span<const int> kqv, std::span<const float> xvrt, int& npt, int& nseg,
            std::span<int> kseg, std::span<float> xpt, std::span<int> kvpt) {
    npt = 0;
    nseg = 0;
    if (!panels_readable("WLCHN9", nbp, kqv, xvrt)) return;
    const auto cap = static_cast<std::size_t>(std::max(maxp, 0));
    const auto room = static_cast<int>(std::min({cap, xpt.size() / 3, kvpt.size()}));   // points
    const auto lines = static_cast<int>(std::min(cap, kseg.size() / 2));                // polylines
    each_waterplane_side(nbp, kqv, xvrt, [&](int, int, const std::array<int, 3>& v) {
        ++nseg;
        if (nseg <= lines && npt + 3 <= room) {
            kseg[2 * static_cast<std::size_t>(nseg - 1)] = npt + 1;
            kseg[2 * static_cast<std::size_t>(nseg - 1) + 1] = npt + 3;
        }
        for (const int n : v) {
            ++npt;
            if (npt > room) continue;   // counted, not stored
            std::copy_n(xvrt.data() + 3 * static_cast<std::size_t>(n - 1), 3,
                        xpt.data() + 3 * static_cast<std::size_t>(npt - 1));
            kvpt[static_cast<std::size_t>(npt - 1)] = n;
        }
    });
    // More points than the arrays hold: the counts tell the caller, and nothing is joined
    // over polylines that were never stored.
    if (npt > room || nseg > lines) return;
    Chains c{npt, nseg, kseg, xpt, kvpt};
    bool joined = true;
    while (joined && nseg >= 2) {
        joined = false;
        for (int a = 1; a < nseg; ++a) {
            // After a join the polyline moved into B's place waits for the next pass.
            for (int b = a + 1; b <= nseg; ++b) joined = c.try_join(a, b) || joined;
        }
    }
}

}  // namespace zeview::panelgen
