// chkinp.cpp: CHKINP, the validation of the control data set, with its first checks
// (calculation kind, motion type, formulation, mixed-source surface, dynamic solver,
// inputs of particular formulations, motion modes) and NOMSHIP.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "setup/chkinp_internal.hpp"
#include "setup/validate_messages.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::config {

namespace {

// Reads an optional input-module word through a pointer and gives `unset` when the pointer is
// null, so a module that was never linked reads like a word that was not given.
int word(const int* p, int unset) { return p ? *p : unset; }

// The calculation kind comes first and sets the counter (it is not added to).
void check_caltyp(detail::InputCheck& k) {
    const int caltyp = k.c.CALTYP, mixed = k.c.MIXED;
    // Unknown means CALTYP outside 0 to 4, or CALTYP 0 with any nonzero MIXED; for example CALTYP
    // 0 with MIXED 1 is unknown.
    const bool unknown = caltyp < 0 || caltyp > 4 || (caltyp == 0 && mixed != 0);
    // `nerr` refers to the caller's counter, so the groups that run after this one add to whatever
    // is set here.
    k.nerr = 0;
    if (unknown) {
        // Under relaxed checking an unknown kind passes silently and the counter stays 0.
        if (k.complete) {
            core::write(k.unit, msg::ERR100, caltyp);
            k.nerr = 1;
        }
    } else if (caltyp == 3 && mixed == 1) {
        core::write(k.unit, msg::ERR120);
        k.nerr = 1;
    }
}

// The free and matching surface of the mixed-source formulations.
void check_mixed_surface(detail::InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    // IFSMIX accepts 0 and 2 to 8, so 1 is refused on its own.
    if (c.IFSMIX < 0 || c.IFSMIX == 1 || c.IFSMIX > 8) k.error(msg::ERR158_COUNT, "IFSMIX", c.IFSMIX);
    if (c.NXFS < 0) k.error(msg::ERR158_COUNT, "NXFS", c.NXFS);
    if (c.NYFS < 0) k.error(msg::ERR158_COUNT, "NYFS", c.NYFS);
    // IMSMIX has two accepted bands, 0 to 3 and 10 to 13; for example 5 or 14 is refused.
    const bool imsmix_ok = (c.IMSMIX >= 0 && c.IMSMIX <= 3) || (c.IMSMIX >= 10 && c.IMSMIX <= 13);
    if (!imsmix_ok) k.error(msg::ERR158_IMSMIX, c.IMSMIX);
    // The matching-surface counts must be positive, while NXFS and NYFS above may be zero.
    if (c.NXMS <= 0) k.error(msg::ERR158_COUNT, "NXMS", c.NXMS);
    if (c.NZMS <= 0) k.error(msg::ERR158_COUNT, "NZMS", c.NZMS);
    // Written as "not above zero is refused", so that a value that is not a number passes.
    if (c.XMIX <= 0.0f) k.error(msg::ERR158_SIZE, "XMIX", c.XMIX);
    if (c.YMIX <= 0.0f) k.error(msg::ERR158_SIZE, "YMIX", c.YMIX);
    if (c.ZMIX <= 0.0f) k.error(msg::ERR158_SIZE, "ZMIX", c.ZMIX);
}

// The dynamic solver index. Only warns; IDYNA is reconciled later by CONINP.
std::vector<std::string_view> idyna_warning(const detail::InputCheck& k) {
    // Gives the lines of one warning, or an empty vector for none; the first case that matches
    // decides, in this order: motion type, then MIXED 0 or 3, then CALTYP 3, then IRF or CALTYP 4,
    // then every other formulation.
    const int idyna = k.IDYNA, motype = k.c.MOTYPE, mixed = k.c.MIXED, caltyp = k.c.CALTYP;
    // Accepted values are -4, -3, -1 and 0 to 4; for example -2 and 5 are invalid.
    const bool invalid = idyna < -4 || idyna == -2 || idyna > 4;
    if (motype == 0) {
        if (idyna != 0) return {msg::WRN183, msg::IDYNA_FORCED};
        return {};
    }
    if (motype == 1) {
        if (idyna != 0) return {msg::WRN183, msg::IDYNA_IMPULSIVE};
        return {};
    }
    if (mixed == 0 || mixed == 3) {
        // MIXED 0 and 3 accept any valid value and warn only on an invalid one.
        if (invalid) return {msg::WRN183, msg::IDYNA_TO_2};
        return {};
    }
    if (caltyp == 3) {
        // With CALTYP 3, -4 and -3 map to 4 and 3, and 0 or 1 map to 2.
        if (idyna == -4) return {msg::WRN183, msg::IDYNA_ZEMA3, msg::IDYNA_TO_4};
        if (idyna == -3) return {msg::WRN183, msg::IDYNA_ZEMA3, msg::IDYNA_TO_3};
        if (idyna == 0 || idyna == 1) return {msg::WRN183, msg::IDYNA_ZEMA3, msg::IDYNA_TO_2};
        if (invalid) return {msg::WRN183, msg::IDYNA_TO_2};
        return {};
    }
    // Here only -1, 0 and 1 pass silently; above 1 or invalid resets to 0, and -4 or -3 also go to
    // 0 but under a header chosen by CALTYP.
    if (detail::is_irf(mixed) || caltyp == 4) {
        if (invalid || idyna > 1) return {msg::WRN183, msg::IDYNA_TO_0};
        if (idyna == -4 || idyna == -3)
            return {caltyp == 4 ? msg::WRN183_CALTYP4 : msg::WRN183_IRF, msg::IDYNA_TO_0};
        return {};
    }
    // The remaining formulations map 4 to -4, 3 to -3 and 2 to 0; for example MIXED 1, CALTYP 1,
    // IDYNA 3 warns with IDYNA_TO_M3.
    if (idyna == 4) return {msg::WRN183, msg::IDYNA_ZEMA124, msg::IDYNA_TO_M4};
    if (idyna == 3) return {msg::WRN183, msg::IDYNA_ZEMA124, msg::IDYNA_TO_M3};
    if (idyna == 2) return {msg::WRN183, msg::IDYNA_ZEMA124, msg::IDYNA_TO_0};
    if (invalid) return {msg::WRN183, msg::IDYNA_TO_0};
    return {};
}

// The motion-mode switches and the single free mode of impulsive cases.
void check_modes(detail::InputCheck& k) {
    // Counts every mode that is not fixed (switch 0), including a specified mode (switch 3).
    int nfree = 0;
    for (int i = 1; i <= 6; ++i) {
        const int sw = k.c.SWTCH[i - 1];
        if (sw == 0) continue;
        if (sw == 3) {
            k.note(msg::WRN_SPECIFIED_MOTION, i);
            ++nfree;
        } else if (sw < 0 || (sw >= 4 && sw <= 9)) {
            k.error(msg::ERR102, i, sw);
        } else {
            ++nfree;
        }
    }
    // An impulsive, non-IRF case needs exactly one free mode; for example SWTCH {0,0,1,0,0,0}
    // passes, but two nonzero switches fail.
    if (!detail::is_irf(k.c.MIXED) && k.c.MOTYPE == 1 && nfree != 1) k.error(msg::ERR103);
}

}  // namespace

