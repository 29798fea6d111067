#pragma once

// The whole board in one include: the board record and its start, the shapes, the draggable
// entry with its receiver, the key listener, the surface and the picture.

#include <zeichenpult/Ankerform.h>
#include <zeichenpult/Ausdehnungsform.h>
#include <zeichenpult/Brettbild.h>
#include <zeichenpult/Geo.h>
#include <zeichenpult/Kreis.h>
#include <zeichenpult/Linie.h>
#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/Matrix.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Mausstand.h>
#include <zeichenpult/Maustaste.h>
#include <zeichenpult/Punkt.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/TastaturInterface.h>
#include <zeichenpult/Taste.h>
#include <zeichenpult/Text.h>
#include <zeichenpult/Verschiebbar.h>
#include <zeichenpult/Zeichenpult.h>
#include <zeichenpult/Zellbereich.h>
