// fio.cpp: the unit table, sequential files, record input, list-directed input and
// unformatted records. The edit-descriptor engine itself lives in format.cpp.
#include "core/fio.hpp"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include "core/fio_internal.hpp"

namespace zeview::core {

namespace {

enum class LastOp : std::uint8_t { None, Read, Write };

struct Unit {
    FILE* fp = nullptr;
    std::string name;
    bool formatted = true;
    bool scratch = false;
    bool owned = true;       // fclose on close (not for stdin/stdout/stderr)
    bool past_end = false;   // the last read hit the end of the file
    LastOp last = LastOp::None;
    char* buf = nullptr;     // getline buffer
    std::size_t cap = 0;
    // A formatted regular file is read in large blocks; its records are views into the
    // block. The stream stands at the block's end: the unit's own position is `rend - rpos`
    // bytes before it, and `settle` puts the stream back there before anything else.
    bool bulk = false;
    std::vector<char> rbuf;
    std::size_t rpos = 0, rend = 0;
    ~Unit() { std::free(buf); }
};

// Gives back the read-ahead: the stream stands where the unit stands.
void settle(Unit& u) {
    if (u.rend > u.rpos) fseeko(u.fp, -static_cast<off_t>(u.rend - u.rpos), SEEK_CUR);
    u.rpos = u.rend = 0;
}

struct UnitTable {
    std::array<std::unique_ptr<Unit>, 256> low{};
    std::map<int, std::unique_ptr<Unit>> high;

    UnitTable() {
        auto console = [](FILE* fp) {
            auto u = std::make_unique<Unit>();
            u->fp = fp;
            u->owned = false;
            return u;
        };
        low[0] = console(stderr);
        low[5] = console(stdin);
        low[6] = console(stdout);
    }
    std::unique_ptr<Unit>& slot(int unit) {
        if (unit >= 0 && unit < static_cast<int>(low.size())) return low[static_cast<std::size_t>(unit)];
        return high[unit];
    }
    Unit* find(int unit) {
        if (unit >= 0 && unit < static_cast<int>(low.size())) return low[static_cast<std::size_t>(unit)].get();
        auto it = high.find(unit);
        return it == high.end() ? nullptr : it->second.get();
    }
};

UnitTable& units() {
    static UnitTable t;
    return t;
}

// Called before a read: pending console output must be on the screen.
void flush_for_read(Unit& u) {
    if (u.fp == stdin) std::fflush(stdout);
    if (u.last == LastOp::Write) {
        std::fflush(u.fp);
        std::fseek(u.fp, 0, SEEK_CUR);
    }
    u.last = LastOp::Read;
}

// A write on a sequential file makes its record the last one: whatever followed the
// position is cut off, as a Fortran processor does.
void prepare_write(Unit& u) {
    if (u.last == LastOp::Write) return;
    settle(u);
    if (u.last == LastOp::Read) std::fseek(u.fp, 0, SEEK_CUR);
    if (u.owned) {
        const off_t pos = ftello(u.fp);
        struct stat st {};
        if (pos >= 0 && fstat(fileno(u.fp), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > pos) {
            std::fflush(u.fp);
            if (ftruncate(fileno(u.fp), pos) != 0) { /* the write itself will report */ }
        }
    }
    u.past_end = false;
    u.last = LastOp::Write;
}

// Next record of a formatted unit as a view into the unit's buffer (valid until the
// next read on the unit). Status 0, IO_EOF or IO_ERR.
int next_record(Unit& u, std::string_view& rec) {
    flush_for_read(u);
    if (u.bulk) {
        while (true) {
            char* const at = u.rbuf.data() + u.rpos;
            if (const void* nl = u.rend > u.rpos ? std::memchr(at, '\n', u.rend - u.rpos) : nullptr) {
                const auto len = static_cast<std::size_t>(static_cast<const char*>(nl) - at);
                rec = std::string_view(at, len);
                u.rpos += len + 1;
                return IO_OK;
            }
            // The rest of the block is part of a record: to the front, then the next block
            // behind it (a record longer than the block gets a larger one).
            if (u.rpos > 0) {
                std::memmove(u.rbuf.data(), at, u.rend - u.rpos);
                u.rend -= u.rpos;
                u.rpos = 0;
            }
            if (u.rend == u.rbuf.size()) u.rbuf.resize(std::max<std::size_t>(2 * u.rbuf.size(), 1 << 16));
            const std::size_t n = std::fread(u.rbuf.data() + u.rend, 1, u.rbuf.size() - u.rend, u.fp);
            const bool failed = std::ferror(u.fp) != 0;
            // No sticky end of file: a file that grows is read on, as with getline.
            std::clearerr(u.fp);
            if (n > 0) {
                u.rend += n;
                continue;
            }
            if (failed) return IO_ERR;
            if (u.rend > 0) {
                // A last record without newline.
                rec = std::string_view(u.rbuf.data(), u.rend);
                u.rpos = u.rend;
                return IO_OK;
            }
            u.past_end = true;
            return IO_EOF;
        }
    }
    errno = 0;
    const ssize_t n = getline(&u.buf, &u.cap, u.fp);
    if (n < 0) {
        if (std::ferror(u.fp)) {
            std::clearerr(u.fp);
            return IO_ERR;
        }
        std::clearerr(u.fp);
        u.past_end = true;
        return IO_EOF;
    }
    std::size_t len = static_cast<std::size_t>(n);
    if (len > 0 && u.buf[len - 1] == '\n') --len;
    rec = std::string_view(u.buf, len);
    return IO_OK;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// gfortran takes a semicolon as a value separator, like a comma.
bool is_comma(char c) { return c == ',' || c == ';'; }

// Characters that end an undelimited list value (blanks, separators, '/') or make it a
// repeat count ('*'): one table look-up per character in the scan of a value.
constexpr std::array<bool, 256> kValueEnd = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : {' ', '\t', '\r', ',', ';', '/', '*'}) t[c] = true;
    return t;
}();
bool ends_value(char c) { return kValueEnd[static_cast<unsigned char>(c)]; }


// ---------------------------------------------------------------------------------------
// List-directed input.

// Source of records for one list-directed statement: a unit, or one internal text.
struct RecordSource {
    Unit* unit = nullptr;
    std::string_view text;
    bool text_used = false;

