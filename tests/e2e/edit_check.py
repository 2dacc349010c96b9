"""Types into the running program with xdotool and reads its module list over the AT-SPI bus.

usage: edit_check.py edit <pid>            F2 on the focused module (Kasse), a new name, Enter,
                                           Ctrl+Z, Ctrl+Shift+Z, Ctrl+D, Ctrl+S
       edit_check.py type <pid> <name>     F2 on the focused module, that name, Enter (unsaved)
       edit_check.py restore <pid> <name>  answers the restore offer with its default (Yes):
                                           the focused module is back under that name, unsaved
Prints a PASS or FAIL line per check; exits 1 when a check fails.
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspicheck import check, finish, find_window, poll, walk

heard = []


def on_name(event):
    heard.append(event.source.name)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def module_cell(window):
    """The name cell of the list's focused row and its table."""
    trees = [n for n, _ in walk(window) if n.getRoleName() == "tree" and "Table" in n.get_interfaces()]
    if not trees:
        return None
    table = trees[0].queryTable()
    for row in range(table.nRows):
        if table.isRowSelected(row):
            return table, row
    return None


def cell_name(table, row):
    # Column 0 of the accessible table is the module name (the group column is hidden).
    return table.getAccessibleAt(row, 0).name


def focus_window(pid):
    windows = poll(15, lambda: subprocess.run(["xdotool", "search", "--pid", str(pid), "--onlyvisible", "--name",
                                               "Form1"], capture_output=True, text=True).stdout.split())
    if not windows:
        return False
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=False)
    return True


def click(cell):
    """A left click in the middle of a cell, where the screen shows it."""
    box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def rename(window, table, row, name):
    # The row is clicked first, as a user does, so the list has the keyboard.
    click(table.getAccessibleAt(row, 0))
    keys("F2")
    keys("ctrl+a")
    type_text(name)
    keys("Return")
    return poll(5, lambda: cell_name(table, row) == name)


def main():
    mode, pid = sys.argv[1], int(sys.argv[2])
    window = poll(15, lambda: find_window(pid))
    if not check(window is not None, "the program's window is on the accessibility bus"):
        return
    if mode == "restore":
        # The offer is a box of its own; Return takes its default, Yes.
        box = poll(15, lambda: [n for n, _ in walk(pyatspi.Registry.getDesktop(0)) if n.getRoleName() == "alert"
                                and "ungespeicherte Änderungen" in "".join(c.name for c, _ in walk(n))])
        if not check(bool(box), "opening the file offers its unsaved changes back"):
            return
        keys("Return")
    found = poll(10, lambda: module_cell(window))
    if not check(found is not None, "the list has a selected row"):
        return
    table, row = found
    if mode == "restore":
        name = sys.argv[3]
        check(poll(10, lambda: cell_name(table, row) == name), f"the unsaved name '{name}' is back")
        check(bool(poll(5, lambda: subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", r"^\*Form1$"],
                                                  capture_output=True).stdout)),
              "the title marks the changes as unsaved")
        return
    if not check(focus_window(pid), "the window takes the keyboard"):
        return
    if mode == "type":
        check(rename(window, table, row, sys.argv[3]), f"F2 and Enter name the row '{sys.argv[3]}'")
        return
    check(cell_name(table, row) == "Kasse", f"the focused row is 'Kasse' ({cell_name(table, row)})")
    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    check(rename(window, table, row, "Kassenbuch"), "F2, a name and Enter rename the row")
    check(bool(poll(5, lambda: (pump(), "Kassenbuch" in heard)[1])), "a screen reader hears the new name")
    keys("ctrl+z")
    check(poll(5, lambda: cell_name(table, row) == "Kasse"), "Ctrl+Z gives the old name back")
    keys("ctrl+shift+z")
    check(poll(5, lambda: cell_name(table, row) == "Kassenbuch"), "Ctrl+Shift+Z the new one again")
    done = table.getAccessibleAt(row, 4)
    keys("ctrl+d")
    check(poll(5, lambda: pyatspi.STATE_CHECKED in done.getState().getStates()), "Ctrl+D ticks its done box")
    keys("ctrl+s")
    title_clean = poll(10, lambda: subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "^Form1$"],
                                                  capture_output=True).stdout)
    check(bool(title_clean), "after Ctrl+S the title has no unsaved mark")


main()
finish("edit")
