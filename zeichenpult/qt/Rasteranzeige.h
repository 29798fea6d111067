#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <mutex>
#include <optional>

#include "fenster/Rasterbild.h"
#include "flaeche/Bildstand.h"
#include "flaeche/Malflaeche.h"
#include "flaeche/Raster.h"

class QPainter;
class QRegion;

namespace zeichenpult::intern {

// The board's raster: a widget whose picture, in device pixels, shows in every pixel the colour
// of the surface's colour function. It paints straight into the window's backing store, in the
// store's own pixel format (such as those of X screens 16, 24 and 30 bits deep), only the region
// it is asked to paint, from a copy of the cells that region shows, so it keeps no picture of
// its own and holds the surface's lock only for that copy. It attaches itself to the surface
// while it exists.
class Rasteranzeige : public QWidget, public Raster {
public:
    explicit Rasteranzeige(Malflaeche& mal, QWidget* parent = nullptr);
    ~Rasteranzeige() override;

    Rasteranzeige(const Rasteranzeige&) = delete;
    Rasteranzeige& operator=(const Rasteranzeige&) = delete;

    // Callable from any thread: only post a refresh to the widget's thread. Requests that
    // arrive while one is still pending are folded into it.
    void Auffrischen() override;
    void BereicheAuffrischen(std::span<const Zellbereich> bereiche) override;
    void Nachsehen() override;

    // The rectangle of the widget, in its own coordinates, that covers every pixel showing the
    // cells at the current zoom.
    QRect Zellrechteck(const Zellbereich& b) const;

    // The device pixel under a position in the widget's coordinates: the position times the
    // device pixel ratio, truncated toward minus infinity. The toolkit computes positions from
    // the platform's device pixels divided by the ratio, so a product a rounding step below a
    // whole pixel counts as that pixel.
    static double Geraetepixel(double position, double verhaeltnis);

    // Device pixels per toolkit unit of the widget's window, exactly as the toolkit converts
    // positions: the widget's own figure is rounded to a multiple of 1/65536.
    static qreal Verhaeltnis(const QWidget& w);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    // The view shows no focus, so a change of focus repaints nothing. The toolkit's own repaint
    // of the whole view would reach, on a platform whose units span several device pixels, the
    // row below the view, which the platform clears and nobody paints (see fuehreAuftragAus).
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    Malflaeche& mal;
    Rasterbild rasterbild;
    // The pixel format of the last picture painted into, and how the fill writes it: none where
    // it cannot.
    QImage::Format bekanntesFormat = QImage::Format_Invalid;
    std::optional<Pixelformat> bekanntesPixelformat;
    // Board-sized, whatever the window's size.
    std::unique_ptr<Bildstand> stand = std::make_unique<Bildstand>();

    // Refreshes requested from other threads and not yet handed to the toolkit.
    std::mutex auftragMutex;
    bool auftragGestellt = false;
    bool auftragGanz = false;
    // The cells of all partial refreshes asked for, as the one rectangle around them.
    Zellbereich auftragBereich;

    // Copies the cells that the pixels of the region (in the picture's device pixels) show,
    // with the zoom, into stand.
    void festhalten(const QRegion& pixel);
    void stelleAuftrag();
    void fuehreAuftragAus();
    // Paints through the painter, a strip at a time, where the backing store cannot be written
    // directly.
    void malen(QPainter& maler, const QRect& geraet, qreal verhaeltnis);
};

}  // namespace zeichenpult::intern
