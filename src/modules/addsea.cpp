// addsea.cpp: the ADDSEA module, a second spectral seaway superposed on the primary one.
// The validation reads its seaway kind through the configuration's module links.
#include <cmath>
#include <span>
#include <string_view>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// Spectrum parameters a kind reads into SPECPAR.
int parameter_count(int isea) {
    // These counts match the echo: kind 2 reads two values, kinds 6 and 8 read three, kind 7 reads
    // six, and every other kind reads none.
    switch (isea) {
    case 2: return 2;
    case 6:
    case 8: return 3;
    case 7: return 6;
    default: return 0;
    }
}

// The parameter tests of the check: the header once, then label with value and rule.
class ParameterReport {
public:
    // The report holds a reference to the caller's nerr, so it must not outlive that counter.
    ParameterReport(int unit, int& nerr) : unit_(unit), nerr_(nerr) {}
    void fail(std::string_view label, float value, std::string_view rule) {
        // The header is written once per report, before its first failure only.
        if (!headed_) core::write(unit_, "(a)", msg::ERRADDSEA02);
        headed_ = true;
        core::write(unit_, "(1x,a,g14.6)", label, value);
        core::write(unit_, "(1x,a)", rule);
        ++nerr_;
    }

private:
    int unit_;
    int& nerr_;
    bool headed_ = false;
};

// Both bounds pass; for example, PEAKPRM 1 and 7 are both accepted.
bool outside(float v, float lo, float hi) { return v < lo || v > hi; }

}  // namespace

// These are exactly the kinds for which parameter_count is nonzero.
bool addsea_spectral(int isea) { return isea == 2 || isea == 6 || isea == 7 || isea == 8; }

void INITADDSEA() {
    // The whole record is reset, NADDSEA included.
    addsea_data() = ADDSEA_DATA{};
    // The validation refuses a spectral second band over a Stokes, cnoidal or solitary wave.
    config::input_module_links().addsea_isea = &addsea_data().ISEA;
}

// A second block overwrites the first and sets status to GIVEN_TWICE.
void READADDSEA(int scratch, int, int ship, int, int& status) {
    if (ship > 1) return;
    ADDSEA_DATA& d = addsea_data();
    d.NADDSEA += 1;
    status = 1;
    // The first read takes only the kind. For a spectral kind, backspace rereads the record as:
    // kind, that kind's parameters, SEAHD, SPREAD, NFREQ, NHEAD, IWVRLZ. For ISEA 6 that is three
    // SPECPAR values, then the rest. Other kinds go straight on to the frequency range.
    if (core::read(scratch, d.ISEA) != core::IO_OK) return;
    if (addsea_spectral(d.ISEA)) {
        core::backspace(scratch);
        core::Refs r;
        r.add(d.ISEA);
        r.add(std::span<float>(d.SPECPAR.data(), static_cast<std::size_t>(parameter_count(d.ISEA))));
        r.add(d.SEAHD);
        r.add(d.SPREAD);
        r.add(d.NFREQ);
        r.add(d.NHEAD);
        r.add(d.IWVRLZ);
        if (core::read_list(scratch, r) != core::IO_OK) return;
    }
    status = 2;
    // A positive result stops at status 2. An end of input is accepted, and the range keeps its
    // reset values.
    if (core::read_list(scratch, core::Refs(std::span<float>(d.SPEC_FREQ))) > 0) return;
    status = d.NADDSEA > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOADDSEA(int status, int echounit, int ship, int instance) {
    const ADDSEA_DATA& d = addsea_data();
    if (instance == 0 && d.NADDSEA == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_ADDSEA_SHIP)) return;
    core::write_line(echounit, "");
    core::write_line(echounit, "$ADDSEA:");
    core::write_line(echounit, "!2nd (additional) seaway definition:");
    // A negative status prints only the header.
    if (status < 0) return;
    const std::span<const float> p(d.SPECPAR);
    core::write_line(echounit, "!ADDSEA01 ISEA - Seaway option");
    core::write(echounit, "(i6)", d.ISEA);
    switch (d.ISEA) {
    case 2:
        core::write_line(echounit, "!ADDSEA01 (cont)  SIGWHT  TMODAL (Bretschneider/Pierson-Moskowitz spectrum)");
        core::write(echounit, "(6g14.6)", p.first(2));
        break;
    case 6:
        core::write_line(echounit, "!ADDSEA01 (CONT) VWIND10  FETCH  PEAKPRM (JONSWAP spectrum)");
        core::write(echounit, "(6g14.6)", p.first(3));
        break;
    case 7:
        core::write_line(echounit,
                         "!ADDSEA01 (cont) SIGWHT1 TMODAL1 SHAPE1 SIGWHT2 TMODAL2 SHAPE2  (OCHI spectrum)");
        core::write(echounit, "(3g14.6)", p);
        break;
    case 8:
        core::write_line(echounit, "!ADDSEA01 (CONT) SIGWHT  TMODAL  PEAKPRM (JONSWAP spectrum)");
        core::write(echounit, "(6g14.6)", p.first(3));
        break;
    default:
        break;
    }
    if (addsea_spectral(d.ISEA)) {
        core::write_line(echounit, "!ADDSEA01 (cont) SEAHD  SPREAD  NFREQ  NHEAD  IWVRLZ");
        core::write(echounit, "(2f10.5,3i6)", d.SEAHD, d.SPREAD, d.NFREQ, d.NHEAD, d.IWVRLZ);
    }
    // The frequency range is printed only when status is 0 or has reached 2.
    if (status == 0 || status >= 2) {
        core::write_line(echounit, "!ADDSEA02 SPEC_FREQ(2) -  frequency range for discretizing wave spectrum");
        core::write(echounit, "(2g14.6)", d.SPEC_FREQ[0], d.SPEC_FREQ[1]);
    }
}

