// grafks_codestring.cpp: code strings, a count with its character codes in the layout of a
// code array: setting, comparing and searching them.
#include <algorithm>

#include "graphics/graphics.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {
namespace {

// Keeps a code string as its length plus an optional vector whose element 0 repeats the length and
// whose elements 1..length hold the codes; each setter builds that vector through allocate, and a
// negative length leaves none. Comparisons answer -1 for true and 0 for false; searches answer a
// position, or 0 when not found.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

void allocate(CodeString& s, int length) {
    s.length = length;
    if (length < 0) {
        s.codes.reset();
        return;
    }
    s.codes = std::vector<int>(static_cast<std::size_t>(length) + 1U, 0);
    (*s.codes)[0] = length;
}

// The code at position p (1..length); position 0 is the length itself.
int code_at(const CodeString& s, int p) { return (*s.codes)[static_cast<std::size_t>(p)]; }

}  // namespace

void codeStringClear(CodeString& s) { allocate(s, 0); }

void codeStringSetBlank(CodeString& s) {
    allocate(s, 1);
    (*s.codes)[1] = ' ';
}

void codeStringSetCodes(CodeString& s, std::span<const int> src) {
    if (src.empty()) {
        allocate(s, -1);
        return;
    }
    // Never past the array given.
    const int length = std::min(src[0], static_cast<int>(src.size()) - 1);
    allocate(s, length);
    // With src {5, 65, 66} the length is 2; the copy takes src[0] as well, so the next line writes
    // the trimmed count back over it.
    if (length >= 0) std::copy_n(src.begin(), length + 1, s.codes->begin());
    if (length >= 0) (*s.codes)[0] = length;
}

void codeStringSetText(CodeString& s, std::string_view text) {
    const CodeArray codes = glgksTextToCodes(text);
    allocate(s, codes[0]);
    std::copy(codes.begin(), codes.end(), s.codes->begin());
}

int codeStringEqual(const CodeString& a, const CodeString& b) {
    if (a.length != b.length || !a.codes || !b.codes) return kFalse;
    for (int p = 1; p <= a.length; ++p) {
        if (code_at(a, p) != code_at(b, p)) return kFalse;
    }
    return kTrue;
}

int codeStringGreater(const CodeString& a, const CodeString& b) {
    if (!a.codes || !b.codes) return kFalse;
    // Only the shared prefix is compared; when it matches, the longer string is greater, so
    // {2,'a','b'} beats {1,'a'}, and equal strings are not greater.
    const int n = std::max(std::min(a.length, b.length), 0);
    for (int p = 1; p <= n; ++p) {
        if (code_at(a, p) != code_at(b, p)) return code_at(a, p) > code_at(b, p) ? kTrue : kFalse;
    }
    return a.length > n ? kTrue : kFalse;
}

int codeStringIsBlank(const CodeString& a) {
    // A zero or negative length, or no vector, counts as blank; tabs count as blanks too.
    if (a.length < 1 || !a.codes) return kTrue;
    for (int p = 1; p <= a.length; ++p) {
        if (code_at(a, p) != ' ' && code_at(a, p) != '\t') return kFalse;
    }
    return kTrue;
}

int codeStringFindCode(const CodeString& a, int code, int start) {
    if (!a.codes) return 0;
    // Starting at 0 can match the stored length itself, which sits at element 0.
    for (int p = std::max(start, 0); p <= a.length; ++p) {
        if (code_at(a, p) == code) return p;
    }
    return 0;
}

int codeStringFind(const CodeString& a, const CodeString& b, int start) {
    // An empty pattern, or a string without storage, is found nowhere.
    if (!a.codes || !b.codes || b.length < 1) return 0;
    // The last start leaves room for the whole pattern: a of length 5 and b of length 2 try
    // positions 1 to 4.
    for (int p = std::max(start, 1); p <= a.length - b.length + 1; ++p) {
        bool match = true;
        for (int k = 1; k <= b.length && match; ++k) match = code_at(a, p + k - 1) == code_at(b, k);
        if (match) return p;
    }
    return 0;
}

}  // namespace zeview::graphics
