#!/bin/sh
# Regenerates tests/data/core/{format,format_input,list_input}_goldens.tsv with gfortran.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../tests/data/core"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
gfortran -O0 -o "$work/format_goldens" "$here/format_goldens.f90"
cd "$work" && ./format_goldens "$out"
wc -l "$out/format_goldens.tsv" "$out/format_input_goldens.tsv" "$out/list_input_goldens.tsv"
