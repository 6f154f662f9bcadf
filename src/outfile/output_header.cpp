// output_header.cpp: the one OutputHeader and TimeHistoryStore of the run.
#include "outfile/outfile.hpp"

namespace zeview::outfile {

OutputHeader& output_header() {
    static OutputHeader header;
    return header;
}

TimeHistoryStore& time_history_store() {
    static TimeHistoryStore store;
    return store;
}

}  // namespace zeview::outfile
