// messages.hpp: every message of the module block parser, as format strings.
// Each console line has one blank column in front; continuation lines nine more.
#pragma once

#include <string_view>

namespace zeview::modules::msg {

inline constexpr std::string_view ERR200 =
    "ERR200 - Error opening text scratch file for parsing input modules";
inline constexpr std::string_view ERR200_MODE1[] = {
    "         Input modules will not be included in",
    "         subsequent control file output"};
inline constexpr std::string_view ERR200_MODE2[] = {
    "         Post-processing tasks related to data from input modules",
    "         may not work correctly"};

inline constexpr std::string_view READING = " Reading input module ";

inline constexpr std::string_view WRN225_BLANK = "WRN225 - Blank module name";
inline constexpr std::string_view BLANK_MODE1 = "Blank module name";
inline constexpr std::string_view ERR225 = "ERR225 - Unrecognized input module ";
inline constexpr std::string_view WRN225 = "WRN225 - Unrecognized input module ";
inline constexpr std::string_view FLAPLIFT = "ERROR - FLAPLIFT temporarily disabled.";
// A module of the simulator that this program does not read yet.
inline constexpr std::string_view NOT_BUILT_1 = "WRN??? - Input module ";
inline constexpr std::string_view NOT_BUILT_2 = " is not supported by ZEVIEW; its block is skipped";

inline constexpr std::string_view ERR226 = "ERR226 - Dimension error while parsing input module ";
inline constexpr std::string_view ERR227 = "ERR227 - Fatal data error while parsing input module ";
inline constexpr std::string_view INCOMPLETE_MODE1 =
    "         Data for this module may be incomplete or incorrect";
inline constexpr std::string_view ERR213_1 = "ERR213 - Input module ";
inline constexpr std::string_view ERR213_2 = " specified more than once";
inline constexpr std::string_view ERR213_MODE1 =
    "         Data for this module will be set to *last* specified module";
inline constexpr std::string_view PARSE_ERROR = "ERROR parsing module ";
inline constexpr std::string_view ERR201_1 = "ERR201 - Error reading data set";
inline constexpr std::string_view ERR202_1 = "ERR202 - End-of-file reading data set";
inline constexpr std::string_view ERR20X_2 = " of input module ";

inline constexpr std::string_view SUMMARY = "WARNING: One or more input modules could not be properly read;";
inline constexpr std::string_view SUMMARY_MODE1[] = {
    "         Input for any unrecognized or misread modules will not be ",
    "         correct in subsequent control file output"};
inline constexpr std::string_view SUMMARY_MODE2[] = {
    "         Post-processing tasks related to data from unrecognized or misread",
    "         modules may not work correctly"};

inline constexpr std::string_view RFLCT_ALLOC = "ERR??? - ERROR allocating memory in RFLCTMODULES()";

}  // namespace zeview::modules::msg
