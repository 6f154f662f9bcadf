// loaded_run.hpp: the targets that drive the shell on a loaded file. The generated output
// file run.out is read as the program reads it, without a display, in the folder three
// levels below the private directory; the body then works on it, and the files it wrote are
// removed so that the next input starts from the same folder.
#pragma once

#include <stdlib.h>

#include <filesystem>

#include "fuzz_support.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/shell.hpp"

namespace zeview::fuzz {

template <class Body>
void run_on_loaded_file(Body body) {
    static const std::filesystem::path here = [] {
        // No display: the plot commands are refused before any window is made.
        ::unsetenv("DISPLAY");
        return work_three_down("outfile/run.out", "run.out");
    }();
    run_one(
        zeview::testing::fresh_state,
        [&] {
            int status = 0;
            shell::LoadOutputFile((here / "run.out").string(), 0, 0.0F, -1, 3, status);
            if (status == 0) body(here);
        },
        here);
    remove_written("run.out");
}

}  // namespace zeview::fuzz
