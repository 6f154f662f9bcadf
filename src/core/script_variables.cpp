// script_variables.cpp: SubstituteScriptVariables and ParseScriptAssignment, the script
// variables: {name} replaced by its value, "name = value" lines taken as definitions.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

constexpr std::size_t SCRIPT_VARIABLES_ERRLEN = 256;

// Names are compared exactly, as blank-padded texts: trailing blanks do not count.
std::string_view unpadded_script_variables(std::string_view s) {
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}
bool same_name(std::string_view a, std::string_view b) { return unpadded_script_variables(a) == unpadded_script_variables(b); }

// The last entry named `name`, -1 when there is none.
int lookup(const ScriptVariables& vars, std::string_view name) {
    for (int i = vars.count - 1; i >= 0; --i) {
        if (same_name(vars.entry[i].name, name)) return i;
    }
    return -1;
}

// A name given twice keeps its first place and its last value.
void merge_repeated(ScriptVariables& vars) {
    auto* e = vars.entry.data();
    for (int i = 0; i < vars.count; ++i) {
        for (int j = i + 1; j < vars.count;) {
            if (!same_name(e[j].name, e[i].name)) {
                ++j;
                continue;
            }
            e[i].value = std::move(e[j].value);
            std::move(e + j + 1, e + vars.count, e + j);
            e[--vars.count] = ScriptVariable{};
        }
    }
}

bool in_quotes(std::string_view s, char q) { return s.size() >= 2 && s.front() == q && s.back() == q; }

// Notes the stretches of `line` that variables' values put there (`from_value` marks their
// characters) and that hold a blank or tab, by record (a value from the command line may hold
// a line end) from record `first` on.
void note_value_texts(std::string_view line, std::string_view from_value, long long first,
                      std::map<long long, std::vector<std::pair<int, int>>>& texts) {
    long long record = first;
    int p = 0;      // position in the record
    int start = 0;  // of the stretch being read, 0 outside one
    bool blank = false;
    const auto end_stretch = [&] {
        if (start > 0 && blank) texts[record].emplace_back(start, p);
        start = 0;
        blank = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\n' || from_value[i] == 0) end_stretch();
        if (line[i] == '\n') {
            ++record;
            p = 0;
            continue;
        }
        ++p;
        if (from_value[i] == 0) continue;
        if (start == 0) start = p;
        blank = blank || line[i] == ' ' || line[i] == '\t';
    }
    end_stretch();
}

}  // namespace

bool ParseScriptAssignment(std::string_view line, std::string& name, std::string& value,
                           int& status) {
    status = 0;
    const int e = find(line, '=');
    if (e <= 1) return false;  // none, or "=" in column 1: a command

    // An "=" inside a quoted text makes no assignment.
    const int last = LASTNB(line);
    const std::string_view before = part(line, 1, e - 1);
    const std::string_view after = part(line, e + 1, last);
    for (const char q : {'"', '\''}) {
        const auto nq = std::count(before.begin(), before.end(), q);
        if (nq > 0 && after.find(q) != std::string_view::npos && nq % 2 == 1) return false;
    }

    const int f = FIRSTNB(line);
    if (f == e) {  // nothing but blanks before the "="
        status = 1;
        return false;
    }
    std::string nm(part(line, f, LASTNB(before)));
    if (nm.front() == nm.back() && (nm.front() == '"' || nm.front() == '\'')) {
        nm = nm.size() > 2 ? nm.substr(1, nm.size() - 2) : std::string();
    }
    if (nm.empty()) {
        status = 1;
        return false;
    }
    if (nm.find(' ') != std::string::npos) return false;  // "a b = c" is a command

    int v = e + 1;
    while (v <= last && (at(line, v) == ' ' || at(line, v) == '\t')) ++v;
    std::string val(part(line, v, last));
    if (in_quotes(val, '"') || in_quotes(val, '\'')) val = val.substr(1, val.size() - 2);
    name = std::move(nm);
    value = std::move(val);
    return true;
}

