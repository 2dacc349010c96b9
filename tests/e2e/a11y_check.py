"""Reads the running program through the AT-SPI bus as a screen reader does, and operates it.

usage: a11y_check.py <pid of the program>
Prints a PASS or FAIL line per check; exits 1 when a check fails. Its last step presses the
Exit button's action, which ends the program.
"""
import subprocess
import sys

import atspicheck
import pyatspi
from gi.repository import GLib

from atspicheck import check, find_window, poll, walk


def finish():
    atspicheck.finish("a11y")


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


def action_names(node):
    actions = node.queryAction()
    return [actions.getName(i).lower() for i in range(actions.nActions)]


def check_module_list(window, one):
    """The module list as a tree table: its header, a cell's text, value and state, a row's
    default action that clicks like the mouse, and the focus following the keyboard."""
    # Qt's bridge names the tree role "tree"; a tree table is a tree that is also a table.
    tables = [n for n, _ in walk(window) if n.getRoleName() == "tree" and "Table" in n.get_interfaces()]
    if not check(len(tables) == 1 and tables[0].name == "Module",
                 f"one tree table named 'Module' (found {[t.name for t in tables]})"):
        print("a11y: roles on the bus:", sorted({n.getRoleName() for n, _ in walk(window)}))
        return
    table = tables[0].queryTable()
    check((table.nRows, table.nColumns) == (8, 6), f"the list has 8 rows of 6 columns ({table.nRows}, {table.nColumns})")
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    check(headers[:3] == ["Module", "Gestartet", "Fortschritt"], f"its column headers read {headers}")

    cell, parent = one("table cell", "Aufgabenmodul")
    if not cell:
        return
    check(parent == tables[0], "'Aufgabenmodul' is a cell of the tree table")
    row = table.getRowAtIndex(cell.getIndexInParent())
    progress = table.getAccessibleAt(row, 2)
    check(progress.name == "70%", f"its progress cell reads '{progress.name}'")
    # Its number as a value of 0 to 100 (Qt 6.4's bridge adds increase and decrease to any value;
    # they change nothing here).
    value = progress.queryValue() if "Value" in progress.get_interfaces() else None
    check(value is not None and (value.currentValue, value.minimumValue, value.maximumValue) == (70, 0, 100),
          f"the progress cell has the value 70 of 0 to 100 (interfaces {progress.get_interfaces()})")
    # No cell repeats its group's caption: the group is read from the tree.
    descriptions = {n.description for n, _ in walk(tables[0]) if n.getRoleName() == "table cell"
                    and n.name in ("Adressbuch", "Aufgabenmodul", "70%")}
    check(descriptions == {""}, f"module cells have no description ({descriptions})")

    # The row's default action is a click on its first cell: the status bar follows, and the
    # list, with the keyboard in its window, announces the row as focused.
    subprocess.run(["xdotool", "search", "--name", "^Form1$", "windowfocus", "--sync"], check=False)
    check(action_names(cell)[:1] == ["press"], f"its first action is press ({action_names(cell)})")
    focused = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.name == "Aufgabenmodul" and e.detail1 == 1,
        lambda: cell.queryAction().doAction(0))
    check(focused, "the row's default action focuses it")
    panel = poll(5, lambda: [n for n, _ in walk(window) if n.getRoleName() == "label" and n.name == "Modul Aufgabenmodul"])
    check(bool(panel), "the status bar names 'Modul Aufgabenmodul' after the row's default action")

    # A key press moves the focus to the next row, and the tree table says so.
    extents = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + 5), str(extents.y + 5)], check=False)
    moved = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.name == "Firmenmodul" and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "Down"], check=False))
    check(moved, "Down announces the next row 'Firmenmodul' as focused")
    active = expect_event(
        "object:active-descendant-changed",
        lambda e: e.any_data is not None and e.any_data.name == "Aufgabenmodul",
        lambda: subprocess.run(["xdotool", "key", "Up"], check=False))
    check(active, "Up is heard as the list's active descendant 'Aufgabenmodul'")

    # The done cell's toggle is a click on its box: the box is ticked and says so.
    done = table.getAccessibleAt(row, 4)
    check(done.name == "" and table.getColumnHeader(4).name == "Fertig?",
          f"the done cell is named by its column's header only ('{done.name}')")
    # Qt 6.4's bridge sends "checked" but drops "checkable"; this shows what arrives.
    print(f"a11y: the done cell's states on the bus: {sorted(pyatspi.stateToString(s) for s in states(done))}")
    check(pyatspi.STATE_CHECKED not in states(done), "the done cell of 'Aufgabenmodul' starts unchecked")
    ticked = expect_event(
        "object:state-changed:checked",
        lambda e: e.detail1 == 1,
        lambda: press(done, "toggle"))
    check(ticked and pyatspi.STATE_CHECKED in states(done), "its toggle action ticks the done cell and says so")
    press(done, "toggle")  # back as it was


