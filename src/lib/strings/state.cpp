// state.cpp: the program-wide records of the strings library and their reset.
#include "lib/strings/strings.hpp"

namespace zeview::strings {

namespace {
StringsState g_state;
}

StringsState& strings_state() { return g_state; }

void reset_state() { g_state = StringsState{}; }

}  // namespace zeview::strings
