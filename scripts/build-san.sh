#!/usr/bin/env bash
# Configures and builds the checked build into build-san/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests and the fuzz targets of fuzz/ (ccache when present).
#
# ZEVIEW_SAN_TESTS chooses its test programs: "all", or a list of test folders. By default
# it takes those whose code reads what comes from outside or manages memory by hand: the
# fixed-format layer and the script preprocessor (core), the output-file reader, the
# configuration, input modules and seaway readers, the hull, crane and panel libraries and
# the general libraries. The plot, statistics, analysis and shell programs run in the
# ordinary build; under the sanitizers the script and file fuzz targets drive them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/ccache_env.sh" build-san
default="core;outfile;config;setup;modules;seaway_data;seaway;records;hull;crane;panelgen"
default+=";lib/strings;lib/numeric;lib/math;lib/grid"
tests=${ZEVIEW_SAN_TESTS:-$default}
[ "$tests" = all ] && tests=""
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DZEVIEW_SANITIZE=ON -DZEVIEW_FUZZ=ON "-DZEVIEW_TEST_FOLDERS=$tests" >/dev/null
cmake --build build-san -j "${ZEVIEW_JOBS:-$(nproc)}"
