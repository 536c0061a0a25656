#!/usr/bin/env python3
"""Prints each launch notice message broadcast on the X root window, one a line, once it is
complete; "ready" first, once it listens. Runs until killed."""
import sys

from Xlib import X, display

d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.PropertyChangeMask)
begin = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
more = d.intern_atom("_NET_STARTUP_INFO")
d.sync()
print("ready", flush=True)

pieces = {}  # sender window -> bytes so far
while True:
    event = d.next_event()
    if event.type != X.ClientMessage:
        continue
    sender = event.window.id
    if event.client_type == begin:
        pieces[sender] = b""
    elif event.client_type != more or sender not in pieces:
        continue
    pieces[sender] += bytes(event.data[1])
    if b"\0" in pieces[sender]:
        text = pieces.pop(sender).split(b"\0", 1)[0]
        sys.stdout.write(text.decode("utf-8", "replace") + "\n")
        sys.stdout.flush()
