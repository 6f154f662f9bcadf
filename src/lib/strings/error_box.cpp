// error_box.cpp: the front ends of the core's framed error box, the library's stop routines
// and the record of the run's primary error class (StpRtrn).
#include <array>

#include "core/error_box.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// The length HitErrTxtN passes to fitted for the joined routine-and-message text before it reaches
// any unit.
constexpr int kBoxJoinLen = 256;  // the joined text of HitErrTxtN

// Writes one line made of a leading blank and then n dashes, so n = 39 gives a 40-character rule.
void dashes(int unit, int n) { core::write_line(unit, " " + std::string(static_cast<std::size_t>(n), '-')); }

// Pairs a class letter with its text; upper and lower case letters are separate entries, for
// example 'C' and 'c'.
struct ErrorClass {
    char letter;
    std::string_view text;
};
// StpRtrn scans this table from the top both to match a code and to list the supported codes, so
// this order is the listing order. 'S' and 's' are caught before the scan, so they never become
// the remembered class.
constexpr std::array<ErrorClass, 21> kErrorClassTable{{
    {'C', "No convergence associated to input data"},
    {'c', "No convergence"},
    {'D', "Dimension Error from reading"},
    {'d', "Dimension Error"},
    {'F', "Process Failure when\\from Reading"},
    {'f', "Process Failure"},
    {'G', "Range reading error"},
    {'g', "Range data error"},
    {'I', "Data inconsistency from reading"},
    {'i', "Data inconsistency"},
    {'J', "Incorrect data passed to subroutine/function"},
    {'m', "Matehmatical error"},
    {'O', "Opening File Error"},
    {'o', "Closing File Error"},
    {'p', "Program Error"},
    {'R', "Reading File Error"},
    {'r', "Reading Expected-Format Error"},
    {'S', "Stop program"},
    {'s', "Stop program"},
    {'W', "Writing File Error"},
    {'y', "System Error"},
}};

}  // namespace

// Each stop routine below ends the run through core::STOPRUN with code 1 and a blank text.
void stop_library_run() { core::STOPRUN(1, " "); }

// Passed straight to the core box; the Caso values used in this file are 0 (HitErrProg and the
// stops), 1 (HitErrFound, HitErrStop1) and 2 (StopCommentN).
bool HitErr(int Caso, int Unit, std::string_view Stamp, std::string_view Text) {
    return core::HitErr(Caso, Unit, Stamp, Text);
}

bool HitErrFound(int Unit, std::string_view Stamp, std::string_view Text) { return HitErr(1, Unit, Stamp, Text); }
bool HitErrProg(int Unit, std::string_view Stamp, std::string_view Text) { return HitErr(0, Unit, Stamp, Text); }

// Reports with Caso 0 and then stops through stop_library_run, unlike HitErrStop, which leaves the
// stop to core::HitErrStop.
void HitErrStop_b(int Unit, std::string_view Stamp, std::string_view Text) {
    HitErr(0, Unit, Stamp, Text);
    stop_library_run();
}

// The same box goes to each unit in turn. Returns true only when a unit was given, so an empty
// list reports nothing and returns false.
bool HitErrNoStopN(std::span<const int> Units, std::string_view Stamp, std::string_view Text) {
    for (const int u : Units) HitErr(0, u, Stamp, Text);
    return !Units.empty();
}

void HitErrN(std::span<const int> Units, std::string_view Stamp, std::string_view Text) {
    HitErrNoStopN(Units, Stamp, Text);
    stop_library_run();
}

// Example: Routine " Parse " and Message "bad " give "Parse:bad" before fitting. A blank Routine
// leaves Message untrimmed. Returns true even when Units is empty.
bool HitErrTxtN(std::span<const int> Units, int Caso, std::string_view Stamp, std::string_view Routine,
                std::string_view Message) {
    const std::string_view r = trim0(Routine);
    std::string text;
    if (!r.empty()) {
        text = std::string(r) + ":" + std::string(trim0(Message));
    } else {
        text = std::string(Message);
    }
    text = fitted(text, kBoxJoinLen);
    for (const int u : Units) HitErr(Caso, u, Stamp, text);
    return true;
}

// --- the stops of the strings library --------------------------------------------------------

