// whole_file.hpp: a file written over only once the new one is whole. The writer writes a
// sibling made for it in the same folder, and the sibling is renamed into place at the end:
// a write that fails part-way (a full disc, a run that stops) leaves the earlier file as it
// was and no sibling behind. A device, FIFO or other file that is not a regular one is
// written directly and never replaced; through a link, the file the link names is replaced.
#pragma once

#include <string>
#include <string_view>

namespace zeview::core {

struct WholeFile {
    std::string path;   // what the writer opens: the sibling, or the name itself
    std::string final;  // where the sibling goes once whole; empty when written directly
    bool sibling() const { return !final.empty(); }
};

// Sets up `w` for `name`: a sibling, empty, with the mode of the file it will replace (or
// the mode a plain open would give), or the name itself for a file that is not regular.
// False, with errno set, when no sibling could be made.
bool make_whole_file(std::string_view name, WholeFile& w);
// Puts the sibling in place over whatever is there. False, with errno set, when it could not
// be renamed; the sibling is then gone. Nothing to do for a file written directly.
bool place_whole_file(WholeFile& w);
// Removes the sibling (a write that failed).
void drop_whole_file(WholeFile& w);

}  // namespace zeview::core
