// Tests of the edit-descriptor engine: formatted output, list-directed output layout and
// formatted input. The golden tables come from gfortran 12 (tools/gen_format_goldens.sh);
// the hand-made cases below them were worked out from the edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/format_internal.hpp"

using namespace zeview::core;

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t a = 0;
    for (;;) {
        const std::size_t b = s.find(sep, a);
        if (b == std::string::npos) {
            out.push_back(s.substr(a));
            return out;
        }
        out.push_back(s.substr(a, b - a));
        a = b + 1;
    }
}

// Rows of a golden table, comment lines dropped.
std::vector<std::vector<std::string>> table(const std::string& name) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/core/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(split(line, '\t'));
    }
    return rows;
}

// Items described as "kind:value;kind:value"; texts are kept alive in `store`.
void add_item(Items& items, const std::string& kind, const std::string& text, std::deque<std::string>& store) {
    std::string v = text;
    if (kind == "r4" || kind == "r8")  // Fortran's D exponent letter
        for (char& c : v)
            if (c == 'd' || c == 'D') c = 'e';
    if (kind == "r4") items.add(std::strtof(v.c_str(), nullptr));
    else if (kind == "r8") items.add(std::strtod(v.c_str(), nullptr));
    else if (kind == "i4") items.add(static_cast<int>(std::strtoll(v.c_str(), nullptr, 10)));
    else if (kind == "i8") items.add(std::strtoll(v.c_str(), nullptr, 10));
    else if (kind == "l") items.add(v == "T");
    else if (kind == "a") items.add(std::string_view(store.emplace_back(v)));
    else ADD_FAILURE() << "unknown item kind " << kind;
}

Items parse_items(const std::string& desc, std::deque<std::string>& store) {
    Items items;
    if (desc.empty()) return items;
    for (const std::string& tok : split(desc, ';')) {
        const std::size_t c = tok.find(':');
        add_item(items, tok.substr(0, c), tok.substr(c + 1), store);
    }
    return items;
}

// Records as the golden tables show a file: each newline as '|'.
std::string shown(const detail::FormattedOutput& out) {
    std::string s;
    for (std::size_t i = 0; i < out.records.size(); ++i) {
        if (i > 0) s += '|';
        s += out.records[i];
    }
    if (out.advance) s += '|';
    return s;
}

}  // namespace

TEST(FormatGoldens, OutputEqualsGfortran) {
    const auto rows = table("format_goldens.tsv");
    EXPECT_GE(rows.size(), 250u);
    int failures = 0;
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 4u) << "bad row: " << r[0];
        const std::string& kind = r[0];
        std::deque<std::string> store;
        Items items;
        if (kind == "multi" || kind == "list") items = parse_items(r[1], store);
        else add_item(items, kind, r[1], store);
        std::string got;
        if (kind == "list") {
            got = list_items_text(items) + "|";
        } else {
            const detail::FormattedOutput out = detail::format_records(r[2], items);
            EXPECT_EQ(out.status, IO_OK) << r[2];
            got = shown(out);
        }
        if (got != r[3] && ++failures <= 40)
            ADD_FAILURE() << kind << " " << r[1] << " " << r[2] << "\n  want [" << r[3] << "]\n  got  [" << got << "]";
    }
    EXPECT_EQ(failures, 0);
}

namespace {

// Places of the input tables, preset as the generator presets them.
struct Places {
    std::deque<int> i4;
    std::deque<long long> i8;
    std::deque<float> r4;
    std::deque<double> r8;
    std::deque<bool> l;
    std::deque<std::string> a;
    std::vector<std::function<std::string()>> show;
    Refs refs;

