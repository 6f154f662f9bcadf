// geomview_keys.hpp: the key actions the geometry view's 2-D and 3-D key tables share.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "geomview_keys.hpp belongs to zeview_plots, which this library does not link"
#endif

namespace zeview::plots::geom_keys {

bool axis_option(int);
bool toggle_color(int);
bool text_size(int key);
bool mark_cg(int);
bool help(int key);
bool points_mode(int);
bool mark_points(int);
bool symbol_size(int key);
bool quit_view(int);
bool reflect(int);
bool title_mode(int);
bool appendages(int);
bool window_dump(int);
bool reverse_background(int);
bool remove_measure(int);

}  // namespace zeview::plots::geom_keys
