// messages.hpp: numbered messages of the control-data reader that other readers share, as
// formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "messages.hpp belongs to zeview_config, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::config::msg {

// The same counts as the control data set is read, with one leading blank: cut to the table
// or refused when negative. Written by the control-file reader and by the output-file
// reader's copy of its checks.
inline constexpr std::string_view ERR141_LIMITED =
    "(1x,'ERR141 - Too many components specified in the input control file:'/"
    "1x,'         MAXCMP=',i6,'  while NCOMP0=',i6)";
inline constexpr std::string_view ERR132_NEGATIVE =
    "(1x,'ERR132 - Number of load cuts NBCA=',i6,' cannot be negative')";
inline constexpr std::string_view ERR132_LIMITED =
    "(1x,'ERR132 - Number of load cuts NBCA=',i6,' is limited'/"
    "1x,'         by dimensioning parameter MAXBCA=',i6)";
inline constexpr std::string_view ERR133_NEGATIVE =
    "(1x,'ERR133 - Number of body point masses NBMX=',i6,' cannot be negative')";
inline constexpr std::string_view ERR133_LIMITED =
    "(1x,'ERR133 - Number of body point masses NBMX=',i6,' is limited by'/"
    "1x,'         dimensioning parameter MAXBMP= ',i6)";

// The counts only the control-file reader checks.
inline constexpr std::string_view ERR105_NEGATIVE = "(1x,'ERR105 - Seaway specified but NWAVES =',i6)";
inline constexpr std::string_view ERR154_NEGATIVE =
    "(1x,'ERR154 - Number of incident wave scale factor times NWSC =',i6,' cannot be negative')";
inline constexpr std::string_view ERR326_WAVEDIM1_NEGATIVE =
    "(1x,'ERR326 - Dimension of alternative linear wave WAVEDIM1=',i6,' cannot be negative')";
inline constexpr std::string_view ERR326_WAVEDIM2_NEGATIVE =
    "(1x,'ERR326 - Dimension of alternative linear wave WAVEDIM2=',i6,' cannot be negative')";
inline constexpr std::string_view ERR326_NMODE_NEGATIVE =
    "(1x,'ERR326 - Number of modes in 2nd order Stokes wave WAVE_NMODE=',i6,' cannot be negative')";
inline constexpr std::string_view ERR175_NEGATIVE =
    "(1x,'ERR175 - Number of wing-like appendages NFIN=',i6,' cannot be negative')";
inline constexpr std::string_view ERR175_LIMITED =
    "(1x,'ERR175 - Number of wing-like appendages NFIN=',i6,' is limited'/"
    "1x,'         by dimensioning parameter MXFIN=',i6)";
inline constexpr std::string_view ERR176_NEGATIVE =  // the text's spelling is the message's own
    "(1x,'ERR176 - Number of plate-like appendages NBK=',i6,' connot be negative')";
inline constexpr std::string_view ERR176_LIMITED =
    "(1x,'ERR176 - Number of plate-like appendages NBK=',i6,' is limited'/"
    "1x,'         by dimensioning parameter MXBK=',i6)";

// The echo of the data sets written back: a comment line in the echo where an array went
// past its dimension, and the warning on the console after the echo.
inline constexpr std::string_view WRN359_MXSPEC = "!WRN359 - Dimensioning parameter MXSPEC exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_MAXCMP = "!WRN359 - Dimensioning parameter MAXCMP exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_MAXBCA = "!WRN359 - Dimensioning parameter MAXBCA exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_MAXBMP = "!WRN359 - Dimensioning parameter MAXBMP exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_MXFIN = "!WRN359 - Dimensioning parameter MXFIN exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_MXBK = "!WRN359 - Dimensioning parameter MXBK exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_INACCURATE =
    "('WRN359 - Data echo will be inaccurate as one or more dimensioning parameters'/"
    "'          are exceeded by the current data')";

