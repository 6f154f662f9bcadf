// The console menu on a loaded generated output file: the input is what the user types,
// one answer a line, to the main menu and every dialogue it opens (file names, numbers,
// yes/no questions, QUIT). The end of the input is the menu's exit. The program runs
// without a display, in a folder three levels below the private directory, so that the
// files the dialogues write (and names climbing out with "../") stay inside it.
#include <filesystem>
#include <string>

#include "loaded_run.hpp"

namespace {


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
    fuzz::run_on_loaded_file([&](const std::filesystem::path&) {
        shell::shell_flags().graphics_available = false;  // the console menu alone
        core::UnitFeed typed(answers_of(data, size));
        shell::OutputOptionsMenu();
    });
    return 0;
}
