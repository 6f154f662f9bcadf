#!/usr/bin/env bash
# Configures and builds the checked build into build-san/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests and the fuzz targets of fuzz/ (ccache when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
if [ ! -f build-san/build.ninja ]; then
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DZEVIEW_SANITIZE=ON -DZEVIEW_FUZZ=ON >/dev/null
fi
cmake --build build-san -j "${ZEVIEW_JOBS:-$(nproc)}"
