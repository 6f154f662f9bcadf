// format.cpp: the edit-descriptor engine. Parses Fortran format texts and turns items into
// records, and records into values, byte for byte as gfortran's run time does.
//
// Rounding: a value is written from the exact decimal expansion of its binary value
// (a kind-4 real from its exact float value), rounded to nearest with ties to even, as
// gfortran does under its default rounding mode: 0.125 F5.2 is " 0.12", 2.5 F3.0 " 2.",
// 3.5 F3.0 " 4.".
//
// gfortran stops with a run-time error when an item does not suit its descriptor. Here
// the write goes on, as if the item had been converted:
//   integer under F/E/EN/ES/D  written as the real of the same value;
//   real under I/B/O/Z          written as INT(value) (truncated); NaN/Infinity give '*'s;
//   logical under I/B/O/Z       1 or 0; under F/E/EN/ES/D as under L;
//   integer or real under L     T when non-zero;
//   any non-text under A        its I0/G0/L1 text, then the A rules;
//   text under any other        the A rules with the descriptor's width.
// On input: a real place under I reads a real number, an integer place under F/E/D/G
// reads a real number and keeps INT of it, a text place under any descriptor takes the
// field as text, a number place under A reads the field as a number, and under L takes
// 1 for true and 0 for false.
// A comma ends a numeric or logical input field early (gfortran does this for files, not
// for internal files; here it holds for both).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/format_internal.hpp"
#include "core/text.hpp"

namespace zeview::core {
namespace {

// ---------------------------------------------------------------------------------------
// Parsed formats.

enum class Op : std::uint8_t {
    Lit, I, B, O, Z, F, E, EN, ES, D, G, L, A,  // Lit and the data descriptors
    X, T, TL, TR, Slash, Colon, SignDefault, SignPlus, SignSuppress, BlankNull, BlankZero,
    Scale, Dollar, Open, Close
};

bool is_data(Op op) { return op >= Op::I && op <= Op::A; }

struct Node {
    Op op = Op::Lit;
    int rep = 1;   // repeat count of a data descriptor, group or slash
    int w = -1;    // width; -1 absent
    int d = -1;    // digits after the point; -1 absent
    int e = -1;    // exponent digits (E, EN, ES, D, G) or minimum digits (I, B, O, Z)
    int arg = 0;   // Lit: offset in `lits`; Scale: k; X/T/TL/TR: n; Open/Close: the partner
    int len = 0;   // Lit: length
};

struct Format {
    std::vector<Node> nodes;  // the list inside the outer parentheses
    std::string lits;
    int revert = 0;           // where reversion restarts: the last top-level group, or 0
    bool has_data = false;
    bool ok = false;
};

constexpr int kMaxNumber = 100000000;  // larger counts and widths make a bad format
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxOutput = std::size_t{1} << 26;  // bytes one statement may write

int upper(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : static_cast<unsigned char>(c); }

class Parser {
public:
    Parser(std::string_view s, Format& f) : s_(s), f_(f) {}

    bool run() {
        if (peek() != '(') return false;
        ++i_;
        if (!list(0)) return false;
        // gfortran ignores whatever follows the closing parenthesis.
        for (const Node& n : f_.nodes)
            if (is_data(n.op)) f_.has_data = true;
        return true;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
    Format& f_;

    int peek() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
        return i_ < s_.size() ? upper(s_[i_]) : -1;
    }
    int take() {
        const int c = peek();
        if (c >= 0) ++i_;
        return c;
    }
    // Unsigned integer with blanks allowed between digits; -1 when none.
    int number() {
        if (!is_digit(peek())) return -1;
        long long v = 0;
        while (is_digit(peek())) {
            v = v * 10 + (s_[i_++] - '0');
            if (v > kMaxNumber) return -2;
        }
        return static_cast<int>(v);
    }
    Node& add(Op op) {
        f_.nodes.push_back(Node{});
        f_.nodes.back().op = op;
        return f_.nodes.back();
    }
    // A data descriptor with its repeat count (-1 absent); null for a zero count.
    Node* data(Op op, int rep) {
        if (rep == 0) return nullptr;
        Node& n = add(op);
        n.rep = rep < 0 ? 1 : rep;
        return &n;
    }
    bool literal(char q) {
        Node& n = add(Op::Lit);
        n.arg = static_cast<int>(f_.lits.size());
        ++i_;  // the opening quote, taken raw
        for (;;) {
            if (i_ >= s_.size()) return false;
            const char c = s_[i_++];
            if (c == q) {
                if (i_ < s_.size() && s_[i_] == q) { f_.lits.push_back(q); ++i_; continue; }
                break;
            }
            f_.lits.push_back(c);
        }
        n.len = static_cast<int>(f_.lits.size()) - n.arg;
        return true;
    }
    // w[.d[Ee]] after a descriptor letter. need_w: the width is required.
    bool width(Node& n, bool need_w, bool need_d, bool allow_e) {
        n.w = number();
        if (n.w == -2) return false;
        if (n.w < 0) return !need_w;
        if (peek() == '.') {
            ++i_;
            n.d = number();
            if (n.d < 0) return false;
        } else if (need_d) {
            return false;
        }
        if (allow_e && n.d >= 0 && peek() == 'E') {
            ++i_;
            n.e = number();
            if (n.e < 0) return false;
        }
        return true;
    }

