// sorting.cpp: SORTDX, SORTD and SORTDM, descending quicksort of real keys with or without
// companions.
#include <algorithm>
#include <array>
#include <cstddef>

#include "core/series.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {

// Singleton's quicksort, descending, on x[0..n-1]; `exchange(p, q)` swaps the keys at p and
// q and whatever goes with them. The split point moves between about 0.37 and 0.59 of a
// segment, which keeps ordered and reversed input away from the quadratic case. Indices
// are from 1 as the algorithm is usually written; x1(i) is X(i).
template <class Exchange>
void sort_descending(std::span<float> x, Exchange exchange) {
    const long n = static_cast<long>(x.size());
    if (n < 2) return;
    auto x1 = [&x](long i) -> float& { return x[static_cast<std::size_t>(i - 1)]; };
    // The larger part is stacked, so the stack never holds more than log2 N + 1 segments.
    std::array<std::pair<long, long>, 64> stack{};
    int depth = 0;
    long i = 1;
    long j = n;
    double r = 0.375;
    bool adjust = true;
    for (;;) {
        if (j - i >= 11 || (i == 1 && j > i)) {
            if (i == 1 && j - i < 11) adjust = true;
            if (adjust) {
                adjust = false;
                r = (r > 0.5898437) ? r - 0.21875 : r + 0.0390625;
            }
            const long p = i + static_cast<long>(static_cast<double>(j - i) * r);
            float t = x1(p);
            if (x1(p) > x1(i)) {
                exchange(i, p);
                t = x1(p);
            }
            if (x1(j) > t) {
                exchange(j, p);
                t = x1(p);
                if (t > x1(i)) {
                    exchange(i, p);
                    t = x1(p);
                }
            }
            // X(i) >= t >= X(j) stop both scans inside the segment.
            long l = j - 1;
            while (t > x1(l)) --l;
            long k = i + 1;
            while (x1(k) > t) ++k;
            while (k <= l) {
                if (x1(l) != x1(k)) exchange(l, k);
                --l;
                while (t > x1(l)) --l;
                ++k;
                while (x1(k) > t) ++k;
            }
            if (l - i > j - k) {
                stack[static_cast<std::size_t>(depth++)] = {i, l};
                i = k;
            } else {
                stack[static_cast<std::size_t>(depth++)] = {k, j};
                j = l;
            }
            continue;
        }
        if (i == 1) {
            adjust = true;  // a short segment at the start: the next split moves
        } else {
            // X(i - 1) is no smaller than any key of the segment and ends each scan.
            for (long q = i; q < j; ++q) {
                for (long pos = q + 1; pos > 1 && x1(pos) > x1(pos - 1); --pos) exchange(pos, pos - 1);
            }
        }
        if (depth == 0) return;
        --depth;
        i = stack[static_cast<std::size_t>(depth)].first;
        j = stack[static_cast<std::size_t>(depth)].second;
    }
}

}  // namespace

void SORTD(std::span<float> x) {
    sort_descending(x, [&x](long p, long q) { std::swap(x[static_cast<std::size_t>(p - 1)], x[static_cast<std::size_t>(q - 1)]); });
}

void SORTDX(std::span<float> x, std::span<int> ix) {
    need(ix, static_cast<long long>(x.size()), "SORTDX");
    sort_descending(x, [&x, &ix](long p, long q) {
        std::swap(x[static_cast<std::size_t>(p - 1)], x[static_cast<std::size_t>(q - 1)]);
        std::swap(ix[static_cast<std::size_t>(p - 1)], ix[static_cast<std::size_t>(q - 1)]);
    });
}

void SORTDM(std::span<float> x, std::span<float> y, int m) {
    const long long cols = static_cast<long long>(x.size());
    if (m > 0) need(y, cols * m, "SORTDM");
    const std::size_t mm = m > 0 ? static_cast<std::size_t>(m) : 0;
    sort_descending(x, [&x, &y, mm](long p, long q) {
        std::swap(x[static_cast<std::size_t>(p - 1)], x[static_cast<std::size_t>(q - 1)]);
        auto col = [&y, mm](long c) { return y.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(c - 1) * mm); };
        std::swap_ranges(col(p), col(p) + static_cast<std::ptrdiff_t>(mm), col(q));
    });
}

}  // namespace zeview::core
