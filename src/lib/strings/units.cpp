// units.cpp: the one-line working-directory file, a caller's pool of unit numbers, and
// small unit services (closing lists, moving over records, a probe write, a free slot).
#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Writes one error header through WriteErrorN, then, on each unit, the message with the trimmed
// directory name in quotes and two empty lines after it.
void workdir_report(std::span<const int> Units, std::string_view stamp, std::string_view routine,
                    std::string_view what, std::string_view WorkDir) {
    int counter = -1;
    WriteErrorN(stamp, Units, counter, 1, 1, "Fun. \"" + std::string(routine) + "\"");
    for (const int u : Units) {
        core::write_line(u, std::string(what) + "\"" + std::string(trim0(WorkDir)) + "\" ***");
        empty_lines(u, 2);
    }
}

}  // namespace

// Reads the first record of FileName on Unit into WorkDir, left-adjusted. Returns true only when
// the open worked but the read failed. A unit below 1 returns false and leaves WorkDir as it was;
// a failed open returns false with WorkDir blank and NWorkDir 0.
bool ReadWorkDir(std::span<const int> Units, int Unit, std::string_view FileName, std::string& WorkDir,
                 int& NWorkDir) {
    // Reset first, so every early return reports an empty name.
    NWorkDir = 0;
    if (Unit < 1) return false;
    int status = 0;
    core::OPNAUX(Unit, FileName, 4, status);
    // Blanked before the status check, so a file that cannot be opened leaves a blank name rather
    // than the caller's old one.
    BlankC(WorkDir);
    if (status == 0) {
        std::string line;
        if (core::read_line(Unit, line) != core::IO_OK) {
            workdir_report(Units, "070330.1500", "ReadWorkDir", " *** Error Reading ", WorkDir);
            BlankC(WorkDir);
            core::close(Unit);
            return true;
        }
        assign(WorkDir, line);
        LeftAdjust(WorkDir);
        // For example, a record "  ab   " becomes "ab     " after LeftAdjust, and NWorkDir is 2.
        NWorkDir = last0(WorkDir);
    }
    core::close(Unit);
    return false;
}

// Writes the first NWorkDir characters of WorkDir as the file's only record and closes the unit.
// Returns true after reporting an open, write or endfile failure; in that case WorkDir is blanked.
bool WriteWorkDir(std::span<const int> Units, int Unit, std::string_view FileName, std::string& WorkDir,
                  int& NWorkDir) {
    if (Unit < 1) return false;
    if (NWorkDir < 1) {
        // NWorkDir is in/out: a value below 1 is recomputed here and handed back. A blank name
        // writes nothing and returns false.
        NWorkDir = last0(WorkDir);
        if (NWorkDir == 0) return false;
    }
    // A count longer than the text is cut to it: NWorkDir 80 with a 40-character WorkDir writes 40
    // characters.
    const int n = std::min(NWorkDir, len(WorkDir));
    int status = 0;
    core::OPNAUX(Unit, FileName, 1, status);
    bool failed = status != 0;
    if (failed) {
        workdir_report(Units, "070330.2001", "WriteWorkDir", " *** Error Opening to ", WorkDir);
    } else if (core::write_line(Unit, std::string_view(WorkDir).substr(0, static_cast<std::size_t>(n))) != core::IO_OK ||
               core::endfile(Unit) != core::IO_OK) {
        // the file holds this one record only
        workdir_report(Units, "070330.2002", "WriteWorkDir", " *** Error Writing to ", WorkDir);
        failed = true;
    }
    // Blanked only after the report, so the message still shows the name that failed.
    if (failed) BlankC(WorkDir);
    core::close(Unit);
    return failed;
}

// --- the unit pool and unit services ------------------------------------------------------------

namespace {
// On each unit: a header naming AssignUnitNr with the stamp, each given line followed by an empty
// line, `gap` more empty lines, then the iu and nU values.
void pool_report(std::span<const int> Units, std::string_view stamp, std::initializer_list<std::string_view> lines,
                 int iu, int nu, int gap) {
    for (const int u : Units) {
        empty_lines(u, 2);
        core::error_line(u, "Error (" + std::string(stamp) + ") in Fun.AssignUnitNr()");
        empty_lines(u, 1);
        for (const std::string_view l : lines) {
            core::write_line(u, l);
            empty_lines(u, 1);
        }
        empty_lines(u, gap);
        core::write(u, "(a,i4)", "     iu_ =", iu);
        core::write(u, "(a,i4)", "     nU  =", nu);
        empty_lines(u, 1);
    }
}
}  // namespace