namespace detail {

void check_formulation(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    if (c.MOTYPE < 0 || c.MOTYPE > 2) k.error(msg::ERR101, c.MOTYPE);
    // formulation and its surface
    if (c.MIXED < -5 || c.MIXED > 5 || c.MIXED == -3) {
        // -3 is the only gap in the range -5 to 5.
        k.error(msg::ERR157, c.MIXED);
    } else {
        // The sign is dropped, so -1, -4 and -5 get the same surface check as 1, 4 and 5.
        const int m = std::abs(c.MIXED);
        // The mixed surface applies to formulations 1, 4 and 5, and to 2 only with impulsive
        // motion.
        if (m == 5 || m == 4 || m == 1 || (m == 2 && c.MOTYPE == 1)) check_mixed_surface(k);
    }
    // Each warning line is written as a note prefixed "(a)", so nothing is counted; IDYNA -1 skips
    // the warning entirely.
    if (k.complete && k.IDYNA != -1)
        for (std::string_view line : idyna_warning(k)) k.note("(a)", line);
    // inputs that belong to particular formulations
    if (c.MIXED == 4 || c.MIXED == -4) {
        // The quadrilateral formulation refuses unstructured nodes and accepts ICUTWL only as -1,
        // 0 or 3.
        if (k.nfenode > 0) k.error(msg::ERR_QUAD_UNSTRUCTURED);
        if (k.ICUTWL != -1 && k.ICUTWL != 0 && k.ICUTWL != 3) k.error(msg::ERR_QUAD_ICUTWL, k.ICUTWL);
    }
    if (is_irf(c.MIXED)) {
        // The IRF formulations need a FIRF0 whose first character is not blank.
        if (c.FIRF0.empty() || c.FIRF0[0] == ' ') k.error(msg::ERR350);
        if (c.CALTYP == 3 || c.CALTYP == 4) k.error(msg::ERR354);
    }
    if (k.complete) check_modes(k);
}

}  // namespace detail

