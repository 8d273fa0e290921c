#pragma once

// The program's own options, read before Qt is started, so that --help and --version work where
// no window can open. Qt's standard options are left for QApplication to take.

#include <string>

namespace app {

enum class Action {
    Run,     // start the window; Qt reads its own options from the same argv
    Help,    // print usageText() and exit 0
    Version, // print versionText() and exit 0
    Refuse,  // print the error and exit kUsageError
};

// The exit status of a command line the program does not understand, as in getopt's programs.
constexpr int kUsageError = 2;

struct CommandLine {
    Action action = Action::Run;
    std::string error;              // why the command line was refused, one line
    bool namesWindowSystem = false; // -platform or -display is given for Qt
};

CommandLine readCommandLine(int argc, const char* const* argv);

std::string usageText();
std::string versionText();

// The name desktops know the program by: its desktop entry, icon and window class.
const char* applicationId();

} // namespace app
