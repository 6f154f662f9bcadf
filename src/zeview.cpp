// zeview: post-processor of ZEMA output files. The program starts here.
#include "shell/shell.hpp"

int main(int argc, char** argv) { return zeview::shell::MainProgram(argc, argv); }
