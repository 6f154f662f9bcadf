// fuzz_support.hpp: what the fuzz targets share. A private working directory for the files
// an input becomes, the console swallowed (no answers on unit 5, unit 6 kept in memory), and
// the end of the run (STOPRUN: a fatal message, exit code 1 for the program) turned into a
// return from the call, so that one process can read many inputs. Each input leaves the
// process as it found it, working directory included: libFuzzer reads its inputs and corpus
// folders between inputs by the names given on its command line, relative ones too.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "core/files.hpp"

namespace zeview::fuzz {

// The private directory of this process, made on first use and removed at a normal end.
class WorkDir {
public:
    static WorkDir& get() {
        static WorkDir dir;
        return dir;
    }
    std::string path() const { return path_.string(); }
    std::string file(std::string_view name) const { return (path_ / name).string(); }
    // Writes `size` bytes as the file `name` of the directory; returns its full name.
    std::string put(std::string_view name, const std::uint8_t* data, std::size_t size) const {
        const std::string full = file(name);
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return full;
    }
    // Copies a fixture of tests/data (e.g. "outfile/comp_fo1.out") into the directory.
    std::string copy_fixture(std::string_view fixture, std::string_view name) const {
        const std::string full = file(name);
        std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/" + std::string(fixture), full,
                                   std::filesystem::copy_options::overwrite_existing);
        return full;
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

private:
    // In the temporary folder (TMPDIR): set it to a memory file system for speed.
    WorkDir() {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        std::string tmpl = (tmp / "zeview_fuzz_XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    std::filesystem::path path_;
};

// Connects `unit` to an existing file for reading, as the program opens an input file.
inline bool open_to_read(int unit, const std::string& name) {
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Old;
    how.action = core::FileAction::Read;
    return core::open(unit, how) == core::IO_OK;
}

// Start-up as the program does it, once per process.
inline void start_up() {
    static const bool done = [] {
        WorkDir::get();
        core::INITUNITS();
        return true;
    }();
    (void)done;
}

// A folder three levels below the private directory, with the fixture `fixture` of
// tests/data copied into it as `name`: run an input there (run_one's `folder`), and the
// files it makes a command write, with names climbing out by "../" as far as they may, stay
// inside the private directory. Returns the folder.
inline std::filesystem::path work_three_down(std::string_view fixture, std::string_view name) {
    const std::filesystem::path deep = std::filesystem::path(WorkDir::get().path()) / "a" / "b" / "c";
    std::filesystem::create_directories(deep);
    WorkDir::get().copy_fixture(fixture, "a/b/c/" + std::string(name));
    return deep;
}

// The working directory `dir` for the life of the object, then the one before it again; an
// empty `dir` changes nothing.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) {
        if (dir.empty()) return;
        back_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    ~InFolder() {
        std::error_code ec;
        if (!back_.empty()) std::filesystem::current_path(back_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path back_;
};

// Removes every regular file of the private directory except those named `keep`, so that
// the next input starts from the same folder.
inline void remove_written(std::string_view keep) {
    std::error_code ec;
    std::vector<std::filesystem::path> written;
    for (auto it = std::filesystem::recursive_directory_iterator(WorkDir::get().path(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename() != keep) written.push_back(it->path());
    }
    for (const auto& p : written) std::filesystem::remove(p, ec);
}

// Runs `body` on one input in `folder` (empty: where the process started): `reset` first,
// then no console answers, the console text dropped, a fatal end of the run caught, and
// every file unit closed after it. The reset comes before the console is taken, since a
// program-wide reset gives units 5 and 6 back to the terminal.
template <class Reset, class Body>
void run_one(Reset reset, Body body, const std::filesystem::path& folder = {}) {
    start_up();
    {
        const InFolder in(folder);
        reset();
        core::UnitFeed answers("");
        core::UnitCapture console(6);
        try {
            body();
        } catch (const core::RunStop&) {  // the end of the run, caught as the program does
        }
    }
    core::FREEALLU();
    core::close_range(10, 199);
}

// Runs `body` on one input with nothing reset before it.
template <class Body>
void run_one(Body body) {
    run_one([] {}, body);
}

}  // namespace zeview::fuzz
