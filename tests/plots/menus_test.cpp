// The in-window menus on the recording back end: the element lists of "Plot Options" for
// several plot states (golden lists written from the menu's layout tables), the input of
// "Plot Options", "Time Step" and "Curve Selection" (trims and their messages, time search,
// records and the ensemble), the sub-menus and their "Cancel", and topMenuInput's reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/process.hpp"
#include "records/stats.hpp"
#include "stats/point_motion.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;
namespace g = graphics;
using Lines = std::vector<std::string>;

// Every text the menu records hold is turned into a std::string here, so the golden lists compare
// characters and not the codes the records store.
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
    // Lines come out in slot order, then in element order within a slot, so a golden list is also
    // a check on the order the menu builder adds its elements.
    Lines out;
    const g::GksMenuRecords& m = g::menu_records();
    // Slots are scanned from 1 through kMenuSlots inclusive. Every slot carrying the id adds its
    // elements, so two slots with one id would show as one joined list.
    for (int s = 1; s <= g::kMenuSlots; ++s) {
        const g::MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
        if (sl.id != id) continue;
        // Elements are numbered from 1. etype gives the kind of each element, and eindex gives its
        // position in that kind's own array.
        for (int e = 1; e <= sl.nelem; ++e) {
            const auto ue = static_cast<std::size_t>(e);
            // k indexes the per-kind arrays (text, check, list, row), not the element sequence, so
            // the third element of a menu can be its first row.
            const auto k = static_cast<std::size_t>(sl.eindex[ue]);
            switch (sl.etype[ue]) {
            case g::ME_TEXT: out.push_back("text \"" + text_of(sl.text[k]) + "\""); break;
            // The separator's thickness is printed, so "separator 1" and "separator 2" in the
            // golden lists tell the two thicknesses apart.
            case g::ME_SEPARATOR: out.push_back("separator " + std::to_string(sl.sepspace[k])); break;
            case g::ME_CHECK:
                out.push_back(std::string("checkbox ") + (sl.check[k].state ? "[x]" : "[ ]") + " \"" + text_of(sl.check[k].label) + "\"");
                break;
            // A list prints its mode and its selected entry before the entries, so "list 0 sel 3:"
            // checks both the kind of list and which entry is highlighted.
            case g::ME_LIST: {
                const g::MenuList& l = sl.list[k];
                std::string t = "list " + std::to_string(l.mode) + " sel " + std::to_string(l.isel) + ":";
                for (int i = 1; i <= l.nitem; ++i) {
                    // Each entry goes through core::significant before it is quoted, and the
                    // golden lists are written in that form.
                    t += " \"" + std::string(core::significant(text_of(l.item_text[static_cast<std::size_t>(i)]))) + "\"";
                    // A marked entry gets a trailing "*", so a change in which entries are marked
                    // changes the line.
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
                    // Any item type not handled below is skipped with continue. That moves on to
                    // the next item without adding a space, so skipped items leave no gap in the
                    // row's text.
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
                    // The inactive value itself is appended, so "#1" and "#3" in the golden lists
                    // are the values the menu stores, not a plain on/off flag.
                    if (r.iinactive[ui] != 0) item += "#" + std::to_string(r.iinactive[ui]);
                    t += " " + item;
                }
                out.push_back(t);
                break;
            }
            // The run bar prints its first and last step and the current step. The Time Step tests
            // read the step range in force and the run step from this line.
            case g::ME_RUNBAR:
                out.push_back("runbar " + std::to_string(sl.runbar.step1) + ".." + std::to_string(sl.runbar.step2) + " at " +
                              std::to_string(sl.runbar.stepcur));
                break;
            // Other element kinds give no line. Index checks such as l[3] count only the kinds
            // handled above.
            default: break;
            }
        }
    }
    return out;
}

// Every line ends in a newline, the last one too. A golden block can then be searched with find
// and match only whole lines, and EXPECT_EQ on a whole menu also checks that nothing follows the
// last line.
std::string joined(const Lines& l) {
    std::string t;
    for (const std::string& s : l) t += s + "\n";
    return t;
}

// Realisation k of one case with two wave components, 40 steps of 0.5 s.
OutPlan realisation(int k) {
    // k = 0 gives the same plan in every test that calls realisation(0).
    OutPlan s;
    s.nstep = 40;
    s.dth = 0.5F;
    // p moves the second field of the first component by 0.7k and of the second component by 1.4k.
    // Loading k = 0, 1 and 2 therefore gives three different records of one case, as
    // RecordAndEnsembleEntries needs.
    const float p = 0.7F * static_cast<float>(k);
    s.waves = {{0.6F, 0.3F + p, 1.5F, 180.0F}, {0.8F, 1.1F + 2.0F * p, 0.7F, 170.0F}};
    return s;
}

// Each test runs in its own temporary directory with the recording back end in place of a window
// system. The menus are read back from the menu records, and the console is read back from unit 6.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        // The old directory is kept so TearDown can return to it. Files written by load land in
        // dir_ and go with it.
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        // Global plot and file state is reset before the graphics are set up, so nothing from an
        // earlier test reaches the menus built here.
        fresh_state();
        // use_backend returns the back end it replaces. It is kept in saved_ so TearDown can put
        // it back.
        saved_ = g::use_backend(&rec_);
        g::reset_graphics_state();
        g::GOPWK(1, 1, 1);
        g::rebuild_colour_table();
        // The window the recording back end creates becomes the plot window the menus open beside.
        g::window_state().window_id = rec_.create_window("plot", 100, 100, 500, 400);
        // The geometry list is given two entries so that entry 1, the window just created, exists.
        // It is set to the same position and size it was created with.
        rec_.geometry.resize(2);
        rec_.geometry[1] = {100, 100, 500, 400};
        // The handlers link the plot code to the shell. script_pending reads the shell flag each
        // time it is called, so a flag changed between two builds of "Plot Options" shows in the
        // second one.
        plots::ShellHandlers h;
        h.select_quantity = shell::SelectQuantity;
        h.script_pending = [] { return shell::shell_flags().script_pending; };
        h.plot_started = [] { shell::shell_flags().plot_suboption = 1; };
        plots::InstallGraphicsHandlers(std::move(h));
    }
    // TearDown undoes SetUp in reverse order: handlers and callouts first, then the back end,
    // graphics state and directory. The state is reset last so the next test starts fresh.
    void TearDown() override {
        g::install_callouts({});
        plots::InstallGraphicsHandlers({});
        g::use_backend(saved_);
        g::reset_graphics_state();
        fs::current_path(old_);
        fresh_state();
    }
    // The plan is written under `name` in the temporary directory and loaded. Unit 6 is captured
    // so a failed load shows the loader's own messages in the assertion.
    void load(const OutPlan& s, const std::string& name = "run.out", int ensemble_mode = 3) {
        write_output_file(name, s);
        core::UnitCapture cap(6);
        // status starts at -1, so a load that never sets it fails the assertion instead of passing
        // on a zero.
        int status = -1;
        // RecordAndEnsembleEntries passes 1 for each of its three files and then expects three
        // records in the list. The other tests use the default 3.
        shell::LoadOutputFile(name, 0, 0.0F, -1, ensemble_mode, status);
        ASSERT_EQ(status, 0) << cap.text();
    }
    // The 2-D plot of kind `kind` of quantity q, component icomp (0 all), every curve on.
    void plot(bool plots::PlotState::*kind, int q, int icomp) {
        plots::PlotState& ps = plots::plot_state();
        // ClearPlotType comes first so that exactly one kind flag is true when the menus read
        // which kind is shown.
        plots::ClearPlotType();
        ps.*kind = true;
        ps.iqnt = q;
        ps.ncomp = stats::QuantityComponents(q);
        ps.icomp = icomp;
        // curve_on gets one entry per component, every one on. The golden statistics rows depend
        // on whether icomp selects one curve.
        ps.curve_on.assign(static_cast<std::size_t>(ps.ncomp), true);
        ps.change_module = 1;
        // These fit limits are what the golden lists show in the "Horz" and "Vert" rows as {0}
        // {2.5} {20} and {-4} {2} {4}.
        ps.x_fit = {0.0F, 2.5F, 20.0F};
        ps.y_fit = {-4.0F, 2.0F, 4.0F};
        // Skips start at zero so the "Point skip" rows read {0} {0}, and the skip tests start from
        // a known value.
        ps.skip_begin = 0;
        ps.skip_end = 0;
    }
    Lines options() {
        // Mode 1 builds and opens the menu. ColourMenuOffersFifteenColours shows that mode 0
        // builds none that is not already open.
        plots::InvokeOptionsMenu(1);
        return elements(plots::menu_ids().m_omenu);
    }
    // One input into a menu as the menu layer reports it; the console text.
    std::string input(int id, int element, int item, int value = 0, float real = 0.0F) {
        // The value goes in as a one-element array and the real separately, as the menu layer
        // reports a single field. The console text is returned so each test can compare the exact
        // message, or "" for none.
        core::UnitCapture cap(6);
        const int v[1] = {value};
        plots::topMenuInput(id, element, item, v, real);
        return cap.text();
    }
    std::string input_list(int id, int element, int item, const std::vector<int>& states) {
        // A multiple-choice list reports one state per entry. CurveSelectionOfATimeHistory passes
        // six states for six curves, with 0 for the curves switched off.
        core::UnitCapture cap(6);
        plots::topMenuInput(id, element, item, states, 0.0F);
        return cap.text();
    }

    // dir_ is built before SetUp runs and removed after TearDown has left it.
    TempDir dir_;
    fs::path old_;
    g::RecordingBackend rec_;
    g::Backend* saved_ = nullptr;
};

