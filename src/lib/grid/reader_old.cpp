// reader_old.cpp: ReadGridStruct, the older reader of node coordinates only (fp3d, up3d, fgrd,
// ugrd, fzema), with its two front ends of fixed precision. The records are read by
// ReadGridStructV; this keeps the older type rules, status codes and messages.
#include <algorithm>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::write_all;

// Returns true on any failure and false on success. It checks the unit, parses the type, probes
// that the file opens, then reads through ReadGridStructV into a MultiBlockGrid and copies the
// block sizes and coordinates into the caller's spans.
bool ReadGridStruct(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int DijkS,
                    int DijkD, int& nB, std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<float> XYZs,
                    std::span<double> XYZd, int& Status) {
    const std::string_view who = "Fun.\"ReadGridStruct\"";
    Status = 0;
    int none = -1;
    const std::string fname(detail::trim(FileName));
    // Unit numbers below 1 are rejected, and so are 5 and 6.
    if (Unit < 1 || Unit == 5 || Unit == 6) {
        strings::WriteErrorN("080424.1601", units, none, 1, 1, who);
        write_all(units, "(' *** Wrong Unit Nr.\"',i5,'\" ***',/)", Unit);
        return true;
    }
    nB = 0;
    const std::string given(detail::trim(FileType));
    auto unsupported = [&] {
        strings::WriteErrorN("080424.1611", units, none, 1, 1, who);
        write_all(units, "(' *** File type \"',a,'\" not supported ***',/)", given);
        core::close(Unit);
        return true;
    };
    // The type is lowered and cut to 12 characters. A trailing '1' picks single precision and a
    // trailing '2' picks double, so "FGRD1" becomes "fgrd" with R8 false. A bare four-character
    // type keeps the double default.
    std::string t = detail::lower(given.substr(0, 12));
    bool R8 = true;
    if (t.size() < 4) return unsupported();
    if (t.size() > 4) {
        if (t.back() != '1' && t.back() != '2') return unsupported();
        R8 = t.back() == '2';
        t.pop_back();
    }
    // Any type that still starts with "zema" after the suffix is removed, for example "zema2",
    // becomes "fzema".
    if (detail::starts(t, "zema")) t = "fzema";
    if (t[0] != 'f' && t[0] != 'u') return unsupported();
    // Only the first letter chooses formatted or unformatted access. The open just checks that the
    // file exists and is readable; it is closed again at once because ReadGridStructV opens it
    // itself. The open comes before the full type check, so a missing file with an unknown type
    // such as "fxyz" reports the open error.
    core::OpenRequest how{fname, core::FileStatus::Old,
                          t[0] == 'f' ? core::FileForm::Formatted : core::FileForm::Unformatted};
    how.action = core::FileAction::Read;
    if (core::open(Unit, how) != 0) {
        strings::WriteErrorN("080424.1602", units, none, 1, 1, who);
        write_all(units, "(' *** Error Opening \"',a,'\" ***',/)", fname);
        return true;
    }
    core::close(Unit);
    if (t != "fp3d" && t != "up3d" && t != "fgrd" && t != "ugrd" && t != "fzema") return unsupported();
    // fzema is always read in double precision, whatever suffix was given.
    if (t == "fzema") R8 = true;

    // Only the capacity for the chosen precision is set. There are three values per point, x, y
    // and z.
    GridCapacity c;
    c.dB = std::max(dB, 0);
    c.dV = 3;
    (R8 ? c.dIJKMd : c.dIJKMs) = std::max(R8 ? DijkD : DijkS, 0);
    MultiBlockGrid g(c);
    ReadStatus st;
    // The suffix is put back for ReadGridStructV, so "fgrd" with R8 becomes "fgrd2".
    const std::string type = t == "fzema" ? t : t + (R8 ? "2" : "1");
    if (ReadGridStructV({}, Unit, fname, type, 0, false, g, st)) {
        // The flags are tested in the order 0, 3, 2, giving Status 1, 2 and 3. Any other failure
        // leaves Status at 0 and writes a generic read error.
        if (st.DimFlags[0]) {
            Status = 1;
        } else if (st.DimFlags[3]) {
            Status = 2;
        } else if (st.DimFlags[2]) {
            Status = 3;
        } else {
            strings::WriteErrorN("080424.1603", units, none, 1, 1, who);
            write_all(units, "(' *** Error Reading \"',a,'\" ***',/)", fname);
        }
        core::close(Unit);
        return true;
    }
    nB = g.nB;
    // Sizes for blocks past the end of a span are dropped without any error.
    for (int b = 0; b < nB; ++b) {
        const auto k = static_cast<std::size_t>(b);
        if (k < nI.size()) nI[k] = g.nI[k];
        if (k < nJ.size()) nJ[k] = g.nJ[k];
        if (k < nK.size()) nK[k] = g.nK[k];
    }
    const long long points = R8 ? g.nIJKMd : g.nIJKMs;
    // Coordinates are stored interleaved by point, at 3*(p-1)+(v-1). For example, x of point 2
    // goes to index 3. Writes past the end of a span are skipped.
    for (long long p = 1; p <= points; ++p)
        for (int v = 1; v <= 3; ++v) {
            const auto at = static_cast<std::size_t>(3 * (p - 1) + (v - 1));
            if (R8 && at < XYZd.size()) XYZd[at] = g.value(v, p);
            if (!R8 && at < XYZs.size()) XYZs[at] = static_cast<float>(g.value(v, p));  // a float read
        }
    return false;
}

