#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests under Xvfb). With CI=true
# or ZEVIEW_SANITIZE=1 it then builds the checked build (build-san: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), runs every test there too and gives each fuzz target a short run
# (ZEVIEW_FUZZ_SECONDS each, 30 by default). The builds' progress goes to stderr, as run.sh's
# does; the tests report on stdout.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >&2

run_tests() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    # -noreset: a server that resets when its last client leaves refuses a test's window
    # opened during the reset (a window test between two others then finds no display).
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$1" --output-on-failure -j "$(nproc)"
  else
    ctest --test-dir "$1" --output-on-failure -j "$(nproc)"
  fi
}

run_tests "$root/build"
# Each batched source that the change touches compiles alone too (syntax only), as the build
# without unity batches compiles it: a missing include stays hidden in a batch.
python3 "$root/tools/check_alone.py" "$root/build" "$(nproc)"
if [ "${CI:-}" = true ] || [ "${ZEVIEW_SANITIZE:-0}" = 1 ]; then
  "$root/scripts/build-san.sh" >&2
  # Leak detection stays with the fuzz runs: Mesa's GL driver under Xvfb leaks from frames of
  # a library it has unloaded again, which no suppression can name.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:strict_string_checks=1:check_initialization_order=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
  run_tests "$root/build-san"
  # A short fuzz run reports what it finds (the input stays in build-san/fuzz/artifacts); it
  # fails the run only with ZEVIEW_FUZZ_STRICT=1, so that a finding of a random search does
  # not stand in for a test that failed.
  if ! "$root/tools/fuzz.sh" "${ZEVIEW_FUZZ_SECONDS:-30}"; then
    echo "test.sh: a fuzz target found a failing input (see build-san/fuzz/artifacts)"
    if [ "${ZEVIEW_FUZZ_STRICT:-0}" = 1 ]; then exit 1; fi
  fi
fi