void SubstituteScriptVariables(ScriptVariables& vars, int in, int out, ScriptErrorText& err,
                               int& status, ScriptLineMap* map) {
    err = {"", ""};
    status = 0;
    if (detail::open_scratch(out) != IO_OK) {
        err[0] = msg::SCRIPT_VARIABLE_SCRATCH;
        status = 1;
        return;
    }
    const auto fail = [&](std::string_view text) {
        err[0] = std::string(text.substr(0, SCRIPT_VARIABLES_ERRLEN));
        status = 1;
        rewind(out);
    };

    merge_repeated(vars);
    std::vector<ScriptLineOrigin> origins;  // of the lines passed on
    std::map<long long, std::vector<std::pair<int, int>>> texts;  // of the lines passed on, from values
    std::string line;
    std::string from_value;  // 1 for each character of `line` that a value put there
    std::string name;
    std::string value;
    for (long long n = 1; read_line(in, line) == IO_OK; ++n) {
        // Each reference is replaced and the search starts again from the front, so a
        // value may hold references of its own; MAXSUBST ends a circle of them.
        int nsubst = 0;
        from_value.assign(line.size(), 0);
        while (const int o = find(line, '{')) {
            const int c = find(line, '}');
            if (c == o + 1) return fail(msg::SCRIPT_VARIABLE_EMPTY);
            if (c == 0 || c < o) return fail(msg::SCRIPT_VARIABLE_UNCLOSED);
            const std::string_view ref = part(line, o + 1, c - 1);
            if (unpadded_script_variables(ref).empty()) return fail(msg::SCRIPT_VARIABLE_BLANK.text());
            const int k = ref.size() <= SCRIPTVARLEN ? lookup(vars, ref) : -1;
            if (k < 0) {
                if (unpadded_script_variables(ref) == "ROOT" && !vars.long_root.empty())
                    core::write(6, msg::WRN_ROOT_LONG, SCRIPTVARLEN, vars.long_root);
                return fail(std::string(msg::SCRIPT_VARIABLE_UNDEFINED) + std::string(significant(ref)));
            }
            if (++nsubst > MAXSUBST) {
                return fail(core::fmt(msg::ERR_SELF_REFERENCE, unpadded_script_variables(ref), MAXSUBST));
            }
            const std::string& value_k = vars.entry[k].value;
            line.replace(o - 1, c - o + 1, value_k);
            from_value.replace(o - 1, c - o + 1, value_k.size(), 1);
        }

        int pstatus = 0;
        if (ParseScriptAssignment(line, name, value, pstatus)) {
            if (name.size() > SCRIPTVARLEN) return fail(core::fmt(msg::ERR_VARNAME_LONG, SCRIPTVARLEN) + name);
            if (value.size() > SCRIPTVARLEN) return fail(core::fmt(msg::ERR_VALUE_LONG, SCRIPTVARLEN) + value);
            if (const int k = lookup(vars, name); k >= 0) {
                vars.entry[k].value = value;
            } else if (vars.count >= MAXSCRIPTVARS) {
                return fail(core::fmt(msg::ERR_SCRIPT_VARIABLES, MAXSCRIPTVARS));
            } else {
                vars.entry[vars.count++] = ScriptVariable{name, value};
            }
        } else if (pstatus == 1) {
            return fail(std::string(msg::SCRIPT_ASSIGNMENT.text()) + std::string(significant(line)));
        } else {
            detail::put(out, line);
            // A value given on the command line may hold a line end: each record it makes
            // is of this line.
            if (map != nullptr) {
                note_value_texts(line, from_value, static_cast<long long>(origins.size()) + 1, texts);
                origins.insert(origins.end(), 1 + std::count(line.begin(), line.end(), '\n'), map->at(n));
            }
        }
    }
    if (map != nullptr) {
        map->lines = std::move(origins);
        map->value_texts = std::move(texts);
    }
    rewind(out);
}

}  // namespace zeview::core
