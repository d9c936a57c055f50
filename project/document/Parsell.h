#pragma once
// The project document: one road section with everything that belongs to it.
//
// It creates and owns the parts of the project (as child documents), opens and
// saves the ".psl" file (ParsellFil.cpp), holds the project's quantities and
// construction as a calculated component on the message channel, and tells its
// views what changed (events 250-256). Commands name it by the reference "PARS".
//
// Opening is all or nothing: the parts are made and read aside and take the place of
// the present ones only when the whole file was read; a failure keeps its reason
// (GiFeilmelding) and leaves the document as it was. Saving writes a temporary file
// in the project's folder and renames it over the old one once everything, the
// gzip trailer included, has been written and checked; a failed save keeps the old
// file and the dirty flags and gives its reason.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/compress/ProjectFileInput.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/Storable.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/map/Kart.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/model/Ledninger.h"
#include "platform/Document.h"
#include "platform/FileGuard.h"
#include "platform/WriteGate.h"
#include "project/admin/AdmInfo.h"
#include "project/drawings/Tegninger.h"
#include "project/imports/ImportFeil.h"
#include "project/quantities/Korreksjonsfaktorer.h"
#include "project/state/ProsjektTilstand.h"
#include "typical_section/model/Normalprofil.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The two settings of the application that steer saving ("Backup" and
// "Kompresjon", both on by default). The shell passes its own.
namespace Report {
class DocBase;
}
namespace PSL {
class RoadValueRepairs;
}
namespace platform {
class SafeFileWriter;
}

class ParsellInnstillinger {
public:
    virtual ~ParsellInnstillinger() = default;
    virtual bool Sikkerhetskopi() const { return true; }
    virtual bool Komprimering() const { return true; }
};

// The 3-D box of the construction.
struct Konstruksjonsboks {
    double minX, minY, minZ, maksX, maksY, maksZ;
};

class Parsell : public platform::Document, public Komponent, public virtual PersistentReference::Object {
public:
    // The view events of the project.
    enum Hendelse : int {
        kVinkelpunktTilfoeyd = 250,
        kVinkelpunktSlettet = 252,
        kVinkelpunkterEndret = 254,  // item: pointer to a pair {first, last}
        kVertikalkurvaturErstattet = 255,
        kDataEndret = 256,
    };
    // The flags of GiLengdeprofilUtstrekning.
    enum Utstrekningsflagg : int {
        kVertikalkurvaturOgStikkrenner = 1,
        kTerreng = 2,
        kLedninger = 4,
    };
    static constexpr int kVersjon = 412;

    // tilstand: the application's project state (not owned; may be null, then the
    // project keeps one of its own). Not open: no parts until Open.
    explicit Parsell(platform::Document* parent = nullptr, ProsjektTilstand* tilstand = nullptr);
    ~Parsell() override;

    // --- file ------------------------------------------------------------------------------
    const std::filesystem::path& GetDocPath() const { return sti_; }
    // Sets the path and the title (the file's name; empty without a path).
    void SetDocPath(const std::filesystem::path& sti);

