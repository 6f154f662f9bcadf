// SelectQuantity and SelectQuantityAll against the quantities the loaded file holds, and
// the keyword parsers ParseStatName and ParseColorName.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {
namespace {

// Describes what the loaded file holds; load copies it into the global control, Y-cut, record,
// output-header and plot state that SelectQuantity reads. The defaults are a time-history file of
// one ship with force groups, no cuts, no point motion and no IRF records.
struct FileHolds {
    bool forces = true;
    // The X-cut count and its vertical, horizontal and torsion switches, copied into CONTROL_DATA
    // as NBCA, IVM, IHM and ITM.
    int nbca = 0, ivm = 0, ihm = 0, itm = 0;
    // The Y-cut counterparts, copied into YCUTLOADS_DATA.
    int nbcy = 0, ivmy = 0, ihmy = 0, itmy = 0;
    bool point = false;
    bool impulsive = false, irf = false;
    // Copied into irf_count of the IRF record names; only an IRF file uses it.
    int irf_records = 0;
    int nship = 1;
};

// Overwrites the shared state wholesale, so each selection starts from the same file and from
// quantity 0 with six components, component 0 and nine curves off. It does not touch limits_refit.
void load(const FileHolds& f) {
    config::CONTROL_DATA& c = config::control_data();
    c.NBCA = f.nbca, c.IVM = f.ivm, c.IHM = f.ihm, c.ITM = f.itm;
    modules::YCUTLOADS_DATA& y = modules::ycutloads_data();
    y.NBCY = f.nbcy, y.IVMY = f.ivmy, y.IHMY = f.ihmy, y.ITMY = f.itmy;
    stats::DataRecord r;
    r.store.force_groups_available = f.forces;
    stats::HoldRecordAlone(std::move(r));
    outfile::OutputHeader& h = outfile::output_header();
    h.impulsive_file = f.impulsive;
    h.irf_file = f.irf;
    h.NSHIP = f.nship;
    // A file counts as a time history only when it is neither impulsive nor IRF, so the default
    // FileHolds gives a time-history file.
    h.time_history_file = !f.impulsive && !f.irf;
    plots::irf_record_names().irf_count = f.irf_records;
    plots::PlotState& ps = plots::plot_state();
    ps.point_motion_valid = f.point;
    ps.iqnt = 0;
    ps.ncomp = 6;
    ps.icomp = 0;
    ps.curve_on.assign(9, false);
}

// Component counts of quantities 1 to 48, read off the quantity table; 0 where the file
// does not hold the quantity (status 1).
using Counts = std::vector<int>;
// Expands (n, k) pairs, in order, into n copies of k. For example {{6, 6}, {2, 3}} gives six 6s
// and then two 3s, 8 entries. Each case's pairs must sum to 48.
Counts counts(std::initializer_list<std::pair<int, int>> ranges_of_counts) {
    Counts c;
    for (const auto& [n, k] : ranges_of_counts) c.insert(c.end(), static_cast<std::size_t>(n), k);
    return c;
}

}  // namespace

