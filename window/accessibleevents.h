#pragma once

// The accessibility events the window's controls and Qt's own widgets send, on their way to Qt's
// AT-SPI bridge: where Qt's bridge tells a reader what is not so, a filter takes the event and
// sends what is, or nothing.

class QAccessibleEvent;

// True when the filter has taken the event, which then goes no further.
using AccessibleEventFilter = bool (*)(QAccessibleEvent* event);

// Every event passes the filters, each added once however often it is named, before it goes on to
// the handler installed before the first, or where there was none, to the bridge.
void filterAccessibleEvents(AccessibleEventFilter filter);

// An event sent on past every filter.
void passAccessibleEvent(QAccessibleEvent* event);
