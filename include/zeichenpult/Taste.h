/*
 * Gives each supported key a compile-time string constant, so a misspelt key fails to compile
 * instead of silently never matching. The same constant serves both ways of reading keys: it
 * converts to the string_view that Zeichenpult::IstGedrueckt takes, and compares by content with
 * the std::string a TastaturInterface receives. The constants hold no state and need no set-up,
 * and inline gives all translation units one shared array.
 */
#pragma once

// The names of the keys as the key listeners get them and IstGedrueckt takes them:
// `pult.IstGedrueckt(zeichenpult::Taste::Links)`. A letter is its capital, with Shift or
// without; a digit its digit.
namespace zeichenpult::Taste {

// The text is what has to match, not the identifier: Links passes the four characters "Left",
// since the conversion to string_view stops before the terminating zero.
inline constexpr char Links[] = "Left";
inline constexpr char Rechts[] = "Right";
inline constexpr char Hoch[] = "Up";
inline constexpr char Runter[] = "Down";
inline constexpr char Leertaste[] = "Space";
inline constexpr char Eingabe[] = "Return";
// The number pad's.
inline constexpr char Enter[] = "Enter";
inline constexpr char Escape[] = "Esc";
inline constexpr char Ruecktaste[] = "Backspace";
inline constexpr char Entfernen[] = "Del";
inline constexpr char Einfuegen[] = "Ins";
inline constexpr char Tab[] = "Tab";
inline constexpr char Umschalt[] = "Shift";
inline constexpr char Strg[] = "Control";
inline constexpr char Alt[] = "Alt";
inline constexpr char Pos1[] = "Home";
inline constexpr char Ende[] = "End";
inline constexpr char BildHoch[] = "PgUp";
inline constexpr char BildRunter[] = "PgDown";
// The value is the sign itself, so a listener compares with "+" and not with "Plus".
inline constexpr char Plus[] = "+";
inline constexpr char Minus[] = "-";

inline constexpr char F1[] = "F1";
inline constexpr char F2[] = "F2";
inline constexpr char F3[] = "F3";
inline constexpr char F4[] = "F4";
inline constexpr char F5[] = "F5";
inline constexpr char F6[] = "F6";
inline constexpr char F7[] = "F7";
inline constexpr char F8[] = "F8";
inline constexpr char F9[] = "F9";
inline constexpr char F10[] = "F10";
inline constexpr char F11[] = "F11";
inline constexpr char F12[] = "F12";

// One-letter names are easily hidden by a local variable or template parameter such as T or X, so
// keep the Taste:: qualifier.
inline constexpr char A[] = "A";
inline constexpr char B[] = "B";
inline constexpr char C[] = "C";
inline constexpr char D[] = "D";
inline constexpr char E[] = "E";
inline constexpr char F[] = "F";
inline constexpr char G[] = "G";
inline constexpr char H[] = "H";
inline constexpr char I[] = "I";
inline constexpr char J[] = "J";
inline constexpr char K[] = "K";
inline constexpr char L[] = "L";
inline constexpr char M[] = "M";
inline constexpr char N[] = "N";
inline constexpr char O[] = "O";
inline constexpr char P[] = "P";
inline constexpr char Q[] = "Q";
inline constexpr char R[] = "R";
inline constexpr char S[] = "S";
inline constexpr char T[] = "T";
inline constexpr char U[] = "U";
inline constexpr char V[] = "V";
inline constexpr char W[] = "W";
inline constexpr char X[] = "X";
inline constexpr char Y[] = "Y";
inline constexpr char Z[] = "Z";

// An identifier cannot begin with a digit, hence the prefix; Ziffer7 is the text "7", not the
// number 7.
inline constexpr char Ziffer0[] = "0";
inline constexpr char Ziffer1[] = "1";
inline constexpr char Ziffer2[] = "2";
inline constexpr char Ziffer3[] = "3";
inline constexpr char Ziffer4[] = "4";
inline constexpr char Ziffer5[] = "5";
inline constexpr char Ziffer6[] = "6";
inline constexpr char Ziffer7[] = "7";
inline constexpr char Ziffer8[] = "8";
inline constexpr char Ziffer9[] = "9";

}  // namespace zeichenpult::Taste
