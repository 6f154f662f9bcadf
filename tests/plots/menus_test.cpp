// The in-window menus on the recording back end: the element lists of "Plot Options" for
// several plot states (golden lists written from the menu's layout tables), the input of
// "Plot Options", "Time Step" and "Curve Selection" (trims and their messages, time search,
// records and the ensemble), the sub-menus and their "Cancel", and topMenuInput's reports.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "outfile/reader_fixture.hpp"
#include "plots/menus.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"
#include "stats/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;
namespace g = graphics;
using Lines = std::vector<std::string>;

std::string text_of(const g::CodeArray& c) { return g::menu_detail::codes_string(c); }

std::string real_text(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// The elements of the menu `id` one a line: texts, separators (with their thickness), check
// boxes, lists (mode, selected entry, entries) and button rows. In a row a label is "text", a
// button <text>, a file button <file:text>, a check item [x] or [ ], an integer field {n}, a
// real field {r}, step arrows ^v; gaps and tabs are left out; a greyed item ends with #value.
Lines elements(int id) {
    Lines out;
    const g::GksMenuRecords& m = g::menu_records();
    for (int s = 1; s <= g::kMenuSlots; ++s) {
        const g::MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
        if (sl.id != id) continue;
        for (int e = 1; e <= sl.nelem; ++e) {
            const auto ue = static_cast<std::size_t>(e);
            const auto k = static_cast<std::size_t>(sl.eindex[ue]);
            switch (sl.etype[ue]) {
            case g::ME_TEXT: out.push_back("text \"" + text_of(sl.text[k]) + "\""); break;
            case g::ME_SEPARATOR: out.push_back("separator " + std::to_string(sl.sepspace[k])); break;
            case g::ME_CHECK:
                out.push_back(std::string("checkbox ") + (sl.check[k].state ? "[x]" : "[ ]") + " \"" + text_of(sl.check[k].label) + "\"");
                break;
            case g::ME_LIST: {
                const g::MenuList& l = sl.list[k];
                std::string t = "list " + std::to_string(l.mode) + " sel " + std::to_string(l.isel) + ":";
                for (int i = 1; i <= l.nitem; ++i) {
                    t += " \"" + std::string(core::significant(text_of(l.item_text[static_cast<std::size_t>(i)]))) + "\"";
                    if (l.item_mark[static_cast<std::size_t>(i)] != 0) t += "*";
                }
                out.push_back(t);
                break;
            }
            case g::ME_ROW: {
                const g::MenuRow& r = sl.row[k];
                std::string t = "row:";
                for (int i = 1; i <= r.nitem; ++i) {
                    const auto ui = static_cast<std::size_t>(i);
                    std::string item;
                    switch (r.itype[ui]) {
                    case 0: item = "\"" + text_of(r.label[ui]) + "\""; break;
                    case 1: item = "<" + text_of(r.label[ui]) + ">"; break;
                    case 2: item = r.ivalue[ui] ? "[x]" : "[ ]"; break;
                    case 3: item = "{" + std::to_string(r.ivalue[ui]) + "}"; break;
                    case 4: item = "{" + real_text(r.rvalue[ui]) + "}"; break;
                    case 7: item = "<file:" + text_of(r.label[ui]) + ">"; break;
                    case 8: item = "^v"; break;
                    default: continue;
                    }
                    if (r.iinactive[ui] != 0) item += "#" + std::to_string(r.iinactive[ui]);
                    t += " " + item;
                }
                out.push_back(t);
                break;
            }
            case g::ME_RUNBAR:
                out.push_back("runbar " + std::to_string(sl.runbar.step1) + ".." + std::to_string(sl.runbar.step2) + " at " +
                              std::to_string(sl.runbar.stepcur));
                break;
            default: break;
            }
        }
    }
    return out;
}

std::string joined(const Lines& l) {
    std::string t;
    for (const std::string& s : l) t += s + "\n";
    return t;
}

// Realisation k of one case with two wave components, 40 steps of 0.5 s.
OutSpec realisation(int k) {
    OutSpec s;
    s.nstep = 40;
    s.dth = 0.5F;
    const float p = 0.7F * static_cast<float>(k);
    s.waves = {{0.6F, 0.3F + p, 1.5F, 180.0F}, {0.8F, 1.1F + 2.0F * p, 0.7F, 170.0F}};
    return s;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
        saved_ = g::use_backend(&rec_);
        g::reset_graphics_state();
        g::GOPWK(1, 1, 1);
        g::rebuild_colour_table();
        g::window_state().window_id = rec_.create_window("plot", 100, 100, 500, 400);
        rec_.geometry.resize(2);
        rec_.geometry[1] = {100, 100, 500, 400};
        plots::ShellHandlers h;
        h.select_quantity = shell::SelectQuantity;
        h.script_pending = [] { return shell::shell_flags().script_pending; };
        h.plot_started = [] { shell::shell_flags().plot_suboption = 1; };
        plots::InstallGraphicsHandlers(std::move(h));
    }
    void TearDown() override {
        g::install_callouts({});
        plots::InstallGraphicsHandlers({});
        g::use_backend(saved_);
        g::reset_graphics_state();
        fs::current_path(old_);
        fresh_state();
    }
    void load(const OutSpec& s, const std::string& name = "run.out", int ensemble_mode = 3) {
        write_output_file(name, s);
        core::UnitCapture cap(6);
        int status = -1;
        shell::LoadOutputFile(name, 0, 0.0F, -1, ensemble_mode, status);
        ASSERT_EQ(status, 0) << cap.text();
    }
    // The 2-D plot of kind `kind` of quantity q, component icomp (0 all), every curve on.
    void plot(bool plots::PlotState::*kind, int q, int icomp) {
        plots::PlotState& ps = plots::plot_state();
        plots::ClearPlotType();
        ps.*kind = true;
        ps.iqnt = q;
        ps.ncomp = stats::QuantityComponents(q);
        ps.icomp = icomp;
        ps.curve_on.assign(static_cast<std::size_t>(ps.ncomp), true);
        ps.change_module = 1;
        ps.x_fit = {0.0F, 2.5F, 20.0F};
        ps.y_fit = {-4.0F, 2.0F, 4.0F};
        ps.skip_begin = 0;
        ps.skip_end = 0;
    }
    Lines options() {
        plots::InvokeOptionsMenu(1);
        return elements(plots::menu_ids().m_omenu);
    }
    // One input into a menu as the menu layer reports it; the console text.
    std::string input(int id, int element, int item, int value = 0, float real = 0.0F) {
        core::UnitCapture cap(6);
        const int v[1] = {value};
        plots::topMenuInput(id, element, item, v, real);
        return cap.text();
    }
    std::string input_list(int id, int element, int item, const std::vector<int>& states) {
        core::UnitCapture cap(6);
        plots::topMenuInput(id, element, item, states, 0.0F);
        return cap.text();
    }

    TempDir dir_;
    fs::path old_;
    g::RecordingBackend rec_;
    g::Backend* saved_ = nullptr;
};

