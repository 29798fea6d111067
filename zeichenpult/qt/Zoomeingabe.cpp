#include "qt/Zoomeingabe.h"

#include <QString>
#include <utility>

#include "flaeche/Brettzugang.h"

namespace zeichenpult::intern {

Zoomeingabe::Zoomeingabe(Zeichenpult& pult, std::function<void()> auffrischen, QWidget* parent)
    : QLineEdit(parent), pult(pult), steuerung(pult, *this, std::move(auffrischen)) {
    setPlaceholderText(QStringLiteral("1.0"));
    // textChanged is emitted synchronously, also from setText when the text differs: that is
    // the nested call through which an accepted value ends up with one decimal.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { steuerung.Aendern(text.toStdString()); });
    if (pult.Mal) pult.Mal->SetzeZoomfeld(Brettzugang::Schluessel(), this);
}

Zoomeingabe::~Zoomeingabe() {
    if (pult.Mal && Brettzugang::GetZoomfeld(*pult.Mal) == this)
        pult.Mal->SetzeZoomfeld(Brettzugang::Schluessel(), nullptr);
}

void Zoomeingabe::Aenderung(const std::string& text) { steuerung.Aendern(text); }

void Zoomeingabe::SetzeText(const std::string& text) { setText(QString::fromStdString(text)); }

}  // namespace zeichenpult::intern