ANNOUNCED = ("object:state-changed", "object:children-changed", "object:active-descendant-changed",
             "object:selection-changed", "object:property-change:accessible-description")


def describe(event):
    try:
        source = f"{event.source.getRoleName()} '{event.source.name}'"
    except Exception:
        source = "(gone)"
    return f"{event.type} {event.detail1} {event.detail2} from {source}"


def record(act, until, seconds=5):
    """Runs act inside the event loop and keeps every announcement until one matches until, then
    the ones queued behind it for a moment; prints them all (what the bridge carries) and
    returns them."""
    seen = []
    stopping = []

    def stop():
        pyatspi.Registry.stop()
        return False

    def on_event(event):
        seen.append((event, describe(event)))
        if until(event) and not stopping:
            stopping.append(GLib.timeout_add(300, stop))

    def on_idle():
        act()
        return False

    for kind in ANNOUNCED:
        pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.idle_add(on_idle)
    timeout = GLib.timeout_add(seconds * 1000, stop)
    pyatspi.Registry.start()
    if stopping:
        GLib.source_remove(timeout)
    for kind in ANNOUNCED:
        pyatspi.Registry.deregisterEventListener(on_event, kind)
    for _, text in seen:
        print(f"a11y:   heard {text}")
    return [e for e, _ in seen]


