// control_data.cpp: the program-wide configuration records and the links to the input modules.
#include "config/config.hpp"

namespace zeview::config {

CONTROL_DATA& control_data() {
    static CONTROL_DATA d;
    return d;
}

APLT_DATA& aplt_data() {
    static APLT_DATA d;
    return d;
}

ModuleLinks& module_links() {
    static ModuleLinks links;
    return links;
}

}  // namespace zeview::config