const std::string kFoot =
    "separator 1\n"
    "row: <Write Image File> <Swap B/W> \" Menu Font:\" <-> <+>\n"
    "separator 2\n";

TEST_F(Menus, TimeHistoryOfSeveralCurves) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    const std::string want =
        "row: <Time History>#1 <Animation> <Trajectory> <Geometry>\n"
        "row: <Histogram> <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>\n"
        "row: <Selection Menu> <Text Menu>\n"
        "separator 1\n"
        "row: \"Axes\" \"Minimum\" \"Increment\" \"Maximum\"\n"
        "row: \"Horz\" {0} {2.5} {20}\n"
        "row: \"Vert\" {-4} {2} {4}\n"
        "row: <Fit> <Fit X> <Fit Y>\n"
        "checkbox [ ] \"Keep axis limits when changing quantity\"\n"
        "row: \"Axis Lengths: X=\" {9} \" Y=\" {5} [x] \"Vert 0 line\" [x] \"Horz 0 line\" [ ] \"Grid\"\n"
        "separator 1\n"
        "row: [x] \"Line\" [ ] \"Line+Pts\" [ ] \"Points; Point Freq\" {10}\n"
        "row: \"Line Thickness=\" {0} [x] \"Color\"\n"
        "row: \"Text:\" [x] \"Quantity\" [x] \"File\" [x] \"Axis Labels\" [ ] \"Mode, etc.\"\n"
        "row: [ ] \"Number curves\"\n"
        "row: \"Size: Titles\" {0.24} \" Legend\" {0.16} \" Points\" {2}\n"
        "separator 1\n"
        // Six curves and none selected: the statistics are greyed.
        "row: \"Statistics:\"#1 [x]#1 \"None\"#1 [ ]#1 \"1/3rd peaks\"#1 [ ]#1 \"1/10th peaks\"#1\n"
        "row: [ ]#1 \"StDev/Var/SSA\"#1 [ ]#1 \"Avg/Min/Max\"#1 \" (single curve plot)\"\n"
        "row: \"Location\" [x]#1 \"Bottom\"#1 [ ]#1 \"Below\"#1 [ ]#1 \"Above\"#1\n"
        "row: \"Point skip; beg\" {0} \" end\" {0} \"(statistics only)\"\n"
        "separator 1\n"
        "row: \"Point trim; beg\" {0} \" end\" {0} \"(all output)\"\n"
        "separator 1\n"
        "row: \"Measure mode:\" [ ] \"Closest point\"\n"
        "row: <file:Write Data to File> [ ] \"Unformatted\"\n" +
        kFoot;
    EXPECT_EQ(joined(options()), want);
    EXPECT_TRUE(plots::plot_state().options_menu_open);
}