// The last three lines of "Plot Options" in both the history and the 2-D geometry layouts,
// compared as one block.
const std::string kFoot =
    "separator 1\n"
    "row: <Write Image File> <Swap B/W> \" Menu Font:\" <-> <+>\n"
    "separator 2\n";

// Quantity 1 with icomp 0 shows six curves with none selected, and the whole menu is compared line
// by line.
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
    // EXPECT_EQ, not find: any element added, removed or reordered anywhere in the menu fails
    // here.
    EXPECT_EQ(joined(options()), want);
    // Building the menu also records that it is open. The option tests rely on this state being
    // set.
    EXPECT_TRUE(plots::plot_state().options_menu_open);
}

TEST_F(Menus, OneCurveMakesTheStatisticsActive) {
    load(realisation(0));
    // icomp 3 selects one curve, so the statistics rows lose their #1 greying and the " (single
    // curve plot)" note.
    plot(&plots::PlotState::plot_history, 1, 3);
    const Lines l = options();
    const std::string all = joined(l);
    // Three consecutive lines are searched as one block, so their order is checked too.
    EXPECT_NE(all.find("row: \"Statistics:\" [x] \"None\" [ ] \"1/3rd peaks\" [ ] \"1/10th peaks\"\n"
                       "row: [ ] \"StDev/Var/SSA\" [ ] \"Avg/Min/Max\"\n"
                       "row: \"Location\" [x] \"Bottom\" [ ] \"Below\" [ ] \"Above\"\n"),
              std::string::npos)
        << all;
}

TEST_F(Menus, ImpulsiveFileHasNoMotionButtons) {
    // An impulsive file (motype 1) of 10 steps. Only "Time History" and "Geometry" are offered,
    // and no second row of plot kinds is built, so l[1] is already the selection row.
    OutPlan s;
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
    // module holds 1, 2 or 3 for the plot, animation and geometry modules, as the greyed head in
    // each case shows. The kind flag decides which of the first two rows' buttons is greyed inside
    // module 1.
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
        // change_module is set after plot(), because plot() always sets it to 1.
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
    // With a script pending, the third line swaps "Text Menu" for "Continue Script". Clearing the
    // flag and building again gives the normal line back, because the handler reads the flag on
    // each build.
    EXPECT_EQ(options()[2], "row: <Selection Menu> <Continue Script>");
    shell::shell_flags().script_pending = false;
    EXPECT_EQ(options()[2], "row: <Selection Menu> <Text Menu>");
}

TEST_F(Menus, HistogramSection) {
    load(realisation(0));
    // A single-curve histogram. Its section replaces line styles with scale and fill choices and
    // adds the distribution overlay.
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
    // Only the middle of the menu is compared. The heads and the foot are checked by other tests.
    EXPECT_NE(all.find(want), std::string::npos) << all;
}

TEST_F(Menus, GeometryTwoDimensionalRows) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 3;
    // SYMINP 0 and NBMXT 0 give the golden greyings (#3) of the mirror, the solid choice and the
    // point rows.
    config::control_data().SYMINP = 0;
    outfile::output_header().NBMXT = 0;
    // Three axis triples are given, but with the Y-Z view checked only the second and third show,
    // as the "Y:" and "Z:" rows.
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
    // With geom_view_3d set, the limits rows give way to the 3-D view rows (radius, azimuth,
    // elevation, centre). "Draw only" is greyed while the mirror is active.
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
    // The point appears in the formatted row checked below. The three numbers are chosen to show
    // positive, zero and negative formats side by side.
    plots::plot_state().point_xyz = {12.5F, 0.0F, -3.0F};
    const std::string all = joined(options());
    // Graph 4 starts with the incident wave at the CG in colour 4; the sea is a wire frame,
    // so its opacity is greyed.
    EXPECT_NE(all.find("row: \"Free Surface:\" [ ] \"Solid\" [x] \"Wireframe;\" \" Opacity=\"#1 {1}#1 ^v#1 \" Grid size=\" {0} ^v\n"),
              std::string::npos)
        << all;
    // The graph's quantity button carries the first 26 characters of cQntMed(25). A change in that
    // name or in the cut changes the expected row with it.
    EXPECT_NE(all.find("row: [ ] \" Graph 4 Qnt:\" <" + plots::cQntMed(25).substr(0, 26) + "> \" Crv:\" {1}\n"), std::string::npos) << all;
    EXPECT_NE(all.find("row: [ ] \"Scroll\" [ ] \"Blank\" [ ] \"Value\" [ ] \"Mark\" [x] \"Tbar\" < >\n"), std::string::npos) << all;
    // 12.5 in F8.5, zero as 0.0000, -3 in F8.5 (one decimal less than a positive one).
    EXPECT_NE(all.find("row: \"(12.50000,  0.0000,-3.00000)\" <Change>\n"), std::string::npos) << all;
    EXPECT_NE(all.find("checkbox [ ] \"Mark point on ship\"\n"), std::string::npos) << all;
}

