#!/usr/bin/python3
"""Random input over the real program: a seeded stream of clicks, keys, typing, drags,
previews, copies, choices, the search window and the gallery, the colour picker (beside
message boxes too), the about window, the tray icon, the launcher and minimising. Then it checks that the program still answers, that every preview
wrote the page of the item chosen last, and that no message box is out of reach.

    random_run.py PROGRAM EXPORT_TOOL [--events N] [--seed S] [--rss-every SECONDS] [--keep FOLDER]

A failure keeps the program's log, a picture of the screen and a list of its windows in a
folder of its own (under --keep FOLDER, or the temporary folder), and prints where.

With --rss-every the program's resident memory is printed every so many seconds, with the
number of events so far, and summed up at the end: whether it levels off or keeps growing.

Run it through run_under_x.sh --tray from the folder that holds by. The program works on a
copy of the data folder in a temporary folder; the desktop's opener is replaced by one that
notes what it was asked to open, so no browser starts. Input goes through the X server's
XTEST extension, as a person's would. A failure prints the seed: --seed replays it.

Choices in the selectors are the driver's own (a selector's list opened by a click, an item
taken by the keyboard), so it knows the item chosen last; a choice in the search window or the
gallery is whatever was current there, and the next page written tells which it was. The other events are kept from choosing
by chance: keys go to the code view, typing to a selector's text, and clicks and drags miss
the selectors, and the exit label, which would end the run.
"""

import argparse
import datetime
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

