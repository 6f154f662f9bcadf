// The time-history records read on several threads: with 1, 2 and 7 threads the reader
// must leave the same store, bit for bit, the same status and the same console text, on
// valid files and on every damaged one (the fixtures of tests/data and generated long
// files damaged deep inside, where the later threads meet the damage).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>
#include <string_view>

#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

namespace {

namespace fs = std::filesystem;

// Everything a read leaves: outcome, console text, step range and every history as bytes.
struct ReadImage {
    int status = -1;
    std::optional<int> stop;
    std::string out;
    std::vector<int> range;
    std::string bytes;
};

template <class V>
void add(std::string& b, const V& v) {
    b.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(v[0]));
    b.push_back('|');
}

ReadImage read_image(const std::string& path, int threads) {
    fresh_state();
    outfile::reader_threads() = threads;
    ReadImage im;
    outfile::TimeHistoryStore st;
    const StopResult r = run_to_stop([&] {
        const ReaderResult rr = read_with_reader(path, outfile::PreviousRecord{}, st, 0);
        im.status = rr.status;
        im.out = rr.out;
    });
    im.stop = r.code;
    if (r.code) im.out = r.out;
    im.range = {st.first_step, st.NSTEP, st.first_step_read, st.last_step_read, st.force_groups_available ? 1 : 0};
    add(im.bytes, st.step_time);
    add(im.bytes, st.cg_position);
    add(im.bytes, st.cg_velocity);
    add(im.bytes, st.cg_acceleration);
    add(im.bytes, st.force_groups);
    add(im.bytes, st.impulse_added_mass);
    add(im.bytes, st.impulse_damping);
    for (const outfile::SectionLoads* l : {&st.section_force, &st.section_moment}) {
        for (int i = 1; i <= l->nsteps(); ++i)
            for (int k = 1; k <= 6; ++k)
                for (int j = 1; j <= l->nsec(); ++j) {
                    const float v = (*l)(j, k, i);
                    im.bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
                }
        im.bytes.push_back('|');
    }
    for (const outfile::ShipValues* v : {&st.rudder_command, &st.rudder_angle, &st.propeller_rps}) {
        for (int i = 1; i <= v->nsteps(); ++i)
            for (int s = 1; s <= v->nship(); ++s) {
                const float x = (*v)(s, i);
                im.bytes.append(reinterpret_cast<const char*>(&x), sizeof x);
            }
        im.bytes.push_back('|');
    }
    return im;
}

// Reads `path` with 1, 2 and 7 threads and compares each image with the first.
void expect_same_on_all_thread_counts(const std::string& path) {
    SCOPED_TRACE(path);
    const ReadImage one = read_image(path, 1);
    for (const int n : {2, 7}) {
        SCOPED_TRACE("threads " + std::to_string(n));
        const ReadImage many = read_image(path, n);
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.stop, one.stop);
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(many.range, one.range);
        ASSERT_EQ(many.bytes.size(), one.bytes.size());
        const auto diff = std::mismatch(one.bytes.begin(), one.bytes.end(), many.bytes.begin());
        EXPECT_TRUE(diff.first == one.bytes.end()) << "stores differ from byte " << (diff.first - one.bytes.begin());
    }
    outfile::reader_threads() = 0;
}

std::vector<std::string> data_files(const std::string& dir) {
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(std::string(ZEVIEW_TEST_DATA) + "/" + dir)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".out") || name.ends_with(".out.XML")) files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The position of the start of line `line` (from 0) counted back from the end of `text`.
std::size_t line_from_end(const std::string& text, int line) {
    std::size_t at = text.size();
    for (int k = 0; k <= line; ++k) at = text.rfind('\n', at - 1);
    return at + 1;
}

class ParallelRead : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir_.file(name); }
    TempDir dir_;
};

TEST_F(ParallelRead, FixturesGiveTheSameStoreOnOneTwoAndSevenThreads) {
    const std::vector<std::string> files = data_files("outfile");
    ASSERT_GE(files.size(), 10U);
    for (const std::string& f : files) expect_same_on_all_thread_counts(f);
}

TEST_F(ParallelRead, DamagedFilesGiveTheSameStoreAndMessagesOnOneTwoAndSevenThreads) {
    const std::vector<std::string> files = data_files("malformed");
    ASSERT_GE(files.size(), 50U);
    for (const std::string& f : files) expect_same_on_all_thread_counts(f);
}

