// typeparse.cpp: the parsers of a grid file type's parameter fields and of the s types' two
// file names, shared by the readers and the writer, and the pelto type's variable move.
#include <algorithm>
#include <array>
#include <cctype>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::trim;
using detail::write_all;

// Splits FileName at its last ':' into a coordinate file name and a solution file name, and
// returns true with ErrCode set on error. The solution name gets the coordinate file's directory
// unless both kinds of separator occur.
bool SplitCoordSolFileName(UnitList units, int& ErrCount, std::string& FileName, std::string_view FileType,
                           std::string& FileName2, int& ErrCode) {
    const std::string_view who = "Fun.\"ReadGridStructV\"";
    FileName2.clear();
    if (detail::blank(FileName)) {
        strings::WriteErrorN("100418.1634", units, ErrCount, 1, 1, who);
        write_all(units, "(/,' *** Empty FileName ***\"',/,/)");
        ErrCode = 8034;
        return true;
    }
    const std::string name(trim(FileName));
    // Gives the 1-based position of the last ch, or 0 when absent.
    const auto pos = [&](char ch) {
        const auto p = name.rfind(ch);
        return p == std::string::npos ? 0 : static_cast<long>(p) + 1;
    };
    const long c = pos(':'), s1 = pos('\\'), s2 = pos('/');
    const long e = static_cast<long>(name.size());
    // A name without a colon is an error (8028).
    if (c == 0) {
        strings::WriteErrorN("100418.1628", units, ErrCount, 1, 1, who);
        write_all(units,
                  "(/,' *** File type ',a1,a,a1,' requires requires ',a1,':',a1,' in file name',"
                  "' to separte coord./sol.file names ***',/,/,'     FileName =',a1,a,a1,/,/)",
                  "\"", FileType.substr(0, 5), "\"", "\"", "\"", "\"", name, "\"");
        ErrCode = 8028;
        return true;
    }
    const std::string after = name.substr(static_cast<std::size_t>(c));
    // When the name holds both '\' and '/', the part after the colon is taken as it stands.
    if (s1 > 0 && s2 > 0) {
        // A colon at the very end leaves the whole trimmed name, colon included, in FileName and
        // FileName2 empty.
        if (c >= e) {
            FileName = name;
            return false;
        }
        FileName2 = after;
        // Taking c-1 characters drops the colon itself.
        FileName = name.substr(0, static_cast<std::size_t>(c - 1));
        return false;
    }
    const long s = std::max(s1, s2);
    // A separator after the colon lies in the solution part and is reported as inconsistent
    // (8020).
    if (s >= c) {
        strings::WriteErrorN("100418.1630", units, ErrCount, 1, 1, who);
        write_all(units, "(/,' *** Inconsistency detected in FileName ***\"',/,/,'     FileName =\"',a,'\"',/,/)",
                  name);
        ErrCode = 8020;
        return true;
    }
    // The directory prefix includes the separator: "dir/grid.g:sol.q" gives FileName2 "dir/sol.q"
    // and FileName "dir/grid.g"; with no separator the prefix is empty.
    FileName2 = name.substr(0, static_cast<std::size_t>(s));
    if (c >= e) {
        FileName = name;
        return false;
    }
    FileName2 += after;
    FileName = name.substr(0, static_cast<std::size_t>(c - 1));
    return false;
}

namespace {

// An integer of at most eight characters (blank reads as 0), as a Fortran I8 field.
bool int8(std::string_view text, int& v) {
    // Returns true when the field does not read as an integer.
    return core::read_format_text(text.substr(0, 8), "(i8)", core::Refs(v)) != core::IO_OK;
}

}  // namespace

// Parses "name_nV" or "name_nV_p", where a final '2' means R8 and a final '1' means SP. Returns
// true on failure; on success FileTypeLc is cut to the name before the first underscore. Without a
// third field, R8 is set and SP is left as it was.
bool Read_nV_SD(std::string& FileTypeLc, int& nV, bool& R8, bool& SP) {
    const std::string t(trim(FileTypeLc));
    if (t.empty()) return true;
    const auto p1 = t.find('_');
    if (p1 == std::string::npos) return true;
    const auto p2 = t.find('_', p1 + 1);
    if (p2 != std::string::npos) {
        if (int8(t.substr(p1 + 1, p2 - p1 - 1), nV)) return true;
        const char last = t.back();
        // Only the last character is read, and an empty third field fails.
        if (last == '2' && p2 + 1 < t.size()) {
            R8 = true;
            SP = false;
        } else if (last == '1' && p2 + 1 < t.size()) {
            R8 = false;
            SP = true;
        } else {
            R8 = false;
            SP = false;
            return true;
        }
    } else {
        if (p1 + 1 >= t.size() || int8(t.substr(p1 + 1), nV)) return true;
        R8 = true;
    }
    FileTypeLc = t.substr(0, p1);
    return false;
}

