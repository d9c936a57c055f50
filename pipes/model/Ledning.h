#pragma once
// One pipe: a table document of its manhole and bend points, sorted by station and
// unique by exact station, with a name, a free-text category and a pressure flag.
//
// Between two consecutive points the pipe runs straight when the first point has
// HarPaafoelgendeLedning; otherwise there is a gap. Every change of the pipe (a
// table change, a new name, category or pressure flag) first sends a LedningEndring
// (code 204) over all stations, then marks the pipe changed and notifies its views
// (base 220: 220 inserted, 221 about to delete, 222 deleted, 223 about to change,
// 224 changed with old and new index, 225 all changed). While the message channel
// is stopped or paused the views hear nothing; when it opens again they get one 225.
// A change of the longitudinal profile (code 203) also refreshes them.
//
// The parent document of a pipe is its pipes document (Ledninger), through which
// it finds the project's horizontal alignment.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/HelEndring.h"
#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TDTabellDoc.h"
#include "pipes/model/Ledningsknekk.h"
#include "toolkit/geometry/LinearAlgebra.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Horisontalkurvatur;
class Ledninger;

namespace Report {
class DocBase;
}

// A 3-D polyline of a pipe: plan x (east), plan y (north) and height.
using Polylinje = std::vector<tkl::linear_algebra::Point3>;

// Where a cross-section line cuts a pipe: the offset from the centre line (negative
// against the alignment's normal) and the pipe's height there.
struct Snittpunkt {
    double avstand = 0.0;
    double hoeyde = 0.0;
};

class Ledning : public TDSTabellDocT<Ledningsknekk>, public Komponent, public virtual Persistent::Class {
public:
    static constexpr int kHendelsesbase = 220;

    // A pipe without parent named "-", category "-", not a pressure pipe (the
    // registered creator uses it).
    Ledning();
    // Stores the three values as given.
    Ledning(platform::Document* parent, std::string navn, std::string kategori, bool trykkledning);
    ~Ledning() override;

    // The document title: the name.
    const std::string& GiTittel() const { return navn_; }
    std::string GiNavn() const { return navn_; }
    std::string GiKategori() const { return kategori_; }
    bool ErTrykkledning() const { return trykkledning_; }

    // Each stores its value and reports a change of the whole pipe.
    void SettNavn(const std::string& navn);
    // Leading and trailing white space (blank, tab, line feed, vertical tab, form
    // feed, carriage return) is removed.
    void SettKategori(const std::string& kategori);
    void SettTrykkledning(bool trykkledning);

    // Replaces the points by copies of the other pipe's points, all or nothing:
    // "Ledning::KopierElementer: Kopiering feilet!" leaves the points as they were.
    void KopierElementer(const Ledning& annen);
    // Takes over the name, the trimmed category, the pressure flag and copies of the
    // points of another pipe, all or nothing, as one change of the whole pipe.
    void Tilordne(const Ledning& kilde);

    // The pipes document (the parent), or null.
    Ledninger* GiLedninger() const;
    // The pipes document's alignment, or null.
    Horisontalkurvatur* GiHorisontalkurvatur() const;

    // --- the table ------------------------------------------------------------------
    // A point is refused when its station is not a finite number or is already taken.
    bool KanTilfoeye(const Ledningsknekk& punkt, unsigned index) const override;
    bool KanEndre(const Ledningsknekk& punkt, unsigned i) const override;
    // "ledningspunktet i profilnummer 100 kan ikke brukes, fordi et annet punkt i
    // ledningen har samme profilnummer".
    std::string Avvisning(const Ledningsknekk& punkt, unsigned i, bool endre) const override;

