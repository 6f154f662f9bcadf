// gridjoin.cpp: GridManJoin, two blocks put in slab order along their joining directions,
// their faces matched in contact in one of the allowed orientations, and the joining style
// applied to the two faces. The merge of the two blocks is the grid tool's.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::write_all;

namespace {

// The routine's name as it appears in every error header this file writes.
constexpr std::string_view kJoinWho = "Fun.\"GridManJoin\"";

// A face code: the joining direction, whether the face is at its low end, and the
// directions of the face's fast and slow index (0 i, 1 j, 2 k).
struct Face {
    int dir, fast, slow;
    bool low;
};
// Indexed by Case-1, in the order of the help text's faces i=1, i=nI, j=1, j=nJ, k=1, k=nK.
// Example: Case 1 is the i=1 face, with direction 0, fast index k, slow index j and low end true.
constexpr std::array<Face, 6> kFaces{{{0, 2, 1, true},
                                      {0, 2, 1, false},
                                      {1, 0, 2, true},
                                      {1, 0, 2, false},
                                      {2, 0, 1, true},
                                      {2, 0, 1, false}}};
// Letters of the index directions, used to label face sizes in the incompatible-faces report.
constexpr std::array<char, 3> kLetter{'I', 'J', 'K'};

// One block as the routine sees it: its values, rows, variables and (entry) counts.
template <class Real>
struct Block {
    // V is the block's value array from its first point on. dV is the row stride per point; nV is
    // the number of rows in use.
    std::span<Real> V;
    int dV, nV;
    std::array<int, 4> n;  // nI, nJ, nK, nM' (at least 1)
    // The 1-based point number from n_ijkm over the block's own extents; value v of that point
    // sits at (p-1)*dV+v-1.
    Real& at(int v, int i, int j, int k, int m) {
        const long long p = n_ijkm(i, j, k, m, n[0], n[1], n[2], n[3]);
        return V[static_cast<std::size_t>((p - 1) * dV + v - 1)];
    }
    // Like at, but addressed through the slab-order extents (nIa, nJa, nSlab, nMmin). It is only
    // meaningful once scatter has rewritten the block in that order.
    Real& slab(int v, int q1, int q2, int s, int m, int nIa, int nJa, int nSlab, int nMmin) {
        const long long p = n_ijkm(q1, q2, s, m, nIa, nJa, nSlab, nMmin);
        return V[static_cast<std::size_t>((p - 1) * dV + v - 1)];
    }
};

// One join: the reporting, the work file and the two blocks in slab order.
template <class Real>
struct Join {
    UnitList units;
    // The caller's error count and result: out receives the temp-file state and the face and slab
    // sizes the caller reads after the call.
    int& nErr;
    JoinFaces& out;
    detail::TmpValues<Real>& tmp;
    bool DelTmp;

    // Writes the error header (WriteProgErrorN when prog is set, else WriteErrorN) and the
    // formatted detail to every unit. It then closes the work file through exit, so every failure
    // path returns true with the file closed.
    bool report(bool prog, std::string_view stamp, std::string_view format, const core::Items& items) {
        if (prog) {
            strings::WriteProgErrorN(stamp, units, nErr, 1, 1, kJoinWho);
        } else {
            strings::WriteErrorN(stamp, units, nErr, 1, 1, kJoinWho);
        }
        for (const int u : units) core::write_items(u, format, items);
        return exit();
    }
    // A work-file failure: the action text and the file name go into one shared message.
    bool file_report(std::string_view stamp, std::string_view what) {
        return report(false, stamp, "(/,' *** ',a,' tmp file \"',a,'\" ***',/,/)", core::Items(what, out.TmpName));
    }
    // The common failure exit: the file this call opened is closed as at a normal end.
    bool exit() {
        // Closes only a file this call opened. A close or delete failure is reported as well, but
        // the result is true either way, because a failure is already being reported.
        if (out.TmpOpen) {
            out.TmpOpen = false;
            if (tmp.close(DelTmp) != 0) {
                strings::WriteErrorN(DelTmp ? "110224.1718" : "110224.1114", units, nErr, 1, 1, kJoinWho);
                write_all(units, "(/,' *** ',a,' tmp file \"',a,'\" ***',/,/)",
                          DelTmp ? "Error deleting" : "Error closing", out.TmpName);
            }
        }
        return true;
    }