    int next(std::string_view& rec) {
        if (unit) return next_record(*unit, rec);
        if (text_used) return IO_EOF;
        text_used = true;
        rec = text;
        return IO_OK;
    }
};

// Powers of ten that the types hold exactly: 10^10 in single, 10^22 in double precision.
template <class T>
struct ExactTens;
template <>
struct ExactTens<float> {
    static constexpr int max_exp = 10;
    static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 24;
    static constexpr float tens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f,
                                     1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct ExactTens<double> {
    static constexpr int max_exp = 22;
    static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 53;
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The nearest doubles to 10^-k (not exact: see parse_real_exact).
    static constexpr double inverse[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                         1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                         1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
};

// The common case of a plain decimal number whose digits and power of ten the type holds
// exactly: one multiplication or division of two exact values is correctly rounded
// (Clinger, "How to read floating point numbers accurately", PLDI 1990), so the result
// equals what from_chars gives. Parses from p as far as the number goes and returns the
// position after it, or nullptr, without storing, for every other form.
template <class T>
[[gnu::always_inline]] inline const char* parse_real_exact(const char* p, const char* const e, T& out) {
    // Signs without branches: they come in no order a predictor could learn.
    const char c0 = p < e ? *p : '\0';
    const bool neg = c0 == '-';
    p += static_cast<int>(neg) | static_cast<int>(c0 == '+');
    // Every digit goes into m, leading zeros too: 19 digits always fit in 64 bits.
    std::uint64_t m = 0;
    const char* const first = p;
    for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) m = m * 10 + d;
    const char* const point = p;
    int scale = 0;  // power of ten of the last digit taken
    if (p < e && *p == '.') {
        ++p;
        // Two digits a turn: half the steps on the chain of positions through the record.
        while (e - p >= 2) {
            const unsigned d0 = static_cast<unsigned char>(p[0]) - unsigned{'0'};
            const unsigned d1 = static_cast<unsigned char>(p[1]) - unsigned{'0'};
            if (d0 > 9) break;
            if (d1 > 9) {
                m = m * 10 + d0;
                ++p;
                break;
            }
            m = m * 100 + (d0 * 10 + d1);
            p += 2;
        }
        for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) m = m * 10 + d;
        scale = -static_cast<int>(p - point - 1);
    }
    const long ndig = (point - first) - scale;
    const bool digits = ndig > 0;
    if (ndig > 19) return nullptr;
    if (!digits) return nullptr;
    if (p < e) {
        const char c = *p;
        const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
        if (letter || c == '+' || c == '-') {
            if (letter) ++p;
            if (p >= e) return nullptr;
            const bool eneg = *p == '-';
            const bool esign = eneg | (*p == '+');
            if (!esign && !letter) return nullptr;
            p += static_cast<int>(esign);
            int x = 0;
            bool edig = false;
            for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
                if (x > 9999) return nullptr;
                x = x * 10 + static_cast<int>(d);
                edig = true;
            }
            if (!edig) return nullptr;
            scale += eneg ? -x : x;
        }
    }
    T v = 0;
    if (m != 0) {
        if constexpr (std::is_same_v<T, float>) {
            // Single precision goes through double: w is m * 10^scale within two units in
            // the last place of a double (a multiplication by the nearest double to
            // 10^-k has two roundings; a division would have one but costs many times as
            // long). Rounding w to single gives the correctly rounded single value unless
            // a midpoint between two singles lies that close to w: the double then has
            // 0x10000000 in its low 29 bits, give or take, and the number goes the slow way.
            if (m > ExactTens<double>::max_mantissa || scale > ExactTens<double>::max_exp ||
                scale < -ExactTens<double>::max_exp)
                return nullptr;
            double w = static_cast<double>(m);
            w = scale >= 0 ? w * ExactTens<double>::tens[scale] : w * ExactTens<double>::inverse[-scale];
            std::uint64_t bits = 0;
            std::memcpy(&bits, &w, sizeof bits);
            if ((bits & 0x1fffffffu) - (0x10000000u - 4u) <= 8u) return nullptr;
            v = static_cast<float>(w);
        } else {
            if (m > ExactTens<T>::max_mantissa || scale > ExactTens<T>::max_exp || scale < -ExactTens<T>::max_exp)
                return nullptr;
            v = static_cast<T>(m);
            v = scale >= 0 ? v * ExactTens<T>::tens[scale] : v / ExactTens<T>::tens[-scale];
        }
    }
    out = neg ? -v : v;
    return p;
}

// Parses a real in Fortran's input forms: [sign] digits [. digits] [exponent], where the
// exponent is E/D/Q with an optional sign, or a bare sign (1.5-3); also Inf and NaN.
template <class T>
bool parse_real(std::string_view tok, T& out) {
    if (tok.empty()) return false;
    {
        T v{};
        if (parse_real_exact(tok.data(), tok.data() + tok.size(), v) == tok.data() + tok.size()) {
            out = v;
            return true;
        }
    }
    char tmp[128];
    std::size_t n = 0;
    std::size_t i = 0;
    bool neg = false;
    if (tok[0] == '+' || tok[0] == '-') {
        neg = tok[0] == '-';
        i = 1;
    }
    if (i >= tok.size()) return false;
    // Infinity and NaN, as gfortran accepts them.
    {
        std::string_view rest = tok.substr(i);
        auto ieq = [](std::string_view a, std::string_view b) {
            if (a.size() != b.size()) return false;
            for (std::size_t k = 0; k < a.size(); ++k)
                if ((a[k] | 0x20) != b[k]) return false;
            return true;
        };
        if (ieq(rest, "inf") || ieq(rest, "infinity")) {
            out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
            return true;
        }
        if (ieq(rest, "nan") || (rest.size() > 4 && ieq(rest.substr(0, 4), "nan(") && rest.back() == ')')) {
            out = std::numeric_limits<T>::quiet_NaN();
            return true;
        }
    }
    bool digits = false;
    bool point = false;
    for (; i < tok.size(); ++i) {
        const char c = tok[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        if (n + 8 >= sizeof tmp) return false;
        tmp[n++] = c;
    }
    if (!digits) return false;
    if (i < tok.size()) {
        char c = tok[i];
        bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
        if (letter) ++i;
        if (i >= tok.size()) return false;  // "1.5e" with nothing after
        c = tok[i];
        bool esign_neg = false;
        if (c == '+' || c == '-') {
            esign_neg = c == '-';
            ++i;
        } else if (!letter) {
            return false;
        }
        if (i >= tok.size()) return false;
        tmp[n++] = 'e';
        if (esign_neg) tmp[n++] = '-';
        bool edig = false;
        for (; i < tok.size(); ++i) {
            if (tok[i] < '0' || tok[i] > '9') return false;
            if (n + 2 >= sizeof tmp) return false;
            tmp[n++] = tok[i];
            edig = true;
        }
        if (!edig) return false;
    }
    T v{};
    auto res = std::from_chars(tmp, tmp + n, v);
    if (res.ptr != tmp + n) return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range of the kind: infinity on overflow and zero on underflow, as
        // gfortran reads them.
        tmp[n] = '\0';
        const double dv = std::strtod(tmp, nullptr);
        v = std::fabs(dv) > static_cast<double>(std::numeric_limits<T>::max())
                ? (dv > 0 ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity())
                : static_cast<T>(dv);
    }
    out = neg ? -v : v;
    return true;
}

bool parse_int(std::string_view tok, long long& out, long long lo, long long hi) {
    if (tok.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (tok[0] == '+' || tok[0] == '-') {
        neg = tok[0] == '-';
        i = 1;
    }
    if (i >= tok.size()) return false;
    unsigned long long v = 0;
    for (; i < tok.size(); ++i) {
        const char c = tok[i];
        if (c < '0' || c > '9') return false;
        if (v > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (neg) {
        if (v > static_cast<unsigned long long>(-(lo + 1)) + 1) return false;
        out = v == 0 ? 0 : -static_cast<long long>(v - 1) - 1;
    } else {
        if (v > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(v);
    }
    return true;
}

bool parse_logical(std::string_view tok, bool& out) {
    std::size_t i = 0;
    if (i < tok.size() && tok[i] == '.') ++i;
    if (i >= tok.size()) return false;
    const char c = static_cast<char>(tok[i] | 0x20);
    if (c == 't') { out = true; return true; }
    if (c == 'f') { out = false; return true; }
    return false;
}

void store_text(const Ref& r, std::string_view v) {
    auto& s = *static_cast<std::string*>(r.p);
    if (r.kind == Ref::Kind::FixedText) {
        const std::size_t len = static_cast<std::size_t>(std::max(r.len, 0));
        s.assign(v.substr(0, std::min(v.size(), len)));
        s.resize(len, ' ');
    } else {
        s.assign(v);
    }
}

// Stores one value token into a place; false on a value that does not fit its kind.
bool store_value(const Ref& r, std::string_view tok, bool quoted, const std::string& qtext) {
    switch (r.kind) {
        case Ref::Kind::Text:
        case Ref::Kind::FixedText:
            store_text(r, quoted ? std::string_view(qtext) : tok);
            return true;
        case Ref::Kind::Int: {
            long long v = 0;
            if (quoted || !parse_int(tok, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                return false;
            *static_cast<int*>(r.p) = static_cast<int>(v);
            return true;
        }
        case Ref::Kind::Int64: {
            long long v = 0;
            if (quoted || !parse_int(tok, v, std::numeric_limits<long long>::min(),
                                     std::numeric_limits<long long>::max()))
                return false;
            *static_cast<long long*>(r.p) = v;
            return true;
        }
        case Ref::Kind::Real: {
            float v = 0;
            if (quoted || !parse_real(tok, v)) return false;
            *static_cast<float*>(r.p) = v;
            return true;
        }
        case Ref::Kind::Double: {
            double v = 0;
            if (quoted || !parse_real(tok, v)) return false;
            *static_cast<double*>(r.p) = v;
            return true;
        }
        case Ref::Kind::Logical: {
            bool v = false;
            if (quoted || !parse_logical(tok, v)) return false;
            *static_cast<bool*>(r.p) = v;
            return true;
        }
    }
    return false;
}

int list_read(RecordSource& src, std::span<const Ref> refs) {
    std::string_view rec;
    int st = src.next(rec);
    if (st != IO_OK) return st;
    std::size_t pos = 0;
    std::size_t item = 0;
    // A value directly after a separator comma, or at the start, may be null.
    bool after_comma = true;
    std::string qtext;

    while (item < refs.size()) {
        // Skip blanks; record ends act as blanks.
        while (true) {
            while (pos < rec.size() && is_blank(rec[pos])) ++pos;
            if (pos < rec.size()) break;
            st = src.next(rec);
            if (st != IO_OK) return st;
            pos = 0;
        }
        const char c = rec[pos];
        // The common case first: a plain number for a real place, parsed in one pass.
        if (const Ref& r = refs[item]; r.kind == Ref::Kind::Real || r.kind == Ref::Kind::Double) {
            const char* const b = rec.data() + pos;
            const char* const e = rec.data() + rec.size();
            float f = 0.0f;
            double d = 0.0;
            const char* p = r.kind == Ref::Kind::Real ? parse_real_exact(b, e, f) : parse_real_exact(b, e, d);
            if (p && (p == e || (ends_value(*p) && *p != '*'))) {
                if (r.kind == Ref::Kind::Real) {
                    *static_cast<float*>(r.p) = f;
                } else {
                    *static_cast<double*>(r.p) = d;
                }
                ++item;
                pos = static_cast<std::size_t>(p - rec.data());
                while (pos < rec.size() && is_blank(rec[pos])) ++pos;
                after_comma = false;
                if (pos < rec.size() && is_comma(rec[pos])) {
                    ++pos;
                    after_comma = true;
                }
                continue;
            }
        }
        if (c == '/') return IO_OK;
        if (c == ',' || c == ';') {
            if (after_comma) ++item;  // null value: the place keeps its value
            after_comma = true;
            ++pos;
            continue;
        }
        // A value, possibly with a repeat count.
        std::size_t end = pos;
        bool quoted = false;
        std::size_t repeat = 1;
        std::string_view tok;
        // Repeat count r* (digits then '*').
        {
            std::size_t k = pos;
            while (k < rec.size() && rec[k] >= '0' && rec[k] <= '9') ++k;
            if (k > pos && k < rec.size() && rec[k] == '*') {
                long long r = 0;
                if (!parse_int(rec.substr(pos, k - pos), r, 0, 1 << 30) || r < 1) return IO_ERR;
                repeat = static_cast<std::size_t>(r);
                pos = k + 1;
                // r* followed by a separator is r null values.
                if (pos >= rec.size() || is_blank(rec[pos]) || is_comma(rec[pos]) || rec[pos] == '/') {
                    item += repeat;
                    while (pos < rec.size() && is_blank(rec[pos])) ++pos;
                    after_comma = false;
                    if (pos < rec.size() && is_comma(rec[pos])) {
                        ++pos;  // the separator of the null values
                        after_comma = true;
                    }
                    continue;
                }
            }
        }
        const char q = rec[pos];
        if (q == '\'' || q == '"') {
            // Quoted text; a doubled delimiter stands for one; may continue on the next record.
            quoted = true;
            qtext.clear();
            std::size_t k = pos + 1;
            while (true) {
                if (k >= rec.size()) {
                    st = src.next(rec);
                    if (st != IO_OK) return st == IO_EOF ? IO_EOF : st;
                    k = 0;
                    continue;
                }
                if (rec[k] == q) {
                    if (k + 1 < rec.size() && rec[k + 1] == q) {
                        qtext.push_back(q);
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                qtext.push_back(rec[k]);
                ++k;
            }
            end = k;
        } else {
            end = pos;
            while (end < rec.size() && !is_blank(rec[end]) && !is_comma(rec[end]) && rec[end] != '/') ++end;
            tok = rec.substr(pos, end - pos);
        }
        for (std::size_t r = 0; r < repeat && item < refs.size(); ++r, ++item) {
            if (!store_value(refs[item], tok, quoted, qtext)) return IO_ERR;
        }
        pos = end;
        // The separator after a value: blanks, then at most one comma.
        while (pos < rec.size() && is_blank(rec[pos])) ++pos;
        after_comma = false;
        if (pos < rec.size() && is_comma(rec[pos])) {
            ++pos;
            after_comma = true;
        }
    }
    return IO_OK;
}

void put_le32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xffu));
}

std::uint32_t get_le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Writes.

int write_items(int unit, std::string_view format, const Items& items) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    const detail::FormattedOutput out = detail::format_records(format, items);
    prepare_write(*u);
    for (std::size_t k = 0; k < out.records.size(); ++k) {
        const std::string& r = out.records[k];
        std::fwrite(r.data(), 1, r.size(), u->fp);
        if (out.advance || k + 1 < out.records.size()) std::fputc('\n', u->fp);
    }
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return out.status;
}

int write_line(int unit, std::string_view text) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    prepare_write(*u);
    std::fwrite(text.data(), 1, text.size(), u->fp);
    std::fputc('\n', u->fp);
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int write_text(int unit, std::string_view text) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    prepare_write(*u);
    std::fwrite(text.data(), 1, text.size(), u->fp);
    if (u->fp == stdout) std::fflush(stdout);
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int write_list_items(int unit, const Items& items) { return write_line(unit, list_items_text(items)); }

// ---------------------------------------------------------------------------------------
// Reads.

int read_line(int unit, std::string& line) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->formatted) return IO_ERR;
    std::string_view rec;
    const int st = next_record(*u, rec);
    if (st == IO_OK) line.assign(rec);
    return st;
}

int read_list(int unit, const Refs& refs) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->formatted) return IO_ERR;
    RecordSource src;
    src.unit = u;
    return list_read(src, refs.refs());
}

int read_list_text(std::string_view text, const Refs& refs) {
    RecordSource src;
    src.text = text;
    return list_read(src, refs.refs());
}

int read_format(int unit, std::string_view format, const Refs& refs) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->formatted) return IO_ERR;
    return detail::read_format_records(
        [u](std::string& rec) {
            std::string_view v;
            const int st = next_record(*u, v);
            if (st == IO_OK) rec.assign(v);
            return st;
        },
        format, refs);
}

