// state.cpp: the program-wide records of the strings library and their reset.
#include "lib/strings/strings.hpp"

namespace zeview::strings {

namespace {
StringsState g_state;
ProgressState g_progress;
}

StringsState& strings_state() { return g_state; }

ProgressState& progress_state() { return g_progress; }

void reset_state() {
    g_state = StringsState{};
    g_progress = ProgressState{};
}

}  // namespace zeview::strings
