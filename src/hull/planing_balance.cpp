// planing_balance.cpp: INITPB, the initial dynamic balance of a planing boat (heave and
// pitch at which the planing and hydrostatic forces carry the weight at its speed), and
// NEWRAP, the two-by-two Newton step.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/planing.hpp"
#include "modules/options.hpp"

namespace zeview::hull {

namespace {

// Fortran unit of the ".pbiter" iteration history. It is opened only when printing and is closed
// and freed only by finish_history.
constexpr int HISTORY_UNIT = 66;
constexpr std::string_view ZERO_DET = "Zero determinant in Newton-Raphson Solver NEWRAP";

// True only when all six components are finite. The loop uses it to stop before a step built on
// perturbed strip forces that have blown up.
bool finite(const Load6& v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

}  // namespace

// Solves the system by Cramer's rule. For example, a11 = 2, a12 = a21 = 0, a22 = 4, f1 = 1, f2 = 2
// gives det = 8, d1 = -4/8 = -0.5 and d2 = -4/8 = -0.5. On a zero determinant, d1 and d2 are left
// untouched.
void NEWRAP(float f1, float f2, float a11, float a12, float a21, float a22, float& d1, float& d2, int& ierr) {
    const float det = a11 * a22 - a12 * a21;
    if (std::abs(det) <= 1e-9F) {
        core::write(6, "(A)", ZERO_DET);
        ierr = 1;
        return;
    }
    d1 = (a12 * f2 - a22 * f1) / det;
    d2 = (a21 * f1 - a11 * f2) / det;
    ierr = 0;
}

void INITPB(Load6& position, const Load6& velocity, const PBBalanceInput& in, const HullGeometry& g,
            PBCutStations& cuts, int& ierr) {
    const modules::OPTIONS_DATA& opt = modules::options_data();
    const bool print = in.print == 1;
    ierr = 0;
    if (print) {
        core::write(in.unit, "(A)", "");
        core::write(in.unit, "(1X,A)", "Initializing planing boat calculations...");
    }
    // One tolerance serves both residuals: the heave force and the pitch moment are each compared
    // with 1 % of the weight.
    const float tol = in.weight / 100.0F;
    const float xbow = in.reference[0] + in.bow, xstern = in.reference[0] + in.stern;
    // PBSTATIONS fills cuts and sets ierr itself. AUXOUT[6] is its listing switch.
    PBSTATIONS(ierr, in.half, in.unit, xbow, xstern, in.lenin, in.lenout, g, in.newst0, in.kspst0, in.spst0, cuts,
               opt.HYPBGEOM, opt.HYPBCHINE, opt.HYPBCUT, in.AUXOUT[6], opt.FAUXOUT);
    const bool heave = in.SWTCH[2] > 0, pitch = in.SWTCH[4] > 0;
    // Returns with the stations set and the position unchanged when the stations failed, when
    // neither heave nor pitch is free, or when HYPBOPT with bit 2 cleared is not 1 (so 1 and 3 go
    // on, 0 and 2 do not). In the last two cases ierr stays 0.
    if (ierr != 0 || (!heave && !pitch) || (opt.HYPBOPT & ~2) != 1) return;

    // The history file's root: the first LFAUXOUT characters of FAUXOUT, with the count clamped to
    // the string's length.
    const std::string root = opt.FAUXOUT.substr(0, static_cast<std::size_t>(std::clamp(opt.LFAUXOUT, 0, static_cast<int>(opt.FAUXOUT.size()))));
    if (print) {
        int status = 0;
        core::OPNFIXED(HISTORY_UNIT, root + ".pbiter", 1, status);
        // A failed open leaves its status in ierr even if the balance later converges. The
        // iteration still runs, only without history.
        ierr = status;
    }
    const bool history = print && ierr == 0;
    auto finish_history = [&] {
        if (history) {
            core::close(HISTORY_UNIT);
            core::FREEUNIT(HISTORY_UNIT);
        }
    };
    const Load6 zero{};
    const WaveInput calm{};
    PBSectionResults r, rh, rp;
    // A static evaluation: first = 1 (no time derivatives), store = 1, t = 0, zero acceleration,
    // sections switch 0, a calm wave and mode 0.
    auto forces = [&](const Load6& p, PBSectionResults& out) {
        PBSectionGeometry(in.unit, in.half, in.dt, 1, 1, 0.0F, p, velocity, zero, in.reference, 0, g, cuts, calm, 0, out);
    };
    // Finite-difference steps: 0.01 in heave and pi/1000 rad in pitch.
    constexpr float DZ = 0.01F, DTHETA = 0.0031415927F;
    // failed stays true unless the convergence test passes. zero_det only chooses which failure
    // message is printed.
    bool zero_det = false, failed = true;
    int iter = 0;
    for (iter = 1; iter <= 1000; ++iter) {
        if (history) core::write(HISTORY_UNIT, "(A,I5,F10.5,F10.5)", "INITPB iter,sink,trim : ", iter, position[2], position[4]);
        forces(position, r);
        const float Rz = r.G1[2] - in.weight + r.G2[2] + r.G3[2];
        const float Rm = r.G1[4] + r.G2[4] + r.G3[4];
        // A non-finite residual leaves the loop with failed still set. The position stays as it
        // stands.
        if (!std::isfinite(Rz) || !std::isfinite(Rm)) break;
        // Converged once every free mode's residual is within tol. The residual of a fixed mode is
        // ignored.
        if (!((std::abs(Rz) > tol && heave) || (std::abs(Rm) > tol && pitch))) {
            failed = false;
            break;
        }
        Load6 ph = position, pp = position;
        ph[2] += DZ;
        pp[4] += DTHETA;
        forces(ph, rh);
        forces(pp, rp);
        // The Jacobian comes from forward differences of G1 + G2 only, although the residuals also
        // contain G3.
        const float J11 = (rh.G1[2] - r.G1[2]) / DZ + (rh.G2[2] - r.G2[2]) / DZ;
        const float J12 = (rp.G1[2] - r.G1[2]) / DTHETA + (rp.G2[2] - r.G2[2]) / DTHETA;
        const float J21 = (rh.G1[4] - r.G1[4]) / DZ + (rh.G2[4] - r.G2[4]) / DZ;
        const float J22 = (rp.G1[4] - r.G1[4]) / DTHETA + (rp.G2[4] - r.G2[4]) / DTHETA;
        // Steps start at zero, so a fixed mode never moves.
        float dz = 0.0F, dtheta = 0.0F;
        if (heave && pitch) {
            int e = 0;
            NEWRAP(Rz, Rm, J11, J12, J21, J22, dz, dtheta, e);
            if (e != 0) {
                zero_det = true;
                break;
            }
        } else if (heave) {
            if (J11 == 0.0F) {  // a step of -Rz/0 would leave no position at all
                zero_det = true;
                break;
            }
            dz = -Rz / J11;
        } else {
            if (J22 == 0.0F) {
                zero_det = true;
                break;
            }
            dtheta = -Rm / J22;
        }
        if (!std::isfinite(dz) || !std::isfinite(dtheta) || !finite(rh.G1) || !finite(rp.G1)) break;
        // A damped update: one fifth of the Newton step. For example, Rz = 50 and J11 = -1000 give
        // dz = 0.05, so heave moves by 0.01.
        if (heave) position[2] += dz / 5.0F;
        if (pitch) position[4] += dtheta / 5.0F;
    }
    if (!failed) {
        if (print) {
            core::write(in.unit, "(1X,A,I6,A)", "Initial dynamic balance of planing solution converged in ", iter, " iterations");
            // Heave is reported relative to the reference z and scaled by lenout. Pitch is scaled
            // by angout.
            core::write(in.unit, "(1X,A,G13.5,A)", "  Heave = ", (position[2] - in.reference[2]) * in.lenout,
                        " (positive value indicates decreased draft)");
            core::write(in.unit, "(1X,A,G13.5,A)", "  Pitch = ", position[4] * in.angout,
                        " (positive value indicates bow down trim)");
        }
        finish_history();
        return;
    }
    // The reader takes status 1 as a failed balance and says so.
    ierr = 1;
    // A break on non-finite values also reports "to converge in 1000 iterations", because only
    // zero_det selects the other text.
    if (print) {
        core::write(in.unit, "(1X,A)", "WRN??? - Initial dynamic balance for planing boat hydrodynamics failed");
        if (zero_det) core::write(in.unit, "(1X,A)", "         as zero determinate was computed in Newton-Raphson interation.");
        else core::write(in.unit, "(1X,A,I5,A)", "         to converge in ", 1000, " iterations.");
        core::write(in.unit, "(1X,A)", "         Proceding with unconverged solution");
        core::write(in.unit, "(1X,A,A,A)", "         Check ", root, ".pbiter for iteration history");
    }
    finish_history();
}

}  // namespace zeview::hull
