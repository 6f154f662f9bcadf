// Numbers written as text and read from text against what gfortran writes and reads:
// tests/data/lib/strings/number_{write,read}_goldens.tsv, made by tools/gen_strings_goldens.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/tsv.hpp"

namespace zeview::strings {
namespace {

// The text between the two bars.
std::string barred(const std::string& f) { return f.substr(1, f.size() - 2); }

// Drops leading blanks, then pads or cuts to n characters; an all-blank text becomes n blanks.
std::string left(std::string t, std::size_t n) {
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    t.resize(n, ' ');
    return t;
}

// Length from the first to the last non-blank character, so "  -42 " gives 3; an all-blank text
// gives 0.
int trimmed_len(const std::string& t) {
    const auto e = t.find_last_not_of(' ');
    return e == std::string::npos ? 0 : static_cast<int>(e) + 1 - static_cast<int>(t.find_first_not_of(' '));
}

// Each row holds a kind, the value as text, and gfortran's output between bars. Kinds starting
// with 'i', and "list", are integer values; all the others are reals.
TEST(NumbersAsText, WrittenAsGfortranWritesThem) {
    const auto rows = tsv("number_write_goldens.tsv");
    ASSERT_GE(rows.size(), 320U);
    for (const auto& r : rows) {
        const std::string& kind = r[0];
        const std::string want = barred(r[2]);
        SCOPED_TRACE(kind + " " + r[1] + " |" + want + "|");
        if (kind[0] == 'i' || kind == "list") {
            const int v = std::stoi(r[1]);
            int i1 = -1, i2 = -1, l = -1;
            if (kind == "i1") {
                EXPECT_EQ(DigitC(v), want);
            } else if (kind == "i6") {
                // Leading zeros only where the I6 form holds 1 to 999999.
                std::string z = want;
                if (v >= 1 && v <= 999999) std::replace(z.begin(), z.end(), ' ', '0');
                EXPECT_EQ(IntTxt6Z(v), z);
            } else if (kind == "i8") {
                // The '?' fill shows that every one of the 10 characters is written. The number
                // comes back left-justified, and l is its length without blanks.
                std::string t(10, '?');
                EXPECT_FALSE(IntToTxtC_b(v, t, l));
                EXPECT_EQ(t, left(want, 10));
                EXPECT_EQ(l, trimmed_len(want));
                std::string r10(10, '?');
                // The right-justified form ends at position 10 and starts at 10 - length + 1. For
                // example, "-42" fills positions 8 to 10.
                IntToTxtRC(v, r10, i1, i2);
                EXPECT_EQ(r10, std::string(10 - trimmed_len(want), ' ') + left(want, trimmed_len(want)));
                EXPECT_EQ(i1, 10 - trimmed_len(want) + 1);
                EXPECT_EQ(i2, 10);
            } else if (kind == "i12") {
                const std::string t = IntTxt512(v, i1, i2);
                // The 12-character I12 field is followed by 500 blanks, so i2 is always 12.
                EXPECT_EQ(t, want + std::string(500, ' '));
                EXPECT_EQ(i1, static_cast<int>(want.find_first_not_of(' ')) + 1);
                EXPECT_EQ(i2, 12);
            } else {
                // Every other integer kind, "list" included, is compared with IntTxt32 and its
                // first and last non-blank positions.
                const std::string t = IntTxt32(v, i1, i2);
                EXPECT_EQ(t, want);
                EXPECT_EQ(i1, static_cast<int>(want.find_first_not_of(' ')) + 1);
                EXPECT_EQ(i2, static_cast<int>(want.find_last_not_of(' ')) + 1);
            }
        } else {
            const double v = std::strtod(r[1].c_str(), nullptr);
            int i1 = -1, i2 = -1, l = -1;
            if (kind == "g16.6") {
                // The G16.6 text comes back left-justified in the 20-character buffer, with l set
                // to its length without blanks.
                std::string t(20, '?');
                R8ToTxtC(v, t, l);
                EXPECT_EQ(t, left(want, 20));
                EXPECT_EQ(l, trimmed_len(want));
            } else if (kind == "e13.5") {
                // The layer the library writes its numbers with.
                EXPECT_EQ(core::fmt("(e13.5)", v), want);
            } else {
                // Every other real kind is compared with R8Txt32, as the integer fallback is.
                const std::string t = R8Txt32(v, i1, i2);
                EXPECT_EQ(t, want);
                EXPECT_EQ(i1, static_cast<int>(want.find_first_not_of(' ')) + 1);
                EXPECT_EQ(i2, static_cast<int>(want.find_last_not_of(' ')) + 1);
            }
        }
    }
}

// Each row holds a form, the text to read, "1" when gfortran failed to read it, and the value it
// read.
TEST(NumbersFromText, ReadAsGfortranReadsThem) {
    const auto rows = tsv("number_read_goldens.tsv");
    ASSERT_GE(rows.size(), 120U);
    for (const auto& r : rows) {
        const std::string& form = r[0];
        const std::string text = r[1];
        const bool failed = r[2] == "1";
        SCOPED_TRACE(form + " '" + text + "'");
        int ierr = -99;
        if (form == "g24.12" && text.find(',') != std::string::npos) {
            // Documented difference: a comma gives code 4 with the value before it, where
            // gfortran refuses the field; both are failures for the logical forms.
            double v = 0;
            EXPECT_TRUE(TxtToR8L(text, v));
            EXPECT_EQ(v, 0.0);
            TxtToR8(text, ierr);
            EXPECT_EQ(ierr, 4);
        } else if (form == "g24.12") {
            const double want = std::strtod(r[3].c_str(), nullptr);
            const double v = TxtToR8(text, ierr);
            // Codes 3 and 4 still count as a read. Code 3 is given when the text ends in an
            // exponent letter, and code 4 when it holds a comma.
            const bool ok = ierr == 0 || ierr == 3 || ierr == 4;
            EXPECT_EQ(!ok, failed);
            EXPECT_EQ(v, failed ? 0.0 : want);
            const bool ends_in_exponent = std::string("eEdD").find(text.back()) != std::string::npos;
            if (!failed) { EXPECT_EQ(ierr, text.find(',') != std::string::npos ? 4 : ends_in_exponent ? 3 : 0); }
        } else if (form == "i8") {
            const int want = std::stoi(r[3]);
            const int v = TxtToIntC_b(text, ierr);
            if (text.empty()) {
                EXPECT_EQ(ierr, 1);  // a blank text is its own answer, not a zero read
            } else {
                EXPECT_EQ(ierr != 0, failed);
            }
            EXPECT_EQ(v, text.empty() || failed ? 0 : want);
        } else if (text.find('.') == std::string::npos && !text.empty()) {
            const int want = std::stoi(r[3]);
            const double v = TxtToR8_b(text, ierr);
            EXPECT_EQ(ierr != 0, failed);
            EXPECT_EQ(v, failed ? 0.0 : static_cast<double>(want));
            bool is_real = true;
            const double n = TxtToNum(text, ierr, is_real);
            EXPECT_FALSE(is_real);
            EXPECT_EQ(ierr != 0, failed);
            EXPECT_EQ(n, failed ? 0.0 : static_cast<double>(want));
        }
    }
}

// A text longer than the field it is read in is an error: the value of its first digits is
// never reported as read.
TEST(NumbersFromText, TextLongerThanItsFieldIsAnError) {
    for (const char* t : {"123456789", "-12345678", "000000001", "1234567890"}) {
        SCOPED_TRACE(t);
        int ierr = 0, I = 7;
        EXPECT_EQ(TxtToIntC_b(t, ierr), 0);
        EXPECT_EQ(ierr, FIELD_TOO_LONG);
        EXPECT_EQ(TxtToIntC(t, ierr), 0);
        EXPECT_NE(ierr, 0);
        EXPECT_TRUE(TxtToIntL(t, I));
        EXPECT_EQ(I, 0);
        EXPECT_TRUE(TxtToIntC_c(t, I));
    }
    int ierr = 0;
    EXPECT_EQ(TxtToR8("1.2345678901234567890123456", ierr), 0.0);  // 27 characters > G24.12
    EXPECT_EQ(ierr, FIELD_TOO_LONG);
    EXPECT_EQ(TxtToR8_b("123456789012345678901234567890123", ierr), 0.0);  // 33 > I32
    EXPECT_EQ(ierr, FIELD_TOO_LONG);
    int i1 = 0, i2 = 0;
    // The value is refused, but i1 and i2 still give the 1-based span of the digits, positions 3
    // to 13.
    EXPECT_EQ(IntAfterKeyC("n=", "n=12345678901", i1, i2), 0);  // eleven digits > I10
    EXPECT_EQ(i1, 3);
    EXPECT_EQ(i2, 13);
    EXPECT_EQ(IntAfterKeyC("n=", "n=4294967296", i1, i2), 0);  // ten digits past the 4-byte range
    // The largest 4-byte int is read exactly.
    EXPECT_EQ(IntAfterKeyC("n=", "n=2147483647", i1, i2), 2147483647);
}

}  // namespace
}  // namespace zeview::strings
