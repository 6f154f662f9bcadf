// options_read.cpp: the not-given OPTIONS data, INITOPTIONS and READOPTIONS with the keyword table.
#include <array>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/messages.hpp"
#include "modules/options.hpp"

namespace zeview::modules {

namespace {


// How the value after a keyword is read.
enum class Kind { Int, Real, Real3, Thrust, Text, Ignore, AddMass };

using IntField = int& (*)(OPTIONS_DATA&, int);
using RealField = float& (*)(OPTIONS_DATA&, int);
using Real3Field = std::array<float, 3>& (*)(OPTIONS_DATA&, int);
using TextField = std::string& (*)(OPTIONS_DATA&, int);

// A keyword and the field it sets; the int argument is the ship slot (0-based).
struct Keyword {
    std::string_view key;
    Kind kind;
    IntField i = nullptr;
    RealField r = nullptr;
    Real3Field r3 = nullptr;
    TextField t = nullptr;
};

#define RUN_I(K, F) Keyword{K, Kind::Int, [](OPTIONS_DATA& d, int) -> int& { return d.F; }}
#define SHIP_I(K, F) Keyword{K, Kind::Int, [](OPTIONS_DATA& d, int s) -> int& { return d.F[s]; }}
#define RUN_R(K, F) \
    Keyword{K, Kind::Real, nullptr, [](OPTIONS_DATA& d, int) -> float& { return d.F; }}
#define SHIP_R(K, EXPR) \
    Keyword{K, Kind::Real, nullptr, [](OPTIONS_DATA& d, int s) -> float& { return EXPR; }}
#define RUN_T(K, F) \
    Keyword{K, Kind::Text, nullptr, nullptr, nullptr, \
            [](OPTIONS_DATA& d, int) -> std::string& { return d.F; }}

// In the order in which the keywords are tested; aliases follow their keyword.
const Keyword kKeywords[] = {
    SHIP_I("NVHULL", NVHULL),
    SHIP_R("WSAREA", d.WSAREA[s]),
    SHIP_R("DWL", d.DWL[s]),
    SHIP_R("DWB", d.DWB[s]),
    SHIP_R("DWT", d.DWT[s]),
    SHIP_R("PHASEM1", d.PHASEM[s][0]),
    SHIP_R("PHASEM2", d.PHASEM[s][1]),
    SHIP_R("PHASEM3", d.PHASEM[s][2]),
    SHIP_R("PHASEM4", d.PHASEM[s][3]),
    SHIP_R("PHASEM5", d.PHASEM[s][4]),
    SHIP_R("PHASEM6", d.PHASEM[s][5]),
    SHIP_R("RUDXFLWRECV", d.RUDXFLWRECV[s]),
    SHIP_R("RUDXFLWRECR", d.RUDXFLWRECR[s]),
    SHIP_R("HYDR_XG", d.HYDR_XG[s]),
    SHIP_R("THEAD", d.THEAD[s]),
    RUN_I("BDVRTOPT", BDVRTOPT),
    Keyword{"RTHRUST", Kind::Thrust, nullptr, nullptr,
            [](OPTIONS_DATA& d, int s) -> std::array<float, 3>& { return d.RTHRUST[s]; }},
    RUN_R("DZSPRNG", DZSPRNG),
    RUN_T("CRANE_FILE", CRANE_FILE),
    RUN_I("IACCOPT", IACCOPT),
    Keyword{"IASYM", Kind::Ignore},
    RUN_I("ICDMS", ICDMS),
    RUN_I("ICULPN", ICULPN),
    RUN_I("ICUTWL", ICUTWL),
    RUN_I("IDWL", IDWL),
    RUN_I("IDYNA", IDYNA),
    RUN_I("IEKZOPT", IEKZOPT),
    RUN_I("IFSCNTOPT", IFSCNTOPT),
    RUN_I("IFSDIF", IFSDIF),
    RUN_R("FSDIFFAC", FSDIFFAC),
    RUN_I("IFSELLOPT", IFSELLOPT),
    RUN_I("IGF", IGF),
    RUN_I("IGMMATCH", IGMMATCH),
    RUN_I("IPDIF", IPDIF),
    RUN_I("LAYER", LAYER),
    RUN_I("MBEG", MBEG),
    RUN_I("NLFRC", NLFRC),
    RUN_I("NLF", NLFRC),
    RUN_I("NLFS", NLFS),
    RUN_I("BEACHOPT", BEACHOPT),
    RUN_R("BEACHRAD", BEACHRAD),
    RUN_R("BEACHAMP", BEACHAMP),
    RUN_I("MASSDISTOPT", MASSDISTOPT),
    RUN_I("LOADCALCOPT", LOADCALCOPT),
    RUN_I("LOADEXTFOPT", LOADEXTFOPT),
    RUN_I("HYPBOPT", HYPBOPT),
    RUN_T("HYPBGEOM", HYPBGEOM),
    RUN_R("HYPBCHINE", HYPBCHINE),
    RUN_I("HYPBCUT", HYPBCUT),
    RUN_T("FBEAMCUTS", FBEAMCUTS),
    RUN_I("FINVFSOPT", FINVFSOPT),
    RUN_I("MTRXSOLVER", MTRXSOLVER),
    RUN_I("DEBUG_PFFT", DEBUG_PFFT),
    RUN_I("DEBUGPFFT", DEBUG_PFFT),
    RUN_I("PFFT_DEBUG", DEBUG_PFFT),
    RUN_I("PFFTDEBUG", DEBUG_PFFT),
    RUN_I("NNL0", NNL),
    RUN_I("NNL", NNL),
    RUN_I("NNW0", NNW),
    RUN_I("NNW", NNW),
    RUN_I("NND0", NND),
    RUN_I("NND", NND),
    RUN_R("XBGRID", XBGRID),
    RUN_R("YBGRID", YBGRID),
    RUN_R("ZBGRID", ZBGRID),
    RUN_R("XBGRIDC", XBGRIDC),
    RUN_R("YBGRIDC", YBGRIDC),
    RUN_R("ZBGRIDC", ZBGRIDC),
    RUN_R("DNEAR", DNEAR),
    RUN_R("PFFT_TOL", PFFT_TOL),
    RUN_R("PFFTTOL", PFFT_TOL),
    RUN_I("SMOOTHOPT", SMOOTHOPT),
    RUN_R("SPEC_CUTOFF", SPEC_CUTOFF),
    RUN_R("SPEC_FREQ1", SPEC_FREQ1),
    RUN_R("SPEC_FREQ2", SPEC_FREQ2),
    RUN_I("SPEC_DISTOPT", SPEC_DISTOPT),
    RUN_I("SPEC_SPREADOPT", SPEC_SPREADOPT),
    RUN_I("SPEC_PHASEOPTION", SPEC_PHASEOPTION),
    RUN_I("SPEC_PHASEOPT", SPEC_PHASEOPTION),
    RUN_T("SPEC_PHASEFILE", SPEC_PHASEFILE),
    RUN_T("FORCE_HISTORY_FILE", FORCE_HISTORY_FILE),
    RUN_I("FORCE_HISTORY_OPTION", FORCE_HISTORY_OPT),
    RUN_I("FORCE_HISTORY_OPT", FORCE_HISTORY_OPT),
    RUN_T("FAUXOUT", FAUXOUT),
    RUN_I("FOUT_STEP", FOUT_STEP),
    RUN_I("FOUT_OPT", FOUT_OPT),
    RUN_T("MOTION_FILE", MOTION_FILE),
    Keyword{"MOTION_SHIFT", Kind::Real3, nullptr, nullptr,
            [](OPTIONS_DATA& d, int) -> std::array<float, 3>& { return d.MOTION_SHIFT; }},
    RUN_I("MPIOPT", MPIOPT),
    RUN_R("ROLL_LIMIT", ROLL_MAX),
    RUN_R("ROLL_MAX", ROLL_MAX),
    RUN_R("ROLL_MAXIMUM", ROLL_MAX),
    RUN_R("ROLL_MIN", ROLL_MIN),
    RUN_R("ROLL_MININUM", ROLL_MIN),
    RUN_R("PITCH_LIMIT", PITCH_MAX),
    RUN_R("PITCH_MAX", PITCH_MAX),
    RUN_R("PITCH_MAXIMUM", PITCH_MAX),
    RUN_R("PITCH_MIN", PITCH_MIN),
    RUN_R("PITCH_MININUM", PITCH_MIN),
    RUN_I("ODESOLVER", ODESOLVER),
    RUN_I("IWLDRIFT", IWLDRIFT),
    RUN_I("UGEOMNORM", UGEOMNORM),
    RUN_I("MAXIRFSTI", MAXIRFSTI),
    RUN_I("STEADYIRF", STEADYIRF),
    RUN_I("DEBUG1", DEBUG1),
    RUN_I("DEBUG2", DEBUG2),
    RUN_I("DEBUG3", DEBUG3),
    RUN_I("DEBUG4", DEBUG4),
    RUN_I("DEBUG5", DEBUG5),
    RUN_I("DEBUG_BEAM", DEBUG_BEAM),
    RUN_R("EPS_QBEM", EPS_QBEM),
    Keyword{"ADDMASS", Kind::AddMass},  // followed by the two index digits, ADDMASS35
    RUN_R("GM", GM),
    RUN_I("POUTVELOPT", POUTVELOPT),
    RUN_T("GZFILE", GZFILE),
};

#undef RUN_I
#undef SHIP_I
#undef RUN_R
#undef SHIP_R
#undef RUN_T

const Keyword* find_keyword(std::string_view name) {
    for (const Keyword& k : kKeywords) {
        if (k.kind == Kind::AddMass) {
            if (name.size() == k.key.size() + 2 && name.substr(0, k.key.size()) == k.key) return &k;
        } else if (name == k.key) {
            return &k;
        }
    }
    return nullptr;
}

// The first real at or after 1-based position `pos`; false when there is none.
bool next_real(std::string_view text, int pos, float& v) {
    int next = 0;
    core::STRTOR1(text, pos, v, next);
    return next != -1;
}

}  // namespace

void options_data_init(OPTIONS_DATA& d) {
    for (int s = 0; s < config::MAXDYN; ++s) {
        d.NVHULL[s] = -1;
        d.WSAREA[s] = d.DWL[s] = d.DWB[s] = d.DWT[s] = -1.0f;
        d.PHASEM[s].fill(NOT_GIVEN);
        d.RUDXFLWRECV[s] = d.RUDXFLWRECR[s] = -1.0f;
        d.HYDR_XG[s] = d.THEAD[s] = NOT_GIVEN;
        d.RTHRUST[s] = {0.0f, 0.0f, 0.0f};
        d.IRTHRUST[s] = -1;
        d.NOPTIONS[s] = 0;
    }
    d.BDVRTOPT = -1;
    d.DZSPRNG = NOT_GIVEN;
    d.CRANE_FILE.clear();
    d.IACCOPT = d.ICDMS = d.ICULPN = d.ICUTWL = d.IDWL = d.IDYNA = -1;
    d.IEKZOPT = d.IFSCNTOPT = d.IFSDIF = -1;
    d.FSDIFFAC = -1.0f;
    d.IFSELLOPT = d.IGF = d.IGMMATCH = d.IPDIF = d.LAYER = d.MBEG = -1;
    d.NLFRC = d.NLFS = d.BEACHOPT = -1;
    d.BEACHRAD = d.BEACHAMP = -1.0f;
    d.MASSDISTOPT = d.LOADCALCOPT = d.LOADEXTFOPT = d.HYPBOPT = -1;
    d.HYPBGEOM.clear();
    d.HYPBCHINE = -1.0f;
    d.HYPBCUT = -1;
    d.FBEAMCUTS.clear();
    d.FINVFSOPT = d.MTRXSOLVER = d.DEBUG_PFFT = -1;
    d.NNL = d.NNW = d.NND = -1;
    d.XBGRID = d.YBGRID = d.ZBGRID = -1.0f;
    d.XBGRIDC = d.YBGRIDC = d.ZBGRIDC = NOT_GIVEN;
    d.DNEAR = d.PFFT_TOL = -1.0f;
    d.SMOOTHOPT = -1;
    d.SPEC_CUTOFF = d.SPEC_FREQ1 = d.SPEC_FREQ2 = -1.0f;
    d.SPEC_DISTOPT = d.SPEC_SPREADOPT = d.SPEC_PHASEOPTION = -1;
    d.SPEC_PHASEFILE.clear();
    d.FORCE_HISTORY_FILE.clear();
    d.FORCE_HISTORY_OPT = -1;
    d.FAUXOUT.clear();
    d.LFAUXOUT = 0;
    d.FOUT_STEP = -1;
    d.FOUT_OPT = FOUT_OPT_NOT_GIVEN;
    d.MOTION_FILE.clear();
    d.MOTION_SHIFT.fill(NOT_GIVEN);
    d.MPIOPT = -1;
    d.ROLL_MAX = d.ROLL_MIN = d.PITCH_MAX = d.PITCH_MIN = NOT_GIVEN;
    d.ODESOLVER = d.IWLDRIFT = d.UGEOMNORM = d.MAXIRFSTI = d.STEADYIRF = -1;
    d.DEBUG1 = d.DEBUG2 = d.DEBUG3 = d.DEBUG4 = d.DEBUG5 = d.DEBUG_BEAM = -1;
    d.EPS_QBEM = -1.0f;
    for (auto& column : d.ADDMASS) column.fill(NOT_GIVEN);
    d.GM = NOT_GIVEN;
    d.POUTVELOPT = -1;
    d.GZFILE.clear();
}

void INITOPTIONS() { options_data_init(options_data()); }

void READOPTIONS(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)limchk;
    OPTIONS_DATA& d = options_data();
    if (ship < 1 || ship > config::MAXDYN) {  // never index past the per-ship fields
        core::write(msgunit, "(1x,a,i6)", msg::LOGIC_READOPTIONS_SHIP, ship);
        status = FATAL_DATA;
        return;
    }
    const int s = ship - 1;
    d.NOPTIONS[s] += 1;
    status = 0;

