#!/usr/bin/env bash
# A by-hand stress check of batch PNG runs: RUNS runs of
#   zeview FILE -command "PLOT_HISTORY MOT 3 heave.png"
# one after the other on one virtual display, each in a fresh folder. Prints every run that
# did not end with 0, did not write its image, or took more than LIMIT seconds (it is then
# killed), and a summary. Ends with 1 when any run failed.
#   tools/png_stress.sh examples/irregular_1.out 500      # under xvfb-run -a, by hand
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=$(realpath "$1")
runs=${2:-100}
limit=${3:-60}
zeview="$root/build/bin/zeview"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bad=0 slowest=0
for ((i = 1; i <= runs; i++)); do
  dir="$work/$i"
  mkdir "$dir"
  start=$(date +%s%N)
  (cd "$dir" && timeout -s KILL "$limit" "$zeview" "$file" -command "PLOT_HISTORY MOT 3 heave.png" >log.txt 2>&1)
  rc=$?
  ms=$((($(date +%s%N) - start) / 1000000))
  ((ms > slowest)) && slowest=$ms
  if [ "$rc" -ne 0 ] || [ ! -s "$dir/heave.png" ]; then
    bad=$((bad + 1))
    echo "run $i: exit $rc after ${ms} ms; last lines:"
    tail -3 "$dir/log.txt"
  fi
  rm -rf "$dir"
done
echo "png_stress: $runs runs, $bad failed or stalled, slowest ${slowest} ms"
((bad == 0))
