// loadpts.cpp: LOADPTS_DATA with ALLOCYCUTPTS and ALLOCLOADPTS; DIMSCALES_DATA with
// SETDIMSCALES and SETDIMTIME.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/messages.hpp"
#include "modules/env_modules.hpp"
#include "modules/loadpts.hpp"

namespace zeview::modules {

// At least one point is always allocated, also for nbcy of 0 or less. If either array fails, both
// are swapped with empty vectors, freeing their memory before the run stops.
void ALLOCYCUTPTS(int nbcy) {
    const int n = std::max(nbcy, 1);
    LOADPTS_DATA& d = loadpts_data();
    if (!reallocate(d.XMCY, static_cast<std::size_t>(n)) ||
        !reallocate(d.XMCYIN, static_cast<std::size_t>(n))) {
        CutPoints().swap(d.XMCY);
        CutPoints().swap(d.XMCYIN);
        core::STOPRUN(1, core::fmt("(a,i8)", msg::ALLOC_YCUTPTS, n));
    }
}

void ALLOCLOADPTS(int nbca, int nbcy) {
    const int m = std::max(nbca, 1);
    const int k = std::max(nbcy, 1);
    LOADPTS_DATA& d = loadpts_data();
    // Both load arrays fail together: either failure empties both before the run ends.
    if (!reallocate(d.CUTLDA, static_cast<std::size_t>(m)) ||
        !reallocate(d.CUTLDY, static_cast<std::size_t>(k))) {
        CutLoads().swap(d.CUTLDA);
        CutLoads().swap(d.CUTLDY);
        core::STOPRUN(1, core::fmt("(a,i8,a,i8)", msg::ALLOC_LOADPTS, nbca, " NBCY=", k));
    }
}

void SETDIMSCALES(float rho, float grav, float len, float angscale, std::string_view name) {
    DIMSCALES_DATA& d = dimscales_data();
    d.RHO = rho;
    d.GRAV = grav;
    d.LEN = len;
    d.ANGSCALE = angscale;
    // Keeps at most 256 characters, then drops trailing blanks.
    name = name.substr(0, 256);
    d.NAME = std::string(name.substr(0, name.find_last_not_of(' ') + 1));  // npos + 1 is 0
    // E.g. len = 100 and grav = 9.81 give TSCALE = sqrt(10.19), about 3.19, FSCALE = rho * 9.81e6
    // and MSCALE = rho * 9.81e8.
    d.TSCALE = std::sqrt(len / grav);
    d.FSCALE = rho * grav * len * len * len;
    d.MSCALE = d.FSCALE * len;
    d.ANGFAC = 57.29578f;
}

void SETDIMTIME(int i1, int i2, float time) {
    DIMSCALES_DATA& d = dimscales_data();
    d.I1 = i1;
    d.I2 = i2;
    d.TIME = time;
    // TSCALE comes from SETDIMSCALES, which must run first; with the struct's default TSCALE of 0,
    // TIMEDIM is 0. E.g. time 2 with TSCALE 3.19 gives 6.38.
    d.TIMEDIM = time * d.TSCALE;
}

}  // namespace zeview::modules
