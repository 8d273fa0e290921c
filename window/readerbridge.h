#pragma once

// Everything the window does only because of how Qt's AT-SPI bridge or a screen reader behaves,
// and not because a standard control would do it. Each piece names the behaviour it
// compensates for and the Qt and Orca versions it was checked against; removing one is its
// deletion here and at its one caller.

#include <QAccessible>

#include <functional>

class QAccessibleInterface;
class QObject;

namespace readerbridge {

// --- Other pieces ------------------------------------------------------------------------------

// Drops the warnings Qt's AT-SPI bridge writes about a reader's doings rather than the program's,
// each checked with Orca on the Qt version named, and passes every other message on:
// - Qt 6.4.2: "QSpiApplication::keyEventError" with NoReply, when Orca 43 takes longer than the
//   bridge's 100 ms to answer a key it was shown; the bridge then delivers the key itself.
// - Qt 6.8.2: "Could not find accessible on path", when Orca 48 asks again about a closed question
//   and its buttons; "Subscription string not handled" for Orca's "window:destroy" listener;
//   "Received text event for invalid interface", which Qt's own message box labels cause; and
//   "Invalid index for tableInterface" when a client asks the grid for a cell outside it. Qt's
//   development branch writes the first three as debug messages only.
// Installed once, however often it is called.
void quietenBridgeWarnings();

// Qt's AT-SPI bridge answers EditableText.InsertText on any object, editable or not, by building
// the object's text with the client's string inserted at the client's position, padded with
// spaces up to there: a position of a million makes a string of 2 MiB for a moment, one of 2^31 a
// string of 4 GiB (Qt 6.4.2; the first checked with 6.8.2 too). Once such a block is freed,
// glibc's malloc raises its mmap and trim thresholds to its size and keeps that much freed heap
// ever after, so each new largest position a client sends steps the program's memory up for
// good. Holding the thresholds where glibc starts them hands such blocks back to the system when
// they are freed. Set once, however often called.
void returnLargeBlocks();

} // namespace readerbridge