// Trims typed into "Plot Options" and into "Time Step": a range of steps 1..40 as read.
struct TrimCase {
    const char* what;
    bool begin;
    int n;
    const char* message;
    int first, last;  // the range in use afterwards
};

// Refused trims leave 1..40. Accepted ones give first = 1 + begin and last = 40 − end: begin 5
// gives 6..40, end 10 gives 1..30. Begin 38 leaves steps 39 and 40, but begin 39 or end 39 would
// leave one step and is refused, so at least two steps must remain.
const TrimCase kTrims[] = {
    {"begin leaving one step", true, 38, "", 39, 40},
    {"begin leaving none", true, 39, "ILLEGAL value - too many steps trimmed\n", 1, 40},
    {"begin as shown", true, 0, "", 1, 40},
    {"negative begin", true, -1, "ILLEGAL value ignored\n", 1, 40},
    {"begin", true, 5, "", 6, 40},
    // Past the 32-bit range when added to the first step: never a range that wraps.
    {"largest begin", true, INT_MAX, "ILLEGAL value - too many steps trimmed\n", 1, 40},
    {"end leaving none", false, 39, "ILLEGAL value - too many steps trimmed\n", 1, 40},
    {"end", false, 10, "", 1, 30},
    {"negative end", false, -3, "ILLEGAL value ignored\n", 1, 40},
    {"smallest end", false, INT_MIN, "ILLEGAL value ignored\n", 1, 40},
};

TEST_F(Menus, TrimsInPlotOptionsAreCheckedWithTheirMessages) {
    load(realisation(0));
    // The store is reset to 1..40 before each case, so the cases do not build on one another.
    for (const TrimCase& c : kTrims) {
        SCOPED_TRACE(c.what);
        outfile::TimeHistoryStore& st = current_store();
        st.first_step = 1;
        st.NSTEP = 40;
        plot(&plots::PlotState::plot_history, 1, 3);
        // Run step 3 must be clamped into the new range: begin 5 moves it to 6, end 10 leaves it
        // at 3.
        plots::run_mode_state().run_step = 3;
        options();
        const plots::MenuIds& m = plots::menu_ids();
        // The trim row is one element. Its begin and end fields are told apart by the item.
        const std::string out = input(m.m_omenu, m.opt.e_trim, c.begin ? m.opt.i_trimbeg : m.opt.i_trimend, c.n);
        EXPECT_EQ(out, c.message);
        EXPECT_EQ(st.first_step, c.first);
        EXPECT_EQ(st.NSTEP, c.last);
        EXPECT_EQ(plots::run_mode_state().run_step, std::clamp(3, c.first, c.last));
        // The menu was built anew and shows the trims in force.
        const Lines l = elements(plots::menu_ids().m_omenu);
        // The rebuilt menu shows the trims in force, not the value typed. A refused 39 shows as
        // {0} {0}, and end 10 shows as " end" {10}.
        const std::string row = "row: \"Point trim; beg\" {" + std::to_string(c.first - 1) + "} \" end\" {" +
                                std::to_string(40 - c.last) + "} \"(all output)\"";
        EXPECT_NE(std::find(l.begin(), l.end(), row), l.end()) << joined(l);
    }
}

TEST_F(Menus, TrimsInTimeStepAreCheckedWithTheirMessages) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    for (const TrimCase& c : kTrims) {
        SCOPED_TRACE(c.what);
        outfile::TimeHistoryStore& st = current_store();
        st.first_step = 1;
        st.NSTEP = 40;
        // Run step 40 is set before each case. The Time Step menu moves it to the last step in
        // force, for example 30 after an end trim of 10.
        plots::run_mode_state().run_step = 40;
        plots::InvokeTimeStepMenu(1);
        const plots::MenuIds& m = plots::menu_ids();
        const std::string out = input(m.m_tsmenu, m.m_tsrow2, c.begin ? m.m_tstrimbeg : m.m_tstrimend, c.n);
        EXPECT_EQ(out, c.message);
        EXPECT_EQ(st.first_step, c.first);
        EXPECT_EQ(st.NSTEP, c.last);
        EXPECT_EQ(plots::run_mode_state().run_step, c.last);
        const Lines l = elements(plots::menu_ids().m_tsmenu);
        ASSERT_GE(l.size(), 4U);
        // The run bar's range follows the trim and its cursor sits at the last step.
        EXPECT_EQ(l[0], "runbar " + std::to_string(c.first) + ".." + std::to_string(c.last) + " at " + std::to_string(c.last));
        EXPECT_EQ(l[3], "row: \"Trim steps; beg:\" {" + std::to_string(c.first - 1) + "} \" end\" {" + std::to_string(40 - c.last) + "}");
    }
}

// A trim changes what the ensemble statistics rest on: the cached results go.
TEST_F(Menus, ATrimDropsTheEnsembleStatistics) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    stats::EnsembleStatsData& es = stats::ensemble_stats_data();
    es.stat_qnt = 1;
    es.eac_iqnt = 1;
    plots::plot_state().confint_refresh = false;
    plots::InvokeTimeStepMenu(1);
    const plots::MenuIds& m = plots::menu_ids();
    // A trim equal to the one shown changes no range, so the cached statistics must survive it.
    input(m.m_tsmenu, m.m_tsrow2, m.m_tstrimbeg, 0);  // as shown: nothing changes
    EXPECT_EQ(es.stat_qnt, 1);
    // A real trim of 4 clears both cached quantities and marks the confidence interval for
    // recomputation.
    input(m.m_tsmenu, m.m_tsrow2, m.m_tstrimbeg, 4);
    EXPECT_EQ(es.stat_qnt, 0);
    EXPECT_EQ(es.eac_iqnt, 0);
    EXPECT_TRUE(plots::plot_state().confint_refresh);
}

TEST_F(Menus, TimeSearchSelectsTheFirstStepNotBeforeTheTime) {
    const OutPlan s = realisation(0);
    load(s);
    plot(&plots::PlotState::plot_history, 1, 3);
    const outfile::TimeHistoryStore& st = current_store();
    // The first step whose time is not below t, from the times the file was written with.
    const auto expected = [&](double t) {
        // Steps are scanned from first_step to NSTEP − 1, with 1e-4 allowed for times stored in
        // single precision; past them the answer is NSTEP. With steps every 0.5 s from time 0, 3.2
        // and 3.5 both give step 8 (3.5 s), and 19.4 gives step 40 (19.5 s).
        for (int i = st.first_step; i < st.NSTEP; ++i) {
            if (step_time(s, i) >= t - 1e-4) return i;
        }
        return st.NSTEP;
    };
    const double times[] = {-5.0, 0.0, 3.2, 3.5, 19.4, 19.5, 1000.0};
    for (double t : times) {
        SCOPED_TRACE(t);
        plots::InvokeTimeStepMenu(1);
        const plots::MenuIds& m = plots::menu_ids();
        input(m.m_tsmenu, m.m_tsrow1, m.m_tstime, 0, static_cast<float>(t));
        EXPECT_EQ(plots::run_mode_state().run_step, expected(t));
        // The run bar's click on the time axis finds the same step.
        plots::run_mode_state().run_step = 20;
        // run_step is moved to 20 first, so a click that changed nothing would fail the check.
        // Item 3 of the run bar carries a time in the real argument.
        input(m.m_tsmenu, m.m_tsrunbar, 3, 0, static_cast<float>(t));
        EXPECT_EQ(plots::run_mode_state().run_step, expected(t));
    }
    EXPECT_EQ(expected(1000.0), 40);
    EXPECT_EQ(expected(-5.0), 1);
}

