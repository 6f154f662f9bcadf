// step_lists.cpp: MakeStepList, the steps at a fixed interval at which the trajectory plot
// draws the hull.
#include "plots/plots.hpp"

namespace zeview::plots {

std::vector<int> MakeStepList(int start, int end, int inc) {
    std::vector<int> list{start};
    if (start >= end || inc < 1) return list;
    // Wide steps are summed in 64 bits: the last one may pass the 32-bit range.
    long long s = start;
    for (;;) {
        s += inc;
        if (s > end) {
            if (s <= static_cast<long long>(end) + inc / 2) list.push_back(end);
            break;
        }
        list.push_back(static_cast<int>(s));
        if (s == end) break;
    }
    return list;
}

}  // namespace zeview::plots
