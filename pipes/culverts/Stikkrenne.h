#pragma once
// One culvert: a short pipe under the road at a station, with its inlet height,
// length (along the station axis), diameter and slope (a ratio, falling from inlet
// to outlet). A new culvert has every field zero.

#include "core/persistent/ClassDeclaration.h"

#include <memory>
#include <string>

class Stikkrenne : public virtual Persistent::Class {
public:
    Stikkrenne() = default;
    Stikkrenne(double profilnummer, double hoeydeInn, double lengde, int dimensjon, double fall)
        : profilnummer_(profilnummer), hoeydeInn_(hoeydeInn), lengde_(lengde), dimensjon_(dimensjon), fall_(fall) {}
    Stikkrenne(const Stikkrenne&) = default;
    Stikkrenne& operator=(const Stikkrenne&) = default;

    bool operator==(const Stikkrenne& other) const;
    // The table key: the station, compared exactly.
    double TableKey() const { return profilnummer_; }

    double GiProfilnummer() const { return profilnummer_; }
    double GiHoeydeInn() const { return hoeydeInn_; }
    double GiLengde() const { return lengde_; }
    int GiDimensjon() const { return dimensjon_; }
    double GiFall() const { return fall_; }
    // The slope as it is typed and shown: per mille of the length.
    static constexpr double kPromillePerFall = 1000.0;
    double GiFallPromille() const { return fall_ * kPromillePerFall; }
    // Inlet height minus length times slope.
    double GiHoeydeUt() const { return hoeydeInn_ - lengde_ * fall_; }

    void SettProfilnummer(double v) { profilnummer_ = v; }
    void SettHoeydeInn(double v) { hoeydeInn_ = v; }
    void SettLengde(double v) { lengde_ = v; }
    void SettDimensjon(int v) { dimensjon_ = v; }
    void SettFall(double v) { fall_ = v; }
    void SettFallPromille(double promille) { fall_ = promille / kPromillePerFall; }

    // --- stored form ("STKR", 2) ---------------------------------------------------
    TAVO_PERSISTENT(Persistent::tags::STKR, 2)
    void Write(Persistent::TOStream& out) const override;
    // Version 1 has no slope (0). The slope keeps the range of per mille, as it is
    // typed. A station that is not a finite number is damage:
    // the stream's input error, nothing changed.
    void Read(Persistent::TIStream& in) override;

private:
    double profilnummer_ = 0.0;
    double hoeydeInn_ = 0.0;
    double lengde_ = 0.0;
    int dimensjon_ = 0;
    double fall_ = 0.0;
};