    // The two blocks and their faces' sizes; the tolerance of their contact.
    Block<Real> g1, g2;
    // Contact tolerance, set by join before any comparison: at least 1e-13 in double and 1e-7 in
    // single precision.
    double tol = 0;
    // nIa and nJa are the face sizes in grid 1's fast and slow order; nSlab1 and nSlab2 are the
    // slab counts along each joining direction; nMmin is the number of m levels both blocks have.
    int nIa = 0, nJa = 0, nSlab1 = 0, nSlab2 = 0, nMmin = 0;
    Face f1_{}, f2_{};
    bool same = true;  // grid 2's face in grid 1's index order (else crossed)

    using Done = std::optional<bool>;  // empty to go on, else the routine's result

    // The face codes and the two faces' sizes: equal, or equal when crossed.
    Done faces(int Case1, int Case2) {
        // The case codes are checked before anything is opened, so a failure here closes nothing.
        // Only the first check uses the program-error header.
        if (Case1 < 1 || Case1 > 6)
            return report(true, "110224.1107", "(/,' *** Caso1_=',i6,' not supported ***',/,/)", core::Items(Case1));
        if (Case2 < 1 || Case2 > 6)
            return report(false, "110224.1108", "(/,' *** Caso2_=',i6,' not supported ***',/,/)", core::Items(Case2));
        const Face f1 = kFaces[static_cast<std::size_t>(Case1 - 1)], f2 = kFaces[static_cast<std::size_t>(Case2 - 1)];
        f1_ = f1;
        f2_ = f2;
        // Face sizes come from the extents in the face's fast and slow directions, and the slab
        // counts from the extents in the joining direction. Example: Case1 = 2 on a 10×4×6 block
        // gives nIa = 6 (k), nJa = 4 (j) and nSlab1 = 10.
        nIa = g1.n[static_cast<std::size_t>(f1.fast)];
        nJa = g1.n[static_cast<std::size_t>(f1.slow)];
        const int nIb = g2.n[static_cast<std::size_t>(f2.fast)], nJb = g2.n[static_cast<std::size_t>(f2.slow)];
        nSlab1 = g1.n[static_cast<std::size_t>(f1.dir)];
        nSlab2 = g2.n[static_cast<std::size_t>(f2.dir)];
        out.nSlab1 = nSlab1;
        out.nSlab2 = nSlab2;
        // Faces match directly or crossed. Example: nIa = 3, nJa = 5 against nIb = 5, nJb = 3
        // gives same = false, and the crossed test accepts the pair. Grid 2 is then gathered with
        // its fast and slow indices exchanged.
        same = nIa == nIb && nJa == nJb;
        if (!same && !(nIa == nJb && nJa == nIb))
            return report(false, "110224.1106",
                          "(/,' *** Incompatible faces for block joining ***',/,/,"
                          "' >>> Neither  nIa == nIb .AND. nJa == nJb',/,'     Nor      nIa == nJb .AND. nJa == nIb',/,/,"
                          "'     nIa -> n',a,'a =',i6,/,'     nJa -> n',a,'a =',i6,/,/,"
                          "'     nIb -> n',a,'b =',i6,/,'     nJb -> n',a,'b =',i6,/)",
                          core::Items(std::string(1, kLetter[static_cast<std::size_t>(f1.fast)]), nIa,
                                      std::string(1, kLetter[static_cast<std::size_t>(f1.slow)]), nJa,
                                      std::string(1, kLetter[static_cast<std::size_t>(f2.fast)]), nIb,
                                      std::string(1, kLetter[static_cast<std::size_t>(f2.slow)]), nJb));
        // Set by join from the two blocks' m extents before faces runs.
        nMmin = out.nMmin;
        return {};
    }
    // The work file (or the caller's work array).
    Done open_tmp(long long Size, int dvalues4, int dvalues8) {
        // A true result from open_numbered is a failure to open. The report names the file and the
        // sizes the caller declared.
        if (tmp.open_numbered("gridmanjoin_0000.tmp", 13)) {
            out.TmpName = tmp.name();
            return report(false, "110224.1103",
                          "(/,' *** Error opening tmp file \"',a,'\" ***',/,/,'     MaxTries=',i5,"
                          "' may have to be adjsuted if many',/,'     calls to Fun.GridManipulation at the same time.',/,"
                          "'     are taking place.',/,/,'      Increasing dvalues4|dvalues8 to',i8,/,"
                          "'     would also fix the problem.',/,/,'     dvalues4=',i8,/,'     dvalues8=',i8,/)",
                          core::Items(tmp.name(), detail::TmpValues<Real>::kMaxTries,
                                      static_cast<int>(std::min<long long>(Size, 99999999)), dvalues4, dvalues8));
        }
        // TmpOpen records whether a file was actually opened, so exit and end close it only in
        // that case.
        out.TmpOpen = tmp.opened();
        if (out.TmpOpen) out.TmpName = tmp.name();
        return {};
    }

