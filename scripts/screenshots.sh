#!/usr/bin/env bash
# Runs the real application under a virtual X server through a tour of its windows, with documents
# the program's own code makes, and writes one PNG per window state into DIR.
#   scripts/screenshots.sh DIR [KAMDEX]     (KAMDEX: the program to run; default: a release build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: scripts/screenshots.sh DIR [KAMDEX]}"
program="${2:-}"
if [ -z "$program" ]; then
    "$root/scripts/install-deps.sh"
    program="$("$root/scripts/build.sh" release --target kamdex)/kamdex"
fi
mkdir -p "$out"
# The tour starts from an empty settings store of its own, never the user's.
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/runtime" && chmod 700 "$config/runtime"
XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$config/runtime" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$program" --screenshot-tour "$out"
