#!/bin/sh
# Regenerates the gfortran tables and record files of the strings library in
# tests/data/lib/strings (see tools/strings_goldens.f90).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../tests/data/lib/strings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
gfortran -O0 -o "$work/strings_goldens" "$here/strings_goldens.f90"
"$work/strings_goldens" "$out"
wc -l "$out/number_write_goldens.tsv" "$out/number_read_goldens.tsv"
