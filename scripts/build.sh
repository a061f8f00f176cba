#!/usr/bin/env bash
# Configures and builds one flavour of Kamdex: "release" (the program) or "asan" (the test build
# with AddressSanitizer and UndefinedBehaviorSanitizer). Prints the build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-release}"
shift || true
build="$root/build/$flavour"

case "$flavour" in
    release) options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF) ;;
    asan)    options=(-DCMAKE_BUILD_TYPE=Debug -DKAMDEX_SANITIZE=ON -DCMAKE_CXX_FLAGS=-O1) ;;
    *) echo "build.sh: unknown flavour $flavour (release, asan)" >&2; exit 2 ;;
esac

options+=(-DKAMDEX_WERROR=ON)
# A compiler cache makes rebuilds of other checkouts of the tree cheap; it changes no output.
if command -v ccache >/dev/null 2>&1; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
fi
cmake --build "$build" "$@" >&2
echo "$build"
