// The file selector on a temporary tree (hidden files, sub-directories, blanks and shell
// characters in names, 10^4 files): listings and relative paths against Python's
// os.listdir and os.path.relpath, the filter against fnmatch.fnmatchcase, and the
// selector's menu driven by presses and keys on the recording back end.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/menu_fixture.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::graphics::testing {
namespace {

namespace fs = std::filesystem;
using zeview::testing::RunResult;
using zeview::testing::run_program;

// Turns a selector code array into a std::string so its lists and fields can be compared with text
// printed by Python.
std::string str(const CodeArray& c) { return MenuTest::text_of(c); }

// Splits on newlines with getline, so a trailing newline adds no empty entry: Python's n printed
// lines give exactly n entries, which the callers compare against their input counts.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

class FileSelector : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Directories come first because some files below are created inside "sub" and the
        // shell-named directory; the names with blanks, quotes, ';', '$' and '&' check that
        // listing never goes through a shell.
        for (const char* d : {"sub", "with blank", "sh;ell$(x)&'q", ".hidden_dir", "sub/deeper"}) fs::create_directories(root_ / d);
        for (const char* f : {".hidden", "a b.out", "x.out.out", "run.out", "run.OUT", "run.outu", "semi;colon", "$HOME",
                              "quote'\"", "sub/inner.dat", "sh;ell$(x)&'q/in shell.out"}) {
            // The temporary stream writes "x\n" and closes at the end of the statement, so every
            // file exists and is non-empty before a test starts.
            std::ofstream(root_ / f) << "x\n";
        }
    }
    RunResult python(const std::string& code) const { return run_program(ZEVIEW_PYTHON, {"-c", code}, "", root_.string(), {}); }

    // The selector's slot and the element numbers of its last build.
    int sel_slot() const {
        // A menuid of zero or less means no selector is open, so 0 is returned without searching.
        if (file_selector_state().menuid <= 0) return 0;
        // Searches slots 1..kMenuSlots for the one carrying the selector's id; 0 when none does,
        // which the tests use to see that the selector has closed.
        for (int s = 1; s <= kMenuSlots; ++s) {
            if (menu_records().slot[static_cast<std::size_t>(s)].id == file_selector_state().menuid) return s;
        }
        return 0;
    }
    // Drawing first lays out the zones, so titlezone and ezone1 hold current values before a press
    // is computed from them.
    void draw() { gksMenuDisplay(sel_slot()); }
    void press_bar(int k) {
        draw();
        const int s = sel_slot();
        // Offset k from the title zone picks a bar button; the tests use 0 for Select and 1 for
        // Cancel.
        press(s, slot(s).titlezone + k);
    }
    // The line is counted over the whole list, "../" and directories first, then shown files; the
    // line top + 1 lands on the element's first zone and top + 3 on its third.
    void press_line(int line) {
        draw();
        const int s = sel_slot();
        const MenuSlot& sl = slot(s);
        const int e = file_selector_state().list_files;
        const int top = sl.list[static_cast<std::size_t>(sl.eindex[static_cast<std::size_t>(e)])].itop;
        press(s, sl.ezone1[static_cast<std::size_t>(e)] + line - top - 1);
    }
    void type_name(std::string_view keys) {
        draw();
        const int s = sel_slot();
        // Pressing the file row's first zone puts the name field into typing before any key is
        // sent.
        press(s, slot(s).ezone1[static_cast<std::size_t>(file_selector_state().row_file)]);
        // sel_slot() is read again for every key, so keys that follow one that rebuilds the menu
        // (a '/' that enters a directory) still reach the selector's current slot.
        for (char c : keys) {
            draw();
            // The cast keeps bytes above 127 from becoming negative when the key is widened to
            // int.
            gksMenuKeyboardCallback(sel_slot(), static_cast<unsigned char>(c), 0, 0);
        }
    }
    bool open(const std::string& start, int mode, const std::string& filter = "") {
        // Start path and filter are both converted to code arrays; an empty filter is passed as an
        // empty array.
        return dgFileSelectorOpen(MenuTest::menu_codes(start), mode, MenuTest::menu_codes(filter));
    }

    // scratch_ is declared before root_, so it is constructed first and root_ can copy its path.
    zeview::testing::TempDir scratch_;
    const fs::path root_ = scratch_.path;
};

