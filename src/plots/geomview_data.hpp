// geomview_data.hpp: the geometry of the loaded run as the geometry views read it (1-based
// surfaces, stations, waterlines, elements and corners; counts clamped to the tables).
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "geomview_data.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <vector>

#include "config/config.hpp"
#include "plotstate/plots.hpp"

namespace zeview::plots::geomdata {

int ncomp();
bool has_mesh();
int nelem();
int nsta(int c);
int nwl(int c);
std::array<float, 3> point(int c, int i, int j);   // station i, waterline j, non-dimensional
std::array<float, 3> node(int e, int k);           // corner k of element e
int kctype(int c);
float lenout();
std::array<float, 3> ship_cg(int s);
int nbcy();
int nship();
int iship();
const config::ShipControl& ship(int s);
bool mesh_shown(const GeomViewState& g);
bool surface_shown(const GeomViewState& g, int c);

// One set of weight or load points shown by the point display, relative to the CG of ship 1.
struct PointSet {
    std::vector<std::array<float, 3>> points;
    int marker = 21;
    const char* legend = "";
    int legend_row = 1;  // twentieths of the height below the top
    bool ycut_weights = false;
};
std::vector<PointSet> shown_point_sets(int mode);

}  // namespace zeview::plots::geomdata
