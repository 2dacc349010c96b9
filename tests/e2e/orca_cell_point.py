"""Prints where to click a box in the module list's focused row, as "x y" on the screen: the
done box in the cell of the column whose header is named column, or with "button" the group
row's expand button in that cell. Both stand at the cell's left; the button is level with the
caption, which sits at the row's foot. With "header", the middle of that column's header.

usage: orca_cell_point.py <pid of the program> <column> [button|header]
Prints nothing when there is no such cell.
"""
import sys

import pyatspi

from atspicheck import find_window, poll, walk


def point(pid, column_name, button, header):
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
        if header:
            box = columns[column].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return f"{box.x + box.width // 2} {box.y + box.height // 2}" if box.width > 0 else None
        for row in range(table.nRows):
            cells = [table.getAccessibleAt(row, c) for c in range(table.nColumns)]
            if not any(c.getState().contains(pyatspi.STATE_FOCUSED) for c in cells):
                continue
            box = table.getAccessibleAt(row, column).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width > 0 and box.height > 0:
                if button:
                    return f"{box.x + 8} {box.y + box.height - 12}"
                return f"{box.x + 8} {box.y + box.height // 2}"
    return None


found = poll(5, lambda: point(int(sys.argv[1]), sys.argv[2], sys.argv[3:] == ["button"], sys.argv[3:] == ["header"]))
if found:
    print(found)
