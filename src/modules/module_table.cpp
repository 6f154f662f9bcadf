// module_table.cpp: the table of the 42 input modules, in the order in which every
// dispatcher calls them. A module is built by giving its row the module's entries.
#include <utility>
#include <vector>

#include "modules/env_modules.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::modules {
namespace {

// The instance flag handed to row(). INSTANCE rows pass their read entry as it is, while SINGLE
// rows wrap it in read_without_instance.
constexpr bool INSTANCE = true;  // the read entry hands back an instance number
constexpr bool SINGLE = false;

// Builds a row with no entries. ops.read is empty, so built() stays false until make_module_table
// assigns ops.
InputModule row(std::string_view name, std::vector<std::string_view> keywords, bool instance) {
    InputModule m;
    m.name = name;
    m.keywords = std::move(keywords);
    m.instance = instance;
    return m;
}

// The six entries every module has.
ModuleOps entries(decltype(ModuleOps::init) init, decltype(ModuleOps::read) read,
                  decltype(ModuleOps::echo) echo, decltype(ModuleOps::chk) chk,
                  decltype(ModuleOps::ndim) ndim, decltype(ModuleOps::trn) trn) {
    // Only the six common entries are filled. stage2, shift and reflect stay empty here, and the
    // rows that need them set them after this call.
    ModuleOps ops;
    ops.init = std::move(init);
    ops.read = std::move(read);
    ops.echo = std::move(echo);
    ops.chk = std::move(chk);
    ops.ndim = std::move(ndim);
    ops.trn = std::move(trn);
    return ops;
}

}  // namespace

