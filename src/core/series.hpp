// series.hpp: point spacing on the unit interval, descending sorts, Fourier coefficients of
// sampled histories and the classical Runge-Kutta step.
//
// Conventions as in vecmat.hpp: an array and its count are one std::span (the count is the
// size of the first array; the others must hold as many elements, std::length_error
// otherwise); values are single precision; an empty array does nothing.
#pragma once

#include <span>

namespace zeview::core {

// --- point spacing -----------------------------------------------------------------------
// Spacing S(1..N) of the unit interval, S(1) = 0, S(N) = 1, non-decreasing:
//   ITYPE 1      equal
//   ITYPE 2 / 3  sine law, dense towards S = 1 / S = 0; R = end interval / largest interval
//   ITYPE 4      sine law, dense towards both ends; R = end interval / middle interval
//   ITYPE 5 / 6  tanh law, dense towards S = 1 / S = 0; R = last / first interval as a
//                fraction of the whole length, 0 < R <= 1/(N-1)
//   ITYPE 7      tanh law, both ends; R = each end interval as a fraction of the length
//   other        equal
// The stretching parameter is found by Newton's method in double precision. A failed
// iteration writes "WARNING in CSPACE : iteration failed to converge" (sine law) or
// "WARNING in TSPACE : iteration failed to converge" (tanh law) and uses the last iterate;
// a tanh ratio outside its range writes "WARNING in TSPACE : invalid length ratio - using
// equal spacing" and spaces equally; a sine ratio too small to reach takes the strongest
// stretching silently, and R >= 1 spaces equally. A single point is S(1) = 0.
void TSPACE(int itype, float r, std::span<float> s);
// Sine law alone: K = ITYPE - 1 of TSPACE (K = 0 equal, 1 dense at S = 1, 2 at S = 0,
// 3 at both ends).
void CSPACE(std::span<float> s, float r, int k);
// S(i) = (i - 1)/(N - 1).
void EQSPACE(std::span<float> s);
// Tanh law alone: K = 1, 2, 3 for the types 5, 6, 7 of TSPACE.
void TANHSP(std::span<float> s, float r, int k);

// --- descending sorts --------------------------------------------------------------------
// Singleton's quicksort (R.C. Singleton, "Algorithm 347: an efficient algorithm for sorting
// with minimal storage", Comm. ACM 12 (1969) 185-187), into descending order, in place.
// Equal keys are never exchanged, yet the sort is not stable: a partition may carry a key
// past its equals. Segments of fewer than 12 keys away from the first key are finished by
// insertion sort.
// X descending, IX(k) moved with X(k).
void SORTDX(std::span<float> x, std::span<int> ix);
void SORTD(std::span<float> x);
// X descending, the column Y(1..M, k) (column-major, leading dimension M) moved with X(k).
void SORTDM(std::span<float> x, std::span<float> y, int m);

// --- Fourier coefficients ----------------------------------------------------------------
// Fourier coefficients of the history Y(1..N) at the times T(1..N), step DT, record length
// Tr = (N - 1) DT, so that
//   Y(t) ~ A0/2 + sum_k AMP(k) cos(W(k) t - PHASE(k)),
//   A(k) = 2/Tr int Y cos(W(k) t) dt,  B(k) = 2/Tr int Y sin(W(k) t) dt,
//   AMP(k) = sqrt(A^2 + B^2),  PHASE(k) = atan2(B, A),  A0 = 2/Tr int Y dt (trapezoid).
// MODE < 3: the frequencies W(k) = k 2pi/Tr up to WMAX (WMAX <= 0: pi/(2 DT)); at most NMAX
//   are computed, NF returns their count and NNEED the count the cut-off asked for when it
//   was more than NMAX (else 0).
// MODE >= 3: the caller's W(1..NF); NNEED = 0.
// METHOD 1: trapezoid rule on the interval means of cos (sin) and Y. METHOD 2: Simpson's
//   rule over pairs of intervals; with an odd count of intervals the last interval takes
//   the integral of the parabola through the last three samples, and with two samples the
//   trapezoid. Other METHOD values leave A and B at 0.
// A record of no length (N < 2 or DT <= 0) writes "ERR??? - FOURTR: the record has no
// length ((N-1)*DT <= 0)", returns A0 = 0, NF = 0 (MODE < 3) and zero coefficients.
void FOURTR(int mode, int method, float dt, std::span<const float> t, std::span<const float> y,
            int nmax, int& nf, float wmax, float& a0, std::span<float> a, std::span<float> b,
            std::span<float> w, std::span<float> amp, std::span<float> phase, int& nneed);
// atan2(Y, X), or 0 when |Y| <= 1e-10 and |X| <= 1e-10.
float ATAN2Z(float y, float x);

// --- time stepping -----------------------------------------------------------------------
// One stage of the classical fourth-order Runge-Kutta step for the state Y(1..N):
//   ISTAGE 1  Y0 = Y                       ISTAGE 4  Y = Y0 + DT K(., 3)
//   ISTAGE 2  Y = Y0 + DT/2 K(., 1)        ISTAGE 5  Y = Y0 + DT/6 (K1 + K4 + 2 (K2 + K3))
//   ISTAGE 3  Y = Y0 + DT/2 K(., 2)        other     nothing
// K(1..LD, 1..4) column-major; the caller puts the derivative at the state of stage s into
// column s before stage s + 1.
void RK4STEP(int istage, float dt, int ld, std::span<float> y, std::span<const float> k,
             std::span<float> y0);
// The same in double precision, for a state whose small increments must not be lost.
void RK4STEP(int istage, double dt, int ld, std::span<double> y, std::span<const double> k,
             std::span<double> y0);

}  // namespace zeview::core
