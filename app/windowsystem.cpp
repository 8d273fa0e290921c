#include "windowsystem.h"

#include <cctype>
#include <sstream>

namespace app {
namespace {

const char* const kX11Plugin = "xcb";

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// GNOME's own sessions and the distributions' variants of it ("ubuntu:GNOME") all list "GNOME".
bool isGnome(const std::string& currentDesktop) {
    std::istringstream names(lowerCase(currentDesktop));
    for (std::string name; std::getline(names, name, ':');)
        if (name == "gnome")
            return true;
    return false;
}

} // namespace

bool gnomeFrameMatters(const Desktop& desktop) {
    // Qt starts on Wayland only where the session says it is one.
    const bool qtPicksWayland = desktop.sessionType == "wayland";
    return !desktop.windowSystemNamed && qtPicksWayland && isGnome(desktop.currentDesktop) &&
           desktop.x11Display;
}

std::string windowSystemFor(const Desktop& desktop) {
    // Compensation: GNOME Shell 43's mutter, with scale-monitor-framebuffer on, draws X11 clients
    // at scale 1 and stretches them, blurred, where Wayland clients draw at the screen's scale
    // (checked with GNOME Shell 43.9 and Qt 6.4.2 at 150 % and 200 %): there XWayland's frame is
    // not worth the blur.
    if (!gnomeFrameMatters(desktop) || desktop.gnomeFrame || desktop.fractionalScaling)
        return {};
    return kX11Plugin;
}

} // namespace app
