// state.cpp: the one owner of the input-module records, their accessors and their reset.
#include "core/state.hpp"
#include "modules/env_modules.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::modules {
namespace {

// Built through options_data_init, so every new ModulesState starts with the same option values.
OPTIONS_DATA fresh_options() {
    OPTIONS_DATA d{};
    options_data_init(d);
    return d;
}

// Runs the control-data defaults, so the fin options begin filled rather than zero.
FINOPTS_DATA fresh_finopts() {
    FINOPTS_DATA d{};
    finopts_defaults(d);
    return d;
}

// Holds every input-module record in one aggregate. options, finopts and table take their start
// values from factory calls each time an object is built, and the other members get their default
// member values.
struct ModulesState {
    OPTIONS_DATA options = fresh_options();
    LOADPTS_DATA loadpts;
    DIMSCALES_DATA dimscales;
    YCUTLOADS_DATA ycutloads;
    SECONDSHIP_DATA secondship;
    FINOPTS_DATA finopts = fresh_finopts();
    CABLE_DATA cable;
    IMC_DATA imc;
    VSS_DATA vss;
    PTO_DATA pto;
    HULLSTALLOPT_DATA hullstallopt;
    FINLIFT_DATA finlift;
    FLAPFOIL_DATA flapfoil;
    MOVEMASS_DATA movemass;
    ANTIROLLFIN_DATA antirollfin;
    INCPTR_DATA incptr;
    FOILCONTROL_DATA foilcontrol;
    ARTANK_DATA artank;
    MMG_DATA mmg;
    FENDER_DATA fender;
    RRSTAB_DATA rrstab;
    FSARF_DATA fsarf;
    TANK_DATA tank;
    PMOVEMASS_DATA pmovemass;
    COMMANDS_DATA commands;
    PROPCONTROL_DATA propcontrol;
    MANEUVERING_DATA maneuvering;
    // The module table that input_modules returns lives among the records it serves, in the same
    // single object.
    std::vector<InputModule> table = make_module_table();
    ADDSEA_DATA addsea;
    WIND_DATA wind;
    DAMPING_DATA damping;
    DRAG_ELEMENT_DATA drag_element;
    EXTFOR_DATA extfor;
    GREENWATER_DATA greenwater;
    MOTSTAB_DATA motstab;
    GZSTAB_DATA gzstab;
    WETDECK_DATA wetdeck;
    LBODY_LOADS_DATA lbody_loads;
    IWINTERP_DATA iwinterp;
    IFSINTERP_DATA ifsinterp;
    INFS_DATA infs;
    DIFFRACTION_DATA diffraction;
    ADDGEOM_DATA addgeom;
    NNDATA_DATA nndata;
    TEVRA_DATA tevra;
};

// The function-local static is built on first use, with initialisation that C++ makes thread-safe.
// Every accessor goes through it, so the records exist before any module's INIT runs, and
// references to them stay valid for the rest of the program.
ModulesState& state() {
    static ModulesState s;
    return s;
}

}  // namespace

// Each accessor returns a reference into the single state; callers may keep it, as INIT2NDSHIP
// does with the address of N2NDSHIP.
OPTIONS_DATA& options_data() { return state().options; }
LOADPTS_DATA& loadpts_data() { return state().loadpts; }
DIMSCALES_DATA& dimscales_data() { return state().dimscales; }
YCUTLOADS_DATA& ycutloads_data() { return state().ycutloads; }
SECONDSHIP_DATA& secondship_data() { return state().secondship; }
FINOPTS_DATA& finopts_data() { return state().finopts; }
CABLE_DATA& cable_data() { return state().cable; }
IMC_DATA& imc_data() { return state().imc; }
VSS_DATA& vss_data() { return state().vss; }
PTO_DATA& pto_data() { return state().pto; }
HULLSTALLOPT_DATA& hullstallopt_data() { return state().hullstallopt; }
FINLIFT_DATA& finlift_data() { return state().finlift; }
FLAPFOIL_DATA& flapfoil_data() { return state().flapfoil; }
MOVEMASS_DATA& movemass_data() { return state().movemass; }
ANTIROLLFIN_DATA& antirollfin_data() { return state().antirollfin; }
INCPTR_DATA& incptr_data() { return state().incptr; }
FOILCONTROL_DATA& foilcontrol_data() { return state().foilcontrol; }
ARTANK_DATA& artank_data() { return state().artank; }
MMG_DATA& mmg_data() { return state().mmg; }
FENDER_DATA& fender_data() { return state().fender; }
RRSTAB_DATA& rrstab_data() { return state().rrstab; }
FSARF_DATA& fsarf_data() { return state().fsarf; }
TANK_DATA& tank_data() { return state().tank; }
PMOVEMASS_DATA& pmovemass_data() { return state().pmovemass; }
COMMANDS_DATA& commands_data() { return state().commands; }
PROPCONTROL_DATA& propcontrol_data() { return state().propcontrol; }
MANEUVERING_DATA& maneuvering_data() { return state().maneuvering; }
std::vector<InputModule>& input_modules() { return state().table; }
ADDSEA_DATA& addsea_data() { return state().addsea; }
WIND_DATA& wind_data() { return state().wind; }
DAMPING_DATA& damping_data() { return state().damping; }
DRAG_ELEMENT_DATA& drag_element_data() { return state().drag_element; }
EXTFOR_DATA& extfor_data() { return state().extfor; }
GREENWATER_DATA& greenwater_data() { return state().greenwater; }
MOTSTAB_DATA& motstab_data() { return state().motstab; }
GZSTAB_DATA& gzstab_data() { return state().gzstab; }
WETDECK_DATA& wetdeck_data() { return state().wetdeck; }
LBODY_LOADS_DATA& lbody_loads_data() { return state().lbody_loads; }
IWINTERP_DATA& iwinterp_data() { return state().iwinterp; }
IFSINTERP_DATA& ifsinterp_data() { return state().ifsinterp; }
INFS_DATA& infs_data() { return state().infs; }
DIFFRACTION_DATA& diffraction_data() { return state().diffraction; }
ADDGEOM_DATA& addgeom_data() { return state().addgeom; }
NNDATA_DATA& nndata_data() { return state().nndata; }
TEVRA_DATA& tevra_data() { return state().tevra; }

// Resets the whole aggregate with the same core::reset_in_place call INITPTO uses for its own
// record. The static object itself is not recreated, so references handed out earlier stay bound
// to it.
void reset_state() { core::reset_in_place(state()); }

}  // namespace zeview::modules
