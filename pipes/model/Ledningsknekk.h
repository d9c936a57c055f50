#pragma once
// A manhole or bend point of a pipe: its place (station and offset), the heights of
// the incoming and outgoing pipe when given, the manhole data when it is a manhole,
// and the data of the pipe that leaves it when one does.
//
// Computations and drawers use the effective heights (GiRoerhoeydeForegaaende,
// GiRoerhoeydePaafoelgende), never the stored ones directly: a height that is not
// given falls back on the other one, then on the manhole bottom, then on 0.
//
// The setters act on a free point, before it goes into a pipe; points inside a pipe
// change only through the pipe's table operations.

#include "core/persistent/ClassDeclaration.h"
#include "toolkit/geometry/LinearAlgebra.h"

#include <memory>
#include <string>

class Ledning;

class Ledningsknekk : public virtual Persistent::Class {
public:
    explicit Ledningsknekk(Ledning* eier = nullptr) : eier_(eier) {}
    // Copies every field, the owner included.
    Ledningsknekk(const Ledningsknekk& other) = default;
    Ledningsknekk& operator=(const Ledningsknekk& other) = default;

    // Every stored field equal (the owner is not compared).
    bool operator==(const Ledningsknekk& other) const;
    // The table key: the station, compared exactly.
    double TableKey() const { return profilnummer_; }

    Ledning* GiEier() const { return eier_; }
    void SettEier(Ledning* eier) { eier_ = eier; }

    double GiProfilnummer() const { return profilnummer_; }
    double GiAvstand() const { return avstand_; }
    bool HarRoerhoeydeForegaaende() const { return harRoerhoeydeForegaaende_; }
    bool HarRoerhoeydePaafoelgende() const { return harRoerhoeydePaafoelgende_; }
    // The stored heights, as they are (the report shows these).
    double GiLagretRoerhoeydeForegaaende() const { return roerhoeydeForegaaende_; }
    double GiLagretRoerhoeydePaafoelgende() const { return roerhoeydePaafoelgende_; }
    // The effective heights of the incoming and the outgoing pipe.
    double GiRoerhoeydeForegaaende() const;
    double GiRoerhoeydePaafoelgende() const;
    bool ErKum() const { return kum_; }
    const std::string& GiNummer() const { return nummer_; }
    int GiDiameter() const { return diameter_; }
    double GiHoeydeTopp() const { return hoeydeTopp_; }
    double GiHoeydeBunn() const { return hoeydeBunn_; }
    // Top minus bottom.
    double GiKumhoeyde() const { return hoeydeTopp_ - hoeydeBunn_; }
    bool HarPaafoelgendeLedning() const { return paafoelgendeLedning_; }
    int GiDimensjon() const { return dimensjon_; }
    const std::string& GiMateriell() const { return materiell_; }

    // The plan position (x east, y north): the alignment's point at the station and
    // offset when the owner's pipes document has an alignment with elements, else
    // (offset, station). Throws what the alignment throws (a clothoid above all).
    tkl::linear_algebra::Point GiPunkt() const;

    void SettProfilnummer(double profilnummer) { profilnummer_ = profilnummer; }
    void SettAvstand(double avstand) { avstand_ = avstand; }
    // The height and its flag.
    void SettRoerhoeydeForegaaende(double hoeyde);
    void SettRoerhoeydePaafoelgende(double hoeyde);
    // The flags alone: false makes the height not given (the value stays).
    void SettHarRoerhoeydeForegaaende(bool har) { harRoerhoeydeForegaaende_ = har; }
    void SettHarRoerhoeydePaafoelgende(bool har) { harRoerhoeydePaafoelgende_ = har; }
    // The value, and the point becomes a manhole.
    void SettHoeydeTopp(double hoeyde);
    void SettHoeydeBunn(double hoeyde);
    void SettDiameter(int diameter);
    void SettNummer(const std::string& nummer);
    // The value, and a pipe leaves the point.
    void SettDimensjon(int dimensjon);
    void SettMateriell(const std::string& materiell);
    // The flags by themselves: a point that is no manhole, a point where the pipe
    // ends (a gap up to the next point).
    void SettKum(bool kum) { kum_ = kum; }
    void SettPaafoelgendeLedning(bool paafoelgende) { paafoelgendeLedning_ = paafoelgende; }

    // --- stored form ("LDNK", 2) ---------------------------------------------------
    TAVO_PERSISTENT(Persistent::tags::LDNK, 2)
    void Write(Persistent::TOStream& out) const override;
    // Version 1 has no offset and no diameter (both 0). A station that is not a
    // finite number is damage: the stream's input error, nothing changed.
    void Read(Persistent::TIStream& in) override;

private:
    // The numbers and flags after the texts, so that they fill their words: a table
    // holds one point per cross-section of a pipe.
    Ledning* eier_ = nullptr;
    double profilnummer_ = 0.0;
    double avstand_ = 0.0;
    double roerhoeydeForegaaende_ = 0.0;
    double roerhoeydePaafoelgende_ = 0.0;
    double hoeydeTopp_ = 0.0;
    double hoeydeBunn_ = 0.0;
    std::string nummer_;
    std::string materiell_;
    int diameter_ = 0;
    int dimensjon_ = 0;
    bool harRoerhoeydeForegaaende_ = false;
    bool harRoerhoeydePaafoelgende_ = false;
    bool kum_ = false;
    bool paafoelgendeLedning_ = true;
};