// ---------------------------------------------------------------------------------------
// Units and files.

int open(int unit, const OpenSpec& how) {
    if (unit == 5 || unit == 6 || unit == 0) return IO_OPEN_FAIL;
    close(unit);
    auto u = std::make_unique<Unit>();
    u->formatted = how.form == FileForm::Formatted;
    FILE* fp = nullptr;
    if (how.status == FileStatus::Scratch) {
        fp = std::tmpfile();
        u->scratch = true;
    } else {
        if (how.file.empty()) return IO_OPEN_FAIL;
        struct stat st {};
        const bool exists = ::stat(how.file.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) return IO_OPEN_FAIL;
        const char* path = how.file.c_str();
        switch (how.status) {
            case FileStatus::Old:
                if (!exists) return IO_OPEN_FAIL;
                fp = std::fopen(path, how.action == FileAction::Read ? "rb" : "r+b");
                if (!fp && how.action == FileAction::ReadWrite) fp = std::fopen(path, "rb");
                break;
            case FileStatus::New: {
                if (exists) return IO_OPEN_FAIL;
                const int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL, 0666);
                if (fd >= 0) fp = fdopen(fd, "w+b");
                break;
            }
            case FileStatus::Replace:
                fp = std::fopen(path, "w+b");
                break;
            case FileStatus::Unknown:
                if (exists) {
                    fp = std::fopen(path, how.action == FileAction::Read ? "rb" : "r+b");
                    if (!fp && how.action == FileAction::ReadWrite) fp = std::fopen(path, "rb");
                } else {
                    fp = std::fopen(path, "w+b");
                }
                break;
            case FileStatus::Scratch:
                break;
        }
        u->name = how.file;
    }
    if (!fp) return IO_OPEN_FAIL;
    std::setvbuf(fp, nullptr, _IOFBF, 1 << 16);
    // One thread uses the units: the stream's own lock would only cost time on every line.
    __fsetlocking(fp, FSETLOCKING_BYCALLER);
    if (how.position == FilePosition::Append) std::fseek(fp, 0, SEEK_END);
    if (struct stat st {}; u->formatted && fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode)) u->bulk = true;
    u->fp = fp;
    units().slot(unit) = std::move(u);
    return IO_OK;
}

