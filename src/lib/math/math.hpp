// math.hpp: the math library, first half: constants and bits, angles, spike waves, vector,
// triangle and polygon primitives, orthogonal bases, rotations by angles and by vectors,
// matrix products and inversion, least-squares fits, segment and curve tests, root
// searches, point clustering, integration, filters, block averages, curves, redistribution
// and the volume of a surface grid below a plane; second half: sampled integration and
// differentiation, small utilities, dense Gauss elimination, Gauss-Seidel with extrapolation,
// symmetric band systems, Newmark steps, LU factors, Runge-Kutta and Hamming integration,
// the time step of oscillators, small closed-form systems, table interpolation and local
// polynomial pieces, the triangle search in a node cluster and the outward zero search.
//
// Conventions of every routine here:
// - 8-byte reals are double, 4-byte reals float; a logical result is bool. Unless a routine
//   says otherwise a true result reports a failure.
// - A list of output units is one std::span<const int> (its size is the count); a message
//   goes to every unit of the list in order, to none when it is empty.
// - Vectors and points are three doubles (x, y, z); 3 x 3 matrices and bases are nine
//   values stored by columns (column j is base vector j); a 3 x 4 array holds four points.
//   Longer matrices are stored by columns with a leading dimension: element (i, j),
//   counted from 1, of an array with leading dimension d is at index (j - 1) * d + i - 1.
// - Cross products are right-handed; rotations by angles are active and right-handed;
//   angles are in radians.
// - Error, warning and comment counters are int& that the reporting routine raises; the
//   error class is a text whose first character receives the class letter.
// - A halt ends the run through core::STOPRUN (exit code 1) after its text is written.
// - The functions a routine calls (integrands, residuals) are std::function closures: the
//   caller's pass-through values travel inside the closure.
#pragma once
#ifndef ZEVIEW_SEES_MATH
#error "math.hpp belongs to zeview_math, which this library does not link"
#endif

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zeview::math {

using Units = std::span<const int>;
using V3 = std::span<const double, 3>;
using V3o = std::span<double, 3>;
using M3 = std::span<const double, 9>;
using M3o = std::span<double, 9>;

// --- constants and bits ------------------------------------------------------------------
bool TrueL();
double PiR8();
// Bits of n, position 1 the least significant, by repeated halving; true (nUsed = nB + 1)
// when n needs more positions than bits holds. n below 1 gives nUsed = 0 and no bits.
bool IntToBitsL(int n, std::span<bool> bits, int& nUsed);
// Store a bit at position pos (1..nB) of n and rebuild; true on failure (out not written,
// except nB > 31, which gives 0).
bool PutBitI(bool value, int pos, int n, std::span<bool> bits, int& nOut);
bool PutBitInPlaceI(bool value, int pos, std::span<bool> bits, int& n);
bool SetBitI(int pos, int n, std::span<bool> bits, int& nOut);
bool SetBitInPlaceI(int pos, std::span<bool> bits, int& n);
bool ClearBitI(int pos, int n, std::span<bool> bits, int& nOut);
bool ClearBitInPlaceI(int pos, std::span<bool> bits, int& n);

// --- angles and quadrants ----------------------------------------------------------------
double Angle0To2PiR8(double a);
float Angle0To2PiR4(float a);
double AnglePlusMinusPiR8(double a);
float AnglePlusMinusPiR4(float a);
double AngleFoldHalfPiR8(double a);
double AngleFold90DegR8(double a);  // degrees
// Quadrant 1..4 counter-clockwise (quadrant k below k*pi/2), with a band tol (at least
// 1e-5) around the axes; the axis at 0 belongs to quadrant 4 (next 1).
void AngleQuadrant(double tol, double a, double& aN, bool& onAxis, int& q, int& qNext);
bool AnglesOpposedL(double tol, double a, double b);
void AlignAngleByHalfTurn(double& a, double b);

// --- spike and shaped waves --------------------------------------------------------------
double SpikeSin(double a);
double SpikeCos(double a);
double ShapedWave(double A, double B, double t, double& x0, double& c4, double& c5);

// --- angles between vectors, guarded inverse functions -----------------------------------
double AngleVec2D(std::span<const double, 2> a, std::span<const double, 2> b, double tol, bool full);
double AngleVec3D(V3 a, V3 b, double tol);
double SignedAngleVec3D(V3 a, V3 b, V3 n, double tol);
double AngleVec3DPlain(V3 a, V3 b);
double AngleVec3DCrossDot(V3 a, V3 b, double tol);
double SignedAngleVec3DAtan(V3 a, V3 b, V3 n);
double AtanYX(double y, double x);
double TanQuadrant(double y, double x, int& q, bool& vertical);
bool DirectionAfterL(double y1, double x1, double y2, double x2);
double AsinGuard(double x);
double AcosGuard(double x);
double AcosSeries(double x);

// --- point in closed curve ---------------------------------------------------------------
// Result true: the curve is open (message on unit 6), or has fewer than 3 points.
bool InCurve2D(std::span<double> x, std::span<double> y, double xp, double yp, double tol, bool& onVertex,
               bool& onSide, bool& inside);
bool InCurve2Db(std::span<float> x, std::span<float> y, float xp, float yp, float tol, bool& onVertex,
                bool& onSide, bool& inside);
bool InOpenRectI(int x, int y, int x1, int x2, int y1, int y2);

// --- factorials and degree text ----------------------------------------------------------
int Fact(int n);  // n >= 13 halts
double FactR8(int n);
double FactR8_b(int n);
double DegMinSec_DegDec(std::string_view text, bool& err);

// --- numerical integration ---------------------------------------------------------------
// f1(units, x, y): writes f(x) to y; true on failure.
using Integrand = std::function<bool(Units units, double x, double& y)>;
bool IntegrateFun(Units units, int Case, int& nN, double& dx, const Integrand& f1, double x1, double x2,
                  double& result);
void Simpson(int unit, double& result, const std::function<double(double)>& f, double x1, double& x2,
             double tol);

// --- point clustering along a function ---------------------------------------------------
bool ClusterEquiDist(Units units, int& counter, double eps1, double eps2, double R, double s, const Integrand& Fun,
                     int nIni, std::span<double> x, std::span<double> y, std::string& text);
bool ClusterSlope(Units units, int& counter, double aIni, double aMin, double aMax, double da, double g,
                  double dPaMin, const Integrand& PaFun, int nR, int& r, std::span<double> a, std::span<double> Pa,
                  std::string_view line);

// --- polygon area and triangle primitives in 3-D -----------------------------------------
bool AreaPolig3D(Units units, int& nErr, double tol1, double tol2, std::span<const double> x,
                 std::span<const double> y, std::span<const double> z, double& area, std::string& errClass);
bool InTriang3D(std::span<const double> x, std::span<const double> y, std::span<const double> z, double u, double v,
                double w, double eps);
double TripleProd3D(std::span<const double> x, std::span<const double> y, std::span<const double> z);
double AreaTriang3D(std::span<const double> x, std::span<const double> y, std::span<const double> z);
bool LPI2D_(Units units, bool check, int& nErr, double eps, double tol1, double tol2, double tol3, double givenArea,
            int node, std::span<const double> x, std::span<const double> y, std::span<const double> z, double u,
            double v, double w, double& weight, double& area, std::string& errClass);

// --- least squares and inversion ---------------------------------------------------------
// In-place Gauss-Jordan inverse of a(1..N, 1..N) (leading dimension dN, N + 1 columns).
bool InvMat(bool print, int& nWarn, int& nErr, Units units, int dN, int N, double& tol, std::span<double> a);
bool HyperSys(bool print, int& nWarn, int& nErr, Units units, bool transposed, double& tol, int dh, int da, int nI,
              int nJ, std::span<double> H, std::span<const double> A, std::span<double> b, std::span<const double> y,
              std::span<double> x);
bool quad23MinSQR(bool print, int& nWarn, int& nErr, Units units, std::span<const bool, 11> sel, int da, int nJ,
                  std::span<double> A, std::span<const double> x, std::span<const double> y,
                  std::span<const double> z, std::span<const double> f, int& nI, std::span<double, 11> c);
double quad23Fun(std::span<const double, 11> c, double x, double y, double z);

// --- ellipse perimeter -------------------------------------------------------------------
double PerEllipse(int Caso, double eps, double a, double b);

// --- segments and small planar tests -----------------------------------------------------
bool TwoSegInt2D(std::span<const double, 2> xA, std::span<const double, 2> yA, std::span<const double, 2> xB,
                 std::span<const double, 2> yB, double eps, double epsA, bool ends);
bool TwoSegInt2DOld(std::span<const double, 2> xA, std::span<const double, 2> yA, std::span<const double, 2> xB,
                    std::span<const double, 2> yB, double eps, double epsA, bool ends);
bool FlatTriang2D(std::span<const double, 3> x, std::span<const double, 3> y, double eps);
bool EqPoint2D(double x1, double y1, double x2, double y2, double eps);
bool EqPoint2DV(std::span<const double, 2> p, std::span<const double, 2> q, double eps);
bool EqPoint2DXY(std::span<const double, 2> x, std::span<const double, 2> y, double eps);
double Dot2D(std::span<const double, 2> u, std::span<const double, 2> v);
double AreaTriang2D(double x1, double y1, double x2, double y2, double x3, double y3);

// --- vector products and normalisation ---------------------------------------------------
void NegateVecR8(std::span<double> v);
void NegateVecR4(std::span<float> v);
void NegCopyVecR8(std::span<const double> a, std::span<double> b);
double Dot3R8(double a1, double a2, double a3, double b1, double b2, double b3);
double DotVecR8(V3 a, V3 b);
float DotVecR4(std::span<const float, 3> a, std::span<const float, 3> b);
double DotNR8(std::span<const double> a, std::span<const double> b);
float DotNR4(std::span<const float> a, std::span<const float> b);
double CosAngleVecR8(V3 a, V3 b, double t, double& d, double& La, double& Lb);
void CrossProdVecR8(V3 a, V3 b, V3o c);
double Cross3ModR8(double a1, double a2, double a3, double b1, double b2, double b3, double& c1, double& c2,
                   double& c3);
double TripleVecR8(V3 a, V3 b, V3 c);
double NormalizeVecR8(V3o v, double t);
double Normalize2R8(double& x, double& y, double t);
double NormalizeVec2R8(std::span<double, 2> v, double t);
double NormalizeNR8(std::span<double> v, double t);
double UnitVec3R8(double x, double y, double z, double t, double& ux, double& uy, double& uz);
void UnitVecR8(V3 v, double t, V3o u);
double UnitVecModR8(V3 v, double t, V3o u);
bool Normalize3NullR8(double t, double& x, double& y, double& z, double& L);
void SumVecR8(std::span<const double> a, std::span<const double> b, std::span<double> c);
void AddVecR8(std::span<double> a, std::span<const double> b);

// --- orthogonalisation of two and three vectors ------------------------------------------
bool Orthogonalize_2_Vectors02(Units units, int& nErr, int conv, double tol, bool overwrite, M3o vI, M3o vO,
                               std::string& errClass);
bool Orthogonalize_2_Vectors02V(Units units, int& nErr, int conv, double tol, bool overwrite, V3 a, V3 b, V3 c,
                                V3o oa, V3o ob, V3o oc, std::string& errClass);
bool Orthogonalize_2_Vectors02_R4(Units units, int& nErr, int conv, float tol, bool overwrite,
                                  std::span<const float, 9> vI, std::span<float, 9> vO, std::string& errClass);
bool Orthogonalize_3_Vectors02(Units units, double tol, bool overwrite, M3o vI, M3o vO);
bool Orthogonalize_3_Vectors02_R4(Units units, float tol, bool overwrite, std::span<const float, 9> vI,
                                  std::span<float, 9> vO);

// --- triangle areas and inclusion tests --------------------------------------------------
double TwiceAreaTriang2D(double x1, double y1, double x2, double y2, double x3, double y3);
double TwiceAreaTriang2DXY(double x1, double x2, double x3, double y1, double y2, double y3);
double AbsAreaTriang2D(double x1, double y1, double x2, double y2, double x3, double y3);
double AreaTriang2DXY(std::span<const double, 3> x, std::span<const double, 3> y);
double AreaTriangVec3D(V3 P1, V3 P2, V3 P3);
bool InTriang2D(std::span<const double, 3> x, std::span<const double, 3> y, double px, double py, double eps);
bool InTriang3DVec(V3 P1, V3 P2, V3 P3, V3 Q, double eps);
bool InQuad2D(std::span<const double, 4> x, std::span<const double, 4> y, double px, double py, double eps);
bool InQuad3D(std::span<const double, 12> P, V3 Q, double eps);
bool DirInTriang3D(V3 P1, V3 P2, V3 P3, V3 Q, bool& flat);
bool DirInCone3D(double eps, V3 A, V3 B, V3 C, V3 Q, bool& flat);
// Weights of the corners at X; true when X counts as inside and the weights are set.
bool InTriangWeight3D(bool check, M3 P, V3 X, double tol, V3o w);
bool InQuadWeight3D(bool check, std::span<const double, 12> P, V3 X, double tol, std::span<double, 4> w);
bool InQuadWeight3D_R4(bool check, std::span<const float, 12> P, std::span<const float, 3> X, float tol,
                       std::span<float, 4> w);

// --- plane rotations and small transforms ------------------------------------------------
// T(theta): (u, v) -> (u c + v s, v c - u s), a clockwise turn of the vector.
void RotPlaneXY(double th, double x, double y, double& xr, double& yr);
void RotPlaneXYIn(double th, double& x, double& y);
void RotPlaneVec(double th, std::span<const double, 2> v, std::span<double, 2> w);
void RotPlaneVecIn(double th, std::span<double, 2> v);
void RotPlaneVecIn_R4(float th, std::span<float, 2> v);
void RotPlaneXYAbout(double th, double ox, double oy, double px, double py, double& qx, double& qy);
void RotPlaneXYAboutIn(double th, double ox, double oy, double& px, double& py);
void RotPlaneVecAbout(double th, std::span<const double, 2> o, std::span<double, 2> p);
void RotPlaneVecAbout_R4(float th, std::span<const float, 2> o, std::span<float, 2> p);
void CMulR8(std::span<const double, 2> a, std::span<const double, 2> b, std::span<double, 2> c);
void CMulConjR8(std::span<const double, 2> a, std::span<const double, 2> b, std::span<double, 2> c);
void MatVec3R4(std::span<const float, 9> M, std::span<const float, 3> v, std::span<float, 3> w);
void MatTVec3R8(M3 M, V3 v, V3o w);
void MatTMat3R8(M3 M, M3 B, M3o C);
void MatVec3InR8(M3 M, V3o v);
void MatVecAbout3R8(M3 M, V3 o, V3o p);
int ij_to_n(int i, int j, int n);
// Turns (x, y, z) about o by the axes seq(1), seq(2), seq(3) in turn, axis a by ang(a);
// true (report on every unit) for a sequence that is not a permutation of 1, 2, 3.
bool EulerRotate1(Units units, std::span<const int, 3> seq, V3 ang, V3 o, double x, double y, double z, double& xr,
                  double& yr, double& zr);
// The same with the cosine and sine of each axis given.
bool CIS_EulerRotate1(Units units, std::span<const int, 3> seq, V3 Cos, V3 Sin, V3 o, double x, double y, double z,
                      double& xr, double& yr, double& zr);
// R = R(seq(1), ang(1)) R(seq(2), ang(2)) R(seq(3), ang(3)), by columns.
bool EulerRotMat(Units units, std::span<const int, 3> seq, V3 ang, M3o R);
// EulerRotate1 on a 3-vector, into Q or in place; the CIS forms take the sines first.
bool RotateEuler2(Units units, std::span<const int, 3> seq, V3 ang, V3 o, V3 P, V3o Q);
bool RotateEuler3(Units units, std::span<const int, 3> seq, V3 ang, V3 o, V3o P);
bool CIS_RotateEuler2(Units units, std::span<const int, 3> seq, V3 Sin, V3 Cos, V3 o, V3 P, V3o Q);
bool CIS_RotateEuler3(Units units, std::span<const int, 3> seq, V3 Sin, V3 Cos, V3 o, V3o P);
bool Rotate1(std::span<const int, 3> seq, V3 ang, V3 o, double x, double y, double z, double& xr, double& yr,
             double& zr);

// --- matrix products with dimension checks, symmetric completion, band product -----------
bool ProdmatDimR8(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2, std::span<const double> A,
                  std::span<const double> B, int M, int N, int P, std::span<double> C);
bool ProdmatDimR8_aT_b(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2, std::span<const double> A,
                       std::span<const double> B, int M, int N, int P, std::span<double> C);
bool ProdmatDimR8_a_bT(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2, std::span<const double> A,
                       std::span<const double> B, int M, int N, int P, std::span<double> C);
bool ProdmatDimR8_aT_b_a(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2,
                         std::span<const double> A, std::span<const double> B, int M, int P, std::span<double> C);
bool ProdmatDimR8_a_b_aT(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2,
                         std::span<const double> A, std::span<const double> B, int M, int P, std::span<double> C);
bool ProdmatUD1_R8(Units units, int dA1, int dB1, int dC1, std::span<const double> A, std::span<const double> B, int M,
                   int N, int P, std::span<double> C);
bool ProdmatLD1_R8(Units units, int dA1, int dB1, int dC1, std::span<const double> A, std::span<const double> B, int M,
                   int N, int P, std::span<double> C);
bool CopyVecOnDiagR8(Units units, int dA1, int M, std::span<const double> v, std::span<double> A);
void ProdmatR8_aT_b(std::span<const double> A, std::span<const double> B, int n, int k, int m, std::span<double> C);
bool CompleteU(Units units, int dM, int dN, int M, std::span<double> A);
bool CompleteL(Units units, int dM, int dN, int M, std::span<double> A);
// R = A D, A symmetric band (nB stored diagonals) N x N, D and R dense N x K; true when a
// dimension exceeds its array (R untouched).
bool ProdmatDimR8_aBND_d(Units units, int dA, int dB, int dD1, int dD2, int dR1, int dR2, std::span<const double> A,
                         std::span<const double> D, int N, int nB, int K, std::span<double> R);
bool ProdmatDimR8_aBND_d_C(Units units, int dA, int dB, int dD1, int dD2, int dR1, int dR2, std::span<const double> A,
                           std::span<const double> D, int N, int nB, int c, int K, std::span<double> R);

// --- moving-average performance variable -------------------------------------------------
bool PerformaceVar(Units units, int& nErr, int& nWarn, int& nComm, int dT1, int dT2, std::span<const float> x,
                   std::span<float> y, float& res);

// --- vector and point primitives ---------------------------------------------------------
double ModuleVecR8(V3 v);
double Module3R8(double x, double y, double z);
double Module2VecR8(V3 v);
float Module2VecR4(std::span<const float, 3> v);
double Module2_3R8(double x, double y, double z);
double Dist2DR8(double x1, double y1, double x2, double y2);
double Dist3R8(double x1, double y1, double z1, double x2, double y2, double z2);
double DistSq3R8(double x1, double y1, double z1, double x2, double y2, double z2);
double DistVecR8(V3 P1, V3 P2);
double DistSqVecR8(V3 P1, V3 P2);
void Cross3R8(double a1, double a2, double a3, double b1, double b2, double b3, double& c1, double& c2, double& c3);
void CrossVecR4(std::span<const float, 3> a, std::span<const float, 3> b, std::span<float, 3> c);
double CrossVecR8(V3 a, V3 b, V3o c);
double CrossVecSqR8(V3 a, V3 b, V3o c);
double TriNormal3R8(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                    double& nx, double& ny, double& nz);
float TriNormal3R4(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float& nx,
                   float& ny, float& nz);
float TriNormalVecR4(std::span<const float, 3> P1, std::span<const float, 3> P2, std::span<const float, 3> P3,
                     std::span<float, 3> n);
bool TriUnitNormalVecR4(float t, std::span<const float, 3> P1, std::span<const float, 3> P2,
                        std::span<const float, 3> P3, std::span<float, 3> n);
double UnitNormal3R8(double t, double a1, double a2, double a3, double b1, double b2, double b3, double& nx, double& ny,
                     double& nz);
double Normalize3R8(double& x, double& y, double& z, double t);
void UnitCross3R8(double ax, double ay, double az, double bx, double by, double bz, double t, double& cx, double& cy,
                  double& cz, double& La, double& Lb);
void UnitCrossVecR8(V3 a, V3 b, double t, V3o c, std::span<double, 2> L);
double SinCrossVecR8(V3 a, V3 b, double t, V3o c, double& La, double& Lb);
void CrossSegVecR8(V3 P1, V3 P2, V3 Q1, V3 Q2, V3o n);
void QuadNormalR8(std::span<const double, 4> X, std::span<const double, 4> Y, std::span<const double, 4> Z, V3o n);
double Triple3R8(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2, double c3);
double TetVolume6_3R8(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                      double z3, double x4, double y4, double z4);
double TetVolume6VecR8(V3 P1, V3 P2, V3 P3, V3 P4);
void PerpComp3R8(bool normalise, double x, double y, double z, double dx, double dy, double dz, double& xp, double& yp,
                 double& zp);
void PerpCompVecR8(bool normalise, V3 p, V3 d, V3o pp);
// code 0: an end point on the plane; 1: the segment crosses it; 2: its extension does;
// 3: parallel to the plane, or no plane and no segment.
void SegPlaneIntR8(double t, V3 P1, V3 P2, V3 A, V3 B, V3 C, V3o Q, int& code);

// --- orthogonality tests and orthogonal bases --------------------------------------------
bool OrthoTriadInPlaceR8(bool unit, double t, M3o B);
bool OrthoTriadR8(bool unit, double t, V3 a, V3 b, M3o B);
bool AreParallelR8(bool unit, double t, V3 a, V3 b);
bool NotOrthogonalR8(double t, V3 a, V3 b);
bool IsUnitVecR8(double t, V3 v, double& q);
bool AreOrthogonalR8(bool unit, double t, V3 a, V3 b);
bool AreOrthogonalR4(bool unit, float t, std::span<const float, 3> a, std::span<const float, 3> b);
bool OrthogonalBase02(double t, M3 B);  // true for a good base
bool OrthogonalBase01(double t, V3 u1, V3 u2, V3 u3);  // true for a good base
bool AreVectorsOrthogonal_03D3(Units units, bool unit, double t, int n, std::span<const double> V);
bool AreVectorsOrthogonal_03D3_R4(Units units, bool unit, float t, int n, std::span<const float> V);
bool A_Normal_to_A_Vector02D3(double t, V3 V, V3o N);

// --- rotations taking vectors to vectors -------------------------------------------------
bool RotPntBy2Vec(Units units, double t, V3o u2, V3o v2, V3 C, V3 P, V3o Q);
bool RotPntBy2Vec_R4(Units units, float t, std::span<const float, 3> u2, std::span<const float, 3> v2,
                     std::span<const float, 3> C, std::span<const float, 3> P, std::span<float, 3> Q);
bool RotBaseToCoincWithVector(double t, M3o B, V3o V, M3o Bp);
bool RotBaseToCoincWithVectorIdx(double t, M3o B, V3o V, int& k, M3o Bp);
bool RotateVecWithTwoPairsOfVecs(Units units, double t, bool checkU, bool checkV, bool normU10, bool normU20,
                                 bool normV10, bool normV20, V3 u10, V3 u20, V3 v10, V3 v20, V3o u);
void TurnDirR8(std::span<const double, 4> A, std::span<const double, 4> B, double t, V3o D);
void TurnDir0R8(std::span<const double, 4> A, std::span<const double, 4> B, V3o D);

// --- rotations about coordinate axes -----------------------------------------------------
bool Rot_Inv(int unit, int axis, double a, double x, double y, double z, double& xp, double& yp, double& zp);
bool Rot2_Dir(int unit, int axis, double a, V3 P, V3o Pp);
bool Rot2_Inv(int unit, int axis, double a, V3 P, V3o Pp);
bool Rot_Dir3(int unit, std::span<const int, 3> Dir, V3 Ang, V3 P, V3 C, V3o Pp);
bool Rot_Inv3(int unit, std::span<const int, 3> Dir, V3 Ang, V3 P, V3 C, V3o Pp);
bool Rot_Dir3_R4(int unit, std::span<const int, 3> Dir, std::span<const float, 3> Ang, std::span<const float, 3> P,
                 std::span<const float, 3> C, std::span<float, 3> Pp);
bool Rot_Inv3_R4(int unit, std::span<const int, 3> Dir, std::span<const float, 3> Ang, std::span<const float, 3> P,
                 std::span<const float, 3> C, std::span<float, 3> Pp);
void RotZYX_R8(double a1, double a2, double a3, double x, double y, double z, double& xp, double& yp, double& zp);

// --- bracketing root searches ------------------------------------------------------------
using Fun1 = std::function<double(double)>;
void Horquillar(double x0, double dx, const Fun1& f, double tol, double& x, int& iter);
bool HorquillarLim(double x0, double dx, double lower, double upper, const Fun1& f, double tol, double& x, int& iter);
void RootByDecimalSteps(double x0, double dx, const Fun1& f, double tol, double& x);
inline constexpr long kMaxWalkSteps = 10000000;  // steps of one walk before it is given up
// F(x, fail): fail set when F has no value at x.
using DefinedFun = std::function<double(double x, bool& fail)>;
// Steps outwards from x0 by h0 on both sides within [xMin, xMax] until F changes sign, then
// again from there with a step ten times smaller, down to |Res|; undefined points are
// stepped over; a probe held at its end waits while the other walks on to its own end. True
// when both probes were held at the ends and stepped past them, no room on either side, a
// first step too small for the doubles at x0 to move either probe, or a walk longer than
// nSteps counts (the last two with a message).
bool ZeroSearchOutward(double x0, double h0, double xMin, double xMax, const DefinedFun& F, double Res, double& xz,
                       int& nSteps);
// S += (N - i)^2 and the progress line at 3 S / max(N - 1, 1)^3, when Show.
void ElimProgress(bool Show, double& S, std::string_view Label, int N, int i);

// --- point clustering by stretching functions --------------------------------------------
void StretchTwoSided(std::span<double> X, double S0, double S1, int i1, int i2);
void StretchTwoSidedSpacing(std::span<double> X, double d0, double d1, int i1, int i2);
void ClusterSpacings(double d0, double& d1, double c, int n, std::span<double> X);
// 1 - r + (r^N - 1) p, N the exponent ClusterSpacings sets before each ratio search.
double GeomProgResidual(double r, double p);
struct GEOMPROG_DATA {
    int N = 0;
};
GEOMPROG_DATA& geomprog_data();
double InvSinXoverX(double A);
double InvSinhXoverX(double A);
double ArcTanhLim(double x, bool& flag);
double SinhAbove(double a, double b, double c);
double CoshAbove(double a, double b, double c);

// --- small matrix products and changes of base -------------------------------------------
void MatVec3R8(M3 M, V3 v, V3o w);
void MatVecR4(std::span<const float, 9> M, std::span<const float, 3> v, std::span<float, 3> w);
void MatVecInPlaceR4(std::span<const float, 9> M, std::span<float, 3> v);
void MatTVecR4(std::span<const float, 9> M, std::span<const float, 3> v, std::span<float, 3> w);
void MatTVecInPlaceR4(std::span<const float, 9> M, std::span<float, 3> v);
void MatMul3R8(M3 A, M3 B, M3o C);
void MatMulR8(std::span<const double> A, std::span<const double> B, int nRow, int nInner, int nCol,
              std::span<double> C);
void QuatProdR8(std::span<const double, 4> a, std::span<const double, 4> b, std::span<double, 4> c);
void ChangeBaseVecR8(V3 u, V3 v, V3 w, V3 a, V3 b, V3 c, V3o p);
void ChangeBase3R8(double ux, double uy, double uz, double vx, double vy, double vz, double wx, double wy, double wz,
                   double ax, double ay, double az, double bx, double by, double bz, double cx, double cy, double cz,
                   double& x, double& y, double& z);
void BaseAnglesR8(double t, V3 u, V3 v, V3 w, V3 p, V3o ang);

// --- arrow glyph -------------------------------------------------------------------------
bool Arrow(Units units, int I, V3 P0, V3 D, double h, double& hUsed, std::span<double> Pts);

// --- filters of sampled series -----------------------------------------------------------
void dFilter(double dMax, double& yOld, double& yNew, double& Fac);
void dFilterSoft(double dMax, double& yOld, double& yNew, double& Fac);
bool Filtering(int unit, std::span<const float> In, int v1, int nT, std::span<float> Out);
void FilteringO(bool lNew, int nDer, std::span<double> Ti, double x, double& xAvg, std::span<double, 2> dX);
void FilteringOComp(bool lNew, int nDer, std::span<double> Ti, double x, double& xAvg);
bool AvgFlt(int unit, int nHalf, std::span<const double, 2> Lim, int D, std::span<const double> a,
            std::span<double> b);

// The running-mean history of Filtering: 6 channels by 100 samples, newest first.
struct FILTERING_DATA {
    static constexpr int dV = 6;
    static constexpr int dT = 100;
    std::array<float, dV * dT> H{};  // H(c, t) at (t - 1) * dV + c - 1
};
FILTERING_DATA& filtering_data();
// Brings the library's records (the Filtering history, the exponent of GeomProgResidual,
// the Hamming history) back to their start values.
void reset_state();

// --- block averages ----------------------------------------------------------------------
bool FunAvgQuadIJ(int unit, int dI, int dJ, int nMax, int i1, int ie, int j1, int je, std::span<const double> a,
                  double& avg);
void AvgQuadIJ(int dI, int dJ, int nMax, int i1, int ie, int j1, int je, std::span<const double> a, double& avg);
void AvgQuadNodes(int n, int& nP, std::span<int, 4> idx, std::span<double, 4> w);

// --- points on a polyline ----------------------------------------------------------------
double CurveLength2D(std::span<const double> x, std::span<const double> y);
bool xy_on_curve(std::span<const double> x, std::span<const double> y, double length, double tol, double s,
                 double& xOut, double& yOut, double& lengthUsed, bool& flag);
double LinInterp2R(double x, double eps, double x1, double x2, double y1, double y2);

// --- proportional redistribution ---------------------------------------------------------
bool RedistributePropR(Units units, std::span<double> a, int k, double tol);
bool RedistributePropAbsR(Units units, std::span<double> a, int k, double tol);
bool RedistributePropSqrR(Units units, std::span<double> a, int k, double tol);
bool InvRedistributePropR(Units units, std::span<double> a, int k, double tol);

// --- volume of a surface grid below a plane ----------------------------------------------
// Volume between the grid surface (points (i, j) at P(., (j - 1) nx + i)) and y = 0 below
// z = Z0; M = V (xc, yc, zc), zc from z = 0.
void SurfVolumeZ(int nx, int ny, std::span<const double> P, double Z0, double& V, V3o M);
// The interactive volume program: console dialogue on units 5 and 6.
void VOLUME();

// --- sampled components: integration and differentiation ----------------------------------
// Y(1..n) at spacing dx; nDim is Y.size(). The sum rule is dx * sum(Y); the Simpson rule is
// the Simpson-weighted mean of the samples times their count times dx.
bool IntgCmp(Units units, bool Simpson, std::span<const double> Y, int n, double dx, double& Result);
// N-fold integral; dWrk is the shorter of W1 and W2. After N >= 2, W2 holds the (N-1)-fold
// running integral.
bool IntgCmpN(Units units, int N, bool Simpson, std::span<const double> Y, int n, double dx, double& Result,
              std::span<double> W1, std::span<double> W2);
// Derivative at sample i: Style 'm' centred, 'l' centred nd samples back.
bool DerCmp(Units units, char Style, int n, std::span<const double> Y, int i, int nd, double dt, double& Result);
// N-th derivative at sample i by N centred passes over a window of 2 N nd + 1 samples.
bool DerCmpN(Units units, int N, char Style, int n, std::span<const double> Y, int i, int nd, double dt,
             double& Result, std::span<double> W1, std::span<double> W2);
// Coef(dOrd1:dOrd2, 1:nCol) by columns, row 0 holding the power p: rows n1..-1 receive
// 1/(p-k), rows 1..n2 receive p-k.
bool DerCoefxN(int dOrd1, int dOrd2, std::span<double> Coef, int nCol, int n1, int n2);

// --- small utilities -----------------------------------------------------------------------
// Positions 1..3 of the smallest, middle and largest of a, b, c.
void Order3R8(double a, double b, double c, int& iMin, int& iMid, int& iMax);
// r left as it is below max(|eps|, 1e-20), otherwise mapped into (-1 - a, -a] or [a, 1 + a).
double BoundR(double r, double eps);
// The numbered report of an error in a routine's input data (true when ErrFlag is set).
bool InpDataErr(Units units, std::string_view Routine, std::string_view DataSet, bool ErrFlag, int& ErrCount);
bool InpDataErr_b(Units units, std::string_view Routine, std::string_view DataSet, bool ErrFlag, int& ErrCount);

// --- dense Gauss elimination ----------------------------------------------------------------
// A(DI, >= WN+1) by columns, B and X of WN+1 entries; row and column WN+1 are a cleared
// border. A pivot below max(Eps, 1e-20) warns on the console and leaves 0 in X but
// X(k+1) = floor (1 + 1/(k+1)); DI <= WN ends the run. Progress draws a console line.
void SIS(std::span<double> A, std::span<double> B, int DI, int WN, double Eps, bool Progress, std::span<double> X);
// SIS with IErr = 1 on a small pivot and the warning only when Warn is set.
void SISwrn(std::span<double> A, std::span<double> B, int DI, int WN, bool Progress, bool Warn, double Eps,
            std::span<double> X, int& IErr);
// NIter 0: SIS with the floor 1e-20 in single precision; otherwise Gauss-Seidel sweeps from
// X until every relative change is at most 1/|NIter| (iteration lines on IU when NIter < 0).
void SisSeidel(Units IU, int DI, int N, int NIter, std::span<double> A, std::span<double> X, std::span<double> B);
// A(N+1, N+1) with row N+1 and B(N+1) taking part as the caller left them; the singularity
// test only with Check.
void LinearEQ(std::span<double> B, std::span<double> A, std::span<double> X, int N, std::string_view Caller,
              bool Check);
// A(N, N) eliminated with normalised pivot rows; B receives the solution; IErr 1 on an
// exactly zero pivot column.
void gaussR8(int Unit, std::span<double> A, std::span<double> B, int N, int& IErr);

// --- Gauss-Seidel with extrapolation over the iterates -------------------------------------------
// Sweeps on ATot(Dim, np) X = B, each followed by the combination of all iterates whose
// residual is orthogonal to the earlier ones, to TolAbs on the largest residual; nIter sweeps.
// A singular extrapolation system ends the run; arrays too short are refused (nIter 0).
void ags2dR8A(Units units, std::string_view Text, bool Progress, int Dim, int MaxIter, int np, double Relaxation,
              double TolAbs, std::span<const double> ATot, std::span<const double> B, std::span<double> X, int& nIter,
              std::span<double> XHist, std::span<double> RHist, std::span<double> Work, std::span<double> G,
              std::span<double> Coef);
// The checked driver: the relative Tolerance made absolute; at the limit (MaxIterHit) the
// Gauss elimination SISwrn when ScratchUnit is not 0, ATot kept through a private scratch
// file on that unit when it is above 0. True after a refusal or a failed fall-back.
bool gssolveR8A(Units units, std::string_view Text, bool Warn, bool Progress, int ScratchUnit, int Dim, int MaxIter,
                int np, double Relaxation, double Tolerance, double DiagTol, std::span<double> ATot,
                std::span<const double> B, std::span<double> X, int& nIter, bool& MaxIterHit, std::span<double> XHist,
                std::span<double> RHist, std::span<double> Work, std::span<double> G, std::span<double> Coef);

// --- symmetric band systems ------------------------------------------------------------------
// Upper band storage: A(i, k) = a(i, i + k - 1), k = 1..NHB1, by columns with leading
// dimension MAXDOF. The factor A = U^T D U in the same storage (U(i, 1) the pivot as
// computed); a pivot below max(eps, 1e-20) is taken as that floor with its sign, IErr = -1
// and the result true after a warning. A and U may be one array, and X may be B.
bool UDU_DecBandSys(Units units, bool Progress, int MAXDOF, int MAXDOF2, int NDOF, int NHB1, double eps,
                    std::span<const double> A, std::span<double> U, int& IErr);
bool UDU_SbsBandSys(Units units, int MAXDOF, int NDOF, int NHB1, double eps, std::span<const double> U,
                    std::span<const double> B, std::span<double> X, int& IErr);

// Several load cases (B(l, i), leading dimension MAXLC) by a square-root elimination that
// negates an equation of negative pivot; A and B are overwritten. A zero pivot stops with a
// message; a root or last pivot below the floor is taken as the floor, IErr = -1, true.
bool BandSys(Units units, int MAXDOF, int MAXBWD, int MAXLC, int N, int NA, int NL, double eps,
             std::span<double> Work, std::span<double> A, std::span<double> B, std::span<double> X, int& IErr);

// --- Newmark integration with band matrices ------------------------------------------------------
// K2 = (1 + kC+) K + a0 (1 + mC+) M, or K + a0 M + a1 C when |kC|, |mC| <= max(eps, 1e-20),
// built in K2band and factorised in place; alfa 0.505, delta 0.5 and a0..a7 for dt. A
// replaced pivot is a failure (class "m" in ErrClass).
bool UDU_DecBandSys_Newmark(Units units, int& ErrCount, bool Progress, int MAXDOFm, int MAXDOFc, int MAXDOFk,
                            int MAXDOFk2, int MAXK2B1, int NDOF, int NMB1, int NCB1, int NKB1, double eps, double dt,
                            double& alfa, double& delta, double& a0, double& a1, double& a2, double& a3, double& a4,
                            double& a5, double& a6, double& a7, std::span<const double> Kband,
                            std::span<const double> Mband, std::span<const double> Cband, double kC, double mC,
                            int& NK2B1, std::span<double> K2band, int& IErr, std::string& ErrClass);
// Integrator 0: K factorised into K2band; 2: the Newmark preparation, NewmarkConst = (alfa,
// delta, a0..a7) on success.
bool SLV_UDU_DecBandSys(Units units, int& ErrCount, bool Progress, int MAXDOFm, int MAXDOFc, int MAXDOFk, int MAXDOFk2,
                        int MAXK2B1, int NDOF, int NMB1, int NCB1, int NKB1, int Integrator, double eps, double dt,
                        std::span<const double> Kband, std::span<const double> Mband, std::span<const double> Cband,
                        double kC, double mC, int& NK2B1, std::span<double> K2band, int& IErr, std::string& ErrClass,
                        std::span<double, 10> NewmarkConst);
// One step: K2 Dis1 = F1 + M (a0 Dis0 + a2 Vel0 + a3 Acc0) + C (a1 Dis0 + a4 Vel0 + a5 Acc0),
// then Acc1 and Vel1; Reff, Work1, Work2 are the caller's work vectors.
bool UDU_SbsBandSys_Newmark(Units units, int& ErrCount, int MAXDOFm, int MAXDOFc, int MAXDOFk, int MAXDOFk2, int NDOF,
                            int NMB1, int NCB1, int NKB1, int NK2B1, double eps, double dt, double alfa, double delta,
                            double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
                            std::span<const double> Kband, std::span<const double> Mband,
                            std::span<const double> Cband, double kC, double mC, std::span<const double> K2band,
                            std::span<const double> F1, std::span<double> Reff, std::span<double> Work1,
                            std::span<double> Work2, std::span<const double> Dis0, std::span<const double> Vel0,
                            std::span<const double> Acc0, std::span<double> Dis1, std::span<double> Vel1,
                            std::span<double> Acc1, int& IErr, std::string& ErrClass);
// Integrator 0: K Dis1 = F1 with the factor of K; 2: one Newmark step with NewmarkConst.
bool SLV_UDU_SbsBandSys(Units units, int& ErrCount, int MAXDOFm, int MAXDOFc, int MAXDOFk, int MAXDOFk2, int NDOF,
                        int NMB1, int NCB1, int NKB1, int NK2B1, int Integrator, double eps, double dt,
                        std::span<const double, 10> NewmarkConst, std::span<const double> Kband,
                        std::span<const double> Mband, std::span<const double> Cband, double kC, double mC,
                        std::span<const double> K2band, std::span<const double> F1, std::span<double> Reff,
                        std::span<double> Work1, std::span<double> Work2, std::span<const double> Dis0,
                        std::span<const double> Vel0, std::span<const double> Acc0, std::span<double> Dis1,
                        std::span<double> Vel1, std::span<double> Acc1, int& IErr, std::string& ErrClass);

// --- time-step initialisation -----------------------------------------------------------------------
// dT: dTreq when above max(dTmin, 1e-20); otherwise |dTreq| times the period the step resolves
// (the nModes-th multiple of the lowest frequency, at most the highest; the shortest period
// when nModes < 1), from K(i, 1) and M(i, 1); then fitted nTS_ExtTS times into dT_ext.
// True after an error report (class in ErrClass).
bool IniTimeStep(Units units, bool Print, bool& ExtTS, double eps, double dTmin, double dTreq, double dT_ext, int n,
                 int nModes, std::span<const double> K, std::span<const double> M, int& nTS_ExtTS, double& dT,
                 int& ErrCount, std::string& ErrClass);

// --- Runge-Kutta and Hamming integration of the two-equation test system ---------------------------
// Component J of the right-hand side at (T, Y); N and T are not used by the built-in F.
using OdeRhs = std::function<double(int J, int N, double T, std::span<const double> Y)>;
// f1 = 6 - 4 y1 + 3 y2, f2 = 3.6 - 2.4 y1 + 1.6 y2; another J ends the run.
double F(int J, int N, double T, std::span<const double> Y);
double Ypred(int J, int Time, int N, double h, double T, std::span<const double> Y, std::span<const double> Yold);
double Ycorr(int J, int Time, int N, double h, double T, std::span<const double> Yold, std::span<const double> Y,
             std::span<const double> Fold);
// K(4, n) by columns: the four stages of each component at (T, Y) for the step h.
void RungeKuttaStages(double T, std::span<const double> Y, std::span<double> K, double h, int n,
                      std::span<double> Ywork, const OdeRhs& f = F);
// The exact solution at T + h into Exact and one row per component to "Runge001.out",
// "Runge002.out" (created at Step 1, appended to after).
void RungeHammingsReport(double T, std::span<const double> Y, double h, int Step, int Iter, int n,
                         std::span<double, 2> Exact);
// Method 1: Runge-Kutta over T0..T1 in steps of about Eps^(1/4), halved where the stages
// disagree; method 2: one Hamming step per call (Step 1..3 Runge-Kutta), the caller's Y0
// receiving the prediction. The second form integrates another right-hand side, with the
// report files only when Report is set.
void RungeHammings(int RungeHamm, int Step, double& Eps, double T0, double T1, std::span<double, 2> Y0,
                   std::span<double, 2> Y);
void RungeHammings(int RungeHamm, int Step, double& Eps, double T0, double T1, std::span<double, 2> Y0,
                   std::span<double, 2> Y, const OdeRhs& f, bool Report);
// Ten Hamming steps of 0.1 from y(0) = (0, 0) with Eps = 1e-4, reported to the files.
void RungeHammingsTest();
// The Hamming history: the states one to three steps back, the derivatives now and one and
// two steps back, the error term of the last Hamming step and the report's step counter.
struct HAMMING_DATA {
    std::array<double, 2> Yb1{}, Yb2{}, Yb3{}, Fc{}, Fb1{}, Fb2{}, E{};
    int counter = 1;
};
HAMMING_DATA& hamming_data();

// --- triangle search in a cluster of nodes ----------------------------------------------------------
// The nodes of a grid (X, Y, Z (dI, dJ), or XYZ (3, sI, sJ) when Packed) within R of p are
// ranked by distance into IW (dR, 4) and D (dR); triangles of three of them, farthest first,
// are tried until NearInTri3DR4 takes p: its corners (I3, J3, N3, X3, Y3, Z3) and weights
// W3, Found true. True only after an argument error or more than dR candidates.
bool DisTriClusterR4(Units Un, bool Show, float Eps, float Tol, float R, float px, float py, float pz, int dR, int dI,
                     int dJ, int sI, int sJ, int nI, int nJ, bool Packed, std::span<const float> X,
                     std::span<const float> Y, std::span<const float> Z, std::span<const float> XYZ, float& Res1,
                     float& Res2, std::span<int, 3> I3, std::span<int, 3> J3, std::span<int, 3> N3,
                     std::span<float, 3> X3, std::span<float, 3> Y3, std::span<float, 3> Z3, std::span<float, 3> W3,
                     bool& Found, int& nR, std::span<int> IW, std::span<float> D);

// --- LU factors ---------------------------------------------------------------------------------
// A(NDIM, N) factored in place with partial pivoting (IP(k) the row exchanged at step k,
// IP(N) the parity); the first column with a zero pivot is returned (0 when none), and the
// solution refuses such factors (returning that column, B untouched) instead of dividing.
int LU_Dec(bool Progress, int NDIM, int N, std::span<double> A, std::span<int> IP);
int LU_Dec0(int NDIM, int N, std::span<double> A, std::span<int> IP);
int LU_Sbs(int NDIM, int N, std::span<const double> A, std::span<const int> IP, std::span<double> B);
int LU_Sbs_b(int NDIM, int N, std::span<const double> A, std::span<const int> IP, std::span<double> B);

// --- small linear systems ----------------------------------------------------------------------
// Cramer's rule; a determinant of 1e-20 or less writes its lines and ends the run.
void Sis3x3(std::span<const double, 9> A, std::span<const double, 3> B, std::span<double, 3> X);
// Cramer's rule for A(2, 2) by columns; |det| not above max(Eps, floor) gives X = 0, four
// lines on each unit and true (floor 1e-20, or 1e-10 in single precision).
bool Sis2x2Fun(Units IU, double Eps, std::span<const double, 4> A, std::span<const double, 2> B,
               std::span<double, 2> X);
bool Sis2x2FunR4(Units IU, float Eps, std::span<const float, 4> A, std::span<const float, 2> B,
                 std::span<float, 2> X);
// The meeting point of the infinite lines P1 P2 and Q1 Q2; true (XI, YI untouched) when
// they are parallel relative to their extent times |Eps|.
bool TwoLineInt2D(std::span<const double, 2> PX, std::span<const double, 2> PY, std::span<const double, 2> QX,
                  std::span<const double, 2> QY, double Eps, double& XI, double& YI);
// Two linear rows of A and a third of the coefficients of x^2, y^2, z^2: both solutions in
// X, Y, Z; IErr 8000 (dependent rows), 8002, 8003 (no real solution), 8101-8103 (check).
bool Sis3x3_111_111_222(Units IU, double Eps, std::span<const double, 9> A, std::span<const double, 3> B,
                        std::span<double, 2> X, std::span<double, 2> Y, std::span<double, 2> Z, int& IErr);
bool Sis3x3_111_111_222_R4(Units IU, float Eps, std::span<const float, 9> A, std::span<const float, 3> B,
                           std::span<float, 2> X, std::span<float, 2> Y, std::span<float, 2> Z, int& IErr);

// --- table interpolation and local polynomial pieces -----------------------------------------
// y(x12) from the ascending table x(1..N), y(1..N): |Ext| 0 nearest, 1 linear, 2+ cubic or
// quadratic inside; |ExtBelow|, |ExtAbove| 0 end value, 1 linear, 2+ yExp outside. i1, i2
// the points used; true after a report on Un (y12 not written).
bool Interpolate(Units Un, int Ext, int ExtBelow, int ExtAbove, int N, double Eps, std::span<const double> x,
                 std::span<const double> y, double x12, double& y12, int& i1, int& i2);
// From the third point, the chord of points 2 and 3 plus, for odd Opt, the second derivative
// of the parabola through the three (Eps <= 0 ends the run).
double yExp(double Eps, int Opt, std::span<const double, 3> X, std::span<const double, 3> Y, double xe);
// Piece i (column i of C, coefficients of x^0..x^Order) the polynomial through the Order+1
// points around i, or a straight piece where Smooth finds three points nearly collinear;
// the end pieces copy the nearest complete one. A (Order+2)^2, B, Xs (Order+2) are work.
void Spline2D(std::span<const double> x, std::span<const double> y, std::span<double> C, bool Smooth, int N,
              int PtsDim, int Order, int OrdDim1, int& Err, std::span<double> A, std::span<double> B,
              std::span<double> Xs);
// The piece of the interval holding x; outside the end value with Err -2; Err -1 and 0.0 on
// failure (messages on Un, or on unit 6 for f_spln).
double f_spln2(Units Un, bool Warn, double x, std::span<const double> X, std::span<const double> C, int N,
               int PtsDim, int Order, int OrdDim1, int& iSeg, int& Err);
double f_spln(bool Warn, double x, std::span<const double> X, std::span<const double> C, int N, int PtsDim, int Order,
              int OrdDim1, int& iSeg, int& Err);

// --- points into a plane ------------------------------------------------------------------------
// P(3, nP) mapped into the plane through their centroid with normal N; W(3, nP) receives the
// unit vectors from the centroid; eps raised to 1e-20. True only for nP < 3.
bool RotatePlaneAndPoints(int Unit, double& eps, std::span<const double, 3> N, int nP, std::span<double> P,
                          std::span<double> W);

}  // namespace zeview::math