// For each file and each quantity 1 to 48, selecting the last component succeeds and switches on
// that many curves. One past it fails with status 2 and clears iqnt, and SelectQuantityAll then
// succeeds with icomp 0. A quantity the file lacks gives status 1 and leaves iqnt at 0.
TEST(SelectQuantity, StatusAndComponentsOverTheQuantityNumbers) {
    struct Case {
        const char* what;
        FileHolds file;
        Counts ncomp;  // 48 entries
    };
    // A: force groups, X cuts 3 with vertical and compression/torsion loads, Y cuts 2 with
    // horizontal loads only, no point motion.
    FileHolds a;
    a.nbca = 3, a.ivm = 1, a.itm = 1;
    a.nbcy = 2, a.ihmy = 1;
    // B: no force groups, no cuts, a point motion computed.
    FileHolds b;
    b.forces = false;
    b.ivm = b.ihm = b.itm = 1;  // switches alone do not make cut loads
    b.point = true;
    // C: every load kind at 4 X cuts and 1 Y cut.
    FileHolds c;
    c.nbca = 4, c.ivm = c.ihm = c.itm = 1;
    c.nbcy = 1, c.ivmy = c.ihmy = c.itmy = 1;
    const Case cases[] = {
        {"forces, some cut loads, no point", a,
         //      1-6     7-12    13,14   15,16   17,18   19,20   21,22   23,24   25,26   27-32   33-40   41-47   48
         counts({{6, 6}, {6, 6}, {2, 3}, {2, 0}, {2, 3}, {2, 0}, {2, 2}, {2, 0}, {2, 1}, {6, 0}, {8, 6}, {7, 6}, {1, 0}})},
        {"no forces, no cuts, point motion", b,
         //      1-6     7-12    13-24    25,26   27      28-30   31,32   33-40   41-47   48
         counts({{6, 6}, {6, 0}, {12, 0}, {2, 1}, {1, 3}, {3, 4}, {2, 9}, {8, 6}, {7, 0}, {1, 1}})},
        {"every cut load", c,
         //      1-12     13-18   19-24   25,26   27-32   33-47    48
         counts({{12, 6}, {6, 4}, {6, 1}, {2, 1}, {6, 0}, {15, 6}, {1, 0}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(k.ncomp.size(), 48U);
        for (int q = 1; q <= 48; ++q) {
            SCOPED_TRACE("quantity " + std::to_string(q));
            const int n = k.ncomp[static_cast<std::size_t>(q - 1)];
            // Reloaded for every quantity so the previous quantity's selection cannot carry over.
            load(k.file);
            int status = -1;
            SelectQuantity(q, n, status);  // the last component
            const plots::PlotState& ps = plots::plot_state();
            // Status 1 for a quantity the file does not hold, 0 otherwise.
            EXPECT_EQ(status, n == 0 ? 1 : 0);
            EXPECT_TRUE(ps.limits_refit);
            if (n == 0) {
                EXPECT_EQ(ps.iqnt, 0);  // the selection stays
                continue;
            }
            EXPECT_EQ(ps.iqnt, q);
            EXPECT_EQ(ps.ncomp, n);
            EXPECT_EQ(ps.icomp, n);
            // curve_on may be longer than n; only its first n entries are checked.
            EXPECT_GE(ps.curve_on.size(), static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) EXPECT_TRUE(ps.curve_on[static_cast<std::size_t>(i)]);
            // Reloaded so the out-of-range call starts from quantity 0, not from q just selected.
            // The check at the next line then shows the refusal itself sets iqnt to 0.
            load(k.file);
            SelectQuantity(q, n + 1, status);  // one past the last component
            EXPECT_EQ(status, 2);
            EXPECT_EQ(ps.iqnt, 0);
            EXPECT_TRUE(ps.limits_refit);
            // No reload here: this runs from the state the refusal left, with iqnt 0. Its icomp of
            // 0 stands for every component.
            SelectQuantityAll(q, 99, status);  // the component given is not used
            EXPECT_EQ(status, 0);
            EXPECT_EQ(ps.icomp, 0);
        }
    }
}

// Quantities outside 1 to 48 or not held give status 1; components outside 0 to ncomp give status
// 2. An impulsive file takes quantities up to 6, and an IRF file takes the quantity as a record
// number from 1 to its record count, with 6 curves per ship.
TEST(SelectQuantity, RefusalsAndTheImpulseKindsOfFile) {
    struct Case {
        const char* what;
        FileHolds file;
        int quantity, component, status, ncomp;
    };
    FileHolds plain;
    FileHolds impulsive;
    impulsive.impulsive = true;
    FileHolds irf;
    irf.irf = true;
    irf.irf_records = 8;
    // A copy of the eight-record IRF file, changed to two ships.
    FileHolds irf2 = irf;
    irf2.nship = 2;
    const Case cases[] = {
        {"quantity 49", plain, 49, 0, 1, 0},
        {"quantity 0", plain, 0, 0, 1, 0},
        {"quantity -3", plain, -3, 0, 1, 0},
        {"X-cut load without cuts", plain, 13, 0, 1, 0},
        {"component 5 of a one-component quantity", plain, 25, 5, 2, 0},
        {"component -1", plain, 1, -1, 2, 0},
        {"component 0 of an available quantity", plain, 25, 0, 0, 1},
        {"impulsive file: 6 accepted", impulsive, 6, 6, 0, 6},
        {"impulsive file: 7 refused", impulsive, 7, 0, 1, 0},
        {"IRF file: record 8 of 8", irf, 8, 3, 0, 6},
        {"IRF file: record 9 of 8", irf, 9, 0, 1, 0},
        {"IRF file: record 0", irf, 0, 0, 1, 0},
        {"IRF file of two ships: all twelve curves", irf2, 3, 0, 0, 12},
        {"IRF file of two ships: ship 2's last curve", irf2, 3, 12, 0, 12},
        {"IRF file of two ships: component 13 refused", irf2, 3, 13, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.file);
        // Cleared so the later check shows that every call, refused or not, sets it again.
        plots::plot_state().limits_refit = false;
        // Captures what is written to unit 6 during the call.
        core::UnitCapture cap(6);
        int status = -1;
        SelectQuantity(c.quantity, c.component, status);
        EXPECT_EQ(cap.text(), "");  // the caller reports in its own words
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(plots::plot_state().limits_refit);
        // iqnt holds the quantity only on success; any refusal leaves it 0.
        EXPECT_EQ(plots::plot_state().iqnt, c.status == 0 ? c.quantity : 0);
        if (c.status == 0) {
            EXPECT_EQ(plots::plot_state().ncomp, c.ncomp);
        }
    }
    // Restores the default file for the tests that run after this one.
    load(FileHolds{});
}

// The cases show matching without regard to case, with several spellings per code. A word 1/NTH
// with N above 0 and an optional _AMP, _TOP, _BOT or _HGT suffix gives codes 8 to 11 with n set to
// N. A bad N or suffix gives error 1 while n may keep the number read: 1/10TH_MEAN leaves 10 and
// 1/-5TH leaves -5. Prefixes such as ME and longer words such as MEANS are refused.
TEST(ParseStatName, WordsAndCodes) {
    struct Case {
        std::string word;
        int code, n, error;
    };
    const Case cases[] = {
        {"ALL", 0, 0, 0},          {"table", 0, 0, 0},        {"mean", 1, 0, 0},
        {"Mean", 1, 0, 0},         {"MEAN", 1, 0, 0},         {"avg", 1, 0, 0},
        {"AVERAGE", 1, 0, 0},      {"RMS", 2, 0, 0},          {"st.dev", 2, 0, 0},
        {"STDEV", 2, 0, 0},        {"VARIANCE", 3, 0, 0},     {"var", 3, 0, 0},
        {"SIG_AMP", 4, 0, 0},      {"SIG", 4, 0, 0},          {"1/3RD_AMP", 4, 0, 0},
        {"1/3RD", 4, 0, 0},        {"SIG_TOP", 5, 0, 0},      {"1/3rd_top", 5, 0, 0},
        {"SIG_BOT", 6, 0, 0},      {"1/3RD_BOT", 6, 0, 0},    {"SIG_HEIGHT", 7, 0, 0},
        {"SIG_HGT", 7, 0, 0},      {"SIG2", 7, 0, 0},         {"1/3RD_HEIGHT", 7, 0, 0},
        {"1/3RD_HGT", 7, 0, 0},    {"1/10TH", 8, 10, 0},      {"1/10TH_AMP", 8, 10, 0},
        {"1/10th_top", 9, 10, 0},  {"1/25TH_BOT", 10, 25, 0}, {"1/100TH_HGT", 11, 100, 0},
        {"1/7TH_HEIGHT", 11, 7, 0}, {"1/0TH", 0, 0, 1},       {"1/TH", 0, 0, 1},
        {"1/10TH_MEAN", 0, 10, 1}, {"1/-5TH", 0, -5, 1},      {"MINIMUM", 12, 0, 0},
        {"min", 12, 0, 0},         {"MAXIMUM", 13, 0, 0},     {"MAX", 13, 0, 0},
        {"ABSOLUTE", 14, 0, 0},    {"abs", 14, 0, 0},         {"NDTF", 15, 0, 0},
        {"NDTF_RAO", 15, 0, 0},    {"RAO", 15, 0, 0},         {"NDTF_PHASE", 16, 0, 0},
        {"PHASE", 16, 0, 0},       {"NDTF_PHASE_LEAD", 17, 0, 0}, {"PHASE_LEAD", 17, 0, 0},
        {"AVGC", 18, 0, 0},        {"AVG_UPCROSS", 18, 0, 0}, {"AVG_BETWEEN_UPCROSS", 18, 0, 0},
        {"AVG_BETWEEN_UPCROSSINGS", 18, 0, 0}, {"AVGP", 19, 0, 0}, {"AVG_PEAKS", 19, 0, 0},
        {"AVG_BETWEEN_PEAKS", 19, 0, 0}, {"SSA", 24, 0, 0},  {"TF", 25, 0, 0},
        {"MEANS", 0, 0, 1},        {"ME", 0, 0, 1},           {"", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string word = c.word;
        // Starting values of -9 show that each output is written, even when the word is refused.
        int code = -9, n = -9, error = -9;
        ParseStatName(word, static_cast<int>(word.size()), code, n, error);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(error, c.error);
        std::string upper = c.word;
        // The cast to unsigned char keeps std::toupper defined for characters with negative
        // values.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(word, upper);  // the caller's word is upper-cased
    }
}

// Only the first length characters are read, and trailing blanks are ignored. A length past the
// word's end reads the whole word, while a negative length reads nothing and gives error 1.
TEST(ParseStatName, OnlyTheGivenLengthCounts) {
    struct Case {
        std::string word;
        int length, code, error;
    };
    const Case cases[] = {
        {"MEANWHILE", 4, 1, 0},      // the first four characters
        {"MAX     ", 8, 13, 0},      // trailing blanks of a fixed-length text
        {"RMS", 99, 2, 0},           // a length past the word
        {"RMS", 2, 0, 1},            // "RM"
        {"RMS", -1, 0, 1},           // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + "/" + std::to_string(c.length));
        std::string word = c.word;
        int code = -9, n = -9, error = -9;
        ParseStatName(word, c.length, code, n, error);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(error, c.error);
    }
}

// A number gives that index, penN gives N, and the names give 1 to 15, with black and white
// sharing 1. An unknown word gives index 1 and an error message on unit 6 that repeats the word on
// its own line.
TEST(ParseColorName, WordsNumbersAndUnknownWords) {
    struct Case {
        const char* word;
        int index;
        const char* out;
    };
    const Case cases[] = {
        {"3", 3, ""},          {"black", 1, ""},        {"WHITE", 1, ""},    {"Red", 2, ""},
        {"GREEN", 3, ""},      {"BLUE", 4, ""},         {"YELLOW", 5, ""},   {"cyan", 6, ""},
        {"MAGENTA", 7, ""},    {"SEAGREEN", 8, ""},     {"ORANGE", 9, ""},   {"TAN", 10, ""},
        {"VIOLET", 11, ""},    {"GOLD", 12, ""},        {"BROWN", 13, ""},   {"GREY", 14, ""},
        {"DarkGreen", 15, ""}, {"pen12", 12, ""},
        {"PINK", 1, " ERROR - unrecognized color=\n PINK\n"},
        {"GREENISH", 1, " ERROR - unrecognized color=\n GREENISH\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        core::UnitCapture cap(6);
        int index = -9;
        // The length passed is that of the whole C string.
        ParseColorName(c.word, static_cast<int>(std::string_view(c.word).size()), index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(cap.text(), c.out);
    }
}

}  // namespace zeview::shell