// Python's listing of a directory as the selector shows it: "../", the sub-directories
// with '/', the files, each group sorted.
const char* const kListing =
    "import os, sys\n"
    "d = sys.argv[1] if len(sys.argv) > 1 else '.'\n"
    "names = os.listdir(d)\n"
    "dirs = sorted(n for n in names if os.path.isdir(os.path.join(d, n)))\n"
    "files = sorted(n for n in names if not os.path.isdir(os.path.join(d, n)))\n"
    "print('../')\n"
    "for n in dirs: print(n + '/')\n"
    "print('--')\n"
    "for n in files: print(n)\n";

TEST_F(FileSelector, ListingsEqualPythonsListdir) {
    // Ten thousand files in "sub" check that a large directory lists completely and in order.
    for (int k = 0; k < 10000; ++k) {
        char name[32];
        // Zero padding to five digits makes the byte-wise sort match numeric order, so both sides
        // agree on f00000..f09999.
        std::snprintf(name, sizeof name, "f%05d.dat", k);
        std::ofstream(root_ / "sub" / name);
    }
    for (const char* dir : {"", "sub", "with blank", "sh;ell$(x)&'q", ".hidden_dir"}) {
        SCOPED_TRACE(dir);
        const fs::path d = root_ / dir;
        // The trailing '/' opens the directory with no file name.
        ASSERT_GT(open(d.string() + "/", 0), 0);
        const FileSelectorState& f = file_selector_state();
        EXPECT_FALSE(f.baddir);
        std::string ours;
        // The comparison holds only if f.dirs starts with "../" and ends each directory name with
        // '/', the way the script prints them.
        for (const CodeArray& c : f.dirs) ours += str(c) + "\n";
        ours += "--\n";
        for (const CodeArray& c : f.files) ours += str(c) + "\n";
        // The directory goes to the script as sys.argv[1].
        const RunResult py = run_program(ZEVIEW_PYTHON, {"-c", kListing, d.string()}, "", root_.string(), {});
        ASSERT_EQ(py.code, 0) << py.err;
        EXPECT_EQ(ours, py.out);
        gksMenuClose(0);
    }
    // The listing must leave no temporary file behind, whether in the current directory or in
    // root_.
    EXPECT_FALSE(fs::exists(".dgfile.tmp"));
    EXPECT_FALSE(fs::exists(root_ / ".dgfile.tmp"));
}

TEST_F(FileSelector, RelativePathsEqualPythonsRelpath) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"/home/user", "/home/user/data/x"}, {"/home/user", "/home"}, {"/home/user", "/home/other"},
        {"/home/user", "/home/user"},        {"/home/user/", "/home/user/"}, {"/", "/usr/lib"},
        {"/a/b/c", "/x/y"},                  {"/a/b c/d", "/a/b c/e;f"}, {"/home/user", "/home/username"},
    };
    std::string code = "import os\n";
    // Each pair prints relpath(curdir, workdir); the paths are spliced into single-quoted Python
    // literals, so none of them may contain a quote.
    for (const auto& [w, c] : pairs) code += "print(os.path.relpath('" + c + "', '" + w + "'))\n";
    const RunResult py = python(code);
    ASSERT_EQ(py.code, 0) << py.err;
    const std::vector<std::string> want = lines_of(py.out);
    ASSERT_EQ(want.size(), pairs.size());
    FileSelectorState& f = file_selector_state();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        // workdir and curdir are set directly, and dgFileBuildPath derives reldir from them.
        f.workdir = menu_codes(pairs[k].first);
        f.curdir = menu_codes(pairs[k].second);
        dgFileBuildPath();
        // Python's "." becomes a single blank and every other answer gains a trailing '/'; for
        // example /home/username seen from /home/user is "../username/", so a shared name prefix
        // is not taken as an ancestor.
        EXPECT_EQ(str(f.reldir), want[k] == "." ? " " : want[k] + "/") << pairs[k].second << " from " << pairs[k].first;
    }
    // A relative path applied to a directory, and the root kept by "..".
    struct Apply {
        const char* rel;
        const char* dir;
        const char* want;
    };
    const Apply apply[] = {{"../sub/", "/home/user/data", "/home/user/sub"}, {"./", "/home/user/data", "/home/user/data"},
                           {"a//b/", "/x", "/x/a/b"}, {"../../", "/home", "/"}, {"sub/", "/", "/sub"}};
    for (const Apply& a : apply) {
        CodeArray d = menu_codes(a.dir);
        // The directory is rewritten in place: "a//b/" on /x gives /x/a/b, and "../../" from /home
        // stops at "/".
        dgFileRelativePath(menu_codes(a.rel), d, -1);
        EXPECT_EQ(str(d), a.want) << a.rel << " on " << a.dir;
    }
}

