// messages.hpp: the shell's fixed texts: the usage text and the numbered messages.
#pragma once
#ifndef ZEVIEW_SEES_SHELL
#error "messages.hpp belongs to zeview_shell, which this library does not link"
#endif

#include <array>
#include <string_view>

#include "core/error_text.hpp"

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

// A menu item or script command that works on the loaded record, while none is loaded.
inline constexpr std::string_view ERR_NO_DATA =
    "(/' ERROR - ',a,' : cannot be run until an output'/'    file has been read')";

// An ensemble command while no record is held.
inline constexpr std::string_view ERR_NO_RECORDS =
    "(/' ERROR - ',a,' : cannot be run until one or more'/'    output files have been read')";

// Limits of the script-variable table, which the command line fills.
inline constexpr std::string_view ERR_TOO_MANY_VARS =
    "(' ERR??? - More than',i4,' script variables; not defined: ',a)";
// ROOT after a file read whose root does not fit a variable: left undefined.

// A script command whose work comes with a later part of the program.

// Script command arguments refused.
inline constexpr std::string_view ERR_SCRIPT_INSUFFICIENT = "(' ERROR - Insufficient arguments for ',a,' command...')";
inline constexpr std::string_view ERR_SCRIPT_INVALID_ARGUMENT = "(' ERROR - Invalid argument for ',a,' command :',a)";
inline constexpr std::string_view ERR_SCRIPT_BLANK_NAME = "(' ERROR - Blank file name for ',a,' command')";
// A file name a script line would give to a file nobody named: text after its closing quote
// (read as the next word), or a blank of a variable's value that split it.
inline constexpr std::string_view ERR_GLUED_NAME = "(/' ERR??? - Text glued to the quoted file name of ',a,': ',a)";
inline constexpr std::string_view GLUED_NO_SWITCH = "(9x,'the file names of ',a,' take no switch')";
inline constexpr std::string_view ERR_NAME_SPLIT =
    "(/' ERR??? - A blank of a variable''s value split the file name of ',a,': ',a/"
    "9x,'put a name built from a variable in quotes')";
// Words a command did not read on its own line.
inline constexpr std::string_view WRN_WORDS_LEFT = "(' WRN??? - Words left over after the arguments of ',a,': ',a)";
inline constexpr std::string_view ERR_ILLEGAL_STEPS = "(' ERROR - Illegal number of steps specified in ',a,' command...')";

// Command-line arguments refused.
inline constexpr std::string_view ERR_ILLEGAL_ARGUMENT = "(' ERROR - illegal argument to ',a)";
inline constexpr std::string_view ERR_INSUFFICIENT_QUALIFIERS = "(' ERROR - insufficient qualifiers for ',a,' argument')";
inline constexpr std::string_view ERR_ENSEMBLE_RESTART =
    "(' ERROR - arguments -ensemble and -restart cannot both be specified')";

// A wild card of the command line or of a script that matched no file.
inline constexpr std::string_view ERR_NO_FILES_MATCH = "('ERROR - no file(s) found which match ',a)";

// Command-line arguments: plain texts, some followed by the argument as typed.
inline constexpr core::ErrorText ONLY_ONE_SCRIPT{
    " ERROR - only one of -script, -init_script, -command or -init_command can be"};
inline constexpr core::ErrorText MISSING_INIT_SCRIPT{" ERROR - missing qualifier for -init_script argument"};
inline constexpr core::ErrorText MISSING_SCRIPT{" ERROR - missing qualifier for -script argument"};
inline constexpr core::ErrorText MISSING_COMMAND{" ERROR - missing command for "};
inline constexpr core::ErrorText TEMPORARY_FILE_OPEN{"ERROR opening temporary file "};
inline constexpr core::ErrorText MISSING_ARGUMENTS{" ERROR - missing argument(s) to "};
inline constexpr std::string_view ERR_PARSING_ARGUMENT = "(' ERROR parsing ',a,' argument')";
inline constexpr std::string_view ERR_ARGUMENT_SYNTAX = "(' ERROR - incorrect syntax for ',a,' argument')";
inline constexpr core::ErrorText MISSING_FILE_NAME{" ERROR - missing file name for -file argument"};
inline constexpr std::string_view UNRECOGNIZED_ARGUMENT = " ZEVIEW : ERROR - Unrecognized argument :";
inline constexpr std::string_view GRAPHICS_UNAVAILABLE = " ERROR opening graphics - plots not available";

