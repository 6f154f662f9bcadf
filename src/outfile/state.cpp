// state.cpp: the one owner of the records of the loaded file, their accessors and their reset.
#include "outfile/outfile.hpp"

namespace zeview::outfile {
namespace {

struct OutfileState {
    OutputHeader header;
    TimeHistoryStore time_history_store;
    DerivedHistories derived_histories;
    WaterlineOutline waterline_outline;
    GeometryFileList geometry_file_list;
};

OutfileState& state() {
    static OutfileState s;
    return s;
}

}  // namespace

OutputHeader& output_header() { return state().header; }
TimeHistoryStore& time_history_store() { return state().time_history_store; }
DerivedHistories& derived_histories() { return state().derived_histories; }
WaterlineOutline& waterline_outline() { return state().waterline_outline; }
GeometryFileList& geometry_file_list() { return state().geometry_file_list; }

void reset_state() { state() = OutfileState{}; }

}  // namespace zeview::outfile