// UList is a pool where a positive entry means free and a negative one means taken. IU >= 0 asks
// for a unit: the first positive entry that is not open is marked taken and returned in IU. IU < 0
// gives back unit -IU: its entry is made positive again and the unit is closed. Only the first NU
// entries are used, and NU is clamped to the list size. Err is set only on failure: 1 no free
// unit, 2 unit not in the list, 3 close failed.
bool AssignUnitNr(std::span<const int> Units, int NU, std::span<int> UList, int& IU, int& Err) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(NU, 0, static_cast<int>(UList.size())));
    if (IU >= 0) {
        for (std::size_t k = 0; k < n; ++k) {
            if (UList[k] <= 0) continue;
            const int unit = UList[k];
            UList[k] = -unit;  // in use, by this caller or by someone else
            // A free entry whose unit is already open stays negative, so later requests skip it.
            if (!core::is_open(unit)) {
                IU = unit;
                return false;
            }
        }
        Err = 1;
        pool_report(Units, "090915.1501",
                    {" *** Not available unit Numbers ***", "  >> iu_ CANNOT be assigned any unit No. from the Us() list"},
                    IU, NU, 2);
        return true;
    }
    // Negated in long long so that IU = INT_MIN cannot overflow; the shown value is capped to the
    // int range for close and the reports.
    const long long unit = -static_cast<long long>(IU);
    const int shown = static_cast<int>(std::min<long long>(unit, INT32_MAX));
    for (std::size_t k = 0; k < n; ++k) {
        // Compared by magnitude, so the entry is found whether it is marked taken or free.
        if (std::llabs(static_cast<long long>(UList[k])) != unit) continue;
        UList[k] = shown;
        // A close result of zero or less counts as success.
        if (core::close(shown) <= 0) return false;
        Err = 3;
        pool_report(Units, "090915.1503", {" *** Error closing unit number \"" + std::to_string(shown) + "\" ***"}, shown,
                    NU, 0);
        return true;
    }
    Err = 2;
    pool_report(Units, "090915.1502", {" *** iu_ NOT contained in the list of nU available unit Nos.***"}, shown, NU, 0);
    return true;
}

namespace {
// Writes the heading to unit 6 between empty lines. It always returns true, so callers can return
// it directly as their failure result.
bool console_report(std::string_view head) {
    empty_lines(6, 1);
    core::write_line(6, head);
    empty_lines(6, 2);
    return true;
}
}  // namespace

// Stops at the first unit whose close returns a positive value; units after it are not closed.
bool CloseN(std::span<const int> Units) {
    for (const int u : Units)
        if (core::close(u) > 0) return console_report(">>> ERROR(100901.2313) in Fun. \"CloseN\"");
    return false;
}

// Closes N consecutive units starting at First, ignoring the results. The sum is taken in long
// long so that First + k cannot overflow, and the loop stops past the int range. N of zero or less
// closes nothing.
void CloseUnitsFrom(int N, int First) {
    for (long long k = 0; k < N; ++k) {
        const long long u = First + k;
        if (u > INT32_MAX) break;
        core::close(static_cast<int>(u));
    }
}

// Steps back over N records and stops at the first failing backspace without reporting it. N of
// zero or less returns false.
bool BackspacesQuiet(int Unit, int N) {
    for (int k = 0; k < N; ++k)
        if (core::backspace(Unit) != core::IO_OK) return true;
    return false;
}

bool Backspaces(int Unit, int N) {
    if (!BackspacesQuiet(Unit, N)) return false;
    return console_report(">>> ERROR(040413:1913) in Fun. \"Backspaces\"");
}

// Skips N records by reading and discarding them; the first failed read is reported and ends the
// loop.
bool ForwardSpaces(int Unit, int N) {
    std::string record;
    for (int k = 0; k < N; ++k)
        if (core::read_line(Unit, record) != core::IO_OK)
            return console_report(">>> ERROR(100405:1413) in Fun.\"ForwardSpaces\"");
    return false;
}

// Units 5 and 6 count as open without asking core::is_open.
bool UnitIsOpen(int Unit) { return Unit == 5 || Unit == 6 || core::is_open(Unit); }

// Writes one float built from a fixed bit pattern, list-directed when Formatted and unformatted
// otherwise; returns true when the write status is not IO_OK.
bool WriteProbe(int Unit, bool Formatted) {
    const float probe = std::bit_cast<float>(std::uint32_t{0x40490E99u});
    const int status = Formatted ? core::write_list(Unit, probe) : core::write_unformatted(Unit, probe);
    return status != core::IO_OK;
}

bool NearestFreeSlot(std::span<const int> Flags, int N, int& I) {
    const int n = std::min(N, static_cast<int>(Flags.size()));
    if (n < 1) return false;
    const int c = std::clamp(I, 1, n);
    for (int d = 0; d < n; ++d) {
        const int lo = std::max(c - d, 1), hi = std::min(c + d, n);
        for (const int k : {lo, hi})
            if (Flags[static_cast<std::size_t>(k - 1)] == 0) {
                I = k;
                return false;
            }
        // Once both ends are reached, further passes would only test the same ends again.
        if (lo == 1 && hi == n) break;
    }
    I = n;
    return true;
}

}  // namespace zeview::strings
