# Sourced by the build scripts with the build folder: the settings ccache needs to share its
# cache between clones and precompiled headers, and a cache it can write. Its own folder
# (CCACHE_DIR, else the one it is configured with, under HOME) when that can be written;
# else one in the build folder, as for a user whose HOME is not theirs to write.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# The libraries and the test programs share precompiled headers; ccache caches their sources
# only with this.
export CCACHE_SLOPPINESS=pch_defines,time_macros
if command -v ccache >/dev/null; then
  cache=$(ccache -k cache_dir 2>/dev/null || true)
  if [ -z "$cache" ] || ! mkdir -p "$cache/tmp" 2>/dev/null || [ ! -w "$cache/tmp" ]; then
    export CCACHE_DIR="$root/$1/ccache"
    echo "build: ccache cannot write ${cache:-its folder}: it caches in $1/ccache"
  fi
fi
