// open_output_file.cpp: OpenOutputFile, the one entry of the output-file reader: finds and
// opens the primary output file (a given name as it stands, then with ".out", ".out.XML"
// and ".XML"; a prompted name as typed or with ".out"), defines ROOT, reads the file and
// runs the work after a read. The KIVO alternative input is refused for now.
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"

namespace zeview::outfile {

namespace {

bool blank(std::string_view s) { return s.empty() || s[0] == ' '; }

bool kivo_word(std::string_view name) {
    const std::string_view w = name.substr(0, 4);
    return w == "KIVO" || w == "kivo" || w == "TEXT" || w == "text";
}

}  // namespace

int OutputRootLength(std::string_view name, int name_length) {
    const std::size_t p = name.rfind('.');
    if (p == std::string_view::npos || p < 1) return name_length;
    int root = static_cast<int>(p);  // 1-based position p+1, root p
    if (name.substr(p, 4) == ".XML") {
        const std::size_t q = name.substr(0, p).rfind('.');
        if (q != std::string_view::npos && q >= 1) root = static_cast<int>(q);
    }
    return root;
}

void OpenOutputFile(std::string_view name, int ship, float vcg, int restart,
                    std::string_view kivo_motions, std::string_view kivo_seaway,
                    std::string_view kivo_geometry, float gravity, float density,
                    const std::array<float, 3>& refpoint, const std::array<float, 3>& cog,
                    int ensemble_mode, int& status) {
    OutputHeader& h = output_header();
    shell::ShellFlags& flags = shell::shell_flags();
    plots::PlotState& ps = plots::plot_state();
    const int unit = flags.aux_unit;
    const bool given = !blank(name);
    const std::vector<std::string> reserved{"KIVO", "kivo"};
    status = 0;
    for (;;) {
        // 1-2. The source.
        core::write_line(6, " ");
        bool primary = false;
        if (!given) {
            core::write(6, msg::FILE_PROMPT);
            std::string fname;
            int lname = 0;
            int mode = 0;
            int result = 0;
            core::OPNFIL(5, 6, unit, "", fname, h.default_file_name, lname, mode, ".out", reserved, result);
            if (result == 1) {
                flags.exit_requested = h.NSTEP == 0;
                status = 1;
                return;
            }
            if (result == -1) {
                if (h.NSTEP > 0) return;
                continue;
            }
            if (result == 0) {
                h.file_name = fname;
                h.name_length = lname;
                primary = true;
            }
        } else if (!kivo_word(name)) {
            const std::string base(name.substr(0, static_cast<std::size_t>(core::LASTNB(name))));
            const int length = static_cast<int>(base.size());
            const std::pair<const char*, int> forms[] = {{"", 0}, {".out", 4}, {".out.XML", 8}, {".XML", 4}};
            for (const auto& [suffix, extra] : forms) {
                h.file_name = base + suffix;
                h.name_length = length + extra;
                if (core::open(unit, core::OpenSpec{.file = h.file_name,
                                                    .status = core::FileStatus::Old,
                                                    .action = core::FileAction::Read}) == core::IO_OK) {
                    primary = true;
                    break;
                }
            }
            if (!primary) {
                core::write(6, msg::ERR_OPEN, msg::ERR_OPEN_TEXT, base);
                status = 1;
                return;
            }
        }
        if (primary) {
            // 3. The primary file.
            h.default_file_name = h.file_name;
            h.kivo_input = false;
            h.root_length = OutputRootLength(h.file_name, h.name_length);
            shell::SetScriptRoot(h.file_name, h.root_length);
            int first = h.first_step_read;
            if (flags.script_pending && ps.transient_skip_mode == 1) ps.transient_skip_mode = 2;
            int skip_default = 0, no_loads = 0, combined = 0;
            ReadOutputFile(unit, ship, vcg, first, skip_default, h.file_name, h.name_length, 2,
                           ps.transient_skip_mode, restart, status, no_loads, flags.geometry_available, combined);
            if (status != 0) {
                h.NSTEP = 0;
                status = 1;
            } else if (h.NSTEP == 0) {
                status = 1;
                core::write(6, msg::GEOMETRY_ONLY);
            } else {
                h.first_step = first;
                WorkAfterRead(skip_default, combined, ensemble_mode);
                return;
            }
        } else {
            // 4. The alternative input from KIVO files comes with a later version.
            (void)kivo_motions, (void)kivo_seaway, (void)kivo_geometry, (void)gravity, (void)density,
                (void)refpoint, (void)cog;
            core::write(6, msg::KIVO_NOT_YET);
            status = 1;
        }
        // 5. A given name is not asked again.
        if (given) {
            status = 1;
            return;
        }
        status = 0;
    }
}

}  // namespace zeview::outfile
