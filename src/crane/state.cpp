// state.cpp: the one owner of the crane and cargo model's program-wide data and its reset.
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"

namespace zeview::crane {
namespace {

struct CraneState {
    CRANE_DATA data;
    CRANE_WORK work;
    CraneEulerRates euler;
    CraneStepState step;
    std::string file_name;
};

CraneState& state() {
    static CraneState s;
    return s;
}

}  // namespace

CRANE_DATA& crane_data() { return state().data; }
CRANE_WORK& crane_work() { return state().work; }
CraneEulerRates& crane_euler_rates() { return state().euler; }
CraneStepState& crane_step_state() { return state().step; }
std::string& crane_file_name() { return state().file_name; }

void reset_state() { state() = CraneState{}; }

}  // namespace zeview::crane