    // Gather: grid 1 with its face as the last slab, grid 2 with its face as the first.
    bool gather(Block<Real>& g, const Face& f, int nSlab, bool first_grid) {
        // Writes block g to the work store in slab order: m outermost, then slab s, then q2, q1
        // and the variables. Grid 1's face must end up as its last slab and grid 2's as its first.
        // So a low face of grid 1 and a high face of grid 2 are read from the far end. Example:
        // grid 1 with Case1 = 1 and nSlab = 4 reads planes 4, 3, 2, 1, so its i=1 face comes last.
        for (int m = 1; m <= nMmin; ++m)
            for (int s = 1; s <= nSlab; ++s) {
                const bool reverse = first_grid ? f.low : !f.low;
                const int plane = reverse ? nSlab + 1 - s : s;
                for (int q2 = 1; q2 <= nJa; ++q2)
                    for (int q1 = 1; q1 <= nIa; ++q1) {
                        std::array<int, 3> ijk{};
                        ijk[static_cast<std::size_t>(f.dir)] = plane;
                        // Only grid 2 is ever crossed. Exchanging its fast and slow indices gives
                        // its face grid 1's nIa×nJa shape.
                        const bool crossed = !first_grid && !same;
                        ijk[static_cast<std::size_t>(f.fast)] = crossed ? q2 : q1;
                        ijk[static_cast<std::size_t>(f.slow)] = crossed ? q1 : q2;
                        for (int v = 1; v <= g.nV; ++v)
                            if (tmp.put(g.at(v, ijk[0], ijk[1], ijk[2], m)) > 0) return true;
                    }
            }
        return false;
    }
    // Reads the values back into the block's own array from point 0 on, dV apart, nV values per
    // point. The block is thus overwritten in slab order. Points beyond nMmin levels are not
    // rewritten and keep their old values.
    bool scatter(Block<Real>& g, int nSlab) {
        const long long points = static_cast<long long>(nIa) * nJa * nSlab * nMmin;
        for (long long p = 0; p < points; ++p)
            for (int v = 1; v <= g.nV; ++v)
                if (tmp.get(g.V[static_cast<std::size_t>(p * g.dV + v - 1)]) != 0) return true;
        return false;
    }
    // Both blocks through the work file into slab order.
    Done slabs() {
        // Both blocks are written before the single rewind and read back in the same order, grid 1
        // then grid 2. The reads therefore meet exactly the values the writes produced.
        if (gather(g1, f1_, nSlab1, true) || gather(g2, f2_, nSlab2, false))
            return file_report("110224.1105", "Error writing to");
        if (tmp.restart() != 0) return file_report("110224.1112", "Error rewinding");
        if (scatter(g1, nSlab1) || scatter(g2, nSlab2)) return file_report("110224.1104", "Error reading");
        return {};
    }

