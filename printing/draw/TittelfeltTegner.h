#pragma once
// TittelfeltTegner: the title block in the bottom-right corner of every printed
// sheet: names, title, consultant, a grid of labelled fields and, optionally, the
// revision table stacked on top. It holds only the appearance (fonts, pens, fill,
// two option bits); every text comes at draw time from the job's UtskriftInfo.
//
// Page units: tenths of a millimetre, y up; positions are relative to the block's
// lower-left corner. The block is 1250 wide and 400 high, or 440 + 40 n with the
// revision table of n > 0 rows.
//
// Options: bit 0 the revision table is drawn (when there are revisions), bit 1 the
// background is filled.
//
// Every text stays inside its field, the revision table's cells too: a text too
// wide for it is drawn in smaller type, the project name then in two lines, and
// what still does not fit is cut with "...", so that no text runs over the fields
// beside it or past the frame. VisteTegn says how much of a text a field shows, so
// that a dialog can refuse a text the block would print cut.

#include "core/persistent/ClassDeclaration.h"
#include "platform/DC.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class UtskriftInfo;

class TittelfeltTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::TFTG, 3)
    static constexpr int kBredde = 1250;
    static constexpr int kHoeyde = 400;

    struct Ledetekst {
        int x;
        int y;
        int streng;
        bool sentrert;
    };

    TittelfeltTegner();
    TittelfeltTegner(const TittelfeltTegner&) = default;
    TittelfeltTegner& operator=(const TittelfeltTegner&) = default;

    void SettInfo(const UtskriftInfo* info) { info_ = info; }
    const UtskriftInfo* GiInfo() const { return info_; }
    platform::Size GiStoerrelse() const;
    platform::Point GiOrigo() const { return origo_; }

    virtual void Tegn(platform::DC& dc, platform::Point origo);
    virtual void TegnFelter(platform::DC& dc);
    virtual void TegnRevisjonsfelt(platform::DC& dc);
    virtual void TegnTekster(platform::DC& dc);
    virtual void TegnRevisjoner(platform::DC& dc);
    virtual void TegnLedetekster(platform::DC& dc, const Ledetekst* ledetekster, int antall);

    // The drawing title in one or two lines: split at its first CR (the CR and the
    // character after it go), else a title longer than 50 characters after its last
    // space or hyphen up to position 50 (or at 50 without one).
    static std::pair<std::string, std::string> DelTittel(const std::string& tittel, bool& toLinjer);
    // The drawing number field: the trimmed number, "-" and the page's number
    // (first page number + current page - 1) when page numbers are on.
    static std::string Tegningsnummer(const UtskriftInfo& info);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    Skrift oppdragsgiverSkrift;
    Skrift prosjektnavnSkrift;
    Skrift tittelSkrift;
    Skrift konsulentnavnSkrift;
    Skrift konsulentdetaljerSkrift;
    Skrift felttittelSkrift;
    Skrift feltdataSkrift;
    Penn skillestrekPenn;
    Penn rammePenn;
    Fyll bakgrunnFyll;
    Penn revisjonsstrekPenn;
    Skrift revisjonstittelSkrift;
    Skrift revisjonsdataSkrift;

    // The smallest type a text is shrunk to before it takes a second line or is cut,
    // in per cent of its set height; the blank kept between a text and its field's
    // sides.
    static constexpr int kMinsteSkriftProsent = 60;
    static constexpr int kFeltmarg = 10;

    // Where a text may go: its reference point and alignment (left or centred on the
    // baseline), its width, and for a text that may take two lines the band they
    // share (topp > bunn; both 0: one line only).
    struct Felt {
        int x;
        int y;
        bool sentrert;
        int bredde;
        int topp = 0;
        int bunn = 0;
    };
    // The lines a text is drawn in and their type: the set type when the text fits;
    // else the type shrunk step by step to kMinsteSkriftProsent; then, in a field with
    // a band, two lines broken at a blank or hyphen in the largest type that lets both
    // fit the band and the width; what still does not fit ends in "...". Every line is
    // as wide as the field at most.
    struct Plassering {
        int hoeyde = 0;
        std::vector<std::pair<platform::Point, std::string>> linjer;
        // How many characters of the text the lines show: all of them, or the start
        // that "..." follows.
        std::size_t vist = 0;
    };
    static Plassering Tilpass(platform::DC& dc, const Skrift& skrift, const Felt& felt, const std::string& tekst);

    // The texts the block prints, each in a field of its own.
    enum class Tekstfelt : int {
        kOppdragsgiver, kProsjektnavn, kTittel, kTittel2, kKonsulent, kKonsulentadresse, kKonsulentkontakt,
        kTegningsnummer, kRevisjon, kHorisontalMaalestokk, kVertikalMaalestokk, kTegnetAv, kSidemannskontroll,
        kDato, kSaksbehandler, kProsjektansvarlig, kProsjektnummer,
    };
    // Where a text is printed: its type and its field, relative to the block's
    // lower-left corner.
    struct Plass {
        Skrift skrift;
        Felt felt;
    };
    // The place of a text of the block (the project name's band is measured on dc).
    Plass GiPlass(platform::DC& dc, Tekstfelt tekst) const;
    // The place of column `kolonne` (a Revisjon::Felt) in row `rad` of the revision
    // table, row 0 the lowest: the column less the blank kept at its sides, one line.
    Plass GiRevisjonsplass(int kolonne, int rad) const;
    // How many characters of the text the block shows in the place, as it draws it
    // there: all of them where the text fits, in the smallest type the field shrinks
    // it to or in a band's two lines, else the start that "..." follows. What lies
    // beyond a label's longest line is never drawn, and is not shown.
    static std::size_t VisteTegn(platform::DC& dc, const Plass& plass, const std::string& tekst);

private:
    void SettStandardSkrifter();
    int AntallRevisjonsrader() const;
    void Linje(platform::DC& dc, int x1, int y1, int x2, int y2);
    void Tekst(platform::DC& dc, const Plass& plass, const std::string& tekst);
    // The band between the client's line and the title's first line that a project
    // name of two lines may take.
    std::pair<int, int> Prosjektnavnbaand(platform::DC& dc) const;

    const UtskriftInfo* info_ = nullptr;
    platform::Point origo_;
};