def check_announcements(window):
    """Every change of the list heard on the bus, each from the object it concerns. Qt 6.4's
    bridge drops the expanded state, table model changes, active descendants and selection
    changes within a container; what it carries of them is checked here."""
    subprocess.run(["xdotool", "search", "--name", "^Form1$", "windowfocus", "--sync"], check=False)
    tree = [n for n, _ in walk(window) if n.getRoleName() == "tree"][0]
    table = tree.queryTable()

    def cell_named(name):
        return [n for n, _ in walk(tree) if n.name == name][0]

    def child_named(name):
        return lambda e: (e.type.startswith("object:children-changed:add") and e.source == tree
                          and e.any_data is not None and e.any_data.name == name)

    def key(keys):
        return lambda: subprocess.run(["xdotool", "key", keys], check=False)

    def expanded(value):
        return lambda e: (e.type == "object:state-changed:expanded" and e.source.name == "Norvik.Glavo 2009"
                          and e.detail1 == value)

    def indices(heard, kind):
        return [e.detail1 for e in heard if e.type == f"object:children-changed:{kind}" and e.source == tree]

    # The group's three rows are rows 1 to 3, so their cells are the children 12 to 29 (a row
    # of headers comes first, six columns a row).
    rows = table.nRows
    group = cell_named("Norvik.Glavo 2009")
    heard = record(lambda: press(group, "collapse"), expanded(0))
    check(any(expanded(0)(e) for e in heard), "collapsing a group is heard as its row's state 'expanded' 0")
    removed = indices(heard, "remove")
    check(removed == list(range(29, 11, -1)),
          f"and as its rows' 18 cells removed from the list, each once, last first ({removed})")
    check(table.nRows == rows - 3, f"and its three rows leave the table ({rows} -> {table.nRows})")
    group = cell_named("Norvik.Glavo 2009")
    heard = record(lambda: press(group, "expand"), child_named("Verwaltung von Adressdaten"))
    check(any(expanded(1)(e) for e in heard), "expanding it is heard as its row's state 'expanded' 1")
    added = indices(heard, "add")
    check(added == list(range(12, 30)), f"and as its rows' 18 cells added, each once, in order ({added})")
    check(any(child_named("Adressbuch")(e) and e.detail1 == 12 for e in heard),
          "its first row 'Adressbuch' is added as child 12")
    check(pyatspi.STATE_EXPANDED in states(cell_named("Norvik.Glavo 2009")), "the group row reads expanded")

    # Ctrl+D ticks the focused row's box: heard from that row's done cell, and again unticked.
    cell = cell_named("Aufgabenmodul")
    cell.queryAction().doAction(0)
    done = table.getAccessibleAt(table.getRowAtIndex(cell.getIndexInParent()), 4)
    for detail in (1, 0):
        from_done = lambda e, d=detail: e.type == "object:state-changed:checked" and e.source == done and e.detail1 == d
        heard = record(key("ctrl+d"), from_done)
        check(any(from_done(e) for e in heard),
              f"Ctrl+D is heard as the done cell of 'Aufgabenmodul' {'checked' if detail else 'unchecked'}")

    # Home goes to a group row, which takes no selection: the row left says it is deselected.
    deselected = lambda e: (e.type == "object:state-changed:selected" and e.detail1 == 0
                            and e.source.name == "Aufgabenmodul")
    heard = record(key("Home"), deselected)
    check(any(deselected(e) for e in heard), "Home is heard as 'Aufgabenmodul' deselected, from its own cell")
    check(not any(e.type == "object:state-changed:selected" and e.source.getRoleName() == "table column header"
                  for e in heard), "no column header speaks of the selection")

    # New on the focused group: the new row is heard as a child added to the list.
    cell_named("Norvik.Glavo 2009").queryAction().doAction(0)
    heard = record(key("ctrl+n"), child_named("Zeiterfassung"))
    check(any(child_named("Zeiterfassung")(e) for e in heard), "New is heard as the row 'Zeiterfassung' added")
    check(table.nRows == rows + 1, f"and the table has one row more ({table.nRows})")
    check(any(e.type == "object:property-change:accessible-description" and e.source.name == "Norvik.Glavo 2009"
              and e.source.description == "4 Module" for e in heard),
          "and its group row is heard counting '4 Module'")

    # A sort brings the rows in view anew, first of them the group that stays on top.
    header = table.getColumnHeader(0)
    heard = record(lambda: press(header, "press"), child_named("Norvik.Glavo 2009"))
    check(any(child_named("Norvik.Glavo 2009")(e) for e in heard), "a sort is heard as the rows in view added anew")
    first = table.getAccessibleAt(1, 0).name
    check(first == "Adressbuch", f"and the table reads the sorted rows ('{first}' first)")


