// key_table.hpp: the keys of a plot window as a table, one row per key or group of keys
// that do one thing. The row holds what the key does, what follows it and its lines of the
// help text, so that the help is written from the same rows the keys are looked up in.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "key_table.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace zeview::plots {

template <class Action> struct KeyRow {
    bool alt = false;                    // with the Alt key held
    std::vector<int> keys;               // the key codes the row answers (none: help lines only)
    Action act = nullptr;                // what the key does
    unsigned after = 0;                  // what follows when it acts (a redraw, menus refreshed ...)
    std::vector<std::string_view> help;  // its lines of the help text, in the help's order
    bool run_mode = false;               // a run-mode key, listed only where the plot has run mode
};

// The row that answers KEY, or null.
template <class Row> const Row* FindKeyRow(std::span<const Row> rows, bool alt, int key) {
    for (const Row& r : rows) {
        if (r.alt == alt && std::ranges::find(r.keys, key) != r.keys.end()) return &r;
    }
    return nullptr;
}

// The help lines of the rows in table order; run-mode rows only when RUN_MODE.
template <class Row> std::vector<std::string_view> KeyHelpLines(std::span<const Row> rows, bool run_mode) {
    std::vector<std::string_view> lines;
    for (const Row& r : rows) {
        if (r.run_mode && !run_mode) continue;
        lines.insert(lines.end(), r.help.begin(), r.help.end());
    }
    return lines;
}

struct PlotState;

// The keys of the 2-D plot in the order of its help text. An action returns what follows
// it: 0 when it did nothing, else its row's flags or its own.
using Plot2dKeyAction = unsigned (*)(PlotState& ps, int key, bool shift);
std::span<const KeyRow<Plot2dKeyAction>> Plot2dKeyRows();

// The keys of the motion animation in the order of its help text. An action answers whether
// it acted, and its row's REDRAW flag (1) whether that asks for a redraw; CTRL is Ctrl held.
using AnimKeyAction = bool (*)(int key, bool ctrl);
using AnimKeyRow = KeyRow<AnimKeyAction>;
std::span<const AnimKeyRow> AnimKeyRows();

// The keys of the 2-D geometry view. Its help (GeomHelp) serves the 3-D view as well and is
// checked against this table by a test. An action answers false when the view stays as it was.
using GeomKeyAction = bool (*)(int key);
using GeomKeyRow = KeyRow<GeomKeyAction>;
std::span<const GeomKeyRow> GeomKeyRows2D();
std::span<const GeomKeyRow> GeomKeyRows3D();  // the 3-D view's, with the same help

}  // namespace zeview::plots
