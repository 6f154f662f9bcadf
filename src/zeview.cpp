// zeview: post-processor of ZEMA output files. The program starts here.
#include "core/host.hpp"
#include "shell/shell.hpp"

int main(int argc, char** argv) {
    zeview::core::set_command_line(argc, argv);
    zeview::shell::MainProgram();
}