    auto missing = [&](std::string_view name) {
        core::write(msgunit, status == 0 ? "(/1x,a,a)" : "(1x,a,a)", msg::ERROPTION02, name);
        status = 1;
    };
    auto unrecognised = [&](std::string_view name) {
        core::write(msgunit, "(1x,a,a)", msg::ERROPTION01, name);
        status = 1;
    };

    std::string copy;
    while (core::read_line(scratch, copy) == core::IO_OK) {
        copy.resize(OPTION_TEXT_LEN, ' ');  // the record as a 256-character text
        std::string line = copy;
        core::UPPERC(line);

        // The name: the first word, without a final ":" or "=".
        const std::size_t begin = static_cast<std::size_t>(core::FIRSTNB(line)) - 1;
        std::size_t end = line.find_first_of(" \t", begin);
        if (end == std::string::npos) end = line.size();
        std::string_view name = std::string_view(line).substr(begin, end - begin);
        if (!name.empty() && (name.back() == ':' || name.back() == '=')) name.remove_suffix(1);
        if (name.empty()) continue;
        const int after = static_cast<int>(end) + 1;  // 1-based, first character after the word

        const Keyword* k = find_keyword(name);
        if (k == nullptr) {
            unrecognised(name);
            continue;
        }
        switch (k->kind) {
        case Kind::Int: {
            int v = 0, pos = after, flag = 0;
            core::NEXTINT(line, v, pos, flag);
            k->i(d, s) = v;  // 0 when there is none
            if (flag != 0) missing(name);
            break;
        }
        case Kind::Real: {
            float v = 0.0f;
            const bool found = next_real(line, after, v);
            k->r(d, s) = found ? v : 0.0f;
            if (!found) missing(name);
            break;
        }
        case Kind::Thrust:
            d.IRTHRUST[s] = 1;
            [[fallthrough]];
        case Kind::Real3: {
            std::array<float, 3> v{};
            int count = 0;
            core::STRTORN(line, after, 3, count, v);
            std::array<float, 3>& field = k->r3(d, s);
            for (int c = 0; c < count; ++c) field[c] = v[c];
            if (count < 3) missing(name);
            break;
        }
        case Kind::Text: {
            std::string& field = k->t(d, s);
            const std::size_t from = copy.find_first_not_of(" \t", end);
            const std::size_t last = copy.find_last_not_of(' ');
            if (from == std::string::npos || last == std::string::npos || last < from)
                field.clear();
            else
                field = copy.substr(from, last + 1 - from);
            break;
        }
        case Kind::Ignore:
            break;
        case Kind::AddMass: {
            // The index digits are the first integer from the name on: ADDMASS35 is (3,5).
            int ij = 0, pos = static_cast<int>(begin) + 1, flag = 0;
            core::NEXTINT(line, ij, pos, flag);
            const int i = ij / 10;
            const int j = ij - 10 * i;
            if (i >= 1 && i <= 6 && j >= 1 && j <= 6) {
                float v = 0.0f;
                const bool found = next_real(line, after, v);
                d.ADDMASS[j - 1][i - 1] = found ? v : 0.0f;
                if (!found) missing(name);
            } else {
                unrecognised(name);
                if (flag != 0) missing(name);
            }
            break;
        }
        }
    }
    if (status != 0) status = PARSE_ERROR;
}

}  // namespace zeview::modules
