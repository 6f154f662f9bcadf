// console.hpp: the console dialogue (prompts with defaults, QUIT and BLANK answers, menus,
// ranges and value lists). IN and OUT are unit numbers (5 and 6 from every caller).
#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace zeview::core {

inline constexpr int MAXVAL = 64;  // values VINPUT can gather

inline constexpr int WHOLE_ANSWER = std::numeric_limits<int>::max();
// One text answer, read whole. A caller that reads only the first letters of a short
// answer (yes/no, F/U) passes their count as `answer_len`, and the rest is not kept.
void TINPUT(int in, int out, std::string_view prompt, std::string& answer,
            std::string_view deflt, int& quit, int answer_len = WHOLE_ANSWER);
// A file name (or, with `tail` > 0, a root with extensions of up to `tail` characters)
// asked for as TINPUT asks, and asked again while it is longer than `limit` characters,
// after the refusal of name_fits or root_fits (files.hpp) naming it as `what`: the name the
// user gives is the file's whole name, never a cut one.
void name_input(int in, int out, std::string_view prompt, std::string& answer, std::string_view deflt, int& quit,
                int limit, int tail = 0, std::string_view what = {});
// With `keep_held`, an answer without a number (RETURN) leaves `value` as the caller holds
// it: `deflt` is then only what is shown, and a default rounded for the prompt is never
// read back in its place.
void RINPUT(int in, int out, std::string_view prompt, float& value, std::string_view deflt, int& quit,
            bool keep_held = false);
void IINPUT(int in, int out, std::string_view prompt, int& value, std::string_view deflt, int& quit);
void DINPUT(int in, int out, std::string_view prompt, double& value, std::string_view deflt, int& quit);
void VINPUT(int in, int out, std::string_view prompt, int n, std::span<float> values,
            std::string_view deflt, int& quit);
void VREADN(std::string_view prompt, int n, std::span<float> values, int& quit);
// Menu of the enabled options; `text_len` is the declared length of the option texts.
void SELOPT(std::string_view title, int n, std::span<const bool> enabled,
            std::span<const std::string> texts, int text_len, std::string_view footer,
            std::string_view deflt, int& choice, int& quit);
void RANGEIN(int& ibeg, int& inc, int& iend, int lo, int hi, int opt, int& quit);
// Open-ended lists ended by 0. They hold at most min(NMAX, size of the array, 200) entries;
// further values are dropped with " ERROR - too many values, rest discarded". VSELECT
// offers "0" as its default when the current selection would not fit in 200 characters.
void VLISTR(int nmax, int& n, std::span<float> values);
void VLISTI(int nmax, int lo, int hi, int& n, std::span<int> values);
void VSELECT(int nmax, int& n, std::span<int> list);
void BANNER(std::string_view text);  // a title over 55 characters is cut to 55

}  // namespace zeview::core
