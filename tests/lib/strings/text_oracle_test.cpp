// The text routines against Python's bytes operations, fnmatch and re: the table
// tests/data/lib/strings/text_refs.tsv, made by tools/gen_strings_text_refs.py.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/strings/strings.hpp"
#include "lib/strings/tsv.hpp"

namespace zeview::strings {
namespace {

// Turns each pair of hex digits into one byte, so "4161" gives "Aa". A lone last digit is dropped
// by the i + 1 bound, and a pair that is not hex makes std::stoi throw.
std::string unhex(const std::string& h) {
    std::string s;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) s += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return s;
}

TEST(TextOracle, EveryRowAgreesWithPython) {
    const auto table = tsv("text_refs.tsv");
    // tsv returns no rows when the file cannot be opened, so this bound keeps a missing table from
    // passing with nothing checked.
    ASSERT_GT(table.size(), 700U);
    int checked = 0;
    for (const auto& r : table) {
        const std::string& op = r[0];
        SCOPED_TRACE(op + " " + r[1] + " " + (r.size() > 2 ? r[2] : ""));
        if (op == "lower" || op == "upper") {
            std::string t = unhex(r[1]);
            (op == "lower" ? LowCase : UpCase)(t);
            EXPECT_EQ(t, unhex(r[2]));
        } else if (op == "trim") {
            const std::string t = unhex(r[1]);
            int i1 = -1, i2 = -1;
            const int f = std::stoi(r[2]), l = std::stoi(r[3]);
            // In a trim row, r[2] and r[3] are the first and last non-blank positions, 1-based,
            // with 0 for an all-blank text. The length is l - f + 1, so f = 3 and l = 5 give 3.
            EXPECT_EQ(TrimLenBounds(t, i1, i2), f == 0 ? 0 : l - f + 1);
            EXPECT_EQ(i1, f);
            EXPECT_EQ(i2, l);
            // TrimBounds reports true only for an all-blank text, and then leaves i1 at 1 rather
            // than 0.
            EXPECT_EQ(TrimBounds(t, i1, i2), f == 0);
            EXPECT_EQ(i1, f == 0 ? 1 : f);
            EXPECT_EQ(LastNonBlank(t), l);
        } else if (op == "find") {
            int pos = -1;
            const int want = std::stoi(r[3]);
            // A position of 0 means not found, so the return must be true exactly when the
            // expected position is positive.
            EXPECT_EQ(TrimC512(unhex(r[1]), unhex(r[2]), pos), want > 0);
            EXPECT_EQ(pos, want);
        } else if (op == "count") {
            EXPECT_EQ(CountSubstrC(unhex(r[1]), unhex(r[2])), std::stoi(r[3]));
        } else if (op == "nth") {
            int pos = -1;
            const int want = std::stoi(r[4]);
            EXPECT_EQ(IndexNthC(true, std::stoi(r[3]), unhex(r[1]), unhex(r[2]), pos), want > 0);
            EXPECT_EQ(pos, want);
        } else if (op == "strict") {
            EXPECT_EQ(StringsEQ_WC_Strict("#", r[3] == "1", unhex(r[1]), unhex(r[2])), r[4] == "1");
        } else if (op == "scan") {
            int i1 = -1, i2 = -1;
            TxtScan(std::stoi(r[2]), unhex(r[1]), i1, i2);
            EXPECT_EQ(i1, std::stoi(r[3]));
            EXPECT_EQ(i2, std::stoi(r[4]));
        } else if (op == "isword") {
            int pos = -1;
            const int want = std::stoi(r[4]);
            EXPECT_EQ(IsWord_InString(r[3] == "1", unhex(r[1]), unhex(r[2]), pos), want > 0);
            EXPECT_EQ(pos, want);
        } else if (op == "erase") {
            std::string t = unhex(r[2]);
            EXPECT_EQ(EraseWordsC(false, unhex(r[1]), t), std::stoi(r[3]));
            // A row may end after the count; then the text is expected to be empty.
            EXPECT_EQ(t, unhex(r.size() > 4 ? r[4] : ""));
        } else {
            // An unknown op is not counted, so the check after the loop fails as well.
            ADD_FAILURE() << "unknown op " << op;
            continue;
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(table.size()));
}

// Where the strict rule and fnmatch differ, by design: a wildcard at the end of the pattern
// may match nothing, and a wildcard in the candidate matches too. fnmatch says false to both.
TEST(TextOracle, StrictWildcardDiffersFromFnmatchWhereDocumented) {
    EXPECT_TRUE(StringsEQ_WC_Strict("#", false, "ab##", "ab"));
    EXPECT_TRUE(StringsEQ_WC_Strict("#", false, "ab##", "abc"));
    EXPECT_FALSE(StringsEQ_WC_Strict("#", false, "ab##", "abcde"));
    EXPECT_TRUE(StringsEQ_WC_Strict("#", false, "abc", "a#c"));
}

}  // namespace
}  // namespace zeview::strings
