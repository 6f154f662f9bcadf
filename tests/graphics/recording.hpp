// recording.hpp: a fixture that puts the recording back end in place of the window, a
// 500 x 400 plot window with the workstation opened (GOPWK), and helpers that read the
// recorded primitives back as pixel lists.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"

namespace zeview::graphics::testing {

struct Vertex {
    int x, y;
};

// The vertices of a recorded "line_strip ..." or "polygon ..." line.
inline std::vector<Vertex> vertices_of(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<Vertex> v;
    while (in >> word) {
        const std::size_t comma = word.find(',');
        v.push_back({std::stoi(word.substr(0, comma)), std::stoi(word.substr(comma + 1))});
    }
    return v;
}

// Each vertex within one pixel of the expected one (truncation of a float may fall either side).
inline ::testing::AssertionResult near_pixels(const std::string& line, const std::string& kind,
                                              const std::vector<Vertex>& want) {
    if (line.rfind(kind, 0) != 0) return ::testing::AssertionFailure() << "not a " << kind << ": " << line;
    const std::vector<Vertex> got = vertices_of(line);
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure() << got.size() << " vertices, want " << want.size() << ": " << line;
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::abs(got[i].x - want[i].x) > 1 || std::abs(got[i].y - want[i].y) > 1) {
            return ::testing::AssertionFailure() << "vertex " << i << " is " << got[i].x << "," << got[i].y << ", want "
                                                 << want[i].x << "," << want[i].y << ": " << line;
        }
    }
    return ::testing::AssertionSuccess();
}

class Recorded : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = use_backend(&rec);
        reset_graphics_state();
        GOPWK(1, 1, 1);
        rebuild_colour_table();
        rec.lines.clear();
    }
    void TearDown() override {
        use_backend(saved_);
        reset_graphics_state();
    }
    // The recorded primitives ("line_strip ..." and "polygon ...") in order.
    std::vector<std::string> primitives() const {
        std::vector<std::string> p;
        for (const std::string& l : rec.lines) {
            if (l.rfind("line_strip", 0) == 0 || l.rfind("polygon", 0) == 0) p.push_back(l);
        }
        return p;
    }

    RecordingBackend rec;
    core::UnitCapture console{6};

private:
    Backend* saved_ = nullptr;
};

}  // namespace zeview::graphics::testing
