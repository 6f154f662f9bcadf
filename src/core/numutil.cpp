// numutil.cpp: nearest integer, signed cube root and splitting a list by sign.
#include <climits>
#include <cmath>

#include "core/geomutil.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

// Rounds half away from zero in double, so 2.5 gives trunc(3.0) = 3 and -2.5 gives -trunc(3.0) =
// -3. Values strictly between -0.5 and 0.5 give 0, NaN gives 0, and infinities clamp to INT_MAX or
// INT_MIN.
int NINTR(float x) {
    if (std::isnan(x)) return 0;
    double v = 0.0;  // double: x + 0.5 is exact, so no value rounds the wrong way
    if (x >= 0.5f) {
        v = std::trunc(static_cast<double>(x) + 0.5);
    } else if (x < -0.5f) {
        v = -std::trunc(0.5 - static_cast<double>(x));
    } else {
        return 0;
    }
    // INT_MAX and INT_MIN convert to double exactly, so these tests clamp before a cast that would
    // overflow.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Takes the cube root of |x| and puts the sign back, so -8 gives -2. Zero, minus zero and NaN fail
// both tests and give 0.
float CBRTS(float x) {
    if (x > 0.0f) return std::cbrt(x);
    if (x < 0.0f) return -std::cbrt(-x);
    return 0.0f;
}

namespace {
// Only values strictly above zero go to the positive lists; zero, negatives and NaN go to the
// negative lists, each with its tag and in input order. For v = {2, 0, -1} this gives np = 1 and
// nn = 2.
template <class Tag>
void split_by_sign(std::span<const float> v, std::span<const Tag> t, int& np, std::span<float> vp,
                   std::span<Tag> tp, int& nn, std::span<float> vn, std::span<Tag> tn) {
    const long long n = static_cast<long long>(v.size());
    // Every output must hold n entries, since all the values may fall on one side.
    need(t, n, "SPLITSGN");
    need(vp, n, "SPLITSGN");
    need(tp, n, "SPLITSGN");
    need(vn, n, "SPLITSGN");
    need(tn, n, "SPLITSGN");
    np = 0;
    nn = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] > 0.0f) {
            vp[np] = v[i];
            tp[np++] = t[i];
        } else {
            vn[nn] = v[i];
            tn[nn++] = t[i];
        }
    }
}
}  // namespace

void SPLITSGN(std::span<const float> v, std::span<const int> t, int& np, std::span<float> vp,
              std::span<int> tp, int& nn, std::span<float> vn, std::span<int> tn) {
    split_by_sign(v, t, np, vp, tp, nn, vn, tn);
}

void SPLITSGN(std::span<const float> v, std::span<const float> t, int& np, std::span<float> vp,
              std::span<float> tp, int& nn, std::span<float> vn, std::span<float> tn) {
    split_by_sign(v, t, np, vp, tp, nn, vn, tn);
}

}  // namespace zeview::core
