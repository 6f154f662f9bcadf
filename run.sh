#!/usr/bin/env bash
# Installs what is missing, builds, and starts zeview with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
exec "$root/build/bin/zeview" "$@"
