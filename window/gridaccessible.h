#pragma once

// What a screen reader meets of the grid: a table of 7 by 7 cells whose columns are headed by
// the day names of row 0 and whose rows have no header. A day cell is named after its full date,
// a blank cell has no name; the marked cell (today's, unless the user moved it) is selected, and
// it is focused only while the grid has the keyboard focus.

class GridControl;
class QAccessibleInterface;

// The grid's interface, for the program's accessibility factory.
QAccessibleInterface* accessibleGrid(GridControl* grid);
