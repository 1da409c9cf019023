#!/bin/sh
# Runs one of Zig's tools (cc, c++, ar, ranlib) for the build:  zig-driver.sh ZIG TOOL ARGS...
# Zig keeps its caches beside itself, in the project's own toolchain folder, so that a build
# writes nowhere else. CMake's compiler probe links with -Wl,-v, which Zig's linker refuses;
# it is dropped.
set -eu
zig=$1
shift
cache="$(cd "$(dirname "$zig")/.." && pwd)/zig-cache"
ZIG_GLOBAL_CACHE_DIR=$cache
ZIG_LOCAL_CACHE_DIR=$cache
export ZIG_GLOBAL_CACHE_DIR ZIG_LOCAL_CACHE_DIR
for arg do
    shift
    [ "$arg" = -Wl,-v ] && continue
    set -- "$@" "$arg"
done
exec "$zig" "$@"
