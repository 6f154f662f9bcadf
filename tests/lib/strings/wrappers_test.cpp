// The library's names of routines the core already has: one implementation serves both, and
// each row below has arguments that tell each other apart, so a swap in a wrapper fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error_box.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "core/text.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::strings {
namespace {

// What a call writes on unit 6 and leaves in its text, or the stop code it ends with.
struct Outcome {
    std::string out, text;
    int code = -1;
    bool operator==(const Outcome&) const = default;
};

Outcome run(const std::function<std::string()>& f) {
    Outcome o;
    const auto r = testing::run_to_stop([&] { o.text = f(); });
    o.out = r.out;
    o.code = r.code.value_or(-1);
    return o;
}

TEST(Wrappers, SameResultAsTheCoreRoutine) {
    const int units[] = {6, 6};
    struct Row {
        const char* name;
        std::function<std::string()> library, core_routine;
    };
    const Row rows[] = {
        {"UpCase / UPPERC",
         [] { std::string t = "aZ_\xe9q"; UpCase(t); return t; },
         [] { std::string t = "aZ_\xe9q"; core::UPPERC(t); return t; }},
        {"HitErr (Caso, Unit, Stamp, Text)",
         [] { return std::to_string(HitErr(1, 0, "110126.1748", "Sub.R:cond")); },
         [] { return std::to_string(core::HitErr(1, 6, "110126.1748", "Sub.R:cond")); }},
        {"HitErrStop (Unit, Stamp, Text)",
         []() -> std::string { HitErrStop(-1, "110126.1748", "Sub.R:cond"); },
         []() -> std::string { core::HitErrStop(6, "110126.1748", "Sub.R:cond"); }},
        {"WriteProgErrorN (Stamp, Units, Counter, NBefore, NAfter, Text)",
         [&] { int c = 3; WriteProgErrorN("110126.1748", units, c, 2, 1, " t "); return std::to_string(c); },
         [&] { int c = 3; core::WriteProgErrorN("110126.1748", units, c, 2, 1, "t"); return std::to_string(c); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Outcome lib = run(r.library), core_o = run(r.core_routine);
        EXPECT_EQ(lib, core_o);
        EXPECT_FALSE(lib.out.empty() && lib.text.empty());
    }
    EXPECT_EQ(run(rows[0].library).text, "AZ_\xe9Q");
    EXPECT_NE(run(rows[2].library).out.find("  PROGRAM ERROR(110126.1748):  in Sub.R\n"), std::string::npos);
    EXPECT_EQ(run(rows[2].library).code, 1);
    EXPECT_EQ(run(rows[3].library).out, "\n\nPROGRAM ERROR(110126.1748):     4, in t\n\n\n\nPROGRAM ERROR(110126.1748):     4, in t\n\n");
}

}  // namespace
}  // namespace zeview::strings
