// culling.cpp: the body panels culled (CLPAREA, CLPNAB), zero areas reported (CHKAREA), and
// the panel counts compared with their dimensioning parameters (ERR308).
#include <algorithm>
#include <string_view>

#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Removes every body panel the test takes; the place is tested again after a removal.
template <class Test>
int cull(int& nbp, PanelArrays& pa, bool with_nabor, Test bad) {
    // Removes panels by shifting later ones down. The slot is tested again because a new panel has
    // moved into it; the result is the number removed.
    nbp = std::min(nbp, pa.capacity());
    const int entry = nbp;
    int i = 1;
    while (i <= nbp) {
        if (bad(i)) {
            --nbp;
            for (int j = i; j <= nbp; ++j) pa.move(j + 1, j, with_nabor);
        } else {
            ++i;
        }
    }
    return entry - nbp;
}

}  // namespace

void CLPAREA(int unit, int& nbp, PanelArrays& pa) {
    const int n = cull(nbp, pa, false, [&](int i) {
        const float a = pa.area[static_cast<std::size_t>(i - 1)];
        // A panel is dropped if its area is below 1e-10 or if 2·area/dmax2 is below 0.033333335.
        // For example, area 0.01 with dmax2 1 gives 0.02 and is removed, while area 0.5 gives 1
        // and is kept.
        return a < 1e-10F || 2.0F * a / pa.dmax2[static_cast<std::size_t>(i - 1)] < 0.033333335F;
    });
    if (n > 0) core::write(unit, msg::CULL_LINE, msg::WRN240, n, msg::WRN240_TEXT);
}

void CLPNAB(int unit, int& nbp, PanelArrays& pa) {
    const int n = cull(nbp, pa, true, [&](int i) {
        // A panel whose four side entries are all zero or less is removed, and its neighbour
        // entries are moved along with the survivors.
        const int* s = pa.sides(i);
        return s[0] <= 0 && s[1] <= 0 && s[2] <= 0 && s[3] <= 0;
    });
    if (n > 0) core::write(unit, msg::CULL_LINE, msg::WRN241, n, msg::WRN241_TEXT);
}

// Every panel with area at most 1e-16 is reported, not just the first. flag is only ever set to 1,
// so the caller must clear it.
void CHKAREA(int unit, int n, std::span<const float> area, int& flag) {
    for (int i = 1; i <= n; ++i) {
        if (area[static_cast<std::size_t>(i - 1)] <= 1e-16F) {
            core::write(unit, msg::ERR310, i);
            flag = 1;
        }
    }
}

namespace {

void requirement(int iout, std::string_view text, int count, std::string_view unit_word, int limit,
                 std::string_view by) {
    core::write(iout, msg::COUNT_LINE, text, count, unit_word);
    core::write(iout, msg::COUNT_LINE, msg::LIMITED_TO, limit, by);
}

}  // namespace

void CheckBodyCounts(int iout, int isolve, const PanelCounts& n, const PanelLimits& lim, int& ierr) {
    struct Check {
        bool failed;
        int count;
        std::string_view word;
        int limit;
        std::string_view by;
    };
    const Check checks[] = {
        {n.nbp > lim.MAXBP, n.nbp, msg::PANELS, lim.MAXBP, msg::BY_MAXBP},
        {n.nbp > lim.MAXTP, n.nbp, msg::PANELS, lim.MAXTP, msg::BY_MAXTP},
        {n.nvb > lim.MAXBP, n.nvb, msg::VERTICES, lim.MAXBP, msg::BY_MAXBP},
        {n.nvt > lim.MAXTP, n.nvt, msg::VERTICES, lim.MAXTP, msg::BY_MAXTP},
    };
    for (const Check& c : checks) {
        if (!c.failed) continue;
        // A negative isolve suppresses the messages but still sets ierr. The ERR308 header is
        // written only while ierr is still 0, so it appears once per run of failures.
        if (isolve >= 0) {
            if (ierr == 0) core::write(iout, msg::COUNT_LINE, msg::ERR308);
            requirement(iout, msg::BODY_REQUIRES, c.count, c.word, c.limit, c.by);
        }
        ierr = 1;
    }
}

