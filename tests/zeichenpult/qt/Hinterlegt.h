#pragma once

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <sstream>
#include <string>

#include "fenster/Rasterbild.h"
#include "flaeche/Malflaeche.h"

// What the window's backing store holds, as the platform would show it, from its top-left
// corner. Qt's offscreen platform answers from the backing store itself, in device pixels.
inline QImage Hinterlegt(QWidget& fenster) {
    return fenster.screen()->grabWindow(fenster.winId()).toImage();
}

// Compares the rectangle of a picture in device pixels with the surface's colour function;
// names the first few pixels that differ.
inline std::string Abweichungen(const QImage& bild, const zeichenpult::intern::Malflaeche& mal,
                                QRect bereich = {}) {
    if (bereich.isNull()) bereich = bild.rect();
    std::ostringstream text;
    int n = 0;
    for (int y = bereich.top(); y <= bereich.bottom() && n < 5; ++y) {
        for (int x = bereich.left(); x <= bereich.right() && n < 5; ++x) {
            const QRgb soll = zeichenpult::intern::Rasterbild::Farbe(mal.zeichnen(x, y, 0, 0));
            if (bild.pixel(x, y) != soll) {
                text << "(" << x << "," << y << ") ";
                ++n;
            }
        }
    }
    return text.str();
}
