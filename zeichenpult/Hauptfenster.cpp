#include "Hauptfenster.h"

#include <QHBoxLayout>
#include <QString>
#include <QVBoxLayout>

#include "Eingabesteuerung.h"

namespace zeichenpult {

namespace {

// A push button used as a label: it shows its text and, being disabled, ignores clicks.
QPushButton* neuesLabel(const char* text, QWidget* eltern) {
    auto* knopf = new QPushButton(QString::fromUtf8(text), eltern);
    knopf->setEnabled(false);
    return knopf;
}

}  // namespace

Hauptfenster::Hauptfenster(Zeichenpult& pult, QWidget* parent) : QWidget(parent), pult(pult) {
    setWindowTitle(QStringLiteral("Zeichenpult"));

    raster = new Rasteranzeige(*pult.Mal, this);

    pult.Fenster = this;
    pult.TimerLaeuft = false;
    pult.Zoom.store(1.0f);
    pult.Mal->Zoom.store(1.0f);

    zoomfeld = new Zoomeingabe(
        pult, [this] { AllesAuffrischen(); }, this);

    bodenzeile = new QWidget(this);
    pult.LabelTime = neuesLabel("0000", bodenzeile);
    pult.LabelTime->setStyleSheet(QStringLiteral("text-align: left;"));
    pult.LabelText = neuesLabel("Zeichenpult", bodenzeile);
    labelzoom = neuesLabel("Zoom:", bodenzeile);

    auto* zeile = new QHBoxLayout(bodenzeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(pult.LabelTime);
    zeile->addStretch(1);
    zeile->addWidget(pult.LabelText);
    zeile->addStretch(1);
    zeile->addWidget(labelzoom);
    zeile->addWidget(zoomfeld);

    // No margins, so the board's frame starts at the content's top-left corner; the raster takes
    // all the height the toolbar leaves.
    auto* inhalt = new QVBoxLayout(this);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->addWidget(raster, 1);
    inhalt->addWidget(bodenzeile, 0);

    // Pointer and keys reach the surface once the content is in place, before the window is
    // resized and shown.
    new Eingabesteuerung(*pult.Mal, *this, *raster);

    resize(Breite, Hoehe);
}

void Hauptfenster::AllesAuffrischen() {
    update();
    // The raster paints every pixel itself, so a refresh of the window alone would leave it out.
    for (QWidget* kind : findChildren<QWidget*>()) kind->update();
}

Hauptfenster::~Hauptfenster() {
    // The children go with the window; the board must not point at them afterwards.
    if (pult.Fenster == this) pult.Fenster = nullptr;
    pult.LabelTime = nullptr;
    pult.LabelText = nullptr;
}

}  // namespace zeichenpult