TEST_F(Menus, StepFieldIsHeldToTheRange) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    current_store().first_step = 5;
    plots::run_mode_state().run_step = 9;
    // Pairs of typed step and expected run step. With first_step 5 and the 40 steps read, 1 and −7
    // become 5, and 400 becomes 40. No message is printed for any of them.
    const int typed[][2] = {{12, 12}, {1, 5}, {400, 40}, {-7, 5}};
    for (const auto& c : typed) {
        plots::InvokeTimeStepMenu(1);
        const plots::MenuIds& m = plots::menu_ids();
        EXPECT_EQ(input(m.m_tsmenu, m.m_tsrow1, m.m_tsstep, c[0]), "");
        EXPECT_EQ(plots::run_mode_state().run_step, c[1]) << c[0];
    }
}

TEST_F(Menus, RecordAndEnsembleEntries) {
    // Each of the three files becomes its own record, and the last one loaded is current.
    for (int k = 0; k < 3; ++k) load(realisation(k), "r" + std::to_string(k) + ".out", 1);
    const stats::RecordList& rl = stats::record_list();
    ASSERT_EQ(rl.nrec, 3);
    ASSERT_EQ(rl.currec, 3);
    plot(&plots::PlotState::plot_histogram, 1, 3);
    plots::InvokeCurveSelectionMenu(1);
    const plots::MenuIds& m = plots::menu_ids();
    std::string records = "list 0 sel 3:";
    // Each entry is "IWVRLZ" followed by the record's iwvrlz in a field of six. A histogram adds
    // "Ensemble" after the records.
    for (const stats::DataRecord& r : rl.records) records += " \"" + core::fmt("(a,i6)", "IWVRLZ", r.iwvrlz) + "\"";
    const Lines l = elements(m.m_csmenu);
    EXPECT_NE(std::find(l.begin(), l.end(), records + " \"Ensemble\""), l.end()) << joined(l);
    // The fourth entry is the ensemble; the current record stays.
    input(m.m_csmenu, m.m_csrecord, 4);
    EXPECT_EQ(plots::plot_state().ensemble_selected, 1);
    EXPECT_EQ(rl.currec, 3);
    // The histogram was built anew over the three records.
    EXPECT_FALSE(plots::plot_state().hist_refresh);
    int points = 0;
    // The histogram count must equal the points of all records together, so the histogram was
    // rebuilt over the ensemble and not kept from one record.
    for (const int n : stats::ensemble_data().np) points += n;
    EXPECT_EQ(plots::histogram_settings().hist_count, points);
    // A record entry selects that record, and the ensemble no longer.
    input(m.m_csmenu, m.m_csrecord, 1);
    EXPECT_EQ(plots::plot_state().ensemble_selected, 0);
    EXPECT_EQ(rl.currec, 1);
    input(m.m_csmenu, m.m_csrecord, 2);
    EXPECT_EQ(rl.currec, 2);
    // A time history lists the records alone.
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::InvokeCurveSelectionMenu(1);
    const Lines h = elements(plots::menu_ids().m_csmenu);
    // After entry 2 was chosen, the list selects record 2 and has no "Ensemble" entry, because a
    // time history takes one record.
    records = "list 0 sel 2:";
    for (const stats::DataRecord& r : rl.records) records += " \"" + core::fmt("(a,i6)", "IWVRLZ", r.iwvrlz) + "\"";
    EXPECT_NE(std::find(h.begin(), h.end(), records), h.end()) << joined(h);
}

TEST_F(Menus, CurveSelectionOfATimeHistory) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::InvokeCurveSelectionMenu(1);
    const plots::MenuIds& m = plots::menu_ids();
    const Lines l = elements(m.m_csmenu);
    ASSERT_GE(l.size(), 9U);
    EXPECT_EQ(l[0], "text \"Quantity\"");
    EXPECT_EQ(l[2], "checkbox [ ] \"Keep axis limits when changing quantity\"");
    EXPECT_EQ(l[3], "text \"Point for ship-fixed point motions:\"");
    EXPECT_EQ(l[4], "row: \"(  0.0000,  0.0000,  0.0000)\" <Change>");
    EXPECT_EQ(l[5], "separator 2");
    EXPECT_EQ(l[6], "text \"Curve(s):\"");
    EXPECT_EQ(l[8], "row: [ ] \"Overlay Wave at CG\" [x] \"separate scale\"");
    // Curves 2 and 5 switched off through the multiple-choice list.
    input_list(m.m_csmenu, m.m_cscurves, 5, {1, 0, 1, 1, 0, 1});
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_EQ(ps.curve_on, (std::vector<bool>{true, false, true, true, false, true}));
    EXPECT_TRUE(ps.plot_redraw);
    // The quantity list: choosing the quantity shown changes nothing.
    const int sel = plots::menu_ids().m_qntsel;
    ASSERT_GT(sel, 0);
    EXPECT_EQ(plots::menu_ids().m_qntidx[static_cast<std::size_t>(sel - 1)], 1);
    input(plots::menu_ids().m_csmenu, plots::menu_ids().m_qntlist, sel);
    EXPECT_EQ(ps.iqnt, 1);
    // The next entry of the list selects its quantity with every curve.
    const int next = plots::menu_ids().m_qntidx[static_cast<std::size_t>(sel)];
    input(plots::menu_ids().m_csmenu, plots::menu_ids().m_qntlist, sel + 1);
    EXPECT_EQ(ps.iqnt, next);
    EXPECT_EQ(ps.ncomp, stats::QuantityComponents(next));
}

TEST_F(Menus, OneCurveCannotBeSwitchedOff) {
    load(realisation(0));
    // Quantity 25 has a single component. Its only curve stays on even when the list reports 0.
    plot(&plots::PlotState::plot_history, 25, 0);
    ASSERT_EQ(plots::plot_state().ncomp, 1);
    plots::InvokeCurveSelectionMenu(1);
    const plots::MenuIds& m = plots::menu_ids();
    input_list(m.m_csmenu, m.m_cscurves, 1, {0});
    EXPECT_EQ(plots::plot_state().curve_on[0], true);
}

TEST_F(Menus, PlotKindButtonSwitchesAndRebuilds) {
    load(realisation(0));
    // Starting from a trajectory, the "Time History" button must switch kinds, clear the old flag
    // and stay in module 1.
    plot(&plots::PlotState::plot_trajectory, 1, 0);
    options();
    const plots::MenuIds& m = plots::menu_ids();
    input(m.m_omenu, m.opt.e_head1, m.opt.i_history);
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_TRUE(ps.plot_history);
    EXPECT_FALSE(ps.plot_trajectory);
    EXPECT_EQ(ps.change_module, 1);
    EXPECT_TRUE(ps.plot_redraw);
    // The axes were set up for the history and the menu shows its kind greyed.
    EXPECT_FLOAT_EQ(ps.x_axis[0], 0.0F);
    EXPECT_FLOAT_EQ(ps.x_axis[2], 20.0F);
    EXPECT_EQ(elements(m.m_omenu)[0], "row: <Time History>#1 <Animation> <Trajectory> <Geometry>");
    // "Text Menu" leaves the module; the windows are hidden and every menu closes.
    input(m.m_omenu, m.opt.e_head3, m.opt.i_text);
    EXPECT_EQ(ps.change_module, 0);
    EXPECT_EQ(g::gksMenuIsOpen(m.m_omenu), 0);
}

