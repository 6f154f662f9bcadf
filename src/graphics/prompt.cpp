// prompt.cpp: typed prompts in the plot window: the prompt lines, paged when they do not fit,
// the input line and the default text below it in red, and the key editor that hands the
// typed line to the application.
#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

constexpr int kLineStep = 17;  // pixels between baselines
constexpr int kMaxLines = 100;
// Cap on the characters read from a prompt or default text and the fixed size of the typed buffer;
// append refuses a key once the buffer holds this many.
constexpr int kTextLength = 256;
constexpr float kStrokeScale = 0.12599748F;  // 15 / 119.05: 15-pixel stroke characters

// The first code is taken as the count of characters, clamped so it never exceeds kTextLength or
// the codes that follow it; an empty span counts as zero, and trailing blanks are cut at the
// position LASTNB gives.
std::string trimmed(std::span<const int> codes) {
    const int n = codes.empty() ? 0 : std::clamp(codes[0], 0, std::min<int>(kTextLength, static_cast<int>(codes.size()) - 1));
    const std::string text = glgksCodesToText(codes, n);
    if (text.empty()) return text;
    return text.substr(0, static_cast<std::size_t>(core::LASTNB(text)));
}

// One text at a pixel position in the prompt font; a tab restarts the text further right.
void write_at(float x, float y, std::string_view text, BitmapFont font, float scale, float tab) {
    // Each tab ends the current piece and moves the pen `tab` further right from where the
    // previous piece started, not from its end; empty pieces (consecutive tabs) are skipped but
    // still advance. For "A\tB" at x 10 with tab 45, A is drawn at 10 and B at 55.
    Backend& b = backend();
    const bool bitmap = window_state().bitmap_font;
    std::size_t start = 0;
    float at = x;
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find('\t', start), text.size());
        const std::string_view piece = text.substr(start, stop - start);
        if (!piece.empty()) {
            if (bitmap) b.bitmap_text(at, y, font, piece);
            else b.stroke_text(at, y, 0.0F, 0.0F, 0.0F, scale, piece);
        }
        if (stop == text.size()) break;
        at += tab;
        start = stop + 1;
    }
}

// Every prompt line starts 10 pixels from the left edge; the tab stop is wider for stroke
// characters than for the bitmap font.
void write_line(int y, std::string_view text) {
    const bool bitmap = window_state().bitmap_font;
    write_at(10.0F, static_cast<float>(y), text, BitmapFont::Fixed9x15, kStrokeScale, bitmap ? 45.0F : 60.0F);
}

// The buffer is blanked past the typed length before it goes to the hook, so the text handed on
// has no leftovers from deleted characters; mode -1 stops the mode 0, 4 and 1 branches of the key
// handler from acting again.
void complete(GksPromptState& p) {
    std::fill(p.typed.begin() + p.typed_length, p.typed.end(), ' ');
    p.mode = -1;
    gksScreenInputHook(p.typed_length, glgksTextToCodes(p.typed));
}

// Returns false, leaving the buffer unchanged, when it is full.
bool append(GksPromptState& p, int key) {
    if (p.typed_length >= kTextLength) return false;
    p.typed[static_cast<std::size_t>(p.typed_length++)] = static_cast<char>(key);
    return true;
}

}  // namespace

// Only the prompt, default text and typed buffer are reset here; the prompt lines and their paging
// state are kept until glgksPromptLine is called with first 0.
void glgksPromptInit(int mode, std::span<const int> prompt, std::span<const int> default_text) {
    GksPromptState& p = prompt_state();
    p.mode = mode;
    p.prompt = trimmed(prompt);
    p.default_text = trimmed(default_text);
    p.typed.assign(kTextLength, ' ');
    p.typed_length = 0;
    p.escaped = false;
}

// A `first` of 0 starts a new set of lines and clears the paging state; any other value appends to
// the set already held.
void glgksPromptLine(std::span<const int> text, int first) {
    GksPromptState& p = prompt_state();
    if (first == 0) {
        p.lines.clear();
        p.first = p.last = p.direction = 0;
        p.page_pending = false;
    }
    // Lines beyond kMaxLines are dropped after the error message.
    if (static_cast<int>(p.lines.size()) >= kMaxLines) {
        core::write(6, msg::ERR_PROMPT_LINES);
        return;
    }
    p.lines.push_back(trimmed(text));
}

void glgksPromptInitEntry(int mode, std::string_view prompt, std::string_view default_text) {
    glgksPromptInit(mode, glgksTextToCodes(prompt), glgksTextToCodes(default_text));
}

void glgksPromptLineEntry(std::string_view text, int first) { glgksPromptLine(glgksTextToCodes(text), first); }

