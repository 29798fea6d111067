#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "Fenstertest.h"

using namespace zeichenpult::intern;

namespace {

std::string text(const QLineEdit& feld) { return feld.text().toStdString(); }

// n tenths with one decimal, as the field shows them.
std::string zehntel(int n) { return std::to_string(n / 10) + "." + std::to_string(n % 10); }

// Counts the paint events a widget receives.
class Malzaehler : public QObject {
public:
    int Anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Anzahl;
        return false;
    }
};

}  // namespace

TEST(Zoomeingabe, GesetzterTextDurchDasEchteFeld) {
    struct Fall {
        const char* text;
        float zoom;
        const char* feld;
        // The texts as a listener of textChanged hears them. It is connected after the zoom
        // handler, so a nested change that the handler makes reaches it first.
        std::vector<std::string> meldungen;
    };
    const Fall faelle[] = {
        {"1.25", 1.2f, "1.2", {"1.2", "1.25"}},
        {"2", 2.0f, "2.0", {"2.0", "2"}},
        {"29.9", 29.9f, "29.9", {"29.9"}},
        {"0.1", 0.1f, "0.1", {"0.1"}},
        {"29.95", 29.95f, "30.0", {"30.0", "29.95"}},
        {"29.99999999", 30.0f, "30.0", {"30.0", "29.99999999"}},
        {"30", 1.0f, "1.0", {"1.0", "30"}},
        {"0.09", 1.0f, "1.0", {"1.0", "0.09"}},
        {"NaN", 1.0f, "1.0", {"1.0", "NaN"}},
        {"Inf", 1.0f, "1.0", {"1.0", "Inf"}},
        {"1e400", 1.0f, "1.0", {"1.0", "1e400"}},
        {" 1", 1.0f, "1.0", {"1.0", " 1"}},
        {"0x1", 1.0f, "1.0", {"1.0", "0x1"}},
        {"1,5", 1.0f, "1.0", {"1.0", "1,5"}},
    };
    for (const Fall& f : faelle) {
        OffenesFenster o;
        std::vector<std::string> meldungen;
        QObject::connect(&o.Feld(), &QLineEdit::textChanged,
                         [&](const QString& t) { meldungen.push_back(t.toStdString()); });
        o.Feld().setText(QString::fromUtf8(f.text));
        EXPECT_EQ(o.Zoom(), f.zoom) << f.text;
        EXPECT_EQ(text(o.Feld()), f.feld) << f.text;
        EXPECT_EQ(meldungen, f.meldungen) << f.text;
    }
}

TEST(Zoomeingabe, GeleertesFeldZeigtDenZoomWieder) {
    OffenesFenster o;
    o.Feld().setText("2");
    ASSERT_EQ(text(o.Feld()), "2.0");
    o.Feld().clear();
    EXPECT_EQ(text(o.Feld()), "2.0");
    EXPECT_EQ(o.Zoom(), 2.0f);
    o.Feld().setFocus();
    o.Feld().selectAll();
    QTest::keyClick(&o.Feld(), Qt::Key_Backspace);
    EXPECT_EQ(text(o.Feld()), "2.0");
    EXPECT_EQ(o.Zoom(), 2.0f);
}

TEST(Zoomeingabe, JedeTasteIstEineAenderung) {
    struct Fall {
        const char* tasten;
        float zoom;
        const char* feld;
    };
    const Fall faelle[] = {
        {"2", 2.0f, "2.0"},
        {"9", 9.0f, "9.0"},
        // A 0 alone is rejected at once and the field shows the current zoom.
        {"0", 1.0f, "1.0"},
        // Each key goes through the handler: "1" becomes "1.0", "." makes "1.0." (rejected),
        // "2" makes "1.02" (shown as 1.0), "5" makes "1.05" (shown as 1.0 again).
        {"1.25", 1.0f, "1.0"},
        // "2" gives "2.0", then "5" makes "2.05", which is shown, and set, as 2.0.
        {"25", 2.0f, "2.0"},
    };
    for (const Fall& f : faelle) {
        OffenesFenster o;
        o.Feld().setFocus();
        QTest::keyClicks(&o.Feld(), f.tasten);
        EXPECT_EQ(o.Zoom(), f.zoom) << f.tasten;
        EXPECT_EQ(text(o.Feld()), f.feld) << f.tasten;
    }
}

