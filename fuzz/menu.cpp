// The console menu on a loaded generated output file: the input is what the user types,
// one answer a line, to the main menu and every dialogue it opens (file names, numbers,
// yes/no questions, QUIT). The end of the input is the menu's exit. The program runs
// without a display, in a folder three levels below the private directory, so that the
// files the dialogues write (and names climbing out with "../") stay inside it.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "fuzz_support.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/shell.hpp"

namespace {

using zeview::fuzz::WorkDir;

// The answers of the input, cut at its first zero byte (a line of the console holds none).
std::string answers_of(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    static const std::filesystem::path here = [] {
        ::unsetenv("DISPLAY");  // the console menu alone
        return fuzz::work_three_down("outfile/run.out", "run.out");
    }();
    fuzz::run_one(
        zeview::testing::fresh_state,
        [&] {
            int status = 0;
            shell::LoadOutputFile((here / "run.out").string(), 0, 0.0F, -1, 3, status);
            if (status != 0) return;
            shell::shell_flags().graphics_available = false;
            core::UnitFeed typed(answers_of(data, size));
            shell::OutputOptionsMenu();
        },
        here);
    fuzz::remove_written("run.out");  // the next input starts from the same folder
    return 0;
}
