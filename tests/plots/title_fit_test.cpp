// title_fit_test.cpp: file labels in plot titles shortened from the left to the room a
// window gives, keeping the file's own name and the ensemble mark; and the label a read
// makes of a long file name.
#include <gtest/gtest.h>

#include <string>

#include "outfile/outfile.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

// One unit of width per character, as a fixed-pitch font measures.
float characters(std::string_view t) { return static_cast<float>(t.size()); }

struct FitCase {
    std::string label, mark;
    float room;
    std::string expected;
};

TEST(TitleFit, LongPathsLoseTheirLeftEndBehindDotsAndKeepNameAndMark) {
    const std::string label = "ZEMA file /home/user/projects/ship/run/irregular_3.out";
    const FitCase cases[] = {
        // Room enough: unchanged.
        {label, ", etc", 100.0F, label + ", etc"},
        {label, "", static_cast<float>(label.size()), label},
        // The path loses characters from its left, the head and the name stay.
        {label, ", etc", 40.0F, "ZEMA file ...ip/run/irregular_3.out, etc"},
        {label, "", 35.0F, "ZEMA file ...ip/run/irregular_3.out"},
        // Down to the name alone; then the head goes too.
        {label, ", etc", 34.0F, "ZEMA file .../irregular_3.out, etc"},
        {label, ", etc", 20.0F, ".../irregular_3.out, etc"},
        // A label the read already shortened gets no second "...".
        {"ZEMA file ...ts/run/irregular_3.out", "", 31.0F, "ZEMA file ...un/irregular_3.out"},
        // No path: nothing to shorten.
        {"ZEMA file irregular_3.out", ", etc", 10.0F, "ZEMA file irregular_3.out, etc"},
    };
    for (const FitCase& c : cases) {
        const std::string got = FitFileLabel(c.label, c.mark, c.room, characters);
        EXPECT_EQ(got, c.expected) << c.label << " in " << c.room;
        // Whatever the room, what the result needs at least is there.
        EXPECT_TRUE(got.ends_with("irregular_3.out" + c.mark)) << got;
    }
}

TEST(TitleFit, TheShortenedLabelIsTheWidestThatFits) {
    const std::string label = "ZEMA file /a/very/long/folder/name/for/results/of/runs/run.out";
    // From the narrowest room that still holds the head, the dots, the name and the mark.
    for (float room = 26.0F; room <= 70.0F; room += 1.0F) {
        const std::string got = FitFileLabel(label, ", etc", room, characters);
        EXPECT_LE(characters(got), room) << got;
        if (characters(label + ", etc") > room) {
            // One character more would not have fitted.
            EXPECT_GT(characters(got) + 1.0F, room) << got;
        }
    }
}

TEST(TitleFit, TheLabelOfALongFileNameKeepsTheFileItself) {
    outfile::OutputHeader h;
    h.file_name = "/data/campaign/2026/december/head_seas/realisations/irregular_3.out";
    const std::string label = outfile::FileLabel(h);
    EXPECT_EQ(label.size(), 60U);
    EXPECT_EQ(label.substr(0, 13), "ZEMA file ...");
    EXPECT_NE(label.find("/realisations/irregular_3.out"), std::string::npos) << label;
    h.file_name = "run.out";
    EXPECT_EQ(outfile::FileLabel(h).substr(0, 19), "ZEMA file run.out  ");
}

}  // namespace
}  // namespace zeview::plots
