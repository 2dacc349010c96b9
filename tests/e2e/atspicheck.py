"""What the end-to-end checks over the AT-SPI bus share: counted checks, polling, finding the
program's window and walking its tree."""
import sys
import time

import pyatspi

passed = 0
failed = 0


def check(ok, what):
    """Prints a PASS or FAIL line for what and counts it; returns ok."""
    global passed, failed
    if ok:
        passed += 1
        print(f"PASS: {what}")
    else:
        failed += 1
        print(f"FAIL: {what}")
    return ok


def finish(name):
    """Prints the counts and ends the script, with 1 when a check failed."""
    print(f"{name}: {passed} passed, {failed} failed")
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
    """The main window of the program with that pid, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for child in app:
            # Named as its caption strip reads; the window title stays "Form1".
            if child is not None and child.getRoleName() == "frame" and child.name == "Fendrik":
                return child
    return None


def walk(node, parent=None):
    """Every node below node, node included, each with its parent."""
    yield node, parent
    for child in node:
        if child is not None:
            yield from walk(child, node)
