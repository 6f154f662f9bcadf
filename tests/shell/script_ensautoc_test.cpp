// The ENSEMBLE_AUTOCORRELATION family of script commands on a generated file: the table and
// the dependence line read back equal the values held, the mode taken from the whole line,
// the plot form's start, and the refusals.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "shell/process.hpp"
#include "shell/shell_state.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The lines of a file.
std::vector<std::string> file_lines(const std::string& path) { return lines_of(slurp(path)); }

// The two-number rows of the table after the line HEAD, up to the next line of text.
std::vector<std::array<double, 2>> rows_after(const std::vector<std::string>& lines, const std::string& head) {
    std::vector<std::array<double, 2>> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != head) ++i;
    for (++i; i < lines.size(); ++i) {
        std::istringstream s(lines[i]);
        std::array<double, 2> r{};
        if (!(s >> r[0] >> r[1])) break;
        rows.push_back(r);
    }
    return rows;
}

void expect_rows(const std::vector<std::array<double, 2>>& rows, const std::vector<std::array<float, 2>>& held) {
    ASSERT_EQ(rows.size(), held.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (std::size_t c = 0; c < 2; ++c) {
            EXPECT_NEAR(rows[k][c], held[k][c], 1e-5 * (1.0 + std::fabs(held[k][c]))) << k << " " << c;
        }
    }
}

// 300 steps of 0.4 s in a sea of three components.
class ScriptEnsembleAutocorrelation : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
        OutPlan plan;
        plan.nstep = 300;
        plan.dth = 0.4F;
        plan.waves = {{0.46F, 0.3F, 1.0F, 180.0F}, {0.71F, 1.9F, 0.6F, 150.0F}, {1.13F, 4.0F, 0.3F, 200.0F}};
        write_output_file("run.out", plan);
    }
    void TearDown() override {
        fs::current_path(old_);
        fresh_state();
    }
    std::string run(const std::string& text) {
        std::ofstream("s.scpt") << text;
        core::UnitCapture cap(6);
        shell::OpenScriptFile("s", status_);
        return cap.text();
    }
    static bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }
    TempDir dir_;
    fs::path old_;
    int status_ = -1;
};

TEST_F(ScriptEnsembleAutocorrelation, TableAndDependenceTimeReadBackEqualTheValuesHeld) {
    const std::string out = run("READ run\nENSEMBLE_AUTOC MOT 3 eac.txt\nDEPENDENCE_TIME MOT 3 dep.txt\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "\n\n Ensemble averaged autocorrelation written to eac.txt\n")) << out;
    EXPECT_TRUE(has(out, "\n\n Dependence time written to dep.txt\n")) << out;
    const stats::EnsembleAutocorrData& a = stats::ensemble_autocorr_data();
    ASSERT_GT(a.eac_plot.size(), 50U);
    // Lag k at k steps of 0.4 s, the value 1 at lag 0.
    EXPECT_FLOAT_EQ(a.eac_plot[0][1], 1.0F);
    EXPECT_NEAR(a.eac_plot[25][0], 10.0F, 1e-4F);
    const std::vector<std::string> table = file_lines("eac.txt");
    ASSERT_GE(table.size(), 2U);
    EXPECT_EQ(table[0], "Autocorrelation Function");  // a single record
    expect_rows(rows_after(table, "dTime     Rax"), a.eac_plot);
    expect_rows(rows_after(table, "dTime     Raxe"), a.eac_envplot);
    const std::string dependence = "Dependence time=" + core::fmt("(f10.4)", a.dti) + " (" + core::fmt("(i6)", a.ndti) + " steps)";
    EXPECT_EQ(table.back(), dependence);
    EXPECT_EQ(file_lines("dep.txt"), std::vector<std::string>{dependence});
    EXPECT_GT(a.ndti, 0);
}

// The whole first line chooses the form: a name holding PLOT plots, one holding DEPEND
// writes the dependence line only; a blank name writes to the console. The plot form needs a
// display (without one the script refuses it).
TEST_F(ScriptEnsembleAutocorrelation, FormChosenByTheWholeLine) {
    ASSERT_EQ(run("READ run\nWRITE_ENSEMBLE_AUTOC MOT 3 depend.txt\n").find("ERROR"), std::string::npos);
    EXPECT_EQ(file_lines("depend.txt").size(), 1U);
    const std::string console = run("ENSEMBLE_AUTOCORRELATION MOT 3\n");
    EXPECT_EQ(status_, 0);
    EXPECT_TRUE(has(console, "\nAutocorrelation Function\ndTime     Rax\n")) << console;
    EXPECT_FALSE(has(console, "written to")) << console;
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_EQ(ps.change_module, 0);
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display: the plot form is not tried";
    run("WRITE_ENSEMBLE_AUTOC MOT 2 plotdata.txt\nWRITE_STAT MOT later.txt\n");
    EXPECT_EQ(status_, 0);
    EXPECT_FALSE(fs::exists("plotdata.txt"));
    EXPECT_FALSE(fs::exists("later.txt"));  // the script waits behind the plot
    EXPECT_EQ(ps.change_module, 1);
    EXPECT_EQ(shell::shell_flags().plot_suboption, 1);
    EXPECT_TRUE(ps.plot_ensm_autocorr);
    EXPECT_TRUE(ps.ensm_autocorr_refresh);
    EXPECT_FALSE(ps.plot_history);
    EXPECT_EQ(ps.iqnt, 1);
    EXPECT_EQ(ps.icomp, 2);
}

TEST_F(ScriptEnsembleAutocorrelation, Refusals) {
    std::string out = run("DEPENDENCE MOT 3 dep.txt\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, " ERROR - DEPENDENCE : cannot be run until an output\n    file has been read\n")) << out;
    // A quantity the file does not hold: its message, and the script goes on.
    out = run("READ run\nENSEMBLE_AUTOC VSF 1 eac.txt\nDEPENDENCE MOT 3 dep.txt\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "\n ERROR - ENSEMBLE_AUTOC option VSF not valid for this output file\n")) << out;
    EXPECT_FALSE(fs::exists("eac.txt"));
    EXPECT_TRUE(fs::exists("dep.txt"));
    // Skips that would wrap the step arithmetic of the ensemble are refused as any
    // illegal setting is; the skips held before stay and the ensemble command runs on them.
    for (const char* skip : {"SKIP_STEPS 2147483647\n", "SKIP_STEPS 1e30 0\n", "SKIP_STEPS 0 2e9\n"}) {
        fs::remove("eac.txt");
        out = run(std::string("READ run\nSKIP_STEPS 10 5\n") + skip);
        EXPECT_EQ(status_, 5) << skip << out;
        EXPECT_TRUE(has(out, "\n ERR??? - Steps to skip must be at most 1000000000\n")) << skip << out;
        EXPECT_EQ(plots::plot_state().skip_begin, 10) << skip;
        EXPECT_EQ(plots::plot_state().skip_end, 5) << skip;
        out = run("ENSEMBLE_AUTOC MOT 3 eac.txt\n");
        EXPECT_EQ(status_, 0) << skip << out;
        EXPECT_TRUE(fs::exists("eac.txt")) << skip;
    }
    out = run("ENSEMBLE_AUTOC MOT 9 eac.txt\n");
    EXPECT_EQ(status_, 4);
    EXPECT_TRUE(has(out, "ERROR - Invalid curve index for ENSEMBLE_AUTOC option MOT\n")) << out;
}

}  // namespace
}  // namespace zeview::testing
