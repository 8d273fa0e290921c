#pragma once

// Whether a screen reader has presented the focus the program last sent it, as far as its
// questions tell: a reader asks for the keys of the menu entry that took the focus as it speaks
// it. Only the parts that are watched are told of; a focus on anything else counts as presented
// once sent.

#include <QAccessible>

#include <chrono>
#include <functional>

class QObject;

// A part whose keys a reader's questions are counted for, from now on.
void watchPresentationOf(QAccessibleInterface* part);
// Told by a watched part as it goes, by the id it was registered under.
void forgetPresentationOf(QAccessible::Id id);
// Told by a watched part each time its accelerator text is asked.
void keysAsked(QAccessibleInterface* part);
// Told of each focus on its way to the bridge.
void focusSent(QAccessibleEvent* focus);
// Whether a reader has asked for any watched part's keys yet: one that speaks menu entries does
// as soon as it has spoken one.
bool keysEverAsked();

// Runs `then`, unless `context` has gone, once the reader has presented the last focus sent: at
// once when it has, and at the latest after `bound`. Never while the reader's question that
// shows it is being answered.
void afterFocusPresented(QObject* context, std::chrono::milliseconds bound,
                         std::function<void()> then);