TEST_F(FileSelector, FilterAgreesWithFnmatch) {
    const std::vector<std::string> patterns = {"*.out", "run*", "run*.out", "run.out", "*", "**", "*.c", "*.out *.dat",
                                               "?un.*", "[rx]*", "*.OUT", ".*", "*o*u*t", "x.out"};
    const std::vector<std::string> names = {"run.out", "case.out", "run.outu", "run.OUT", "runner", "xrun", "run1.out",
                                            "run", "run.dat", "a.c.c", "a.c", "x.out.out", ".hidden", "a b.out"};
    std::string code = "import fnmatch\nnames = [";
    for (const std::string& n : names) code += "'" + n + "',";
    code += "]\n";
    // One line per pattern: a '1' or '0' for each name, in the order of names.
    for (const std::string& p : patterns) code += "print(''.join('1' if fnmatch.fnmatchcase(n, '" + p + "') else '0' for n in names))\n";
    const RunResult py = python(code);
    ASSERT_EQ(py.code, 0) << py.err;
    const std::vector<std::string> want = lines_of(py.out);
    ASSERT_EQ(want.size(), patterns.size());
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        std::string ours;
        // Builds the same bit string from dgFileFilterMatch, so a mismatch points at both the
        // pattern and the name's position.
        for (const std::string& n : names) ours += dgFileFilterMatch(patterns[p], n) ? '1' : '0';
        EXPECT_EQ(ours, want[p]) << patterns[p];
    }
    // A pattern of blanks only matches every name.
    EXPECT_TRUE(dgFileFilterMatch("   ", "anything"));
    EXPECT_TRUE(dgFileFilterMatch("*.out", "x.out.out"));
}

TEST_F(FileSelector, ExistingFileToWriteAsksBeforeOverwriting) {
    ASSERT_TRUE(open((root_ / "run.out").string(), 1));
    const FileSelectorState& f = file_selector_state();
    EXPECT_EQ(str(f.fname), "run.out");
    EXPECT_EQ(slot(sel_slot()).kind, -2);
    press_bar(0);  // Select: the file exists
    EXPECT_TRUE(f.pend_overwrite);
    EXPECT_EQ(slot(sel_slot()).kind, -3);
    EXPECT_TRUE(reports.empty());
    press_bar(1);  // Cancel the confirmation: back, name kept
    EXPECT_FALSE(f.pend_overwrite);
    EXPECT_EQ(str(f.fname), "run.out");
    // Picked twice in the list: asks too.
    int line = 0;
    for (int k = 0; k < f.ndirs() + f.nshown(); ++k) {
        const int L = k + 1;
        if (L > f.ndirs() && str(f.files[static_cast<std::size_t>(f.fshown[static_cast<std::size_t>(L - f.ndirs() - 1)] - 1)]) == "run.out") line = L;
    }
    ASSERT_GT(line, 0);
    press_line(line);
    // The first press picks the line and the second selects it, which reaches the same overwrite
    // question as Select.
    press_line(line);
    EXPECT_TRUE(f.pend_overwrite);
    EXPECT_TRUE(reports.empty());
    press_bar(0);  // Confirm
    ASSERT_EQ(reports.size(), 1U);
    // Opened with no menu behind it, the result carries id -1, element 1, item 1.
    EXPECT_EQ((std::vector<int>{reports[0].id, reports[0].element, reports[0].item}), (std::vector<int>{-1, 1, 1}));
    const RunResult py = python("import os\nprint(os.path.relpath('" + root_.string() + "', '" + fs::current_path().string() + "'))");
    // The path is relative to the current directory; substr drops the newline Python prints.
    EXPECT_EQ(text_of(reports[0].value), py.out.substr(0, py.out.size() - 1) + "/run.out");
    EXPECT_EQ(reports[0].real, 1.0F);
    EXPECT_EQ(f.menuid, 0);
    // After delivery the state is cleared and no slot carries the selector.
    EXPECT_EQ(sel_slot(), 0);
}

TEST_F(FileSelector, TypingADirectoryEntersItAndAMissingFileToReadIsConfirmed) {
    ASSERT_TRUE(open(root_.string() + "/", 2));
    const FileSelectorState& f = file_selector_state();
    EXPECT_EQ(slot(sel_slot()).kind, -7);  // blank name: Select inactive
    press_bar(0);
    EXPECT_EQ(f.menuid > 0, true);
    // Typing a name ending in '/' enters that directory and blanks the name.
    type_name("sub/");
    EXPECT_EQ(str(f.curdir), root_.string() + "/sub");
    EXPECT_EQ(str(f.fname), " ");
    type_name("new.dat\r");
    EXPECT_EQ(slot(sel_slot()).kind, -2);
    press_bar(0);
    // A missing file in mode 2 first sets pend_select; only the second Select delivers it.
    EXPECT_TRUE(f.pend_select);
    press_bar(0);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].real, 0.0F);
    const std::string path = text_of(reports[0].value);
    // Only the tail is checked, because the front depends on where root_ lies relative to the
    // current directory.
    EXPECT_EQ(path.substr(path.size() - 12), "/sub/new.dat");
}