TEST_F(Menus, AnimationButtonGoesThroughAModuleRequest) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    // The curve selection menu is opened first so the test can check that the request closes it
    // (m_csmenu back to 0).
    plots::InvokeCurveSelectionMenu(1);
    options();
    plots::MenuIds& m = plots::menu_ids();
    // "Animation" does not switch the module itself. It leaves a request for module 2 and sets
    // change_module to 0.
    input(m.m_omenu, m.opt.e_head1, m.opt.i_animation);
    EXPECT_EQ(plots::plot_state().module_request, 2);
    EXPECT_EQ(plots::plot_state().change_module, 0);
    EXPECT_EQ(m.m_csmenu, 0);
}

// One answer to each element of the 2-D section of a history plot and the setting it makes.
TEST_F(Menus, EachPlot2dElementSetsItsSetting) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    options();
    using O = plots::MenuIds::Options;
    using P = plots::PlotState;
    struct Case {
        const char* what;
        // Member pointers pick the element and item ids from the Options block built for this
        // menu. A null item stands for a lone check box, answered as item 1.
        int O::*element;
        int O::*item;
        int value;
        float real;
        bool (*holds)(const P& ps);
    };
    const Case cases[] = {
        {"horizontal minimum", &O::e_horz, &O::i_min, 0, -3.0F, [](const P& ps) { return ps.x_fit[0] == -3.0F; }},
        {"vertical step", &O::e_vert, &O::i_step, 0, 0.5F, [](const P& ps) { return ps.y_fit[1] == 0.5F; }},
        {"vertical maximum", &O::e_vert, &O::i_max, 0, 7.0F, [](const P& ps) { return ps.y_fit[2] == 7.0F; }},
        {"keep the zoom", &O::e_fit, &O::i_keepzoom, 0, 0.0F,
         [](const P& ps) { return ps.x_fit == ps.x_axis && ps.y_fit == ps.y_axis && !ps.axes_zoomed; }},
        {"keep the limits", &O::e_keep, nullptr, 0, 0.0F, [](const P& ps) { return ps.keep_axis_limits == 1; }},
        {"grid", &O::e_lengths, &O::i_grid, 1, 0.0F, [](const P& ps) { return ps.plot_grid; }},
        {"line only", &O::e_style, &O::i_line, 1, 0.0F, [](const P& ps) { return ps.line_style == 0; }},
        {"thickness", &O::e_thick, &O::i_thick, 0, 0.06F, [](const P& ps) { return ps.line_thickness[0] == 0.06F; }},
        {"colour off", &O::e_thick, &O::i_color, 0, 0.0F, [](const P& ps) { return !ps.plot_color; }},
        {"file shown", &O::e_text, &O::i_file, 1, 0.0F, [](const P& ps) { return ps.show_file; }},
        {"curve numbers", &O::e_number, &O::i_number, 1, 0.0F, [](const P& ps) { return ps.number_curves; }},
        {"title height", &O::e_sizes, &O::i_titles, 0, 0.3F, [](const P& ps) { return ps.title_height == 0.3F; }},
        {"point size", &O::e_sizes, &O::i_psize, 0, 0.2F, [](const P& ps) { return ps.point_size == 0.2F; }},
        {"skip at the end", &O::e_skip, &O::i_skipend, 3, 0.0F, [](const P& ps) { return ps.skip_end == 3; }},
        {"closest point", &O::e_measure, &O::i_closest, 1, 0.0F, [](const P& ps) { return ps.closest_point; }},
    };
    // Each setting starts opposite to what its case sets. Colour on makes "colour off" visible,
    // and axes unlike the fit with a zoom on make "keep the zoom" testable.
    plots::plot_state().keep_axis_limits = 0;
    plots::plot_state().plot_color = true;
    plots::plot_state().x_axis = {1.0F, 1.0F, 5.0F};
    plots::plot_state().axes_zoomed = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plots::MenuIds& m = plots::menu_ids();
        // An element id of 0 would mean the section was not built; input to it would test nothing.
        ASSERT_GT(m.opt.*c.element, 0);
        input(m.m_omenu, m.opt.*c.element, c.item != nullptr ? m.opt.*c.item : 1, c.value, c.real);
        EXPECT_TRUE(c.holds(plots::plot_state()));
    }
}

TEST_F(Menus, RejectedValuesRestoreOrAreIgnored) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    options();
    const plots::MenuIds& m = plots::menu_ids();
    plots::PlotState& ps = plots::plot_state();
    // A zero axis length is refused with a message and the length stays at the menu's 9.
    EXPECT_EQ(input(m.m_omenu, m.opt.e_lengths, m.opt.i_xlen, 0, 0.0F), "Illegal value\n");
    EXPECT_FLOAT_EQ(ps.axis_xlen, 9.0F);
    // An accepted Y length is taken silently and also becomes the plot height.
    EXPECT_EQ(input(m.m_omenu, m.opt.e_lengths, m.opt.i_ylen, 0, 6.5F), "");
    EXPECT_FLOAT_EQ(ps.axis_ylen, 6.5F);
    EXPECT_FLOAT_EQ(ps.plot_height, 6.5F);
    // A negative skip is refused but the statistics are still marked for recomputation.
    ps.hist_refresh = false;
    // The refused skip still sets hist_refresh, which was cleared just before.
    EXPECT_EQ(input(m.m_omenu, m.opt.e_skip, m.opt.i_skipbeg, -1), "ILLEGAL value ignored\n");
    EXPECT_EQ(ps.skip_begin, 0);
    EXPECT_TRUE(ps.hist_refresh);
    // An accepted skip is kept both as skip_begin and as skip_begin_request.
    input(m.m_omenu, m.opt.e_skip, m.opt.i_skipbeg, 7);
    EXPECT_EQ(ps.skip_begin, 7);
    EXPECT_EQ(ps.skip_begin_request, 7);
    // Line styles and the point frequency.
    input(m.m_omenu, m.opt.e_style, m.opt.i_points, 1);
    EXPECT_EQ(ps.line_style, -10);
    // A new frequency of 4 gives −4. A frequency of 0 is then refused and point_freq stays 4.
    input(m.m_omenu, m.opt.e_style, m.opt.i_freq, 4);
    EXPECT_EQ(ps.line_style, -4);
    input(m.m_omenu, m.opt.e_style, m.opt.i_freq, 0);
    EXPECT_EQ(ps.point_freq, 4);
    // Zero lines: the vertical one off leaves the horizontal one.
    input(m.m_omenu, m.opt.e_lengths, m.opt.i_vzero, 0);
    EXPECT_EQ(ps.zero_lines, 1);
    input(m.m_omenu, m.opt.e_lengths, m.opt.i_hzero, 0);
    EXPECT_EQ(ps.zero_lines, 0);
    input(m.m_omenu, m.opt.e_lengths, m.opt.i_vzero, 1);
    EXPECT_EQ(ps.zero_lines, 2);
}

