#pragma once

// What GNOME's settings say of how its compositor scales, read before Qt starts.

namespace app {

// Whether mutter scales each monitor's framebuffer ("scale-monitor-framebuffer" among its
// experimental features), as it must for a fractional scale such as 150 %. It then draws every X11
// client at scale 1 and stretches it; only Wayland clients draw at the monitor's scale. False
// where GNOME's settings or GIO are not installed.
bool gnomeScalesFramebuffers();

} // namespace app