void HitErrStop(int Unit, std::string_view Stamp, std::string_view Text) { core::HitErrStop(Unit, Stamp, Text); }

void HitErrStop1(int Unit, std::string_view Stamp, std::string_view Text) {
    HitErr(1, Unit, Stamp, Text);
    stop_library_run();
}

// Only the console, unit 6, gets this report.
void HitErrStopMsg(std::string_view Stamp, std::string_view Rtn, std::string_view Msg) {
    const int console[] = {6};
    HitErrTxtN(console, 0, Stamp, Rtn, Msg);
    stop_library_run();
}

void HitErrStopN(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn, std::string_view Msg) {
    HitErrTxtN(Units, 0, Stamp, Rtn, Msg);
    stop_library_run();
}

void StopCommentN(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn, std::string_view Msg) {
    HitErrTxtN(Units, 2, Stamp, Rtn, Msg);
    stop_library_run();
}

// Reports with Caso 0 without stopping; true only when at least one unit was given.
bool ProgErrTxtN(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn, std::string_view Msg) {
    HitErrTxtN(Units, 0, Stamp, Rtn, Msg);
    return !Units.empty();
}

// --- the run's primary error class -------------------------------------------------------------

bool StpRtrn(int Errors, int Warnings, int Comments, std::span<const int> Units, std::string_view Cod,
             std::string& PrimaryCod) {
    // An empty code or one whose first character is blank changes nothing and returns false.
    if (Cod.empty() || blank0(Cod[0])) return false;
    // The writes and assignments below index PrimaryCod[0], so an empty code first becomes a
    // single blank.
    if (PrimaryCod.empty()) PrimaryCod = " ";
    // The class text is kept in the library's shared state, so it carries over from one call to
    // the next.
    std::string& remembered = strings_state().class_text;
    const char c = Cod[0];
    // 'S' or 's' writes the summary; the code line follows only when a class text was remembered
    // or PrimaryCod holds a non-blank letter.
    if (c == 'S' || c == 's') {
        const bool code_line = !is_blank0(remembered) || !blank0(PrimaryCod[0]);
        for (const int u : Units) {
            empty_lines(u, 1);
            dashes(u, 39);
            core::write(u, "(a,i6)", "    Errors:", Errors);
            core::write(u, "(a,i6)", "  Warnings:", Warnings);
            core::write(u, "(a,i6)", "  Comments:", Comments);
            dashes(u, 39);
            empty_lines(u, 1);
            if (code_line) {
                empty_lines(u, 1);
                dashes(u, 41);
                core::write(u, "(a,a,a,a,a,a)", " Tevra primary error code: ", "\"", std::string_view(PrimaryCod).substr(0, 1),
                            "\"", "  --> ", remembered);
                dashes(u, 41);
                empty_lines(u, 2);
            }
            // Every unit but the console is closed after its summary, so those units cannot be
            // written to again without reopening.
            if (u != 6) core::close(u);
        }
        return true;
    }
    // A known letter replaces any earlier class, so the last recorded class wins: 'D' then 'g'
    // leaves 'g' and the text "Range data error".
    for (const ErrorClass& e : kErrorClassTable) {
        if (e.letter == c) {
            PrimaryCod[0] = c;
            remembered = fitted(e.text, 48);
            return true;
        }
    }
    // An unknown letter is reported with the full list of supported flags on every unit.
    for (const int u : Units) {
        empty_lines(u, 2);
        core::write(u, "(a,a,a)", " Program Error (040329.1110) in Fun. ", "\"StpRtrn\"", ": ");
        empty_lines(u, 1);
        core::write(u, "(a,a,a,a,a,a)", " *** ", "\"Cod\"", " flag \"", std::string_view(&c, 1), "\"",
                    "  not recognized ***");
        empty_lines(u, 1);
        core::write(u, "(a,a,a)", "  Supported ", "\"cod\"", " Flags:");
        empty_lines(u, 2);
        for (const ErrorClass& e : kErrorClassTable)
            core::write(u, "(a,a,a,a,a)", "     \"", std::string_view(&e.letter, 1), "\"", "   ---> ",
                        fitted(e.text, 48));
    }
    // Only the letter is set to 'p' here; the remembered text keeps whatever an earlier call
    // stored.
    PrimaryCod[0] = 'p';
    return true;
}

}  // namespace zeview::strings