    explicit Places(const std::string& desc) {
        for (const std::string& k : split(desc, ';')) {
            if (k == "i4") {
                int& v = i4.emplace_back(-999);
                refs.add(v);
                show.push_back([&v] { return std::to_string(v); });
            } else if (k == "i8") {
                long long& v = i8.emplace_back(-999);
                refs.add(v);
                show.push_back([&v] { return std::to_string(v); });
            } else if (k == "r4") {
                float& v = r4.emplace_back(-999.0f);
                refs.add(v);
                show.push_back([&v] { return real_text(v); });
            } else if (k == "r8") {
                double& v = r8.emplace_back(-999.0);
                refs.add(v);
                show.push_back([&v] { return real_text(v); });
            } else if (k == "l") {
                bool& v = l.emplace_back(false);
                refs.add(v);
                show.push_back([&v] { return std::string(v ? "T" : "F"); });
            } else if (k[0] == 'a') {
                const int len = std::atoi(k.c_str() + 1);
                std::string& v = a.emplace_back(static_cast<std::size_t>(len), 'z');
                refs.add(FixedText{v, len});
                show.push_back([&v] { return "[" + v + "]"; });
            }
        }
    }
    // A real shown so that an equal value shows equal: the generator's text read back.
    template <class T>
    static std::string real_text(T v) {
        if (std::isnan(v)) return "NaN";
        char b[64];
        std::snprintf(b, sizeof b, "%a", static_cast<double>(v));
        return b;
    }
};

template <class T>
std::string expected_real(const std::string& text) {
    if (text == "NaN") return "NaN";
    T v;
    if constexpr (sizeof(T) == 4) v = std::strtof(text.c_str(), nullptr);
    else v = std::strtod(text.c_str(), nullptr);
    return Places::real_text(v);
}

std::string status_word(int st) { return st == 0 ? "ok" : st < 0 ? "eof" : "err"; }

}  // namespace

TEST(FormatGoldens, InputEqualsGfortran) {
    const auto rows = table("format_input_goldens.tsv");
    EXPECT_GE(rows.size(), 60u);
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 5u);
        SCOPED_TRACE("records [" + r[0] + "] format " + r[1]);
        const std::vector<std::string> recs = split(r[0], '|');
        std::size_t next = 0;
        const auto feed = [&](std::string& rec) {
            if (next >= recs.size()) return IO_EOF;
            rec = recs[next++];
            return IO_OK;
        };
        Places p(r[2]);
        const int st = detail::read_format_records(feed, r[1], p.refs);
        EXPECT_EQ(status_word(st), r[3]);
        const std::vector<std::string> kinds = split(r[2], ';');
        const std::vector<std::string> want = split(r[4], ';');
        ASSERT_EQ(want.size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            std::string w = want[i];
            if (kinds[i] == "r4") w = expected_real<float>(w);
            else if (kinds[i] == "r8") w = expected_real<double>(w);
            EXPECT_EQ(p.show[i](), w) << "place " << i + 1;
        }
    }
}

TEST(FormatGoldens, ListInputTableIsComplete) {
    // The list-directed reader lives in the unit layer; here only the table's shape.
    const auto rows = table("list_input_goldens.tsv");
    EXPECT_GE(rows.size(), 40u);
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 4u) << r[0];
        EXPECT_EQ(split(r[1], ';').size(), split(r[3], ';').size()) << r[0];
    }
}

// ---------------------------------------------------------------------------------------
// Grammar and layout cases beyond the tables.

