// state.cpp: the one owner of the configuration records, their accessors and their reset.
#include "config/config.hpp"
#include "config/geometry.hpp"

namespace zeview::config {
namespace {

struct ConfigState {
    CONTROL_DATA control;
    APLT_DATA aplt;
    InputModuleLinks input_module_links;
    StructuredGeometry structured_geometry;
    UnstructuredGeometry unstructured_geometry;
};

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

// Value-initialised: the structured geometry comes from its explicit constructor.
void reset_state() { state() = ConfigState(); }

}  // namespace zeview::config
