#!/usr/bin/env bash
# Lists what a Markdown page links and which anchors its headings make, one a line:
#   scripts/guide-links.sh links GUIDE      the target of every inline link and image, as written
#   scripts/guide-links.sh anchors GUIDE    the anchor of every heading, as GitHub makes it
# Fenced code blocks and `code spans` are text, not Markdown: a shell comment in an example is no
# heading and a "](x)" inside code is no link. Anchors keep ASCII letters, digits, blanks (as "-"),
# "-" and "_"; a heading with other letters gets an anchor GitHub spells differently, so headings
# that are linked stay ASCII.
set -euo pipefail
mode="${1:?usage: guide-links.sh links|anchors GUIDE}"
guide="${2:?usage: guide-links.sh links|anchors GUIDE}"
case "$mode" in
    links|anchors) ;;
    *) echo "guide-links.sh: unknown mode $mode (links, anchors)" >&2; exit 2 ;;
esac

LC_ALL=C awk -v mode="$mode" '
/^[ \t]*(```|~~~)/ { fenced = !fenced; next }
fenced { next }
{
    line = $0
    gsub(/`[^`]*`/, "", line)
}
mode == "links" {
    while (match(line, /\]\([^)]*\)/)) {
        target = substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
        sub(/^[ \t]*</, "", target)
        sub(/[ \t]+"[^"]*"[ \t]*$/, "", target)
        sub(/>[ \t]*$/, "", target)
        print target
    }
}
mode == "anchors" && /^#+[ \t]/ {
    # The heading text as GitHub reads it: code spans keep their text, links their words.
    text = $0
    sub(/^#+[ \t]+/, "", text)
    sub(/[ \t]+#+[ \t]*$/, "", text)
    gsub(/`/, "", text)
    while (match(text, /\[[^]]*\]\([^)]*\)/)) {
        inner = substr(text, RSTART + 1, RLENGTH)
        sub(/\]\(.*$/, "", inner)
        text = substr(text, 1, RSTART - 1) inner substr(text, RSTART + RLENGTH)
    }
    slug = tolower(text)
    gsub(/[^a-z0-9 _-]/, "", slug)
    gsub(/ /, "-", slug)
    # A repeated heading gets "-1", "-2", ... as GitHub numbers them.
    if (slug in seen) {
        seen[slug]++
        print slug "-" seen[slug]
    } else {
        seen[slug] = 0
        print slug
    }
}
' "$guide"
