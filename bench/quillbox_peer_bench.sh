#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quillbox beside a peer editor (FeatherPad), whole programs under Xvfb, on the same 30 KB
# CR LF file (room for the 2,000 typed keys under the 32,758-byte limit). Each measure runs
# the two in alternating pairs (the order swaps every pair), each run a fresh start, and
# prints both medians and their ratio (Quillbox / peer):
#  - cpu: editor CPU (utime + stime from /proc/PID/stat) for 2,000 keys of word text typed
#    one every 2 ms at the end of the file and the save key, until the file holds every
#    word; word wrap on (Quillbox at column 72) and off.
#  - burst: 2,000 keys sent at once (XTEST, one flush), then the save key; the time from
#    the first key until the saved file holds every word; word wrap on and off.
#  - start: start until the window is mapped, and until a mapped window's caption names
#    the file, from the X server's events (x_start_watch); peak memory (VmHWM) 1 s later.
# The peer is installed with apt-get when missing and root or sudo is at hand; without it
# only Quillbox's figures are printed.
# Usage: quillbox_peer_bench.sh QUILLBOX [PAIRS] [MEASURES]
#   MEASURES: any of cpu burst start (default all); X_START_WATCH overrides the watcher
#   (default: build/bench/x_start_watch beside build/bin/quillbox).
set -euo pipefail
quillbox=$(realpath "$1")
pairs=${2:-5}
measures=${3:-"cpu burst start"}
watch=${X_START_WATCH:-$(dirname "$quillbox")/../bench/x_start_watch}
[ -x "$watch" ] || { echo "no x_start_watch at $watch" >&2; exit 1; }
work=$(mktemp -d /tmp/qpb.XXXX)
. "$(dirname "$0")/../tests/e2e/x_session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT

if ! command -v featherpad > /dev/null; then
    if [ "$(id -u)" = 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y featherpad > /dev/null 2>&1 || true
    elif sudo -n true 2> /dev/null; then
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y featherpad > /dev/null 2>&1 || true
    fi
fi
peer=$(command -v featherpad || true)
[ -n "$peer" ] || echo "featherpad is not installed (and could not be): Quillbox figures only"

mkdir -p "$work/bin" "$work/home"
cp "$quillbox" "$work/bin/quillbox"
line='The quick brown fox jumps over the lazy dog; pack my box with five jugs.'
: > "$work/base.txt"
while [ "$(stat -c %s "$work/base.txt")" -lt 30400 ]; do
    printf '%s\r\n' "$line" >> "$work/base.txt"
done
echo "file: $(stat -c %s "$work/base.txt") bytes of CR LF lines; $pairs pairs"

start_xvfb
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
unset DBUS_SESSION_BUS_ADDRESS

BENCH_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$work" "$pairs" "$measures" "$watch" "$peer" <<'PY'
import ctypes, os, statistics, subprocess, sys, time
work, pairs, measures, watch, peer = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4], sys.argv[5]
doc = os.path.join(work, "Typed32K.txt")
base = open(os.path.join(work, "base.txt"), "rb").read()
tick = os.sysconf("SC_CLK_TCK")

sys.path.insert(0, os.environ["BENCH_DIR"])
from typed_words import typed_words
keys, words = typed_words()
expected = base.split() + words

def set_wrap(editor, wrap):
    if editor == "quillbox":
        with open(os.path.join(work, "bin", "QUILLBOX.SET"), "wb") as f:
            f.write(b"[Quillbox]\r\nWrdWrapOn=%d\r\nLineEndColumn=72\r\n" % wrap)
    else:
        d = os.path.join(work, "config", "featherpad")
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "fp.conf"), "w") as f:
            f.write("[text]\nnoWrap=%s\n" % ("false" if wrap else "true"))

def command(editor):
    return [os.path.join(work, "bin", "quillbox") if editor == "quillbox" else peer, doc]

save_key = {"quillbox": "F2", "peer": "ctrl+s"}

def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime

def start(editor):
    with open(doc, "wb") as f:
        f.write(base)
    p = subprocess.Popen(command(editor), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    win = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                          "--pid", str(p.pid)], capture_output=True, text=True).stdout.split()
    if not win:
        p.kill()
        sys.exit("FAIL: no window of %s" % editor)
    time.sleep(0.5)  # let the start-up work settle
    subprocess.run(["xdotool", "windowfocus", "--sync", win[0]], check=True)
    subprocess.run(["xdotool", "key", "ctrl+End"], check=True)
    time.sleep(0.3)
    return p

