// failures.hpp: the count of failures that routines reported and went on from, and the
// error messages that note them.
#pragma once

#include <string_view>

namespace zeview::core {

// Failures that a routine reported with its own message and then went on from (an image
// not written, a converter that did not run, a command argument refused while the script
// goes on): the script executor charges them to the command that ran, so that a batch run
// can end with a code that says so. A count (only the reset of the core records sets it
// back): callers compare two readings.
void note_failure();
long failures_noted();
// Questions the end of input (or a read error) left without an answer, each a failure noted
// as well: a count that callers compare as they compare failures_noted. A file a dialogue
// was writing when it happened is not put in place (command_files.hpp).
void note_unanswered();
long unanswered_noted();

// A record the system wrote as an error message, told by its own text: after its leading
// blanks it begins with "ERR" ("ERR495 - ...", "ERROR - ...", "ERRGZSTAB02 - ..."), or it
// holds "LOGIC ERROR" or "LOGIC error" and is no warning ("WRN", "WARNING"). The line a run
// without a display starts with ("ERROR opening graphics - plots not available") is none.
// The writers ask it of the format's literals and catalogued error texts only (fio.hpp):
// what a user typed or a file held never makes an error.
bool is_error_message(std::string_view line);

}  // namespace zeview::core
