// copy_file.cpp: a text file copied line by line through two units, each line cleaned as the
// line reader cleans it and written without its trailing blanks. A line longer than the
// 512-character buffer stops the copy with a message instead of arriving cut.
#include <algorithm>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Records longer than 512 characters are refused rather than cut.
constexpr int kLine = 512;

void long_line(std::string_view routine, std::string_view InFile) {
    core::error_line(6, "ERR??? - " + std::string(routine) + ": a line of " + dq(InFile) +
                            " is longer than 512 characters; the copy stops");
}

}  // namespace

// The run stops when both units are the same, or when the input cannot be opened with mode 4, the
// formatted-old mode of fun_openaux. The status of the output open is not examined. Reading ends
// at the first status other than IO_OK, and the output gets an end-of-file mark before both units
// close.
void CopyFile(std::string_view InFile, int InUnit, std::string_view OutFile, int OutUnit) {
    const std::string head = "ERROR in \"SUBROUTINE CopyFile\"";
    if (InUnit == OutUnit) {
        core::write_list(6, head);
        core::write_list(6);
        core::write(6, "(a,i4)", "   Same input-output unit Nr.:", InUnit);
        stop_library_run();
    }
    int st = 0;
    core::OPNAUX(InUnit, InFile, 4, st);
    if (st != 0) {
        core::write_list(6, head);
        core::write_line(6, " Input File: " + std::string(sub(InFile, 1, last0(InFile))) + " not found.");
        stop_library_run();
    }
    core::OPNAUX(OutUnit, OutFile, 1, st);
    std::string rec;
    while (core::read_line(InUnit, rec) == core::IO_OK) {
        if (len(rec) > kLine) {
            long_line("CopyFile", InFile);
            stop_library_run();
        }
        core::write_line(OutUnit, sub(rec, 1, last0(rec)));
    }
    core::endfile(OutUnit);
    core::close(InUnit);
    core::close(OutUnit);
}

// Returns false on success. On any failure it returns true, after closing both units whether or
// not this call opened them. Input unit 5 is never opened here. The mode is checked only after the
// input is open, so a bad mode still closes that input.
bool CopyFile2_Fun(int Mode, std::string_view InFile, int InUnit, bool OpenIn, bool CloseIn, std::string_view OutFile,
                   int OutUnit, bool OpenOut, bool CloseOut) {
    const auto header = [](std::string_view stamp) {
        core::write_list(6, " >>> ERROR(" + std::string(stamp) + ") in \"Fun.CopyFile2_Fun()\"");
    };
    const auto fail = [&] {
        core::close(InUnit);
        core::close(OutUnit);
        return true;
    };
    if (InUnit == OutUnit) {
        header("110101.1405");
        core::write_list(6);
        core::write(6, "(a,i4,a)", " *** Same input-output unit Nr.:", InUnit, " ***");
        return fail();
    }
    int st = 0;
    if (OpenIn && InUnit != 5) {
        core::OPNAUX(InUnit, InFile, 4, st);
        if (st != 0) {
            header("110101.1410");
            core::write_line(6, " *** Input File: " + dq(InFile) + " not found *** ");
            return fail();
        }
    }
    // Negating in long long keeps the absolute value of the lowest int from overflowing.
    const long long a = Mode < 0 ? -static_cast<long long>(Mode) : Mode;
    // Any other absolute value is written to unit 9011 and fails the copy.
    if (a != 0 && a != 1 && a != 2 && a != 3 && a != 11 && a != 12 && a != 13) {
        core::write_list(9011, Mode);
        return fail();
    }
    if (OpenOut) {
        core::OPNAUX(OutUnit, OutFile, 1, st);
        if (st != 0) {
            header("110101.1412");
            core::error_line(6, " *** Error opening Output File: " + dq(OutFile) + " *** ");
            return fail();
        }
    }
    std::string rec, line(kLine, ' ');
    while (core::read_line(InUnit, rec) == core::IO_OK) {
        if (len(rec) > kLine) {
            long_line("CopyFile2_Fun", InFile);
            return fail();
        }
        // The buffer is reset to 512 blanks, so ReadC never sees the tail of a longer earlier
        // record.
        line.assign(kLine, ' ');
        assign(line, rec);
        int err = 0;
        ReadC(Mode, line, err);
        // An error from ReadC ends the copy quietly, and the units are still ended and closed as
        // requested.
        if (err != 0) break;
        // Only Mode 3 exactly, not -3, drops lines whose first non-blank is "!".
        if (Mode == 3) {
            const int f = FirstNonBlank(line);
            if (f > 0 && line[static_cast<std::size_t>(f - 1)] == '!') continue;
        }
        if (core::write_line(OutUnit, sub(line, 1, last0(line))) != core::IO_OK) {
            header("110101.1413");
            core::error_line(6, " *** Error writing to Output File: " + dq(OutFile) + " *** ");
            return fail();
        }
    }
    if (OpenOut) core::endfile(OutUnit);  // an older file of that name is replaced whole
    if (CloseIn && core::close(InUnit) > 0) {
        header("110205.1311");
        core::error_line(6, " *** Error closing Input File: " + dq(InFile) + " *** ");
        return fail();
    }
    if (CloseOut && core::close(OutUnit) > 0) {
        header("110205.1312");
        core::error_line(6, " *** Error closing Output File: " + dq(OutFile) + " *** ");
        return fail();
    }
    return false;
}

// Opens and closes both files itself, and returns true after adding its own message when the copy
// fails.
bool CopyFile3_Fun(int Mode, std::string_view InFile, int InUnit, std::string_view OutFile, int OutUnit) {
    if (!CopyFile2_Fun(Mode, InFile, InUnit, true, true, OutFile, OutUnit, true, true)) return false;
    core::error_line(6, " *** Error(110205.1411) in Fun. CopyFile2_Fun() from Fun. CopyFile3_Fun()  ***");
    core::write_line(6, "");
    core::write_line(6, "");
    return true;
}

// A failed copy stops the run after a two-level message.
void CopyFile2(int Mode, std::string_view InFile, int InUnit, std::string_view OutFile, int OutUnit) {
    if (!CopyFile3_Fun(Mode, InFile, InUnit, OutFile, OutUnit)) return;
    core::error_line(6, ">>> Error(110101.1311) in Sub.CopyFile2()");
    core::write_line(6, "");
    core::write_line(6, "    from                  Fun.CopyFile2_Fun()");
    core::write_line(6, "");
    core::write_line(6, "");
    stop_library_run();
}

}  // namespace zeview::strings
