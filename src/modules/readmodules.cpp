// readmodules.cpp: READMODULES and NEXTMODULE, the parser of `$NAME:` module blocks.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/messages.hpp"
#include "modules/modules.hpp"

namespace zeview::modules {
namespace {

// A block starts at a line whose first character that is neither blank nor tab is "$"
// and whose name (up to a colon, else the whole rest) could be a module name: letters,
// digits, underscores and blanks. Other "$" lines, such as a file name "$HOME/run/x.out",
// are data of the block they stand in.
bool is_block_line(std::string_view line) {
    const auto p = line.find_first_not_of(" \t");
    if (p == std::string_view::npos || line[p] != '$') return false;
    std::string_view name = line.substr(p + 1);
    name = name.substr(0, name.find(':'));
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ' ' || c == '\t' || c == '\r';
    });
}

// One input record in the parser's line buffer: blank-padded to LINE_LEN, a longer line kept
// whole (a name at its end would be cut).
int read_buffer(int unit, std::string& line) {
    const int ios = core::read_line(unit, line);
    if (ios == core::IO_OK && line.size() < static_cast<std::size_t>(LINE_LEN)) line.resize(LINE_LEN, ' ');
    return ios;
}

std::string_view trimmed_readmodules(std::string_view text) {
    return text.substr(0, static_cast<std::size_t>(core::LASTNB(text)));
}

// A line without its trailing blanks, tabs and carriage returns; one blank when nothing
// else is left, also for the bare CR of an empty line of a file with CR-LF line ends.
std::string_view block_line(std::string_view line) {
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return " ";
    return trimmed_readmodules(line);
}

// A message line; in mode 0 the errors of a block stand apart after an empty line. The first
// text keeps its type: an error message stays one (and counts), a note stays a note.
template <class Text>
void say(int unit, bool gap, const Text& a, std::string_view b = {}, std::string_view c = {}) {
    core::write(unit, gap ? "(/1x,a,a,a)" : "(1x,a,a,a)", a, b, c);
}

InputModule* find_module_keyword(std::string_view key) {
    for (InputModule& m : input_modules())
        for (std::string_view k : m.keywords)
            if (k == key) return &m;
    return nullptr;
}

// Reports the status a read entry returned; true when it is an error.
bool report_status(int unit, int mode, int status, std::string_view name) {
    const bool gap = mode == 0;
    switch (status) {
    case READ_OK:
        return false;
    case DIMENSION_ERROR:
    case FATAL_DATA:
        say(unit, gap, status == DIMENSION_ERROR ? msg::ERR226 : msg::ERR227, name);
        if (mode == 1) say(unit, false, msg::INCOMPLETE_MODE1);
        return true;
    case GIVEN_TWICE:
        say(unit, gap, msg::ERR213_1, name, msg::ERR213_2);
        if (mode == 1) say(unit, false, msg::ERR213_MODE1);
        return true;
    case PARSE_ERROR:
        say(unit, gap, msg::PARSE_ERROR, name);
        return true;
    default:
        break;
    }
    // Data set numbers: a status of -k is the end of the block in data set k.
    const long long set = status > 0 ? status : -static_cast<long long>(status);
    core::write(unit, gap ? "(/1x,a,i3,a,a)" : "(1x,a,i3,a,a)",
                status > 0 ? msg::ERR201_1 : msg::ERR202_1, set, msg::ERR20X_2, name);
    return true;
}

}  // namespace

