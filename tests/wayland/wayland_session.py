#!/usr/bin/python3
"""The whole program on a real Wayland compositor with Qt's Wayland platform.

    wayland_session.py PROGRAM

Run it from the folder that holds by, through run_under_weston.sh. With a stand-in for the
desktop portal on the session bus, it starts the program and checks that it runs on Wayland
itself (not through X), that its windows come up (read through AT-SPI, which needs no X), that a
second start activates the first through D-Bus with its activation token and leaves, that the
gallery opens (through the desktop entry's action, as a desktop's menu asks for it), and that
the colour picker answers with the portal's colour.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_tree import WAIT, Atspi, Failure, children, descendants, wait_for  # noqa: E402

TITLE = "Vantrel网页精品特效"
BUS_NAME = "example.vantrel.Effects"
BUS_PATH = "/example/vantrel/Effects"
HERE = os.path.dirname(os.path.abspath(__file__))


def application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            return app
    return None


def windows(app):
    return [(w.get_role_name(), w.get_name()) for w in children(app)]


def window(app, name):
    for w in children(app):
        if w.get_name() == name and Atspi.StateType.SHOWING in w.get_state_set().get_states():
            return w
    return None


def find(top, role_name, name):
    for node in descendants(top):
        if node.get_role_name() == role_name and node.get_name() == name:
            return node
    return None


def texts(top):
    found = []
    for node in descendants(top):
        found.append(node.get_name())
        text = node.get_text_iface() if hasattr(node, "get_text_iface") else None
        if text is not None:
            found.append(text.get_text(0, -1))
    return found


def press(node):
    action = node.get_action_iface()
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    if "Press" not in names:
        raise Failure(f"{node.get_name()} has no press action, only {names}")
    action.do_action(names.index("Press"))


def gdbus(*args):
    subprocess.run(["timeout", "120", "gdbus", "call", "--session", "--timeout", "90", *args], check=True,
                   stdout=subprocess.DEVNULL)


def main():
    program = os.path.abspath(sys.argv[1])
    Atspi.init()
    work = tempfile.mkdtemp(prefix="wayland-check-")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", LANG="zh_CN.UTF-8")
    env.pop("XDG_ACTIVATION_TOKEN", None)
    env.pop("DESKTOP_STARTUP_ID", None)
    portal_out = open(os.path.join(work, "portal"), "w+")
    portal = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "..", "support", "portal_stand_in.py"),
                               "0.2", "0.4", "0.6"], stdout=portal_out)
    monitor_out = open(os.path.join(work, "monitor"), "w+")
    monitor = subprocess.Popen(["dbus-monitor", "--session",
                                "type='method_call',interface='org.freedesktop.Application'"], stdout=monitor_out)
    proc = None
    try:
        wait_for("the portal stand-in", lambda: "ready" in open(portal_out.name).read())
        proc = subprocess.Popen([program], env=env)
        app = wait_for("the program in the accessibility registry", lambda: application(proc.pid))
        main_window = wait_for("the main window", lambda: window(app, TITLE), seen=lambda: windows(app))
        wait_for("the launcher", lambda: window(app, "Vantrel网页精品特效启动按钮"), seen=lambda: windows(app))
        maps = open(f"/proc/{proc.pid}/maps").read()
        if "libqwayland" not in maps or "libqxcb" in maps:
            raise Failure("the program does not run on Qt's Wayland platform")
        print("ok the program runs on Qt's Wayland platform: main window and launcher up")

        # A second start hands its activation token to the first through D-Bus, and leaves.
        second = subprocess.run([program], env=dict(env, XDG_ACTIVATION_TOKEN="wayland-token-7"), timeout=WAIT)
        if second.returncode != 0:
            raise Failure(f"the second start ended with status {second.returncode}")
        if proc.poll() is not None:
            raise Failure("the first copy is gone")
        wait_for("the second start's Activate on the bus, with its token",
                 lambda: "wayland-token-7" in open(monitor_out.name).read()
                 and "member=Activate" in open(monitor_out.name).read())
        print("ok a second start activates the first through D-Bus with its token and leaves with status 0")

        # The gallery, as a desktop's menu for the program asks for it.
        gdbus("--dest", BUS_NAME, "--object-path", BUS_PATH, "--method", "org.freedesktop.Application.ActivateAction",
              "gallery", "[]", "{}")
        gallery = wait_for("the gallery", lambda: window(app, "特效画廊"), seen=lambda: windows(app))
        wait_for("the gallery's tiles", lambda: len(list(descendants(gallery))) > 20)
        print("ok the gallery opens")

        # The colour picker cannot read the screen here: the portal picks, and the colour shows.
        press(find(main_window, "push button", "取色"))
        picker = wait_for("the colour picker", lambda: window(app, "取色"), seen=lambda: windows(app))
        wait_for("the portal asked for a colour", lambda: "PickColor" in open(portal_out.name).read())
        wait_for("the portal's colour in the picker", lambda: "#336699" in texts(picker),
                 seen=lambda: texts(picker))
        print("ok the colour picker answers #336699 through the desktop portal")

        press(find(main_window, "push button", "退出"))
        status = proc.wait(timeout=WAIT)
        if status != 0:
            raise Failure(f"the program ended with status {status}")
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        for p in (proc, portal, monitor):
            if p is not None and p.poll() is None:
                p.kill()
                p.wait()
    print("wayland session: 1 passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
