// zeview: post-processor of ZEMA output files. The program starts here.
#include "core/fio.hpp"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    zeview::core::write(6, "(a)", "ZEVIEW - Plots of ZEMA output data");
    zeview::core::flush_all();
    return 0;
}
