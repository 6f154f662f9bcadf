// banners.cpp: dash-framed banners and the error, warning and comment summary of a run.
#include <algorithm>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// The body is limited to 512 characters. BannerTxtN keeps at most 509 characters of the text, so
// that with its three leading blanks it still fits.
constexpr int kBodyLen = 512;
// 127 dashes and a blank; longer bodies get longer dash lines.
std::string dash_line(int n) {
    // Up to 127 characters the line is all dashes, and position 128 is a blank. For example,
    // dash_line(13) gives 13 dashes, and dash_line(130) gives 127 dashes, a blank and 2 dashes.
    std::string d(127, '-');
    d += ' ';
    if (n > 128) d.append(static_cast<std::size_t>(n - 128), '-');
    return d.substr(0, static_cast<std::size_t>(n));
}

// Each count is right-aligned in a six-wide integer field after its label. A 39-dash rule and a
// blank line come before and after the three counts.
void summary(int u, int Errors, int Warnings, int Comments) {
    core::write_line(u, "");
    core::write_line(u, " " + std::string(39, '-'));
    core::write(u, "(a,i6)", "    Errors:", Errors);
    core::write(u, "(a,i6)", "  Warnings:", Warnings);
    core::write(u, "(a,i6)", "  Comments:", Comments);
    core::write_line(u, " " + std::string(39, '-'));
    core::write_line(u, "");
}

}  // namespace

// Returns true when the last write that was checked failed, and false when Units is empty. A unit
// whose first blank line fails is skipped, and the loop moves on to the next unit.
bool BannerTxtN(std::span<const int> Units, std::string_view Text) {
    const std::string body = fitted("   " + std::string(Text.substr(0, std::min<std::size_t>(Text.size(), 509))), kBodyLen);
    // L is at least 1, so a blank text still gives a one-character body under four dashes. For
    // example, "Done" gives the body "   Done", so L = 7 and the dash line is 10 long.
    const int L = std::max(1, last0(body));
    const std::string pad(30, ' ');
    const std::string dashes = pad + dash_line(L + 3);
    int status = core::IO_OK;
    for (const int u : Units) {
        status = core::write_line(u, "");
        if (status != core::IO_OK) continue;
        core::write_line(u, dashes);
        core::write_line(u, pad + body.substr(0, static_cast<std::size_t>(L)));
        core::write_line(u, dashes);
        status = core::write_line(u, "");
    }
    // Only the status of the last unit decides the result.
    return status != core::IO_OK;
}

// Returns true, without writing and without setting First and Last, when the trimmed Text1 is over
// 511 characters or the joined text is over 512. For example, Text1 "  Run" and Text2 "ok" give
// "Run ok" with sep = 4, First = 1 and Last = 6. A blank Text1 with "ok" gives " ok" with sep = 1,
// First = 1 and Last = 3.
bool BannerTxt2N(std::span<const int> Units, std::string_view Text1, std::string_view Text2, int& First, int& Last) {
    int f = 0, l = 0;
    trimmed(Text1, f, l);
    const std::string_view t1 = f == 0 ? std::string_view() : Text1.substr(static_cast<std::size_t>(f - 1));
    if (len(t1) > kBodyLen - 1 || len(t1) + 1 + len(Text2) > kBodyLen) return true;
    const std::string joined = std::string(t1) + " " + std::string(Text2);
    const int sep = len(t1) + 1;
    trimmed(joined, f, l);
    // First and Last always cover the separating blank at position sep, even when all of joined is
    // blank.
    First = f == 0 ? sep : std::min(f, sep);
    Last = std::max(l, sep);
    return BannerTxtN(Units, joined);
}

// Only the Files entries are closed, and unit 6 never is. Units at or below 0 get no summary.
void SummaryCloseN(std::span<const int> Units, std::span<const int> Files, int Errors, int Warnings, int Comments) {
    for (const int u : Units)
        if (u > 0) summary(u, Errors, Warnings, Comments);
    for (const int f : Files)
        if (f != 6 && core::is_open(f)) core::close(f);
}

void SummaryCloseStopN(std::span<const int> Units, std::span<const int> Files, int Errors, int Warnings,
                       int Comments) {
    SummaryCloseN(Units, Files, Errors, Warnings, Comments);
    for (const int u : Units) {
        if (u == 6 || !core::is_open(u)) continue;
        // The first close that returns a positive status ends this loop, and the run still stops.
        if (core::close(u) > 0) break;
    }
    core::STOPRUN(1, "");
}

// The summary goes only to a unit of at least 1. The auxiliary unit is closed before the summary
// unit, and unit 6 is left open.
void SummaryStop(int Errors, int Warnings, int Comments) {
    const FilesState& s = files_state();
    if (s.SummaryUnit >= 1) summary(s.SummaryUnit, Errors, Warnings, Comments);
    if (s.SummaryAuxUnit != 6 && core::is_open(s.SummaryAuxUnit)) core::close(s.SummaryAuxUnit);
    if (s.SummaryUnit != 6 && core::is_open(s.SummaryUnit)) core::close(s.SummaryUnit);
    core::STOPRUN(1, "");
}

}  // namespace zeview::strings
