// Real toolkit events on the board window: pointer gestures, focus and both key routes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The public key names, which the board's inside does not use: they must be the toolkit's.
#include "../../../include/zeichenpult/Taste.h"
#include "Empfaenger.h"
#include "Fenstertest.h"
#include "modell/Kreis.h"
#include "modell/Rechteck.h"
#include "qt/Eingabesteuerung.h"

using namespace zeichenpult::intern;

namespace {

using Log = Protokoll;

// Passes every call on to the test's recorder, so that entries and listener, which the board
// owns, share one log.
class Bote : public MausInterface, public TastaturInterface {
public:
    explicit Bote(Aufzeichner& ziel) : ziel(ziel) {}
    bool MitMausAngeklickt(const std::string& n, std::int64_t x, std::int64_t y) override {
        return ziel.MitMausAngeklickt(n, x, y);
    }
    bool MitMausLosgelassen(const std::string& n, std::int64_t x, std::int64_t y) override {
        return ziel.MitMausLosgelassen(n, x, y);
    }
    bool MitMausVerschoben(const std::string& n, std::int64_t x, std::int64_t y) override {
        return ziel.MitMausVerschoben(n, x, y);
    }
    void TasteGedrueckt(const std::string& name) override { ziel.TasteGedrueckt(name); }

private:
    Aufzeichner& ziel;
};

// The board window with a rectangle R at (20, 20), 40 wide and 30 high, and a circle K further
// down, both draggable, and a key listener.
class Eingabe : public ::testing::Test {
protected:
    OffenesFenster f;
    Aufzeichner empfaenger;
    Geo* rechteck = nullptr;

    void SetUp() override {
        Verschiebbar& r = f.pult->NeuesVerschiebbares(
            NewVerschiebbar(NewRechteck(20, 20, 40, 30), "R", std::make_unique<Bote>(empfaenger)));
        Verschiebbar& k = f.pult->NeuesVerschiebbares(
            NewVerschiebbar(NewKreis(100, 200, 20), "K", std::make_unique<Bote>(empfaenger)));
        ASSERT_TRUE(r.IstVollstaendig() && k.IstVollstaendig());
        rechteck = r.Objekt.get();
        f.pult->NeuerTastenhoerer(std::make_unique<Bote>(empfaenger));
        f.fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenster.get()));
    }

    QWidget& raster() const { return f.Raster(); }

    // No child of the window has the focus.
    bool nichtsHatDenFokus() const {
        const QWidget* fw = QApplication::focusWidget();
        return fw == nullptr || fw == f.fenster.get();
    }

    // A mouse event as the platform delivers it: to the window, at a point in the raster's
    // coordinates, so the window picks the receiver and keeps the pointer grabbed while a
    // button is held.
    void maus(QEvent::Type typ, Qt::MouseButton knopf, Qt::MouseButtons gehalten, QPointF ort) {
        QWindow* w = f.fenster->windowHandle();
        const QPointF imFenster(raster().mapTo(f.fenster.get(), ort));
        QMouseEvent e(typ, imFenster, QPointF(w->mapToGlobal(imFenster.toPoint())), knopf, gehalten,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    // Press at the first point, move through the middle ones, release at the last.
    void geste(Qt::MouseButton knopf, const std::vector<QPoint>& punkte) {
        maus(QEvent::MouseButtonPress, knopf, knopf, punkte.front());
        for (std::size_t i = 1; i + 1 < punkte.size(); ++i)
            maus(QEvent::MouseMove, Qt::NoButton, knopf, punkte[i]);
        maus(QEvent::MouseButtonRelease, knopf, Qt::NoButton, punkte.back());
    }

    std::string anker() const {
        return std::to_string(rechteck->GetX()) + " " + std::to_string(rechteck->GetY());
    }

    void taste(QWidget& w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier,
               bool wiederholt = false) {
        QKeyEvent druck(QEvent::KeyPress, key, mod, QString(), wiederholt);
        QApplication::sendEvent(&w, &druck);
        QKeyEvent los(QEvent::KeyRelease, key, mod, QString(), wiederholt);
        QApplication::sendEvent(&w, &los);
    }
};

}  // namespace

