// nodept.hpp: node point location files (".ppt"): points with an identifier and three
// coordinates, read from a file or typed on the console, and placed in local and
// global coordinates:
//   XLOC  = x / SCALE
//   XGLOB = ROT * (ORIGIN + x / SCALE) + TRANS
// XLOC and XGLOB hold three coordinates per point (point i at 3*(i-1)); ROT is 3 by 3,
// stored by columns.
#pragma once

#include <span>

namespace zeview::core {

// Reads the points of the node point location file open on `unit` (the count n, then
// one record "id x y z" per point, free format) and closes it. At most maxpt points
// (WRN427); a short file gives WRN456, a bad record ERR455. nread = npt = points read.
void RDNODEPT(int unit, int& npt, std::span<int> ids, std::span<float> xloc,
              std::span<float> xglob, int maxpt, int& nread, float scale,
              std::span<const float, 3> origin, std::span<const float, 9> rot,
              std::span<const float, 3> trans);

// Asks for node points: adds to or replaces the npt points held, from a file whose name
// is asked for (extension ".ppt", opened on unit 15) or typed point by point.
// nread = points added; 0 after " Node point read aborted".
void NODEPTIN(int& npt, std::span<int> ids, std::span<float> xloc, std::span<float> xglob,
              int maxpt, int& nread, float scale, std::span<const float, 3> origin,
              std::span<const float, 9> rot, std::span<const float, 3> trans);

}  // namespace zeview::core
