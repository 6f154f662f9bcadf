// ycutloads.hpp: the YCUTLOADS input module, sectional loads at cut planes Y = constant.
//
// Block: record 1 IVMY, IHMY, ITMY, NBCY; record 2 the NBCY points XMCY (x, y, z each),
// kept in LOADPTS_DATA. The points are scaled and moved to ship axes by the control
// data's own NDIMINP and TRNINP, not through the module dispatchers.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "ycutloads.hpp belongs to zeview_modules, which this library does not link"
#endif

#include "modules/loadpts.hpp"
#include "modules/modules.hpp"

namespace zeview::modules {

struct YCUTLOADS_DATA {
    int count = 0;   // $YCUTLOADS: blocks read since init
    int IVMY = -1;   // vertical load of the Y-cuts: 1 computed, 0 not
    int IHMY = -1;   // horizontal load
    int ITMY = -1;   // torsion
    int NBCY = 0;    // Y-cut load calculation points
    int IYLOADS = 0; // derived by the configuration (DERINP): 1 when a Y-cut load is computed
};
YCUTLOADS_DATA& ycutloads_data();

void INITYCUTLOADS();
void READYCUTLOADS(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOYCUTLOADS(int status, int echounit, int ship, int instance);
void CHKYCUTLOADS(int msgunit, int& nerr);
// Nothing to do: the points are handled by the control data's operations.
void NDIMYCUTLOADS(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNYCUTLOADS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

}  // namespace zeview::modules
