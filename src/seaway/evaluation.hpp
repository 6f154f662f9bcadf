// evaluation.hpp: what is computed from the seaway's definition.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY
#error "evaluation.hpp belongs to zeview_seaway, which this library does not link"
#endif

#include <array>

namespace zeview::seaway {

// Modal (peak) frequency of a spectral seaway from its kind and its six parameters, all
// non-dimensional with gravity `gravity` (callers pass 1). Written for kinds 2, 6, 7 and
// 8; `omega` is left as it was for every other kind.
void SeawayModalFrequency(float gravity, int isea, const std::array<float, 6>& seaprm, float& omega);

}  // namespace zeview::seaway
