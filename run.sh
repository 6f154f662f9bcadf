#!/usr/bin/env bash
# Installs what is missing, builds the two programs (the build's progress goes to stderr), and
# starts zeview with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" zeview volume >&2
exec "$root/build/bin/zeview" "$@"
