// prtdims.cpp: PRTDIMS, PRTVERSION and DEFPRM2: the -dims table, the version line and two
// parameter defaults.
#include <string>

#include "config/dims.hpp"
#include "config/version.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

// "  NAME   = " value (i10) " : " description; a second line starts under the description.
constexpr std::string_view kEntry = "(2x,a,t10,'= ',i10,' : ',a)";
// Column 25 is where the description begins in kEntry: a tab to column 10, then two characters of
// '= ', ten of the value and three of ' : '.
constexpr std::string_view kMore = "(t25,a)";
// The leading slash writes an empty record, so each heading stands after a blank line.
constexpr std::string_view kHeading = "(/1x,a)";

struct Entry {
    const char* name;
    int value;
    const char* text;
    const char* more;    // second description line, or nullptr
    bool more_always;    // the second line also belongs to the short form
};

// The second line is written when it exists and it either belongs to both forms or the long form
// (detail above zero) is asked; MAXFEG and MAXMP are the two entries whose second line also shows
// in the short form.
void entry(int unit, int detail, const Entry& e) {
    core::write(unit, kEntry, e.name, e.value, e.text);
    if (e.more != nullptr && (e.more_always || detail > 0)) core::write(unit, kMore, e.more);
}

// Headings belong only to the long form, so with detail 0 or below the entries form one unbroken
// list.
void heading(int unit, int detail, std::string_view text) {
    if (detail > 0) core::write(unit, kHeading, text);
}

}  // namespace

void PRTVERSION(int unit, std::string_view title) {
    // A title that is empty or all blank writes no line; otherwise trailing blanks are cut, and
    // find_last_not_of cannot return npos here because a nonblank character was found.
    if (title.find_first_not_of(' ') != std::string_view::npos) {
        core::write(unit, "(1x,a)", title.substr(0, title.find_last_not_of(' ') + 1));
    }
    // The version line is written in every case, after a 20-column indent.
    core::write(unit, "(20x,a)", std::string_view(VERSION_TEXT));
}

void PRTDIMS(int unit, int detail) {
    // detail above zero gives the long form: a leading blank line, the group headings and every
    // second description line.
    if (detail > 0) core::write_line(unit, "");
    core::write(unit, "(1x,a)", "Program dimensions ...");
    entry(unit, detail, {"MAXDYN", MAXDYN, "Max number of dynamic systems (ships)", nullptr, false});

    heading(unit, detail, "Geometry definition:");
    entry(unit, detail, {"MAXCMP", MAXCMP, "Max number of components in geometry", "(either input or generated)", false});
    entry(unit, detail, {"MAXSTA", MAXSTA, "Max number of stations for any component", nullptr, false});
    entry(unit, detail, {"MAXWL", MAXWL, "Max number of waterlines for any component", nullptr, false});
    entry(unit, detail, {"MAXFEG", MAXFEG, "Max number of nodes or elements for unstructured",
                         "(e.g. NASTRAN) input geometry", true});

    heading(unit, detail, "Hydrodynamics/hydrostatics panel models:");
    entry(unit, detail, {"MAXBP", MAXBP, "Max number of body panels for hydrodynamics", "(after respline and cutoff)", false});
    entry(unit, detail, {"MAXBP0", MAXBP0, "Max number of body panels for hydrostatics",
                         "(without respline and cutoff)", false});
    entry(unit, detail, {"MAXFP", MAXFP, "Max number of free surface panels", nullptr, false});
    entry(unit, detail, {"MAXMP", MAXMP, "Max number of matching surface panels", "(MIXED source singularities only)", true});
    entry(unit, detail, {"MAXTP", MAXTP, "Max number of total panels for hydrodynamics",
                         "(body + free surface + matching surface)", false});

    heading(unit, detail, "Appendage, viscous and other external force models:");
    entry(unit, detail, {"MXFIN", MXFIN, "Max number of fin-like appendages (e.g. rudders)", nullptr, false});
    entry(unit, detail, {"MXBK", MXBK, "Max number of plate-like appendages (e.g. bilge keels)", nullptr, false});
    entry(unit, detail, {"MXVSTA", MXVSTA, "Station cut for empirical roll damping", nullptr, false});
    entry(unit, detail, {"MXEFOR", MXEFOR, "Number of external (non-pressure) forces", nullptr, false});
    entry(unit, detail, {"MXPOTH", MXPOTH, "Number of non-hydro pressure surfaces (greenwater, etc.)", nullptr, false});

    heading(unit, detail, "Sectional load calculations:");
    entry(unit, detail, {"MAXBCA", MAXBCA, "Max number load calculation points", nullptr, false});
    entry(unit, detail, {"MAXBMP", MAXBMP, "Max number mass distribution input points", nullptr, false});

    heading(unit, detail, "Green-water-on-deck calculations:");
    entry(unit, detail, {"MAXGWL", MAXGWL, "Number of longitudinal points in GW deck geometry", nullptr, false});
    entry(unit, detail, {"MAXGWB", MAXGWB, "Number of beamwise     points in GW deck geometry", nullptr, false});
}

void DEFPRM2(int kind, float& a, float& b) {
    // Any value not above zero is replaced by a default and a positive one is kept; for example
    // kind 1 with a = 0 and b = -1 gives a = 0.75 and b = 10, while kind 2 would give b = 0.2.
    if (a <= 0.0F) a = 0.75F;
    if (b <= 0.0F) b = (kind == 2) ? 0.2F : 10.0F;
}

}  // namespace zeview::config
