// text.hpp: text utilities, number reading, label texts, word scanning and small text routines.
//
// Texts are std::string/std::string_view whose size is the Fortran declared length;
// positions count from 1. A routine that fills a text of a declared length takes that
// length as an argument or from the size of the string passed in, as documented.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zeview::core {

// --- characters -------------------------------------------------------------------------
inline bool is_digit(int c) { return c >= '0' && c <= '9'; }
inline bool is_sign(int c) { return c == '+' || c == '-'; }
inline bool is_blank_or_tab(int c) { return c == ' ' || c == '\t'; }

// --- significant length, first position, case, words, integers -----------------------
// Position of the last character that is not a blank, tab or carriage return; >= 1.
int LASTNB(std::string_view text);
// TEXT(1:LASTNB(TEXT)): the text up to its last significant character, never shorter than
// one character (one blank for an empty text), as a fixed-length text is.
inline std::string_view significant(std::string_view s) {
    if (s.empty()) return " ";
    return s.substr(0, static_cast<std::size_t>(LASTNB(s)));
}
// Position of the first character that is not a blank or tab; 1 for a blank text.
int FIRSTNB(std::string_view text);
// ASCII lower-case letters to upper case, in place.
void UPPERC(std::string& text);
// Last position of the leading word (before the first blank or tab); >= 1.
int WORDEND(std::string_view text);
// Next integer at or after `pos`: status 0 with value and the position after it,
// status 1 when none is left (pos 0) or it cannot be converted (pos after it).
void NEXTINT(std::string_view text, int& value, int& pos, int& status);

// --- number readers ---------------------------------------------------------------------
// First number at or after `start` (0 counts as 1). next: -1 none/conversion error,
// 0 the number ended the text, else the position after it. A number text of more than
// 99 characters, or a value past the range of the result type, is no number; a value
// below it reads as zero.
inline constexpr int kMaxNumberField = 99;  // the longest number text read
float STRTOR(std::string_view string, int start, int& next);
double STRTOD(std::string_view string, int start, int& next);
void STRTOR1(std::string_view string, int pos, float& value, int& next);
// The first word of `string` that reads as a number single precision cannot hold: a number
// text the readers refuse (past the range, or too long), else the word nan, inf or infinity
// (signed or not, any case). Empty when there is none. Tells an answer with a number that
// no value can take from one that holds no number.
std::string_view unholdable_number(std::string_view string);
// Why a text unholdable_number gave cannot be held: the word nan or inf, a number past the
// range of single precision (within double's), past double's, or longer than the 99
// characters a number text may have.
enum class UnholdableReason { NotFinite, PastSingle, PastDouble, TooLong };
UnholdableReason unholdable_reason(std::string_view bad);
// Up to nmax reals / integers (rounded half away from zero, clamped to the int range)
// from `start`; never more than the span holds.
void STRTORN(std::string_view string, int start, int nmax, int& count, std::span<float> values);
void STRTOIN(std::string_view string, int start, int nmax, int& count, std::span<int> ivalues);
// The same over an array of single characters (its size is N).
float STRTORA(std::span<const char> str, int start, int& next);
void STRTORA1(std::span<const char> str, int start, float& value, int& next);
void STRTORAN(std::span<const char> str, int start, int nmax, int& count, std::span<float> values);
void STRTOIAN(std::span<const char> str, int start, int nmax, int& count, std::span<int> ivalues);
void STRTORAC(std::span<const char> str, int start, int& count);

// --- label writers ----------------------------------------------------------------------
// The labels fill TEXT from its first character, blank-padded to its size (at least 8).
// 8-character label of `value` (fixed or exponent form by magnitude).
void RTOLAB(float value, std::string& text, float thresh);
// Compact label (5 to 8 characters); sets value to 0 when |value| <= thresh.
void RTOLAB6(float& value, std::string& text, float thresh, int& len);
// Integer label without leading blanks, and its length.
void ITOLAB(int ivalue, std::string& text, int& len);
// PREFIX, MAIN and SUFFIX fitted into a result of declared length `result_len` (the
// result is blank-padded or cut to it).
void FITLABEL(std::string_view prefix, std::string_view main, std::string_view suffix,
              std::string& result, int result_len);

// --- scanners ---------------------------------------------------------------------------
int NEXTNB(std::string_view str, int p);
int WORDENDP(std::string_view str, int p);
int NEXTWE(std::string_view str, int p);
int LASTIDX(std::string_view str, std::string_view sub);  // 0 also for an empty SUB
bool KEYVAL(std::string_view line, int& kb, int& ke, int& vb, int& ve);

// --- small text and unit routines ---------------------------------------------------------
// TEXT without trailing blanks, tabs and carriage returns as one record on `unit`.
void WRLINE(std::string_view text, int unit);
// Squeezes runs of blanks to one (mode 1 also left-justifies); the size stays.
void SQZBLK(std::string& text, int mode);
// TEXT (its size is the declared length) = the characters of the counted code array;
// a count past TEXT or IC is cut.
void IC2STR(std::span<const int> ic, std::string& text);
// IC = count, then the codes of TEXT without trailing blanks/tabs/CRs. IC must hold
// n + 1 values; a shorter IC is left unchanged with a message on unit 6.
void STR2IC(std::string_view text, std::span<int> ic);
// Closes every open unit lo..hi.
void CLOSEUR(int lo, int hi);

}  // namespace zeview::core
