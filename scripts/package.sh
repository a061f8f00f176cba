#!/usr/bin/env bash
# Builds the Debian package of Kamdex from an optimised build of its own (build/package, warnings
# as errors, no tests) and prints the path of the .deb it wrote. Arguments go to "cmake --build"
# (e.g. -j 2). KAMDEX_PICTURES_URL, when set, is where the AppStream screenshots point.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/package"

options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKAMDEX_WERROR=ON
         "-DKAMDEX_PICTURES_URL=${KAMDEX_PICTURES_URL:-}")
# The release build's objects come from the compiler cache: only linking is left to do.
if command -v ccache >/dev/null 2>&1; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" "$@" >&2
rm -rf "$build/dist"
(cd "$build" && cpack -G DEB -B "$build/dist" >&2)
deb=("$build/dist"/kamdex_*.deb)
[ -f "${deb[0]}" ] || { echo "package.sh: cpack wrote no package" >&2; exit 1; }
echo "${deb[0]}"
