#pragma once
// LedningerTegner: draws every pipe of a pipes document, each with the drawer of
// its category. Option bits: 0 draw categories without an entry with the default
// drawer; 1 draw each category with its own drawer (clear: every active category
// with the default drawer). Pipes are drawn from the last to the first, so the
// first ends on top.

#include "core/persistent/ClassDeclaration.h"
#include "pipes/draw/LedningTegner.h"

#include <map>
#include <memory>
#include <string>

class Ledninger;

class LedningerTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LGTG, 5)

    struct Oppfoering {
        LedningTegner tegner;
        bool Aktiv = true;
    };

    explicit LedningerTegner(Ledninger* ledninger = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    virtual void Tegn(TWorldDC& dc, const WorldBox& R, int plan, double profilnummer);

    // The drawer of a category, or null when pipes of it are not drawn.
    LedningTegner* GiTegner(const std::string& kategori);
    void SettTegner(const std::string& kategori, const LedningTegner& tegner);
    void SettAktiv(const std::string& kategori, bool aktiv);
    void SlettTegner(const std::string& kategori) { Tegnere.erase(kategori); }
    void SettKontekst(Ledninger* ledninger) { Kontekst = ledninger; }

    Ledninger* Kontekst = nullptr;
    std::map<std::string, Oppfoering> Tegnere;
    LedningTegner Standardtegner;
};
