// state.cpp: the one owner of the configuration records, their accessors and their reset.
#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/state.hpp"

namespace zeview::config {
namespace {

struct ConfigState {
    CONTROL_DATA control;
    APLT_DATA aplt;
    InputModuleLinks input_module_links;
    StructuredGeometry structured_geometry;
    UnstructuredGeometry unstructured_geometry;
};

// A function-local static built on first call and shared by all five accessors, so each caller
// gets references into the same records.
ConfigState& state() {
    static ConfigState s;
    return s;
}

}  // namespace

CONTROL_DATA& control_data() { return state().control; }
APLT_DATA& aplt_data() { return state().aplt; }
InputModuleLinks& input_module_links() { return state().input_module_links; }
StructuredGeometry& structured_geometry() { return state().structured_geometry; }
UnstructuredGeometry& unstructured_geometry() { return state().unstructured_geometry; }

// state() keeps returning the same object, so references taken from the accessors before a reset
// still refer to it afterwards.
void reset_state() { core::reset_in_place(state()); }

}  // namespace zeview::config
