// roll_decay_data.cpp: the one RollDecayData of the run.
#include "analyses/analyses.hpp"

namespace zeview::analyses {

RollDecayData& roll_decay_data() {
    static RollDecayData s;
    return s;
}

}  // namespace zeview::analyses
