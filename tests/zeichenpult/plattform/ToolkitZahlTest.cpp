// The layer's number reader against the toolkit's own: whatever text an inherited variable
// holds, both must agree on whether it is a number and on its value, or the layer predicts a
// scale the toolkit does not take.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include "plattform/Anzeige.h"

using zeichenpult::intern::Anzeige;

namespace {

// The toolkit reads a variable as local 8-bit text (UTF-8 here) and converts it with
// QString::toDouble.
std::optional<double> wieDasToolkit(const std::string& text) {
    bool ok = false;
    const double wert = QString::fromUtf8(QByteArray::fromStdString(text)).toDouble(&ok);
    if (!ok) return std::nullopt;
    return wert;
}

void vergleiche(const std::string& text) {
    SCOPED_TRACE("text \"" + text + "\"");
    const std::optional<double> toolkit = wieDasToolkit(text);
    const std::optional<double> eigen = Anzeige::ToolkitZahl(text);
    ASSERT_EQ(eigen.has_value(), toolkit.has_value());
    if (!toolkit) return;
    if (std::isnan(*toolkit)) {
        EXPECT_TRUE(std::isnan(*eigen));
    } else {
        EXPECT_EQ(*eigen, *toolkit);
        EXPECT_EQ(std::signbit(*eigen), std::signbit(*toolkit));
    }
}

const char* const texte[] = {
    // Plain numbers and their parts.
    "1",
    "2.5",
    "+2",
    "-2",
    ".5",
    "5.",
    "+.5",
    "-.5e1",
    "1e3",
    "1E3",
    "1e+3",
    "1e-3",
    "1e0005",
    "00012",
    "0000000000000000000000000000000000001.5",
    "-0",
    "0e-400",
    "0.000",
    // Infinity and not-a-number in any case; other spellings are none.
    "inf",
    "Inf",
    "INF",
    "inF",
    "+inf",
    "+Inf",
    "-inf",
    "-INF",
    "nan",
    "NaN",
    "NAN",
    "-nan",
    "+nan",
    "+Nan",
    "infinity",
    "Infinity",
    "nanx",
    "infx",
    "in",
    "na",
    "nan(1)",
    // Range: beyond a double either way is no number, below the normal range is one.
    "1e308",
    "1.8e308",
    "1e400",
    "-1e400",
    "1e99999999999",
    "1e-400",
    "2e-324",
    "1e-5000000",
    "4.9e-324",
    "1e-323",
    "1.5e-310",
    // White space of every kind around it, none inside.
    " 1.5 ",
    "\t1\n",
    "\v1",
    "\f1\r",
    "1 2",
    "\xc2\xa0"
    "1",
    "\xe2\x80\x83"
    "1",
    "1\xe2\x80\x83",
    "\xc2\x85"
    "1",
    "\xe3\x80\x80"
    "2",
    "\x1c"
    "1",
    // What the toolkit maps before it reads: the minus sign U+2212.
    "\xe2\x88\x92"
    "1",
    "\xe2\x88\x92.5",
    "1e\xe2\x88\x92"
    "3",
    "\xe2\x88\x92inf",
    "\xe2\x88\x92nan",
    "+\xe2\x88\x92"
    "1",
    // No number: other notations, separators, stray letters, other digits, broken UTF-8.
    "",
    " ",
    "+",
    "-",
    ".",
    "e3",
    ".e5",
    "1e",
    "1e+",
    "1e3.5",
    "1e+-3",
    "+-1",
    "--1",
    "1.5f",
    "1e-5x",
    "0x10",
    "0x1p3",
    "1_0",
    "1,5",
    "1,000",
    "1'000",
    "\xef\xbc\x91",
    "\xd9\xa1",
    "1\xd9\xab"
    "5",
    "\x85"
    "1",
    "1\xff",
    "\xc0\xb1",
    "\xe2\x88",
};

TEST(ToolkitZahlTest, LiestWieDasToolkit) {
    for (const char* text : texte) vergleiche(text);
}

// The process's locale plays no part for either: a decimal comma stays none, a point stays one.
TEST(ToolkitZahlTest, UnabhaengigVomGebietsschema) {
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    for (const char* gebiet : {"de_DE.UTF-8", "C.UTF-8", "tr_TR.UTF-8"}) {
        if (std::setlocale(LC_ALL, gebiet) == nullptr) continue;
        SCOPED_TRACE(gebiet);
        for (const char* text : {"1,5", "1.5", "INF", "Inf", "NaN", "1E3"}) vergleiche(text);
    }
    std::setlocale(LC_ALL, vorher.c_str());
}

}  // namespace