// The order of the appends below is the order every dispatcher uses, and all 42 rows receive their
// entries. The push_back/back() form and the emplace_back(...).ops form behave the same: each
// assigns ops to the row just appended.
std::vector<InputModule> make_module_table() {
    std::vector<InputModule> t;
    t.push_back(row("2NDSHIP", {"2NDSHIP"}, INSTANCE));
    t.back().ops = entries(INIT2NDSHIP, READ2NDSHIP, ECHO2NDSHIP, CHK2NDSHIP, NDIM2NDSHIP, TRN2NDSHIP);
    t.emplace_back(row("ADDGEOM", {"ADDGEOM"}, INSTANCE)).ops =
        entries(INITADDGEOM, READADDGEOM, ECHOADDGEOM, CHKADDGEOM, NDIMADDGEOM, TRNADDGEOM);
    // read_without_instance drops the instance out argument, so a five-argument reader fits the
    // table's six-argument form. The caller's instance value is left as it was.
    t.emplace_back(row("ADDSEA", {"ADDSEA"}, SINGLE)).ops =
        entries(INITADDSEA, read_without_instance<READADDSEA>, ECHOADDSEA, CHKADDSEA, NDIMADDSEA, TRNADDSEA);
    t.push_back(row("ANTIROLLFIN", {"ANTIROLLFIN"}, SINGLE));
    t.back().ops = entries(INITANTIROLLFIN, read_without_instance<READANTIROLLFIN>, ECHOANTIROLLFIN, CHKANTIROLLFIN,
                           NDIMANTIROLLFIN, TRNANTIROLLFIN);
    t.push_back(row("ARTANK", {"ARTANK"}, INSTANCE));
    t.back().ops = entries(INITARTANK, READARTANK, ECHOARTANK, CHKARTANK, NDIMARTANK, TRNARTANK);
    t.push_back(row("CABLE", {"CABLE"}, INSTANCE));
    t.back().ops = entries(INITCABLE, READCABLE, ECHOCABLE, CHKCABLE, NDIMCABLE, TRNCABLE);
    t.push_back(row("COMMANDS", {"COMMANDS"}, SINGLE));
    t.back().ops = entries(INITCOMMANDS, read_without_instance<READCOMMANDS>, ECHOCOMMANDS, CHKCOMMANDS,
                           NDIMCOMMANDS, TRNCOMMANDS);
    t.emplace_back(row("DAMPING", {"DAMPING"}, INSTANCE)).ops =
        entries(INITDAMPING, READDAMPING, ECHODAMPING, CHKDAMPING, NDIMDAMPING, TRNDAMPING);
    t.emplace_back(row("DIFFRACTION", {"DIFFRACTION"}, SINGLE)).ops =
        entries(INITDIFFRACTION, read_without_instance<READDIFFRACTION>, ECHODIFFRACTION, CHKDIFFRACTION,
                NDIMDIFFRACTION, TRNDIFFRACTION);
    // Any of these three keywords selects the same row. The row's name, not the keyword, is what
    // find_module matches.
    t.emplace_back(row("DRAG_ELEMENT", {"DRAGELEMENT", "DRAG_ELEMENT", "DRAG_ELEM"}, INSTANCE)).ops =
        entries(INITDRAG_ELEMENT, READDRAG_ELEMENT, ECHODRAG_ELEMENT, CHKDRAG_ELEMENT, NDIMDRAG_ELEMENT,
                TRNDRAG_ELEMENT);
    t.emplace_back(row("EXTFOR", {"EXTFOR"}, INSTANCE)).ops =
        entries(INITEXTFOR, READEXTFOR, ECHOEXTFOR, CHKEXTFOR, NDIMEXTFOR, TRNEXTFOR);
    t.push_back(row("FENDER", {"FENDER"}, INSTANCE));
    t.back().ops = entries(INITFENDER, READFENDER, ECHOFENDER, CHKFENDER, NDIMFENDER, TRNFENDER);
    t.push_back(row("FINLIFT", {"FINLIFT"}, INSTANCE));
    t.back().ops = entries(INITFINLIFT, READFINLIFT, ECHOFINLIFT, CHKFINLIFT, NDIMFINLIFT, TRNFINLIFT);
    // The row's name is FINOPTS, but the blocks FINFLAP and FINOPT select it as well.
    t.push_back(row("FINOPTS", {"FINFLAP", "FINOPT", "FINOPTS"}, INSTANCE));
    t.back().ops = entries(INITFINOPTS, READFINOPTS, ECHOFINOPTS, CHKFINOPTS, NDIMFINOPTS, TRNFINOPTS);
    t.push_back(row("FLAPFOIL", {"FLAPFOIL"}, INSTANCE));
    t.back().ops = entries(INITFLAPFOIL, READFLAPFOIL, ECHOFLAPFOIL, CHKFLAPFOIL, NDIMFLAPFOIL, TRNFLAPFOIL);
    // FLAPFOIL is one of the rows that SHFTMODULES can call, since it has a shift entry.
    t.back().ops.shift = SHFTFLAPFOIL;
    t.push_back(row("FOILCONTROL", {"FOILCONTROL"}, INSTANCE));
    t.back().ops = entries(INITFOILCONTROL, READFOILCONTROL, ECHOFOILCONTROL, CHKFOILCONTROL, NDIMFOILCONTROL,
                           TRNFOILCONTROL);
    t.push_back(row("FSARF", {"FSARF"}, SINGLE));
    t.back().ops = entries(INITFSARF, read_without_instance<READFSARF>, ECHOFSARF, CHKFSARF, NDIMFSARF, TRNFSARF);
    t.emplace_back(row("GREENWATER", {"GREENWATER"}, SINGLE)).ops =
        entries(INITGREENWATER, read_without_instance<READGREENWATER>, ECHOGREENWATER, CHKGREENWATER,
                NDIMGREENWATER, TRNGREENWATER);
    t.emplace_back(row("GZSTAB", {"GZSTAB"}, SINGLE)).ops =
        entries(INITGZSTAB, read_without_instance<READGZSTAB>, ECHOGZSTAB, CHKGZSTAB, NDIMGZSTAB, TRNGZSTAB);
    t.push_back(row("HULLSTALLOPT", {"HULLSTALLOPT"}, INSTANCE));
    t.back().ops = entries(INITHULLSTALLOPT, READHULLSTALLOPT, ECHOHULLSTALLOPT, CHKHULLSTALLOPT, NDIMHULLSTALLOPT,
                           TRNHULLSTALLOPT);
    t.emplace_back(row("IFSINTERP", {"IFSINTERP"}, SINGLE)).ops =
        entries(INITIFSINTERP, read_without_instance<READIFSINTERP>, ECHOIFSINTERP, CHKIFSINTERP, NDIMIFSINTERP, TRNIFSINTERP);
    t.push_back(row("IMC", {"IMC"}, SINGLE));
    t.back().ops = entries(INITIMC, read_without_instance<READIMC>, ECHOIMC, CHKIMC, NDIMIMC, TRNIMC);
    t.emplace_back(row("INFS", {"INFS"}, INSTANCE)).ops =
        entries(INITINFS, READINFS, ECHOINFS, CHKINFS, NDIMINFS, TRNINFS);
    // Both INCPTR and INTERCEPTOR blocks go to this row.
    t.push_back(row("INCPTR", {"INCPTR", "INTERCEPTOR"}, INSTANCE));
    t.back().ops = entries(INITINCPTR, READINCPTR, ECHOINCPTR, CHKINCPTR, NDIMINCPTR, TRNINCPTR);
    t.emplace_back(row("IWINTERP", {"IWINTERP"}, SINGLE)).ops =
        entries(INITIWINTERP, read_without_instance<READIWINTERP>, ECHOIWINTERP, CHKIWINTERP, NDIMIWINTERP, TRNIWINTERP);
    // The reference returned by emplace_back is valid only until the next append to t, which may
    // reallocate. For that reason shift and reflect are set on lbody before anything else is
    // appended.
    InputModule& lbody = t.emplace_back(row("LBODY_LOADS", {"LBODY_LOADS"}, INSTANCE));
    lbody.ops = entries(INITLBODY_LOADS, READLBODY_LOADS, ECHOLBODY_LOADS, CHKLBODY_LOADS, NDIMLBODY_LOADS,
                        TRNLBODY_LOADS);
    lbody.ops.shift = SHFTLBODY_LOADS;
    lbody.ops.reflect = RFLCTLBODY_LOADS;
    t.push_back(row("MANEUVERING", {"MANEUVERING"}, SINGLE));
    t.back().ops = entries(INITMANEUVERING, read_without_instance<READMANEUVERING>, ECHOMANEUVERING, CHKMANEUVERING,
                           NDIMMANEUVERING, TRNMANEUVERING);
    // MANEUVERING is the only row with a second-stage reader.
    t.back().ops.stage2 = inmaneuvering2;
    t.push_back(row("MMG", {"MMG"}, INSTANCE));
    t.back().ops = entries(INITMMG, READMMG, ECHOMMG, CHKMMG, NDIMMMG, TRNMMG);
    t.emplace_back(row("MOTSTAB", {"MOTSTAB"}, SINGLE)).ops =
        entries(INITMOTSTAB, read_without_instance<READMOTSTAB>, ECHOMOTSTAB, CHKMOTSTAB, NDIMMOTSTAB, TRNMOTSTAB);
    t.push_back(row("MOVEMASS", {"MOVEMASS"}, INSTANCE));
    t.back().ops = entries(INITMOVEMASS, READMOVEMASS, ECHOMOVEMASS, CHKMOVEMASS, NDIMMOVEMASS, TRNMOVEMASS);
    t.emplace_back(row("NNDATA", {"NNDATA"}, SINGLE)).ops =
        entries(INITNNDATA, read_without_instance<READNNDATA>, ECHONNDATA, CHKNNDATA, NDIMNNDATA, TRNNNDATA);

    // Kept as a reference so that echo_at_end and ops can both be set before the next append
    // invalidates it.
    InputModule& options = t.emplace_back(row("OPTIONS", {"OPTIONS"}, SINGLE));
    options.echo_at_end = true;  // the options of all blocks, once after the last block
    options.ops = entries(INITOPTIONS, read_without_instance<READOPTIONS>, ECHOOPTIONS, CHKOPTIONS,
                          NDIMOPTIONS, TRNOPTIONS);

    t.push_back(row("PMOVEMASS", {"PMOVEMASS"}, INSTANCE));
    t.back().ops = entries(INITPMOVEMASS, READPMOVEMASS, ECHOPMOVEMASS, CHKPMOVEMASS, NDIMPMOVEMASS, TRNPMOVEMASS);
    t.push_back(row("PROPCONTROL", {"PROPCONTROL"}, INSTANCE));
    t.back().ops = entries(INITPROPCONTROL, READPROPCONTROL, ECHOPROPCONTROL, CHKPROPCONTROL, NDIMPROPCONTROL,
                           TRNPROPCONTROL);
    t.push_back(row("PTO", {"PTO"}, INSTANCE));
    t.back().ops = entries(INITPTO, READPTO, ECHOPTO, CHKPTO, NDIMPTO, TRNPTO);
    t.push_back(row("RRSTAB", {"RRSTAB"}, SINGLE));
    t.back().ops = entries(INITRRSTAB, read_without_instance<READRRSTAB>, ECHORRSTAB, CHKRRSTAB, NDIMRRSTAB, TRNRRSTAB);
    t.push_back(row("TANK", {"TANK"}, INSTANCE));
    t.back().ops = entries(INITTANK, READTANK, ECHOTANK, CHKTANK, NDIMTANK, TRNTANK);
    t.emplace_back(row("TEVRA", {"TEVRA"}, INSTANCE)).ops =
        entries(INITTEVRA, READTEVRA, ECHOTEVRA, CHKTEVRA, NDIMTEVRA, TRNTEVRA);
    t.push_back(row("VSS", {"VSS"}, SINGLE));
    t.back().ops = entries(INITVSS, read_without_instance<READVSS>, ECHOVSS, CHKVSS, NDIMVSS, TRNVSS);
    InputModule& wetdeck = t.emplace_back(row("WETDECK", {"WETDECK"}, SINGLE));
    wetdeck.ops = entries(INITWETDECK, read_without_instance<READWETDECK>, ECHOWETDECK, CHKWETDECK, NDIMWETDECK,
                          TRNWETDECK);
    // Only reflect is added for WETDECK; it has no shift entry.
    wetdeck.ops.reflect = RFLCTWETDECK;
    t.emplace_back(row("WIND", {"WIND"}, SINGLE)).ops =
        entries(INITWIND, read_without_instance<READWIND>, ECHOWIND, CHKWIND, NDIMWIND, TRNWIND);

    // scaled false keeps NDIMMODULES and TRNMODULES from calling this row's ndim and trn entries.
    InputModule& ycut = t.emplace_back(row("YCUTLOADS", {"YCUTLOADS"}, SINGLE));
    ycut.scaled = false;  // its points are scaled and moved by NDIMINP and TRNINP
    ycut.ops = entries(INITYCUTLOADS, read_without_instance<READYCUTLOADS>, ECHOYCUTLOADS, CHKYCUTLOADS,
                       NDIMYCUTLOADS, TRNYCUTLOADS);
    return t;
}

// Searches by row name only, not by keyword, and returns the first match. For example, "FINOPT"
// gives nullptr even though it selects the FINOPTS row. The pointer refers into the table vector
// and stays valid only while that vector is not resized.
InputModule* find_module(std::string_view name) {
    for (InputModule& m : input_modules())
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace zeview::modules
