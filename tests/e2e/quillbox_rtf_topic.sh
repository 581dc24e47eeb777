#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: a help-topic source typed into the real quillbox under Xvfb with the &RTF
# menu (topic block, font table, colour table, footnote, \par) is saved with F2 and read by
# a real RTF reader: unrtf shows the topic's text.
# Usage: quillbox_rtf_topic.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
doc="$work/topic.rtf"
: > "$doc"

rtf() { pick_item r "$1"; }

start_xvfb
start_quillbox "$doc"

rtf 3                                 # Topic Block
rtf 4                                 # Font Table
type_text '{\f0\fswiss Arial;}'
next_line
rtf 6                                 # Color Table
type_text '\red0\green0\blue128;'
next_line
type_text '#'
rtf 9                                 # footnote
type_text 'topic_hello'
xdotool key End Return
type_text '\f0 Hello from the help topic'
rtf 11                                # \par
type_text 'A second paragraph'
rtf 11
xdotool key F2

for _ in $(seq 100); do
    grep -q 'second paragraph' "$doc" 2>/dev/null && break
    sleep 0.1
done
tr -d '\r' < "$doc"
echo
for part in '{\rtf1\ansi' '{\fonttbl' '{\colortbl;' '#{\footnote topic_hello}' '\par '; do
    grep -qF "$part" "$doc" || fail "the source lacks $part"
done

text=$(unrtf --text "$doc" 2> "$work/unrtf.err") || fail "unrtf failed: $(cat "$work/unrtf.err")"
echo "$text"
grep -q 'Hello from the help topic' <<< "$text" || fail "unrtf does not show the topic text"
grep -q 'A second paragraph' <<< "$text" || fail "unrtf does not show the second paragraph"
echo "ok: unrtf read the topic"
