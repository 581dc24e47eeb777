#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tree: `cmake --install --strip` into a temporary prefix puts the programs
# (stripped, and in a Release or RelWithDebInfo build hardened as Debian builds are), the
# help file, the licence, the desktop entries, their AppStream metadata, their icons and the
# man pages where a Debian desktop and its software centre look for them; the installed programs answer --version and --help without a
# display; every desktop entry passes desktop-file-validate and every man page
# `man --warnings`.
# Usage: install_tree.sh CMAKE BUILD_DIR SOURCE_DIR VERSION DOCDIR BUILD_TYPE
set -euo pipefail
cmake=$1 build=$2 source=$3 version=$4 docdir=$5 build_type=${6:-}
work=$(mktemp -d /tmp/qbXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
problems=0
copyright="Copyright (C) 2026-2027 The Quillbox suite authors"

fail() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}

"$cmake" --install "$build" --prefix "$prefix" --strip > "$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

# The programs. Debian's AFS client owns /usr/bin/fs, so FS is installed as foliscan.
# The editor's helper is no command for users: it lives in libexec/quillbox/.
installed_programs=(bin/quillbox bin/gaugit bin/sheafer bin/foliscan bin/tl
    libexec/quillbox/quillbox-console)
for program in "${installed_programs[@]}"; do
    [ -x "$prefix/$program" ] || fail "$program is not installed"
done
[ ! -e "$prefix/bin/quillbox-console" ] || fail "quillbox-console is installed in bin/"
[ ! -e "$prefix/bin/fs" ] || fail "FS is installed as bin/fs, not bin/foliscan"

