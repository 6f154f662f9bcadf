// modal_frequency.cpp: SeawayModalFrequency, the peak frequency of a spectral seaway.
//
//   kinds 2, 8  T = TMODAL (P2); when T <= 0 the Pierson-Moskowitz modal period of the
//               significant height H = P1:  T = 2 pi sqrt(2.236068 H / (0.36003873 g))
//               w = 2 pi / T
//               W.J. Pierson, L. Moskowitz, "A proposed spectral form for fully developed
//               wind seas", J. Geophys. Res. 69 (1964) 5181-5190.
//   kind 6      JONSWAP peak from the wind speed V = P1 at 10 m and the fetch F = P2:
//               w = 3.5 * 2 pi * (g / V) * (g F / V^2)^-0.33
//               K. Hasselmann et al., "Measurements of wind-wave growth and swell decay
//               during the Joint North Sea Wave Project (JONSWAP)", Dtsch. Hydrogr. Z.,
//               Reihe A, 8 (1973) no. 12.
//   kind 7      two-peak Ochi spectrum: the period of the higher of the two modes,
//               w = 2 pi / TMODAL2 (P5) when SIGWHT2 (P4) > 0 and SIGWHT2 > SIGWHT1 (P1),
//               else 2 pi / TMODAL1 (P2): equal heights take the first mode
//               M.K. Ochi, E.N. Hubble, "Six-parameter wave spectra", Proc. 15th Coastal
//               Engineering Conference, Honolulu (1976) 301-328.
#include <cmath>

#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

void SeawayModalFrequency(float gravity, int isea, const std::array<float, 6>& seaprm, float& omega) {
    constexpr float MODAL_TWO_PI = 6.2831853F;
    const float g = gravity;
    switch (isea) {
        case 2:
        case 8: {
            float t = seaprm[1];
            if (t <= 0.0F) t = MODAL_TWO_PI * std::sqrt(2.236068F * seaprm[0] / (0.36003873F * g));
            omega = MODAL_TWO_PI / t;
            break;
        }
        case 6: {
            const float v = seaprm[0];
            omega = 3.5F * MODAL_TWO_PI * (g / v) * std::pow(g * seaprm[1] / (v * v), -0.33F);
            break;
        }
        case 7:
            omega = seaprm[3] > 0.0F && seaprm[3] > seaprm[0] ? MODAL_TWO_PI / seaprm[4] : MODAL_TWO_PI / seaprm[1];
            break;
        default:
            break;
    }
}

}  // namespace zeview::seaway
