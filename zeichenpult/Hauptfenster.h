#pragma once

#include <QPushButton>
#include <QWidget>

#include "Rasteranzeige.h"
#include "Zeichenpult.h"
#include "Zoomeingabe.h"

namespace zeichenpult {

// The board window: the raster from the content's top-left corner, above a toolbar along the
// bottom edge with the clock label, the title label, the zoom caption and the zoom field. Fills
// the board's window and label fields while it exists.
class Hauptfenster : public QWidget {
public:
    static constexpr int Breite = 408;
    static constexpr int Hoehe = 549;

    explicit Hauptfenster(Zeichenpult& pult, QWidget* parent = nullptr);
    ~Hauptfenster() override;

    Hauptfenster(const Hauptfenster&) = delete;
    Hauptfenster& operator=(const Hauptfenster&) = delete;

    // Schedules the whole content to be painted again, the board included.
    void AllesAuffrischen();

    Rasteranzeige* Raster() const { return raster; }
    Zoomeingabe* Zoomfeld() const { return zoomfeld; }
    QPushButton* LabelZoom() const { return labelzoom; }
    QWidget* Bodenzeile() const { return bodenzeile; }

private:
    Zeichenpult& pult;
    Rasteranzeige* raster = nullptr;
    Zoomeingabe* zoomfeld = nullptr;
    QPushButton* labelzoom = nullptr;
    QWidget* bodenzeile = nullptr;
};

}  // namespace zeichenpult