TEST(Zoomeingabe, EingefuegterTextIstEineAenderung) {
    OffenesFenster o;
    o.Feld().setFocus();
    // Inserted at once, as a paste would: 1.25 is accepted, written back as 1.2 and set again.
    o.Feld().insert("1.25");
    EXPECT_EQ(text(o.Feld()), "1.2");
    EXPECT_EQ(o.Zoom(), 1.2f);
}

TEST(Zoomeingabe, TastenMitSchreibmarke) {
    OffenesFenster o;
    o.Feld().setFocus();
    QTest::keyClicks(&o.Feld(), "5");
    ASSERT_EQ(text(o.Feld()), "5.0");
    // "5." is a number: the field reads 5.0 again at once.
    QTest::keyClick(&o.Feld(), Qt::Key_Backspace);
    EXPECT_EQ(text(o.Feld()), "5.0");
    // A digit in front: "25.0".
    QTest::keyClick(&o.Feld(), Qt::Key_Home);
    QTest::keyClicks(&o.Feld(), "2");
    EXPECT_EQ(text(o.Feld()), "25.0");
    EXPECT_EQ(o.Zoom(), 25.0f);
    // Another: "325.0" is out of range and the field keeps the zoom.
    QTest::keyClick(&o.Feld(), Qt::Key_Home);
    QTest::keyClicks(&o.Feld(), "3");
    EXPECT_EQ(text(o.Feld()), "25.0");
    EXPECT_EQ(o.Zoom(), 25.0f);
    // All selected and replaced by one digit.
    o.Feld().selectAll();
    QTest::keyClicks(&o.Feld(), "4");
    EXPECT_EQ(text(o.Feld()), "4.0");
    EXPECT_EQ(o.Zoom(), 4.0f);
}

TEST(Zoomeingabe, RadErsteDrehungen) {
    struct Fall {
        int dy, dx;
        float zoom;
        const char* feld;
    };
    const Fall faelle[] = {
        // Toward the user, away from the user: a step per notch of 120.
        {-120, 0, 1.1f, "1.1"},
        {120, 0, 0.9f, "0.9"},
        {-1200, 0, 2.0f, "2.0"},
        {-130, 0, 1.1f, "1.1"},
        // Less than a notch, none, or horizontal only: nothing changes.
        {1, 0, 1.0f, ""},
        {0, 0, 1.0f, ""},
        {0, 120, 1.0f, ""},
        {0, -120, 1.0f, ""},
    };
    for (const Fall& f : faelle) {
        OffenesFenster o;
        o.Rad(f.dy, f.dx);
        EXPECT_EQ(o.Zoom(), f.zoom) << f.dy << "," << f.dx;
        EXPECT_EQ(text(o.Feld()), f.feld) << f.dy << "," << f.dx;
    }
}

