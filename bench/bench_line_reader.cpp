// Line reader: a file of 10^5 and 10^6 lines, a third of them "!" comments and "$d" ... "$c"
// blocks, read line by line with SkipCommentBlocks in front of every ReadLineC. The time per
// line should stay flat from 10^5 to 10^6 lines (each step back costs one record).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"

using namespace zeview;

static double run(const std::string& path, long n, long& data) {
    {
        std::ofstream out(path);
        for (long k = 0; k < n; ++k) {
            switch (k % 12) {
                case 3: out << "! comment line " << k << '\n'; break;
                case 6: out << "$d\n"; break;
                case 7: out << "   skipped " << k << '\n'; break;
                case 8: out << "$C\n"; break;
                default: out << "  " << k << " 1.5 2.5 yes\n";
            }
        }
    }
    core::OpenRequest how;
    how.file = path;
    how.status = core::FileStatus::Old;
    if (core::open(40, how) != 0) return -1;
    const auto t0 = std::chrono::steady_clock::now();
    std::string line(80, ' ');
    data = 0;
    int ios = 0;
    strings::SkipCommentBlocks(true, 40, ios);
    while (ios == 0 && !strings::ReadLineC(40, -3, line)) {
        ++data;
        strings::SkipCommentBlocks(false, 40, ios);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    core::close(40, true);
    return s;
}

int main() {
    const std::string path = "/tmp/zeview_bench_line_reader.txt";
    double per[2] = {0, 0};
    int i = 0;
    for (const long n : {100000L, 1000000L}) {
        long data = 0;
        const double s = run(path, n, data);
        per[i++] = s / static_cast<double>(n);
        std::printf("%8ld lines, %8ld data lines read: %.3f s, %.1f ns per line\n", n, data, s, 1e9 * s / n);
    }
    std::printf("time per line, 10^6 against 10^5: %.2f\n", per[1] / per[0]);
    return 0;
}