def check_paths(window):
    """Each change reached by every path a user has to it (keys, the mouse, the toolbar, the
    assistive action) is heard exactly once on the bus, from the object it concerns, with the
    children it moves at their right indices."""
    tree = [n for n, _ in walk(window) if n.getRoleName() == "tree"][0]
    table = tree.queryTable()
    columns = table.nColumns

    def cell_named(name):
        return [n for n, _ in walk(tree) if n.name == name][0]

    def point(node, dx=None, from_bottom=None):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x = box.x + (box.width // 2 if dx is None else dx)
        y = box.y + (box.height // 2 if from_bottom is None else box.height - from_bottom)
        return x, y

    def click(x, y):
        return lambda: subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=False)

    def key(keys):
        return lambda: subprocess.run(["xdotool", "key", keys], check=False)

    def once(heard, matches):
        return sum(1 for e in heard if matches(e)) == 1

    # Collapse and expand "Norvik.Sendra Plus" by key, by a click on its button, by its action.
    group = cell_named("Norvik.Sendra Plus")
    group.queryAction().doAction(0)  # the list has the keyboard, the group row the focus
    row = table.getRowAtIndex(group.getIndexInParent())
    first, last = (row + 2) * columns, (row + 4) * columns + columns - 1
    button = point(group, dx=8, from_bottom=12)
    # The pointer is on the button after the first click: a move there with --sync would wait
    # for a motion that never comes.
    click_again = lambda: subprocess.run(["xdotool", "click", "1"], check=False)
    paths = (("key", key("Left"), key("Right")),
             ("mouse", click(*button), click_again),
             ("action", lambda: press(cell_named("Norvik.Sendra Plus"), "collapse"),
              lambda: press(cell_named("Norvik.Sendra Plus"), "expand")))
    for path, collapse, expand in paths:
        for value, act in ((0, collapse), (1, expand)):
            state = lambda e, v=value: (e.type == "object:state-changed:expanded" and e.detail1 == v
                                        and e.source.name == "Norvik.Sendra Plus")
            heard = record(act, state)
            check(once(heard, state), f"{path}: {'collapse' if value == 0 else 'expand'} is heard once as "
                                      f"'expanded' {value} from the group row")
            kind = "remove" if value == 0 else "add"
            moved = [e.detail1 for e in heard if e.type == f"object:children-changed:{kind}" and e.source == tree]
            want = list(range(last, first - 1, -1)) if value == 0 else list(range(first, last + 1))
            check(moved == want, f"{path}: and its 3 rows' cells {'removed' if value == 0 else 'added'} once "
                                 f"each, at {first} to {last} ({moved})")

    # The done box of "Aufgabenmodul" by Ctrl+D, a click on it, the toolbar's Check, its toggle.
    cell = cell_named("Aufgabenmodul")
    cell.queryAction().doAction(0)
    done_column = [c for c in range(columns) if table.getColumnHeader(c).name == "Fertig?"][0]
    done = table.getAccessibleAt(table.getRowAtIndex(cell.getIndexInParent()), done_column)
    check_button = [n for n, _ in walk(window) if n.getRoleName() == "push button"
                    and n.name == "Erledigt umschalten"][0]
    paths = (("key", key("ctrl+d")),
             ("mouse", click(*point(done, dx=8))),
             ("toolbar", click(*point(check_button))),
             ("action", lambda: press(done, "toggle")))
    ticked = pyatspi.STATE_CHECKED in states(done)
    for path, act in paths:
        ticked = not ticked
        state = lambda e, t=ticked: (e.type == "object:state-changed:checked" and e.source == done
                                     and e.detail1 == (1 if t else 0))
        heard = record(act, state)
        check(once(heard, state), f"{path}: the done flip is heard once, from the done cell, as "
                                  f"{'checked' if ticked else 'unchecked'}")
        check(not any(e.type == "object:state-changed:checked" and e.source != done for e in heard),
              f"{path}: and from no other object")

    # A sort by the header's keys, a click on a section, the section's action: told once each.
    def sorted_as(caption):
        return lambda e: (e.type == "object:state-changed:showing" and e.detail1 == 1
                          and e.source.getRoleName() == "notification" and e.source.name.startswith(caption + ","))

    progress = table.getColumnHeader(2)
    paths = (("key", lambda: subprocess.run(["xdotool", "key", "shift+Tab", "Home", "Right", "Right", "space"],
                                            check=False),
              "Fortschritt"),
             ("mouse", click(*point(table.getColumnHeader(1))), "Gestartet"),
             ("action", lambda: press(progress, "press"), "Fortschritt"))
    cell_named("Aufgabenmodul").queryAction().doAction(0)
    for path, act, caption in paths:
        heard = record(act, sorted_as(caption))
        check(once(heard, sorted_as(caption)), f"{path}: the sort by '{caption}' is announced once")
        check(sum(1 for e in heard if e.type == "object:state-changed:showing"
                  and e.source.getRoleName() == "notification") == 1, f"{path}: and nothing else is announced")
    # Back to the sort the checks after these start from: by "Module", ascending.
    record(lambda: press(table.getColumnHeader(0), "press"), sorted_as("Module"))


PREVIEWS = {
    "Adressbuch": "Verwaltung von Adressdaten",
    "Projektmodul": "Verwaltung von Projektdaten",
    "Aufgabenmodul": "Verwaltung von Aufgaben",
    "Firmenmodul": "Verwaltung von Mitarbeiterdaten",
}


def check_preview_texts(window):
    """With the preview line on, its column leaves the table; each row's first cell is described
    by the preview text."""
    def first_cells():
        tree = [n for n, _ in walk(window) if n.getRoleName() == "tree"][0]
        table = tree.queryTable()
        return table.nColumns, [table.getAccessibleAt(r, 0) for r in range(table.nRows)]

    columns, cells = poll(5, lambda: (lambda c: c if c[0] == 5 else None)(first_cells())) or first_cells()
    check(columns == 5, f"with the preview line on the table has 5 columns ({columns})")
    modules = [c for c in cells if c.name in PREVIEWS]
    check(len(modules) == 6, f"six module rows ({len(modules)})")
    for c in modules:
        check(c.description == PREVIEWS[c.name],
              f"'{c.name}' reads its preview text ('{c.description}')")


def check_keyboard(window):
    """Keys as a keyboard user presses them: F6 to the status bar, whose panel is announced;
    the header's sort direction in German; Alt+Space opens the window menu."""
    subprocess.run(["xdotool", "search", "--name", "^Form1$", "windowfocus", "--sync"], check=False)
    tree = [n for n, _ in walk(window) if n.getRoleName() == "tree"][0]
    header = tree.queryTable().getColumnHeader(2)
    press(header, "press")
    check(poll(5, lambda: header.description == "aufsteigend"),
          f"the sorted column reads its direction '{header.description}'")
    press(header, "press")
    check(poll(5, lambda: header.description == "absteigend"), f"and then '{header.description}'")

    cell = [n for n, _ in walk(tree) if n.name == "Aufgabenmodul"][0]
    cell.queryAction().doAction(0)  # the list takes the focus
    announced = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() == "label" and e.source.name.startswith("Programm:") and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "F6"], check=False))
    check(announced, "F6 from the list announces the status bar's first panel as focused")
    announced = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() == "label" and e.source.name.startswith("Modul") and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "Right"], check=False))
    check(announced, "Right in the status bar announces its second panel")

    # The toolbar's stop and its arrow keys, each button heard as it takes the focus.
    def focused_button(name):
        return lambda e: e.source.getRoleName() == "push button" and e.source.name == name and e.detail1 == 1

    announced = expect_event("object:state-changed:focused", focused_button("Bearbeiten"),
                             lambda: subprocess.run(["xdotool", "key", "shift+Tab", "shift+Tab", "shift+Tab"],
                                                    check=False))
    check(announced, "Shift+Tab from the status bar past the list and its header reaches 'Bearbeiten'")
    announced = expect_event("object:state-changed:focused", focused_button("Erledigt umschalten"),
                             lambda: subprocess.run(["xdotool", "key", "Right"], check=False))
    check(announced, "Right moves on to 'Erledigt umschalten'")
    announced = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() in ("table cell", "tree") and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "Escape"], check=False))
    check(announced, "Esc in the toolbar returns the focus to the list")

    # Qt's bridge keeps pop-up windows out of the application's children; the menu is heard
    # through the focus on its first entry it may choose ("Wiederherstellen" is disabled).
    opened = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() == "menu item" and e.source.name == "Verschieben" and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "alt+space"], check=False))
    check(opened, "Alt+Space opens the window menu on its first enabled entry 'Verschieben'")
    subprocess.run(["xdotool", "key", "Escape"], check=False)