// Script files: the report led by the outcome, then the file name or command.
inline constexpr core::ErrorText SCRIPT_PARSE_FAILED{"ERROR parsing ZEVIEW script file : "};
inline constexpr std::string_view SCRIPT_ARGUMENT_FAILED = "Argument ERROR in ZEVIEW script file : ";
inline constexpr core::ErrorText SCRIPT_EXECUTE_FAILED{"ERROR executing ZEVIEW script file : "};
inline constexpr core::ErrorText SCRIPT_READ_FAILED{"ERROR reading ZEVIEW script file : "};
inline constexpr core::ErrorText SCRIPT_OPEN_FAILED{" ERROR opening Script File : "};
inline constexpr core::ErrorText SCRIPT_FILE_PARSE_FAILED{" ERROR parsing Script File : "};
inline constexpr core::ErrorText SCRIPT_UNRECOGNIZED_COMMAND{" ERROR parsing script file - unrecognized command:"};

// Settings commands of a script (said behind the leading blank), with the command as typed.
inline constexpr core::ErrorText SET_PLOT_SIZE_ILLEGAL{"ERROR - illegal arguments for PLOT_SIZE command"};
inline constexpr std::string_view SET_INVALID_ARGUMENT = "('ERROR - Invalid argument (',a,') for ',a,' command...')";
inline constexpr std::string_view SET_UNRECOGNIZED_OPTION = "('ERROR - Unrecognized option for ',a,' command...')";
inline constexpr std::string_view SET_ALL_TRIMMED = "('ERROR - All steps trimmed by ',a,' command...')";
inline constexpr std::string_view SET_ILLEGAL_RANGE = "('ERROR - Illegal arguments for ',a,' command...')";
inline constexpr std::string_view SET_INVALID_VALUE = "('ERROR - Invalid value for ',a,' command...')";
inline constexpr core::ErrorText SET_MISSING_ARGUMENT{"ERROR - Missing argument for "};
inline constexpr std::string_view SET_NEGATIVE = "('ERROR - Invalid argument for ',a,' value cannot be negative')";
inline constexpr std::string_view SET_INSUFFICIENT =
    "('ERROR - missing or insufficient arguments for ',a,' command ...')";
inline constexpr std::string_view SET_ILLEGAL_ARGUMENTS = "('ERROR - illegal arguments for ',a,' command ...')";
inline constexpr std::string_view SET_ILLEGAL_VALUE = "('ERROR - illegal value for ',a,' command: ',a)";

// Menu dialogues.
inline constexpr core::ErrorText MENU_NEGATIVE{"ERROR - value cannot be negative"};
inline constexpr std::string_view ERR_SKIP_RANGE = "(1x,'ERR??? - Steps to skip must be at most ',i0)";
inline constexpr std::string_view ERR_TRIM_TOO_MANY =
    "(1x,'ERROR - number of trimmed steps greater current data record''s ',i6,' steps')";
inline constexpr core::ErrorText GRAVOUT_POSITIVE{"ERROR - GRAVOUT must be positive"};
inline constexpr core::ErrorText RHOOUT_POSITIVE{"ERROR - RHOOUT must be positive"};
inline constexpr core::ErrorText LENOUT_POSITIVE{"ERROR - LENOUT must be positive"};
inline constexpr core::ErrorText ANGOUT_POSITIVE{"ERROR - ANGOUT must be positive"};
// Output units whose tables cannot be finite, and a number of no single-precision value.
inline constexpr core::ErrorText SCALES_REFUSED{"ERROR - Output scale factors refused: "};
inline constexpr std::string_view SCALE_NOT_HELD =
    "('ERROR - ',a,' is no scale factor: it must be a finite positive number of single precision')";
inline constexpr core::ErrorText CNVFAC_LOGIC{"LOGIC ERROR #3 in CNVFAC"};
inline constexpr core::ErrorText MENU_ILLEGAL_VALUE{"ERROR - illegal value"};
inline constexpr core::ErrorText MENU_WINDOW_TOO_SMALL{"ERROR - illegal value, must be >=5"};
inline constexpr std::string_view ERR_COLOR = "(1x,'ERROR - unrecognized color='/1x,a)";

// Script reading.
inline constexpr std::string_view WILD_CARDS_REFUSED = "('ERROR - Wild cards cannot be used with ',a,' command')";
inline constexpr std::string_view WRN_SCRIPT_READ =
    "(' WARNING : Read error (IOSTAT=',i5,') for script file - treating as End-of-file')";

