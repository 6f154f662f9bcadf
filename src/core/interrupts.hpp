// interrupts.hpp: a run ended by SIGINT, SIGTERM or SIGHUP leaves nothing of its own behind
// and keeps what it printed. The handler ends the converter the run waits for, removes the
// private paths the run has made (the siblings waiting for their commands, the scratch
// folders, the file of -command), writes the console's gathered output and ends the process
// with the signal's status. It flushes no file: the files found stay as they were, and a file
// written where it stands keeps what reached it, which the unit layer lets reach it in whole
// statements only. The handler allocates nothing and takes no lock: the paths sit in a fixed
// table of atomic slots, the console's output in a fixed buffer with an atomic length, and
// normal code holds the signals back while it changes a path and its slot together or writes
// the buffer out.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zeview::core {

// Takes SIGINT, SIGTERM and SIGHUP where their disposition is the default: a signal the
// caller ignores stays ignored (SIGHUP under nohup). Once, at the start of the program, on
// its main thread; later calls do nothing. A signal another thread takes is handed to the
// main thread, so that the holds below cover every thread.
void install_interrupt_handlers();

// While alive, the three signals wait: what is done under it is done whole before the run
// can be interrupted.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
    const sigset_t& before() const { return before_; }  // the mask found, for a child to start with

private:
    sigset_t before_;
};

// The table of private paths: a file, or a folder with the files in it. False when the path
// cannot be kept (longer than the slot, or the table full: the path is then left behind by
// an interrupted run). A relative path is kept from the working folder of the call.
bool remember_private(std::string_view path, bool folder);
void forget_private(std::string_view path);
// mkstemp of `templ`, remembered under one hold: the open descriptor, or -1 with errno set.
int make_private_file(std::string& templ);
// Forgotten and removed under one hold.
void remove_private_file(std::string_view path);

// The program the run waits for (0: none). An interrupted run ends it with the same
// signal, or kills it after a second, before the private paths go: it may be writing one.
void remember_child(pid_t pid);

// The console's output (stdout) gathered in a fixed buffer of whole statements: what an
// interrupted run printed reaches the console, or the file it goes to. For the unit layer.
// Room for another statement's bytes in the buffer.
std::size_t console_room();
// Bytes of a statement put in the buffer; more than console_room() go out at once.
void console_put(std::string_view bytes);
// The statement put is whole: an interrupt now writes it.
void console_statement_end();
// What is gathered written to stdout and the buffer emptied; also at the process's end.
void flush_console();

namespace detail {
// What the handler does before it ends the process: the private paths removed and
// forgotten. For the test of the table.
void remove_private_paths();
// Paths in the table.
int private_paths_count();
// What the handler writes of the console's buffer, written to FD; the bytes written.
std::size_t write_console_kept(int fd);
}  // namespace detail

}  // namespace zeview::core