// Reads "name_nVg;nVs;iInt;nA_schema_p", where the schema field is optional. nV becomes nVg + nVs,
// the letter counts go to nI4, nR4 and nR8, and the rest goes into f. Returns true with ErrCode
// set on failure.
bool Read_nV_nR48_SD(UnitList units, int& ErrCount, std::string_view FileType, std::string& FileTypeLc, SFamilyField& f,
                     int& nV, int& nI4, int& nR4, int& nR8, int& ErrCode) {
    const std::string_view who = "Fun.\"Read_nV_nR48_SD\"";
    const std::string t(trim(FileTypeLc));
    // Every unsupported form gives the same message and ErrCode 8011.
    auto unsupported = [&] {
        strings::WriteErrorN("100621.1611", units, ErrCount, 1, 1, who);
        write_all(units, "(/,' *** File type \"',a,'\" not supported ***',/,/)", t);
        ErrCode = 8011;
        return true;
    };
    if (t.empty()) return unsupported();
    const auto n_us = std::count(t.begin(), t.end(), '_');
    if (n_us != 2 && n_us != 3) {
        strings::WriteErrorN("100621.1612", units, ErrCount, 1, 1, who);
        write_all(units,
                  "(/,' *** Input Error in File type \"',a,'\" ***',/,/,'     Nr of \"_\" found    =',i5,/,"
                  "'     Nr of \"_\" expected =',i5,' or',i2,/)",
                  t, static_cast<int>(n_us), 2, 3);
        ErrCode = 8012;
        return true;
    }
    // p3 is npos when there are two underscores.
    const auto p1 = t.find('_'), p2 = t.find('_', p1 + 1);
    const auto p3 = t.find('_', p2 + 1);
    const std::string given(trim(FileType));
    std::size_t last_used = p2;
    f.Schema.clear();
    f.nAs = 0;
    if (p3 != std::string::npos && p3 > p2 + 1) {
        // The schema is cut from the trimmed FileType rather than t because case matters: 'r' and
        // 'R' count differently. The positions found in t are used on it.
        const std::string field = given.substr(p2 + 1, std::min(p3, given.size()) - p2 - 1);
        // Digit runs followed by a letter stand for that many copies of the letter.
        f.Schema.assign(512, ' ');
        if (strings::BuildSchema(0, field, f.Schema)) {
            strings::WriteErrorN("100621.2303", units, ErrCount, 1, 1, who);
            write_all(units, "(/,' >>> File type \"',a,'\":',/,/)", t);
            write_all(units, "(' *** Schema string too long ***')");
            ErrCode = 8003;
            return true;
        }
        // BuildSchema fills the blank buffer; trailing blanks are then dropped.
        f.Schema.erase(f.Schema.find_last_not_of(' ') + 1);
        if (f.Schema.empty()) return unsupported();  // a field of blanks: no letters to count
        last_used = p3;
        f.nAs = static_cast<int>(f.Schema.size());
        nI4 = nR4 = nR8 = 0;
        // A schema "2r3R", read as rrRRR, gives nR4 2, nR8 3 and nAs 5; 'I' and 'i' both become
        // 'i' and count into nI4.
        for (char& ch : f.Schema) {
            if (ch == 'I' || ch == 'i') {
                ch = 'i';
                ++nI4;
            } else if (ch == 'r') {
                ++nR4;
            } else if (ch == 'R') {
                ++nR8;
            } else {
                return unsupported();
            }
        }
    } else if (p3 != std::string::npos) {
        last_used = p3;
    }
    if (t.find('_', last_used + 1) != std::string::npos) return unsupported();
    // The list lies between the first two underscores, with ';' turned into separators:
    // "grid_3;1;2;4_2" gives nVg 3, nVs 1, iInt 2, nA 4 and so nV 4.
    std::string list = t.substr(p1 + 1, p2 - p1 - 1);
    std::replace(list.begin(), list.end(), ';', ' ');
    // All four integers must be there: a list that ends early is unreadable.
    constexpr int kUnset = -2147483647;
    int nVg = kUnset, nVs = kUnset, iInt = kUnset, nA = kUnset;
    // The trailing '/' ends the read, so values not given keep kUnset and are caught on the next
    // line.
    if (core::read_text(list + " /", nVg, nVs, iInt, nA) != core::IO_OK) return unsupported();
    if (nVg == kUnset || nVs == kUnset || iInt == kUnset || nA == kUnset) return unsupported();
    if (nVg < 1) return unsupported();
    // A negative nVs counts as zero, as does a negative iInt below.
    nVs = std::max(nVs, 0);
    if (iInt > nVg) {
        strings::WriteErrorN("100619.1625", units, ErrCount, 1, 1, who);
        write_all(units,
                  "(/,' *** File type \"',a,'\" requires at least nV=4 Nr of variables ***',/,/,'     nV =',i5,/,/)", t,
                  nV);
        ErrCode = 8026;
        return true;
    }
    nV = nVg + nVs;
    iInt = std::max(iInt, 0);
    // Nothing after the last used underscore means R8; a final '2' means R8, a final '1' means SP,
    // and anything else is unsupported.
    if (t.size() <= last_used + 1) {
        f.R8 = true;
        f.SP = false;
    } else if (t.back() == '2') {
        f.R8 = true;
        f.SP = false;
    } else if (t.back() == '1') {
        f.R8 = false;
        f.SP = true;
    } else {
        return unsupported();
    }
    // With a schema, the declared nA must equal its letter count; without one, all nA values count
    // as nR4 when SP and as nR8 otherwise.
    if (f.nAs > 0) {
        if (nI4 + nR4 + nR8 != nA) {
            strings::WriteProgErrorN("100621.2305", units, ErrCount, 1, 1, who);
            write_all(units, "(/,' >>> File type \"',a,'\":',/,/)", t);
            write_all(units,
                      "(/,' *** Nr of declared add. data \"nA\" <> nI4+nR4+nR8 ***',/,/,"
                      "'           nA          =',i5,/,'           nI4         =',i5,/,/,"
                      "'           nR4         =',i5,/,'           nR8         =',i5,/,"
                      "'           nI4+nR4+nR8 =',i5,/,/)",
                      nA, nI4, nR4, nR8, nI4 + nR4 + nR8);
            ErrCode = 8005;
            return true;
        }
    } else if (f.SP) {
        nR4 = nA;
    } else {
        nR8 = nA;
    }
    f.iInt = iInt;
    f.nVg = nVg;
    f.nVs = nVs;
    FileTypeLc = t.substr(0, p1);
    return false;
}

