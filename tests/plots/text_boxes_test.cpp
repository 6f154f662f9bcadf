// The texts of every 2-D plot kind as a reader sees them, at window sizes from 300 x 200 to
// 1000 x 800 (wider and narrower than the page), in the bitmap and the stroke fonts: the
// box of each text drawn is worked out from the recording back end's line and freeglut's
// font tables, and no two axis numbers overlap, every text keeps clear of the window's
// edges, and the legend texts are no taller than the headings (legend height 0.16 against
// title height 0.24).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "plots/animation.hpp"
#include "plots/geomview.hpp"
#include "plotstate/plots.hpp"
#include "plots/recorded_plot.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::testing {
namespace {

// A text's box in pixels (y down) and its height above the baseline.
struct TextBox {
    std::string text;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float ascent = 0;
};

float nominal_of(const std::string& font) {
    static const std::pair<const char*, float> kFonts[] = {{"helvetica10", 10}, {"helvetica12", 12}, {"fixed8x13", 13},
                                                           {"fixed9x15", 15},   {"helvetica18", 18}, {"timesroman24", 24}};
    for (const auto& [name, f] : kFonts) {
        if (font == name) return f;
    }
    ADD_FAILURE() << "font " << font;
    return 0;
}

graphics::BitmapFont font_of(const std::string& font) {
    static const std::pair<const char*, graphics::BitmapFont> kFonts[] = {
        {"helvetica10", graphics::BitmapFont::Helvetica10}, {"helvetica12", graphics::BitmapFont::Helvetica12},
        {"fixed8x13", graphics::BitmapFont::Fixed8x13},     {"fixed9x15", graphics::BitmapFont::Fixed9x15},
        {"helvetica18", graphics::BitmapFont::Helvetica18}, {"timesroman24", graphics::BitmapFont::TimesRoman24}};
    for (const auto& [name, f] : kFonts) {
        if (font == name) return f;
    }
    return graphics::BitmapFont::Helvetica10;
}

// The boxes of the texts among the back end's lines. A bitmap text stands at its left end
// on its baseline, 0.75 of the font's height above and 0.25 below; a stroke text is placed
// by translation, rotation, offset and scale (y turned over) of GLUT's roman font, 119.05
// units above the baseline and 33.33 below.
// After an "overlay TOP" line (the animation's texts) a raster position is in the overlay's
// projection, -1 to 1 across and -1 to TOP up the window of width x height pixels.
std::vector<TextBox> text_boxes(const std::vector<std::string>& lines, int width = 0, int height = 0) {
    std::vector<TextBox> boxes;
    bool overlay = false;
    float top = 1.0F;
    for (const std::string& l : lines) {
        if (l.rfind("overlay ", 0) == 0) {
            overlay = true;
            top = std::stof(l.substr(8));
        } else if (l.rfind("projection ", 0) == 0) {
            overlay = false;
        }
        const std::size_t q0 = l.find('\'');
        const std::size_t q1 = l.rfind('\'');
        if (q0 == std::string::npos || q1 <= q0) continue;
        TextBox b;
        b.text = l.substr(q0 + 1, q1 - q0 - 1);
        std::istringstream in(l.substr(0, q0));
        std::string kind;
        in >> kind;
        if (kind == "bitmap_text") {
            float x = 0, y = 0;
            std::string font;
            in >> x >> y >> font;
            if (overlay) {
                x = (x + 1.0F) / 2.0F * static_cast<float>(width);
                y = (top - y) / (top + 1.0F) * static_cast<float>(height);
            }
            const float f = nominal_of(font);
            int w = 0;
            for (const char c : b.text) w += graphics::bitmap_font_widths(font_of(font))[static_cast<unsigned char>(c)];
            b.x0 = x, b.x1 = x + static_cast<float>(w), b.y0 = y - 0.75F * f, b.y1 = y + 0.25F * f;
            b.ascent = 0.75F * f;
        } else if (kind == "stroke_text") {
            float ax = 0, ay = 0, angle = 0, oh = 0, ov = 0, s = 0;
            in >> ax >> ay >> angle >> oh >> ov >> s;
            int units = 0;
            for (const char c : b.text) units += graphics::stroke_roman_widths()[static_cast<unsigned char>(c)];
            const float th = angle * 3.1415927F / 180.0F;
            b.x0 = b.y0 = 1e30F;
            b.x1 = b.y1 = -1e30F;
            for (const float u : {0.0F, static_cast<float>(units)}) {
                for (const float v : {-33.33F, 119.05F}) {
                    const float px = oh + s * u, py = ov - s * v;
                    const float X = ax + px * std::cos(th) - py * std::sin(th);
                    const float Y = ay + px * std::sin(th) + py * std::cos(th);
                    b.x0 = std::min(b.x0, X), b.x1 = std::max(b.x1, X), b.y0 = std::min(b.y0, Y), b.y1 = std::max(b.y1, Y);
                }
            }
            b.ascent = 119.05F * s;
        } else {
            continue;
        }
        boxes.push_back(b);
    }
    return boxes;
}

bool is_number(const std::string& t) {
    static const std::regex kNumber(R"(\s*[-+]?(\d+\.?\d*|\.\d+)([EeDd][-+]?\d+)?\s*)");
    return std::regex_match(t, kNumber);
}

bool overlap(const TextBox& a, const TextBox& b) {
    // A pixel of anti-aliasing either way is not an overlap.
    return a.x0 < b.x1 - 1.0F && b.x0 < a.x1 - 1.0F && a.y0 < b.y1 - 1.0F && b.y0 < a.y1 - 1.0F;
}

// An irregular sea of three components, 300 steps of 1.5 s (a lag axis of 450 s), with
// three X cuts of vertical loads.
class TextBoxes : public RecordedPlot {
protected:
    void SetUp() override {
        OutPlan plan;
        plan.nstep = 300;
        plan.dth = 1.5F;
        plan.nbca = 3;
        plan.ivm = 1;
        plan.waves = {{0.46F, 0.3F, 1.0F, 180.0F}, {0.71F, 1.9F, 0.6F, 150.0F}, {1.13F, 4.0F, 0.3F, 200.0F}};
        open(plan, "sea.out");
    }
    // The plot type `flag` of quantity iqnt, component icomp (0: all), as a script starts it.
    static void start(bool plots::PlotState::*flag, int iqnt, int icomp) {
        plots::PlotState& ps = plots::plot_state();
        plots::ClearPlotType();
        ps.*flag = true;
        ps.iqnt = iqnt;
        ps.ncomp = stats::QuantityComponents(iqnt);
        ps.icomp = icomp;
        ps.curve_on.assign(static_cast<std::size_t>(std::max(ps.ncomp, 1)), true);
        ps.axes_reset = true;
        ps.change_module = 1;
        ps.plot_redraw = true;
        ps.confint_refresh = true;
        ps.ensm_autocorr_refresh = true;
        ps.stats_overlay = 0;
    }
};

struct Kind {
    const char* name;
    bool plots::PlotState::*flag;
    int iqnt, icomp;
};

// The window sizes of the frames: the default, smaller and larger ones, with the page
// fitted to the width (5:4) or to the height (3:2, 4:3, 2:1).
constexpr std::array<std::array<int, 2>, 8> kSizes{{{300, 200}, {320, 240}, {400, 300}, {500, 400}, {640, 480}, {800, 600}, {1000, 500}, {1000, 800}}};
// Pixels every text keeps clear of the window's edges (a half pixel of rounding allowed).
constexpr float kEdge = 1.5F;

// Every text inside the window, no two numbers overlapping, legends no taller than headings.
// `edge` is the margin asked (the animation's time text stands on a baseline 1/100 of the
// window's height above the bottom, its font's empty descent reaching past it: it is only
// held inside the window).
void check_frame(const std::vector<TextBox>& boxes, int width, int height, const std::string& where,
                 std::size_t min_numbers = 4, float edge = kEdge) {
    ASSERT_FALSE(boxes.empty()) << where;
    std::vector<const TextBox*> numbers;
    for (const TextBox& b : boxes) {
        EXPECT_GE(b.x0, edge) << where << " '" << b.text << "' at the window's left edge";
        EXPECT_LE(b.x1, width - edge) << where << " '" << b.text << "' at the window's right edge";
        EXPECT_GE(b.y0, edge) << where << " '" << b.text << "' at the window's top edge";
        EXPECT_LE(b.y1, height - edge) << where << " '" << b.text << "' at the window's bottom edge";
        if (is_number(b.text)) numbers.push_back(&b);
    }
    EXPECT_GE(numbers.size(), min_numbers) << where;
    // No other text on a number down to its baseline (digits have no descent), but in windows
    // under 400 pixels high, where the smallest bitmap font (10 pixels) is taller than the
    // room the page leaves (the X title under the numbers, the heading lines).
    for (const TextBox* n : numbers) {
        TextBox digits = *n;
        digits.y1 = digits.y0 + digits.ascent;
        for (const TextBox& b : boxes) {
            if (height < 400 || is_number(b.text)) continue;
            EXPECT_FALSE(overlap(digits, b)) << where << ": '" << n->text << "' at " << n->x0 << "," << n->y0 << " and '" << b.text
                                         << "' at " << b.x0 << "," << b.y0;
        }
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            EXPECT_FALSE(overlap(*numbers[i], *numbers[j]))
                << where << ": '" << numbers[i]->text << "' at " << numbers[i]->x0 << "," << numbers[i]->y0 << " and '"
                << numbers[j]->text << "' at " << numbers[j]->x0 << "," << numbers[j]->y0;
        }
    }
}

