// nine_node.cpp: the nine-node panel model: panel normal at a local point, panels and nodes
// from component grids (panelq) and node normals (normalq).
#include <algorithm>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/nine_node.hpp"
#include "modules/options.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// Local coordinates of the nine positions.
constexpr float kXi[9] = {-1, 0, 1, 1, 1, 0, -1, -1, 0};
// Indexed by position minus one, together with kXi. Position 1 is (-1,-1), 5 is (1,1), 9 is (0,0),
// and position 4 gives (1,0), the middle of the xi = +1 side.
constexpr float kEta[9] = {-1, -1, -1, 0, 1, 1, 1, 0, 0};

// Euclidean length, used for normals and for distances between nodes.
float len(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// T_xi x T_eta of the panel at (xi, eta), not normalised (zero for a node outside the table).
Vec3 panel_normal(const NinePanel& nodes, std::span<const Vec3> table, float xi, float eta) {
    Vec3 n{};
    // The success flag is dropped. A panel with a node outside the table gives a zero vector,
    // which normalq treats as degenerate.
    QuadraticPanelCross(nodes, table, xi, eta, n);
    return n;
}

// Maps a selection to the component types it takes. Selection 2 and any negative selection fall to
// the default, which needs selection >= 5, so they take no component.
bool takes(int selection, int type) {
    switch (selection) {
    case 0: return type == 0 || type == 2;
    case 1: return type >= 0 && type <= 2;
    case 3: return type == 3;
    case 4: return type == 4;
    default: return selection >= 5 && type == selection;
    }
}

// The ghost layers of recorded component c from its mirror and its neighbours.
void fill_ghosts(NineNodeMaps& maps, int c, int symflag, std::span<const Vec3> nodes, int stored) {
    // Grid sizes of recorded component c.
    const int S = maps.KSTA[at(c)], W = maps.KWL[at(c)];
    // A side: boundary points along it, the index of its boundary line, its inward step.
    struct Side {
        bool station;  // a station side (s fixed) runs along w
        // line is the boundary index (1 or the far size), and step is +1 or -1 toward the inside.
        // n is the number of boundary points.
        int line, step, n;
    };
    // Four sides: s = 1, s = sc, w = 1 and w = wc. Station sides run along w, so they have wc
    // points.
    auto sides_of = [&](int sc, int wc) {
        return std::array<Side, 4>{Side{true, 1, 1, wc}, Side{true, sc, -1, wc}, Side{false, 1, 1, sc},
                                   Side{false, wc, -1, sc}};
    };
    // Node number at layer of a side; a layer inside the grid past its far edge gives 0. For
    // example, with 2 stations, layer 2 inward from s = 2 lands at s = 0, giving 0.
    auto cell = [&](int comp, const Side& sd, int layer, int p) -> int {
        const int Sd = maps.KSTA[at(comp)], Wd = maps.KWL[at(comp)];
        const int l = sd.line + sd.step * layer;  // layer 0 boundary, 1, 2 inside, -1, -2 ghosts
        const int s = sd.station ? l : p, w = sd.station ? p : l;
        if (layer > 0 && ((sd.station && (l < 1 || l > Sd)) || (!sd.station && (l < 1 || l > Wd)))) return 0;
        return maps.at(comp, s, w);
    };
    // Writes only into component c's map; negative layers land in the ghost rows -1, -2 or past
    // the far edge.
    auto set = [&](const Side& sd, int layer, int p, int v) {
        const int l = sd.line + sd.step * layer;
        if (sd.station) maps.at(c, l, p) = v;
        else maps.at(c, p, l) = v;
    };
    // Every ghost cell starts at 0 (no neighbour) before mirrors and neighbours are filled in.
    const std::array<Side, 4> mine = sides_of(S, W);
    for (const Side& sd : mine)
        for (int p = 1; p <= sd.n; ++p) {
            set(sd, -1, p, 0);
            set(sd, -2, p, 0);
        }
    // A node counts as on the y = 0 plane only if its number lies within the stored nodes and |y|
    // < 1e-5.
    auto on_plane = [&](int v) { return v >= 1 && v <= stored && std::abs(nodes[at(v - 1)][1]) < 1e-5F; };
    // With symflag 1, a boundary segment with both ends on the plane gets, as ghosts, the negated
    // inward nodes of layers 1 and 2.
    if (symflag == 1)
        for (const Side& sd : mine)
            for (int p = 1; p < sd.n; ++p) {
                if (!on_plane(cell(c, sd, 0, p)) || !on_plane(cell(c, sd, 0, p + 1))) continue;
                for (int q : {p, p + 1}) {
                    set(sd, -1, q, -cell(c, sd, 1, q));
                    set(sd, -2, q, -cell(c, sd, 2, q));
                }
            }
    // Compares each boundary segment of c with every boundary segment of other recorded
    // components. A match in either direction copies the neighbour's two inward layers into c's
    // ghosts. A later match overwrites an earlier one, including mirror ghosts.
    for (int d = 0; d < maps.nrec; ++d) {
        if (d == c) continue;
        const std::array<Side, 4> theirs = sides_of(maps.KSTA[at(d)], maps.KWL[at(d)]);
        for (const Side& sd : mine)
            for (int p = 1; p < sd.n; ++p) {
                const int n1 = cell(c, sd, 0, p), n2 = cell(c, sd, 0, p + 1);
                for (int t : {2, 3, 0, 1}) {  // their waterline sides first
                    const Side& td = theirs[at(t)];
                    for (int q = 1; q < td.n; ++q) {
                        const int m1 = cell(d, td, 0, q), m2 = cell(d, td, 0, q + 1);
                        // For example, n1 = 12 and n2 = 13 against m1 = 13 and m2 = 12 is
                        // reversed, so p takes d's column q + 1 and p + 1 takes q.
                        const bool same = n1 == m1 && n2 == m2, reversed = n1 == m2 && n2 == m1;
                        if (!same && !reversed) continue;
                        for (int layer = 1; layer <= 2; ++layer) {
                            set(sd, -layer, p, cell(d, td, layer, same ? q : q + 1));
                            set(sd, -layer, p + 1, cell(d, td, layer, same ? q + 1 : q));
                        }
                    }
                }
            }
    }
}

}  // namespace