void glgksPromptDisplay() {
    GksPromptState& p = prompt_state();
    const GksWindowState& ws = window_state();
    Backend& b = backend();
    int wkid = 0, conid = 0, type = 0;
    glgksOpen(2, wkid, conid, type);
    if (ws.reverse) b.color(0.0F, 0.0F, 0.0F);
    else b.color(1.0F, 1.0F, 1.0F);
    const int H = ws.height;
    // n is how many baselines fit in the window; when the lines need more than n - 1 rows they are
    // paged, keeping the bottom row for the continue line or the prompt.
    const int n = H / kLineStep;
    const int count = static_cast<int>(p.lines.size());
    int y = 0;
    // Paging example with a height of 340: n is 20, so 19 lines per page. The first page is 1..19;
    // a forward page gives last min(38, count) and first last - 18, so with 30 lines the final
    // page shows 12..30, overlapping the page before.
    if (count > n - 1) {
        // A page moves once per key that asked for it; a redisplay keeps the page shown.
        if (p.direction == 0 || p.last == 0) {
            p.first = 1;
            p.last = n - 1;
        } else if (p.page_pending && p.direction == -1) {
            p.first = std::max(p.first - (n - 1), 1);
            p.last = p.first + n - 2;
        } else if (p.page_pending && p.direction == 1) {
            p.last = std::min(p.last + n - 1, count);
            p.first = p.last - n + 2;
        }
        p.last = std::min(p.last, count);
        p.page_pending = false;
        y = kLineStep;
    } else {
        p.first = 1;
        p.last = count;
        // Lines that fit are centred vertically around the middle of the window.
        y = H / 2 - 15 * (count / 2);
    }
    for (int i = p.first; i <= p.last; ++i) {
        write_line(y, p.lines[static_cast<std::size_t>(i - 1)]);
        y += kLineStep;
    }
    // While lines remain after the page shown, the continue line replaces the prompt, so input is
    // only shown on the last page.
    if (p.last < count) {
        write_line(y, "Hit RETURN to continue...");
    } else {
        std::string input = p.prompt;
        if (p.typed_length > 0) input += " " + p.typed.substr(0, static_cast<std::size_t>(p.typed_length));
        write_line(y, input);
        // The default text goes one line below the input, in red.
        b.color(1.0F, 0.0F, 0.0F);
        write_line(y + kLineStep, p.default_text);
    }
    if (ws.double_buffer) b.swap_buffers();
    else b.flush();
}

void glgksPromptKey(int key, int x, int y) {
    GksPromptState& p = prompt_state();
    const int count = static_cast<int>(p.lines.size());
    // RETURN first pages through any lines not yet shown; only on the last page does it end the
    // prompt.
    if (key == 13) {
        if (count > p.last) {
            p.direction = 1;
            p.page_pending = true;
            return;
        }
        complete(p);
        return;
    }
    // Paging keys only set a request; glgksPromptDisplay moves the page on the next display and
    // clears the request.
    if (key == 1104) {
        if (p.first > 1) {
            p.direction = -1;
            p.page_pending = true;
        }
        return;
    }
    if (key == 1105) {
        if (count > p.last) {
            p.direction = 1;
            p.page_pending = true;
        }
        return;
    }
    // Escape ends the prompt with an empty answer and sets the flag that glgksPromptEscaped
    // reports.
    if (key == 27) {
        p.typed_length = 0;
        p.escaped = true;
        complete(p);
        return;
    }
    // In mode 0 any key not handled above ends the prompt and goes to the keyboard handler with
    // the pixel position converted to world coordinates; RETURN, escape and the paging keys never
    // reach it.
    if (p.mode == 0) {
        p.mode = -1;
        float wx = 0.0F, wy = 0.0F;
        glgksPixelToWorld(x, y, wx, wy);
        if (callouts().keyboard) callouts().keyboard(key, wx, wy);
        return;
    }
    if (key == 8 || key == 127) {
        if (p.typed_length > 0) --p.typed_length;
        return;
    }
    const bool printable = key >= 32 && key <= 126;
    // Mode 4 ends the prompt at the first printable key, which becomes the whole answer.
    if (p.mode == 4) {
        if (!printable || !append(p, key)) return;
        p.mode = -1;
        gksScreenInputHook(p.typed_length, glgksTextToCodes(p.typed));
        return;
    }
    if (p.mode == 1) {
        if (printable) append(p, key);
        return;
    }
    // Other modes accept only digits, space and signs; mode 3 also accepts a decimal point and an
    // exponent letter.
    const bool numeric = key == ' ' || key == '+' || key == '-' || (key >= '0' && key <= '9');
    const bool real = p.mode == 3 && (key == '.' || key == 'E' || key == 'e');
    if (numeric || real) append(p, key);
}

bool glgksPromptEscaped() { return prompt_state().escaped; }

// The length goes with the text, so the handler can ignore the blank padding up to kTextLength.
void gksScreenInputHook(int length, std::span<const int> codes) {
    const std::string text = glgksCodesToText(codes, kTextLength);
    if (callouts().screen_input) callouts().screen_input(length, text);
}

void glgksPixelText(float x, float y, int n, std::string_view text, float size) {
    // The bitmap font follows the size: below 11 Helvetica10, below 12.5 Helvetica12, below 14
    // Fixed8x13, below 16.5 Fixed9x15, below 21 Helvetica18, else TimesRoman24; a size of 13 gives
    // Fixed8x13.
    BitmapFont font = BitmapFont::TimesRoman24;
    if (size < 11.0F) font = BitmapFont::Helvetica10;
    else if (size < 12.5F) font = BitmapFont::Helvetica12;
    else if (size < 14.0F) font = BitmapFont::Fixed8x13;
    else if (size < 16.5F) font = BitmapFont::Fixed9x15;
    else if (size < 21.0F) font = BitmapFont::Helvetica18;
    const bool bitmap = window_state().bitmap_font;
    // n is clamped to 0..text length, so a negative count shows nothing and an oversized one shows
    // the whole text.
    const std::string_view shown = text.substr(0, static_cast<std::size_t>(std::clamp<int>(n, 0, static_cast<int>(text.size()))));
    write_at(x, y, shown, font, size / 119.05F, bitmap ? 3.0F * size : 4.0F * size);
}

}  // namespace zeview::graphics
