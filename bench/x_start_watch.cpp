// SPDX-License-Identifier: GPL-3.0-or-later
// Times a program's start from the X server's own events, not by polling: it listens to
// the root window before starting the program, follows every top-level window created,
// and reports when the first one is mapped and when a mapped one first carries a caption
// holding the given text. Under a window manager a client's window is mapped inside the
// manager's frame, not on the root: each followed window is also listened to itself, and
// a map on the root (a frame) looks again at every followed window that is now shown. Then it waits
// SETTLE_MS, reads the program's peak resident memory (VmHWM) and ends it. Usage: x_start_watch
// CAPTION_PART SETTLE_MS PROGRAM [ARGS...] Prints: "mapped_ms=… caption_ms=… peak_kib=…" on one
// line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::string Caption(Display* d, Window w, Atom netName, Atom utf8) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(d, w, &plain) && plain) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

// A window may be gone by the time it is asked about; that is no error here.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

bool IsShown(Display* d, Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable;
}

long PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: x_start_watch CAPTION_PART SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string part = argv[1];
    const int settleMs = std::atoi(argv[2]);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_start_watch: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(d);
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetErrorHandler(IgnoreXError);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False); // listening before the program starts

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    std::set<Window> followed, mapped;
    double mappedMs = -1, captionMs = -1;
    const auto captioned = [&](Window w) {
        return mapped.count(w) && Caption(d, w, netName, utf8).find(part) != std::string::npos;
    };
    while (captionMs < 0) {
        if (MsSince(start) > 30000) break;
        if (!XPending(d)) {
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        Window w = 0;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            followed.insert(e.xcreatewindow.window);
            XSelectInput(d, e.xcreatewindow.window, PropertyChangeMask | StructureNotifyMask);
        } else if (e.type == MapNotify && (e.xmap.event == root || followed.count(e.xmap.event))) {
            w = e.xmap.window;
            mapped.insert(w);
            if (mappedMs < 0) mappedMs = MsSince(start);
            // A frame shown on the root: its client may have been mapped before it was
            // listened to.
            if (e.xmap.event == root)
                for (Window f : followed)
                    if (!mapped.count(f) && IsShown(d, f)) mapped.insert(f);
        } else if (e.type == PropertyNotify &&
                   (e.xproperty.atom == netName || e.xproperty.atom == XA_WM_NAME)) {
            w = e.xproperty.window;
        }
        if (e.type == MapNotify && e.xmap.event == root) {
            for (Window f : followed)
                if (captioned(f)) captionMs = MsSince(start);
        } else if (w && captioned(w)) {
            captionMs = MsSince(start);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = PeakKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    if (captionMs < 0) {
        std::fprintf(stderr, "x_start_watch: no mapped window with \"%s\"\n", part.c_str());
        return 1;
    }
    std::printf("mapped_ms=%.1f caption_ms=%.1f peak_kib=%ld\n", mappedMs, captionMs, peak);
    return 0;
}