def wait_saved(editor, deadline):
    while True:
        try:
            with open(doc, "rb") as f:
                text = f.read()
            if text.split() == expected:
                return text
        except OSError:
            pass
        if time.monotonic() > deadline:
            sys.exit("FAIL: %s: the saved file never held the typed words" % editor)
        time.sleep(0.001)

def stop(p):
    p.terminate()
    try:
        p.wait(5)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()

def check_wrap(editor, wrap, text):
    if editor == "quillbox" and wrap:
        longest = max(len(l) for l in text.replace(b"\r", b"").split(b"\n"))
        if longest > 72:
            sys.exit("FAIL: quillbox: a line is %d characters long" % longest)

def run_cpu(editor, wrap):
    set_wrap(editor, wrap)
    p = start(editor)
    before = cpu_ticks(p.pid)
    subprocess.run(["xdotool", "key", "--delay", "2", *keys, save_key[editor]], check=True)
    text = wait_saved(editor, time.monotonic() + 60)
    used = (cpu_ticks(p.pid) - before) * 1000.0 / tick
    check_wrap(editor, wrap, text)
    stop(p)
    return used

# Keys sent at once: each a press and a release through the XTEST extension, all of them
# in one flush. (xdotool waits on the server after every key, which costs it about half a
# second for 2,000 keys even when no program takes them.)
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)

def keycode(name):
    name = {"ctrl": "Control_L"}.get(name, name)
    return x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))

def send_at_once(names):
    events = []
    for name in names:  # "a", "space", "F2", "ctrl+s"
        codes = [keycode(part) for part in name.split("+")]
        events += [(c, True) for c in codes] + [(c, False) for c in reversed(codes)]
    for code, down in events:
        xtst.XTestFakeKeyEvent(display, code, down, 0)
    x11.XSync(display, 0)

def run_burst(editor, wrap):
    set_wrap(editor, wrap)
    p = start(editor)
    first = time.monotonic()
    send_at_once(keys + [save_key[editor]])
    text = wait_saved(editor, time.monotonic() + 60)
    lag = (time.monotonic() - first) * 1000.0
    check_wrap(editor, wrap, text)
    stop(p)
    return lag

editors = ["quillbox"] + (["peer"] if peer else [])

def paired(name, unit, run):
    results = {e: [] for e in editors}
    for i in range(pairs):
        order = editors if i % 2 == 0 else editors[::-1]
        for e in order:
            results[e].append(run(e))
    q = statistics.median(results["quillbox"])
    line = "%-44s quillbox %8.1f %s" % (name, q, unit)
    if peer:
        f = statistics.median(results["peer"])
        line += "   featherpad %8.1f %s   ratio %.2f" % (f, unit, q / f)
    print(line, flush=True)
    print("    runs: " + "; ".join("%s %s" % (e, " ".join("%.1f" % x for x in results[e]))
                                  for e in editors), flush=True)

if "burst" in measures:
    # The floor of the burst figures: the time to send the keys to a server where no
    # program takes them.
    sent = time.monotonic()
    send_at_once(keys)
    print("the 2,000 keys are sent in %.1f ms when no program takes them"
          % ((time.monotonic() - sent) * 1000.0), flush=True)

if "cpu" in measures:
    for wrap in (True, False):
        paired("cpu, 2,000 keys at 2 ms, wrap %s" % ("on" if wrap else "off"), "ms",
               lambda e, wrap=wrap: run_cpu(e, wrap))
if "burst" in measures:
    for wrap in (True, False):
        paired("burst lag, 2,000 keys at once, wrap %s" % ("on" if wrap else "off"), "ms",
               lambda e, wrap=wrap: run_burst(e, wrap))
if "start" in measures:
    # One start gives all three figures.
    starts = {e: [] for e in editors}
    for i in range(pairs):
        for e in (editors if i % 2 == 0 else editors[::-1]):
            set_wrap(e, False)
            with open(doc, "wb") as f:
                f.write(base)
            out = subprocess.run([watch, "Typed32K", "1000", *command(e)], capture_output=True,
                                 text=True, check=True).stdout.split()
            starts[e].append(dict((k, float(v)) for k, v in (x.split("=") for x in out)))
    for key, name, unit, scale in (("mapped_ms", "start until mapped", "ms", 1),
                                   ("caption_ms", "start until the caption names the file", "ms", 1),
                                   ("peak_kib", "peak memory", "MiB", 1 / 1024)):
        q = statistics.median(r[key] for r in starts["quillbox"]) * scale
        line = "%-44s quillbox %8.1f %s" % (name, q, unit)
        if peer:
            f = statistics.median(r[key] for r in starts["peer"]) * scale
            line += "   featherpad %8.1f %s   ratio %.2f" % (f, unit, q / f)
        print(line, flush=True)
PY
