#pragma once

// Which of Qt's window-system plugins the program starts on, chosen before QApplication reads
// QT_QPA_PLATFORM. Plain C++ for the choice, so that it can be tested on any desktop.

#include <string>

namespace app {

// What the choice depends on, as the session and the running Qt offer it.
struct Desktop {
    bool windowSystemNamed = false; // QT_QPA_PLATFORM, -platform or -display
    std::string sessionType;        // XDG_SESSION_TYPE
    std::string currentDesktop;     // XDG_CURRENT_DESKTOP, a colon-separated list
    bool x11Display = false;        // DISPLAY is set: XWayland serves X11 clients
    bool gnomeFrame = false;        // Qt's Wayland plugin has a frame drawn as GNOME draws its own
    bool fractionalScaling = false; // GNOME scales framebuffers, stretching X11 clients
    bool decorationNamed = false;   // QT_WAYLAND_DECORATION or QT_WAYLAND_DISABLE_WINDOWDECORATION
};

// GNOME's compositor draws no frames on Wayland and places no window where the client asks: each
// client draws its frame, and Qt's generic one neither looks like GNOME's nor fits the whole
// title. Where Qt has no frame of GNOME's kind, the program runs through XWayland, where GNOME
// draws its own frame and centres the window where the program puts it; the result names that
// plugin. Except where GNOME scales framebuffers, as it does for fractional scales: there it draws
// X11 clients at scale 1 and stretches them, blurred, and only on Wayland is the window drawn at
// the screen's scale. Empty: Qt chooses, as it does everywhere else and wherever the user named a
// window system.
std::string windowSystemFor(const Desktop& desktop);

// Whether the choice turns on gnomeFrame: only on GNOME's Wayland sessions where the user named no
// window system. Looking for the plugin costs a listing of Qt's plugin folders, which every other
// start is spared.
bool gnomeFrameMatters(const Desktop& desktop);

// Whether the window draws a title bar of its own, as GNOME's frame draws one, in place of Qt's
// generic frame: where it runs on GNOME's Wayland, which draws no frames, with no frame of GNOME's
// kind in Qt and none the user named. It then tells Qt to draw no frame for it.
bool drawsOwnTitleBar(const Desktop& desktop);

} // namespace app
