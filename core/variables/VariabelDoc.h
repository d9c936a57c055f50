#pragma once
// Station-dependent variables: a constant plus an optional table of points
// (station, value), sorted by station, no two at one station.
//
//   VariabelDoc             the value is always the constant
//   FlatVariabelDoc         a step function: a point's value holds from its station on
//   InterpolertVariabelDoc  linear between neighbouring points, flat beyond the ends
//
// Each is a table document (view notifications from 200: 200 inserted, 201 about to
// delete, 202 deleted, 203 about to change, 204 changed with old and new index, 205
// all replaced or constant changed) and a persistent object ("VARI", "FVAR",
// "IVAR"). The texts (name, qualifier, unit) are not stored; the owner gives them.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "core/tables/TDTabellDoc.h"

#include <memory>
#include <optional>
#include <string>

// One point of a variable. Stored as a plane vector ("VKTR": station, value).
struct VariabelPunkt {
    double Profilnummer = 0.0;
    double Verdi = 0.0;

    double TableKey() const { return Profilnummer; }
    bool operator==(const VariabelPunkt& o) const {
        return Profilnummer == o.Profilnummer && Verdi == o.Verdi;
    }

    void Write(Persistent::TOStream& out) const;
    void Read(Persistent::TIStream& in);
};

// The range that the values of a variable with the given unit keep to: metres are
// widths, thicknesses and depths across the road (RoadQuantity::Width, never below
// 0), per cent crossfalls, "m/m" slopes and "/" a kind chosen by its number; other
// units have none.
std::optional<PSL::RoadQuantity> VerdiOmfang(const std::string& enhet);

class Variabel;
// A point a user typed for a variable: the words of the refusal when its station or
// its value is outside what a road project holds (the value keeps the range of the
// variable's own quantity, Variabel::GiVerdiOmfang), else nothing.
std::optional<std::string> TyptPunktUtenfor(const VariabelPunkt& punkt, const Variabel& variabel);

// The value part of a variable: the constant and the texts shown with it.
class Variabel {
public:
    Variabel(double verdi, std::string navn, std::string tillegg, std::string enhet);
    virtual ~Variabel();

    // The value at a station; here the constant.
    virtual double GiVerdi(double profilnummer) const;
    // Stores the constant.
    virtual void SettVerdi(double verdi);

    std::string GiNavn() const { return Navn; }
    std::string GiTillegg() const { return Tillegg; }
    std::string GiEnhet() const { return Enhet; }
    // The constant itself, whatever the points say.
    double GiKonstant() const { return Verdi; }

    // The quantity whose range the values keep: that of the unit (VerdiOmfang)
    // unless the owner gives the variable another (a side shift in metres is an
    // offset, not a width).
    std::optional<PSL::RoadQuantity> GiVerdiOmfang() const { return omfang_; }
    void SettVerdiOmfang(std::optional<PSL::RoadQuantity> omfang) { omfang_ = omfang; }

protected:
    double Verdi;
    std::string Navn;
    std::string Tillegg;
    std::string Enhet;

private:
    std::optional<PSL::RoadQuantity> omfang_;
};

class VariabelDoc : public Variabel,
                    public TDSTabellDocT<VariabelPunkt>,
                    public virtual Persistent::Class {
public:
    // View notifications of every variable start here.
    static constexpr int kHendelsesbase = 200;

    // The registered creators use this: no parent, constant 0, no texts, unit "m".
    VariabelDoc();
    VariabelDoc(platform::Document* parent, double verdi, const std::string& navn,
                const std::string& tillegg, const std::string& enhet, unsigned kapasitet = 10);
    ~VariabelDoc() override;

    // Stores the constant and reports all points changed (205), even when the value
    // is the same.
    void SettVerdi(double verdi) override;

    // "Navn - Tillegg", or whichever of the two is not empty.
    const std::string& GiTittel() const { return tittel_; }

    // A point is refused where another has its station: "punktet i profilnummer 100
    // med verdien 3 kan ikke brukes, fordi et annet punkt har samme profilnummer".
    std::string Avvisning(const VariabelPunkt& punkt, unsigned i, bool endre) const override;

    // Variables are not copied through the persistent interface: no object.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::VARI, 3)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

protected:
    // The "VARI" object (header, points, constant, end), which the wrapping classes
    // write inside their own object.
    void SkrivVari(Persistent::TOStream& out) const;
    // Reads a "VARI" object. Throws std::runtime_error "Lesefeil" when the points
    // cannot be read or two share a station, the stream's error when the constant
    // cannot be read; the table and the constant then keep what they held.
    void LesVari(Persistent::TIStream& in);

    // Reads the stored constant after the points, before the table changes.
    bool LesTillegg(Persistent::TIStream& in, std::uint64_t count) override;

    // The range that the values (points and constant) read by LesVari keep, refused
    // on their line beyond it; the stations always keep the stations' range. None
    // here: what a bare variable holds is its owner's to say.
    virtual std::optional<PSL::RoadQuantity> PunktOmfang() const { return std::nullopt; }

private:
    // Reads a point as the plain creator does, its value checked against the range
    // of its variable (PunktOmfang): for the table and for the commands' mementos.
    class PunktSkaper : public DefaultSkaper<VariabelPunkt> {
    public:
        explicit PunktSkaper(const VariabelDoc& eier) : eier_(eier) {}
        std::unique_ptr<VariabelPunkt> Les(Persistent::TIStream& in) override;

    private:
        const VariabelDoc& eier_;
    };

    std::string tittel_;
    PunktSkaper punktSkaper_{*this};
    // While a "VARI" object is read: whether it stores the constant, and the value read.
    bool lesKonstant_ = false;
    double lestKonstant_ = 0.0;
};

class FlatVariabelDoc : public VariabelDoc {
public:
    FlatVariabelDoc() = default;
    FlatVariabelDoc(platform::Document* parent, double verdi, const std::string& navn,
                    const std::string& tillegg, const std::string& enhet, unsigned kapasitet = 10)
        : VariabelDoc(parent, verdi, navn, tillegg, enhet, kapasitet) {}

    // The constant without points; else the value of the last point at or before the
    // station, and point 0's value before the first point.
    double GiVerdi(double profilnummer) const override;

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::FVAR, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
};

class InterpolertVariabelDoc : public VariabelDoc {
public:
    InterpolertVariabelDoc() = default;
    InterpolertVariabelDoc(platform::Document* parent, double verdi, const std::string& navn,
                           const std::string& tillegg, const std::string& enhet,
                           unsigned kapasitet = 10)
        : VariabelDoc(parent, verdi, navn, tillegg, enhet, kapasitet) {}

    // The constant without points; else the first point's value at or before the first
    // station, the last point's beyond the last, and the straight line through the
    // two neighbouring points between. Throws tkl::geometry::Line::XVertical when two
    // neighbours with different values share a station (only a NaN can make that).
    double GiVerdi(double profilnummer) const override;

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::IVAR, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
};
