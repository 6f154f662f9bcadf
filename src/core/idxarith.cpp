// idxarith.cpp: differences of two arrays, component codes and panel numbering.
#include <climits>
#include <cmath>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/plotfit.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

// Mode 1 gives the largest absolute difference, floored at 1e-10, and writes its 1-based position
// on unit 6 (0 when no difference exceeds the floor). Mode 2 gives the root mean square
// difference, and any other mode gives 1e-10. b must hold at least as many entries as a.
void DIFFNORM(int mode, std::span<const float> a, std::span<const float> b, float& result) {
    const std::size_t n = a.size();
    need(b, static_cast<long long>(n), "DIFFNORM");
    if (mode == 1) {
        result = 1.0e-10f;
        int jmax = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float d = std::abs(a[i] - b[i]);
            if (d > result) {
                result = d;
                jmax = static_cast<int>(i) + 1;
            }
        }
        write_list(6, "jmax=", jmax);
    } else if (mode == 2) {
        if (n == 0) {  // no differences at all: nothing to divide by
            result = 0.0f;
            return;
        }
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The differences are squared and summed in double, so a long sum of small squares
            // keeps its precision before the single-precision result.
            const double d = static_cast<double>(a[i]) - b[i];
            sum += d * d;
        }
        result = static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
    } else {
        result = 1.0e-10f;
    }
}

// Splits a code into group q+1 and member r, where q = code/100 and r = code%100. Remainders 98
// and 99 move to the next group with member code-100. Examples: 250 gives group 3, member 50; 99
// gives group 2, member -1. Codes below 1 go to group 1 unchanged.
void SPLIT100(int code, int& group, int& member) {
    if (code < 1) {
        group = 1;
        member = code;
        return;
    }
    const int q = code / 100, r = code % 100;
    if (r < 98) {
        group = q + 1;
        member = r;
    } else {
        group = q + 2;
        member = code - 100;
    }
}

// Running panel number of cell (i, j) of component k. It adds the (ni-1)(nj-1) cells of each
// earlier component whose kind is counted with k's kind, then the offset (i-1)(nj-1)+j inside k.
// Example: ni={3,4}, nj={3,5}, kinds 0, k=2, i=2, j=3 gives 4+7=11.
int INDXPN(int k, int i, int j, std::span<const int> ni, std::span<const int> nj,
           std::span<const int> kind) {
    const long long ncomp = static_cast<long long>(ni.size());
    need(nj, ncomp, "INDXPN");
    need(kind, ncomp, "INDXPN");
    if (k < 1 || k > ncomp) {
        write(6, msg::ERR_INDXPN_ARGUMENT);
        return 0;
    }
    const int kk = kind[k - 1];
    auto counted = [kk](int km) {
        switch (kk) {
            case 0:
            case 2: return km == 0 || km == 2;
            case 1: return km == 0 || km == 1 || km == 2;
            default: return km == kk;
        }
    };
    long long sum = 0;
    for (int m = 1; m < k; ++m) {
        if (counted(kind[m - 1])) sum += (static_cast<long long>(ni[m - 1]) - 1) * (static_cast<long long>(nj[m - 1]) - 1);
    }
    sum += (static_cast<long long>(i) - 1) * (static_cast<long long>(nj[k - 1]) - 1) + j;
    // The sum is built in long long and saturates at the int limits rather than wrapping.
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace zeview::core
