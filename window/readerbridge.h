#pragma once

// What the program does only because of how a screen reader meets it through Qt's AT-SPI bridge.
// Each piece names the behaviour it makes up for and the Qt and Orca versions it was checked
// on, and applies only under the Qt versions that need it (the running Qt's version, asked at
// run time). Each piece is switched by one function here, which the controls ask and which
// makes them do nothing more where it says no: a piece is taken out here alone.

class QAccessibleInterface;
class QComboBox;

namespace readerbridge {

// ---- Lists ------------------------------------------------------------------------------------

// Qt before 6.5 has no AT-SPI Selection interface (it came with QAccessibleSelectionInterface
// in 6.5). Orca finds a closed combo box's shown entry, and its place in the list, through that
// interface alone, both when the box takes the focus and when a key changes it (the bridge's
// selection-changed sends Orca to ask for the selected child); without it Orca 43 says "Month
// combo box" and nothing on a change. What Orca 43 does speak with its place is a focused entry,
// as in an open list, so under Qt 6.4 the shown entry takes the focus after the list does and
// on every change while the closed list has the focus. Checked with Qt 6.4.2 and Orca 43.1;
// with Qt 6.8.2 and Orca 48.1 the Selection route speaks both, and this is left out.
bool entryTakesTheFocus();
// The shown entry of a focused, closed list announced as the focus; nothing where not needed.
void focusEntry(const QComboBox& list, QAccessibleInterface* entry);

} // namespace readerbridge