TEST(FormatItems, PlainEFieldsMatchTheExactConversionIncludingTies) {
    // Ew.d takes its digits from a quick scaling where that decides the rounding; an
    // explicit exponent width (Ew.dE2) always converts exactly. Both must give the same
    // characters: random values of every digit count, as doubles and as floats, short
    // decimals, dyadic values (exact ties), and the edges of the quick range.
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> mant(-1.0, 1.0);
    std::uniform_int_distribution<int> pow10(-16, 16), digits(1, 9);
    const auto same = [](double x, int d, bool as_float) {
        const std::string quick = "(e" + std::to_string(d + 8) + "." + std::to_string(d) + ")";
        const std::string exact = "(e" + std::to_string(d + 8) + "." + std::to_string(d) + "e2)";
        const std::string a = as_float ? fmt(quick, static_cast<float>(x)) : fmt(quick, x);
        const std::string b = as_float ? fmt(exact, static_cast<float>(x)) : fmt(exact, x);
        EXPECT_EQ(a, b) << quick << " " << x;
        return a == b;
    };
    for (int i = 0; i < 200000; ++i) {
        double x = mant(gen) * std::pow(10.0, pow10(gen));
        if (i % 5 == 0) x = std::round(x * 1e4) / 1e4;
        if (i % 7 == 0) x = std::ldexp(std::round(mant(gen) * 4096), -pow10(gen) / 2);
        if (!same(x, digits(gen), i % 2 == 1)) break;
    }
    for (double x : {0.125, 2.5, 1.5, 0.45, 9.99995, 99999.5, 0.5, 1.0, 10.0, 1e-13, 9.999999999e12, 1e13, 0.3,
                     123456789.5, 0.015625})
        for (int d = 1; d <= 9; ++d) {
            same(x, d, false);
            same(-x, d, true);
        }
    EXPECT_EQ(fmt("(e13.5)", 0.125), "  0.12500E+00");
    EXPECT_EQ(fmt("(e8.2)", 0.125), "0.12E+00");  // a tie goes to the even digit (as gfortran)
    EXPECT_EQ(fmt("(e8.1)", 0.95), " 0.9E+00");   // 0.95 is a little below its decimal
    EXPECT_EQ(fmt("(e13.5)", 9.999996), "  0.10000E+02");
}

TEST(FormatItems, GrammarForms) {
    struct Case { const char* what; std::string text; std::string want; };
    const Case cases[] = {
        {"upper and lower case, blanks", fmt(" ( 1X , A , I 6 ) ", "n", 42), " n    42"},
        {"commas left out around slash and colon", fmt("(i1/i1:i1)", 1, 2), "1\n2"},
        {"scale factor joined to a repeat", fmt("(1P2E10.2)", 1.5f, 25.0f), "  1.50E+00  2.50E+01"},
        {"negative scale factor", fmt("(-1PE10.2)", 1.5f), "  0.02E+02"},
        {"Hollerith keeps blanks and case", fmt("(3Ha B,i1)", 5), "a B5"},
        {"doubled quotes", fmt("('a''b',\"c\"\"d\")"), "a'bc\"d"},
        {"repeat on a group and on a slash", fmt("(2('x'),2/'y')"), "xx\n\ny"},
        {"nested groups", fmt("(2(i1,2(i1)))", 1, 2, 3, 4, 5, 6), "123456"},
        {"text after the closing parenthesis", fmt("(i2) junk", 7), " 7"},
        {"no comma between descriptors", fmt("(i2 i2)", 1, 2), " 1 2"},
        {"X without count", fmt("(a,x,a)", "p", "q"), "p q"},
        {"backslash keeps the record open", shown(detail::format_records("(a,\\)", Items("back"))), "back"},
        {"tab far right then write", fmt("(t12,a)", "z"), "           z"},
        {"TL before the start of the record", fmt("(a,tl9,a)", "abc", "Z"), "Zbc"},
        {"scale factor stays for following descriptors", fmt("(2p,f6.1,f6.1)", 1.0f, 2.0f), " 100.0 200.0"},
        {"sign modes", fmt("(sp,i3,f5.1,s,i3)", 1, 2.0f, 3), " +1 +2.0  3"},
        {"Aw of a long text", fmt("(a2)", "abcdef"), "ab"},
        {"Aw of a short text", fmt("(a6)", "abc"), "   abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.want) << c.what;
}

TEST(FormatItems, BadFormatsGiveTheMarker) {
    const char* bad[] = {"i5",          "(i5",        "(i)",      "(f8)",     "(g12)",  "(e10)",
                         "(i5,,i5)",    "(t0,i1)",    "(q5)",     "('abc)",   "(0i5)",  "(3'x')",
                         "(a0)",        "(2x3)",       "(-i5)",    "(5hab)",   "(i5.)",  "(e10.3e)",
                         "(1(2(3(i1)))", ""};
    for (const char* f : bad) {
        SCOPED_TRACE(f);
        EXPECT_EQ(fmt(f, 1), std::string("**BAD FORMAT** ") + f);
        EXPECT_EQ(detail::format_records(f, Items(1)).status, IO_BAD_FORMAT);
        int i = 0;
        EXPECT_EQ(read_format_text("1", f, Refs(i)), IO_BAD_FORMAT);
    }
    // Far too deep a nesting is refused, not recursed into.
    const std::string deep = std::string(200, '(') + "i1" + std::string(200, ')');
    EXPECT_EQ(detail::format_records(deep, Items(1)).status, IO_BAD_FORMAT);
}

TEST(FormatItems, ItemsLeftWithoutDataDescriptorStop) {
    // gfortran stops with an error; the write ends after one pass with an error status.
    const detail::FormattedOutput out = detail::format_records("('abc',1x)", Items(1, 2));
    EXPECT_EQ(out.status, IO_ERR);
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0], "abc");
}

