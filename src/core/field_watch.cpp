// field_watch.cpp: values that their fixed fields did not hold, met on their way to a file.
// A file that holds asterisks for a number, or NaN or Infinity, has lost what it was written
// for; inside a command such a file is not put in place and the command fails, naming the
// value, its field and the line. Tables are often composed by internal writes and written as
// texts: a record of an internal write that lost a value is remembered until its scope ends,
// and a file record that holds it has lost the value too.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/command_files.hpp"
#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/fio_internal.hpp"
#include "core/interrupts.hpp"
#include "core/format_internal.hpp"
#include "core/messages.hpp"

namespace zeview::core::detail {

// Lines of U's file before the unit's position (its stream written out first): the file a
// message names is read from its first line, whatever sibling the unit writes.
long long lines_before(Unit& u) {
    std::fflush(u.fp);
    const off_t end = ftello(u.fp);
    const int fd = fileno(u.fp);
    long long lines = 0;
    char buf[1 << 14];
    for (off_t at = 0; at < end;) {
        const ssize_t n = ::pread(fd, buf, static_cast<std::size_t>(std::min<off_t>(end - at, sizeof buf)), at);
        if (n <= 0) break;
        lines += std::count(buf, buf + n, '\n');
        at += n;
    }
    return lines;
}

namespace {

// Records of internal writes remembered at once: the first ones of a scope are enough, a
// table that loses values loses them from its first lines on.
constexpr std::size_t kTextsKept = 64;

PendingFile* pending_of(const Unit& u) {
    if (u.sibling.empty()) return nullptr;
    auto& pending = command_files().pending;
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingFile& p) { return p.sibling == u.sibling; });
    return it == pending.end() ? nullptr : &*it;
}

bool lost_before(std::string_view key) {
    const auto& lost = command_files().lost_files;
    return !key.empty() && std::any_of(lost.begin(), lost.end(), [&](const LostFile& f) { return f.key == key; });
}

// A file already named in this command is not named again: one written where it stands and
// opened step after step would say so at every step.
bool watched(const Unit& u) { return u.writes && !u.lost_noted && watching_fields() && !lost_before(u.key); }

// RECORD holds a run of asterisks that W-wide fields of asterisks side by side make up.
bool holds_stars_of(std::string_view record, std::size_t w) {
    for (std::size_t at = record.find('*'); at != std::string_view::npos; at = record.find('*', at)) {
        const std::size_t end = std::min(record.find_first_not_of('*', at), record.size());
        if ((end - at) % w == 0) return true;
        at = end;
    }
    return false;
}

// The value an internal write lost in a text that RECORD holds. A text of asterisks alone
// (a field written on its own) is told from a line of asterisks of a file's own (a banner) by
// its width.
const FieldOverflow* lost_in_text(std::string_view record) {
    for (const LostInText& t : command_files().lost_in_texts) {
        const bool stars = t.record.find_first_not_of('*') == std::string::npos;
        if (stars ? holds_stars_of(record, t.record.size()) : record.find(t.record) != std::string_view::npos)
            return &t.value;
    }
    return nullptr;
}

LostInFile at_line(Unit& u, const FieldOverflow& value, std::size_t k) {
    return {value, lines_before(u) + static_cast<long long>(k) + 1, u.name};
}

// The value lost, its field, its line and its file.
void say_value_lost(const LostInFile& lost) {
    write_line(6, "");
    write(6, lost.value.finite ? msg::ERR_FIELD_TOO_NARROW : msg::ERR_FIELD_NOT_FINITE, lost.value.value,
          lost.value.field, lost.line, lost.file);
}

// KEPT: the file is left as it was.
void say(const LostInFile& lost, bool kept) {
    say_value_lost(lost);
    write(6, kept ? msg::LOST_FILE_KEPT : msg::LOST_FILE_IN_PLACE, lost.file);
}

}  // namespace

bool watching_fields() { return !command_files().scopes.empty(); }

void note_lost_in_text(const FormattedOutput& out, std::size_t k) {
    if (!watching_fields()) return;
    auto& texts = command_files().lost_in_texts;
    const std::string& record = out.records[k];
    if (texts.size() >= kTextsKept || record.empty()) return;
    if (std::any_of(texts.begin(), texts.end(), [&](const LostInText& t) { return t.record == record; })) return;
    texts.push_back({record, lost_value(out)});
}

std::optional<LostInFile> lost_in_statement(Unit& u, const FormattedOutput& out) {
    if (!watched(u)) return std::nullopt;
    if (out.lost_record >= 0) return at_line(u, lost_value(out), static_cast<std::size_t>(out.lost_record));
    if (command_files().lost_in_texts.empty()) return std::nullopt;
    for (std::size_t k = 0; k < out.records.size(); ++k)
        if (const FieldOverflow* v = lost_in_text(out.records[k])) return at_line(u, *v, k);
    return std::nullopt;
}

std::optional<LostInFile> lost_in_line(Unit& u, std::string_view text) {
    if (!watched(u) || command_files().lost_in_texts.empty()) return std::nullopt;
    if (const FieldOverflow* v = lost_in_text(text)) return at_line(u, *v, 0);
    return std::nullopt;
}