void CheckTotalCounts(int iout, int isolve, const PanelCounts& n, const PanelLimits& lim, int& ierr) {
    // Totals are reported only when the body checks left ierr at 0; free and matching panels are
    // then listed if they also exceed their limits.
    if (n.ntp <= lim.MAXTP && n.nvt <= lim.MAXTP) return;
    if (ierr == 1) return;
    ierr = 1;
    if (isolve < 0) return;
    core::write(iout, msg::COUNT_LINE, msg::ERR308);
    if (n.ntp > lim.MAXTP) requirement(iout, msg::TOTAL_REQUIRES, n.ntp, msg::PANELS, lim.MAXTP, msg::BY_MAXTP);
    if (n.nvt > lim.MAXTP) {
        core::write(iout, msg::COUNT_LINE, msg::TOTAL_VERTICES, lim.MAXTP, msg::VERTICES);
        core::write(iout, msg::COUNT_LINE, msg::NO_VERTEX_COUNT);
    }
    if (n.nfp > lim.MAXFP) requirement(iout, msg::FREE_REQUIRES, n.nfp, msg::PANELS, lim.MAXFP, msg::BY_MAXFP);
    if (n.nvf > lim.MAXFP) {
        core::write(iout, msg::COUNT_LINE, msg::FREE_VERTICES, lim.MAXFP, msg::VERTICES);
        core::write(iout, msg::COUNT_LINE, msg::NO_VERTEX_COUNT9);
    }
    if (n.nmp > lim.MAXMP) requirement(iout, msg::MATCH_REQUIRES, n.nmp, msg::PANELS, lim.MAXMP, msg::BY_MAXMP);
}

void CheckSolverCounts(int iout, int iform, const PanelCounts& n, const PanelLimits& lim,
                       std::span<const float> area, int& ierr) {
    const bool vertex_mode = iform == 4 || iform == -4;
    // Outside the vertex forms (±4), a zero-area panel fails at once, before any count is checked.
    if (!vertex_mode) {
        int flag = 0;
        CHKAREA(iout, n.ntp, area, flag);
        if (flag != 0) {
            ierr = 1;
            return;
        }
    }
    bool failed = false;
    if (n.nfp > lim.MAXFP) {
        core::write(iout, msg::COUNT_LINE, msg::ERR308);
        requirement(iout, msg::FREE_REQUIRES, n.nfp, msg::PANELS, lim.MAXFP, msg::BY_MAXFP);
        failed = true;
    }
    if (n.nmp > lim.MAXMP) {
        core::write(iout, msg::COUNT_LINE, msg::ERR308);
        requirement(iout, msg::MATCH_REQUIRES, n.nmp, msg::PANELS, lim.MAXMP, msg::BY_MAXMP);
        failed = true;
    }
    // Vertex limits apply only in the vertex forms. Each failing count writes its own ERR308 line,
    // and the three notes follow once.
    if (vertex_mode && n.nvb > lim.MAXBP) {
        core::write(iout, msg::COUNT_LINE, msg::BODY_VERTICES, lim.MAXBP, msg::VERTICES);
        core::write(iout, msg::COUNT_LINE, msg::NO_VERTEX_COUNT9);
        failed = true;
    }
    if (vertex_mode && n.nvf > lim.MAXFP) {
        core::write(iout, msg::COUNT_LINE, msg::FREE_VERTICES, lim.MAXFP, msg::VERTICES);
        core::write(iout, msg::COUNT_LINE, msg::NO_VERTEX_COUNT9);
        failed = true;
    }
    if (failed) {
        ierr = 1;
        core::write(iout, msg::NOTE_LINE, msg::NOTE1);
        core::write(iout, msg::NOTE_LINE, msg::NOTE2);
        core::write(iout, msg::NOTE_LINE, msg::NOTE3);
    }
}

}  // namespace zeview::panelgen
