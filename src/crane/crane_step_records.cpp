// crane_step_records.cpp: the step's results in stored units, the tension on the ship, and
// the step's records of the four crane files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {
namespace {

constexpr float DEG_PER_RAD = 57.295776f;
// The most one step writes to one crane file: the geometry file's count line and its point
// list of lines of 46 characters.
constexpr std::size_t STEP_RECORD_BYTES = 4 + 46 * static_cast<std::size_t>(MAXCRNPT);

// The crane point list of the step, for the geometry file.
void build_points(CRANE_DATA& d, std::span<const float> P, const M3& R, const M3& RT, const CraneScales& sc) {
    // The figures' unit system and ship length come from the run's own dimensional data.
    const int system = crane_unit_system(sc.GRAVIN);
    d.npoints = 0;
    const auto n = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 0, MAXCBL));
    for (std::size_t c = 0; c < n; ++c)
        CRNGEOM(P.first(3), R, RT, d.CRANE_XBASE[c], d.CRANE_XTIP[c], d.CRANE_LBOOM[c], d.CRANE_XATPT[c],
                d.CRANE_GTOPT, d.npoints, MAXCRNPT, d.points, system, sc.LENIN);
    CRNGEOM_CARGO(d.CRANE_XCARGO, d.CRANE_ACARGO, d.CRANE_GTOPT, d.npoints, 0, d.points, system, sc.LENIN);
    if (d.CRANE_ICNTRL >= 3 && d.CRANE_ICNTRL <= 5 && d.npoints < MAXCRNPT - 3) {
        auto add = [&d](const std::array<float, 4>& e) { d.points[static_cast<std::size_t>(d.npoints++)] = e; };
        add({1.0f, 0.0f, 0.0f, -2.0f});
        if (d.CRANE_PHASE == 5) {
            // A line from the hook across and down to the boat's attachment point.
            const Vec3 H = BoatHookPoint(d), A = BoatAttachmentPoint(d);
            add({H[0], H[1], H[2], 0.0f});
            add({A[0], A[1], H[2], 1.0f});
            add({A[0], A[1], A[2], 1.0f});
        } else {
            for (int i = 0; i < 3; ++i) add({0.0f, 0.0f, 0.0f, -1.0f});
        }
    }
}

// One step's records of the four files, in output units, before they are written.
struct StepRecords {
    std::array<float, 10> motion{};
    std::array<float, 7> cargo{}, force{};
    int force_values = 0;  // 7, 2 (CRANE_IFRC 0) or none
    std::span<const std::array<float, 4>> points;  // as stored: coordinates times `length`
    float length = 1.0f;

    // The first value that is no finite number in output units: its file (0 to 3), the
    // value and its field; file -1 when every value is finite.
    struct Lost {
        int file = -1;
        float value = 0.0f;
        std::string_view field;
    };
    Lost lost() const {
        const auto first = [](std::span<const float> v) {
            return std::find_if(v.begin(), v.end(), [](float x) { return !std::isfinite(x); });
        };
        const std::array<std::pair<std::span<const float>, std::string_view>, 3> files{
            {{motion, "(e13.5)"}, {cargo, "(e16.8)"},
             {std::span<const float>(force).first(static_cast<std::size_t>(force_values)), "(e13.5)"}}};
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto at = first(files[i].first);
            if (at != files[i].first.end()) return {i == 0 ? 0 : static_cast<int>(i) + 1, *at, files[i].second};
        }
        for (const auto& e : points)
            for (std::size_t i = 0; i < 3; ++i)
                if (!std::isfinite(e[i] * length)) return {1, e[i] * length, "(e13.5)"};
        return {};
    }
};

}  // namespace