    // Contact of grid 1's last slab with grid 2's first, grid 2's face position (a, b) facing
    // grid 1's (q1, q2) as the trial says.
    std::array<int, 2> facing(int r1, int r2, int t, int q1, int q2) const {
        // The trial orientation of grid 2's face: r1 = 2 reverses the fast index, r2 = 2 reverses
        // the slow one, and t = 2 exchanges them. Example: nIa = 3, r1 = 2, q1 = 1 gives a = 3.
        int a = r1 == 1 ? q1 : nIa + 1 - q1;
        int b = r2 == 1 ? q2 : nJa + 1 - q2;
        if (t == 2) std::swap(a, b);
        return std::array<int, 2>{a, b};
    }
    bool in_contact(int r1, int r2, int t) {
        // At most the first three variables, taken as coordinates, are compared; any further
        // variables do not take part in contact.
        const int nC = std::min({g1.nV, g2.nV, 3});
        for (int q2 = 1; q2 <= nJa; ++q2)
            for (int q1 = 1; q1 <= nIa; ++q1) {
                const auto ab = facing(r1, r2, t, q1, q2);
                for (int v = 1; v <= nC; ++v) {
                    // Only the first m level is compared: grid 1's last slab against grid 2's
                    // first slab.
                    const double x1 = g1.slab(v, q1, q2, nSlab1, 1, nIa, nJa, nSlab1, nMmin);
                    const double x2 = g2.slab(v, ab[0], ab[1], 1, 1, nIa, nJa, nSlab2, nMmin);
                    // Written as !(<=) so that a NaN difference also counts as no contact.
                    if (!(std::abs(x1 - x2) <= tol)) return false;
                }
            }
        return true;
    }

    // Faces not in contact as they stand: the first trial orientation in contact turns grid 2
    // (grid 1's part written again as it now stands, grid 2's in the new order).
    Done turn(int Case1, int Case2, std::array<int, 6> sizes) {
        // The two indices can only be exchanged when the face is square.
        const int tMax = nIa == nJa ? 2 : 1;
        std::array<int, 3> found{0, 0, 0};
        // Up to seven trials, in the order r1, r2, t. The unturned orientation (1,1,1) is skipped
        // because join has already tested it. The first orientation in contact ends the search.
        for (int r1 = 1; r1 <= 2 && found[0] == 0; ++r1)
            for (int r2 = 1; r2 <= 2 && found[0] == 0; ++r2)
                for (int t = 1; t <= tMax && found[0] == 0; ++t)
                    if (!(r1 == 1 && r2 == 1 && t == 1) && in_contact(r1, r2, t)) found = {r1, r2, t};
        if (found[0] == 0)
            return report(false, "110224.1109",
                          "(/,' *** Grids can not be joined ***',/,/,"
                          "' >>> Joining faces are not in contact with tolerance =',e16.6,/,/,"
                          "' Case_1, Case2_=',2i6,/,/,'  nI1,nJ1,nK1  =',3i6,/,'  nI2,nJ2,nK2  =',3i6,/)",
                          core::Items(tol, Case1, Case2, sizes[0], sizes[1], sizes[2], sizes[3], sizes[4],
                                      sizes[5]));
        // The store is rewritten from the start. Grid 1 is written as it now stands, already in
        // slab order. Grid 2 is written through the found orientation for every slab and level, so
        // all its slabs turn together with its face.
        if (tmp.restart() != 0) return file_report("110224.1110", "Error rewinding");
        const long long points1 = static_cast<long long>(nIa) * nJa * nSlab1 * nMmin;
        for (long long p = 0; p < points1; ++p)
            for (int v = 1; v <= g1.nV; ++v)
                if (tmp.put(g1.V[static_cast<std::size_t>(p * g1.dV + v - 1)]) > 0)
                    return file_report("110224.1105", "Error writing to");
        for (int m = 1; m <= nMmin; ++m)
            for (int s = 1; s <= nSlab2; ++s)
                for (int q2 = 1; q2 <= nJa; ++q2)
                    for (int q1 = 1; q1 <= nIa; ++q1) {
                        const auto ab = facing(found[0], found[1], found[2], q1, q2);
                        for (int v = 1; v <= g2.nV; ++v)
                            if (tmp.put(g2.slab(v, ab[0], ab[1], s, m, nIa, nJa, nSlab2, nMmin)) > 0)
                                return file_report("110224.1105", "Error writing to");
                    }
        // Rewind, then the same read-back order as slabs.
        if (tmp.restart() != 0) return file_report("110224.1112", "Error rewinding");
        if (scatter(g1, nSlab1) || scatter(g2, nSlab2)) return file_report("110224.1104", "Error reading");
        return {};
    }

    // The blocks' sizes in slab order.
    void sizes(int& nI1, int& nJ1, int& nK1, int& nI2, int& nJ2, int& nK2) {
        // The joined slab count counts the shared face once. Example: nSlab1 = 4 and nSlab2 = 6
        // give 9. The caller's extents become slab-order extents: face fast, face slow and slab.
        out.nIa = nIa;
        out.nJa = nJa;
        out.nSlab12 = nSlab1 + nSlab2 - 1;
        nI1 = nIa;
        nJ1 = nJa;
        nK1 = nSlab1;
        nI2 = nIa;
        nJ2 = nJa;
        nK2 = nSlab2;
    }