TEST_F(Menus, InternalErrorsAreReportedWithTheInput) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    // The second line echoes the input as reported: menu id, element, item, value and real. The
    // internal error can then be traced to the input that caused it.
    EXPECT_EQ(input(99, 0, 0),
              " LOGIC ERROR           1  parsing menu input\n"
              " MenuInput:          99           0           0           0   0.00000000    \n");
    // Id 77 gives a different error number from 99, with the same echo line.
    EXPECT_EQ(input(77, 3, 1),
              " LOGIC ERROR          50  parsing menu input\n"
              " MenuInput:          77           3           1           0   0.00000000    \n");
}

// The colour and quantity sub-menus of an overlay graph and the point menu apply their value
// only with "Select"; "Cancel" and a window closed by the window manager change nothing.
TEST_F(Menus, CancelInASubMenuChangesNothing) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 2;
    options();
    plots::MenuIds& m = plots::menu_ids();
    const plots::AnimOverlays& ov = plots::anim_overlays();
    // Colour of graph 2: entry 7 chosen, then Cancel.
    input(m.m_omenu, m.opt.e_graph2[1], m.opt.i_gcolour);
    ASSERT_GT(m.m_colmenu, 0);
    EXPECT_EQ(m.m_colslot, 2);
    input(m.m_colmenu, m.m_collist, 7);
    // Element 0 is the Select/Cancel pair: item 1 cancels and item 0 selects. Entry 7 was chosen,
    // but after Cancel graph 2 keeps colour 2.
    input(m.m_colmenu, 0, 1);
    EXPECT_EQ(ov.anim_overlay_color[1], 2);
    EXPECT_EQ(m.m_colmenu, 0);
    // The same with Select.
    input(m.m_omenu, m.opt.e_graph2[1], m.opt.i_gcolour);
    input(m.m_colmenu, m.m_collist, 7);
    input(m.m_colmenu, 0, 0);
    EXPECT_EQ(ov.anim_overlay_color[1], 7);
    // Quantity of graph 3.
    input(m.m_omenu, m.opt.e_graph1[2], m.opt.i_gqnt);
    ASSERT_GT(m.m_qntmenu, 0);
    input(m.m_qntmenu, m.m_qntlist, 2);
    // The value the quantity list chose is kept in m_qntval until Select. It must differ from 1 so
    // that Cancel can be told from Select.
    const int chosen = m.m_qntval;
    EXPECT_NE(chosen, 1);
    input(m.m_qntmenu, 0, 1);
    EXPECT_EQ(ov.anim_overlay_qnt[2], 1);
    input(m.m_omenu, m.opt.e_graph1[2], m.opt.i_gqnt);
    input(m.m_qntmenu, m.m_qntlist, 2);
    input(m.m_qntmenu, 0, 0);
    EXPECT_EQ(ov.anim_overlay_qnt[2], chosen);
    // The point: X typed, then Cancel.
    input(m.m_omenu, m.opt.e_point, m.opt.i_change);
    ASSERT_GT(m.m_ptmenu, 0);
    // X = 5 typed into the point menu reaches point_xyz only when item 0 of element 0 is chosen.
    input(m.m_ptmenu, m.m_ptrow, m.m_ptx, 0, 5.0F);
    input(m.m_ptmenu, 0, 1);
    EXPECT_FLOAT_EQ(plots::plot_state().point_xyz[0], 0.0F);
    input(m.m_omenu, m.opt.e_point, m.opt.i_change);
    input(m.m_ptmenu, m.m_ptrow, m.m_ptx, 0, 5.0F);
    input(m.m_ptmenu, 0, 0);
    EXPECT_FLOAT_EQ(plots::plot_state().point_xyz[0], 5.0F);
}

TEST_F(Menus, OptionsWaitForAnOpenSubMenuOnly) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 2;
    options();
    plots::MenuIds& m = plots::menu_ids();
    input(m.m_omenu, m.opt.e_graph2[0], m.opt.i_gcolour);
    ASSERT_GT(m.m_colmenu, 0);
    // While the colour menu is open, "Plot Options" only shows itself again.
    input(m.m_omenu, m.opt.e_hull, m.opt.i_track, 1);
    EXPECT_FALSE(plots::anim_options().anim_track);
    // The window manager closes it: nothing is reported, and the options act again.
    for (int s = 1; s <= g::kMenuSlots; ++s) {
        const g::MenuSlot& sl = g::menu_records().slot[static_cast<std::size_t>(s)];
        if (sl.id == m.m_colmenu) {
            // The recording back end is pointed at the colour menu's window before reporting it
            // closed, as the window manager's report would come from that window.
            rec_.set_window(sl.window);
            g::gksMenuWindowClosed(s, sl.window);
        }
    }
    input(m.m_omenu, m.opt.e_hull, m.opt.i_track, 1);
    EXPECT_TRUE(plots::anim_options().anim_track);
    EXPECT_EQ(m.m_colmenu, 0);
    // Closing by the window manager counts as Cancel: graph 1 keeps colour 2.
    EXPECT_EQ(plots::anim_overlays().anim_overlay_color[0], 2);
}

TEST_F(Menus, GeometryPointItemsFollowTheirStates) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 3;
    options();
    const plots::MenuIds& m = plots::menu_ids();
    plots::GeomViewState& gv = plots::geom_view_state();
    struct Step {
        int item_of;  // 1 weight, 2 X cut, 3 Y cut
        int state;
        int before, after;
    };
    // Each step gives the check box, its new state and the mode before and after. For example,
    // weight on from 0 gives 1, X cut on from 1 gives 4, and weight off from 4 gives 2.
    const Step steps[] = {{1, 1, 0, 1}, {2, 1, 1, 4}, {3, 1, 4, 4}, {1, 0, 4, 2}, {2, 0, 2, 0}, {3, 1, 0, 3},
                          {1, 1, 3, 5}, {3, 0, 5, 1}, {2, 1, 3, 3}};
    for (const Step& s : steps) {
        gv.geom_points_mode = s.before;
        const int item = s.item_of == 1 ? m.opt.i_gweight : s.item_of == 2 ? m.opt.i_gxcut : m.opt.i_gycut;
        input(m.m_omenu, m.opt.e_gpts, item, s.state);
        EXPECT_EQ(gv.geom_points_mode, s.after) << s.item_of << " " << s.state << " from " << s.before;
    }
    // The back-face check box answers on the console in both directions, with these exact
    // messages.
    EXPECT_EQ(input(m.m_omenu, m.opt.e_gnormals, m.opt.i_gbackface, 1), "Gray panels are on the side away from the fluid (INSIDE)\n");
    EXPECT_EQ(input(m.m_omenu, m.opt.e_gnormals, m.opt.i_gbackface, 0), "Backface color disabled\n");
}