// The end texts of a run that a script or the start ended: failed, and well.
inline constexpr std::string_view SCRIPT_ABORTING = " ZEVIEW aborting...";
inline constexpr std::string_view SCRIPT_DONE = " ZEVIEW is done...";
inline constexpr std::string_view SCRIPT_CONTINUING = " ZEVIEW continuing...";


// The quantity argument of the script's time-history and statistics commands.
inline constexpr std::string_view ERR_NO_FILE_READ =
    "(/' ERROR - ',a,' cannot be run until an output'/'    file has been read')";
inline constexpr std::string_view ERR_NO_FILE_READ_COLON =
    "(/' ERROR - ',a,' : cannot be run until an output'/'    file has been read')";
inline constexpr std::string_view ERR_NO_GRAPHICS = "(/' ERROR - ',a,' cannot be run as graphics are not available')";
inline constexpr std::string_view ERR_NO_GRAPHICS_COLON = "(/' ERROR - ',a,' : cannot be run as graphics are not available')";
inline constexpr std::string_view ERR_IRF_ARGUMENTS = "(/' ERROR - Insufficient or invalid arguments for ',a,' command ...')";
inline constexpr std::string_view ERR_QUANTITY_NOT_VALID = "(/' ERROR - Quantity ',a,' not valid for this output file')";
inline constexpr std::string_view ERR_CURVE_INDEX_QUANTITY = "(/' ERROR - Invalid curve index for quantity ',a)";
inline constexpr std::string_view ERR_CRANE_NAMES =
    "(/' ERROR - ',a,' requires non-blank crane+cargo input file name'/'         and root for crane+cargo output file names')";
inline constexpr std::string_view ERR_NOT_FOR_IMPULSE = "(/' ERROR - ',a,' not valid for impulsive motion and IRF calculations')";
inline constexpr std::string_view ERR_NO_GEOMETRY_COLON =
    "(/' ERROR - ',a,' : cannot be run as geometry could not be read')";
inline constexpr std::string_view ERR_OPTION_ALL = "(/' ERROR - Option ALL not valid for ',a,' command ...')";
inline constexpr std::string_view ERR_QNT_INSUFFICIENT = "(/' ERROR - Insufficient arguments for ',a,' command ...')";
inline constexpr std::string_view ERR_CUT_QUANTITY = "(/' ERROR - Invalid quantity for ',a,' command ...')";
inline constexpr std::string_view ERR_MISSILE_INSUFFICIENT =
    "(/' ERROR - Insufficient arguments for ',a,' command for missile data...')";
inline constexpr std::string_view ERR_MISSILE_OPTION = "(/' ERROR - Invalid option index for ',a,' command for missile data...')";
inline constexpr std::string_view ERR_POINT_INSUFFICIENT =
    "(/' ERROR - Insufficient arguments for ',a,' command for point motion...')";
inline constexpr std::string_view ERR_IRF_INDEX =
    "(/' ERROR - Insufficient or invalid arguments for ',a,' command;'/"
    "'        IRF calculation requires index of IRF ',a,' as first argument ...')";
inline constexpr std::string_view ERR_CURVE_INDEX = "(/' ERROR - Invalid curve index for ',a,' option ',a)";
inline constexpr std::string_view ERR_OPTION_NOT_VALID = "(/' ERROR - ',a,' option ',a,' not valid for this output file')";
// WRITE_HISTORY and WRITE_STAT.
inline constexpr std::string_view WRN_HISTORY_QUANTITY = "(/' WARNING - Time history file quantity ',a,' not valid for this output file')";
inline constexpr std::string_view WRN_IRF_INDEX = "(/' WARNING - IRF index ',a,' not valid for ',a)";
inline constexpr std::string_view HISTORY_WRITTEN = "(' Time history of ',a,' written to file ',a)";
inline constexpr std::string_view ERR_STAT_OPTION = "(/' ERROR - Invalid statistical option (',a,') for ',a)";
inline constexpr std::string_view ERR_STAT_QUANTITY = "(/' ERROR - Time history statistics quantity ',a,' not valid for this output file')";
inline constexpr std::string_view STAT_DATA_WRITTEN = "(' Statistical data written to file ',a)";
// WRITE_LOAD_DISTRIBUTION.
inline constexpr std::string_view ERR_LOADDIST_QUANTITY = "(/' ERROR - Time history file option ',a,' not valid for this output file')";
inline constexpr std::string_view LOADDIST_WRITTEN = "(' Load distribution data written to file ',a)";

}  // namespace zeview::shell::msg
