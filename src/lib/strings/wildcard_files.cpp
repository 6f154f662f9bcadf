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

// One error line naming the routine, with an empty line before it and two after it.
void header(int u, std::string_view routine) {
    core::write_line(u, "");
    core::error_line(u, ">>> ERROR(060418:1901) in Fun.\"" + std::string(routine) + "\":");
    core::write_line(u, "");
    core::write_line(u, "");
}

// Reports FileO's length against the last non-blank position of FileI, with the trimmed name.
void too_short(std::span<const int> Units, std::string_view routine, int lo, int last, const std::string& used) {
    for (const int u : Units) {
        header(u, routine);
        core::write(u, "(/,' *** LEN(FileO) < ie ***',/,/,'     LEN(FileO) =',i4,/,"
                       "'         FileI last character position: ie =',i4,/,'         FileI = \"',a,'\"',/,/)",
                    lo, last, used);
    }
}

void too_many(std::span<const int> Units, std::string_view routine, int dWld, const std::string& used) {
    for (const int u : Units) {
        header(u, routine);
        core::write(u, "(/,' *** nWld > dWld: Too many \"#\"`s ***',/,/,'     dWld =',i4,/,'    FileI = \"',a,'\"',/,/)",
                    dWld, used);
    }
}

// The trimmed name both searches start from, in USED (positions FIRST to LAST of FileI): -1 to go on; 0 (nothing to search,
// FileO blanked) or 1 (FileO too short, reported) to return at once.
int name_to_search(std::span<const int> Units, std::string_view routine, std::string_view FileI, std::string& FileO,
                   int& first, int& last, std::string& used, bool& lErr) {
    first = 0;
    last = 0;
    trimmed(FileI, first, last);
    // A blank FileI searches nothing: FileO is filled with spaces and keeps its length.
    if (first == 0) {
        lErr = false;
        std::fill(FileO.begin(), FileO.end(), ' ');
        return 0;
    }
    used = std::string(sub(FileI, first, last));
    // The digits are written into FileO at FileI's own positions, so FileO must reach the last
    // non-blank position.
    if (len(FileO) < last) {
        too_short(Units, routine, len(FileO), last, used);
        lErr = true;
        return 1;
    }
    return -1;
}

}  // namespace

// Each occurrence of cWld's first character in the trimmed FileI is a decimal digit place. The
// digits in iDig (kept from the caller when lKeep, zeros otherwise) are tried in turn until FEXIST
// finds the name. On success it returns false with FileO the found name, iPos the 1-based places
// and iDig the digits. For example, "f##.dat" without lKeep tries f00.dat, f01.dat, ..., f09.dat,
// f10.dat, up to f99.dat.
bool SearchFileWCNR(std::span<const int> Units, int dWld, std::string_view cWld, bool lKeep, std::string_view FileI,
                    std::string& FileO, int& nWld, std::span<int> iPos, std::span<int> iDig, bool& lErr) {
    nWld = 0;
    int first = 0, last = 0;
    std::string used;
    // A result of 0 returns false and 1 returns true.
    if (const int done = name_to_search(Units, "SearchFileWCNR", FileI, FileO, first, last, used, lErr); done >= 0)
        return done != 0;
    // The arrays hold dWld entries: never more than the caller gave room for.
    const int room = std::clamp(dWld, 0, static_cast<int>(std::min(iPos.size(), iDig.size())));
    assign(FileO, FileI);
    lErr = false;
    std::fill_n(iPos.begin(), room, 0);
    // With lKeep the first name tried is the one built from the stored digits themselves; each
    // digit is clamped to 0..9 when written.
    if (!lKeep) std::fill_n(iDig.begin(), room, 0);
    const char wc = cWld.empty() ? '\0' : cWld[0];
    for (int i = first; i <= last; ++i) {
        if (cWld.empty() || FileI[static_cast<std::size_t>(i - 1)] != wc) continue;
        if (++nWld > room) {
            too_many(Units, "SearchFileWCNR", dWld, used);
            // On overflow, nWld is left at room + 1.
            nWld = room + 1;
            lErr = true;
            return true;
        }
        iPos[static_cast<std::size_t>(nWld - 1)] = i;
        FileO[static_cast<std::size_t>(i - 1)] = '0';
    }
    // With no wild cards, FileO is FileI and its existence is not checked.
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
    // Nothing exists: FileO goes back to FileI and both arrays are zeroed.
    assign(FileO, FileI);
    std::fill_n(iPos.begin(), room, 0);
    std::fill_n(iDig.begin(), room, 0);
    return true;
}

