// command_line.cpp: ProcessCommandLine, the start-up of the run and its command line, and
// SetScriptRoot, which defines ROOT after a file is read.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "config/version.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/messages.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {

const std::string& CommandScript::make() {
    remove();
    std::error_code ec;
    std::string dir = std::filesystem::temp_directory_path(ec).string();
    // The script reader keeps 80 characters of a name: stay well inside them.
    if (ec || dir.empty() || dir.size() > 50) dir = "/tmp";
    std::string pattern = dir + "/zeview_cmd_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = ::mkstemp(buf.data());
    if (fd >= 0) {
        ::close(fd);
        name_ = buf.data();
    }
    return name_;
}

void CommandScript::remove() {
    if (name_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(name_, ec);
    name_.clear();
}

namespace {

constexpr int ARGLEN = 256;   // characters of an argument that count

// First k characters equal the literal; a shorter argument never matches.
bool first(std::string_view word, std::string_view literal) {
    return word.size() >= literal.size() && word.substr(0, literal.size()) == literal;
}

// Appends a script variable, keeping at most 80 characters of the name and of the value.
bool add_variable(std::string_view name, std::string_view value) {
    ScriptVariables& vars = script_variables();
    if (vars.count >= core::MAXSCRIPTVARS) {
        core::write(6, msg::ERR_TOO_MANY_VARS, core::MAXSCRIPTVARS, name);
        return false;
    }
    core::ScriptVariable& e = vars.entry[static_cast<std::size_t>(vars.count)];
    e.name = std::string(name.substr(0, core::SCRIPTVARLEN));
    e.value = std::string(value.substr(0, core::SCRIPTVARLEN));
    ++vars.count;
    return true;
}

std::string significant(const std::string& s) {
    return s.substr(0, static_cast<std::size_t>(core::LASTNB(s)));
}

struct Parse {
    int nargs = 0;
    std::vector<int> file_args;  // positions of the file arguments
    bool refuse = false;         // a faulty argument: the usage text and exit code 1
    bool help = false;           // -help: the usage text and exit code 0
    int ship = 0;
    float vcg = 0.0F;
    int ensemble_mode = 3;
    int restart = -1;
    std::string script_name;

    std::string arg(int i) const {
        std::string a;
        core::GETARGN(i, a);
        if (a.size() > static_cast<std::size_t>(ARGLEN)) a.resize(ARGLEN);
        return a;
    }
};

// -script, -init_script, -command, -init_command: only one of them.
bool only_one(Parse& p) {
    const ShellFlags& f = shell_flags();
    if (f.script_pending || f.continue_after_script) {
        core::write_line(6, msg::ONLY_ONE_SCRIPT);
        p.refuse = true;
        return false;
    }
    return true;
}

void script_option(Parse& p, int& i, const std::string& upper, bool init) {
    if (i == p.nargs) {
        core::write_line(6, init ? msg::MISSING_INIT_SCRIPT : msg::MISSING_SCRIPT);
        p.refuse = true;
        return;
    }
    (void)upper;
    if (!only_one(p)) return;
    // Whole: a name too long for a script is refused by the script reader, not cut here.
    core::GETARGN(++i, p.script_name);
    shell_flags().script_pending = true;
    shell_flags().continue_after_script = init;
}

void command_option(Parse& p, int& i, const std::string& typed, const std::string& upper, CommandScript& script) {
    if (i == p.nargs) {
        core::write_line(6, std::string(msg::MISSING_COMMAND) + significant(typed));
        p.refuse = true;
        return;
    }
    if (!only_one(p)) return;
    const std::string command = p.arg(++i);
    const std::string name = script.make();
    const int unit = shell_flags().aux_unit;
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Replace;
    how.action = core::FileAction::Write;
    if (name.empty() || core::open(unit, how) != core::IO_OK) {
        core::write_line(6, std::string(msg::TEMPORARY_FILE_OPEN) + name);
        p.refuse = true;
        return;
    }
    shell_flags().script_pending = true;
    shell_flags().continue_after_script = upper.find("INIT") != std::string::npos;
    core::write_line(unit, significant(command));
    core::close(unit);
    p.script_name = name;
}

void ship_option(Parse& p, int& i, const std::string& typed) {
    if (i + 2 > p.nargs) {
        core::write_line(6, std::string(msg::MISSING_ARGUMENTS) + significant(typed));
        p.refuse = true;
        return;
    }
    const std::string a1 = p.arg(++i);
    int pos = 1;
    int status = 0;
    int index = 0;
    core::NEXTINT(a1, index, pos, status);
    if (status != 0) {
        core::write(6, msg::ERR_ILLEGAL_ARGUMENT, significant(typed));
        p.refuse = true;
    } else {
        p.ship = index;
    }
    const std::string a2 = p.arg(++i);
    float v = 0.0F;
    int next = 0;
    core::STRTOR1(a2, 1, v, next);
    if (next == -1) {
        core::write(6, msg::ERR_ILLEGAL_ARGUMENT, significant(typed));
        p.refuse = true;
    } else {
        p.vcg = v;
    }
}

void variable_option(Parse& p, int& i, const std::string& upper) {
    const std::string opt = significant(upper);
    if (i == p.nargs) {
        core::write(6, msg::ERR_INSUFFICIENT_QUALIFIERS, opt);
        p.refuse = true;
        return;
    }
    const std::string a = p.arg(++i);
    const int len = core::LASTNB(a);
    const std::size_t eq = a.find('=');
    const int pe = eq == std::string::npos ? 0 : static_cast<int>(eq) + 1;
    if (pe == 1) {
        core::write_line(6, core::fmt(msg::ERR_PARSING_ARGUMENT, opt));
        p.refuse = true;
        return;
    }
    if (pe == 0 || pe == len) {  // name value, in two arguments
        if (i == p.nargs) {
            core::write(6, msg::ERR_INSUFFICIENT_QUALIFIERS, opt);
            p.refuse = true;
            return;
        }
        const std::string value = p.arg(++i);
        const int nlen = pe == len ? len - 1 : len;
        if (!add_variable(std::string_view(a).substr(0, static_cast<std::size_t>(nlen)), significant(value))) {
            p.refuse = true;
        }
        return;
    }
    if (!add_variable(std::string_view(a).substr(0, static_cast<std::size_t>(pe - 1)),
                      std::string_view(a).substr(static_cast<std::size_t>(pe), static_cast<std::size_t>(len - pe)))) {
        p.refuse = true;
    }
}

void root_option(Parse& p, int& i, const std::string& typed, const std::string& upper) {
    const std::string word = significant(upper);
    if (word == "-ROOT") {
        if (i == p.nargs) {
            core::write(6, msg::ERR_INSUFFICIENT_QUALIFIERS, word);
            p.refuse = true;
            return;
        }
        if (!add_variable("ROOT", significant(p.arg(++i)))) p.refuse = true;
        return;
    }
    if (word.size() == 6) {
        core::write_line(6, core::fmt(msg::ERR_ARGUMENT_SYNTAX, word.substr(0, 6)));
        p.refuse = true;
        return;
    }
    if (!add_variable("ROOT", std::string_view(significant(typed)).substr(6))) p.refuse = true;
}

// Reads one file argument (a wild card: every file it matches, in listing order). False
// when a wild card matched nothing, or when every file read was joined to the record
// before as a later part of a restarted run: the argument then adds no record of its own.
bool read_file_argument(const Parse& p, const std::string& name, int& status) {
    bool own = false;
    auto read = [&](std::string_view file) {
        LoadOutputFile(file, p.ship, p.vcg, p.restart, p.ensemble_mode, status);
        if (status != 0 || !outfile::output_header().parts_combined) own = true;
    };
    if (core::WILDCARD(name)) {
        int count = 0;
        core::LISTFILES(name, LIST_SCRATCH, LIST_UNIT, count);
        if (count <= 0) {
            core::write(6, msg::ERR_NO_FILES_MATCH, significant(name));
            return false;
        }
        std::string listed;
        while (core::read_line(LIST_UNIT, listed) == core::IO_OK) {
            if (listed.find_first_not_of(' ') == std::string::npos) continue;
            read(listed);
        }
        core::close(LIST_UNIT);
        return own;
    }
    read(name);
    return own;
}

}  // namespace

void SetScriptRoot(std::string_view root) {
    ScriptVariables& vars = script_variables();
    for (int k = 0; k < vars.count; ++k) {
        if (vars.entry[static_cast<std::size_t>(k)].name == "ROOT") return;
    }
    add_variable("ROOT", root);
}

void ProcessCommandLine(CommandScript& script) {
    ShellFlags& flags = shell_flags();
    plots::PlotState& ps = plots::plot_state();
    outfile::OutputHeader& h = outfile::output_header();

    StoreStartValues();
    core::BANNER("ZEVIEW - Plots of ZEMA output data");
    config::PRTVERSION(6, " ");

    flags.script_pending = false;
    flags.continue_after_script = false;
    script_variables().count = 0;
    ps.options_menu_pending = false;

    Parse p;
    core::NARGS(p.nargs);
    for (int i = 1; i <= p.nargs; ++i) {
        const std::string typed = p.arg(i);
        std::string upper = typed;
        core::UPPERC(upper);
        const std::string w = significant(upper);
        if (w == "-S" || w == "-SCRIPT") {
            script_option(p, i, upper, false);
        } else if (w == "-INIT_SCRIPT") {
            script_option(p, i, upper, true);
        } else if (w == "-COMMAND" || w == "-INIT_COMMAND") {
            command_option(p, i, typed, w, script);
        } else if (first(w, "-ANIM")) {
            flags.initial_plot = 2;
        } else if (w == "-TRAJECTORY") {
            flags.initial_plot = 3;
        } else if (first(w, "-PLOT")) {
            if (first(w, "-PLOT_ANIM")) {
                flags.initial_plot = 2;
            } else if (w == "-PLOT_TRAJECTORY" || w == "-PLOT_TRAJ") {
                flags.initial_plot = 3;
            } else if (w == "-PLOT_GEOMETRY" || w == "-PLOT_GEOM") {
                flags.initial_plot = 4;
            } else {
                flags.initial_plot = 1;
            }
        } else if (w == "-MENU" || w == "-GUI") {
            ps.options_menu_pending = true;
        } else if (w == "-ENSEMBLE" || w == "-ENSM") {
            p.ensemble_mode = 1;
            if (p.restart == 1) {
                core::write(6, msg::ERR_ENSEMBLE_RESTART);
                p.refuse = true;
            } else {
                p.restart = 0;
            }
        } else if (w == "-RESTARTED" || w == "-RESTARTS" || w == "-RESTART") {
            p.restart = 1;
            if (p.ensemble_mode == 1) {
                core::write(6, msg::ERR_ENSEMBLE_RESTART);
                p.refuse = true;
            }
        } else if (w == "-DO_ETA") {
            flags.do_eta = true;
        } else if (w == "-DEBUG_FLOW") {
            ps.debug_flow = true;
        } else if (w == "-HELP") {
            p.help = true;
        } else if (w == "-FILE") {
            if (i == p.nargs) {
                core::write_line(6, msg::MISSING_FILE_NAME);
                p.refuse = true;
            } else {
                p.file_args.push_back(++i);
            }
        } else if (w == "-SHIP") {
            ship_option(p, i, typed);
        } else if (w == "-V" || w == "-VSCRIPT" || w == "-V_SCRIPT" || w == "-SET") {
            variable_option(p, i, upper);
        } else if (first(w, "-ROOT")) {
            root_option(p, i, typed, upper);
        } else if (w == "-VERS" || w == "-VERSION") {
            core::write_line(6, "");
            core::STOPRUN(p.refuse ? 1 : 0, " ");  // an argument before it was refused: 1
        } else if (w == "-D" || w == "-DIMS" || w == "-DIMENSIONS" || w == "-DIMENSION_LIST") {
            config::PRTDIMS(6, 1);
            core::STOPRUN(p.refuse ? 1 : 0, " ");
        } else if (w == "-DEG" || w == "-DEGREES") {
            flags.output_degrees = true;
        } else if (w == "-REVERSE" || w == "-R") {
            ps.background_mode = 1;
        } else if (w == "-BLACK_BG" || w == "-BLACK") {
            ps.background_mode = 2;
        } else if (w == "-WHITE_BG" || w == "-WHITE") {
            ps.background_mode = 3;
        } else if (!typed.empty() && typed[0] == '-') {
            core::write_line(6, "");
            core::write_line(6, std::string(msg::UNRECOGNIZED_ARGUMENT) + significant(typed));
            p.refuse = true;
        } else {
            p.file_args.push_back(i);
        }
    }

    if (p.refuse || p.help) {
        core::write_line(6, "");
        for (const std::string_view line : msg::kUsage) core::write(6, "(1x,a)", line);
        // A refused command line is a failed start; -help alone is what was asked for.
        core::STOPRUN(p.refuse ? 1 : 0, " ");
    }

    const int nfiles = static_cast<int>(p.file_args.size());
    int nread = 0;  // file arguments that added a record of their own
    int status = 0;
    if (nfiles > 0) {
        if (flags.script_pending && p.ship == 0) p.ship = 1;
        for (const int i : p.file_args) {
            if (read_file_argument(p, p.arg(i), status)) ++nread;
            if (status != 0) break;
        }
    }
    if (status == 1) plots::zeviewexit(1);
    // A wild card without a match read nothing, and parts joined into one record are one
    // file: neither is one of the cases compared.
    if (!h.irf_file && !h.impulsive_file && nread > stats::record_list().nrec &&
        (p.restart == -1 || p.restart == 0)) {
        core::write(6, p.ensemble_mode == 1 ? msg::ERR411_ENSEMBLE : msg::ERR411);
        plots::zeviewexit(1);
    }
    if (nfiles > 0 && !flags.script_pending && flags.initial_plot == 0) {
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, "Hit RETURN to continue...", answer, "", quit);
    }

    ps.change_module = 0;
    ps.module_request = 0;
    flags.pending_choice = 0;
    flags.plot_suboption = 0;

    if (flags.script_pending) {
        int sstatus = 0;
        OpenScriptFile(p.script_name, sstatus);
        script.remove();
        if (ps.change_module == 0) {
            if (flags.continue_after_script) {
                flags.script_pending = false;
            } else if (sstatus != 0) {
                core::write_line(6, msg::SCRIPT_ABORTING);
                plots::zeviewexit(1);
            } else {
                core::write_line(6, " ZEVIEW is done...");
                plots::zeviewexit(0);
            }
        }
    }

    if (flags.initial_plot > 0) {
        const char* why = nullptr;
        if (ps.change_module > 0) {
            why = " Initial plot argument -plot* or -anim* ignored as plot was invoked from script file";
        } else if (stats::current_record().store.NSTEP == 0) {
            why = " Initial plot argument -plot* or -anim* ignored as data file not specified";
        } else if (!flags.graphics_available) {
            why = " Initial plot argument -plot* or -anim* ignored as graphics are not avialable";
        }
        if (why != nullptr) {
            core::write_line(6, "");
            core::write_line(6, why);
        } else {
            switch (flags.initial_plot) {
            case 2: ps.change_module = 2; break;
            case 3:
                ps.change_module = 1;
                plots::ClearPlotType();
                ps.plot_trajectory = true;
                break;
            case 4: ps.change_module = 3; break;
            default: {
                ps.change_module = 1;
                int qstatus = 0;
                SelectQuantity(1, 0, qstatus);
                plots::ClearPlotType();
                ps.plot_history = true;
                break;
            }
            }
            flags.plot_suboption = 1;
            return;
        }
    }

    if (stats::current_record().store.NSTEP == 0) {
        int fstatus = 0;
        LoadOutputFile(" ", 0, 0.0F, -1, 3, fstatus);
        if (flags.exit_requested) plots::zeviewexit(0);
    }
}

}  // namespace zeview::shell
