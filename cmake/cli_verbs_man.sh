#!/bin/sh
# Writes the help2man include file of kamdex-cli: the fixed sections of BASE, then a section per
# verb with the verb's own --help, as the tool prints it today.
# Usage: cli_verbs_man.sh KAMDEX_CLI BASE OUT
set -eu
cli="$1"
base="$2"
out="$3"
tmp="$out.tmp"

# Text shown as it is: backslashes and a dot or quote at a line's start would be roff requests.
roff_literal() {
    sed -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/'
}

cat "$base" > "$tmp"
printf '\n[VERBS]\n' >> "$tmp"
verbs="$("$cli" --help | awk '/^Verbs:$/ { on = 1; next } on && /^$/ { exit } on { print $1 }')"
[ -n "$verbs" ] || { echo "cli_verbs_man.sh: $cli --help lists no verbs" >&2; exit 1; }
for verb in $verbs; do
    printf '.SS "%s"\n.nf\n' "$verb" >> "$tmp"
    # The options every verb shares are in the OPTIONS section once.
    "$cli" "$verb" --help | sed '/^Options of every verb:$/,$d' | roff_literal >> "$tmp"
    printf '.fi\n' >> "$tmp"
done
mv "$tmp" "$out"