int close(int unit, bool remove) {
    auto& s = units().slot(unit);
    if (!s) return IO_OK;
    if (!s->owned) {
        std::fflush(s->fp);
        return IO_OK;  // the console stays connected
    }
    const bool failed = std::fclose(s->fp) != 0;
    if (remove && !s->scratch && !s->name.empty()) std::remove(s->name.c_str());
    s.reset();
    return failed ? IO_ERR : IO_OK;
}

bool is_open(int unit) {
    Unit* u = units().find(unit);
    return u && u->fp;
}

bool file_exists(std::string_view name) {
    if (name.empty()) return false;
    struct stat st {};
    return ::stat(std::string(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

UnitInfo inquire(int unit) {
    UnitInfo info;
    Unit* u = units().find(unit);
    if (!u || !u->fp) return info;
    info.open = true;
    info.name = u->name;
    info.form = u->formatted ? FileForm::Formatted : FileForm::Unformatted;
    return info;
}

int rewind(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->owned) return IO_OK;
    u->rpos = u->rend = 0;
    std::fflush(u->fp);
    std::rewind(u->fp);
    u->past_end = false;
    u->last = LastOp::None;
    return IO_OK;
}

int backspace(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->owned) return IO_ERR;
    settle(*u);
    std::fflush(u->fp);
    u->last = LastOp::None;
    if (u->past_end) {
        // After an end-of-file condition the file stands behind its last record.
        u->past_end = false;
        std::fseek(u->fp, 0, SEEK_END);
        return IO_OK;
    }
    const off_t pos = ftello(u->fp);
    if (pos <= 0) return IO_OK;
    const int fd = fileno(u->fp);
    if (!u->formatted) {
        unsigned char m[4];
        if (pos < 8 || pread(fd, m, 4, pos - 4) != 4) return IO_ERR;
        const off_t len = static_cast<off_t>(get_le32(m));
        const off_t start = pos - 8 - len;
        if (start < 0) return IO_ERR;
        fseeko(u->fp, start, SEEK_SET);
        return IO_OK;
    }
    // The previous record starts after the newline before the one that ends it.
    off_t p = pos;
    char c = 0;
    if (pread(fd, &c, 1, p - 1) == 1 && c == '\n') --p;
    char chunk[4096];
    off_t start = 0;
    bool found = false;
    while (p > 0 && !found) {
        const off_t n = std::min<off_t>(p, sizeof chunk);
        if (pread(fd, chunk, static_cast<std::size_t>(n), p - n) != n) return IO_ERR;
        for (off_t k = n - 1; k >= 0; --k) {
            if (chunk[k] == '\n') {
                start = p - n + k + 1;
                found = true;
                break;
            }
        }
        p -= n;
    }
    fseeko(u->fp, found ? start : 0, SEEK_SET);
    return IO_OK;
}

int endfile(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    settle(*u);
    std::fflush(u->fp);
    const off_t pos = ftello(u->fp);
    if (u->owned && pos >= 0 && ftruncate(fileno(u->fp), pos) != 0) return IO_ERR;
    return IO_OK;
}

int flush(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    return std::fflush(u->fp) == 0 ? IO_OK : IO_ERR;
}

void flush_all() {
    auto& t = units();
    for (auto& u : t.low)
        if (u && u->fp) std::fflush(u->fp);
    for (auto& [k, u] : t.high)
        if (u && u->fp) std::fflush(u->fp);
}

void close_range(int lo, int hi) {
    // Only connected units can be open: walk the table, not the whole number range.
    auto& t = units();
    std::vector<int> open_units;
    for (int k = 0; k < static_cast<int>(t.low.size()); ++k)
        if (t.low[static_cast<std::size_t>(k)] && t.low[static_cast<std::size_t>(k)]->fp) open_units.push_back(k);
    for (auto& [k, u] : t.high)
        if (u && u->fp) open_units.push_back(k);
    for (int k : open_units) {
        if (k < lo || k > hi || k == 0 || k == 5 || k == 6) continue;
        close(k);
    }
}

// ---------------------------------------------------------------------------------------
// Unformatted records.

int write_unformatted_items(int unit, const Items& items) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (u->formatted) return IO_ERR;
    std::string rec;
    rec.reserve(8 + items.size() * 4);
    put_le32(rec, 0);
    for (const Item& it : items.items()) {
        switch (it.kind) {
            case Item::Kind::Int:
                if (it.bytes == 8) {
                    const long long v = it.i;
                    rec.append(reinterpret_cast<const char*>(&v), 8);
                } else {
                    const auto v = static_cast<std::int32_t>(it.i);
                    rec.append(reinterpret_cast<const char*>(&v), 4);
                }
                break;
            case Item::Kind::Real:
                if (it.bytes == 4) {
                    const auto v = static_cast<float>(it.r);
                    rec.append(reinterpret_cast<const char*>(&v), 4);
                } else {
                    rec.append(reinterpret_cast<const char*>(&it.r), 8);
                }
                break;
            case Item::Kind::Logical: {
                const std::int32_t v = it.i ? 1 : 0;
                rec.append(reinterpret_cast<const char*>(&v), 4);
                break;
            }
            case Item::Kind::Text:
                rec.append(it.s);
                break;
        }
    }
    const std::uint64_t len = rec.size() - 4;
    if (len > 0x7fffffffu) return IO_ERR;
    for (int k = 0; k < 4; ++k) rec[static_cast<std::size_t>(k)] = static_cast<char>((len >> (8 * k)) & 0xffu);
    put_le32(rec, static_cast<std::uint32_t>(len));
    prepare_write(*u);
    std::fwrite(rec.data(), 1, rec.size(), u->fp);
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int read_record(int unit, std::vector<char>& bytes) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (u->formatted) return IO_ERR;
    flush_for_read(*u);
    unsigned char m[4];
    const std::size_t got = std::fread(m, 1, 4, u->fp);
    if (got == 0 && std::feof(u->fp)) {
        std::clearerr(u->fp);
        u->past_end = true;
        return IO_EOF;
    }
    if (got != 4) {
        std::clearerr(u->fp);
        return IO_ERR;  // a cut record marker
    }
    const std::uint32_t len = get_le32(m);
    if (len > 0x7fffffffu) return IO_ERR;
    bytes.resize(len);
    if (len && std::fread(bytes.data(), 1, len, u->fp) != len) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    unsigned char t[4];
    if (std::fread(t, 1, 4, u->fp) != 4 || get_le32(t) != len) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int read_unformatted_refs(int unit, const Refs& refs) {
    static thread_local std::vector<char> rec;
    const int st = read_record(unit, rec);
    if (st != IO_OK) return st;
    std::size_t at = 0;
    auto take = [&](void* dst, std::size_t n) {
        if (at + n > rec.size()) return false;
        std::memcpy(dst, rec.data() + at, n);
        at += n;
        return true;
    };
    for (const Ref& r : refs.refs()) {
        bool ok = true;
        switch (r.kind) {
            case Ref::Kind::Int: {
                std::int32_t v;
                ok = take(&v, 4);
                if (ok) *static_cast<int*>(r.p) = v;
                break;
            }
            case Ref::Kind::Int64:
                ok = take(r.p, 8);
                break;
            case Ref::Kind::Real:
                ok = take(r.p, 4);
                break;
            case Ref::Kind::Double:
                ok = take(r.p, 8);
                break;
            case Ref::Kind::Logical: {
                std::int32_t v;
                ok = take(&v, 4);
                if (ok) *static_cast<bool*>(r.p) = v != 0;
                break;
            }
            case Ref::Kind::Text:
            case Ref::Kind::FixedText: {
                auto& s = *static_cast<std::string*>(r.p);
                const std::size_t n = r.kind == Ref::Kind::FixedText ? static_cast<std::size_t>(std::max(r.len, 0)) : s.size();
                if (at + n > rec.size()) {
                    ok = false;
                } else {
                    s.assign(rec.data() + at, n);
                    at += n;
                }
                break;
            }
        }
        if (!ok) return IO_SHORT_RECORD;
    }
    return IO_OK;
}

// ---------------------------------------------------------------------------------------
// Console redirection.

struct UnitCapture::State {
    int unit;
    std::unique_ptr<Unit> saved;
    char* mem = nullptr;
    std::size_t size = 0;
    FILE* fp = nullptr;
};

namespace {
// Connects `unit` to a stream the caller owns and returns what was connected before.
std::unique_ptr<Unit> redirect(int unit, FILE* fp) {
    auto u = std::make_unique<Unit>();
    u->fp = fp;
    u->owned = false;
    std::unique_ptr<Unit> saved = std::move(units().slot(unit));
    units().slot(unit) = std::move(u);
    return saved;
}
}  // namespace

UnitCapture::UnitCapture(int unit) : st_(new State{unit, nullptr}) {
    flush_all();
    st_->fp = open_memstream(&st_->mem, &st_->size);
    st_->saved = redirect(unit, st_->fp);
}

UnitCapture::~UnitCapture() {
    units().slot(st_->unit) = std::move(st_->saved);
    std::fclose(st_->fp);
    std::free(st_->mem);
    delete st_;
}

std::string UnitCapture::text() {
    std::fflush(st_->fp);
    return std::string(st_->mem ? st_->mem : "", st_->size);
}

void UnitCapture::clear() {
    std::fflush(st_->fp);
    std::fseek(st_->fp, 0, SEEK_SET);
    st_->size = 0;
    if (st_->mem) st_->mem[0] = '\0';
}

struct UnitFeed::State {
    int unit;
    std::string input;
    std::unique_ptr<Unit> saved;
    FILE* fp = nullptr;
};

UnitFeed::UnitFeed(std::string input, int unit) : st_(new State{unit, std::move(input), nullptr}) {
    st_->fp = st_->input.empty() ? std::fopen("/dev/null", "r")
                                 : fmemopen(st_->input.data(), st_->input.size(), "r");
    st_->saved = redirect(unit, st_->fp);
}

UnitFeed::~UnitFeed() {
    units().slot(st_->unit) = std::move(st_->saved);
    if (st_->fp) std::fclose(st_->fp);
    delete st_;
}

}  // namespace zeview::core
