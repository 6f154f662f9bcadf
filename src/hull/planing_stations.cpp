// planing_stations.cpp: PBSTATIONS, the planing-boat cut stations: where the hull is cut
// (or the cut curves of a planing boat geometry file), the component and the chine points
// of each cut, and the listing files ".pbgeom" and ".pbchine".
#include <algorithm>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/series.hpp"
#include "core/text.hpp"
#include "hull/messages.hpp"
#include "hull/planing.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// Fixed unit numbers: GEOM_UNIT holds the geometry file only long enough to copy it, SCRATCH_UNIT
// is the copy that is read twice, and LIST_UNIT is shared by the two listing files, which are
// opened and closed one after the other.
constexpr int GEOM_UNIT = 60, SCRATCH_UNIT = 61, LIST_UNIT = 69;

void write_note(int unit) {
    for (std::string_view line : msg::PB_NOTE) core::write(unit, "(A)", line);
    core::write(unit, "(A,I4,A)", "      A maximum of MAXCUT=", MAXCUT, " cuts can be specified");
}

// One curve header of the geometry file; false at its end or on a bad line (status).
struct Header {
    // status is what core::read returns: below zero ends the file, above zero is a line that did
    // not read as two integers.
    int n1 = 0, n2 = 0, status = 0;
};
Header read_header() {
    Header h;
    h.status = core::read(SCRATCH_UNIT, h.n1, h.n2);
    return h;
}

