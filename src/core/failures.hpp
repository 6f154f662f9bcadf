// failures.hpp: the count of failures that routines reported and went on from.
#pragma once

namespace zeview::core {

// Failures that a routine reported with its own message and then went on from (an image
// not written, a converter that did not run, a command argument refused while the script
// goes on): the script executor charges them to the command that ran, so that a batch run
// can end with a code that says so. A count (only the reset of the core records sets it
// back): callers compare two readings.
void note_failure();
long failures_noted();
// Questions the end of input left without an answer (each is a failure noted as well): a
// file a dialogue was writing when it happened is not put in place (command_files.hpp).
void note_unanswered();
long unanswered_noted();

}  // namespace zeview::core
