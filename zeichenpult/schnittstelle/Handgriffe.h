/*
 * Converts between opaque C handles and the board's C++ objects by reinterpret_cast alone, so a
 * handle owns nothing, and a null pointer stays null both ways. Von makes a handle and Aus reads
 * one back; the overloads tie each handle type to one class and keep const.
 */
#pragma once

#include <zeichenpult/c/zeichenpult.h>

#include "flaeche/Malflaeche.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Geo.h"
#include "modell/Matrix.h"

namespace zeichenpult::intern {

// The board's objects behind the C interface's opaque handles: each handle is the object's own
// address.
struct Handgriffe {
    static zp_matrix* Von(Matrix* m) { return reinterpret_cast<zp_matrix*>(m); }
    static Matrix* Aus(zp_matrix* m) { return reinterpret_cast<Matrix*>(m); }
    static const Matrix* Aus(const zp_matrix* m) { return reinterpret_cast<const Matrix*>(m); }
    // The address is that of the Geo part. Aus reads it as a Geo again, so a derived pointer must
    // become a Geo* before it turns into a handle.
    static zp_form* Von(Geo* g) { return reinterpret_cast<zp_form*>(g); }
    static Geo* Aus(zp_form* f) { return reinterpret_cast<Geo*>(f); }
    static const Geo* Aus(const zp_form* f) { return reinterpret_cast<const Geo*>(f); }
    static zp_flaeche* Von(Malflaeche* m) { return reinterpret_cast<zp_flaeche*>(m); }
    static Malflaeche* Aus(zp_flaeche* f) { return reinterpret_cast<Malflaeche*>(f); }
    static const Malflaeche* Aus(const zp_flaeche* f) {
        return reinterpret_cast<const Malflaeche*>(f);
    }
    static zp_pult* Von(Zeichenpult* p) { return reinterpret_cast<zp_pult*>(p); }
    static Zeichenpult* Aus(zp_pult* p) { return reinterpret_cast<Zeichenpult*>(p); }
    static const Zeichenpult* Aus(const zp_pult* p) {
        return reinterpret_cast<const Zeichenpult*>(p);
    }
};

}  // namespace zeichenpult::intern
