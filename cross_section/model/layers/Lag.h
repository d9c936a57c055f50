#pragma once
// The layers of a cross-section, stacked from the top down: air above the terrain,
// then mass replacement, soil and rock, and the bounded pavement layers of the road
// profile.
//
// A layer lies between an upper and a lower boundary. Each boundary between two
// layers is held once, by one of the two; the other borrows it through the chain of
// neighbours (GiOevreLagskille / GiNedreLagskille). The layers of a registered
// cross-section are constructed layers: they own the areas that the road cuts out of
// them or fills in them, computed against the cross-section's construction profile.
//
//   class                       type (as the cross-section makes it)  owned areas
//   UtskiftningLag              0 air                 fill (Utskiftningsflate)
//   SkjaeringLag                2 soil                cut (Skjaeringsflate)
//   SkjaeringOgUtskiftningLag   1 mass replacement    cut, replacement
//   FjellLag                    3 rock                rock cut, deep blasting, the
//                                                     three shallow-blasting areas
//   AvgrensetLag                pavement layer        one plain area

#include "core/calc/Komponent.h"
#include "core/registration/NavnOgKode.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "typical_section/model/VegParameter.h"

#include <memory>
#include <vector>

class Lagskille;
class Konstruksjonsprofil;
class Konstruksjonsprofilkilde;
class Tverrflate;
class KonstruertTverrflate;
class Skjaeringsflate;
class Utskiftningsflate;
class Dypflate;
template <int Over, int Under>
class FlaaflateT;

// LagType of the layers of a registered cross-section.
enum LagType : int {
    kLuft = 0,
    kMasseutskiftning = 1,
    kJord = 2,
    kFjell = 3,
};

// The offset range end of an unbounded layer is kUbegrenset, the open range end the
// typical section defines (VegParameter.h): one definition, so that the road
// profile can include both.

class Lag : public Komponent {
public:
    // The consistency bits of ErKonsistent.
    enum Konsistens : int {
        kOevreUlik = 1,  // the boundary above is seen differently from the layer above
        kNedreUlik = 2,  // the boundary below is seen differently from the layer below
    };

    // eierLagskiller: the layer deletes its own boundaries (when it is destroyed and
    // when a setter replaces one). minX, maxX: the offsets its areas are limited to.
    Lag(int lagType, double profilnummer, const NavnOgKode* materiale, bool registrer, bool sender,
        double minX, double maxX, bool eierLagskiller);
    // Leaves the channel (message 100), unlinks itself from its neighbours and deletes
    // the boundaries it owns.
    ~Lag() override;
    Lag(const Lag&) = delete;
    Lag& operator=(const Lag&) = delete;

    int GiLagType() const { return lagType_; }
    double GiProfilnummer() const { return profilnummer_; }
    const NavnOgKode* GiMateriale() const { return materiale_; }
    double GiMinX() const { return minX_; }
    double GiMaxX() const { return maxX_; }
    bool EierLagskiller() const { return eierLagskiller_; }

    Lag* GiOver() const { return over_; }
    Lag* GiUnder() const { return under_; }

    // The layer's own boundaries (null when it borrows or has none).
    Lagskille* GiEgenOevreLagskille() const { return oevre_; }
    Lagskille* GiEgenNedreLagskille() const { return nedre_; }

    // The own upper boundary, else the lower one of the layer above, else null.
    Lagskille* GiOevreLagskille() const;
    // The own lower boundary, else the upper one of the layer below, else null.
    Lagskille* GiNedreLagskille() const;

    // Replaces the own boundary of that side (null allowed) and invalidates the
    // layer. A layer that owns its boundaries deletes the one it replaces and takes
    // the new one; a layer that does not deletes nothing.
    void SettOevreLagskille(Lagskille* lagskille);
    void SettNedreLagskille(Lagskille* lagskille);

    // The offsets the areas are limited to; invalidates.
    void SettGrenser(double minX, double maxX);
    // The station, passed on to the own boundaries; invalidates.
    virtual void SettProfilnummer(double profilnummer);

    // Puts this layer into a chain directly above (below) the given one, leaving its
    // old place first (its old neighbours are joined); null only unlinks. Answers
    // ErKonsistent.
    int LeggOver(Lag* lag);
    int LeggUnder(Lag* lag);

    // 0 when the shared boundaries agree with both neighbours, else kOevreUlik and/or
    // kNedreUlik.
    int ErKonsistent() const;

    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent* komponent) override;

protected:
    bool UtfoerBeregning() override;

private:
    // Joins the neighbours to each other and leaves the chain.
    void Frakoble();

    // The flag beside the type, in the word they share: two layers stand in every
    // cross-section of a project.
    int lagType_;
    bool eierLagskiller_;
    double profilnummer_;
    const NavnOgKode* materiale_;
    Lagskille* oevre_ = nullptr;
    Lagskille* nedre_ = nullptr;
    Lag* over_ = nullptr;
    Lag* under_ = nullptr;
    double minX_;
    double maxX_;
};