    // The joining style on the two faces: grid 1's, grid 2's or their mean.
    Done style(int JnStyle) {
        // A style above 3 is refused. Zero or a negative style leaves both faces as they are.
        // Style 1 gives grid 2's face grid 1's values, style 2 does the reverse, and style 3 sets
        // both to their mean. Only the variables both blocks have are touched, on every common m
        // level.
        if (JnStyle > 3)
            return report(false, "110225.1715", "(/,' *** Joining Style =',i4,' not supported ***',/,/)",
                          core::Items(JnStyle));
        if (JnStyle > 0)
            for (int m = 1; m <= nMmin; ++m)
                for (int q2 = 1; q2 <= nJa; ++q2)
                    for (int q1 = 1; q1 <= nIa; ++q1)
                        for (int v = 1; v <= std::min(g1.nV, g2.nV); ++v) {
                            Real& a = g1.slab(v, q1, q2, nSlab1, m, nIa, nJa, nSlab1, nMmin);
                            Real& b = g2.slab(v, q1, q2, 1, m, nIa, nJa, nSlab2, nMmin);
                            if (JnStyle == 1) b = a;
                            if (JnStyle == 2) a = b;
                            if (JnStyle == 3) a = b = static_cast<Real>((a + b) * static_cast<Real>(0.5));
                        }
        return {};
    }

    // The work file closed (deleted when asked); true when that fails.
    bool end() {
        // The normal end. It returns true only when closing or deleting the file fails, after
        // reporting it.
        if (out.TmpOpen) {
            out.TmpOpen = false;
            if (tmp.close(DelTmp) != 0) {
                strings::WriteErrorN(DelTmp ? "110224.1718" : "110224.1114", units, nErr, 1, 1, kJoinWho);
                write_all(units, "(/,' *** ',a,' tmp file \"',a,'\" ***',/,/)",
                          DelTmp ? "Error deleting" : "Error closing", out.TmpName);
                return true;
            }
        }
        return false;
    }
};

// Runs the steps in order. Each step returns an empty Done to go on, or the result to return at
// once.
template <class Real>
bool join(UnitList units, int Unit, double eps, bool DelTmp, int JnStyle, int Case1, int Case2, Block<Real> g1,
          Block<Real> g2, int& nI1, int& nJ1, int& nK1, int& nI2, int& nJ2, int& nK2, JoinFaces& out, int& nErr,
          int dvalues4, int dvalues8, std::span<Real> work) {
    // Total values of both blocks (variables times points), used to size the work store and to
    // report what the caller's arrays would need.
    const long long Size =
        detail::product({g1.nV, g1.n[0], g1.n[1], g1.n[2], g1.n[3]}) +
        detail::product({g2.nV, g2.n[0], g2.n[1], g2.n[2], g2.n[3]});
    // Only the m levels both blocks have are joined.
    out.nMmin = std::min(g1.n[3], g2.n[3]);
    detail::TmpValues<Real> tmp(Unit, work, Size);
    // Aggregate initialisation follows the data-member order: units, nErr, out, tmp, DelTmp, g1,
    // g2.
    Join<Real> J{units, nErr, out, tmp, DelTmp, g1, g2};
    constexpr bool r8 = sizeof(Real) == 8;
    // Example: eps = 0 gives a tolerance of 1e-13 in double and 1e-7 in single. A negative eps
    // also gets the floor, but the contact test below is then skipped.
    J.tol = r8 ? std::max(eps, 1e-13) : static_cast<double>(std::max(detail::to_float(eps), 1e-7F));
    if (const auto d = J.faces(Case1, Case2)) return *d;
    if (const auto d = J.open_tmp(Size, dvalues4, dvalues8)) return *d;
    if (const auto d = J.slabs()) return *d;
    // Contact is tested only when eps is not below -1e-13, and the unturned orientation is tried
    // first. Turning is attempted only when that orientation is not in contact.
    if (eps >= -1e-13 && !J.in_contact(1, 1, 1))
        if (const auto d = J.turn(Case1, Case2, {nI1, nJ1, nK1, nI2, nJ2, nK2})) return *d;
    J.sizes(nI1, nJ1, nK1, nI2, nJ2, nK2);
    if (const auto d = J.style(JnStyle)) return *d;
    return J.end();
}

}  // namespace