// One answer to each element of the geometry view's 2-D section and the setting it makes.
TEST_F(Menus, EachGeometryElementSetsItsSetting) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    plots::plot_state().change_module = 3;
    options();
    using O = plots::MenuIds::Options;
    using G = plots::GeomViewState;
    struct Case {
        const char* what;
        int O::*element;
        int O::*item;
        int value;
        float real;
        bool (*holds)(const G& gv);
    };
    const Case cases[] = {
        {"side view", &O::e_gtype, &O::i_xz, 1, 0.0F, [](const G& gv) { return gv.geom_view_axis == 2; }},
        {"horizontal maximum", &O::e_glim_h, &O::i_gmax, 0, 30.0F, [](const G& gv) { return gv.geom_axis_limits[0][2] == 30.0F; }},
        {"vertical minimum", &O::e_glim_v, &O::i_gmin, 0, -6.0F, [](const G& gv) { return gv.geom_axis_limits[2][0] == -6.0F; }},
        {"aspect", &O::e_aspect, nullptr, 0, 0.0F, [](const G& gv) { return gv.geom_limit_aspect; }},
        {"marked points", &O::e_gthick, &O::i_gmarkonly, 1, 0.0F, [](const G& gv) { return gv.geom_mark_points == -1; }},
        {"normals", &O::e_gnormals, &O::i_gnormals, 1, 0.0F, [](const G& gv) { return gv.geom_normals; }},
        {"mirror", &O::e_gdraw, &O::i_gmirror, 1, 0.0F, [](const G& gv) { return gv.geom_reflect == 2; }},
        {"colour by type", &O::e_gcolour, &O::i_gkctype, 1, 0.0F, [](const G& gv) { return gv.geom_color_by == 2; }},
        {"text height", &O::e_gtext, &O::i_gtextheight, 0, 0.4F, [](const G& gv) { return gv.geom_text_height == 0.4F; }},
        {"centre of gravity", &O::e_gapp, &O::i_gcg, 1, 0.0F, [](const G& gv) { return gv.geom_mark_cg; }},
        {"point numbers", &O::e_gpts, &O::i_gptnumber, 1, 0.0F, [](const G& gv) { return gv.geom_number_points == 1; }},
    };
    plots::GeomViewState& gv = plots::geom_view_state();
    // These three flags start false so that their cases, each of which sets them true, can be seen
    // to act.
    gv.geom_limit_aspect = false;
    gv.geom_mark_cg = false;
    gv.geom_normals = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plots::MenuIds& m = plots::menu_ids();
        ASSERT_GT(m.opt.*c.element, 0);
        // As in the 2-D section, a null item stands for a lone check box answered as item 1.
        input(m.m_omenu, m.opt.*c.element, c.item != nullptr ? m.opt.*c.item : 1, c.value, c.real);
        EXPECT_TRUE(c.holds(gv));
    }
}

TEST_F(Menus, TimeStepMenuElements) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    // Step 9 is chosen so the time field can be checked: (9 − 1) × 0.5 s = 4 s.
    plots::run_mode_state().run_step = 9;
    plots::InvokeTimeStepMenu(1);
    // Step 9 of a file written from time 0 every 0.5 s: 4 s.
    const std::string want =
        "runbar 1..40 at 9\n"
        "row: \"Step:\" {9} \"Time:\" {4}\n"
        "separator 1\n"
        "row: \"Trim steps; beg:\" {0} \" end\" {0}\n"
        "separator 1\n"
        "row: [x] \"Sync to clock;  sync factor=\" {1} <-> <+>\n"
        "row: [ ] \"Write image files while running\"\n"
        "separator 2\n";
    EXPECT_EQ(joined(elements(plots::menu_ids().m_tsmenu)), want);
}

TEST_F(Menus, ImagesWhileRunningExcludeTheClock) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 3);
    plots::RunModeState& rm = plots::run_mode_state();
    rm.run_step = 40;
    plots::InvokeTimeStepMenu(1);
    const plots::MenuIds& m = plots::menu_ids();
    // "Write image files while running" only sets the option. The run is started from the run bar
    // below.
    input(m.m_tsmenu, m.m_tsrow4, m.m_tswrite, 1);
    EXPECT_TRUE(rm.write_images_option);
    // Start at the last step: the run starts again from the first, writing images, unsynchronised.
    input(m.m_tsmenu, m.m_tsrunbar, 1);
    EXPECT_TRUE(rm.run_active);
    EXPECT_EQ(rm.run_step, 1);
    EXPECT_TRUE(rm.run_write_images);
    EXPECT_FALSE(rm.run_sync);
    // Images off while running: the clock takes over.
    input(m.m_tsmenu, m.m_tsrow4, m.m_tswrite, 0);
    EXPECT_FALSE(rm.run_write_images);
    EXPECT_TRUE(rm.run_sync);
    // "+" then "-" gives the factor back within 32-bit precision; a factor <= 0 is not taken.
    input(m.m_tsmenu, m.m_tsrow3, m.m_tsplus);
    EXPECT_NEAR(rm.sync_factor, 1.4142135F, 1e-6);
    input(m.m_tsmenu, m.m_tsrow3, m.m_tsminus);
    EXPECT_NEAR(rm.sync_factor, 1.0F, 1e-6);
    input(m.m_tsmenu, m.m_tsrow3, m.m_tssyncfac, 0, -2.0F);
    EXPECT_NEAR(rm.sync_factor, 1.0F, 1e-6);
    // Stop.
    input(m.m_tsmenu, m.m_tsrunbar, 1);
    EXPECT_FALSE(rm.run_active);
    EXPECT_FALSE(rm.run_sync);
}

TEST_F(Menus, ShowFileListsTheLinesOfAFile) {
    load(realisation(0));
    core::OpenRequest how;
    how.file = "help.txt";
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(20, how), 0);
    for (int k = 1; k <= 40; ++k) core::write(20, "(a,i2)", "line", k);
    plots::InvokeShowFileMenu("Help", 20, 4);
    const int id = plots::menu_ids().m_sfmenu;
    ASSERT_GT(id, 0);
    const Lines l = elements(id);
    ASSERT_EQ(l.size(), 2U);
    // Mode 3 with nothing selected. The first 32 characters hold the first two entries and the
    // space after them.
    EXPECT_EQ(l[0].substr(0, 32), "list 3 sel 0: \"line 1\" \"line 2\" ");
    EXPECT_NE(l[0].find("\"line40\""), std::string::npos);
    for (int s = 1; s <= g::kMenuSlots; ++s) {
        const g::MenuSlot& sl = g::menu_records().slot[static_cast<std::size_t>(s)];
        if (sl.id == id) {
            // Only 30 of the 40 lines are shown at once, and the window title starts with the name
            // passed in.
            EXPECT_EQ(sl.list[1].nshow, 30);
            EXPECT_EQ(sl.title.substr(0, 5), "Help ");
        }
    }
    // An empty file leaves the window as it is.
    core::close(20, true);
    // Opening again with Replace empties the file, and a Show File call with no lines must keep
    // the old menu.
    ASSERT_EQ(core::open(20, how), 0);
    plots::InvokeShowFileMenu("Other", 20, 5);
    EXPECT_EQ(plots::menu_ids().m_sfmenu, id);
    core::close(20, true);
}

