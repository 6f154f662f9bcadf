#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ libgtest-dev freeglut3-dev libglu1-mesa-dev libpng-dev libfftw3-dev xvfb xauth ccache
      python3-numpy python3-scipy python3-pil python3-vtk9 python3-shapely)
# The checked build (scripts/build-san.sh): clang with the sanitizer and libFuzzer runtimes,
# and llvm-symbolizer for the reports' stacks.
pkgs+=(clang libclang-rt-14-dev llvm lld)
# One question for all of them: on a busy machine each dpkg-query costs seconds.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${pkgs[@]}" 2>/dev/null || true)
missing=()
for p in "${pkgs[@]}"; do
  [[ $'\n'$installed$'\n' == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
