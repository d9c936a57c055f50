#pragma once
// The vertical alignment: the project's table of VPIs sorted by station. It only
// ever holds a valid alignment: every insert, change and delete is checked against
// the VPI validity rules first and refused (false, nothing changed) when it would
// break the alignment.
//
// Every change is announced as a VertikalkurvaturEndring (code 202) over the
// narrowest station range it can affect (up to the VPIs two places away), then the
// views are notified (base 100: 100 inserted, 101 about to delete, 102 deleted,
// 103 about to change, 104 changed with old and new index, 105 all changed). While
// the message channel is stopped or paused the views hear nothing; when it opens
// again they get one 105.

#include "alignment/vertical/model/Vinkelpunkt.h"
#include "core/calc/Komponent.h"
#include "core/errors/ReadError.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TITabellDoc.h"

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Report {
class DocBase;
}

// A box in the profile plane: stations and elevations.
struct ProfilOmraade {
    double minStasjon = 0.0;
    double minHoeyde = 0.0;
    double maksStasjon = 0.0;
    double maksHoeyde = 0.0;
};

class Vertikalkurvatur : public TISTabellDocT<Vinkelpunkt>,
                         public Komponent,
                         public virtual Persistent::Class {
public:
    static constexpr int kHendelsesbase = 100;
    // The kind of a VertikalkurvaturEndring that covers the whole alignment.
    static constexpr int kHeleKurvaturen = 3;
    // A radius above this marks a VPI without a curve in the VIPS format.
    static constexpr double kVipsMarkoer = 999998.0;
    static constexpr double kVipsMarkoerRadius = 999999.0;

    // A format error of an import. what() is the format's fixed text; Linje() the
    // line (from 1) where reading stopped, 0 when no line was read.
    class XFormat : public std::runtime_error, public readerror::LineInfo {
    public:
        XFormat(const std::string& tekst, long linje, std::string grunn = {})
            : std::runtime_error(tekst), linje_(linje), grunn_(std::move(grunn)) {}
        long Linje() const { return linje_; }
        long Line() const override { return linje_; }
        // What on the line is wrong, where the reader can tell more than "Formatfeil".
        std::string Why() const override { return grunn_; }

    private:
        long linje_;
        std::string grunn_;
    };

    // An empty alignment with no parent that sends changes (the registered creator).
    Vertikalkurvatur();
    // sendEndringer: whether changes are announced on the message channel (the
    // scratch copies of the drag handles announce nothing).
    Vertikalkurvatur(platform::Document* parent, bool sendEndringer, unsigned kapasitet);
    ~Vertikalkurvatur() override;

    // "Vertikalkurvatur".
    const std::string& GiTittel() const { return tittel_; }
    bool SenderEndringer() const { return sendEndringer_; }
    // The stored version of the last read.
    int GiLestVersjon() const { return lestVersjon_; }
    // The start and end station that version 1 stored (the typical section's extent
    // of old project files); zeros after a read of a newer version.
    double GiVersjon1Start() const { return versjon1Verdier_[0]; }
    double GiVersjon1Slutt() const { return versjon1Verdier_[1]; }

    // --- checks of the table ------------------------------------------------------
    bool KanTilfoeye(const Vinkelpunkt& vp, unsigned index) const override;
    bool KanSlette(unsigned i) const override;
    bool KanEndre(const Vinkelpunkt& vp, unsigned i) const override;
    // "vinkelpunktet i profilnummer 380 med høyden 100000 kan ikke brukes, fordi
    // stigningen fra forrige vinkelpunkt blir 262.9, brattere enn 100". A VPI read
    // from a file is refused in the same words as one typed or replayed.
    std::string Avvisning(const Vinkelpunkt& vp, unsigned i, bool endre) const override;

    // --- queries --------------------------------------------------------------------
    // They need at least one VPI (Beregning::XOK otherwise). Before the first VPI the
    // first tangent is extended backwards, after the last the last one forwards.
    double GiHoeyde(double profilnummer) const;
    double GiKrumning(double profilnummer) const;
    // Length along the profile from station 0; negative for negative stations.
    double GiSkraalengde(double profilnummer) const;
    // GiSkraalengde of many stations, to the bit: a table of them in rising order
    // walks the VPIs once, where each station alone walks them from the start (a
    // positive station alone is one such walk).
    class Skraalengder {
    public:
        explicit Skraalengder(const Vertikalkurvatur& kurvatur) : kurvatur_(kurvatur) {}
        double Gi(double profilnummer);

    private:
        const Vertikalkurvatur& kurvatur_;
        // The VPI whose stretch the last station reached, where that stretch starts,
        // and the length up to there, summed as GiSkraalengde sums it.
        Vinkelpunkt* vp_ = nullptr;
        double start_ = 0.0;
        double sum_ = 0.0;
        double forrige_ = 0.0;
    };
    // Stations from..to with the elevations there and of the VPIs between; zeros
    // when empty.
    ProfilOmraade GiOmraade(double fra, double til) const;
    // Over all VPI points; zeros when empty.
    ProfilOmraade GiUtstrekning() const;
    // The VPI whose stretch of the profile holds the station.
    Vinkelpunkt& FinnVinkelpunkt(double profilnummer) const;

    // --- edits of the undoable commands -----------------------------------------------
    // Moves tangent i (VPI i to VPI i+1) onto the line; the two VPIs slide along their
    // other tangents (vertically at the ends). False, with nothing changed, when the
    // line is parallel to a guide line or a moved VPI would be invalid;
    // PSL::XMadeOutOfRoadRange, with nothing changed, when a moved VPI would lie
    // outside the ranges of stations or heights. std::out_of_range when VPI i has no
    // right neighbour. `grunn`, where given, gets why a move is refused, in the words
    // of the table's refusal of the moved VPI ("vinkelpunktet i profilnummer 380 med
    // høyden 102 kan ikke brukes, fordi ..."), or that the line never meets a guide.
    bool FlyttTangent(int i, const tkl::geometry::Line& linje, std::string* grunn = nullptr);
    bool FlyttTangent(const Vinkelpunkt& vp, const tkl::geometry::Line& linje);
    // Adds dh to every elevation; one kind-3 change over all stations; true.
    // PSL::XMadeOutOfRoadRange, with nothing changed, when a height would leave its
    // range.
    bool Hoeydeforskyv(double dh);

    // --- exchange formats (NylpVips.cpp) ------------------------------------------------
    // Replace the whole alignment with the file's VPIs and tell the history service
    // (HistoryService), or throw XFormat ("Vertikalkurvatur::ImporterNYLP: Formatfeil"
    // / "Lesefeil") and leave the alignment as it was.
    void ImporterNYLP(std::istream& in);
    void ImporterVIPS(std::istream& in, bool noekkelord);
    // Write the whole alignment; "Skrivefeil" when the stream is not good before or
    // after. An alignment the format cannot hold is refused before anything is written.
    void EksporterNYLP(std::ostream& out) const;
    // With `noekkelord` the block follows the keyword "LINJPL", as ".ind" holds it.
    void EksporterVIPS(std::ostream& out, bool noekkelord = false) const;
    // Exactly three numbers, the third above 999998.
    static bool ErVipsStartpost(const std::string& linje);

    // --- report table (VertikalkurvaturRapport.cpp) ---------------------------------------
    void Rapport(Report::DocBase& doc) const;

    // --- stored form ("VKRV", 3) -------------------------------------------------------
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::VKRV, 3)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // --- document behaviour -------------------------------------------------------------
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    bool SkalVarsle() const override;
    bool KomponentFjernet(Komponent*) override { return false; }
    void GaarMed(Komponentgruppe& gruppe) override;

