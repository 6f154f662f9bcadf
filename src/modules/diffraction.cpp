// diffraction.cpp: the DIFFRACTION module, transfer functions of the diffraction heave
// force and roll and pitch moments of a reduced-order model, one set or one per frequency.
// The reader also reads the echo's caption line (see skip_caption).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// The arrays anew for n frequencies, all 0; false when they cannot be had. A count past
// what one read can take counts as such.
bool allocate_diffraction(DIFFRACTION_DATA& d, int n) {
    std::vector<float>().swap(d.OmegaDiff);
    std::vector<DiffTransfer>().swap(d.TFDiffIn);
    if (n > MAX_LIST_READ) return false;
    const auto k = static_cast<std::size_t>(n);
    return reallocate(d.OmegaDiff, k) && reallocate(d.TFDiffIn, k);
}

// Amplitude and phase of heave, roll and pitch (modes 3 to 5).
void add_modes(core::Refs& r, DiffTransfer& t) {
    for (int m = 2; m <= 4; ++m) {
        r.add(t[static_cast<std::size_t>(m)][0]);
        r.add(t[static_cast<std::size_t>(m)][1]);
    }
}

// The echo writes a caption line without "!" before the transfer functions ("Heave
// Amp,Phase; ..."); an echo read back steps over it, a line of numbers is left in place.
void skip_caption(int scratch) {
    std::string line;
    if (core::read_line(scratch, line) != core::IO_OK) return;
    const auto p = line.find_first_not_of(" \t");
    if (p == std::string::npos || !std::isalpha(static_cast<unsigned char>(line[p]))) core::backspace(scratch);
}

}  // namespace

void INITDIFFRACTION() { core::reset_in_place(diffraction_data()); }

void READDIFFRACTION(int scratch, int, int ship, int, int& status) {
    if (ship > 1) return;
    DIFFRACTION_DATA& d = diffraction_data();
    d.NDIFFRACTION += 1;
    status = 1;
    if (core::read(scratch, d.DiffOpt) != core::IO_OK) return;
    auto failed_allocation = [&] {
        d.NDiffIn = 0;
        core::write(6, "(1x,a)", msg::ERR_DIFFRACTION_ALLOC);
        status = ALLOC_FAILED;
    };
    if (d.DiffOpt == 1) {
        d.NDiffIn = 1;
        if (!allocate_diffraction(d, 1)) return failed_allocation();
        status = 2;
        skip_caption(scratch);
        core::Refs r;
        add_modes(r, d.TFDiffIn[0]);
        if (core::read_list(scratch, r) != core::IO_OK) return;
    } else if (d.DiffOpt == 2) {
        d.NDiffIn = 0;
        status = 2;
        if (core::read(scratch, d.NDiffIn) != core::IO_OK) return;
        if (d.NDiffIn > 0) {
            if (!allocate_diffraction(d, d.NDiffIn)) return failed_allocation();
            skip_caption(scratch);
            for (int i = 0; i < d.NDiffIn; ++i) {
                core::Refs r;
                r.add(d.OmegaDiff[static_cast<std::size_t>(i)]);
                add_modes(r, d.TFDiffIn[static_cast<std::size_t>(i)]);
                if (core::read_list(scratch, r) != core::IO_OK) return;
            }
        }
    }
    status = d.NDIFFRACTION > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHODIFFRACTION(int status, int echounit, int ship, int instance) {
    const DIFFRACTION_DATA& d = diffraction_data();
    if (instance == 0 && d.NDIFFRACTION == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_DIFFRACTION_SHIP)) return;
    const int u = echounit;
    core::write_line(u, "");
    core::write_line(u, "$DIFFRACTION:");
    core::write_line(u, "!Reduced order diffraction model input");
    if (status < 0) return;
    core::write_line(u, "!DIFFRACTION01 DiffOpt - Diffraction model option");
    core::write(u, "(i6)", d.DiffOpt);
    if (status != 0 && status < 2) return;
    auto modes = [](const DiffTransfer& t) {
        core::Items v;
        for (int m = 2; m <= 4; ++m) {
            v.add(t[static_cast<std::size_t>(m)][0]);
            v.add(t[static_cast<std::size_t>(m)][1]);
        }
        return v;
    };
    const int n = std::min<int>(d.NDiffIn, static_cast<int>(d.TFDiffIn.size()));
    if (d.DiffOpt == 1 && n >= 1) {
        core::write_line(u, "!DIFFRACTION02 (cont) TFDiffIn - Frequency independent transfer functions:");
        core::write_line(u, "  Heave Amp,Phase; Roll Amp,Phase; Pitch Amp,Phase");
        core::write_items(u, "(4g14.6)", modes(d.TFDiffIn[0]));
    } else if (d.DiffOpt == 2) {
        core::write_line(u, "!DIFFRACTION02 NDiffIn - Number of frequencies");
        core::write(u, "(i6)", d.NDiffIn);
        core::write_line(u, "!DIFFRACTION02 (cont) TFDiffIn - Frequency dependent transfer functions:");
        core::write_line(u, " Freq. Heave Amp,Phase; Roll Amp,Phase; Pitch Amp,Phase");
        for (int i = 0; i < n; ++i) {
            core::Items v;
            v.add(d.OmegaDiff[static_cast<std::size_t>(i)]);
            v.add(modes(d.TFDiffIn[static_cast<std::size_t>(i)]));
            core::write_items(u, "(4g14.6)", v);
        }
    }
}

void CHKDIFFRACTION(int msgunit, int& nerr) {
    const DIFFRACTION_DATA& d = diffraction_data();
    if (d.DiffOpt < 0 || d.DiffOpt > 2) {
        core::write(msgunit, "(1x,a,i6)", msg::ERR_DIFFOPT, d.DiffOpt);
        ++nerr;
        return;
    }
    if (d.DiffOpt == 0) return;
    if (d.NDiffIn <= 0) {
        core::write(msgunit, "(1x,a,i6)", msg::ERR_NDIFFIN, d.NDiffIn);
        ++nerr;
        return;
    }
    if (d.DiffOpt != 2) return;
    for (float w : d.OmegaDiff)
        if (w <= 0.0f) {
            core::write(msgunit, "(1x,a,g14.6)", msg::ERR_OMEGADIFF, w);
            ++nerr;
        }
}

// Frequencies by sqrt(g/L), forces by rho g L**2, moments by rho g L**3 (per unit wave
// amplitude), phases from degrees to radians.
void NDIMDIFFRACTION(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "DIFFRACTION");
    DIFFRACTION_DATA& d = diffraction_data();
    const int n = std::min<int>(d.NDiffIn, static_cast<int>(d.TFDiffIn.size()));
    const float force = rho * grav * len * len, moment = force * len;
    for (int i = 0; i < n; ++i) {
        d.OmegaDiff[static_cast<std::size_t>(i)] /= std::sqrt(grav / len);
        DiffTransfer& t = d.TFDiffIn[static_cast<std::size_t>(i)];
        for (int m = 0; m < 6; ++m) {
            t[static_cast<std::size_t>(m)][0] /= m < 3 ? force : moment;
            t[static_cast<std::size_t>(m)][1] /= angfac;
        }
    }
}

void TRNDIFFRACTION(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "DIFFRACTION");
}

}  // namespace zeview::modules
