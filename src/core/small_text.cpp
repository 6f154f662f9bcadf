// small_text.cpp: echo a line without its trailing blanks, squeeze blanks, text <-> codes,
// close a range of units.
#include <algorithm>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/text.hpp"

namespace zeview::core {

void WRLINE(std::string_view text, int unit) {
    write_line(unit, text.substr(0, static_cast<std::size_t>(LASTNB(text))));
}

void SQZBLK(std::string& text, int mode) {
    if (text.empty()) return;
    const int last = LASTNB(text);
    const int first = FIRSTNB(text);
    auto at = [&](int i) -> char& { return text[static_cast<std::size_t>(i - 1)]; };

    int read = 1;
    int w = 0;
    if (mode == 1 && at(first) != ' ' && at(first) != '\t') {
        at(1) = at(first);
        w = 1;
        read = first + 1;
    }
    for (int r = read; r <= last; ++r) {
        const char c = at(r);
        if (c == ' ' && w >= 1 && at(w) == ' ') continue;
        at(++w) = c;
    }
    for (int i = w + 1; i <= last; ++i) at(i) = ' ';
}

void IC2STR(std::span<const int> ic, std::string& text) {
    std::fill(text.begin(), text.end(), ' ');
    if (ic.empty()) return;
    // Like a text assignment: what does not fit in TEXT is cut.
    const long long n = std::min<long long>({ic[0], static_cast<long long>(text.size()),
                                             static_cast<long long>(ic.size()) - 1});
    for (long long i = 0; i < n; ++i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<unsigned char>(ic[i + 1]));
    }
}

void STR2IC(std::string_view text, std::span<int> ic) {
    const int n = LASTNB(text);
    if (static_cast<long long>(ic.size()) < n + 1LL) {
        write(6, msg::ERR_STR2IC_SHORT, static_cast<long long>(ic.size()), n + 1);
        return;
    }
    ic[0] = n;
    for (int i = 1; i <= n; ++i) {
        // An empty text counts as one blank.
        const char c = static_cast<std::size_t>(i) <= text.size() ? text[static_cast<std::size_t>(i - 1)] : ' ';
        ic[static_cast<std::size_t>(i)] = static_cast<unsigned char>(c);
    }
}

void CLOSEUR(int lo, int hi) { close_range(lo, hi); }

}  // namespace zeview::core
