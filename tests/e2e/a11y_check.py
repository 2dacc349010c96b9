"""Reads the running program through the AT-SPI bus as a screen reader does, and operates it.

usage: a11y_check.py <pid of the program>
Prints a PASS or FAIL line per check; exits 1 when a check fails. Its last step presses the
Exit button's action, which ends the program.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
        print(f"PASS: {what}")
    else:
        failed += 1
        print(f"FAIL: {what}")
    return ok


def finish():
    print(f"a11y: {passed} passed, {failed} failed")
    sys.exit(0 if failed == 0 else 1)


def poll(seconds, probe):
    """Calls probe every 0.1 s until it returns something true or the time is up."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # the program may still be building its tree
            found = None
        if found or time.monotonic() >= deadline:
            return found
        time.sleep(0.1)


def find_window(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for child in app:
            if child is not None and child.getRoleName() == "frame" and child.name == "Form1":
                return child
    return None


def walk(node, parent=None):
    yield node, parent
    for child in node:
        if child is not None:
            yield from walk(child, node)


def states(node):
    return set(node.getState().getStates())


def press(node, action_name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == action_name:
            return actions.doAction(i)
    return False


def key_binding(node, action_name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == action_name:
            return actions.getKeyBinding(i)
    return None


def expect_event(kind, matches, act, seconds=5):
    """Runs act inside the event loop and waits for an event of kind that matches."""
    seen = []

    def on_event(event):
        if matches(event):
            seen.append(event)
            pyatspi.Registry.stop()

    timed_out = []

    def on_timeout():
        timed_out.append(True)
        pyatspi.Registry.stop()
        return False

    def on_idle():
        act()
        return False

    pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.idle_add(on_idle)
    timeout = GLib.timeout_add(seconds * 1000, on_timeout)
    pyatspi.Registry.start()
    if not timed_out:
        GLib.source_remove(timeout)
    pyatspi.Registry.deregisterEventListener(on_event, kind)
    return bool(seen)


def main():
    pid = int(sys.argv[1])
    window = poll(20, lambda: find_window(pid))
    if not check(window is not None, "the program's frame 'Form1' is on the bus"):
        finish()
    # The tree fills as the window shows; wait for its last piece, the status bar's texts.
    poll(10, lambda: any(n.getRoleName() == "label" and n.name.startswith("Modul") for n, _ in walk(window)))

    nodes = list(walk(window))

    def one(role, name):
        found = [(n, p) for n, p in nodes if n.getRoleName() == role and n.name == name]
        check(len(found) == 1, f"one {role} '{name}' (found {len(found)})")
        return found[0] if found else (None, None)

    for name in ("Minimieren", "Maximieren", "Schließen"):
        node, _ = one("push button", name)
        if node:
            check(pyatspi.STATE_SENSITIVE in states(node), f"'{name}' can be pressed")

    tab, tab_list = one("page tab", "Talvor Gruppen-Liste")
    if tab:
        check(tab_list.getRoleName() == "page tab list", "the tab stands in a page tab list")
        check(pyatspi.STATE_SELECTED in states(tab), "the tab is selected")

    heading, _ = one("heading", "Talvor Gruppenliste Beispielprogramm")

    toolbars = [n for n, _ in nodes if n.getRoleName() == "tool bar"]
    if check(len(toolbars) == 1, "one tool bar"):
        order = [c.name if c.getRoleName() != "separator" else "|" for c in toolbars[0]]
        expected = ["Neu", "Bearbeiten", "Erledigt umschalten", "|", "Beenden", "|", "Vorschauzeile anzeigen?"]
        check(order == expected, f"the tool bar reads {order}")

    bindings = {"Neu": "Ctrl+N", "Bearbeiten": "Ctrl+E", "Erledigt umschalten": "Ctrl+D", "Beenden": "Ctrl+Q"}
    for name, keys in bindings.items():
        node, _ = one("push button", name)
        if node:
            got = key_binding(node, "press")
            check(got == keys, f"'{name}' is pressed with {keys} (reads {got!r})")
            sensitive = pyatspi.STATE_SENSITIVE in states(node)
            check(sensitive == (name != "Neu"), f"'{name}' is {'sensitive' if sensitive else 'insensitive'}")

    for text in ("Programm: Norvik.Sendra Plus", "Modul Adressbuch"):
        _, bar = one("label", text)
        if bar:
            check(bar.getRoleName() == "status bar", f"'{text}' is a panel of the status bar")

    box, _ = one("check box", "Vorschauzeile anzeigen?")
    if box:
        check(pyatspi.STATE_CHECKED not in states(box), "the preview check box starts unchecked")
        announced = expect_event(
            "object:state-changed:checked",
            lambda e: e.source.name == "Vorschauzeile anzeigen?" and e.detail1 == 1,
            lambda: press(box, "toggle"))
        check(announced, "toggling the check box announces it checked")
        check(pyatspi.STATE_CHECKED in states(box), "the check box is checked after its toggle action")

    maximize, _ = one("push button", "Maximieren")
    if maximize:
        announced = expect_event(
            "object:property-change:accessible-name",
            lambda e: e.source.name == "Wiederherstellen",
            lambda: press(maximize, "press"))
        check(announced, "maximizing renames the maximize button 'Wiederherstellen'")
        press(maximize, "press")  # back to normal

    exit_button, _ = one("push button", "Beenden")
    if exit_button:
        try:
            press(exit_button, "press")
        except Exception:
            pass  # the program may end before it answers
        check(True, "pressed 'Beenden'")
    finish()


main()
