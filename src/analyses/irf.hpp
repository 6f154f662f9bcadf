// irf.hpp: frequency-domain coefficients and motion RAOs from the impulse responses of a
// loaded impulsive-motion or IRF file.
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "irf.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::outfile {
struct TimeHistoryStore;
struct IrfBlock;
struct IrfMatrix;
}

namespace zeview::analyses {

inline constexpr int MAXFRQ = 200;  // frequencies of one transform, rows of every table

// One transform of a sampled impulse response K(t): the frequencies w(k) = k 2pi/T up to
// pi/(2 dt), at most MAXFRQ, and the plain integrals c(k) = int K cos(w t) dt and
// s(k) = int K sin(w t) dt (Simpson's rule). `wanted` is the count the cut-off asked for
// when it was more than MAXFRQ, else 0.
struct IrfSpectrum {
    int nf = 0;
    int wanted = 0;
    std::vector<float> w, c, s;
};
void IrfTransform(float dt, std::span<const float> t, std::span<const float> y, IrfSpectrum& out);
// Component c (1-6) of the first ship's samples of a record: its first sample array, or
// with `both` the sum of both (diffraction and Froude-Krylov); and the sample times.
std::vector<float> IrfSamples(const outfile::IrfBlock& b, int c, bool both);
std::span<const float> IrfSampleTimes(const outfile::IrfBlock& b);
// Element (i, j) of a frequency-independent matrix of the file; 0 when the matrices were
// not read or the matrix is smaller.
float IrfMatrixElement(const outfile::TimeHistoryStore& st, const outfile::IrfMatrix& m, int i, int j);
// Added mass a(k) = A_inf(c, j) - s(k)/w(k) and damping b(k) = B0(c, j) + c(k) of force
// component c due to motion j from the radiation record r (from 1), at the frequencies of
// the transform left in `sp`.
void IrfRadiation(const outfile::TimeHistoryStore& st, int r, int c, int j, float dt, IrfSpectrum& sp,
                  std::vector<float>& a, std::vector<float>& b);

// A wave heading of the diffraction records: head seas has one branch, following seas
// three (record numbers from 1, 0 = no record).
struct IrfHeading {
    float heading = 0.0F;  // radians
    bool head_seas = false;
    std::array<int, 3> branch{};
};
// The headings of the records of `st`, in record order: a head-seas record always opens a
// heading, a following-seas record joins the last heading within 0.01 rad.
std::vector<IrfHeading> IrfHeadings(const outfile::TimeHistoryStore& st);

// Wave frequency of encounter frequency `we` on branch p (1-3) with tau = U cos(heading),
// deep water: we = w - tau w^2. False where the branch has no real root (the row has no
// wave frequency).
bool WaveFrequencyOfEncounter(bool head_seas, int p, double tau, float we, float& w);

// The coefficient tables of the last transform, kept for the run; indices from 0.
struct IrfCoefficientTables {
    std::array<float, MAXFRQ> W{};                          // frequencies of A and B
    int NF = 0;
    std::array<std::array<float, 6>, MAXFRQ> A{}, B{};      // [k][component]
    int jmotion = 0;                                        // motion of A and B (0: none found)
    std::array<int, 3> NFP{};                               // rows per branch
    std::array<std::array<float, MAXFRQ>, 3> WE{};          // [branch][k]
    std::array<std::array<std::array<float, 6>, MAXFRQ>, 3> X{}, PHI{};  // [branch][k][c]
    double tau = 0.0;
    bool head_seas = false;
    int skipped = 0;                                        // count wanted past MAXFRQ
    std::array<std::string, 3> file_names;                  // last names at the three prompts
    std::string rao_file;                                   // last motion RAO file
};
IrfCoefficientTables& irf_tables();

// Console main menu item 3 of impulsive-motion and IRF files.
void IrfToFrequencyDomain();
// The coefficient files of one transform of kind 0-6 (added mass and damping of motion j),
// 7 (wave excitation) or 11 (frequency-independent matrices). Returns true when the user
// quit a prompt.
bool IrfCoefficientFiles(int kind, bool matrices, float fs);

// Motion RAOs of one heading from the radiation, diffraction and Froude-Krylov responses.
// `inertia` about the centre of gravity, inertia[j][i] = I(i+1, j+1).
void IrfToRao(float dt, float mass, const std::array<std::array<float, 3>, 3>& inertia, float speed,
              std::string_view name, int name_len, float gravity_scale, float length_scale, float angle_factor);
// The curve y over x after its last extremum at or past `start` (from 1) becomes the
// straight line through that extremum and the point before it.
void ExtendIrfTail(int n, std::span<const float> x, std::span<float> y, int start);

}  // namespace zeview::analyses