// Handles "pelto;#1;#2;": for each point's record of dV values, the numbers #1 and #2 and the
// first nV values go to Move_I_TO_J_R or Move_I_TO_J_R4. Returns true after reporting a malformed
// type.
bool ReadGridStructVSearVarRearr(UnitList units, bool R8, std::string_view FileTypeLc, int dV, int nV, int nIJKMs,
                                 int nIJKMd, std::span<float> Q4, std::span<double> Q8, int& ErrCount) {
    const std::string_view who = "Fun.\"ReadGridStructVSearVarRearr\"";
    if (dV < nV) strings::HitErrStop(6, "100710.1331", "Fun.ReadGridStructVSearVarRearr:nV>dV");
    std::array<std::string, 4> texts;  // four texts of 32 characters
    texts.fill(std::string(32, ' '));
    const std::string t(FileTypeLc);
    int n = 0;
    if (strings::BetweenMarksArr(";", t, n, texts))
        strings::HitErrStop(6, "100710.1329", "Fun.ReadGridStructVSearVarRearr:F.BetweenMarksArr");
    // No ';' fields means nothing to move.
    if (n == 0) return false;
    const std::string shown(t.substr(std::min(t.size(), t.find_first_not_of(' '))));
    auto type_layout = [&] { write_all(units, "(/,' >>> File Type \"',a,'\"',/)", shown); };
    // Exactly two fields must lie between the marks; the number of ';' shown is n+1.
    if (n != 2) {
        strings::WriteErrorN("100710.1101", units, ErrCount, 1, 1, who);
        write_all(units,
                  "(/,' *** Error reading \"pelto;#1;#2;\" ***',/,/,'  >>> 3 &ONLY 3 \";\" required',/,/,"
                  "'      Nr. of \";\" read =',i5)",
                  n + 1);
        type_layout();
        return true;
    }
    int i1 = 0, i2 = 0;
    // caret1 and caret2 print the same message with the caret under #1 or under #2.
    auto caret1 = [&](std::string_view stamp) {
        strings::WriteErrorN(stamp, units, ErrCount, 1, 1, who);
        write_all(units, "(/,' *** Error reading \"pelto;#1;#2;\" ***',/,'                          ^   ')");
        type_layout();
        return true;
    };
    auto caret2 = [&](std::string_view stamp) {
        strings::WriteErrorN(stamp, units, ErrCount, 1, 1, who);
        write_all(units, "(/,' *** Error reading \"pelto;#1;#2;\" ***',/,'                             ^',/,/)");
        type_layout();
        return true;
    };
    if (int8(texts[0], i1)) return caret1("100710.1111");
    if (int8(texts[1], i2)) return caret2("100710.1112");
    // Both numbers must name one of the nV variables.
    if (i1 < 1 || i1 > nV) return caret1("100710.1121");
    if (i2 < 1 || i2 > nV) return caret2("100710.1122");
    if (R8) {
        // Records lie dV apart; R8 data covers nIJKMd points of Q8, otherwise nIJKMs points of Q4.
        for (long long p = 0; p < nIJKMd; ++p) {
            const auto base = static_cast<std::size_t>(p) * static_cast<std::size_t>(dV);
            // The loop stops at the first record that would run past the array.
            if (base + static_cast<std::size_t>(nV) > Q8.size()) break;
            numeric::Move_I_TO_J_R(i1, i2, nV, Q8.subspan(base, static_cast<std::size_t>(nV)));
        }
    } else {
        for (long long p = 0; p < nIJKMs; ++p) {
            const auto base = static_cast<std::size_t>(p) * static_cast<std::size_t>(dV);
            if (base + static_cast<std::size_t>(nV) > Q4.size()) break;
            numeric::Move_I_TO_J_R4(i1, i2, nV, Q4.subspan(base, static_cast<std::size_t>(nV)));
        }
    }
    return false;
}

}  // namespace zeview::grid
