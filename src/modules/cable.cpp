// cable.cpp: the $CABLE: module, one connection element a block: cables with their tension
// laws, reels, drogues, a link rail, ramps, vacuum-mooring units.
//
// The values of data set 1 depend on the cable type. One table per type (type_rows) gives
// them in input order with their label lines and scales, and serves the read, the echo and
// the non-dimensional form alike.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using detail::read_ended;
using detail::read_failed;

// What the non-dimensional form does to a value: "Per" divides, a name before it multiplies.
enum class Sc {
    // Each value names the multiplier that Scales::factor returns for it. For example, a value
    // tagged LPerF is multiplied by L/F, and one tagged TimesLT is multiplied by L*T.
    None, PerF, LPerF, L2PerF, L3PerF, VPerF, TPerF, L2VPerF, APerF, APerFT,
    PerL, PerL2, PerL3, PerM, PerJ, PerV, PerA, TimesL, TimesV, TimesLT
};

// One slot of an input line. Every helper here sets exactly one of f and i. read_cable passes *f
// or *i to the list read, and NDIMCABLE scales only slots whose f is set.
struct Val {
    float* f = nullptr;
    // echo_cable checks only the first slot of a line to choose integer or real output, so a line
    // must hold only integers or only reals.
    int* i = nullptr;  // an integer (never scaled)
    // Used only when f is set; integer slots are never scaled.
    Sc sc = Sc::None;
};
using Line = std::vector<Val>;
// A label line followed by its value lines. echo_cable writes the label, then each line as its own
// record. read_cable reads every value of every row in one list read, so the split into rows and
// lines matters only to the echo.
struct Row {
    std::string_view label;
    std::vector<Line> lines;
};

// A line holding one real.
Line one(float& x, Sc s) { return {Val{&x, nullptr, s}}; }
// A line holding the three reals of a Vec3, all with the same scale.
Line three(Vec3& v, Sc s) { return {Val{&v[0], nullptr, s}, Val{&v[1], nullptr, s}, Val{&v[2], nullptr, s}}; }
// A line holding the leading elements of c, one per scale given, with at most three. For example,
// {PerF, VPerF} gives a two-value line of c[0] and c[1], so c[2] is then not read, echoed or
// scaled.
Line coeffs(Vec3& c, std::initializer_list<Sc> sc) {
    Line l;
    int k = 0;
    for (const Sc s : sc) l.push_back(Val{&c[static_cast<std::size_t>(k++)], nullptr, s});
    return l;
}

// These label lines are reused by several type writers below.
constexpr std::string_view TENSION_MIN = "!CABLE01 (cont) CABLE_TENSION_MIN - minimum tension";
constexpr std::string_view TENSION_MAX = "!CABLE01 (cont) CABLE_TENSION_MAX - maximum tension";
constexpr std::string_view INITIAL_TENSION = "!CABLE01 (cont) CABLE_TENSION - initial cable tension";
constexpr std::string_view COEFFS = "!CABLE01 (cont) CABLE_COEFF - cable tension coefficients";
constexpr std::string_view LENGTH0 = "!CABLE01 (cont) CABLE_LENGTH0 - nominal cable length";
constexpr std::string_view DAMPING = "!CABLE01 (cont) CABLE_COEFF - cable tension damping coefficient";
constexpr std::string_view RAMP_MASS =
    "!CABLE01 (cont) RAMP_MASS, RAMP_MASSI - ramp mass, massi(1,1),(2,2),(3,3)";
constexpr std::string_view RAMP_RGRAV = "!CABLE01 (cont) RAMP_RGRAV - ramp COG in ramp input frame";
constexpr std::string_view RAMP_GROT = "!CABLE01 (cont) RAMP_GROT(1:3) - ramp orientation relative to the master ship";
constexpr std::string_view RAMP_CTPT1 = "!CABLE01 (cont) RAMP_CTPT(3,1),- contact point 1 in ramp input frame";
constexpr std::string_view RAMP_CTPT2 = "!CABLE01 (cont) RAMP_CTPT(3,2),- contact point 2 in ramp input frame";

// The rows of the ramp's body, shared by the ramp-boom and the ramp (length first).
void ramp_body(std::vector<Row>& rows, CableEntry& e, float& length) {
    // The length is passed in so that the ramp-boom stores it in CABLE_LENGTH0 and the ramp stores
    // it in RAMP_LENGTH0, both under the same label.
    rows.push_back({LENGTH0, {one(length, Sc::PerL)}});
    // One row with two lines: the mass, then the three diagonal inertias, echoed as two records.
    rows.push_back({RAMP_MASS, {one(e.RAMP_MASS, Sc::PerM), three(e.RAMP_MASSI, Sc::PerJ)}});
    rows.push_back({RAMP_RGRAV, {three(e.RAMP_RGRAV, Sc::PerL)}});
    rows.push_back({RAMP_GROT, {three(e.RAMP_GROT, Sc::PerA)}});
    rows.push_back({RAMP_CTPT1, {three(e.RAMP_CTPT[0], Sc::PerL)}});
    rows.push_back({RAMP_CTPT2, {three(e.RAMP_CTPT[1], Sc::PerL)}});
}

