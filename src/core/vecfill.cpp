// vecfill.cpp: filling, zeroing, copying and converting arrays.
#include <algorithm>

#include "core/span_check.hpp"
#include "core/vecmat.hpp"

namespace zeview::core {

using detail::need;

void ZERO1(float& x) { x = 0.0f; }
void ZERO1(int& x) { x = 0; }
void ZERO1D(double& x) { x = 0.0; }

void ZEROA(std::span<float> a) { fill_elements(a, 0.0f); }
void ZEROA(std::span<int> a) { fill_elements(a, 0); }
void ZEROAD(std::span<double> a) { fill_elements(a, 0.0); }

// Every character already in t becomes a blank, and the size of t does not change.
void BLANKS(std::string& t) { std::fill(t.begin(), t.end(), ' '); }

void SET3V(std::span<float> v, float a, float b, float c) { set_three(v, a, b, c, "SET3V"); }
void SET3V(std::span<int> v, int a, int b, int c) { set_three(v, a, b, c, "SET3V"); }

void COPYA(std::span<float> dst, std::span<const float> src) { copy_elements(dst, src, "COPYA"); }
void COPYA(std::span<int> dst, std::span<const int> src) { copy_elements(dst, src, "COPYA"); }
void COPYAD(std::span<double> dst, std::span<const double> src) { copy_elements(dst, src, "COPYAD"); }
void CPYDTS(std::span<float> dst, std::span<const double> src) { copy_elements(dst, src, "CPYDTS"); }
void CPYSTD(std::span<double> dst, std::span<const float> src) { copy_elements(dst, src, "CPYSTD"); }

// need refuses a SRC shorter than DST with std::length_error before anything is written; extra SRC
// elements are ignored.
void COPYAS(std::span<std::string> dst, std::span<const std::string> src) {
    need(src, static_cast<long long>(dst.size()), "COPYAS");
    for (std::size_t k = 0; k < dst.size(); ++k) {
        std::string& d = dst[k];
        const std::string& s = src[k];
        // The length of each destination text is its current size, which never changes here. With
        // d of size 4, "abcdef" becomes "abcd" and "ab" becomes "ab" followed by two blanks.
        const std::size_t len = d.size();
        const std::size_t n = std::min(len, s.size());
        std::copy_n(s.begin(), n, d.begin());
        std::fill(d.begin() + static_cast<std::ptrdiff_t>(n), d.end(), ' ');
    }
}

}  // namespace zeview::core
