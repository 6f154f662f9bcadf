// The script preprocessor: the input is a script, taken through the three passes on the
// units the script reader uses (its own 11, working copies 12 to 15), and the final text
// read back token by token. Relative included names resolve in the private directory, where
// the fixtures of tests/data/core/script stand.
#include <array>

#include "core/script.hpp"
#include "core/text.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    fuzz::run_one([&] {
        static const bool copied = [] {
            for (const char* f : {"part.scr", "wind.dat"})
                fuzz::WorkDir::get().copy_fixture(std::string("core/script/") + f, f);
            return true;
        }();
        (void)copied;
        if (!fuzz::open_to_read(11, fuzz::WorkDir::get().put("input.scr", data, size))) return;
        int status = 0;
        core::CopyWithIncludes(11, 6, 12, 14, 13, fuzz::WorkDir::get().path(), 0, status);
        core::close(11);
        core::ScriptErrorText err;
        if (status <= 0) core::ExpandScriptLoops(0, 14, 15, 12, 13, err, status);
        core::close(14);
        core::ScriptVariables vars;
        if (status <= 0) core::SubstituteScriptVariables(vars, 15, 13, err, status);
        core::close(15);
        if (status <= 0) {
            // The executor's view: the numbers after each command word, then its tokens;
            // both may go on to the following lines, as continuations do.
            std::string line, upper, token;
            while (core::read_line(13, line) == core::IO_OK) {
                const int f = core::FIRSTNB(line);
                if (f <= 0) continue;
                const int start = f - 1 + core::WORDEND(std::string_view(line).substr(static_cast<std::size_t>(f - 1)));
                int n = core::LASTNB(line), ff = f, pos = start, got = 0;
                upper = line;
                std::array<float, 8> values{};
                core::GETNUMS(13, line, upper, n, ff, pos, 0, got, values);
                int len = 0, st = 0;
                for (int k = 0; k < 64 && st == 0; ++k) core::NEXTTOKS(13, line, n, ff, pos, token, len, st);
            }
        }
        const std::array<int, 2> units{12, 13};
        core::CLOSEUL(units);
    });
    return 0;
}
