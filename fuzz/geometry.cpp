// The geometry readers: the input is one geometry file, read in turn as station/waterline
// components, as SIMPLE point grids, as NASTRAN bulk data and as a CAS mesh; a surface that
// reads is cleaned up and oriented as the program does with a file of the echo.
#include <string>

#include "config/geometry.hpp"
#include "fuzz_support.hpp"

namespace {

using namespace zeview;

constexpr int kIn = 41;

void clean_up(config::UnstructuredGeometry& ug) {
    config::FECULL(6, ug.NFENODE, ug.NFEELEM, ug.IFEELEM, ug.XYZFE, 1.0F);
    config::FENORM(6, ug.NFEELEM, ug.IFEELEM, ug.XYZFE, 1);
    config::FETRNSM(6, ug.NFEELEM, ug.IFEELEM, ug.XYZFE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::run_one([&] {
        const std::string name = fuzz::WorkDir::get().put("hull.geo", data, size);
        int status = 0;
        {
            config::StructuredGeometry g;
            int ncomp = 0;
            if (!fuzz::open_to_read(kIn, name)) return;
            config::RDGEOM(kIn, 6, g.NGEOCMT, g.GEOCMT, g.CMPNAME, ncomp, config::MAXCMP, g.KWL, g.KSTA, g.XYZ, 2,
                           status);
            core::close(kIn);
        }
        {
            config::StructuredGeometry g;
            if (!fuzz::open_to_read(kIn, name)) return;
            config::RDSIMPLE(6, kIn, g.CMPNAME, g.NCOMP0, g.KWL, g.KSTA, g.XYZ, status);
            core::close(kIn);
        }
        {
            config::UnstructuredGeometry ug;
            if (!fuzz::open_to_read(kIn, name)) return;
            config::RDNASTRAN(kIn, 6, ug.NFENODE, ug.NFEELEM, ug.IFEELEM, ug.IDFENODE, ug.IDFEELEM, ug.XYZFE, 1,
                              status);
            core::close(kIn);
            if (status == 0) clean_up(ug);
        }
        {
            config::StructuredGeometry g;
            config::UnstructuredGeometry ug;
            if (!fuzz::open_to_read(kIn, name)) return;
            config::RDCAS(kIn, 6, g.NGEOCMT, g.GEOCMT, ug.NFENODE, ug.NFEELEM, ug.IFEELEM, ug.IDFEELEM, ug.XYZFE,
                          status);
            core::close(kIn);
            if (status == 0) clean_up(ug);
        }
    });
    return 0;
}
