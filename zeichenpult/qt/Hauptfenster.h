#pragma once

#include <QCloseEvent>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

#include "flaeche/Auftragsziel.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Brettbild.h"
#include "qt/Rasteranzeige.h"
#include "qt/Zoomeingabe.h"

namespace zeichenpult::intern {

// The board window: the raster from the content's top-left corner, above a toolbar along the
// bottom edge with the clock label, the title label, the zoom caption and the zoom field. Fills
// the board's window and label fields while it exists and runs the board's work for the window
// (ImFenster) meanwhile. Ctrl+C copies the board's picture to the clipboard, Ctrl+W and Ctrl+Q
// close the window; these keys do not reach the key listeners.
class Hauptfenster : public QWidget, private Auftragsziel {
public:
    static constexpr int Breite = 408;
    static constexpr int Hoehe = 549;
    // The toolbar's text size in pixels, and the space between the board and the toolbar and
    // between the toolbar's parts: those of the toolkit's own style at 96 dpi.
    static constexpr int Schriftpixel = 12;
    static constexpr int Abstand = 6;

    explicit Hauptfenster(Zeichenpult& pult, QWidget* parent = nullptr);
    ~Hauptfenster() override;

    Hauptfenster(const Hauptfenster&) = delete;
    Hauptfenster& operator=(const Hauptfenster&) = delete;

    // Schedules the whole content to be painted again, the board included.
    void AllesAuffrischen();

    // Puts the board's picture on the clipboard.
    void BildKopieren();
    // The picture as a toolkit image, 400 x 500 pixels of grey.
    static QImage AlsQImage(const Brettbild& bild);

    Rasteranzeige* Raster() const { return raster; }
    Zoomeingabe* Zoomfeld() const { return zoomfeld; }
    QPushButton* LabelZoom() const { return labelzoom; }
    QWidget* Bodenzeile() const { return bodenzeile; }

protected:
    // On Wayland the window waits for its last frame before it goes (Bildabschluss).
    void closeEvent(QCloseEvent* ereignis) override;

private:
    bool ImEigenenThread() const override;
    void Einreihen(std::function<void()> auftrag) override;
    void BildtaktStarten() override;
    // The frames' interval: the screen's refresh rate, or 60 Hz where the platform tells none.
    std::chrono::nanoseconds bildabstand() const;
    // Sets the timer for the frame after the one at jetzt.
    void naechstesBild(std::chrono::steady_clock::time_point jetzt);

    Zeichenpult& pult;
    Rasteranzeige* raster = nullptr;
    Zoomeingabe* zoomfeld = nullptr;
    QPushButton* labelzoom = nullptr;
    QWidget* bodenzeile = nullptr;
    // Runs the board's frame functions while it has any.
    QTimer* takt = nullptr;
    // When the next frame is due.
    std::chrono::steady_clock::time_point bildZeit;
    bool schliesst = false;
    bool ausDerSchleife = false;
};

}  // namespace zeichenpult::intern