// Appends the seven rows of ramp cable c. ramp_rows calls it with 0 and 1 only, and c selects both
// the label set and the slot in each RAMP_ array.
void ramp_cable(std::vector<Row>& rows, CableEntry& e, int c) {
    static constexpr std::string_view labels[2][7] = {
        {"!CABLE01 (cont) RAMP_R0CABLE(3,1,1),- 1st ramp cable att. pt 1 on ship 1",
         "!CABLE01 (cont) RAMP_R0CABLE(3,2,1),- 1st ramp cable att. pt 2 on ramp",
         "!CABLE01 (cont) RAMP_R0CABLE(3,3,1),- 1st ramp cable att. pt 3 on ship 1",
         "!CABLE01 (cont) RAMP_CABLE_TENSION(1),- initial ramp cable tension",
         "!CABLE01 (cont) RAMP_CABLE_TENSION_MIN(1),- min ramp cable tension",
         "!CABLE01 (cont) RAMP_CABLE_TENSION_MAX(1),- max ramp cable tension",
         "!CABLE01 (cont) RAMP_CABLE_COEFF(1:3),- 1st ramp cable linear, qudra and damping"},
        {"!CABLE01 (cont) RAMP_R0CABLE(3,1,2),- 2nd ramp cable att. pt 1 on ship 1",
         "!CABLE01 (cont) RAMP_R0CABLE(3,2,2),- 2nd ramp cable att. pt 2 on ramp",
         "!CABLE01 (cont) RAMP_R0CABLE(3,3,2),- 2nd ramp cable att. pt 3 on ship 1",
         "!CABLE01 (cont) RAMP_CABLE_TENSION(2),- initial ramp cable tension",
         "!CABLE01 (cont) RAMP_CABLE_TENSION_MIN(2),- min ramp cable tension",
         "!CABLE01 (cont) RAMP_CABLE_TENSION_MAX(2),- max ramp cable tension",
         "!CABLE01 (cont) RAMP_CABLE_COEFF(1:3),- 2nd ramp cable linear, qudra and damping coeff"}};
    const auto k = static_cast<std::size_t>(c);
    const auto& l = labels[k];
    // The three attachment points p = 0, 1, 2 each form a row of three lengths.
    for (std::size_t p = 0; p < 3; ++p) rows.push_back({l[p], {three(e.RAMP_R0CABLE[k][p], Sc::PerL)}});
    rows.push_back({l[3], {one(e.RAMP_CABLE_TENSION[k], Sc::PerF)}});
    rows.push_back({l[4], {one(e.RAMP_CABLE_TENSION_MIN[k], Sc::PerF)}});
    rows.push_back({l[5], {one(e.RAMP_CABLE_TENSION_MAX[k], Sc::PerF)}});
    // All three ramp-cable coefficients take the PerF scale.
    rows.push_back({l[6], {three(e.RAMP_CABLE_COEFF[k], Sc::PerF)}});
}

// The rows of each cable type after the type code, in input order.
void constant_tension_rows(std::vector<Row>& rows, CableEntry& e, int) {
    // Type 0 has a single value after its code.
    rows.push_back({"!CABLE01 (cont) CABLE_TENSION - tension force", {one(e.CABLE_TENSION, Sc::PerF)}});
}

