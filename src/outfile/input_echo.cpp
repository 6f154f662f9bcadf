// input_echo.cpp: ReadInputEcho, the echo of the simulation's input in an output file.
// Each echoed text is copied to a pair of private scratch files and handed to the
// simulator's own input routines in the simulator's order, so that the configuration in
// memory is the one the run used: defaults, control data, input modules, further ships,
// programmer's and autopilot data, geometry, validation, ship choice, option defaults,
// derived values, non-dimensional form and ship axes, then the derived data block.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "config/validate.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "core/script.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "seaway/seaway.hpp"

namespace zeview::outfile {

namespace {

constexpr float DEGREES_PER_RADIAN = 57.295776F;

// Closes the first n units of the scratch list.
void close_first(int n) { core::CLOSEUL(std::span<const int>(ECHO_UNITS.data(), static_cast<std::size_t>(n))); }
void close_geometry() { core::CLOSEUL(std::span<const int>(ECHO_UNITS.data() + 8, 2)); }

// Geometry files of unstructured surfaces, by the prefix of their name.
enum class GeoKind { Structured, Nastran, Cas };
GeoKind geometry_kind(std::string_view name) {
    const auto starts = [&name](std::string_view p) { return name.substr(0, p.size()) == p; };
    if (starts("NASTRAN:") || starts("nastran:")) return GeoKind::Nastran;
    if (starts("MORVAIN:") || starts("morvain:") || starts("SHAPE:") || starts("shape:") || starts("CAS:") ||
        starts("cas:"))
        return GeoKind::Cas;
    return GeoKind::Structured;
}

// A component code that carries its ship: 0, 1, 2 or -2 of ship s become code + 100 (s - 1).
int code_of_ship(int code, int s) {
    return (code == 0 || code == 1 || code == 2 || code == -2) ? code + 100 * (s - 1) : code;
}

using Columns = std::array<std::array<float, 3>, config::MAXDYN>;

}  // namespace

void ReadInputEcho(int ship, float vcg, int file_version, int unit, int& status, int& no_loads,
                   bool& geometry_available) {
    // A file without a version label is of the current format: the gates below compare
    // this program's version then.
    const int version = file_version == 0 ? config::PROGRAM_VERSION : file_version;
    config::CONTROL_DATA& ctl = config::control_data();
    config::StructuredGeometry& geo = config::structured_geometry();
    config::UnstructuredGeometry& ug = config::unstructured_geometry();
    modules::OPTIONS_DATA& opt = modules::options_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    modules::LOADPTS_DATA& lp = modules::loadpts_data();
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& waves = seaway::wave_component_arrays();
    GeometryFileList& gl = geometry_file_list();
    OutputHeader& h = output_header();
    Columns gshift{}, gorig{}, grot{};  // each ship's transformation, ship s in column s

    status = 0;
    // Every return but the one for files without an echo resets the geometry-file list.
    // A stop of the reset itself goes on to the main program; while a stop unwinds, the run
    // is ending and the list is left as it is.
    struct ListReset {
        bool active = false;
        ~ListReset() noexcept(false) {
            if (active && std::uncaught_exceptions() == 0) fgeomListInit();
        }
    } reset;

    // 1-2. Defaults; a KVIR file has no echo this program reads.
    for (config::ShipControl& s : ctl.ship) {
        s.SMA = 0.0F;
        s.SMI = {};
        s.RGRAV = {};
    }
    config::DEFINP(ctl);
    geometry_available = false;
    ug.NFENODE = 0;
    ug.NFEELEM = 0;
    geo.NCOMP0 = 0;
    h.IGFCMP.fill(0);
    if (version < 0) return;
    reset.active = true;

    // 3-4. File parsing data.
    fgeomListInit();
    if (version < 310) {
        gl.NFGEOM = 1;
        h.NSHIP = 1;
        h.ISHIP = 1;
    } else {
        core::CopyToScratch(unit, 30, 31);
        int nship = 0;
        ReadFileParsingData(31, version, nship, 1, status);
        close_first(2);
        if (status != 0) return;
        h.NSHIP = nship;
        h.ISHIP = 1;
        std::string line;
        for (;;) {
            if (core::read_line(unit, line) != core::IO_OK) {
                core::write(6, msg::ERR407_PARSING);
                status = 1;
                return;
            }
            if (line.starts_with("INPUT_FILE_ECHO")) break;
        }
    }
    const int nship = std::clamp(h.NSHIP, 0, config::MAXDYN);

    // 5-6. Control data set of ship 1.
    core::CopyToScratch(unit, 30, 31);
    config::RDCTL(config::PROGRAM_VERSION, file_version, 31, 6, ctl, 1, status);
    if (status != 0) {
        if (status == config::RDCTL_DIMENSION) {
            core::write(6, msg::ERR481);
        } else if (status == config::RDCTL_VERSION) {
        } else if (status < 0) {
            status = -status;
            core::write(6, msg::ERR202_CONTROL, status);
        } else {
            core::write(6, msg::ERR201_CONTROL, status);
        }
        close_first(6);
        return;
    }
    // 7. Components of the first geometry file.
    const GeoKind kind1 = geometry_kind(ctl.FGEOM);
    if (kind1 != GeoKind::Structured) {
        ctl.NCOMP0 = 0;
    } else if (version >= 310 && ctl.NCOMP0 == 0) {
        ctl.NCOMP0 = gl.NCOMPR[0];
    }
    // 8. Input modules of ship 1.
    modules::READMODULES(31, 32, 6, 0, 1, 1, 2, status);
    if (status != 0) return;

    // 9. Control data of the further ships; their components are appended when every
    // ship has a geometry file of its own.
    if (version >= 310 && nship > 1) {
        for (int s = 2; s <= nship; ++s) {
            core::CopyToScratch(unit, 30, 31);
            int nc = 0, st = 0;
            std::array<int, config::MAXCMP> kct{}, nwl{}, kwl{}, nst{}, kst{};
            std::array<float, config::MAXCMP> swl{}, sst{};
            ReadShipControlEcho(version, 31, 6, s, gshift, gorig, grot, nc, kct, nwl, kwl, swl, nst, kst, sst, 0,
                                st);
            if (st != 0) {
                core::write(6, msg::ERR201_SHIP, st, s);
                close_first(8);
                status = st;
                continue;
            }
            if (gl.NFGEOM > 1) {
                const int count = nc != 0 ? nc : (s <= gl.allocated ? gl.NCOMPR[static_cast<std::size_t>(s - 1)] : 0);
                for (int j = 0; j < count; ++j) {
                    const int c = ctl.NCOMP0 + j;  // 0-based slot of the component
                    if (c >= config::MAXCMP || j >= config::MAXCMP) continue;
                    const auto k = static_cast<std::size_t>(c);
                    const auto jj = static_cast<std::size_t>(j);
                    ctl.KCTYPE0[k] = code_of_ship(kct[jj], s);
                    ctl.NEWWL0[k] = nwl[jj];
                    ctl.KSPWL0[k] = kwl[jj];
                    ctl.SPWL0[k] = swl[jj];
                    ctl.NEWST0[k] = nst[jj];
                    ctl.KSPST0[k] = kst[jj];
                    ctl.SPST0[k] = sst[jj];
                }
                ctl.NCOMP0 += std::max(count, 0);
            }
        }
        if (status != 0) return;
    }
    // 10. Components of the ADDGEOM module: that module is not built yet, its blocks are
    // skipped with a warning by the module parser, so there are none to append.

    // 11. Programmer's data set.
    core::CopyToScratch(unit, 32, 33);
    config::RDPROG(33, opt.NLFS, opt.ICUTWL, opt.NLFRC, opt.IFSDIF, opt.IGF, opt.LAYER, opt.MBEG, opt.IPDIF,
                   opt.ICDMS, opt.ICULPN, opt.IDYNA, opt.BEACHRAD, opt.BEACHAMP, status);
    if (status != 0) {
        core::write(6, msg::ERR201_PROG, status);
        close_first(8);
        return;
    }
    // 12. Autopilot data sets: their failures are reported and the reading goes on.
    const int nsets = version >= 310 ? std::max(nship, 0) : 1;
    for (int s = 1; s <= nsets; ++s) {
        core::CopyToScratch(unit, 34, 35);
        int st = 0;
        config::RDAPLT(35, 6, file_version, 0, st);
        if (st < 0) core::write(6, msg::WRN202_APLT, st, s);
        if (st > 0) core::write(6, msg::WRN201_APLT, st, s);
    }

    // 13. Geometry of the first file.
    int gstatus = 0;
    core::CopyToScratch(unit, 36, 37);
    if (kind1 == GeoKind::Nastran) {
        config::RDNASTRAN(37, 6, ug.NFENODE, ug.NFEELEM, ug.IFEELEM, ug.IDFENODE, ug.IDFEELEM, ug.XYZFE, 0, gstatus);
        if (version < 310) gl.NCOMPR[0] = 0;
    } else if (kind1 == GeoKind::Cas) {
        config::RDCAS(37, 6, geo.NGEOCMT, geo.GEOCMT, ug.NFENODE, ug.NFEELEM, ug.IFEELEM, ug.IDFEELEM, ug.XYZFE,
                      gstatus);
        if (version < 310) gl.NCOMPR[0] = 0;
    } else {
        int& count = version < 310 ? ctl.NCOMP0 : gl.NCOMPR[0];
        config::RDGEOM(37, 6, geo.NGEOCMT, geo.GEOCMT, geo.CMPNAME, count, config::MAXCMP, geo.KWL, geo.KSTA, geo.XYZ,
                       0, gstatus);
        if (version < 310) gl.NCOMPR[0] = ctl.NCOMP0;
        for (int c = 0; c < std::min(gl.NCOMPR[0], config::MAXCMP); ++c) h.IGFCMP[static_cast<std::size_t>(c)] = 1;
    }
    // 14. Old files keep the symmetry and transformation of the files in the control data.
    if (version < 313) {
        gl.SYMINPF[0] = ctl.SYMINP;
        gl.GSHIFT[0] = ctl.GSHIFT;
        gl.GORIG[0] = ctl.GORIG;
        gl.GROT[0] = ctl.GROT;
    }
    // 15. Further geometry files.
    int n = gl.NCOMPR[0];
    if (gl.NFGEOM > 1) {
        for (int k = 2; k <= std::min(gl.NFGEOM, gl.allocated); ++k) {
            const auto kk = static_cast<std::size_t>(k - 1);
            core::CopyToScratch(unit, 36, 37);
            if (n < config::MAXCMP) {
                int st = 0;
                const auto from = static_cast<std::size_t>(std::max(n, 0));
                config::RDGEOM(37, 6, geo.NGEOCMT, geo.GEOCMT, std::span(geo.CMPNAME).subspan(from), gl.NCOMPR[kk],
                               config::MAXCMP - n, std::span(geo.KWL).subspan(from), std::span(geo.KSTA).subspan(from),
                               std::span(geo.XYZ).subspan(from), 1, st);
                if (st != 0) gstatus = 1;
            }
            if (version < 313) {
                gl.SYMINPF[kk] = ctl.SYMINP;
                const auto s = static_cast<std::size_t>(std::min(k, config::MAXDYN) - 1);
                gl.GSHIFT[kk] = gshift[s];
                gl.GORIG[kk] = gorig[s];
                gl.GROT[kk] = grot[s];
            }
            for (int c = n; c < std::min(n + gl.NCOMPR[kk], config::MAXCMP); ++c)
                if (c >= 0) h.IGFCMP[static_cast<std::size_t>(c)] = k;
            n += gl.NCOMPR[kk];
        }
    }
    // 16. Whether the geometry can be used.
    bool unreadable = false;
    if (gl.NFGEOM > 1 && n != ctl.NCOMP0) {
        if (gstatus == 0) core::write(6, msg::LOGIC_GEOMETRY, ctl.NCOMP0, n);
        unreadable = true;
    } else if (gstatus != 0) {
        unreadable = true;
    } else if (ctl.NCOMP0 > config::MAXCMP) {
        core::write(6, msg::ERR321, ctl.NCOMP0, config::MAXCMP);
        unreadable = true;
    } else {
        geometry_available = true;
    }
    if (unreadable) {
        geometry_available = false;
        ug.NFENODE = 0;
        ug.NFEELEM = 0;
        ctl.NCOMP0 = 0;
        core::write(6, msg::WRN409);
    }
    geo.NCOMP0 = ctl.NCOMP0;
    // 17. The line after the echoed texts.
    {
        std::string line;
        core::read_line(unit, line);
    }
    close_first(6);
    close_geometry();

    // 18. Validation.
    {
        int nerr = 0;
        config::CHKINP(6, ctl, sd, waves, gl.NFGEOM,
                       std::span<const int>(gl.SYMINPF.data(), static_cast<std::size_t>(std::min(gl.NFGEOM, gl.allocated))),
                       ug.NFENODE, ctl.NCOMP0, 1, nerr);
        if (nerr != 0) {
            status = nerr;
            return;
        }
    }
    // 19. The ship to process.
    if (nship <= 1 || (ctl.MOTYPE == 1 && std::abs(ctl.MIXED) == 2)) {
        h.ISHIP = 1;
    } else {
        core::write(6, msg::SHIPS, nship);
        if (ship == 0) {
            h.ISHIP = 0;
            for (;;) {
                int quit = 0;
                int idx = 1;
                core::IINPUT(5, 6, msg::SHIP_PROMPT, idx, "1", quit);
                if (quit != 0) {
                    core::write(6, msg::ABORTED);
                    status = 1;
                    return;
                }
                if (idx >= 1 && idx <= nship) {
                    h.ISHIP = idx;
                    break;
                }
                core::write(6, msg::OUT_OF_RANGE);
            }
        } else if (ship >= 1 && ship <= nship) {
            h.ISHIP = ship;
        } else {
            core::write(6, msg::ERR421, nship);
            status = 1;
            return;
        }
    }
    // 20. Options not given take their defaults.
    modules::OPTIONS_DEFAULTS(ctl.MIXED, ctl.CALTYP);
    // 21. Load-cut switches: old files code the Y-cut loads in the X-cut switches.
    {
        auto map_x = [](int x) { return x == 11 ? 1 : (x == 10 || x == -1) ? 0 : x; };
        if (yc.IVMY == -1) {
            auto map_y = [](int x) { return (x == 11 || x == 10 || x == -1) ? 1 : 0; };
            yc.IVMY = map_y(ctl.IVM);
            yc.IHMY = map_y(ctl.IHM);
            yc.ITMY = map_y(ctl.ITM);
            ctl.IVM = map_x(ctl.IVM);
            ctl.IHM = map_x(ctl.IHM);
            ctl.ITM = map_x(ctl.ITM);
            if (yc.IVMY > 0 || yc.IHMY > 0 || yc.ITMY > 0) {
                yc.NBCY = ctl.NBCA;
                modules::ALLOCYCUTPTS(yc.NBCY);
                for (int i = 0; i < std::min(ctl.NBCA, config::MAXBCA); ++i)
                    lp.XMCY[static_cast<std::size_t>(i)] = ctl.XMC[static_cast<std::size_t>(i)];
            } else {
                yc.NBCY = 0;
                modules::ALLOCYCUTPTS(0);
            }
        } else {
            ctl.IVM = map_x(ctl.IVM);
            ctl.IHM = map_x(ctl.IHM);
            ctl.ITM = map_x(ctl.ITM);
        }
        if (yc.IVMY > 0 || yc.IHMY > 0 || yc.ITMY > 0) {
            h.NBMXT = std::clamp(ctl.NBMX, 0, config::MAXBMP);
            const auto m = static_cast<std::size_t>(std::max(h.NBMXT, 1));
            h.XMST.assign(ctl.XMS.begin(), ctl.XMS.begin() + static_cast<std::ptrdiff_t>(m));
            h.AMST.assign(ctl.AMS.begin(), ctl.AMS.begin() + static_cast<std::ptrdiff_t>(m));
            h.AIST.assign(ctl.AIS.begin(), ctl.AIS.begin() + static_cast<std::ptrdiff_t>(m));
        } else {
            h.NBMXT = 0;
            h.XMST.assign(1, {});
            h.AMST.assign(1, 0.0F);
            h.AIST.assign(1, {});
        }
    }
    // 22. Programmer's data of old versions.
    if (version != 291) {
        if (version <= 300) {
            opt.IDWL = 0;
        } else if (version <= 303) {
            if (opt.ICUTWL >= 20) {
                opt.ICUTWL -= 20;
                opt.IDWL = 2;
            } else if (opt.ICUTWL >= 10) {
                opt.ICUTWL -= 10;
                opt.IDWL = 0;
            } else {
                opt.IDWL = 1;
            }
        }
    }
    // 23. Derived switches, reconciliation and the non-dimensional form.
    config::DERINP(ctl.CALTYP, ctl.USHIP, ctl.IVM, ctl.IHM, ctl.ITM, yc.IVMY, yc.IHMY, yc.ITMY, ctl.MOTYPE,
                   h.smoothing_option, h.derived_switch3, h.derived_switch2, h.ILOADS, yc.IYLOADS, ctl.MIXED,
                   ctl.IMSMIX, h.derived_switch4);
    if (ctl.POUT[0] < 0) {
        std::string name;
        config::CPOUTQNT(name, 80, ctl.POUT, ctl.XPOUT, ctl.IVM, ctl.IHM, ctl.ITM,
                         std::span<const config::Point3>(ctl.XMC.data(), static_cast<std::size_t>(std::clamp(ctl.NBCA, 0, config::MAXBCA))),
                         yc.IVMY, yc.IHMY, yc.ITMY,
                         std::span<const config::Point3>(lp.XMCY.data(), std::min<std::size_t>(lp.XMCY.size(), static_cast<std::size_t>(std::max(yc.NBCY, 0)))));
    }
    config::CONINP(ctl, opt.FOUT_OPT, h.ILOADS, yc.IVMY, yc.IHMY, yc.ITMY, yc.IYLOADS, yc.NBCY, opt.IDYNA, sd);
    const auto nfg = static_cast<std::size_t>(std::min(gl.NFGEOM, gl.allocated));
    config::NDIMINP(0, ctl.GRAVIN, ctl.RHOIN, ctl.LENIN, ctl.ANGIN, DEGREES_PER_RADIAN, ctl, sd, waves, yc.NBCY, lp.XMCY,
                    h.NBMXT, h.XMST, h.AMST, h.AIST, gl.NFGEOM, std::span(gl.GSHIFT).first(nfg),
                    std::span(gl.GORIG).first(nfg), std::span(gl.GROT).first(nfg), geo.NCOMP0, geo.KSTA, geo.KWL,
                    geo.XYZ, ug.NFENODE, ug.XYZFE);
    // 24. The further ships' appendages in ship lengths.
    for (int s = 2; s <= nship; ++s) {
        config::ShipControl& sh = ctl.ship[static_cast<std::size_t>(s - 1)];
        for (int j = 0; j < std::clamp(sh.NFIN, 0, config::MXFIN); ++j) {
            const auto k = static_cast<std::size_t>(j);
            for (float& x : sh.FINCTR[k]) x /= ctl.LENIN;
            sh.FINSPAN[k] /= ctl.LENIN;
            sh.FINCHRD[k] /= ctl.LENIN;
        }
        for (int j = 0; j < std::clamp(sh.NBK, 0, config::MXBK); ++j) {
            const auto k = static_cast<std::size_t>(j);
            for (float& x : sh.BKCTR[k]) x /= ctl.LENIN;
            sh.BKSPAN[k] /= ctl.LENIN;
            sh.BKCHRD[k] /= ctl.LENIN;
        }
    }
    // 25. Input-frame copies of the cut points.
    {
        const int nbca = std::clamp(ctl.NBCA, 0, config::MAXBCA);
        lp.XMCIN.assign(static_cast<std::size_t>(std::max(1, nbca)), {});
        for (int i = 0; i < nbca; ++i) lp.XMCIN[static_cast<std::size_t>(i)] = ctl.XMC[static_cast<std::size_t>(i)];
        lp.XMCYIN = lp.XMCY;
    }
    // 26. Half-hull input completed by its mirror image.
    if (geometry_available && ctl.SYMGEO == 0 && ctl.SYMINP == 1) {
        int st = 0;
        std::vector<int> icmporg(config::MAXCMP, 0);
        config::CHKCMP(6, 1, ctl.NCOMP0, geo.KWL, geo.KSTA, geo.XYZ, geo.CMPNAME, ug.NFENODE, ug.NFEELEM, ug.IFEELEM,
                       ug.XYZFE, ctl.KCTYPE0, ctl.NEWWL0, ctl.KSPWL0, ctl.SPWL0, ctl.NEWST0, ctl.KSPST0, ctl.SPST0,
                       h.IGFCMP, std::span<const int>(gl.SYMINPF.data(), nfg), icmporg, st);
        geo.NCOMP0 = ctl.NCOMP0;
        if (st != 0) {
            geometry_available = false;
            core::write(6, msg::NO_GEOMETRY_POST);
        }
    }
    // 27-28. Each ship's transformation, and the move to ship axes.
    gshift[0] = ctl.GSHIFT;
    gorig[0] = ctl.GORIG;
    grot[0] = ctl.GROT;
    for (int s = 2; s <= nship; ++s) {
        const auto k = static_cast<std::size_t>(s - 1);
        if (version < 310) {
            gshift[k] = gshift[0];
            gorig[k] = gorig[0];
            grot[k] = grot[0];
        } else {
            for (int c = 0; c < 3; ++c) {
                gshift[k][static_cast<std::size_t>(c)] /= ctl.LENIN;
                gorig[k][static_cast<std::size_t>(c)] /= ctl.LENIN;
                grot[k][static_cast<std::size_t>(c)] /= ctl.ANGIN;
            }
        }
    }
    const auto ns = static_cast<std::size_t>(std::max(nship, 1));
    config::TRNINP(std::max(nship, 1), std::span<const config::Point3>(gshift.data(), ns),
                   std::span<const config::Point3>(gorig.data(), ns), std::span<const config::Point3>(grot.data(), ns),
                   1.0F, gl.NFGEOM, std::span(gl.GSHIFT).first(nfg), std::span(gl.GORIG).first(nfg),
                   std::span(gl.GROT).first(nfg), h.IGFCMP, geo.NCOMP0, geo.KSTA, geo.KWL, geo.XYZ, ctl, ug.NFENODE,
                   ug.XYZFE, yc.NBCY, lp.XMCY, h.NBMXT, h.XMST, 1);
    // 29. The processed ship's transformation and component codes.
    if (h.ISHIP != 1 && h.ISHIP >= 1 && h.ISHIP <= config::MAXDYN) {
        const auto k = static_cast<std::size_t>(h.ISHIP - 1);
        ctl.GSHIFT = gshift[k];
        ctl.GORIG = gorig[k];
        ctl.GROT = grot[k];
        for (int c = 0; c < std::min(ctl.NCOMP0, config::MAXCMP); ++c) {
            int& code = ctl.KCTYPE0[static_cast<std::size_t>(c)];
            int s = 0, plain = 0;
            core::SPLIT100(code, s, plain);
            if (plain != 0 && plain != 1 && plain != 2 && plain != -2) continue;
            if (s == h.ISHIP) {
                code = plain;
            } else if (s == 1) {
                code = plain + 100 * (h.ISHIP - 1);
            }
        }
    }
    // 30. Unstructured surfaces: clean-up, orientation and, with forward speed, no transom.
    if (ug.NFENODE > 0) {
        config::FECULL(0, ug.NFENODE, ug.NFEELEM, ug.IFEELEM, ug.XYZFE, 1.0F);
        config::FENORM(0, ug.NFEELEM, ug.IFEELEM, ug.XYZFE, opt.UGEOMNORM);
        if (ctl.USHIP > 0.0F) config::FETRNSM(0, ug.NFEELEM, ug.IFEELEM, ug.XYZFE);
    }
    // 31. Forced-motion amplitudes as velocity amplitudes.
    for (int k = 0; k < 6; ++k) ctl.AMPM[static_cast<std::size_t>(k)] *= ctl.OMEGM[static_cast<std::size_t>(k)];
    // 32. Ships of old files.
    if (version == 291) {
        int nsel = h.NSHIP, isel = h.ISHIP;
        SelectShip(ship, vcg, ctl.NCOMP0, ctl.KCTYPE0, nsel, isel, ctl.LENIN, status);
        h.NSHIP = nsel;
        h.ISHIP = isel;
        if (status != 0) return;
    } else if (version <= 309) {
        h.NSHIP = 1;
        h.ISHIP = 1;
    }
    // 33. The derived data block.
    if (version >= 307) {
        std::string line;
        core::read_line(unit, line);
        const std::size_t end = line.find_last_not_of(" \t\r");
        if (end == std::string::npos || std::string_view(line).substr(0, end + 1) != "DERIVED_DATA_ECHO") {
            core::write(6, msg::ERR407_DERIVED_MISSING);
            status = 1;
            return;
        }
        core::CopyToScratch(unit, 30, 31);
        ReadDerivedDataEcho(31, version, h.NSHIP, status);
        close_first(2);
        if (status != 0) return;
        core::read_line(unit, line);
        no_loads = (h.ILOADS == 0 && yc.IYLOADS == 0) ? 1 : 0;
        return;
    }
    // 34. Older files carry no derived data: they are recomputed from the geometry.
    if (!geometry_available) {
        core::write(6, msg::ERR409);
        status = 1;
        return;
    }
    core::write(6, msg::OLD_DERIVED_NOT_YET);
    status = 1;
}

}  // namespace zeview::outfile
