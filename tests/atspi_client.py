"""What the tests' AT-SPI clients share: finding the calendar's parts in its accessible tree, and
where a date lies in its grid."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

HEADER_ROWS = 1  # the grid's row of day names


def find(root, role, name=None, depth=8, unsearched=(Atspi.Role.LIST,)):
    """The first descendant with that role, and that name unless none is given. What objects of
    the unsearched roles hold is not searched: by default, a list's entries."""
    if root is None or depth < 0:
        return None
    if root.get_role() == role and (name is None or root.get_name() == name):
        return root
    if root.get_role() in unsearched:
        return None
    for index in range(root.get_child_count()):
        found = find(root.get_child_at_index(index), role, name, depth - 1, unsearched)
        if found:
            return found
    return None


def cell_of(date):
    """The grid's cell, (row, column), that shows `date` in its month: Sunday first, below the
    day names."""
    lead = (date.replace(day=1).weekday() + 1) % 7
    position = lead + date.day - 1
    return HEADER_ROWS + position // 7, position % 7