TEST_F(FileSelector, ResultGoesToTheOpeningMenuOrNowhere) {
    for (bool close_it : {false, true}) {
        SCOPED_TRACE(close_it);
        reports.clear();
        gksMenuInitEntry("App");
        const int row = gksMenuButtonRow(0, 2);
        const int field = gksMenuAddItemEntry(6, (root_ / "run.out").string(), 256);
        gksMenuSetAttribute(10, 0);
        gksMenuStart();
        gksMenuDisplay(1);
        const int app_id = slot(1).id;
        // Zone + 1 in the button row is the ".." button, which opens the selector for this menu.
        press(1, slot(1).ezone1[static_cast<std::size_t>(row)] + 1);  // the ".." button
        ASSERT_GT(file_selector_state().menuid, 0);
        EXPECT_EQ(menu_records().fsel_menu, 1);
        // The opening menu takes no presses while the selector is open.
        press(1, slot(1).ezone1[static_cast<std::size_t>(row)]);
        // A press on the opening menu while the selector is open does not start typing.
        EXPECT_EQ(menu_typein().ti_mode, 0);
        if (close_it) gksMenuClose(1);
        press_bar(0);  // mode 0: delivered at once
        if (close_it) {
            EXPECT_TRUE(reports.empty());
        } else {
            ASSERT_EQ(reports.size(), 1U);
            // With the opener still open, the path goes to the app menu's id, row and field.
            EXPECT_EQ((std::vector<int>{reports[0].id, reports[0].element, reports[0].item}), (std::vector<int>{app_id, row, field}));
        }
        // Closes whatever is still open so the next pass starts again from an empty slot table.
        gksMenuClose(0);
    }
}

TEST_F(FileSelector, OpensScrolledToWhereTheNameBelongs) {
    fs::create_directories(root_ / "many");
    for (int k = 0; k < 100; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", k);
        std::ofstream(root_ / "many" / name);
    }
    // f050b lies between f050 and f051: line 1 + 52, centred among 20 rows.
    ASSERT_TRUE(open((root_ / "many" / "f050b").string(), 0));
    const MenuSlot& s = slot(sel_slot());
    EXPECT_EQ(s.list[1].nshow, 20);
    // A name that is not in the list leaves nothing selected.
    EXPECT_EQ(s.list[1].isel, 0);
    EXPECT_EQ(s.list[1].itop, 53 - 10);
    gksMenuClose(0);
    // An existing name is selected and centred.
    ASSERT_TRUE(open((root_ / "many" / "f090").string(), 0));
    EXPECT_EQ(slot(sel_slot()).list[1].isel, 1 + 91);
    EXPECT_EQ(slot(sel_slot()).list[1].itop, 101 - 20);
}

TEST_F(FileSelector, ARefusedMenuIsAFailure) {
    // Eight menus are started first, after which the selector is refused a menu.
    for (int k = 1; k <= 8; ++k) {
        gksMenuInitEntry("Menu " + std::to_string(k));
        gksMenuStart();
    }
    EXPECT_FALSE(open(root_.string() + "/", 0));
    // The entry variant reports the same refusal as 0.
    EXPECT_EQ(dgFileSelectorOpenEntry(root_.string() + "/", 0, " "), 0);
}

TEST_F(FileSelector, ABadDirectoryShowsItsMessage) {
    // A missing directory still opens the selector, setting baddir and printing the message.
    ASSERT_TRUE(open((root_ / "missing" / "x").string(), 0));
    const FileSelectorState& f = file_selector_state();
    EXPECT_TRUE(f.baddir);
    EXPECT_EQ(console.text(), "Directory appears to be invalid or non-existent\n");
    EXPECT_EQ(slot(sel_slot()).kind, -7);
    console.clear();
    // Cancel closes the selector without a report.
    press_bar(1);
    EXPECT_EQ(f.menuid, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileSelector, ClosedByTheWindowManagerEndsWithoutAResult) {
    ASSERT_TRUE(open(root_.string() + "/", 0));
    const int s = sel_slot();
    // Closing the window ends the selector and delivers nothing.
    gksMenuWindowClosed(s, slot(s).window);
    EXPECT_EQ(file_selector_state().menuid, 0);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace zeview::graphics::testing
