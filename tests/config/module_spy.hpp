// module_spy.hpp: one module of the test's own in place of the input-module table, so a
// test sees what the configuration hands to the module dispatchers.
#pragma once

#include <utility>
#include <vector>

#include "modules/modules.hpp"

namespace zeview::test {

class ModuleSpy {
public:
    explicit ModuleSpy(modules::ModuleOps ops) : saved_(modules::input_modules()) {
        modules::InputModule m;
        m.name = "SPY";
        m.ops = std::move(ops);
        modules::input_modules() = {m};
    }
    ~ModuleSpy() { modules::input_modules() = saved_; }
    ModuleSpy(const ModuleSpy&) = delete;
    ModuleSpy& operator=(const ModuleSpy&) = delete;

private:
    std::vector<modules::InputModule> saved_;
};

}  // namespace zeview::test