TEST(FormatItems, ReversionWithoutDataDescriptorStops) {
    // (i1,(/)): the first pass takes one item, the repeated group none; the write stops
    // after one pass of the group instead of adding empty records without end.
    const detail::FormattedOutput out = detail::format_records("(i1,(/))", Items(1, 2));
    EXPECT_EQ(out.status, IO_ERR);
    EXPECT_LE(out.records.size(), 4u);
    EXPECT_EQ(out.records[0], "1");
    // Reading from a file without end likewise stops.
    int a = 0, b = 0, records = 0;
    const auto endless = [&](std::string& rec) {
        rec = "7";
        return ++records < 1000000 ? IO_OK : IO_EOF;
    };
    EXPECT_EQ(detail::read_format_records(endless, "(i1,(/))", Refs(a, b)), IO_ERR);
    EXPECT_EQ(a, 7);
    EXPECT_LE(records, 4);
}

TEST(FormatItems, ItemsThatDoNotSuitTheirDescriptor) {
    struct Case { const char* what; std::string text; std::string want; };
    const Case cases[] = {
        {"integer under F is its real", fmt("(f6.2)", 3), "  3.00"},
        {"integer under E is its real", fmt("(e10.3)", -20), "-0.200E+02"},
        {"real under I is truncated", fmt("(i4)", -2.75f), "  -2"},
        {"huge real under I", fmt("(i4)", 1.0e30), "****"},
        {"NaN under I", fmt("(i3)", std::nan("")), "***"},
        {"logical under I", fmt("(i2,i2)", true, false), " 1 0"},
        {"logical under F", fmt("(f3.1)", true), "  T"},
        {"integer under L", fmt("(l2,l2)", 5, 0), " T F"},
        {"text under I takes the A rules", fmt("(i5,i2)", "ab", "xyz"), "   abxy"},
        {"integer under A", fmt("(a,a4)", 42, -7), "42  -7"},
        {"real under A", fmt("(a)", 0.5f), "0.500000000"},
        {"logical under A", fmt("(a3)", true), "  T"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.want) << c.what;
}

TEST(FormatItems, RecordsJoinedByNewline) {
    EXPECT_EQ(fmt("(i2)", 1, 2, 3), " 1\n 2\n 3");
    EXPECT_EQ(fmt("(a,/)", "x"), "x\n");
    EXPECT_EQ(fmt("()"), "");
}

TEST(FormatItems, SpansAndVectorsAreImpliedLoops) {
    const std::vector<float> v{1.0f, 2.5f, -3.0f};
    EXPECT_EQ(fmt("(3f5.1)", v), "  1.0  2.5 -3.0");
    EXPECT_EQ(fmt("(a,2i3)", "n", std::vector<int>{4, 5}), "n  4  5");
}

TEST(FormatItems, WideFieldsAndLongRecords) {
    EXPECT_EQ(fmt("(f60.50)", 0.1), "        0.10000000000000000555111512312578270211815834045410");
    EXPECT_EQ(fmt("(f400.0)", 1.0e300).size(), 400u);
    EXPECT_EQ(fmt("(e40.30)", 1.0 / 3.0), "    0.333333333333333314829616256247E+00");
    const std::string many = fmt("(1000(i4))", std::vector<int>(1000, 7));
    EXPECT_EQ(many.size(), 4000u);
}

TEST(FormatItems, HugeRepeatCountsEndWithAnError) {
    // 10**16 characters would be asked for: the write stops at its limit instead.
    const detail::FormattedOutput out = detail::format_records("(100000000(100000000('x')))", Items());
    EXPECT_EQ(out.status, IO_ERR);
}

TEST(FormatItems, SameFormatTextGivesSameResultAgain) {
    // The second call takes the parsed format from the cache.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fmt("(1x,g13.5,i4)", 2.5f, i), "    2.5000       " + std::to_string(i));
    // Many distinct texts overflow the cache; results stay right.
    for (int w = 2; w < 700; ++w) {
        const std::string f = "(i" + std::to_string(w) + ")";
        ASSERT_EQ(fmt(f, 5).size(), static_cast<std::size_t>(w));
    }
    EXPECT_EQ(fmt("(i3)", 5), "  5");
}

TEST(ListItemsText, Layout) {
    EXPECT_EQ(list_items_text(Items()), "");
    EXPECT_EQ(list_items_text(Items(1)), "           1");
    EXPECT_EQ(list_items_text(Items("a", "b", 1, "c")), " ab           1 c");
    EXPECT_EQ(list_items_text(Items(std::size_t{3})), "                    3");
}

// ---------------------------------------------------------------------------------------
// Input cases beyond the table.

TEST(ReadFormat, PlainStringTakesTheFieldWithoutPadding) {
    std::string a, b;
    EXPECT_EQ(read_format_text("abcdefgh", "(a3,a)", Refs(a, b)), IO_OK);
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "defgh");
    EXPECT_EQ(read_format_text("ab", "(a5,a)", Refs(a, b)), IO_OK);
    EXPECT_EQ(a, "ab");
    EXPECT_EQ(b, "");
    std::string c;
    EXPECT_EQ(read_format_text("xy  ", "(a)", Refs(c)), IO_OK);
    EXPECT_EQ(c, "xy  ");
}

