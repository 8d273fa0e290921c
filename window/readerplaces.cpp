#include "readerplaces.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRect>
#include <QScreen>
#include <QVersionNumber>
#include <QWidget>

namespace readerplaces {

namespace {

// Whether the running Qt's bridge is one checked to give Qt's pixels (readerplaces.h): a later
// Qt may give X's itself, and is left to place things alone until it is checked, so that no
// place is scaled twice.
bool bridgeGivesQtsPixels() {
    const QVersionNumber qt = QLibraryInfo::version();
    return qt.majorVersion() == 6 && qt.minorVersion() >= 4 && qt.minorVersion() <= 8;
}

// The widget's screen where readers use X's pixels and Qt scales them, none elsewhere. There
// Qt's scale is the whole of the screen's device-pixel ratio, since Qt's X11 platform adds none
// of its own.
const QScreen* scaledScreen(const QWidget& widget) {
    static const bool x11 =
        QGuiApplication::platformName() == QLatin1String("xcb") && bridgeGivesQtsPixels();
    const QScreen* screen = x11 ? widget.screen() : nullptr;
    return screen && screen->devicePixelRatio() != 1.0 ? screen : nullptr;
}

// Qt scales about the screen's top-left corner, which keeps its place in both kinds of pixels.
QPointF origin(const QScreen& screen) {
    return QPointF(screen.geometry().topLeft());
}

} // namespace

QRect onScreen(const QWidget& widget, const QRect& place) {
    const QScreen* screen = scaledScreen(widget);
    if (!screen || place.isEmpty())
        return place;
    const qreal scale = screen->devicePixelRatio();
    const QPointF topLeft = origin(*screen) + (QPointF(place.topLeft()) - origin(*screen)) * scale;
    return QRect(topLeft.toPoint(), (QSizeF(place.size()) * scale).toSize());
}

QRect onScreenOf(const QWidget& widget, const QRect& inWidget) {
    return onScreen(widget, QRect(widget.mapToGlobal(inWidget.topLeft()), inWidget.size()));
}

QPoint fromScreen(const QWidget& widget, const QPoint& point) {
    const QScreen* screen = scaledScreen(widget);
    if (!screen)
        return point;
    const qreal scale = screen->devicePixelRatio();
    return (origin(*screen) + (QPointF(point) - origin(*screen)) / scale).toPoint();
}

} // namespace readerplaces
