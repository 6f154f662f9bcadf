// script.hpp: scratch copies of input texts, the script preprocessor (included files,
// loops, variables) and the token routines that read a command's arguments.
//
// A script goes through three passes before the executor reads it:
//   CopyWithIncludes          script -> copy without comments, included files inserted
//   ExpandScriptLoops         FOR name IN values DO ... DONE -> one copy of the body per value
//   SubstituteScriptVariables {name} -> value; "name = value" lines define variables
// Every pass reads and writes private scratch files on the units its caller names, and
// may carry a ScriptLineMap along, so that a line the executor reads can be named by its
// place in the user's files.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeview::core {

// ---------------------------------------------------------------------------------------
// Script variables. The table type lives here because the passes work on it; the
// program-wide instance belongs to the application shell (shell::script_variables()).

inline constexpr int MAXSCRIPTVARS = 100;  // entries the table holds
inline constexpr int SCRIPTVARLEN = 80;    // characters of a name or of a value

struct ScriptVariable {
    std::string name;   // significant text, case kept; its size is the name length
    std::string value;  // significant text; empty for a value of length 0
};

struct ScriptVariables {
    int count = 0;  // entries in use, 0 to MAXSCRIPTVARS
    std::array<ScriptVariable, MAXSCRIPTVARS> entry{};
    // The root of the file read, when it was too long to become ROOT: told where a script
    // uses {ROOT}, not on every run of a file named by a long path.
    std::string long_root;
};

// Message lines of the loop and substitution passes: the first holds the error, the
// second stays blank; the caller prints both. Each is at most 256 characters.
using ScriptErrorText = std::array<std::string, 2>;

// Substitutions of {name} in one line before the line is refused: a variable whose
// value refers to itself (directly or through others) would otherwise never end.
inline constexpr int MAXSUBST = 1000;
// Values one loop header may give (a SEQ of millions would flood the scratch files).
inline constexpr int MAXLOOPVALS = 100000;
// Lines the loops of one script may expand to in all: nested loops multiply their counts.
inline constexpr long long MAXLOOPLINES = 1000000;

// ---------------------------------------------------------------------------------------
// Where the lines of a pass's output come from.

struct ScriptLineOrigin {
    int file = 0;  // 0 the script itself, k > 0 the included file files[k - 1]
    int line = 0;  // 1-based line of that file
    bool operator==(const ScriptLineOrigin&) const = default;
};

// One origin per line of a pass's output. The passes fill it from the map of their input:
// the copies of a loop's body point at the body's lines, its value assignments at its FOR
// line.
struct ScriptLineMap {
    std::vector<std::string> files;  // the included files, as opened
    std::vector<ScriptLineOrigin> lines;
    // Of the substitution's output: on each line (1-based) where variables' values put a blank
    // or tab, the stretches of text that values put there and that hold one (first and last
    // positions, 1-based, ascending): the words such a stretch splits may be one name.
    std::map<long long, std::vector<std::pair<int, int>>> value_texts;

    // The origin of line `k` (1-based) of the output; past the map, line k of the script.
    ScriptLineOrigin at(long long k) const;
    // The name of an origin's file, empty for the script itself.
    std::string_view file_name(const ScriptLineOrigin& o) const;
    // The stretch of value_texts on output line k that holds position p; {0, 0} for none.
    std::pair<int, int> value_text_at(long long k, int p) const;
};

// Records of the file on `unit` that begin in the bytes [from, to) (positions of tell()):
// the lines read between two positions. The unit stays where it is; 0 for a unit that is
// no regular file.
long long ScriptLinesBetween(int unit, long long from, long long to);

// ---------------------------------------------------------------------------------------
// Scratch copies.

// Copies the text on `in` (from its current line up to END_OF_FILE in column 1 or its
// end) into scratch unit `a` (whole lines) and `b` (comments removed); a unit of 0 or
// less is not written. `b` is rewound, `a` stays at its end. A copy that cannot be
// opened writes ERR200 and ends the run through STOPRUN.
void CopyToScratch(int in, int a, int b);

