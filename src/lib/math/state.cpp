// state.cpp: the math library's program-wide records and their reset.
#include "lib/math/math.hpp"

namespace zeview::math {

namespace {

struct MathState {
    FILTERING_DATA filtering;
    GEOMPROG_DATA geomprog;
    HAMMING_DATA hamming;
};

MathState& state() {
    static MathState s;
    return s;
}

}  // namespace

FILTERING_DATA& filtering_data() { return state().filtering; }
GEOMPROG_DATA& geomprog_data() { return state().geomprog; }
HAMMING_DATA& hamming_data() { return state().hamming; }
void reset_state() { state() = MathState{}; }

}  // namespace zeview::math
