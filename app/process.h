#pragma once

// What the program sets for its whole process, once, from main(): the one message handler in
// front of Qt's, Qt's start under it, and glibc's heap thresholds.

#include <QApplication>

#include <memory>

namespace app {

// Installs the program's one message handler in front of the one Qt had: what Qt says only about
// its own bookkeeping or a reader's doings (qtnoise.h) is dropped, a fatal message while Qt
// starts (startQt) ends the program with one line, and every other message is passed on as it
// came. `windowSystemNamed`: whether the user named a window system on the command line.
void installMessageHandler(bool windowSystemNamed);

// Builds Qt's application, the one time a fatal message means a start without a usable window
// system.
std::unique_ptr<QApplication> startQt(int& argc, char** argv);

// Holds glibc's heap thresholds where glibc starts them (process.cpp says why).
void holdHeapThresholds();

} // namespace app