TEST_F(TextBoxes, EveryPlotKindAtTwoWindowSizesInBothFonts) {
    int cuts = 0;
    for (int q = 13; q <= 18 && cuts == 0; ++q) {
        if (stats::QuantityComponents(q) == 3) cuts = q;
    }
    ASSERT_NE(cuts, 0);
    const Kind kinds[] = {
        {"history", &plots::PlotState::plot_history, 1, 0},
        {"trajectory", &plots::PlotState::plot_trajectory, 1, 0},
        {"histogram", &plots::PlotState::plot_histogram, 1, 3},
        {"autocorrelation", &plots::PlotState::plot_autocov, 1, 3},
        {"confidence interval", &plots::PlotState::plot_confint, 1, 3},
        {"load distribution", &plots::PlotState::plot_loaddist, cuts, 0},
        {"ensemble autocorrelation", &plots::PlotState::plot_ensm_autocorr, 1, 3},
    };
    for (const bool bitmap : {true, false}) {
        for (const auto& size : kSizes) {
            for (const Kind& k : kinds) {
                const std::string where = std::string(k.name) + " at " + std::to_string(size[0]) + "x" +
                                          std::to_string(size[1]) + (bitmap ? " bitmap" : " stroke");
                SCOPED_TRACE(where);
                graphics::window_state().width = size[0];
                graphics::window_state().height = size[1];
                graphics::window_state().bitmap_font = bitmap;
                plots::histogram_settings().hist_distribution = 2;
                start(k.flag, k.iqnt, k.icomp);
                rec_.lines.clear();
                const std::string out = frame();
                ASSERT_EQ(plots::plot_state().change_module, 1) << out;
                check_frame(text_boxes(rec_.lines), size[0], size[1], where);
            }
        }
    }
}

