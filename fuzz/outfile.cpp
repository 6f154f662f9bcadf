// The output-file reader on one primary output file: the input is the file's bytes, read
// as the command line reads a named file (no companion beside it; fuzz_companion covers it).
#include <array>

#include "fuzz_support.hpp"
#include "outfile/outfile.hpp"
#include "shell/shell.hpp"
#include "outfile/after_read_state.hpp"
#include "outfile/reader_fixture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    // The program-wide reset and the reader's record.
    fuzz::run_one(outfile::test::reset_state, [&] {
        const std::string name = fuzz::WorkDir::get().put("run.out", data, size);
        int status = 0;
        shell::LoadOutputFile(name, 0, 0.0F, -1, 3, status);
    });
    return 0;
}
