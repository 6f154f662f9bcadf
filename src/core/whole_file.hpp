// whole_file.hpp: a file written over only once the new one is whole. The writer writes a
// sibling made for it in the same folder, and at the end the sibling takes the file's place
// or its text is written over the file: a write that fails part-way (a full disc, a run that
// stops) leaves the earlier file as it was and no sibling behind. A device, FIFO or other
// file that is not a regular one is written directly and never replaced.
#pragma once

#include <string>
#include <string_view>

namespace zeview::core {

struct WholeFile {
    std::string path;   // what the writer opens: the sibling, or the name itself
    std::string final;  // the name, absolute, the sibling goes to once whole; empty when written directly
    bool sibling() const { return !final.empty(); }
};

// Sets up `w` for `name`: a sibling, empty, beside the file the name leads to (through
// links), with the mode of the file it will replace (or the mode a plain open would give),
// or the name itself for a file that is not regular. False, with errno set, when no
// sibling could be made.
bool make_whole_file(std::string_view name, WholeFile& w);
// Puts the sibling in place. The file found stays the user's: a file with other links,
// another owner or group than the sibling's, or reached through a symbolic link (whose
// missing target is made) has the sibling's text written over it where it stands; any
// other is swapped with the sibling. False, with errno set, when neither could be done;
// the sibling is gone either way. Nothing to do for a file written directly.
bool place_whole_file(WholeFile& w);
// Removes the sibling (a write that failed).
void drop_whole_file(WholeFile& w);

// The first N bytes of the file FROM written from the start of the file TO; false when a
// read or write failed.
bool copy_head(int from, int to, long long n);

}  // namespace zeview::core
