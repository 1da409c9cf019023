#!/bin/sh
# Runs one of Zig's tools (cc, c++, ar, ranlib) for the build:
#   zig-driver.sh CACHE ZIG TOOL ARGS...
# Zig keeps its caches in CACHE, the project's own folder, so that a build writes nowhere
# else, whichever Zig it uses. CMake's compiler probe links with -Wl,-v, which Zig's linker
# refuses; it is dropped.
set -eu
cache=$1
zig=$2
shift 2
ZIG_GLOBAL_CACHE_DIR=$cache
ZIG_LOCAL_CACHE_DIR=$cache
export ZIG_GLOBAL_CACHE_DIR ZIG_LOCAL_CACHE_DIR
for arg do
    shift
    [ "$arg" = -Wl,-v ] && continue
    set -- "$@" "$arg"
done
exec "$zig" "$@"
