// The counting of the crossing statistics on plain series: up-crossings of levels,
// exceedance episodes with their interpolated times and the records' own steps, the
// confidence interval, the blocks, against crossings_ref.py (numpy and scipy on the same
// samples) and hand-worked cases; a Gaussian series against Rice's formula.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stats/crossings.hpp"

namespace zeview::stats {
namespace {

struct Record {
    std::vector<float> t, v;
    int first = 1;
};

std::vector<Series> series_of(const std::vector<Record>& r) {
    std::vector<Series> s;
    for (const Record& x : r) s.push_back({x.t, x.v, x.first});
    return s;
}

// One record of values V at times 0, 1, 2, ...
Record record(std::vector<float> v, int first = 1) {
    Record r;
    r.v = std::move(v);
    for (std::size_t i = 0; i < r.v.size(); ++i) r.t.push_back(static_cast<float>(i));
    r.first = first;
    return r;
}

std::vector<Record> reference_records() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/crossings_series.txt");
    std::vector<Record> recs;
    std::string word;
    int n = 0, first = 0;
    while (in >> word >> n >> first) {
        Record r;
        r.first = first;
        for (int i = 0; i < n; ++i) {
            float t = 0, v = 0;
            in >> t >> v;
            r.t.push_back(t);
            r.v.push_back(v);
        }
        recs.push_back(r);
    }
    return recs;
}

std::vector<std::vector<std::string>> reference_lines(const std::string& key) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/crossings_ref.txt");
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream is(line);
        std::vector<std::string> f;
        for (std::string w; is >> w;) f.push_back(w);
        if (!f.empty() && f[0] == key) out.push_back(f);
    }
    return out;
}

double num(const std::string& s) { return std::stod(s); }

TEST(CrossingLevels, TableOfThresholds) {
    struct Case {
        float lo, hi, inc;
        std::vector<float> want;
    };
    const std::vector<Case> cases{
        {0.0F, 1.0F, 0.3F, {0.0F, 0.3F, 0.6F, 1.0F}},
        {0.0F, 1.0F, 0.25F, {0.0F, 0.25F, 0.5F, 0.75F, 1.0F}},
        {1.0F, 0.0F, 0.25F, {0.0F, 0.25F, 0.5F, 0.75F, 1.0F}},
        {0.5F, 0.5F, 0.1F, {0.5F}},
        {0.0F, 1.0F, 0.0F, {0.0F, 1.0F}},
        {0.0F, 1.0F, -1.0F, {0.0F, 1.0F}},
        {0.0F, 1.0F, 5.0F, {0.0F, 1.0F}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = UpcrossingLevels(c.lo, c.hi, c.inc);
        ASSERT_EQ(got.size(), c.want.size()) << c.lo << " " << c.hi << " " << c.inc;
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.want[k], 1e-6F);
    }
    const std::vector<float> many = UpcrossingLevels(0.0F, 100.0F, 0.01F);
    ASSERT_EQ(many.size(), 1000U);
    EXPECT_NEAR(many[998], 9.98F, 1e-4F);
    EXPECT_EQ(many[999], 100.0F);
}

TEST(CrossingCounts, AgainstNumpy) {
    const std::vector<Record> recs = reference_records();
    ASSERT_EQ(recs.size(), 2U);
    const std::vector<Series> s = series_of(recs);
    const DataRange r = SeriesRange(s);
    const auto m = reference_lines("mean");
    ASSERT_EQ(m.size(), 1U);
    EXPECT_NEAR(r.mean, num(m[0][1]), 1e-6);
    EXPECT_NEAR(r.T, num(m[0][2]), 1e-5);
    EXPECT_EQ(r.nsamples, std::stoll(m[0][3]));
    const auto up = reference_lines("up");
    ASSERT_EQ(up.size(), 5U);
    for (const auto& f : up) {
        const LevelCount c = CountCrossings(s, static_cast<float>(num(f[1])), r.mean, 4);
        EXPECT_EQ(c.total, std::stoi(f[2])) << f[1];
        EXPECT_EQ(c.independent, std::stoi(f[3])) << f[1];
        EXPECT_EQ(c.fewest, std::stoi(f[4])) << f[1];
        EXPECT_EQ(c.most, std::stoi(f[5])) << f[1];
    }
}