    // Builds the parts and reads the file at the given path (or the document's path);
    // without a path a new project with the four standard pipes. False, with the
    // reason in GiFeilmelding() and the document as it was, when it cannot be read.
    // With a question set (SettRettingsspoersmaal), a value outside its kind's range
    // that an older version could have stored is listed with its line and the
    // question asked; the project opens with each such value at the nearest end of
    // its range only on its answer true (dirty then, and the first save keeps the
    // file as it was as the backup). Answered false, nothing is opened and
    // ErAvslaatt() tells so. Without a question every such value is refused.
    bool Open(const std::filesystem::path& sti = {});
    void SettRettingsspoersmaal(std::function<bool(const std::string&)> spoersmaal) {
        rettingsspoersmaal_ = std::move(spoersmaal);
    }
    bool ErAvslaatt() const { return avslaatt_; }
    // Writes the project to its path, unless nothing changed and force is false.
    // Never throws: false with the reason in GiFeilmelding(); ErAvbrutt() tells a
    // save the user cancelled (the file then stays as it was). `valgtFil`: the path
    // is a file the user picked for the project (Lagre som), not the one it was read
    // from or saved to; a project file there is replaced only on the user's Ja to the
    // question that names it as a project, and a Nei is a save the user cancelled.
    bool Commit(bool force = false, bool valgtFil = false);
    bool ErAvbrutt() const { return avbrutt_; }
    // Whether the last failed Commit was refused for what the file cannot hold (a
    // value, a text or a size that opening would refuse), before anything was
    // written: GiFeilmelding() then begins with that cause, and no write failed.
    bool ErAvvist() const { return avvist_; }
    // Whether the file at the project's path is no longer what this project last read
    // from it or wrote to it (another program, or a second copy of this one, wrote it
    // since). False for a file that is gone, and for a path the project was neither
    // read from nor saved to (a file Lagre som picks, whose dialog asked already).
    bool ErEndretAvAndre() const;
    bool IsOpen() const { return profilinndeling_ != nullptr; }
    // Forgets the parts; false when a child document refuses to close.
    bool Close();
    // The reason of the last failed Open or Commit.
    const std::string& GiFeilmelding() const { return feilmelding_; }

    // Reads the body (the "TAVO" object, versions 1 to 412) in place of the present
    // parts: all or nothing.
    void Les(Persistent::TIStream& in);
    // Writes the body, version 412.
    void Skriv(Persistent::TOStream& out) const;
    // The largest text of a compressed save (the largest an open takes:
    // PSL::kMaxUnpackedSize); a save that would pass it is refused. Tests set less.
    void SettStoersteKomprimerteTekst(std::uint64_t bytes) { stoersteKomprimerteTekst_ = bytes; }
    // The largest project file, in bytes on disk (PSL::kLargestProjectFile, what
    // every open of a project takes): a larger file is refused by Open, and a plain
    // save that would pass it by Commit. Tests set less.
    void SettStoersteFil(std::uint64_t bytes) { stoersteFil_ = bytes; }
    // The longest text value of the project file, opened or saved
    // (PSL::kLongestProjectText): a longer line is refused. Tests set less.
    void SettLengsteTekst(std::uint64_t bytes) { lengsteTekst_ = bytes; }
    // The backup copy of the project file, at most one per opening (Commit calls it).
    void LagSikkerhetskopi();
    bool SikkerhetskopiLaget() const { return sikkerhetskopiLaget_; }
    // The settings of saving (not owned; null: both on).
    void SettInnstillinger(const ParsellInnstillinger* innstillinger) { innstillinger_ = innstillinger; }

    // The name of the backup of a project file: "Backup av " + its name, or its name
    // with the extension ".bak" when that would pass 255 bytes.
    static std::filesystem::path SikkerhetskopiNavn(const std::filesystem::path& fil);

    // --- parts ---------------------------------------------------------------------------
    Kart* GiKart() const { return kart_.get(); }
    Profilinndeling* GiProfilinndeling() const { return profilinndeling_.get(); }
    AdmInfo& GiAdmInfo() { return admInfo_; }
    const AdmInfo& GiAdmInfo() const { return admInfo_; }
    Vertikalkurvatur* GiVertikalkurvatur() const { return vertikal_.get(); }
    Horisontalkurvatur* GiHorisontalkurvatur() const { return horisontal_.get(); }
    Normalprofil* GiNormalprofil() const { return normalprofil_.get(); }
    Ledninger* GiLedninger() const { return ledninger_.get(); }
    Stikkrenner* GiStikkrenner() const { return stikkrenner_.get(); }
    Tegninger& GiTegninger() const { return *tegninger_; }
    ProsjektTilstand& GiProsjektTilstand() const { return *tilstand_; }
    Massebalanse::Korreksjonsfaktorer& GiKorreksjonsfaktorer() { return faktorer_; }
    const Massebalanse::Korreksjonsfaktorer& GiKorreksjonsfaktorer() const { return faktorer_; }

    // --- changes of the commands ----------------------------------------------------------
    // Copies every text (the file name too); dirty, event 256.
    void SettAdmInfo(const AdmInfo& info);
    void SettKorreksjonsfaktorer(const Massebalanse::Korreksjonsfaktorer& faktorer);

