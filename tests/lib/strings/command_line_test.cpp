// The command line as text, the date stamp, and the three-word opener.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/fio.hpp"
#include "core/host.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;
using test::kConsole;

TEST(CommandLine, ArgumentsAsText) {
    char p[] = "prog", a[] = "a", bc[] = "bc", blank[] = "   ";
    char* argv[] = {p, a, bc, blank};
    // An argument count of 3 exposes "prog", "a" and "bc", so n reports 2 arguments.
    core::set_command_line(3, argv);
    int n = -1;
    std::string line(8, '#');
    // m = 0 only counts the arguments, and the line is left as it was.
    EXPECT_FALSE(cmd_line(kConsole, 0, n, line));
    EXPECT_EQ(line, "########");
    EXPECT_EQ(n, 2);
    // m = -1 joins every argument with one blank, and m = 2 gives the second argument alone.
    EXPECT_FALSE(cmd_line(kConsole, -1, n, line));
    EXPECT_EQ(line, "a bc    ");
    EXPECT_FALSE(cmd_line(kConsole, 2, n, line));
    EXPECT_EQ(line, "bc      ");
    core::UnitCapture console(6);
    // Asking for argument 3 of 2 is refused with a report.
    EXPECT_TRUE(cmd_line(kConsole, 3, n, line));
    EXPECT_EQ(console.text(), "\n >>> Error(110630.1002) in \"cmd_line\":\n\n *** m > N ***\n\n     m =   3\n     N =   2\n\n");
    std::string tiny(3, '#');
    EXPECT_TRUE(cmd_line(kConsole, -1, n, tiny));  // "a bc" needs 4
    // A count of 4 adds the blank argument, and asking for it is an error.
    core::set_command_line(4, argv);
    console.clear();
    EXPECT_TRUE(cmd_line(kConsole, 3, n, line));
    EXPECT_NE(console.text().find(" *** Empty argument \"m\" ***"), std::string::npos);
    // With no arguments, m = -1 blanks the whole line.
    core::set_command_line(1, argv);
    line.assign(8, '#');
    EXPECT_FALSE(cmd_line(kConsole, -1, n, line));
    EXPECT_EQ(line, std::string(8, ' '));
    // Resets the command line so that later tests do not see these arguments.
    core::set_command_line(0, nullptr);
    std::string stamp(44, '#');
    DateStamp40(stamp);
    // Only the fixed separator characters are checked, since the date and time vary. Past
    // character 26, the 44-character field stays blank.
    EXPECT_EQ(stamp.substr(2, 1) + stamp.substr(5, 1) + stamp.substr(10, 4), "// :: ");
    EXPECT_EQ(stamp.substr(26), std::string(18, ' '));
}

TEST(ThreeWordOpener, WordsAndRefusals) {
    const test::ScratchDir dir;
    const std::string file = dir.path + "/f.txt";
    core::UnitCapture console(6);
    // With the first argument false, nothing is opened or created, and nothing is written, even
    // for unknown words.
    EXPECT_FALSE(fun_openaux(false, true, 43, file, "bad", "bad", "bad"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(console.text(), "");
    // "format", "rewind" and "unknown" are all accepted, and the file is created.
    EXPECT_FALSE(fun_openaux(true, true, 43, file, "format", "rewind", "unknown"));
    EXPECT_TRUE(core::is_open(43));
    core::write_line(43, "one");
    core::close(43);
    // Status "new" on a file that already exists fails, and the report is written.
    EXPECT_TRUE(fun_openaux(true, true, 43, file, "formatted", "asis", "new"));
    EXPECT_EQ(console.text(), "\n >>> ERROR(110630.1522) in Function fun_openaux\n\n\n\n *** Error opening \"" + file +
                                  "\" *** \n\n     STATUS=NEW,  BUT file already exists...\n\n\n");
    EXPECT_TRUE(fun_openaux(true, false, 43, file, "for", "asis", "NEW"));
    EXPECT_FALSE(fun_openaux(true, true, 43, file, "for", "append", "new"));  // status not looked at
    core::write_line(43, "two");
    core::close(43);
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "one\ntwo\n");
    // The form word "txt" is refused, and unit 43 stays closed.
    EXPECT_TRUE(fun_openaux(true, false, 43, file, "txt", "asis", "old"));
    EXPECT_FALSE(core::is_open(43));
    int st = 0;
    OpnauxDummy(43, file, 1, st);
    EXPECT_EQ(st, 545771);
}

}  // namespace
}  // namespace zeview::strings
