// progdata.cpp: RDPROG and WRTPROG, the programmer's data set of thirteen solver options.
#include <array>

#include "config/config.hpp"
#include "config/messages.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

// Echo lines of the thirteen records; WRTPROG writes entry k-1 just before the value of record k,
// so this order must follow the records RDPROG reads.
constexpr std::array<const char*, 13> kComments = {
    "!01  nlfs    Nonlinear free surface option",
    "!02  icutwl  method for cutting panelization at the waterline/wave surface",
    "!03  iasym   switch for axisymmetric calculation (obsolete)",
    "!04  nlfrc   switch for non-linear pressure/force calculation",
    "!05  ifsdif  switch for free surface gradient calculation scheme",
    "!06  igf     order of integration for TGFs",
    "!07  layer   number of panel layers for multi-pole integration",
    "!08  mbeg    number of time steps for TGF convolution",
    "!09  ipdif   switch for differencing methods",
    "!10  icdms   TGF influence function storage option",
    "!11  iculpn  switch for culling bad panels from TGF or pressure calcs.",
    "!12  idyna   dynamics solver to use (not used for most cases)",
    "!13  beachrad, beachamp - width and strength of damping beach",
};

// RDPROG stores a read value only into an option still at UNSET, so an option set before the call
// keeps its value, and a -1 in the file counts as not given.
constexpr int UNSET = -1;  // an integer option that no input gave

}  // namespace

void RDPROG(int unit, int& nlfs, int& icutwl, int& nlfrc, int& ifsdif, int& igf, int& layer,
            int& mbeg, int& ipdif, int& icdms, int& iculpn, int& idyna, float& beachrad,
            float& beachamp, int& status) {
    // Options of records 1 to 12; record 3 is read and dropped.
    std::array<int*, 12> options = {&nlfs, &icutwl, nullptr, &nlfrc, &ifsdif, &igf,
                                    &layer, &mbeg, &ipdif, &icdms, &iculpn, &idyna};
    // status holds the record being read, so a failed read returns that record number; an end of
    // file returns 0 and leaves the later options as they were.
    for (int k = 1; k <= 12; ++k) {
        status = k;
        int value = UNSET;  // an empty value stays "not given"
        const int st = core::read(unit, value);
        if (st == core::IO_EOF) {
            status = 0;
            return;
        }
        if (st != core::IO_OK) return;
        int* option = options[k - 1];
        // Record 3 has a null slot, so its value is consumed to keep record 4 in line and is
        // stored nowhere.
        if (option && value != UNSET && *option == UNSET) *option = value;
    }
    status = 13;
    // Both start at zero, so a field the read does not assign cannot pass the tests below.
    float rad = 0.0f, amp = 0.0f;
    const int st = core::read(unit, rad, amp);
    if (st == core::IO_EOF) {
        status = 0;
        return;
    }
    if (st != core::IO_OK) return;
    // A value not above zero never replaces anything; an option below zero is unset.
    if (rad > 0.0f && beachrad < 0.0f) beachrad = rad;
    if (amp > 0.0f && beachamp < 0.0f) beachamp = amp;
    status = 0;
}

void WRTPROG(int limit, int unit, int nlfs, int icutwl, int nlfrc, int ifsdif, int igf,
             int layer, int mbeg, int ipdif, int icdms, int iculpn, int idyna, float beachrad,
             float beachamp) {
    const std::array<int, 12> values = {nlfs, icutwl, -1,   nlfrc, ifsdif, igf,
                                        layer, mbeg,  ipdif, icdms, iculpn, idyna};
    // A limit below zero writes nothing, zero writes all thirteen records and a positive limit
    // writes records 1 to limit; for example limit 5 writes !01 to !05.
    for (int k = 1; limit >= 0 && k <= 13 && (limit == 0 || k <= limit); ++k) {
        core::write_line(unit, kComments[k - 1]);
        if (k <= 12) {
            core::write(unit, "(i5)", values[k - 1]);
        } else {
            core::write(unit, "(2g13.5)", beachrad, beachamp);
        }
    }
    // Any nonzero limit stops the run here, a negative one after writing nothing; only limit 0
    // returns to the caller.
    if (limit != 0) core::STOPRUN(1, msg::READ_ABORT);
}

}  // namespace zeview::config