    // --- imports (ParsellImport.cpp) --------------------------------------------------------
    // The base of the import errors (ImportFeil.h); what() is the text to show.
    using XImport = ParsellImport::XImport;
    // Reads a map file into the project's map with the feature-code ranges and the
    // largest deviation of arcs, appending when `supplering`; all or nothing. The
    // file is read whole first: when it gives no curve, nothing is changed and 0 is
    // returned. Otherwise the cached calculation is dropped, the document marked
    // dirty and event 256 sent; the number of curves read is returned. What the
    // reader passed over is counted in `forbigatt` when given (Kart::LesDxf).
    std::size_t ImporterKartDXF(const std::filesystem::path& fil, const FeatureCodeRanges& koder, double maksAvvik,
                                bool supplering, tkl::PassedOver* forbigatt = nullptr);
    std::size_t ImporterKartSOSI(const std::filesystem::path& fil, const FeatureCodeRanges& koder,
                                 const std::filesystem::path& temakodeMappe, double maksAvvik, bool supplering,
                                 tkl::PassedOver* forbigatt = nullptr);
    // Reads a ".prv" file (read whole first) into the measured boundary of the
    // given surface (0 terrain, 1 mass replacement, 2 rock) of each cross-section it
    // names, making the cross-sections it lacks. Change messages are held back and
    // one invalidate-all ends the import. XImportTomFil, XImportFormat (nothing
    // changed), XImportTilfoey.
    void ImporterLagskiller(std::istream& in, int flate);
    // Reads a VIPS cross-section file (read whole first): every record makes a new
    // cross-section with its terrain boundary. XImportTomFil, XImportFormat,
    // XImportNoSupport (nothing changed), XImportTilfoey (a station already in the
    // table; the cross-sections before it stay).
    void ImporterTverrprofiler(std::istream& in);
    // Longitudinal-profile imports do not exist: they always throw
    // "Parsell::ImporterLengdeprofilDXF: Not implemented!" (and ...SOSI).
    void ImporterLengdeprofilDXF(const std::filesystem::path& fil);
    void ImporterLengdeprofilSOSI(const std::filesystem::path& fil);

    // --- a part in its stored form (the undo of an import) ---------------------------------
    // The parts an import changes.
    enum Del : int { kDelKart, kDelTverrprofiler, kDelHorisontalkurvatur, kDelVertikalkurvatur, kDelNormalprofil,
                     kDelLedninger };
    static bool ErDel(int del) { return del >= kDelKart && del <= kDelLedninger; }
    // The part as the project file holds it, and read back in its place (all or
    // nothing, as the part reads itself): the cached calculation dropped, the
    // document marked changed and event 256 sent.
    std::string SkrivDel(int del) const;
    void LesDel(int del, const std::string& tekst);

    // --- cross-sections -------------------------------------------------------------------
    // The whole cross-section table as PSL text, and read back in its place. This
    // build of the project holds no cross-section table: both throw
    // Beregning::XError until it does.
    std::string SkrivTverrprofiltabell() const;
    void LesTverrprofiltabell(const std::string& tekst);
    // Generates cross-sections along the alignment with change messages held back.
    // `venstre` and `hoeyre` are the offsets of the two limits across the centre line,
    // the left one negative (as the creation command passes them): map lines are
    // taken from -venstre metres left to hoeyre metres right.
    void GenererTverrprofiler(const FeatureCodeRanges& terreng, const FeatureCodeRanges& masseutskiftning,
                              const FeatureCodeRanges& fjell, double venstre, double hoeyre, int flagg,
                              double avstand);

