// menu_fixture.hpp: menus on the recording back end: a 500 x 400 plot window at (100, 100)
// on a 1280 x 1024 screen, the menu reports the application receives, and helpers that
// press and type into a drawn menu.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/callouts.hpp"
#include "graphics/filesel.hpp"
#include "graphics/menu.hpp"
#include "graphics/recording.hpp"

namespace zeview::graphics::testing {

struct MenuReport {
    int id, element, item;
    std::vector<int> value;
    float real;
};

class MenuTest : public Recorded {
protected:
    void SetUp() override {
        Recorded::SetUp();
        plot_ = rec.create_window("plot", 100, 100, 500, 400);
        rec.geometry.resize(2);
        rec.geometry[1] = {100, 100, 500, 400};
        window_state().window_id = plot_;
        GraphicsCallouts c;
        c.menu_input = [this](int id, int element, int item, std::span<const int> value, float real) {
            reports.push_back({id, element, item, std::vector<int>(value.begin(), value.end()), real});
        };
        install_callouts(std::move(c));
        rec.lines.clear();
    }
    void TearDown() override {
        install_callouts({});
        Recorded::TearDown();
    }

    MenuSlot& slot(int s) { return menu_records().slot[static_cast<std::size_t>(s)]; }

    // The centre of hit zone z of slot s, in GLUT's window pixels (y down).
    void centre(int s, int z, int& x, int& y) {
        const std::array<int, 4>& r = slot(s).zone_rect[static_cast<std::size_t>(z)];
        x = (r[0] + r[2]) / 2;
        y = slot(s).height - (r[1] + r[3]) / 2;
    }
    void press(int s, int z, int button = 0) {
        int x = 0, y = 0;
        centre(s, z, x, y);
        gksMenuMouseCallback(s, button, 0, x, y);
    }
    void type(int s, std::string_view keys) {
        for (char c : keys) gksMenuKeyboardCallback(s, static_cast<unsigned char>(c), 0, 0);
    }
public:
    static CodeArray menu_codes(std::string_view s) { return menu_detail::string_codes(s); }
    static std::string text_of(const std::vector<int>& codes) {
        std::string t;
        for (std::size_t k = 1; k < codes.size() && static_cast<int>(k) <= codes[0]; ++k) t.push_back(static_cast<char>(codes[k]));
        return t;
    }

protected:
    std::vector<MenuReport> reports;
    int plot_ = 0;
};

}  // namespace zeview::graphics::testing