TEST_F(ParallelRead, LongFilesDamagedDeepInsideGiveTheSameStore) {
    struct Case {
        const char* name;
        void (*damage)(OutPlan&);
    };
    const Case cases[] = {
        {"valid", [](OutPlan&) {}},
        {"truncated in a step", [](OutPlan& s) { s.cut_inside = 2500; }},
        {"time backwards", [](OutPlan& s) { s.time_back_at = 1700; }},
        {"time backwards in the first steps", [](OutPlan& s) { s.time_back_at = 6; }},
        {"corrupt value", [](OutPlan& s) { s.garbage_at = 1234; }},
        {"NaN", [](OutPlan& s) {
             s.garbage_at = 2222;
             s.garbage = "            NaN";
         }},
        {"fewer steps than planned", [](OutPlan& s) { s.last_step = 2900; }},
        {"seven values a line", [](OutPlan& s) { s.per_line = 7; }},
        {"two ships", [](OutPlan& s) { s.nship = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutPlan s = long_plan(3000);
        c.damage(s);
        const std::string p = path("long.out");
        write_output_file(p, s);
        expect_same_on_all_thread_counts(p);
    }
}

TEST_F(ParallelRead, ChangedLineLayoutsInsideTheRecordsGiveTheSameStore) {
    OutPlan s = long_plan(3000);
    const std::string p = path("long.out");
    write_output_file(p, s);
    const std::string text = slurp(p);
    // Each step takes 11 lines; the edits fall inside the steps of the later threads.
    struct Edit {
        const char* name;
        int line_from_end;
        std::string insert;
    };
    const Edit edits[] = {
        {"a blank line", 5000, "\n"},
        {"a value split onto a line of its own", 3001, "  1.0000000E+00\n"},
        {"a slash ending a step early", 7003, " /\n"},
        {"a null value", 9001, " ,\n"},
        {"no newline at the end", -1, ""},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        std::string t = text;
        if (e.line_from_end < 0) {
            t.pop_back();
        } else {
            t.insert(line_from_end(t, e.line_from_end), e.insert);
        }
        spit(p, t);
        expect_same_on_all_thread_counts(p);
    }
}

// The steps after the first are shared out in blocks of a mebibyte of text from the
// second step's first line on: damage at and next to the edges of the blocks, and steps
// longer than a block, read as on one thread.
TEST_F(ParallelRead, DamageAtTheEdgesOfTheBlocksGivesTheSameStore) {
    const OutPlan s = long_plan(4000);
    const std::string p = path("long.out");
    write_output_file(p, s);
    const std::string text = slurp(p);
    const int lines = 11;  // of a step
    const std::size_t base = line_from_end(text, (s.nstep - 1) * lines - 1);
    ASSERT_GT(text.size(), base + (std::size_t{3} << 20));
    const std::string long_blanks((std::size_t{3} << 20) / 2, ' ');
    struct Edit {
        const char* name;
        std::function<std::string(std::size_t)> make;  // the file, given the edge
        int steps;  // 1: every step reads; -1: the read stops short; 0: either
    };
    auto line_of = [&](std::size_t at) { return text.rfind('\n', at - 1) + 1; };
    auto next_line = [&](std::size_t at) { return text.find('\n', at) + 1; };
    auto with = [&](std::size_t at, const std::string& insert) {
        std::string t = text;
        t.insert(at, insert);
        return t;
    };
    const Edit edits[] = {
        {"cut at the edge", [&](std::size_t e) { return text.substr(0, e); }, -1},
        {"cut a few characters past the edge", [&](std::size_t e) { return text.substr(0, e + 5); }, -1},
        {"cut after the line across the edge", [&](std::size_t e) { return text.substr(0, next_line(e)); }, -1},
        {"a damaged value on the line across the edge",
         [&](std::size_t e) {
             std::string t = text;
             t[line_of(e) + 4] = 'x';
             return t;
         },
         -1},
        {"a blank line after the edge", [&](std::size_t e) { return with(next_line(e), "\n"); }, 1},
        {"a blank line just before the edge", [&](std::size_t e) { return with(line_of(e), "\n"); }, 1},
        {"a newline at the edge", [&](std::size_t e) { return with(e, "\n"); }, 0},
        {"a value on a line of its own before the edge",
         [&](std::size_t e) { return with(line_of(e), "  1.0000000E+00\n"); }, 0},
        {"a step longer than a block across the edge", [&](std::size_t e) { return with(line_of(e), long_blanks); },
         1},
        {"a step longer than a block in the last steps",
         [&](std::size_t) { return with(line_from_end(text, 3), long_blanks); }, 1},
        {"a step longer than a block, damaged after the blanks",
         [&](std::size_t e) {
             std::string t = with(line_of(e), long_blanks);
             t[line_of(e) + long_blanks.size() + 4] = 'x';
             return t;
         },
         -1},
    };
    for (const std::size_t edge : {base + (std::size_t{1} << 20), base + (std::size_t{2} << 20)}) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(std::string(e.name) + ", edge at byte " + std::to_string(edge));
            spit(p, e.make(edge));
            expect_same_on_all_thread_counts(p);
            const ReadImage im = read_image(p, 7);
            if (e.steps > 0) {
                EXPECT_EQ(im.range[1], s.nstep) << im.out;  // NSTEP
            } else if (e.steps < 0) {
                EXPECT_LT(im.range[1], s.nstep) << im.out;
                EXPECT_GT(im.range[1], 900) << im.out;  // the steps before the damage are kept
            }
        }
    }
}

