// state.cpp: the program-wide records of the strings library and their reset.
#include "lib/strings/strings.hpp"

namespace zeview::strings {

namespace {
StringsState g_state;
FilesState g_files;
}

StringsState& strings_state() { return g_state; }

FilesState& files_state() { return g_files; }

void reset_state() {
    g_state = StringsState{};
    g_files = FilesState{};
}

}  // namespace zeview::strings
