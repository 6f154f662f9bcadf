// backspacen.cpp: BACKSPACEN, step back over the lines that hold the last N free-format values.
#include <array>
#include <string>

#include "config/config.hpp"
#include "config/messages.hpp"
#include "core/fio.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

namespace zeview::config {

namespace {
// Lines stepped over before giving up: only a caller that asks for more numbers than
// stand before the unit's position can get there (stepping back at the first line
// stays on it), so the bound ends what would otherwise never end.
constexpr int MAX_LINES_BACK = 100000;
}  // namespace

void BACKSPACEN(int n, int unit) {
    if (n <= 0) return;
    std::string line;
    std::array<float, 100> values{};
    int count = 0;
    int lines = 0;
    while (count < n) {
        if (++lines > MAX_LINES_BACK) {
            core::write(6, msg::ERR_BACKSPACEN_SHORT, n);
            return;
        }
        core::backspace(unit);
        if (core::read_line(unit, line) != core::IO_OK) core::STOPRUN(1, msg::BACKSPACEN_LOGIC.text());
        int k = 0;
        core::STRTORN(line, 1, static_cast<int>(values.size()), k, values);
        count += k;
        core::backspace(unit);
    }
}

}  // namespace zeview::config