// Used for types -1 and 12, and law is true only for -1. With -1, c[0], c[1] and c[2] scale by
// L/F, L*L/F and V/F. With 12, they scale by 1/F, 1/F and T/F.
void tension_law_rows(std::vector<Row>& rows, CableEntry& e, int type) {
    Vec3& c = e.CABLE_COEFF;
    const bool law = type == -1;
    rows.push_back({INITIAL_TENSION, {one(e.CABLE_TENSION, Sc::PerF)}});
    rows.push_back({TENSION_MIN, {one(e.CABLE_TENSION_MIN, Sc::PerF)}});
    rows.push_back({TENSION_MAX, {one(e.CABLE_TENSION_MAX, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension 1st order coefficient",
                    {one(c[0], law ? Sc::LPerF : Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension 2nd order coefficient",
                    {one(c[1], law ? Sc::L2PerF : Sc::PerF)}});
    rows.push_back({DAMPING, {one(c[2], law ? Sc::VPerF : Sc::TPerF)}});
}

// Type 1: three tensions, then all three coefficients scaled by 1/F.
void static_tension_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({"!CABLE01 (cont) CABLE_TENSION - tension at static position", {one(e.CABLE_TENSION, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_TENSION_MIN - minimum (reel-in) tension",
                    {one(e.CABLE_TENSION_MIN, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_TENSION_MAX - maximum (reel-out) tension",
                    {one(e.CABLE_TENSION_MAX, Sc::PerF)}});
    rows.push_back({COEFFS, {three(e.CABLE_COEFF, Sc::PerF)}});
}

// Type 2 reads only c[0] and c[1]; c[2] is left as it was.
void spring_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({COEFFS, {coeffs(e.CABLE_COEFF, {Sc::PerF, Sc::VPerF})}});
}

// Used for types 3, 4, 5 and 7 to 11. Type 5 reads two minimum tensions on one line, and type 3
// has no maximum-tension row. The coefficient scales are: 3 gives 1/F, L/F, V/F; 4 and 5 give 1/F,
// V/F; 7 gives 1/F, L/F, L*L*V/F; and 8 to 11 give 1/F, A/F, A/(F*T).
void length_law_rows(std::vector<Row>& rows, CableEntry& e, int type) {
    Vec3& c = e.CABLE_COEFF;
    rows.push_back({LENGTH0, {one(e.CABLE_LENGTH0, Sc::PerL)}});
    if (type == 5) {
        // Both minimum tensions share one line, so they are echoed as a single record.
        rows.push_back({"!CABLE01 (cont) CABLE_TENSION_MIN - minimum tension (Ldot>0); (Ldot<0)",
                        {{Val{&e.CABLE_TENSION_MIN, nullptr, Sc::PerF}, Val{&e.CABLE_TENSION_MIN2, nullptr, Sc::PerF}}}});
    } else {
        rows.push_back({TENSION_MIN, {one(e.CABLE_TENSION_MIN, Sc::PerF)}});
    }
    if (type != 3) rows.push_back({TENSION_MAX, {one(e.CABLE_TENSION_MAX, Sc::PerF)}});
    if (type == 3) rows.push_back({COEFFS, {coeffs(c, {Sc::PerF, Sc::LPerF, Sc::VPerF})}});
    else if (type == 4 || type == 5) rows.push_back({COEFFS, {coeffs(c, {Sc::PerF, Sc::VPerF})}});
    else if (type == 7) rows.push_back({COEFFS, {coeffs(c, {Sc::PerF, Sc::LPerF, Sc::L2VPerF})}});
    else rows.push_back({COEFFS, {coeffs(c, {Sc::PerF, Sc::APerF, Sc::APerFT})}});
}

// Type 6 has two coefficient sets: CABLE_COEFF is labelled for lengths below CABLE_LENGTH1 and
// CABLE_COEFF1 for lengths above.
void two_length_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({LENGTH0, {one(e.CABLE_LENGTH0, Sc::PerL)}});
    rows.push_back({"!CABLE01 (cont) CABLE_LENGTH1 - cable length at which coefficients change",
                    {one(e.CABLE_LENGTH1, Sc::PerL)}});
    rows.push_back({TENSION_MIN, {one(e.CABLE_TENSION_MIN, Sc::PerF)}});
    rows.push_back({TENSION_MAX, {one(e.CABLE_TENSION_MAX, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension coefficients (L < L1)",
                    {coeffs(e.CABLE_COEFF, {Sc::PerF, Sc::LPerF, Sc::L2VPerF})}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension coefficients (L > L1)",
                    {coeffs(e.CABLE_COEFF1, {Sc::PerF, Sc::LPerF, Sc::L2VPerF})}});
}

// Type 13: every row is a Vec3, fifteen values in all. The maximum tension goes to
// CABLE_TENSION_MAX3, not to CABLE_TENSION_MAX.
void elongation_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({"!CABLE01 (cont) CABLE_ELONG - maximum elongation", {three(e.CABLE_ELONG, Sc::PerL)}});
    rows.push_back({TENSION_MAX, {three(e.CABLE_TENSION_MAX3, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF0 - cable constant tension", {three(e.CABLE_COEFF0, Sc::PerF)}});
    rows.push_back({COEFFS, {three(e.CABLE_COEFF, Sc::LPerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF1 - cable damping coefficients", {three(e.CABLE_COEFF1, Sc::VPerF)}});
}

// Type 14: c[0], c[1] and c[2] scale by L/F, L*L/F and L*L*L/F.
void cubic_rows(std::vector<Row>& rows, CableEntry& e, int) {
    Vec3& c = e.CABLE_COEFF;
    rows.push_back({INITIAL_TENSION, {one(e.CABLE_TENSION, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension 1st order coefficient", {one(c[0], Sc::LPerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension 2nd order coefficient", {one(c[1], Sc::L2PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension 3rd order coefficient", {one(c[2], Sc::L3PerF)}});
}

// Type 15: the maximum force is divided by F, while the three gains are multiplied by L, V and
// L*T.
void vacuum_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({"!CABLE01 (cont) CABLE_VM_FMAX - Vacuum Mooring  maximum force", {one(e.CABLE_VM_FMAX, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_VM_PTERM - Vacuum Mooring PID Proportional Term - force/distance",
                    {one(e.CABLE_VM_PTERM, Sc::TimesL)}});
    rows.push_back({"!CABLE01 (cont) CABLE_VM_DTERM - Vacuum Mooring PID Differntial Term - force/velocity",
                    {one(e.CABLE_VM_DTERM, Sc::TimesV)}});
    rows.push_back({"!CABLE01 (cont) CABLE_VM_ITERM - Vacuum Mooring PID Integral Term - force/(distance*time)",
                    {one(e.CABLE_VM_ITERM, Sc::TimesLT)}});
}

// Type 151 has the same four quantities as type 15, each as a Vec3 with the same scales.
void vacuum_vector_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({"!CABLE01 (cont) CABLE_VM_FMAXX,Y and Z - Vacuum mooring maximum force in ship-fixed coordinates",
                    {three(e.CABLE_VM_FMAXV, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_VM_PTERMX,Y and Z - Vacuum mooring PID Proportional Terms-force/distance",
                    {three(e.CABLE_VM_PTERMV, Sc::TimesL)}});
    rows.push_back({"!CABLE02 (cont) CABLE_VM_DTERMX,Y and Z - Vacuum mooring PID Differential Term - force/velocity",
                    {three(e.CABLE_VM_DTERMV, Sc::TimesV)}});
    rows.push_back({"!CABLE03 (cont) CABLE_VM_ITERMX,Y and Z - Vacuum mooring PID Integral Term - force/(distance*time)",
                    {three(e.CABLE_VM_ITERMV, Sc::TimesLT)}});
}

void rail_link_rows(std::vector<Row>& rows, CableEntry& e, int) {
    rows.push_back({"!CABLE01 (cont) CABLE_MASS - cable mass", {one(e.CABLE_MASS, Sc::PerM)}});
    rows.push_back({"!CABLE01 (cont) CABLE_ELONG_MAX - cable maximum elongation", {one(e.CABLE_ELONG_MAX, Sc::PerL)}});
    // All three coefficients are read and echoed, but the third has no scale, and NDIMCABLE then
    // sets it to zero for type 16.
    rows.push_back({COEFFS, {coeffs(e.CABLE_COEFF, {Sc::LPerF, Sc::VPerF, Sc::None})}});  // the third is cleared
    rows.push_back({"!CABLE01 (cont) LINK_RAIL_DIRC - direction of spring constraint",
                    {three(e.LINK_RAIL_DIRC, Sc::None)}});
}

// Used for types 17 and 18. Only 18 adds the inertia row and the integer DROGUE_IDOF line. c[2] is
// not in these rows.
void drogue_rows(std::vector<Row>& rows, CableEntry& e, int type) {
    rows.push_back({TENSION_MIN, {one(e.CABLE_TENSION_MIN, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable tension and damping coefficients",
                    {coeffs(e.CABLE_COEFF, {Sc::LPerF, Sc::VPerF})}});
    rows.push_back({"!CABLE01 (cont) DROGUE_MASS - drogue mass", {one(e.DROGUE_MASS, Sc::PerM)}});
    if (type == 18) {
        rows.push_back({"!CABLE01 (cont) DROGUE_MASSI - drogue mass moment of inertia",
                        {three(e.DROGUE_MASSI, Sc::PerJ)}});
        Line idof;
        // Each element of DROGUE_IDOF becomes an integer slot, read as an int and echoed with the
        // integer format.
        for (int& flag : e.DROGUE_IDOF) idof.push_back(Val{nullptr, &flag, Sc::None});
        rows.push_back({"!CABLE01 (cont) DROGUE_IDOF - drogue degree of freedom", {idof}});
    }
    rows.push_back({"!CABLE01 (cont) DROGUE_AREA - drogue surface area", {one(e.DROGUE_AREA, Sc::PerL2)}});
    rows.push_back({"!CABLE01 (cont) DROGUE_DRAG - drogue drag coefficient", {one(e.DROGUE_DRAG, Sc::None)}});
}

// Type 19 writes the ramp body into CABLE_LENGTH0, then the foot friction and two sets of three
// plane points, each set on one row of three lines.
void ramp_boom_rows(std::vector<Row>& rows, CableEntry& e, int) {
    ramp_body(rows, e, e.CABLE_LENGTH0);
    rows.push_back({"!CABLE01 (cont) RAMP_FRIC,- friction coefficient at ramp foot (non-dimensional)",
                    {one(e.RAMP_FRIC, Sc::None)}});
    rows.push_back({"!CABLE01 (cont) RBOOM(3,1:3),- three pts in ramp-boom plane in input frame",
                    {three(e.RBOOM[0], Sc::PerL), three(e.RBOOM[1], Sc::PerL), three(e.RBOOM[2], Sc::PerL)}});
    rows.push_back({"!CABLE01 (cont) RDECK(3,1:3),- three pts in deck plane in input frame",
                    {three(e.RDECK[0], Sc::PerL), three(e.RDECK[1], Sc::PerL), three(e.RDECK[2], Sc::PerL)}});
}

// Type 20 writes the ramp body, seven foot values, then both ramp cables: 6 + 7 + 14 = 27 rows.
void ramp_rows(std::vector<Row>& rows, CableEntry& e, int) {
    ramp_body(rows, e, e.RAMP_LENGTH0);
    rows.push_back({"!CABLE01 (cont) RAMP_ADDM,- added mass at ramp foot in ramp input frame)",
                    {three(e.RAMP_ADDM, Sc::PerM)}});
    rows.push_back({"!CABLE01 (cont) RAMP_DAMP,- drag coeff at ramp foot (non-dimensional)",
                    {three(e.RAMP_DAMP, Sc::None)}});
    rows.push_back({"!CABLE01 (cont) RAMP_LIFT,- lift coeff at ramp foot (non-dimensional)", {one(e.RAMP_LIFT, Sc::None)}});
    rows.push_back({"!CABLE01 (cont) RAMP_SVOL,- submerged volume at ramp foot ", {one(e.RAMP_SVOL, Sc::PerL3)}});
    rows.push_back({"!CABLE01 (cont) RAMP_CSPD,- speed of current at ramp foot in ship 1 input frame",
                    {one(e.RAMP_CSPD, Sc::PerV)}});
    rows.push_back({"!CABLE01 (cont) RAMP_PITCH_MAX,- maximum ramp pitch angle allowed ",
                    {one(e.RAMP_PITCH_MAX, Sc::PerA)}});
    rows.push_back({"!CABLE01 (cont) RAMP_RSTC,- restitution coeff. (0:inelastic,1:elastic) for pitch impact",
                    {one(e.RAMP_RSTC, Sc::None)}});
    ramp_cable(rows, e, 0);
    ramp_cable(rows, e, 1);
}

// Type 21: c[1] is labelled as a ratio and is left unscaled, while c[0] and c[2] scale by L/F and
// V/F.
void wet_dry_rows(std::vector<Row>& rows, CableEntry& e, int) {
    Vec3& c = e.CABLE_COEFF;
    rows.push_back({INITIAL_TENSION, {one(e.CABLE_TENSION, Sc::PerF)}});
    rows.push_back({TENSION_MIN, {one(e.CABLE_TENSION_MIN, Sc::PerF)}});
    rows.push_back({TENSION_MAX, {one(e.CABLE_TENSION_MAX, Sc::PerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable weight per unit length, dry segment", {one(c[0], Sc::LPerF)}});
    rows.push_back({"!CABLE01 (cont) CABLE_COEFF - cable weight density ratio, wet to dry segment",
                    {one(c[1], Sc::None)}});
    rows.push_back({DAMPING, {one(c[2], Sc::VPerF)}});
}

// One row per cable type: the writer of the values that follow its type code.
struct TypeLayout {
    // A code as stored in KTYPECABLE. The writer receives the code too, so one writer can serve
    // several codes.
    int type;
    void (*rows)(std::vector<Row>&, CableEntry&, int);
};
// Each code appears once, and the list covers every code from -1 to 21 plus 151, which are exactly
// the codes CHKCABLE accepts.
constexpr TypeLayout TYPE_LAYOUTS[] = {
    {0, constant_tension_rows}, {-1, tension_law_rows},    {12, tension_law_rows}, {1, static_tension_rows},
    {2, spring_rows},           {3, length_law_rows},      {4, length_law_rows},   {5, length_law_rows},
    {7, length_law_rows},       {8, length_law_rows},      {9, length_law_rows},   {10, length_law_rows},
    {11, length_law_rows},      {6, two_length_rows},      {13, elongation_rows},  {14, cubic_rows},
    {15, vacuum_rows},          {151, vacuum_vector_rows}, {16, rail_link_rows},   {17, drogue_rows},
    {18, drogue_rows},          {19, ramp_boom_rows},      {20, ramp_rows},        {21, wet_dry_rows},
};

// The values of data set 1 after the type code, in input order; none for a type not listed.
std::vector<Row> type_rows(CableEntry& e) {
    // The rows hold pointers into e, so they must not be kept after e is gone. An unlisted type
    // yields an empty vector.
    std::vector<Row> rows;
    for (const TypeLayout& t : TYPE_LAYOUTS) {
        if (t.type == e.KTYPECABLE) {
            t.rows(rows, e, e.KTYPECABLE);
            break;
        }
    }
    return rows;
}

// The scales of the non-dimensional form.
struct Scales {
    // NDIMCABLE builds these as L = len, F = rho*g*L^3, M = rho*L^3, J = rho*L^5, V = sqrt(g*L), T
    // = sqrt(L/g) and A = angin.
    double L, F, M, J, V, T, A;
    // Returns the multiplier for one tag. For example, with L = 2 and F = 8, LPerF gives 2/8 =
    // 0.25 and PerL gives 0.5.
    double factor(Sc s) const {
        switch (s) {
        case Sc::None: return 1.0;
        case Sc::PerF: return 1.0 / F;
        case Sc::LPerF: return L / F;
        case Sc::L2PerF: return L * L / F;
        case Sc::L3PerF: return L * L * L / F;
        case Sc::VPerF: return V / F;
        case Sc::TPerF: return T / F;
        case Sc::L2VPerF: return L * L * V / F;
        case Sc::APerF: return A / F;
        case Sc::APerFT: return A / (F * T);
        case Sc::PerL: return 1.0 / L;
        case Sc::PerL2: return 1.0 / (L * L);
        case Sc::PerL3: return 1.0 / (L * L * L);
        case Sc::PerM: return 1.0 / M;
        case Sc::PerJ: return 1.0 / J;
        case Sc::PerV: return 1.0 / V;
        case Sc::PerA: return 1.0 / A;
        case Sc::TimesL: return L;
        case Sc::TimesV: return V;
        case Sc::TimesLT: return L * T;
        }
        // Reached only by a value outside the listed enumerators.
        return 1.0;
    }
};

// NCABLE can count more blocks than there are entries, which echo_cable tests for. The clamp keeps
// every loop inside entry, and a negative count gives zero loops.
int cables_stored() { return std::clamp(cable_data().NCABLE, 0, MXCABLE); }

// The entry limit and the two messages handed to the shared count, limit and echo helpers.
const detail::Instances CABLES{MXCABLE, msg::ERRCABLE01, msg::ERRCABLE01_2};

// Returns 0 when everything is read or the block ends early, 1 when the type code or data set 1
// fails, and 2 to 4 for the later group whose read failed.
int read_cable(int scratch, CableEntry& e) {
    if (core::read(scratch, e.KTYPECABLE) != core::IO_OK) return 1;
    const std::vector<Row> rows = type_rows(e);
    if (!rows.empty()) {
        // Steps back so the single list read starts again at the type code, which refs takes as
        // its first value, followed by every slot of the rows in order.
        core::backspace(scratch);
        core::Refs refs(e.KTYPECABLE);
        for (const Row& row : rows)
            for (const Line& line : row.lines)
                for (const Val& v : line) {
                    if (v.f) refs.add(*v.f);
                    else refs.add(*v.i);
                }
        const int ios = core::read_list(scratch, refs);
        // An early end counts as success: the values not reached keep what INITCABLE or an earlier
        // read left there.
        if (read_ended(ios)) return 0;  // the rest keeps what it held
        if (read_failed(ios)) return 1;
    }
    // Group 2 holds the two ship indices, group 3 both attachment points, and group 4 the output
    // flags. Each group is its own list read.
    const core::Refs later[] = {core::Refs(std::span<int>(e.KSHIPCABLE)),
                                core::Refs(std::span<float>(e.R0CABLE[0]), std::span<float>(e.R0CABLE[1])),
                                core::Refs(std::span<int>(e.CABLEOUT))};
    for (int k = 2; k <= 4; ++k) {
        const int ios = core::read_list(scratch, later[k - 2]);
        if (read_ended(ios)) return 0;
        // The group number k becomes the status, which echo_cable uses to stop its echo.
        if (read_failed(ios)) return k;
    }
    return 0;
}

// k is the 1-based entry number. Data set 1 is always echoed whatever the status. admits(g) lets
// group g through when status is 0 or at least g; for example, status 3 echoes groups 2 and 3 but
// not 4.
void echo_cable(int status, int unit, int k) {
    CABLE_DATA& d = cable_data();
    CableEntry& e = d.entry[static_cast<std::size_t>(k - 1)];
    // When more blocks were given than stored, the header shows the total count instead of k.
    detail::block_head(unit, "$CABLE:", "!Ship-ship cable input module: entry", d.NCABLE > MXCABLE ? d.NCABLE : k);
    core::write_line(unit, "!CABLE01 KTYPECABLE - cable type");
    detail::ints(unit, e.KTYPECABLE);
    for (const Row& row : type_rows(e)) {
        core::write_line(unit, row.label);
        for (const Line& line : row.lines) {
            if (line.front().i != nullptr) {  // integers on real lines
                std::vector<int> v;
                for (const Val& x : line) v.push_back(*x.i);
                // Integer lines use their own format of four integers per record.
                core::write(unit, "(4i14)", v);
                continue;
            }
            std::vector<float> v;
            for (const Val& x : line) v.push_back(*x.f);
            detail::reals(unit, v);
        }
    }
    auto admits = [&](int g) { return status == 0 || status >= g; };
    if (!admits(2)) return;
    core::write_line(unit, "!CABLE02 KSHIPCABLE(2)- ship indices to which cable is attached");
    detail::ints(unit, e.KSHIPCABLE);
    if (!admits(3)) return;
    core::write_line(unit, "!CABLE03 R0CABLE(3,1) - cable attachment point on 1st ship");
    detail::reals(unit, e.R0CABLE[0]);
    core::write_line(unit, "!CABLE03 (cont) R0CABLE(3,2) - cable attachment point on 2nd ship");
    detail::reals(unit, e.R0CABLE[1]);
    if (!admits(4)) return;
    core::write_line(unit, "!CABLE04 CABLEOUT(5) - optional output");
    core::write(unit, "(2x,5i2)", std::span<const int>(e.CABLEOUT));
}

// The checks of the tension laws of types 0, 1, 2, 3 and 16: the number of failures.
int check_type(int msgunit, int k, const CableEntry& e) {
    int n = 0;
    // Writes the check line with entry number k and an optional second text, and counts one
    // failure.
    auto fail = [&](const auto& text, std::string_view second = {}) {
        detail::check_line(msgunit, text, k);
        if (!second.empty()) core::write_line(msgunit, second);
        ++n;
    };
    const Vec3& c = e.CABLE_COEFF;
    // Types without a case here are not checked. The function returns the failure count, which
    // CHKCABLE adds to nerr.
    switch (e.KTYPECABLE) {
    case 0:
        if (e.CABLE_TENSION < 0.0f) fail(msg::ERRCABLE04_TENSION);
        break;
    case 1:
        // For example, a minimum of 5 with a tension of 3 fails.
        if (e.CABLE_TENSION_MIN > e.CABLE_TENSION) fail(msg::ERRCABLE04_TENSION, msg::CABLE_LESS_MIN);
        // A maximum of zero or below turns off the upper-bound check.
        if (e.CABLE_TENSION_MAX > 0.0f && e.CABLE_TENSION > e.CABLE_TENSION_MAX)
            fail(msg::ERRCABLE04_TENSION, msg::CABLE_MORE_MAX);
        if (c[0] < 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_LINEAR_POSITIVE);
        break;
    case 2:
        if (c[0] <= 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_CONSTANT_POSITIVE);
        if (c[1] <= 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_VELOCITY_POSITIVE);
        break;
    case 3:
        // Type 3 requires a positive length and c[1] > 0, while c[0] and c[2] may be zero but not
        // negative.
        if (e.CABLE_LENGTH0 <= 0.0f) fail(msg::ERRCABLE0_LENGTH, msg::CABLE_LENGTH_POSITIVE);
        if (c[0] < 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_CONSTANT_NEGATIVE);
        if (c[1] <= 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_LINEAR_NEGATIVE);
        if (c[2] < 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_VELOCITY_NEGATIVE);
        break;
    case 16:
        if (c[0] < 0.0f) fail(msg::ERRCABLE04_COEFFS, msg::CABLE_LINEAR_POSITIVE);
        break;
    default:
        break;
    }
    return n;
}

}  // namespace

// Sets the count to zero and replaces every entry with a default CableEntry, keeping only the
// fields copied below.
void INITCABLE() {
    CABLE_DATA& d = cable_data();
    d.NCABLE = 0;
    for (CableEntry& e : d.entry) {
        // The link rail, ramp and vacuum-mooring values stay: their blocks set them all.
        CableEntry fresh;
        // Any field added to CableEntry is reset here unless it is also copied across in this
        // list.
        fresh.LINK_RAIL_DIRC = e.LINK_RAIL_DIRC;
        fresh.RAMP_LENGTH0 = e.RAMP_LENGTH0;
        fresh.RAMP_MASS = e.RAMP_MASS;
        fresh.RAMP_MASSI = e.RAMP_MASSI;
        fresh.RAMP_RGRAV = e.RAMP_RGRAV;
        fresh.RAMP_GROT = e.RAMP_GROT;
        fresh.RAMP_CTPT = e.RAMP_CTPT;
        fresh.RAMP_FRIC = e.RAMP_FRIC;
        fresh.RBOOM = e.RBOOM;
        fresh.RDECK = e.RDECK;
        fresh.RAMP_ADDM = e.RAMP_ADDM;
        fresh.RAMP_DAMP = e.RAMP_DAMP;
        fresh.RAMP_LIFT = e.RAMP_LIFT;
        fresh.RAMP_SVOL = e.RAMP_SVOL;
        fresh.RAMP_CSPD = e.RAMP_CSPD;
        fresh.RAMP_PITCH_MAX = e.RAMP_PITCH_MAX;
        fresh.RAMP_RSTC = e.RAMP_RSTC;
        fresh.RAMP_R0CABLE = e.RAMP_R0CABLE;
        fresh.RAMP_CABLE_TENSION = e.RAMP_CABLE_TENSION;
        fresh.RAMP_CABLE_TENSION_MIN = e.RAMP_CABLE_TENSION_MIN;
        fresh.RAMP_CABLE_TENSION_MAX = e.RAMP_CABLE_TENSION_MAX;
        fresh.RAMP_CABLE_COEFF = e.RAMP_CABLE_COEFF;
        fresh.CABLE_VM_FMAX = e.CABLE_VM_FMAX;
        fresh.CABLE_VM_PTERM = e.CABLE_VM_PTERM;
        fresh.CABLE_VM_DTERM = e.CABLE_VM_DTERM;
        fresh.CABLE_VM_ITERM = e.CABLE_VM_ITERM;
        fresh.CABLE_VM_FMAXV = e.CABLE_VM_FMAXV;
        fresh.CABLE_VM_PTERMV = e.CABLE_VM_PTERMV;
        fresh.CABLE_VM_DTERMV = e.CABLE_VM_DTERMV;
        fresh.CABLE_VM_ITERMV = e.CABLE_VM_ITERMV;
        e = fresh;
    }
}

// Only ship 1 or below is read; otherwise status stays READ_OK and instance is left as it was.
// instance is 1-based and indexes entry at instance - 1.
void READCABLE(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    CABLE_DATA& d = cable_data();
    instance = detail::count_block(d.NCABLE, MXCABLE);
    status = read_cable(scratch, d.entry[static_cast<std::size_t>(instance - 1)]);
    // The read status from read_cable goes to the shared limit helper together with the count.
    detail::limit_after_read(CABLES, msgunit, limchk, d.NCABLE, status);
}

void ECHOCABLE(int status, int echounit, int ship, int instance) {
    // echo_instances picks which entries to echo and calls echo_cable for each with the same read
    // status.
    detail::echo_instances(CABLES, cable_data().NCABLE, ship, instance, echounit, msg::WRN_CABLE_SHIP,
                           [&](int k) { echo_cable(status, echounit, k); });
}

void CHKCABLE(int msgunit, int& nerr) {
    const CABLE_DATA& d = cable_data();
    detail::check_count(CABLES, msgunit, d.NCABLE, msg::ERRCABLE_IDYNA, nerr);
    for (int k = 1; k <= cables_stored(); ++k) {
        const CableEntry& e = d.entry[static_cast<std::size_t>(k - 1)];
        const int type = e.KTYPECABLE;
        // Valid codes are -1 to 21 and 151. A bad code is reported, and check_type is still run
        // for the entry.
        if ((type < -1 || type > 21) && type != 151) {
            core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRCABLE02, k, msg::ERRCABLE02_TYPE, type);
            ++nerr;
        }
        nerr += check_type(msgunit, k, e);
        const auto [s1, s2] = e.KSHIPCABLE;
        // The first index must be at least 1, the second at least 0, and the two must differ. For
        // example, (1, 0) passes, while (2, 2) and (0, 1) fail.
        if (s1 < 1 || s2 < 0 || s2 == s1) {
            core::write(msgunit, "(1x,a,i6,a,i6,a,i6)", msg::ERRCABLE03, k, msg::ERRCABLE03_SHIPS, s1, msg::SHIPS_AND, s2);
            ++nerr;
        }
    }
}

// Works in place, so each pass that reaches the loops divides the stored values again. The
// attachment points are always divided by L, whatever the type.
void NDIMCABLE(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "CABLE");
    const double L = len, g = grav, r = rho;
    // For example, len = 2, grav = 10 and rho = 1000 give F = 80000, M = 8000, J = 32000, V ≈ 4.47
    // and T ≈ 0.447.
    const Scales sc{L, r * g * L * L * L, r * L * L * L, r * L * L * L * L * L, std::sqrt(g * L), std::sqrt(L / g), angin};
    CABLE_DATA& d = cable_data();
    for (int k = 0; k < cables_stored(); ++k) {
        CableEntry& e = d.entry[static_cast<std::size_t>(k)];
        for (Vec3& p : e.R0CABLE)
            for (float& x : p) x = static_cast<float>(x / L);
        for (const Row& row : type_rows(e))
            for (const Line& line : row.lines)
                for (const Val& v : line)
                    if (v.f != nullptr) *v.f = static_cast<float>(*v.f * sc.factor(v.sc));
        const int type = e.KTYPECABLE;
        // Types 17 and 18 do not read c[2] at all, but it is still cleared, as it is for 16.
        if (type == 16 || type == 17 || type == 18) e.CABLE_COEFF[2] = 0.0f;
    }
}

void TRNCABLE(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "CABLE");
    CABLE_DATA& d = cable_data();
    for (int k = 0; k < cables_stored(); ++k) {
        CableEntry& e = d.entry[static_cast<std::size_t>(k)];
        const auto [s1, s2] = e.KSHIPCABLE;
        const int first = detail::transform_ship(s1);
        const bool drogue = e.KTYPECABLE == 17 || e.KTYPECABLE == 18;
        // Drogues always move their second point with ship 1. Otherwise an index outside 1 to
        // MAXDYN, such as 0, moves the second point with the first point's ship.
        const int second = drogue ? 1 : (s2 >= 1 && s2 <= config::MAXDYN ? s2 : first);
        detail::move_point(o, r, t, first, e.R0CABLE[0]);
        detail::move_point(o, r, t, second, e.R0CABLE[1]);
        // Boom, deck and ramp-cable points: an index that names no ship moves with ship 1.
        if (e.KTYPECABLE == 19) {
            // Boom points move with s1 and deck points with s2, passed as given rather than
            // through the choice above.
            for (Vec3& p : e.RBOOM) detail::move_point(o, r, t, s1, p);
            for (Vec3& p : e.RDECK) detail::move_point(o, r, t, s2, p);
        }
        if (e.KTYPECABLE == 20)
            for (auto& cable : e.RAMP_R0CABLE) {
                // Only points 1 and 3 of each ramp cable, the ones labelled as on ship 1, are
                // moved. Point 2, labelled as on the ramp, stays in the ramp frame.
                detail::move_point(o, r, t, s1, cable[0]);
                detail::move_point(o, r, t, s1, cable[2]);
            }
    }
}

}  // namespace zeview::modules
