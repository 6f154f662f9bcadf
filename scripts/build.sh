#!/usr/bin/env bash
# Configures and builds into build/ (Release with asserts off; ccache when present, in a folder
# it can write: ccache_env.sh): the targets named (run.sh builds zeview and volume), or
# everything. Ninja prints a line a step, so a first build shows how far it has come.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/ccache_env.sh" build
if [ ! -f build/build.ninja ]; then
  echo "build: configuring build/"
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
(($#)) && targets=(--target "$@")
# Through a pipe ninja prints "[step/steps] what" a line each; an up-to-date build says nothing
# (not its look at the source folders either).
cmake --build build -j "$(nproc)" "${targets[@]}" |
  { grep -v --line-buffered -e '^ninja: no work to do\.$' -e '^\[0/[0-9]*\] Re-checking globbed directories' || true; }
