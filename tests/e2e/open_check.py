"""Reads the running program's module list through the AT-SPI bus after it opened a table.

usage: open_check.py <pid of the program>
Prints a PASS or FAIL line per check; exits 1 when a check fails.
"""
import sys

import pyatspi

from atspicheck import check, finish, find_window, poll, walk


def main():
    pid = int(sys.argv[1])
    window = poll(15, lambda: find_window(pid))
    if not check(window is not None, "the program's window is on the accessibility bus"):
        return
    # The file is read after the window shows: its rows replace the built-in ones.
    status = poll(10, lambda: [n for n, _ in walk(window) if n.getRoleName() == "label" and n.name == "Modul Kasse"])
    check(bool(status), "the status bar names 'Modul Kasse', the first row of the second group")
    tree = poll(5, lambda: [n for n, _ in walk(window) if n.getRoleName() == "tree" and "Table" in n.get_interfaces()])
    if not check(bool(tree), "the module list is a tree table"):
        return
    table = tree[0].queryTable()
    check((table.nRows, table.nColumns) == (5, 6), f"it has 5 rows of 6 columns ({table.nRows}, {table.nColumns})")
    cells = {n.name: n for n, _ in walk(tree[0]) if n.getRoleName() == "table cell"}
    check("Adressbuch" not in cells, "no built-in row is left")
    cell = cells.get("Kasse")
    if not check(cell is not None, "'Kasse' is a cell of the list"):
        return
    row = table.getRowAtIndex(cell.getIndexInParent())
    # Its group is the group row above it (no cell repeats the group's caption).
    above = [table.getAccessibleAt(r, 0) for r in range(row - 1, -1, -1)]
    group = next((c for c in above if pyatspi.STATE_EXPANDABLE in c.getState().getStates()), None)
    check(group is not None and group.name == "Beta" and cell.description == "",
          f"'Kasse' stands in the group 'Beta' ({group.name if group else None}, '{cell.description}')")
    check(table.getAccessibleAt(row, 2).name == "100%", "its progress reads '100%'")
    description = table.getAccessibleAt(row, 5).name
    check(description == "Bons; Belege", f"its quoted description reads '{description}'")
    check(table.isRowSelected(row), "its row is selected")


main()
finish("open")
