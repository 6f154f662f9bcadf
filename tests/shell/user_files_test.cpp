// Nothing a user owns is lost: every command that writes files, with files already at its
// output names (plain and appended to), a failure forced at each of its later opens (a
// folder where a file should go) and a device copy made here with mknod as its output. Every
// file that was there before is afterwards byte for byte as it was, and a device is still a
// device. The crane dialogue keeps its input file whatever is answered.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"
#include "shell/script_in_dir.hpp"
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOwn = "the user's own text\n1 2 3\n";

// An NNDATA block that names the loaded output file as its output.
const std::string kNNDataOverLoaded =
    "$NNDATA:\n"
    "!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n"
    "3 0 0\n"
    "!NNDATA02 NNDATA_FILENAME - output file name\n"
    "wave.out\n"
    "0\n"
    "1  10.0 0.0\n"
    "0 0 0\n"
    "0\n"
    "0 0 0\n";

bool is_char_device(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// What the folder holds: the text of each regular file, "<device>" for a device.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name == "s.scpt") continue;  // the script the test writes
        if (is_char_device(e.path())) m[name] = "<device>";
        else if (e.is_regular_file()) m[name] = slurp(e.path().string());
    }
    return m;
}

// The names whose contents differ, or that one side lacks ("" when none).
std::string differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string d;
    for (const auto& [name, text] : a)
        if (!b.contains(name) || b.at(name) != text) d += name + " ";
    for (const auto& [name, text] : b)
        if (!a.contains(name)) d += "+" + name + " ";
    return d;
}

// A run of 40 steps in a regular wave on a box hull; the crane input beside it.
class UserFiles : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        OutPlan s;
        s.nstep = 40;
        s.dth = 0.5F;
        s.box_hull = true;
        s.waves = {{0.6F, 0.3F, 1.0F, 180.0F}};
        write_output_file("wave.out", s);
        OutPlan calm = s;  // at rest in calm water: the wave analysis fails
        calm.waves.clear();
        write_output_file("calm.out", calm);
        fs::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn", "crane.inp");
        spit("nn.inp", kNNDataOverLoaded);
        fresh_state();
    }
};

struct Row {
    const char* what;
    std::string script;                // after "READ wave"
    std::vector<std::string> found;    // files there before, holding kOwn
    std::vector<std::string> folders;  // where a later open fails
    std::vector<std::string> devices;  // device copies given as outputs
    bool fails = true;                 // false: the script goes on (after a warning or a failure)
};

