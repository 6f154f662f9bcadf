// rtbisec.cpp: root of a function by bisection.
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/plotfit.hpp"

namespace zeview::core {

float rtbisec(const std::function<float(float)>& func, float& x1, float& x2, float xacc) {
    constexpr int kMaxHalvings = 40;
    const float f1 = func(x1);
    const float f2 = func(x2);
    if (!(f1 * f2 < 0.0f)) STOPRUN(1, "root must be bracketed in rtbisec");
    float xm = 0.5f * (x1 + x2);
    for (int j = 1; j <= kMaxHalvings; ++j) {
        xm = 0.5f * (x1 + x2);
        const float fm = func(xm);
        // f1 stays the value at the first x1: the end that moves keeps its sign.
        if (f1 * fm < 0.0f) {
            x2 = xm;
        } else {
            x1 = xm;
        }
        if (std::abs(x2 - x1) < xacc || fm == 0.0f) return xm;
    }
    write_list(6, "too many bisections in rtbisec, j= ", kMaxHalvings + 1);
    return xm;
}

}  // namespace zeview::core