// A layer of a registered cross-section: owns its construction areas, each made
// with the layer and the cross-section's construction profile. A project holds two to
// four such layers in every cross-section and most are not calculated until the
// project is, so the areas are made when first asked for (by a calculation, a
// drawing or the quantities), not with the layer.
class KonstruertLag : public Lag {
public:
    // Registered, sends messages, unbounded, owns its boundaries; `profil` gives the
    // profile its areas take, asked when the first area is made (a cross-section
    // makes its road profile only then).
    KonstruertLag(int lagType, double profilnummer, const NavnOgKode* materiale, Konstruksjonsprofilkilde* profil);
    ~KonstruertLag() override;

    // The profile the areas use.
    virtual Konstruksjonsprofil* GiKonstruksjonsprofil() const;
    // Gives every area the profile and invalidates it.
    virtual void SettKonstruksjonsprofil(Konstruksjonsprofil* profil);

    // The owned areas in the order they are calculated (cut before replacement; for
    // rock: rock cut, deep blasting, shallow blasting 1-1, 1-0, 0-1), made where
    // they were not yet.
    std::vector<KonstruertTverrflate*> GiFlater() const;

    // Passes the flag on to every area (an area not made yet is as good as an
    // invalidated one, so invalidating makes none).
    void SettResultat(bool resultat) override;
    // Also affected by a typical-section change (202) over a range holding its station.
    bool BehandleMelding(const Melding& melding) override;

protected:
    // The number of areas of the layer.
    virtual int AntallFlater() const = 0;
    // Area i in the order of GiFlater: made first when `lag`, else null while it is
    // not made yet.
    virtual KonstruertTverrflate* Flate(int i, bool lag) const = 0;
    // The area held in `flate`, made with this layer and its profile when missing and
    // `lag` is set.
    template <class F>
    F* GiFlate(std::unique_ptr<F>& flate, bool lag) const;
    // The layer's own result, then every area in the order of GiFlater.
    bool UtfoerBeregning() override;

private:
    Konstruksjonsprofilkilde* profil_;
};

// The classes below name their virtual base KonstruertLag in every constructor; that
// initialiser counts only where the class is the one being made.

// Air: the fill between the terrain and the formation level.
class UtskiftningLag : public virtual KonstruertLag {
public:
    UtskiftningLag(int lagType, double profilnummer, const NavnOgKode* materiale,
                   Konstruksjonsprofilkilde* profil);
    ~UtskiftningLag() override;

    Utskiftningsflate& GiUtskiftningsflate() const;

protected:
    int AntallFlater() const override { return 1; }
    KonstruertTverrflate* Flate(int i, bool lag) const override;

private:
    mutable std::unique_ptr<Utskiftningsflate> utskiftning_;
};

// Soil: the cut above the formation level.
class SkjaeringLag : public virtual KonstruertLag {
public:
    SkjaeringLag(int lagType, double profilnummer, const NavnOgKode* materiale, Konstruksjonsprofilkilde* profil);
    ~SkjaeringLag() override;

    Skjaeringsflate& GiSkjaeringsflate() const;

protected:
    int AntallFlater() const override { return 1; }
    KonstruertTverrflate* Flate(int i, bool lag) const override;

private:
    mutable std::unique_ptr<Skjaeringsflate> skjaering_;
};

// Mass replacement: cut above the formation level, replacement below it; one shared
// KonstruertLag.
class SkjaeringOgUtskiftningLag : public SkjaeringLag, public UtskiftningLag {
public:
    SkjaeringOgUtskiftningLag(int lagType, double profilnummer, const NavnOgKode* materiale,
                              Konstruksjonsprofilkilde* profil);
    ~SkjaeringOgUtskiftningLag() override;

protected:
    int AntallFlater() const override { return 2; }
    KonstruertTverrflate* Flate(int i, bool lag) const override;
};

// Rock: rock cut, deep blasting and the three shallow-blasting areas.
class FjellLag : public SkjaeringLag {
public:
    FjellLag(int lagType, double profilnummer, const NavnOgKode* materiale, Konstruksjonsprofilkilde* profil);
    ~FjellLag() override;

    Dypflate& GiDypflate() const;
    FlaaflateT<1, 1>& GiFlaaflate11() const;
    FlaaflateT<1, 0>& GiFlaaflate10() const;
    FlaaflateT<0, 1>& GiFlaaflate01() const;

protected:
    int AntallFlater() const override { return 5; }
    KonstruertTverrflate* Flate(int i, bool lag) const override;

private:
    mutable std::unique_ptr<Dypflate> dyp_;
    mutable std::unique_ptr<FlaaflateT<1, 1>> flaa11_;
    mutable std::unique_ptr<FlaaflateT<1, 0>> flaa10_;
    mutable std::unique_ptr<FlaaflateT<0, 1>> flaa01_;
};

// A pavement layer of the road profile: one plain area between its boundaries.
class AvgrensetLag : public Lag {
public:
    AvgrensetLag(int lagType, double profilnummer, const NavnOgKode* materiale, bool registrer, bool sender,
                 double minX, double maxX, bool eierLagskiller);
    ~AvgrensetLag() override;

    Tverrflate& GiTverrflate() const { return flate_; }
    void SettResultat(bool resultat) override;

protected:
    // Both boundaries exist and have points, and the area calculates.
    bool UtfoerBeregning() override;

private:
    // Held in place: a road profile has fifteen of these layers, made together at
    // its first calculation, and their areas need no allocation of their own.
    mutable Tverrflate flate_;
};
