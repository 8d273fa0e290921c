/*
 * Sorts the program's arguments into run, help, version or refusal without touching Qt, and
 * supplies the texts printed for the middle two. The reader walks argv once, left to right, and
 * the first help, version or bad argument ends the walk. Qt's options are only recognised and
 * stepped over, since QApplication later parses the same argv itself.
 */
#include "commandline.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace {

constexpr std::string_view kProgram = "the-calendar";

// Qt's standard options for every QApplication on Linux (QGuiApplication's and QApplication's
// documented options, and those of the X11 platform). Qt takes each in a single- or double-dash
// spelling.
constexpr auto kQtOptionsWithValue = std::to_array<std::string_view>(
    {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
     "qwindowtitle", "session", "display", "geometry", "title", "name", "style", "stylesheet"});
constexpr auto kQtFlags = std::to_array<std::string_view>({"reverse", "widgetcount", "sync"});
// Qt reads these as -option=value only.
constexpr auto kQtOptionsWithInlineValue =
    std::to_array<std::string_view>({"style", "stylesheet", "qmljsdebugger"});

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "-platform" and "--platform" both give "platform"; anything else gives "".
std::string_view optionName(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    // "--" alone also ends up as "", which no list holds, so it is refused as an unknown option.
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg;
}

bool isInlineQtOption(std::string_view name) {
    // Splits at the first '=': "style=a=b" is looked up as "style". "platform=xcb" fails here,
    // because platform takes its value only as the next argument.
    const auto equals = name.find('=');
    return equals != std::string_view::npos &&
           isOneOf(name.substr(0, equals), kQtOptionsWithInlineValue);
}

CommandLine refused(std::string error) {
    return {Action::Refuse, std::move(error)};
}

} // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine commandLine;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help")
            return {Action::Help, {}, false};
        if (arg == "-v" || arg == "--version")
            return {Action::Version, {}, false};
        const std::string_view name = optionName(arg);
        if (isOneOf(name, kQtOptionsWithValue)) {
            // Steps over the value, so it is never read as an option: in "-title --help" the
            // second word is the title. An option standing last leaves i equal to argc.
            if (++i == argc)
                return refused("option '" + std::string(arg) + "' needs a value");
            if (name == "platform" || name == "display")
                commandLine.namesWindowSystem = true;
        } else if (!isOneOf(name, kQtFlags) && !isInlineQtOption(name)) {
            // A lone "-" counts as an argument, not an option.
            const bool option = arg.size() > 1 && arg[0] == '-';
            return refused((option ? "unknown option '" : "unexpected argument '") +
                           std::string(arg) + "'");
        }
    }
    return commandLine;
}

std::string usageText() {
    return "Usage: the-calendar [OPTION]...\n"
           "Show a calendar of one month, of any year from 1900 to 2099, in a window.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "Qt's standard options, such as -platform NAME, -display DISPLAY, -style STYLE\n"
           "and -reverse, are passed on to Qt. See the-calendar(1).\n";
}

std::string versionText() {
    // CALENDAR_VERSION must expand to a string literal, as it is joined to its neighbours at
    // compile time.
    return std::string(kProgram) + " " CALENDAR_VERSION "\n"
                                   "Copyright (c) 2026 The Calendar's makers.\n"
                                   "MIT License: see /usr/share/doc/the-calendar/copyright.\n";
}

const char* applicationId() {
    return CALENDAR_APP_ID;
}

} // namespace app
