#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed tools are there and run.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for tool in kamdex-cli kamdex-devsim ${KAMDEX_INSTALL_APP:+kamdex}; do
    [ -x "$prefix/bin/$tool" ] || { echo "not installed: bin/$tool" >&2; exit 1; }
done
version="$("$prefix/bin/kamdex-cli" --version)"
[ -n "$version" ] || { echo "kamdex-cli --version printed nothing" >&2; exit 1; }
echo "installed: $version"
