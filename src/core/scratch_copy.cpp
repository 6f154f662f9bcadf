// scratch_copy.cpp: CopyToScratch, CopyWithIncludes and CLOSEUL, the scratch copies of
// input texts (whole lines, and without comments) with included files inserted.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/script.hpp"
#include "core/script_lines.hpp"
#include "core/text.hpp"

namespace zeview::core {

namespace {

using detail::at;
using detail::find;
using detail::part;

bool end_marker(std::string_view line) { return line.starts_with("END_OF_FILE"); }

// A line ends before its first carriage return; one that begins with it is a blank line.
void cut_at_cr(std::string& line) {
    const std::size_t k = line.find('\r');
    if (k == std::string::npos) return;
    if (k == 0) {
        line.assign(1, ' ');
    } else {
        line.resize(k);
    }
}

// What the copy without comments gets of a line; nothing for a line that begins with
// "!". The blanks before a "!" stay, so "x = 1 ! set" gives "x = 1 ".
std::optional<std::string_view> uncommented(std::string_view line) {
    const int c = find(line, '!');
    if (c == 0) return significant(line);
    if (c == 1) return std::nullopt;
    return part(line, 1, c - 1);
}

bool has_text(std::string_view s) { return s.find_first_not_of(" \t\r") != std::string_view::npos; }

// Returns whether `b` got a line.
bool copy_line(int a, int b, std::string_view line) {
    if (a > 0) detail::put(a, line);
    if (b > 0) {
        if (const auto t = uncommented(line)) {
            write_line(b, *t);
            return true;
        }
    }
    return false;
}

// Notes the origin of each line that copy B gets, when a map is kept.
class Origins {
public:
    explicit Origins(ScriptLineMap* map) : map_(map) {}
    // The number that lines of file `name` are noted under (0 for the text copied).
    int file(const std::string& name) {
        if (map_ == nullptr) return 0;
        std::vector<std::string>& f = map_->files;
        auto k = std::find(f.begin(), f.end(), name);
        if (k == f.end()) k = f.insert(f.end(), name);
        return static_cast<int>(k - f.begin()) + 1;
    }
    void copied(bool to_b, int file, int line) {
        if (to_b && map_ != nullptr) map_->lines.push_back({file, line});
    }

private:
    ScriptLineMap* map_;
};

// Closes each copy that is open and opens it anew as a private scratch file; the copies
// of a unit whose reals must be finite keep that rule.
bool open_copies(int in, int a, int b) {
    const bool finite = inquire(in).finite_reals;
    for (const int u : {a, b}) {
        if (u <= 0) continue;
        if (is_open(u)) close(u);
        if (detail::open_scratch(u) != IO_OK) return false;
        if (finite) set_finite_reals(u);
    }
    return true;
}

// Moves each existing copy to its end so that new lines go behind the old ones.
bool wind_copies(int a, int b) {
    std::string skip;
    for (const int u : {a, b}) {
        if (u <= 0) continue;
        int ios = IO_OK;
        while ((ios = read_line(u, skip)) == IO_OK) {
        }
        if (ios != IO_EOF) return false;
    }
    return true;
}

// Inserts the lines of file `name` into the copies. A module file loses its own
// leading "$" lines until the first line with text has reached copy B. Insertion does
// not nest: directives inside the file are copied as they stand.
bool insert_file(int incunit, const std::string& name, bool module, int a, int b, Origins& origins) {
    OpenRequest how;
    how.file = name;
    how.status = FileStatus::Old;
    how.action = FileAction::Read;
    if (open(incunit, how) != IO_OK) return false;
    const int file = origins.file(name);
    bool leading = module;
    std::string line;
    for (int lineno = 1; read_line(incunit, line) == IO_OK && !end_marker(line); ++lineno) {
        cut_at_cr(line);
        if (leading) {
            if (at(line, FIRSTNB(line)) == '$') continue;
            const auto t = uncommented(line);
            if (t && has_text(*t)) leading = false;
        }
        origins.copied(copy_line(a, b, line), file, lineno);
    }
    close(incunit);
    return true;
}

}  // namespace

void CopyToScratch(int in, int a, int b) {
    if (!open_copies(in, a, b)) {
        write(6, msg::ERR200);
        STOPRUN(1, msg::FILE_OPEN_ABORT);
    }
    std::string line;
    // Lines are copied whole: each reader of a copy takes a long line or refuses it, by its number.
    while (read_line(in, line) == IO_OK && !end_marker(line)) {
        cut_at_cr(line);
        copy_line(a, b, line);
    }
    if (b > 0) rewind(b);
}

void CopyWithIncludes(int in, int msgunit, int a, int b, int incunit, std::string_view dir,
                      int append, int& status, ScriptLineMap* map) {
    status = 0;
    if (!(append == 0 ? open_copies(in, a, b) : wind_copies(a, b))) {
        write(msgunit, msg::ERR200);
        status = 1;
        return;
    }
    if (map != nullptr && append == 0) *map = {};
    Origins origins(map);
    std::string line;
    std::string upper;
    for (int lineno = 1; read_line(in, line) == IO_OK && !end_marker(line); ++lineno) {
        cut_at_cr(line);
        const int f = FIRSTNB(line);
        upper = line;
        UPPERC(upper);
        const bool include = find(upper, "$INCLUDE") == f;
        if (!include) origins.copied(copy_line(a, b, line), 0, lineno);
        if (find(line, '$') != f) continue;

        // A directive or module line: "$WORD: name ! comment".
        const int colon = find(line, ':');
        int n = LASTNB(line);
        if (const int c = find(line, '!'); c > 0) n = LASTNB(part(line, 1, c - 1));
        if (colon > 0 && n > colon) {
            int s = colon + 1;
            while (s < n && (at(line, s) == ' ' || at(line, s) == '\t')) ++s;
            const std::string name(part(line, s, n));
            std::string word = name;
            UPPERC(word);
            if (word == "DEFAULT" || word == "DEFAULTS") continue;
            std::string full;
            JOINPATH(name, dir, full);
            full = std::string(significant(full));
            if (!insert_file(incunit, full, !include, a, b, origins)) {
                write(msgunit, include ? msg::ERR212_INCLUDE : msg::ERR212_MODULE, full);
                status = 2;
            } else {
                hold_read_file("included file " + full, full);  // no output of the run goes over it
            }
        } else if (include) {
            write(msgunit, msg::ERR212_NONAME);
            status = 2;
        }
    }
    if (b > 0) rewind(b);
}

void CLOSEUL(std::span<const int> units) {
    for (const int u : units) {
        if (u > 0 && is_open(u)) close(u);
    }
}

}  // namespace zeview::core
