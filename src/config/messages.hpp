// messages.hpp: numbered messages of the control-data reader that other readers share, as
// formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "messages.hpp belongs to zeview_config, which this library does not link"
#endif

#include <string_view>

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
}  // namespace zeview::config::msg
