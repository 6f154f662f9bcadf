// file_ops.hpp: the program's file operations on names, done on the file system itself (no
// shell ever sees a name or a pattern): wild-card expansion in byte order, removing, copying
// and moving files and trees, making directories. Every operation returns true on failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeview::core {

struct GlobOptions {
    bool files_only = false;  // regular files only (through links): no directory, FIFO or device
    bool tilde = false;       // "~" and "~user" stand for home directories
};
// The names matching a shell pattern, sorted by bytes as `ls` sorts them in the C locale;
// none when nothing matches. Names holding a line end are left out (a list has one a line).
std::vector<std::string> glob_names(std::string_view pattern, GlobOptions how = {});

// A regular file or a link, never a directory, device, FIFO or socket.
bool remove_file(std::string_view name);
// True, without touching anything, for an empty path, ".", "..", the root, the home
// directory and the working directory or any of its ancestors.
bool unsafe_tree(std::string_view path);
bool remove_tree(std::string_view path);  // refused when unsafe_tree
// A directory is copied only with `tree`; an existing target file is replaced.
bool copy_path(std::string_view from, std::string_view to, bool tree);
// Renamed, or across file systems copied whole before the source goes; a move onto the
// same file does nothing (removing the source would lose it).
bool move_path(std::string_view from, std::string_view to);
bool make_dirs(std::string_view path);

// A private folder for scratch files the user never sees (made with mkdtemp under $TMPDIR
// or /tmp), removed with what it holds when the object goes. path() is empty when it could
// not be made.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// --- the user's files ----------------------------------------------------------------
// A command that fails deletes only a regular file that an open of this run created; it
// never deletes, empties or replaces a file it found, appended to or was told to replace,
// and never a device, directory, FIFO or socket. Every open that may write records what
// it found (`core::open` does it for the units); every deletion after a failure asks
// `discard_created`.

// NAME absolute, through every symbolic link on its way (a link whose target is missing
// gives that target): one file, there or still to be made, under any spelling.
std::string resolved_path(std::string_view name);

// Files the run reads (the loaded output file, its companion, the crane input and its boat
// geometry, a script being run): no output goes over them. `holder` names the reader; its
// earlier file is let go, and a blank or missing name holds nothing.
void hold_read_file(std::string_view holder, std::string_view name);
// True when `name` is one of the files held, still at the name it was held by (a new file
// that took the number of a held one deleted since is not held).
bool read_by_run(std::string_view name);
// Whether an output may go to `name`: a missing name, a regular file, or a character
// device such as /dev/stdout; never a directory, FIFO, socket or block device, nor a file
// the run reads. A refusal writes why on unit 6.
bool writable_output(std::string_view name);
// Whether `name` may be read: a regular file or a pipe (through links), as the user named
// it (`-script <(...)` reads like a file). A device or socket holds no records that end: it
// is refused, with why on unit 6. A missing name is no refusal here (the open fails). A wild
// card never reaches a pipe: its expansion takes regular files only.
bool readable_input(std::string_view name);
// What an open that may write found: `created` when the name was free before it and the
// open made a regular file there; otherwise the file stays the user's.
void note_output_open(std::string_view name, bool created);
// Deletes `name` only when an open of this run created it and it is still that regular
// file; true when deleted.
bool discard_created(std::string_view name);
// Disconnects `unit` and deletes its file as asked (a close with status "delete"): a regular
// file only, never a device, FIFO or a file the run reads. The unit layer's status.
int close_and_delete(int unit);

}  // namespace zeview::core
