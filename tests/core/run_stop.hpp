// run_stop.hpp: runs code that must end the run, in the test process, and reports the
// code of the stop it threw and the console text written until then.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/files.hpp"
#include "core/fio.hpp"

namespace zeview::testing {

struct StopResult {
    std::optional<int> code;  // empty when the code returned without a stop
    std::string out;          // unit 6
};

template <class F>
StopResult run_to_stop(F&& f) {
    StopResult r;
    core::UnitCapture console(6);
    try {
        std::forward<F>(f)();
    } catch (const core::RunStop& stop) {
        r.code = stop.code();
    }
    r.out = console.text();
    return r;
}

// For a death test whose child must end as the program does (under a memory limit that
// the test process must not keep): a stop ends the child with its code.
template <class F>
void exit_at_stop(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const core::RunStop& stop) {
        std::exit(stop.code());
    }
}

}  // namespace zeview::testing