TEST(ReadFormat, FixedTextTakesRightmostOfWiderField) {
    std::string s;
    EXPECT_EQ(read_format_text("abcdefgh", "(a8)", Refs(FixedText{s, 3})), IO_OK);
    EXPECT_EQ(s, "fgh");
    EXPECT_EQ(read_format_text("ab", "(a8)", Refs(FixedText{s, 3})), IO_OK);
    EXPECT_EQ(s, "ab ");
    EXPECT_EQ(read_format_text("abcdef", "(a8)", Refs(FixedText{s, 3})), IO_OK);
    EXPECT_EQ(s, "def");
}

TEST(ReadFormat, StatusAndValuesStored) {
    int i = 0, j = 0;
    float x = 0;
    EXPECT_EQ(read_format_text("12 abc", "(i2,i4)", Refs(i, j)), IO_ERR);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(read_format_text("12", "(i2/i2)", Refs(i, j)), IO_EOF);
    EXPECT_EQ(read_format_text(" 7 2.5", "(i2,f4.1)", Refs(i, x)), IO_OK);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(x, 2.5f);
    // A data descriptor with no place left ends the read; literals in input formats skip.
    EXPECT_EQ(read_format_text("ab12", "('xy',i2,i5)", Refs(i)), IO_OK);
    EXPECT_EQ(i, 12);
}