std::optional<LostInFile> lost_in_list(Unit& u, const Items& items) {
    if (!watched(u)) return std::nullopt;
    for (const Item& it : items.items())
        if (it.kind == Item::Kind::Real && !std::isfinite(it.r)) return at_line(u, lost_list_value(it), 0);
    return std::nullopt;
}

void report_lost(Unit& u, const LostInFile& lost) {
    u.lost_noted = true;
    if (u.screen) {  // said when the table is judged, on the console itself
        command_files().screen_lost = lost;
        return;
    }
    if (!lost_before(u.key) && !u.key.empty())
        command_files().lost_files.push_back({u.key, static_cast<int>(command_files().scopes.size())});
    PendingFile* p = pending_of(u);
    if (p == nullptr) return say(lost, false);
    if (p->lost) return;  // a unit before this one lost a value in it
    p->lost = lost;
    p->spoiled = true;
}

void say_lost(PendingFile& p) {
    if (!p.lost || p.lost_said) return;
    p.lost_said = true;
    say(*p.lost, true);
}

void forget_lost_in_texts() { command_files().lost_in_texts.clear(); }

void scope_ended(int level, bool command) {
    auto& lost = command_files().lost_files;
    for (LostFile& f : lost)
        if (!command && f.level >= level) f.level = level - 1;
    std::erase_if(lost, [&](const LostFile& f) { return f.level >= level || f.level <= 0; });
}

}  // namespace zeview::core::detail

namespace zeview::core {

WholeStep::WholeStep(std::span<const int> units) {
    for (const int unit : units) {
        if (unit <= 0 || !is_open(unit)) continue;
        units_.push_back(unit);
        captures_.push_back(std::make_unique<UnitCapture>(unit));
    }
}

WholeStep::~WholeStep() {
    // Restored in the reverse order: a unit named twice gets its own unit back.
    while (!captures_.empty()) captures_.pop_back();
}

bool WholeStep::put(int last) {
    std::vector<std::string> texts;
    std::optional<UnitCapture::Loss> loss;
    int lost_unit = 0;
    for (std::size_t i = 0; i < captures_.size(); ++i) {
        texts.push_back(captures_[i]->text());
        if (!loss && (loss = captures_[i]->lost())) lost_unit = units_[i];
    }
    while (!captures_.empty()) captures_.pop_back();
    if (loss) {
        detail::Unit* u = detail::units().find(lost_unit);
        const long long line = (u != nullptr && u->fp != nullptr ? detail::lines_before(*u) : 0) + loss->line;
        detail::say_value_lost({loss->value, line, inquire(lost_unit).name});
        for (const int unit : units_) {
            const std::string name = inquire(unit).name;
            if (last > 0)
                write(6, msg::ENDS_AT_STEP, name, last);
            else
                write(6, msg::ENDS_BEFORE_STEPS, name);
        }
        return false;
    }
    const InterruptsHeld held;
    for (std::size_t i = 0; i < units_.size(); ++i)
        if (!texts[i].empty()) write_text(units_[i], texts[i]);
    return true;
}

bool lost_a_value(std::string_view name) {
    return detail::watching_fields() && detail::lost_before(resolved_path(name));
}

struct ScreenTable::State {
    std::unique_ptr<detail::Unit> console;  // unit 6 as it was
    FILE* held = nullptr;                   // the table so far, unnamed (gone when closed)
};

ScreenTable::ScreenTable() {
    if (!detail::watching_fields()) return;
    FILE* fp = std::tmpfile();
    if (fp == nullptr) return;  // no room for it: the console is written as it is
    st_ = std::make_unique<State>();
    st_->held = fp;
    auto u = std::make_unique<detail::Unit>();
    u->fp = fp;
    u->owned = false;
    u->writes = true;
    u->screen = true;
    u->name = std::string(msg::SCREEN_TABLE);
    detail::command_files().screen_lost.reset();
    st_->console = std::move(detail::units().slot(6));
    detail::units().slot(6) = std::move(u);
}

ScreenTable::~ScreenTable() {
    try {
        shown();
    } catch (...) {
    }
}

bool ScreenTable::shown() {
    if (st_ == nullptr) return true;
    const std::unique_ptr<State> st = std::move(st_);
    detail::units().slot(6) = std::move(st->console);
    std::optional<detail::LostInFile> lost = std::move(detail::command_files().screen_lost);
    detail::command_files().screen_lost.reset();
    if (lost) {
        std::fclose(st->held);
        detail::say_value_lost(*lost);
        write(6, msg::LOST_SCREEN_TABLE);
        return false;
    }
    // What the table wrote, record by record, as it would have gone to the console.
    std::rewind(st->held);
    char* line = nullptr;
    std::size_t cap = 0;
    for (ssize_t n; (n = ::getline(&line, &cap, st->held)) > 0;) {
        const bool whole = line[n - 1] == '\n';
        const std::string_view text(line, static_cast<std::size_t>(whole ? n - 1 : n));
        if (whole) write_line(6, text);
        else write_text(6, text);
    }
    std::free(line);
    std::fclose(st->held);
    return true;
}

}  // namespace zeview::core
