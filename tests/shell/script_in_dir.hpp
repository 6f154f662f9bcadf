// script_in_dir.hpp: scripts run in a scratch directory that is the working directory for
// the test; the program-wide state is fresh again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

class ScriptInDir : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        fresh_state();
    }
    // Runs `text` as the script s.scpt: the console text; the result in status_.
    std::string run(const std::string& text) {
        spit("s.scpt", text);
        core::UnitCapture cap(6);
        shell::OpenScriptFile("s", status_);
        return cap.text();
    }
    TempDir dir_;
    std::filesystem::path old_;
    int status_ = -1;
};

}  // namespace zeview::testing