// The wave arrays of the control data set could not be allocated (no leading blank).
inline constexpr std::string_view ERR325_INCIDENT =
    "('ERR325 - Memory allocation failed for incident wave'/"
    "'         with ',i5,' wave scaling specifications')";
inline constexpr std::string_view ERR325_INCIDENT_OLD =
    "('ERR325 - Memory allocation failed for incident wave'/"
    "'         and  ',i5,' wave scaling specifications')";
inline constexpr std::string_view ERR325_STOKES2 =
    "('ERR325 - Memory allocation failed for irregular 2nd order Stokes wave'/"
    "'         with ',i5,' modes (',i5,' coefficients)'/"
    "'         and  ',i5,' wave scaling specifications')";
inline constexpr std::string_view ERR325_ALTERNATIVE =
    "('ERR325 - Memory allocation failed for alternative linear wave'/"
    "'         with ',i5,' x',i5,' modes'/"
    "'         and  ',i5,' wave scaling specifications')";
inline constexpr std::string_view ERR325_REGULAR_STOKES =
    "('ERR325 - Memory allocation failed for regular Stokes wave'/"
    "'         with ',i5,' wave scaling specifications')";
inline constexpr std::string_view ERR325_LINEAR =
    "('ERR325 - Memory allocation failed for linear incident wave'/"
    "'         with ',i5,' components'/"
    "'         and  ',i5,' wave scaling specifications')";
// The control-file reader's own version checks and notes.
inline constexpr std::string_view ERR230 =
    "(/'ERR230 - ZEMA version',i4,' is no longer supported'/"
    "'         Files from version 290 to',i4,' are supported')";
inline constexpr std::string_view WRN231 =
    "(/'WRN231 - File is from a newer version (',i3,') than this program (',i3,')'/"
    "'         File read or processing may fail')";
inline constexpr std::string_view WRN260 =
    "(1x,'WRN260 - Initial transformation rotation origin (GORIG) modified to'/"
    "1x,'         accomodate different definition in ZEMA version 3.1.0')";
inline constexpr std::string_view ERR_CONTROL_RECORD_LIST =
    "(1x,'ERR??? - Control record !',i2.2,' would need',i12,' values and cannot be read')";

// The autopilot reader: a list too long to read, and counts beyond their tables (the text
// of the count, its value, the name of the limit and the limit).
inline constexpr std::string_view ERR_APLT_GROUP_LIST =
    "(1x,'ERR??? - Autopilot group ',i1,' would need',i12,' values and cannot be read')";
inline constexpr std::string_view ERR_APLT_LIMITED =
    "(1x,a,i6,' is limited'/1x,'         by dimensioning parameter ',a,i6)";
inline constexpr core::ErrorText APLT_PROPELLERS{"ERR??? - Number of propellers n_prop="};
inline constexpr core::ErrorText APLT_WATERJETS{"ERR??? - Number of waterjets n_wjet="};
inline constexpr core::ErrorText APLT_MOORINGS{"ERR??? - Number of mooring cables NMOOR="};
inline constexpr std::string_view ERR182_WAYPOINTS =
    "('ERR182 - Number of specified waypoints NTARGET =',i6,' is invalid :'/"
    "'         0 < NTARGET <= ',i6,' (MXSPEC)')";
inline constexpr std::string_view ERR182_DEFLECTIONS =
    "('ERR182 - Number of specified rudder deflections NRDC =',i6,' is invalid :'/"
    "'         0 < NRDC <= ',i6,' (MXSPEC)')";

// Reading back over a record.
inline constexpr std::string_view ERR_BACKSPACEN_SHORT =
    "('ERR??? - BACKSPACEN found fewer than',i8,' numbers before the read position')";
inline constexpr core::ErrorText BACKSPACEN_LOGIC{"LOGIC ERROR in BACKSPACEN"};  // a STOPRUN text

// A record that cannot be read back stops the run.
inline constexpr std::string_view READ_ABORT = "Read Error - Execution Aborting";  // a STOPRUN text

}  // namespace zeview::config::msg
