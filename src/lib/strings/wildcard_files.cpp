// wildcard_files.cpp: the first existing file of a numbered series, found by counting the
// wild-card positions of a pattern like an odometer (the last position fastest).
#include <algorithm>

#include "core/fio.hpp"
#include "core/host.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

void header(int u, std::string_view routine) {
    core::write_line(u, "");
    core::write_line(u, ">>> ERROR(060418:1901) in Fun.\"" + std::string(routine) + "\":");
    core::write_line(u, "");
    core::write_line(u, "");
}

}  // namespace

bool SearchFileWCNR(std::span<const int> Units, int dWld, std::string_view cWld, bool lKeep, std::string_view FileI,
                    std::string& FileO, int& nWld, std::span<int> iPos, std::span<int> iDig, bool& lErr) {
    nWld = 0;
    int first = 0, last = 0;
    trimmed(FileI, first, last);
    if (first == 0) {
        lErr = false;
        std::fill(FileO.begin(), FileO.end(), ' ');
        return false;
    }
    const std::string used(sub(FileI, first, last));
    if (len(FileO) < last) {
        for (const int u : Units) {
            header(u, "SearchFileWCNR");
            core::write_line(u, "");
            core::write_line(u, " *** LEN(FileO) < ie ***");
            core::write_line(u, "");
            core::write(u, "(a,i4)", "     LEN(FileO) =", len(FileO));
            core::write(u, "(a,i4)", "         FileI last character position: ie =", last);
            core::write_line(u, "         FileI = \"" + used + "\"");
            core::write_line(u, "");
        }
        lErr = true;
        return true;
    }
    // The arrays hold dWld entries: never more than the caller gave room for.
    const int room = std::clamp(dWld, 0, static_cast<int>(std::min(iPos.size(), iDig.size())));
    assign(FileO, FileI);
    lErr = false;
    std::fill_n(iPos.begin(), room, 0);
    if (!lKeep) std::fill_n(iDig.begin(), room, 0);
    const char wc = cWld.empty() ? '\0' : cWld[0];
    for (int i = first; i <= last; ++i) {
        if (cWld.empty() || FileI[static_cast<std::size_t>(i - 1)] != wc) continue;
        if (++nWld > room) {
            for (const int u : Units) {
                header(u, "SearchFileWCNR");
                core::write_line(u, "");
                core::write_line(u, " *** nWld > dWld: Too many \"#\"`s ***");
                core::write_line(u, "");
                core::write(u, "(a,i4)", "     dWld =", dWld);
                core::write_line(u, "    FileI = \"" + used + "\"");
                core::write_line(u, "");
            }
            nWld = room + 1;
            lErr = true;
            return true;
        }
        iPos[static_cast<std::size_t>(nWld - 1)] = i;
        FileO[static_cast<std::size_t>(i - 1)] = '0';
    }
    if (nWld == 0) return false;
    const auto put = [&] {
        for (int k = 0; k < nWld; ++k)
            FileO[static_cast<std::size_t>(iPos[static_cast<std::size_t>(k)] - 1)] =
                static_cast<char>('0' + std::clamp(iDig[static_cast<std::size_t>(k)], 0, 9));
    };
    put();
    for (;;) {
        if (core::FEXIST(FileO)) return false;
        int k = nWld - 1;
        while (k >= 0 && iDig[static_cast<std::size_t>(k)] >= 9) iDig[static_cast<std::size_t>(k--)] = 0;
        if (k < 0) break;
        ++iDig[static_cast<std::size_t>(k)];
        put();
    }
    assign(FileO, FileI);
    std::fill_n(iPos.begin(), room, 0);
    std::fill_n(iDig.begin(), room, 0);
    return true;
}

}  // namespace zeview::strings
