// progress.cpp: the console progress line of long runs, redrawn in place: a record without
// its end, followed by as many backspaces as it has characters.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Wheel glyphs, picked as kBar[phase - 1] for a phase 1..4; a phase reset to 0 shows '-' on the
// next turn.
constexpr char kBar[] = {'-', '\\', '|', '/'};
// 1 glyph + 56 label + 7 percent characters fill the 64 cells exactly; MolinitoRobust0 likewise
// uses 1 + 24 + 7 = 32.
constexpr int kRobustCells = 64;
constexpr int kRobustLabel = 56;
constexpr int kRobust0Cells = 32;
constexpr int kRobust0Label = 24;

// Reports the over-long label on unit 6 under stamp and stops the run with code 1, so it never
// returns to its caller.
[[noreturn]] void label_too_long(const char* stamp, const char* routine, int length, int limit) {
    core::write_list(6, std::string(">>> Error(") + stamp + ") in \"SUBROUTINE " + routine + "\"");
    core::write_list(6);
    core::write_list(6, "  LEN(str)    =", length);
    core::write_list(6, "      strDim0 =", limit);
    core::write_list(6);
    core::write_list(6, std::string("\"LEN(str)\" must be <= \"strDim0\""));
    core::STOPRUN(1, " ");
}

// Seven characters: 100x in f5.1, a blank and "%".
std::string percent(float x) { return core::fmt("(f5.1,a)", 100.0f * x, " %"); }

// Pads or cuts the line to exactly cells characters, then sends as many backspaces, so the cursor
// returns to where it started and the next draw covers every old character.
void draw(int unit, std::string line, int cells) {
    line.resize(static_cast<std::size_t>(cells), ' ');
    core::write_text(unit, line + std::string(static_cast<std::size_t>(cells), '\b'));
}

}  // namespace

// X counts by its size. Init stores it and resets the wheel; otherwise a redraw needs X to have
// moved at least |Step| since the last drawn value: last 0.30, Step 0.05, X = 0.33 returns, X =
// 0.36 draws. A NaN fails the test and draws nothing.
void MolinitoRobust(int Unit, bool Init, std::string_view Label, float X, float Step) {
    FilesState& s = files_state();
    X = std::fabs(X);
    if (Init) {
        s.robust_last = X;
        s.robust_bar = 0;
    } else if (!(std::fabs(Step) <= std::fabs(X - s.robust_last))) {
        return;
    }
    s.robust_last = X;
    if (len(Label) > kRobustLabel) label_too_long("060426.1700", "MolinitoRobust", len(Label), kRobustLabel);
    // A Step at or below -0.000001 blanks the percent field; a Step of zero still shows it.
    const std::string pct = Step > -0.000001f ? percent(X) : std::string(7, ' ');
    s.robust_bar = s.robust_bar % 4 + 1;
    std::string line(1, kBar[s.robust_bar - 1]);
    // The label keeps one character past last0, at most 63, which parts it from the percent: "Load
    // " gives "Load ".
    const int upto = std::min({last0(Label) + 1, len(Label), kRobustCells - 1});
    line += Label.substr(0, static_cast<std::size_t>(upto));
    line += pct;
    draw(Unit, line, kRobustCells);
}

// |I| <= 1 restarts at 0 % (and for N = 1 at once at 100 %); |I| = N draws 100 % with Step 0,
// which passes any change test; otherwise |I/N| is capped at 1, e.g. I = 30, N = 120 gives 0.25. N
// = 0 counts as done.
void MolinitoRobustIofN(int Unit, std::string_view Label, int I, int N, float Step) {
    const long long ai = std::llabs(static_cast<long long>(I));
    if (ai <= 1) {
        MolinitoRobust(Unit, true, Label, 0.0f, Step);
        if (N == 1) MolinitoRobust(Unit, true, Label, 1.0f, Step);
    } else if (ai == N) {
        MolinitoRobust(Unit, false, Label, 1.0f, 0.0f);
    } else {
        const float x = N == 0 ? 1.0f : std::min(1.0f, std::fabs(static_cast<float>(I) / static_cast<float>(N)));
        MolinitoRobust(Unit, false, Label, x, Step);
    }
}

// As MolinitoRobustIofN, with the restart chosen by the caller's Init instead of by I <= 1.
void MolinitoRobustIofN2(int Unit, bool Init, std::string_view Label, int I, int N, float Step) {
    if (std::llabs(static_cast<long long>(I)) == N) {
        MolinitoRobust(Unit, false, Label, 1.0f, 0.0f);
        return;
    }
    const float x = N == 0 ? 1.0f : std::min(1.0f, std::fabs(static_cast<float>(I) / static_cast<float>(N)));
    MolinitoRobust(Unit, Init, Label, x, Step);
}