TEST_F(Menus, OneCurveMakesTheStatisticsActive) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    const Lines l = options();
    const std::string all = joined(l);
    EXPECT_NE(all.find("row: \"Statistics:\" [x] \"None\" [ ] \"1/3rd peaks\" [ ] \"1/10th peaks\"\n"
                       "row: [ ] \"StDev/Var/SSA\" [ ] \"Avg/Min/Max\"\n"
                       "row: \"Location\" [x] \"Bottom\" [ ] \"Below\" [ ] \"Above\"\n"),
              std::string::npos)
        << all;
}

TEST_F(Menus, ImpulsiveFileHasNoMotionButtons) {
    OutSpec s;
    s.motype = 1;
    s.nstep = 10;
    load(s);
    plot(&plots::PlotState::plot_history, 1, 0);
    const Lines l = options();
    ASSERT_GE(l.size(), 3U);
    EXPECT_EQ(l[0], "row: <Time History>#1 <Geometry>");
    EXPECT_EQ(l[1], "row: <Selection Menu> <Text Menu>");
    EXPECT_EQ(l[2], "separator 1");
}

TEST_F(Menus, TheCurrentKindIsGreyedInEveryModule) {
    load(realisation(0));
    // "Load Dist" with IHM alone, no X cuts.
    config::control_data().IHM = 1;
    struct Case {
        const char* what;
        int module;
        bool plots::PlotState::*kind;
        const char* head1;
        const char* head2;
        const char* head3;
    };
    const Case cases[] = {
        {"histogram", 1, &plots::PlotState::plot_histogram, "row: <Time History> <Animation> <Trajectory> <Load Dist> <Geometry>",
         "row: <Histogram>#1 <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>", "row: <Selection Menu> <Text Menu>"},
        {"load distribution", 1, &plots::PlotState::plot_loaddist,
         "row: <Time History> <Animation> <Trajectory> <Load Dist>#1 <Geometry>",
         "row: <Histogram> <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>",
         "row: <Selection Menu> <Time Step Menu> <Text Menu>"},
        // A trajectory of the one record read has no "Selection Menu".
        {"trajectory", 1, &plots::PlotState::plot_trajectory,
         "row: <Time History> <Animation> <Trajectory>#1 <Load Dist> <Geometry>",
         "row: <Histogram> <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>", "row: <Text Menu>"},
        {"animation", 2, &plots::PlotState::plot_history, "row: <Time History> <Animation>#1 <Trajectory> <Load Dist> <Geometry>",
         "row: <Histogram> <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>", "row: <Time Step Menu> <Text Menu>"},
        {"geometry", 3, &plots::PlotState::plot_history, "row: <Time History> <Animation> <Trajectory> <Load Dist> <Geometry>#1",
         "row: <Histogram> <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>", "row: <Text Menu>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plot(c.kind, 1, 0);
        plots::plot_state().change_module = c.module;
        const Lines l = options();
        ASSERT_GE(l.size(), 3U);
        EXPECT_EQ(l[0], c.head1);
        EXPECT_EQ(l[1], c.head2);
        EXPECT_EQ(l[2], c.head3);
    }
}

TEST_F(Menus, ContinueScriptWhileAScriptWaits) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    shell::shell_flags().script_pending = true;
    EXPECT_EQ(options()[2], "row: <Selection Menu> <Continue Script>");
    shell::shell_flags().script_pending = false;
    EXPECT_EQ(options()[2], "row: <Selection Menu> <Text Menu>");
}

