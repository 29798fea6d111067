#include <zeichenpult/Rasteranzeige.h>

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

namespace zeichenpult {

Rasteranzeige::Rasteranzeige(Malflaeche& mal, QWidget* parent) : QWidget(parent), mal(mal) {
    // Every pixel is painted, so the background need not be cleared first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mal.SetzeRaster({}, this);
}

Rasteranzeige::~Rasteranzeige() {
    // Waits for a refresh request in flight; afterwards the surface no longer calls this widget.
    mal.SetzeRaster({}, nullptr);
}

void Rasteranzeige::Auffrischen() {
    if (angefordert.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            angefordert.store(false);
            update();
        },
        Qt::QueuedConnection);
}

void Rasteranzeige::paintEvent(QPaintEvent*) {
    const qreal verhaeltnis = devicePixelRatioF();
    const QSize groesse(qCeil(width() * verhaeltnis), qCeil(height() * verhaeltnis));
    if (groesse.isEmpty()) return;
    if (bild.size() != groesse) bild = QImage(groesse, QImage::Format_RGB32);
    // A picture too large to allocate comes out null and is not painted.
    if (bild.isNull()) return;
    rasterbild.Fuellen(mal, bild.bits(), bild.width(), bild.height(), bild.bytesPerLine());
    bild.setDevicePixelRatio(verhaeltnis);
    QPainter maler(this);
    maler.drawImage(QPointF(0, 0), bild);
}

void Rasteranzeige::wheelEvent(QWheelEvent* ereignis) {
    const QPoint winkel = ereignis->angleDelta();
    mal.Scrollen({}, static_cast<float>(winkel.x()), static_cast<float>(winkel.y()));
    ereignis->accept();
}

}  // namespace zeichenpult