// The file's curves: counted, classified, then read as cut curves or as cut locations.
// Returns false after its messages (the note included).
bool read_geometry_file(int unit, float xbow, float xstern, float lenin, PBCutStations& cuts,
                        std::vector<float>& xcut, bool& locations) {
    // Every failure writes line1, then line2 with the curve number when number is positive (or
    // line2 alone when it is not empty), then the note, and returns false so that callers can
    // return fail(...) directly.
    auto fail = [&](core::ErrorText line1, std::string_view line2, int number) {
        core::write(unit, "(A)", line1);
        if (number > 0) core::write(unit, "(A,I5)", line2, number);
        else if (!line2.empty()) core::write(unit, "(A)", line2);
        write_note(unit);
        return false;
    };
    // Counting pass.
    int ncurves = 0, nmin = 1000, nmax = 0;
    // The y extent of all points decides below whether the curves lie on one side of y = 0 or on
    // both sides.
    float ymin = 1e20F, ymax = -1e20F;
    for (;;) {
        const Header h = read_header();
        if (h.status < 0) break;
        if (h.status > 0) {
            // Lines that do not read as a header before the first curve are skipped, so the file
            // may open with text; after a curve they are an error.
            if (ncurves == 0) continue;
            return fail(msg::PB_ERR_READING, msg::PB_DIMENSIONS, ncurves + 1);
        }
        if (h.n1 < 1 || h.n2 < 1) return fail(msg::PB_ERR_READING, msg::PB_INVALID_DIMENSIONS, ncurves + 1);
        // A grid with both dimensions above one is a surface, not a curve.
        if (h.n1 > 1 && h.n2 > 1) return fail(msg::PB_ERR_READING, msg::PB_SURFACES, 0);
        // The product is taken in long long so that two large dimensions cannot overflow int
        // before the MAXSECPTS check.
        const long long npts = static_cast<long long>(h.n1) * h.n2;
        if (npts > MAXSECPTS) return fail(msg::PB_ERR_READING, msg::PB_TOO_MANY_POINTS, ncurves + 1);
        for (long long i = 0; i < npts; ++i) {
            float x = 0, y = 0, z = 0;
            if (core::read(SCRATCH_UNIT, x, y, z) != 0) return fail(msg::PB_ERR_READING, msg::PB_POINTS, ncurves + 1);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
        ++ncurves;
        nmin = std::min(nmin, h.n2);
        nmax = std::max(nmax, h.n2);
    }
    if (ncurves == 0) return fail(msg::PB_ERR_READING, msg::PB_NO_DATA, 0);
    // The second pass reads the same headers and points again, relying on the checks of the
    // counting pass, so its reads are not checked.
    core::rewind(SCRATCH_UNIT);

    // nmin and nmax track only the second dimension: several curves may not mix single points with
    // curves.
    if (ncurves > 1 && nmin == 1 && nmax > 1) return fail(msg::PB_ERR_PROCESSING, msg::PB_MIXED, 0);
    if (ncurves == 1 && nmax > MAXCUT) return fail(msg::PB_ERR_PROCESSING, msg::PB_TOO_MANY_CUTS, 0);
    // One-sided when nothing reaches further below y = 0 than a tenth of the extent above it: ymin
    // = -0.05, ymax = 1 gives 0.05 <= 0.1 and is one-sided; ymin = -1, ymax = 1 is not.
    const bool one_sided = -ymin <= ymax / 10.0F;
    // With mixing refused above, curves means that at least two curves were read and their second
    // dimensions are above one.
    const bool curves = ncurves >= 2 && nmax >= 2;
    int ncut = 0;
    bool reflect = false;
    if (one_sided) {
        if (ncurves > MAXCUT) return fail(msg::PB_ERR_PROCESSING, msg::PB_TOO_MANY_CUTS, 0);
        ncut = ncurves;
        // One-sided curves are one side per cut; the other side is built by mirroring y. One-sided
        // points only count cuts.
        reflect = curves;
    } else {
        if (ncurves / 2 > MAXCUT) return fail(msg::PB_ERR_PROCESSING, msg::PB_TOO_MANY_CUTS, 0);
        // Cut curves only on the side y < 0 would be paired two by two as if they were the
        // two sides of one cut: refused.
        if (curves && ymax <= -ymin / 10.0F) return fail(msg::PB_ERR_PROCESSING, msg::PB_PORT_ONLY, 0);
        // Two-sided input pairs consecutive curves as sides 0 and 1 of one cut; with an odd count
        // the last curve is read by neither pass.
        ncut = ncurves / 2;
    }
    // Cut curves need no sectioning; PBSTATIONS skips cut_sections when locations is false.
    locations = !curves;
    if (curves) {
        if (reflect) core::write(unit, "(A)", "PBSTATIONS: reflecting symmetric input geometry");
        auto read_curve = [&](int k, int s) {
            const Header h = read_header();
            const int n = std::clamp(h.n1 * h.n2, 0, MAXSECPTS);
            cuts.NPTS[at(k)][at(s)] = n;
            for (int i = 0; i < n; ++i) {
                float x = 0, y = 0, z = 0;
                core::read(SCRATCH_UNIT, x, y, z);
                // Coordinates are divided by lenin here; the listing files multiply by lenout.
                cuts.pt(k, s, i) = {x / lenin, y / lenin, z / lenin};
            }
        };
        for (int k = 0; k < ncut; ++k) {
            read_curve(k, 0);
            if (reflect) {
                // The mirror copies side 0's count and points with y negated.
                cuts.NPTS[at(k)][1] = cuts.NPTS[at(k)][0];
                for (int i = 0; i < cuts.NPTS[at(k)][0]; ++i) {
                    const Vec3& p = cuts.pt(k, 0, i);
                    cuts.pt(k, 1, i) = {p[0], -p[1], p[2]};
                }
            } else {
                read_curve(k, 1);
            }
        }
        cuts.ncut = ncut;
        return true;
    }
    // Cut locations: every point's x, sorted; unique and within the hull.
    xcut.clear();
    for (int c = 0; c < ncurves; ++c) {
        const Header h = read_header();
        const long long n = static_cast<long long>(h.n1) * h.n2;
        for (long long i = 0; i < n; ++i) {
            float x = 0, y = 0, z = 0;
            core::read(SCRATCH_UNIT, x, y, z);
            // Checked before the push, so at most MAXCUT locations are kept.
            if (static_cast<int>(xcut.size()) >= MAXCUT) return fail(msg::PB_ERR_PROCESSING, msg::PB_TOO_MANY_CUTS, 0);
            xcut.push_back(x / lenin);
        }
    }
    // An exchange sort that also notes any equal neighbours; once sorted, equal values are
    // adjacent in the last pass, so every duplicate is seen.
    bool unique = true;
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::size_t i = 1; i < xcut.size(); ++i) {
            if (xcut[i - 1] == xcut[i]) unique = false;
            if (xcut[i - 1] > xcut[i]) {
                std::swap(xcut[i - 1], xcut[i]);
                exchanged = true;
            }
        }
    }
    // xcut holds at least one value here, since at least one curve was counted and each has at
    // least one point; both bounds are in the lenin-scaled units.
    if (xcut.front() < xstern || xcut.back() > xbow) return fail(msg::PB_OUT_OF_RANGE, "", 0);
    if (!unique) return fail(msg::PB_NOT_UNIQUE, "", 0);
    return true;
}