TEST(CrossingCounts, EdgesOfTheCount) {
    // On the level and then above: an up-crossing; on the level from below and then below:
    // none. Below the mean a sample on the level followed by a smaller one is a down-crossing.
    const std::vector<Record> a{record({0.0F, 1.0F, 2.0F, 1.0F, 0.0F})};
    EXPECT_EQ(CountCrossings(series_of(a), 1.0F, 0.5F, 0).total, 1);
    const std::vector<Record> b{record({0.0F, 1.0F, 0.5F})};
    EXPECT_EQ(CountCrossings(series_of(b), 1.0F, 0.5F, 0).total, 0);
    const std::vector<Record> down{record({1.0F, 0.0F, -1.0F})};
    EXPECT_EQ(CountCrossings(series_of(down), 0.0F, 0.5F, 0).total, 1);
    // A run of crossings each closer than D to the one before counts once.
    const std::vector<Record> run{record({0, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 2})};
    const LevelCount c = CountCrossings(series_of(run), 1.0F, 0.0F, 3);
    EXPECT_EQ(c.total, 5);
    EXPECT_EQ(c.independent, 2);
    EXPECT_EQ(CountCrossings(series_of(run), 1.0F, 0.0F, 1).independent, 5);
    EXPECT_EQ(CountCrossings(series_of(run), 1.0F, 0.0F, 0).independent, 5);
    // A record of one sample counts 0 and makes the fewest 0.
    const std::vector<Record> two{record({0, 2, 0, 2}), record({5})};
    const LevelCount t = CountCrossings(series_of(two), 1.0F, 0.0F, 0);
    EXPECT_EQ(t.total, 2);
    EXPECT_EQ(t.fewest, 0);
    EXPECT_EQ(t.most, 2);
}

TEST(CrossingDependence, ZeroNegativeOrUndefinedLengthCountsEveryCrossing) {
    EXPECT_EQ(DependenceLength(5, 12.0F), 5);
    EXPECT_EQ(DependenceLength(0, 12.0F), 12);
    EXPECT_EQ(DependenceLength(-3, 7.9F), 7);
    EXPECT_EQ(DependenceLength(0, 0.0F), 0);
    EXPECT_EQ(DependenceLength(0, -4.0F), 0);
    EXPECT_EQ(DependenceLength(0, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(DependenceLength(0, std::numeric_limits<float>::infinity()), 0);
}

TEST(Exceedances, EpisodesTimesAndIntervalAgainstNumpy) {
    const std::vector<Record> recs = reference_records();
    const std::vector<Series> s = series_of(recs);
    const DataRange r = SeriesRange(s);
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/crossings_ref.txt");
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream is(line);
        std::vector<std::string> f;
        for (std::string w; is >> w;) f.push_back(w);
        lines.push_back(f);
    }
    int cases = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i][0] != "exc") continue;
        ++cases;
        const int option = std::stoi(lines[i][1]);
        const float T = static_cast<float>(num(lines[i][2]));
        const Exceedances e = FindExceedances(s, T, option, 3);
        EXPECT_EQ(e.total, std::stoi(lines[i][3])) << option;
        ASSERT_EQ(e.independent, std::stoi(lines[i][4])) << option;
        EXPECT_NEAR(e.time_beyond, num(lines[i][5]), 1e-4 * std::fabs(num(lines[i][5])) + 1e-5) << option;
        ASSERT_EQ(e.list.size(), static_cast<std::size_t>(e.independent));
        for (int k = 0; k < e.independent; ++k) {
            const auto& f = lines[i + 1 + static_cast<std::size_t>(k)];
            ASSERT_EQ(f[0], "ep");
            EXPECT_EQ(e.list[static_cast<std::size_t>(k)].record, std::stoi(f[1]));
            EXPECT_EQ(e.list[static_cast<std::size_t>(k)].step, std::stoi(f[2]));
            EXPECT_NEAR(e.list[static_cast<std::size_t>(k)].time, num(f[3]), 1e-4);
        }
        const auto& ci = lines[i + 1 + static_cast<std::size_t>(e.independent)];
        ASSERT_EQ(ci[0], "ci");
        float low = 0, high = 0;
        ExceedanceInterval(e.independent, r.nsamples, 0.95F, low, high);
        EXPECT_NEAR(low, num(ci[4]), 1e-4 * num(ci[4]) + 1e-5);
        EXPECT_NEAR(high, num(ci[5]), 1e-4 * num(ci[5]));
    }
    EXPECT_EQ(cases, 3);
}

