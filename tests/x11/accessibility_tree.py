#!/usr/bin/python3
"""What a screen reader gets from the program: its accessibility tree through AT-SPI.

    accessibility_tree.py PROGRAM

Run it from the folder that holds by, through run_under_x.sh, with a session bus of its own
(dbus-run-session): the program is started with Qt's bridge to AT-SPI switched on, and the
tree is walked as Orca would walk it. Every control of the main window, the launcher, the
about window, the search window, the gallery and the colour picker must have the role it acts as, a name,
and, where it acts, a way for the keyboard to reach it. The about window is opened and the
program ended through the controls' own "press" actions, as a screen reader does it.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_tree import WAIT, Atspi, Failure, children, descendants, wait_for  # noqa: E402

TITLE = "Vantrel网页精品特效"


def role(node):
    return node.get_role_name()


def states(node):
    state_set = node.get_state_set()
    kinds = (Atspi.StateType.FOCUSABLE, Atspi.StateType.SHOWING, Atspi.StateType.FOCUSED, Atspi.StateType.ACTIVE)
    return {s for s in kinds if state_set.contains(s)}


def describe(node):
    name = node.get_name().strip().split("\n")[0]
    return f"{role(node)} '{name[:30]}'"


def application():
    for app in children(Atspi.get_desktop(0)):
        if app is not None and app.get_name() == "vantrel-effects":
            return app
    return None


def windows(app):
    return ", ".join(f"{describe(w)} {sorted(s.value_nick for s in states(w))}" for w in children(app) if w is not None)


def window(app, role_name, name):
    for w in children(app):
        if w is not None and role(w) == role_name and w.get_name() == name and \
                Atspi.StateType.SHOWING in states(w):
            return w
    return None


def keyboard_back(app, gone):
    """After a window closes, the window manager hands the keyboard to another of ours; keys
    pressed before that would go to no window at all."""
    def probe():
        if window(app, "dialog", gone) is not None:
            return None
        return [w for w in children(app) if Atspi.StateType.ACTIVE in states(w)]
    wait_for(f"the keyboard in another window once '{gone}' has closed", probe, seen=lambda: windows(app))


def find(top, role_name, name):
    for node in descendants(top):
        if role(node) == role_name and node.get_name() == name:
            return node
    return None


def expect_controls(top, expected):
    """expected: (role, name, focusable) of controls that must be in the window."""
    problems = []
    for role_name, name, focusable in expected:
        node = find(top, role_name, name)
        if node is None:
            seen = ", ".join(describe(n) for n in descendants(top))
            problems.append(f"no {role_name} '{name}' in {describe(top)}; it has: {seen}")
        elif focusable and Atspi.StateType.FOCUSABLE not in states(node):
            problems.append(f"{describe(node)} cannot take the keyboard focus")
    if problems:
        raise Failure("\n".join(problems))


def expect_every_control_named(top):
    """No control a reader would stop at is nameless or a bare filler."""
    problems = []
    for node in descendants(top):
        r = role(node)
        if r in ("push button", "link", "image", "combo box", "check box", "frame", "dialog") and not node.get_name():
            problems.append(f"a nameless {r}")
    # Our own controls sit right in the window; Qt's compound widgets (the code view's scroll
    # bar box) may hold a filler of their own, which readers pass over.
    for node in children(top):
        if role(node) == "filler" and Atspi.StateType.SHOWING in states(node):
            problems.append(f"a filler '{node.get_name()}'")
    if problems:
        raise Failure(f"in {describe(top)}: " + ", ".join(problems))


def press(node):
    action = node.get_action_iface()
    if action is None:
        raise Failure(f"{describe(node)} offers no action")
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    if "Press" not in names:
        raise Failure(f"{describe(node)} has no press action, only {names}")
    action.do_action(names.index("Press"))


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    program = os.path.abspath(sys.argv[1])
    Atspi.init()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               LANG="zh_CN.UTF-8", XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="a11y-run-"))
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
    proc = subprocess.Popen([program], env=env)
    try:
        app = wait_for("the program in the accessibility registry", application)
        main_window = wait_for("the main window as a frame", lambda: window(app, "frame", TITLE), seen=lambda: windows(app))
        expect_controls(main_window, [
            ("push button", "复制代码", True),
            ("push button", "浏览特效", True),
            ("push button", "得到更多的特效", True),
            ("push button", "退出", True),
            ("push button", "取色", True),
            ("image", "Vantrel 标志", True),
            ("combo box", "鼠标特效", True),
        ])
        expect_every_control_named(main_window)

        launcher = wait_for("the launcher", lambda: window(app, "frame", "Vantrel网页精品特效启动按钮"), seen=lambda: windows(app))
        expect_controls(launcher, [("push button", "显示主界面", True)])

        # The more-effects button, pressed the way a screen reader presses it.
        press(find(main_window, "push button", "得到更多的特效"))
        about = wait_for("the about window as a dialog", lambda: window(app, "dialog", "Vantrel简介"), seen=lambda: windows(app))
        expect_controls(about, [
            ("link", "Vantrel首页", True),
            ("link", "Vantrel论坛", True),
            ("link", "Vantrel留言版", True),
            ("link", "Vantrel首页（动画横幅）", True),
            ("image", "Vantrel 标志", False),
            ("image", "灯泡", False),
        ])
        expect_every_control_named(about)

        # The search window, from the keyboard; its clear button shows once there is text.
        wait_for("the keyboard in the about window",
                 lambda: Atspi.StateType.FOCUSED in states(find(about, "link", "Vantrel首页")))
        xdotool("key", "ctrl+f")
        search = wait_for("the search window as a dialog", lambda: window(app, "dialog", "搜索特效"), seen=lambda: windows(app))
        # A window is shown a moment before the window manager hands it the keyboard: letters
        # typed sooner go to the window before it.
        wait_for("the keyboard in the search field",
                 lambda: Atspi.StateType.FOCUSED in states(find(search, "text", "搜索特效") or search))
        xdotool("type", "caidan")
        wait_for("the search field's clear button", lambda: find(search, "push button", "清除搜索内容"))
        expect_controls(search, [("text", "搜索特效", True), ("list", "搜索结果", True)])
        # A result's name says how it matched (the badge beside it is only drawn), and the
        # field alone says it has the focus, not the highlighted result as well.
        results = find(search, "list", "搜索结果")
        wait_for("a result named with its kind of match",
                 lambda: any("（拼音相符）" in (c.get_name() or "") for c in descendants(results)),
                 seen=lambda: ", ".join(describe(c) for c in descendants(results)))
        focused = [describe(n) for n in descendants(search) if Atspi.StateType.FOCUSED in states(n)]
        if focused != ["text '搜索特效'"] and focused != ["text 'caidan'"]:
            raise Failure(f"in the search window these say they have the focus: {focused}")
        xdotool("key", "Escape")
        keyboard_back(app, "搜索特效")

        # The gallery: its filter's clear button, which shows once there is text, has a name.
        xdotool("key", "ctrl+g")
        gallery = wait_for("the gallery as a dialog", lambda: window(app, "dialog", "特效画廊"), seen=lambda: windows(app))
        # Letters typed anywhere in the gallery go to its filter, once the gallery has the keyboard.
        wait_for("the keyboard in the gallery", lambda: Atspi.StateType.ACTIVE in states(gallery),
                 seen=lambda: windows(app))
        xdotool("type", "xuehua")
        wait_for("the gallery filter's clear button", lambda: find(gallery, "push button", "清除筛选内容"),
                 seen=lambda: ", ".join(describe(n) for n in descendants(gallery)))
        expect_controls(gallery, [("text", "筛选特效", True), ("list", "特效", True)])
        expect_every_control_named(gallery)
        xdotool("key", "Escape")  # empties the filter
        xdotool("key", "Escape")  # closes
        keyboard_back(app, "特效画廊")

        # The colour picker.
        xdotool("key", "ctrl+shift+p")
        picker = wait_for("the colour picker as a frame", lambda: window(app, "frame", "取色"), seen=lambda: windows(app))
        expect_controls(picker, [("image", "颜色样本", False)])
        xdotool("key", "Escape")

        # The exit label, pressed as a button, ends the program.
        press(find(main_window, "push button", "退出"))
        status = proc.wait(timeout=WAIT)
        if status != 0:
            raise Failure(f"the program ended with status {status}")
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    print("accessibility tree: every control has its role, a name and its focus")
    return 0


if __name__ == "__main__":
    sys.exit(main())
