#pragma once
// A registered cross-section: a cross-section whose layers carry the measured
// boundaries of three registered surfaces, the terrain (0), the bottom of the mass
// replacement (1) and the top of the rock (2).
//
//   surface  boundary                                  held by
//   0        lower boundary of the air layer (type 0)  the air layer
//   1        lower boundary of the mass replacement    the mass-replacement layer
//   2        lower boundary of the soil layer          the rock layer (its upper one)
//
// Layers in table order: air (UtskiftningLag), mass replacement
// (SkjaeringOgUtskiftningLag) when present, soil (SkjaeringLag), rock (FjellLag) when
// present. Setting a surface's boundary creates the layers it needs; removing it
// removes the layer it belongs to (mass replacement, rock).
//
// Stored as "LTPR" 3 with an empty "TVPR" 1 inside: the station and the three
// boundaries as polymorphic objects (the null object where there is none). While it
// reads its boundaries the cross-section is the current reading document, so that
// the boundaries' point tables become its child documents.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/model/documents/Tverrprofil.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Kart;
class Horisontalkurvatur;
class KorrigertLagskille;

namespace Report {
class ITable;
}

// The registered surfaces.
enum RegistrertFlate : int {
    kTerreng = 0,
    kMasseutskiftningsbunn = 1,
    kFjelltopp = 2,
};
inline constexpr int kAntallFlater = 3;

// Why the generation from the map gave a cross-section nothing of a surface whose
// codes the map holds lines of: none of those lines tells the ground within its
// widths, and it lies beyond the lines that cross the road (outside the map), or
// between two of them, where none crosses its widths (contours that cross the road
// between two sections). Ingen where the generation gave it the surface, or found no
// such lines at all.
enum class Kartfunn : unsigned char { Ingen, UtenforKartet, IngenKartlinjeInnenfor };

// The registration methods of a surface (the kinds of measured boundary).
enum LagskilleTypeKode : int {
    kIngen = 0,
    kKart = 1,          // KartLagskille "KALD"
    kNivellement = 2,   // NivellementLagskille "NILD"
    kWaterstang = 3,    // WaterstangLagskille "WALD"
    kSkraamaal = 4,     // SkraamaalLagskille "SKLD"
    kBordybde = 5,      // BordybdeLagskille "BDLD"
};

class EnkeltTverrprofil : public Tverrprofil {
public:
    // The creator's cross-section: no parent, no profile, station kIngenProfilnummer.
    EnkeltTverrprofil();
    // The map and the alignment are kept for the cross-section's users, not read.
    EnkeltTverrprofil(platform::Document* parent, double profilnummer, std::unique_ptr<Konstruksjonsprofil> profil,
                      Kart* kart, Horisontalkurvatur* horisontalkurvatur);
    ~EnkeltTverrprofil() override;

    Kart* GiKart() const { return kart_; }
    Horisontalkurvatur* GiHorisontalkurvatur() const { return horisontalkurvatur_; }

    // The measured boundary of surface n (the lower boundary of the layer of type n),
    // or null.
    KorrigertLagskille* GiLagskille(int n) const;
    // Gives surface n the boundary b (taken when it succeeds) or, for null, removes
    // its boundary (for surfaces 1 and 2 with the layer that holds it). Creates the
    // layers the surface needs, relinks the boundaries, sends a TverrprofilEndring and
    // tells the views once (135). A boundary of this cross-section already is
    // refused (std::logic_error) and nothing changes; so is a surface outside 0 to 2.
    // A layer the table refuses throws std::runtime_error; b is then the caller's.
    void SettLagskille(int n, KorrigertLagskille* b);

