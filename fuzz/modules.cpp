// The module block parser of an input echo with the program's modules behind it: the input
// is the text; its blocks are read, echoed, checked and, when the check passes, scaled.
#include "config/config.hpp"
#include "fuzz_support.hpp"
#include "modules/modules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    constexpr int in = 20, scratch = 21, echo = 30;
    fuzz::run_one([&] {
        config::control_data() = config::CONTROL_DATA{};
        modules::INITMODULES();
        if (!fuzz::open_to_read(in, fuzz::WorkDir::get().put("echo.inp", data, size))) return;
        core::UnitCapture echoed(echo);
        int ierr = 0;
        modules::READMODULES(in, scratch, 6, echo, 1, 1, 2, ierr);
        int nerr = 0;
        modules::CHKMODULES(true, 6, nerr);
        if (ierr == 0 && nerr == 0) modules::NDIMMODULES(1, 1025.0F, 9.80665F, 100.0F, 1.0F, 57.29578F);
    });
    return 0;
}
