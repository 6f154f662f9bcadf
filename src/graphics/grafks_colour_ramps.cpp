// grafks_colour_ramps.cpp: colour spectra along a fixed path through hue, saturation and value,
// into the colour table or into an array, and the conversion to red, green and blue.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/geomutil.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {
namespace {

using Hsv = std::array<float, 3>;

// Kind 1's keys; kind 2 is its first five reversed and then the dark red, kind 3 the dark
// red and then its first five.
constexpr std::array<Hsv, 6> kKind1{{{0.04F, 1.0F, 1.0F},
                                     {0.15F, 1.0F, 1.0F},
                                     {0.40F, 0.7F, 0.7F},
                                     {0.55F, 1.0F, 1.0F},
                                     {0.75F, 0.7F, 0.7F},
                                     {1.0F, 0.9F, 0.9F}}};
constexpr Hsv kDarkRed{0.0F, 1.0F, 0.5F};

// Kind 1 returns the six keys as they stand, and kind 3 puts the dark red in front of kind 1's
// first five. Every other kind, not only 2, falls through to the reversed first five followed by
// the dark red.
std::array<Hsv, 6> keys(int kind) {
    std::array<Hsv, 6> k{};
    if (kind == 1) return kKind1;
    if (kind == 3) {
        k[0] = kDarkRed;
        for (std::size_t i = 0; i < 5; ++i) k[i + 1] = kKind1[i];
        return k;
    }
    for (std::size_t i = 0; i < 5; ++i) k[i] = kKind1[4 - i];
    k[5] = kDarkRed;
    return k;
}

// Gives the colours per segment of the five-segment path. A negative n asks for -n per segment and
// zero for 4, so n = -3 gives 5 * 3 + 1 = 16 colours and n = 0 gives 21. For a positive n the
// callers trim any excess back to n.
int points_per_segment(int n) {
    if (n > 0) return core::ceil_div(n - 1, 5);
    if (n < 0) return -n;
    return 4;
}

// The 5 m + 1 colours of the spectrum, as red, green and blue.
std::vector<std::array<float, 3>> spectrum(int m, int kind) {
    const std::array<Hsv, 6> k = keys(kind);
    std::vector<std::array<float, 3>> out;
    // With m below 1 no segment is walked and only the final key comes out. Within a segment t
    // runs 0, 1/m, ..., (m-1)/m, so each segment's end key is left to start the next one. The last
    // key is added after the loop; for m = 2 each segment yields t = 0 and 0.5.
    for (int seg = 0; seg < 5 && m >= 1; ++seg) {
        for (int i = 1; i <= m; ++i) {
            const float t = static_cast<float>(i - 1) / static_cast<float>(m);
            float c[3];
            for (std::size_t j = 0; j < 3; ++j) {
                // Hue, saturation and value are blended separately and linearly, and the hue is
                // not wrapped around.
                c[j] = (1.0F - t) * k[static_cast<std::size_t>(seg)][j] + t * k[static_cast<std::size_t>(seg + 1)][j];
            }
            dgHsvToRgb(c);
            out.push_back({c[0], c[1], c[2]});
        }
    }
    float c[3] = {k[5][0], k[5][1], k[5][2]};
    dgHsvToRgb(c);
    out.push_back({c[0], c[1], c[2]});
    return out;
}

}  // namespace

// Converts in place. Only the fractional part of the hue counts, so 1.0 gives the same red as 0.0.
// A hue with a negative fractional part, such as -0.25, gives sector -1 and black, and so does a
// non-finite hue. Here r is the component that rises across the sector, not red.
void dgHsvToRgb(float c[3]) {
    const float h = c[0], s = c[1], v = c[2];
    const float h6 = 6.0F * (h - std::trunc(h));
    const int sector = std::isfinite(h6) ? static_cast<int>(std::trunc(h6)) : -1;
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1.0F - s);
    const float q = v * (1.0F - s * f);
    const float r = v * (1.0F - s * (1.0F - f));
    switch (sector) {
    case 0:
    // Case 6 catches a hue just below a whole number whose six-fold product rounds up to 6. f is
    // then 0, and the result equals the start of sector 0.
    case 6: c[0] = v, c[1] = r, c[2] = p; break;
    case 1: c[0] = q, c[1] = v, c[2] = p; break;
    case 2: c[0] = p, c[1] = v, c[2] = r; break;
    case 3: c[0] = p, c[1] = q, c[2] = v; break;
    case 4: c[0] = r, c[1] = p, c[2] = v; break;
    case 5: c[0] = v, c[1] = p, c[2] = q; break;
    default: c[0] = c[1] = c[2] = 0.0F; break;
    }
}

// Writes the spectrum into the colour table from index first upward. It raises the known colour
// count, and the menu's count, whenever a written index goes past it.
void dgColorSpectrum(int& n, int first, int kind) {
    GrafksState& s = grafks_state();
    const std::vector<std::array<float, 3>> colours = spectrum(points_per_segment(n), kind);
    // Never more colours than were asked for.
    const std::size_t count = n > 0 ? std::min(colours.size(), static_cast<std::size_t>(n)) : colours.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int index = first + static_cast<int>(i);
        GSCR(s.wkid, index, colours[i][0], colours[i][1], colours[i][2]);
        if (index > s.colour_count) {
            s.colour_count = index;
            gksMenuSetColorCount(index);
        }
    }
    // For a non-positive request, n reports back how many colours were written, for example 21 for
    // n = 0.
    if (n <= 0) n = static_cast<int>(count);
}

void dgColorSpectrumValues(int& n, std::span<float> rgb, int kind) {
    const std::vector<std::array<float, 3>> colours = spectrum(points_per_segment(n), kind);
    std::size_t count = n > 0 ? std::min(colours.size(), static_cast<std::size_t>(n)) : colours.size();
    // The count is also cut to the whole triples that rgb can hold, so 10 floats take 3 colours.
    // For a non-positive request, n still reports the full spectrum length rather than the number
    // copied.
    count = std::min(count, rgb.size() / 3);
    for (std::size_t i = 0; i < count; ++i) std::copy(colours[i].begin(), colours[i].end(), rgb.begin() + static_cast<std::ptrdiff_t>(3 * i));
    if (n <= 0) n = static_cast<int>(colours.size());
}

}  // namespace zeview::graphics
