#pragma once

#include <QImage>
#include <QWidget>
#include <atomic>

#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Raster.h>
#include <zeichenpult/Rasterbild.h>

namespace zeichenpult {

// The board's raster: a widget whose picture, in device pixels, shows in every pixel the colour
// of the surface's colour function. It attaches itself to the surface while it exists, and the
// wheel over it changes the zoom through the surface.
class Rasteranzeige : public QWidget, public Raster {
public:
    explicit Rasteranzeige(Malflaeche& mal, QWidget* parent = nullptr);
    ~Rasteranzeige() override;

    Rasteranzeige(const Rasteranzeige&) = delete;
    Rasteranzeige& operator=(const Rasteranzeige&) = delete;

    // Callable from any thread: only posts a refresh to the widget's thread. Requests that
    // arrive while one is still pending are folded into it.
    void Auffrischen() override;

    // The picture of the last paint, in device pixels.
    const QImage& Bild() const { return bild; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void wheelEvent(QWheelEvent* ereignis) override;

private:
    Malflaeche& mal;
    Rasterbild rasterbild;
    QImage bild;
    std::atomic<bool> angefordert{false};
};

}  // namespace zeichenpult
