// state.cpp: the one owner of the records of the loaded file, their accessors and their reset.
#include "outfile/outfile.hpp"

namespace zeview::outfile {
namespace {

struct OutfileState {
    OutputHeader header;
    GeometryFileList geometry_file_list;
    int reader_threads = 0;
};

OutfileState& state() {
    static OutfileState s;
    return s;
}

}  // namespace

OutputHeader& output_header() { return state().header; }
GeometryFileList& geometry_file_list() { return state().geometry_file_list; }
int& reader_threads() { return state().reader_threads; }

void reset_state() { state() = OutfileState{}; }

}  // namespace zeview::outfile
