// command_files.hpp: the files a command writes are put in place only when the command ends
// well. While a command runs, a unit opened for writing on a regular file (new, replaced or
// appended to) writes a private sibling in the same folder: from the first write for a file
// that was there (an append copies what it held first), from the open for a new name. When
// the command ends well the sibling takes the name; when it fails, or the end of input left a
// question unanswered while the unit was open (a dialogue cut short after its file name), the
// sibling goes and the name is as it was. A value that its fixed field did not hold
// (asterisks, NaN or Infinity) fails the command: the file is left as it was, and a message
// names the value, its field, the line and the file when its unit closes (or the command
// ends). A file written where it stands keeps what it was written, the failure said at once.
// A device, the
// file the console's output goes to, a file opened as one that must be there, and files
// written outside a command are written where they stand.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/fio.hpp"

namespace zeview::core {

// One command: the files its units write are placed or dropped by end(). Commands nest (a
// script run from a menu item); a file belongs to the innermost one. A command left without
// end() ends well, or fails when an exception leaves it (a fatal stop).
class CommandFiles {
public:
    CommandFiles();
    ~CommandFiles();
    CommandFiles(const CommandFiles&) = delete;
    CommandFiles& operator=(const CommandFiles&) = delete;
    // `ok`: the command ended well. A unit still open keeps writing, then to the placed file.
    void end(bool ok);

private:
    int level_;
    int exceptions_;
};

// Files a run writes record by record and keeps when it stops part way: while alive, the
// units opened are written where they stand, inside a command or not.
class FilesInPlace {
public:
    FilesInPlace();
    ~FilesInPlace();
    FilesInPlace(const FilesInPlace&) = delete;
    FilesInPlace& operator=(const FilesInPlace&) = delete;

private:
    int level_;
};

// One step of files written where they stand a step at a time (NNDATA's, the GZ analysis's):
// what the step writes on UNITS is gathered while the object lives, and `put` writes each
// file's part at once, with interrupts held, when no value of the step lost its field: every
// file then ends at a whole, sound step. When one was lost, nothing of the step reaches any of
// the files: the value, its field, the line it would have stood in and its file are named,
// then where each file ends, at LAST (the last whole step written; 0: none), and put returns
// false. What is gathered and not put is dropped.
class WholeStep {
public:
    explicit WholeStep(std::span<const int> units);
    ~WholeStep();
    WholeStep(const WholeStep&) = delete;
    WholeStep& operator=(const WholeStep&) = delete;
    bool put(int last);

private:
    std::vector<int> units_;
    std::vector<std::unique_ptr<UnitCapture>> captures_;
};

// A table shown on the console is judged as a file is: while alive inside a command, what
// unit 6 is given is held back in a private scratch file, watched as a file's unit. shown()
// then puts it on the console when every value kept its field, or names the first value lost,
// its field and its line, shows nothing of the table and fails the command (false). Prompts
// and questions stay outside it. Outside a command the console is written as it is.
class ScreenTable {
public:
    ScreenTable();
    ~ScreenTable();
    ScreenTable(const ScreenTable&) = delete;
    ScreenTable& operator=(const ScreenTable&) = delete;
    bool shown();

private:
    struct State;
    std::unique_ptr<State> st_;
};

// The file NAME lost a value to its field in the command running (or in a files-in-place
// scope inside it): it was left as it was, or holds what was written where it stands, and
// the command fails with the message that named it.
bool lost_a_value(std::string_view name);

// A writer's line saying that FILE was written, on the console only when it was: a file that
// lost a value was named by its own message, and a failure is never said to be a success.
template <class... A>
void say_written(std::string_view file, std::string_view format, const A&... a) {
    if (!lost_a_value(file)) write(6, format, a...);
}

}  // namespace zeview::core