bool write_records(CRANE_DATA& d, float t, std::span<const float> P, const M3& R, const M3& RT, int nrec,
                   std::span<const CraneForceRecord> records, int first_record,
                   const std::array<Vec3, MAXCBL>& tension, const Vec3& cargo_from_tip, std::span<const int> units,
                   const CraneScales& sc) {
    const float L = sc.LENOUT;
    const float time = t * std::sqrt(sc.LENOUT / sc.GRAVOUT);
    const float fscale = sc.RHOOUT * sc.GRAVOUT * L * L * L;
    StepRecords out;
    out.motion[0] = out.cargo[0] = out.force[0] = time;
    for (std::size_t i = 0; i < 3; ++i) {
        out.motion[1 + i] = (d.CRANE_XTIP[0][i] + P[i]) * L;
        out.motion[4 + i] = cargo_from_tip[i] * L;
        out.motion[7 + i] = d.CRANE_ACARGO[i] * sc.ANGOUT;
        out.cargo[1 + i] = d.CRANE_XCARGO[i] * L;
        out.cargo[4 + i] = d.CRANE_ACARGO[i] * DEG_PER_RAD;
    }
    if (d.CRANE_IFRC == 1) {
        // The whole load of the crane on the ship: the sum of this step's records, one per
        // cable (with one cable, that cable's).
        std::array<double, 6> sum{};
        for (int r = first_record; r < std::min(nrec, MAXCRANEFRC); ++r)
            for (std::size_t i = 0; i < 6; ++i) sum[i] += records[static_cast<std::size_t>(r)].force[i];
        for (std::size_t i = 0; i < 3; ++i) {
            out.force[1 + i] = static_cast<float>(sum[i]) * fscale;
            out.force[4 + i] = static_cast<float>(sum[3 + i]) * fscale * L;
        }
        out.force_values = 7;
    } else if (d.CRANE_IFRC == 0) {
        out.force[1] = norm(tension[0]) * fscale;
        out.force_values = 2;
    }
    if (units[1] != 0) {
        build_points(d, P, R, RT, sc);
        out.points = std::span<const std::array<float, 4>>(d.points).first(
            static_cast<std::size_t>(std::clamp(d.npoints, 0, MAXCRNPT)));
        out.length = L;
    }
    if (const StepRecords::Lost lost = out.lost(); lost.file >= 0) {
        // Named as every lost value is: the value, its field and the file the step goes to.
        const int unit = units[static_cast<std::size_t>(lost.file)];
        const std::string file = unit > 0 ? core::inquire(unit).name : std::string("a file not written");
        const char* value = std::isnan(lost.value) ? "NaN" : lost.value > 0.0f ? "Infinity" : "-Infinity";
        core::write(6, msg::RECORD_NOT_FINITE, value, lost.field, file);
        return false;
    }
    if (units[0] > 0) core::write(units[0], msg::REC_MOTION, std::span<const float>(out.motion));
    if (units[1] > 0) {
        if (d.geometry_header == 1) {
            core::write(units[1], msg::REC_COUNT, d.npoints);
            d.geometry_header = 0;
        }
        for (const auto& e : out.points) {
            const float s = e[3] < -1.0f ? 1.0f : L;  // a colour's components are no lengths
            core::write(units[1], msg::REC_POINT, e[0] * s, e[1] * s, e[2] * s, e[3]);
        }
    }
    if (units[2] > 0) core::write(units[2], msg::REC_CARGO, std::span<const float>(out.cargo));
    if (units[3] > 0 && out.force_values > 0)
        core::write(units[3], msg::REC_FORCE,
                    std::span<const float>(out.force).first(static_cast<std::size_t>(out.force_values)));
    // A stopped run leaves the four files ending at this same step.
    core::flush_together(units, STEP_RECORD_BYTES);
    return true;
}

void CraneStep::to_stored_units() {
    const auto& o = d.crane_origin;
    d.cargo_x_from_ship = static_cast<double>(X[0] * Lb) + o[0];
    d.cargo_ship_x = static_cast<float>(ship_x);
    d.CRANE_XCARGO = {static_cast<float>(d.cargo_x_from_ship + ship_x),
                      static_cast<float>(static_cast<double>(X[1] * Lb) + o[1]),
                      static_cast<float>(static_cast<double>(X[2] * Lb) + o[2])};
    d.CRANE_VCARGO = {Vc[0] * sL + U, Vc[1] * sL, Vc[2] * sL};
    d.CRANE_DVCARGO = Ac;
    d.CRANE_ACARGO = ang;
    for (std::size_t i = 0; i < 3; ++i) {
        d.CRANE_WCARGO[i] = wc[i] / sL;
        d.CRANE_DWCARGO[i] = dwc[i] / Lb;
    }
    const std::size_t nattach = elastic ? 1 : ncbl;
    for (std::size_t c = 0; c < nattach; ++c) {
        d.CRANE_XATPT[c] = {static_cast<float>(static_cast<double>(xatpt[c][0] * Lb) + o[0] + ship_x),
                            static_cast<float>(static_cast<double>(xatpt[c][1] * Lb) + o[1]),
                            static_cast<float>(static_cast<double>(xatpt[c][2] * Lb) + o[2])};
    }
    for (std::size_t c = 0; c < ncbl; ++c)
        for (std::size_t i = 0; i < 3; ++i) tension[c][i] *= M;
}

int CraneStep::ship_forces(int& nrec, std::span<CraneForceRecord> records) const {
    const int first_record = nrec;
    if (d.CRANE_IFRC != 1) return first_record;
    for (std::size_t c = 0; c < ncbl; ++c) {
        const Vec3 F = mul(RT, tension[c]);
        const Vec3 mom = cross(vec3(d.CRANE_RTIP[c], 0), F);
        if (nrec < MAXCRANEFRC) {
            if (static_cast<std::size_t>(nrec) >= records.size()) break;  // the caller's room
            CraneForceRecord& rec = records[static_cast<std::size_t>(nrec++)];
            for (std::size_t i = 0; i < 3; ++i) {
                rec.force[i] = F[i];
                rec.force[3 + i] = mom[i];
                rec.point[i] = rec.point[3 + i] = d.CRANE_RBASE0[c][i];
            }
            rec.flag = 1;
            rec.label = msg::TENSION_LABEL;
        } else if (records.size() >= static_cast<std::size_t>(MAXCRANEFRC)) {
            CraneForceRecord& rec = records[MAXCRANEFRC - 1];
            for (std::size_t i = 0; i < 3; ++i) {
                rec.force[i] += F[i];
                rec.force[3 + i] += mom[i];
            }
        }
    }
    return first_record;
}

}  // namespace zeview::crane
