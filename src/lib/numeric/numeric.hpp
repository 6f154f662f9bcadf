// numeric.hpp: the numeric library of the ZEMA family: rounding and tolerance tests,
// value-returning assignments, guarded and fractional division, array utilities, sorting
// and ranking, minima, maxima and limits, flat index mapping, spiral index searches and
// the division of loops among processors.
//
// Conventions of every routine here:
// - The names and the order of the arguments are the library's own; many routines do
//   what a core routine does under another name and order, and then only reorder.
// - Arrays are std::span; a count argument n stays where the library has it and says how
//   many elements are used. A count larger than an array holds is refused with
//   std::length_error naming the routine; a count below 1 does nothing.
// - A logical argument is a 4-byte word tested on its lowest bit (true is -1, false 0);
//   logical results are bool.
// - Texts are std::string whose size is the declared length. Text assignment copies
//   min(length of source, length of target) characters and blanks the rest.
// - A unit list is a count nU and the unit numbers; a report goes to each of the first
//   nU units in order, to none when nU < 1.
// - A halt ends the run through core::STOPRUN with exit code 1, after its message.
#pragma once
#ifndef ZEVIEW_SEES_NUMERIC
#error "numeric.hpp belongs to zeview_numeric, which this library does not link"
#endif

#include <span>
#include <string>
#include <string_view>

#include "core/trigrid.hpp"

