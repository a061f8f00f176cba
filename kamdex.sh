#!/usr/bin/env bash
# Installs what Kamdex needs, builds it and runs it with the arguments given
# (for now the command-line tool: ./kamdex.sh info FILE).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
build="$("$root/scripts/build.sh" release --target kamdex-cli)"
exec "$build/kamdex-cli" "$@"
