// The file operations on names: wild-card expansion against `ls -1d` run by the test, files
// removed but never directories, trees refused where a removal would be a disaster, copies
// and moves onto themselves left alone, and the unit of a named file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::core {
namespace {

namespace fs = std::filesystem;

using CwdInTempDir = zeview::testing::InTempDir;

// The reference listing: what a fixed command of the test prints, under the deadline.
std::vector<std::string> listing_of(const std::string& command) {
    const zeview::testing::RunResult r = zeview::testing::run_program("/bin/sh", {"-c", command}, "", "", {});
    EXPECT_EQ(r.code, 0) << command << "\n" << r.err;
    return zeview::testing::lines_of(r.out);
}

TEST(FileOps, GlobAgainstLs) {
    CwdInTempDir dir;
    for (const char* n : {"b.txt", "a b.txt", "B.txt", "$(x).txt", "a;touch PWNED.txt", ".hidden.txt", "c.dat"})
        std::ofstream(n) << "x\n";
    fs::create_directory("d.txt");
    struct Row {
        const char* pattern;
        const char* ls;  // the same listing by `ls -1d` under the C locale
    };
    const Row rows[] = {
        {"*.txt", "LC_ALL=C ls -1d -- *.txt"},
        {"?.txt", "LC_ALL=C ls -1d -- ?.txt"},
        {".*.txt", "LC_ALL=C ls -1d -- .*.txt"},
        {"[ab]*", "LC_ALL=C ls -1d -- [ab]*"},
    };
    for (const Row& r : rows) EXPECT_EQ(glob_names(r.pattern), listing_of(r.ls)) << r.pattern;
    ASSERT_EQ(::mkfifo("p.txt", 0600), 0);
    fs::create_symlink("b.txt", "l.txt");
    const std::vector<std::string> files = glob_names("*.txt", {.files_only = true});
    EXPECT_EQ(std::count(files.begin(), files.end(), "d.txt"), 0);
    EXPECT_EQ(std::count(files.begin(), files.end(), "p.txt"), 0);  // a FIFO would hold a read for ever
    EXPECT_EQ(std::count(files.begin(), files.end(), "l.txt"), 1);  // a link to a file is that file
    EXPECT_EQ(glob_names("p.*").size(), 1U);
    EXPECT_TRUE(glob_names("none*").empty());
    EXPECT_FALSE(fs::exists("PWNED"));
}

TEST(FileOps, RemoveCopyMove) {
    CwdInTempDir dir;
    std::ofstream("f") << "one\n";
    fs::create_directory("d");
    EXPECT_TRUE(remove_file("d"));  // never a directory
    EXPECT_TRUE(fs::exists("d"));
    EXPECT_TRUE(remove_file("missing"));
    EXPECT_FALSE(copy_path("f", "g", false));
    EXPECT_FALSE(copy_path("f", "f", false));  // onto itself: nothing lost
    EXPECT_TRUE(copy_path("d", "e", false));
    EXPECT_FALSE(copy_path("d", "e", true));
    EXPECT_FALSE(move_path("g", "./g"));
    EXPECT_TRUE(fs::exists("g"));
    EXPECT_FALSE(move_path("g", "h"));
    EXPECT_FALSE(fs::exists("g"));
    EXPECT_TRUE(move_path("g", "i"));
    EXPECT_FALSE(remove_file("h"));
    EXPECT_FALSE(make_dirs("p/q/r"));
    EXPECT_TRUE(fs::is_directory("p/q/r"));
    // the core's names are the same operations
    DELFILE("d   ");
    EXPECT_TRUE(fs::exists("d"));
    MOVEFILE("f  ", "moved");
    EXPECT_TRUE(fs::exists("moved"));
    MOVEFILE("moved", "./moved");
    EXPECT_TRUE(fs::exists("moved"));
    DELFILE("moved");
    EXPECT_FALSE(fs::exists("moved"));
}

TEST(FileOps, TreesThatAreNeverRemoved) {
    CwdInTempDir dir;
    fs::create_directories("sub/inner");
    const std::string cwd = fs::current_path().string();
    const char* home = std::getenv("HOME");
    for (const std::string& p : {std::string(), std::string("."), std::string(".."), std::string("/"), cwd,
                                fs::path(cwd).parent_path().string(), std::string("sub/.."),
                                std::string(home ? home : "/")}) {
        EXPECT_TRUE(unsafe_tree(p)) << p;
        EXPECT_TRUE(remove_tree(p)) << p;
    }
    EXPECT_TRUE(fs::exists("sub/inner"));
    EXPECT_FALSE(unsafe_tree("sub"));
    EXPECT_FALSE(remove_tree("sub"));
    EXPECT_FALSE(fs::exists("sub"));
}

TEST(FileOps, UnitOfANamedFile) {
    CwdInTempDir dir;
    int st = 0;
    OPNAUX(41, "named.txt", 1, st);
    EXPECT_EQ(unit_of_file("named.txt"), 41);
    EXPECT_EQ(unit_of_file(dir.file("named.txt")), 41);
    EXPECT_EQ(unit_of_file("other.txt"), -1);
    EXPECT_EQ(unit_of_file(""), -1);
    close(41);
    EXPECT_EQ(unit_of_file("named.txt"), -1);
}

// One file, there or not yet made, has one resolved name under every spelling and every
// link on its way; a loop of links still gives a name.
TEST(FileOps, ResolvedPathFollowsEveryLink) {
    CwdInTempDir dir;
    const std::string d = fs::canonical(dir.path()).string();
    fs::create_directory("sub");
    fs::create_directory_symlink("sub", "subl");
    fs::create_symlink("p.txt", "dl.txt");
    fs::create_symlink("dl.txt", "chain.txt");
    fs::create_symlink("../p.txt", "sub/up.txt");
    fs::create_symlink("loop.txt", "loop.txt");
    const std::pair<std::string, std::string> cases[] = {
        {"p.txt", d + "/p.txt"},        {"./p.txt", d + "/p.txt"},      {"sub/../p.txt", d + "/p.txt"},
        {d + "/p.txt", d + "/p.txt"},   {"dl.txt", d + "/p.txt"},       {"chain.txt", d + "/p.txt"},
        {"sub/up.txt", d + "/p.txt"},   {"subl/up.txt", d + "/p.txt"},  {"subl/q.txt", d + "/sub/q.txt"},
        {"none/q.txt", d + "/none/q.txt"},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(resolved_path(name), want) << name;
    EXPECT_FALSE(resolved_path("loop.txt").empty());
}

}  // namespace
}  // namespace zeview::core