// Checks and prepares the call, then runs the join in the precision LogDouble selects. Both
// blocks' values are rewritten in place in slab order. The caller's extents are changed to
// slab-order sizes, and out receives the face and slab sizes. True means an error was reported.
bool GridManJoin(UnitList units, int Unit, bool LogDouble, double eps, bool DelTmp, int JnStyle, int Case1, int dV1,
                 int nV1, int& nI1, int& nJ1, int& nK1, int& nM1, int Case2, int dV2, int nV2, int& nI2, int& nJ2,
                 int& nK2, int& nM2, std::span<double> Values8_1, std::span<float> Values4_1,
                 std::span<double> Values8_2, std::span<float> Values4_2, JoinFaces& out, int& nErr, int dvalues4,
                 std::span<float> values4, int dvalues8, std::span<double> values8) {
    // A face code of 0 asks for no join: success with nothing changed.
    if (Case1 == 0 || Case2 == 0) return false;
    auto count_report = [&](std::string_view stamp, int g, int nV, int dV) {
        strings::WriteErrorN(stamp, units, nErr, 1, 1, kJoinWho);
        write_all(units, "(/,' ***  NOT.(1 <=nV',i1,' <= dV',i1,') ***',/,/,'               nV',i1,' =',i6,/,"
                         "'               dV',i1,' =',i6,/)",
                  g, g, g, nV, g, dV);
        return true;
    };
    // Each grid needs between 1 and dV variables in use.
    if (nV1 < 1 || nV1 > dV1) return count_report("110227.1716", 1, nV1, dV1);
    if (nV2 < 1 || nV2 > dV2) return count_report("110227.1717", 2, nV2, dV2);
    out = JoinFaces{};
    // The file name is blank-filled to 128 characters until a work file names it.
    out.TmpName = std::string(128, ' ');
    // The two blocks' values must lie within the arrays passed.
    const std::array<int, 4> n1{std::max(nI1, 0), std::max(nJ1, 0), std::max(nK1, 0), std::max(nM1, 1)};
    const std::array<int, 4> n2{std::max(nI2, 0), std::max(nJ2, 0), std::max(nK2, 0), std::max(nM2, 1)};
    // Need uses dV rows for every point, so unused rows of the last point must lie within the
    // array too.
    const long long need1 = detail::product({dV1, n1[0], n1[1], n1[2], n1[3]});
    const long long need2 = detail::product({dV2, n2[0], n2[1], n2[2], n2[3]});
    const long long have1 = static_cast<long long>(LogDouble ? Values8_1.size() : Values4_1.size());
    const long long have2 = static_cast<long long>(LogDouble ? Values8_2.size() : Values4_2.size());
    if (need1 > have1 || need2 > have2) {
        write_all(units, "(' ERR??? - GridManJoin: the values of grid',i2,' do not lie within the array passed')",
                  need1 > have1 ? 1 : 2);
        return true;
    }
    // The declared work sizes are clamped to the arrays actually passed, and the span handed on is
    // cut to that length. The unclamped values are passed only to be reported.
    const int d4 = std::clamp<long long>(dvalues4, 0, static_cast<long long>(values4.size()));
    const int d8 = std::clamp<long long>(dvalues8, 0, static_cast<long long>(values8.size()));
    if (LogDouble)
        return join<double>(units, Unit, eps, DelTmp, JnStyle, Case1, Case2, {Values8_1, dV1, nV1, n1},
                            {Values8_2, dV2, nV2, n2}, nI1, nJ1, nK1, nI2, nJ2, nK2, out, nErr, dvalues4, dvalues8,
                            values8.first(static_cast<std::size_t>(d8)));
    return join<float>(units, Unit, eps, DelTmp, JnStyle, Case1, Case2, {Values4_1, dV1, nV1, n1},
                       {Values4_2, dV2, nV2, n2}, nI1, nJ1, nK1, nI2, nJ2, nK2, out, nErr, dvalues4, dvalues8,
                       values4.first(static_cast<std::size_t>(d4)));
}

}  // namespace zeview::grid
