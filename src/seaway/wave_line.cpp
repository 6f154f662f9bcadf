// wave_line.cpp: the elevation of the linear components and its derivatives along a
// direction, and the local celerity from the instantaneous phase of the wave signal.
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::seaway {

namespace {

// Whether the kind is evaluated; refused kinds write their line, unknown ones stop the run.
bool accepted(const WaveField& f, std::string_view who) {
    switch (f.ISEA) {
        case 0:
            return false;
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
            return true;
        case 3:
            // Kind 3 is evaluated only when NWAVES is 0; any other count writes the refusal line.
            if (f.NWAVES == 0) return true;
            core::write_list(6, std::string("LOGIC ERROR - Regular stokes waves not supported in ") + std::string(who) + "()");
            return false;
        case 4:
            core::write_list(6, std::string("LOGIC ERROR - Alternative linear waves not supported in ") + std::string(who) + "()");
            return false;
        case 5:
            core::write_list(6, std::string("LOGIC ERROR - Irrgular Stokes waves not supported in ") + std::string(who) + "()");
            return false;
        default:
            core::write_list(6, std::string("ERROR - ") + std::string(who) + ": ISEA=", f.ISEA);
            core::STOPRUN(1, std::string("LOGIC ERROR in ") + std::string(who));
    }
}

}  // namespace

// Each point's elevation is the sum of a cos(ph) over the NWAVE components, using x and y from xyz
// at stride 3 (z unused). d1, d2 and d3 are its first, second and third derivatives along dir,
// taken from the gradient, Hessian and third-derivative terms. Example: one component with heading
// 0 (c = 1, s = 0) and dir (1, 0) gives d1 = -a k sin ph, d2 = -a k² cos ph, d3 = a k³ sin ph.
void IncidentWaveElev(double t, const WaveField& f, int np, std::span<const double> xyz, std::span<const double, 2> dir,
                      std::span<double> eta, std::span<double> d1, std::span<double> d2, std::span<double> d3) {
    for (int i = 0; i < np; ++i) {
        const auto p = static_cast<std::size_t>(i);
        // Outputs are zeroed before the kind check, so calm and refused kinds leave zeros for all
        // np points.
        eta[p] = d1[p] = d2[p] = d3[p] = 0.0;
    }
    if (!accepted(f, "IncidentWaveElev")) return;
    const double dx = dir[0], dy = dir[1];
    for (int i = 0; i < np; ++i) {
        const auto p = static_cast<std::size_t>(i);
        const double x = xyz[3 * p], y = xyz[3 * p + 1];
        double E = 0, Ex = 0, Ey = 0, Exx = 0, Exy = 0, Eyy = 0, Exxx = 0, Exxy = 0, Exyy = 0, Eyyy = 0;
        for (int j = 0; j < f.NWAVE; ++j) {
            const auto q = static_cast<std::size_t>(j);
            const double k = f.WAVNUMW[q], a = f.AMPW[q], c = f.COSHEADW[q], s = f.SINHEADW[q];
            // Phase k(x cos θ + y sin θ) - ω t + φ; every derivative below differentiates a
            // cos(ph) through this argument.
            const double ph = k * (x * c + y * s) - static_cast<double>(f.FREQW[q]) * t + f.PHASEW[q];
            const double C = std::cos(ph), S = std::sin(ph);
            E += a * C;
            Ex -= a * k * c * S;
            Ey -= a * k * s * S;
            Exx -= a * k * k * c * c * C;
            Exy -= a * k * k * c * s * C;
            Eyy -= a * k * k * s * s * C;
            Exxx += a * k * k * k * c * c * c * S;
            Exxy += a * k * k * k * c * c * s * S;
            Exyy += a * k * k * k * c * s * s * S;
            Eyyy += a * k * k * k * s * s * s * S;
        }
        eta[p] = E;
        d1[p] = Ex * dx + Ey * dy;
        // The factors 2 here and 3 on the next line count the equal mixed partial derivatives in
        // the directional expansion.
        d2[p] = Exx * dx * dx + 2.0 * Exy * dx * dy + Eyy * dy * dy;
        d3[p] = Exxx * dx * dx * dx + 3.0 * Exxy * dx * dx * dy + 3.0 * Exyy * dx * dy * dy + Eyyy * dy * dy * dy;
    }
}

// E and F are the cosine and sine sums, so ph = atan2(F, E) is the instantaneous phase of the
// signal. K = dph/ds along dir and R = dph/dt both come from (E G' - F E') / A², and the celerity
// is -R/K. Example: for one component along dir, K = k and R = -ω, giving celerity ω/k.
void IncidentWaveCelerity(int unit, double t, const WaveField& f, int np, std::span<const double> xyz,
                          std::span<const double, 2> dir, std::span<double> eta, std::span<double> slope,
                          std::span<double> rate, std::span<double> celerity, std::span<int> flag) {
    for (int i = 0; i < np; ++i) {
        const auto p = static_cast<std::size_t>(i);
        eta[p] = slope[p] = rate[p] = celerity[p] = 0.0;
        flag[p] = 0;
    }
    if (!accepted(f, "IncidentWaveCelerity")) return;
    const double dx = dir[0], dy = dir[1];
    for (int i = 0; i < np; ++i) {
        const auto p = static_cast<std::size_t>(i);
        const double x = xyz[3 * p], y = xyz[3 * p + 1];
        double E = 0, F = 0, Et = 0, Ft = 0, Es = 0, Fs = 0;
        for (int j = 0; j < f.NWAVE; ++j) {
            const auto q = static_cast<std::size_t>(j);
            const double k = f.WAVNUMW[q], a = f.AMPW[q], c = f.COSHEADW[q], s = f.SINHEADW[q];
            const double w = f.FREQW[q];
            const double ph = k * (x * c + y * s) - w * t + f.PHASEW[q];
            const double C = std::cos(ph), S = std::sin(ph);
            const double kd = k * (c * dx + s * dy);
            E += a * C;
            F += a * S;
            Et += a * w * S;
            Ft -= a * w * C;
            Es -= a * kd * S;
            Fs += a * kd * C;
        }
        const double A2 = E * E + F * F;
        const double A = std::sqrt(A2);
        const double ph = std::atan2(F, E);
        double K = 0.0, R = 0.0;
        // With zero amplitude the phase has no derivative, so K and R stay 0.
        if (A2 > 0.0) {
            K = (E * Fs - F * Es) / A2;
            R = (E * Ft - F * Et) / A2;
        }
        // The division is made only when |K| exceeds 0.001. Otherwise flag is 1 and celerity is
        // ±100: +100 when the amplitude is nonzero and the phase advances (R < 0), else -100.
        if (A2 > 0.0 && std::abs(K) > 0.001) {
            celerity[p] = -R / K;
            flag[p] = 0;
        } else {
            celerity[p] = (A2 > 0.0 && R < 0.0) ? 100.0 : -100.0;
            flag[p] = 1;
        }
        // slope is dE/ds along dir and rate is dE/dt, not the phase derivatives.
        eta[p] = E;
        slope[p] = Es;
        rate[p] = Et;
        // A cos(ph) reproduces E; the listed line shows that, amplitude, phase, K, R, celerity and
        // flag for each point.
        if (unit > 0) core::write_list(unit, t, x, E, A * std::cos(ph), A, ph, K, R, celerity[p], flag[p]);
    }
}

}  // namespace zeview::seaway
