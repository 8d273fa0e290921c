#pragma once

// The window's sizes and places are written in twips; 15 twips make one device-independent
// pixel, and Qt scales those to the screen's device-pixel ratio.

#include <QRect>
#include <QSize>

constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) {
    return (value + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect twips(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

constexpr QSize twipsSize(int width, int height) {
    return {twips(width), twips(height)};
}
