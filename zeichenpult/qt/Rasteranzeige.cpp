#include "Rasteranzeige.h"

#include <QImage>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "Brettzugang.h"

namespace zeichenpult {

namespace {

// More areas than this pending at once are folded into the one rectangle around them.
constexpr std::size_t hoechstensBereiche = 32;

// The tiles of the painter's way, bounded so that a huge window needs no huge picture.
constexpr int kachelBreite = 1024;
constexpr int kachelHoehe = 64;

// Whether the colour values of the fill are this picture's pixels as they stand.
bool passendesFormat(const QImage& bild) {
    switch (bild.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

// The pixel range [anfang, ende) that covers the positions anfang to ende of the widget at the
// ratio, rounded outward.
int nachUnten(double v) { return static_cast<int>(std::clamp(std::floor(v), -1.0e9, 1.0e9)); }
int nachOben(double v) { return static_cast<int>(std::clamp(std::ceil(v), -1.0e9, 1.0e9)); }

}  // namespace

Rasteranzeige::Rasteranzeige(Malflaeche& mal, QWidget* parent) : QWidget(parent), mal(mal) {
    // Every pixel is painted, so the background need not be cleared first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mal.SetzeRaster(Brettzugang::Schluessel(), this);
}

Rasteranzeige::~Rasteranzeige() {
    // Waits for a refresh request in flight; afterwards the surface no longer calls this widget.
    mal.SetzeRaster(Brettzugang::Schluessel(), nullptr);
}

void Rasteranzeige::Auffrischen() {
    std::lock_guard<std::mutex> sperre(auftragMutex);
    auftragGanz = true;
    auftragBereiche.clear();
    stelleAuftrag();
}

void Rasteranzeige::BereicheAuffrischen(std::span<const Zellbereich> bereiche) {
    std::lock_guard<std::mutex> sperre(auftragMutex);
    if (auftragGanz) return;
    const std::size_t vorher = auftragBereiche.size();
    for (const Zellbereich& b : bereiche) {
        if (!b.Leer()) auftragBereiche.push_back(b);
    }
    if (auftragBereiche.size() == vorher) return;
    if (auftragBereiche.size() > hoechstensBereiche) {
        Zellbereich alle = auftragBereiche.front();
        for (const Zellbereich& b : auftragBereiche) {
            alle.Links = std::min(alle.Links, b.Links);
            alle.Oben = std::min(alle.Oben, b.Oben);
            alle.Rechts = std::max(alle.Rechts, b.Rechts);
            alle.Unten = std::max(alle.Unten, b.Unten);
        }
        auftragBereiche.assign(1, alle);
    }
    stelleAuftrag();
}

void Rasteranzeige::stelleAuftrag() {
    if (auftragGestellt) return;
    auftragGestellt = true;
    QMetaObject::invokeMethod(
        this, [this] { fuehreAuftragAus(); }, Qt::QueuedConnection);
}

void Rasteranzeige::fuehreAuftragAus() {
    bool ganz = false;
    std::vector<Zellbereich> bereiche;
    {
        std::lock_guard<std::mutex> sperre(auftragMutex);
        ganz = auftragGanz;
        bereiche.swap(auftragBereiche);
        auftragGanz = false;
        auftragGestellt = false;
    }
    if (ganz) {
        update();
        return;
    }
    for (const Zellbereich& b : bereiche) update(Zellrechteck(b));
}

QRect Rasteranzeige::Zellrechteck(const Zellbereich& b) const {
    if (b.Leer()) return {};
    const float zoom = mal.Zoom.load();
    // Where the cells' pixels lie cannot be told at such a zoom; all of them may change.
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return rect();
    const double z = zoom;
    const double v = Verhaeltnis(*this);
    // Device pixels, with two to spare on each side for the single-precision division.
    const double x0 = std::floor(static_cast<double>(b.Links) * z) - 2;
    const double y0 = std::floor(static_cast<double>(b.Oben) * z) - 2;
    const double x1 = std::ceil(static_cast<double>(b.Rechts + 1) * z) + 2;
    const double y1 = std::ceil(static_cast<double>(b.Unten + 1) * z) + 2;
    // The toolkit's units, rounded outward with one to spare.
    const QRect r(QPoint(nachUnten(x0 / v) - 1, nachUnten(y0 / v) - 1),
                  QPoint(nachOben(x1 / v), nachOben(y1 / v)));
    return r & rect();
}

double Rasteranzeige::Geraetepixel(double position, double verhaeltnis) {
    // Far below the 1/256 pixel that platforms resolve, far above the rounding of the division.
    constexpr double spielraum = 1.0 / 1024.0;
    return std::floor(position * verhaeltnis + spielraum);
}

qreal Rasteranzeige::Verhaeltnis(const QWidget& w) {
    if (const QWidget* fenster = w.window()) {
        if (const QWindow* f = fenster->windowHandle()) return f->devicePixelRatio();
    }
    return w.devicePixelRatioF();
}

void Rasteranzeige::paintEvent(QPaintEvent* ereignis) {
    const qreal verhaeltnis = Verhaeltnis(*this);
    const QRect flaeche(0, 0, qCeil(width() * verhaeltnis), qCeil(height() * verhaeltnis));
    if (flaeche.isEmpty()) return;

    // The region asked for, in the widget's device pixels, rounded outward.
    QRegion geraet;
    for (const QRect& r : ereignis->region()) {
        geraet += QRect(QPoint(nachUnten(r.left() * verhaeltnis), nachUnten(r.top() * verhaeltnis)),
                        QPoint(nachOben((r.right() + 1) * verhaeltnis) - 1,
                               nachOben((r.bottom() + 1) * verhaeltnis) - 1));
    }
    geraet &= flaeche;
    if (geraet.isEmpty()) return;

    QPainter maler(this);
    if (!maler.isActive()) return;
    Brettzugang::Festhalten(mal, *stand);

    // Where the painter draws into an image in memory, such as the backing store, the pixels
    // are written there directly, within the clip the toolkit set for this paint.
    QPaintEngine* motor = maler.paintEngine();
    QPaintDevice* geraetZiel = motor ? motor->paintDevice() : nullptr;
    const QTransform t = maler.deviceTransform();
    if (motor && motor->type() == QPaintEngine::Raster && geraetZiel &&
        geraetZiel->devType() == QInternal::Image && t.type() <= QTransform::TxScale) {
        auto* ziel = static_cast<QImage*>(geraetZiel);
        if (passendesFormat(*ziel)) {
            const QPoint ursprung(qRound(t.dx()), qRound(t.dy()));
            QRegion imZiel = geraet.translated(ursprung) & ziel->rect();
            const QRegion ausschnitt = motor->systemClip();
            if (!ausschnitt.isEmpty()) imZiel &= ausschnitt;
            uchar* bits = ziel->bits();
            const qsizetype bytesProZeile = ziel->bytesPerLine();
            for (const QRect& r : imZiel) {
                rasterbild.Fuellen(*stand, r.x() - ursprung.x(), r.y() - ursprung.y(), r.width(),
                                   r.height(), bits + r.y() * bytesProZeile + r.x() * 4,
                                   bytesProZeile);
            }
            return;
        }
    }
    for (const QRect& r : geraet) malen(maler, r, verhaeltnis);
}

void Rasteranzeige::malen(QPainter& maler, const QRect& geraet, qreal verhaeltnis) {
    QImage kachel(std::min(geraet.width(), kachelBreite), std::min(geraet.height(), kachelHoehe),
                  QImage::Format_RGB32);
    if (kachel.isNull()) return;
    for (int y = geraet.top(); y <= geraet.bottom(); y += kachel.height()) {
        const int h = std::min(kachel.height(), geraet.bottom() + 1 - y);
        for (int x = geraet.left(); x <= geraet.right(); x += kachel.width()) {
            const int b = std::min(kachel.width(), geraet.right() + 1 - x);
            rasterbild.Fuellen(*stand, x, y, b, h, kachel.bits(), kachel.bytesPerLine());
            maler.drawImage(
                QRectF(x / verhaeltnis, y / verhaeltnis, b / verhaeltnis, h / verhaeltnis), kachel,
                QRectF(0, 0, b, h));
        }
    }
}

}  // namespace zeichenpult
