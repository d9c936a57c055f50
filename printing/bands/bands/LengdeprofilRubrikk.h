#pragma once
// LengdeprofilRubrikk ("LPRB" 3, band 12): the profile drawing itself, on top of
// the sheet. It draws across its whole width, title column included, through its
// own LengdeprofilTegner over an optional grid, with the extent lines; the middle
// of the data's height range sits in the band's middle, moved up by the height
// offset (mm on paper). Its height is the smaller of what is left and its drawing
// height.
//
// Bits: 3 draw the grid (set by the sheet before every drawing), 4 frame.

#include "core/persistent/ClassDeclaration.h"
#include "printing/bands/base/Rubrikk.h"
#include "project/profile/LengdeprofilTegner.h"
#include "ui/grid/RutenettSystemTegner.h"

class LengdeprofilRubrikk : public AvgrensetRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::LPRB, 3)
    enum Valg { kRutenett = 3, kRamme = 4 };

    LengdeprofilRubrikk(int id = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void Tegn(platform::DC& dc, const platform::Rect& r, double startstasjon, const XYMaalestokk& maalestokk,
              int tittelbredde) override;
    void TegnRamme(platform::DC& dc, const platform::Rect& r, int tittelbredde, const Penn& penn,
                   bool lukkBunn) override;
    std::string GiTittel() const override;
    int GiHoeyde(int tittelbredde, int tilgjengelig) const override;

    void SettRutenett(const RutenettSystemTegner& rutenett) { rutenett_ = rutenett; }
    const RutenettSystemTegner& GiRutenett() const { return rutenett_; }
    void SettTegnehoeyde(int h) { tegnehoeyde_ = h; }
    int GiTegnehoeyde() const { return tegnehoeyde_; }
    void SettHoeydeforskyvning(int mm) { hoeydeforskyvning_ = mm; }
    int GiHoeydeforskyvning() const { return hoeydeforskyvning_; }
    LengdeprofilTegner& GiProfiltegner() { return tegner_; }
    const LengdeprofilTegner& GiProfiltegner() const { return tegner_; }

    // The world box the band draws for its rectangle (the last drawing's).
    const WorldBox& GiVindu() const { return vindu_; }

    void LesObjekt(Persistent::TIStream& in);

private:
    LengdeprofilTegner tegner_;
    RutenettSystemTegner rutenett_;
    int tegnehoeyde_ = 10000;
    int hoeydeforskyvning_ = 0;
    WorldBox vindu_;
};
