// file_ops.hpp: the program's file operations on names, done on the file system itself (no
// shell ever sees a name or a pattern): wild-card expansion in byte order, removing, copying
// and moving files and trees, making directories. Every operation returns true on failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeview::core {

struct GlobOptions {
    bool files_only = false;  // leave directories out
    bool tilde = false;       // "~" and "~user" stand for home directories
};
// The names matching a shell pattern, sorted by bytes as `ls` sorts them in the C locale;
// none when nothing matches. Names holding a line end are left out (a list has one a line).
std::vector<std::string> glob_names(std::string_view pattern, GlobOptions how = {});

bool remove_file(std::string_view name);  // a file or link, never a directory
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

}  // namespace zeview::core