void CHKADDSEA(int msgunit, int& nerr) {
    const ADDSEA_DATA& d = addsea_data();
    // ISEA 0 means there is no second seaway, and every test is skipped, NFREQ and NHEAD included.
    if (d.ISEA == 0) return;
    const auto& p = d.SPECPAR;
    ParameterReport report(msgunit, nerr);
    // Kinds 2 and 8 share the height test. TMODAL may be zero for kind 2 but must be positive for
    // kind 8, and only kind 8 tests PEAKPRM in [1, 7].
    switch (d.ISEA) {
    case 2:
    case 8:
        if (p[0] <= 0.0f) report.fail(" Significant Wave Height SIGWHT=", p[0], msg::ADDSEA_POSITIVE);
        if (d.ISEA == 2 && p[1] < 0.0f)
            report.fail(" Modal Period TMODAL=", p[1], msg::ADDSEA_POSITIVE_OR_ZERO);
        if (d.ISEA == 8 && p[1] <= 0.0f) report.fail(" Modal Period TMODAL=", p[1], msg::ADDSEA_POSITIVE);
        if (d.ISEA == 8 && outside(p[2], 1.0f, 7.0f))
            report.fail(" Peakedness parameter PEAKPRM=", p[2], msg::ADDSEA_PEAKPRM_RANGE);
        break;
    case 6:
        if (p[0] <= 0.0f) report.fail(" Wind Speed VWIND10=", p[0], msg::ADDSEA_POSITIVE);
        if (p[1] <= 0.0f) report.fail(" Wind Fetch distance FETCH=", p[1], msg::ADDSEA_POSITIVE);
        if (outside(p[2], 1.0f, 7.0f))
            report.fail(" Peakedness parameter PEAKPRM=", p[2], msg::ADDSEA_PEAKPRM_RANGE);
        break;
    case 7:
        if (p[0] <= 0.0f) report.fail(" Significant Wave Height SIGWHT1=", p[0], msg::ADDSEA_POSITIVE);
        if (p[1] < 0.0f) report.fail(" Modal Period TMODAL1=", p[1], msg::ADDSEA_POSITIVE_OR_ZERO);
        if (outside(p[2], 0.1f, 10.0f)) report.fail(" Shape factor SHAPE1=", p[2], msg::ADDSEA_SHAPE_RANGE);
        // A SIGWHT2 of zero turns the second component off, so its period and shape go unchecked;
        // a negative SIGWHT2 is an error.
        if (p[3] < 0.0f) {
            report.fail(" Significant Wave Height SIGWHT2=", p[3], msg::ADDSEA_POSITIVE_OR_ZERO);
        } else if (p[3] > 0.0f) {
            if (p[4] < 0.0f) report.fail(" Modal Period TMODAL2=", p[4], msg::ADDSEA_POSITIVE_OR_ZERO);
            if (outside(p[5], 0.1f, 10.0f))
                report.fail(" Shape factor SHAPE2=", p[5], msg::ADDSEA_SHAPE_RANGE);
        }
        break;
    // Any other kind is an error, and the NFREQ and NHEAD tests still run after it.
    default:
        core::write(msgunit, "(a,i5,a)", msg::ERRADDSEA01_1, d.ISEA, msg::ERRADDSEA01_2);
        ++nerr;
        break;
    }
    if (d.NFREQ <= 1) {
        core::write(msgunit, "(a)", msg::ERRADDSEA03_NFREQ);
        ++nerr;
    }
    if (d.NHEAD <= 0) {
        core::write(msgunit, "(a)", msg::ERRADDSEA03_NHEAD);
        ++nerr;
    }
    // An even NHEAD is only a warning and does not add to nerr. NHEAD 0 gets both the error and
    // this warning.
    if (d.NHEAD % 2 == 0) {
        core::write(msgunit, "(a)", msg::WRNADDSEA04_1);
        core::write(msgunit, "(a)", msg::WRNADDSEA04_2);
    }
}

// Heights and lengths by L, periods by sqrt(L/g), wind speed by sqrt(gL); the
// frequency range is multiplied by the time scale sqrt(L/g).
void NDIMADDSEA(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "ADDSEA");
    ADDSEA_DATA& d = addsea_data();
    auto& p = d.SPECPAR;
    // per_time is sqrt(g/L). With L = 100 and g = 9.81 it is about 0.313, so a 10 s period becomes
    // about 3.13 and a 5 m height becomes 0.05.
    const float per_time = std::sqrt(grav / len);
    switch (d.ISEA) {
    case 2:
    case 8:
        p[0] /= len;
        p[1] *= per_time;
        break;
    case 6:
        // Wind speed is divided by sqrt(gL), which is about 31.3 for the same numbers.
        p[0] /= std::sqrt(grav * len);
        p[1] /= len;
        break;
    case 7:
        p[0] /= len;
        p[3] /= len;
        p[1] *= per_time;
        p[4] *= per_time;
        break;
    default:
        break;
    }
    // For L = 100 and g = 9.81, tscale is about 3.19. It is applied to the range for every kind,
    // ISEA 0 included.
    const float tscale = std::sqrt(len / grav);
    for (float& f : d.SPEC_FREQ) f *= tscale;
}

void TRNADDSEA(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "ADDSEA");
}

}  // namespace zeview::modules