// The cut stations, step by step over one record: the cut locations (spaced along the hull,
// or read from the geometry file), the sections cut there, their components, the cut file,
// the chine points and the chine file. A step that returns false has written its message.
struct StationCuts {
    // half and g are passed to the hull sectioning, c is the cosine of the chine angle, and root
    // is set only after the cuts exist.
    int half, unit;
    float xbow, xstern, lenin, lenout;
    const HullGeometry& g;
    PBCutStations& cuts;
    int listing;
    float c;
    std::vector<float> xcut;
    // Stays true for spaced locations; read_geometry_file sets it false when it reads cut curves.
    bool locations = true;
    std::string root;

    bool spaced_locations(int newst0, int kspst0, float spst0, int hypbcut);
    bool geometry_file(std::string_view hypbgeom);
    bool cut_sections();
    void components();
    void write_cut_file(std::string_view hypbgeom, bool from_file) const;
    // Chine points: the first point whose turning angle exceeds the chine angle.
    void chines();
    void write_chine_file() const;
};

// NEWST0 above zero overrides HYPBCUT, and is refused beyond MAXCUT where HYPBCUT is only limited
// with a message.
bool StationCuts::spaced_locations(int newst0, int kspst0, float spst0, int hypbcut) {
    int n = 0, kind = 1;
    float parameter = 0.0F;
    if (newst0 >= 1) {
        if (newst0 > MAXCUT) {
            core::write(unit, "(A,I5,A)", "ERR??? - NEWST0(1) specifies ", newst0, " sections for planing boat");
            core::write(unit, "(A,I5)", "         hydrodynamic calculations while maxcut=", MAXCUT);
            return false;
        }
        n = newst0;
        kind = kspst0;
        parameter = spst0;
    } else {
        n = hypbcut;
        if (hypbcut > MAXCUT) {
            n = MAXCUT;
            core::write(unit, "(A)", "Number of Planing Boat Section Cuts limited to maxcut");
        }
    }
    if (n >= 2) {
        std::vector<float> t(at(n));
        core::TSPACE(kind, parameter, t);
        // n stations give n-1 cuts, placed from xbow towards xstern over 0.99 of the length; with
        // n below 2 xcut stays empty and cut_sections then fails.
        for (int j = 1; j <= n - 1; ++j) xcut.push_back(xbow + 0.99F * (xstern - xbow) * t[at(n - j)]);
    }
    return true;
}

bool StationCuts::geometry_file(std::string_view hypbgeom) {
    // The name is trimmed at its last non-blank character.
    const std::string name(hypbgeom.substr(0, static_cast<std::size_t>(core::LASTNB(hypbgeom))));
    int status = 0;
    core::OPNFIXED(GEOM_UNIT, name, 4, status);
    if (status != 0) {
        core::write(unit, "(A,A)", "ERR??? - Error opening planing boat geometry file ", name);
        return false;
    }
    core::write(unit, "(1X,A,A)", "Reading planing boat geometry file ", name);
    // The copy on a scratch unit is what read_geometry_file rewinds; the geometry unit is closed
    // and freed whether or not the copy could be made.
    const bool scratch = core::FIXEDUNIT(SCRATCH_UNIT, "the planing boat geometry copy");
    if (scratch) core::CopyToScratch(GEOM_UNIT, 0, SCRATCH_UNIT);
    core::close(GEOM_UNIT);
    core::FREEUNIT(GEOM_UNIT);
    if (!scratch) return false;
    const bool ok = read_geometry_file(unit, xbow, xstern, lenin, cuts, xcut, locations);
    core::close(SCRATCH_UNIT);
    core::FREEUNIT(SCRATCH_UNIT);
    return ok;
}