TEST(Exceedances, HandWorkedEpisodes) {
    // A record that begins beyond the threshold adds time from its first sample but no
    // episode; one that ends beyond adds time up to its last sample.
    const std::vector<Record> a{record({2, 2, 0, 0, 2, 2})};
    const Exceedances e = FindExceedances(series_of(a), 1.0F, 2, 0);
    EXPECT_EQ(e.total, 1);
    EXPECT_FLOAT_EQ(e.time_beyond, 1.5F + 1.5F);
    ASSERT_EQ(e.list.size(), 1U);
    EXPECT_FLOAT_EQ(e.list[0].time, 3.5F);
    EXPECT_EQ(e.list[0].step, 5);
    // With option 2 a sample on T followed by a larger one begins nothing.
    const std::vector<Record> b{record({1, 2, 0})};
    EXPECT_EQ(FindExceedances(series_of(b), 1.0F, 2, 0).total, 0);
    // Episodes at steps 10, 14 and 21 with D = 10: 10 and 21 independent.
    std::vector<float> v(25, 0.0F);
    for (const int i : {10, 14, 21}) v[static_cast<std::size_t>(i - 1)] = 2.0F;
    const std::vector<Record> c{record(v)};
    const Exceedances ec = FindExceedances(series_of(c), 1.0F, 2, 10);
    EXPECT_EQ(ec.total, 3);
    ASSERT_EQ(ec.independent, 2);
    EXPECT_EQ(ec.list[0].step, 10);
    EXPECT_EQ(ec.list[1].step, 21);
    // The list names the record's own steps.
    const std::vector<Record> d{record(v, 101)};
    EXPECT_EQ(FindExceedances(series_of(d), 1.0F, 2, 10).list[1].step, 121);
}

TEST(Exceedances, JumpAcrossBothThresholdsCountsTheTimeBeyondTheFirst) {
    // Above T from t = 0.5 to the crossing of T on the way down at t = 1.25, then below -T
    // from t = 1.75 to the end at t = 2.
    const std::vector<Record> a{record({0.0F, 2.0F, -2.0F})};
    const Exceedances e = FindExceedances(series_of(a), 1.0F, 1, 0);
    EXPECT_EQ(e.total, 2);
    EXPECT_FLOAT_EQ(e.time_beyond, (1.25F - 0.5F) + (2.0F - 1.75F));
    const std::vector<Record> b{record({0.0F, -2.0F, 2.0F, 0.0F})};
    const Exceedances f = FindExceedances(series_of(b), 1.0F, 1, 0);
    EXPECT_EQ(f.total, 2);
    EXPECT_FLOAT_EQ(f.time_beyond, (1.25F - 0.5F) + (2.5F - 1.75F));
}

TEST(Exceedances, NoEpisodeGivesAZeroInterval) {
    float low = 1, high = 1;
    ExceedanceInterval(0, 100, 0.95F, low, high);
    EXPECT_EQ(low, 0.0F);
    EXPECT_EQ(high, 0.0F);
}

