#pragma once
// The station table: the project's cross-sections, sorted by station, owned by the
// table. Besides holding them it finds cross-sections by station (within the station
// tolerance, and the nearest), keeps the longitudinal terrain line (the terrain height
// at the centre line of every cross-section), tells the longitudinal profile which
// station range changed (LengdeprofilEndring, 203) and holds its view notifications
// back while the message channel is held, delivering one when it opens again:
//   one insert (120 + 0), one delete (+2), one change of a row pair (+4), or, for
//   anything more, all changed (+5).
//
// The table keeps the exact order of the stations. The tolerance (10^-d, d the
// decimals of the station number format, looked up on every call) only decides what
// an insert, a change or a lookup treats as one station: an insert or change to a
// station within the tolerance of another cross-section is refused. Reading never
// drops a cross-section because of it: only exactly equal stations are duplicates
// (the first read is kept).
//
// The element creator is the project document's (it makes each cross-section with
// its road profile); a table made without one reads and writes only while empty.

#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TITabellDoc.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "ground/boundaries/Skillelinje.h"
#include "typical_section/model/CrossSectionStations.h"

#include <cstdint>
#include <memory>
#include <string>

class Profilinndeling : public TISTabellDocT<Tverrprofil>,
                        public Komponent,
                        public virtual Persistent::Class,
                        public CrossSectionStations {
public:
    static constexpr int kHendelsesbase = 120;
    static constexpr unsigned kKapasitet = 20;

    // The held-back view notification.
    enum Venter : int {
        kVenterTilfoeyd = 0,
        kVenterSlettet = 2,
        kVenterEndret = 4,
        kVenterAlt = 5,
    };

    // The creator's table: no parent and no element creator of the project (SettSkaper
    // gives one).
    Profilinndeling();
    Profilinndeling(platform::Document* parent, ElementSkaperT<Tverrprofil>* skaper);
    ~Profilinndeling() override;

    // "Profilinndeling".
    const std::string& GiTittel() const { return tittel_; }

    // --- lookups --------------------------------------------------------------------
    // The cross-section within the tolerance of station x (both bounds inclusive), the
    // first such in station order; null when none.
    Tverrprofil* FinnTverrprofil(double x) const;
    // The cross-section nearest to x, the earlier one on a tie; null when empty.
    Tverrprofil* FinnNaermeste(double x) const;
    // The row of the cross-section FinnNaermeste gives, or kNotFound when it gives none.
    int FinnNaermesteRad(double x) const;
    // The first row whose station is not below x; the number of rows when none is.
    std::size_t FoersteRadFra(double x) const { return NedreGrense(x); }
    // The row after the last whose station is not above x; 0 when none is. For x not
    // a number, the number of rows (as for x above every station).
    std::size_t RadEtterSisteTil(double x) const;
    // The row of the cross-section at the station of t within the tolerance, or
    // kNotFound.
    int Finn(const Tverrprofil& t) const override;
    int FinnIndeks(double profilnummer) const;
    // The terrain height at the centre line of every cross-section that has a
    // calculable terrain, as (station, height); never null once calculated.
    const Skillelinje* GiTerrenglinje();

    // --- the table ----------------------------------------------------------------------
    // While reading, any station; otherwise none within the tolerance of another.
    bool KanTilfoeye(const Tverrprofil& t, unsigned indeks) const override;
    // Whether a cross-section at station x would be taken (outside reading): none
    // within the tolerance of x.
    bool HarPlassTil(double x) const { return !HarNaboInnenfor(x, -1); }
    bool KanEndre(const Tverrprofil& t, unsigned indeks) const override;
    // "tverrprofilet i profilnummer 100.004 kan ikke brukes, fordi det ligger mindre
    // enn 0.01 fra tverrprofilet i profilnummer 100".
    std::string Avvisning(const Tverrprofil& t, unsigned indeks, bool endre) const override;
    // After the cross-sections at its exact station, in station order.
    bool Tilfoey(std::unique_ptr<Tverrprofil>& element, unsigned& indeks) override;

    bool ErLasting() const { return laster_; }

    // --- CrossSectionStations ---------------------------------------------------------------
    unsigned AntallProfiler() const override { return GiAntall(); }
    double Profilnummer(unsigned i) const override { return Element(i).GiProfilnummer(); }

    // --- stored form ("PRIN" 1) ---------------------------------------------------------------
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::PRIN, 1)
    // The element count and every cross-section in station order. "Skrivefeil" when one
    // cannot be written (nothing is written then).
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: "Lesefeil" (std::runtime_error) when the body cannot be read,
    // the table then holding what it held. Of cross-sections at exactly the same
    // station the first read stays.
    void Read(Persistent::TIStream& in) override;

    // --- change tracking ---------------------------------------------------------------------
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    bool SkalVarsle() const override;

    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent*) override { return false; }
    // Delivers the held-back notification, if any.
    void Varsle(const Melding* melding) override;

    // The held-back notification (for tests and the views): mode, rows and count.
    int GiVenterModus() const { return venterModus_; }
    int GiVenterFoerste() const { return venterFoerste_; }
    int GiVenterAndre() const { return venterAndre_; }
    int GiVenterAntall() const { return venterAntall_; }

protected:
    // The terrain line, from the first layer's lower boundary of every cross-section.
    bool UtfoerBeregning() override;

private:
    // The station of row i, or `ellers` outside the table.
    double Stasjon(long i, double ellers) const;
    // The first row whose station is not below x - tolerance... (ErFoer's lower bound).
    std::size_t NedreGrenseMedToleranse(double x, double toleranse) const;
    // Whether a cross-section other than row `unntatt` lies within the tolerance of x.
    bool HarNaboInnenfor(double x, long unntatt) const;
    // Why a cross-section at station x cannot stand beside every cross-section but row
    // `unntatt`: the one within the tolerance of it; empty when there is none.
    std::string Regelbrudd(double x, long unntatt) const;
    // Marks the terrain line stale, sends 203 over [fra, til] and holds back the view
    // notification when the channel is closed.
    void Endring(double fra, double til, int modus, int foerste, int andre);
    // Holds back a notification: `modus` with its rows when nothing else is held (or
    // `ogsaa` allows it), else all changed.
    void Hold(int modus, int foerste, int andre, bool samme);
    // Removes the later of neighbouring cross-sections at exactly the same station.
    void FjernDuplikater();

    std::string tittel_;
    Skillelinje terrenglinje_;
    bool laster_ = false;
    int venterModus_ = kVenterTilfoeyd;
    int venterFoerste_ = 0;
    int venterAndre_ = 0;
    int venterAntall_ = 0;
};
