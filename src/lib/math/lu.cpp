// lu.cpp: the LU factors of a dense matrix and the solution with them: thin wrappers on the
// core's DECOMP/SOLVE pair, which is the same elimination (negated multipliers, only the
// columns right of the pivot exchanged, the parity of the exchanges in IP(N)).
#include <algorithm>
#include <climits>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/math/math.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

int LU_Dec(bool Progress, int NDIM, int N, std::span<double> A, std::span<int> IP) {
    if (!Progress || N <= 1) return core::LUFACTD(NDIM, N, A, IP);
    static constexpr std::string_view label = " LU dec.:";
    const int total = static_cast<int>(std::min<long long>(1LL * (N - 1) * (N - 1), INT_MAX));
    const int step = std::max(1, static_cast<int>(static_cast<float>(total) / 100.0f + 1.0e-5f));
    strings::MolinitoRobust0(6, -total, label, step);
    const int singular = core::LUFACTD(NDIM, N, A, IP, [&](int k) {
        strings::MolinitoRobust0(6, total - static_cast<int>(std::min<long long>(1LL * (N - k) * (N - k), total)), label, step);
    });
    strings::MolinitoRobust0(6, total, label, 1);
    core::write_list(6);
    core::write_list(6);
    return singular;
}

int LU_Dec0(int NDIM, int N, std::span<double> A, std::span<int> IP) { return core::LUFACTD(NDIM, N, A, IP); }

int LU_Sbs(int NDIM, int N, std::span<const double> A, std::span<const int> IP, std::span<double> B) {
    return core::LUSOLVD(NDIM, N, A, IP, B);
}

int LU_Sbs_b(int NDIM, int N, std::span<const double> A, std::span<const int> IP, std::span<double> B) {
    return core::LUSOLVD(NDIM, N, A, IP, B);
}

}  // namespace zeview::math
