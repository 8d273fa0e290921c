#pragma once

// The one way the program ends on an error that nothing handles, at start-up or in a handler:
// one line on standard error, "the-calendar: " and what went wrong, and exit status 1. The
// process ends there and then, without running a destructor, static ones included: wherever
// such an error arises, Qt's application and the window are still alive, and what exit() would
// tear down, Qt's own statics among it, may still be in use by them.

#include <string_view>

namespace failure {

// Before the application can show anything, or while it is being built.
[[noreturn]] void endProgram(std::string_view reason);

// From start-up or a handler: the platform's error box tells a user who has no terminal, once
// the line is written. A second error while the box is open ends the program at once.
[[noreturn]] void endOnRunTimeError(std::string_view what);

} // namespace failure
