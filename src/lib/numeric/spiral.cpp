// spiral.cpp: neighbours in four or eight directions, and the square spiral walk around a
// centre cell, ring by ring outward.
//
// Ring n of the walk holds the 8n cells at index distance n from the centre (ic, jc):
//
//     side 1: i = ic + n, j = jc - n .. jc + n      (2n + 1 cells, corners included)
//     side 2: i = ic - n, j = jc - n .. jc + n      (2n + 1 cells, corners included)
//     side 3: j = jc + n, i = ic - n + 1 .. ic + n - 1
//     side 4: j = jc - n, i = ic - n + 1 .. ic + n - 1
#include <algorithm>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::numeric {

namespace {

constexpr int DI8[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int DJ8[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int DI4[4] = {1, 0, -1, 0};
constexpr int DJ4[4] = {0, 1, 0, -1};

// A coordinate moved by `step` times d, limited on the side it moves to.
int moved(int x, int step, int d, int lo, int hi) {
    if (step > 0) return static_cast<int>(std::min<long long>(static_cast<long long>(x) + d, hi));
    if (step < 0) return static_cast<int>(std::max<long long>(static_cast<long long>(x) - d, lo));
    return x;
}

const std::vector<int> SPIRAL_CONSOLE{6};

// First line, the condition, and the values with their labels (i6).
void spiral_report(std::string_view first, std::string_view condition, std::initializer_list<detail::Labelled> values,
                   std::string_view hint, int trailing) {
    detail::labelled_report(SPIRAL_CONSOLE, 0, {first, condition}, values, "(a,i6)", hint, trailing);
}

constexpr std::string_view HEAD = " in Fun.SpiralSearch2010()     ";

std::string error_head(std::string_view stamp) { return ">>> ERROR(" + std::string(stamp) + ")" + std::string(HEAD); }

}  // namespace

void SpiralSearch(int nCyc, int s, int i1, int nI, int j1, int nJ, int i, int j, int d, int& iOut, int& jOut) {
    if (nCyc != 8 && nCyc != 4) strings::HitErrStop(6, "031226.2358", "Sub.:SpiralSearch:nCyc<>8/4");
    if (nCyc == 4 && (s < 1 || s > 4)) strings::HitErrStop(6, "031226.2358", "Sub.:SpiralSearch:s>4");
    if (nCyc == 8 && (s < 1 || s > 8)) strings::HitErrStop(6, "031226.2359", "Sub.:SpiralSearch:s>8");
    const int dd = std::max(d, 1);
    const int di = nCyc == 8 ? DI8[s - 1] : DI4[s - 1];
    const int dj = nCyc == 8 ? DJ8[s - 1] : DJ4[s - 1];
    iOut = moved(i, di, dd, i1, nI);
    jOut = moved(j, dj, dd, j1, nJ);
}

bool SpiralSearch2010(int i1, int nI, int j1, int nJ, int ic, int jc, int& n, int& i, int& j, int& iw, int& jw,
                      int& count, int& s, int& v) {
    if (i1 > nI) {
        spiral_report(error_head("100218.1209"), " *** i1> nI ***", {{"     i1 =", i1}, {"     nI =", nI}}, "", 2);
        return true;
    }
    if (j1 > nJ) {
        spiral_report(error_head("100218.1210"), " *** j1> nJ ***", {{"     j1 =", j1}, {"     nJ =", nJ}}, "", 2);
        return true;
    }
    if (ic < i1) {
        spiral_report(error_head("100218.1201"), " *** i < i1 ***", {{"     i  =", ic}, {"     i1 =", i1}}, "", 2);
        return true;
    }
    if (jc < j1) {
        spiral_report(error_head("100218.1202"), " *** j < j1 ***", {{"     j  =", jc}, {"     j1 =", j1}}, "", 2);
        return true;
    }
    if (ic > nI) {
        spiral_report(error_head("100218.1203"), " *** i > nI ***", {{"     i  =", ic}, {"     nI =", nI}}, "", 2);
        return true;
    }
    if (jc > nJ) {
        spiral_report(error_head("100218.1204"), " *** j > nJ ***", {{"     j  =", jc}, {"     nJ =", nJ}}, "", 2);
        return true;
    }
    if (n <= 0) {
        s = 1;
        v = -2;
        n = 1;
        i = iw = ic;
        j = jw = jc;
        count = 1;
        return false;
    }
    // Advance along the side; a used-up side hands over to the next one.
    long long w = static_cast<long long>(v) + 1;
    if (s == 1 && w == n + 1LL) {
        s = 2;
        w = -n;
    } else if (s == 2 && w == n + 1LL) {
        s = 3;
        w = 1 - n;
    } else if (s == 3 && w == n) {
        s = 4;
        w = 1 - n;
    } else if (s == 4 && w == n) {
        s = 1;
        n = n + 1;
        w = -n;
    }
    // A position out of the int range is as wrong as any other bad bookkeeping.
    v = static_cast<int>(std::clamp<long long>(w, -2147483647LL - 1, 2147483647LL));
    if (s < 1 || s > 5 || (w < 0 ? -w : w) > n) {
        spiral_report(error_head("100218.1300"), " *** Wrong s OR v ***",
                      {{"           s =", s}, {"           v =", v}}, "  Wrong bookeeping or program error", 2);
        return true;
    }
    if (s == 5) {
        spiral_report(">>> PROG.ERROR(100218.1312) in Fun.SpiralSearch2010()", " *** <>(1<=s<=4) ***",
                      {{"           s =", s}}, "", 1);
        return true;
    }
    switch (s) {
        case 1:
            i = ic + n;
            j = jc + v;
            break;
        case 2:
            i = ic - n;
            j = jc + v;
            break;
        case 3:
            i = ic + v;
            j = jc + n;
            break;
        default:
            i = ic + v;
            j = jc - n;
            break;
    }
    iw = std::min(std::max(i, i1), nI);
    jw = std::min(std::max(j, j1), nJ);
    if (iw == i && jw == j) ++count;
    return false;
}

}  // namespace zeview::numeric
