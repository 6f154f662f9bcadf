#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each on the checked build (build-san,
# made by scripts/build-san.sh when missing), starting from seeds made of the fixtures of
# tests/data; what a target finds beyond the seeds stays in build-san/fuzz/corpus/<target>
# for the next run. Prints per target the executions, the coverage and any crash (its input
# is kept under build-san/fuzz/artifacts); ends with 1 when a target failed.
#   tools/fuzz.sh 600                  # ten minutes each, by hand
#   tools/fuzz.sh 40 outfile script    # two targets
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(outfile companion modules script geometry script_exec menu crane grid)
data="$root/tests/data"
work="$root/build-san/fuzz"

if [ ! -x "$root/build-san/bin/fuzz_outfile" ]; then
  "$root/scripts/build-san.sh"
fi

# Seeds of a target: copies of its fixtures (the companion's behind the byte of its primary).
seed() {
  local t=$1 dir="$work/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case $t in
    outfile) cp "$data"/outfile/*.out "$data"/outfile/*.out.XML "$dir"/ ;;
    companion)
      local k=0
      for p in comp_fo1 comp_fom1 comp_fo2 comp_fom2 comp_imp comp_thin; do
        { printf "\\x$(printf %02x $k)"; cat "$data/outfile/$p.outu"; } > "$dir/$p"
        k=$((k + 1))
      done ;;
    modules) cp "$data"/modules/blocks.inp "$data"/outfile/run.out "$data"/outfile/comp_thin.out "$dir"/ ;;
    script) cp "$data"/core/script/* "$dir"/ ;;
    geometry) cp "$data"/config/geom_*.geo "$data"/config/geom_*.cas "$data"/config/geom_*.bdf "$dir"/ ;;
    script_exec) cp "$data"/shell/script_exec_seeds/* "$dir"/ ;;
    menu) cp "$data"/shell/menu_seeds/* "$dir"/ ;;
    crane) cp "$data"/crane/*.crn "$dir"/ ;;
    grid)  # the type byte of fuzz/grid.cpp's table, a split byte, then the fixture
      local t f
      for t in 0:p3d_cut_short.xyz 1:up3d_two_blocks.xyz 7:gsimple_negative_nj.s 9:zema_two_blocks.zema \
               10:pelto_cut_step.pelto 10:pelto_unknown_keyword.pelto 14:tevra_no_tag; do
        f=${t#*:}
        { printf "\\x$(printf %02x "${t%%:*}")\\x80"; cat "$data/lib/grid/$f"; } > "$dir/$f"
      done ;;
    *) echo "fuzz: no target $t" >&2; return 1 ;;
  esac
}

# Leak detection stays on here whatever the caller exported (test.sh turns it off for the
# tests, whose GL driver leaks): options given later win, so ours go behind the caller's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One target's run; its summary goes to logs/<target>.sum, printed when all have ended.
run_target() {
  local t=$1 log="$work/logs/$1.log" rc=0 dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  "$root/build-san/bin/fuzz_$t" -max_total_time="$seconds" -timeout=20 "${dict[@]}" \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" \
      "$work/corpus/$t" "$work/seeds/$t" >"$log" 2>&1 || rc=$?
  local runs cov corp
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -ao 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  corp=$(grep -ao 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1)
  if [ "$rc" -eq 0 ]; then
    echo "fuzz $t: ${runs:-?} runs in ${seconds}s, ${cov:-no coverage line}, ${corp:-}"
  else
    echo "fuzz $t: FAILED (exit $rc) after ${runs:-?} runs, ${cov:-}; log $log"
    grep -a -m1 -E 'ERROR: |runtime error|deadly signal|Test unit written' "$log" || true
    grep -aE 'Test unit written' "$log" || true
    return 1
  fi
}

# The targets run side by side, as many at a time as there are cores (ZEVIEW_JOBS).
jobs=${ZEVIEW_JOBS:-$(nproc)}
rm -f "$work"/logs/*.sum "$work"/logs/*.failed
for t in "${targets[@]}"; do
  seed "$t"
  mkdir -p "$work/corpus/$t" "$work/artifacts" "$work/logs"
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  { run_target "$t" >"$work/logs/$t.sum" || touch "$work/logs/$t.failed"; } &
done
wait
failed=0
for t in "${targets[@]}"; do
  cat "$work/logs/$t.sum"
  [ -e "$work/logs/$t.failed" ] && failed=1
done
exit $failed
