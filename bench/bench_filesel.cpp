// bench_filesel: time of the file selector's answer to one typed character in the name
// field of a directory of 10^4 files: the live field delivers the name, the selector
// filters and rebuilds its menu, and the window draws it again (recording back end, no
// display needed). The goal is under 50 ms a character. Usage: bench_filesel [characters]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/filesel.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"

namespace fs = std::filesystem;
namespace gx = zeview::graphics;

// Builds a scratch folder of 10^4 empty files and opens the selector on it through the recording
// back end. It clicks into the name field, then times each typed character from the keyboard
// callback to the next display, and exits with 1 when the slowest character takes 50 ms or more.
int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const fs::path dir = fs::temp_directory_path() / ("zvbench_sel_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Zero padding gives names of equal width, run00000.out to run09999.out, all beginning with
    // "run0".
    for (int k = 0; k < 10000; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "run%05d.out", k);
        // The temporary stream creates an empty file and closes it at the end of the statement.
        std::ofstream(dir / name);
    }
    gx::RecordingBackend rec;
    gx::use_backend(&rec);
    gx::reset_graphics_state();
    rec.create_window("plot", 100, 100, 500, 400);
    rec.geometry = {{0, 0, 0, 0}, {100, 100, 500, 400}};
    gx::window_state().window_id = 1;
    const std::string start = dir.string() + "/";
    if (!gx::dgFileSelectorOpen(gx::menu_detail::string_codes(start), 0, gx::CodeArray{0})) {
        std::fprintf(stderr, "the selector did not open\n");
        return 1;
    }
    // The selector's menu is looked up by its id in every slot from 1 to kMenuSlots, giving 0 when
    // none matches; it is looked up again after each key, since a rebuilt menu can sit in another
    // slot.
    auto slot_of_selector = [] {
        for (int s = 1; s <= gx::kMenuSlots; ++s) {
            if (gx::menu_records().slot[static_cast<std::size_t>(s)].id == gx::file_selector_state().menuid) return s;
        }
        return 0;
    };
    int s = slot_of_selector();
    gx::gksMenuDisplay(s);
    const gx::MenuSlot& sl = gx::menu_records().slot[static_cast<std::size_t>(s)];
    const std::array<int, 4> z =
        sl.zone_rect[static_cast<std::size_t>(sl.ezone1[static_cast<std::size_t>(gx::file_selector_state().row_file)])];
    // Clicks the centre of the file row's zone; the vertical coordinate is taken as the slot
    // height minus the zone's centre.
    gx::gksMenuMouseCallback(s, 0, 0, (z[0] + z[2]) / 2, sl.height - (z[1] + z[3]) / 2);
    const int first_id = gx::file_selector_state().menuid;
    const std::string typed = "run0*";
    std::vector<double> ms;
    for (int k = 0; k < keys; ++k) {
        // Clearing the recorded lines keeps the recording from growing over the run.
        rec.lines.clear();
        const char c = typed[static_cast<std::size_t>(k) % typed.size()];
        const auto t0 = std::chrono::steady_clock::now();
        gx::gksMenuKeyboardCallback(s, static_cast<unsigned char>(c), 0, 0);
        s = slot_of_selector();
        gx::gksMenuDisplay(s);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // After every fifth character (k = 4, 9, ...), five backspaces (code 8) empty the field,
        // so the pattern starts again; these keys are not timed.
        if (k % typed.size() == typed.size() - 1) {
            for (std::size_t b = 0; b < typed.size(); ++b) {
                gx::gksMenuKeyboardCallback(s, 8, 0, 0);
                s = slot_of_selector();
                gx::gksMenuDisplay(s);
            }
        }
    }
    // Sorted, the fastest time sits at the front, the slowest at the back and the median at n/2;
    // with 20 keys that is ms[10].
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    zeview::core::write(6, "(a,i0,a,i0,a,i0,a)", "bench_filesel: ", gx::file_selector_state().nfiles(), " files, ",
                        static_cast<int>(n), " characters typed, ", gx::file_selector_state().menuid - first_id,
                        " menu builds");
    zeview::core::write(6, "(a,f8.2,a,f8.2,a,f8.2,a)", "  per character: min ", ms.front(), " ms, median ", ms[n / 2],
                        " ms, max ", ms.back(), " ms");
    zeview::core::write(6, "(a,a)", "  under 50 ms: ", ms.back() < 50.0 ? "yes" : "NO");
    gx::use_backend(nullptr);
    fs::remove_all(dir);
    return ms.back() < 50.0 ? 0 : 1;
}