TEST(Blocks, BoundsCoverEverySample) {
    using B = std::vector<std::array<int, 2>>;
    EXPECT_EQ(BlockBounds(10, 3), (B{{1, 3}, {4, 6}, {7, 10}}));
    EXPECT_EQ(BlockBounds(7, 3), (B{{1, 3}, {4, 7}}));
    EXPECT_EQ(BlockBounds(3, 3), (B{{1, 3}}));
    EXPECT_EQ(BlockBounds(2, 3), (B{{1, 2}}));
    EXPECT_EQ(BlockBounds(4, 0), (B{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_TRUE(BlockBounds(0, 3).empty());
    // Records too long for single-precision quotients still split into blocks that meet.
    for (const int n : {16777217, 20000003, 33554467}) {
        for (const int d : {2, 3, 7}) {
            const B b = BlockBounds(n, d);
            ASSERT_EQ(b.size(), static_cast<std::size_t>(n / d));
            int next = 1;
            for (const auto& [first, last] : b) {
                ASSERT_EQ(first, next) << n << " " << d;
                ASSERT_GE(last - first + 1, d);
                next = last + 1;
            }
            EXPECT_EQ(next, n + 1);
        }
    }
}

TEST(Blocks, ExtremesAgainstNumpyAndStrictExceedance) {
    const std::vector<Record> recs = reference_records();
    const std::vector<Series> s = series_of(recs);
    const std::vector<Block> blocks = MakeBlocks(s, 7);
    const auto ref = reference_lines("blk");
    ASSERT_EQ(blocks.size(), ref.size());
    for (std::size_t k = 0; k < ref.size(); ++k) {
        EXPECT_EQ(blocks[k].record, std::stoi(ref[k][1]));
        EXPECT_EQ(blocks[k].first, std::stoi(ref[k][2]));
        EXPECT_EQ(blocks[k].last, std::stoi(ref[k][3]));
        EXPECT_FLOAT_EQ(blocks[k].min, static_cast<float>(num(ref[k][4])));
        EXPECT_FLOAT_EQ(blocks[k].max, static_cast<float>(num(ref[k][5])));
    }
    const Block at{1, 1, 3, -1.0F, 1.0F};
    EXPECT_FALSE(BlockExceeds(at, 1.0F, 1));
    EXPECT_FALSE(BlockExceeds(at, 1.0F, 2));
    EXPECT_FALSE(BlockExceeds(at, -1.0F, 3));
    EXPECT_TRUE(BlockExceeds({1, 1, 3, -1.5F, 0.5F}, 1.0F, 1));
    EXPECT_FALSE(BlockExceeds({1, 1, 3, -0.5F, 0.5F}, 1.0F, 1));
}

// A Gaussian series of 200 cosines of random phase: the rates of up-crossings of the mean
// and of one standard deviation against Rice's formula nu(a) = sqrt(m2/m0) exp(-a^2/2m0)/2pi.
TEST(CrossingCounts, GaussianSeriesFollowsRice) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> phase(0.0, 6.283185307179586);
    constexpr int kComp = 200;
    constexpr double dw = 0.01, w0 = 0.5;
    std::vector<double> w(kComp), a(kComp), p(kComp);
    double m0 = 0, m2 = 0;
    for (int k = 0; k < kComp; ++k) {
        w[static_cast<std::size_t>(k)] = w0 + dw * (k + 0.5);
        // A Pierson-Moskowitz-like shape between 0.5 and 2.5 rad/s.
        const double wk = w[static_cast<std::size_t>(k)];
        const double S = std::pow(wk, -5.0) * std::exp(-1.25 * std::pow(wk, -4.0));
        a[static_cast<std::size_t>(k)] = std::sqrt(2.0 * S * dw);
        p[static_cast<std::size_t>(k)] = phase(gen);
        m0 += S * dw;
        m2 += wk * wk * S * dw;
    }
    constexpr int n = 400000;
    constexpr double dt = 0.2;
    Record r;
    r.t.resize(n);
    r.v.resize(n);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        double x = 0;
        for (int k = 0; k < kComp; ++k) x += a[static_cast<std::size_t>(k)] * std::cos(w[static_cast<std::size_t>(k)] * t + p[static_cast<std::size_t>(k)]);
        r.t[static_cast<std::size_t>(i)] = static_cast<float>(t);
        r.v[static_cast<std::size_t>(i)] = static_cast<float>(x);
    }
    const std::vector<Record> recs{r};
    const std::vector<Series> s = series_of(recs);
    const DataRange range = SeriesRange(s);
    const double sigma = std::sqrt(m0);
    for (const double level : {0.0, sigma}) {
        const double rice = std::sqrt(m2 / m0) * std::exp(-level * level / (2.0 * m0)) / 6.283185307179586;
        // Levels at or above the mean count up-crossings.
        // Above the mean up-crossings, below it down-crossings: of the mean they differ by one.
        const LevelCount c = CountCrossings(s, static_cast<float>(level), range.mean, 0);
        const double rate = c.total / static_cast<double>(range.T);
        EXPECT_NEAR(rate, rice, 0.05 * rice) << level;
    }
}

}  // namespace
}  // namespace zeview::stats
