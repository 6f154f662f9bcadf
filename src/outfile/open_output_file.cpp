// open_output_file.cpp: OpenOutputFile, the front end of the output-file reader, in the
// form it has until the reader itself is built: the file prompt works, reading does not.
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "shell/shell_state.hpp"

namespace zeview::outfile {
namespace {

constexpr std::string_view kNotYet = " ERR??? - Reading ZEMA output files is not available yet";

bool blank(std::string_view s) { return s.empty() || s[0] == ' '; }

}  // namespace

void OpenOutputFile(std::string_view name, int ship, float vcg, int restart,
                    std::string_view kivo_motions, std::string_view kivo_seaway,
                    std::string_view kivo_geometry, float gravity, float density,
                    const std::array<float, 3>& refpoint, const std::array<float, 3>& cog,
                    int ensemble_mode, int& status) {
    OutputHeader& h = output_header();
    shell::ShellFlags& flags = shell::shell_flags();
    status = 0;
    core::write_line(6, " ");
    if (!blank(name)) {
        core::write_line(6, kNotYet);
        status = 1;
        return;
    }
    const std::vector<std::string> reserved{"KIVO", "kivo"};
    for (;;) {
        core::write_line(6, " Enter ZEMA output file name (KIVO for alternate input, QUIT to abort)");
        std::string fname;
        int lname = 0;
        int mode = 0;
        int result = 0;
        core::OPNFIL(5, 6, flags.aux_unit, "", fname, h.default_file_name, lname, mode, ".out", reserved, result);
        if (result == 1) {  // QUIT
            flags.exit_requested = h.NSTEP == 0;
            status = 1;
            return;
        }
        if (result == -1) {  // blank answer
            if (h.NSTEP > 0) return;
            continue;
        }
        // A file was opened or the alternative input was asked for: neither can be read
        // yet. Asking again could never succeed, so this ends the prompt as QUIT does.
        if (result == 0) core::close(flags.aux_unit);
        core::write_line(6, kNotYet);
        flags.exit_requested = h.NSTEP == 0;
        status = 1;
        return;
    }
}

}  // namespace zeview::outfile