TEST(ReadFormat, PlacesThatDoNotSuitTheirDescriptor) {
    int i = 0;
    double d = 0;
    bool b = false;
    std::string s;
    EXPECT_EQ(read_format_text("  12.7", "(f6.1)", Refs(i)), IO_OK);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(read_format_text("  12.5", "(i6)", Refs(d)), IO_OK);
    EXPECT_EQ(d, 12.5);
    EXPECT_EQ(read_format_text(" word", "(i5)", Refs(s)), IO_OK);
    EXPECT_EQ(s, " word");
    EXPECT_EQ(read_format_text("  42", "(a4)", Refs(i)), IO_OK);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(read_format_text(".T.", "(a3)", Refs(b)), IO_OK);
    EXPECT_TRUE(b);
}

TEST(ReadFormat, LogicalFieldIntoOtherPlaces) {
    // A number place under L takes 1 or 0; a text place takes the field as text.
    int i = -999;
    long long k = -999;
    float x = -999;
    double d = -999;
    std::string s = "zz";
    std::string f = "zzzz";
    EXPECT_EQ(read_format_text(" .T F  TF", "(l3,l2,l3,l1)", Refs(i, k, x, d)), IO_OK);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(read_format_text(" .T.xy", "(l4,l2)", Refs(s, FixedText{f, 3})), IO_OK);
    EXPECT_EQ(s, " .T.");
    EXPECT_EQ(f, "xy ");
    i = -999;
    EXPECT_EQ(read_format_text("  x", "(l3)", Refs(i)), IO_ERR);
    EXPECT_EQ(i, -999);
}

TEST(ReadFormat, SixtyFourBitAndOverflow) {
    long long k = 0;
    int i = 0;
    EXPECT_EQ(read_format_text("-9223372036854775808", "(i20)", Refs(k)), IO_OK);
    EXPECT_EQ(k, std::numeric_limits<long long>::min());
    EXPECT_EQ(read_format_text("9223372036854775808", "(i20)", Refs(k)), IO_ERR);
    EXPECT_EQ(read_format_text("-2147483648", "(i11)", Refs(i)), IO_OK);
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    EXPECT_EQ(read_format_text("FFFFFFFF", "(z8)", Refs(i)), IO_OK);
    EXPECT_EQ(i, -1);
}

TEST(ReadFormat, DriverAsksOneRecordPerSlashAndReversion) {
    int calls = 0;
    const auto feed = [&](std::string& rec) {
        ++calls;
        rec = std::to_string(calls);
        return IO_OK;
    };
    int a = 0, b = 0, c = 0;
    // The slash after the last value still takes its record.
    EXPECT_EQ(detail::read_format_records(feed, "(i1/i1)", Refs(a, b, c)), IO_OK);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // An error of the record source ends the read with that status.
    const auto broken = [](std::string&) { return IO_ERR; };
    EXPECT_EQ(detail::read_format_records(broken, "(i1)", Refs(a)), IO_ERR);
}

// A value fits its field when the written field shows its digits. The edges are where
// gfortran's field fills up: a value that rounds up to one more digit no longer fits, and a
// minus sign takes a place of its own.
TEST(FitsField, EdgesOfTheFieldAndValuesWithoutDigits) {
    struct Case {
        const char* format;
        double value;
        bool fits;
    };
    const Case reals[] = {
        {"(f12.3)", 99999999.999, true},  {"(f12.3)", 99999999.9996, false}, {"(f12.3)", 1.0e8, false},
        {"(f12.3)", -9999999.999, true},  {"(f12.3)", -10000000.0, false},   {"(f8.3)", 9999.999, true},
        {"(f8.3)", 9999.9996, false},     {"(f10.4)", 99999.9999, true},     {"(f10.4)", 1.0e5, false},
        {"(f13.6)", 999999.999999, true}, {"(f13.6)", 1.0e6, false},         {"(f8.3)", -0.0004, true},
        {"(e14.6)", 1.0e30, true},        {"(g13.6)", -3.0e38, true},        {"(f8.3)", NAN, false},
        {"(e14.6)", INFINITY, false},     {"(g13.6)", -INFINITY, false},
    };
    for (const Case& c : reals) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(fits_field(c.format, c.value), c.fits) << fmt(c.format, c.value);
    }
    // Single precision is written as the float it holds: 9999999 fits f12.4, 1e7 does not.
    EXPECT_TRUE(fits_field("(f12.4)", 9999999.0F));
    EXPECT_FALSE(fits_field("(f12.4)", 1.0e7F));
    EXPECT_FALSE(fits_field("(f12.4)", std::nanf("")));
    const std::pair<int, bool> ints[] = {{99999, true}, {100000, false}, {-9999, true}, {-10000, false}, {0, true}};
    for (const auto& [v, fits] : ints) EXPECT_EQ(fits_field("(i5)", v), fits) << v;
}