// The geometry view in 2-D (axes with numbers) and 3-D (headings) and the animation (its
// texts on the overlay) at every size and in both fonts; the 2-D view also over a wide
// window of long numbers (Y -10 to 10, Z -6 to 6: "-10.0" and "6.000" at the left).
TEST_F(TextBoxes, GeometryViewsAndAnimation) {
    const std::array<std::array<int, 2>, 6> sizes{{{400, 300}, {500, 400}, {640, 480}, {800, 600}, {1000, 500}, {1000, 800}}};
    for (const bool bitmap : {true, false}) {
        for (const auto& size : sizes) {
            const std::string at = " at " + std::to_string(size[0]) + "x" + std::to_string(size[1]) + (bitmap ? " bitmap" : " stroke");
            graphics::window_state().width = size[0];
            graphics::window_state().height = size[1];
            graphics::window_state().bitmap_font = bitmap;
            for (const bool three_d : {false, true}) {
                const std::string where = (three_d ? "geometry 3-D" : "geometry 2-D") + at;
                SCOPED_TRACE(where);
                plots::GeomInit();
                plots::geom_view_state().geom_view_3d = three_d;
                plots::plot_state().change_module = 3;
                plots::plot_state().plot_redraw = true;
                rec_.lines.clear();
                if (three_d) plots::GeomRender3D();
                else plots::GeomRender2D();
                check_frame(text_boxes(rec_.lines), size[0], size[1], where, three_d ? 0 : 4);
            }
            {
                const std::string where = "geometry 2-D, long numbers" + at;
                SCOPED_TRACE(where);
                plots::GeomInit();
                plots::GeomViewState& g = plots::geom_view_state();
                g.geom_view_3d = false;
                g.geom_view_axis = 1;
                g.geom_fit_pending = false;
                g.geom_axis_limits[1] = {-10.0F, 5.0F, 10.0F};
                g.geom_axis_limits[2] = {-6.0F, 2.0F, 6.0F};
                plots::plot_state().axes_reset = true;
                plots::plot_state().plot_redraw = true;
                rec_.lines.clear();
                plots::GeomRender2D();
                const std::vector<TextBox> boxes = text_boxes(rec_.lines);
                check_frame(boxes, size[0], size[1], where);
                EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const TextBox& b) { return b.text == "-10.0"; }));
            }
            const std::string where = "animation" + at;
            SCOPED_TRACE(where);
            core::UnitCapture quiet(6);
            plots::AnimInit();
            rec_.lines.clear();
            plots::AnimRender();
            check_frame(text_boxes(rec_.lines, size[0], size[1]), size[0], size[1], where, 0, -0.5F);
        }
    }
}

