// volume.cpp: the main of the stand-alone volume program (the math library's VOLUME).
#include <cstdio>
#include <string_view>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"

namespace {

constexpr const char* kUsage =
    "usage : volume\n"
    "  Asks on the console for a surface grid file and a Z value, and writes the volume\n"
    "  between the surfaces and the plane y = 0 below that Z, with its centre.\n"
    "  The file holds the number of surfaces, nx ny nz of each (nz = 1), then for each\n"
    "  surface its nx*ny x values, its y values and its z values.\n";

}  // namespace

int main(int argc, char** argv) {
    // The program takes no arguments: a help option gets the usage text, any other argument
    // is refused, and neither starts the dialogue.
    if (argc > 1) {
        const std::string_view a = argv[1];
        const bool help = a == "-h" || a == "-help" || a == "--help";
        std::fputs(kUsage, help ? stdout : stderr);
        return help && argc == 2 ? 0 : 1;
    }
    try {
        zeview::math::VOLUME();
    } catch (...) {
        return zeview::core::exit_code_of_stop();
    }
    zeview::core::flush_all();
    return 0;
}