def check_floating_toolbar():
    """Dragged out by its grip, the toolbar floats in a window of its own ("Werkzeugleiste"); F6
    from the status bar enters it and its focused control is heard; Alt+Space opens its own menu
    on "Andocken", and Return docks it."""
    shell = subprocess.run(["xdotool", "search", "--name", "^Form1$", "getwindowgeometry", "--shell"],
                           capture_output=True, text=True, check=False).stdout
    place = dict(line.split("=", 1) for line in shell.split() if "=" in line)
    grip_x, grip_y = int(place["X"]) + 14, int(place["Y"]) + 73  # the toolbar's grip
    subprocess.run(["xdotool", "mousemove", "--sync", str(grip_x), str(grip_y), "mousedown", "1",
                    "mousemove", "--sync", str(grip_x), str(grip_y + 200),
                    "mousemove", "--sync", str(grip_x), str(grip_y + 320), "mouseup", "1"], check=False)

    def floating():
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Werkzeugleiste$"],
                              capture_output=True, check=False).returncode == 0
    if not check(poll(5, floating), "the toolbar dragged by its grip floats in a window of its own"):
        return
    subprocess.run(["xdotool", "search", "--name", "^Form1$", "windowfocus", "--sync"], check=False)
    focused_panel = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() == "label" and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "F6"], check=False))
    check(focused_panel, "F6 reaches the status bar")
    announced = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() == "check box" and e.source.name == "Vorschauzeile anzeigen?"
        and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "F6"], check=False))
    check(announced, "F6 from the status bar enters the floating toolbar, heard on its check box")
    opened = expect_event(
        "object:state-changed:focused",
        lambda e: e.source.getRoleName() == "menu item" and e.source.name == "Andocken" and e.detail1 == 1,
        lambda: subprocess.run(["xdotool", "key", "alt+space"], check=False))
    check(opened, "Alt+Space in the floating toolbar opens its menu on 'Andocken'")
    subprocess.run(["xdotool", "key", "Return"], check=False)
    check(poll(5, lambda: not floating()), "Return on 'Andocken' docks the toolbar")


