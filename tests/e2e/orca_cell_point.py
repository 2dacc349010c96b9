"""Prints where to click a done box, as "x y" on the screen: in the module list's focused row,
the cell of the column whose header is named column; the box stands at the cell's left.

usage: orca_cell_point.py <pid of the program> <column>
Prints nothing when there is no such cell.
"""
import sys

import pyatspi

from atspicheck import find_window, poll, walk


def point(pid, column_name):
    window = find_window(pid)
    if window is None:
        return None
    for node, _ in walk(window):
        if "Table" not in node.get_interfaces():
            continue
        table = node.queryTable()
        columns = [table.getColumnHeader(c) for c in range(table.nColumns)]
        column = next((c for c, h in enumerate(columns) if h is not None and h.name == column_name), -1)
        if column < 0:
            continue
        for row in range(table.nRows):
            cells = [table.getAccessibleAt(row, c) for c in range(table.nColumns)]
            if not any(c.getState().contains(pyatspi.STATE_FOCUSED) for c in cells):
                continue
            box = table.getAccessibleAt(row, column).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width > 0 and box.height > 0:
                return f"{box.x + 8} {box.y + box.height // 2}"
    return None


found = poll(5, lambda: point(int(sys.argv[1]), sys.argv[2]))
if found:
    print(found)
