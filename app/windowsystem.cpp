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
    return !desktop.windowSystemNamed && qtPicksWayland && isGnome(desktop.currentDesktop);
}

std::string windowSystemFor(const Desktop& desktop) {
    // Compensation: GNOME Shell 43's mutter, with scale-monitor-framebuffer on, draws X11 clients
    // at scale 1 and stretches them, blurred, where Wayland clients draw at the screen's scale
    // (checked with GNOME Shell 43.9 and Qt 6.4.2 at 150 % and 200 %): there XWayland's frame is
    // not worth the blur.
    if (!gnomeFrameMatters(desktop) || !desktop.x11Display || desktop.gnomeFrame ||
        desktop.fractionalScaling)
        return {};
    return kX11Plugin;
}

bool drawsOwnTitleBar(const Desktop& desktop) {
    // Compensation: on GNOME Shell 43's Wayland, which offers no server-side frames, Qt 6.4.2 has
    // only its generic frame, which centres the caption on the whole width and cuts it where its
    // three buttons begin, and offers maximize on a window of one size (checked with GNOME Shell
    // 43.9 and Qt 6.4.2 at 100 % and 150 %). Qt's public way to frame a window otherwise is to draw
    // no frame for it; the window then draws its title bar itself. Qt 6.8's frame of GNOME's kind
    // is left to do its work.
    return gnomeFrameMatters(desktop) && windowSystemFor(desktop).empty() && !desktop.gnomeFrame &&
           !desktop.decorationNamed;
}

} // namespace app
