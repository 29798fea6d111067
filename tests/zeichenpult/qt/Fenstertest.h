#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointF>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <memory>

#include "flaeche/Zeichenpult.h"
#include "qt/Hauptfenster.h"

// A board with its window, shown on the test's platform, as start-up builds it.
struct OffenesFenster {
    std::unique_ptr<zeichenpult::intern::Zeichenpult> pult =
        zeichenpult::intern::NewZeichenpultOhneFenster();
    std::unique_ptr<zeichenpult::intern::Hauptfenster> fenster =
        std::make_unique<zeichenpult::intern::Hauptfenster>(*pult);

    OffenesFenster() {
        fenster->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }

    zeichenpult::intern::Zoomeingabe& Feld() const { return *fenster->Zoomfeld(); }
    zeichenpult::intern::Rasteranzeige& Raster() const { return *fenster->Raster(); }

    float Zoom() const {
        EXPECT_EQ(pult->Zoom.load(), pult->Mal->Zoom.load()) << "the two zoom copies differ";
        return pult->Zoom.load();
    }

    // One wheel event as the platform delivers it: to the window, at a point over the board,
    // so the window finds the widget under the pointer. dy > 0 turns the wheel away from the
    // user.
    void Rad(int dy, int dx = 0) const { Rad(QPoint(dx, dy), QPoint()); }
    // The same with everything a wheel event carries: angle and pixel deltas, the keys held and
    // the phase of a touchpad's scroll.
    void Rad(QPoint winkel, QPoint pixel, Qt::KeyboardModifiers tasten = Qt::NoModifier,
             Qt::ScrollPhase phase = Qt::NoScrollPhase) const {
        QWindow* fensterchen = fenster->windowHandle();
        const QPointF ort(100, 100);
        QWheelEvent rad(ort, QPointF(fensterchen->mapToGlobal(ort.toPoint())), pixel, winkel,
                        Qt::NoButton, tasten, phase, false);
        QCoreApplication::sendEvent(fensterchen, &rad);
    }
};
