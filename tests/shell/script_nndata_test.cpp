// The script command NNDATA: a module file of its own read, echoed and checked, then the
// training data of every step in use written; its refusals.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "modules/env_modules.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"
#include "shell/script_in_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

class ScriptNNData : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        OutPlan s;
        s.nstep = 12;
        write_output_file("r0.out", s);
        fresh_state();
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    }
};

// Every third step, format 0, one ship-fixed point 10 m ahead; as the echo writes it.
const std::string kBlock =
    "$NNDATA:\n"
    "!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n"
    "3 0 0\n"
    "!NNDATA02 NNDATA_FILENAME - output file name\n"
    "train.dat\n"
    "0\n"
    "1  10.0 0.0\n"
    "0 0 0\n"
    "0\n"
    "0 0 0\n";

TEST_F(ScriptNNData, WritesEveryOutputStepOfTheRecord) {
    spit("nn.inp", kBlock);
    const std::string out = run("READ r0\nNNDATA nn.inp\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "$NNDATA:\n!Ship-motion and incident wave data output for Neural Network training\n")) << out;
    EXPECT_TRUE(has(out, "\nWriting NNDATA output file for all steps...\n")) << out;
    const std::string text = slurp("train.dat");
    EXPECT_EQ(text.rfind("!NNDATA motion and free surface data\nStep      3 Time=", 0), 0u) << text;
    EXPECT_EQ(count(text, "\nStep "), 4);  // steps 3, 6, 9, 12
    EXPECT_TRUE(has(text, "\nStep     12 Time="));
    EXPECT_EQ(count(text, "Wave-Ship data (z)\n  0.00000E+00\n"), 4);  // calm water
    EXPECT_FALSE(fs::exists("nndata.fsgt"));
}

TEST_F(ScriptNNData, Refusals) {
    // No name: argument error.
    std::string out = run("NNDATA\n");
    EXPECT_EQ(status_, 4) << out;
    EXPECT_TRUE(has(out, "ERROR - Blank file name for NNDATA command")) << out;
    // No such file.
    out = run("NNDATA none.inp\n");
    EXPECT_EQ(status_, 5) << out;
    EXPECT_TRUE(has(out, "ERROR opening NNDATA module file")) << out;
    // A block that fails its check: the check's own messages, nothing written.
    spit("bad.inp", "0 7 0\n../train.dat\n");
    out = run("NNDATA bad.inp\n");
    EXPECT_EQ(status_, 5) << out;
    EXPECT_TRUE(has(out, " ERRNNDATA01 - Invalid output frequency NNDATA_FRQ : must be >0")) << out;
    EXPECT_TRUE(has(out, " ERRNNDATA02 - Invalid output format NNDATA_FRMT : must be 0-4")) << out;
    EXPECT_TRUE(has(out, "ERRNNDATA08")) << out;
    EXPECT_FALSE(has(out, "Writing NNDATA output file"));
    EXPECT_FALSE(fs::exists("../train.dat"));
}

}  // namespace
}  // namespace zeview::testing
