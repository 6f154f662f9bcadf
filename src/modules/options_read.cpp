// options_read.cpp: the not-given OPTIONS data, INITOPTIONS and READOPTIONS.
#include <array>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/messages.hpp"
#include "modules/options.hpp"
#include "modules/options_internal.hpp"

namespace zeview::modules {

namespace {

using detail::Keyword;
using detail::Kind;

// The keyword that `name` is: ADDMASS followed by any two characters, the others exactly.
const Keyword* find_keyword(std::string_view name) {
    // Scans the keyword table in order and returns the first match. An AddMass entry accepts its
    // key followed by exactly two characters of any kind, so both "ADDMASS35" and "ADDMASSXY"
    // match here. READOPTIONS checks the two digits later.
    for (const Keyword& k : detail::option_keywords()) {
        if (k.kind == Kind::AddMass) {
            if (name.size() == k.key.size() + 2 && name.substr(0, k.key.size()) == k.key) return &k;
        } else if (name == k.key) {
            return &k;
        }
    }
    // A null result makes READOPTIONS report the name as unrecognised and go on to the next
    // record.
    return nullptr;
}

// The first real at or after 1-based position `pos`; false when there is none.
bool next_real(std::string_view text, int pos, float& v) {
    int next = 0;
    core::STRTOR1(text, pos, v, next);
    // Whether a real was found is judged only by STRTOR1 setting `next` to -1. The value left in
    // `v` is not used to decide it.
    return next != -1;
}

}  // namespace

// Sets every per-ship field of all MAXDYN ships, and each global field, to its "not given" marker:
// -1, -1.0f, NOT_GIVEN or empty. RTHRUST is zeroed instead, and IRTHRUST = -1 records that no
// thrust point was read. NOPTIONS starts the per-ship block count at 0.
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

// Parses one options block, one record per line, until read_line stops returning IO_OK. `status`
// ends as 0, PARSE_ERROR after any missing or unrecognised value, or FATAL_DATA for a bad ship
// number.
void READOPTIONS(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)limchk;
    OPTIONS_DATA& d = options_data();
    // s = ship - 1 indexes every per-ship array, so only ships 1..MAXDYN may pass.
    if (ship < 1 || ship > config::MAXDYN) {  // never index past the per-ship fields
        core::write(msgunit, "(1x,a,i6)", msg::LOGIC_READOPTIONS_SHIP, ship);
        status = FATAL_DATA;
        return;
    }
    const int s = ship - 1;
    // Counted before any record is read, so an empty block still counts for its ship.
    d.NOPTIONS[s] += 1;
    status = 0;

    auto missing = [&](std::string_view name) {
        // While `status` is still 0, the message starts with a blank line. So the first "missing
        // value" error of a block is set apart, unless an unrecognised name was reported before
        // it.
        core::write(msgunit, status == 0 ? "(/1x,a,a)" : "(1x,a,a)", msg::ERROPTION02, name);
        status = 1;
    };
    auto unrecognised = [&](std::string_view name) {
        core::write(msgunit, "(1x,a,a)", msg::ERROPTION01, name);
        status = 1;
    };

    std::string copy;
    while (core::read_line(scratch, copy) == core::IO_OK) {
        // Pads short records with blanks and cuts long ones, so every scan works on a fixed width.
        // `copy` keeps the original case for Text values.
        copy.resize(OPTION_TEXT_LEN, ' ');  // the record as a 256-character text
        std::string line = copy;
        core::UPPERC(line);

        // The name: the first word, without a final ":" or "=".
        const std::size_t begin = static_cast<std::size_t>(core::FIRSTNB(line)) - 1;
        // The word ends at the first blank or tab after it, or at the end of the padded record.
        std::size_t end = line.find_first_of(" \t", begin);
        if (end == std::string::npos) end = line.size();
        std::string_view name = std::string_view(line).substr(begin, end - begin);
        // "GM:" and "GM=" both give the name "GM". A lone ":" becomes empty and the record is
        // skipped.
        if (!name.empty() && (name.back() == ':' || name.back() == '=')) name.remove_suffix(1);
        if (name.empty()) continue;
        // Example: for "GM 1.5", begin = 0 and end = 2, so after = 3. That is the blank after the
        // name, and scanning from it finds 1.5.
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
            // The field is written even when no integer follows, so an earlier value is replaced
            // by 0 and the error is reported.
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
            // Marks the thrust point as read, even if fewer than three numbers follow. Parsing
            // then goes on as for Real3.
            d.IRTHRUST[s] = 1;
            [[fallthrough]];
        case Kind::Real3: {
            std::array<float, 3> v{};
            int count = 0;
            core::STRTORN(line, after, 3, count, v);
            std::array<float, 3>& field = k->r3(d, s);
            // Only the components actually read are replaced. For "RTHRUST 1 2", x and y are set,
            // z keeps its old value, and the value is reported missing.
            for (int c = 0; c < count; ++c) field[c] = v[c];
            if (count < 3) missing(name);
            break;
        }
        case Kind::Text: {
            std::string& field = k->t(d, s);
            // Takes the text from `copy`, so its case is kept. It runs from the first non-blank
            // after the name to the last non-space. A record with nothing after the name clears
            // the field.
            const std::size_t from = copy.find_first_not_of(" \t", end);
            const std::size_t last = copy.find_last_not_of(' ');
            if (from == std::string::npos || last == std::string::npos || last < from)
                field.clear();
            else
                field = copy.substr(from, last + 1 - from);
            break;
        }
        // A recognised keyword whose value is dropped without any message.
        case Kind::Ignore:
            break;
        case Kind::AddMass: {
            // The index digits are the first integer from the name on: ADDMASS35 is (3,5).
            int ij = 0, pos = static_cast<int>(begin) + 1, flag = 0;
            // Reading starts at the first character of the name. For ADDMASS35, ij = 35 gives i =
            // 3 and j = 5, and the value goes to ADDMASS[4][2].
            core::NEXTINT(line, ij, pos, flag);
            const int i = ij / 10;
            const int j = ij - 10 * i;
            if (i >= 1 && i <= 6 && j >= 1 && j <= 6) {
                float v = 0.0f;
                const bool found = next_real(line, after, v);
                d.ADDMASS[j - 1][i - 1] = found ? v : 0.0f;
                if (!found) missing(name);
            } else {
                // Digits outside 1..6, as in ADDMASS07 (i = 0), make the name unrecognised. If no
                // integer was found at all, it is also reported as missing.
                unrecognised(name);
                if (flag != 0) missing(name);
            }
            break;
        }
        }
    }
    // Every per-record error, each of which set status to 1, collapses into one PARSE_ERROR for
    // the block.
    if (status != 0) status = PARSE_ERROR;
}

}  // namespace zeview::modules
