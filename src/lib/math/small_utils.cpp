// small_utils.cpp: the order of three values, a real mapped into a bounded range, and the
// numbered report of an error in a routine's input data.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

void Order3R8(double a, double b, double c, int& iMin, int& iMid, int& iMax) {
    if (b >= a && c >= a) {
        iMin = 1;
    } else if (a >= b && c >= b) {
        iMin = 2;
    } else {
        iMin = 3;
    }
    // Among equal largest values the later position wins.
    switch (iMin) {
        case 1:
            iMax = c >= b ? 3 : 2;
            iMid = c >= b ? 2 : 3;
            break;
        case 2:
            iMax = c >= a ? 3 : 1;
            iMid = c >= a ? 1 : 3;
            break;
        default:
            iMax = b >= a ? 2 : 1;
            iMid = b >= a ? 1 : 2;
            break;
    }
}

double BoundR(double r, double eps) {
    const double a = std::max(std::fabs(eps), 1e-20);
    if (std::isnan(r)) {
        core::write_list(6, " r =", r);
        strings::HitErrStop_b(6, "040406.1700", " Fun.\"BoundR\"");
    }
    if (std::fabs(r) < a) return r;
    if (r > 0.0) return 1.0 - 1.0 / (r + 1.0) + a;
    return 1.0 / (1.0 - r) - (a + 1.0);
}

namespace {

bool input_data_error(Units units, std::string_view Routine, std::string_view DataSet, bool ErrFlag, int& ErrCount) {
    if (!ErrFlag) return false;
    if (ErrCount < 2147483647) ++ErrCount;
    // The routine name from its first to its last non-blank (a NUL counts as a character),
    // its first character when it is all blank; the data set blank when it holds nothing
    // but blanks and NULs.
    int r1 = 0, r2 = 0;
    strings::TrimBoundsSp(Routine, r1, r2);
    if (r1 == 0) r1 = r2 = 1;
    const std::string_view routine =
        Routine.substr(std::min(Routine.size(), static_cast<std::size_t>(r1 - 1)), static_cast<std::size_t>(r2 - r1 + 1));
    int i1 = 0, i2 = 0;
    const bool noSet = strings::TrimBounds(DataSet, i1, i2);
    for (int u : units) {
        core::write_line(u, "");
        core::write(u, "(a,i4)", noSet ? ">>> ERROR(100423.1003)" : ">>> ERROR(100423.1612)", ErrCount);
        core::write_line(u, "");
        core::write(u, "(4a)", "  Input-data error in ", "\"", routine, "\"");
        if (!noSet) {
            core::write_line(u, "");
            core::write(u, "(4a)", "  Data set ", "\"",
                        DataSet.substr(static_cast<std::size_t>(i1 - 1), static_cast<std::size_t>(i2 - i1 + 1)), "\"");
        }
        core::write_line(u, "");
        core::write_line(u, "");
    }
    return true;
}

}  // namespace

bool InpDataErr(Units units, std::string_view Routine, std::string_view DataSet, bool ErrFlag, int& ErrCount) {
    return input_data_error(units, Routine, DataSet, ErrFlag, ErrCount);
}

bool InpDataErr_b(Units units, std::string_view Routine, std::string_view DataSet, bool ErrFlag, int& ErrCount) {
    return input_data_error(units, Routine, DataSet, ErrFlag, ErrCount);
}

}  // namespace zeview::math
