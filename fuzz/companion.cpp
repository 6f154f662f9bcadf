// The output-file reader on an unformatted companion file. The first byte of the input picks
// one of the committed primary files whose histories are in a companion (one per record
// layout); the rest is the companion's bytes, read behind that primary file.
#include <array>

#include "fuzz_support.hpp"
#include "outfile/outfile.hpp"
#include "shell/shell.hpp"
#include "outfile/after_read_state.hpp"
#include "outfile/reader_fixture.hpp"

namespace {

// Seeds are the committed companions behind the byte of their primary (tools/fuzz.sh).
constexpr std::array<const char*, 6> kPrimaries{"comp_fo1", "comp_fom1", "comp_fo2",
                                                "comp_fom2", "comp_imp", "comp_thin"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    if (size == 0) return 0;
    static const bool copied = [] {
        for (const char* p : kPrimaries)
            fuzz::WorkDir::get().copy_fixture(std::string("outfile/") + p + ".out", std::string(p) + ".out");
        return true;
    }();
    (void)copied;
    // The program-wide reset and the reader's record.
    fuzz::run_one(outfile::test::reset_state, [&] {
        // Two threads take the parallel path of the companion's records as the machine's
        // count would, starting one thread an input instead of one a core.
        outfile::reader_threads() = 2;
        const std::string primary = kPrimaries[data[0] % kPrimaries.size()];
        fuzz::WorkDir::get().put(primary + ".outu", data + 1, size - 1);
        int status = 0;
        shell::LoadOutputFile(fuzz::WorkDir::get().file(primary + ".out"), 0, 0.0F, -1, 3, status);
    });
    return 0;
}
