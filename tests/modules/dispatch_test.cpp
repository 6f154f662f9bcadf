// Tests of the dispatchers: every module called in the order of the module table, with
// the arguments unchanged; the mirror map of RFLCTMODULES; the program's own modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"
#include "modules/ycutloads.hpp"
#include "modules/module_test_util.hpp"

namespace zeview::modules {
namespace {

// The simulator's module table, in dispatch order.
const std::vector<std::string> kOrder = {
    "2NDSHIP",   "ADDGEOM",      "ADDSEA",      "ANTIROLLFIN", "ARTANK",      "CABLE",
    "COMMANDS",  "DAMPING",      "DIFFRACTION", "DRAG_ELEMENT", "EXTFOR",     "FENDER",
    "FINLIFT",   "FINOPTS",      "FLAPFOIL",    "FOILCONTROL", "FSARF",       "GREENWATER",
    "GZSTAB",    "HULLSTALLOPT", "IFSINTERP",   "IMC",         "INFS",        "INCPTR",
    "IWINTERP",  "LBODY_LOADS",  "MANEUVERING", "MMG",         "MOTSTAB",     "MOVEMASS",
    "NNDATA",    "OPTIONS",      "PMOVEMASS",   "PROPCONTROL", "PTO",         "RRSTAB",
    "TANK",      "TEVRA",        "VSS",         "WETDECK",     "WIND",        "YCUTLOADS"};

// Builds the expected log, one line per module in table order, as prefix, name and suffix;
// skip_ycutloads drops YCUTLOADS, because the NDIM and TRN dispatchers are expected never to reach
// it.
std::vector<std::string> each(const std::string& prefix, const std::string& suffix,
                              bool skip_ycutloads = false) {
    std::vector<std::string> out;
    for (const std::string& n : kOrder)
        if (!(skip_ycutloads && n == "YCUTLOADS")) out.push_back(prefix + n + suffix);
    return out;
}

TEST(Dispatchers, CallEveryModuleInTableOrder) {
    test::TableGuard guard;
    std::vector<std::string> log;
    // record_calls makes each module's entries append one formatted line to log, which shows both
    // the call order and the arguments received.
    test::record_calls(log);

    INITMODULES();
    EXPECT_EQ(log, each("INIT ", ""));

    log.clear();
    int nerr = 5;
    // Each of the 42 recording checks adds one error to the count passed in, so nerr goes from 5
    // to 47; the message unit 7 reaches every module unchanged.
    CHKMODULES(true, 7, nerr);
    EXPECT_EQ(log, each("CHK ", " msg=7"));
    EXPECT_EQ(nerr, 5 + 42);  // each recording check counts one error

    log.clear();
    // The recorders print the arguments in default formatting, so 57.29578 appears as 57.2958 in
    // the log.
    NDIMMODULES(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    EXPECT_EQ(log, each("NDIM ", " 0 1025 9.81 100 1 57.2958", true));

    log.clear();
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    // Only element [2][2] of each argument is set, and that element is what the recorders print:
    // 3, -1 and 0.5.
    s1[2][2] = 3.0f;
    r[2][2][2] = -1.0f;
    s2[2][2] = 0.5f;
    TRNMODULES(s1, r, s2);
    EXPECT_EQ(log, each("TRN ", " 3 -1 0.5", true));

    log.clear();
    // The dispatcher passes the unit on and calls each echo with status 0, ship 1 and instance 0.
    ECHOMODULES(31);
    EXPECT_EQ(log, each("ECHO ", " status=0 unit=31 ship=1 instance=0"));
}

TEST(Dispatchers, ChecksDisabledCallNothing) {
    test::TableGuard guard;
    std::vector<std::string> log;
    test::record_calls(log);
    int nerr = 3;
    // With checks switched off no module is called and nerr keeps its value of 3.
    CHKMODULES(false, 6, nerr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(nerr, 3);
}

TEST(Dispatchers, KeywordsAndAliasesOfTheTable) {
    // The table has one entry for each of the 42 names in kOrder.
    ASSERT_EQ(input_modules().size(), kOrder.size());
    const std::vector<std::pair<std::string, std::vector<std::string_view>>> aliases = {
        {"DRAG_ELEMENT", {"DRAGELEMENT", "DRAG_ELEMENT", "DRAG_ELEM"}},
        {"FINOPTS", {"FINFLAP", "FINOPT", "FINOPTS"}},
        {"INCPTR", {"INCPTR", "INTERCEPTOR"}},
        {"IMC", {"IMC"}},
    };
    // Each module's keyword list holds its aliases in this exact order; a name that is not in the
    // table returns nullptr.
    for (const auto& [name, keys] : aliases) EXPECT_EQ(find_module(name)->keywords, keys);
    EXPECT_EQ(find_module("FLAPLIFT"), nullptr);
}

// One recorded reflect call: the module it reached, the count it got and a copy of the mirror map.
struct ReflectCall {
    std::string module;
    int n;
    std::vector<int> map;
};

// Installs recorders for the reflect entries of WETDECK and LBODY_LOADS, runs RFLCTMODULES with
// message unit 6 and returns what those two received.
std::vector<ReflectCall> reflect(int n, std::vector<int> iorg, int& ierr) {
    test::TableGuard guard;
    std::vector<ReflectCall> calls;
    for (const char* name : {"WETDECK", "LBODY_LOADS"}) {
        find_module(name)->ops.reflect = [&calls, name](int msg, int n, std::span<const int> map,
                                                        int& err) {
            EXPECT_EQ(msg, 6);
            calls.push_back({name, n, std::vector<int>(map.begin(), map.end())});
            err = 0;
        };
    }
    RFLCTMODULES(6, n, iorg, ierr);
    return calls;
}

TEST(Dispatchers, MirrorMapOfReflectedComponents) {
    int ierr = 9;
    // Component 1 has the copy 4, component 3 the copies 5 and 7: the last one is kept.
    const std::vector<ReflectCall> calls = reflect(7, {1, 2, 3, 1, 3, 6, 3}, ierr);
    ASSERT_EQ(calls.size(), 2u);
    // The two modules are reached in table order, where LBODY_LOADS comes before WETDECK.
    EXPECT_EQ(calls[0].module, "LBODY_LOADS");
    EXPECT_EQ(calls[1].module, "WETDECK");
    for (const ReflectCall& c : calls) {
        EXPECT_EQ(c.n, 7);
        EXPECT_EQ(c.map, (std::vector<int>{4, 0, 7, 0, 0, 0, 0}));
    }
    // The dispatcher overwrites the preset 9 with the zero that both modules return.
    EXPECT_EQ(ierr, 0);
}

TEST(Dispatchers, MirrorMapOfNoComponents) {
    int ierr = 9;
    // With no components both modules are still called, each with an empty map.
    const std::vector<ReflectCall> calls = reflect(0, {}, ierr);
    ASSERT_EQ(calls.size(), 2u);
    for (const ReflectCall& c : calls) {
        EXPECT_EQ(c.n, 0);
        EXPECT_TRUE(c.map.empty());
    }
}

TEST(Dispatchers, MirrorMapNeverReadsPastTheOriginList) {
    int ierr = 9;
    // n is 5 but only two origins are given; the map takes the length of the origin list, and
    // position 2 (origin 1) gives {2, 0}.
    const std::vector<ReflectCall> calls = reflect(5, {1, 1}, ierr);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].map, (std::vector<int>{2, 0}));
}

TEST(Dispatchers, ShiftGoesToFlapfoilThenLiftingBodies) {
    test::TableGuard guard;
    std::vector<std::string> log;
    for (const char* name : {"LBODY_LOADS", "FLAPFOIL"}) {
        // Each shift recorder logs the x and z offsets through std::to_string, which prints six
        // decimals.
        find_module(name)->ops.shift = [&log, name](const std::array<float, 3>& s) {
            log.push_back(std::string(name) + " " + std::to_string(s[0]) + " " +
                          std::to_string(s[2]));
        };
    }
    // FLAPFOIL is expected before LBODY_LOADS, which is also their order in the table.
    SHFTMODULES({1.5f, 0.0f, -2.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"FLAPFOIL 1.500000 -2.000000",
                                             "LBODY_LOADS 1.500000 -2.000000"}));
}

// --- the program's own modules -------------------------------------------------------------

TEST(Dispatchers, EchoOfFreshModulesWritesNothing) {
    // Freshly initialised modules write no echo at all.
    INITMODULES();
    core::UnitCapture echo(test::ECHO_UNIT);
    ECHOMODULES(test::ECHO_UNIT);
    EXPECT_EQ(echo.text(), "");
}

// A file without fins' lift tables, tanks, flapping foils or foil controllers takes no memory
// for them, through every entry a file's load runs; its echo reads back as it was.
TEST(Dispatchers, ModulesAFileLacksHoldNoTables) {
    INITMODULES();
    // An interceptor block, then a FINLIFT block for fin 2 with 0, which means no lift table; the
    // echoes of both are re-read after a reset.
    ASSERT_EQ(test::read_block("INCPTR", "0 0 -1\n0 0 2\n1.0 0.05 0.1\n0.2\n").status, 0);
    ASSERT_EQ(test::read_block("FINLIFT", "2\n0\n").status, 0);  // no lift table for fin 2
    const std::string echo = test::echo_of("INCPTR", 0) + test::echo_of("FINLIFT", 0);
    INITMODULES();
    EXPECT_EQ(test::read_back(echo), "");
    int nerr = 0;
    // Check, scaling, transform and shift all run over the re-read records, and none of them may
    // report an error or allocate tables.
    CHKMODULES(true, 6, nerr);
    EXPECT_EQ(nerr, 0);
    NDIMMODULES(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    TRNMODULES(ShipVectors{}, ShipRotations{}, ShipVectors{});
    SHFTMODULES({1.0f, 0.0f, 0.0f});
    {
        core::UnitCapture all(test::ECHO_UNIT);
        ECHOMODULES(test::ECHO_UNIT);
        // FINLIFT still echoes its block even though it holds no table.
        EXPECT_NE(all.text().find("$FINLIFT:"), std::string::npos) << all.text();
    }
    const FINLIFT_DATA& f = finlift_data();
    // One FINLIFT record exists, yet every table array, like those of tank, flapping foil and foil
    // controller, has size zero.
    EXPECT_EQ(f.NFINLIFT, 1);
    for (std::size_t size : {f.FINLIFTCRV.size(), f.FINLIFTGRID.size(), f.FINLIFTALPHA.size(), f.FINLIFTSUB.size(),
                             f.FINLIFTDELTA.size(), tank_data().tank.size(), flapfoil_data().foil.size(),
                             foilcontrol_data().ctrl.size()})
        EXPECT_EQ(size, 0U);
    EXPECT_EQ(incptr_data().count, 1);
}

TEST(Dispatchers, ScalingAndTransformLeaveYcutloadsAlone) {
    INITMODULES();
    YCUTLOADS_DATA& y = ycutloads_data();
    // Six values of the YCUTLOADS record in aggregate order; the test later relies on NBCY = 2 and
    // IVMY = 1 staying as set.
    y = YCUTLOADS_DATA{1, 1, 0, 1, 2, 0};
    ALLOCYCUTPTS(2);
    loadpts_data().XMCY = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    // Every ship gets a shift of 10 and a quarter turn about z, which would change the cut points
    // if the transform reached them.
    for (int k = 0; k < config::MAXDYN; ++k) {
        s1[k] = {10.0f, 10.0f, 10.0f};
        r[k] = {{{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    }
    NDIMMODULES(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    TRNMODULES(s1, r, s2);
    EXPECT_EQ(y.NBCY, 2);
    EXPECT_EQ(y.IVMY, 1);
    // The cut points are still the raw values after both NDIM and TRN.
    EXPECT_EQ(loadpts_data().XMCY, (CutPoints{{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}}));
    // The modules are reset again so later tests start from fresh records.
    INITMODULES();
}

}  // namespace
}  // namespace zeview::modules
