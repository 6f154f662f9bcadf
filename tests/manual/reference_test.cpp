// reference_test.cpp: docs/commands.md against the program. Every script command with its
// aliases, and every item of the console main menu, must be in the reference as the program
// has them, and the reference may name no command the program does not know; so neither can
// change without the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/shell.hpp"

namespace {

const std::string kReference = std::string(ZEVIEW_SOURCE_DIR) + "/docs/commands.md";

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The backquoted words of a text, in order.
std::vector<std::string> quoted_words(const std::string& text) {
    std::vector<std::string> words;
    const std::regex word("`([^`]+)`");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back((*it)[1]);
    return words;
}

// Each "### WORD" heading of the reference with the aliases its "Aliases:" line gives.
std::map<std::string, std::vector<std::string>> documented_commands(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<std::string>> commands;
    const std::regex heading("^### ([A-Z_]+)\\s*$");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, heading)) continue;
        EXPECT_FALSE(commands.contains(m[1])) << "documented twice: " << m[1];
        std::vector<std::string>& aliases = commands[m[1]];
        if (i + 1 < lines.size() && lines[i + 1].starts_with("Aliases:")) aliases = quoted_words(lines[i + 1]);
    }
    return commands;
}

std::vector<std::string> strings(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }

TEST(CommandReference, EveryCommandOfTheProgramIsDocumentedWithItsAliases) {
    const auto documented = documented_commands(lines_of(kReference));
    ASSERT_FALSE(documented.empty()) << "no commands read from " << kReference;
    for (const auto& group : zeview::shell::ScriptCommandGroups()) {
        const std::string word(group.front());
        const auto it = documented.find(word);
        if (it == documented.end()) {
            ADD_FAILURE() << word << " is a command of the program but has no \"### " << word << "\" section in "
                          << kReference;
            continue;
        }
        const std::vector<std::string> aliases = strings({group.begin() + 1, group.end()});
        EXPECT_EQ(it->second, aliases) << "the aliases of " << word;
    }
}

TEST(CommandReference, EveryDocumentedCommandIsOneOfTheProgram) {
    std::vector<std::string> known;
    for (const auto& group : zeview::shell::ScriptCommandGroups()) known.emplace_back(group.front());
    for (const auto& [word, aliases] : documented_commands(lines_of(kReference)))
        EXPECT_TRUE(std::ranges::find(known, word) != known.end())
            << word << " is documented but the program has no such command";
}

// A word of an example runs a command: one of the command words, or a word that begins with
// one of the three families the program selects by their first characters.
bool runs_a_command(const std::string& word) {
    const auto words = zeview::shell::ScriptCommandWords();
    if (std::ranges::find(words, word) != words.end()) return true;
    for (const char* family : {"EXCEEDANCE", "BLOCK_EXCEEDANCE", "SENSOR_VIEW_"})
        if (word.starts_with(family)) return true;
    return false;
}

TEST(CommandReference, EveryExampleBeginsWithACommandWord) {
    int examples = 0;
    for (const std::string& line : lines_of(kReference)) {
        const std::size_t at = line.find("Example: `");
        if (at == std::string::npos) continue;
        std::istringstream in(quoted_words(line.substr(at)).front());
        std::string word;
        in >> word;
        std::ranges::transform(word, word.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_TRUE(runs_a_command(word)) << line;
        ++examples;
    }
    EXPECT_GT(examples, 50);
}

TEST(CommandReference, TheMenuTableHasEveryItemOfTheMainMenu) {
    // Rows "| n | text | ... |" of the menu table, in order.
    std::vector<std::pair<int, std::string>> rows;
    const std::regex row("^\\| (\\d+) \\| ([^|]+?) \\|.*");
    for (const std::string& line : lines_of(kReference)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) rows.emplace_back(std::stoi(m[1]), m[2]);
    }
    const auto items = zeview::shell::MainMenuItems();
    ASSERT_EQ(rows.size(), items.size()) << "menu rows in " << kReference;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An item reads "NN - text", the number right-aligned in two places.
        const std::string item(items[i]);
        EXPECT_EQ(rows[i].first, std::stoi(item.substr(0, 2))) << item;
        EXPECT_EQ(rows[i].second, item.substr(5)) << "row " << rows[i].first;
    }
}

}  // namespace
