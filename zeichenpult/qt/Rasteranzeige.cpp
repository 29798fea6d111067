#include "qt/Rasteranzeige.h"

#include <QBackingStore>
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
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "flaeche/Brettzugang.h"

namespace zeichenpult::intern {

namespace {

// Device pixels that the platform's units of a window span at most: Wayland's whole output
// scales, 1 elsewhere.
constexpr int randPixel = 8;

// The tiles of the painter's way, bounded so that a huge window needs no huge picture.
constexpr int kachelBreite = 1024;
constexpr int kachelHoehe = 64;

// The fill's pixel format for a picture of this format: the raw values of opaque black and
// white as the format stores them; none for a format with a pixel size the fill does not write,
// or with a palette.
std::optional<Pixelformat> pixelformat(QImage::Format format) {
    switch (format) {
        case QImage::Format_Invalid:
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            return std::nullopt;
        default:
            break;
    }
    QImage probe(1, 1, format);
    if (probe.isNull() || (probe.depth() != 16 && probe.depth() != 32)) return std::nullopt;
    const auto wert = [&probe](Qt::GlobalColor farbe) {
        probe.fill(farbe);
        if (probe.depth() == 16) {
            std::uint16_t p = 0;
            std::memcpy(&p, probe.constBits(), sizeof p);
            return std::uint32_t{p};
        }
        std::uint32_t p = 0;
        std::memcpy(&p, probe.constBits(), sizeof p);
        return p;
    };
    Pixelformat f;
    f.Bytes = probe.depth() / 8;
    f.Schwarz = wert(Qt::black);
    f.Weiss = wert(Qt::white);
    // Only a format that tells the two apart, and gives them back as they are, shows the picture.
    probe.fill(Qt::black);
    if (probe.pixel(0, 0) != qRgb(0, 0, 0)) return std::nullopt;
    probe.fill(Qt::white);
    if (probe.pixel(0, 0) != qRgb(255, 255, 255)) return std::nullopt;
    return f;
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
    auftragBereich = {};
    stelleAuftrag();
}

void Rasteranzeige::BereicheAuffrischen(std::span<const Zellbereich> bereiche) {
    std::lock_guard<std::mutex> sperre(auftragMutex);
    if (auftragGanz) return;
    bool neu = false;
    for (const Zellbereich& b : bereiche) {
        if (b.Leer()) continue;
        auftragBereich = auftragBereich.Leer() ? b : Zellbereich::Umfassend(auftragBereich, b);
        neu = true;
    }
    if (neu) stelleAuftrag();
}

void Rasteranzeige::Nachsehen() {
    // The surface names the cells when the request runs.
    std::lock_guard<std::mutex> sperre(auftragMutex);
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
    Zellbereich bereich;
    {
        std::lock_guard<std::mutex> sperre(auftragMutex);
        ganz = auftragGanz;
        bereich = auftragBereich;
        auftragBereich = {};
        auftragGanz = false;
        auftragGestellt = false;
    }
    // Cells that changed where the surface could not tell which, found by comparison. After the
    // request is taken: a change after the comparison asks for a new one.
    for (const Zellbereich& b : Brettzugang::Abgleichen(mal))
        bereich = Zellbereich::Umfassend(bereich, b);
    if (!ganz && bereich.Leer()) return;
    QRect neu = ganz ? rect() : Zellrechteck(bereich);
    // The platform's part of an area can reach a unit beyond it (see Zellrechteck), and on
    // Wayland the toolkit clears that part before the paint. Within the view the paint covers it
    // (see paintEvent); where the area comes near the view's lower edge, the toolbar below it
    // is asked to paint too, in the same rectangle.
    QWidget* fenster = window();
    const int rand = qCeil(randPixel / Verhaeltnis(*this));
    if (fenster != this && neu.bottom() + rand >= height()) {
        neu = QRect(0, neu.top(), width(), height() - neu.top());
        // The window's own update leaves this view out, since it paints all its pixels itself.
        const int unten = mapTo(fenster, QPoint(0, height())).y();
        fenster->update(QRect(0, unten, fenster->width(), fenster->height() - unten));
    }
    update(neu);
}

QRect Rasteranzeige::Zellrechteck(const Zellbereich& b) const {
    if (b.Leer()) return {};
    const float zoom = mal.Zoom.load();
    // Where the cells' pixels lie cannot be told at such a zoom; all of them may change.
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return rect();
    const double z = zoom;
    const double v = Verhaeltnis(*this);
    // Device pixels, with two to spare on each side for the single-precision division, and
    // more for the toolkit's own conversion: it hands a refreshed area to the platform in the
    // platform's units (on Wayland, the output's whole scale in device pixels each) with its
    // position and size each rounded to the nearest unit, which can move an edge inward by a
    // unit; the platform then shows only that part of the new picture.
    constexpr double spare = 2 + randPixel;
    const double x0 = std::floor(static_cast<double>(b.Links) * z) - spare;
    const double y0 = std::floor(static_cast<double>(b.Oben) * z) - spare;
    const double x1 = std::ceil(static_cast<double>(b.Rechts + 1) * z) + spare;
    const double y1 = std::ceil(static_cast<double>(b.Unten + 1) * z) + spare;
    // The toolkit's units, rounded outward.
    const QRect r(QPoint(nachUnten(x0 / v), nachUnten(y0 / v)),
                  QPoint(nachOben(x1 / v) - 1, nachOben(y1 / v) - 1));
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
    // The device pixels whose centres lie in the widget, as the toolkit fills a rectangle: at a
    // fractional ratio the toolbar below owns the row it shares with the view, whichever of
    // them paints last.
    const QRect flaeche(0, 0, qRound(width() * verhaeltnis), qRound(height() * verhaeltnis));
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

    // Where the painter draws into an image in memory, such as the backing store, the pixels
    // are written there directly.
    QPaintEngine* motor = maler.paintEngine();
    QPaintDevice* geraetZiel = motor ? motor->paintDevice() : nullptr;
    const QTransform t = maler.deviceTransform();
    if (motor && motor->type() == QPaintEngine::Raster && geraetZiel &&
        geraetZiel->devType() == QInternal::Image && t.type() <= QTransform::TxScale) {
        auto* ziel = static_cast<QImage*>(geraetZiel);
        if (ziel->format() != bekanntesFormat) {
            bekanntesFormat = ziel->format();
            bekanntesPixelformat = pixelformat(bekanntesFormat);
        }
        if (bekanntesPixelformat) {
            const Pixelformat& format = *bekanntesPixelformat;
            const QPoint ursprung(qRound(t.dx()), qRound(t.dy()));
            QRegion imZiel;
            QBackingStore* puffer = backingStore();
            if (puffer && geraetZiel == puffer->paintDevice()) {
                // The window's own picture. Before the paint the platform may have cleared the
                // area asked for as it converted it, up to a unit beyond it (see
                // fuehreAuftragAus), so the view paints its pixels that far around the area.
                for (const QRect& r : geraet)
                    imZiel += r.adjusted(-randPixel, -randPixel, randPixel, randPixel) & flaeche;
                imZiel = imZiel.translated(ursprung) & ziel->rect();
            } else {
                // Any other picture gets exactly the region asked for.
                imZiel = geraet.translated(ursprung) & ziel->rect();
                const QRegion ausschnitt = motor->systemClip();
                if (!ausschnitt.isEmpty()) imZiel &= ausschnitt;
            }
            festhalten(imZiel.translated(-ursprung));
            uchar* bits = ziel->bits();
            const qsizetype bytesProZeile = ziel->bytesPerLine();
            for (const QRect& r : imZiel) {
                rasterbild.Fuellen(*stand, r.x() - ursprung.x(), r.y() - ursprung.y(), r.width(),
                                   r.height(), bits + r.y() * bytesProZeile + r.x() * format.Bytes,
                                   bytesProZeile, format);
            }
            return;
        }
    }
    festhalten(geraet);
    for (const QRect& r : geraet) malen(maler, r, verhaeltnis);
}

void Rasteranzeige::focusInEvent(QFocusEvent*) {}

void Rasteranzeige::focusOutEvent(QFocusEvent*) {}

void Rasteranzeige::festhalten(const QRegion& pixel) {
    // The cells at the zoom of the moment; should the zoom change before the copy, they are not
    // those of the copy's zoom, and the whole board is taken instead.
    const float zoom = mal.Zoom.load();
    Zellbereich zellen;
    for (const QRect& r : pixel) {
        zellen = Zellbereich::Umfassend(
            zellen, Rasterbild::Zellen(zoom, r.x(), r.y(), r.width(), r.height()));
    }
    Brettzugang::Festhalten(mal, *stand, zellen);
    if (std::bit_cast<std::uint32_t>(stand->Zoom) != std::bit_cast<std::uint32_t>(zoom))
        Brettzugang::Festhalten(mal, *stand);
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

}  // namespace zeichenpult::intern
