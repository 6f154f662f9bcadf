// script_read.cpp: the script commands that read output files: one file or every file a
// wild card matches, the realisations of an ensemble, a further part of a restarted run,
// one ship of a multi-ship file, and the KIVO motion, seaway and geometry files.
#include <array>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "outfile/kivo_input.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"

namespace zeview::shell::detail {
namespace {

enum class Wild {
    Listed,    // every file the pattern matches is read
    Refused,   // a pattern is reported and nothing is read
    AsWritten  // the name goes to the reader as it stands
};

// What each read command hands the reader besides the file name.
struct ReadRow {
    std::string_view entry;  // first word of the command's entry
    int nnums;               // numbers after the name: ship index, VCG
    int combine;             // combine switch of one file
    int combine_listed;      // and of each file of a wild-card list (-1: ask)
    int ensemble_mode;       // 1 a new realisation, 3 compared with the records
    Wild wild;
};

constexpr std::array<ReadRow, 5> kRows{{
    {"READ_OUTPUT_FILE", 0, 0, -1, 3, Wild::Listed},
    {"READ_OUTPUT_FILE_ENSEMBLE", 0, 0, -1, 1, Wild::Listed},
    {"READ_OUTPUT_FILE_COMB", 0, 1, 1, 3, Wild::Refused},
    {"READ_MULTI_SHIP_FILE", 1, 0, 0, 3, Wild::Listed},
    {"READ_OLD_MULTI_SHIP_FILE", 2, 0, 0, 3, Wild::AsWritten},
}};

const ReadRow& row_of(std::string_view entry) {
    for (const ReadRow& r : kRows) {
        if (r.entry == entry) return r;
    }
    return kRows[0];
}

// One read by the output-file reader; false when it failed.
bool read_one(std::string_view name, int ship, float vcg, int combine, int ensemble_mode) {
    int status = 0;
    LoadOutputFile(name, ship, vcg, combine, ensemble_mode, status);
    return status != 1;
}

}  // namespace

void cmd_read(ScriptLine& s, int& result) {
    const ReadRow& row = row_of(s.entry);
    std::string name;
    if (!file_name_word(s, name, result)) return;
    if (blank(name)) {
        blank_file_name(s, result);
        return;
    }
    if (!core::name_fits(name, FILE_WORD_LEN)) {  // the name would be cut: another file
        result = 4;
        return;
    }
    int ship = 1;
    float vcg = 0.0F;
    if (row.nnums > 0) {
        Numbers v{};
        if (needed_numbers(s, row.nnums, v, result) == 0) return;
        ship = rounded(v[0]);
        if (row.nnums > 1) vcg = v[1];
    }

    if (row.wild == Wild::AsWritten || !core::WILDCARD(name)) {
        if (!read_one(name, ship, vcg, row.combine, row.ensemble_mode)) result = 5;
        return;
    }
    if (row.wild == Wild::Refused) {
        empty();
        say_failure(core::fmt(msg::WILD_CARDS_REFUSED, s.command));
        return;
    }
    int count = 0;
    core::LISTFILES(name, LIST_SCRATCH, LIST_UNIT, count);
    if (count <= 0) {
        core::write(6, msg::ERR_NO_FILES_MATCH, name);
        went_on_after_failure();
        return;
    }
    // A failed file does not stop the ones after it; the script ends after the last.
    std::string listed;
    while (core::read_line(LIST_UNIT, listed) == core::IO_OK) {
        if (blank(listed)) continue;
        if (!core::name_fits(listed, FILE_WORD_LEN)) {  // a listed name as well
            result = 5;
            continue;
        }
        if (!read_one(listed, ship, vcg, row.combine_listed, row.ensemble_mode)) result = 5;
    }
    core::close(LIST_UNIT);
}

void cmd_read_kivo(ScriptLine& s, int& result) {
    outfile::KivoFiles files;
    if (!file_name_word(s, files.motions, result)) return;
    if (blank(files.motions)) {
        blank_file_name(s, result);
        return;
    }
    if (!file_name_word(s, files.seaway, result) || !file_name_word(s, files.geometry, result)) return;
    for (const std::string* name : {&files.motions, &files.seaway, &files.geometry}) {
        if (!core::name_fits(*name, FILE_WORD_LEN)) {
            result = 4;
            return;
        }
    }
    Numbers v{};
    if (needed_numbers(s, 8, v, result) == 0) return;
    files.gravity = v[0];
    files.density = v[1];
    files.reference = {v[2], v[3], v[4]};
    files.cg = {v[5], v[6], v[7]};
    int status = 0;
    LoadKivoFiles(files, 3, status);
    if (status != 0) result = 5;
}

}  // namespace zeview::shell::detail