    // --- calculation and construction ------------------------------------------------------
    // The total quantities, after the project calculation was brought up to date
    // (its result is not tested): zeros until the project holds cross-sections.
    const Massebalanse::Mengder& GiMengder();
    // The quantities of cross-section i over its length of influence within the
    // typical section's construction extent.
    Massebalanse::Mengder GiProfilMengder(unsigned i);
    // What keeps a cross-section from being computed: what its road profile needs
    // and does not find. One cross-section may lack several.
    enum Hindring : unsigned {
        kUtenTerreng = 1,               // no terrain line, or one without points (and not kUtenforKartet)
        kNormalprofilUgyldig = 2,       // the typical section cannot be computed
        kUtenforNormalprofil = 4,       // the station lies outside the typical section's extent
        kIngenVertikalkurvatur = 8,     // no vertical alignment
        kVertikalkurvaturUgyldig = 16,  // a vertical alignment that cannot be computed
        kVegprofilFeiler = 32,          // all that is there, and still its road profile fails
        kUtenforKartet = 64,            // no terrain: the map's lines tell nothing within its widths
    };
    struct UberegnetTverrprofil {
        double stasjon = 0.0;
        unsigned hindringer = 0;  // Hindring bits, never 0
        bool operator==(const UberegnetTverrprofil&) const = default;
    };
    // The one answer to which cross-sections cannot be computed, and why: every
    // cross-section of the table whose calculation fails, in table order. With
    // `iUtstrekning` only those in the typical section's extent (those the
    // quantities and the construction need), unless the typical section has none.
    std::vector<UberegnetTverrprofil> GiUberegnedeTverrprofiler(bool iUtstrekning = false);
    // That answer in words, one line a cause: how many of the table's cross-sections
    // it stops, a few of their stations, and where to mend it. Empty for none.
    std::string ForklarUberegnede(const std::vector<UberegnetTverrprofil>& uberegnede);
    // The stations of the cross-sections without a terrain line (none, or one
    // without points).
    std::vector<double> GiTverrprofilerUtenTerreng();
    // The stations of the cross-sections within the construction extent that cannot
    // be computed: the totals leave them out. None without an extent.
    std::vector<double> GiProfilerUtenMengder();
    // What the quantities say of those cross-sections: that they are left out, and
    // which and why (ForklarUberegnede); empty when every cross-section in the extent
    // is computed.
    std::string GiMerknadUtenMengder();
    // Why the project is not computed, for a refusal: the cross-sections in the
    // extent that cannot be computed, explained; empty when they all are.
    std::string GiHvorforIkkeBeregnet();
    // The project calculation succeeded and the construction is computed.
    bool ErBeregnet();
    // The construction calculation and the cross-section table it works on, for the
    // exports that read curves and theme points.
    ConstructionCalculation* GiKonstruksjonsberegning() { return konstruksjonsberegning_.get(); }
    CrossSectionTable* GiTverrprofiltabell() { return tabell_.get(); }
    // The cross-section exports (project/export): ".prv" with the measured terrain,
    // and the DXF of every boundary (Beregning::XOK "Parsell::EksporterTverrprofilDxf"
    // when the project is not computed).
    void EksporterTverrprofilPrv(std::ostream& ut);
    void EksporterTverrprofilDxf(std::ostream& ut);
    // The construction; Beregning::XOK "Parsell::GiKonstruksjon" when not computed.
    const std::vector<Konstruksjonskurve>& GiKonstruksjon();
    // The first construction curve of a theme index and side, or null.
    const Konstruksjonskurve* FinnKurve(int temaindeks, int side) const;
    // Starts inverted (+/-3.4028234663852886e38) and widens by every point.
    Konstruksjonsboks GiKonstruksjonUtstrekning() const;
    void SlettKonstruksjon();
    // Computes the construction lines (Beregning::XError
    // "Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok." without base data).
    void BeregnKonstruksjon(bool glatting);
    bool BeregningStartet() const { return beregningStartet_; }
    bool KonstruksjonBeregnet() const { return konstruksjonBeregnet_; }

    // The project's box in the longitudinal-profile plane (zeros when nothing has
    // heights or the project is not open).
    ProfilOmraade GiLengdeprofilUtstrekning(int flagg) const;
    ProfilOmraade GiLengdeprofilUtstrekning(double fra, double til, int flagg) const;

