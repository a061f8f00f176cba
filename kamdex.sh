#!/usr/bin/env bash
# Installs what Kamdex needs, builds it and runs it:
#   ./kamdex.sh                 the desktop application
#   ./kamdex.sh FILE...         the desktop application with these documents open
#   ./kamdex.sh VERB ...        the command-line tool (a first argument of lower-case letters that
#   ./kamdex.sh --cli VERB ...  names no file is a verb: ./kamdex.sh info FILE)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"

cli=false
if [ "${1:-}" = "--cli" ]; then
    cli=true
    shift
elif [ $# -gt 0 ] && [[ "$1" =~ ^[a-z]+$ || "$1" = --help || "$1" = --version ]] && [ ! -e "$1" ]; then
    cli=true
fi

if $cli; then
    build="$("$root/scripts/build.sh" release --target kamdex-cli)"
    exec "$build/kamdex-cli" "$@"
fi
build="$("$root/scripts/build.sh" release --target kamdex)"
exec "$build/kamdex" "$@"