    bool list(int depth) {
        if (depth > kMaxDepth) return false;
        bool need_item = false;  // after a comma
        for (;;) {
            int c = peek();
            if (c < 0) return false;
            if (c == ')') {
                ++i_;
                return true;
            }
            if (c == ',') {
                if (need_item) return false;  // an empty item
                ++i_;
                need_item = true;
                continue;
            }
            need_item = false;
            // Optional repeat count or scale factor.
            int sign = 0;
            if (c == '+' || c == '-') {
                sign = c == '-' ? -1 : 1;
                ++i_;
                if (!is_digit(peek())) return false;
            }
            const int rep = number();
            if (rep == -2) return false;
            c = peek();
            if (c < 0) return false;
            if (sign != 0 && c != 'P') return false;
            const std::size_t start = i_;
            ++i_;
            switch (c) {
            case '(': {
                if (rep == 0) return false;
                const int open = static_cast<int>(f_.nodes.size());
                add(Op::Open).rep = rep < 0 ? 1 : rep;
                if (depth == 0) f_.revert = open;
                if (!list(depth + 1)) return false;
                const int close = static_cast<int>(f_.nodes.size());
                add(Op::Close).arg = open;
                f_.nodes[open].arg = close;
                break;
            }
            case '\'':
            case '"':
                if (rep >= 0) return false;
                i_ = start;
                if (!literal(s_[i_])) return false;
                break;
            case 'H': {
                if (rep <= 0 || i_ + rep > s_.size()) return false;
                Node& n = add(Op::Lit);
                n.arg = static_cast<int>(f_.lits.size());
                n.len = rep;
                f_.lits.append(s_.substr(i_, rep));
                i_ += rep;
                break;
            }
            case 'P':
                if (rep < 0) return false;
                add(Op::Scale).arg = sign < 0 ? -rep : rep;
                continue;  // a descriptor may follow without a comma
            case 'X':
                if (rep == 0) return false;
                add(Op::X).arg = rep < 0 ? 1 : rep;
                break;
            case '/':
                if (rep == 0) return false;
                add(Op::Slash).rep = rep < 0 ? 1 : rep;
                continue;
            case ':':
                if (rep >= 0) return false;
                add(Op::Colon);
                continue;
            case '$':
            case '\\':
                if (rep >= 0) return false;
                add(Op::Dollar);
                break;
            case 'T': {
                if (rep >= 0) return false;
                Op op = Op::T;
                if (peek() == 'L') { op = Op::TL; ++i_; }
                else if (peek() == 'R') { op = Op::TR; ++i_; }
                const int n = number();
                if (n <= 0) return false;
                add(op).arg = n;
                break;
            }
            case 'S':
                if (rep >= 0) return false;
                if (peek() == 'P') { ++i_; add(Op::SignPlus); }
                else if (peek() == 'S') { ++i_; add(Op::SignSuppress); }
                else add(Op::SignDefault);
                break;
            case 'B':
                if (peek() == 'N' || peek() == 'Z') {
                    if (rep >= 0) return false;
                    add(take() == 'N' ? Op::BlankNull : Op::BlankZero);
                    break;
                }
                [[fallthrough]];
            case 'I':
            case 'O':
            case 'Z': {
                Node* n = data(c == 'I' ? Op::I : c == 'B' ? Op::B : c == 'O' ? Op::O : Op::Z, rep);
                if (!n || !width(*n, true, false, false)) return false;
                n->e = n->d;  // the minimum digits m
                n->d = -1;
                break;
            }
            case 'F':
            case 'D':
            case 'E':
            case 'G': {
                Op op = c == 'F' ? Op::F : c == 'D' ? Op::D : c == 'G' ? Op::G : Op::E;
                if (c == 'E' && peek() == 'N') { op = Op::EN; ++i_; }
                else if (c == 'E' && peek() == 'S') { op = Op::ES; ++i_; }
                Node* n = data(op, rep);
                // G0 stands alone; every other form needs w.d.
                if (!n || !width(*n, true, op != Op::G, op != Op::F && op != Op::D)) return false;
                if (op == Op::G && n->d < 0 && n->w != 0) return false;
                break;
            }
            case 'L':
            case 'A': {
                Node* n = data(c == 'L' ? Op::L : Op::A, rep);
                if (!n) return false;
                n->w = number();
                // Lw needs its width; A stands alone or takes a positive one.
                if (c == 'L' ? n->w < 0 : n->w == -2 || n->w == 0) return false;
                break;
            }
            default:
                return false;
            }
        }
    }
};

struct SvHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Parsed formats by their text: the writers format the same few texts millions of times.
std::shared_ptr<const Format> parsed(std::string_view text) {
    thread_local std::unordered_map<std::string, std::shared_ptr<const Format>, SvHash, std::equal_to<>> cache;
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    auto f = std::make_shared<Format>();
    Parser p(text, *f);
    f->ok = p.run();
    if (cache.size() >= 512) cache.clear();
    cache.emplace(std::string(text), f);
    return f;
}

// ---------------------------------------------------------------------------------------
// Decimal digits.

// Scratch characters for std::to_chars; grows to the largest request and stays.
char* scratch(std::size_t n) {
    thread_local std::vector<char> buf(512);
    if (buf.size() < n) buf.resize(n);
    return buf.data();
}

// |x| (finite, non-zero) rounded to n >= 1 significant digits: the n digits go to `dig`,
// the result is the exponent x of 0.d1d2...dn * 10**x.
int sig_digits(double ax, int n, std::string& dig) {
    char* b = scratch(static_cast<std::size_t>(n) + 16);
    char* end = std::to_chars(b, b + n + 16, ax, std::chars_format::scientific, n - 1).ptr;
    dig.clear();
    const char* p = b;
    dig.push_back(*p++);
    if (*p == '.') {
        ++p;
        while (*p != 'e') dig.push_back(*p++);
    }
    ++p;  // 'e'
    const bool neg = *p == '-';
    ++p;
    int x = 0;
    while (p < end) x = x * 10 + (*p++ - '0');
    return (neg ? -x : x) + 1;
}

// |x| rounded to p >= 0 digits after the point: integer digits (without leading zeros)
// and exactly p fraction digits.
void fixed_digits(double ax, int p, std::string& ip, std::string& fp) {
    const std::size_t cap = static_cast<std::size_t>(p) + 330;
    char* b = scratch(cap);
    char* end = std::to_chars(b, b + cap, ax, std::chars_format::fixed, p).ptr;
    const char* dot = std::find(static_cast<const char*>(b), static_cast<const char*>(end), '.');
    const char* q = b;
    while (q < dot && *q == '0') ++q;
    ip.assign(q, dot);
    if (dot < end) fp.assign(dot + 1, static_cast<const char*>(end));
    else fp.clear();
}

void stars(std::string& o, int w) { o.assign(static_cast<std::size_t>(std::max(w, 1)), '*'); }

void pad_left(std::string& o, int w) {
    if (w > 0 && static_cast<int>(o.size()) < w) o.insert(0, static_cast<std::size_t>(w) - o.size(), ' ');
}

// NaN and Infinity in a field of width w (0: as short as it takes).
void special(std::string& o, double x, int w, bool plus) {
    o.clear();
    if (std::isnan(x)) {
        if (w > 0 && w < 3) return stars(o, w);
        o = "NaN";
    } else {
        const bool neg = std::signbit(x);
        const char* sg = neg ? "-" : plus ? "+" : "";
        const int ns = (neg || plus) ? 1 : 0;
        if (w >= 8 + ns) o = std::string(sg) + "Infinity";
        else if (w == 0 || w >= 3 + ns) o = std::string(sg) + "Inf";
        else return stars(o, w);
    }
    pad_left(o, w);
}

// The sign, an optional "0", the point and the fraction: the common end of F and E fields.
// `ip` empty means a zero integer part; its "0" is written when `zero` says so.
void assemble(std::string& o, bool neg, bool plus, std::string_view ip, bool zero, std::string_view fp) {
    o.clear();
    if (neg) o.push_back('-');
    else if (plus) o.push_back('+');
    if (ip.empty()) {
        if (zero) o.push_back('0');
    } else {
        o.append(ip);
    }
    o.push_back('.');
    o.append(fp);
}

struct Digits {  // scratch strings reused by every field
    std::string a, b;
};
Digits& digits() {
    thread_local Digits d;
    return d;
}

// The F part once integer and fraction digits are known. w == 0: as short as it takes,
// the optional zero written when no digit would remain, or (G0) when the whole stays
// within `zero_room` characters.
void lay_f(std::string& o, bool neg, bool plus, std::string_view ip, std::string_view fp, int w,
           int zero_room) {
    const int len = (neg || plus ? 1 : 0) + static_cast<int>(ip.size()) + 1 + static_cast<int>(fp.size());
    bool zero = false;
    if (ip.empty()) {
        if (fp.empty()) zero = true;
        else if (w == 0) zero = len + 1 <= zero_room;
        else zero = len + 1 <= w;
    }
    if (w > 0 && len + (zero ? 1 : 0) > w) return stars(o, w);
    assemble(o, neg, plus, ip, zero, fp);
    pad_left(o, w);
}

// Fw.d with scale factor k.
void put_f(std::string& o, double x, int w, int d, int k, bool plus, int zero_room = 0) {
    if (!std::isfinite(x)) return special(o, x, w, plus);
    const bool neg = std::signbit(x);
    double ax = std::fabs(x);
    Digits& dg = digits();
    std::string& ip = dg.a;
    std::string& fp = dg.b;
    if (d + k >= 0) {
        fixed_digits(ax, d + k, ip, fp);
        if (k > 0) {  // the point moves right by k
            ip.append(fp, 0, static_cast<std::size_t>(k));
            fp.erase(0, static_cast<std::size_t>(k));
            const std::size_t nz = ip.find_first_not_of('0');
            ip.erase(0, nz == std::string::npos ? ip.size() : nz);
        } else if (k < 0) {  // the point moves left by -k
            const std::size_t m = static_cast<std::size_t>(-k);
            if (ip.size() < m) ip.insert(0, m - ip.size(), '0');
            fp.insert(0, ip, ip.size() - m, m);
            ip.erase(ip.size() - m);
            const std::size_t nz = ip.find_first_not_of('0');
            ip.erase(0, nz == std::string::npos ? ip.size() : nz);
        }
    } else {  // rounding left of the point: scale first (an odd corner, not exact)
        fixed_digits(ax * std::pow(10.0, k), d, ip, fp);
    }
    lay_f(o, neg, plus, ip, fp, w, zero_room);
}

enum class EStyle : std::uint8_t { E, D, ES, EN, List };

// Characters within which a field of width 0 (G0, E0.d) keeps its optional zero.
int zero_room(int bytes) { return bytes == 4 ? 16 : 25; }

// The exponent part: letter, sign, digits. e < 0: two digits, or three without the
// letter; e == 0: as many as it takes (none for a zero exponent). False when it does
// not fit.
bool exponent(std::string& o, int ex, int e, char letter) {
    const int ax = ex < 0 ? -ex : ex;
    char num[16];
    char* end = std::to_chars(num, num + 16, ax).ptr;
    int nd = static_cast<int>(end - num);
    int want;
    if (e < 0) {
        if (ax > 999) return false;
        want = ax > 99 ? 3 : 2;
        if (ax <= 99) o.push_back(letter);
    } else if (e == 0) {
        if (ax == 0) return true;  // gfortran writes no exponent at all then
        want = nd;
        o.push_back(letter);
    } else {
        if (nd > e) return false;
        want = e;
        o.push_back(letter);
    }
    o.push_back(ex < 0 ? '-' : '+');
    o.append(static_cast<std::size_t>(want - nd), '0');
    o.append(num, end);
    return true;
}

// The d (1 to 9) significant digits of ax (> 0) into b as "D.DDD" and the exponent x of
// 0.DDDD * 10**x, by one scaling in double precision where that decides the rounding: the
// scaling's error (below 1e-7 of a unit in the last digit) keeps clear of a tie and of the
// ends of the digits' range, else false (and the exact conversion decides).
bool quick_digits(double ax, int d, char* b, int& ex) {
    static constexpr std::array<double, 23> kTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (d < 1 || d > 9 || !(ax >= 1e-13 && ax < 1e13)) return false;
    int e2 = 0;
    std::frexp(ax, &e2);
    int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));  // at most one too small
    const double lo = kTen[static_cast<std::size_t>(d - 1)], hi = kTen[static_cast<std::size_t>(d)];
    double scaled = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        const int sh = d - 1 - e10;  // |sh| <= 22: every power used is exact
        scaled = sh >= 0 ? ax * kTen[static_cast<std::size_t>(sh)] : ax / kTen[static_cast<std::size_t>(-sh)];
        if (scaled < hi) break;
        ++e10;
    }
    if (!(scaled >= lo && scaled < hi) || scaled < lo + 1e-6 || scaled > hi - 1e-6) return false;
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    auto digits = static_cast<std::uint32_t>(whole) + (frac > 0.5 ? 1U : 0U);
    if (static_cast<double>(digits) >= hi) {  // 9.99996 to 10.0000
        digits /= 10;
        ++e10;
    }
    for (int i = d; i >= 1; --i) {
        b[i == 1 ? 0 : i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    b[1] = '.';
    ex = e10 + 1;
    return true;
}

// Ew.d of a finite value with no scale factor and the usual exponent, the field of most
// records: the characters of the general path below, laid out in one pass.
void put_e_plain(std::string& o, double x, int w, int d, bool plus) {
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    char b[64];
    int ex = 0;
    if (ax != 0.0 && !quick_digits(ax, d, b, ex)) {
        const char* end = std::to_chars(b, b + sizeof b, ax, std::chars_format::scientific, d - 1).ptr;
        const char* p = std::find(static_cast<const char*>(b), end, 'e') + 1;
        const bool eneg = *p++ == '-';
        while (p < end) ex = ex * 10 + (*p++ - '0');
        ex = (eneg ? -ex : ex) + 1;
    }
    const int aex = ex < 0 ? -ex : ex;
    if (aex > 999) return stars(o, w);
    const int len = (neg || plus ? 1 : 0) + 1 + d + 4;
    if (len > w) return stars(o, w);
    const bool with_zero = len + 1 <= w;
    o.assign(static_cast<std::size_t>(w), ' ');
    char* q = o.data() + (w - len - (with_zero ? 1 : 0));
    if (neg) *q++ = '-';
    else if (plus) *q++ = '+';
    if (with_zero) *q++ = '0';
    *q++ = '.';
    if (ax == 0.0) {
        q = std::fill_n(q, d, '0');
    } else {
        *q++ = b[0];
        q = std::copy_n(b + 2, d - 1, q);
    }
    if (aex <= 99) *q++ = 'E';
    *q++ = ex < 0 ? '-' : '+';
    if (aex > 99) *q++ = static_cast<char>('0' + aex / 100);
    *q++ = static_cast<char>('0' + aex / 10 % 10);
    *q = static_cast<char>('0' + aex % 10);
}

// Ew.d[Ee], Dw.d, ESw.d[Ee], ENw.d[Ee] with scale factor k (E and D only); List is the
// E form of list-directed output and G0: one digit before the point, d after.
void put_e(std::string& o, double x, int w, int d, int e, int k, EStyle st, bool plus, int bytes = 8) {
    if (!std::isfinite(x)) return special(o, x, w, plus);
    if (st == EStyle::E && k == 0 && e < 0 && w > 0 && d >= 1 && d <= 40) return put_e_plain(o, x, w, d, plus);
    if (w == 0 && e < 0) e = 0;  // E0.d: the exponent as short as it can be
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    const bool zero = ax == 0.0;
    Digits& dg = digits();
    std::string& dig = dg.a;
    std::string_view ip, fp;
    int ex = 0;
    if (st == EStyle::E || st == EStyle::D) {
        if (k <= -d || k > d + 1) return stars(o, w);
        const int n = k <= 0 ? d + k : d + 1;
        int xx = 0;
        if (zero) dig.assign(static_cast<std::size_t>(n), '0');
        else xx = sig_digits(ax, n, dig);
        if (k <= 0) {
            dig.insert(0, static_cast<std::size_t>(-k), '0');
            fp = dig;
        } else {
            ip = std::string_view(dig).substr(0, static_cast<std::size_t>(k));
            fp = std::string_view(dig).substr(static_cast<std::size_t>(k));
        }
        ex = zero ? 0 : xx - k;
    } else if (st == EStyle::ES || st == EStyle::List) {
        int xx = 1;
        if (zero) dig.assign(static_cast<std::size_t>(d) + 1, '0');
        else xx = sig_digits(ax, d + 1, dig);
        ip = std::string_view(dig).substr(0, 1);
        fp = std::string_view(dig).substr(1);
        ex = xx - 1;
    } else {
        // EN: exponent a multiple of three, 1 <= mantissa < 1000. As gfortran: the digit
        // count comes from the exponent of the value (of a kind-4 value: of its shortest
        // decimal form, so float(1e15) counts as 1e15); when the digits then round to a
        // smaller exponent, they are cut or padded with zeros to the field, not rounded.
        // (gfortran differs on a few floats nearest a power of ten, e.g. 1e-17 in EN15.6.)
        int m = 1, g = 0;
        if (zero) {
            dig.assign(static_cast<std::size_t>(d) + 1, '0');
        } else {
            int s1 = 0;
            if (bytes == 4) {
                char b[32];
                char* end = std::to_chars(b, b + sizeof b, static_cast<float>(ax), std::chars_format::scientific).ptr;
                const char* ep = std::find(static_cast<const char*>(b), static_cast<const char*>(end), 'e') + 1;
                std::from_chars(ep + (*ep == '+' ? 1 : 0), end, s1);
            } else {
                s1 = sig_digits(ax, 21, dig) - 1;
            }
            const auto floor_mod3 = [](int v) { return ((v % 3) + 3) % 3; };
            const int s2 = sig_digits(ax, d + floor_mod3(s1) + 1, dig) - 1;
            m = floor_mod3(s2) + 1;
            dig.resize(static_cast<std::size_t>(d + m), '0');
            g = s2 - m + 1;
        }
        ip = std::string_view(dig).substr(0, static_cast<std::size_t>(m));
        fp = std::string_view(dig).substr(static_cast<std::size_t>(m));
        ex = g;
    }
    std::string& tail = dg.b;
    tail.clear();
    if (!exponent(tail, ex, e, st == EStyle::D ? 'D' : 'E')) return stars(o, w);
    const int len = (neg || plus ? 1 : 0) + static_cast<int>(ip.size()) + 1 + static_cast<int>(fp.size()) +
                    static_cast<int>(tail.size());
    // With w == 0 gfortran keeps the zero while the field stays within the list-directed
    // width of the kind.
    const bool with_zero = ip.empty() && len + 1 <= (w > 0 ? w : zero_room(bytes));
    if (w > 0 && len + (with_zero ? 1 : 0) > w) return stars(o, w);
    assemble(o, neg, plus, ip, with_zero, fp);
    o.append(tail);
    pad_left(o, w);
}

// 10**d as gfortran's run time computes it in the value's own precision.
template <class T>
T power_of_ten(int d) {
    T r = 1;
    for (int i = 0; i < (d >= 0 ? d : -d); ++i) r *= 10;
    return d >= 0 ? r : static_cast<T>(1.0 / r);
}

// The F or E choice of Gw.d for |x| = m > 0, made as gfortran makes it: by comparing m
// with 0.1, 10**d - 0.5 and the powers of ten between, all computed in the precision of
// the value (so a kind-4 value just under a power of ten may take the wider F form).
// Returns the number of decimals of the F form, or -1 for the E form.
template <class T>
int g_decimals(T m, int d) {
    const T exp_d = power_of_ten<T>(d);
    const T r = 0.5;
    const T r_sc = T(1) - r / exp_d;
    volatile T temp = static_cast<T>(0.1 * r_sc);
    if (m < temp || r >= static_cast<T>(exp_d - m) || d == 0) return -1;
    int mid = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
    while (low <= high) {
        mid = (low + high) / 2;
        temp = static_cast<T>(power_of_ten<T>(mid - 1) * r_sc);
        if (m < temp) {
            ubound = mid;
            if (ubound == lbound + 1) break;
            high = mid - 1;
        } else if (m > temp) {
            lbound = mid;
            if (ubound == lbound + 1) {
                ++mid;
                break;
            }
            low = mid + 1;
        } else {
            ++mid;
            break;
        }
    }
    return d + 1 - mid;
}

// Gw.d[Ee] of a real; w == 0 is G0 (d < 0) or G0.d. `list`: list-directed layout, the E
// form with one digit before the point.
void put_g(std::string& o, double x, int w, int d, int e, int k, bool plus, int bytes, bool list) {
    const bool g0 = w == 0;
    const bool bare_g0 = g0 && d < 0;  // G0 without d: the digits of the kind
    if (g0) {  // G0 and G0.d: exponents as short as they can be
        if (d < 0) d = bytes == 4 ? 9 : 17;
        if (e < 0) e = 0;
    }
    if (!std::isfinite(x)) return special(o, x, w, plus);
    int n = g0 ? 0 : (e > 0 ? e + 2 : 4);  // trailing blanks of the F form
    if (!g0 && n >= w) n = w - 1;
    const double ax = std::fabs(x);
    int decimals;
    if (ax == 0.0) decimals = std::max(d - 1, 0);
    else if (bytes == 4) decimals = g_decimals<float>(static_cast<float>(ax), d);
    else decimals = g_decimals<double>(ax, d);
    if (decimals < 0) {
        if (list) return put_e(o, x, w, d - 1, e, 1, EStyle::List, plus, bytes);
        // G0 shows the kind's digits in all: with a positive scale factor one goes
        // before the point.
        if (bare_g0 && k > 0) return put_e(o, x, w, d - 1, e, k, EStyle::E, plus, bytes);
        return put_e(o, x, w, d, e, k, EStyle::E, plus, bytes);
    }
    put_f(o, x, g0 ? 0 : w - n, decimals, 0, plus, g0 ? zero_room(bytes) : 0);
    if (o[0] == '*') return stars(o, w);
    o.append(static_cast<std::size_t>(n), ' ');
}

char digit_char(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

// Iw.m of a signed value; B, O, Z (base 2, 8, 16) of the bits of a `bytes`-byte integer.
void put_int(std::string& o, long long v, int w, int m, bool plus, int base, int bytes) {
    char buf[72];
    char* end;
    bool neg = false;
    if (base == 10) {
        neg = v < 0;
        const unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        end = std::to_chars(buf, buf + sizeof buf, mag).ptr;
    } else {
        unsigned long long u = static_cast<unsigned long long>(v);
        if (bytes == 4) u &= 0xFFFFFFFFULL;
        char* p = buf + sizeof buf;
        do {
            *--p = digit_char(static_cast<unsigned>(u % static_cast<unsigned>(base)));
            u /= static_cast<unsigned>(base);
        } while (u != 0);
        const std::size_t n = static_cast<std::size_t>(buf + sizeof buf - p);
        std::memmove(buf, p, n);
        end = buf + n;
    }
    int nd = static_cast<int>(end - buf);
    if (m == 0 && v == 0) nd = 0;  // Iw.0 of zero: no digits at all
    const int zeros = m > nd ? m - nd : 0;
    const bool sign = base == 10 && (neg || plus);
    const int len = (sign ? 1 : 0) + zeros + nd;
    if (w > 0 && len > w) return stars(o, w);
    o.clear();
    if (w > len) o.append(static_cast<std::size_t>(w - len), ' ');
    if (sign) o.push_back(neg ? '-' : '+');
    o.append(static_cast<std::size_t>(zeros), '0');
    o.append(buf, static_cast<std::size_t>(nd));
}

void put_l(std::string& o, bool b, int w) {
    o.assign(static_cast<std::size_t>(std::max(w - 1, 0)), ' ');
    o.push_back(b ? 'T' : 'F');
}

void put_a(std::string& o, std::string_view s, int w) {
    o.clear();
    if (w <= 0) {
        o.assign(s);
    } else if (static_cast<std::size_t>(w) > s.size()) {
        o.assign(static_cast<std::size_t>(w) - s.size(), ' ');
        o.append(s);
    } else {
        o.assign(s.substr(0, static_cast<std::size_t>(w)));
    }
}

long long real_to_int(double r) {
    if (r >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

// The text an item shows when it meets A.
std::string item_text(const Item& it) {
    std::string o;
    switch (it.kind) {
    case Item::Kind::Int: put_int(o, it.i, 0, -1, false, 10, it.bytes); break;
    case Item::Kind::Real: put_g(o, it.r, 0, -1, -1, 0, false, it.bytes, false); break;
    case Item::Kind::Logical: put_l(o, it.i != 0, 1); break;
    case Item::Kind::Text: o.assign(it.s); break;
    }
    return o;
}

struct Modes {
    bool plus = false;
    int scale = 0;
    bool blank_zero = false;
};

// One data item under one data descriptor.
void put_item(std::string& o, const Node& n, const Item& it, const Modes& md) {
    using K = Item::Kind;
    if (it.kind == K::Text && n.op != Op::A && n.op != Op::G) return put_a(o, it.s, n.w);
    switch (n.op) {
    case Op::I:
    case Op::B:
    case Op::O:
    case Op::Z: {
        const int base = n.op == Op::I ? 10 : n.op == Op::B ? 2 : n.op == Op::O ? 8 : 16;
        if (it.kind == K::Real) {
            if (!std::isfinite(it.r)) return stars(o, n.w);
            return put_int(o, real_to_int(it.r), n.w, n.e, md.plus, base, it.bytes);
        }
        return put_int(o, it.i, n.w, n.e, md.plus, base, it.kind == K::Int ? it.bytes : 4);
    }
    case Op::F:
    case Op::E:
    case Op::EN:
    case Op::ES:
    case Op::D: {
        if (it.kind == K::Logical) return put_l(o, it.i != 0, n.w);
        const double x = it.kind == K::Int ? static_cast<double>(it.i) : it.r;
        if (n.op == Op::F) return put_f(o, x, n.w, n.d, md.scale, md.plus);
        const EStyle st = n.op == Op::E ? EStyle::E : n.op == Op::D ? EStyle::D : n.op == Op::ES ? EStyle::ES : EStyle::EN;
        return put_e(o, x, n.w, n.d, n.e, md.scale, st, md.plus, it.kind == K::Real ? it.bytes : 8);
    }
    case Op::G:
        switch (it.kind) {
        case K::Int: return put_int(o, it.i, n.w, -1, md.plus, 10, it.bytes);
        case K::Logical: return put_l(o, it.i != 0, n.w == 0 ? 1 : n.w);
        case K::Text: return put_a(o, it.s, n.w == 0 ? -1 : n.w);
        case K::Real: return put_g(o, it.r, n.w, n.d, n.e, md.scale, md.plus, it.bytes, false);
        }
        return;
    case Op::L:
        if (it.kind == K::Real) return put_l(o, it.r != 0.0, n.w);
        return put_l(o, it.i != 0, n.w);
    case Op::A:
        if (it.kind == K::Text) return put_a(o, it.s, n.w);
        return put_a(o, item_text(it), n.w);
    default:
        return;
    }
}

// A number that its field did not keep: asterisks in its place, or NaN or Infinity
// (under any descriptor). A text never is one, nor a logical.
bool lost(const Item& it, std::string_view field) {
    if (it.kind == Item::Kind::Real && !std::isfinite(it.r)) return true;
    if (it.kind != Item::Kind::Int && it.kind != Item::Kind::Real) return false;
    return !field.empty() && field[0] == '*' && field.find_first_not_of('*') == std::string_view::npos;
}

// A data descriptor as a format writes it, with the scale factor in force: "(f9.3)",
// "(1pe11.4)", "(i5.3)", "(e12.4e3)".
std::string descriptor_text(const Node& n, const Modes& md) {
    static constexpr std::array<const char*, 13> names{"", "i", "b", "o", "z", "f", "e", "en", "es", "d", "g", "l", "a"};
    const bool real = n.op == Op::F || n.op == Op::E || n.op == Op::D || n.op == Op::G;
    std::string t("(");
    if (real && md.scale != 0) t.append(std::to_string(md.scale)).push_back('p');
    t.append(names[static_cast<std::size_t>(n.op)]);
    if (n.w >= 0) t.append(std::to_string(n.w));
    const bool integer = n.op == Op::I || n.op == Op::B || n.op == Op::O || n.op == Op::Z;
    if (integer && n.e >= 0) t.append(".").append(std::to_string(n.e));
    if (!integer && n.d >= 0) t.append(".").append(std::to_string(n.d));
    if (!integer && n.e >= 0) t.append("e").append(std::to_string(n.e));
    t.push_back(')');
    return t;
}

// The position in the record being written or read: X, TR, TL and T only move it.
class Cursor {
public:
    void skip(long long n) { pos_ = static_cast<std::size_t>(std::max(0LL, static_cast<long long>(pos_) + n)); }
    void tab(int col) { pos_ = static_cast<std::size_t>(col - 1); }

protected:
    std::size_t pos_ = 0;
};

// Walks a format for a statement of `count` data items: groups and their repeat counts,
// reversion to `f.revert` with a new record while items remain, and the mode descriptors.
// `io` is the writing or the reading side: it moves in the record, starts records and
// transfers the item with index k under a data descriptor; a status other than IO_OK from
// any of them ends the statement with that status.
template <class Io>
int walk(const Format& f, std::size_t count, Io& io) {
    Modes md;
    std::size_t next = 0;
    struct Frame { int open; int left; };
    std::array<Frame, kMaxDepth + 2> stack{};
    int sp = 0;
    const int nn = static_cast<int>(f.nodes.size());
    int pc = 0;
    std::size_t at_revert = count + 1;  // items transferred when reversion last began
    for (;;) {
        if (const int st = io.status(); st != IO_OK) return st;
        if (pc >= nn) {  // the final parenthesis
            if (next >= count) return IO_OK;
            // Items left and nothing to transfer them with, in the whole format or in the
            // part that reversion repeats: another pass would only add empty records.
            if (!f.has_data || next == at_revert) return IO_ERR;
            at_revert = next;
            if (const int st = io.next_record(); st != IO_OK) return st;
            pc = f.revert;
            sp = 0;
            continue;
        }
        const Node& n = f.nodes[pc];
        switch (n.op) {
        case Op::Open:
            stack[sp++] = Frame{pc, n.rep};
            ++pc;
            continue;
        case Op::Close: {
            Frame& fr = stack[sp - 1];
            if (--fr.left > 0) {
                pc = fr.open + 1;
            } else {
                --sp;
                ++pc;
            }
            continue;
        }
        case Op::Lit:
            io.literal(std::string_view(f.lits).substr(static_cast<std::size_t>(n.arg),
                                                       static_cast<std::size_t>(n.len)));
            break;
        case Op::X:
        case Op::TR: io.skip(n.arg); break;
        case Op::TL: io.skip(-static_cast<long long>(n.arg)); break;
        case Op::T: io.tab(n.arg); break;
        case Op::Slash:
            for (int r = 0; r < n.rep; ++r)
                if (const int st = io.next_record(); st != IO_OK) return st;
            break;
        case Op::Colon:
            if (next >= count) return IO_OK;
            break;
        case Op::SignDefault:
        case Op::SignSuppress: md.plus = false; break;
        case Op::SignPlus: md.plus = true; break;
        case Op::BlankNull: md.blank_zero = false; break;
        case Op::BlankZero: md.blank_zero = true; break;
        case Op::Scale: md.scale = n.arg; break;
        case Op::Dollar: io.no_advance(); break;
        default:  // a data descriptor
            for (int r = 0; r < n.rep; ++r) {
                if (next >= count) return IO_OK;
                if (const int st = io.item(n, next++, md); st != IO_OK) return st;
            }
            break;
        }
        ++pc;
    }
}

// A text of the user's data as the system's view of a record holds it: every character but
// a blank masked, so that no text of the user's makes an error message.
std::string_view masked(std::string_view s) {
    thread_local std::string m;
    m.assign(s);
    for (char& c : m)
        if (c != ' ') c = '\x01';
    return m;
}

// The writing side of `walk`: characters land at the position; X and T only move it, so
// blanks appear only where something is written further right (as gfortran does).
class Out : public Cursor {
public:
    Out(detail::FormattedOutput& r, std::span<const Item> items)
        : r_(r), items_(items), cur_(record_scratch()), field_(field_scratch()), system_(system_scratch()) {
        cur_.clear();
        system_.clear();
    }
    // A very long record's room is not kept for the next statement.
    ~Out() {
        if (cur_.capacity() > kKeptRoom) std::string().swap(cur_);
    }
    int status() const { return total_ > kMaxOutput ? IO_ERR : IO_OK; }
    void literal(std::string_view s) { put(s, true); }
    void no_advance() { r_.advance = false; }
    int item(const Node& n, std::size_t k, const Modes& md) {
        const Item& it = items_[k];
        put_item(field_, n, it, md);
        if (r_.lost_record < 0 && lost(it, field_)) {
            r_.lost_record = static_cast<int>(used_);
            r_.lost_item = it;
            r_.lost_field = descriptor_text(n, md);
        }
        put(field_, it.system);
        return status();
    }
    int next_record() {
        total_ += 1;
        if (r_.watch_errors) {
            if (is_error_message(system_)) ++r_.error_records;
            system_.clear();
        }
        // A record already in `r_` keeps its room: the writers' output is reused call after call.
        if (used_ < r_.records.size()) r_.records[used_].assign(cur_);
        else r_.records.push_back(cur_);
        ++used_;
        cur_.clear();
        pos_ = 0;
        return IO_OK;
    }
    std::size_t records() const { return used_; }

private:
    // `system`: the text is the program's own (a literal, a catalogued error message); the
    // system's view of the record has every other character but a blank masked.
    void put(std::string_view s, bool system) {
        total_ += s.size();
        if (r_.watch_errors) place(system_, system ? s : masked(s));
        place(cur_, s);
        pos_ += s.size();
    }
    void place(std::string& rec, std::string_view s) const {
        if (pos_ == rec.size()) {
            rec.append(s);
        } else {
            if (pos_ > rec.size()) rec.resize(pos_, ' ');
            const std::size_t over = std::min(s.size(), rec.size() - pos_);
            rec.replace(pos_, over, s.substr(0, over));
            rec.append(s.substr(over));
        }
    }

    static constexpr std::size_t kRecordRoom = 160;
    static constexpr std::size_t kKeptRoom = 1 << 16;
    detail::FormattedOutput& r_;
    std::span<const Item> items_;
    std::string& cur_;
    std::string& field_;
    std::string& system_;  // the record as the system wrote it (watch_errors)
    std::size_t used_ = 0;  // records of `r_` written by this statement
    // One field's characters, reused by every statement (written and taken at once).
    static std::string& field_scratch() {
        thread_local std::string f(64, ' ');
        return f;
    }
    static std::string& system_scratch() {
        thread_local std::string r;
        return r;
    }
    // The record being built, with room for a usual record (grown field by field, a new
    // string would reallocate).
    static std::string& record_scratch() {
        thread_local std::string r = [] {
            std::string s;
            s.reserve(kRecordRoom);
            return s;
        }();
        return r;
    }
    std::size_t total_ = 0;
};

// Into `res`, whose records' room is reused.
void run_output(const Format& f, std::span<const Item> items, detail::FormattedOutput& res) {
    res.advance = true;
    res.error_records = 0;
    res.lost_record = -1;
    Out out(res, items);
    res.status = walk(f, items.size(), out);
    out.next_record();  // the statement's last record
    res.records.resize(out.records());
}

// ---------------------------------------------------------------------------------------
// List-directed output.

void put_list_item(std::string& o, const Item& it) {
    switch (it.kind) {
    case Item::Kind::Int: put_int(o, it.i, it.bytes == 8 ? 20 : 11, -1, false, 10, it.bytes); break;
    case Item::Kind::Real:
        if (it.bytes == 4) put_g(o, it.r, 16, 9, 2, 1, false, 4, true);
        else put_g(o, it.r, 25, 17, 3, 1, false, 8, true);
        break;
    case Item::Kind::Logical: o.assign(it.i != 0 ? "T" : "F"); break;
    case Item::Kind::Text: o.assign(it.s); break;
    }
}

// ---------------------------------------------------------------------------------------
// Input.

// A numeric field with blanks handled: BN drops them; BZ makes those after the first
// non-blank zeros (blanks past the end of the record are not there to become zeros).
std::string_view squeeze(std::string_view f, bool blank_zero, std::string& buf) {
    if (f.find(' ') == std::string_view::npos && f.find('\t') == std::string_view::npos) return f;
    buf.clear();
    bool seen = false;
    for (char c : f) {
        if (c == ' ' || c == '\t') {
            if (blank_zero && seen) buf.push_back('0');
        } else {
            seen = true;
            buf.push_back(c);
        }
    }
    return buf;
}

bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool exponent_letter(char c) {
    const int u = upper(c);
    return u == 'E' || u == 'D' || u == 'Q';
}

// The exponent of a real's text from f[i] on: a letter E, D or Q and a signed number, or a
// sign and a number; false when the text is bad.
bool real_exponent(std::string_view f, std::size_t i, const detail::RealForm& how, long long& ex) {
    char c = f[i];
    if (exponent_letter(c)) {
        ++i;
        if (i == f.size()) return false;
        c = f[i];
    }
    if (c != '+' && c != '-' && !is_digit(c)) return false;
    bool eneg = false;
    if (c == '+' || c == '-') {
        eneg = c == '-';
        ++i;
    }
    // gfortran: "1.5e+" and "84+" are bad, unless a blank follows the sign in the field
    // ("84+ " is 84).
    if (i == f.size() && !how.blank_after_sign) return false;
    ex = 0;
    for (; i < f.size(); ++i) {
        if (!is_digit(f[i])) return false;
        ex = ex * 10 + (f[i] - '0');
        // gfortran's limit on the exponent of a field; a list value's exponent only has to
        // stay far beyond the range of any kind.
        if (ex > 9999) {
            if (how.field) return false;
            ex = std::min(ex, 1000000000LL);
        }
    }
    if (eneg) ex = -ex;
    return true;
}

// A real's text read as `how` says; `out` is left alone when the text is bad.
template <class T>
bool real_value(std::string_view f, const detail::RealForm& how, T& out) {
    if (f.empty()) {
        if (!how.field) return false;
        out = 0;
        return true;
    }
    // A list value: the common plain number first. (Not a field: that one limits the
    // exponent even of a zero, "0e10000".)
    if (!how.field) {
        T v{};
        if (detail::parse_real_exact(f.data(), f.data() + f.size(), v) == f.data() + f.size()) {
            out = v;
            return true;
        }
    }
    std::size_t i = 0;
    bool neg = false;
    if (f[0] == '+' || f[0] == '-') {
        neg = f[0] == '-';
        ++i;
    }
    const std::string_view rest = f.substr(i);
    // gfortran takes a field with an exponent and no mantissa ("E5", "++5") as zero.
    if (!rest.empty() && !is_digit(rest[0]) && rest[0] != '.' && rest[0] != '+' && rest[0] != '-' &&
        !exponent_letter(rest[0])) {
        if (iequal(rest, "INF") || iequal(rest, "INFINITY")) {
            out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
            return true;
        }
        if (iequal(rest.substr(0, 3), "NAN") && (rest.size() == 3 || (rest[3] == '(' && rest.back() == ')'))) {
            out = std::numeric_limits<T>::quiet_NaN();
            return true;
        }
        return false;
    }
    // The mantissa as 0.<digits> * 10**pt, leading zeros dropped.
    char* buf = scratch(f.size() + 40);
    std::size_t nb = 0;
    buf[nb++] = '0';
    buf[nb++] = '.';
    long long pt = 0;      // digits before the point, leading zeros included
    long long total = 0;   // all mantissa digits
    bool point = false;
    for (; i < f.size(); ++i) {
        const char c = f[i];
        if (is_digit(c)) {
            ++total;
            if (!point) ++pt;
            if (nb == 2 && c == '0') --pt;  // a leading zero
            else buf[nb++] = c;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (total == 0 && !how.field) return false;  // a list value has a digit
    long long ex = 0;
    const bool has_exp = i < f.size();
    if (has_exp && !real_exponent(f, i, how, ex)) return false;
    if (nb == 2) {  // no digit, or only zeros
        out = neg && (total > 0 || has_exp) ? -T(0) : T(0);
        return true;
    }
    if (!point) pt -= how.d;  // without a point the last d digits are decimals
    if (!has_exp) pt -= how.k;
    const long long e10 = pt + ex;
    buf[nb++] = 'e';
    char* end = std::to_chars(buf + nb, buf + nb + 24, e10).ptr;
    T v{};
    const auto r = std::from_chars(buf, end, v);
    if (r.ec == std::errc::result_out_of_range) {
        v = e10 > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = neg ? -v : v;
    return true;
}

int store_int(const Ref& r, long long v) {
    switch (r.kind) {
    case Ref::Kind::Int:
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return IO_ERR;
        *static_cast<int*>(r.p) = static_cast<int>(v);
        return IO_OK;
    case Ref::Kind::Int64: *static_cast<long long*>(r.p) = v; return IO_OK;
    case Ref::Kind::Real: *static_cast<float*>(r.p) = static_cast<float>(v); return IO_OK;
    case Ref::Kind::Double: *static_cast<double*>(r.p) = static_cast<double>(v); return IO_OK;
    case Ref::Kind::Logical: *static_cast<bool*>(r.p) = v != 0; return IO_OK;
    default: return IO_ERR;
    }
}

// A numeric field into a place of any numeric kind.
int read_number(const Ref& r, std::string_view raw, bool integer_field, int d, const Modes& md) {
    std::string buf;
    detail::RealForm how;
    how.field = true;
    if (!integer_field) {
        how.d = d;
        how.k = md.scale;
    }
    const std::size_t last = raw.find_last_not_of(" \t");
    how.blank_after_sign =
        last != std::string_view::npos && last + 1 < raw.size() && (raw[last] == '+' || raw[last] == '-');
    return detail::store_number(r, squeeze(raw, md.blank_zero, buf), integer_field, how);
}

// The reading side of `walk`: fields are taken from the record at the position; past its
// end there are none (blank padding).
class In : public Cursor {
public:
    In(const std::function<int(std::string&)>& next, std::span<const Ref> refs) : next_(next), refs_(refs) {}
    static int status() { return IO_OK; }
    void literal(std::string_view s) { skip(static_cast<long long>(s.size())); }  // passed over by its width
    static void no_advance() {}
    int item(const Node& n, std::size_t k, const Modes& md);
    int next_record() {
        pos_ = 0;
        return next_(rec_);
    }
    // The next w characters. A comma ends a numeric field early and is passed over.
    std::string_view field(int w, bool comma_ends) {
        const std::size_t start = std::min(pos_, rec_.size());
        std::size_t avail = std::min(static_cast<std::size_t>(w), rec_.size() - start);
        std::string_view f(rec_.data() + start, avail);
        if (comma_ends) {
            if (const std::size_t c = f.find(','); c != std::string_view::npos) {
                pos_ = start + c + 1;
                return f.substr(0, c);
            }
        }
        pos_ += static_cast<std::size_t>(w);
        return f;
    }
    std::string_view rest() {
        const std::size_t start = std::min(pos_, rec_.size());
        pos_ = std::max(pos_, rec_.size());
        return std::string_view(rec_).substr(start);
    }
    // Up to the next comma or the end of the record (a zero width).
    std::string_view word() {
        const std::size_t start = std::min(pos_, rec_.size());
        std::string_view f = std::string_view(rec_).substr(start);
        const std::size_t c = f.find(',');
        if (c == std::string_view::npos) {
            pos_ = rec_.size();
            return f;
        }
        pos_ = start + c + 1;
        return f.substr(0, c);
    }

private:
    const std::function<int(std::string&)>& next_;
    std::span<const Ref> refs_;
    std::string rec_;
};

int read_item(In& in, const Node& n, const Ref& r, const Modes& md) {
    const bool text_place = r.kind == Ref::Kind::Text || r.kind == Ref::Kind::FixedText;
    if (n.op == Op::A || text_place) {
        std::string_view s;
        if (n.w < 0) {
            s = r.kind == Ref::Kind::FixedText ? in.field(r.len, false) : in.rest();
        } else {
            s = in.field(n.w, false);
            // More characters than the place holds: its rightmost ones (a short record
            // gives only the characters it has).
            if (r.kind == Ref::Kind::FixedText && s.size() > static_cast<std::size_t>(std::max(r.len, 0)))
                s = s.substr(s.size() - static_cast<std::size_t>(std::max(r.len, 0)));
        }
        if (text_place) {
            detail::store_text(r, s);
            return IO_OK;
        }
        if (r.kind == Ref::Kind::Logical) return detail::store_logical(r, s);
        const bool int_place = r.kind == Ref::Kind::Int || r.kind == Ref::Kind::Int64;
        return read_number(r, s, int_place, 0, md);
    }
    const std::string_view f = n.w == 0 ? in.word() : in.field(n.w, true);
    if (n.op == Op::L || r.kind == Ref::Kind::Logical) return detail::store_logical(r, f);
    const bool integer_field = n.op == Op::I || n.op == Op::B || n.op == Op::O || n.op == Op::Z ||
                               (n.op == Op::G && (r.kind == Ref::Kind::Int || r.kind == Ref::Kind::Int64));
    if (integer_field && n.op != Op::I && n.op != Op::G) {
        std::string buf;
        const std::string_view g = squeeze(f, md.blank_zero, buf);
        const unsigned base = n.op == Op::B ? 2 : n.op == Op::O ? 8 : 16;
        unsigned long long u = 0;
        for (char c : g) {
            const int up = upper(c);
            const unsigned dv = is_digit(up) ? static_cast<unsigned>(up - '0')
                                : (up >= 'A' && up <= 'F') ? static_cast<unsigned>(up - 'A' + 10) : 99U;
            if (dv >= base) return IO_ERR;
            if (u > (~0ULL - dv) / base) return IO_ERR;
            u = u * base + dv;
        }
        long long v = static_cast<long long>(u);
        if (r.kind == Ref::Kind::Int) {
            if (u > 0xFFFFFFFFULL) return IO_ERR;
            v = static_cast<int>(static_cast<std::uint32_t>(u));
        }
        return store_int(r, v);
    }
    return read_number(r, f, integer_field, n.d < 0 ? 0 : n.d, md);
}

int In::item(const Node& n, std::size_t k, const Modes& md) { return read_item(*this, n, refs_[k], md); }

int run_input(const Format& f, const std::function<int(std::string&)>& next_record, std::span<const Ref> refs) {
    In in(next_record, refs);
    if (const int st = in.next_record(); st != IO_OK) return st;
    return walk(f, refs.size(), in);
}

}  // namespace

// ---------------------------------------------------------------------------------------

namespace detail {

bool parse_int(std::string_view s, long long& v, long long lo, long long hi) {
    std::size_t i = 0;
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        i = 1;
    }
    if (i >= s.size()) return false;
    unsigned long long u = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return false;
        if (u > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return false;
        u = u * 10 + static_cast<unsigned>(s[i] - '0');
    }
    if (neg) {
        if (u > static_cast<unsigned long long>(-(lo + 1)) + 1) return false;
        v = u == 0 ? 0 : -static_cast<long long>(u - 1) - 1;
    } else {
        if (u > static_cast<unsigned long long>(hi)) return false;
        v = static_cast<long long>(u);
    }
    return true;
}

bool parse_real(std::string_view s, float& out, const RealForm& how) { return real_value(s, how, out); }
bool parse_real(std::string_view s, double& out, const RealForm& how) { return real_value(s, how, out); }

bool parse_logical(std::string_view s, bool& b) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '.') ++i;
    if (i >= s.size()) return false;
    const int c = upper(s[i]);
    if (c == 'T') b = true;
    else if (c == 'F') b = false;
    else return false;
    return true;
}

void store_text(const Ref& r, std::string_view s) {
    auto& dst = *static_cast<std::string*>(r.p);
    if (r.kind == Ref::Kind::FixedText) {
        const std::size_t len = static_cast<std::size_t>(std::max(r.len, 0));
        dst.assign(s.substr(0, len));
        dst.resize(len, ' ');
    } else {
        dst.assign(s);
    }
}

int store_number(const Ref& r, std::string_view s, bool integer, const RealForm& how) {
    switch (r.kind) {
    case Ref::Kind::Real: return parse_real(s, *static_cast<float*>(r.p), how) ? IO_OK : IO_ERR;
    case Ref::Kind::Double: return parse_real(s, *static_cast<double*>(r.p), how) ? IO_OK : IO_ERR;
    default: break;
    }
    long long v = 0;
    if (integer) {
        if (!(s.empty() && how.field) && !parse_int(s, v)) return IO_ERR;  // a blank field is zero
    } else {
        double x = 0;
        if (!parse_real(s, x, how)) return IO_ERR;
        if (!std::isfinite(x) || std::fabs(x) >= 9.2233720368547758e18) return IO_ERR;
        v = static_cast<long long>(x);
    }
    return store_int(r, v);
}

int store_logical(const Ref& r, std::string_view s) {
    bool b = false;
    if (!parse_logical(s, b)) return IO_ERR;
    return store_int(r, b ? 1 : 0);
}

FormattedOutput format_records(std::string_view format, const Items& items) {
    FormattedOutput out;
    format_records_into(format, items, out);
    return out;
}

void format_records_into(std::string_view format, const Items& items, FormattedOutput& out) {
    const std::shared_ptr<const Format> f = parsed(format);
    if (!f->ok) {
        out.records.clear();
        out.advance = true;
        out.status = IO_BAD_FORMAT;
        out.error_records = 0;
        return;
    }
    run_output(*f, items.items(), out);
}

int read_format_records(const std::function<int(std::string&)>& next_record, std::string_view format,
                        const Refs& refs) {
    const std::shared_ptr<const Format> f = parsed(format);
    if (!f->ok) return IO_BAD_FORMAT;
    return run_input(*f, next_record, refs.refs());
}

}  // namespace detail

// What a message shows of a value its field lost: its (1pe11.4) or (i0) digits, or its
// letters.
FieldOverflow detail::lost_list_value(const Item& it) {
    FieldOverflow o;
    o.field = "(*)";
    if (it.kind == Item::Kind::Real && !std::isfinite(it.r)) {
        o.finite = false;
        o.value = std::isnan(it.r) ? "NaN" : std::signbit(it.r) ? "-Infinity" : "Infinity";
    } else if (it.kind == Item::Kind::Real) {
        put_e(o.value, it.r, 11, 4, -1, 1, EStyle::E, false);
    } else {
        put_int(o.value, it.i, 0, -1, false, 10, it.bytes);
    }
    o.value.erase(0, std::min(o.value.find_first_not_of(' '), o.value.size()));
    return o;
}

FieldOverflow detail::lost_value(const FormattedOutput& out) {
    FieldOverflow o = lost_list_value(out.lost_item);
    o.field = out.lost_field;
    return o;
}

std::optional<FieldOverflow> field_overflow(std::string_view format, const Items& items) {
    const detail::FormattedOutput out = detail::format_records(format, items);
    if (out.lost_record < 0) return std::nullopt;
    return detail::lost_value(out);
}

std::string format_items(std::string_view format, const Items& items) {
    detail::FormattedOutput out = detail::format_records(format, items);
    if (out.status == IO_BAD_FORMAT) return "**BAD FORMAT** " + std::string(format);
    if (out.lost_record >= 0) detail::note_lost_in_text(out, static_cast<std::size_t>(out.lost_record));
    if (out.records.size() == 1) return std::move(out.records[0]);
    std::size_t total = 0;
    for (const std::string& r : out.records) total += r.size() + 1;
    std::string text;
    text.reserve(total);
    for (std::size_t i = 0; i < out.records.size(); ++i) {
        if (i > 0) text.push_back('\n');
        text.append(out.records[i]);
    }
    return text;
}

std::string list_items_text(const Items& items) {
    std::string text;
    detail::list_record(items, text, nullptr);
    return text;
}

void detail::list_record(const Items& items, std::string& text, std::string* system) {
    text.clear();
    if (system) system->clear();
    if (items.size() == 0) return;  // gfortran writes an empty record
    text.push_back(' ');
    if (system) system->push_back(' ');
    std::string field;
    bool prev_text = false;
    bool first = true;
    for (const Item& it : items.items()) {
        const bool is_text = it.kind == Item::Kind::Text;
        // gfortran separates items by one blank, except a text that follows a text.
        const bool gap = !first && !(is_text && prev_text);
        put_list_item(field, it);
        if (gap) text.push_back(' ');
        text.append(field);
        if (system) {
            if (gap) system->push_back(' ');
            system->append(it.system ? std::string_view(field) : masked(field));
        }
        prev_text = is_text;
        first = false;
    }
}

int read_format_text(std::string_view text, std::string_view format, const Refs& refs) {
    bool given = false;
    const std::function<int(std::string&)> next = [&](std::string& rec) {
        if (given) return IO_EOF;
        given = true;
        rec.assign(text);
        return IO_OK;
    };
    return detail::read_format_records(next, format, refs);
}

}  // namespace zeview::core
