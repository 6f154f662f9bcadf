// MatchEnsembleCase: the verdict on a second file against the first, in both modes, and
// what the list holds afterwards. Tolerances and texts as the case matching states them:
// reals match when they differ by strictly less than 0.0001.
#include <gtest/gtest.h>

#include <functional>

#include "core/fio.hpp"
#include "stats/loaded_file.hpp"
#include "stats/test_util.hpp"

namespace zeview::testing {

namespace {

// Reads `f` as the next file: its verdict on the console.
std::string verdict_on(const LoadedFile& f, int mode) {
    stats::DataRecord r = load(f);
    core::UnitCapture cap(6);
    stats::MatchEnsembleCase(mode, std::move(r));
    return cap.text();
}

LoadedFile other_phases() {
    LoadedFile f;
    f.phase = {0.4F, 0.9F};
    f.tag = 2.0F;
    return f;
}

}  // namespace

TEST(MatchEnsembleCase, SecondFileAgainstTheFirst) {
    using Change = std::function<void(LoadedFile&)>;
    struct Case {
        const char* what;
        int mode;
        Change change;
        const std::string& verdict;
        int nrec;
    };
    const Change same = [](LoadedFile&) {};
    const Change phases = [](LoadedFile& f) { f.phase = {0.4F, 0.9F}; };
    const Case cases[] = {
        {"same file, ordinary matching", 3, same, kIdentical, 1},
        {"other phases, ordinary matching", 3, phases, kNew, 2},
        {"other phases, ensemble switch", 1, phases, kAssumed, 2},
        {"same file, ensemble switch", 1, same, kAssumed, 2},
        {"speed 0.0002 higher, ordinary", 3, [&](LoadedFile& f) { phases(f); f.uship = 0.0502F; }, kNoMatch, 1},
        {"speed 0.0002 higher, ensemble", 1, [&](LoadedFile& f) { phases(f); f.uship = 0.0502F; }, kAssumed, 2},
        {"speed 0.00005 higher", 3, [&](LoadedFile& f) { phases(f); f.uship = 0.05005F; }, kNew, 2},
        {"one more component, ensemble", 1,
         [](LoadedFile& f) {
             f.freq.push_back(0.9F), f.phase.push_back(0.3F), f.amp.push_back(0.01F);
             f.cosh.push_back(-1.0F), f.sinh.push_back(0.0F);
         },
         kCannot, 1},
        {"other seaway kind, ensemble", 1, [](LoadedFile& f) { f.isea = 2; }, kCannot, 1},
        {"other seaway kind, ordinary", 3, [](LoadedFile& f) { f.isea = 2; }, kNoMatch, 1},
        {"frequency 0.0002 off", 3, [&](LoadedFile& f) { phases(f); f.freq[1] += 0.0002F; }, kNoMatch, 1},
        {"frequency 0.00005 off", 3, [&](LoadedFile& f) { phases(f); f.freq[1] += 0.00005F; }, kNew, 2},
        {"amplitude 0.0002 off", 3, [&](LoadedFile& f) { phases(f); f.amp[0] += 0.0002F; }, kNoMatch, 1},
        {"heading cosine off", 3, [&](LoadedFile& f) { phases(f); f.cosh[1] = -0.95F; }, kNoMatch, 1},
        {"heading sine off", 3, [&](LoadedFile& f) { phases(f); f.sinh[1] = 0.31F; }, kNoMatch, 1},
        {"frequency off, ensemble switch", 1, [](LoadedFile& f) { f.freq[0] = 0.55F; }, kAssumed, 2},
        {"phases within 0.00005", 3, [](LoadedFile& f) { f.phase = {0.10005F, 0.19996F}; }, kIdentical, 1},
        {"geometry name with trailing blanks", 3, [&](LoadedFile& f) { phases(f); f.fgeom = "hull.geo   "; }, kNew, 2},
        {"geometry name in upper case", 3, [&](LoadedFile& f) { phases(f); f.fgeom = "HULL.GEO"; }, kNoMatch, 1},
        {"other geometry, ensemble switch", 1, [](LoadedFile& f) { f.fgeom = "other.geo"; }, kCannot, 1},
        {"one more X cut", 3, [&](LoadedFile& f) { phases(f); f.nbca = 3; }, kNoMatch, 1},
        {"X-cut torsion switch", 3, [&](LoadedFile& f) { phases(f); f.itm = 0; }, kNoMatch, 1},
        {"one more Y cut, ordinary", 3, [&](LoadedFile& f) { phases(f); f.nbcy = 2; }, kNoMatch, 1},
        {"one more Y cut, ensemble", 1, [](LoadedFile& f) { f.nbcy = 2; }, kCannot, 1},
        {"Y-cut horizontal switch", 3, [&](LoadedFile& f) { phases(f); f.ihmy = 1; }, kNoMatch, 1},
        {"Y-cut horizontal switch, ensemble", 1, [](LoadedFile& f) { f.ihmy = 1; }, kCannot, 1},
        {"another mode value decides as the ordinary", 2, phases, kNew, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_list();
        EXPECT_EQ(verdict_on(LoadedFile{}, c.mode), "");  // the first file: no verdict
        LoadedFile second;
        second.tag = 2.0F;
        c.change(second);
        EXPECT_EQ(verdict_on(second, c.mode), c.verdict);
        const stats::RecordList& rl = stats::record_list();
        EXPECT_EQ(rl.nrec, c.nrec);
        EXPECT_EQ(rl.currec, c.nrec);  // the file just read is current
        // The last record is the second file, after a reset the only one.
        EXPECT_EQ(rl.records[static_cast<std::size_t>(rl.nrec - 1)].store.step_time[0], v_time(2.0F, 1));
        EXPECT_EQ(rl.records.size(), static_cast<std::size_t>(c.nrec));
    }
}

TEST(MatchEnsembleCase, CalmWaterCountsAsIdentical) {
    empty_list();
    LoadedFile calm;
    calm.isea = 0;
    calm.freq = calm.phase = calm.amp = calm.cosh = calm.sinh = {};
    EXPECT_EQ(verdict_on(calm, 3), "");
    calm.tag = 2.0F;
    EXPECT_EQ(verdict_on(calm, 3), kIdentical);
    EXPECT_EQ(stats::record_list().nrec, 1);
    EXPECT_EQ(verdict_on(calm, 1), kAssumed);
    EXPECT_EQ(stats::record_list().nrec, 2);
}

TEST(MatchEnsembleCase, PhasesAreComparedWithTheLastRecordOnly) {
    // A, then B with other phases: two records. Phases of A again differ from B's: a third
    // realisation. Phases of that third once more: identical to the last, the list resets.
    empty_list();
    const LoadedFile a;
    const LoadedFile b = other_phases();
    EXPECT_EQ(verdict_on(a, 3), "");
    EXPECT_EQ(verdict_on(b, 3), kNew);
    EXPECT_EQ(verdict_on(a, 3), kNew);
    EXPECT_EQ(stats::record_list().nrec, 3);
    EXPECT_EQ(verdict_on(a, 3), kIdentical);
    EXPECT_EQ(stats::record_list().nrec, 1);
}

TEST(MatchEnsembleCase, ComponentsAreComparedWithTheFirstRecord) {
    // Each file's frequencies lie 0.00006 above the last one's: within the tolerance of the
    // record before, but the third is 0.00012 from the first record and does not match.
    empty_list();
    LoadedFile f;
    EXPECT_EQ(verdict_on(f, 3), "");
    f = other_phases();
    f.freq[0] += 0.00006F;
    EXPECT_EQ(verdict_on(f, 3), kNew);
    f.phase = {0.7F, 0.3F};
    f.freq[0] += 0.00006F;
    EXPECT_EQ(verdict_on(f, 3), kNoMatch);
    EXPECT_EQ(stats::record_list().nrec, 1);
}

// Geometry names are compared whole: two that differ only past their 256th character name
// two files, and the same long name matches.
TEST(MatchEnsembleCase, LongGeometryNamesAreComparedWhole) {
    const std::string folder = std::string(260, 'd') + "/";
    const struct {
        const char* what;
        std::string second;
        const std::string& verdict;
    } cases[] = {
        {"the same long name", folder + "a.geo", kNew},
        {"another file past column 256", folder + "b.geo", kNoMatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        empty_list();
        LoadedFile f;
        f.fgeom = folder + "a.geo";
        EXPECT_EQ(verdict_on(f, 3), "");
        f = other_phases();
        f.fgeom = c.second;
        EXPECT_EQ(verdict_on(f, 3), c.verdict);
    }
}

TEST(MatchEnsembleCase, KeysDescribeTheLastFileAppended) {
    empty_list();
    LoadedFile f;
    verdict_on(f, 3);
    f = other_phases();
    f.uship = 0.3F;
    f.fgeom = "b.geo  ";
    verdict_on(f, 1);  // cannot be matched: the keys are the second file's all the same
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.keyFGEOM, "b.geo");
    EXPECT_FLOAT_EQ(rl.keyUSHIP, 0.3F);
    EXPECT_EQ(rl.keyNBCA, 2);
    EXPECT_EQ(rl.keyIVM, 1);
    EXPECT_EQ(rl.keyIHM, 0);
    EXPECT_EQ(rl.keyITM, 1);
    EXPECT_EQ(rl.keyNBCY, 1);
    EXPECT_EQ(rl.keyIVMY, 1);
    EXPECT_EQ(rl.keyIHMY, 0);
    EXPECT_EQ(rl.keyITMY, 0);
    EXPECT_EQ(rl.keyISEA, 1);
    EXPECT_EQ(rl.keyNWAVE, 2);
}

}  // namespace zeview::testing
