/*
 * Both entry points write the reason out before anything else, so it is on standard error even if
 * the error box cannot open.
 */
#include "failure.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>

namespace failure {

namespace {

// One line, whatever the reason holds.
void report(std::string_view reason) {
    std::string line = "the-calendar: ";
    for (const char c : reason)
        line += c == '\n' || c == '\r' ? ' ' : c;
    line += '\n';
    std::fputs(line.c_str(), stderr);
    // _exit() flushes no stdio buffers, so a buffered stderr would lose the line without this.
    std::fflush(stderr);
}

[[noreturn]] void end() {
    _exit(EXIT_FAILURE);
}

} // namespace

void endProgram(std::string_view reason) {
    report(reason);
    end();
}

void endOnRunTimeError(std::string_view what) {
    report(std::string("run-time error: ").append(what));
    // The box runs a nested event loop, where another handler can fail and enter here again; the
    // flag is then already true.
    static bool ending = false;
    if (!std::exchange(ending, true))
        QMessageBox::critical(
            nullptr, "The Calendar",
            "Run-time error: " +
                QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())));
    end();
}

} // namespace failure
