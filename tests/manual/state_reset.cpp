// state_reset.cpp: this test program links the shell, and with it every library.
#include "shell/shell.hpp"
#include "support/state_reset.hpp"

void zeview::testing::reset_linked_state() { shell::reset_program_state(); }
