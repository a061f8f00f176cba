#!/usr/bin/env bash
# Checks the user guide's links: every relative link reaches a file (and its anchor a heading), and
# every picture it shows lies in pictures/ beside it under a name the screenshot tour writes, so
# scripts/guide-pictures.sh can always make it again. A file in pictures/ that the guide does not
# show is reported too: nothing would ever refresh it.
# Usage: check_guide.sh GUIDE PICTURE_LISTS_DIR (the tour's pictures/*.txt, one name a line)
set -uo pipefail
guide="${1:?usage: check_guide.sh GUIDE PICTURE_LISTS_DIR}"
lists="${2:?usage: check_guide.sh GUIDE PICTURE_LISTS_DIR}"
links="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/guide-links.sh"

[ -f "$guide" ] || { echo "no guide at $guide" >&2; exit 1; }
folder="$(cd "$(dirname "$guide")" && pwd)"
pictures="$folder/pictures"
tour_names="$(cat "$lists"/*.txt 2>/dev/null)"
[ -n "$tour_names" ] || { echo "no picture names in $lists" >&2; exit 1; }

faults=0
fault() { echo "$guide: $*" >&2; faults=$((faults + 1)); }
has_line() { grep -qxF -- "$1" <<<"$2"; }

own_anchors="$("$links" anchors "$guide")"
shown=""
while IFS= read -r target; do
    [ -n "$target" ] || { fault "empty link"; continue; }
    # Addresses with a scheme (https:, mailto:) lead off this tree.
    [[ "$target" =~ ^[A-Za-z][A-Za-z0-9+.-]*: ]] && continue
    path="${target%%#*}"
    anchor=""
    [[ "$target" == *"#"* ]] && anchor="${target#*#}"
    if [ -z "$path" ]; then
        has_line "$anchor" "$own_anchors" || fault "no heading for #$anchor"
        continue
    fi
    file="$folder/$path"
    if [ ! -e "$file" ]; then
        fault "link to a missing file: $target"
        continue
    fi
    if [ -n "$anchor" ]; then
        if [[ "$path" == *.md ]]; then
            has_line "$anchor" "$("$links" anchors "$file")" || fault "no heading for $target"
        else
            fault "anchor into a file that is not Markdown: $target"
        fi
    fi
    if [ "$(cd "$(dirname "$file")" && pwd)" = "$pictures" ]; then
        name="$(basename "$path")"
        if [[ "$name" != *.png ]] || ! has_line "${name%.png}" "$tour_names"; then
            fault "picture $path is no picture of the screenshot tour"
        fi
        shown+="$name"$'\n'
    fi
done < <("$links" links "$guide")

if [ -d "$pictures" ]; then
    for file in "$pictures"/*; do
        [ -e "$file" ] || continue
        has_line "$(basename "$file")" "$shown" || fault "pictures/$(basename "$file") is not shown in the guide"
    done
fi

if [ "$faults" -gt 0 ]; then
    echo "$faults fault(s) in the guide's links" >&2
    exit 1
fi
echo "every link of $(basename "$guide") resolves; $(sort -u <<<"$shown" | grep -c .) pictures shown"
