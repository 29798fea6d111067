#pragma once

// Counts the paints of a widget and notes where they went, so a step that paints nothing shows
// up in a benchmark's counters.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <cstdint>

class Malzaehler : public QObject {
public:
    std::int64_t Anzahl = 0;
    QRegion Gemalt;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++Anzahl;
            Gemalt += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};
