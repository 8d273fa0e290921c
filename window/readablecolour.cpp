#include "readablecolour.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The colours were chosen on white, the window colour of the classic look and of Qt's default
// palette, and there they stay as chosen: the Sundays' red reads 4.0:1 on it and the grid lines
// 1.8:1, short of AA, but that is the calendar's own look, which its users know.
constexpr QRgb kChosenOn = 0xFFFFFFFF;

using Linear = std::array<double, 3>; // linear-light sRGB, each 0..1 when in gamut

struct Lch {
    double lightness; // 0..1
    double chroma;    // 0..~0.32
    double hue;       // radians
};

double toLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int fromLinear(double c) {
    c = std::clamp(c, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(encoded * 255));
}

Linear linear(QColor colour) {
    const QRgb rgb = colour.rgb();
    return {toLinear(qRed(rgb)), toLinear(qGreen(rgb)), toLinear(qBlue(rgb))};
}

double luminance(const Linear& c) {
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double contrast(double y1, double y2) {
    return (std::max(y1, y2) + 0.05) / (std::min(y1, y2) + 0.05);
}

// Björn Ottosson's Oklab, in polar form.
Lch toLch(const Linear& c) {
    const double l = std::cbrt(0.4122214708 * c[0] + 0.5363325363 * c[1] + 0.0514459929 * c[2]);
    const double m = std::cbrt(0.2119034982 * c[0] + 0.6806995451 * c[1] + 0.1073969566 * c[2]);
    const double s = std::cbrt(0.0883024619 * c[0] + 0.2817188376 * c[1] + 0.6299787005 * c[2]);
    const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double b = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    // A grey comes out of the matrices with a trace of chroma, which would tint it once scaled.
    constexpr double kGrey = 1e-4;
    const double chroma = std::hypot(a, b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, chroma < kGrey ? 0 : chroma,
            std::atan2(b, a)};
}

Linear fromLch(const Lch& c) {
    const double a = c.chroma * std::cos(c.hue);
    const double b = c.chroma * std::sin(c.hue);
    const double l = std::pow(c.lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(c.lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(c.lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

bool inGamut(const Linear& c) {
    constexpr double kSlack = 1e-7;
    return std::all_of(c.begin(), c.end(),
                       [](double v) { return v >= -kSlack && v <= 1 + kSlack; });
}

QColor toQColor(const Linear& c) {
    return QColor(fromLinear(c[0]), fromLinear(c[1]), fromLinear(c[2]));
}

// The colour at `lightness` in `hue`, with `chroma` or as much of it as sRGB holds there.
QColor atLightness(double lightness, const Lch& from) {
    Lch c{lightness, from.chroma, from.hue};
    if (!inGamut(fromLch(c))) {
        double inside = 0;
        double outside = from.chroma;
        for (int i = 0; i < 24; ++i) {
            c.chroma = (inside + outside) / 2;
            (inGamut(fromLch(c)) ? inside : outside) = c.chroma;
        }
        c.chroma = inside;
    }
    return toQColor(fromLch(c));
}

// The lightness nearest `from`'s, towards `end` (0 or 1), at which the colour reaches `reaches`;
// none when even `end` does not.
template <typename Reaches>
std::optional<QColor> nearestTowards(const Lch& from, double end, Reaches reaches) {
    if (!reaches(atLightness(end, from)))
        return std::nullopt;
    double lacking = from.lightness;
    double enough = end;
    for (int i = 0; i < 30; ++i) {
        const double middle = (lacking + enough) / 2;
        (reaches(atLightness(middle, from)) ? enough : lacking) = middle;
    }
    return atLightness(enough, from);
}

} // namespace

namespace readable {

double contrastRatio(QColor a, QColor b) {
    return contrast(luminance(linear(a)), luminance(linear(b)));
}

QColor atContrast(QColor colour, QColor background, double minimumRatio) {
    colour.setAlpha(255);
    if (contrastRatio(colour, background) >= minimumRatio)
        return colour;
    const Lch from = toLch(linear(colour));
    // Each test is made on the colour as it will be painted, rounded to 8 bits a channel.
    const auto reaches = [&](QColor c) { return contrastRatio(c, background) >= minimumRatio; };
    const std::optional<QColor> lighter = nearestTowards(from, 1.0, reaches);
    const std::optional<QColor> darker = nearestTowards(from, 0.0, reaches);
    if (lighter && darker)
        return std::abs(toLch(linear(*lighter)).lightness - from.lightness) <=
                       std::abs(toLch(linear(*darker)).lightness - from.lightness)
                   ? *lighter
                   : *darker;
    if (lighter || darker)
        return lighter ? *lighter : *darker;
    const QColor white = atLightness(1.0, from);
    const QColor black = atLightness(0.0, from);
    return contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
}

// The grid asks for the same few colours on the same few backgrounds at every paint, and a search
// costs some tens of microseconds: each answer is kept until the palette has given many others.
QColor fixedColour(QColor fixed, QColor background, Use use) {
    if (background.rgb() == kChosenOn)
        return fixed;
    constexpr qsizetype kKept = 64;
    thread_local QHash<quint64, QRgb> answers;
    const quint64 key = quint64(fixed.rgb() & RGB_MASK) << 25 |
                        quint64(background.rgb() & RGB_MASK) << 1 | quint64(use == Use::Line);
    if (const auto found = answers.constFind(key); found != answers.cend())
        return QColor(*found);
    if (answers.size() >= kKept)
        answers.clear();
    const QColor painted =
        atContrast(fixed, background, use == Use::Text ? kTextRatio : kLineRatio);
    answers.insert(key, painted.rgb());
    return painted;
}

namespace {

// Sets the role in every colour group from that group's background; a palette change, the
// program's own among them, sets it again, and one that changes nothing ends there.
class ReadableRole final : public QObject {
public:
    ReadableRole(QWidget* widget, QPalette::ColorRole painted, QColor chosen,
                 QPalette::ColorRole paintedOn)
        : QObject(widget)
        , role(painted)
        , fixed(chosen)
        , background(paintedOn) {
        apply(widget);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange)
            apply(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void apply(QWidget* widget) const {
        QPalette palette = widget->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role,
                             fixedColour(fixed, palette.color(group, background), Use::Text));
        const QPalette& now = widget->palette();
        if (palette != now || !now.isBrushSet(QPalette::Active, role))
            widget->setPalette(palette);
    }

    QPalette::ColorRole role;
    QColor fixed;
    QPalette::ColorRole background;
};

} // namespace

void keepReadable(QWidget* widget, QPalette::ColorRole role, QColor fixed,
                  QPalette::ColorRole background) {
    new ReadableRole(widget, role, fixed, background);
}

} // namespace readable