// Wheel events in a row, as the platforms deliver them: the parts of a fine wheel's notch, a
// touchpad's scroll with its empty start and end and in pixels only, the vertical wheel with Alt
// held as X11 reports it (horizontal) and as Wayland does (vertical), and a turn back that drops
// what was left of a notch. The field after each event.
TEST(Zoomeingabe, RadSummiertTeileZuRasten) {
    struct Ereignis {
        QPoint winkel;
        QPoint pixel;
        Qt::KeyboardModifiers tasten;
        Qt::ScrollPhase phase;
    };
    const Ereignis feinRunter{{0, -30}, {}, Qt::NoModifier, Qt::NoScrollPhase};
    const Ereignis feinHoch{{0, 30}, {}, Qt::NoModifier, Qt::NoScrollPhase};
    const Ereignis anfang{{}, {}, Qt::NoModifier, Qt::ScrollBegin};
    const Ereignis ende{{}, {}, Qt::NoModifier, Qt::ScrollEnd};
    const Ereignis fingerHoch{{0, 36}, {0, 3}, Qt::NoModifier, Qt::ScrollUpdate};
    const Ereignis nurPixelRunter{{}, {0, -4}, Qt::NoModifier, Qt::ScrollUpdate};
    struct Fall {
        const char* name;
        std::vector<Ereignis> ereignisse;
        std::vector<const char*> felder;
    };
    const Fall faelle[] = {
        {"fein",
         {feinRunter, feinRunter, feinRunter, feinRunter, feinRunter},
         {"", "", "", "1.1", "1.1"}},
        {"zurueck",
         {feinRunter, feinRunter, feinHoch, feinHoch, feinHoch, feinHoch},
         {"", "", "", "", "", "0.9"}},
        {"Rest vor einer Raste",
         {feinHoch, feinHoch, feinHoch, {{0, -120}, {}, Qt::NoModifier, Qt::NoScrollPhase}},
         {"", "", "", "1.1"}},
        {"Touchpad",
         {anfang, fingerHoch, fingerHoch, fingerHoch, fingerHoch, ende, anfang, ende},
         {"", "", "", "", "0.9", "0.9", "0.9", "0.9"}},
        {"nur Pixel",
         {anfang, nurPixelRunter, nurPixelRunter, nurPixelRunter, ende},
         {"", "", "", "1.1", "1.1"}},
        {"Alt wie unter X11",
         {{{120, 0}, {}, Qt::AltModifier, Qt::NoScrollPhase},
          {{-120, 0}, {}, Qt::AltModifier, Qt::NoScrollPhase},
          {{-120, 0}, {}, Qt::AltModifier, Qt::NoScrollPhase}},
         {"0.9", "1.0", "1.1"}},
        {"Alt wie unter Wayland",
         {{{0, 120}, {}, Qt::AltModifier, Qt::NoScrollPhase},
          {{0, 120}, {}, Qt::AltModifier, Qt::NoScrollPhase}},
         {"0.9", "0.8"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OffenesFenster o;
        for (std::size_t i = 0; i < fall.ereignisse.size(); ++i) {
            const Ereignis& e = fall.ereignisse[i];
            o.Rad(e.winkel, e.pixel, e.tasten, e.phase);
            EXPECT_EQ(text(o.Feld()), fall.felder[i]) << "after event " << i;
        }
    }
}

TEST(Zoomeingabe, RadVonEinsBisNeunundzwanzigKommaNeunUndZurueckBisNullKommaEins) {
    OffenesFenster o;
    for (int n = 11; n <= 299; ++n) {
        o.Rad(-120);
        ASSERT_EQ(text(o.Feld()), zehntel(n));
        ASSERT_EQ(o.Zoom(), std::stof(zehntel(n)));
    }
    // One step more is exactly 30 in single precision and rejected.
    o.Rad(-120);
    EXPECT_EQ(text(o.Feld()), "29.9");
    EXPECT_EQ(o.Zoom(), 29.9f);

    for (int n = 298; n >= 1; --n) {
        o.Rad(120);
        ASSERT_EQ(text(o.Feld()), zehntel(n));
        ASSERT_EQ(o.Zoom(), std::stof(zehntel(n)));
    }
    // 0.1f - 0.1f is 0: rejected.
    o.Rad(120);
    EXPECT_EQ(text(o.Feld()), "0.1");
    EXPECT_EQ(o.Zoom(), 0.1f);
}

TEST(Zoomeingabe, RadNach29Komma95) {
    OffenesFenster o;
    o.Feld().setText("29.95");
    o.Rad(-120);
    EXPECT_EQ(o.Zoom(), 29.95f);
    EXPECT_EQ(text(o.Feld()), "30.0");
    o.Rad(120);
    EXPECT_EQ(o.Zoom(), 29.9f);
    EXPECT_EQ(text(o.Feld()), "29.9");
}

TEST(Zoomeingabe, NeuerZoomMaltDasBrettNeu) {
    OffenesFenster o;
    Malzaehler zaehler;
    o.Raster().installEventFilter(&zaehler);
    QCoreApplication::processEvents();
    const int vorher = zaehler.Anzahl;
    o.Rad(-120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return zaehler.Anzahl > vorher; }, 5000));
}
