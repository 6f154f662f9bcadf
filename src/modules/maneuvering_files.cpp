// maneuvering_files.cpp: the data files named in the $MANEUVERING: block, read right after
// it: the powering table, the propeller curves and the engine torque map. A file that cannot
// be opened or gives no data is reported and sets the status; the others are still read.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "modules/system.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

constexpr float FT_KIPS = 1355.818f;  // one thousand foot-pounds in newton-metres

// The file name of a name record: its first word.
std::string file_name(std::string_view field) {
    const std::size_t from = field.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    const std::size_t to = field.find(' ', from);
    return std::string(field.substr(from, to == std::string_view::npos ? to : to - from));
}

// One data file: announced, opened and copied without comments to the third unit.
class DataFile {
public:
    DataFile(std::span<const int> units, int msgunit, std::string_view field, std::string_view reading,
             std::string_view opening, int& status)
        : units_(units), msgunit_(msgunit), name_(file_name(field)) {
        core::write(msgunit, "(a)", reading);
        core::write(msgunit, "(a)", name_);
        core::OpenRequest how;
        how.file = name_;
        how.status = core::FileStatus::Old;
        how.action = core::FileAction::Read;
        how.regular_only = true;
        const int ios = name_.empty() ? 2 : core::open(units[0], how);
        if (ios != 0) {
            core::write(msgunit, "(a,i5,a)", " ERROR (IOSTAT=", ios, opening);
            core::write(msgunit, "(1x,a)", name_);
            status = 1;
            return;
        }
        core::hold_read_file("data file " + name_, name_);  // no output of the run goes over it
        core::CopyToScratch(units[0], units[1], units[2]);
        core::close(units[0]);
        open_ = true;
    }
    ~DataFile() {
        if (!open_) return;
        core::close(units_[1]);
        core::close(units_[2]);
    }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool is_open() const { return open_; }
    int unit() const { return units_[2]; }
    const std::string& name() const { return name_; }
    // The rows of a table, `row(i)` naming the places of row i, up to `cap` of them; with
    // `report` a further row is reported (it is never stored). The number of rows read.
    template <class Row>
    int rows(int cap, Row row, bool report = true) const {
        int n = 0;
        while (n < cap && core::read_list(unit(), row(n)) == core::IO_OK) ++n;
        float x = 0, y = 0;
        if (report && n == cap && core::read_list(unit(), core::Refs(x, y)) == core::IO_OK)
            core::write(msgunit_, "(1x,a,i5,a)", msg::ERR_MNVR_ROWS, cap, msg::ERR_MNVR_ROWS_2);
        return n;
    }
    // The two lines of a file that gave nothing.
    void none(core::ErrorText text, int& status) const {
        core::write(msgunit_, "(a)", text);
        core::write(msgunit_, "(1x,a)", name_);
        status = 1;
    }

private:
    std::span<const int> units_;
    int msgunit_;
    std::string name_;
    bool open_ = false;
};

void read_powering(std::span<const int> units, int msgunit, MANEUVERING_DATA& d, int& status) {
    const DataFile f(units, msgunit, d.fehp, msg::READING_POW, msg::OPENING_POW, status);
    if (!f.is_open()) return;
    d.nPowSpeed = f.rows(MXMNVRPTS, [&](int i) { return core::Refs(d.PowSpeed[i], d.PowRes[i]); });
    if (d.nPowSpeed == 0) {
        f.none(msg::NO_POW_DATA, status);
        return;
    }
    core::write(msgunit, "(a,i4,a)", "Powering data read for", d.nPowSpeed, " speeds");
    // Power over speed: the resistance (a zero speed gives what the division gives).
    for (int i = 0; i < d.nPowSpeed; ++i) d.PowRes[i] /= d.PowSpeed[i];
}

void read_curve(std::span<const int> units, int msgunit, MANEUVERING_DATA& d, int set, int kind, int& status) {
    const DataFile f(units, msgunit, kind == 0 ? d.fkt[set] : d.fkq[set], msg::READING_PROP, msg::OPENING_PROP,
                     status);
    if (!f.is_open()) return;
    const int n = f.rows(MXMNVRPTS, [&](int i) {
        return core::Refs(d.Jprop[i][kind][set], kind == 0 ? d.KTprop[i][set] : d.KQprop[i][set]);
    });
    d.nJprop[set][kind] = n;
    if (n == 0)
        f.none(msg::NO_PROP_DATA, status);
    else
        core::write(msgunit, "(a,i4,a)", "Propeller data read for", n, " advance ratios");
}

void read_torque_map(std::span<const int> units, int msgunit, MANEUVERING_DATA& d, int& status) {
    const DataFile f(units, msgunit, d.feng, msg::READING_ENG, msg::OPENING_ENG, status);
    if (!f.is_open()) return;
    std::string line;
    if (core::read_line(f.unit(), line) != core::IO_OK) {
        d.nEngMapRPM = 0;
    } else {
        // One more place than the map holds: a rate past the last column would shift every
        // row's torques into the next row's speed, so such a map is refused, not cut.
        std::array<float, MXENGFUEL + 1> rates{};
        int nrates = 0;
        core::STRTORN(line, 1, MXENGFUEL + 1, nrates, rates);
        if (nrates > MXENGFUEL) {
            d.nEngMapFuel = 0;
            d.nEngMapRPM = 0;
            core::write(msgunit, "(1x,a,i0,a)", msg::ERR_ENG_MAP_RATES, MXENGFUEL, msg::ERR_ENG_MAP_RATES_2);
            core::write(msgunit, "(1x,a)", f.name());
            status = 1;
            return;
        }
        d.nEngMapFuel = nrates;
        std::copy_n(rates.begin(), nrates, d.EngMapFuel.begin());
        d.nEngMapRPM = f.rows(MXENGRPM, [&](int i) {
            core::Refs refs(d.EngMap[i][0]);
            for (int j = 1; j <= d.nEngMapFuel; ++j) refs.add(d.EngMap[i][j]);
            return refs;
        }, false);
    }
    for (int i = 0; i < d.nEngMapRPM; ++i) {
        d.EngMap[i][0] /= 60.0f;
        for (int j = 1; j <= d.nEngMapFuel; ++j) d.EngMap[i][j] *= FT_KIPS;
    }
    core::write(msgunit, "(a,i4,a,i4,a)", "Engine torque map map read with", d.nEngMapFuel, " fuel rates and ",
                d.nEngMapRPM, " RPMs");
    if (d.nEngMapFuel <= 0 || d.nEngMapRPM <= 0) f.none(msg::BAD_ENG_MAP, status);
}

}  // namespace

void inmaneuvering2(std::span<const int> units, int msgunit, int ship, int& status) {
    if (ship > 1) return;
    MANEUVERING_DATA& d = maneuvering_data();
    if (d.Cdrag == 1) read_powering(units, msgunit, d, status);
    if (d.Cprop < 3) return;
    if (d.Cproptype < 0) core::write(msgunit, "(a)", msg::PROP_LOGIC);
    const int sets = d.Cproptype == 0 ? 1 : d.Cproptype == 1 ? MXMNVRPROP : 0;
    for (int set = 0; set < sets; ++set)
        for (int kind = 0; kind < 2; ++kind) read_curve(units, msgunit, d, set, kind, status);
    if (d.Cprop >= 7) read_torque_map(units, msgunit, d, status);
}

}  // namespace zeview::modules
