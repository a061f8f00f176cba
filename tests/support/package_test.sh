#!/usr/bin/env bash
# Unpacks the Debian package named by KAMDEX_DEB into a temporary root and checks what it puts on a
# machine: the programs, their manual pages, the desktop entry, the icons, the document types and
# the AppStream metadata, each through the desktop's own tools, and the dependencies the package
# tools found. Exits 77 (skipped) when there is no package: scripts/package.sh builds one.
set -euo pipefail
deb="${KAMDEX_DEB:-}"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "skipped: no package to check (scripts/package.sh builds one; KAMDEX_DEB=PATH names it)"
    exit 77
fi

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
id=org.kamdex.Kamdex
share="$root/usr/share"
version="$(dpkg-deb -f "$deb" Version)"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Each desktop tool sees the unpacked root before the system, and no per-user files; the programs
# are on the path, as a desktop entry is offered only when its program is found.
in_root() {
    env XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$root/home/share" \
        XDG_CONFIG_HOME="$root/home/config" PATH="$root/usr/bin:$PATH" "$@"
}

# The programs run from where the package put them and say the package's version.
for tool in kamdex kamdex-cli kamdex-devsim; do
    [ -x "$root/usr/bin/$tool" ] || fail "no program usr/bin/$tool"
done
for tool in kamdex kamdex-cli; do
    said="$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$tool" --version 2>&1)" || fail "$tool --version failed"
    [ "$said" = "$tool $version" ] || fail "$tool --version said \"$said\", the package is $version"
done

# Dependencies: found by dpkg-shlibdeps, so the Qt 6 and fmt runtime libraries are named.
depends="$(dpkg-deb -f "$deb" Depends)"
for pattern in 'libqt6core6' 'libqt6widgets6' 'libqt6serialport6' 'libqt6printsupport6' 'libfmt[0-9]+' 'libc6'; do
    grep -Eq "(^|, )$pattern( |,|$)" <<<"$depends" || fail "Depends has no $pattern: $depends"
done

# Manual pages: valid roff, the package's version, and every verb of the tool in its own section.
# (Texts are read whole before they are searched: "grep -q" ending a pipe early would fail it.)
page_text() {
    zcat "$share/man/man1/$1.1.gz"
}
for page in kamdex kamdex-cli kamdex-devsim; do
    if [ ! -f "$share/man/man1/$page.1.gz" ]; then
        fail "no manual page $page(1)"
        continue
    fi
    text="$(page_text "$page")"
    grep -q "^\.TH .*\"$page $version\"" <<<"$text" || fail "$page(1) does not name version $version"
    warnings="$(groff -man -Tutf8 -ww -z <<<"$text" 2>&1)" || true
    [ -z "$warnings" ] || fail "$page(1) is not clean roff: $warnings"
done
if [ -f "$share/man/man1/kamdex-cli.1.gz" ]; then
    text="$(page_text kamdex-cli)"
    overview="$("$root/usr/bin/kamdex-cli" --help)"
    verbs="$(awk '/^Verbs:$/ { on = 1; next } on && /^$/ { exit } on { print $1 }' <<<"$overview")"
    [ "$(wc -w <<<"$verbs")" -ge 10 ] || fail "kamdex-cli --help lists only: $verbs"
    for verb in $verbs; do
        grep -qx "\.SS \"$verb\"" <<<"$text" || fail "kamdex-cli(1) has no section for $verb"
    done
fi
if [ -f "$share/man/man1/kamdex-devsim.1.gz" ]; then
    # Its --version option sets the simulated controllers' version: the page shows it as an option.
    grep -qF '\-\-version\fR ABC' <<<"$(page_text kamdex-devsim)" || fail "kamdex-devsim(1) lacks its --version option"
fi

# The desktop entry: valid, starts kamdex with the files, and offers it for both document types.
desktop="$share/applications/$id.desktop"
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
    grep -qx 'Exec=kamdex %F' "$desktop" || fail "$id.desktop does not start kamdex with the files"
    grep -qx "Icon=$id" "$desktop" || fail "$id.desktop names another icon"
else
    fail "no desktop entry $id.desktop"
fi

# The icon: the drawing, and pictures of the stated size for each size folder.
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    kind="$(file -b "$png")"
    [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "${size}x${size} icon is $kind"
done

# The document types, as the desktop finds them: a file's type by its name, and kamdex as the
# program registered for each type, so that a double-click opens it.
mime="$share/mime/packages/$id.xml"
if [ -f "$mime" ]; then
    update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database rejects $id.xml"
    update-desktop-database "$share/applications" || fail "update-desktop-database failed"
    files="$root/files"
    mkdir -p "$files"
    while read -r name expected; do
        printf '\x01\x02\x00\xff' >"$files/$name"
        type="$(in_root gio info -a standard::content-type "$files/$name" | sed -n 's/^ *standard::content-type: //p')"
        [ "$type" = "$expected" ] || fail "$name is taken for $type, not $expected"
    done <<'END'
Presse3.KDX application/x-kamdex-document
linie.kdx application/x-kamdex-document
Presse3.M01 application/x-kamdex-module
Presse3.m0a application/x-kamdex-module
Presse3.M1F application/x-kamdex-module
Presse3.M20 application/octet-stream
Presse3.M00 application/octet-stream
END
    for type in application/x-kamdex-document application/x-kamdex-module; do
        grep -q "^MimeType=.*$type;" "$desktop" || fail "$id.desktop does not list $type"
        handlers="$(in_root gio mime "$type")"
        grep -q "^Default application.*: $id.desktop$" <<<"$handlers" || fail "kamdex does not open $type: $handlers"
    done
else
    fail "no document types $id.xml"
fi

# The AppStream metadata: valid without the network, and about the installed desktop entry.
metainfo="$share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "$id.metainfo.xml does not name $id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$id.metainfo.xml does not describe $version"
else
    fail "no AppStream metadata $id.metainfo.xml"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) in $deb" >&2
    exit 1
fi
echo "checked $deb: $(dpkg-deb -f "$deb" Package) $version; Depends: $depends"
