// messages.hpp: the console texts of the analyses.
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "messages.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::analyses::msg {

// A plain text, not a format: it goes out as it stands.
inline constexpr std::string_view HIT_RETURN = "Hit RETURN to continue...";

// Frequency-domain coefficients from impulse responses.
inline constexpr core::ErrorText ERR478_1{"ERR478 - Added mass and damping coefficients can only be computed for a"};
// The continuation texts are blank-indented to line up under "ERR478 - " of the first line, which
// alone is an ErrorText.
inline constexpr std::string_view ERR478_2 = "         ZEMA outfile history starting with step 1 because such a calculation";
inline constexpr std::string_view ERR478_3 = "         for only the end of the output history would not make sense";
// A format, not a text: a blank, a text, a five-place integer and a text. The WRN434_ texts that
// follow are its pieces.
inline constexpr std::string_view WRN434 = "(1x,a,i5,a)";
inline constexpr std::string_view WRN434_1 = "WRN434 - Highest of";
inline constexpr std::string_view WRN434_2 = " frequency components will skipped since";
inline constexpr std::string_view WRN434_3 = "         parameter MAXFRQ is set to";
inline constexpr std::string_view IMPULSE_ABORTED = "Impulse response output aborted...";
// Like ERR478_1, this one is an ErrorText rather than a plain string.
inline constexpr core::ErrorText ZERO_MASS{
    "ERROR - the ship mass is zero: the coefficients, which are divided by it, are not written"};
inline constexpr std::string_view EMPTY_REMOVED = "Nothing was written; empty file removed: ";
// The format's integer has four places and its real is e13.5, one more text and number than
// WRN434's.
inline constexpr std::string_view NO_WAVE_FREQUENCY =
    "(1x,a,i4,a,e13.5)";  // rows of an excitation branch without a wave frequency
inline constexpr std::string_view NO_WAVE_FREQUENCY_TEXT_1 = "NOTE - branch";
inline constexpr std::string_view NO_WAVE_FREQUENCY_TEXT_2 = ": no wave frequency meets encounter frequency";

// Motion RAOs.
inline constexpr core::ErrorText RAO_ILLEGAL_COUNT{"ERROR - illegal number of frequencies - re-enter"};
inline constexpr std::string_view RAO_ABORTED = "RAO calculation aborted...";
// Unlike the other formats here, it has no leading 1x, and it ends in a fixed-point f7.2.
inline constexpr std::string_view WRN492 = "(a,i5,a,f7.2)";
inline constexpr std::string_view RAO_OUTSIDE = "(1x,a,e13.5,a)";
inline constexpr std::string_view RAO_OUTSIDE_1 = "WARNING - encounter frequency";
inline constexpr std::string_view RAO_OUTSIDE_2 = " lies outside the transformed frequencies: no RAO row";
// The first text ends with "wave frequency" and the second starts with a colon, so a value goes
// between them.
inline constexpr std::string_view RAO_SINGULAR_1 = "WARNING - the equations of motion are singular at wave frequency";
inline constexpr std::string_view RAO_SINGULAR_2 = ": no RAO row";

}  // namespace zeview::analyses::msg
