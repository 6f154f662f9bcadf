// The structured-grid readers: the input's first byte picks a grid file type, the rest is the
// file (types of two files, grid and solution or names and data, take the rest split where
// its second byte says). The grid is read into arrays of a fixed capacity, so that what the
// file's counts ask beyond them is reported rather than stored.
#include <array>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "lib/grid/grid.hpp"

namespace {

using namespace zeview;

constexpr int kIn = 42;

struct Type {
    const char* type;
    const char* name;  // the file read; a second file for two-file types
    const char* second;
};

constexpr std::array<Type, 18> kTypes{{
    {"fp3d", "g.xyz", nullptr},
    {"up3d", "g.xyz", nullptr},
    {"up3d1", "g.xyz", nullptr},
    {"tfgrd", "g.grd", nullptr},
    {"ugrd", "g.grd", nullptr},
    {"fgp3d_4", "g.q", nullptr},
    {"tugp3d_4_1", "g.q", nullptr},
    {"fgsimple_3", "g.s", nullptr},
    {"ugsimple_3_1", "g.s", nullptr},
    {"fzema", "g.zema", nullptr},
    {"pelto;2;1;", "g.pelto", nullptr},
    {"upelto", "g.pelto", nullptr},
    {"fsp3d_4;2;4;3_rRi_2", "g.x:g.sol", "g.sol"},
    {"usp3d_3;1;0;2_1", "g.x:g.sol", "g.sol"},
    {"ftevra", "g_names", "g"},
    {"utevra", "g.names", "g"},
    {"fvindel", "v_names", "v"},
    {"uvindel", "v.names", "v"},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Type& t = kTypes[data[0] % kTypes.size()];
    fuzz::run_one([&] {
        const fuzz::WorkDir& dir = fuzz::WorkDir::get();
        const std::uint8_t* body = data + 2;
        const std::size_t n = size - 2;
        std::string first_name = t.name;
        std::string read_name;
        if (t.second) {
            const std::size_t cut = n * data[1] / 255;
            const std::string_view whole(first_name);
            const std::string grid(whole.substr(0, whole.find(':')));
            dir.put(grid, body, cut);
            dir.put(t.second, body + cut, n - cut);
            read_name = first_name.find(':') != std::string::npos ? dir.file(grid) + ":" + t.second : dir.file(grid);
        } else {
            read_name = dir.put(first_name, body, n);
        }
        grid::GridCapacity c;
        c.dB = 6;
        c.dV = 6;
        c.dU = 1;
        c.dIJKMi = c.dIJKMs = c.dIJKMd = 400;
        c.dR4 = c.dR8 = c.dI4 = 3;
        c.dCH = 12;
        grid::MultiBlockGrid g(c);
        grid::ReadStatus st;
        const int units[] = {6};
        (void)grid::ReadGridStructV(units, kIn, read_name, t.type, 0, true, g, st);
        // What was read is written again, as a caller that converts files does.
        if (st.ErrCode == 0 && !t.second) {
            int code = 0;
            (void)grid::WriteGridStructV(units, kIn, dir.file("again"), t.type, 0, g, code);
        }
    });
    return 0;
}