    // --- geometry (LedningGeometri.cpp) ----------------------------------------------
    // The alignment is set, has elements, calculates and has no clothoid.
    bool KurvaturBrukbar() const;
    // The point that starts the stretch holding station x, or the point count. A
    // station at an inner point belongs to the stretch that ends there when that one
    // exists, else to the one that starts there.
    unsigned FinnStrekning(double x) const;
    bool HarLedning(double x) const { return FinnStrekning(x) < GiAntall(); }
    // Dimension (mm) of the stretch holding x.
    int GiVerdi(double x) const;
    // Gradient of the stretch holding x, as a ratio; never negative.
    double GiFall(double x) const;
    // Pipe height at x.
    double GiHoeyde(double x) const;
    // 3-D length of the stretch holding x.
    double GiRoerlengde(double x) const;
    // The same two for the stretch that starts at point i (which must continue and
    // have a next point; std::out_of_range otherwise).
    double FallForStrekning(unsigned i) const;
    double RoerlengdeForStrekning(unsigned i) const;
    // Change of direction in plan and 3-D angle at inner point i, radians in 0..pi.
    double GiRetningsendring(unsigned i) const;
    double GiVinkel(unsigned i) const;
    // Where the cross-section at x cuts the stretch holding x (the alignment must be
    // set: Beregning::XOK otherwise).
    Snittpunkt GiSnittSkjaering(double x) const;
    // The first point within the station tolerance of x (10 to the minus the
    // station format's decimals), or null.
    const Ledningsknekk* FinnKnekk(double x) const;
    // One polyline per run of connected stretches: the first point of a run gives
    // its outgoing position, an inner point its incoming and outgoing positions (one
    // of them when they agree within a millimetre), the last point its incoming
    // position. Points on no stretch give nothing.
    std::vector<Polylinje> GiPolylinjer() const;
    // Box in the profile plane (stations, heights) between two stations; zeros when
    // nothing has a height there.
    ProfilOmraade GiLengdeprofilUtstrekning(double fra, double til) const;

    // --- exports (LedningFiler.cpp) ---------------------------------------------------
    // The category as a DXF layer name; tkl::dxf::Error when it cannot be one.
    std::string GiDXFLagnavn() const;
    // The DXF entities of the pipe (nothing without points); "Skrivefeil" when the
    // stream fails.
    void EksporterDXF(std::ostream& out) const;
    // The KOF records of the pipe (nothing without points); "Skrivefeil" when the
    // stream fails.
    void EksporterKOF(std::ostream& out) const;

    // --- report (LedningRapport.cpp) --------------------------------------------------
    // The table of the pipe's points; nothing for a pipe without points.
    void GenererRapport(Report::DocBase& doc) const;

    // --- stored form ("LEDN", 3) ----------------------------------------------------
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::LEDN, 3)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a point table that fails to read raises "Lesefeil" and leaves
    // the pipe as it was. A category is kept as stored.
    void Read(Persistent::TIStream& in) override;

    // --- document behaviour ---------------------------------------------------------
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    bool SkalVarsle() const override;
    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent*) override { return false; }
    void GaarMed(Komponentgruppe& gruppe) override;

protected:
    void Varsle(const Melding* melding) override;

private:
    friend class Ledninger;
    class Venter;

    // A copy under another parent, built without any change being announced.
    Ledning(platform::Document* parent, const Ledning& kilde);

    // The other pipe's points owned by this one; the error of KopierElementer when
    // they are not strictly ascending finite stations.
    std::vector<Ledningsknekk> KopiAvPunkter(const Ledning& annen) const;
    void ErstattPunkter(std::vector<Ledningsknekk> punkter);
    void SendEndring();
    // The change held back while the channel was paused, as one message.
    void SendTilbakeholdte() override;
    tkl::linear_algebra::Point Arbeidspunkt(unsigned i, bool brukbar) const;
    void SjekkStrekning(unsigned i) const;
    // The rule the point breaks as point i (`endre`) or as a new point; empty when none.
    std::string Regelbrudd(const Ledningsknekk& punkt, unsigned i, bool endre) const;

    std::string navn_;
    std::string kategori_;
    bool trykkledning_ = false;
    mutable bool venterVisning_ = false;
    std::unique_ptr<Venter> venter_;
    HelEndring<LedningEndring> endring_;
};
