// Draws the icon's XPM pixel art at the sizes desktops ask for: as PNG at a whole multiple of its
// pixels, each pixel a square block so that the edges stay sharp, and as SVG, one square per pixel
// with crisp edges, for the theme's scalable slot. As a C++ header it gives the picture decoded,
// its colour table and one colour index a pixel, which the program makes an image of without
// reading the XPM text at every start.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxScale = 64;

bool savePng(const QImage& art, int scale, const QString& path) {
    return art.scaled(art.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(path, "PNG");
}

// Each row's runs of one colour become one rectangle; transparent pixels draw nothing.
bool saveSvg(const QImage& art, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream svg(&file);
    const int w = art.width();
    const int h = art.height();
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" viewBox=\"0 0 " << w << ' ' << h << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            const QRgb colour = art.pixel(x, y);
            int end = x + 1;
            while (end < w && art.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0)
                svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
            x = end;
        }
    }
    svg << "</svg>\n";
    svg.flush();
    return file.error() == QFile::NoError;
}

// Writes NAME_width, NAME_height, NAME_colours (ARGB) and NAME_pixels, one index a pixel, rows
// top to bottom, aligned as QImage wants its data.
bool saveHeader(const QImage& art, const QString& path) {
    QList<QRgb> table;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            if (!table.contains(art.pixel(x, y)))
                table.append(art.pixel(x, y));
    if (table.size() > 256)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString name = QFileInfo(path).completeBaseName().replace('-', '_');
    QTextStream out(&file);
    out << "// Made by icon-from-xpm at build time; not to be edited.\n#pragma once\n\n"
        << "constexpr int " << name << "_width = " << art.width() << ";\n"
        << "constexpr int " << name << "_height = " << art.height() << ";\n"
        << "constexpr unsigned int " << name << "_colours[] = {";
    for (const QRgb colour : table)
        out << "0x" << QString::number(colour, 16).rightJustified(8, '0') << "u, ";
    out << "};\nalignas(4) constexpr unsigned char " << name << "_pixels[] = {\n";
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x)
            out << table.indexOf(art.pixel(x, y)) << ',';
        out << '\n';
    }
    out << "};\n";
    out.flush();
    return file.error() == QFile::NoError;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: icon-from-xpm INPUT.xpm OUTPUT.png [SCALE] | "
                             "icon-from-xpm INPUT.xpm OUTPUT.svg | "
                             "icon-from-xpm INPUT.xpm OUTPUT.h\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const bool svg = output.endsWith(".svg");
    const bool header = output.endsWith(".h");
    const int scale = argc == 4 ? std::atoi(argv[3]) : 1;
    if (scale < 1 || scale > kMaxScale || ((svg || header) && argc == 4)) {
        std::fprintf(stderr, "icon-from-xpm: bad scale %s\n", argv[argc - 1]);
        return 2;
    }
    const QImage art =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const bool saved = svg      ? saveSvg(art, output)
                       : header ? saveHeader(art, output)
                                : savePng(art, scale, output);
    if (art.isNull() || !saved) {
        std::fprintf(stderr, "icon-from-xpm: cannot turn %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