    // "Terreng", "Masseutskiftning" or "Fjell".
    static std::string GiFlatenavn(int n);
    // What the generation from the map last found of surface n where the map lines
    // of its codes tell nothing of the ground within this cross-section's widths, and
    // so gave it none of that surface (Kartfunn). Not stored: a cross-section read or
    // put back by undo has no such finding until the generation runs again.
    Kartfunn GiKartfunn(int n) const { return ErFlate(n) ? kartfunn_[static_cast<std::size_t>(n)] : Kartfunn::Ingen; }
    void SettKartfunn(int n, Kartfunn funn) {
        if (ErFlate(n)) kartfunn_[static_cast<std::size_t>(n)] = funn;
    }
    // Whether that finding is that it lies outside the map.
    bool UtenforKartet(int n) const { return GiKartfunn(n) == Kartfunn::UtenforKartet; }
    void SettUtenforKartet(int n, bool utenfor) { SettKartfunn(n, utenfor ? Kartfunn::UtenforKartet : Kartfunn::Ingen); }

    // The registration method of a boundary: 0 for null and for a boundary that is
    // not measured; a measured boundary of an unknown kind throws std::runtime_error
    // "Ukjent lagskilletype!".
    static int LagskilleType(const Lagskille* b);
    // A new empty boundary of the method for surface n at this station, its point
    // table a child of this document (a drill-depth boundary measures from the
    // terrain); null for another code. Not attached.
    std::unique_ptr<KorrigertLagskille> OpprettLagskille(int n, int kode) const;

    // Surface n as one height at the centre line, typed as text (height decimals);
    // an empty text removes the surface's boundary. A surface without a boundary gets
    // a map-taken one. A boundary that holds several points is left as it is.
    // All or nothing: a text that is no number (XIkkeTall) changes nothing.
    void SettHoeyde(int n, const std::string& tekst);
    // Surface n as one depth below the terrain at the centre line (depth decimals);
    // an empty text removes the boundary; a surface without one gets a drill-depth
    // boundary. A negative depth (15501) or a terrain that is missing or does not
    // calculate (15502) throws std::runtime_error and changes nothing.
    void SettDybde(int n, const std::string& tekst);
    // The same with the value itself, not rounded (nothing removes the boundary).
    // A height or depth no road has throws std::runtime_error in the typed words
    // of its range and changes nothing.
    void SettHoeydeVerdi(int n, std::optional<double> hoeyde);
    void SettDybdeVerdi(int n, std::optional<double> dybde);

    // A typed height or depth as the setters read it: nothing for a blank text; a
    // text that is no number throws XIkkeTall, a value no road has std::runtime_error.
    static std::optional<double> LesHoeyde(std::string_view tekst);
    static std::optional<double> LesDybde(std::string_view tekst);

    // The rows of the three surfaces in the cross-section report's six-column table
    // (station, theme, method, three data columns): each measured boundary with
    // points as its own section, otherwise a row of the station, the surface's name
    // and "(Ikke reg.)" (for the terrain always, for the others only where the
    // layer holds a measured boundary).
    void GenererRapport(Report::ITable& tabell) const;

    // "LTPR" 3. Reading accepts versions 1 (an integer flag before each boundary)
    // to 3 and is all or nothing: what it cannot read leaves the cross-section as it
    // was.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::LTPR, 3)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    static void NavngiMaterialer();
    // The layer that holds surface n's boundary, or null.
    KonstruertLag* FlateLag(int n) const;
    // Surface n's boundary as a plain boundary (the lower boundary of its layer).
    Lagskille* FlateLagskille(int n) const;
    // Whether b is a boundary of this cross-section already.
    bool ErTilknyttet(const KorrigertLagskille* b) const;
    // Gives b the single value; a refusal throws with the kind's text.
    static void SettEnkeltverdi(KorrigertLagskille& b, double hoeyde);
    // Adds the layer at `indeks` or throws `feil`.
    void LeggTilLag(std::unique_ptr<KonstruertLag> lag, unsigned indeks, const char* feil);

    static bool ErFlate(int n) { return n >= 0 && n < kAntallFlater; }

    Kart* kart_ = nullptr;
    Horisontalkurvatur* horisontalkurvatur_ = nullptr;
    std::array<Kartfunn, kAntallFlater> kartfunn_{};
};
