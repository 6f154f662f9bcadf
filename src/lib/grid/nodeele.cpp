// nodeele.cpp: GridStructNodeEle, the node and element numbering of a multi-block grid in the
// ordering style of its file type.
#include <algorithm>
#include <cctype>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::write_all;

// Numbers the elements of all blocks. Each node that starts a cell gets the next element number in
// NodeEle, with its block and indices in five EleIJKMB entries; every other node gets -1. NodeOff
// and EleOff get each block's first node and element offsets. On an error it sets ErrCode (8001 to
// 8036), reports when Verbose, and returns true. It returns false with ErrCode 0 otherwise.
bool GridStructNodeEle(UnitList units, bool Verbose, std::string_view FileName, std::string_view FileType, int nB,
                       std::span<const int> nI, std::span<const int> nJ, std::span<const int> nK,
                       std::span<const int> nM, int nIJKM, std::span<int> EleIJKMB, std::span<int> NodeEle,
                       std::span<int> NodeOff, std::span<int> EleOff, int& ErrCode) {
    ErrCode = 0;
    int count = 0;
    // Sets ErrCode and, when Verbose, writes the common header. Each caller then adds its own
    // lines.
    auto fail = [&](int code, std::string_view stamp) {
        ErrCode = code;
        if (Verbose) strings::WriteErrorN(stamp, units, count, 1, 1, "Fun.\"GridStructNodeEle\"");
        return true;
    };
    if (detail::blank(FileType)) {
        fail(8005, "110127.2105");
        if (Verbose) write_all(units, "(/,' *** Empty FileType ***',/)");
        return true;
    }
    if (nB < 1) {
        fail(8006, "110127.2106");
        if (Verbose) write_all(units, "(/,' *** nB < 1 ***',/,'nB =',i6,/)", nB);
        return true;
    }
    const auto blocks = static_cast<std::size_t>(nB);
    // Extent or offset lists shorter than nB get the same code and message as nB < 1.
    if (nI.size() < blocks || nJ.size() < blocks || nK.size() < blocks || nM.size() < blocks ||
        NodeOff.size() < blocks || EleOff.size() < blocks) {
        fail(8006, "110127.2106");
        if (Verbose) write_all(units, "(/,' *** nB < 1 ***',/,'nB =',i6,/)", nB);
        return true;
    }
    // The node capacity is the smaller of nIJKM and what the caller's arrays hold.
    const long long cap = std::min<long long>({static_cast<long long>(nIJKM), static_cast<long long>(NodeEle.size()),
                                               static_cast<long long>(EleIJKMB.size() / 5)});
    // nodes is the running total over the blocks checked so far, tested against cap.
    long long nodes = 0;
    for (int b = 1; b <= nB; ++b) {
        const auto k = static_cast<std::size_t>(b - 1);
        // Checked in the order nM, nK, nJ, nI, giving codes 8004, 8003, 8002 and 8001.
        const int sizes[4] = {nM[k], nK[k], nJ[k], nI[k]};
        static constexpr std::string_view what[4] = {" *** nM(b) < 1 ***", " *** nK(b) < 1 ***", " *** nJ(b) < 1 ***",
                                                     " *** nI(b) < 1 ***"};
        static constexpr std::string_view label[4] = {"     nM(b)=", "     nK(b)=", "     nJ(b)=", "     nI(b)="};
        static constexpr std::string_view stamp[4] = {"110127.2104", "110127.2103", "110127.2102", "110127.2101"};
        for (int w = 0; w < 4; ++w) {
            if (sizes[w] >= 1) continue;
            fail(8004 - w, stamp[w]);
            if (Verbose) write_all(units, "(/,a,/,'        b =',i6,/,a,i6,/)", what[w], b, label[w], sizes[w]);
            return true;
        }
        const long long before = nodes;
        nodes += detail::product({nI[k], nJ[k], nK[k], nM[k]});
        // When cap is exceeded, the Verbose output lists every i-j-k node of blocks 1 to b, up to
        // 100000 lines.
        if (nodes > cap) {
            fail(8007, "110127.2107");
            if (Verbose) {
                write_all(units, "(/,' *** p > nIJKM ***',/,'     p =',i6,/,'  nIJK =',i6,/)",
                          static_cast<int>(std::min<long long>(nodes, 999999)), nIJKM);
                long long p = 0;
                for (int c = 1; c <= b; ++c) {
                    const auto q = static_cast<std::size_t>(c - 1);
                    const long long n = detail::product({nI[q], nJ[q], nK[q]});
                    for (long long s = 0; s < n && p < 100000; ++s)
                        write_all(units, "('b = ',i6,'  nI(b),nJ(b),nK(b) =',3i6,'-> p = ',i6)", c, nI[q], nJ[q], nK[q],
                                  static_cast<int>(++p));
                }
            }
            return true;
        }
        // Clears this block's NodeEle entries and their five-entry EleIJKMB groups. All of them
        // lie below cap.
        for (long long p = before; p < nodes; ++p) {
            NodeEle[static_cast<std::size_t>(p)] = 0;
            for (int e = 0; e < 5; ++e) EleIJKMB[static_cast<std::size_t>(5 * p + e)] = 0;
        }
    }
    // The ordering style of the file type.
    const auto first = FileType.find_first_not_of(' ');
    const std::string_view type = FileType.substr(first);
    // Style 1 is a case-sensitive prefix match after the leading blanks. Style 2 looks for any of
    // four words anywhere in the first 512 characters, ignoring case.
    static constexpr std::string_view style1[] = {
        "fp3d",   "up3d",   "tfp3d", "tup3d", "fgp3d", "ugp3d", "tfgp3d",   "tugp3d",   "fsp3d",     "usp3d",
        "tfsp3d", "tusp3d", "fgrd",  "ugrd",  "tfgrd", "tugrd", "fgsimple", "ugsimple", "tfgsimple", "tugsimple"};
    int style = 0;
    for (const auto s : style1)
        if (detail::starts(type, s)) style = 1;
    if (style == 0) {
        const std::string lc = detail::lower(type.substr(0, 512));
        for (const std::string_view w : {"zema", "tevra", "pelto", "vindel"})
            if (lc.find(w) != std::string::npos) style = 2;
    }
    if (style == 0) {
        fail(8011, "110127.2111");
        if (Verbose)
            write_all(units, "(/,' *** File type \"',a,'\" not supported ***',/)", std::string(detail::trim(type)));
        return true;
    }
    bool UsesK = true;
    int nTx = 0, nTm = 0;
    // A failure of nK_XOR_nM gives ErrCode 8036 and is reported whether or not Verbose is set.
    if (nK_XOR_nM(units, FileType, FileName, nB, nI, nJ, nK, nM, UsesK, nTx, nTm)) {
        ErrCode = 8036;
        int c = count;
        strings::WriteErrorN("110127.2136", units, c, 1, 1, "Fun.\"GridStructNodeEle\"");
        write_all(units, "(/,/,'*** Error in Fun.GridStructNodeEle() from ',a,' ***')", "Fun.nK_XOR_nM()");
        return true;
    }
    int e = 0;
    long long off = 0;
    for (int b = 1; b <= nB; ++b) {
        const auto k = static_cast<std::size_t>(b - 1);
        EleOff[k] = e;
        NodeOff[k] = static_cast<int>(off);
        const int ni = nI[k], nj = nJ[k];
        // Style 1 loops j outer and i inner, numbering nodes in plain sequence from the block's
        // offset. Style 2 loops i outer and j inner, and takes the node's place from n_ijkm.
        const int n_out = style == 1 ? nj : ni, n_in = style == 1 ? ni : nj;
        long long seq = off;
        for (int m = 1; m <= nM[k]; ++m)
            for (int kk = 1; kk <= nK[k]; ++kk)
                for (int o = 1; o <= n_out; ++o)
                    for (int in = 1; in <= n_in; ++in) {
                        const int i = style == 1 ? in : o, j = style == 1 ? o : in;
                        const long long p = style == 1 ? ++seq : off + n_ijkm(i, j, kk, m, ni, nj, nK[k], nM[k]);
                        // A node starts an element unless it lies on the last i, j or k plane; an
                        // extent of 1 makes every index count as not last. With ni = 3, nj = 2, nK
                        // = nM = 1 in style 1, nodes (1,1) and (2,1) become elements 1 and 2, and
                        // the other four get -1.
                        const bool corner = (i < ni || ni == 1) && (j < nj || nj == 1) && (kk < nK[k] || nK[k] == 1);
                        auto& node = NodeEle[static_cast<std::size_t>(p - 1)];
                        if (!corner) {
                            node = -1;
                            continue;
                        }
                        node = ++e;
                        const auto at = static_cast<std::size_t>(5 * (e - 1));
                        // The two stored indices are the inner then the outer loop index. That is
                        // i then j in style 1, and j then i in style 2.
                        EleIJKMB[at] = b;
                        EleIJKMB[at + 1] = in;
                        EleIJKMB[at + 2] = o;
                        EleIJKMB[at + 3] = kk;
                        EleIJKMB[at + 4] = m;
                    }
        // off moves past the whole block, so the next block's nodes follow it.
        off += detail::product({ni, nj, nK[k], nM[k]});
    }
    return false;
}

}  // namespace zeview::grid
