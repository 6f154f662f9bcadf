// Tick numbers and nice scales: the cases worked by hand from the number rules (fixed
// point in 5 characters, whole numbers beyond it, one-decimal mantissa and exponent), and
// sweeps over random values and ranges checked by reading the results back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"

namespace zeview::graphics {
namespace {

struct NumberCase {
    float value, resolution;
    const char* text;
};

const NumberCase kNumbers[] = {
    {0.004F, 0.001F, "4.0e-3"},      {123456.0F, 0.001F, "1.2e+5"},  {-0.5F, 0.001F, "-.500"},
    {1234.0F, 0.001F, " 1234"},      {0.0004F, 0.001F, " 0.00"},     {0.1234F, 0.0F, ".1234"},
    {5.0F, 0.0F, "5.000"},           {12.5F, 0.0F, "12.50"},         {123.4F, 0.0F, "123.4"},
    {-12.5F, 0.0F, "-12.5"},         {-1.5F, 0.0F, "-1.50"},         {0.05F, 0.0F, ".0500"},
    {1000.0F, 0.0F, " 1000"},        {-150.0F, 0.0F, " -150"},       {-9999.4F, 0.0F, "-9999"},
    {99999.4F, 0.0F, "99999"},       {1.0e10F, 0.0F, "1.0e10"},      {-123456.0F, 0.0F, "-1.2e+5"},
    {-2.5e-12F, 0.0F, "-2.5e-12"},   {1.0e-10F, 0.0F, "1.0e-10"},    {0.009F, 0.0F, "9.0e-3"},
    {-0.004F, 0.0F, "-4.0e-3"},      {3.0e-7F, 0.0F, "3.0e-7"},
    // The mantissa follows a raised exponent (it used to read "10.0e-4").
    {9.99e-5F, 0.0F, "1.0e-4"},      {99999.6F, 0.0F, "1.0e+5"},     {-9999.6F, 0.0F, "-1.0e+4"},
    // Small values are not whole numbers: below the fixed-point range comes the exponent.
    {0.002F, 0.0F, "2.0e-3"},        {-0.001F, 0.0F, "-1.0e-3"},
    // Zero is zero whatever the resolution.
    {0.0F, 0.0F, " 0.00"},           {0.0F, -1.0F, " 0.00"},
};

TEST(dgNumberString, TableOfCases) {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.text);
        std::string text(12, '#');
        int n = 0;
        dgNumberString(c.value, text, c.resolution, n);
        EXPECT_EQ(n, static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(text, std::string(c.text) + std::string(12 - std::string(c.text).size(), ' '));
        int m = 0;
        EXPECT_EQ(dgNumberStringBody(c.value, c.resolution, m).size(), 8U);
        EXPECT_EQ(m, n);
    }
}

// What a label says, and how far from the value it may be.
double label_tolerance(const std::string& label) {
    const std::size_t e = label.find('e');
    if (e != std::string::npos) return 0.05 * std::pow(10.0, std::atoi(label.c_str() + e + 1));
    const std::size_t p = label.find('.');
    if (p != std::string::npos) return 0.5 * std::pow(10.0, -static_cast<double>(label.size() - p - 1));
    return 0.501;
}

TEST(dgNumberString, LabelsReadBackWithinTheirPrecision) {
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> decade(-12.0, 12.0);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int k = 0; k < 100000; ++k) {
        const float v = static_cast<float>((sign(rng) == 0 ? 1.0 : -1.0) * std::pow(10.0, decade(rng)));
        const float r = k % 3 == 0 ? 0.0F : static_cast<float>(std::fabs(v) * std::pow(10.0, decade(rng) / 4.0));
        int n = 0;
        const std::string body = dgNumberStringBody(v, r, n);
        ASSERT_GE(n, 5) << v;
        ASSERT_LE(n, 8) << v;
        const std::string label = body.substr(0, static_cast<std::size_t>(n));
        ASSERT_EQ(body.find_first_not_of(' ', static_cast<std::size_t>(n)), std::string::npos) << v;
        if (label == " 0.00") {
            EXPECT_LE(std::fabs(v), r) << v;
            continue;
        }
        EXPECT_GT(std::fabs(v), r) << v << " " << label;
        ASSERT_EQ(label.find('*'), std::string::npos) << v << " " << label;
        char* end = nullptr;
        const double read = std::strtod(label.c_str(), &end);
        ASSERT_EQ(*end, '\0') << v << " " << label;
        // float rounding of the value itself: a few units in its last place
        EXPECT_LE(std::fabs(read - v), label_tolerance(label) * 1.0001 + 4e-7 * std::fabs(v)) << v << " " << label;
    }
}

bool nice_step(float step) {
    const double p = std::pow(10.0, std::floor(std::log10(static_cast<double>(step)) + 1e-6));
    const double q = step / p;
    for (double t : {1.0, 2.0, 2.5, 3.0, 4.0, 5.0, 7.5, 10.0}) {
        if (std::fabs(q - t) < 1e-4 * t) return true;
    }
    return false;
}

TEST(dgNiceScale, RandomRangesAreCoveredByMultiplesOfANiceStep) {
    std::mt19937 rng(1216);
    std::uniform_real_distribution<double> decade(-6.0, 6.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> length(1, 20);
    for (int k = 0; k < 20000; ++k) {
        const double scale = std::pow(10.0, decade(rng));
        const float a = static_cast<float>(unit(rng) * scale * 10.0);
        const float b = a + static_cast<float>(std::fabs(unit(rng)) * scale + scale * 1e-3);
        float lo = a, hi = b, step = 0.0F;
        dgNiceScale(lo, step, hi, static_cast<float>(length(rng)), 1.0F);
        SCOPED_TRACE(std::to_string(a) + " .. " + std::to_string(b));
        ASSERT_GT(step, 0.0F);
        EXPECT_TRUE(nice_step(step)) << step;
        const double slack = 1.01e-4 * step + 2e-7 * std::max(std::fabs(a), std::fabs(b));
        EXPECT_LE(lo, a + slack) << lo;
        EXPECT_GE(hi, b - slack) << hi;
        // Multiples within single precision of the ratio.
        const double rl = static_cast<double>(lo) / step, rh = static_cast<double>(hi) / step;
        EXPECT_NEAR(rl, std::round(rl), 1e-3 + 2.4e-7 * std::fabs(rl)) << lo << " " << step;
        EXPECT_NEAR(rh, std::round(rh), 1e-3 + 2.4e-7 * std::fabs(rh)) << hi << " " << step;
    }
}

}  // namespace
}  // namespace zeview::graphics