# Stripped as a package ships them, and hardened as Debian's dpkg-buildflags build: bound
# at start with a read-only relocation table, position-independent, and the printf family
# (which FORTIFY always replaces) called through its checking _chk variants.
programs=()
for program in "$prefix"/bin/* "$prefix"/libexec/quillbox/*; do
    file -b "$program" | grep -q '^ELF' && programs+=("$program")
done
checked_calls=0
for program in "${programs[@]}"; do
    name=${program#"$prefix"/}
    described=$(file -b "$program")
    [[ "$described" == *", stripped"* ]] || fail "$name is not stripped: $described"
    case "$build_type" in Release | RelWithDebInfo) ;; *) continue ;; esac
    readelf -d "$program" | grep -q 'BIND_NOW' || fail "$name is not linked with -z now"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$name has no read-only relocations"
    readelf -hW "$program" | grep -q 'Type:.*DYN' || fail "$name is not position-independent"
    imports=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    plain=$(grep -xE 'v?(s|f|d)?n?printf' <<< "$imports" | tr '\n' ' ' || true)
    [ -z "$plain" ] || fail "$name calls $plain without FORTIFY's checks"
    checked_calls=$((checked_calls + $(grep -c '^__.*_chk$' <<< "$imports" || true)))
done
case "$build_type" in
Release | RelWithDebInfo) [ "$checked_calls" -gt 0 ] || fail "no program calls a _chk function" ;;
esac

# Without a display or a platform plugin: a program that started Qt would abort here.
without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for path in "${installed_programs[@]}"; do
    program=$(basename "$path")
    out=$("${without_display[@]}" "$prefix/$path" --version 2> "$work/err") ||
        fail "$program --version: exit $?, $(cat "$work/err")"
    [ "$(head -n 1 <<< "$out")" = "$program $version" ] || fail "$program --version printed '$out'"
    [ "$(sed -n 2p <<< "$out")" = "$copyright" ] || fail "$program --version: no copyright line"
    grep -q "^License GPLv3+: GNU GPL version 3 or later" <<< "$out" ||
        fail "$program --version does not name the licence"
    out=$("${without_display[@]}" "$prefix/$path" --help 2> "$work/err") ||
        fail "$program --help: exit $?, $(cat "$work/err")"
    [[ "$out" == "Usage: $program "* ]] || fail "$program --help printed '$out'"
    status=0
    "${without_display[@]}" "$prefix/$path" --no-such-option > "$work/out" 2> "$work/err" ||
        status=$?
    [ "$status" = 1 ] || fail "$program --no-such-option: exit $status, not 1"
    grep -qx -- "$program: unknown option --no-such-option" "$work/err" ||
        fail "$program --no-such-option said '$(cat "$work/err")'"
    [ ! -s "$work/out" ] || fail "$program --no-such-option wrote to standard output"
done

# The licence with the documentation.
cmp -s "$source/LICENSE" "$prefix/$docdir/LICENSE" || fail "$docdir/LICENSE is not the licence"

# The help file, once it is in the tree.
help_source=$source/editor/shell/help/QUILLBOX.HLP
if [ -f "$help_source" ]; then
    cmp -s "$help_source" "$prefix/share/quillbox/QUILLBOX.HLP" ||
        fail "share/quillbox/QUILLBOX.HLP is not the help file"
fi

# Desktop entries: valid, starting an installed program, with an installed icon.
apps=$prefix/share/applications
for entry in quillbox gaugit; do
    [ -f "$apps/$entry.desktop" ] || fail "share/applications/$entry.desktop is not installed"
done
for entry in "$apps"/*.desktop; do
    [ -f "$entry" ] || continue
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry failed"
    [ -z "$report" ] || fail "desktop-file-validate $entry: $report"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$prefix/bin/${exec_line%% *}" ] || fail "$entry starts '${exec_line%% *}', not installed"
done
mime_types=$(sed -n 's/^MimeType=//p' "$apps/quillbox.desktop" 2> /dev/null || true)
for type in text/plain text/html application/rtf; do
    [[ ";$mime_types" == *";$type;"* ]] || fail "quillbox.desktop does not open $type"
done
grep -qx 'Exec=quillbox %F' "$apps/quillbox.desktop" 2> /dev/null ||
    fail "quillbox.desktop does not pass the chosen files (%F)"

# AppStream metadata for each window program, valid, under its component id, naming an
# installed desktop entry.
metainfo=$prefix/share/metainfo
for entry in quillbox gaugit; do
    grep -qs "<launchable type=\"desktop-id\">$entry.desktop</launchable>" "$metainfo"/*.metainfo.xml ||
        fail "no metainfo launches $entry.desktop"
done
for component in "$metainfo"/*.metainfo.xml; do
    [ -f "$component" ] || continue
    report=$(appstreamcli validate --no-net "$component" 2>&1) || fail "appstreamcli validate $component: $report"
    id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$component")
    [ "$(basename "$component")" = "$id.metainfo.xml" ] || fail "$component holds the id $id"
    launched=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$component")
    [ -f "$apps/$launched" ] || fail "$component launches $launched, not installed"
done

# Icons in the hicolor theme, for every icon in the tree, under the entry's name.
hicolor=$prefix/share/icons/hicolor
for pair in quillbox:editor/shell/qt/icons gaugit:resource_monitor/qt/icons; do
    name=${pair%%:*} icons=$source/${pair#*:}
    if [ -f "$icons/$name.svg" ]; then
        cmp -s "$icons/$name.svg" "$hicolor/scalable/apps/$name.svg" ||
            fail "scalable/apps/$name.svg is not installed"
    fi
    for size in 16 32 48 64 128 256; do
        [ -f "$icons/$name-$size.png" ] || continue
        cmp -s "$icons/$name-$size.png" "$hicolor/${size}x$size/apps/$name.png" ||
            fail "${size}x$size/apps/$name.png is not installed"
    done
done

# A man page for every installed program, and no warning from any page.
man1=$prefix/share/man/man1
for program in "$prefix"/bin/* "$prefix"/libexec/quillbox/*; do
    [ -f "$man1/$(basename "$program").1" ] || fail "no man page for ${program#"$prefix"/}"
done
for page in "$man1"/*; do
    [ -f "$page" ] || continue
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null) || fail "man -l $page failed"
    [ -z "$warnings" ] || fail "man --warnings -l $page: $warnings"
done

[ "$problems" = 0 ] || exit 1
echo "installed tree: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
