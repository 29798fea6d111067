#include "qt/Hauptfenster.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMetaObject>
#include <QScreen>
#include <QShortcut>
#include <QString>
#include <QThread>
#include <QVBoxLayout>
#include <chrono>
#include <cstdint>
#include <utility>

#include "flaeche/Brettzugang.h"
#include "qt/Bildabschluss.h"
#include "qt/Eingabesteuerung.h"

namespace zeichenpult::intern {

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
    QPushButton* uhr = neuesLabel("0000", bodenzeile);
    // A style sheet gives the button the application's font unless it names a size itself.
    uhr->setStyleSheet(QStringLiteral("text-align: left; font-size: %1px;").arg(Schriftpixel));
    QPushButton* titel = neuesLabel("Zeichenpult", bodenzeile);
    pult.LabelTime = uhr;
    pult.LabelText = titel;
    labelzoom = neuesLabel("Zoom:", bodenzeile);

    // The toolbar's text has a size in pixels of its own, that of the toolkit's 9 points at 96
    // dpi: a dpi that the toolkit does not turn into its scale (QT_ENABLE_HIGHDPI_SCALING=0 with
    // Xft.dpi 192, QT_FONT_DPI) or an inherited font would otherwise make the toolbar taller, over
    // the board's last rows, and wider than the window.
    QFont schrift = bodenzeile->font();
    schrift.setPixelSize(Schriftpixel);
    bodenzeile->setFont(schrift);
    // Whatever the style makes of it, the toolbar leaves the board its rows and the window its
    // width.
    bodenzeile->setMaximumHeight(Hoehe - static_cast<int>(Brettbild::Hoehe) - Abstand);
    bodenzeile->setSizePolicy(QSizePolicy::Ignored, bodenzeile->sizePolicy().verticalPolicy());

    auto* zeile = new QHBoxLayout(bodenzeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    // The style's spacing grows with the dpi, as its other sizes do.
    zeile->setSpacing(Abstand);
    zeile->addWidget(uhr);
    zeile->addStretch(1);
    zeile->addWidget(titel);
    zeile->addStretch(1);
    zeile->addWidget(labelzoom);
    zeile->addWidget(zoomfeld);

    // No margins, so the board's frame starts at the content's top-left corner; the raster takes
    // all the height the toolbar leaves.
    auto* inhalt = new QVBoxLayout(this);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(Abstand);
    inhalt->addWidget(raster, 1);
    inhalt->addWidget(bodenzeile, 0);

    // Pointer and keys reach the surface once the content is in place, before the window is
    // resized and shown.
    new Eingabesteuerung(*pult.Mal, *this, *raster);

    // Shortcuts of the whole window. The toolkit runs them before any key route, so the key
    // listeners never hear these keys; a focused zoom field keeps Ctrl+C for its own text.
    const auto kuerzel = [this](QKeyCombination taste, auto aktion) {
        connect(new QShortcut(QKeySequence(taste), this), &QShortcut::activated, this, aktion);
    };
    kuerzel(Qt::CTRL | Qt::Key_C, [this] { BildKopieren(); });
    kuerzel(Qt::CTRL | Qt::Key_W, [this] { close(); });
    kuerzel(Qt::CTRL | Qt::Key_Q, [this] { close(); });

    // The frames of the board's per-frame functions; precise, as a frame's time is its point.
    takt = new QTimer(this);
    takt->setTimerType(Qt::PreciseTimer);
    takt->setSingleShot(true);
    connect(takt, &QTimer::timeout, this, [this] {
        const auto jetzt = std::chrono::steady_clock::now();
        if (!Brettzugang::Bild(this->pult, jetzt)) return;
        naechstesBild(jetzt);
    });

    resize(Breite, Hoehe);
    Brettzugang::SetzeAuftragsziel(pult, this);
}

std::chrono::nanoseconds Hauptfenster::bildabstand() const {
    const QScreen* schirm = screen();
    double rate = schirm != nullptr ? schirm->refreshRate() : 0.0;
    // Rates beyond what a display gives are no rate.
    if (!(rate >= 1.0 && rate <= 1000.0)) rate = 60.0;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / rate));
}

void Hauptfenster::naechstesBild(std::chrono::steady_clock::time_point jetzt) {
    // The frames keep to the rate on average, although the timer counts whole milliseconds; a
    // frame that came too late is not made up for.
    const auto abstand = bildabstand();
    bildZeit += abstand;
    if (bildZeit <= jetzt) bildZeit = jetzt + abstand;
    const auto warten = std::chrono::ceil<std::chrono::milliseconds>(bildZeit - jetzt);
    takt->start(static_cast<int>(warten.count()));
}

void Hauptfenster::BildtaktStarten() {
    // Called from any thread; the timer lives on the window's.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (takt->isActive()) return;
            const auto jetzt = std::chrono::steady_clock::now();
            bildZeit = jetzt;
            naechstesBild(jetzt);
        },
        Qt::QueuedConnection);
}

void Hauptfenster::BildKopieren() {
    if (QClipboard* ablage = QGuiApplication::clipboard())
        ablage->setImage(AlsQImage(pult.GetBild()));
}

QImage Hauptfenster::AlsQImage(const Brettbild& bild) {
    QImage aus(static_cast<int>(Brettbild::Breite), static_cast<int>(Brettbild::Hoehe),
               QImage::Format_Grayscale8);
    for (int y = 0; y < aus.height(); ++y) {
        uchar* zeile = aus.scanLine(y);
        for (int x = 0; x < aus.width(); ++x) zeile[x] = bild.IstSchwarz(x, y) ? 0 : 255;
    }
    return aus;
}

bool Hauptfenster::ImEigenenThread() const { return QThread::currentThread() == thread(); }

void Hauptfenster::Einreihen(std::function<void()> auftrag) {
    // Posted to this window: when it goes first, the toolkit drops the call with it.
    QMetaObject::invokeMethod(this, std::move(auftrag), Qt::QueuedConnection);
}

void Hauptfenster::AllesAuffrischen() {
    update();
    // The raster paints every pixel itself, so a refresh of the window alone would leave it out.
    for (QWidget* kind : findChildren<QWidget*>()) kind->update();
}

void Hauptfenster::closeEvent(QCloseEvent* ereignis) {
    // The compositor's close can come while the toolkit waits inside a paint for a buffer that
    // the compositor still holds: Qt 6.4 on Wayland handles the compositor's events there, and
    // a close then would take the window from under that paint. On Wayland every close is made
    // again from the event loop instead, where no paint is under way.
    if (!ausDerSchleife && Bildabschluss::AufWayland()) {
        ereignis->ignore();
        QMetaObject::invokeMethod(
            this,
            [this] {
                ausDerSchleife = true;
                close();
                ausDerSchleife = false;
            },
            Qt::QueuedConnection);
        return;
    }
    // A second close while the first waits for the last frame: the first closes the window.
    if (schliesst) {
        ereignis->ignore();
        return;
    }
    schliesst = true;
    Bildabschluss::Abwarten(*this);
    schliesst = false;
    QWidget::closeEvent(ereignis);
}

Hauptfenster::~Hauptfenster() {
    // No further work is queued for this window; what is queued goes with it, unrun.
    Brettzugang::SetzeAuftragsziel(pult, nullptr);
    // The children go with the window; the board must not point at them afterwards.
    QWidget* ich = this;
    pult.Fenster.compare_exchange_strong(ich, nullptr);
    pult.LabelTime = nullptr;
    pult.LabelText = nullptr;
}

}  // namespace zeichenpult::intern
