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

#include "core/persistent/ClassDeclaration.h"
#include "platform/DC.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"

#include <memory>
#include <string>
#include <utility>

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

private:
    void SettStandardSkrifter();
    int AntallRevisjonsrader() const;
    void Linje(platform::DC& dc, int x1, int y1, int x2, int y2);
    void Tekst(platform::DC& dc, const Skrift& skrift, int x, int y, bool sentrert, const std::string& tekst);

    const UtskriftInfo* info_ = nullptr;
    platform::Point origo_;
};