TEST_F(Menus, HistogramSection) {
    load(realisation(0));
    plot(&plots::PlotState::plot_histogram, 1, 3);
    const std::string all = joined(options());
    const std::string want =
        "row: <Fit> <Fit X> <Fit Y>\n"
        "row: \"Axis Lengths: X=\" {8} \" Y=\" {7} [x] \"Vert 0 line\" [x] \"Horz 0 line\" [ ] \"Grid\"\n"
        "separator 1\n"
        "row: \"Vertical scale:\" [x] \"N/Ntot\" [ ] \"N\"\n"
        "row: [ ] \"Outline\" [ ] \"Fill\" [x] \"Fill+Outline\"\n"
        "row: \"Line Thickness=\" {0} [x] \"Color\"\n"
        "row: \"Text:\" [x] \"Quantity\" [x] \"File\" [x] \"Axis Labels\" [ ] \"Mode, etc.\"\n"
        "row: \"Size: Titles\" {0.24} \" Legend\" {0.16} \" Points\" {2}\n"
        "separator 1\n"
        "row: \"Data to use:\" [x] \"Signed values\" [ ] \"Absolute values\" [ ] \"Positive values\"\n"
        "row: \"Sampling rate:\" {1} \"(in time steps)\"\n"
        "separator 1\n"
        "row: \"Theoretical distribution overlay:\" [x] \"None\" [ ] \"Uniform\" [ ] \"Normal\"\n"
        "row: [ ] \"Gramm-Charlier\" [ ] \"Rayleigh\" [ ] \"Exponential\"\n"
        "row: \"Point skip; beg\" {0} \" end\" {0} \"(statistics only)\"\n"
        "separator 1\n"
        "row: \"Point trim; beg\" {0} \" end\" {0}\n"
        "separator 1\n"
        "row: \"Measure mode:\" [ ]#1 \"Closest point\"#1\n"
        "row: <file:Write Data to File>\n";
    EXPECT_NE(all.find(want), std::string::npos) << all;
}

TEST_F(Menus, GeometryTwoDimensionalRows) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 3;
    config::control_data().SYMINP = 0;
    outfile::output_header().NBMXT = 0;
    plots::geom_view_state().geom_axis_limits = {{{-50.0F, 10.0F, 50.0F}, {-8.0F, 2.0F, 8.0F}, {-6.0F, 2.0F, 4.0F}}};
    const std::string want =
        "row: <Time History> <Animation> <Trajectory> <Geometry>#1\n"
        "row: <Histogram> <AutoCovariance> <AutoCorrelation> <Conf.Intrvl>\n"
        "row: <Text Menu>\n"
        "separator 1\n"
        "row: \"Plot type:\" [ ] \"X-Y\" [ ] \"X-Z\" [x] \"Y-Z\" [ ] \"3-D\"\n"
        "separator 1\n"
        "row: \"Axes\" \"Minimum\" \"Increment\" \"Maximum\"\n"
        "row: \"Y:\" {-8} {2} {8}\n"
        "row: \"Z:\" {-6} {2} {4}\n"
        "row: <Fit plotted>\n"
        "checkbox [x] \"Adjust 2-D axis limits to achieve min/max aspect ratio\"\n"
        "row: \"Axes:\" [ ] \"Y=0 line\" [ ] \"Z=0 line\" [ ] \"Grid\"\n"
        "separator 1\n"
        "row: [ ] \"Thick\" [ ] \"Thicker\" [ ] \" Mark pts\" [ ] \"Mark only; size=\" {2}\n"
        "row: [ ]#3 \"Solid\"#3 [x]#3 \"Shade  Outline\"#3 [x]#3 \"fg\"#3 [ ]#3 \"bg\"#3\n"
        "row: [ ] \"Normals\" [ ]#3 \"Backface\"#3\n"
        "row: \"Draw only\" [ ] \"Stations\" [ ] \"Waterlines\" [ ]#3 \"Mirror in Y=0\"#3\n"
        "row: \"Color geometry by\" [x] \"Component\" [ ] \"KCTYPE\" [ ] \"same\"\n"
        "row: \"Axis Text=\" {0.2} [x] \"Title\" [x] \"File\" [ ] \"Mode\"\n"
        "separator 1\n"
        "row: [ ] \"Appendages\" [ ] \"Number\" [ ] \"Label s/c\" [ ]#3 \"Solid\"#3 [ ] \"CG\"\n"
        "row: [ ]#3 \"Weight pts;\"#3 [ ]#3 \"X cut load pts\"#3 [ ]#3 \"Y cut load pts\"#3 [x]#3 \"Number\"#3\n" +
        kFoot;
    EXPECT_EQ(joined(options()), want);
}