bool StationCuts::cut_sections() {
    core::write(unit, "(1X,A)", "Generating hull cut geometry...");
    if (listing > 0) {
        core::write(unit, "(1X,A,F8.4,F13.5,A,F8.4,F13.5,A)", "xstern=", xstern, xstern * lenout, ", xbow=", xbow,
                    xbow * lenout, ", xcut = ...");
        for (std::size_t j = 0; j < xcut.size(); ++j)
            core::write(unit, "(I5,F8.4,G13.5)", static_cast<int>(j) + 1, xcut[j], xcut[j] * lenout);
    }
    std::vector<BodySection> sec(xcut.size());
    CutBodySections(unit, xcut, g, half, 4, sec, lenout);
    int k = 0;
    for (const BodySection& s : sec) {
        // Empty sections and sections beyond MAXCUT are dropped, so cut k need not be at xcut[k]
        // and ncut may be fewer than the locations.
        if (s.npts == 0 || k >= MAXCUT) continue;
        // imid splits each section: side 0 runs down in index from the middle point and side 1 up
        // from it, so both begin at the shared point; npts 7 and imid 4 give 4 points on each
        // side.
        const int m = s.npts, i0 = s.imid;
        cuts.NPTS[at(k)][0] = std::clamp(i0, 0, MAXSECPTS);
        for (int i = 0; i < cuts.NPTS[at(k)][0]; ++i) cuts.pt(k, 0, i) = s.pts[at(i0 - 1 - i)];
        cuts.NPTS[at(k)][1] = m < i0 ? 0 : std::min(m - i0 + 1, MAXSECPTS);
        for (int i = 0; i < cuts.NPTS[at(k)][1]; ++i) cuts.pt(k, 1, i) = s.pts[at(i0 - 1 + i)];
        ++k;
    }
    cuts.ncut = k;
    if (k == 0) {
        core::write(unit, "(A)", "ERR??? - Sectional geometry generation failed for planing boat hydrodynamics");
        return false;
    }
    return true;
}

void StationCuts::components() {
    // The component is the one nearest the first point of side 0; a cut with no side-0 points gets
    // 0.
    for (int k = 0; k < cuts.ncut; ++k)
        cuts.KPBCOMP[at(k)] = cuts.NPTS[at(k)][0] > 0 ? NearestCutComponent(cuts.pt(k, 0, 0), g, -1) : 0;
}

void StationCuts::write_cut_file(std::string_view hypbgeom, bool from_file) const {
    const std::string path = root + ".pbgeom";
    const std::string given(hypbgeom.substr(0, static_cast<std::size_t>(core::LASTNB(hypbgeom))));
    // The listing is skipped when it would overwrite the geometry file it was read from.
    if (from_file && path == given) {
        core::write(unit, "(1X,A,A)", "Planing boat cut geometry file ", path);
        core::write(unit, "(1X,A)", "NOT written as it would overwrite  input cut geometry file specified by HYPGEOM");
    } else {
        int status = 0;
        core::OPNFIXED(LIST_UNIT, path, 1, status);
        if (status == 0) {
            core::write(unit, "(1X,A,A)", "Writing planing boat cut geometry to ", path);
            for (int k = 0; k < cuts.ncut; ++k) {
                // Each side is written as a 1 by n curve header followed by its points in output
                // units, so the file reads back as a geometry file.
                core::write(LIST_UNIT, "(2I5,A,I5,A,I5)", 1, cuts.NPTS[at(k)][0], " ! kpbcomp=", cuts.KPBCOMP[at(k)],
                            " jcut=", k + 1);
                for (int s = 0; s < 2; ++s) {
                    if (s == 1) core::write(LIST_UNIT, "(2I5)", 1, cuts.NPTS[at(k)][1]);
                    for (int i = 0; i < cuts.NPTS[at(k)][at(s)]; ++i) {
                        const Vec3& p = cuts.pt(k, s, i);
                        core::write(LIST_UNIT, "(3G13.5)", p[0] * lenout, p[1] * lenout, p[2] * lenout);
                    }
                }
            }
            core::close(LIST_UNIT);
            core::FREEUNIT(LIST_UNIT);
        }
    }
}

