// system_common.hpp: what the ship-system and multi-body modules share: moving points of a
// ship into ship axes, the echo's value lines, and the read steps of a data set (not for
// use outside src/modules).
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "system_common.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "core/fio.hpp"
#include "modules/modules.hpp"

namespace zeview::modules::detail {

using Vec3 = std::array<float, 3>;

// A ship index that names a transform (1 to 3), else ship 1.
int transform_ship(int ship);
// Point p of ship `ship` (1 to 3) to ship axes: R (p + o) + t.
void move_point(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t, int ship, Vec3& p);
// Direction v of ship `ship` (1 to 3): R v.
void turn(const ShipRotations& r, int ship, Vec3& v);
// v divided by its length when that exceeds 1e-12.
void normalise(Vec3& v);

// Echo lines: reals G14.6 four to a line, integers I6 twelve to a line.
void reals(int unit, std::span<const float> v);
void reals(int unit, float v);
void ints(int unit, std::span<const int> v);
void ints(int unit, int v);
// A label line, then its values on a real line.
void labelled(int unit, std::string_view label, std::span<const float> v);
void labelled(int unit, std::string_view label, float v);
// The empty line, the header line and the title line of one block.
void block_head(int unit, std::string_view header, std::string_view title);
// The title line of an instance: the text and the number as I5.
void block_head(int unit, std::string_view header, std::string_view title, int number);
// The warning of a first-ship module echoed for a later ship: the text and the ship as I5.
void ignored(int unit, std::string_view text, int ship);

// The two lines of a count above its limit: " text" and " <limit line>" with the limit I5.
void too_many(int msgunit, core::ErrorText text, std::string_view limit_text, int limit);
// Whether the dynamics option refuses the multi-body modules (-4, -3, 3, 4).
bool idyna_refused(int idyna);
// " text" and the value as I6: the check line of one value, an error message or the second
// line of one.
void check_line(int msgunit, core::ErrorText text, int value);
void check_line(int msgunit, std::string_view text, int value);

// Modules of several instances up to a limit, one instance a block.
struct Instances {
    int limit;                    // instance slots
    core::ErrorText too_many;     // the too-many message
    std::string_view limit_text;  // the start of its limit line
};
// Counts a block: its slot (1-based) is min(count, limit).
int count_block(int& count, int limit);
// Records that take memory only when a block reads them: slot j (1-based, min(j, limit)) of
// `v`, which grows to hold it; a reader of a slot never read gets the fresh record.
template <class T>
T& grown_slot(std::vector<T>& v, int j, int limit) {
    const auto i = static_cast<std::size_t>(std::min(j, limit) - 1);
    if (v.size() <= i) v.resize(i + 1);
    return v[i];
}
template <class T>
const T& slot_or_fresh(const std::vector<T>& v, int j, int limit) {
    static const T fresh{};
    const auto i = static_cast<std::size_t>(std::min(j, limit) - 1);
    return i < v.size() ? v[i] : fresh;
}
// The size of a count whose sign is a flag (-n and n both n); the most negative int, which
// has no positive twin, counts as the largest.
inline int count_size(int n) { return n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(n); }
// The slots 1..n that are held: n kept within 0..limit and to the slots read.
inline int held_slots(int n, std::size_t held, int limit) {
    return std::clamp(n, 0, std::min(limit, static_cast<int>(held)));
}
// After the read: with the overflow flag set, a count above the limit is reported, set back
// to the limit and gives the status 666.
void limit_after_read(const Instances& in, int msgunit, int limchk, int& count, int& status);
// The echo of instance `instance` (0: all stored) of a first-ship module: `one` writes one
// instance; a later ship gets the warning `ignored_text` alone.
void echo_instances(const Instances& in, int count, int ship, int instance, int echounit,
                    std::string_view ignored_text, const std::function<void(int)>& one);
// The checks every multi-body module of several instances opens with: the count above the
// limit and a dynamics option that refuses them (message `idyna_text`). Adds the errors.
void check_count(const Instances& in, int msgunit, int count, core::ErrorText idyna_text, int& nerr);

// A text read as a whole line, such as a file name: the first line that is not blank (an
// echo's label lines reach a module as blank lines), without its outer blanks, whole (a
// name cut to a field's length would name another file). False at the end of the block.
bool read_text_line(int unit, std::string& text);

// One list-directed read of a count n followed by n integers (at most `most` of them when
// `most` is not negative), over as many lines as they take; the next read starts on the
// line after. The I/O status.
int read_counted(int unit, int& n, std::vector<int>& values, int most);

// One list-directed read whose list is only known as it goes (a count, then as many
// records as it says, each perhaps with counts of its own): its values taken one at a
// time, over as many lines as they need. It starts at a new line; what its last line holds
// beyond the values taken is skipped by the next read.
class ListStream {
public:
    explicit ListStream(int unit) : unit_(unit) {}
    // The next value into v: the core's I/O status (the end of the block: IO_EOF).
    template <class T>
    int get(T& v) {
        const int ios = next();
        return ios != core::IO_OK ? ios : core::read_list_text(words_[at_++], core::Refs(v));
    }
    // Whether a value was taken.
    bool started() const { return taken_; }

private:
    int next();
    int unit_;
    std::vector<std::string> words_;
    std::size_t at_ = 0;
    bool taken_ = false;
};

// The outcome of one list-directed read of a data set: the core's I/O status.
inline bool read_ended(int ios) { return ios < 0; }
inline bool read_failed(int ios) { return ios > 0; }

}  // namespace zeview::modules::detail