// Each wild card runs through its own set of characters; a starting name lets the caller step
// through a series one call at a time.
bool SearchFileWC(std::span<const int> Units, int dWld, std::string_view cWld, bool lNext, std::span<int> NSet,
                  std::span<const std::string> Sets, std::string_view FileI, std::string_view File0, std::string& FileO,
                  int& nWld, std::span<int> iPos, std::span<int> iInd, bool& lErr) {
    const std::string start(File0);  // File0 may be the caller's FileO itself
    // Returns false with FileO an existing name, iPos the wild-card positions and iInd the 1-based
    // indices into each set. It returns true with FileO = FileI when nothing exists, and true with
    // lErr set on errors.
    nWld = 0;
    int first = 0, last = 0;
    std::string used;
    if (const int done = name_to_search(Units, "SearchFileWC", FileI, FileO, first, last, used, lErr); done >= 0)
        return done != 0;
    // never past the arrays the caller gave, whatever dWld says
    const int room = std::clamp(dWld, 0,
                                static_cast<int>(std::min({iPos.size(), iInd.size(), NSet.size(), Sets.size()})));
    // Reads the spans 1-based, as the positions and indices are.
    const auto at = [](auto& v, int k) -> auto& { return v[static_cast<std::size_t>(k - 1)]; };
    lErr = false;
    AssignC(FileI, FileO);
    std::fill_n(iPos.begin(), room, 0);
    const auto nothing_found = [&] {
        AssignC(FileI, FileO);
        std::fill_n(iPos.begin(), room, 0);
        std::fill_n(iInd.begin(), room, 0);
        return true;
    };
    // Unlike SearchFileWCNR, an empty wild-card string counts as nothing found.
    if (cWld.empty()) return nothing_found();
    // A non-blank File0 supplies the starting characters; otherwise every wild card starts at its
    // set's first character.
    const bool start_given = !is_blank0(start);
    for (int i = first; i <= last; ++i) {
        const int k = nWld + 1;
        // The k-th wild card is cWld's k-th character, and cWld's last character serves for all
        // further ones. With cWld "#?" and FileI "a#b?c?", the wild cards are the '#', the first
        // '?' and the second '?'.
        if (FileI[static_cast<std::size_t>(i - 1)] != cWld[static_cast<std::size_t>(std::min(k, len(cWld)) - 1)]) continue;
        nWld = k;
        if (k > room) {
            too_many(Units, "SearchFileWC", dWld, used);
            lErr = true;
            return true;
        }
        at(iPos, k) = i;
        if (!start_given) {
            // An empty set puts a blank here; it is rejected once the set lengths are known.
            FileO[static_cast<std::size_t>(i - 1)] = at(Sets, k).empty() ? ' ' : at(Sets, k)[0];
            at(iInd, k) = 1;
        }
    }
    if (nWld == 0) return false;
    for (int k = 1; k <= nWld; ++k) {
        int& n = at(NSet, k);
        // A negative count means the set's length up to its last non-blank. It is written back to
        // the caller's NSet and capped at the set's length.
        if (n < 0) n = last0(at(Sets, k));
        n = std::min(n, len(at(Sets, k)));
    }
    // a set without characters has nothing to count through
    for (int k = 1; k <= nWld; ++k)
        if (at(NSet, k) < 1) return nothing_found();
    const auto put = [&] {
        for (int k = 1; k <= nWld; ++k)
            FileO[static_cast<std::size_t>(at(iPos, k) - 1)] = at(Sets, k)[static_cast<std::size_t>(at(iInd, k) - 1)];
    };
    // false when the carry passes the first wild card
    const auto advance = [&] {
        int k = nWld;
        while (k >= 1 && at(iInd, k) >= at(NSet, k)) at(iInd, k--) = 1;
        if (k < 1) return false;
        ++at(iInd, k);
        put();
        return true;
    };
    // Each index is found from File0's character at that wild card's position; a character outside
    // its set is reported as an error. With lNext the search begins after File0, so stepping calls
    // do not return the same name twice.
    if (start_given) {
        assign(FileO, start);
        for (int k = 1; k <= nWld; ++k) {
            const std::string_view set = sub(at(Sets, k), 1, at(NSet, k));
            const char c = FileO[static_cast<std::size_t>(at(iPos, k) - 1)];
            const std::size_t p = set.find(c);
            at(iInd, k) = p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
            if (at(iInd, k) != 0) continue;
            for (const int u : Units) {
                header(u, "SearchFileWC");
                core::write(u, "(' *** Inconsistent Initial File Name ***',/,/,'      FileI = \"',a,'\"',/,"
                               "'      File0 = \"',a,'\"',/,a,'^',/,i8,a,' wild-card character \"',a,"
                               "'\" does not match any',/,'     of the the wild-card characters passed, chr(',i2,"
                               "')= \"',a,'\"',/,/)",
                            used, std::string(trim0(start)), std::string(static_cast<std::size_t>(at(iPos, k) + 14), ' '),
                            k, OrdinalSuffix(k), std::string_view(&c, 1), k, std::string(set));
            }
            lErr = true;
            return true;
        }
        if (lNext && !advance()) return nothing_found();
    }
    // Tries the current name before advancing, so at most the product of the NSet counts is tried.
    for (;;) {
        if (core::FEXIST(FileO)) return false;
        if (!advance()) return nothing_found();
    }
}

}  // namespace zeview::strings