// Builds one InputCheck and runs the groups in a fixed order; check_caltyp must come first because
// it resets the counter that the others add to.
void CHKINP(int msgunit, const CONTROL_DATA& ctl, const seaway::SeawayDefinition& sea,
            const seaway::WaveComponentArrays& waves, int NFGEOM, std::span<const int> SYMINPF,
            int nfenode, int ncomp2, int IRELAX, int& nerr) {
    const InputModuleLinks& links = input_module_links();
    const modules::OPTIONS_DATA& opt = modules::options_data();
    const modules::YCUTLOADS_DATA& ycut = modules::ycutloads_data();
    // Without the geometry-file list the control data's own switch is file 1's.
    const int own_syminp[1] = {ctl.SYMINP};
    const float gl = ctl.GRAVIN * ctl.LENIN;
    // When both counts are positive the smaller is used, otherwise the larger; for example (3, 5)
    // gives 3, and (0, 4) gives 4.
    const int ncomp = (ctl.NCOMP0 > 0 && ncomp2 > 0) ? std::min(ctl.NCOMP0, ncomp2)
                                                      : std::max(ctl.NCOMP0, ncomp2);
    // The initialisers follow the field order of InputCheck; vscale is sqrt(gl) when gl is
    // positive (for example gl 4 gives 2) and 1 otherwise.
    detail::InputCheck k{msgunit,
                         ctl,
                         ctl.ship[0],
                         sea,
                         waves,
                         NFGEOM,
                         SYMINPF.empty() ? std::span<const int>(own_syminp) : SYMINPF,
                         nfenode,
                         ncomp,
                         IRELAX == 0,
                         gl > 0.0f ? std::sqrt(gl) : 1.0f,
                         nerr,
                         opt.NLFS,
                         opt.ICUTWL,
                         opt.IFSDIF,
                         opt.MBEG,
                         opt.IDYNA,
                         word(links.addsea_isea, 0),
                         ycut.IVMY,
                         ycut.IHMY,
                         ycut.ITMY};
    check_caltyp(k);
    detail::check_formulation(k);
    detail::check_seaway(k);
    detail::check_output(k);
    detail::check_components(k);
    detail::check_closing(k);
}

// Counts one error when the second ship has any blocks; a null link counts as 0 blocks.
void NOMSHIP(int msgunit, int& nerr) {
    if (word(input_module_links().nblocks_2ndship, 0) > 0) {
        core::write(msgunit, msg::ERR261);
        ++nerr;
    }
}

}  // namespace zeview::config