// Numbers the nodes of each taken component, builds its panels, combines the coincident nodes of
// this call and, for selection 3, fills each recorded map's ghost layers from the final numbers.
void panelq(int maxnode, int maxpanel, const HullGeometry& g, std::span<const int> attr, int selection, int symflag,
            int& nnode, int& nadded, std::span<Vec3> nodes, int& npanel, std::span<NinePanel> panels,
            std::span<NineRecord> records, NineNodeMaps& maps) {
    // Limits are cut to the span sizes, so counts beyond them are tallied but nothing past the
    // spans is written.
    maxnode = std::clamp(maxnode, 0, static_cast<int>(nodes.size()));
    maxpanel = std::clamp(maxpanel, 0, static_cast<int>(std::min(panels.size(), records.size())));
    // Selections 0 and 4 take the combining rule from BDVRTOPT; the others use rule 1, distance
    // alone.
    const int vrtopt = (selection == 0 || selection == 4) ? modules::options_data().BDVRTOPT : 1;
    const bool record = selection == 3;
    // Selection 3 starts a fresh set of maps on each call.
    if (record) {
        maps = NineNodeMaps{};
    }
    const int nbefore = nnode;
    // Running node number as long long, so counting past maxnode and int range stays exact.
    long long count = nnode;
    npanel = 0;
    std::vector<int> recorded;  // component of each recorded map
    std::vector<Vec3> normal;   // node normals (vrtopt 2), from nbefore + 1 on
    for (int c = 0; c < components(g); ++c) {
        if (!takes(selection, g.KCTYPE[at(c)])) continue;
        const config::ComponentPoints& P = g.XYZ[at(c)];
        // Grid sizes are clamped to the grid array's bounds.
        const int S = std::clamp(g.KSTA[at(c)], 0, config::MAXSTA), W = std::clamp(g.KWL[at(c)], 0, config::MAXWL);
        // Node number before this component's first node. A node is base + (w-1)*S + s; with base
        // = 100 and S = 5, (s=2, w=3) is 112.
        const long long base = count;
        if (record) {
            ++maps.nrec;
            maps.KSTA.push_back(S);
            maps.KWL.push_back(W);
            maps.map.emplace_back(at(QMAP * QMAP), 0);
            recorded.push_back(c);
        }
        auto pt = [&](int s, int w) { return Vec3{P(1, s, w), P(2, s, w), P(3, s, w)}; };
        // w in the outer loop and s in the inner loop, so numbering matches num below.
        for (int w = 1; w <= W; ++w)
            for (int s = 1; s <= S; ++s) {
                ++count;
                // Numbers are capped at 2^30 so they fit in int.
                const int number = static_cast<int>(std::min<long long>(count, 1LL << 30));
                if (record) maps.at(maps.nrec - 1, s, w) = number;
                // Nodes past maxnode are counted and mapped but not stored.
                if (count > maxnode) continue;
                nodes[at(number - 1)] = pt(s, w);
                // Differences are taken along w and s: backward, except forward on the first row
                // or column. The normal is dw x ds, normalised. A length of 1e-5 or less gives
                // zero, which fails the 0.866 test, so such a node is never combined.
                if (vrtopt == 2) {
                    const Vec3 p = pt(s, w);
                    const Vec3 q = w > 1 ? pt(s, w - 1) : pt(s, 1), r = s > 1 ? pt(s - 1, w) : pt(1, w);
                    const Vec3 dw = w > 1 ? Vec3{p[0] - q[0], p[1] - q[1], p[2] - q[2]}
                                          : Vec3{pt(s, 2)[0] - q[0], pt(s, 2)[1] - q[1], pt(s, 2)[2] - q[2]};
                    const Vec3 ds = s > 1 ? Vec3{p[0] - r[0], p[1] - r[1], p[2] - r[2]}
                                          : Vec3{pt(2, w)[0] - r[0], pt(2, w)[1] - r[1], pt(2, w)[2] - r[2]};
                    Vec3 n{dw[1] * ds[2] - dw[2] * ds[1], dw[2] * ds[0] - dw[0] * ds[2], dw[0] * ds[1] - dw[1] * ds[0]};
                    const float l = len(n);
                    n = l <= 1e-5F ? Vec3{} : Vec3{n[0] / l, n[1] / l, n[2] / l};
                    // Indexed relative to this call's first node; grown only for stored nodes.
                    normal.resize(at(number - nbefore));
                    normal[at(number - nbefore - 1)] = n;
                }
            }
        // Word 1 of each panel record comes from attr; components beyond attr get 0.
        const int tag = at(c) < attr.size() ? attr[at(c)] : 0;
        // S/2 by W/2 panels, each over three grid lines from an odd index. With S = 5, panels
        // start at s = 1 and s = 3. With S = 4, the second panel has a = 3 and a2 = 4, so its
        // middle and far lines coincide.
        for (int j = 1; j <= S / 2; ++j)
            for (int k = 1; k <= W / 2; ++k) {
                const int a = 2 * j - 1, b = 2 * k - 1;
                const int a2 = a + 2 > S ? a + 1 : a + 2, b2 = b + 2 > W ? b + 1 : b + 2;
                ++npanel;
                // Panels past maxpanel are counted but not stored.
                if (npanel > maxpanel) continue;
                auto num = [&](int s, int w) { return static_cast<int>(base) + (w - 1) * S + s; };
                // Positions 1 to 3 run along w at station a, 3 to 5 along s at b2, 5 to 7 back
                // along w at a2, and 9 is the centre (a+1, b+1).
                panels[at(npanel - 1)] = {num(a, b),      num(a, b + 1),  num(a, b2), num(a + 1, b2), num(a2, b2),
                                          num(a2, b + 1), num(a2, b),     num(a + 1, b), num(a + 1, b + 1)};
                // Record fields: attribute tag, 0, 1-based component, panel indices j and k along
                // s and w, 0, 1.
                records[at(npanel - 1)] = {tag, 0, c + 1, j, k, 0, 1};
            }
    }
    // Coincident nodes of this call combined.
    const int added = static_cast<int>(std::min<long long>(count - nbefore, 1LL << 30));
    // More than MAXQNODE new nodes: reported, and nothing is combined.
    if (added > MAXQNODE) {
        core::write(6, "(A,I6,A,I6)", "ERR??? - panelq: ", added, " nodes added at once; coincident nodes are combined for at most",
                    MAXQNODE);
    } else if (count <= maxnode && added > 1) {
        // distinct holds representative node numbers, starting with the first new node. to gives
        // each new node its representative's index.
        std::vector<int> distinct{nbefore + 1};
        std::vector<int> to(at(added));
        to[0] = 0;
        for (int i = nbefore + 2; i <= nbefore + added; ++i) {
            // An invalid rule stops the run. Rule 0 never combines, so every node stays distinct.
            if (vrtopt < 0 || vrtopt > 2) core::STOPRUN(1, "Logic error in panelq - invalid vrtopt");
            const Vec3& p = nodes[at(i - 1)];
            // Linear search for the nearest representative, bounded by MAXQNODE new nodes.
            float best = 1e20F;
            int bk = 0;
            for (std::size_t k = 0; k < distinct.size(); ++k) {
                const Vec3& q = nodes[at(distinct[k] - 1)];
                const float d = len({p[0] - q[0], p[1] - q[1], p[2] - q[2]});
                if (d < best) {
                    best = d;
                    bk = static_cast<int>(k);
                }
            }
            bool merge = false;
            if (vrtopt == 1) merge = best < 1e-5F;
            else if (vrtopt == 2 && best < 1e-5F) {
                const Vec3& a = normal[at(i - nbefore - 1)];
                const Vec3& b = normal[at(distinct[at(bk)] - nbefore - 1)];
                merge = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] > 0.866F;
            }
            if (merge) {
                to[at(i - nbefore - 1)] = bk;
            } else {
                to[at(i - nbefore - 1)] = static_cast<int>(distinct.size());
                distinct.push_back(i);
            }
        }
        // Representatives are copied down in increasing order. Since distinct[k] >= nbefore + 1 +
        // k, no representative is overwritten before it is copied.
        if (static_cast<int>(distinct.size()) < added) {
            for (std::size_t k = 0; k < distinct.size(); ++k) nodes[at(nbefore) + k] = nodes[at(distinct[k] - 1)];
            auto remap = [&](int& v) {
                // Only numbers from this call are renumbered. For example, with nbefore = 10, node
                // 14 combined with distinct[1] = 12 becomes 10 + 1 + 1 = 12.
                if (v > nbefore && v <= nbefore + added) v = nbefore + to[at(v - nbefore - 1)] + 1;
            };
            // Only stored panels hold numbers to renumber.
            for (int p = 0; p < std::min(npanel, maxpanel); ++p)
                for (int& v : panels[at(p)]) remap(v);
            if (record)
                for (int c = 0; c < maps.nrec; ++c)
                    for (int w = 1; w <= maps.KWL[at(c)]; ++w)
                        for (int s = 1; s <= maps.KSTA[at(c)]; ++s) remap(maps.at(c, s, w));
            // The node count shrinks to the representatives.
            count = nbefore + static_cast<long long>(distinct.size());
        }
    }
    nnode = static_cast<int>(std::min<long long>(count, 1LL << 30));
    // nadded may count nodes past maxnode.
    nadded = nnode - nbefore;
    // Ghosts are filled after renumbering, so shared edges between components match by combined
    // node numbers.
    if (record)
        for (int c = 0; c < maps.nrec; ++c) fill_ghosts(maps, c, symflag, nodes, std::min(nnode, maxnode));
}

