#pragma once
// The pipes document of a project: its pipes in the user's order, their names unique
// byte for byte. It is its own element creator (pipes are made as its child
// documents) and a provider of the category catalogue.
//
// Every change of the table (insertion, deletion, change, move, replacement) sends
// a LedningEndring (code 204) over all stations, then marks the document changed
// and notifies its views (base 230: 230 inserted, 231 about to delete, 232 deleted,
// 233 about to change, 234 changed with old and new index, 235 all changed). The
// document always notifies its views; it receives no messages.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TITabellDoc.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/LedningskategoriKatalog.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>

class Horisontalkurvatur;

// Pipes are equal when their names are equal, byte for byte.
template <>
struct TableElementTraits<Ledning> {
    static double Key(const Ledning&) { return 0.0; }
    static bool Equal(const Ledning& a, const Ledning& b) { return a.GiTittel() == b.GiTittel(); }
};

class Ledninger : public TITabellDocT<Ledning>,
                  public ElementSkaperT<Ledning>,
                  public LedningskategoriKatalog::Leverandoer,
                  public Komponent,
                  public virtual Persistent::Class {
public:
    static constexpr int kHendelsesbase = 230;

    // An empty pipes document without parent (the registered creator uses it).
    Ledninger();
    explicit Ledninger(platform::Document* parent);
    ~Ledninger() override;

    // "Ledning".
    const std::string& GiTittel() const { return tittel_; }

    // The project's horizontal alignment (not owned); null until the project sets it.
    void SettHorisontalkurvatur(Horisontalkurvatur* kurvatur) { kurvatur_ = kurvatur; }
    Horisontalkurvatur* GiHorisontalkurvatur() const { return kurvatur_; }

    // At least one pipe has at least one point.
    bool HarPunkter() const;

    // Box of all pipes between two stations; a pipe whose heights are all equal does
    // not count. Zeros when nothing counts.
    ProfilOmraade GiLengdeprofilUtstrekning(double fra, double til) const;
    // The same, each pipe over its own first to last station.
    ProfilOmraade GiLengdeprofilUtstrekning() const;

    // --- files and exports (LedningFiler.cpp) ----------------------------------------
    // The whole document as one "LDNR" object; "Skrivefeil" when the stream fails.
    void EksporterLDNR(std::ostream& out) const;
    // Reads an ".ldnr" file in place of the present pipes: the whole file is read
    // first; damage of any kind raises its error and changes nothing. Afterwards the
    // document is changed, its calculation dropped and one 204 sent.
    void ImporterLDNR(std::istream& in);
    // The pipe drawing (AC1006); nothing when no pipe has points. Every category is
    // checked first (tkl::dxf::Error, nothing written); "Skrivefeil" when the stream
    // fails.
    void EksporterDXF(std::ostream& out) const;
    // The KOF file; nothing when no pipe has points; "Skrivefeil" when the stream
    // fails.
    void EksporterKOF(std::ostream& out) const;

    // --- the table --------------------------------------------------------------------
    // A pipe is refused where another has its name: "ledningen «VL» kan ikke brukes,
    // fordi en annen ledning har samme navn".
    std::string Avvisning(const Ledning& ledning, unsigned i, bool endre) const override;

    // --- element creator ------------------------------------------------------------
    // A default pipe under this document read from the stream (channel paused).
    std::unique_ptr<Ledning> Les(Persistent::TIStream& in) override;
    // A pipe under this document with the source's name, category, flag and points.
    std::unique_ptr<Ledning> Kopier(const Ledning& element) override;
    // "-", "-", not a pressure pipe, under this document.
    std::unique_ptr<Ledning> Ny() override;
    // Ledning::Tilordne: all or nothing.
    bool Tilordne(Ledning& target, const Ledning& source) override;
    void Skriv(Persistent::TOStream& out, const Ledning& element) override;

    // --- category provider ------------------------------------------------------------
    // The category of every pipe as stored (the empty one included).
    std::set<std::string> GiKategorier() const override;

    // --- stored form ("LDNR", 2) --------------------------------------------------------
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::LDNR, 2)
    void Write(Persistent::TOStream& out) const override;
    // The pipes in place of the present ones, all or nothing ("Lesefeil"); version 1
    // gives the first four pipes the standard categories in order.
    void Read(Persistent::TIStream& in) override;

    // --- document behaviour --------------------------------------------------------------
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    // The pipes go with the document.
    void GaarMed(Komponentgruppe& gruppe) override;

    // Whether the document and its pipes announce their changes (a scratch document
    // that a file is read into does not).
    bool SenderEndringer() const { return sendEndringer_; }

private:
    Ledninger(platform::Document* parent, bool sendEndringer);

    void SendEndring();

    std::string tittel_;
    Horisontalkurvatur* kurvatur_ = nullptr;
    bool sendEndringer_;
};