// The companion's steps copied on several threads: a long companion damaged deep inside,
// or changing its record lengths, leaves the same store and messages on 1, 2 and 7
// threads (records: 0 the version, 2k - 1 the header of step k, 2k its data).
TEST_F(ParallelRead, LongCompanionsDamagedDeepInsideGiveTheSameStore) {
    OutPlan s = long_plan(3000);
    s.fout_opt = 1;
    const std::string p = path("long.out");
    write_output_file(p, s);
    const std::string whole = long_companion_bytes(s);
    const std::vector<std::size_t> starts = record_starts(whole);
    auto set_word = [](std::string& b, std::size_t at, std::uint32_t w) { std::memcpy(b.data() + at, &w, 4); };
    auto set_time = [&](std::string& b, int step, float t) { std::memcpy(b.data() + starts[2 * step - 1] + 8, &t, 4); };
    // A data record made `extra` bytes longer (or shorter, when negative), both markers told.
    auto resize_data = [&](std::string& b, int step, int extra) {
        const std::size_t at = starts[static_cast<std::size_t>(2 * step)];
        std::uint32_t len = 0;
        std::memcpy(&len, b.data() + at, 4);
        const std::uint32_t now = len + static_cast<std::uint32_t>(extra);
        if (extra > 0) b.insert(at + 4 + len, static_cast<std::size_t>(extra), '\0');
        else b.erase(at + 4 + now, static_cast<std::size_t>(-extra));
        set_word(b, at, now);
        set_word(b, at + 4 + now, now);
    };
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        int last;  // the last step kept; 0: the read fails
    };
    const Case cases[] = {
        {"valid", [](std::string&) {}, 3000},
        {"flipped marker of a data record", [&](std::string& b) { set_word(b, starts[2 * 2500], 0x7fffffffU); }, 2499},
        {"flipped marker of a header record", [&](std::string& b) { set_word(b, starts[2 * 1700 - 1], 0x7fffffffU); }, 1699},
        {"NaN time", [&](std::string& b) { set_time(b, 2222, std::numeric_limits<float>::quiet_NaN()); }, 2221},
        {"time backwards", [&](std::string& b) { set_time(b, 1500, 0.0F); }, 1499},
        {"time backwards in the first steps", [&](std::string& b) { set_time(b, 5, 0.0F); }, 0},
        {"cut inside a step", [&](std::string& b) { b.resize(starts[2 * 2800] + 100); }, 2799},
        {"ends after a step", [&](std::string& b) { b.resize(starts[2 * 2901 - 1]); }, 2900},
        {"a longer data record", [&](std::string& b) { resize_data(b, 1200, 8); }, 3000},
        {"a short data record", [&](std::string& b) { resize_data(b, 2000, -4); }, 1999},
        {"a short second data record", [&](std::string& b) { resize_data(b, 2, -4); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = whole;
        c.damage(bytes);
        spit(path("long.outu"), bytes);
        expect_same_on_all_thread_counts(p);
        const ReadImage im = read_image(p, 7);
        if (c.last == 0) {
            EXPECT_EQ(im.status, 1) << im.out;
        } else {
            EXPECT_EQ(im.status, 0) << im.out;
            EXPECT_EQ(im.range[1], c.last) << im.out;  // NSTEP
        }
    }
}

}  // namespace

}  // namespace zeview::testing
