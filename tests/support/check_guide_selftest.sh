#!/usr/bin/env bash
# Shows that the guide check finds each fault it is there for: small guides, one fault each, and
# the message each must give; a sound guide passes.
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/check_guide.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/lists" "$work/docs/pictures"
printf 'main-empty\nabout\n' >"$work/lists/a.txt"
printf 'print-options\n' >"$work/lists/b.txt"
printf '# Other\n\n## Far section\n' >"$work/other.md"
touch "$work/docs/pictures/main-empty.png" "$work/docs/pictures/print-options.png"

# A sound guide: pictures from two lists, anchors (a repeated heading numbered), a file and its
# heading, an address; code is no Markdown, so neither its "links" nor its "headings" count.
sound='# Guide

- [Start](#first-start)
- [Again](#first-start-1)
- [Far](../other.md#far-section)
- [Site](https://example.org/x)

## First start

![The window](pictures/main-empty.png "main window")

## First start

Options: ![Options](pictures/print-options.png)

```sh
# not-a-heading
echo "[x](missing.png)"
```
Inline `[y](gone.md)` is code.'

failures=0
# case name | text to add to the sound guide (or "" for none) | expected message ("" = passes)
run_case() {
    local name="$1" extra="$2" expect="$3"
    printf '%s\n%s\n' "$sound" "$extra" >"$work/docs/guide.md"
    local out rc
    out="$("$check" "$work/docs/guide.md" "$work/lists" 2>&1)"
    rc=$?
    if [ -z "$expect" ]; then
        [ $rc -eq 0 ] && return
        echo "FAIL $name: expected a pass, got ($rc): $out" >&2
    elif [ $rc -ne 0 ] && grep -qF -- "$expect" <<<"$out"; then
        return
    else
        echo "FAIL $name: expected \"$expect\", got ($rc): $out" >&2
    fi
    failures=$((failures + 1))
}

run_case "sound guide" "" ""
run_case "missing picture file" '![x](pictures/about.png)' "link to a missing file: pictures/about.png"
run_case "picture not of the tour" '![x](pictures/holiday.png)' "link to a missing file"
touch "$work/docs/pictures/holiday.png"
run_case "file in pictures/ not from the tour" '![x](pictures/holiday.png)' "picture pictures/holiday.png is no picture of the screenshot tour"
run_case "file in pictures/ not shown" '' "pictures/holiday.png is not shown in the guide"
rm "$work/docs/pictures/holiday.png"
run_case "unknown anchor" '[x](#no-such-part)' "no heading for #no-such-part"
run_case "third repeat of a heading" '[x](#first-start-2)' "no heading for #first-start-2"
run_case "anchor from a code block" '[x](#not-a-heading)' "no heading for #not-a-heading"
run_case "anchor in another page" '[x](../other.md#near-section)' "no heading for ../other.md#near-section"
run_case "missing page" '[x](../nowhere.md)' "link to a missing file: ../nowhere.md"
run_case "empty link" '[x]()' "empty link"

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "the guide check finds every fault of its cases"
