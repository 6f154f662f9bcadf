// keyword_parsers.cpp: ParseStatName (a statistic word of the script language to its code)
// and ParseColorName (a colour word to its index in the plot colour table).
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "shell/messages.hpp"
#include "shell/shell.hpp"

namespace zeview::shell {

namespace {

struct StatWords {
    int code;
    std::initializer_list<std::string_view> words;
};

// Codes 0 to 7, tried first.
const std::array<StatWords, 8> kFirstGroups{{
    {0, {"ALL", "TABLE"}},
    {1, {"AVG", "MEAN", "AVERAGE"}},
    {2, {"RMS", "ST.DEV", "STDEV"}},
    {3, {"VARIANCE", "VAR"}},
    {4, {"SIG_AMP", "SIG", "1/3RD_AMP", "1/3RD"}},
    {5, {"SIG_TOP", "1/3RD_TOP"}},
    {6, {"SIG_BOT", "1/3RD_BOT"}},
    {7, {"SIG_HEIGHT", "SIG_HGT", "SIG2", "1/3RD_HEIGHT", "1/3RD_HGT"}},
}};

// Codes 12 to 19, 24 and 25, for words that do not begin with "1/".
const std::array<StatWords, 10> kLaterGroups{{
    {12, {"MINIMUM", "MIN"}},
    {13, {"MAXIMUM", "MAX"}},
    {14, {"ABSOLUTE", "ABS"}},
    {15, {"NDTF", "NDTF_RAO", "RAO"}},
    {16, {"NDTF_PHASE", "PHASE"}},
    {17, {"NDTF_PHASE_LEAD", "PHASE_LEAD"}},
    {18, {"AVGC", "AVG_UPCROSS", "AVG_BETWEEN_UPCROSS", "AVG_BETWEEN_UPCROSSINGS"}},
    {19, {"AVGP", "AVG_PEAKS", "AVG_BETWEEN_PEAKS"}},
    {24, {"SSA"}},
    {25, {"TF"}},
}};

// The endings of the 1/n forms, codes 8 to 11.
struct Ending {
    std::string_view end;
    int code;
};
const std::array<Ending, 6> kNthEndings{{
    {"TH_AMP", 8}, {"TH", 8}, {"TH_TOP", 9}, {"TH_BOT", 10}, {"TH_HEIGHT", 11}, {"TH_HGT", 11},
}};

const std::array<std::string_view, 16> kColors{"BLACK", "WHITE", "RED",    "GREEN",  "BLUE",   "YELLOW",
                                               "CYAN",  "MAGENTA", "SEAGREEN", "ORANGE", "TAN", "VIOLET",
                                               "GOLD",  "BROWN",  "GREY",   "DARKGREEN"};

// The first `length` characters of a word (none for a negative length), without the
// trailing blanks that a text of fixed length carries.
std::string_view significant_keyword_parsers(std::string_view word, int length) {
    word = word.substr(0, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(word.size()))));
    const std::size_t e = word.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : word.substr(0, e + 1);
}

template <std::size_t N>
int find_code(const std::array<StatWords, N>& groups, std::string_view w) {
    for (const StatWords& g : groups) {
        if (std::ranges::find(g.words, w) != g.words.end()) return g.code;
    }
    return -1;
}

}  // namespace

void ParseStatName(std::string& word, int length, int& code, int& n, int& error) {
    code = -1;
    n = 0;
    error = 0;
    core::UPPERC(word);
    const std::string_view w = significant_keyword_parsers(word, length);
    code = find_code(kFirstGroups, w);
    if (code < 0 && w.starts_with("1/")) {
        int pos = 3, st = 0, value = 0;
        core::NEXTINT(w, value, pos, st);
        n = value;
        if (st == 0 && n >= 1) {
            for (const Ending& e : kNthEndings) {
                if (w.ends_with(e.end)) {
                    code = e.code;
                    break;
                }
            }
        }
    } else if (code < 0) {
        code = find_code(kLaterGroups, w);
    }
    if (code < 0) {
        code = 0;
        error = 1;
    }
}

void ParseColorName(std::string_view word, int length, int& index) {
    const std::string_view w = significant_keyword_parsers(word, length);
    int pos = 1, st = 0, value = 0;
    core::NEXTINT(w, value, pos, st);
    if (st == 0) {
        index = value;
        return;
    }
    std::string upper(w);
    core::UPPERC(upper);
    const auto hit = std::ranges::find(kColors, std::string_view(upper));
    if (hit != kColors.end()) {
        // BLACK and WHITE are both the foreground colour 1; the others follow from 2.
        const auto k = static_cast<int>(hit - kColors.begin());
        index = k <= 1 ? 1 : k;
        return;
    }
    core::write(6, msg::ERR_COLOR, w);
    index = 1;
}

}  // namespace zeview::shell
