// field_data.cpp: typed fields picked out of a line by word position (counted from the end
// when negative), each with its own found flag, so that optional fields may be missing.
#include <algorithm>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
// Checks a 1-based index against the span, so a caller may pass short or empty arrays for kinds it
// does not use.
template <class T>
bool slot_ok(std::span<T> a, int i) {
    return i >= 1 && i <= static_cast<int>(a.size());
}
}  // namespace

// Field i is read from word WordPos[i] and stored in slot i of the array for its kind, so slots
// follow field numbers, not counts within a kind. For example, Types {"c","i"} writes C[0] and
// I[1] and leaves C[1] and I[0] untouched. Returns true only for an unsupported type; fields
// handled before it keep their values.
bool FieldData(std::span<const int> Units, std::string_view Line, int NF, std::span<const int> WordPos,
               std::span<const std::string> Types, std::span<std::string> C, std::span<bool> CFound, int& NCFound,
               int& NC, std::span<int> I, std::span<bool> IFound, int& NIFound, int& NI, std::span<bool> L,
               std::span<bool> LFound, int& NLFound, int& NL, std::span<double> R, std::span<bool> RFound,
               int& NRFound, int& NR) {
    // The counts are reset so that they describe this line only.
    NCFound = NC = NIFound = NI = NLFound = NL = NRFound = NR = 0;
    // the fields the caller's arrays can hold
    const int nf = static_cast<int>(std::min<std::int64_t>(
        {NF, static_cast<std::int64_t>(WordPos.size()), static_cast<std::int64_t>(Types.size())}));
    // Only the first 512 characters are scanned; a word past them reads as missing.
    const std::string_view seen = Line.substr(0, std::min<std::size_t>(Line.size(), 512));
    for (int i = 1; i <= nf; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        int i1 = 0, i2 = 0;
        TxtScan(WordPos[k], seen, i1, i2);
        // An end of 0 from TxtScan means the word is absent; the field is still counted as
        // requested.
        const bool there = i2 > 0;
        const std::string_view word = there ? trim0(sub(seen, i1, i2)) : std::string_view();
        // An empty type string becomes ' ' and falls to the unsupported case. The switch is
        // case-sensitive, so "I" is also unsupported.
        const char flag = Types[k].empty() ? ' ' : Types[k][0];
        bool found = false;
        int* count = nullptr;
        switch (flag) {
            case 'i':
                // NI counts every integer field asked for and NIFound only the successful
                // conversions; DataFound compares the two.
                ++NI;
                count = &NIFound;
                if (there && slot_ok(I, i)) {
                    int ierr = 0;
                    // I[k] takes the converted value even when ierr is non-zero; only ierr == 0
                    // marks the field found.
                    I[k] = TxtToIntC_b(word, ierr);
                    found = ierr == 0;
                }
                if (slot_ok(IFound, i)) IFound[k] = found;
                break;
            case 'l':
                ++NL;
                count = &NLFound;
                if (there && slot_ok(L, i)) {
                    bool v = false;
                    found = TxtToLogical(word, v);
                    // L[k] is written whatever TxtToLogical returns; the return value alone gives
                    // the found flag.
                    L[k] = v;
                }
                if (slot_ok(LFound, i)) LFound[k] = found;
                break;
            case 'r':
                ++NR;
                count = &NRFound;
                if (there && slot_ok(R, i)) {
                    int st = 0;
                    R[k] = TxtToR8(word, st);
                    found = st == 0;
                }
                if (slot_ok(RFound, i)) RFound[k] = found;
                break;
            case 'c':
                ++NC;
                count = &NCFound;
                if (there && slot_ok(C, i)) {
                    assign(C[k], word);
                    found = true;
                }
                if (slot_ok(CFound, i)) CFound[k] = found;
                break;
            // Returns at once, so the remaining fields are skipped and the counts reflect only the
            // earlier fields.
            default:
                for (const int u : Units) {
                    core::write_line(u, "");
                    core::write_line(u, "");
                    core::error_line(u, " >>> Error 051118:1310in Fun.\"FieldData\":    ");
                    core::write_line(u, "");
                    core::write_line(u, "");
                    core::write_line(u, "");
                    core::write_line(u, " *** Field Type \"" + Types[k] + "\" not supported *** ");
                    core::write_line(u, "");
                }
                return true;
        }
        // Every supported case sets count before the break, so it is never null here.
        if (found) ++*count;
    }
    return false;
}

// A kind with no fields counts as complete (0 == 0). With only 'i' fields and none found, AllFound
// is false while SomeKind is true through the unused kinds. On a FieldData error, AllFound and
// SomeKind are left as they were.
bool DataFound(std::span<const int> Units, std::string_view Line, int NF, std::span<const int> WordPos,
               std::span<const std::string> Types, std::span<std::string> C, std::span<bool> CFound, int& NCFound,
               int& NC, std::span<int> I, std::span<bool> IFound, int& NIFound, int& NI, std::span<bool> L,
               std::span<bool> LFound, int& NLFound, int& NL, std::span<double> R, std::span<bool> RFound,
               int& NRFound, int& NR, bool& AllFound, bool& SomeKind) {
    if (FieldData(Units, Line, NF, WordPos, Types, C, CFound, NCFound, NC, I, IFound, NIFound, NI, L, LFound, NLFound,
                  NL, R, RFound, NRFound, NR)) {
        for (const int u : Units) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::error_line(u, " *** Error (051118:1210) in Fun.\"DataFound\" from FUN.\"FieldData\" *** ");
            core::write_line(u, "");
        }
        return true;
    }
    const bool c = NCFound == NC, i = NIFound == NI, l = NLFound == NL, r = NRFound == NR;
    AllFound = c && i && l && r;
    SomeKind = c || i || l || r;
    return false;
}

}  // namespace zeview::strings