TEST_F(Menus, ColourMenuOffersFifteenColours) {
    load(realisation(0));
    // m_colval sets which of the fifteen entries is selected when the menu is built.
    plots::menu_ids().m_colval = 4;
    plots::InvokeColorMenu(1);
    EXPECT_EQ(joined(elements(plots::menu_ids().m_colmenu)),
              "list 0 sel 4: \" 1\" \" 2\" \" 3\" \" 4\" \" 5\" \" 6\" \" 7\" \" 8\" \" 9\" \"10\" \"11\" \"12\" \"13\" \"14\" \"15\"\n"
              "separator 1\n");
    // Mode 0 builds no menu that is not open.
    plots::menu_ids().m_colval = 7;
    // The colour menu is closed first, so mode 0 finds no open menu and builds none.
    g::gksMenuCloseById(plots::menu_ids().m_colmenu);
    plots::InvokeColorMenu(0);
    EXPECT_EQ(plots::menu_ids().m_colmenu, 0);
}

TEST_F(Menus, PointMenuSaysInWhatUnitsThePointIsGiven) {
    load(realisation(0));
    plot(&plots::PlotState::plot_history, 1, 0);
    // Quantity 48 is set directly so the point menu shows its missile texts.
    plots::plot_state().iqnt = 48;  // the missile quantity, as its sub-menu sees it
    outfile::OutputHeader& h = outfile::output_header();
    plots::MenuIds& m = plots::menu_ids();
    m.m_ptval = {1.0F, 2.0F, 3.0F};
    plots::InvokePointMenu();
    EXPECT_EQ(joined(elements(m.m_ptmenu)),
              "text \"Point for missile motion/load calc:\"\n"
              "row: \"X: \" {1} \" Y: \" {2} \" Z: \" {3}\n"
              "text \"Point must be specified in INPUT coordinates\"\n"
              "separator 1\n");
    // Output lengths in another unit, and the missile calculation in use.
    h.LENOUT = h.LENIN * 0.5F;
    plots::plot_state().missile_mode = 1;
    m.m_coefval = {0.5F, 0.0F, -1.0F, 2.0F};
    plots::InvokePointMenu();
    EXPECT_EQ(joined(elements(m.m_ptmenu)),
              "text \"Point for missile motion/load calc:\"\n"
              "row: \"X: \" {1} \" Y: \" {2} \" Z: \" {3}\n"
              "text \"Point must be specified in INPUT coordinates and units\"\n"
              "text \"Coefficients for missile motion/loads\"\n"
              "row: \"A0: \" {0.5} \" A1: \" {0} \" A2: \" {-1} \" A3: \" {2}\n"
              "separator 1\n");
    // Values typed go into the copy; another item of the row is an internal error.
    EXPECT_EQ(input(m.m_ptmenu, m.m_coefrow, m.m_a2, 0, 4.0F), "");
    // A typed coefficient goes into m_coefval only. missile_coef keeps 0 until the menu is closed
    // with Select.
    EXPECT_FLOAT_EQ(m.m_coefval[2], 4.0F);
    EXPECT_FLOAT_EQ(plots::plot_state().missile_coef[2], 0.0F);
    EXPECT_NE(input(m.m_ptmenu, m.m_ptrow, 1, 0, 4.0F).find("LOGIC ERROR          11  parsing menu input"), std::string::npos);
}

// A point changed in "Point Input" leaves the old point's histories behind: the plot of a
// point quantity drawn next holds the new point's motion, as a run that computes that point
// alone gives it.
TEST_F(Menus, AChangedPointIsComputedAfreshWhenNextPlotted) {
    // All curves of the plot arrays are concatenated in curve order, each cut to plot_npts points,
    // so two plots compare as one vector.
    const auto curves = [] {
        const plots::PlotArrays& pa = plots::plot_arrays();
        std::vector<float> v;
        for (int k = 1; k <= pa.plot_ncurves; ++k) {
            const auto c = pa.curve(k, static_cast<std::size_t>(pa.plot_npts));
            v.insert(v.end(), c.begin(), c.end());
        }
        return v;
    };
    const std::array<float, 3> moved{40.0F, 5.0F, 3.0F};
    load(realisation(0));
    // Point motion computed for the moved point from the start: the result the menu route below
    // must match exactly.
    stats::NodePointMot(moved);
    stats::SetPlotData(27);
    const std::vector<float> alone = curves();

    // A fresh load clears the first computation, so the comparison is against histories made only
    // through the menu.
    load(realisation(0));
    stats::NodePointMot({0.0F, 0.0F, 0.0F});
    plot(&plots::PlotState::plot_history, 27, 0);
    stats::SetPlotData(27);
    const std::vector<float> origin = curves();
    plots::PlotState& ps = plots::plot_state();
    plots::MenuIds& m = plots::menu_ids();
    // The point menu edits a copy. It is seeded from the plot state as the options menu would
    // before opening it.
    m.m_ptval = ps.point_xyz;
    m.m_coefval = ps.missile_coef;
    plots::InvokePointMenu();
    ASSERT_GT(m.m_ptmenu, 0);
    for (int k = 0; k < 3; ++k) {
        const int item = k == 0 ? m.m_ptx : k == 1 ? m.m_pty : m.m_ptz;
        input(m.m_ptmenu, m.m_ptrow, item, 0, moved[static_cast<std::size_t>(k)]);
    }
    input(m.m_ptmenu, 0, 0);
    EXPECT_EQ(ps.point_xyz, moved);
    // Select stores the new point and marks the old point's motion as no longer valid. The next
    // SetPlotData recomputes it.
    EXPECT_FALSE(ps.point_motion_valid);
    stats::SetPlotData(ps.iqnt);  // the plot drawn again
    EXPECT_TRUE(ps.point_motion_valid);
    EXPECT_EQ(plots::plot_arrays().plot_ncurves, 3);
    EXPECT_EQ(curves(), alone);
    EXPECT_NE(curves(), origin);
}

// Under a display: "Plot Options" opens beside the heave history, a click on "Trajectory"
// in its window switches the plot, and the window drawn anew shows the trajectory.
TEST(MenuWindow, ChoosingAnotherPlotKindRedrawsTheWindow) {
    // Without a display the test is skipped, not failed, since the driver needs a real window.
    if (!g::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    TempDir dir;
    // The driver program runs in the temporary directory. Its standard output gives the menu's
    // first row before and after the click and the kinds switched.
    const RunResult r = run_program(PLOTS_MENU_DRIVER, {}, "", dir.path.string(), {{}, {"GLWINDOWSIZE", "GLREVERSE", "GLBITFONT", "GLDUMPONLY"}});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" before: Time History(greyed) Animation Trajectory Geometry\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" trajectory history 1 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" after: Time History Animation Trajectory(greyed) Geometry\n"), std::string::npos) << r.out;
    const auto bytes = [&](const char* name) {
        std::ifstream in(dir.path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes("dump0001.png"), after = bytes("dump0002.png");
    // More than 24 bytes are needed to read the width and height bytes below.
    ASSERT_GT(before.size(), 24U);
    ASSERT_GT(after.size(), 24U);
    // A PNG file starts with byte 0x89 followed by "PNG".
    EXPECT_EQ(before.substr(1, 3), "PNG");
    // The same window (width and height of the IHDR chunk), another picture.
    EXPECT_EQ(before.substr(16, 8), after.substr(16, 8));
    EXPECT_NE(before, after);
}

}  // namespace
}  // namespace zeview::testing
