"""Walking a program's accessibility tree through AT-SPI, as a screen reader does, for the
tests that read the program's windows that way (on X and on Wayland alike)."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402,F401  (re-exported for the tests)

WAIT = 90.0  # generous: the machine may be busy, and the bus and registry start on demand


class Failure(Exception):
    pass


def wait_for(what, probe, limit=WAIT, seen=None):
    """Calls probe until it returns something true, and returns that; seen() tells what was
    there instead."""
    end = time.monotonic() + limit
    last_error = None
    while time.monotonic() < end:
        try:
            found = probe()
            if found:
                return found
        except gi.repository.GLib.Error as e:  # the program is busy or the tree is changing
            last_error = e
        time.sleep(0.1)
    message = f"waited {limit:.0f} s for {what}"
    if seen:
        message += f"; there is: {seen()}"
    if last_error:
        message += f" (last error: {last_error})"
    raise Failure(message)


def children(node):
    """The node's children that are there: a child may go while it is asked for."""
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)
