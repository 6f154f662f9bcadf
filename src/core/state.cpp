// state.cpp: the one owner of the core records, their accessors and their reset.
#include "core/state.hpp"

#include <cstdio>
#include <limits>

#include "core/failures.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/fio_internal.hpp"
#include "core/host_internal.hpp"
#include "core/interrupts.hpp"
#include "core/rotations.hpp"

namespace zeview::core {
namespace {

struct CoreState {
    detail::UnitTable units;
    UNITLIST unit_pool;
    detail::HostData host;
    EULRAT_DATA eulrat;
    long failures = 0;  // note_failure calls of the run
    long unanswered = 0;  // questions that met the end of the input
    detail::UserFiles user_files;
    detail::CommandFilesState command_files;
};

CoreState& state() {
    static CoreState s;
    return s;
}

}  // namespace

detail::UnitTable& detail::units() { return state().units; }
detail::HostData& detail::host_data() { return state().host; }
detail::UserFiles& detail::user_files() { return state().user_files; }
detail::CommandFilesState& detail::command_files() { return state().command_files; }
UNITLIST& unitlist() { return state().unit_pool; }
EULRAT_DATA& eulrat_data() { return state().eulrat; }
void note_failure() { ++state().failures; }
long failures_noted() { return state().failures; }
void note_unanswered() {
    ++state().unanswered;
    note_failure();
}
long unanswered_noted() { return state().unanswered; }

void reset_state() {
    // The files go with their units: a new table alone would leave them open.
    close_range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    flush_all();
    // Siblings of commands that never ended are nobody's files.
    for (const detail::PendingFile& p : state().command_files.pending) remove_private_file(p.sibling);
    state() = CoreState{};
}

}  // namespace zeview::core