// gamma is the cosine of the turn between segments a-b and b-d; gamma < c means a turn sharper
// than the chine angle, 90 degrees giving 0 against cos 10 = 0.985. KPBCHINE stores i, so kc - 1
// is the corner point b, and 0 means no chine.
void StationCuts::chines() {
    for (int k = 0; k < cuts.ncut; ++k)
        for (int s = 0; s < 2; ++s) {
            const int n = cuts.NPTS[at(k)][at(s)];
            cuts.KPBCHINE[at(k)][at(s)] = 0;
            int candidates = 0;
            for (int i = 2; i <= n - 1; ++i) {
                const Vec3 &a = cuts.pt(k, s, i - 2), &b = cuts.pt(k, s, i - 1), &d = cuts.pt(k, s, i);
                const Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w{d[0] - b[0], d[1] - b[1], d[2] - b[2]};
                const float lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
                const float lw = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
                // Zero-length segments from repeated points have no direction and are passed over.
                if (lu <= 0.0F || lw <= 0.0F) continue;
                const float gamma = (w[0] * u[0] + w[1] * u[1] + w[2] * u[2]) / (lw * lu);
                if (gamma < c) {
                    ++candidates;
                    if (cuts.KPBCHINE[at(k)][at(s)] == 0) cuts.KPBCHINE[at(k)][at(s)] = i;
                }
            }
            if (listing > 0) {
                const int kc = cuts.KPBCHINE[at(k)][at(s)];
                core::write(unit, "(A,3I5,G13.5)", "i,nchine,kpbchine,ypt", k + 1, candidates, kc,
                            kc > 0 ? cuts.pt(k, s, kc - 1)[1] : 0.0F);
            }
        }
}

void StationCuts::write_chine_file() const {
    int status = 0;
    // Two blocks, side 0 then side 1, each a 1 by ncut header and one point per cut; a cut without
    // a chine writes its first point.
    core::OPNFIXED(LIST_UNIT, root + ".pbchine", 1, status);
    if (status == 0) {
        for (int s = 0; s < 2; ++s) {
            core::write(LIST_UNIT, "(2I5)", 1, cuts.ncut);
            for (int k = 0; k < cuts.ncut; ++k) {
                const int kc = cuts.KPBCHINE[at(k)][at(s)];
                const Vec3& p = cuts.pt(k, s, kc > 0 ? kc - 1 : 0);
                core::write(LIST_UNIT, "(3G13.5)", p[0] * lenout, p[1] * lenout, p[2] * lenout);
            }
        }
        core::close(LIST_UNIT);
        core::FREEUNIT(LIST_UNIT);
    }
}

}  // namespace

void PBSTATIONS(int& ierr, int half, int unit, float xbow, float xstern, float lenin, float lenout,
                const HullGeometry& g, int newst0, int kspst0, float spst0, PBCutStations& cuts,
                std::string_view hypbgeom, float hypbchine, int hypbcut, int listing, std::string_view fauxout) {
    ierr = 0;
    // A chine angle of zero or below means the default of 10 degrees.
    const float chine_angle = hypbchine > 0.0F ? hypbchine : 10.0F;
    const float c = std::cos(chine_angle * 3.1415927F / 180.0F);
    // A name starting with a blank counts as no geometry file.
    const bool from_file = !hypbgeom.empty() && hypbgeom.front() != ' ';
    StationCuts s{half, unit, xbow, xstern, lenin, lenout, g, cuts, listing, c};
    cuts.ncut = 0;
    const bool ok = from_file ? s.geometry_file(hypbgeom) : s.spaced_locations(newst0, kspst0, spst0, hypbcut);
    // Sections are cut only when there are locations; cut curves read from the file are used as
    // they stand.
    if (!ok || (s.locations && !s.cut_sections())) {
        ierr = 1;
        return;
    }
    s.components();
    // root is the trimmed output name to which both listing extensions are appended.
    s.root = std::string(fauxout.substr(0, static_cast<std::size_t>(core::LASTNB(fauxout))));
    if (listing > 0) s.write_cut_file(hypbgeom, from_file);
    s.chines();
    if (listing > 0) s.write_chine_file();
    ierr = 0;
}

}  // namespace zeview::hull