    // --- report sections (ParsellRapport.cpp) ----------------------------------------------
    // The sections of the project report, by section bit: 0 administrative
    // information, 1 cross-sections, 2 longitudinal profile, 3 horizontal alignment,
    // 4 vertical alignment, 5 typical section, 6 construction, 7 pipes, 8 culverts,
    // 9 summed quantities, 10 detailed quantities. Each writes only the section's
    // content (its heading is the caller's) and nothing when its data are missing;
    // a value that cannot be computed is written as "-". A cancellation of the
    // progress display ends the report (tkl::busy::Cancellation).
    static constexpr int kAntallRapportdeler = 11;
    void GenererRapportdel(int del, Report::DocBase& doc);
    void GenererAdmInfoRapport(Report::DocBase& doc) const;
    void GenererTverrprofilRapport(Report::DocBase& doc) const;
    void GenererLengdeprofilRapport(Report::DocBase& doc) const;
    // std::runtime_error "Parsell::GenererKonstruksjonRapport: Error" for a
    // cross-section that is not a registered one.
    void GenererKonstruksjonRapport(Report::DocBase& doc) const;
    void GenererLedningRapport(Report::DocBase& doc) const;
    // The theoretical quantities, the mass balance and the pavement tables: only the
    // totals, or with `detaljert` a row per cross-section in the construction extent.
    void GenererMengdeRapport(Report::DocBase& doc, bool detaljert);

    // The four standard pipes of a new project, at positions 0 to 3.
    void OpprettStandardledninger();
    static void LeggTilStandardledninger(Ledninger& ledninger);

    // Clears the calculation-started flag and the cached result when the scope ends,
    // unless dismissed, so the next request computes the project again.
    class BeregningsVakt {
    public:
        explicit BeregningsVakt(Parsell& parsell) : parsell_(&parsell) {}
        ~BeregningsVakt();
        BeregningsVakt(const BeregningsVakt&) = delete;
        BeregningsVakt& operator=(const BeregningsVakt&) = delete;
        void Avfeid() { avfeid_ = true; }

    private:
        Parsell* parsell_;
        bool avfeid_ = false;
    };

    // --- element creator of the cross-section table ----------------------------------------
    // The project makes the cross-sections of its table. (A member rather than a base:
    // the creator's Les and the project's Les would take the same stream.)
    class TverrprofilSkaper : public ElementSkaperT<Tverrprofil> {
    public:
        explicit TverrprofilSkaper(Parsell& parsell) : parsell_(parsell) {}
        // A new cross-section (channel paused) read from the stream.
        std::unique_ptr<Tverrprofil> Les(Persistent::TIStream& in) override;
        // A new cross-section at the station of the given one.
        std::unique_ptr<Tverrprofil> Kopier(const Tverrprofil& element) override;
        // A cross-section of the project (ProsjektTverrprofil) under the table at the
        // missing station, over the project's map and horizontal alignment; it makes
        // its road profile when first asked for it (LagVegprofil).
        std::unique_ptr<Tverrprofil> Ny() override;
        // The source's station.
        bool Tilordne(Tverrprofil& target, const Tverrprofil& source) override;
        void Skriv(Persistent::TOStream& out, const Tverrprofil& element) override;
        // The road profile of a cross-section of the project's table (or of the table
        // being built), over the typical section, the vertical alignment and the pipes
        // of that table's project, bound to the cross-section. A project holds one for
        // every cross-section, so each is made when its cross-section is first asked
        // for it, not with the cross-section.
        std::unique_ptr<Konstruksjonsprofil> LagVegprofil(Tverrprofil& tverrprofil);

    private:
        Parsell& parsell_;
    };
    TverrprofilSkaper& GiTverrprofilSkaper() { return skaper_; }

