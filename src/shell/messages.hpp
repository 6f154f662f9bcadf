// messages.hpp: the shell's fixed texts: the usage text and the numbered messages.
#pragma once
#ifndef ZEVIEW_SEES_SHELL
#error "messages.hpp belongs to zeview_shell, which this library does not link"
#endif

#include <array>
#include <string_view>

namespace zeview::shell::msg {

// Written after an empty line, each line led by one blank.
inline constexpr std::array<std::string_view, 27> kUsage{
    "usage : zeview [ -file ] ZEMA_output_file [ ZEMA_output_file ... ]",
    "        [ -v var value ] [ -root ROOT ] [ -script | -init_script script_file |",
    "          -command script_command | -init_command script_command ]",
    " -or-   zeview -version",
    " -or-   zeview -dims",
    " Multiple output files should only be specified when they are different",
    "  realizations of the same conditions or different parts of a restarted",
    "  run (with -restart)",
    " Other options:",
    " -do_eta : calculate incident wave elevation at CG and origin on file read;",
    "           by default, these are calculated only when needed",
    " -degrees : reset ANGOUT so rotations (e.g. roll) are output in degrees",
    " -ensemble : assume multiple files are different realizations of same case",
    " -restart : try to read multiple files as different parts of a restarted case",
    " -ship index VCG : index of ship for which data is to be read from a",
    "            multi-ship ZEMA output file + value of VCG to use;",
    "            by default, data is read for 1st ship;",
    "            actual VCG value is only required for very old output files",
    "            (ZEMA v2.9.1) - a nominal value can be specified for newer output",
    " -animate_motion  : start with motion animation plot",
    " -plot_history    : start with time history plot",
    " -plot_trajectory : start with trajectory plot",
    " -plot_geometry   : start with geometry plot",
    " -menu            : open GUI Options Menu with initial plot",
    " -reverse    : Swap black/white in plots",
    " -black_bg   : Black plot background",
    " -white_bg   : White plot background",
};

// Several files on the command line that are not realisations of one case (no leading
// blank). With -ensemble the first three lines, otherwise the four.
inline constexpr std::string_view ERR411_ENSEMBLE =
    "('ERR411 - Multiple output files were specified on the command line but'/"
    "'         they could not be read as different realizations of the same'/"
    "'         configuration and conditions.')";
inline constexpr std::string_view ERR411 =
    "('ERR411 - Multiple output files were specified on the command line but'/"
    "'         they do not seem to be for different realizations of the same'/"
    "'         configuration and conditions.'/"
    "'         Use the -ensemble flag to force ZEVIEW to consider them so.')";

// Limits of the script-variable table, which the command line fills.
inline constexpr std::string_view ERR_TOO_MANY_VARS =
    "(' ERR??? - More than',i4,' script variables; not defined: ',a)";

}  // namespace zeview::shell::msg