TITLE = "Vantrel网页精品特效"
MAIN_SIZE = (400, 231)
SCREEN = (1280, 800)
NOTHING_SELECTED = (330, 108, 171, 60)  # the notice that says nothing is chosen
# Places inside the main window, from its top-left corner.
COMBO_X, COMBO_W = 16, 137
COMBO_Y = [23] + [48 + 24 * i for i in range(6)]
COPY = (35, 208)
PREVIEW = (100, 208)
MORE = (215, 210)
PICKER_LABEL = (375, 17)
CODE_VIEW = (171, 24, 205, 175)  # the text area without its scroll bar
EXIT_LABEL = (358, 204, 36, 24)  # never clicked by chance: it ends the program
CONTROLS = [(171, 24, 217, 175), (10, 196, 120, 26), (192, 200, 72, 22), (365, 11, 26, 14)]
EMPTY_SPOT = (1250, 780)  # no window is ever there
BACKGROUND = [(5, 5), (160, 100), (300, 10), (395, 120), (150, 226), (8, 120)]
ABOUT_SPOTS = [(280, 35), (280, 75), (280, 114), (280, 270), (50, 60), (180, 200), (300, 360)]
KEYS = ["Up", "Down", "Left", "Right", "Home", "End", "Prior", "Next", "Return", "Escape", "space", "BackSpace",
        "Delete", "Tab", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+z", "ctrl+x", "shift+Right", "F1", "a", "7", "Menu"]
TYPED = "abcxyz 0123<>/=\"';-"
SEARCH_TITLE, GALLERY_TITLE, PICKER_TITLE = "搜索特效", "特效画廊", "取色"
QUERIES = ["cd", "caidan", "sb", "shubiao", "menu", "snow", "xue", "rl", "time", "youxi", "q", "zz", "wenzi",
           "setInterval", "img", "x y"]
TOOL_KEYS = ["Up", "Down", "Prior", "Next", "Home", "End", "Left", "Right", "Tab", "BackSpace", "a", "s", "ctrl+a"]
UNKNOWN = ("?", -1)  # chosen in the search window or the gallery: the next page written tells which
WAIT = 15.0  # generous: the machine may be busy
EVENT_LIMIT = 240  # one event, however busy the machine: beyond this the run says which event hung


class Failure(Exception):
    pass


class Screen:
    """The X server: what is on it, and input as a person gives it."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.atoms = {}

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.d.intern_atom(name)
        return self.atoms[name]

    def prop(self, window, name):
        try:
            p = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except Exception:
            return None
        return p.value if p else None

    def window(self, wid):
        return self.d.create_resource_object("window", wid)

    def clients(self, stacking=False):
        """Managed windows, bottom to top when stacking."""
        ids = self.prop(self.root, "_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST")
        return [self.window(w) for w in (ids or [])]

    def name(self, w):
        n = self.prop(w, "_NET_WM_NAME")
        return n.decode("utf-8", "replace") if isinstance(n, bytes) else ""

    def pid(self, w):
        p = self.prop(w, "_NET_WM_PID")
        return p[0] if p is not None and len(p) else None

    def is_dialog(self, w):
        types = self.prop(w, "_NET_WM_WINDOW_TYPE")
        return types is not None and self.atom("_NET_WM_WINDOW_TYPE_DIALOG") in list(types)

    def geometry(self, w):
        """Position on the screen and size, or None for a window that is gone."""
        try:
            g = w.get_geometry()
            t = w.translate_coords(self.root, 0, 0)
        except Exception:
            return None
        return -t.x, -t.y, g.width, g.height

    def viewable(self, w):
        try:
            return w.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def popups(self):
        """Shown override-redirect windows on the screen: open lists and menus. A client's helper
        window kept out of sight (1 x 1 at -100, -100) is none, nor is a tooltip."""
        found = []
        for w in self.root.query_tree().children:
            try:
                a = w.get_attributes()
            except Exception:
                continue
            if a.override_redirect and a.map_state == X.IsViewable:
                # A tooltip takes no keys: an Escape meant for it would reach the window
                # under it (and close a message box).
                kind = self.prop(w, "_NET_WM_WINDOW_TYPE")
                if kind is not None and self.atom("_NET_WM_WINDOW_TYPE_TOOLTIP") in list(kind):
                    continue
                g = self.geometry(w)
                if g and g[2] > 1 and g[3] > 1 and g[0] + g[2] > 0 and g[1] + g[3] > 0 and \
                        g[0] < SCREEN[0] and g[1] < SCREEN[1]:
                    found.append(w.id)
        return set(found)

    def kept_above(self, w):
        state = self.prop(w, "_NET_WM_STATE")
        return state is not None and self.atom("_NET_WM_STATE_ABOVE") in list(state)

    def top_client_at(self, x, y, besides_kept_above=False):
        """The window on top at a point; besides_kept_above leaves out windows kept above the
        others by design (the picker, the launcher), which may cover a corner of any window."""
        for w in reversed(self.clients(stacking=True)):
            if besides_kept_above and self.kept_above(w):
                continue
            g = self.framed(w)
            if g and self.viewable(w) and g[0] <= x < g[0] + g[2] and g[1] <= y < g[1] + g[3]:
                return w.id
        return None

    def framed(self, w):
        """A window's place with the window manager's frame around it: a click on a title bar or
        its icon belongs to that window (and opens the window manager's menu), not to the one below."""
        g = self.geometry(w)
        extents = self.prop(w, "_NET_FRAME_EXTENTS")
        if not g or not extents or len(extents) != 4:
            return g
        left, right, top, bottom = extents
        return g[0] - left, g[1] - top, g[2] + left + right, g[3] + top + bottom

    def keyboard_grabbed(self):
        """Whether a client (an open list or menu) holds the keyboard: then a grab of our own fails."""
        if self.root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, X.CurrentTime) != X.GrabSuccess:
            return True
        self.d.ungrab_keyboard(X.CurrentTime)
        self.d.sync()
        return False

    # Input.
    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()

    def press(self, button):
        xtest.fake_input(self.d, X.ButtonPress, button)
        self.d.sync()

    def release(self, button):
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()

    def click(self, x, y, button=1, times=1):
        self.move(x, y)
        for i in range(times):
            self.press(button)
            time.sleep(0.02)
            self.release(button)
            if i + 1 < times:
                time.sleep(0.04)

    def click_arrived(self, limit=5.0):
        """Waits until a click has gone on to the window under the pointer. The window manager
        holds every press on a window (to focus and raise it first) and lets it go on when it
        gets round to it; keys meanwhile go straight to the focused window, so on a busy machine
        keys sent right after a click can reach the program before the click does. Once the
        pointer is free again (no one's grab on it), the press and its release have been handed
        on, ahead of anything sent later. False when a grab stays (an open list holds the pointer)."""
        end = time.monotonic() + limit
        while True:
            status = self.root.grab_pointer(False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE,
                                            X.CurrentTime)
            if status == X.GrabSuccess:
                self.d.ungrab_pointer(X.CurrentTime)
                self.d.sync()
                return True
            if time.monotonic() > end:
                return False
            time.sleep(0.01)

    def keycode(self, keysym):
        codes = list(self.d.keysym_to_keycodes(keysym))
        if not codes:
            return None, False
        code, index = min(codes, key=lambda c: c[1])
        return code, index % 2 == 1

    def key(self, combo):
        *mods, name = combo.split("+")
        keysym = XK.string_to_keysym(name)
        code, shifted = self.keycode(keysym)
        if code is None:
            return
        mod_codes = [self.keycode(XK.string_to_keysym({"ctrl": "Control_L", "shift": "Shift_L"}[m]))[0] for m in mods]
        if shifted:
            mod_codes.append(self.keycode(XK.XK_Shift_L)[0])
        for m in mod_codes:
            xtest.fake_input(self.d, X.KeyPress, m)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        for m in reversed(mod_codes):
            xtest.fake_input(self.d, X.KeyRelease, m)
        self.d.sync()

    def type(self, text):
        names = {" ": "space", "<": "less", ">": "greater", "/": "slash", "=": "equal", '"': "quotedbl",
                 "'": "apostrophe", ";": "semicolon", "-": "minus"}
        for ch in text:
            self.key(names.get(ch, ch))

    # Window-manager requests, as a pager or a key binding makes them.
    def client_message(self, w, type_name, data):
        event = protocol.event.ClientMessage(window=w, client_type=self.atom(type_name),
                                             data=(32, (data + [0] * 5)[:5]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def minimise(self, w):
        self.client_message(w, "WM_CHANGE_STATE", [3])  # IconicState

    def activate(self, w):
        self.client_message(w, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])

    def move_window(self, w, x, y):
        w.configure(x=x, y=y)
        self.d.sync()


class time_limit:
    """A step that must end within so many seconds: past that, the run fails naming the step
    instead of hanging (an X call that never returns, a program that stopped reading)."""

    def __init__(self, seconds, step):
        self.seconds, self.step = seconds, step

    def __enter__(self):
        def ran_out(signum, frame):
            raise Failure("%s ran out of its %d s" % (self.step, self.seconds))
        self.previous = signal.signal(signal.SIGALRM, ran_out)
        signal.alarm(self.seconds)

    def __exit__(self, *exc):
        signal.alarm(0)
        signal.signal(signal.SIGALRM, self.previous)
        return False


def wait_until(predicate, what, limit=WAIT):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.02)
    if not predicate():
        raise Failure(what)


class RandomRun:
    def __init__(self, args):
        self.rng = random.Random(args.seed)
        self.seed = args.seed
        self.events = args.events
        self.tmp = tempfile.mkdtemp(prefix="vantrel-random-")
        self.workdir = os.path.join(self.tmp, "run")
        os.mkdir(self.workdir)
        shutil.copytree("by", os.path.join(self.workdir, "by"), symlinks=True)
        export = os.path.join(self.tmp, "export")
        subprocess.run([os.path.abspath(args.export_tool), export], check=True, capture_output=True, timeout=300)
        self.pages = os.path.join(export, "by")
        with open(os.path.join(export, "catalogue.json"), encoding="utf-8") as f:
            catalogue = json.load(f)
        categories = sorted(catalogue["categories"], key=lambda c: c["position"])
        self.items = {c["selector"]: c["items"] for c in categories}
        # Every page a preview may write, to tell which item a choice in a tool window took.
        self.page_items = {b"": None}
        for c in categories:
            for item in c["items"]:
                if not item["externalPage"]:
                    with open(os.path.join(self.pages, "%s-%d.htm" % (c["selector"], item["index"])), "rb") as f:
                        self.page_items.setdefault(f.read(), (c["selector"], item["index"]))
        self.selectors = [c["selector"] for c in categories]
        opener = os.path.join(self.tmp, "opener")
        os.mkdir(opener)
        self.opened_log = os.path.join(self.tmp, "opened")
        with open(os.path.join(opener, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened_log)
        os.chmod(os.path.join(opener, "xdg-open"), 0o755)
        self.env = dict(os.environ, PATH=opener + os.pathsep + os.environ["PATH"],
                        VANTREL_DATA_FOLDER=os.path.join(self.workdir, "by"))
        # The program's requests to bring a window forward, timed like the events' entries in a
        # failure's record, so a window found in the wrong place can be traced.
        self.env.setdefault("QT_LOGGING_RULES", "vantrel.windows.debug=true")
        self.env.setdefault("QT_MESSAGE_PATTERN", "%{time h:mm:ss.zzz} %{message}")
        # A sanitizer build run by hand: the same leak suppressions as the test set.
        self.env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                            "..", "lsan.supp"))
        self.preview_file = os.path.join(self.workdir, "by", "1.htm")
        self.last = None  # (selector, index) chosen last
        self.before_tool = None  # chosen last before a choice in a tool window
        self.seen_inode = None
        self.counts = {}
        self.history = []  # "n:event detail", the last ones printed with a failure
        self.began_at = []  # the time of day each event began, as the program's log gives it
        self.rss = []  # (seconds, events so far, resident kB)
        self.rss_every = args.rss_every
        self.keep = args.keep
        self.done = 0
        self.x = Screen()
        self.process = None
        self.log = None

    def count(self, what, n=1):
        self.counts[what] = self.counts.get(what, 0) + n

    # What the program should have written for the item chosen last.
    def expected_page(self, chosen=None):
        chosen = chosen or self.last
        if chosen is None or self.items[chosen[0]][chosen[1]]["externalPage"]:
            # Nothing chosen, or a ready-made page: text typed into the code view previews an empty page
            return b""
        with open(os.path.join(self.pages, "%s-%d.htm" % chosen), "rb") as f:
            return f.read()

    def inode(self):
        try:
            return os.lstat(self.preview_file).st_ino
        except FileNotFoundError:
            return None

    def check_preview_file(self):
        """A page written since the last look must be the page of the item chosen last."""
        now = self.inode()
        if now is not None and now != self.seen_inode:
            with open(self.preview_file, "rb") as f:
                written = f.read()
            if self.last == UNKNOWN:
                if written not in self.page_items:
                    raise Failure("by/1.htm is no effect's page after a choice in a tool window (%d bytes)"
                                  % len(written))
                if self.before_tool and self.before_tool != UNKNOWN and written == self.expected_page(self.before_tool):
                    # A preview clicked twice on a busy machine (the first click's page came late)
                    # writes its second page after the run has looked: it may land after the
                    # tool window's choice and tells nothing about it. The same item chosen
                    # again writes the same page; either way the next different page tells.
                    self.seen_inode = now
                    self.count("pages of the choice before a tool window's")
                    return
                self.last = self.page_items[written]
                self.note("(the tool window chose %s)" % (self.last,))
            expected = self.expected_page()
            if written != expected:
                raise Failure("by/1.htm is not the page of %s (%d bytes, expected %d)"
                              % (self.last, len(written), len(expected)))
            self.count("pages written")
        self.seen_inode = now

    # The program's windows.
    def windows(self):
        return [w for w in self.x.clients() if self.x.pid(w) == self.process.pid]

    def dialogs(self):
        """Every message box the window manager knows, shown or minimised."""
        return [w for w in self.windows() if self.x.is_dialog(w)]

    def named(self, name):
        for w in self.windows():
            if self.x.name(w) == name and self.x.viewable(w):
                return w
        return None

    def alive(self):
        return self.process.poll() is None

    def main_at(self, x, y):
        g = self.x.geometry(self.main)
        return (g[0] + x, g[1] + y) if g else (x, y)

    def launcher_point(self):
        g = self.x.geometry(self.launcher)
        return (g[0] + 20, g[1] + 18) if g else (38, 41)

    def over_selectors(self, x, y):
        """A screen point on the main window's selectors, whatever window is on top there. A
        click meant for another window can land on the main window while the window manager is
        still raising one or the other, and would open a list the driver did not choose in."""
        g = self.x.geometry(self.main)
        return bool(g) and g[0] + COMBO_X - 4 <= x <= g[0] + COMBO_X + COMBO_W + 4 and \
            g[1] + COMBO_Y[0] - 4 <= y <= g[1] + COMBO_Y[-1] + 24

    def popup_at(self, x, y):
        """An open list, menu or tooltip over a screen point: the window manager does not list
        them, and a click there goes to them (and is used up closing them), not to the window
        below."""
        for wid in self.x.popups():
            g = self.x.geometry(self.x.window(wid))
            if g and g[0] <= x < g[0] + g[2] and g[1] <= y < g[1] + g[3]:
                return True
        return False

    def main_on_top_at(self, x, y):
        at = self.main_at(x, y)
        return self.x.top_client_at(*at) == self.main.id and not self.popup_at(*at)

    def start(self, program):
        self.log = open(os.path.join(self.tmp, "program.log"), "w")
        self.process = subprocess.Popen([program], cwd=self.workdir, env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT)

        def main_up():
            for w in self.windows():
                g = self.x.geometry(w)
                if self.x.name(w) == TITLE and g and g[2:] == MAIN_SIZE and self.x.viewable(w):
                    self.main = w
                    return True
            return False

        wait_until(main_up, "no main window")
        wait_until(lambda: self.named(TITLE + "启动按钮"), "no launcher")
        self.launcher = self.named(TITLE + "启动按钮")

        def icon_docked():
            for panel in self.x.clients():
                if self.x.name(panel) == "panel" or self.x.prop(panel, "WM_NAME") == b"panel":
                    for w in self.all_children(panel):
                        if self.x.prop(w, "WM_CLASS") and b"vantrel-effects" in self.x.prop(w, "WM_CLASS"):
                            self.icon = w
                            return True
            return False

        wait_until(icon_docked, "no tray icon")
        self.seen_inode = self.inode()

    def all_children(self, w):
        try:
            children = w.query_tree().children
        except Exception:
            return []
        found = list(children)
        for c in children:
            found += self.all_children(c)
        return found

    def keep_windows_apart(self):
        """Drags may take the main window off the screen or under the launcher: put it back."""
        g = self.x.geometry(self.main)
        if g and not (80 <= g[0] <= SCREEN[0] - 520 and 80 <= g[1] <= SCREEN[1] - 260):
            to = (self.rng.randrange(80, 500), self.rng.randrange(80, 500))
            self.x.move_window(self.main, *to)
            wait_until(lambda: self.x.geometry(self.main)[:2] == to, "the main window did not move back")
        g = self.x.geometry(self.launcher)
        if g and not (0 <= g[0] < 70 and 0 <= g[1] < 70):
            self.x.move_window(self.launcher, 18, 23)
            wait_until(lambda: self.x.geometry(self.launcher)[:2] == (18, 23), "the launcher did not move back")

    def bring_main_forward(self):
        self.x.click(*self.launcher_point())
        try:
            wait_until(lambda: self.x.viewable(self.main), "", limit=5)
            self.end_stray_move()
            return
        except Failure:
            pass
        # A window move the window manager began after a quick click takes the next click to
        # end it: end it where no window is, then the launcher must answer.
        self.x.click(*EMPTY_SPOT)
        self.count("launcher clicks taken by a window move")
        self.x.click(*self.launcher_point())
        wait_until(lambda: self.x.viewable(self.main), "the launcher did not bring the main window back")

    def close_boxes(self):
        """Every message box open is brought back by the launcher and closed by its OK."""
        for _ in range(20):
            boxes = self.dialogs()
            if not boxes:
                return
            self.bring_main_forward()
            self.close_popups()  # an open menu would take the Return (see in_tool)
            for box in boxes:
                # One closing as it was listed is gone, not out of reach.
                wait_until(lambda: self.x.viewable(box) or box.id not in {w.id for w in self.dialogs()},
                           "a message box is out of reach: the launcher did not bring it back")
            shown = {b.id for b in self.dialogs()}
            if not shown:
                continue
            top = [w.id for w in self.x.clients(stacking=True) if w.id in shown][-1]
            box = self.x.window(top)
            # The picker stays above every window by design and may sit on the box's title.
            wait_until(lambda: self.x.top_client_at(*self.centre(box), besides_kept_above=True) == box.id,
                       "a message box is behind another window")
            self.x.activate(box)
            wait_until(lambda: self.active() == box.id, "a message box could not be activated")
            self.x.key("Return")  # its OK has the focus
            gone = lambda: box.id not in {w.id for w in self.dialogs()}
            try:
                wait_until(gone, "", limit=WAIT)
            except Failure:
                # Tells a Return that went elsewhere (the box active on X but not yet in the
                # program) from a box that does not answer at all.
                self.x.activate(box)
                wait_until(lambda: self.active() == box.id, "a message box could not be activated")
                self.x.key("Return")
                wait_until(gone, "a message box did not close on Return, twice")
                self.count("message boxes that took a second Return")
            self.count("message boxes closed")
        raise Failure("message boxes keep coming")

    def active(self):
        a = self.x.prop(self.x.root, "_NET_ACTIVE_WINDOW")
        return a[0] if a is not None and len(a) else None

    def close_popups(self):
        for _ in range(3):
            shown = self.x.popups()
            if not shown:
                return
            self.x.key("Escape")
            try:  # closed at once, or the next Escape
                wait_until(lambda: not (self.x.popups() & shown), "", limit=0.5)
            except Failure:
                pass

    def centre(self, w):
        g = self.x.geometry(w)
        return (g[0] + g[2] // 2, g[1] + 8) if g else (0, 0)

    # The events.
    def random_main_point(self):
        while True:
            x, y = self.rng.randrange(1, MAIN_SIZE[0] - 1), self.rng.randrange(1, MAIN_SIZE[1] - 1)
            in_combos = COMBO_X - 3 <= x <= COMBO_X + COMBO_W + 3 and 20 <= y <= COMBO_Y[-1] + 23
            ex, ey, ew, eh = EXIT_LABEL
            if not in_combos and not (ex <= x <= ex + ew and ey <= y <= ey + eh):
                return x, y

    def ev_click(self):
        x, y = self.random_main_point()
        if not self.main_on_top_at(x, y):
            return  # whatever covers the place might be the exit label moved there: leave it
        button = self.rng.choice([1, 1, 1, 3])
        if not any(cx <= x < cx + cw and cy <= y < cy + ch for cx, cy, cw, ch in CONTROLS):
            # The window manager takes a left press on the background for a move. A press the
            # program handles after its release moves nothing, but one released in the instant
            # between the program's asking and the window manager's answer still leaves the
            # window following the pointer until the next click: drags cover the background.
            button = 3
        before = self.x.popups()
        self.x.click(*self.main_at(x, y), button)
        if button == 3:
            close = self.rng.random() < 0.7  # a context menu: mostly closed again
            # The menu comes once the program has read the click: wait for it, so that the
            # Escape reaches it and the next events find it open, not opening under them.
            try:
                wait_until(lambda: self.x.popups() - before, "", limit=3)
            except Failure:
                return  # no menu at that place
            if close:
                self.x.key("Escape")

    def focus_code_view(self):
        """Puts the keyboard focus into the code view, or says it could not. Keys sent after a
        click that missed would land in whatever had the focus: a selector, where an arrow key
        chooses an item the run never counted."""
        x, y = CODE_VIEW[0] + 20, CODE_VIEW[1] + 20
        self.close_popups()
        if not self.main_on_top_at(x, y):
            return False
        self.x.click(*self.main_at(x, y))
        if not self.x.click_arrived():
            self.count("code view clicks held by a grab")
            return False
        # The keys go to the window the window manager made active: it must be the main window.
        try:
            wait_until(lambda: self.active() == self.main.id, "", limit=3)
        except Failure:
            self.count("code view clicks that left another window active")
            return False
        return True

    def ev_keys(self):
        # Into the code view, so that arrow keys never choose in a selector.
        if self.focus_code_view():
            for _ in range(self.rng.randrange(1, 8)):
                key = self.rng.choice(KEYS)
                before = self.x.popups() if key == "Menu" else None
                self.x.key(key)
                self.note(key)
                if key == "Menu":
                    # The menu comes once the program has read the key: wait for it, so that the
                    # next events find it open (and close it) instead of it opening under them.
                    try:
                        wait_until(lambda: self.x.popups() - before, "", limit=5)
                    except Failure:
                        self.count("menu keys without a menu")
                if key == "Tab" and not self.focus_code_view():
                    self.note("(code view covered)")
                    break  # Tab leaves the code view: the next keys would land elsewhere

    def ev_typing(self):
        position = self.rng.randrange(7)
        x, y = COMBO_X + self.rng.randrange(5, 90), COMBO_Y[position] + 10
        if self.main_on_top_at(x, y):
            self.x.click(*self.main_at(x, y))
            self.x.click_arrived()  # typed ahead of the click, the text would go where the focus was
            self.x.type("".join(self.rng.choice(TYPED) for _ in range(self.rng.randrange(1, 12))))
            self.note(self.selectors[position])
        # Away from the selector, so that later keys cannot choose.
        if not self.focus_code_view():
            self.note("(code view covered)")

    def ev_drag(self):
        what = self.rng.random()
        if what < 0.5:
            spot = self.rng.choice(BACKGROUND)
            if not self.main_on_top_at(*spot):
                return
            start = self.main_at(*spot)
        elif what < 0.7:
            start = self.launcher_point()
        else:
            spot = (CODE_VIEW[0] + self.rng.randrange(10, 150), CODE_VIEW[1] + self.rng.randrange(10, 150))
            if not self.main_on_top_at(*spot):
                return
            start = self.main_at(*spot)
        dx, dy = self.rng.randrange(-150, 150), self.rng.randrange(-150, 150)
        button = self.rng.choice([1, 1, 3])
        self.note("%s button %d by %d,%d" % ("background" if what < 0.5 else "launcher" if what < 0.7 else "code view",
                                            button, dx, dy))
        self.x.move(*start)
        self.x.press(button)
        time.sleep(0.4)  # held as a person holds it, so the move has begun
        for step in (1, 2, 3):
            time.sleep(0.02)
            self.x.move(start[0] + dx * step // 3, start[1] + dy * step // 3)
        self.x.release(button)
        self.end_stray_move()
        self.keep_windows_apart()

    def end_stray_move(self):
        """A move the window manager began after the release follows the pointer until the next
        click: end it with a click where no window is."""
        picker = self.named(PICKER_TITLE)
        for w in (self.main, self.launcher) + ((picker,) if picker else ()):
            before = self.x.geometry(w)
            self.x.move(before[0] + 7, before[1] + 5) if before else None
            time.sleep(0.1)
            if before and self.x.geometry(w) != before:
                self.x.click(*EMPTY_SPOT)
                self.count("window moves ended by a click")
                return
        # On a busy machine the window may not have followed the pointer yet: a move in
        # progress holds the pointer all the same, where a click's hold soon lets go.
        if not self.x.popups() and not self.x.click_arrived(limit=2.0):
            self.x.click(*EMPTY_SPOT)
            self.count("window moves ended by a click")

    def on_main(self, spot, action, effect, what):
        """Does something at a place of the main window and waits for its effect. The window
        manager may still be raising a window that covers the place: bring the main window
        forward and try again, and fail only when the window was on top and nothing came."""
        for attempt in range(3):
            # A move the window manager began late (a drag's, a launcher click's) takes the
            # main window along with the pointer: end it, and put the window back in view.
            self.end_stray_move()
            self.keep_windows_apart()
            if attempt or not self.main_on_top_at(*spot):
                self.bring_main_forward()
                time.sleep(0.2 * attempt)
            if not self.main_on_top_at(*spot):
                # Another window still covers the place (a tool window left open, the picker):
                # a click there would act in that window, as a person's would, and choose
                # something the run could not know of.
                continue
            action()
            try:
                wait_until(effect, what, limit=WAIT if attempt == 2 else 4)
                return True
            except Failure:
                if self.dialogs():
                    # A box that came after the last look (a ready-made page chosen in a tool
                    # window shows one a moment later) holds the main window: close it, again.
                    self.close_boxes()
                    self.count("boxes that came late")
                    continue
                if attempt == 2:
                    raise
        self.count("%s (covered)" % what.split(":")[0])
        return False

    def ev_choose(self, ready_made=False):
        """Opens a selector's list with a click and takes an item with the keyboard."""
        self.close_boxes()
        choices = [(s, i) for s in self.selectors for i, item in enumerate(self.items[s])
                   if item["externalPage"]] if ready_made else []
        if choices:
            selector, index = self.rng.choice(choices)
            position = self.selectors.index(selector)
        else:
            position = self.rng.randrange(7)
            selector = self.selectors[position]
            index = self.rng.randrange(len(self.items[selector]))
        arrow = (COMBO_X + COMBO_W - 8, COMBO_Y[position] + 10)
        self.close_popups()  # an open context menu would take the click
        before = self.x.popups()

        def list_open():
            combo_x = self.main_at(COMBO_X, 0)[0]
            for w in self.x.popups() - before:
                g = self.x.geometry(self.x.window(w))
                if g and abs(g[0] - combo_x) < 12 and g[2] >= 100:
                    return True
            return False

        def click():
            self.close_popups()
            self.x.click(*self.main_at(*arrow))

        for attempt in range(3):
            if not self.on_main(arrow, click, list_open, "a selector's list did not open: the program does not answer"):
                return
            # The list shows once every earlier event is handled: a page written by an earlier
            # click on the preview button is the earlier item's.
            self.check_preview_file()
            # A list is shown a moment before it holds the keyboard: keys sent sooner reach the
            # selector itself, where an arrow key chooses an item of its own.
            wait_until(lambda: self.x.keyboard_grabbed() or not list_open(),
                       "a selector's list did not take the keyboard")
            if self.x.keyboard_grabbed():
                break
            # A release that reaches the list long after its press (a busy machine) is a press,
            # a drag and a release on the item under the pointer, as a person's slow click is:
            # the list takes that item and closes. Open it again.
            self.count("selector lists closed by a slow click's release")
        else:
            raise Failure("a selector's list closed three times before it took the keyboard")
        for key in ["Home"] + ["Down"] * index + ["Return"]:
            self.x.key(key)
        self.last = (selector, index)
        self.note("%s %d" % self.last)
        self.count("choices")
        if self.items[selector][index]["externalPage"]:
            wait_until(self.dialogs, "no message box for a ready-made page")
            self.count("ready-made pages")
        else:
            wait_until(lambda: not list_open(), "a selector's list did not close")
        self.focus_code_view()

    def ev_preview(self):
        self.close_boxes()
        self.close_popups()
        self.check_preview_file()
        before = self.inode()
        opened = self.opened()

        def nothing_selected():
            return any(self.x.geometry(w) == NOTHING_SELECTED and self.x.viewable(w) for w in self.windows())

        # Either a new page, opened, or the nothing-selected notice when the code view is empty.
        if self.on_main(PREVIEW, lambda: self.x.click(*self.main_at(*PREVIEW)),
                        lambda: (self.inode() != before and self.opened() > opened) or nothing_selected(),
                        "a preview neither wrote and opened a page nor said why"):
            self.check_preview_file()
            self.count("previews checked")

    def opened(self):
        try:
            with open(self.opened_log) as f:
                return sum(1 for _ in f)
        except FileNotFoundError:
            return 0

    def ev_copy(self):
        if self.main_on_top_at(*COPY):
            self.x.click(*self.main_at(*COPY))

    def ev_picker(self):
        picker = self.named("取色")
        if picker and self.rng.random() < 0.6:
            g = self.x.geometry(picker)
            if g and not self.over_selectors(g[0] + 25, g[1] + 8):
                self.x.click(g[0] + 25, g[1] + 8, times=2)  # a double click closes it
                self.end_stray_move()  # its first press began a move
        elif self.main_on_top_at(*PICKER_LABEL):
            self.x.click(*self.main_at(*PICKER_LABEL))
            try:  # as with the about window: it takes the keyboard as it comes
                wait_until(lambda: self.named(PICKER_TITLE), "", limit=5)
            except Failure:
                self.count("pickers that did not come at once")

    def ev_about(self):
        about = self.named("Vantrel简介")
        if not about:
            if self.main_on_top_at(*MORE):
                self.x.click(*self.main_at(*MORE))
                # Coming late, it would take the keyboard from whatever the next events open
                # (a selector's list closes as another window becomes active).
                try:
                    wait_until(lambda: self.named("Vantrel简介"), "", limit=5)
                except Failure:
                    self.count("about windows that did not come at once")
            return
        g = self.x.geometry(about)
        if g and self.rng.random() < 0.7:  # a link, the banner or anywhere in the window
            x, y = self.rng.choice(ABOUT_SPOTS)
            if self.x.top_client_at(g[0] + x, g[1] + y) == about.id and not self.over_selectors(g[0] + x, g[1] + y):
                self.x.click(g[0] + x, g[1] + y)
        else:
            self.x.client_message(about, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])

    def ev_tray(self):
        g = self.x.geometry(self.icon)
        if g:
            self.x.click(g[0] + g[2] // 2, g[1] + g[3] // 2)

    def ev_launcher(self):
        self.x.click(*self.launcher_point())
        # A press on the launcher begins a window move: ended by the release, unless the window
        # manager began it after the release, when it holds the keyboard and the pointer (every
        # key of the next events would go to it) until a click.
        self.end_stray_move()

    def ev_minimise(self):
        if self.x.viewable(self.main):
            self.x.minimise(self.main)
            # As a person sees it: the window is gone before anything else happens.
            try:
                wait_until(lambda: not self.x.viewable(self.main), "", limit=5)
                self.count("minimised")
            except Failure:
                pass  # the window manager's choice (it may keep a window with a box open), not the program's

    def ev_box(self):
        self.close_boxes()

    def open_tool(self, key, title):
        """Opens the search window or the gallery by its key from the main window; None when the
        main window could not have the keyboard (covered, a box open)."""
        tool = self.named(title)
        if tool:
            return tool
        self.close_boxes()
        if not self.focus_code_view():
            return None
        self.x.key(key)
        try:
            wait_until(lambda: self.named(title), "", limit=WAIT)
        except Failure:
            if not self.dialogs():
                raise Failure("%s did not open on %s" % (title, key))
            self.count("boxes that came late")  # it holds the main window, and took the key
            return None
        self.count("%s opened" % title)
        return self.named(title)

    def in_tool(self, tool, title, spots):
        """Typing, moving and clicking in a tool window, then choosing, Escape, closing it or
        leaving it open for the next events."""
        # An open menu holds the keyboard: a window activated beside it would get no keys. A
        # person cannot reach another window without the menu closing first.
        self.close_popups()
        self.x.activate(tool)
        try:
            wait_until(lambda: self.active() == tool.id, "", limit=3)
        except Failure:
            self.count("%s not activated" % title)
            return
        if self.rng.random() < 0.7:
            query = self.rng.choice(QUERIES)
            self.x.type(query)
            self.note(repr(query))
        for _ in range(self.rng.randrange(0, 6)):
            if self.rng.random() < 0.3:
                g = self.x.geometry(tool)
                x, y = self.rng.choice(spots)
                if g and self.x.top_client_at(g[0] + x, g[1] + y) == tool.id and \
                        not self.over_selectors(g[0] + x, g[1] + y):
                    self.x.move(g[0] + x, g[1] + y)  # over a tile or a row: it plays, or shows as hovered
                    self.note("pointer")
                continue
            key = self.rng.choice(TOOL_KEYS)
            self.x.key(key)
            self.note(key)
        how = self.rng.random()
        if how < 0.45:
            self.check_preview_file()  # pages written so far belong to the earlier choice
            self.x.key("Return")
            if self.last != UNKNOWN:
                self.before_tool = self.last
            self.last = UNKNOWN
            self.note("Return")
            self.count("choices in %s" % title)
        elif how < 0.7:
            # A list opened by a space on the category box takes an Escape of its own, and what
            # was typed takes the next (the gallery keeps the filter until then): the open list
            # first, so that the two Escapes below are the window's.
            self.close_popups()
            self.x.key("Escape")
            self.note("Escape")
            closed = lambda: not self.named(title) or self.active() != tool.id or self.dialogs()
            try:
                wait_until(closed, "", limit=WAIT)
            except Failure:
                # As with a box's Return: a key lost on its way, or a window that does not answer.
                self.x.key("Escape")
                wait_until(closed, "%s did not close on Escape, twice" % title)
                self.count("%s took a second Escape" % title)
        elif how < 0.85:
            self.x.client_message(tool, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
            self.note("closed")
            wait_until(lambda: not self.named(title), "%s did not close when the window manager closed it" % title)
        else:
            self.note("left open")

    def ev_search(self):
        tool = self.open_tool("ctrl+f", SEARCH_TITLE)
        if tool:
            self.in_tool(tool, SEARCH_TITLE, [(40, 20), (60, 60), (100, 90), (120, 140), (200, 200)])

    def ev_gallery(self):
        tool = self.open_tool("ctrl+g", GALLERY_TITLE)
        if tool:
            self.in_tool(tool, GALLERY_TITLE, [(130, 120), (390, 120), (650, 130), (130, 400), (390, 420),
                                               (500, 300), (40, 20)])

    def ev_picker_box(self):
        """The picker open while a message box comes: a ready-made page's choice brings one."""
        if not self.named(PICKER_TITLE):
            if not self.main_on_top_at(*PICKER_LABEL):
                return
            self.x.click(*self.main_at(*PICKER_LABEL))
            try:
                wait_until(lambda: self.named(PICKER_TITLE), "", limit=5)
            except Failure:
                return
        self.ev_choose(ready_made=True)
        self.count("boxes beside the picker")

    def run(self, program):
        kinds = [(self.ev_click, 20), (self.ev_keys, 12), (self.ev_typing, 8), (self.ev_drag, 8),
                 (self.ev_choose, 12), (self.ev_preview, 12), (self.ev_copy, 6), (self.ev_picker, 4),
                 (self.ev_about, 6), (self.ev_tray, 3), (self.ev_launcher, 4), (self.ev_minimise, 3),
                 (self.ev_box, 2), (self.ev_search, 5), (self.ev_gallery, 5), (self.ev_picker_box, 2)]
        events, weights = zip(*kinds)
        with time_limit(EVENT_LIMIT * 2, "the start"):
            self.start(program)
        began = time.monotonic()
        sampler = self.start_rss_sampler(began)
        try:
            for n in range(self.events):
                event = self.rng.choices(events, weights)[0]
                self.history.append("%d:%s" % (n + 1, event.__name__[3:]))
                self.began_at.append(datetime.datetime.now().strftime("%H:%M:%S.%f")[:-3])
                with time_limit(EVENT_LIMIT, "event %d (%s)" % (n + 1, event.__name__[3:])):
                    event()
                self.done = n + 1
                if not self.alive():
                    # How it ended tells a crash (a signal) from an exit the run's events asked for.
                    code = self.process.returncode
                    how = "killed by signal %d" % -code if code < 0 else "status %d" % code
                    raise Failure("the program ended (%s) after event %d (%s)" % (how, n + 1, event.__name__[3:]))
                if n % 500 == 499:
                    print("  %d events, %.0f s" % (n + 1, time.monotonic() - began), flush=True)
        finally:
            if sampler:
                sampler.set()
                self.rss_summary()
        self.count("events", self.events)
        with time_limit(EVENT_LIMIT * 2, "the closing checks"):
            self.closing_checks(began)

    def note(self, detail):
        """Adds what the current event did to its entry in the history."""
        if self.history:
            self.history[-1] += " " + detail

    def resident_kb(self):
        try:
            with open("/proc/%d/status" % self.process.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except (OSError, ValueError):
            pass
        return None

    def start_rss_sampler(self, began):
        if not self.rss_every:
            return None
        stop = threading.Event()

        def sample():
            while True:
                kb = self.resident_kb()
                if kb is not None:
                    t = time.monotonic() - began
                    self.rss.append((t, self.done, kb))
                    print("  rss %.1f MB at %.0f s, %d events" % (kb / 1024, t, self.done), flush=True)
                if stop.wait(self.rss_every):
                    return

        threading.Thread(target=sample, daemon=True).start()
        return stop

    def rss_summary(self):
        """First, peak and last figure, and the growth over each third of the run: a leak grows
        in every third, memory that levels off grows only in the first."""
        if len(self.rss) < 3:
            return
        kbs = [kb for _, _, kb in self.rss]
        third = len(kbs) // 3
        parts = [kbs[:third + 1], kbs[third:2 * third + 1], kbs[2 * third:]]
        growth = ", ".join("%+.1f MB" % ((p[-1] - p[0]) / 1024) for p in parts)
        print("rss: %d samples, first %.1f MB, peak %.1f MB, last %.1f MB; growth by thirds of the run: %s"
              % (len(kbs), kbs[0] / 1024, max(kbs) / 1024, kbs[-1] / 1024, growth), flush=True)

    def closing_checks(self, began):
        # Afterwards: every box within reach, the program answering, the last choice previewed.
        self.close_boxes()
        self.ev_choose()
        self.close_boxes()
        self.ev_preview()
        picker = self.named("取色")
        if picker:  # it stays above everything and may sit on the exit label
            g = self.x.geometry(picker)
            self.x.click(g[0] + 25, g[1] + 8, times=2)
        self.bring_main_forward()
        self.x.click(*self.main_at(EXIT_LABEL[0] + 12, EXIT_LABEL[1] + 10))
        try:
            status = self.process.wait(timeout=WAIT * 2)
        except subprocess.TimeoutExpired:
            raise Failure("the exit label did not end the program")
        if status != 0:
            raise Failure("the program ended with status %d" % status)
        print("random run: %s; %.0f s" % (", ".join("%s %d" % kv for kv in sorted(self.counts.items())),
                                          time.monotonic() - began))

    def keep_failure(self, failure):
        """What a failure leaves for whoever looks into it: the program's log, the screen and its
        windows, in a folder of its own. Returns the folder."""
        parent = self.keep or tempfile.gettempdir()
        os.makedirs(parent, exist_ok=True)
        kept = tempfile.mkdtemp(prefix="random-run-seed%d-" % self.seed, dir=parent)
        shot = os.path.join(kept, "screen.png")
        try:
            subprocess.run(["import", "-window", "root", shot], check=False, timeout=60)
            with open(os.path.join(kept, "windows.txt"), "w") as f:
                subprocess.run(["xwininfo", "-root", "-tree"], stdout=f, check=False, timeout=60)
                f.write("\npopups: %s\nactive: %s\n" % (sorted(hex(w) for w in self.x.popups()), self.active()))
                # Where the keys go: the X input focus, and whether some client holds the keyboard.
                focus = self.x.d.get_input_focus().focus
                f.write("input focus: %s\n" % (hex(focus.id) if hasattr(focus, "id") else focus))
                f.write("keyboard grabbed by a client: %s\n" % ("yes" if self.x.keyboard_grabbed() else "no"))
                for w in self.windows() if self.process else []:
                    f.write("program window %s %r %s%s\n" % (hex(w.id), self.x.name(w), self.x.geometry(w),
                                                             " shown" if self.x.viewable(w) else ""))
        except Exception as e:  # the display itself may be what failed
            print("no picture of the screen: %s" % e)
        moving = []
        try:  # a window that follows the pointer: the window manager is moving it and holds the keys
            before = {w.id: self.x.geometry(w) for w in self.windows()}
            pointer = self.x.root.query_pointer()
            self.x.move(pointer.root_x + 9, pointer.root_y + 7)
            time.sleep(0.5)
            moving = [hex(w.id) for w in self.windows() if self.x.geometry(w) != before.get(w.id)]
        except Exception:
            pass
        with open(os.path.join(kept, "failure.txt"), "w") as f:
            f.write("seed %d: %s\nlast events: %s\nwindows following the pointer: %s\n"
                    % (self.seed, failure, " ".join(self.history[-60:]), moving or "none"))
            f.write("the last events' times (the program's log has the same clock):\n")
            for entry, at in list(zip(self.history, self.began_at))[-60:]:
                f.write("  %s %s\n" % (at, entry))
        return kept

    def finish(self, failure=None):
        kept = self.keep_failure(failure) if failure else None
        if self.process and self.alive():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        elif self.process and failure:
            # Gone before the end: how it ended says whether it crashed.
            print("the program had ended with status %s" % self.process.returncode)
        log = ""
        if self.log:
            self.log.close()
            with open(self.log.name, errors="replace") as f:
                log = f.read()
            if "Sanitizer" in log or "runtime error" in log:
                print(log[-20000:])
                failure = failure or Failure("a sanitizer report")
                kept = kept or self.keep_failure(failure)
        if kept:
            shutil.copy(self.log.name, os.path.join(kept, "program.log")) if self.log else None
            if log and "Sanitizer" not in log:
                print("the program's last words:\n" + "\n".join(log.splitlines()[-40:]))
            print("kept for a look: %s (program.log, screen.png, windows.txt, failure.txt)" % kept)
        shutil.rmtree(self.tmp, ignore_errors=True)
        return failure


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("export_tool")
    parser.add_argument("--events", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", default=os.environ.get("RANDOM_RUN_KEEP"), metavar="FOLDER",
                        help="where a failure leaves the program's log and a picture of the screen")
    parser.add_argument("--rss-every", type=float, default=0, metavar="SECONDS",
                        help="print the program's resident memory this often, and a summary at the end")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1, 2**31)
    print("random run: seed %d, %d events (replay: --seed %d --events %d)"
          % (args.seed, args.events, args.seed, args.events), flush=True)
    r = RandomRun(args)
    failure = None
    try:
        r.run(os.path.abspath(args.program))
    except Failure as e:
        failure = e
    except Exception as e:  # the driver's own fault or the display's: kept like any other
        failure = Failure("%s: %s" % (type(e).__name__, e))
    failure = r.finish(failure)
    if failure:
        print("FAIL (seed %d): %s\n  last events: %s" % (args.seed, failure, " ".join(r.history[-30:])))
        sys.exit(1)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