    // --- Komponent -------------------------------------------------------------------------
    bool BehandleMelding(const Melding& melding) override;
    void SettResultat(bool resultat) override;
    // The views hear what a round of messages changed.
    void VarsleVisninger();

protected:
    bool UtfoerBeregning() override;
    void Varsle(const Melding* melding) override;

private:
    struct Deler;
    // New parts under this document, not yet in place.
    std::unique_ptr<Deler> OpprettDeler();
    void Installer(std::unique_ptr<Deler> deler);
    // Takes down the calculation and the parts that hold components, the
    // cross-sections first.
    void FjernDeler();
    // Tells the construction calculation which cross-sections a message can have
    // changed.
    void MerkEndring(const Melding& melding);
    bool BehandleMeldingSelv(const Melding& melding);
    void LesInn(Persistent::TIStream& in, Deler& deler);
    // The curves of a map read whole into the project's map (see ImporterKartDXF).
    std::size_t TaKartkurver(Kart& lest, bool supplering);
    // Reads the project file at `fil` into `deler` as an opening does, with its
    // limits and checks; `rettinger` as for PSL::RoadValueRepairs (null: refused).
    void LesFil(const std::filesystem::path& fil, Deler& deler, PSL::RoadValueRepairs* rettinger);
    // Reads the file just written at `fil` as an opening would, into parts made aside
    // and dropped; throws PSL::XWriteRefused, naming the value, its kind's range and
    // where the project holds it, when the opening would refuse the file.
    void KontrollerLagret(const std::filesystem::path& fil);
public:
    // The body to a stream, compressed or plain, completed (gzip trailer) and
    // checked; throws when the stream or a part fails, leaving `out` partly written
    // (the caller throws it away).
    void SkrivTil(std::ostream& out, bool komprimert) const;
    // Every writer of a project file writes through this: the body to the writer's
    // temporary file, which is then read back as an opening reads it. Throws as
    // SkrivTil does, and PSL::XWriteRefused when the opening would refuse what was
    // written; the caller commits the writer only when it returns.
    void SkrivFil(platform::SafeFileWriter& skriver, bool komprimert);

private:

    AdmInfo admInfo_;
    std::unique_ptr<Kart> kart_;
    std::unique_ptr<Profilinndeling> profilinndeling_;
    std::unique_ptr<Vertikalkurvatur> vertikal_;
    std::unique_ptr<Horisontalkurvatur> horisontal_;
    std::unique_ptr<Normalprofil> normalprofil_;
    std::unique_ptr<Ledninger> ledninger_;
    std::unique_ptr<Stikkrenner> stikkrenner_;
    std::unique_ptr<Tegninger> tegninger_;
    Massebalanse::Korreksjonsfaktorer faktorer_;
    Massebalanse::Mengder mengder_;
    std::unique_ptr<CrossSectionTable> tabell_;
    std::unique_ptr<ConstructionCalculation> konstruksjonsberegning_;
    // The curves of the last project calculation, shared with the calculation that
    // made them rather than copied (they are most of what a calculation adds to a
    // large project); null when there is no construction.
    std::shared_ptr<const std::vector<Konstruksjonskurve>> konstruksjon_;
    bool sikkerhetskopiLaget_ = false;
    bool avbrutt_ = false;
    bool avvist_ = false;
    bool avslaatt_ = false;
    // The last opening set values to the ends of their ranges.
    bool rettetVedAapning_ = false;
    std::function<bool(const std::string&)> rettingsspoersmaal_;
    // The part being read (its progress name), for where a refusal stands.
    const char* lestDel_ = nullptr;
    // The file as this project last read or wrote it.
    std::optional<platform::FileStamp> stempel_;
    std::uint64_t stoersteKomprimerteTekst_ = PSL::kMaxUnpackedSize;
    std::uint64_t stoersteFil_ = PSL::kLargestProjectFile;
    std::uint64_t lengsteTekst_ = PSL::kLongestProjectText;
    bool beregningStartet_ = false;
    bool konstruksjonBeregnet_ = false;
    // The result is being dropped by a message whose changes were marked.
    bool endringMerket_ = false;
    ProsjektTilstand egenTilstand_;
    ProsjektTilstand* tilstand_;
    std::vector<VertikalkurvaturEndring> ventendeEndringer_;

    // The parts being made and read aside, whose map and alignment new cross-sections
    // take while a file is read; null otherwise.
    Deler* bygges_ = nullptr;
    TverrprofilSkaper skaper_{*this};

    std::filesystem::path sti_;
    // The project's file is open here: no writer but the project's own save
    // replaces it while this project has it.
    platform::OpenProjectFile aapenFil_;
    std::string feilmelding_;
    const ParsellInnstillinger* innstillinger_ = nullptr;
};
