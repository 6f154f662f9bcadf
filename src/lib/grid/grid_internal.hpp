// grid_internal.hpp: what the grid library's files share: the libraries below it, text
// helpers, and the reading of one record of values with its counts checked against what
// is left of the file before anything is sized from them.
#pragma once
#ifndef ZEVIEW_SEES_GRID
#error "grid_internal.hpp belongs to zeview_grid, which this library does not link"
#endif

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/grid/grid.hpp"
#include "lib/math/math.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::grid::detail {

// One Fortran-format write on every unit.
template <class... A>
void write_all(UnitList units, std::string_view format, const A&... a);

std::string lower(std::string_view s);
std::string_view trim(std::string_view s);
bool blank(std::string_view s);
bool starts(std::string_view s, std::string_view head);
// The blank-separated words of a text.
std::vector<std::string> words_of(std::string_view s);

// A value in single precision; beyond its range an infinity of the value's sign, as a
// single-precision read of such a number gives.
float to_float(double x);

// The product of sizes as a count of points: 0 when a size is below 1, saturated at 2^60 (no
// array holds that many), so that no product of sizes from outside overflows.
long long product(std::initializer_list<long long> sizes);

// Bytes of the unit's file after its current position (-1 when unknown).
std::int64_t bytes_left(int unit);

// Reads `n` values of one item on a unit: formatted, one list-directed statement of n reals
// (each value takes at least one character of the file); unformatted, one record whose
// elements have the sizes in `sizes` (4 or 8 bytes; an entry of -4 is a 4-byte integer),
// repeated for n values when `sizes` holds one entry. Status as core's (0, -1, > 0); a count
// the file cannot hold gives an error before anything is sized from it.
int read_values(int unit, bool formatted, long long n, std::span<const int> sizes, std::vector<double>& out);

// The grid tool's help: the list of all options for a blank Rest, else the block of the
// option Rest names. True when it names none.
bool GridManHelp(UnitList units, std::string_view Rest);

// The scratch copy of a block that the index swaps, inversions and the join move values
// through: the caller's work array when the values fit, otherwise an unformatted file of one
// value a record under a numbered name (the template with the attempt number written into
// four columns from `column`), opened "new" so that runs sharing a directory each take a
// free number.
template <class Real>
class TmpValues {
public:
    static constexpr int kMaxTries = 1000;
    TmpValues(int unit, std::span<Real> work, long long size);
    bool on_file() const { return file_; }
    const std::string& name() const { return name_; }
    // True after kMaxTries names were tried (name() holds the last one).
    bool open_numbered(std::string_view name_template, int column);
    int put(Real x);  // status of the write
    int get(Real& x);  // status of the read
    int reopen_old();  // the file closed and opened again by its name (status "old")
    int restart();     // back to the first value (the file rewound)
    int close(bool remove);
    bool opened() const { return open_; }

private:
    int unit_;
    std::span<Real> work_;
    bool file_;
    bool open_ = false;
    std::string name_;
    std::size_t at_ = 0;
};

}  // namespace zeview::grid::detail

#include "core/fio.hpp"

template <class... A>
void zeview::grid::detail::write_all(UnitList units, std::string_view format, const A&... a) {
    for (const int u : units) core::write(u, format, a...);
}
