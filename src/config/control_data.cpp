// control_data.cpp: the program-wide configuration records.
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

}  // namespace zeview::config
