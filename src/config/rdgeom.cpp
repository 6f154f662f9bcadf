// rdgeom.cpp: RDGEOM and WRTGEOM, the station/waterline geometry file.
#include <algorithm>
#include <cstdint>
#include <string>

#include "config/geometry.hpp"
#include "config/geometry_messages.hpp"
#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::config {

namespace {

// Only the start of the line is tested, so any line that begins with END_OF_FILE counts as the
// marker, whatever follows it.
bool starts_with_eof_marker(const std::string& line) { return line.starts_with("END_OF_FILE"); }

// A text line as the record keeps it: whole, without trailing blanks.
std::string kept_text(std::string line) {
    // An all-blank line gives npos and is emptied, so "ab  \r" becomes "ab" and "   " becomes "".
    const auto end = line.find_last_not_of(" \t\r");
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

// A text as the file writes it: without trailing blanks, a blank text as one blank.
std::string written_text(const std::string& text) {
    const auto end = text.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string(" ") : text.substr(0, end + 1);
}

// The component slots the caller really has room for.
int slot_room(int capacity, std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    // The INT32_MAX term keeps the later cast to int in range. For example, capacity 50 with spans
    // of 40, 40, 60 and 40 gives 40, and a negative capacity gives 0.
    const std::size_t room = std::min({a, b, c, d, static_cast<std::size_t>(INT32_MAX)});
    return std::clamp(capacity, 0, static_cast<int>(room));
}

// EndBeforePoints is an end of file or marker outside a point list, EndInPoints is an end inside
// one, ReadError is a failed read or rejected counts, and PointsError is a failed read inside a
// point list.
enum class Failure { None, EndBeforePoints, EndInPoints, ReadError, PointsError };

}  // namespace

// NCOMP0 goes in as the requested count, where below 1 means read until the end or the room runs
// out. It comes out as the count read, or as the requested count on overflow; status 1 marks any
// failure.
void RDGEOM(int inunit, int msgunit, int& NGEOCMT, std::span<std::string> GEOCMT,
            std::span<std::string> CMPNAME, int& NCOMP0, int capacity, std::span<int> KWL,
            std::span<int> KSTA, std::span<ComponentPoints> XYZ, int mode, int& status) {
    status = 0;
    NGEOCMT = 0;
    const int requested = NCOMP0;
    const int room = slot_room(capacity, CMPNAME.size(), KWL.size(), KSTA.size(), XYZ.size());
    const bool overflow = requested > room;
    // For example, requested 5 with room 3 overflows and reads 3, while requested 0 or -2 with
    // room 3 also reads up to 3.
    const int nread = (requested >= 1 && requested <= room) ? requested : room;
    if (overflow) core::write(msgunit, msg::ERR321);

    // Comments past this limit are still read and dropped, so the file stays positioned at the
    // first component.
    const int keep = std::min<int>(MAXGEOCMT, static_cast<int>(GEOCMT.size()));
    Failure failure = Failure::None;
    int c = 1;  // the component being read; 1 while the comments are read
    std::string line;

    // Comment block.
    int ncmt = 0;
    // A failure here leaves c at 1, so the count later derived from c is 0.
    int st = core::read(inunit, ncmt);
    if (st != core::IO_OK) {
        failure = st == core::IO_EOF ? Failure::EndBeforePoints : Failure::ReadError;
    } else {
        // The warning about dropped comments is written only in mode 2.
        if (ncmt > MAXGEOCMT && mode == 2) core::write(msgunit, msg::WRN140);
        for (int i = 1; i <= ncmt; ++i) {
            st = core::read_line(inunit, line);
            if (st != core::IO_OK) {
                failure = st == core::IO_EOF ? Failure::EndBeforePoints : Failure::ReadError;
                break;
            }
            if (i <= keep) {
                GEOCMT[i - 1] = kept_text(line);
                NGEOCMT = i;
            }
        }
    }

    // Components.
    for (c = 1; failure == Failure::None && c <= nread; ++c) {
        const std::size_t s = static_cast<std::size_t>(c - 1);
        st = core::read_line(inunit, line);
        if (st != core::IO_OK || starts_with_eof_marker(line)) {
            // A plain end of file counts as an early end just like the marker; any other read
            // status is a read error.
            failure = (st == core::IO_OK || st == core::IO_EOF) ? Failure::EndBeforePoints
                                                                 : Failure::ReadError;
            if (st == core::IO_OK) CMPNAME[s] = kept_text(line);
            break;
        }
        CMPNAME[s] = kept_text(line);
        int ksta = 0;
        int kwl = 0;
        st = core::read(inunit, ksta, kwl);
        if (st != core::IO_OK) {
            failure = st == core::IO_EOF ? Failure::EndBeforePoints : Failure::ReadError;
            break;
        }
        // The counts are stored before they are checked, so a rejected component's slots still
        // hold the values it gave.
        KSTA[s] = ksta;
        KWL[s] = kwl;
        bool bad = false;
        // Stations and waterlines are checked separately, so both can report a message before the
        // component is refused.
        if (ksta > MAXSTA) {
            core::write(msgunit, msg::ERR142_STA, c, ksta, MAXSTA);
            bad = true;
        } else if (ksta < 2) {
            core::write(msgunit, msg::ERR143_STA, c, ksta);
            bad = true;
        }
        if (kwl > MAXWL) {
            core::write(msgunit, msg::ERR142_WL, c, kwl, MAXWL);
            bad = true;
        } else if (kwl < 2) {
            core::write(msgunit, msg::ERR143_WL, c, kwl);
            bad = true;
        }
        if (bad) {
            failure = Failure::ReadError;
            break;
        }
        ComponentPoints& grid = XYZ[s];
        grid(1, 1, 1);  // takes the room before references into it are made
        // References are gathered station by station, then waterline, then x, y, z. For example, 2
        // stations by 3 waterlines expect 18 values in that order.
        core::Refs points;
        for (int j = 1; j <= ksta; ++j)
            for (int k = 1; k <= kwl; ++k)
                for (int i = 1; i <= 3; ++i) points.add(grid(i, j, k));
        st = core::read_list(inunit, points);
        if (st != core::IO_OK) {
            // An end inside a point list is always an error, unlike an end between components.
            failure = st == core::IO_EOF ? Failure::EndInPoints : Failure::PointsError;
            break;
        }
    }

    // Reaching here without failure means nread components were read whole.
    if (failure == Failure::None) {
        NCOMP0 = nread;
        if (overflow) {
            // The caller's dimension checks see the overflow in the count; the status says
            // that the components beyond the room were not read.
            NCOMP0 = requested;
            status = 1;
            return;
        }
        // In modes 1 and 2, one more line that is not the marker means the file holds further
        // components. WRN144 is written for an explicit count, and WRN145 when reading stopped at
        // the room.
        if (mode == 1 || mode == 2) {
            st = core::read_line(inunit, line);
            if (st == core::IO_OK && !starts_with_eof_marker(line)) {
                if (requested >= 1 && requested <= room)
                    core::write(msgunit, msg::WRN144, NCOMP0);
                else
                    core::write(msgunit, msg::WRN145, room);
            }
        }
        return;
    }

    // After a break, c is the component that failed, so n counts the ones read whole.
    const int n = c - 1;
    NCOMP0 = n;
    switch (failure) {
    case Failure::EndInPoints:
        core::write(msgunit, msg::ERR302);
        status = 1;
        break;
    case Failure::PointsError:
    case Failure::ReadError:
        core::write(msgunit, msg::ERR301);
        status = 1;
        break;
    case Failure::EndBeforePoints:
        // Without a requested count, an end is normal once at least one component was read. With a
        // count, ending early is an error: requested 4 and an end after 2 give NCOMP0 2, ERR146
        // and status 1.
        if (requested < 1) {
            if (n < 1) {
                core::write(msgunit, msg::ERR302);
                status = 1;
            }
        } else if (n < requested) {
            core::write(msgunit, msg::ERR146, requested);
            status = 1;
        }
        break;
    case Failure::None:
        break;
    }
    // Overflow overrides the count and the status even after another failure.
    if (overflow) {
        NCOMP0 = requested;
        status = 1;
    }
}

// Mode 1 first lets the user keep, extend or replace the comments. Mode below 0 writes one blank
// comment, mode -2 writes numbered names instead of CMPNAME, and every coordinate is multiplied by
// scale.
void WRTGEOM(int in, int out, int fileunit, int& NGEOCMT, std::span<std::string> GEOCMT,
             std::span<const std::string> CMPNAME, int NCOMP0, std::span<const int> KWL,
             std::span<const int> KSTA, std::span<const ComponentPoints> XYZ, float scale,
             int mode) {
    const int keep = std::min<int>(MAXGEOCMT, static_cast<int>(GEOCMT.size()));
    // Clamping keeps the comment loops inside GEOCMT and within MAXGEOCMT.
    NGEOCMT = std::clamp(NGEOCMT, 0, keep);
    if (mode == 1) {
        core::write(out, "(/1x,a)", "Current geometry file comments:");
        for (int i = 1; i <= NGEOCMT; ++i) core::write(out, "(1x,a)", written_text(GEOCMT[i - 1]));
        core::write_line(out, "");
        core::write(out, "(1x,a)", "Geometry file comment options:");
        core::write(out, "(1x,a)", " 1 - Keep current comment lines");
        core::write(out, "(1x,a)", " 2 - Add additional comment lines");
        core::write(out, "(1x,a)", " 3 - Specify new comment lines");
        int choice = 1;
        int quit = 0;
        // The default answer "1" keeps the comments, and a non-zero quit skips the editing.
        core::IINPUT(in, out, "Select =>", choice, "1", quit);
        if (quit == 0 && (choice == 2 || choice == 3)) {
            if (choice == 3) {
                NGEOCMT = 0;
                core::write(out, "(/1x,a)", "Enter comment lines, ending with a blank line");
            }
            std::string answer;
            // Entry stops when keep slots are full, on quit, or on a blank answer.
            while (NGEOCMT < keep) {
                quit = 0;
                core::TINPUT(in, out, " ", answer, " ", quit);
                if (quit != 0) break;
                if (core::LASTNB(answer) <= 1 && (answer.empty() || answer[0] == ' ')) break;
                GEOCMT[NGEOCMT++] = kept_text(answer);
            }
        }
    }

    if (mode < 0) {
        core::write(fileunit, "(i6)", 1);
        core::write(fileunit, "(a)", " ");
    } else {
        core::write(fileunit, "(i6)", NGEOCMT);
        for (int i = 1; i <= NGEOCMT; ++i) core::write(fileunit, "(a)", written_text(GEOCMT[i - 1]));
    }

    // The component count is cut to the shortest span, so no array is indexed past its end.
    const int ncomp = std::min({NCOMP0, static_cast<int>(CMPNAME.size()), static_cast<int>(KWL.size()),
                                static_cast<int>(KSTA.size()), static_cast<int>(XYZ.size())});
    for (int c = 1; c <= ncomp; ++c) {
        const std::size_t s = static_cast<std::size_t>(c - 1);
        if (mode == -2)
            core::write(fileunit, "(a,i4)", "Component", c);
        else
            core::write(fileunit, "(a)", written_text(CMPNAME[s]));
        const int ksta = std::clamp(KSTA[s], 0, MAXSTA);
        const int kwl = std::clamp(KWL[s], 0, MAXWL);
        core::write(fileunit, "(2i6)", KSTA[s], KWL[s]);
        // The order matches the read in RDGEOM: station outer, waterline inner, one x, y, z triple
        // per line.
        for (int j = 1; j <= ksta; ++j)
            for (int k = 1; k <= kwl; ++k)
                core::write(fileunit, "(3g17.9)", XYZ[s](1, j, k) * scale, XYZ[s](2, j, k) * scale,
                            XYZ[s](3, j, k) * scale);
    }
}

}  // namespace zeview::config
