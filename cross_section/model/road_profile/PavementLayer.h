#pragma once
// One of the fifteen pavement layers of a road profile: the layer between two of the
// profile's boundary lines, limited to an offset range (the carriageway or one
// sidewalk). It sums the trapezoids between its lines: area, first moment about the
// centre line, horizontal width and horizontal moment, which the quantities turn into
// volumes and plan areas over a length of influence, corrected for the curvature.

#include "core/calc/Beregning.h"

#include <string>

class ProfileLine;

class PavementLayer : public Beregning {
public:
    PavementLayer(int indeks, std::string navn) : indeks_(indeks), navn_(std::move(navn)) {}

    void SettLinjer(const ProfileLine* oevre, const ProfileLine* nedre) {
        oevre_ = oevre;
        nedre_ = nedre;
        SettResultat(false);
    }
    void SettGrenser(double fra, double til) {
        fra_ = fra;
        til_ = til;
        SettResultat(false);
    }
    void SettProfilnummer(double profilnummer) { profilnummer_ = profilnummer; }

    int GiIndeks() const { return indeks_; }
    const std::string& GiNavn() const { return navn_; }
    // Name record code of the pavement layers.
    static constexpr int kKode = 2;
    double GiProfilnummer() const { return profilnummer_; }
    double GiFra() const { return fra_; }
    double GiTil() const { return til_; }

    // Volume over a length of influence L at curvature k: (area - k * moment) * L;
    // Beregning::XOK "Tverrflate::GiAreal" when the layer does not calculate.
    double GiAreal(double k, double L);
    // Plan area: (width - k * horizontal moment) * L; XOK "Tverrflate::GiHorisontalBredde".
    double GiHorisontalBredde(double k, double L);
    // The plain sums (after a successful calculation).
    double GiArealSum() const { return areal_; }
    double GiBreddeSum() const { return bredde_; }

protected:
    bool UtfoerBeregning() override;

private:
    int indeks_;
    std::string navn_;
    const ProfileLine* oevre_ = nullptr;
    const ProfileLine* nedre_ = nullptr;
    double fra_ = 0.0;
    double til_ = 0.0;
    double profilnummer_ = 0.0;
    double areal_ = 0.0;
    double moment_ = 0.0;
    double bredde_ = 0.0;
    double hMoment_ = 0.0;
};
