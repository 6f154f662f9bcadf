// options_fields.hpp: every field of OPTIONS_DATA by name, ship and component, so that
// tests can compare two option sets or look a field up by the name of a reference table.
#pragma once

#include <string>
#include <vector>

#include "modules/options.hpp"

namespace zeview::modules::test {

// One named option value; exactly one of i, r or t points at it, matching its type.
struct Field {
    std::string name;
    int ship = 0;  // 1-based for per-ship fields, 0 for the others
    int comp = 0;  // PHASEM k, RTHRUST/MOTION_SHIFT 1-3, ADDMASS 10 i + j; else 0
    // These point into the OPTIONS_DATA handed to fields(), so they are valid only while that
    // object lives.
    int* i = nullptr;
    float* r = nullptr;
    std::string* t = nullptr;
};

// Per-ship fields come first, ship by ship from 1 to MAXDYN, and the global fields follow in a
// fixed order. Two lists built from different option sets therefore line up entry by entry.
inline std::vector<Field> fields(OPTIONS_DATA& d) {
    std::vector<Field> f;
    // Each helper stores a pointer in the member of its own type and leaves the others null.
    auto I = [&](const char* n, int& v, int s = 0, int c = 0) { f.push_back({n, s, c, &v}); };
    auto R = [&](const char* n, float& v, int s = 0, int c = 0) { f.push_back({n, s, c, nullptr, &v}); };
    // Text fields are never per ship and have no component, so ship and comp stay 0.
    auto T = [&](const char* n, std::string& v) { f.push_back({n, 0, 0, nullptr, nullptr, &v}); };
    for (int s = 1; s <= config::MAXDYN; ++s) {
        // Ships are numbered from 1 in the entries, while the arrays are indexed from 0.
        const int k = s - 1;
        I("NVHULL", d.NVHULL[k], s);
        R("WSAREA", d.WSAREA[k], s);
        R("DWL", d.DWL[k], s);
        R("DWB", d.DWB[k], s);
        R("DWT", d.DWT[k], s);
        // Component c of 1 to 6 maps to index c - 1, so PHASEM comp 4 is PHASEM[k][3].
        for (int c = 1; c <= 6; ++c) R("PHASEM", d.PHASEM[k][c - 1], s, c);
        R("RUDXFLWRECV", d.RUDXFLWRECV[k], s);
        R("RUDXFLWRECR", d.RUDXFLWRECR[k], s);
        R("HYDR_XG", d.HYDR_XG[k], s);
        R("THEAD", d.THEAD[k], s);
        for (int c = 1; c <= 3; ++c) R("RTHRUST", d.RTHRUST[k][c - 1], s, c);
        I("IRTHRUST", d.IRTHRUST[k], s);
        I("NOPTIONS", d.NOPTIONS[k], s);
    }
    I("BDVRTOPT", d.BDVRTOPT);
    R("DZSPRNG", d.DZSPRNG);
    T("CRANE_FILE", d.CRANE_FILE);
    I("IACCOPT", d.IACCOPT);
    I("ICDMS", d.ICDMS);
    I("ICULPN", d.ICULPN);
    I("ICUTWL", d.ICUTWL);
    I("IDWL", d.IDWL);
    I("IDYNA", d.IDYNA);
    I("IEKZOPT", d.IEKZOPT);
    I("IFSCNTOPT", d.IFSCNTOPT);
    I("IFSDIF", d.IFSDIF);
    R("FSDIFFAC", d.FSDIFFAC);
    I("IFSELLOPT", d.IFSELLOPT);
    I("IGF", d.IGF);
    I("IGMMATCH", d.IGMMATCH);
    I("IPDIF", d.IPDIF);
    I("LAYER", d.LAYER);
    I("MBEG", d.MBEG);
    I("NLFRC", d.NLFRC);
    I("NLFS", d.NLFS);
    I("BEACHOPT", d.BEACHOPT);
    R("BEACHRAD", d.BEACHRAD);
    R("BEACHAMP", d.BEACHAMP);
    I("MASSDISTOPT", d.MASSDISTOPT);
    I("LOADCALCOPT", d.LOADCALCOPT);
    I("LOADEXTFOPT", d.LOADEXTFOPT);
    I("HYPBOPT", d.HYPBOPT);
    T("HYPBGEOM", d.HYPBGEOM);
    R("HYPBCHINE", d.HYPBCHINE);
    I("HYPBCUT", d.HYPBCUT);
    T("FBEAMCUTS", d.FBEAMCUTS);
    I("FINVFSOPT", d.FINVFSOPT);
    I("MTRXSOLVER", d.MTRXSOLVER);
    I("DEBUG_PFFT", d.DEBUG_PFFT);
    I("NNL", d.NNL);
    I("NNW", d.NNW);
    I("NND", d.NND);
    R("XBGRID", d.XBGRID);
    R("YBGRID", d.YBGRID);
    R("ZBGRID", d.ZBGRID);
    R("XBGRIDC", d.XBGRIDC);
    R("YBGRIDC", d.YBGRIDC);
    R("ZBGRIDC", d.ZBGRIDC);
    R("DNEAR", d.DNEAR);
    R("PFFT_TOL", d.PFFT_TOL);
    I("SMOOTHOPT", d.SMOOTHOPT);
    R("SPEC_CUTOFF", d.SPEC_CUTOFF);
    R("SPEC_FREQ1", d.SPEC_FREQ1);
    R("SPEC_FREQ2", d.SPEC_FREQ2);
    I("SPEC_DISTOPT", d.SPEC_DISTOPT);
    I("SPEC_SPREADOPT", d.SPEC_SPREADOPT);
    I("SPEC_PHASEOPTION", d.SPEC_PHASEOPTION);
    T("SPEC_PHASEFILE", d.SPEC_PHASEFILE);
    T("FORCE_HISTORY_FILE", d.FORCE_HISTORY_FILE);
    I("FORCE_HISTORY_OPT", d.FORCE_HISTORY_OPT);
    T("FAUXOUT", d.FAUXOUT);
    I("LFAUXOUT", d.LFAUXOUT);
    I("FOUT_STEP", d.FOUT_STEP);
    I("FOUT_OPT", d.FOUT_OPT);
    T("MOTION_FILE", d.MOTION_FILE);
    // MOTION_SHIFT is global, so its three components keep ship 0.
    for (int c = 1; c <= 3; ++c) R("MOTION_SHIFT", d.MOTION_SHIFT[c - 1], 0, c);
    I("MPIOPT", d.MPIOPT);
    R("ROLL_MAX", d.ROLL_MAX);
    R("ROLL_MIN", d.ROLL_MIN);
    R("PITCH_MAX", d.PITCH_MAX);
    R("PITCH_MIN", d.PITCH_MIN);
    I("ODESOLVER", d.ODESOLVER);
    I("IWLDRIFT", d.IWLDRIFT);
    I("UGEOMNORM", d.UGEOMNORM);
    I("MAXIRFSTI", d.MAXIRFSTI);
    I("STEADYIRF", d.STEADYIRF);
    I("DEBUG1", d.DEBUG1);
    I("DEBUG2", d.DEBUG2);
    I("DEBUG3", d.DEBUG3);
    I("DEBUG4", d.DEBUG4);
    I("DEBUG5", d.DEBUG5);
    I("DEBUG_BEAM", d.DEBUG_BEAM);
    R("EPS_QBEM", d.EPS_QBEM);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) R("ADDMASS", d.ADDMASS[j - 1][i - 1], 0, 10 * i + j);
    R("GM", d.GM);
    I("POUTVELOPT", d.POUTVELOPT);
    T("GZFILE", d.GZFILE);
    return f;
}

// Makes keys such as "PHASEM 1 4". No two entries share one, since the names are distinct and the
// ship and comp numbers differ within a name.
inline std::string field_id(const Field& f) {
    return f.name + " " + std::to_string(f.ship) + " " + std::to_string(f.comp);
}

}  // namespace zeview::modules::test
