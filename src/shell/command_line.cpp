// command_line.cpp: ProcessCommandLine, the start-up of the run and its command line, and
// SetScriptRoot, which defines ROOT after a file is read.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "config/version.hpp"
#include "core/console.hpp"
#include "core/failures.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/interrupts.hpp"
#include "core/messages.hpp"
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
    const int fd = core::make_private_file(pattern);  // an interrupted run removes it too
    if (fd >= 0) {
        ::close(fd);
        name_ = pattern;
    }
    return name_;
}

void CommandScript::remove() {
    if (name_.empty()) return;
    core::remove_private_file(name_);
    name_.clear();
}

namespace {

// First k characters equal the literal; a shorter argument never matches.
bool first(std::string_view word, std::string_view literal) {
    return word.size() >= literal.size() && word.substr(0, literal.size()) == literal;
}

// A name and a value each of at most 80 characters; else false after the preprocessor's own
// refusal of a longer one.
bool variable_fits(std::string_view name, std::string_view value) {
    if (name.size() > static_cast<std::size_t>(core::SCRIPTVARLEN)) {
        core::error_line(6, " " + core::fmt(core::msg::ERR_VARNAME_LONG, core::SCRIPTVARLEN) + std::string(name));
        return false;
    }
    if (value.size() > static_cast<std::size_t>(core::SCRIPTVARLEN)) {
        core::error_line(6, " " + core::fmt(core::msg::ERR_VALUE_LONG, core::SCRIPTVARLEN) + std::string(value));
        return false;
    }
    return true;
}

// Appends a script variable.
bool add_variable(std::string_view name, std::string_view value) {
    ScriptVariables& vars = script_variables();
    if (vars.count >= core::MAXSCRIPTVARS) {
        core::write(6, msg::ERR_TOO_MANY_VARS, core::MAXSCRIPTVARS, name);
        return false;
    }
    // A name or value cut to fit would be another one (a root naming other files): refused.
    if (!variable_fits(name, value)) return false;
    core::ScriptVariable& e = vars.entry[static_cast<std::size_t>(vars.count)];
    e.name = std::string(name);
    e.value = std::string(value);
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
    std::string command_shown;  // -command: the option and its command, as the messages name them

    // Whole: a cut command or file name would name another file.
    std::string arg(int i) const {
        std::string a;
        core::GETARGN(i, a);
        return a;
    }
};

// -script, -init_script, -command, -init_command: only one of them.
bool only_one(Parse& p) {
    const ShellFlags& f = shell_flags();
    if (f.script_pending || f.continue_after_script) {
        core::error_line(6, msg::ONLY_ONE_SCRIPT);
        p.refuse = true;
        return false;
    }
    return true;
}

void script_option(Parse& p, int& i, const std::string& upper, bool init) {
    if (i == p.nargs) {
        core::error_line(6, init ? msg::MISSING_INIT_SCRIPT : msg::MISSING_SCRIPT);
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
        core::error_line(6, std::string(msg::MISSING_COMMAND.text()) + significant(typed));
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
        core::error_line(6, std::string(msg::TEMPORARY_FILE_OPEN.text()) + name);
        p.refuse = true;
        return;
    }
    shell_flags().script_pending = true;
    shell_flags().continue_after_script = upper.find("INIT") != std::string::npos;
    core::write_line(unit, significant(command));
    core::close(unit);
    p.script_name = name;
    p.command_shown = significant(typed) + " \"" + significant(command) + "\"";
}

void ship_option(Parse& p, int& i, const std::string& typed) {
    if (i + 2 > p.nargs) {
        core::error_line(6, std::string(msg::MISSING_ARGUMENTS.text()) + significant(typed));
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
        core::error_line(6, core::fmt(msg::ERR_PARSING_ARGUMENT, opt));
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
        core::error_line(6, core::fmt(msg::ERR_ARGUMENT_SYNTAX, word.substr(0, 6)));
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

// One argument: as typed, in capitals, and its capitals up to the last non-blank.
struct Arg {
    std::string typed, upper, w;
};

// What an option does; I is its position and moves past the words it takes.
using OptionAction = void (*)(Parse& p, int& i, const Arg& a, CommandScript& script);

void opt_script(Parse& p, int& i, const Arg& a, CommandScript&) { script_option(p, i, a.upper, false); }
void opt_init_script(Parse& p, int& i, const Arg& a, CommandScript&) { script_option(p, i, a.upper, true); }
void opt_command(Parse& p, int& i, const Arg& a, CommandScript& script) { command_option(p, i, a.typed, a.w, script); }
void opt_animation(Parse&, int&, const Arg&, CommandScript&) { shell_flags().initial_plot = 2; }
void opt_trajectory(Parse&, int&, const Arg&, CommandScript&) { shell_flags().initial_plot = 3; }

// -plot alone is the time history; -plot_anim, -plot_traj(ectory) and -plot_geom(etry) the others.
void opt_plot(Parse&, int&, const Arg& a, CommandScript&) {
    int& plot = shell_flags().initial_plot;
    if (first(a.w, "-PLOT_ANIM")) plot = 2;
    else if (a.w == "-PLOT_TRAJECTORY" || a.w == "-PLOT_TRAJ") plot = 3;
    else if (a.w == "-PLOT_GEOMETRY" || a.w == "-PLOT_GEOM") plot = 4;
    else plot = 1;
}

void opt_menu(Parse&, int&, const Arg&, CommandScript&) { plots::plot_state().options_menu_pending = true; }

// -ensemble and -restarted exclude each other.
void opt_ensemble(Parse& p, int&, const Arg&, CommandScript&) {
    p.ensemble_mode = 1;
    if (p.restart == 1) {
        core::write(6, msg::ERR_ENSEMBLE_RESTART);
        p.refuse = true;
    } else {
        p.restart = 0;
    }
}

void opt_restarted(Parse& p, int&, const Arg&, CommandScript&) {
    p.restart = 1;
    if (p.ensemble_mode == 1) {
        core::write(6, msg::ERR_ENSEMBLE_RESTART);
        p.refuse = true;
    }
}

void opt_do_eta(Parse&, int&, const Arg&, CommandScript&) { shell_flags().do_eta = true; }
void opt_debug_flow(Parse&, int&, const Arg&, CommandScript&) { plots::plot_state().debug_flow = true; }
void opt_help(Parse& p, int&, const Arg&, CommandScript&) { p.help = true; }

void opt_file(Parse& p, int& i, const Arg&, CommandScript&) {
    if (i == p.nargs) {
        core::error_line(6, msg::MISSING_FILE_NAME);
        p.refuse = true;
    } else {
        p.file_args.push_back(++i);
    }
}

void opt_ship(Parse& p, int& i, const Arg& a, CommandScript&) { ship_option(p, i, a.typed); }
void opt_variable(Parse& p, int& i, const Arg& a, CommandScript&) { variable_option(p, i, a.upper); }
void opt_root(Parse& p, int& i, const Arg& a, CommandScript&) { root_option(p, i, a.typed, a.upper); }

// -version and -dimensions end the run; an argument refused before them makes it exit code 1.
void opt_version(Parse& p, int&, const Arg&, CommandScript&) {
    core::write_line(6, "");
    core::STOPRUN(p.refuse ? 1 : 0, " ");
}

void opt_dimensions(Parse& p, int&, const Arg&, CommandScript&) {
    config::PRTDIMS(6, 1);
    core::STOPRUN(p.refuse ? 1 : 0, " ");
}

void opt_degrees(Parse&, int&, const Arg&, CommandScript&) { shell_flags().output_degrees = true; }
void opt_reverse(Parse&, int&, const Arg&, CommandScript&) { plots::plot_state().background_mode = 1; }
void opt_black(Parse&, int&, const Arg&, CommandScript&) { plots::plot_state().background_mode = 2; }
void opt_white(Parse&, int&, const Arg&, CommandScript&) { plots::plot_state().background_mode = 3; }

// An option: its spellings, or the start every spelling shares, and what it does. The rows
// are tried in order.
struct OptionRow {
    std::vector<std::string_view> names;
    std::string_view prefix;
    OptionAction act;
};

const std::vector<OptionRow>& option_rows() {
    static const std::vector<OptionRow> rows{
        {{"-S", "-SCRIPT"}, {}, opt_script},
        {{"-INIT_SCRIPT"}, {}, opt_init_script},
        {{"-COMMAND", "-INIT_COMMAND"}, {}, opt_command},
        {{}, "-ANIM", opt_animation},
        {{"-TRAJECTORY"}, {}, opt_trajectory},
        {{}, "-PLOT", opt_plot},
        {{"-MENU", "-GUI"}, {}, opt_menu},
        {{"-ENSEMBLE", "-ENSM"}, {}, opt_ensemble},
        {{"-RESTARTED", "-RESTARTS", "-RESTART"}, {}, opt_restarted},
        {{"-DO_ETA"}, {}, opt_do_eta},
        {{"-DEBUG_FLOW"}, {}, opt_debug_flow},
        {{"-HELP", "--HELP", "-H"}, {}, opt_help},
        {{"-FILE"}, {}, opt_file},
        {{"-SHIP"}, {}, opt_ship},
        {{"-V", "-VSCRIPT", "-V_SCRIPT", "-SET"}, {}, opt_variable},
        {{}, "-ROOT", opt_root},
        {{"-VERS", "-VERSION", "--VERSION"}, {}, opt_version},
        {{"-D", "-DIMS", "-DIMENSIONS", "-DIMENSION_LIST"}, {}, opt_dimensions},
        {{"-DEG", "-DEGREES"}, {}, opt_degrees},
        {{"-REVERSE", "-R"}, {}, opt_reverse},
        {{"-BLACK_BG", "-BLACK"}, {}, opt_black},
        {{"-WHITE_BG", "-WHITE"}, {}, opt_white},
    };
    return rows;
}

const OptionRow* find_option(const std::string& w) {
    for (const OptionRow& r : option_rows()) {
        if (!r.prefix.empty() ? first(w, r.prefix) : std::ranges::find(r.names, w) != r.names.end()) return &r;
    }
    return nullptr;
}

// Every argument in turn: an option, an unknown option (refused) or a file name.
void parse_arguments(Parse& p, CommandScript& script) {
    core::NARGS(p.nargs);
    for (int i = 1; i <= p.nargs; ++i) {
        Arg a;
        a.typed = p.arg(i);
        a.upper = a.typed;
        core::UPPERC(a.upper);
        a.w = significant(a.upper);
        if (const OptionRow* r = find_option(a.w)) {
            r->act(p, i, a, script);
        } else if (!a.typed.empty() && a.typed[0] == '-') {
            core::write_line(6, "");
            core::write_line(6, std::string(msg::UNRECOGNIZED_ARGUMENT) + significant(a.typed));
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
}

// The files named, each read in turn until one fails; then the check that each case of an
// ensemble is a record of its own.
void read_file_arguments(Parse& p) {
    ShellFlags& flags = shell_flags();
    const outfile::OutputHeader& h = outfile::output_header();
    const int nfiles = static_cast<int>(p.file_args.size());
    int nread = 0;  // file arguments that added a record of their own
    int status = 0;
    if (nfiles > 0) {
        if (flags.script_pending && p.ship == 0) p.ship = 1;
        for (const int i : p.file_args) {
            const long failed = core::failures_noted();
            if (read_file_argument(p, p.arg(i), status)) ++nread;
            // In a batch run an error of the start counts as a command's does; the first file
            // whose read reported one is named at the end.
            std::string& first = detail::script_file_state().start_failed;
            const bool batch = flags.script_pending && !flags.continue_after_script;
            if (batch && first.empty() && (core::failures_noted() > failed || status != 0)) first = p.arg(i);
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
}

// The script of -script or -command; the run ends after it unless it started a plot or asked
// to go on.
void run_start_script(const Parse& p, CommandScript& script) {
    ShellFlags& flags = shell_flags();
    const plots::PlotState& ps = plots::plot_state();
    int sstatus = 0;
    // The messages name the command, not the private file that holds it.
    detail::script_file_state().command = p.command_shown;
    OpenScriptFile(p.script_name, sstatus);
    script.remove();
    if (ps.change_module != 0) return;
    if (flags.continue_after_script) {
        flags.script_pending = false;
    } else if (sstatus != 0) {
        core::write_line(6, msg::SCRIPT_ABORTING);
        plots::zeviewexit(ScriptExitCode(sstatus));
    } else {
        core::write_line(6, msg::SCRIPT_DONE);
        plots::zeviewexit(ScriptExitCode(sstatus));
    }
}

// The plot of -plot* or -anim*, or why it is ignored. True when the plot starts.
bool start_initial_plot() {
    ShellFlags& flags = shell_flags();
    plots::PlotState& ps = plots::plot_state();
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
        return false;
    }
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
    return true;
}

}  // namespace

void SetScriptRoot(std::string_view root) {
    ScriptVariables& vars = script_variables();
    for (int k = 0; k < vars.count; ++k) {
        if (vars.entry[static_cast<std::size_t>(k)].name == "ROOT") return;
    }
    // A file's root too long for a variable leaves ROOT undefined: a script that uses it then
    // stops at the undefined variable, with the reason, instead of naming files after a cut root.
    if (root.size() > static_cast<std::size_t>(core::SCRIPTVARLEN)) {
        vars.long_root = std::string(root);
        return;
    }
    vars.long_root.clear();
    add_variable("ROOT", root);
}

void ProcessCommandLine(CommandScript& script) {
    ShellFlags& flags = shell_flags();
    plots::PlotState& ps = plots::plot_state();

    StoreStartValues();
    core::BANNER("ZEVIEW - Plots of ZEMA output data");
    config::PRTVERSION(6, " ");

    flags.script_pending = false;
    flags.continue_after_script = false;
    script_variables().count = 0;
    ps.options_menu_pending = false;

    Parse p;
    parse_arguments(p, script);
    read_file_arguments(p);

    ps.change_module = 0;
    ps.module_request = 0;
    flags.pending_choice = 0;
    flags.plot_suboption = 0;

    if (flags.script_pending) run_start_script(p, script);
    if (flags.initial_plot > 0 && start_initial_plot()) return;

    if (stats::current_record().store.NSTEP == 0) {
        int fstatus = 0;
        const long failed = core::failures_noted();
        const long unanswered = core::unanswered_noted();
        LoadOutputFile(" ", 0, 0.0F, -1, 3, fstatus);
        // A batch script waiting behind its plot, and no one to answer, ends there; so does a
        // start whose question for a file met the end of the input: nothing was read.
        const bool batch_failed = flags.script_pending && !flags.continue_after_script && core::failures_noted() > failed;
        if (flags.exit_requested && (batch_failed || core::unanswered_noted() > unanswered)) {
            core::write_line(6, msg::SCRIPT_ABORTING);
            plots::zeviewexit(1);
        }
        if (flags.exit_requested) plots::zeviewexit(0);
    }
}

}  // namespace zeview::shell
