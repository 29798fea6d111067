#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Testfeld.h"
#include "Testzugang.h"
#include "fenster/Zoomsteuerung.h"
#include "flaeche/Zeichenpult.h"
#include "flaeche/Zoomfeld.h"

using namespace zeichenpult::intern;

namespace {

struct Pult {
    std::unique_ptr<Zeichenpult> pult = NewZeichenpultOhneFenster();
    Testfeld feld;
    int Auffrischungen = 0;
    Zoomsteuerung steuerung{*pult, feld, [this] { ++Auffrischungen; }};
    Pult() {
        feld.Steuerung = &steuerung;
        pult->Mal->SetzeZoomfeld(schluessel(), &feld);
    }
    // Brings board and field to zoom z through the handler, then forgets the calls.
    void Beginne(const std::string& z) {
        feld.Tippen(z);
        feld.Aufrufe.clear();
        Auffrischungen = 0;
    }
    float Zoom() const {
        EXPECT_EQ(pult->Zoom.load(), pult->Mal->Zoom.load()) << "the two zoom copies differ";
        return pult->Zoom.load();
    }
};

}  // namespace

TEST(Zoomsteuerung, LeseZahlNimmtNurGanzeDezimalzahlen) {
    struct Fall {
        const char* text;
        double wert;
    };
    const Fall zahlen[] = {
        {"1", 1.0},
        {"+1", 1.0},
        {"-1", -1.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"1.25", 1.25},
        {"007", 7.0},
        {"0", 0.0},
        {"1e2", 100.0},
        {"1E+2", 100.0},
        {"2.5e-1", 0.25},
        {"-.5e1", -5.0},
        {"29.99999999", 29.99999999},
    };
    for (const Fall& f : zahlen) {
        EXPECT_EQ(Zoomsteuerung::LeseZahl(f.text), f.wert) << '"' << f.text << '"';
    }
    // Beyond the double range, blanks, other notations, words and broken forms.
    const char* keineZahlen[] = {
        "1e400", "-1e400", "",         " 1",  "1 ",  "\t1", "1\n",   "0x1", "0x1p3", "inf",
        "Inf",   "-inf",   "infinity", "nan", "NaN", "+",   "-",     ".",   "e5",    ".e5",
        "1e",    "1e+",    "1.2.3",    "--1", "+-1", "1,5", "1_000", "1f",  "plus",  "\xef\xbc\x91",
    };
    for (const char* text : keineZahlen) {
        EXPECT_EQ(Zoomsteuerung::LeseZahl(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(Zoomsteuerung, FormatiereRundetDenGenauenFloatwertAufEineStelle) {
    struct Fall {
        float zoom;
        const char* text;
    };
    const Fall faelle[] = {
        {1.0f, "1.0"},   {1.25f, "1.2"},   {0.25f, "0.2"},           {0.75f, "0.8"},
        {0.35f, "0.3"},  {0.05f, "0.1"},   {1.05f, "1.0"},           {29.85f, "29.9"},
        {29.9f, "29.9"}, {29.95f, "30.0"}, {30.0f, "30.0"},          {0.1f, "0.1"},
        {2.5f, "2.5"},   {0.0f, "0.0"},    {1e10f, "10000000000.0"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Zoomsteuerung::Formatiere(f.zoom), f.text) << f.zoom;
}

TEST(Zoomsteuerung, TextAenderungenMitVerschachteltemAufruf) {
    struct Fall {
        const char* anfang;  // the field's text before, set through the handler; "" for a new field
        const char* text;
        float zoom;
        const char* feld;
        std::vector<std::string> aufrufe;
        int auffrischungen;
    };
    const Fall faelle[] = {
        // An accepted value is written back with one decimal, and the nested call takes that.
        {"", "1.25", 1.2f, "1.2", {"1.25", "1.2"}, 2},
        {"", "2", 2.0f, "2.0", {"2", "2.0"}, 2},
        {"", "0.25", 0.2f, "0.2", {"0.25", "0.2"}, 2},
        {"", "+2.5e0", 2.5f, "2.5", {"+2.5e0", "2.5"}, 2},
        // Equal texts make no nested call.
        {"", "29.9", 29.9f, "29.9", {"29.9"}, 1},
        {"", "0.1", 0.1f, "0.1", {"0.1"}, 1},
        // The one-decimal text 30.0 is rejected by the nested call, so the value stays.
        {"", "29.95", 29.95f, "30.0", {"29.95", "30.0"}, 1},
        {"", "29.99999999", 30.0f, "30.0", {"29.99999999", "30.0"}, 1},
        // Rejected texts put the current zoom back; the nested call sets it again.
        {"", "30", 1.0f, "1.0", {"30", "1.0"}, 1},
        {"", "0.09", 1.0f, "1.0", {"0.09", "1.0"}, 1},
        {"", "0", 1.0f, "1.0", {"0", "1.0"}, 1},
        {"", "-1", 1.0f, "1.0", {"-1", "1.0"}, 1},
        {"", "NaN", 1.0f, "1.0", {"NaN", "1.0"}, 1},
        {"", "Inf", 1.0f, "1.0", {"Inf", "1.0"}, 1},
        {"", "1e400", 1.0f, "1.0", {"1e400", "1.0"}, 1},
        {"", "1e-400", 1.0f, "1.0", {"1e-400", "1.0"}, 1},
        {"", " 1", 1.0f, "1.0", {" 1", "1.0"}, 1},
        {"", "0x1", 1.0f, "1.0", {"0x1", "1.0"}, 1},
        {"2", "", 2.0f, "2.0", {"", "2.0"}, 1},
        {"2", "abc", 2.0f, "2.0", {"abc", "2.0"}, 1},
        // At a zoom that reads 30.0 the nested call is rejected too, and nothing is refreshed.
        {"29.95", "31", 29.95f, "30.0", {"31", "30.0"}, 0},
        // The words of the wheel typed into the field step like the wheel.
        {"", "plus", 1.1f, "1.1", {"plus", "1.1"}, 2},
        {"2", "minus", 1.9f, "1.9", {"minus", "1.9"}, 2},
    };
    for (const Fall& f : faelle) {
        Pult p;
        if (*f.anfang) p.Beginne(f.anfang);
        p.feld.Tippen(f.text);
        SCOPED_TRACE(std::string("from \"") + f.anfang + "\" text \"" + f.text + '"');
        EXPECT_EQ(p.Zoom(), f.zoom);
        EXPECT_EQ(p.feld.Text, f.feld);
        EXPECT_EQ(p.feld.Aufrufe, f.aufrufe);
        EXPECT_EQ(p.Auffrischungen, f.auffrischungen);
    }
}

// One call is one notch: the sign of the vertical delta gives the step, and a call without a
// vertical delta changes nothing.
TEST(Zoomsteuerung, RadMachtEinenSchrittJeRasteNachDemVorzeichen) {
    struct Fall {
        float dx, dy;
        float zoom;
        const char* feld;
    };
    const Fall faelle[] = {
        {0, -120, 1.1f, "1.1"},   {0, 120, 0.9f, "0.9"}, {0, -12000, 1.1f, "1.1"},
        {0, 0.001f, 0.9f, "0.9"}, {0, 0, 1.0f, ""},      {120, 0, 1.0f, ""},
        {-120, 0, 1.0f, ""},      {0, -0.0f, 1.0f, ""},  {0, std::nanf(""), 1.0f, ""},
    };
    for (const Fall& f : faelle) {
        Pult p;
        p.pult->Mal->Scrollen(schluessel(), f.dx, f.dy);
        EXPECT_EQ(p.Zoom(), f.zoom) << f.dx << "," << f.dy;
        EXPECT_EQ(p.feld.Text, f.feld) << f.dx << "," << f.dy;
    }
}

TEST(Zoomsteuerung, RadBleibtZwischenNullKommaEinsUndNeunundzwanzigKommaNeun) {
    Pult p;
    p.Beginne("0.2");
    p.pult->Mal->Scrollen(schluessel(), 0, 120);
    EXPECT_EQ(p.Zoom(), 0.1f);
    EXPECT_EQ(p.feld.Text, "0.1");
    // 0.1f - 0.1f is 0: rejected, and the field already reads 0.1.
    p.pult->Mal->Scrollen(schluessel(), 0, 120);
    EXPECT_EQ(p.Zoom(), 0.1f);
    EXPECT_EQ(p.feld.Text, "0.1");

    p.Beginne("29.9");
    // 29.9f + 0.1f rounds to exactly 30 in single precision: rejected.
    p.pult->Mal->Scrollen(schluessel(), 0, -120);
    EXPECT_EQ(p.Zoom(), 29.9f);
    EXPECT_EQ(p.feld.Text, "29.9");
    EXPECT_EQ(p.feld.Aufrufe, std::vector<std::string>{"plus"});

    // From 29.95 up is rejected and the field keeps 30.0; down reaches 29.9 after the nested call.
    p.Beginne("29.95");
    p.pult->Mal->Scrollen(schluessel(), 0, -120);
    EXPECT_EQ(p.Zoom(), 29.95f);
    p.pult->Mal->Scrollen(schluessel(), 0, 120);
    EXPECT_EQ(p.Zoom(), 29.9f);
    EXPECT_EQ(p.feld.Text, "29.9");
}

TEST(Zoomsteuerung, RadOhneZoomfeldAendertNichts) {
    auto pult = NewZeichenpultOhneFenster();
    pult->Mal->Scrollen(schluessel(), 0, -120);
    EXPECT_EQ(pult->Zoom.load(), 1.0f);
    EXPECT_EQ(pult->Mal->Zoom.load(), 1.0f);
}
