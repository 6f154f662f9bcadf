#!/usr/bin/env bash
# Configures and builds into build/ (Release with asserts off; ccache when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# The test programs share a precompiled header; ccache caches their sources only with this.
export CCACHE_SLOPPINESS=pch_defines,time_macros
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j "$(nproc)"
