#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "modell/Zellbereich.h"

namespace zeichenpult::intern {

// The board's fixed 400 x 500 black-and-white picture.
class Matrix {
public:
    static constexpr std::int64_t Breite = 400;
    static constexpr std::int64_t Hoehe = 500;

    // One column of flags, indexed by y.
    using Spalte = std::array<bool, static_cast<std::size_t>(Hoehe)>;

    class Feld;

    // Records what drawing does to one matrix while it lives: the rectangle around the cells
    // written, the only ones that can have changed. It watches on the thread that made it, and
    // a watch made later on the same thread takes over until it ends. The painting surface uses
    // it to learn what a shape did without looking at the whole matrix.
    class Spur {
    public:
        explicit Spur(const Matrix& m) : feld(&m.Punkte), vorige(aktiv) { aktiv = this; }
        ~Spur() { aktiv = vorige; }
        Spur(const Spur&) = delete;
        Spur& operator=(const Spur&) = delete;

        // Every cell set through setzePunkt, whether it was set already or not, and every column
        // handed out for writing (see Feld).
        Zellbereich Geschrieben() const { return geschrieben; }

    private:
        friend class Matrix;
        friend class Feld;

        // Constant-initialised, so reading it needs no initialisation check.
        static inline thread_local Spur* aktiv = nullptr;

        const Feld* feld;
        Spur* vorige;
        // Empty, with the corners placed so that the first cell sets all four.
        Zellbereich geschrieben{Breite, Hoehe, -1, -1};

        // Stores only where the rectangle grows: after a shape's first few pixels it rarely does,
        // and a store for every pixel would chain each pixel to the one before.
        static void dehnen(Zellbereich& b, std::int64_t x, std::int64_t y0, std::int64_t y1) {
            if (x < b.Links) b.Links = x;
            if (x > b.Rechts) b.Rechts = x;
            if (y0 < b.Oben) b.Oben = y0;
            if (y1 > b.Unten) b.Unten = y1;
        }
        void spalteAusgegeben(std::int64_t x) { dehnen(geschrieben, x, 0, Hoehe - 1); }
        // The watch on this thread when it watches f, else none.
        static Spur* fuer(const Feld* f) {
            Spur* s = aktiv;
            return s != nullptr && s->feld == f ? s : nullptr;
        }
    };

    // The flags, indexed [x][y] (x 0..399, y 0..499): true = the pixel is set (shown black).
    // One contiguous block of 200,000 one-byte flags, so a copy is a single block copy. A column
    // that is handed out for writing, through a matrix that is not const, counts as written in
    // full, since what is done with it afterwards cannot be seen; reading through a
    // const matrix (or IstGesetzt) leaves it out. The indices are those of std::array.
    class Feld {
    public:
        Spalte& operator[](std::size_t x) {
            if (Spur* s = Spur::fuer(this); s != nullptr && x < static_cast<std::size_t>(Breite))
                s->spalteAusgegeben(static_cast<std::int64_t>(x));
            return spalten[x];
        }
        const Spalte& operator[](std::size_t x) const { return spalten[x]; }

        // Iterating over the columns for writing hands out all of them.
        Spalte* begin() {
            allesAusgegeben();
            return spalten.data();
        }
        Spalte* end() { return spalten.data() + spalten.size(); }
        const Spalte* begin() const { return spalten.data(); }
        const Spalte* end() const { return spalten.data() + spalten.size(); }
        static constexpr std::size_t size() { return static_cast<std::size_t>(Breite); }

        bool operator==(const Feld&) const = default;

    private:
        friend class Matrix;
        std::array<Spalte, static_cast<std::size_t>(Breite)> spalten{};

        void allesAusgegeben() {
            if (Spur* s = Spur::fuer(this)) {
                s->spalteAusgegeben(0);
                s->spalteAusgegeben(Breite - 1);
            }
        }
    };

    Feld Punkte{};

    // Sets pixel (x, y); pixels outside the matrix are silently dropped.
    void setzePunkt(std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < Breite && y >= 0 && y < Hoehe) {
            // Whether the pixel was set already is not asked: reading it would wait for the
            // memory, where writing need not.
            if (Spur* s = Spur::fuer(&Punkte)) Spur::dehnen(s->geschrieben, x, y, y);
            Punkte.spalten[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
        }
    }

    // Whether (x, y) lies in the matrix and is set.
    bool IstGesetzt(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < Breite && y >= 0 && y < Hoehe &&
               Punkte.spalten[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }

    bool operator==(const Matrix&) const = default;
};

// A fresh copy of the blank base matrix.
Matrix NewMatrix();

}  // namespace zeichenpult::intern