protected:
    // False when empty or when a VPI cannot be computed.
    bool UtfoerBeregning() override;
    void Varsle(const Melding* melding) override;
    // The changes held back while the channel was paused: each run of changes whose
    // ranges overlap the run's so far goes as one message over the run's range (a
    // run of one as the change's own message).
    void SendTilbakeholdte() override;

private:
    // The rule a VPI breaks as a change of VPI i or an insertion; empty when none.
    std::string Regelbrudd(const Vinkelpunkt& vp, unsigned i, bool endre) const;
    class Venter;

    void Koble(Vinkelpunkt& vp);
    double KurvesluttFoer(int i) const;
    double KurvestartEtter(int i) const;
    // Sends a change now, or holds it back while the channel is paused: a series of
    // VPIs added in station order affects every station beyond each, and sent one
    // by one would reach the cross-sections there once for every VPI.
    void SendEndring(double fra, double til, int indeks, int art);
    // Puts the VPIs of a scratch alignment in place of this one's (channel paused),
    // all or nothing: a VPI this alignment refuses throws XFormat(feil, linje) with
    // the old VPIs in place.
    void Erstatt(const Vertikalkurvatur& ny, const std::string& feil, long linje);
    unsigned FinnIndeks(double profilnummer) const;
    // The VPI the length along the profile is counted from: the first whose curve
    // ends at or after station 0, or the last. The table is not empty.
    Vinkelpunkt* SkraalengdensStart() const;

    bool sendEndringer_;
    int lestVersjon_ = 3;
    double versjon1Verdier_[2] = {0.0, 0.0};
    std::string tittel_;
    mutable bool venterVisning_ = false;
    std::unique_ptr<Venter> venter_;
    struct HoldtEndring {
        double fra;
        double til;
        int indeks;
        int art;
    };
    std::vector<HoldtEndring> holdt_;
};
