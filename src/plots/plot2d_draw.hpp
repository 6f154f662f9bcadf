// plot2d_draw.hpp: what the frame of the 2-D plot shares with the drawing of each
// statistics plot: the legend positions and the pen rule. Not for use outside src/plots.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "plot2d_draw.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <string>
#include <vector>

#include "plotstate/plots.hpp"

namespace zeview::plots::detail {

// Positions of the legend and statistics texts, in graph units.
struct Legend {
    float x_text = 0.0F, x_mark = 0.0F, x_right = 0.0F, y_text = 0.0F, dy = 0.0F;
};

// A pen colour is set only when the plot is drawn in colour.
void pen(int index);
// AXIS (min, max, step) widened to a nice scale for an axis LENGTH long; an end a whole
// step would take past single precision's largest number stays at the value.
void nice(std::array<float, 3>& axis, float length);
// The refusal of the first value of CURVES of quantity Q's plot data that single precision
// does not hold, named as large as it is, with its curve and step; empty when it holds them
// all. The plot data are made again, in units of their powers of two.
std::string unheld_curves(int q, const std::vector<int>& curves);
// The line of a refusal of a plot on the console, the failure noted; why follows it
// (msg::NOT_HELD_WHY).
void refuse_plot(const std::string& line);

// The statistics overlay of a time history or a load distribution: the points left after
// the skips, or 0 after its console line (the overlay is then switched off); the time
// average of CURVE over them; the Y of its first text line by stats_location.
int overlay_points(PlotState& ps);
float overlay_mean(const PlotState& ps, int curve, int n);
float overlay_text_y(const PlotState& ps);

// The histogram's bars and curve label, then (after the frame's other overlays) its
// fitted distribution with its texts.
void draw_histogram(const PlotState& ps, Legend& lg);
void draw_histogram_fit(const PlotState& ps, const Legend& lg);
// The autocovariance or autocorrelation of the current record with its envelopes.
void draw_autocov(const PlotState& ps, Legend& lg);
// The load at every X cut at the step shown, with the statistic curves over the cuts.
void draw_loaddist(PlotState& ps, Legend& lg);
// The heading of the ensemble-averaged autocorrelation, then its curve, envelope,
// dependence time and cutoff values.
void ensm_autocorr_heading(const PlotState& ps);
void draw_ensm_autocorr(const PlotState& ps, const Legend& lg);
// Every record's estimate with its confidence interval, the ensemble's, legend and headings.
void draw_confint(const PlotState& ps);

}  // namespace zeview::plots::detail
