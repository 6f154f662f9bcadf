// distribute.cpp: a number of points shared out over sets in proportion to their weights,
// with a minimum per set, and the "Condition Violation" block of its reports.
#include <cmath>
#include <string>
#include <vector>
#include <algorithm>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// A text stands for a number when it starts with a digit, or with a sign and a digit.
bool is_number_text(std::string_view t) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!t.empty() && digit(t[0])) return true;
    return t.size() >= 2 && (t[0] == '+' || t[0] == '-') && digit(t[1]);
}

struct Failure {
    const char* stamp;
    int code;
};

void report_failure(std::span<const int> units, const Failure& f, int& nErr, int& iErr) {
    ++nErr;
    for (const int u : units) {
        core::write_line(u, "");
        core::write(u, "(a,a,a,i6)", "ERROR(", f.stamp, "):", nErr);
        core::write_line(u, "");
    }
    iErr = f.code;
}

void too_large(std::span<const int> units) {
    for (const int u : units) {
        core::write_line(u, "");
        core::write_line(u, " >>> \"nPtsMin\" too large.");
        core::write_line(u, "");
    }
}

}  // namespace

void WriteCondViolation(int nU, std::span<const int> units, std::string_view t1, std::string_view t2,
                        std::string_view t3, std::string_view t4, std::string_view t5, int val1, int val3, int val5) {
    // Classified as the first 256 characters stand.
    const bool num1 = is_number_text(t1.substr(0, std::min<std::size_t>(t1.size(), 256)));
    const bool num5 = is_number_text(t5.substr(0, std::min<std::size_t>(t5.size(), 256)));
    struct Pair {
        std::string_view text;
        int value;
    };
    // The library's table of what is listed: a number first text lists t3 and a named t5; a
    // named first text lists all three before a number t5, and t3 and t5 before a name.
    std::vector<Pair> pairs;
    if (!num1 && num5) pairs.push_back({t1, val1});
    pairs.push_back({t3, val3});
    if (!num5 || !num1) pairs.push_back({t5, val5});
    for (const int u : detail::listed(nU, units)) {
        core::write_line(u, "");
        core::write_line(u, "");
        core::write_line(u, " ***  Condition Violation: " + std::string(t1) + " " + std::string(t2) + " " +
                                std::string(t3) + " " + std::string(t4) + " " + std::string(t5) + " ***");
        core::write_line(u, "");
        for (const Pair& p : pairs) core::write(u, "(17x,a,a,i8)", p.text, " =", p.value);
        // The layout holds three such lines: a shorter list ends on the blanks of the next.
        if (pairs.size() < 3)
            core::write_line(u, std::string(17, ' '));
        else
            core::write_line(u, "");
    }
}

bool DistributePtsToSets(int nU, std::span<const int> units, int nSets, int nPtsMax, int nPtsMin, double wMin,
                         std::span<const double> w, std::span<int> nPts, int& nErr, int& iErr) {
    const std::span<const int> to = detail::listed(nU, units);
    // |nPtsMin| of the most negative int is past the int range: held in 64 bits.
    const long long m = std::llabs(static_cast<long long>(nPtsMin));
    const bool zeroAllowed = nPtsMin <= 0;
    if (nSets < 1) {
        if (nPtsMax < 1) {
            iErr = 0;
            return false;
        }
        report_failure(to, {"050713.1500", 8001}, nErr, iErr);
        WriteCondViolation(nU, units, " ", " ", "nSets", "<=", "0", 0, nSets, 0);
        return true;
    }
    if (m > nPtsMax) {
        report_failure(to, {"050713.1501", 8001}, nErr, iErr);
        WriteCondViolation(nU, units, " ", " ", "nPtsMin", "<", "nPtsMax", 0,
                           static_cast<int>(std::min<long long>(m, 2147483647)), nPtsMax);
        return true;
    }
    if (nPtsMax < 0) {
        report_failure(to, {"050713.1502", 8002}, nErr, iErr);
        WriteCondViolation(nU, units, " ", " ", "nPtsMax", "<", "0", 0, nPtsMax, 0);
        return true;
    }
    // The product in 64 bits: it must not wrap round and pass.
    const long long floorTotal = static_cast<long long>(nSets) * (m - 1);
    if (nPtsMax < floorTotal) {
        report_failure(to, {"050713.1503", 8003}, nErr, iErr);
        WriteCondViolation(nU, units, " ", " ", "nPtsMax", "<", "nSets*(nPtsMin-1)", 0, nPtsMax,
                           static_cast<int>(std::min<long long>(floorTotal, 2147483647)));
        return true;
    }
    need(w, nSets, "DistributePtsToSets");
    need(nPts, nSets, "DistributePtsToSets");
    double S = 0.0;
    for (int s = 0; s < nSets; ++s) S += w[s];
    if (S <= wMin) {
        iErr = 0;
        for (int s = 0; s < nSets; ++s) nPts[s] = 0;
        for (int s = 0; s < nSets && s < nPtsMax; ++s) nPts[s] = 1;
        return false;
    }
    long long e = -static_cast<long long>(nPtsMax);
    for (int s = 0; s < nSets; ++s) {
        if (w[s] < wMin && zeroAllowed) {
            nPts[s] = 0;
        } else {
            // The share is at most nPtsMax for weights that add up to S; clamped all the same.
            const double q = std::trunc(w[s] / S * nPtsMax);
            const long long share = std::isnan(q) ? 0 : static_cast<long long>(std::clamp(q, -1.0, 2147483646.0)) + 1;
            nPts[s] = static_cast<int>(std::min<long long>(std::max(share, m), 2147483647));
        }
        e += nPts[s];
    }
    for (; e > 0; --e) {
        int best = 0;
        for (int s = 1; s < nSets; ++s) {
            if (nPts[s] > nPts[best]) best = s;
        }
        if (nPts[best] <= m) {
            report_failure(to, {"050714.1711", 8011}, nErr, iErr);
            WriteCondViolation(nU, units, "nPts(s)", "<=", "nPtsMin", " ", " ", nPts[best], static_cast<int>(m), 0);
            too_large(to);
            return true;
        }
        --nPts[best];
    }
    for (; e < 0; ++e) {
        int best = -1;
        for (int s = 0; s < nSets; ++s) {
            if (nPts[s] > m && (best < 0 || nPts[s] < nPts[best])) best = s;
        }
        if (best < 0) {
            report_failure(to, {"050714.1712", 8001}, nErr, iErr);
            for (const int u : to) {
                core::write_line(u, "");
                core::write(u, "(a,i5,a)", " *** No nPts() is above nPtsMin =", static_cast<int>(m), " ***");
            }
            too_large(to);
            return true;
        }
        ++nPts[best];
    }
    iErr = 0;
    return false;
}

}  // namespace zeview::numeric
