#!/usr/bin/env python3
"""A stand-in for the desktop portal's colour picking, for tests on a private session bus.

Owns org.freedesktop.portal.Desktop and answers org.freedesktop.portal.Screenshot.PickColor as
the portal does: it returns the request's object path (named after the caller and its
handle_token) and then sends Response on it, with the colour given here, or with "cancel" the
answer of a user who cancelled, or with "fail" a portal that could not pick.
Prints "ready" once it owns the name, and "PickColor <parent window>" for every call.
    portal_stand_in.py R G B | cancel | fail       (R, G, B from 0 to 1)
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Screenshot">
    <method name="PickColor">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""

answer = sys.argv[1:]


def response():
    if answer == ["cancel"]:
        return GLib.Variant("(ua{sv})", (1, {}))
    if answer == ["fail"]:
        return GLib.Variant("(ua{sv})", (2, {}))
    colour = tuple(float(part) for part in answer)
    return GLib.Variant("(ua{sv})", (0, {"color": GLib.Variant("(ddd)", colour)}))


def on_call(connection, sender, path, interface, method, parameters, invocation):
    parent, options = parameters.unpack()
    token = options.get("handle_token", "t%d" % GLib.random_int())
    handle = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
    print("PickColor", parent, flush=True)
    invocation.return_value(GLib.Variant("(o)", (handle,)))

    def answer_now():
        connection.emit_signal(sender, handle, "org.freedesktop.portal.Request", "Response", response())
        return False

    # As a real portal does: the answer comes after the call has returned.
    GLib.timeout_add(20, answer_now)


def on_get_property(connection, sender, path, interface, name):
    return GLib.Variant("u", 2)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], on_call, on_get_property, None)
    loop = GLib.MainLoop()
    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("ready", flush=True), lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
