// gridhelp.cpp: the grid tool's built-in documentation: the list of all options with
// their syntax, comments and examples, or the block of one option.
#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid::detail {

namespace {

// One option's entry in the built-in help: the keys a "Help" argument is compared with, the title
// lines printed between two rules, and the body lines printed after the second rule.
struct HelpBlock {
    std::vector<std::string_view> keys;  // the help keywords that select it
    std::vector<std::string_view> title;
    std::vector<std::string_view> body;
};

// The table is built once, on the first call, and the same vector is returned on every later call.
// Its order is the order of the full listing. It is also the order in which keys are tried, so the
// first entry with a matching key wins.
const std::vector<HelpBlock>& help_blocks() {
    // Each braced entry is keys, title, body. An entry may carry several keys, as the user-flag
    // entry has two, and each of them selects the same block.
    static const std::vector<HelpBlock> blocks{
        {{"time"},
         {" **1* \"Time\" ==> k"},
         {" Time", " TimeIni,TimeEnd,TimePrn", "", "   TimeIni    : first time step kept (0 means 1)",
          "   TimeEnd > 0: last time step kept", "   TimeEnd = 0: up to the maximum",
          "   TimeEnd < 0: steps taken off the smallest number of", "                time steps of any block",
          "   TimePrn    : step between the kept time steps (<=0 -> 1)", "", "   Example:", "   Time",
          "   100,1000,10"}},
        {{"lrgXYZ"},
         {" **2* lrgXYZ ==> Maximum sizes after scaling to plot", " ( [x,y,z] = Max( [x,y,z],lrgXYZ*Sign[x,y,z] )"},
         {" lrgXYZ", " lrgXYZ == value", "", "   lrgXYZ <= 0.0 -> ignored", "", "   Example:", "   lrgXYZ",
          "   1000.0"}},
        {{"ref"},
         {" **3* \"ref\" --> Reference Node Coordinates"},
         {" ref", " b_ref,i_ref,j_ref,  x_fix,y_fix,z_fix", "",
          "   b_ref      : block number or block name",
          "   x,y,z_fix  : YES or NO, the coordinate is moved or not",
          "   i_ref=0    : last node; i_ref<0 counts back from it",
          "   j_ref=0    : last node; j_ref<0 counts back from it", "   Commas are optional; a block name that is an",
          "   integer is written in quotes", "", "   Example:", "   ref", "   7,10,11, YES,NO,NO"}},
        {{"scale"},
         {" **4* \"scale\" --> Mult.by Global Scale"},
         {" scale", " [$sclG(1  ),$sclG(2  ),...,$sclG(n0  )]", " b1[:b2]  $sclB(1,%),$sclB(2,%),...,$sclB(n1,%)",
          " .", " No scale assigments => 1.0 = default scales", "",
          "   $ = \"*\" or nothing: multiply; $ = \"/\": divide",
          "   Missing scales are 1.0, surplus scales are ignored",
          "   b1[:b2]: one block or a range; b<=0 -> Max(1,nB+b)", "   A scale near 0.0 given with \"/\" is an error",
          "   A line ending with \"+\" continues on the next one",
          "   A \":\" after a scale repeats it for the remaining", "   variables; later lines override earlier ones",
          "", "   Example (nV=3, nB=11):", "   scale", "   2.0, /3.0, 1.0", "   1:5  1.0 1.0 10.0",
          "   -1:  *2.0:", "   .", "   all blocks x*2, y/3; blocks 1-5 z*10;",
          "   blocks 10 and 11 every variable times 2 more"}},
        {{"zer"},
         {" **6* \"zer\" -->  xTol,yTol,zTol    xPlane, yPlane, zPlane"},
         {" zer", " b1[:b2] zerT(1:3) zerP(1:3)", " .", " DEFAULT: zerP(:,b) = 0.0,0.0,0.0",
          " DEFAULT: zerT(:,b) = 0.0,0.0,0.0", "", "   b1[:b2]: one block or a range; b<=0 -> Max(1,nB+b)",
          "   A coordinate within zerT of its plane zerP is set", "   to the plane; zerT <= 0.0: no zeroing", "",
          "   Example:", "   zer", "   1:3  0.001 0.001 0.0   0.0 0.0 0.0", "   0    0.0   0.01  0.0   0.0 5.0 0.0",
          "   ."}},
        {{"dxyz"},
         {" **7* \"dxyz\" --> Dx, Dy, Dz per block"},
         {" dxyz", " b1[:b2] dxyz(1:vMax)", " .", " DEFAULT: dxyz(:,b) = 0.0 ....", "",
          "   Added to the variables 1 to Min(vMax,nV)",
          "   b1[:b2]: one block or a range; b<=0 -> Max(1,nB+b)", "   dxyz can add a value to any variable", "",
          "   Example:", "   dxyz", "   1:2  1.5 -2.0 0.25", "   ."}},
        {{"rxyz"},
         {" **8* \"rxyz\" --> xSeq,ySeq,zSeq Phx,Phy,Phz, xR,yR,zR [r] per bk"},
         {" rxyz", " b1[:b2] ixyz(1:3),rxyz(1:3),cxyz(1:3) [r]", " .", " DEFAULT: rxyz(:,b) = 0.0,0.0,0.0",
          " DEFAULT: cxyz(:,b) = 0.0,0.0,0.0", "", "   b1[:b2]: one block or a range; b<=0 -> Max(1,nB+b)",
          "   2-D grids (nV=2) are supported", "   ixyz: Euler sequence of the axes 1,2,3",
          "   rxyz: angles of the axes x,y,z in degrees",
          "   cxyz: centre of the rotation", "   xSeq < 0: the angles are in radians", "", "   Example:", "   rxyz",
          "   1  1 2 3  30.0 0.0 45.0  0.5 0.5 0.0", "   ."}},
        {{"Outvar"},
         {" **9* Outvar ==> Real*4|8 Output Variable Order"},
         {" outvar", " v(1),v(2),...,v(nVi)", "", "   The output position of each input variable;",
          "   0 disconnects the variable", "", "   Example:", "   outvar", "   4,0,1,3",
          "   variable 1 is output 4th, variable 2 is dropped,", "   variable 3 1st and variable 4 3rd"}},
        {{"NOT_OutBlock"},
         {" **10* NOT_OutBlock --> Out Block Flag Disconnection"},
         {" not_outblock", " b1,b2, ...,bN", "", "   Block numbers in any order; a negative number b",
          "   means the range from the previous number to abs(b),", "   0 the range up to nB",
          "   A line ending with \"+\" continues on the next one", "", "   Examples:", "   not_outblock", "   3,1,7",
          "   not_outblock", "   2,-5, 9", "   not_outblock", "   4,0"}},
        {{"iNOT_OutBlock"},
         {" *11* iNOT_OutBlock --> Out BlockName Flag Disconnection"},
         {" iNOT_outblock[_CS]", " BlockName", " ...", " eNOT_outblock", "",
          "   One block name per line; \"_CS\" makes the names", "   case sensitive",
          "   Wildcards: \"#\" strict (one character),", "   \"*\" flexible (any characters)", "",
          "   Example:", "   iNOT_outblock", "   wing*", "   eNOT_outblock"}},
        {{"Swap"},
         {" *12* Swap# @ SwapCMD(s)"},
         {" Swap# @", "   # = block number; @ = ij, jk, ik, jki, kij, ijmk, jkmi", "",
          "   # <= 0 means Max(1,nB+#); no # means all blocks", "   no @ means no change",
          "   The commands of a line are done left to right and",
          "   accumulate per block", "", "   Examples:", "   Swap ij jki", "   Swap4 ik"}},
        {{"Inv"},
         {" **13* Inv_$ Inv Dim-Indices for Each Block"},
         {" Inv_$", "   $ = i, j or k", "", "   Up to 3 inversions per line; a block number",
          "   anywhere on the line, none means all blocks;", "   always done in the order i, j, k", "",
          "   Example:", "   Inv_i Inv_k 2"}},
        {{"RenameVar"},
         {" **14* RenameVar v1 v2"},
         {" RenameVar v1,v2  v3,v4  etc", "", "   Case sensitive; commas are optional",
          "   The first variable named v1 becomes v2", "   A line ending with \"+\" continues on the next one",
          "", "   Example:", "   RenameVar x X  y Y"}},
        {{"save"}, {" **15* Save --> save data"}, {" Save", " OutFileType", " OutFileName"}},
        {{"help"},
         {" **16* Help[option]--> Print Help"},
         {" \"Help\"", " \"Help join\"", "", "   The first gives the full list,", "   the second the help of join"}},
        {{"ijkmIED"},
         {" **17* \"ijkmIED\""},
         {" ijkmIED", " b,ijkmI(1,b),ijkmE(1,b),ijkmD(1,b)", " ijkmI(2,b),ijkmE(2,b),ijkmD(2,b)",
          " ijkmI(3,b),ijkmE(3,b),ijkmD(3,b)", " ijkmI(4,b),ijkmE(4,b),ijkmD(4,b)", "",
          "   b > 0 one block, 0 all blocks, -0 the last block,", "   b < 0 Max(1,nB+b)",
          "   Indices 1 to 4 are i, j, k, m: initial, final and", "   step of the output window; final <= 0 counts",
          "   back from the dimension; step at least 1", "", "   Example:", "   ijkmIED", "   0,1,0,2", "   1,0,1",
          "   1,0,1", "   1,0,1"}},
        {{"UserFlag", "$UserFlag"},
         {" **18* $UserFlag0"},
         {" IF( UserFlag0 == EMPTY ) NO user flag", " IF( UserFlag0 == READ  ) UserFlag0_READ = TRUE", "",
          "   \"$\" stands for the content of UserFlag0"}},
        {{"join"},
         {" **19* join"},
         {" join  eps, JnStyle, b1,Case1,b2,Case2", "", "   eps > 0 contact tolerance, about 0 automatic,",
          "   eps < 0 no contact test", "   JnStyle 0 leave the faces, 1 copy face 1 onto 2,",
          "           2 copy face 2 onto 1, 3 average", "   Case 1 to 6: face i=1, i=nI, j=1, j=nJ, k=1, k=nK",
          "   b1 = b2 is allowed; the joined block keeps the", "   index conventions of b1", "", "   Example:",
          "   join 1.0E-6, 3, 2,2, 5,1"}},
        {{".end."}, {" **##* .end. --> stop the input-file reading process"}, {"", ""}},
    };
    // A reference to the function-local static is returned, so it stays valid after the call for
    // the rest of the run.
    return blocks;
}

// Pads a line with blanks to 62 characters, the width of the rules, so every printed line of a
// block has the same length. A longer line is kept whole, never cut. Example: "" becomes 62
// blanks, and a 70-character line stays 70.
std::string wide(std::string_view s) {
    std::string t(s);
    if (t.size() < 62) t.resize(62, ' ');
    return t;
}

// Each unit gets the whole block before the next unit starts: a blank line, a rule, the title, a
// rule, the body and a closing blank line.
void write_block(UnitList units, const HelpBlock& h) {
    // One blank and 61 dashes make 62 characters, the width that wide pads to.
    const std::string rule = " " + std::string(61, '-');
    for (const int u : units) {
        core::write_line(u, "");
        core::write_line(u, rule);
        for (const auto t : h.title) core::write_line(u, wide(t));
        core::write_line(u, rule);
        for (const auto b : h.body) core::write_line(u, wide(b));
        core::write_line(u, "");
    }
}

}  // namespace