void NEXTMODULE(int inunit, int scratch, int msgunit, std::string& name, int& status) {
    (void)msgunit;
    std::string line;
    do {
        if (read_buffer(inunit, line) != core::IO_OK) {
            status = -1;
            return;
        }
    } while (!is_block_line(line));
    status = 0;

    // The name runs from after "$" to before the first ":", else to the last non-blank.
    const std::size_t first = line.find('$') + 1;
    const std::size_t colon = line.find(':', first);
    const std::size_t end = colon != std::string::npos
                                ? colon
                                : std::max(first, static_cast<std::size_t>(core::LASTNB(line)));
    name = line.substr(first, std::min<std::size_t>(end - first, NAME_LEN));
    core::UPPERC(name);

    // Each block replaces the previous one in the scratch file.
    core::rewind(scratch);
    bool at_next_block = false;
    while (read_buffer(inunit, line) == core::IO_OK) {
        if (is_block_line(line)) {
            at_next_block = true;
            break;
        }
        core::write_line(scratch, block_line(line));
    }
    if (at_next_block) core::backspace(inunit);  // the next call finds that line again
    // One more empty record lets a module read past its last line without end of file.
    core::write_line(scratch, " ");
    core::rewind(scratch);
}

void READMODULES(int inunit, int scratch, int msgunit, int echounit, int ship, int limchk,
                 int mode, int& ierr) {
    ierr = 0;
    core::OpenRequest how;
    how.status = core::FileStatus::Scratch;
    if (core::open(scratch, how) != core::IO_OK) {
        say(msgunit, false, msg::ERR200);
        if (mode == 0) ierr = 1;
        if (mode == 1)
            for (std::string_view l : msg::ERR200_MODE1) say(msgunit, false, l);
        if (mode == 2)
            for (std::string_view l : msg::ERR200_MODE2) say(msgunit, false, l);
        return;
    }
    // The blocks of a unit whose reals must be finite keep that rule.
    if (core::inquire(inunit).finite_reals) core::set_finite_reals(scratch);

    bool warned = false;
    for (;;) {
        std::string name;
        int found = 0;
        NEXTMODULE(inunit, scratch, msgunit, name, found);
        if (found != 0) {
            if (echounit > 0)
                for (InputModule& m : input_modules())
                    if (m.echo_at_end && m.ops.echo) m.ops.echo(0, echounit, ship, 0);
            break;
        }

        std::string padded = name;
        padded.resize(NAME_LEN, ' ');
        const std::string key(trimmed_readmodules(padded));
        if (mode == 1) say(msgunit, false, msg::READING, key);

        if (key.find_first_not_of(" \t") == std::string::npos) {
            if (mode == 0) say(msgunit, true, msg::WRN225_BLANK);
            if (mode == 1) say(msgunit, false, msg::BLANK_MODE1);
            continue;
        }
        if (key == "FLAPLIFT") {
            say(msgunit, false, msg::FLAPLIFT);
            continue;
        }
        InputModule* m = find_module_keyword(key);
        if (m == nullptr) {
            warned = true;
            if (mode == 0) {
                say(msgunit, true, msg::ERR225, key);
                ierr = 1;
            } else {
                say(msgunit, false, msg::WRN225, key);
            }
            continue;
        }
        if (!m->built()) {
            warned = true;
            say(msgunit, false, msg::NOT_BUILT_1, m->name, msg::NOT_BUILT_2);
            continue;
        }

        int status = READ_OK;
        int instance = 1;
        m->ops.read(scratch, msgunit, ship, limchk, status, instance);
        if (echounit > 0 && !m->echo_at_end && m->ops.echo)
            m->ops.echo(status == INT_MIN ? INT_MAX : std::abs(status), echounit, ship, instance);
        if (m->ops.stage2) {
            std::array<int, 3> units{};
            core::GETUNITS(3, units);
            m->ops.stage2(units, msgunit, ship, status);
            core::FREEUNITS(units);
        }
        if (report_status(msgunit, mode, status, key)) ierr = 1;
    }
    core::close(scratch);

    if ((warned || ierr == 1) && mode > 0) {
        ierr = 0;
        say(msgunit, false, msg::SUMMARY);
        if (mode == 1)
            for (std::string_view l : msg::SUMMARY_MODE1) say(msgunit, false, l);
        if (mode == 2)
            for (std::string_view l : msg::SUMMARY_MODE2) say(msgunit, false, l);
    }
}

}  // namespace zeview::modules
