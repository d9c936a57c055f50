#pragma once
// The culverts of a project: a table document of culverts sorted by station, unique
// by exact station. Every insertion, deletion, change and emptying sends a
// StikkrenneEndring (code 205) over all stations, then marks the document changed
// and notifies its views (base 240: 240 inserted, 241 about to delete, 242 deleted,
// 243 about to change, 244 changed with old and new index, 245 all changed).

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/HelEndring.h"
#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TDTabellDoc.h"
#include "pipes/culverts/Stikkrenne.h"

#include <memory>
#include <string>

namespace Report {
class DocBase;
}

class Stikkrenner : public TDSTabellDocT<Stikkrenne>,
                    public DefaultSkaper<Stikkrenne>,
                    public Komponent,
                    public virtual Persistent::Class {
public:
    static constexpr int kHendelsesbase = 240;

    // An empty table without parent (the registered creator uses it).
    Stikkrenner();
    explicit Stikkrenner(platform::Document* parent);
    ~Stikkrenner() override;

    // "Stikkrenner".
    const std::string& GiTittel() const { return tittel_; }

    // A culvert is refused when its station is not a finite number or is taken.
    bool KanTilfoeye(const Stikkrenne& stikkrenne, unsigned index) const override;
    bool KanEndre(const Stikkrenne& stikkrenne, unsigned i) const override;
    // "stikkrenna i profilnummer 20 kan ikke brukes, fordi en annen stikkrenne har
    // samme profilnummer".
    std::string Avvisning(const Stikkrenne& stikkrenne, unsigned i, bool endre) const override;

    // Box of every culvert in the profile plane: first to last station, lowest to
    // highest inlet height; zeros when empty.
    ProfilOmraade GiLengdeprofilUtstrekning() const;
    // The interval itself and the inlet heights of the culverts in [fra, til];
    // zeros when none lies there.
    ProfilOmraade GiLengdeprofilUtstrekning(double fra, double til) const;

    // The culvert table of the project report; nothing without culverts.
    void GenererRapport(Report::DocBase& doc) const;

    // --- stored form ("STRR", 1) -------------------------------------------------------
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::STRR, 1)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a table that fails to read raises "Lesefeil".
    void Read(Persistent::TIStream& in) override;

    // --- document behaviour ---------------------------------------------------------------
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    bool KomponentFjernet(Komponent*) override { return false; }

protected:
    // The change held back while the channel was paused, as one message.
    void SendTilbakeholdte() override;

private:
    void SendEndring();
    // The rule the culvert breaks as culvert i (`endre`) or as a new one; empty when none.
    std::string Regelbrudd(const Stikkrenne& stikkrenne, unsigned i, bool endre) const;

    std::string tittel_;
    HelEndring<StikkrenneEndring> endring_;
};
