// shell_state.cpp: the one instance of ShellFlags and of ScriptVariables.
#include "shell_state.hpp"

namespace zeview::shell {

ShellFlags& shell_flags() {
    static ShellFlags flags;
    return flags;
}

ScriptVariables& script_variables() {
    static ScriptVariables vars;
    return vars;
}

}  // namespace zeview::shell