namespace {

// Keeps only the first four characters of the type and adds the precision of Real, so "ugrd2"
// passed to ReadGridStruct1 is read as "ugrd1". The unused precision gets a three-element dummy
// array and a capacity of 1.
template <class Real>
bool front(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int Dijk, int& nB,
           std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<Real> XYZ, int& Status) {
    constexpr bool single = std::is_same_v<Real, float>;
    const std::string_view name = single ? "ReadGridStruct1" : "ReadGridStruct2";
    if (FileType.size() < 4) {
        int none = -1;
        strings::WriteErrorN(single ? "080704.1111" : "080704.1211", units, none, 1, 1,
                            "Fun.\"" + std::string(name) + "\"");
        write_all(units, "(' *** File type \"',a,'\" not supported ***',/)", std::string(detail::trim(FileType)));
        return true;
    }
    const std::string type = std::string(FileType.substr(0, 4)) + (single ? "1" : "2");
    float s1[3] = {0, 0, 0};
    double d1[3] = {0, 0, 0};
    bool failed;
    if constexpr (single) {
        failed = ReadGridStruct(units, Unit, FileName, type, dB, Dijk, 1, nB, nI, nJ, nK, XYZ, d1, Status);
    } else {
        failed = ReadGridStruct(units, Unit, FileName, type, dB, 1, Dijk, nB, nI, nJ, nK, s1, XYZ, Status);
    }
    // On failure, adds a trailer that names the front end on top of the inner error message.
    if (failed)
        write_all(units,
                  "(/,/,'*** Error(',a,') in Fun.\"',a,'\" from',/,'                          Fun.\"ReadGridStruct\"   "
                  "    ***')",
                  single ? "080704.1201" : "080704.1202", name);
    return failed;
}

}  // namespace

bool ReadGridStruct1(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int Dijk,
                     int& nB, std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<float> XYZ,
                     int& Status) {
    return front(units, Unit, FileName, FileType, dB, Dijk, nB, nI, nJ, nK, XYZ, Status);
}

bool ReadGridStruct2(UnitList units, int Unit, std::string_view FileName, std::string_view FileType, int dB, int Dijk,
                     int& nB, std::span<int> nI, std::span<int> nJ, std::span<int> nK, std::span<double> XYZ,
                     int& Status) {
    return front(units, Unit, FileName, FileType, dB, Dijk, nB, nI, nJ, nK, XYZ, Status);
}

}  // namespace zeview::grid
