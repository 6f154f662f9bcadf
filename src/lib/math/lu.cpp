// lu.cpp: the LU factors of a dense matrix and the solution with them: thin wrappers on the
// core's DECOMP/SOLVE pair, which is the same elimination (negated multipliers, only the
// columns right of the pivot exchanged, the parity of the exchanges in IP(N)).
#include "core/vecmat.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"

namespace zeview::math {

int LU_Dec(bool Progress, int NDIM, int N, std::span<double> A, std::span<int> IP) {
    if (!Progress || N <= 1) return core::LUFACTD(NDIM, N, A, IP);
    detail::ProgressLine bar{" LU dec.:"};
    bar.start(0.0);
    const int singular = core::LUFACTD(NDIM, N, A, IP);
    bar.start(1.0);
    core::write_line(6, "");
    core::write_line(6, "");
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