// The legend (height 0.16) is drawn smaller than the headings (0.24) in both fonts and at
// both sizes, and near the heights asked: for the stroke font exactly, for the bitmap fonts
// the tallest not above them.
TEST_F(TextBoxes, LegendsAreSmallerThanHeadings) {
    for (const bool bitmap : {true, false}) {
        for (const int width : {500, 1000}) {
            SCOPED_TRACE(std::to_string(width) + (bitmap ? " bitmap" : " stroke"));
            graphics::window_state().width = width;
            graphics::window_state().height = width * 4 / 5;
            graphics::window_state().bitmap_font = bitmap;
            plots::histogram_settings().hist_distribution = 2;
            start(&plots::PlotState::plot_histogram, 1, 3);
            rec_.lines.clear();
            frame();
            const std::vector<TextBox> boxes = text_boxes(rec_.lines);
            const auto find = [&](const std::string& head) {
                const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const TextBox& b) { return b.text.rfind(head, 0) == 0; });
                EXPECT_NE(it, boxes.end()) << head;
                return it == boxes.end() ? TextBox{} : *it;
            };
            const TextBox heading = find("Position of CG");
            const TextBox legend = find("Normal (Gaussian) distribution");
            // The page is 11 inches across the window's width.
            const float per_inch = static_cast<float>(width) / 11.0F;
            EXPECT_LE(heading.ascent, 0.24F * per_inch + 0.5F);
            EXPECT_LE(legend.ascent, 0.16F * per_inch + 0.5F);
            EXPECT_LT(legend.ascent, heading.ascent);
            if (!bitmap) {
                EXPECT_NEAR(heading.ascent, 0.24F * per_inch, 0.5F);
                EXPECT_NEAR(legend.ascent, 0.16F * per_inch, 0.5F);
            }
        }
    }
}

}  // namespace
}  // namespace zeview::testing