namespace zeview::numeric {

// --- rounding to significant digits and tolerance tests ----------------------------------
// RoundSigDigR8(x, N): x rounded half away from zero at the N-th significant digit of its
// 16-digit decimal text; the core's routine (core/trigrid.hpp), which the triangle search
// below this library uses too.
using core::RoundSigDigR8;
// b(i) = a(i) widened and rounded to 6 significant digits, i = 1..n.
void RoundSigDig6R4toR8(std::span<const float> a, std::span<double> b, int n);
// |x| <= eps; eps < -1e-40 writes its message and halts.
bool EQ0R(double x, double eps);
// Tolerance eps >= 1e-20 absolute, else max(|eps|, 1e-20) times the mean magnitude.
bool AllZeroTolR8(double eps, std::span<const double> a, int n);
bool NotZeroTolR8(double eps, std::span<const double> a, int n);
bool EqualTolVecR8(double eps, std::span<const double> a, std::span<const double> b, int n);
bool DiffTolVecR8(double eps, std::span<const double> a, std::span<const double> b, int n);

// --- integer and guarded division --------------------------------------------------------
// i/j through a guarded 4-byte real quotient, truncated (DivI) or plus one half (DivI2);
// the result is clamped to the int range. j = 0 halts with the routine's stop text.
int DivI(int i, int j);
int DivI2(int i, int j);
double DivIR(int i, int j);
float DivIR4(int i, int j);
float DivTolR4(float a, float b, float eps);
double DivTolR8(double a, double b, double eps);
double RecipTolR8(double a, double b);
void DivMatR(std::span<double> A, int n, double b, double eps);
void DivMatRI(std::span<double> A, int n, double d);

// --- the fractional division family --------------------------------------------------------
double FRAC_DIV(double a, double b);
float FRAC_DIV_R4(float a, float b);
int INT_DIV(float a, float b);
int INT_FRAC_DIV(float a, float b, float& frac, bool& isInt);
int INT_FRAC_DivI(int i, int j, float& frac, bool& isInt);
bool FRAC_DIV_I_L(int i, int j);
bool FRAC_DIV_I_L2(int i, int j, int& q);
bool a_DIV_b_I_L(int i, int j);
bool a_DIV_b_I_L2(int i, int j, double& frac);
bool a_DIV_b_R_L(double a, double b, double eps);
bool IsOddI(int i);
bool IsEvenI(int i);

// --- prime numbers -------------------------------------------------------------------------
// n has no divisor d with 2 <= d and d * d <= |n|: 2 and 3 are prime, 4 is not; 0 is
// not, 1 is (it has no divisor). Negative n are tested by magnitude.
bool IsPrimeI(int n);
// The first m >= n with IsPrimeI(m); past the int range the search stops at INT_MAX.
int NextPrimeI(int n);

// --- array fill, copy and arithmetic ------------------------------------------------------
void FillR8(std::span<double> a, int n, double v);
void FillI(std::span<int> a, int n, int v);
void FillI_b(std::span<int> a, int n, int v);
void FillBytes(std::span<unsigned char> a, int n, int c);
void ZeroBytes(std::span<unsigned char> a, int n);
void ZeroArrI(std::span<int> a, int n);
void ZeroArrI_b(std::span<int> a, int n);
void ZeroArrR8(std::span<double> a, int n);
void TrueArrL(std::span<int> a, int n);
void Zero3R8(double& x, double& y, double& z);
void CopyVecR8(std::span<const double> a, std::span<double> b, int n);
void CopyVecR4(std::span<const float> a, std::span<float> b, int n);
void CopyVecI(std::span<const int> a, std::span<int> b, int n);
void CopyVecI_c(std::span<const int> a, std::span<int> b, int n);
void CopyVecI_b(std::span<const int> a, int n, std::span<int> b);
void CopyVecR4toR8(std::span<const float> a, std::span<double> b, int n);
// Ten scalars into Arr(1..10) in their order, and back.
void PackTenR8(double v1, double v2, double v3, double v4, double v5, double v6, double v7, double v8, double v9,
               double v10, std::span<double, 10> Arr);
void UnpackTenR8(std::span<const double, 10> Arr, double& v1, double& v2, double& v3, double& v4, double& v5,
                 double& v6, double& v7, double& v8, double& v9, double& v10);
void MinusCopyVecR8(std::span<const double> a, std::span<double> b, int n);
void ScaleVecR8(std::span<double> a, int n, double s);
void ScaleVecR4(std::span<float> a, int n, float s);
void ScaleVecI(std::span<int> a, int n, int m);
void ScaleCopyVecR8(int n, std::span<const double> a, double s, std::span<double> b);
void AbsVecR8(std::span<double> a, int n);
void AbsVecI(std::span<int> a, int n);
void AddVecR8(std::span<const double> a, int n, std::span<double> b);
void AddVecR4(std::span<const float> a, int n, std::span<float> b);
void AddVecI(std::span<const int> a, int n, std::span<int> b);
void SubVecR8(std::span<const double> a, int n, std::span<double> b);
void SubVecI(std::span<const int> a, int n, std::span<int> b);
void SumVecR8(std::span<const double> a, std::span<const double> b, int n, std::span<double> c);
void DiffVecR8(std::span<const double> a, std::span<const double> b, int n, std::span<double> c);
void AddConstVecR8(double s, int n, std::span<double> b);
void AddConstVecI(int m, int n, std::span<int> b);
void AxpyR8(double s, std::span<const double> x, int n, std::span<double> y);
void MulR8(double& x, double y);
void AddR8(double x, double& y);
void AddI(int i, int& j);
int SubI(int i, int& j);
double AddToR8(double& x, double y);
double AddToR8_b(double x, double& y);
void AddToR8_c(double& x, double y);
double SubFromR8(double& x, double y);
double p1R8(double& x);
double m1R8(double& x);

// --- predicates, signs and fractions -----------------------------------------------------
int BoundI(int i, int lo, int hi);
int WrapBoundsI(int i, int lo, int hi);
bool InsideI(int i, int lo, int hi);
bool OutsideOpenI(int i, int lo, int hi);
bool OutsideHalfOpenI(int i, int lo, int hi);
bool InsideTolR8(double x, double a, double b, double eps);
bool OnOrOutsideTolR8(double x, double a, double b, double eps);
bool GEPosI(int i, int j);
int PosI01(int i);
bool AllZeroI(std::span<const int> a, int n);
bool AnyNonZeroI(std::span<const int> a, int n);
bool AllTrueL(std::span<const int> a, int n);
bool AnyFalseL(std::span<const int> a, int n);
bool EqualVecI(std::span<const int> a, std::span<const int> b, int n);
bool DiffVecI(std::span<const int> a, std::span<const int> b, int n);
bool EqualVecL(std::span<const int> a, std::span<const int> b, int n);
bool DiffVecL(std::span<const int> a, std::span<const int> b, int n);
bool AllEqualI(std::span<const int> a, int m, int n);
bool AnyNotEqualI(std::span<const int> a, int m, int n);
bool AnyLessI(std::span<const int> a, int n, int m);
bool HasDupI(std::span<const int> a, int n);
bool FindI(int n, std::span<const int> a, int m, int& pos);
float SignR8(double x);
float SignR4(float x);
float SignIR4(int i);
int SignI(int i);
double FracPartR8(double x);
float FracPartR4(float x);
int IntAbsR8(double x);  // clamped to the int range
float PushOffR4(float x);
int Log10p1I(int i);

// --- vector reordering, filling and counting ----------------------------------------------
// Case 1 scatters (W(idx(k)) = V(k)), Case 2 gathers (W(k) = V(idx(k))); another Case halts.
// An index outside the arrays is refused with std::length_error.
void ReArrangeVectorR(int Case, std::span<const float> V, std::span<const int> idx, int n, std::span<float> W);
void ReArrangeVectorR8(int Case, std::span<const double> V, std::span<const int> idx, int n, std::span<double> W);
void FillStepI(int start, int step, int n, std::span<int> arr);
void FillRangeI(int i1, int i2, std::span<int> arr);
void ScaleVecR8byI(std::span<double> arr, int n, int k);
void NegVecR8(std::span<double> v, int n);
bool CountNegR4(std::span<const float> arr, int n, int& cnt);
bool CountNegR8(std::span<const double> arr, int n, int& cnt);
bool CountNegI(std::span<const int> arr, int n, int& cnt);

// --- reshaping copies ------------------------------------------------------------------------
// Four-index arrays A(dI, dJ, dK, *) and vectors X in column order; bad counts halt after
// their message.
void copy_vector_into_matrixIJKM_R(int dI, int dJ, int dK, int nI, int nJ, int nK, int nL, int nX,
                                   std::span<const double> X, std::span<double> A);
void copy_matrixIJKM_into_vector_R(int dI, int dJ, int dK, int nI, int nJ, int nK, int nL, int nX,
                                   std::span<const double> A, std::span<double> X);
void copy_matrixIJ_into_vector_R(int dI, int nI, int nJ, int nX, std::span<const double> A, std::span<double> X);
// The block A(i1:ie, j1:je) of A(AI1:AIe, AJ1:AJe) to B(BI1:BIe, BJ1:BJe) from (p1, q1);
// true after a reported failure, B then untouched.
bool CopyMatrixIJ_R(int nU, std::span<const int> U, int AI1, int AIe, int AJ1, int AJe, int i1, int ie, int j1, int je,
                    std::span<const double> A, int BI1, int BIe, int BJ1, int BJe, int p1, int q1, std::span<double> B);
// ij = 1: the columns of M; ij = 2: its rows; another ij halts.
void copy_matrix3x3_into_3vectors(int ij, std::span<const double> M, std::span<double> a, std::span<double> b,
                                  std::span<double> c);
void copy_matrix3x3_into_3vectors_R4(int ij, std::span<const float> M, std::span<float> a, std::span<float> b,
                                     std::span<float> c);
// Texts of equal lengths only (else a halt); the second copies in reverse order.
void CopyMatrixC(std::span<const std::string> a, std::span<std::string> b, int n);
void CopyMatrixInvC(std::span<const std::string> a, std::span<std::string> b, int n);
void Vec3R8(double x, double y, double z, std::span<double> v);
void Vec3ToR8(std::span<const double> v, double& x, double& y, double& z);
void Vec4R8(double x, double y, double z, double w, std::span<double> v);
void Vec10R8(double s1, double s2, double s3, double s4, double s5, double s6, double s7, double s8, double s9,
             double s10, std::span<double> v);
void Vec10ToR8(std::span<const double> v, double& s1, double& s2, double& s3, double& s4, double& s5, double& s6,
               double& s7, double& s8, double& s9, double& s10);
void Copy3R8(double x, double y, double z, double& a, double& b, double& c);
void PackXYZ(int n, std::span<const double> x, std::span<const double> y, std::span<const double> z,
             std::span<double> P);

// --- array reversal ------------------------------------------------------------------------
void RevCopyVecR8(std::span<const double> a, std::span<double> b, int n);
void RevCopyVecI(std::span<const int> a, std::span<int> b, int n);
void RevCopyVecI_b(std::span<const int> a, std::span<int> b, int n);
void ReverseArrR8(int n, std::span<double> a);
void ReverseArrI(int n, std::span<int> a);
void ReverseArrI_b(int n, std::span<int> a);
void ReverseArrI_c(int n, std::span<int> a);
void ReverseArrC(int n, std::span<std::string> a, std::string& w);
// Rows (L true) or columns (L false) of A(1:nI, 1:nJ), leading dimension dI, reversed;
// nI > dI is a framed program error and a halt.
void InvArray22R(int L, int dI, int nI, int nJ, std::span<double> A);
void InvArray22I(int L, int dI, int nI, int nJ, std::span<int> A);

// --- counters with checks ------------------------------------------------------------------
int p1I_b(int& i);
int p1IfL_b(int L, int& n);
float p1R0(int& n);
int MergeI(int L, int a, int b);
int p1Cap(int& i, int n, bool& flag);
int p1Flag(int& i, int n, bool& flag);
int p1Stp(int& i, int j);
bool p1DIM(int& i, std::string_view name, int nU, std::span<const int> U, int dim, std::string_view dimName);

// --- inserting and moving one element ------------------------------------------------------
// Element i taken out and put back at j; a bad i or j halts (Insert) or is reported with
// the result true (Move). The move functions refuse a j outside 1..Dim (std::length_error).
void Insert_At_I(std::span<int> A, int Dim, int i, int j);
void Insert_At_R(std::span<double> A, int Dim, int i, int j);
bool Move_I_TO_J_R(int i, int j, int Dim, std::span<double> A);
bool Move_I_TO_J_R4(int i, int j, int Dim, std::span<float> A);
bool Move_I_TO_J_I(int i, int j, int Dim, std::span<int> A);
bool Move_I_TO_J_C(int i, int j, int Dim, std::span<std::string> A);
// v put in at i, the elements from i on pushed towards the end; a bad i halts.
void Input_At_I(int v, int i, std::span<int> A, int Dim);
void Input_At_R(double v, int i, std::span<double> A, int Dim);
void Input_At_L(int v, int i, std::span<int> A, int Dim);
void Input_At_C(std::string_view v, int i, std::span<std::string> A, int Dim);
bool Input_At_I_(int v, int i, std::span<int> A, int Dim);
bool Input_At_R_(double v, int i, std::span<double> A, int Dim);
bool Input_At_L_(int v, int i, std::span<int> A, int Dim);
bool Input_At_C_(std::string_view v, int i, std::span<std::string> A, int Dim);

// --- copying and moving index ranges ---------------------------------------------------------
// Run ends below 1 count from the end of the array; true after a reported failure. A
// destination j below 1 is refused (std::length_error).
bool MoveCopyLimits(int Dim, int i1, int i2, int j, int& lo, int& hi, int& jo, int& jEnd, bool& Ovl);
bool Copy_i1i2_TO_J_R(int i1, int i2, int j, int Dim, std::span<double> A);
bool Copy_i1i2_TO_J_R4(int i1, int i2, int j, int Dim, std::span<float> A);
bool Move_i1i2_TO_J_R(int i1, int i2, int j, int Dim, std::span<double> A);
bool Move_i1i2_TO_J_R4(int i1, int i2, int j, int Dim, std::span<float> A);
bool Move_i1i2_TO_J_fast_R(int i1, int i2, int j, int Dim, std::span<double> A, std::span<double> W);

// --- shifting a run by an offset ----------------------------------------------------------------
// A holds the elements DimB..DimT; A(k + Di) = A(k) for k over the run i0..ie (for Di < 0
// given top end first). Bad runs halt after their message.
void OffSetR(std::span<double> A, int i0, int ie, int Di, int DimB, int DimT);
void OffSetClipR(std::span<double> A, int i0, int ie, int Di, int DimB, int DimT);
void OffSetI(std::span<int> A, int i0, int ie, int Di, int DimB, int DimT);
void OffSetC(std::span<std::string> A, int i0, int ie, int Di, int DimB, int DimT);

// --- sorting and ranking ------------------------------------------------------------------
// Distribution sort of R(1..nE) into the ascending order vector O, the NaNs of R last in
// their own order; see sorting.cpp.
void Ordenar_Fast_R(std::span<const double> R, double& Rmin, double& Rmax, double Eps, int nE, int nD, std::span<int> O,
                    std::span<double> W, std::span<int> Rk, std::span<int> Inv, std::span<int> Idx, std::span<int> Cnt,
                    std::span<int> F);
void RankR8(std::span<const double> R, int n, int nX, std::span<int> Rk, std::span<int> F);
void RankOrderR8(std::span<const double> R, int n, int nX, std::span<int> Rk, std::span<int> O, std::span<int> F);
void RankI(std::span<const int> I, int n, std::span<int> Rk, std::span<int> F);
void InvertOrderI(std::span<const int> O, int n, std::span<int> Inv);
void SortIdxR8(int Ascending, int n, std::span<const double> R, std::span<int> O);
void Ordenar2_R4(std::span<const float> R, int n, std::span<int> O);
void SortPairI(int& a, int& b);
void MinMaxPairI(int a, int b, int& lo, int& hi);

// --- scalar assignment and exchange -------------------------------------------------------
double AssignR8(double a, double& b);
float AssignR4(float a, float& b);
float AssignR8toR4(double a, float& b);
float AssignR8AsR4(double a, double& b);
double Assign2R8(double a, double& b, double& c);
float Assign2R4(float a, float& b, float& c);
int AssignI_b(int a, int& b);
bool AssignTrueI(int a, int& b);
double AssignAbsR8(double a, double& b);
double AbsR8(double a, double& b);
double AssignRetAbsR8(double a, double& b);
double AddAssignR8(double a, double b, double& c);
std::string AssignFirstC(std::string_view a, std::string& b);
void AssignPairR8(double a, double b, double& c, double& d);
void CopyIfI(int L, int& a, int& b);
void CopyIfR8(int L, double& a, double& b);
void CopyIfC(int L, std::string& a, std::string& b);
void ConvertIfIR8(int L, double& r, int& i);
int TakeZeroI(int& v);
double TakeZeroR8(double& v);
int TakeTrueL(int& v);
int ExchangeI(int& a, int b);
// n = n + 1, then arr(n) = val. An n past Dim or past the array is refused (n unchanged)
// with std::length_error.
bool AppendR8(int Dim, int& n, std::span<double> arr, double val);
bool AppendI(int Dim, int& n, std::span<int> arr, int val);
void SwapI_b(int& a, int& b);
void SwapR8(double& a, double& b);
void SwapElemI(std::span<int> arr, int n, int i, int j);
void SwapElemR8(std::span<double> arr, int n, int i, int j);
void SwapC(std::string& a, std::string& b, std::string& w);
void SwapVecR8(std::span<double> a, std::span<double> b, int n);
void SwapVecI(std::span<int> a, std::span<int> b, int n);
void AddProdR8(double a, double b, double& c);
int AddToRetI(int a, int& b);
int NotL(int& x);
int NegI(int& x);
double NegR8(double& x);

// --- signs, logical values and cyclic indices ---------------------------------------------
int SignIR8(double x);
float NegSignR4(double x);
int LgSignI(int L);
int LgTrue(int L);
float LgToR4(int L);
int LgFalse(int w);
int WrapIdxI(int i, int lo, int hi);
// i brought into lo..hi by whole periods; lo > hi is refused with std::invalid_argument.
int CycleI(int i, int lo, int hi);

// --- minima, maxima and limits ------------------------------------------------------------
double MaxR8(double a, double b);
double MinR8(double a, double b);
float MaxR4(float a, float b);
float MinR4(float a, float b);
int Max3I(int a, int b, int c);
int Min3I(int a, int b, int c);
double Max3R8(double a, double b, double c);
double Min3R8(double a, double b, double c);
double MaxAbs2R(double a, double b);
double MinAbs2R(double a, double b);
double MaxMagR8(double a, double b);
double MinMagR8(double a, double b);
void FloorVecR8(int n, std::span<double> arr, double f);
double MaxInvR(double a, double eps);
double Max2R(double a, double eps);
void Max2VecR(int n, std::span<double> arr, double eps);
double Min2R(double a, double lrg);
double Min22R(double a, double lrg, double eps);
float Max2R4(float a, float eps);
float Min2R4(float a, float lrg);
double MinMaxR(double x, double min, double max, bool& err);
double MaxMinR(double x, double max, double min, bool& err);
double MinMaxRangeR(double x, std::span<const double, 2> r, bool& err);
double MaxMinRangeR(double x, std::span<const double, 2> r, bool& err);
bool LgMinMax2R(double& x, std::span<const double, 2> r);
bool LgMaxMin2R(double& x, std::span<const double, 2> r);

// --- extreme values with their index ------------------------------------------------------
// Whole-array searches: n < 2 gives arr(1) and idx 1; an empty array is refused with
// std::length_error.
double MaxValIdxR8(std::span<const double> arr, int n, int& idx);
double MinValIdxR8(std::span<const double> arr, int n, int& idx);
double MaxAbsIdxR8(std::span<const double> arr, int n, int& idx);
double MaxAbsIdxR8_b(std::span<const double> arr, int n, int& idx);
double MinAbsIdxR8(std::span<const double> arr, int n, int& idx);
float MaxAbsIdxR4(std::span<const float> arr, int n, int& idx);
int MaxValIdxI(std::span<const int> arr, int n, int& idx);
int MinValIdxI(std::span<const int> arr, int n, int& idx);
int MaxAbsIdxI(std::span<const int> arr, int n, int& idx);
int MinValAboveIdxI(std::span<const int> arr, int n, int floor, int& idx);
int MaxValBelowIdxI(std::span<const int> arr, int n, int ceiling, int& idx);
int FindLastI(int val, int n, std::span<const int> arr);

// --- sums, averages and histories -----------------------------------------------------------
double SumR8(std::span<const double> arr, int n);
int SumI(std::span<const int> arr, int n);
double SumAbsR8(std::span<const double> arr, int n);
int SumAbsI(std::span<const int> arr, int n);
// The means halt after their message when Dim < 1.
double AvgR(std::span<const double> arr, int Dim);
float AvgR4(std::span<const float> arr, int Dim);
float AvgAbsR4(std::span<const float> arr, int Dim);
double AvgAbsR8(std::span<const double> arr, int Dim);
double AvgAddR(double avg, double x, int n);
double HisDiff_R(std::span<const double> his, int Dim, int& err);
// The moving sum and mean over the last d steps; His(dV, d) by columns, oldest first.
bool SumAvgHis_R(int nU, std::span<const int> units, int dV, int n, std::span<const double> V, int i, int d,
                 std::span<double> His, std::span<double> Sum, std::span<double> Avg);

// --- saturation and rounding functions --------------------------------------------------------
double HypSat(double x, double Sat);
double InvHypSat(double x, double F);
double SatAboveR8(double x, double a, double b);
double SatBelowR8(double x, double c, double d);
double RoundSigDigPowR8(double x, int n);

// --- interpolation weights ------------------------------------------------------------------
void CheckWeights2(int unit, std::string_view name, double w1, double w2, double eps, int lStop, bool& lErr);
bool CheckWeights2F(int unit, std::string_view name, double w1, double w2, double eps);
bool CheckWeights2N(int nU, std::span<const int> units, std::string_view name, double w1, double w2, double eps);
bool LinWeights2(double tol, double x1, double x2, double x, double& w1, double& w2);
bool LinWeights2I(int i1, int i2, int i, double& w1, double& w2);
bool NormalizeWeights(int unit, std::string_view name, double& w1, double& w2, double sum, double tol);
bool PowWeights2(double tol, double a, double b, double t, double& w1, double& w2);

// --- distribution of points over sets ------------------------------------------------------
bool DistributePtsToSets(int nU, std::span<const int> units, int nSets, int nPtsMax, int nPtsMin, double wMin,
                         std::span<const double> w, std::span<int> nPts, int& nErr, int& iErr);
void WriteCondViolation(int nU, std::span<const int> units, std::string_view t1, std::string_view t2,
                        std::string_view t3, std::string_view t4, std::string_view t5, int val1, int val3, int val5);

// --- spiral index searches -------------------------------------------------------------------
// The neighbour of (i, j) in direction s of nCyc (4 or 8) at distance d, limited to the
// window on the side it moves to. A bad nCyc or s is a framed program error and a halt.
void SpiralSearch(int nCyc, int s, int i1, int nI, int j1, int nJ, int i, int j, int d, int& iOut, int& jOut);
// One step of the square spiral around (ic, jc); see spiral.cpp. True after a report.
bool SpiralSearch2010(int i1, int nI, int j1, int nJ, int ic, int jc, int& n, int& i, int& j, int& iw, int& jw,
                      int& count, int& s, int& v);

// --- flat index mapping and loop division ------------------------------------------------------
bool n_to_ij(int nU, std::span<const int> units, int n, int nL, int i1, int i2, std::span<const int> Kb,
             std::span<const int> Ke, int& ie, int& je);
bool n_to_ijk(int nU, std::span<const int> units, int n, int nL, int i1, int i2, std::span<const int> Kb,
              std::span<const int> Ke, std::span<const int> Mb, std::span<const int> Me, int& ie, int& je, int& ke);
int ParallelDO_LOOP1(int nU, std::span<const int> units, int p, int nP, int i1, int i2, int& ib, int& ie);
int ParallelDO_LOOP2(int nU, std::span<const int> units, int p, int nP, int nL, int i1, int i2, std::span<const int> Kb,
                     std::span<const int> Ke, int& ib, int& ie, int& jb, int& je);
int ParallelDO_LOOP3(int nU, std::span<const int> units, int p, int nP, int nL, int i1, int i2, std::span<const int> Kb,
                     std::span<const int> Ke, std::span<const int> Mb, std::span<const int> Me, int& ib, int& ie,
                     int& jb, int& je, int& kb, int& ke);

}  // namespace zeview::numeric
