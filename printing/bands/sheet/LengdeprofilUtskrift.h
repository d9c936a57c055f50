#pragma once
// The longitudinal-profile drawing, the project's second kind of print job.
//
// LengdeprofilUtskrift ("LPUS" 1): the job, an Utskrift whose page drawer is a
// LengdeprofilUtskriftTegner.
//
// LengdeprofilUtskriftTegner ("LPUT" 7): owns the ten bands (bottom band first,
// the profile band last), decides their order and visibility, gives each page the
// stretch of the area less the title column and stacks the bands on the page in
// two passes (contents, then cell frames).
//
// Bits: 1 and 2 the page drawer's; 3 the grid in the profile band; 4 to 13 the
// band whose id is the bit number is printed.
//
// Paging always ends: a title column as wide as the drawing area or wider gives
// one page.

#include "core/persistent/ClassDeclaration.h"
#include "printing/bands/base/Rubrikk.h"
#include "printing/draw/UtskriftTegner.h"
#include "printing/job/Utskrift.h"

#include <functional>
#include <memory>
#include <vector>

class LengdeprofilRubrikk;

class LengdeprofilUtskriftTegner : public UtskriftTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LPUT, 7)
    static constexpr int kRutenett = 3;
    // 6 mm on paper past the page's end stations.
    static constexpr double kMargin = 0.006;

    explicit LengdeprofilUtskriftTegner(Utskrift* utskrift = nullptr);
    LengdeprofilUtskriftTegner(const LengdeprofilUtskriftTegner& other);
    LengdeprofilUtskriftTegner& operator=(const LengdeprofilUtskriftTegner& other);
    ~LengdeprofilUtskriftTegner() override;

    void Write(Persistent::TOStream& out) const override;
    // All or nothing: the bands are read into a list aside and kept only when the
    // whole object was read.
    void Read(Persistent::TIStream& in) override;

    void TegnSide(platform::DC& dc, double startstasjon, double sluttstasjon) override;
    double NesteSide(double stasjon) const override;

    // The first band that is the profile band, or none.
    LengdeprofilRubrikk* GiProfilrubrikk() const;
    const std::vector<std::unique_ptr<Rubrikk>>& GiRubrikker() const { return rubrikker_; }
    std::vector<std::unique_ptr<Rubrikk>>& GiRubrikker() { return rubrikker_; }
    // The width of the bands on a page from a to b (short on the last page).
    int GiRubrikkbredde(double a, double b);

    // What a page drew: each band's rectangle, in the order drawn.
    struct Plassering {
        Rubrikk* rubrikk = nullptr;
        platform::Rect rekt;
    };
    std::vector<Plassering> Plasser(double a, double b);

    // The old files' one-category pipe bands (id 4) merged into one pipe band at
    // the second place.
    static void KonverterLedningsrubrikker(std::vector<std::unique_ptr<Rubrikk>>& rubrikker, Parsell* parsell);

    Penn rammepennRubrikk;
    int tittelbredde = 200;
    Penn utstrekningspenn;

private:
    void Gjenta(const std::function<void(Rubrikk&, const platform::Rect&)>& hver, double a, double b);
    std::vector<std::unique_ptr<Rubrikk>> rubrikker_;
};

class LengdeprofilUtskrift : public Utskrift {
public:
    TAVO_PERSISTENT(Persistent::tags::LPUS, 1)

    // The persistence creator's job.
    LengdeprofilUtskrift();
    LengdeprofilUtskrift(const std::string& tittel, Parsell* parsell, Skriver* skriver = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The sheet "Lengdeprofiltegning" of the band services; its result.
    int Egenskaper(QObject* parent) override;

    LengdeprofilUtskriftTegner& GiProfiltegner() const;

protected:
    LengdeprofilUtskrift(const LengdeprofilUtskrift& kilde) : Utskrift(kilde) {}
};

// Makes the longitudinal-profile job the batch's second kind (and, undone, the
// base job again).
void InstallerLengdeprofilUtskrift();
void AvinstallerLengdeprofilUtskrift();
