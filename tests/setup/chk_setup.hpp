// chk_setup.hpp: a configuration that passes every check of CHKINP, the module words it
// reads, and a table runner that compares the console text and the error count of both
// checking levels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "core/fio.hpp"
#include "config/module_spy.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::test {

struct ChkSetup {
    config::CONTROL_DATA c;
    seaway::SeawayDefinition sea;
    seaway::WaveComponentArrays waves;
    // module words: OPTIONS, ADDSEA, YCUTLOADS
    int NLFS = -1, ICUTWL = -1, IFSDIF = -1, MBEG = -1, IDYNA = -1;
    int ADDSEA = 0;
    int IVMY = -1, IHMY = -1, ITMY = -1;
    int NFGEOM = 1;
    std::vector<int> SYMINPF{0};
    int nfenode = 0;

    // The defaults of a file read, with a positive viscosity: nothing to report.
    ChkSetup() {
        config::DEFINP(c);
        c.KINVIS = 1.0e-6f;
        sea = seaway::seaway_definition();
        waves = seaway::wave_component_arrays();
    }

    // Runs CHKINP at checking level `irelax`: its console text and error count.
    std::pair<std::string, int> run(int irelax) {
        config::InputModuleLinks& l = config::input_module_links();
        l = config::InputModuleLinks{};
        l.addsea_isea = &ADDSEA;
        modules::OPTIONS_DATA& o = modules::options_data();
        o.NLFS = NLFS;
        o.ICUTWL = ICUTWL;
        o.IFSDIF = IFSDIF;
        o.MBEG = MBEG;
        o.IDYNA = IDYNA;
        modules::YCUTLOADS_DATA& y = modules::ycutloads_data();
        y.IVMY = IVMY;
        y.IHMY = IHMY;
        y.ITMY = ITMY;
        const test::ModuleSpy no_module_checks({});  // the modules' own checks are theirs
        core::UnitCapture cap(6);
        int nerr = 99;  // overwritten by the first check
        config::CHKINP(6, c, sea, waves, NFGEOM, SYMINPF, nfenode, c.NCOMP0, irelax, nerr);
        l = config::InputModuleLinks{};
        return {cap.text(), nerr};
    }
};

// One row: the change to the clean configuration, then the text and count with complete
// checking (IRELAX 0) and with reduced checking (IRELAX 1, as this program calls it).
struct ChkCase {
    const char* what;
    std::function<void(ChkSetup&)> set;
    std::string full;
    int nfull;
    std::string reduced;
    int nreduced;
};

// The same report at both levels.
inline ChkCase both(const char* what, std::function<void(ChkSetup&)> set, std::string text, int n) {
    return {what, std::move(set), text, n, text, n};
}
// A report of complete checking only.
inline ChkCase full_only(const char* what, std::function<void(ChkSetup&)> set, std::string text, int n) {
    return {what, std::move(set), std::move(text), n, "", 0};
}

inline void run_chk_cases(const std::vector<ChkCase>& cases) {
    for (const ChkCase& k : cases) {
        SCOPED_TRACE(k.what);
        for (int irelax : {0, 1}) {
            SCOPED_TRACE(irelax == 0 ? "complete checking" : "reduced checking");
            config::DEFAPLT(1.0f, 1.0f, 1.0f, 1.0f);
            ChkSetup s;
            k.set(s);
            const auto [text, nerr] = s.run(irelax);
            EXPECT_EQ(text, irelax == 0 ? k.full : k.reduced);
            EXPECT_EQ(nerr, irelax == 0 ? k.nfull : k.nreduced);
        }
    }
}

}  // namespace zeview::test
