#pragma once

// The glue between the board's C interface and its C++ face: built by the user's own compiler,
// it turns the C answers into C++ (exceptions, strings, ownership) and catches what the user's
// code throws in a callback, so that nothing of C++ crosses into the board's library.

#include <zeichenpult/c/zeichenpult.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace zeichenpult {

class Geo;
class Matrix;
class Malflaeche;
class Zeichenpult;

namespace detail {

// What the user's code threw in the last callback on this thread, for the call into the board
// that the callback ran in to throw again.
inline std::exception_ptr& gastAusnahme() {
    static thread_local std::exception_ptr ausnahme;
    return ausnahme;
}

inline std::string typName(const char* name) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* lesbar = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && lesbar != nullptr ? lesbar : name;
    std::free(lesbar);
    return text;
#else
    return name;
#endif
}

// Called in a catch block of a callback: keeps the exception for this side and tells the board
// what it says, its type and what(), or its type alone when it is no std::exception.
inline zp_status melden() noexcept {
    try {
        gastAusnahme() = std::current_exception();
        try {
            throw;
        } catch (const std::exception& e) {
            zp_ausnahme_setzen(typName(typeid(e).name()).c_str(), true, e.what());
        } catch (...) {
#if __has_include(<cxxabi.h>)
            if (const std::type_info* typ = abi::__cxa_current_exception_type()) {
                zp_ausnahme_setzen(typName(typ->name()).c_str(), false, nullptr);
                return ZP_AUSNAHME;
            }
#endif
            zp_ausnahme_setzen(nullptr, false, nullptr);
        }
    } catch (...) {
        zp_ausnahme_setzen(nullptr, false, nullptr);
    }
    return ZP_AUSNAHME;
}

// Runs the user's code of a callback; what it throws stays on this side.
template <class F>
zp_status schuetzen(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return ZP_OK;
    } catch (...) {
        return melden();
    }
}

inline std::string fehlertext() {
    std::string text(zp_fehlertext(nullptr, 0), '\0');
    text.resize(zp_fehlertext(text.data(), text.size()));
    return text;
}

// Turns the board's answer into C++: the user's exception from a callback comes out again here,
// a failure of the board as an exception of its own.
inline void pruefen(zp_status status) {
    if (status == ZP_OK) return;
    if (status == ZP_AUSNAHME) {
        std::exception_ptr ausnahme = std::exchange(gastAusnahme(), nullptr);
        if (ausnahme) std::rethrow_exception(ausnahme);
        throw std::runtime_error("Zeichenpult: Ausnahme ohne Herkunft");
    }
    if (status == ZP_KEIN_SPEICHER) throw std::bad_alloc();
    if (status == ZP_LOGIKFEHLER) throw std::logic_error(fehlertext());
    throw std::runtime_error("Zeichenpult: " + fehlertext());
}

template <class T>
T* neu(T* zeiger) {
    if (zeiger == nullptr) throw std::bad_alloc();
    return zeiger;
}

// A text the board hands out through a function of the form f(objekt, puffer, groesse).
template <class O>
std::string text(size_t (*f)(O, char*, size_t), O objekt) {
    std::string ergebnis(f(objekt, nullptr, 0), '\0');
    ergebnis.resize(f(objekt, ergebnis.data(), ergebnis.size()));
    return ergebnis;
}

template <class T>
void loeschen(void* objekt) {
    delete static_cast<T*>(objekt);
}
// Ends the object in place; its memory is the board's.
template <class T>
void beenden(void* objekt) {
    static_cast<T*>(objekt)->~T();
}

// The memory of a face of the board's own shapes is the board's: a block that the face shares
// with the board's shape that draws from the face's fields, made with one allocation, and that
// the board takes over with the shape. The board frees what it allocated; an over-aligned type
// of the user's own lives in memory of the user's side.
template <std::int32_t Art>
struct Blockplatz {
    static void* operator new(std::size_t n) { return neu(zp_block_neu(Art, n)); }
    static void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
        return zp_block_neu(Art, n);
    }
    static void* operator new(std::size_t, void* p) noexcept { return p; }
    static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
    static void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
        return ::operator new(n, a, t);
    }
    static void operator delete(void* p) noexcept { zp_block_frei(p); }
    static void operator delete(void* p, const std::nothrow_t&) noexcept { zp_block_frei(p); }
    static void operator delete(void*, void*) noexcept {}
    static void operator delete(void* p, std::align_val_t a) noexcept { ::operator delete(p, a); }
    static void operator delete(void* p, std::align_val_t a, const std::nothrow_t& t) noexcept {
        ::operator delete(p, a, t);
    }
};

// A shape held by the board, owned by this object or only referred to.
class Griff {
public:
    Griff() = default;
    Griff(zp_form* f, bool eigen)
        : wert(reinterpret_cast<std::uintptr_t>(f) | (eigen && f != nullptr ? eigenBit : 0)) {}
    explicit Griff(zp_form* f) : Griff(neu(f), true) {}
    Griff(Griff&& g) noexcept : wert(std::exchange(g.wert, g.wert & ~eigenBit)) {}
    Griff& operator=(Griff&&) = delete;
    Griff(const Griff&) = delete;
    ~Griff() {
        if ((wert & eigenBit) != 0) zp_form_frei(h());
    }

    // Gives the shape up to whoever took it over; false when this object does not own it.
    bool abgeben() noexcept {
        if ((wert & eigenBit) == 0) return false;
        wert &= ~eigenBit;
        return true;
    }
    bool eigen() const { return (wert & eigenBit) != 0; }
    zp_form* h() const { return reinterpret_cast<zp_form*>(wert & ~eigenBit); }

private:
    // The handle, and in its lowest bit whether this object owns the shape: the board's shapes
    // lie at even addresses. One word, since a program makes many faces.
    static constexpr std::uintptr_t eigenBit = 1;
    std::uintptr_t wert = 0;
};

// What the C++ face reaches of its own types beyond their public members.
struct Zugang {
    // The board's shape that draws from the fields of g, an object of exactly one of the
    // board's shape types, for the board to take over with the block g lies in; g keeps its
    // hold on the block when behalten is set. Null for any other type, whose functions the
    // board calls instead.
    static zp_form* abgeben(Geo& g, bool behalten) noexcept;
    // The board's shape that stands for g on the board it was handed to; null before.
    static zp_form* brett(const Geo& g) noexcept;
    static void merken(Geo& g, zp_form* f) noexcept;
    static zp_matrix* griff(const Matrix& m);
    static Matrix ansicht(zp_matrix* m);
    static Matrix eigeneMatrix(zp_matrix* m);
    static Geo* kopie(zp_form* f);
    static Zeichenpult* pult(zp_pult* p, bool eigen);
    static Malflaeche* flaeche(zp_flaeche* f);
};

}  // namespace detail
}  // namespace zeichenpult
