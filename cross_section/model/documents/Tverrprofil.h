#pragma once
// A cross-section of the project: a table document of its layers (top to bottom) at
// one station, owning its construction profile, and a component of the change
// messages. The layers are linked above and below in table order and their
// boundaries relinked after every change of the table.
//
// Its views hear the table events at base 130 (+0 inserted, +1 about to delete,
// +2 deleted, +3 about to change, +4 changed, +5 all changed), 135 after a
// registered boundary was set or removed and 136 after the station changed or the
// cross-section was invalidated by a message.
//
// The components of a cross-section (its layers, boundaries, point tables and its
// construction profile's) form one group of the message channel (GiGruppe): whatever
// makes components for a cross-section makes them inside GruppeVakt(GiGruppe()).
//
// Two cross-sections are at the same station (ErLik) when their stations differ by
// less than the station tolerance, 10^-d with d the decimals of the station number
// format, looked up anew on every comparison; ErFoer orders them.

#include "core/calc/Komponent.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TITabellDoc.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/profile/Konstruksjonsprofil.h"

#include <memory>
#include <string>
#include <utility>

// Layers are held by pointer and compared by identity; their table does not sort.
template <>
struct TableElementTraits<KonstruertLag> {
    static double Key(const KonstruertLag&) { return 0.0; }
    static bool Equal(const KonstruertLag& a, const KonstruertLag& b) { return &a == &b; }
};

class Tverrprofil;

// The cross-sections of the station table are ordered by station.
template <>
struct TableElementTraits<Tverrprofil> {
    static double Key(const Tverrprofil& t);
    static bool Equal(const Tverrprofil& a, const Tverrprofil& b);
};

// The station of a cross-section not yet given.
inline constexpr double kIngenProfilnummer = 3.4028234663852886e38;

// The group of a cross-section's components (Komponentgruppe), held in the
// cross-section itself: there before anything of the cross-section joins the message
// channel, and gone only after all of it left. The cross-section and the construction
// profile it is given join it when the cross-section is made; what is made for it
// later joins it where it is made.
class TverrprofilGruppe {
public:
    Komponentgruppe* GiGruppe() const { return &gruppe_; }

protected:
    TverrprofilGruppe() = default;

private:
    mutable Komponentgruppe gruppe_;
};

class Tverrprofil : public TverrprofilGruppe,
                    public TITabellDocT<KonstruertLag>,
                    public Komponent,
                    public Konstruksjonsprofilkilde,
                    public virtual Persistent::Class {
public:
    static constexpr int kHendelsesbase = 130;
    // A registered boundary was set or removed.
    static constexpr int kLagskilleSatt = 135;
    // The station changed, or a message invalidated the cross-section.
    static constexpr int kEndret = 136;

    // The creator's cross-section: no parent, no profile, station kIngenProfilnummer.
    Tverrprofil();
    // The profile joins the cross-section's group (GiGruppe) with the cross-section.
    // Without one, the cross-section makes its profile when first asked for it
    // (LagKonstruksjonsprofil).
    Tverrprofil(platform::Document* parent, double profilnummer, std::unique_ptr<Konstruksjonsprofil> profil);
    ~Tverrprofil() override;

    double GiProfilnummer() const { return profilnummer_; }
    // The station with the stations' decimals.
    std::string GetTitle() const override;
    // Stores the station, names the document after it, gives it to every layer,
    // invalidates the cross-section and its profile and tells the views (136).
    void SettProfilnummer(double profilnummer);

    // The construction profile, made on the first question where the cross-section
    // makes its own; null where it has none.
    Konstruksjonsprofil* GiKonstruksjonsprofil() const override;

    // The first layer of the type in table order, or kNotFound.
    unsigned FinnLag(int lagType) const;
    // Layer i (table order, top down).
    KonstruertLag& GiLag(unsigned i) const { return *elementer_.at(i); }

    // The height range over [a, b] of every layer's lower boundary and of the
    // construction profile, of those that calculate; kTomtHoeydeintervall for none.
    std::pair<double, double> GiUtstrekningY(double a, double b);
    // The offsets of the registered points and the heights over them and of the
    // construction; all zeros when there is nothing.
    TverrprofilOmraade GiOmraade();

    // The station tolerance: 10^-d, d the decimals of the station number format.
    static double Toleranse();
    // |station(other) - station| < tolerance.
    bool ErLik(const Tverrprofil& other) const;
    // station(other) - station >= tolerance.
    bool ErFoer(const Tverrprofil& other) const;

    // "TVPR" 1: the header and its end, nothing else.
    // Cross-sections are copied by the station table's element creator.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::TVPR, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Table hooks: link the layers, relink the boundaries, invalidate, then tell the
    // views (only while the message channel is open).
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    bool SkalVarsle() const override;

    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent* komponent) override;
    void Varsle(const Melding* melding) override;

protected:
    // The profile of a cross-section that makes its own when first asked: made in the
    // cross-section's group and bound to it. None here.
    virtual std::unique_ptr<Konstruksjonsprofil> LagKonstruksjonsprofil() { return nullptr; }
    // At least one layer, every layer calculates, and the profile exists and
    // calculates.
    bool UtfoerBeregning() override;
    // Tells every boundary the boundaries directly above and below it.
    void KobleLagskiller();
    // Tells the views the title, which follows the station.
    void SettTittel();

private:
    double profilnummer_ = kIngenProfilnummer;
    // Made on the first question (GiKonstruksjonsprofil) where it was not given.
    mutable std::unique_ptr<Konstruksjonsprofil> profil_;
};