TEST_F(UserFiles, EveryFileThatWasThereStaysAsItWas) {
    const Row rows[] = {
        {"point off the hull", "WRITE_POINT_SLAMS 50 0 -500 res.txt\n", {"res.txt"}, {}, {}},
        {"point off the hull, appending", "WRITE_POINT_SLAMS 50 0 -500 res.txt:APPEND\n", {"res.txt"}, {}, {}},
        {"point off the hull into a device", "WRITE_POINT_SLAMS 50 0 -500 dev\n", {}, {}, {"dev"}},
        {"wave files, second open fails", "WAVE_CELERITY 1 20 1 0 wc\n", {"wc.wvt"}, {"wc.wvp"}, {}},
        {"wave files, third open fails", "WAVE_CELERITY 1 20 1 0 wc\n", {"wc.wvt", "wc.wvp"}, {"wc.wvc"}, {}},
        {"wave files, devices first", "WAVE_CELERITY 1 20 1 0 wc\n", {}, {"wc.wvc"}, {"wc.wvt", "wc.wvp"}},
        {"wave analysis whose refinement fails", "READ calm\nWAVE_CELERITY 1 20 5 0 wc\n",
         {"wc.wvt", "wc.wvp", "wc.wvc", "fort.71"}, {}, {}, false},
        {"forced-motion fit not made in a seaway", "FORCED_MOTION_ANALYSIS coef.txt force.txt\n",
         {"coef.txt", "force.txt"}, {}, {}, false},
        {"crane files, second open fails", "CRANE_AND_CARGO crane.inp out\n", {"out.crane_out"}, {"out.crane_gt"}, {}},
        {"crane files, third open fails", "CRANE_AND_CARGO crane.inp out\n", {"out.crane_out", "out.crane_gt"},
         {"out.crane_mot"}, {}},
        {"crane files, fourth open fails", "CRANE_AND_CARGO crane.inp out\n",
         {"out.crane_out", "out.crane_gt", "out.crane_mot"}, {"out.crane_frc"}, {}},
        {"crane files, a device first", "CRANE_AND_CARGO crane.inp out\n", {}, {"out.crane_frc"}, {"out.crane_out"}},
        {"NNDATA naming the loaded file", "NNDATA nn.inp\n", {}, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh_state();
        for (const std::string& f : r.found) spit(f, kOwn);
        for (const std::string& d : r.folders) fs::create_directory(d);
        bool devices = true;
        for (const std::string& d : r.devices)
            devices = devices && ::mknod(d.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
        if (!devices) {
            // No mknod here (not root): the row is left out.
            for (const std::string& d : r.devices) fs::remove(d);
            for (const std::string& d : r.folders) fs::remove(d);
            continue;
        }
        const auto before = contents(dir_.path);
        const std::string out = run("READ wave\n" + r.script);
        EXPECT_EQ(status_ != 0, r.fails) << out;
        EXPECT_EQ(differences(before, contents(dir_.path)), "") << out;
        for (const std::string& f : r.found) fs::remove(f);
        for (const std::string& d : r.folders) fs::remove(d);
        for (const std::string& d : r.devices) fs::remove(d);
    }
}

TEST_F(UserFiles, TheFailuresSayWhatHappened) {
    fs::create_directory("wc.wvc");
    std::string out = run("READ wave\nWAVE_CELERITY 1 20 1 0 wc\n");
    EXPECT_TRUE(has(out, " ERROR - cannot open wave analysis file wc.wvc\n")) << out;
    EXPECT_FALSE(has(out, "Illegal argument")) << out;
    out = run("READ wave\nNNDATA nn.inp\n");
    EXPECT_TRUE(has(out, " ERR??? - wave.out is read by this run: it is not written over\n")) << out;
    EXPECT_FALSE(has(out, "Writing NNDATA output file")) << out;
    // What a failed command created is gone.
    out = run("READ wave\nWRITE_POINT_SLAMS 50 0 -500 new.txt\n");
    EXPECT_FALSE(fs::exists("new.txt")) << out;
}

// The KIVO files are written one after the other: a file that cannot be opened ends the
// command, and the files written before it hold what was written; the later ones are as
// they were found.
TEST_F(UserFiles, KivoFilesWrittenBeforeAFailureStayWritten) {
    std::string out = run("READ wave\nWRITE_KIVO k\n");
    ASSERT_EQ(status_, 0) << out;
    const std::map<std::string, std::string> written{
        {"k.m", slurp("k.m")}, {"k.sea", slurp("k.sea")}, {"k.jvq0", slurp("k.jvq0")}};
    struct Case {
        const char* folder;  // where the failing open meets a folder
        const char* message;
        std::vector<std::string> kept;  // written before the failure
    };
    const Case cases[] = {
        {"k.m", " ERROR opening KIVO motion data file k.m\n", {}},
        {"k.sea", " ERROR opening KIVO seaway data file k.sea\n", {"k.m"}},
        {"k.jvq0", " ERROR opening KIVO command file k.jvq0\n", {"k.m", "k.sea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        for (const auto& [name, text] : written) spit(name, kOwn);
        fs::remove(c.folder);
        fs::create_directory(c.folder);
        auto expected = contents(dir_.path);
        for (const std::string& name : c.kept) expected[name] = written.at(name);
        out = run("READ wave\nWRITE_KIVO k\n");
        EXPECT_EQ(status_, 4) << out;
        EXPECT_TRUE(has(out, c.message)) << out;
        EXPECT_EQ(differences(expected, contents(dir_.path)), "") << out;
        fs::remove(c.folder);
    }
}

// The crane dialogue of the menu (item 26): RETURN at every output prompt skips the file,
// QUIT at a later prompt leaves what was there, BLANK is no file; the input is untouched.
TEST(CraneDialogue, TheInputAndTheFilesFoundStayAsTheyWere) {
    struct Case {
        const char* what;
        std::string answers;  // after the input file's name
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"RETURN at every prompt", "\n\n\n\n", {}},
        {"BLANK at every prompt", "BLANK\nBLANK\nBLANK\nBLANK\n", {}},
        {"QUIT after two files found and taken", "m.out\ny\nm.gt\ny\nQUIT\n", {"m.out", "m.gt"}},
        {"the input named as an output", "crane.inp\n\n\n\n\n\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        OutPlan plan;
        plan.nstep = 20;
        plan.dth = 0.25F;
        write_output_file(dir.file("run.out"), plan);
        fs::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn", dir.path / "crane.inp");
        for (const std::string& f : c.found) spit((dir.path / f).string(), kOwn);
        const auto before = contents(dir.path);
        const RunResult r = run_program(ZEVIEW_BIN, {"run.out"}, "\n26\ncrane.inp\n" + c.answers + "0\n",
                                        dir.path.string(), {{}, {"DISPLAY"}});
        EXPECT_FALSE(has(r.out, "<crane.inp>")) << r.out;
        const auto after = contents(dir.path);
        for (const auto& [name, text] : before) {
            const auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == text) << name << "\n" << r.out;
        }
        EXPECT_FALSE(fs::exists(dir.path / "BLANK"));
    }
}

// --- the files of a command, end to end ---------------------------------------------------

constexpr uid_t kNobody = 65534;
constexpr int kNoUser = 77, kUnreachable = 78;

// What a run as the unprivileged user needs, where that user can reach it wherever the clone
// lies (a clone in root's own home is closed to other users): a copy of the program and a
// temporary folder of its own, in a private folder under $TMPDIR that every user may enter but
// not list. The folders the runs work in are made in it too.
struct Reachable {
    TempDir base;
    fs::path program = base.path / "zeview";
    fs::path tmp = base.path / "tmp";
    Reachable() {
        using fs::perms;
        fs::permissions(base.path, perms::owner_all | perms::group_exec | perms::others_exec);
        fs::copy_file(ZEVIEW_BIN, program);
        fs::create_directory(tmp);
        fs::permissions(tmp, perms::all | perms::sticky_bit);
    }
    // A fresh folder every user may write, for one run.
    fs::path folder(const std::string& name) const {
        const fs::path p = base.path / name;
        fs::create_directory(p);
        fs::permissions(p, fs::perms::all);
        return p;
    }
};

// zeview on regular_wave.out in DIR with `-command COMMAND`, without a display; as the
// unprivileged user 65534 when `as` is given and the test runs as root (code kNoUser and no
// output when there is none to run as, kUnreachable when that user cannot reach the program
// or the folder). Its output and errors both in `out`.
RunResult run_command(const fs::path& dir, const std::string& command, const Reachable* as = nullptr) {
    const bool drop = as != nullptr && ::geteuid() == 0;
    std::vector<std::string> env_s =
        changed_environment({drop ? std::vector<std::string>{"TMPDIR=" + as->tmp.string()} : std::vector<std::string>{},
                             {"DISPLAY"}});
    std::vector<char*> envp;
    for (std::string& e : env_s) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string prog = drop ? as->program.string() : std::string(ZEVIEW_BIN);
    std::string out_file = "regular_wave.out", opt = "-command", cmd = command;
    char* argv[] = {prog.data(), out_file.data(), opt.data(), cmd.data(), nullptr};
    RunResult r;
    int out[2];
    if (::pipe(out) != 0) return r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::setpgid(0, 0);  // a timeout ends its group
        const int none = ::open("/dev/null", O_RDONLY);
        if (none < 0 || ::dup2(none, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(out[1], 2) < 0) ::_exit(126);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        if (drop) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoUser);
            if (::access(prog.c_str(), X_OK) != 0 || ::access(dir.c_str(), W_OK | X_OK) != 0 ||
                ::access(as->tmp.c_str(), W_OK | X_OK) != 0)
                ::_exit(kUnreachable);
        }
        ::execve(prog.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::close(out[1]);
    return collect_child(pid, -1, out[0], -1, "", kDeadlineSeconds, command_text(prog, {out_file, opt, cmd}));
}

// Every name in the folder (hidden ones too): the text of a regular file, "-> target" for a
// link, "<folder>" for a folder; the sample output left out.
std::map<std::string, std::string> everything(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name == "regular_wave.out") continue;
        if (e.is_symlink()) m[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory()) m[name] = "<folder>";
        else m[name] = slurp(e.path().string());
    }
    return m;
}

const std::string kOld = "old\n";

// The files a command finds: a table the user may not write, two hard links of one file, a
// link to a file not made yet.
void read_only() {
    spit("out.txt", kOld);
    ::chmod("out.txt", 0444);
}
void hard_links() {
    spit("h1.txt", kOld);
    fs::create_hard_link("h1.txt", "h2.txt");
}
void link_to_nothing() { fs::create_symlink("target.txt", "dl.txt"); }
// The reports of fixed names, none of them the user's to write.
void fixed_reports_read_only() {
    for (const char* name : {"exceedance.list", "block_exceedance.list", "fort.71"}) {
        spit(name, kOld);
        ::chmod(name, 0444);
    }
}
void nothing() {}

struct FileRow {
    const char* what;
    std::string command;
    void (*found)();
    bool unprivileged;
    int code;
    std::string said;                         // a line of the console
    std::map<std::string, std::string> left;  // every name afterwards ("=ref": the reference table, "*": any text)
    std::string ref;                          // the command writing the reference table to ref.txt
};

// Each command reports its file's failure as its own open failure and ends as its script
// rules say (1 where the script ends, 2 where it goes on); a file keeps its other links and
// the link that names it; a new name under two spellings gets one writer. Nothing is left
// beside the files (no hidden sibling).
TEST(CommandFilesRun, WhatEachCommandSaysAndLeaves) {
    const std::string no_open = "ERROR opening output file: out.txt\n";
    const std::string twice = " is open for writing on unit  ";
    const std::pair<const std::string, std::string> kept_list{"exceedance.list", kOld},
        kept_blocks{"block_exceedance.list", kOld}, kept_trace{"fort.71", kOld};
    const FileRow rows[] = {
        {"statistics", "WRITE_STAT ALL MOT 3 heave out.txt", read_only, true, 1, no_open, {{"out.txt", kOld}}, ""},
        {"statistics appended", "WRITE_STAT ALL MOT 3 heave out.txt:APPEND", read_only, true, 1, no_open,
         {{"out.txt", kOld}}, ""},
        {"history", "WRITE_HISTORY MOT out.txt", read_only, true, 1, no_open, {{"out.txt", kOld}}, ""},
        {"label", "WRITE_LABEL hello out.txt", read_only, true, 1, no_open, {{"out.txt", kOld}}, ""},
        {"confidence intervals", "WRITE_CI MOT 3 out.txt", read_only, true, 2, no_open, {{"out.txt", kOld}}, ""},
        {"upcrossings", "UPCROSSING MOT 3 0 1 0.5 out.txt", read_only, true, 2, no_open, {{"out.txt", kOld}}, ""},
        {"GZ curves", "GZ_CURVES 1 200 50 1 0 40 8 out.txt s.txt", read_only, true, 2,
         " ERRGZSTAB02 - ERROR opening GZ curve output file:\n out.txt\n", {{"out.txt", kOld}, {"s.txt", "*"}}, ""},
        {"two hard links", "WRITE_STAT MEAN MOT 3 x h1.txt", hard_links, false, 0,
         "Statistical data written to file h1.txt\n", {{"h1.txt", "=ref"}, {"h2.txt", "=ref"}},
         "WRITE_STAT MEAN MOT 3 x ref.txt"},
        {"a link to a file not made yet", "WRITE_HISTORY MOT dl.txt", link_to_nothing, false, 0,
         "Time history of MOT written to file dl.txt\n", {{"dl.txt", "-> target.txt"}, {"target.txt", "=ref"}},
         "WRITE_HISTORY MOT ref.txt"},
        {"GZ curves and statistics to one new name", "GZ_CURVES 1 200 50 1 0 40 8 p.txt ./p.txt", nothing, false, 2,
         " ERR??? - ./p.txt" + twice + "60: it is not opened on a second unit\n", {{"p.txt", "*"}}, ""},
        // A report of a fixed name the user may not write is left out with its open error; the
        // rest is written.
        {"exceedances, their list not the user's", "EXCEEDANCE MOT 3 0.5 5 e.txt", fixed_reports_read_only, true, 2,
         "\nERROR opening output file: exceedance.list\n", {{"e.txt", "=ref"}, kept_list, kept_blocks, kept_trace},
         "EXCEEDANCE MOT 3 0.5 5 ref.txt"},
        {"block exceedances, their list not the user's", "BLOCK_EXCEEDANCE MOT 3 0.5 5 b.txt", fixed_reports_read_only,
         true, 2, "\nERROR opening output file: block_exceedance.list\n",
         {{"b.txt", "=ref"}, kept_list, kept_blocks, kept_trace}, "BLOCK_EXCEEDANCE MOT 3 0.5 5 ref.txt"},
        {"wave analysis, its trace not the user's", "WAVE_CELERITY 1 5 1 0 w", fixed_reports_read_only, true, 2,
         "\n ERROR - cannot open wave analysis file fort.71\n",
         {{"w.wvt", "*"}, {"w.wvp", "*"}, {"w.wvc", "*"}, kept_list, kept_blocks, kept_trace}, ""},
        {"exceedances to the report's name", "EXCEEDANCE MOT 3 0.5 5 ./exceedance.list", nothing, false, 2,
         " ERR??? - exceedance.list" + twice + "11: it is not opened on a second unit\n",
         {{"exceedance.list", "=ref"}}, "EXCEEDANCE MOT 3 0.5 5 ref.txt"},
    };
    const std::string sample = std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out";
    const Reachable reach;
    int k = 0;
    std::string skipped;  // why the unprivileged rows could not run
    for (const FileRow& r : rows) {
        SCOPED_TRACE(r.what);
        const fs::path dir = reach.folder("row" + std::to_string(++k));  // the unprivileged user writes here
        fs::copy_file(sample, dir / "regular_wave.out");
        const fs::path here = fs::current_path();
        fs::current_path(dir);
        r.found();
        fs::current_path(here);
        const RunResult run = run_command(dir, r.command, r.unprivileged ? &reach : nullptr);
        if (run.code == kNoUser && run.out.empty()) {
            skipped = "no unprivileged user to run as";
            continue;
        }
        if (run.code == kUnreachable && run.out.empty()) {
            skipped = "the unprivileged user " + std::to_string(kNobody) + " cannot reach " + reach.base.path.string() +
                      ": give TMPDIR a folder every user may enter, such as /tmp";
            continue;
        }
        EXPECT_EQ(run.code, r.code) << run.out;
        EXPECT_TRUE(fs::is_empty(reach.tmp)) << "left in the run's temporary folder";
        EXPECT_TRUE(has(run.out, r.said)) << run.out;
        std::string ref;
        if (!r.ref.empty()) {
            const TempDir other;
            fs::copy_file(sample, other.path / "regular_wave.out");
            ASSERT_EQ(run_command(other.path, r.ref).code, 0);
            ref = slurp(other.file("ref.txt"));
            ASSERT_FALSE(ref.empty());
        }
        std::map<std::string, std::string> left = everything(dir);
        for (const auto& [name, text] : r.left) {
            if (text == "=ref") {
                EXPECT_EQ(left[name], ref) << name;
            } else if (text == "*") {
                EXPECT_FALSE(left[name].empty()) << name;
            }
            if (text == "=ref" || text == "*") left[name] = text;
        }
        EXPECT_EQ(left, r.left) << run.out;
    }
    if (!skipped.empty()) GTEST_SKIP() << "the rows run as another user: " << skipped;
}

// Menu item 3: a name written earlier in the same visit is a file that is there. Asked again,
// the dialogue asks whether to write over it; "append" adds the new table to the one written,
// "y" replaces it; no answer is taken as a file name and no sibling is left.
TEST(TablesDialogue, ANameWrittenEarlierInTheVisitIsAskedAbout) {
    const TempDir dir;
    fs::copy_file(std::string(ZEVIEW_TEST_DATA) + "/outfile/irf.out", dir.path / "irf.out");
    const RunResult r = run_program(ZEVIEW_BIN, {"irf.out"},
                                    "\n3\n1\nam.txt\ndm.txt\n\n\n1\nam.txt\nappend\ndm.txt\ny\n\n\n0\n0\n",
                                    dir.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string second =
        " Select option=> <0>  Transforming radiation impulse response function...\n"
        " \n"
        " Enter file name for added mass coefficients (BLANK to write to screen)\n"
        " <am.txt>  File am.txt already exists\n"
        " Overwrite? (y/n/append) <y>  \n"
        " Enter file name for damping coefficients (BLANK to write to screen)\n"
        " <dm.txt>  File dm.txt already exists\n"
        " Overwrite? (y/n/append) <y>  \n"
        " Enter file name for stiffness coefficients (BLANK to write to screen)\n";
    EXPECT_TRUE(has(r.out, second)) << r.out;
    EXPECT_TRUE(has(r.out, " Added Mass coefficients written to file am.txt\n"
                           " Damping coefficients written to file dm.txt\n"
                           " Hit RETURN to continue..."))
        << r.out;
    const auto files = contents(dir.path);
    ASSERT_EQ(files.size(), 3u) << differences(files, {});
    const std::string added = files.at("am.txt"), damping = files.at("dm.txt");
    EXPECT_TRUE(has(added, "Added Mass Coefficients from ZEMA file irf.out\n")) << added;
    // Two tables, one after the other; the damping table once.
    ASSERT_EQ(added.size() % 2, 0u) << added;
    EXPECT_EQ(added.substr(0, added.size() / 2), added.substr(added.size() / 2)) << added;
    EXPECT_TRUE(damping.starts_with("Damping Coefficients from ZEMA file irf.out\n")) << damping;
    EXPECT_EQ(damping.find("Damping", 1), std::string::npos) << damping;
    EXPECT_TRUE(files.contains("irf.out"));
}

}  // namespace
}  // namespace zeview::testing