// As CopyToScratch, and inserts the file named by a "$INCLUDE: name" line or a module
// line "$WORD: name" (opened on `incunit`, `dir` put before relative names). With
// `append` non-zero the copies are extended instead of made anew. status: 0 success,
// 1 a copy cannot be opened (ERR200 on `msgunit`), 2 an included file failed (ERR212,
// the copy goes on). `map`, when given, gets the origin of each line of `b` (the lines of
// `in` count from 1 at its current line); with `append` the new origins go behind the old.
void CopyWithIncludes(int in, int msgunit, int a, int b, int incunit, std::string_view dir,
                      int append, int& status, ScriptLineMap* map = nullptr);

// Copies `in` to `out` without comments of style 0 ("!"), 1 (numeric lines before "!"),
// 2 ("//" and "/* */"), 3 ("#" lines) or 4 ("!" but "!#" lines pass). status 0 or 1.
void UNCOMMENT(int in, int out, int style, int& status);

// Closes each listed unit that is greater than 0 and open.
void CLOSEUL(std::span<const int> units);

// ---------------------------------------------------------------------------------------
// Script-line tokens. The cursor is (unit, line, n, f, pos): the script unit that
// continuation lines come from (0 or less: none), the current line, its significant
// length (LASTNB), its first significant position (FIRSTNB) and the position of the
// last character consumed. A line is used up when pos >= n; the next item then comes
// from the next line of the unit.

// Next word or quoted text. An empty token is one blank with length 1; the end of the
// text gives that too, with a blank line. A missing closing quote writes a warning.
void NEXTTOK(int unit, std::string& line, int& n, int& f, int& pos, std::string& token,
             int& toklen);
// As NEXTTOK, but blank continuation lines are skipped, "" gives length 0, and the end
// of the text gives status -1 (line and cursor unchanged).
void NEXTTOKS(int unit, std::string& line, int& n, int& f, int& pos, std::string& token,
              int& toklen, int& status);
// Up to |nwant| numbers (nwant > 0: exactly that many, over further lines; nwant < 0:
// from this line only; 0: every number of this line). got: their number, -1 when a
// word is not a number or the text ends early, 0 when no line is left on entry. No
// value is stored past the end of `values`.
void GETNUMS(int unit, std::string& line, std::string& upper, int& n, int& f, int& pos,
             int nwant, int& got, std::span<float> values);
// Quantity word: 0 "ALL", -2 "OFF", k the k-th of `names` (last match wins), -1 other
// (with an error line on the console).
void QNTSPEC(int unit, std::string& line, int& n, int& f, int& pos,
             std::span<const std::string> names, int& result);

// ---------------------------------------------------------------------------------------
// Loops and variables.

// Expands FOR ... DONE loops from `in` into `out` (rewound). mode 0 writes each loop
// value as the line name="value", mode 1 as "!# SET name=value". tmp1 and tmp2 hold the
// values and the body of the loop being read. status 0, or 1 with the message in err.
// `map`, when given, holds the origins of the lines of `in` and gets those of `out`.
void ExpandScriptLoops(int mode, int in, int out, int tmp1, int tmp2, ScriptErrorText& err,
                       int& status, ScriptLineMap* map = nullptr);

// Replaces {name} by the variable's value and takes "name = value" lines as definitions
// (not passed on); `vars` keeps the definitions. Output on `out`, rewound. status 0 or 1.
// `map`, when given, holds the origins of the lines of `in` and gets those of `out`.
void SubstituteScriptVariables(ScriptVariables& vars, int in, int out, ScriptErrorText& err,
                               int& status, ScriptLineMap* map = nullptr);

// True when `line` is an assignment name = value (quotes around either are removed; an
// empty value has size 0). status 1 marks a malformed assignment.
bool ParseScriptAssignment(std::string_view line, std::string& name, std::string& value,
                           int& status);

}  // namespace zeview::core
