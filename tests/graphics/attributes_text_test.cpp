// Colour indices, the colour table with reverse video, line width, the text primitive and
// its extent in the stroke and bitmap fonts, and code arrays, on the recording back end
// (500 x 400 window, unit square = 400 pixels, row = 400 - 400 y). Font widths are
// freeglut's own, from the recorded tables (stroke A 80, B 84).
#include <array>

#include "graphics/recording.hpp"

namespace zeview::graphics::testing {
namespace {

using Attributes = Recorded;

TEST_F(Attributes, ColourIndicesWarnOnceBetweenWindowCreations) {
    GSPLCI(300);
    GSTXCI(-2);
    EXPECT_EQ(gks_state().polyline_ci, 255);
    EXPECT_EQ(gks_state().text_ci, 1);
    EXPECT_EQ(console.text(), " GLGKS WARNING: illegal color index in GSPLCI:      300 > GKS_MAX_COLORS\n");
    console.clear();
    GSPLCI(255);
    GSFACI(0);
    EXPECT_EQ(console.text(), "");
    ASSERT_TRUE(glgksInitWindow("again"));
    GSPMCI(-7);
    GSPLCI(256);
    EXPECT_EQ(console.text(), " GLGKS WARNING: illegal color index in GSPMCI:       -7 < 0\n");
}

TEST_F(Attributes, ColourTableAndReverseVideo) {
    GSCR(1, 1, 0.5F, 0.5F, 0.5F);
    GSCR(1, 256, 0.5F, 0.5F, 0.5F);
    EXPECT_EQ(console.text(), " GLGKS WARNING: color indices 0 and 1 not setable in GSCR\n"
                              " GLGKS WARNING: illegal color index in GSCR:   256 > GKS_MAX_COLORS\n");
    EXPECT_EQ(gks_state().colours[1], (std::array<float, 3>{1, 1, 1}));

    glgksReverseVideo();
    EXPECT_EQ(rec.lines.back(), "clear_color 1 1 1");
    GSCR(1, 2, 0, 0, 0);
    GSCR(1, 3, 1, 0, 0);
    GSCR(1, 4, 0.5F, 0.5F, 0.5F);
    GSCR(1, 5, 1, 1, 1);
    struct Want {
        int index;
        std::array<float, 3> rgb;
    };
    const Want want[] = {{0, {1, 1, 1}}, {1, {0, 0, 0}}, {2, {1, 1, 1}}, {3, {0.8F, 0, 0}}, {4, {0.5F, 0.5F, 0.5F}}, {5, {0, 0, 0}}};
    for (const Want& w : want) {
        int err = -1;
        float r = -1, g = -1, b = -1;
        GQCR(1, w.index, 0, err, r, g, b);
        EXPECT_EQ(err, 0);
        EXPECT_FLOAT_EQ(r, w.rgb[0]) << w.index;
        EXPECT_FLOAT_EQ(g, w.rgb[1]) << w.index;
        EXPECT_FLOAT_EQ(b, w.rgb[2]) << w.index;
    }
    // Every switch rebuilds the table: defined colours are gone.
    glgksNormalVideo();
    for (std::size_t i = 1; i < 256; ++i) EXPECT_EQ(gks_state().colours[i], (std::array<float, 3>{1, 1, 1})) << i;
    EXPECT_EQ(glgksIsReverseEntry(), 0);

    console.clear();
    int err = 0;
    float r = 1, g = 1, b = 1;
    GQCR(1, -1, 0, err, r, g, b);
    EXPECT_EQ(err, 93);
    EXPECT_EQ(r + g + b, 0.0F);
    GQCR(1, 256, 0, err, r, g, b);
    EXPECT_EQ(err, 94);
    EXPECT_EQ(console.text(), " GLGKS WARNING : illegal color index in GQCR:    -1\n"
                              " GLGKS WARNING : illegal color index in GQCR:   256 > GKS_MAX_COLORS\n");
}

TEST_F(Attributes, LineWidthMarkersAndClipping) {
    GSLWSC(0.5F);
    EXPECT_EQ(gks_state().line_width, 1.0F);
    GSMK(-23);
    EXPECT_EQ(gks_state().marker_type, -1);  // the remainder keeps the sign
    GSCLIP(2);
    EXPECT_FALSE(gks_state().clip);
    GSCLIP(1);
    EXPECT_TRUE(gks_state().clip);
}

class Text : public Recorded {
protected:
    static CodeArray ab() { return glgksTextToCodes("AB"); }
};

TEST_F(Text, StrokeTextAndItsExtent) {
    window_state().bitmap_font = false;
    GSCHH(119.05F / 400.0F);  // 119.05 pixels: scale 1, the font's own units
    GSTXAL(1, 4);
    GTX(0.25F, 0.5F, 2, ab());
    ASSERT_EQ(rec.drawing().size(), 3U);
    EXPECT_EQ(rec.drawing()[0], "width 2");
    EXPECT_EQ(rec.drawing()[2], "stroke_text 100 200 0 0 0 1 'AB'");

    // Left-base: from the descent (33.33) below the baseline to the ascent (119.05) above
    // it, from the anchor to anchor + 164; the concatenation point at the baseline's end.
    int err = -1;
    float cpx = 0, cpy = 0, xe[4], ye[4];
    GQTXX(1, 0.25F, 0.5F, 2, ab(), err, cpx, cpy, xe, ye);
    EXPECT_EQ(err, 0);
    const float px = 1.0F / 400.0F;
    EXPECT_NEAR(xe[0], 0.25F, px);
    EXPECT_NEAR(xe[1], 264.0F / 400.0F, px);
    EXPECT_EQ(xe[2], xe[1]);
    EXPECT_EQ(xe[3], xe[0]);
    EXPECT_NEAR(ye[0], (400.0F - 233.0F) / 400.0F, px);
    EXPECT_NEAR(ye[2], (400.0F - 80.0F) / 400.0F, px);
    EXPECT_EQ(ye[1], ye[0]);
    EXPECT_EQ(ye[3], ye[2]);
    EXPECT_NEAR(cpx, 264.0F / 400.0F, px);
    EXPECT_NEAR(cpy, 0.5F, px);
}

TEST_F(Text, BitmapTextTurnsItsAlignmentForAnUpVectorToTheLeft) {
    window_state().bitmap_font = true;
    const int w = bitmap_font_widths(BitmapFont::Helvetica12)['A'] + bitmap_font_widths(BitmapFont::Helvetica12)['B'];
    GSCHH(9.2F / 400.0F);  // 9.2 pixels, 12.2 after the factor 1.33: Helvetica 12, ascent 9, descent 3
    int err = -1;
    float cpx = 0, cpy = 0, xe[4], ye[4];
    GQTXX(1, 0.25F, 0.5F, 2, ab(), err, cpx, cpy, xe, ye);
    const float px = 1.0F / 400.0F;
    EXPECT_NEAR(xe[0], 0.25F, px);
    EXPECT_NEAR(ye[0], (400.0F - 203.0F) / 400.0F, px);
    EXPECT_NEAR(xe[1], (100.0F + static_cast<float>(w)) / 400.0F, px);
    EXPECT_NEAR(ye[2], (400.0F - 191.0F) / 400.0F, px);

    // Up (-1, 0) with centre-base becomes right-half: x - width, y + 0.4 * 9.
    GSCHUP(-1, 0);
    GSTXAL(2, 4);
    GTX(0.25F, 0.5F, 2, ab());
    const std::string want = "bitmap_text " + std::to_string(100 - w) + " 203.6 helvetica12 'AB'";
    EXPECT_EQ(rec.drawing().back(), want);
}

// A bitmap font never comes out taller than the text's height: the tallest whose nominal
// height is at most 1.33 times the size in pixels, the smallest when none is.
TEST_F(Text, BitmapFontIsTheNearestNotTallerThanTheHeight) {
    window_state().bitmap_font = true;
    struct Case {
        float pixels;
        const char* font;
    };
    // 1.33 x pixels against the nominal heights 10, 12, 13, 15, 18 and 24.
    const Case cases[] = {{4.0F, "helvetica10"},  {8.9F, "helvetica10"},  {9.1F, "helvetica12"},
                          {9.7F, "helvetica12"},  {10.0F, "fixed8x13"},   {11.0F, "fixed8x13"},
                          {11.4F, "fixed9x15"},   {13.4F, "fixed9x15"},   {13.6F, "helvetica18"},
                          {17.9F, "helvetica18"}, {18.1F, "timesroman24"}, {40.0F, "timesroman24"}};
    for (const Case& c : cases) {
        GSCHH(c.pixels / 400.0F);
        GTX(0.25F, 0.5F, 2, ab());
        const std::string& last = rec.drawing().back();
        EXPECT_NE(last.find(std::string(" ") + c.font + " 'AB'"), std::string::npos) << c.pixels << ": " << last;
    }
}

TEST_F(Text, AnchorOutsideTheWindowDropsTheText) {
    GTX(1.0025F, 0.5F, 2, ab());  // one pixel right of the window
    EXPECT_EQ(rec.drawing(), (std::vector<std::string>{"width 2", "color 1 1 1"}));
    GSCLIP(0);
    GTX(1.0025F, 0.5F, 2, ab());
    EXPECT_EQ(rec.drawing().size(), 5U);
}

TEST(CodeArrays, TextsBecomeCountedCodes) {
    EXPECT_EQ(glgksTextToCodes("ABC  \t\r  "), (CodeArray{3, 65, 66, 67}));
    EXPECT_EQ(glgksTextToCodes("      "), (CodeArray{1, 32}));
    EXPECT_EQ(glgksTextToCodes(""), (CodeArray{1, 32}));
    EXPECT_EQ(glgksTextToCodes(std::string(300, 'x')).size(), 256U);
    EXPECT_EQ(glgksCodesToText(CodeArray{2, 104, 105}, 5), "hi   ");
    core::UnitCapture out(6);
    glgksWriteCodes(6, "label:  ", CodeArray{2, 104, 105});
    glgksWriteCodes(6, "   ", CodeArray{2, 104, 105});
    EXPECT_EQ(out.text(), "label:hi\nhi\n");
}

}  // namespace
}  // namespace zeview::graphics::testing