void normalq(std::span<const Vec3> nodes, std::span<const NinePanel> panels, float eps, std::span<Vec3> normals,
             bool diagnostics, int option) {
    // v is the node, p the 1-based panel and m the node's position in that panel.
    struct Entry {
        int v, p, m;
    };
    std::vector<Entry> list;
    // entries counts every degenerate case; list keeps at most MAXDEGEN of them.
    int entries = 0;
    auto add_entry = [&](int v, int p, int m) {
        ++entries;
        if (static_cast<int>(list.size()) < MAXDEGEN) list.push_back({v, p, m});
    };
    const int N = static_cast<int>(std::min(nodes.size(), normals.size()));
    // Returns the node's last position in the panel, or 0 if the panel does not use it.
    auto position = [&](const NinePanel& pn, int i) {
        int m = 0;
        for (int k = 0; k < 9; ++k)
            if (pn[at(k)] == i) m = k + 1;
        return m;
    };
    for (int i = 1; i <= N; ++i) {
        Vec3 sum{};
        int contributions = 0;
        for (std::size_t p = 0; p < panels.size(); ++p) {
            const int m = position(panels[p], i);
            if (m == 0) continue;
            // Local point of that position, for example (-1,-1) for corner 1.
            const float xi = kXi[m - 1], eta = kEta[m - 1];
            Vec3 n = panel_normal(panels[p], nodes, xi, eta);
            float r = len(n);
            // Each panel adds its unit normal once, so panels weigh equally whatever their size.
            if (r > eps) {
                for (std::size_t k = 0; k < 3; ++k) sum[k] += n[k] / r;
                ++contributions;
                continue;
            }
            if (option == 1) {
                // Moves toward the centre: a corner at (-1,-1) becomes (-0.75,-0.75); the centre
                // stays at (0,0).
                n = panel_normal(panels[p], nodes, 0.75F * xi, 0.75F * eta);
                r = len(n);
                if (r > eps) {
                    for (std::size_t k = 0; k < 3; ++k) sum[k] += n[k] / r;
                    ++contributions;
                    // Prints the running sum, not this panel's normal alone.
                    if (diagnostics)
                        core::write_list(6, "degenerated normal calculation on grid ", "iqv=", i, "rnqv=", sum[0], sum[1],
                                         sum[2]);
                } else if (diagnostics) {
                    core::write_list(6, "LOGIC ERROR in normalq :               determinant=0 after (s,t) adjustment",
                                     "iqv=", i, "iqp=", static_cast<int>(p) + 1);
                }
            } else if (option == 2) {
                // Option 2 queues the node for the neighbour rebuild below.
                add_entry(i, static_cast<int>(p) + 1, m);
            }
        }
        Vec3& out = normals[at(i - 1)];
        // A node with no usable panel keeps the zero sum.
        out = sum;
        if (contributions == 0) {
            if (diagnostics) core::write(6, "(A,I5)", "LOGIC ERROR in normalq : no panel found for node", i);
            continue;
        }
        const float r = len(sum);
        // A sum near zero, as when opposite normals cancel, falls through to the listing below.
        if (r > eps) {
            out = {sum[0] / r, sum[1] / r, sum[2] / r};
            continue;
        }
        if (diagnostics) {
            const Vec3& q = nodes[at(i - 1)];
            core::write(6, "(A,I5,A,3F10.5)", "ERROR in normalq : could not compute normal for node", i, " r=", q[0], q[1], q[2]);
        }
        // Every panel holding the node is queued here whatever the option, so a node may be queued
        // more than once. Only option 2 uses the list.
        for (std::size_t p = 0; p < panels.size(); ++p) {
            const int m = position(panels[p], i);
            if (m != 0) add_entry(i, static_cast<int>(p) + 1, m);
        }
    }
    if (entries > MAXDEGEN)
        core::write_list(6, "Number of degenerated grid pt exceedsthe limit of 100 inside normalq, need to reduce eps_qbem");
    if (option != 2 || list.empty()) return;

    // Listed normals are cleared first, so each is rebuilt from its entries alone.
    for (const Entry& e : list) normals[at(e.v - 1)] = {};
    for (const Entry& e : list) {
        // A degenerate centre node stops the run.
        if (e.m == 9) {
            core::write_list(6, "WARNING: The degenerated         grid is at the center node #9. Needs checking!");
            core::write_list(6, "iqv=", e.v, "iqp=", e.p, "kfound=", 9);
            core::STOPRUN(1, "");
        }
        const NinePanel& pn = panels[at(e.p - 1)];
        const Vec3& pv = nodes[at(e.v - 1)];
        std::array<float, 4> dist{1e10F, 1e10F, 1e10F, 1e10F};
        std::array<int, 4> near{};
        // Visits the other eight positions starting after m, wrapping modulo 9. For m = 3 that is
        // positions 4 to 9, then 1 and 2.
        for (int k = 1; k <= 8; ++k) {
            const int pos = (e.m - 1 + k) % 9 + 1;
            const int u = pn[at(pos - 1)];
            if (u < 1 || u > N) continue;
            const Vec3& pu = nodes[at(u - 1)];
            const float d = len({pu[0] - pv[0], pu[1] - pv[1], pu[2] - pv[2]});
            // Nodes at the same place, such as combined duplicates, are skipped.
            if (d <= 1e-6F) continue;
            // Keeps the four nearest nodes in increasing distance by insertion.
            for (std::size_t j = 0; j < 4; ++j)
                if (dist[j] > d) {
                    for (std::size_t l = 3; l > j; --l) {
                        dist[l] = dist[l - 1];
                        near[l] = near[l - 1];
                    }
                    dist[j] = d;
                    near[j] = u;
                    break;
                }
        }
        // A node with no distinct neighbour gains nothing here.
        double wsum = 0.0;
        // Inverse-square weights, normalised. Distances 1 and 2 give 1 and 0.25, so weights 0.8
        // and 0.2.
        for (std::size_t j = 0; j < 4; ++j)
            if (near[j] != 0) wsum += 1.0 / (static_cast<double>(dist[j]) * dist[j]);
        if (wsum == 0.0) continue;
        Vec3 add{};
        for (std::size_t j = 0; j < 4; ++j) {
            if (near[j] == 0) continue;
            const float w = static_cast<float>((1.0 / (static_cast<double>(dist[j]) * dist[j])) / wsum);
            const Vec3& nu = normals[at(near[j] - 1)];
            for (std::size_t k = 0; k < 3; ++k) add[k] += w * nu[k];
        }
        Vec3& nv = normals[at(e.v - 1)];
        // A node queued by several panels sums the blends from each one.
        for (std::size_t k = 0; k < 3; ++k) nv[k] += add[k];
    }
    // Each node is normalised once, however many entries it has.
    std::vector<bool> done(at(N), false);
    for (const Entry& e : list) {
        if (done[at(e.v - 1)]) continue;
        done[at(e.v - 1)] = true;
        Vec3& n = normals[at(e.v - 1)];
        const float r = len(n);
        // A rebuilt normal still at or below eps is left unnormalised.
        if (r > eps) n = {n[0] / r, n[1] / r, n[2] / r};
        else if (diagnostics) core::write(6, "(A,I5)", "ERROR in normalq : could not compute normal for node", e.v);
    }
}

}  // namespace zeview::hull