def main():
    pid = int(sys.argv[1])
    window = poll(20, lambda: find_window(pid))
    if not check(window is not None, "the program's frame 'Fendrik' is on the bus"):
        finish()
    # The tree fills as the window shows; wait for its last piece, the status bar's texts.
    poll(10, lambda: any(n.getRoleName() == "label" and n.name.startswith("Modul") for n, _ in walk(window)))

    def one(role, name):
        # Walked afresh each time: the list's cells come and go with its rows and columns.
        found = [(n, p) for n, p in walk(window) if n.getRoleName() == role and n.name == name]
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
    if heading:
        # Qt 6.4 has no heading level to give; this shows what its bridge sends.
        print(f"a11y: the heading's attributes on the bus: {heading.getAttributes()}")

    # The tool bar and the status bar carry no name that only repeats their role.
    for role, name in (("page tab list", "Seiten"), ("tool bar", ""), ("status bar", "")):
        one(role, name)

    toolbars = [n for n, _ in walk(window) if n.getRoleName() == "tool bar"]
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

    check_module_list(window, one)
    check_announcements(window)
    check_paths(window)

    box, _ = one("check box", "Vorschauzeile anzeigen?")
    if box:
        check(pyatspi.STATE_CHECKED not in states(box), "the preview check box starts unchecked")
        announced = expect_event(
            "object:state-changed:checked",
            lambda e: e.source.name == "Vorschauzeile anzeigen?" and e.detail1 == 1,
            lambda: press(box, "toggle"))
        check(announced, "toggling the check box announces it checked")
        check(pyatspi.STATE_CHECKED in states(box), "the check box is checked after its toggle action")
        check_preview_texts(window)

    check_keyboard(window)
    check_floating_toolbar()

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
