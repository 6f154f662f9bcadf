// dims.hpp: the simulator's dimensioning limits and the program version of the input layer.
//
// The limits are fixed sizes of the configuration data; every count read from an input
// file is checked against them with its own numbered message before it indexes anything.
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "dims.hpp belongs to zeview_config, which this library does not link"
#endif

namespace zeview::config {

// --- dimensioning limits, in the order of the `-dims` table ----------------------------
inline constexpr int MAXDYN = 3;       // dynamic systems (ships)
inline constexpr int MAXCMP = 100;     // components in geometry (input or generated)
inline constexpr int MAXSTA = 121;     // stations of any component
inline constexpr int MAXWL = 121;      // waterlines of any component
inline constexpr int MAXFEG = 5000;    // nodes or elements of unstructured input geometry
inline constexpr int MAXBP = 5000;     // body panels for hydrodynamics
inline constexpr int MAXBP0 = 9000;    // body panels for hydrostatics
inline constexpr int MAXFP = 9500;     // free-surface panels
inline constexpr int MAXMP = 320;      // matching-surface panels
inline constexpr int MAXTP = 10000;    // total panels for hydrodynamics
inline constexpr int MXFIN = 100;      // fin-like appendages (rudders, fins)
inline constexpr int MXBK = 5;         // plate-like appendages (bilge keels)
inline constexpr int MXVSTA = 20;      // station cuts for empirical roll damping
inline constexpr int MXEFOR = 100;     // external (non-pressure) forces
inline constexpr int MXPOTH = 3;       // non-hydro pressure surfaces (green water ...)
inline constexpr int MAXBCA = 25;      // load calculation points (load cuts)
inline constexpr int MAXBMP = 350;     // mass distribution input points (weight stations)
inline constexpr int MAXGWL = 23;      // longitudinal points of a green-water deck
inline constexpr int MAXGWB = 11;      // beamwise points of a green-water deck

// --- limits not printed by -dims -----------------------------------------------------------
inline constexpr int MXSPEC = 50;      // tabulated autopilot data, wave-scaling echo
inline constexpr int MXPROP = 4;       // propellers of the autopilot data set
inline constexpr int MXWJET = 4;       // waterjets of the autopilot data set
inline constexpr int MXMOOR = 5;       // mooring cables of the autopilot data set
inline constexpr int MAXNE = 60;       // weight stations an elastic beam calculation accepts

// --- versions, as one integer of the version's digits (417 is 4.1.7) ----------------------
inline constexpr int PROGRAM_VERSION = 417;
inline constexpr int OLDEST_FILE_VERSION = 290;  // control data sets older than this are refused
inline constexpr const char* VERSION_TEXT = "VERSION 4.1.7 / April 28, 2022";

}  // namespace zeview::config
