// equality.cpp: trimmed equality, case-free inequality, equality over a part of a text and
// the three-text test.
#include <algorithm>

#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
constexpr int kWorkLen = 2000;  // the work texts of the case-free inequality
}

bool StringsEQ(std::string_view A, std::string_view B) {
    if (A.empty() && B.empty()) return true;
    if (A.empty() || B.empty()) return false;
    const std::string_view a = trim0(A), b = trim0(B);
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return a == b;
}

bool StringsNE(std::string_view A, std::string_view B) { return !StringsEQ(A, B); }

bool StringsNEcns(std::string_view A, std::string_view B) {
    if (len(A) > kWorkLen || len(B) > kWorkLen)
        HitErr(0, 6, "040422.0900", "Fun \"StringsNEcns\":LEN(Strings)>2000");
    const std::string_view a = trim0(A), b = trim0(B);
    if (a.empty()) return !b.empty();
    if (b.empty()) return true;
    // Past the box the comparison goes on over the first 2000 characters of each trimmed part.
    std::string wa(a.substr(0, std::min<std::size_t>(a.size(), kWorkLen)));
    std::string wb(b.substr(0, std::min<std::size_t>(b.size(), kWorkLen)));
    LowCase(wa);
    LowCase(wb);
    return wa != wb;
}

bool StringsNEcnsCopy(std::string_view A, std::string_view B, std::string& Aout, std::string& Bout) {
    const bool ne = StringsNEcns(A, B);
    assign(Aout, A);
    assign(Bout, B);
    return ne;
}

bool StringsEQcs(bool CaseSens, std::string_view A, std::string_view B) {
    return CaseSens ? StringsEQ(A, B) : StringsEQnc(A, B);
}

namespace {
// The three outcomes shared by the sub-range tests: 1 true, 0 false, -1 compare.
int sub_case(std::string_view T, int i1, int i2, std::string_view W) {
    if (i2 < 1) return W.empty() ? 1 : 0;
    if (i2 > len(T) || i1 > len(T)) return 0;
    return -1;
}
}  // namespace

bool SubStringsEQ(std::string_view T, int i1, int i2, std::string_view W) {
    const int c = sub_case(T, i1, i2, W);
    return c >= 0 ? c == 1 : StringsEQ(sub(T, std::max(i1, 1), i2), W);
}

bool SubStringsNE(std::string_view T, int i1, int i2, std::string_view W) { return !SubStringsEQ(T, i1, i2, W); }

bool SubStringsEQnc(std::string_view T, int i1, int i2, std::string_view W) {
    const int c = sub_case(T, i1, i2, W);
    return c >= 0 ? c == 1 : StringsEQnc(sub(T, std::max(i1, 1), i2), W);
}

// No caller in the libraries; kept as its own rules say, with the two odd rules noted.
bool StringsEQ3(bool CaseSens, std::string_view A, std::string_view B, std::string_view C) {
    const auto fold = [CaseSens](char c) { return CaseSens ? c : lower(c); };
    const bool anyA = !is_blank0(A), anyC = !is_blank0(C);
    if (!anyA) return !anyC;
    if (!anyC) return false;
    char lastA = ' ';  // the last folded A character compared with C
    for (int i = 1; i <= len(A); ++i) {
        const char a = fold(A[i - 1]);
        if (i <= len(C)) {
            if (a != fold(C[i - 1])) return false;
            lastA = a;
        } else if (A[i - 1] != ' ') {
            return false;
        }
        if (i <= len(B)) {
            // B beyond C is compared with the last A character compared with C.
            const char want = i <= len(C) ? a : lastA;
            if (fold(B[i - 1]) != want) return false;
        }
    }
    // When LEN(C) < LEN(B) the B tail alone decides.
    if (len(C) < len(B)) return is_blank0(B.substr(C.size()));
    if (len(A) < len(C)) return is_blank0(C.substr(A.size()));
    return true;
}

}  // namespace zeview::strings