void MolinitoRobust0(int Unit, int I, std::string_view Label, int Step) {
    FilesState& s = files_state();
    if (I < 0) {
        s.end0 = I == INT_MIN ? INT_MAX : -I;
        s.bar0 = 0;
        return;
    }
    const long long step = std::max(1LL, std::llabs(static_cast<long long>(Step)));
    const int bar = 1 + static_cast<int>((I / step) % 4);
    // Within one phase only reaching the end count redraws, so the final percent is still shown.
    if (bar == s.bar0 && I != s.end0) return;
    s.bar0 = bar;
    if (len(Label) > kRobust0Label) label_too_long("020628.1400", "MolinitoRobust0", len(Label), kRobust0Label);
    const std::string pct = s.end0 > 0 ? percent(static_cast<float>(I) / static_cast<float>(s.end0)) : std::string(7, ' ');
    std::string line(1, kBar[bar - 1]);
    // Unlike MolinitoRobust the label is not trimmed: its first 31 characters are kept.
    line += Label.substr(0, std::min<std::size_t>(Label.size(), kRobust0Cells - 1));
    line += pct;
    draw(Unit, line, kRobust0Cells);
}

// Phase is 1 + (I/Step) mod 4, a Step below 1 taken as 1. A quotient of -1 mod 4 (e.g. I = -Step)
// gives 0 and resets the wheel without drawing; remainders -2 and -3 give phases below 1 and draw
// nothing.
void Molinito(int Unit, int I, std::string_view Label, int Step) {
    FilesState& s = files_state();
    const long long q = static_cast<long long>(I) / std::max(1LL, static_cast<long long>(Step));
    const int bar = 1 + static_cast<int>(q % 4);
    if (bar == 0) {
        s.wheel_bar = 0;
        return;
    }
    if (bar == s.wheel_bar || bar < 1) return;  // a negative count outside the wheel draws nothing
    s.wheel_bar = bar;
    const char c = kBar[bar - 1];
    if (is_blank0(Label)) {
        core::write_text(Unit, std::string{c, '\b'});
        return;
    }
    const std::string t(trim0(Label));
    // Trimmed label, a blank and the glyph, then label length + 2 backspaces back to the start.
    core::write_text(Unit, t + " " + c + std::string(t.size() + 2, '\b'));
}

}  // namespace zeview::strings

// --- wheels on the overwritable console line -------------------------------------------------

namespace zeview::strings {

namespace {

constexpr int kWheelCells = 64;

[[noreturn]] void wheel_too_long(const char* stamp, const char* routine, int length) {
    core::write_list(6, std::string(">>> Error(") + stamp + ") in \"SUBROUTINE " + routine + "\"");
    core::write_list(6);
    core::write_list(6, "  LEN(str)   =", length);
    core::write_list(6, "      strDim =", kWheelCells);
    core::write_list(6);
    core::write_list(6, std::string("\"LEN(str)\" must be <= \"strDim\""));
    core::STOPRUN(1, " ");
}

// The phase is the caller's own FilesState field, so each wheel turns independently between calls.
void turn(int Unit, std::string_view Str, int& phase, const char* stamp, const char* routine) {
    if (len(Str) > kWheelCells) wheel_too_long(stamp, routine, len(Str));
    phase = phase % 4 + 1;
    draw(Unit, std::string(1, kBar[phase - 1]) + std::string(Str), kWheelCells);
}

}  // namespace

void WheelCount(int Unit, std::string_view Str, int I, int N) {
    FilesState& s = files_state();
    const long long ai = std::llabs(static_cast<long long>(I));
    if (I < 0) {
        s.count_last = 0;
        s.count_phase = 0;
    } else if (std::llabs(ai - s.count_last) < std::llabs(static_cast<long long>(N))) {
        return;
    }
    // |INT_MIN| does not fit an int, so the stored count stops at INT_MAX.
    s.count_last = static_cast<int>(std::min<long long>(ai, INT_MAX));
    turn(Unit, Str, s.count_phase, "100111.1700", "WheelCount");
}

// X at or below -1e-5 resets and draws; otherwise |X| must move at least |DX| from the last drawn
// value, and a NaN never draws.
void WheelFrac(int Unit, std::string_view Str, float X, float DX) {
    FilesState& s = files_state();
    if (X <= -1.0E-5f) {
        s.frac_last = 0.0f;
        s.frac_phase = 0;
    } else if (!(std::fabs(std::fabs(X) - s.frac_last) >= std::fabs(DX))) {
        return;
    }
    s.frac_last = std::fabs(X);
    turn(Unit, Str, s.frac_phase, "100112.1700", "WheelFrac");
}

// Returns true, with nothing drawn, when the text up to last0 is longer than 64; otherwise draws
// it in 64 cells and returns false.
bool WriteNCR(int Unit, std::string_view Str) {
    const int t = last0(Str);
    if (t > kWheelCells) {
        core::error_line(6, ">>> Error(040415.1300) in Fun. \"WriteNCR\"");
        core::write_line(6, "                   \"str\" longer than 64 chracters");
        return true;
    }
    draw(Unit, std::string(Str.substr(0, static_cast<std::size_t>(t))), kWheelCells);
    return false;
}

}  // namespace zeview::strings