TEST_F(Menus, GeometryThreeDimensionalRows) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 3;
    config::control_data().SYMINP = 1;
    plots::GeomViewState& gv = plots::geom_view_state();
    gv.geom_view_3d = true;
    gv.geom_solid = true;
    gv.geom_axis_option = 2;
    const std::string want =
        "row: \"Plot type:\" [ ] \"X-Y\" [ ] \"X-Z\" [ ] \"Y-Z\" [x] \"3-D\"\n"
        "separator 1\n"
        "text \"3-D view:\"\n"
        "row: \"Radius\" {2} \" Azim\" {90} \" Elev\" {0}\n"
        "row: \"Center\" {0} {0} {0}\n"
        "row: <Fit plotted> [ ] \"Perspective\" \"  Width\" {20}\n"
        "row: \"Axes:\" [ ] \"Lines\" [ ] \"Lines w/nums\" [x] \"Box\" [ ] \"Box w/grid\"\n"
        "separator 1\n"
        "row: [ ] \"Thick\" [ ] \"Thicker\" [ ] \" Mark pts\" [ ] \"Mark only; size=\" {2}\n"
        "row: [x] \"Solid\" [x] \"Shade  Outline\" [x] \"fg\" [ ] \"bg\"\n"
        "row: [ ] \"Normals\" [ ] \"Backface\"\n"
        "row: \"Draw only\"#3 [ ]#3 \"Stations\"#3 [ ]#3 \"Waterlines\"#3 [ ] \"Mirror in Y=0\"\n"
        "row: \"Color geometry by\" [x] \"Component\" [ ] \"KCTYPE\" [ ] \"same\"\n"
        "row: \"Axis Text=\" {0.2} [x] \"Title\" [x] \"File\" [ ] \"Mode\"\n"
        "separator 1\n"
        "row: [ ] \"Appendages\" [ ] \"Number\" [ ] \"Label s/c\" [ ] \"Solid\" [ ] \"CG\"\n";
    const std::string all = joined(options());
    EXPECT_NE(all.find(want), std::string::npos) << all;
}

TEST_F(Menus, AnimationSectionShowsTheOverlayGraphs) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 2;
    plots::plot_state().point_xyz = {12.5F, 0.0F, -3.0F};
    const std::string all = joined(options());
    // Graph 4 starts with the incident wave at the CG in colour 4; the sea is a wire frame,
    // so its opacity is greyed.
    EXPECT_NE(all.find("row: \"Free Surface:\" [ ] \"Solid\" [x] \"Wireframe;\" \" Opacity=\"#1 {1}#1 ^v#1 \" Grid size=\" {0} ^v\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("row: [ ] \" Graph 4 Qnt:\" <" + plots::cQntMed(25).substr(0, 26) + "> \" Crv:\" {1}\n"), std::string::npos) << all;
    EXPECT_NE(all.find("row: [ ] \"Scroll\" [ ] \"Blank\" [ ] \"Value\" [ ] \"Mark\" [x] \"Tbar\" < >\n"), std::string::npos) << all;
    // 12.5 in F8.5, zero as 0.0000, -3 in F8.5 (one decimal less than a positive one).
    EXPECT_NE(all.find("row: \"(12.50000,  0.0000,-3.00000)\" <Change>\n"), std::string::npos) << all;
    EXPECT_NE(all.find("checkbox [ ] \"Mark point on ship\"\n"), std::string::npos) << all;
}

}  // namespace
}  // namespace zeview::testing
