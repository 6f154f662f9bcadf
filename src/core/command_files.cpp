// command_files.cpp: the siblings of the files a command writes, placed or dropped when the
// command ends.
#include "core/command_files.hpp"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "core/failures.hpp"
#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/fio_internal.hpp"
#include "core/interrupts.hpp"
#include "core/messages.hpp"
#include "core/whole_file.hpp"

namespace zeview::core {
namespace detail {
namespace {

// The unit whose stream writes SIBLING, -1 when none.
int unit_writing(std::string_view sibling) {
    return units().find_if([&](int, const Unit& u) { return u.sibling == sibling; });
}

// The unit's stream moved to FD, a file open for writing, where it stands at POS; false,
// with FD closed, when no stream could be made of it.
bool take_stream(Unit& u, int fd, long long pos) {
    FILE* fp = fdopen(fd, "r+b");
    if (fp == nullptr) {
        ::close(fd);
        return false;
    }
    std::fflush(u.fp);
    std::fclose(u.fp);
    if (u.wbuf) std::setvbuf(fp, u.wbuf.get(), _IOFBF, STREAM_BUFFER);
    __fsetlocking(fp, FSETLOCKING_BYCALLER);
    fseeko(fp, static_cast<off_t>(pos), SEEK_SET);
    u.fp = fp;
    u.put_at_start = false;
    return true;
}

// Puts P's sibling over its name when `ok` and no failure came while it was written, else
// drops it. A unit still writing it goes on in the placed file, or is closed with the
// sibling it wrote.
void settle_pending(PendingFile& p, bool ok) {
    const int unit = unit_writing(p.sibling);
    if (unit >= 0) {
        Unit& u = *units().find(unit);
        std::fflush(u.fp);
        if (std::ferror(u.fp) || unanswered_noted() > p.unanswered) p.spoiled = true;
    }
    bool placed = false;
    if (ok && !p.spoiled) {
        WholeFile w{p.sibling, p.final};
        placed = place_whole_file(w);
        if (placed) {
            note_output_open(p.key, p.created);
        } else {
            write(6, msg::ERR_FILE_NOT_PLACED, p.final);
            note_failure();
        }
    }
    if (unit >= 0) {
        Unit& u = *units().find(unit);
        u.sibling.clear();
        u.guard = 0;
        // Its text written over the file where it stands, the sibling is gone: the unit
        // goes on in the file.
        bool goes_on = placed;
        struct stat st {};
        if (placed && ::fstat(fileno(u.fp), &st) == 0 && st.st_nlink == 0) {
            const int fd = ::open(p.final.c_str(), O_RDWR);
            goes_on = fd >= 0 && take_stream(u, fd, ftello(u.fp));
        }
        if (!goes_on) close(unit);
    }
    if (!placed) remove_private_file(p.sibling);
}

}  // namespace

int command_level() {
    const auto& s = command_files().scopes;
    return !s.empty() && s.back() ? static_cast<int>(s.size()) : 0;
}

bool pending_sibling(std::string_view name, std::string& path) {
    const auto& pending = command_files().pending;
    if (pending.empty()) return false;
    const std::string key = resolved_path(name);
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingFile& p) { return p.key == key; });
    if (it == pending.end()) return false;
    path = it->sibling;
    return true;
}

bool new_sibling(std::string_view name, int level, long unanswered, std::string& path) {
    WholeFile w;
    if (!make_whole_file(name, w) || !w.sibling()) return false;
    command_files().pending.push_back({w.final, resolved_path(name), w.path, level, unanswered, true, false});
    path = w.path;
    return true;
}

void write_to_sibling(Unit& u, long long keep) {
    const int level = u.guard;
    u.guard = 0;  // whatever happens below, the unit is not moved twice
    WholeFile w;
    if (!make_whole_file(u.name, w) || !w.sibling()) return;  // written in place
    const int fd = ::open(w.path.c_str(), O_RDWR);
    const bool copied = fd >= 0 && copy_head(fileno(u.fp), fd, keep);
    if (!copied && fd >= 0) ::close(fd);
    if (!copied || !take_stream(u, fd, keep)) {
        drop_whole_file(w);
        return;
    }
    u.sibling = w.path;
    command_files().pending.push_back({w.final, u.key, w.path, level, u.unanswered, false, false});
}

void sibling_closed(const Unit& u, bool remove) {
    auto& pending = command_files().pending;
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingFile& p) { return p.sibling == u.sibling; });
    if (it == pending.end()) return;
    if (remove) {
        remove_private_file(it->sibling);
        pending.erase(it);
        return;
    }
    if (unanswered_noted() > it->unanswered) it->spoiled = true;
    say_lost(*it);  // the file is whole: what it lost is said now
}

bool drop_pending_file(std::string_view name) {
    auto& pending = command_files().pending;
    const std::string key = resolved_path(name);
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingFile& p) { return p.key == key; });
    if (it == pending.end() || unit_writing(it->sibling) >= 0) return false;
    remove_private_file(it->sibling);
    pending.erase(it);
    return true;
}

}  // namespace detail

CommandFiles::CommandFiles() : exceptions_(std::uncaught_exceptions()) {
    auto& scopes = detail::command_files().scopes;
    scopes.push_back(true);
    level_ = static_cast<int>(scopes.size());
}

CommandFiles::~CommandFiles() {
    try {
        end(std::uncaught_exceptions() <= exceptions_);
    } catch (...) {
    }
}

void CommandFiles::end(bool ok) {
    if (level_ == 0) return;
    detail::CommandFilesState& cf = detail::command_files();
    // This command's files and those of commands inside it that never ended, taken out
    // first: a unit closed on the way finds no sibling of its own.
    std::vector<detail::PendingFile> mine;
    const auto first = std::stable_partition(cf.pending.begin(), cf.pending.end(),
                                             [&](const detail::PendingFile& p) { return p.level < level_; });
    mine.assign(std::make_move_iterator(first), std::make_move_iterator(cf.pending.end()));
    cf.pending.erase(first, cf.pending.end());
    // A file that lost a value is not put in place (spoiled); its unit may not have closed.
    for (detail::PendingFile& p : mine) detail::say_lost(p);
    for (detail::PendingFile& p : mine) detail::settle_pending(p, ok);
    detail::forget_lost_in_texts();
    detail::scope_ended(level_, true);
    // A file found and not yet written is written in place from now on.
    detail::units().for_each([&](int, detail::Unit& u) {
        if (u.guard >= level_) u.guard = 0;
    });
    if (static_cast<int>(cf.scopes.size()) >= level_) cf.scopes.resize(static_cast<std::size_t>(level_ - 1));
    level_ = 0;
}

FilesInPlace::FilesInPlace() {
    auto& scopes = detail::command_files().scopes;
    scopes.push_back(false);
    level_ = static_cast<int>(scopes.size());
}

FilesInPlace::~FilesInPlace() {
    detail::forget_lost_in_texts();
    detail::scope_ended(level_, false);
    auto& scopes = detail::command_files().scopes;
    if (static_cast<int>(scopes.size()) >= level_) scopes.resize(static_cast<std::size_t>(level_ - 1));
}

}  // namespace zeview::core