// Prints help for the text after "Help" and returns false when something was printed. An empty
// argument prints a banner and then every block. Otherwise only the first block, in table order,
// one of whose keys matches the start of the argument is printed. True means no key matched and
// nothing was written; the caller reports that as an unsupported option.
bool GridManHelp(UnitList units, std::string_view Rest) {
    // Leading and trailing blanks are dropped first, so an argument of only blanks still gives the
    // full listing.
    const std::string_view rest = trim(Rest);
    if (rest.empty()) {
        for (const int u : units) {
            core::write_line(u, "");
            core::write_line(u, std::string(62, '='));
            core::write_line(u, " \"Grid Manipulation\" available options:");
            core::write_line(u, std::string(62, '='));
            core::write_line(u, "");
            core::write_line(u, "");
        }
        // Every block goes out through write_block, so each unit gets the blocks in table order.
        for (const HelpBlock& h : help_blocks()) write_block(units, h);
        return false;
    }
    for (const HelpBlock& h : help_blocks())
        for (const auto key : h.keys)
            if (rest.size() >= key.size() && strings::StringsEQnc(rest.substr(0, key.size()), key)) {
                write_block(units, h);
                return false;
            }
    // No key matched: nothing was written to any unit.
    return true;
}

}  // namespace zeview::grid::detail
