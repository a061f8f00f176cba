#!/usr/bin/env bash
# Renews the pictures of the user guide: runs the screenshot tour into a temporary folder and
# copies every picture docs/user-guide.md shows into docs/pictures/.
#   scripts/guide-pictures.sh [KAMDEX]     (KAMDEX: the program to run; default: a release build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
guide="$root/docs/user-guide.md"
program="${1:-}"    # screenshots.sh builds the release program when none is given

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# The tour names each picture it writes; that list is shown only when the tour fails.
if ! "$root/scripts/screenshots.sh" "$shots/tour" ${program:+"$program"} 2>"$shots/tour.log"; then
    cat "$shots/tour.log" >&2
    echo "guide-pictures: the screenshot tour failed" >&2
    exit 1
fi

mkdir -p "$root/docs/pictures"
copied=0
missing=0
while IFS= read -r target; do
    [[ "$target" == pictures/* ]] || continue
    name="${target#pictures/}"
    if [ -f "$shots/tour/$name" ]; then
        cp "$shots/tour/$name" "$root/docs/pictures/$name"
        copied=$((copied + 1))
    else
        echo "guide-pictures: the tour wrote no $name" >&2
        missing=$((missing + 1))
    fi
done < <("$root/scripts/guide-links.sh" links "$guide" | sort -u)
echo "guide-pictures: $copied pictures copied into docs/pictures"
[ "$missing" -eq 0 ]
