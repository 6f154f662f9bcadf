// The key tables of the plot windows: each key answers in one row only, and the help line
// of a row names the key the row answers, so the help text cannot drift from the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <sstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "plots/animation.hpp"
#include "plots/geomview.hpp"
#include "plots/key_table.hpp"

namespace zeview::testing {
namespace {

// How a help line names a key: "Alt+o", "^p", "Esc", "Arrows", "Space bar", "Pg up", "1-6".
std::string key_label(bool alt, int key) {
    std::string label = alt ? "Alt+" : "";
    if (key == ' ') return label + "Space bar";
    if (key == 27) return label + "Esc";
    if (key >= 65361 && key <= 65364) return label + "Arrows";
    if (key == 1104 || key == 1105) return label + "Pg up";
    if (key == 1107) return label + "End key";
    if (key >= 1 && key <= 26) return label + "^" + static_cast<char>('a' + key - 1);
    if (key >= '1' && key <= '9') return label + "1-";
    return label + static_cast<char>(key);
}

template <class Row> void check_rows(std::span<const Row> rows) {
    std::set<std::pair<bool, int>> seen;
    for (const Row& r : rows) {
        for (const int k : r.keys) {
            SCOPED_TRACE(key_label(r.alt, k));
            EXPECT_TRUE(seen.insert({r.alt, k}).second) << "answered by two rows";
            EXPECT_NE(r.act, nullptr);
        }
        if (r.keys.empty() || r.help.empty()) continue;
        // The key column: the first eight columns of the line, or up to the " - " of the
        // wide forms ("Space bar - ...").
        const std::string line(r.help.front());
        const std::string label = key_label(r.alt, r.keys.front());
        EXPECT_EQ(line.find(label), line.find_first_not_of(' ')) << line;
    }
}

TEST(KeyTables, Plot2dKeysAnswerOnceAndTheirHelpNamesThem) {
    const auto rows = plots::Plot2dKeyRows();
    check_rows(rows);
    // The run-mode keys are the help's last lines, left out where there is no run mode.
    EXPECT_EQ(plots::KeyHelpLines(rows, true).size(), plots::KeyHelpLines(rows, false).size() + 3);
}

TEST(KeyTables, AnimationKeysAnswerOnceAndTheirHelpNamesThem) { check_rows(plots::AnimKeyRows()); }

TEST(KeyTables, AnimationHelpOnTheConsoleMatchesItsGoldenText) {
    std::ifstream in(std::filesystem::path(ZEVIEW_TEST_DATA) / "plots" / "help_anim.txt");
    std::stringstream want;
    want << in.rdbuf();
    ASSERT_FALSE(want.str().empty());
    core::UnitCapture unit6(6);
    plots::AnimHelp(6);
    EXPECT_EQ(unit6.text(), "\n" + want.str());
}

// The 2-D and 3-D geometry views share one help: each key of their tables is named in the
// key column of a help line, except the aliases the help leaves out (and Y, the 2-D view's
// alias of R).
TEST(KeyTables, GeometryKeysAnswerOnceAndTheHelpNamesThem) {
    core::UnitCapture unit6(6);
    plots::GeomHelp(6);
    std::istringstream help(unit6.text());
    std::vector<std::string> columns;
    for (std::string line; std::getline(help, line);) columns.push_back(line.substr(0, std::min<std::size_t>(line.size(), 9)));
    const std::set<int> unlisted{'B', 'F', 'G', 'K', 'Q', 17, 27, '0'};
    for (const auto rows : {plots::GeomKeyRows2D(), plots::GeomKeyRows3D()}) {
        check_rows(rows);
        for (const auto& r : rows) {
            for (const int k : r.keys) {
                if (unlisted.contains(k) || (k == 'Y' && rows.data() == plots::GeomKeyRows2D().data())) continue;
                const std::string label = k >= '1' && k <= '9' ? "1-9" : key_label(false, k);
                SCOPED_TRACE(label);
                EXPECT_TRUE(std::ranges::any_of(columns, [&](const std::string& c) { return c.find(label) != std::string::npos; }));
            }
        }
    }
}

}  // namespace
}  // namespace zeview::testing