// Every value gfortran writes as asterisks, NaN or Infinity is one its field lost, and no
// other: the note of the writes is judged against gfortran's own text of each number.
TEST(FieldOverflow, LostExactlyWhereGfortranWritesNoDigits) {
    int lost_rows = 0, failures = 0;
    for (const auto& r : table("format_goldens.tsv")) {
        const std::string& kind = r[0];
        if (kind != "r4" && kind != "r8" && kind != "i4" && kind != "i8") continue;
        std::deque<std::string> store;
        Items items;
        add_item(items, kind, r[1], store);
        const bool gfortran_lost = r[3].find('*') != std::string::npos || r[3].find("Inf") != std::string::npos ||
                                   r[3].find("NaN") != std::string::npos;
        lost_rows += gfortran_lost ? 1 : 0;
        if (field_overflow(r[2], items).has_value() != gfortran_lost && ++failures <= 20)
            ADD_FAILURE() << kind << " " << r[1] << " " << r[2] << " gfortran [" << r[3] << "]";
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(lost_rows, 50);  // the table has many lost values
}

// The value a message names and its field as the format spells it: the first value lost,
// with the scale factor and the exponent width in force (which values are lost: gfortran).
TEST(FieldOverflow, NamesTheFirstValueLostAndItsDescriptor) {
    struct Case {
        const char* format;
        Items items;
        const char* value;  // nullptr: nothing lost
        const char* field;
        bool finite;
    };
    const Case cases[] = {
        {"(a,3i5)", Items("n=", 2, 2, 100000), "100000", "(i5)", true},
        {"(f9.3)", Items(1.0e5F), "1.0000E+05", "(f9.3)", true},
        {"(f9.3)", Items(99999.99F), nullptr, "", true},
        {"(2f6.1,f6.1)", Items(1.0, -99999.0, 1.0e9), "-9.9999E+04", "(f6.1)", true},
        {"(1p,f6.1)", Items(999.0), nullptr, "", true},
        {"(1p,f6.1)", Items(99999.0), "9.9999E+04", "(1pf6.1)", true},
        {"(e12.4e1)", Items(1.0e10), "1.0000E+10", "(e12.4e1)", true},
        {"(i5.5)", Items(-1), "-1", "(i5.5)", true},
        {"(g14.6)", Items(INFINITY), "Infinity", "(g14.6)", false},
        {"(a,f8.4)", Items("x", -INFINITY), "-Infinity", "(f8.4)", false},
        {"(es10.3)", Items(std::nan("")), "NaN", "(es10.3)", false},
        {"(a8)", Items(NAN), "NaN", "(a8)", false},
        {"(i3,a)", Items(1000, "*****"), "1000", "(i3)", true},
        {"(a)", Items("*****"), nullptr, "", true},  // a text is written as it is
        {"(l1,i1)", Items(true, 7), nullptr, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::optional<FieldOverflow> lost = field_overflow(c.format, c.items);
        ASSERT_EQ(lost.has_value(), c.value != nullptr) << format_items(c.format, c.items);
        if (!lost) continue;
        EXPECT_EQ(lost->value, c.value);
        EXPECT_EQ(lost->field, c.field);
        EXPECT_EQ(lost->finite, c.finite);
    }
}