// Each row is one gesture on R; after it, a primary drag over empty board must leave R alone,
// which it did not when a drag ended by another button or off the surface left its state behind.
TEST_F(Eingabe, GestenMitJedemKnopf) {
    struct Fall {
        const char* name;
        Qt::MouseButton knopf;
        std::vector<QPoint> punkte;
        Log erwartet;
        const char* anker;
    };
    const Fall faelle[] = {
        {"primaer tippen",
         Qt::LeftButton,
         {{25, 25}, {30, 22}},
         {"Angeklickt R 20 20", "Losgelassen R 20 20"},
         "20 20"},
        {"primaer tippen ausserhalb losgelassen",
         Qt::LeftButton,
         {{25, 25}, {-40, 22}},
         {},
         "20 20"},
        // The drag end comes first and the tap of the same release is swallowed.
        {"primaer ziehen",
         Qt::LeftButton,
         {{25, 25}, {26, 25}, {36, 35}, {36, 35}},
         {"Angeklickt R 20 20", "Verschoben R 20 20", "Losgelassen R 30 30"},
         "30 30"},
        {"primaer ziehen ausserhalb losgelassen",
         Qt::LeftButton,
         {{25, 25}, {26, 25}, {-14, 45}, {-14, 45}},
         {"Angeklickt R 20 20", "Verschoben R 20 20", "Losgelassen R -20 40"},
         "-20 40"},
        {"sekundaer tippen", Qt::RightButton, {{25, 25}, {25, 25}}, {}, "20 20"},
        {"sekundaer ziehen",
         Qt::RightButton,
         {{25, 25}, {26, 25}, {31, 30}, {31, 30}},
         {"Angeklickt R 20 20", "Verschoben R 20 20", "Losgelassen R 25 25"},
         "25 25"},
        {"Mitte ziehen",
         Qt::MiddleButton,
         {{25, 25}, {26, 25}, {46, 25}, {46, 25}},
         {"Angeklickt R 20 20", "Verschoben R 20 20", "Losgelassen R 40 20"},
         "40 20"},
        {"Druck neben den Formen",
         Qt::LeftButton,
         {{300, 300}, {301, 300}, {302, 300}},
         {},
         "20 20"},
        // Until a start is accepted every move tests again, so moving onto R starts its drag.
        {"neben den Formen gedrueckt, auf R gezogen",
         Qt::LeftButton,
         {{300, 300}, {301, 300}, {25, 25}, {25, 25}},
         {"Angeklickt R 20 20", "Losgelassen R 20 20"},
         "20 20"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        rechteck->SetX(20);
        rechteck->SetY(20);
        empfaenger.Nimm();
        geste(fall.knopf, fall.punkte);
        EXPECT_EQ(empfaenger.Nimm(), fall.erwartet);
        EXPECT_EQ(anker(), fall.anker);
        EXPECT_FALSE(f.pult->Mal->Dragging());

        const std::string danach = anker();
        geste(Qt::LeftButton, {{300, 400}, {301, 400}, {350, 450}, {350, 450}});
        EXPECT_EQ(empfaenger.Nimm(), Log{});
        EXPECT_EQ(anker(), danach);
    }
}

// A refused start leaves no drag: the release over the surface is an ordinary tap, after the
// drag end.
TEST_F(Eingabe, AbgelehnterStartEndetAlsTippen) {
    empfaenger.Klick = false;
    geste(Qt::LeftButton, {{25, 25}, {26, 25}, {30, 28}, {30, 28}});
    EXPECT_EQ(empfaenger.Nimm(), (Log{"Angeklickt R 20 20", "Angeklickt R 20 20",
                                      "Angeklickt R 20 20", "Losgelassen R 20 20"}));
    EXPECT_EQ(anker(), "20 20");
}

// The window missed the release (the button went up while it was minimised): the next move
// arrives with no button held. It ends the drag where the shape was last put, and hovering on
// moves nothing.
TEST_F(Eingabe, VerlorenesLoslassenBeendetDasZiehen) {
    maus(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {25, 25});
    maus(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {26, 25});
    maus(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {36, 35});
    EXPECT_EQ(empfaenger.Nimm(), (Log{"Angeklickt R 20 20", "Verschoben R 20 20"}));
    maus(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {100, 100});
    maus(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {150, 120});
    EXPECT_EQ(empfaenger.Nimm(), Log{"Losgelassen R 30 30"});
    EXPECT_EQ(anker(), "30 30");
    EXPECT_FALSE(f.pult->Mal->Dragging());
    // A click elsewhere afterwards is an ordinary tap on empty board.
    geste(Qt::LeftButton, {{300, 400}, {300, 400}});
    EXPECT_EQ(empfaenger.Nimm(), Log{});
    EXPECT_EQ(anker(), "30 30");
}

// Positions with fractions, as Wayland gives them: the window rounds the widget's position to
// whole units, yet each tap hits the cell of the pixel under the pointer, next to both edges of
// R (cells 20 to 60), and a drag keeps the offset of the cell it started on.
TEST_F(Eingabe, PositionenMitBruchteilen) {
    for (const double x : {19.25, 19.5, 19.75, 20.25, 20.75, 60.25, 60.75, 61.25, 61.5}) {
        SCOPED_TRACE(x);
        maus(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {x, 30.75});
        maus(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {x, 30.75});
        const Log erwartet =
            x >= 20 && x < 61 ? Log{"Angeklickt R 20 20", "Losgelassen R 20 20"} : Log{};
        EXPECT_EQ(empfaenger.Nimm(), erwartet);
    }
    maus(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {25.75, 25.75});
    maus(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {26.75, 26.75});
    maus(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {36.25, 46.25});
    maus(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {36.25, 46.25});
    EXPECT_EQ(empfaenger.Nimm(),
              (Log{"Angeklickt R 20 20", "Verschoben R 20 20", "Losgelassen R 30 40"}));
    EXPECT_EQ(anker(), "30 40");
}

TEST_F(Eingabe, ZiehenZeichnetDieFormNeu) {
    geste(Qt::LeftButton, {{20, 30}, {20, 30}, {220, 130}, {220, 130}});
    EXPECT_EQ(anker(), "220 120");
    const Matrix m = f.pult->Mal->GetMatrix();
    EXPECT_FALSE(m.IstGesetzt(20, 20)) << "the old outline is gone";
    EXPECT_TRUE(m.IstGesetzt(220, 120));
    EXPECT_TRUE(m.IstGesetzt(260, 150));
}

TEST_F(Eingabe, DruckUndLoslassenGebenDerFlaecheDenFokus) {
    ASSERT_FALSE(raster().hasFocus());
    maus(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {300, 300});
    EXPECT_TRUE(raster().hasFocus());
    // Something else takes the focus while the button is held; the release takes it back.
    f.Feld().setFocus();
    ASSERT_TRUE(f.Feld().hasFocus());
    maus(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {300, 300});
    EXPECT_TRUE(raster().hasFocus());

    // A click on a label, which cannot take the focus, removes it.
    QPushButton* label = f.pult->LabelText.load();
    const QPoint mitte = label->mapTo(f.fenster.get(), label->rect().center());
    QWindow* w = f.fenster->windowHandle();
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(mitte), QPointF(w->mapToGlobal(mitte)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(mitte), QPointF(w->mapToGlobal(mitte)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
    EXPECT_FALSE(raster().hasFocus());
    EXPECT_TRUE(nichtsHatDenFokus());
}

TEST_F(Eingabe, TastenMitFokusAufDerFlaeche) {
    raster().setFocus();
    ASSERT_TRUE(raster().hasFocus());
    taste(raster(), Qt::Key_A);
    taste(raster(), Qt::Key_A, Qt::NoModifier, true);
    taste(raster(), Qt::Key_Space);
    taste(raster(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(empfaenger.Nimm(), (Log{"Taste A", "Taste Space", "Taste Left"}))
        << "each press once, no auto-repeat";
    // Keys the surface handles do not also travel on to the window's route.
    taste(raster(), Qt::Key_F5);
    EXPECT_EQ(empfaenger.Nimm(), Log{"Taste F5"});
    // Tab still moves the focus away.
    taste(raster(), Qt::Key_Tab);
    EXPECT_EQ(empfaenger.Nimm(), Log{});
}

// A held key as X11 repeats it: a release and a press with the same time, after the first press.
// The toolkit marks such a pair as auto-repeat only when it sees the press in time, so the pair
// may come unmarked; the focused board still hears the key once. A press at another time, or of
// another key, is a new press, and so are presses without a time, as a program makes them.
TEST_F(Eingabe, GehalteneTasteOhneMarkeDerWiederholung) {
    raster().setFocus();
    ASSERT_TRUE(raster().hasFocus());
    struct Ereignis {
        QEvent::Type typ;
        int taste;
        quint32 code;
        quint64 zeit;
        bool wiederholt;
    };
    const auto senden = [this](const std::vector<Ereignis>& ereignisse) {
        for (const Ereignis& e : ereignisse) {
            QKeyEvent k(e.typ, e.taste, Qt::NoModifier, e.code, 0, 0, QString(), e.wiederholt);
            k.setTimestamp(e.zeit);
            QApplication::sendEvent(&raster(), &k);
        }
        return empfaenger.Nimm();
    };
    constexpr auto runter = QEvent::KeyPress;
    constexpr auto hoch = QEvent::KeyRelease;
    EXPECT_EQ(senden({{runter, Qt::Key_A, 38, 1000, false},
                      {hoch, Qt::Key_A, 38, 1660, false},
                      {runter, Qt::Key_A, 38, 1660, false},
                      {hoch, Qt::Key_A, 38, 1700, true},
                      {runter, Qt::Key_A, 38, 1700, true},
                      {hoch, Qt::Key_A, 38, 1740, false},
                      {runter, Qt::Key_A, 38, 1740, false},
                      {hoch, Qt::Key_A, 38, 1790, false}}),
              Log{"Taste A"});
    EXPECT_EQ(senden({{runter, Qt::Key_A, 38, 1791, false}, {hoch, Qt::Key_A, 38, 1800, false}}),
              Log{"Taste A"});
    EXPECT_EQ(senden({{runter, Qt::Key_B, 56, 1800, false}, {hoch, Qt::Key_B, 56, 1810, false}}),
              Log{"Taste B"});
    EXPECT_EQ(senden({{runter, Qt::Key_A, 0, 0, false},
                      {hoch, Qt::Key_A, 0, 0, false},
                      {runter, Qt::Key_A, 0, 0, false},
                      {hoch, Qt::Key_A, 0, 0, false}}),
              (Log{"Taste A", "Taste A"}));
}

TEST_F(Eingabe, TastenOhneFokusUeberDasFenster) {
    ASSERT_TRUE(nichtsHatDenFokus()) << "at the start no child has the focus";
    QWidget& fenster = *f.fenster;
    struct Fall {
        int taste;
        Qt::KeyboardModifiers mod;
        bool wiederholt;
        Log erwartet;
    };
    const Fall faelle[] = {
        {Qt::Key_A, Qt::NoModifier, false, {"Taste A"}},
        // The system's repeat of a held key is no press, here as on the focused board.
        {Qt::Key_A, Qt::NoModifier, true, {}},
        {Qt::Key_A, Qt::ShiftModifier, false, {"Taste A"}},
        {Qt::Key_Space, Qt::NoModifier, false, {"Taste Space"}},
        {Qt::Key_Left, Qt::NoModifier, true, {}},
        {Qt::Key_Return, Qt::KeypadModifier, false, {"Taste Return"}},
        {Qt::Key_Tab, Qt::NoModifier, false, {}},
        {Qt::Key_Backtab, Qt::ShiftModifier, false, {}},
        {Qt::Key_A, Qt::ControlModifier, false, {}},
        {Qt::Key_A, Qt::AltModifier, false, {}},
        {Qt::Key_A, Qt::MetaModifier, false, {}},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, false, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.taste << " " << fall.mod.toInt());
        // Tab may have moved the focus; this route only runs while nothing has it.
        fenster.setFocus();
        taste(fenster, fall.taste, fall.mod, fall.wiederholt);
        // A repeat's release is no release either: the key is released for the next case.
        if (fall.wiederholt) {
            QKeyEvent los(QEvent::KeyRelease, fall.taste, fall.mod);
            QApplication::sendEvent(&fenster, &los);
        }
        EXPECT_EQ(empfaenger.Nimm(), fall.erwartet);
    }
}

// While another widget has the focus, neither route runs, even for keys it leaves unhandled.
TEST_F(Eingabe, TastenAnEinAnderesWidgetErreichenDieHoererNicht) {
    f.Feld().setFocus();
    ASSERT_TRUE(f.Feld().hasFocus());
    taste(f.Feld(), Qt::Key_1);
    taste(f.Feld(), Qt::Key_F5);
    taste(f.Feld(), Qt::Key_Up);
    EXPECT_EQ(empfaenger.Nimm(), Log{});
}

TEST(Tastenname, DerNameDesToolkits) {
    EXPECT_EQ(Eingabesteuerung::Tastenname(Qt::Key_A), "A");
    EXPECT_EQ(Eingabesteuerung::Tastenname(Qt::Key_Space), "Space");
    EXPECT_EQ(Eingabesteuerung::Tastenname(Qt::Key_Left), "Left");
    EXPECT_EQ(Eingabesteuerung::Tastenname(Qt::Key_F5), "F5");
    EXPECT_EQ(Eingabesteuerung::Tastenname(Qt::Key_unknown), "");
    EXPECT_EQ(Eingabesteuerung::Tastenname(0), "");
}

// Ctrl+C copies the board, Ctrl+W and Ctrl+Q close the window; none of them reaches the
// listeners, by either route. Other keys held with Ctrl keep their routes, and the zoom field
// keeps Ctrl+C for its own text.
TEST_F(Eingabe, KuerzelKopierenUndSchliessenOhneDieHoerer) {
    // The focused board hears the Ctrl key's own press, as any key; only the shortcut's key
    // must not arrive.
    const auto ohneCtrl = [this] {
        Log l = empfaenger.Nimm();
        std::erase(l, "Taste Control");
        return l;
    };
    f.pult->NeuerKreis(5, 5, 2);
    QClipboard& ablage = *QGuiApplication::clipboard();
    for (QWidget* ziel : {static_cast<QWidget*>(f.fenster.get()), &raster()}) {
        SCOPED_TRACE(ziel == f.fenster.get() ? "no focus" : "board focused");
        ablage.clear();
        ziel->setFocus();
        QTest::keyClick(ziel, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(ohneCtrl(), Log{});
        const QImage bild = ablage.image();
        ASSERT_EQ(bild.size(), QSize(400, 500));
        EXPECT_EQ(bild.convertToFormat(QImage::Format_Grayscale8),
                  Hauptfenster::AlsQImage(f.pult->GetBild()));
        EXPECT_EQ(qGray(bild.pixel(5, 7)), 0);
        EXPECT_EQ(qGray(bild.pixel(0, 0)), 255) << "the picture has no frame";
    }
    raster().setFocus();
    QTest::keyClick(&raster(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&raster(), Qt::Key_C);
    EXPECT_EQ(ohneCtrl(), (Log{"Taste A", "Taste C"}));

    f.Feld().setText(QStringLiteral("2"));
    f.Feld().selectAll();
    f.Feld().setFocus();
    ablage.clear();
    QTest::keyClick(&f.Feld(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ablage.text(), QStringLiteral("2.0"));
    EXPECT_TRUE(ablage.image().isNull());

    for (const Qt::Key k : {Qt::Key_W, Qt::Key_Q}) {
        f.fenster->show();
        f.fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenster.get()));
        raster().setFocus();
        QTest::keyClick(&raster(), k, Qt::ControlModifier);
        EXPECT_FALSE(f.fenster->isVisible()) << QKeySequence(k).toString().toStdString();
        EXPECT_EQ(ohneCtrl(), Log{});
    }
}

namespace {

// Hears presses and releases, and asks the board at each whether the key is held.
class Tastenbuch : public TastaturInterface {
public:
    Tastenbuch(Log& log, const Malflaeche& mal) : log(log), mal(mal) {}
    void TasteGedrueckt(const std::string& name) override {
        log.push_back("runter " + name + (mal.IstGedrueckt(name) ? " gehalten" : " frei"));
    }
    void TasteLosgelassen(const std::string& name) override {
        log.push_back("hoch " + name + (mal.IstGedrueckt(name) ? " gehalten" : " frei"));
    }

private:
    Log& log;
    const Malflaeche& mal;
};

}  // namespace

// A key held on each route, as the platform repeats it (marked, and X11's unmarked pair of a
// release and a press at the same time, and a marked repeat that comes after the release, as
// the toolkit's own repeat on Wayland may send it): the listener hears one press and one release,
// the same with the focus on the board, on nothing and on the zoom field, where the field keeps the
// keys but the key still counts as held.
TEST_F(Eingabe, GehalteneTasteAufJedemWegGleich) {
    Log buch;
    f.pult->NeuerTastenhoerer(std::make_unique<Tastenbuch>(buch, *f.pult->Mal));
    struct Fall {
        const char* name;
        QWidget* ziel;
        Log erwartet;
    };
    const Log gehoert{"runter Up gehalten", "hoch Up frei"};
    const Fall faelle[] = {
        {"board", &raster(), gehoert},
        {"nothing", f.fenster.get(), gehoert},
        {"zoom field", &f.Feld(), {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.ziel->setFocus();
        const auto senden = [&](QEvent::Type typ, quint64 zeit, bool wiederholt) {
            QKeyEvent k(typ, Qt::Key_Up, Qt::NoModifier, 111, 0, 0, QString(), wiederholt);
            k.setTimestamp(zeit);
            QApplication::sendEvent(fall.ziel, &k);
        };
        senden(QEvent::KeyPress, 1000, false);
        senden(QEvent::KeyRelease, 1500, true);
        senden(QEvent::KeyPress, 1500, true);
        senden(QEvent::KeyRelease, 1540, false);
        senden(QEvent::KeyPress, 1540, false);
        EXPECT_TRUE(f.pult->IstGedrueckt("Up"));
        senden(QEvent::KeyRelease, 1600, false);
        // A repeat that comes late, after the release, holds nothing.
        senden(QEvent::KeyPress, 1610, true);
        // The release counts once no press of a repeat pair has followed it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.pult->IstGedrueckt("Up"); }, 1000));
        EXPECT_EQ(buch, fall.erwartet);
        buch.clear();
    }
    empfaenger.Nimm();
}

// The release of a key reaches the listener that heard its press wherever the focus has gone
// meanwhile, and the window losing the keyboard releases every held key.
TEST_F(Eingabe, LoslassenFindetDenHoererWoImmerDerFokusIst) {
    Log buch;
    f.pult->NeuerTastenhoerer(std::make_unique<Tastenbuch>(buch, *f.pult->Mal));
    raster().setFocus();
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&raster(), &druck);
    f.Feld().setFocus();
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&f.Feld(), &los);
    EXPECT_EQ(buch, (Log{"runter Left gehalten", "hoch Left frei"}));
    buch.clear();

    f.fenster->setFocus();
    for (const int taste : {Qt::Key_A, Qt::Key_Space}) {
        QKeyEvent d(QEvent::KeyPress, taste, Qt::NoModifier);
        QApplication::sendEvent(f.fenster.get(), &d);
    }
    QEvent weg(QEvent::WindowDeactivate);
    QApplication::sendEvent(f.fenster.get(), &weg);
    EXPECT_EQ(buch, (Log{"runter A gehalten", "runter Space gehalten", "hoch A frei",
                         "hoch Space frei"}));
    EXPECT_FALSE(f.pult->IstGedrueckt("A"));
    empfaenger.Nimm();
}

// Every press on the board reaches the click listeners with its cell and button, on a shape or
// beside it, before the tap; a press on the view beyond the board's cells does not. The pointer's
// cell and buttons follow every event, also moves without a button, and a zoom change while the
// pointer rests.
TEST_F(Eingabe, KlicksUndZeigerAufDemBrett) {
    Log klicks;
    f.pult->BeiKlick([&](std::int64_t x, std::int64_t y, Maustaste t) {
        klicks.push_back(std::to_string(x) + " " + std::to_string(y) + " " +
                         (t == Maustaste::Links    ? "links"
                          : t == Maustaste::Rechts ? "rechts"
                                                   : "mitte"));
        klicks.push_back(f.pult->GetMaus().AufBrett ? "auf" : "fort");
    });
    maus(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPointF(250.5, 300.5));
    Mausstand m = f.pult->GetMaus();
    EXPECT_EQ(m, (Mausstand{250, 300, true, false, false, false}));

    maus(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPointF(30, 25));
    maus(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(30, 25));
    maus(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPointF(300, 400));
    EXPECT_EQ(f.pult->GetMaus(), (Mausstand{300, 400, true, false, true, false}));
    maus(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPointF(300, 400));
    maus(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, QPointF(0, 499));
    maus(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, QPointF(0, 499));
    // Beyond the last column: on the view, not on the board.
    maus(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPointF(403, 10));
    EXPECT_FALSE(f.pult->GetMaus().AufBrett);
    maus(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(403, 10));
    EXPECT_EQ(klicks, (Log{"30 25 links", "auf", "300 400 rechts", "auf", "0 499 mitte", "auf"}));
    EXPECT_EQ(empfaenger.Nimm(), (Log{"Angeklickt R 20 20", "Losgelassen R 20 20"}))
        << "the tap on R as before";

    maus(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPointF(200, 100));
    f.pult->Zoom.store(2.0f);
    f.pult->Mal->Zoom.store(2.0f);
    EXPECT_EQ(f.pult->GetMaus(), (Mausstand{100, 50, true, false, false, false}));
    QEvent fort(QEvent::Leave);
    QApplication::sendEvent(&raster(), &fort);
    EXPECT_EQ(f.pult->GetMaus(), (Mausstand{100, 50, false, false, false, false}));
}

// The key names the listeners get are the board's constants.
TEST(Tastenname, DieKonstantenDesBretts) {
    const std::pair<int, const char*> faelle[] = {
        {Qt::Key_Left, zeichenpult::Taste::Links},
        {Qt::Key_Right, zeichenpult::Taste::Rechts},
        {Qt::Key_Up, zeichenpult::Taste::Hoch},
        {Qt::Key_Down, zeichenpult::Taste::Runter},
        {Qt::Key_Space, zeichenpult::Taste::Leertaste},
        {Qt::Key_Return, zeichenpult::Taste::Eingabe},
        {Qt::Key_Enter, zeichenpult::Taste::Enter},
        {Qt::Key_Escape, zeichenpult::Taste::Escape},
        {Qt::Key_Backspace, zeichenpult::Taste::Ruecktaste},
        {Qt::Key_Delete, zeichenpult::Taste::Entfernen},
        {Qt::Key_Insert, zeichenpult::Taste::Einfuegen},
        {Qt::Key_Tab, zeichenpult::Taste::Tab},
        {Qt::Key_Shift, zeichenpult::Taste::Umschalt},
        {Qt::Key_Control, zeichenpult::Taste::Strg},
        {Qt::Key_Alt, zeichenpult::Taste::Alt},
        {Qt::Key_Home, zeichenpult::Taste::Pos1},
        {Qt::Key_End, zeichenpult::Taste::Ende},
        {Qt::Key_PageUp, zeichenpult::Taste::BildHoch},
        {Qt::Key_PageDown, zeichenpult::Taste::BildRunter},
        {Qt::Key_Plus, zeichenpult::Taste::Plus},
        {Qt::Key_Minus, zeichenpult::Taste::Minus},
        {Qt::Key_F1, zeichenpult::Taste::F1},
        {Qt::Key_F12, zeichenpult::Taste::F12},
        {Qt::Key_A, zeichenpult::Taste::A},
        {Qt::Key_Z, zeichenpult::Taste::Z},
        {Qt::Key_0, zeichenpult::Taste::Ziffer0},
        {Qt::Key_9, zeichenpult::Taste::Ziffer9},
    };
    for (const auto& [taste, name] : faelle)
        EXPECT_EQ(Eingabesteuerung::Tastenname(taste).toStdString(), name);
}
