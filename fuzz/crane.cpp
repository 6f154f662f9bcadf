// The crane and cargo input file: the input is the file's bytes, read and set up as the
// crane run does it for a ship at rest, in SI units. The file runs in the private
// directory, where the boat geometry files of the fixtures lie beside it, so that the names
// a file gives are looked up there.
#include <array>
#include <filesystem>

#include "crane/crane.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    static const bool ready = [] {
        const fuzz::WorkDir& dir = fuzz::WorkDir::get();
        for (const char* geo : {"boat_two.geo", "boat_three.geo", "box_boat.geo"}) {
            dir.copy_fixture(std::string("crane/") + geo, geo);
        }
        return true;
    }();
    (void)ready;
    fuzz::run_one(
        crane::reset_state,
        [&] {
            const std::string name = fuzz::WorkDir::get().put("run.crn", data, size);
            if (!fuzz::open_to_read(crane::CRANE_INPUT_UNIT, name)) return;
            const std::array<float, 3> rgrav{0.5F, 0.0F, 0.02F};
            const std::array<float, 6> p{}, v{0.1F, 0, 0, 0, 0, 0};
            int status = 0;
            crane::SETCRANE(6, crane::CRANE_INPUT_UNIT, 0.05F, rgrav, p, v, 1025.0F, 9.81F, 100.0F, 57.29578F, 1025.0F,
                            9.81F, 100.0F, 57.29578F, status);
        },
        fuzz::WorkDir::get().path());
    return 0;
}
