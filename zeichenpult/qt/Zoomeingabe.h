#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

#include "fenster/Zoomsteuerung.h"
#include "flaeche/Zeichenpult.h"
#include "flaeche/Zoomfeld.h"

namespace zeichenpult::intern {

// The toolbar's zoom field: a single-line entry whose every change of text runs the zoom handler.
// It attaches itself to the board's surface while it exists, so the wheel reaches the handler.
class Zoomeingabe : public QLineEdit, public Zoomfeld {
public:
    // auffrischen refreshes the window's whole content after the zoom has changed.
    Zoomeingabe(Zeichenpult& pult, std::function<void()> auffrischen, QWidget* parent = nullptr);
    ~Zoomeingabe() override;

    Zoomeingabe(const Zoomeingabe&) = delete;
    Zoomeingabe& operator=(const Zoomeingabe&) = delete;

    // Runs the zoom handler with text, leaving the field's text as it is.
    void Aenderung(const std::string& text) override;
    // Sets the field's text; a different text runs the handler again before this returns.
    void SetzeText(const std::string& text) override;

private:
    Zeichenpult& pult;
    Zoomsteuerung steuerung;
};

}  // namespace zeichenpult::intern
