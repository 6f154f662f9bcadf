// text_basics.cpp: case, blanking, the assignment family, moving and justifying texts.
#include <limits>

#include "core/text.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

// Lowers only ASCII A to Z, in place; every other byte, non-ASCII ones included, stays as it is.
void LowCase(std::string& T) {
    for (char& c : T) c = lower(c);
}

void UpCase(std::string& T) { core::UPPERC(T); }

// D keeps its own length: assign copies S cut or blank-filled, and only the copied head is then
// lowered, because the fill is blanks. S = "AB" into a 4-character D gives "ab  ".
void LowCaseToC(std::string_view S, std::string& D) {
    assign(D, S);
    const std::size_t m = std::min(S.size(), D.size());
    for (std::size_t i = 0; i < m; ++i) D[i] = lower(D[i]);
}

void UpCaseToC(std::string_view S, std::string& D) {
    assign(D, S);
    // The head is upper-cased as a separate string and copied back, so D's length and its blank
    // fill stay untouched.
    std::string head = D.substr(0, std::min(S.size(), D.size()));
    UpCase(head);
    std::copy(head.begin(), head.end(), D.begin());
}

std::string LowCaseF(std::string_view S) {
    // The result is always 512 characters: S is cut or blank-padded before it is lowered.
    std::string r = fitted(S, 512);
    LowCase(r);
    return r;
}

std::string UpCaseF(std::string_view S) {
    std::string r = fitted(S, 512);
    UpCase(r);
    return r;
}

// An empty C gives a single blank.
std::string LowCaseCh(std::string_view C) { return std::string(1, C.empty() ? ' ' : lower(C[0])); }

// The caller keeps n <= LEN(T); a larger n stops at the text's end instead of overrunning.
void BlankNC(std::string& T, int n) {
    if (n < 1) return;
    std::fill_n(T.begin(), std::min<std::size_t>(static_cast<std::size_t>(n), T.size()), ' ');
}

// Only the first character of C is used; an empty C fills with blanks.
void FillC(std::string& T, std::string_view C) { std::fill(T.begin(), T.end(), C.empty() ? ' ' : C[0]); }

void FillArrC(std::span<std::string> A, std::string_view C) {
    for (std::string& t : A) FillC(t, C);
}

void BlankArrC(std::span<std::string> A) {
    for (std::string& t : A) std::fill(t.begin(), t.end(), ' ');
}

void CopyC(std::string& D, std::string_view S) { assign(D, S); }
void CopyToC(std::string_view S, std::string& D) { assign(D, S); }
bool CopyCL(std::string& D, std::string_view S) {
    assign(D, S);
    return true;
}
bool CopyToCL(std::string_view S, std::string& D) {
    assign(D, S);
    return true;
}
// Returns F, so the call can stand as a condition; D is left alone when F is false.
bool CopyToCIfL(bool F, std::string_view S, std::string& D) {
    if (F) assign(D, S);
    return F;
}

// Only the first min(SA, DA) pairs are assigned; any further destinations keep their contents.
void CopyToArrC(std::span<const std::string> SA, std::span<std::string> DA) {
    const std::size_t n = std::min(SA.size(), DA.size());
    for (std::size_t k = 0; k < n; ++k) assign(DA[k], SA[k]);
}
void SetToArrC(std::string_view S, std::span<std::string> DA) {
    for (std::string& d : DA) assign(d, S);
}
void SetArrC(std::span<std::string> DA, std::string_view S) {
    for (std::string& d : DA) assign(d, S);
}

// Over the shared length m, A's characters move into B and A is blanked there; B past m is blanked
// and A past m is kept. A = "abcdef" with a 3-character B gives B = "abc", A = "   def".
void MoveToC(std::string& A, std::string& B) {
    const std::size_t m = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < m; ++i) {
        B[i] = A[i];
        A[i] = ' ';
    }
    std::fill(B.begin() + static_cast<std::ptrdiff_t>(m), B.end(), ' ');
}

void MoveToClearC(std::string& A, std::string& B) {
    MoveToC(A, B);
    std::fill(A.begin(), A.end(), ' ');
}

void AdjustLC(std::string& T) {
    // f is the 1-based first non-space, and NUL counts as text here. For "  ab" f = 3: two leading
    // blanks are erased and two appended, giving "ab  " at the same length.
    const int f = first_sp(T);
    if (f <= 1) return;  // blank, empty, or already in place
    T.erase(0, static_cast<std::size_t>(f - 1));
    T.append(static_cast<std::size_t>(f - 1), ' ');
}

void AdjustRC(std::string& T) {
    // For "ab  " l = 2: the two trailing blanks are erased and put in front, giving "  ab".
    const int l = last_sp(T);
    if (l == 0 || l == len(T)) return;
    const std::size_t shift = T.size() - static_cast<std::size_t>(l);
    T.erase(static_cast<std::size_t>(l));
    T.insert(0, shift, ' ');
}

void AdjustLArrC(std::span<std::string> A) {
    for (std::string& t : A) AdjustLC(t);
}
void AdjustRArrC(std::span<std::string> A) {
    for (std::string& t : A) AdjustRC(t);
}

// The smallest integer stays: one below it has no 4-byte value.
int m1I(int& n) {
    if (n > std::numeric_limits<int>::min()) --n;
    return n;
}
// Returns F, so the call can guard a following step.
bool p1IfL(bool F, int& n) {
    if (F) ++n;
    return F;
}
bool AssignIIfL(bool F, int a, int& b) {
    if (F) b = a;
    return F;
}

}  // namespace zeview::strings
