/*
 * Stacks the bands of a longitudinal-profile drawing on a page, saves and reads them, and ties the
 * drawer to its print job. The drawer owns the bands in a list that runs from the bottom of the
 * sheet upwards. Gjenta is the one walk over that list; Plasser and TegnSide both go through it,
 * so placement and drawing agree. NesteSide and GiRubrikkbredde convert between road metres and
 * paper width with the same scale and title column. Paper lengths here are in tenths of a
 * millimetre.
 */
#include "printing/bands/sheet/LengdeprofilUtskrift.h"

#include "core/persistent/CloneAs.h"
#include "core/psl/RoadRange.h"
#include "pipes/model/LedningskategoriKatalog.h"
#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "printing/bands/bands/VegRubrikker.h"
#include "printing/bands/base/BandServices.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"

#include <algorithm>
#include <cmath>

namespace {

Parsell* ParsellAv(const Utskrift* u) { return u ? u->GiParsell() : nullptr; }

// Deep copy, so that no two drawers share a band. Entries must not be null, since each is
// dereferenced; Read keeps to this by refusing a null band.
std::vector<std::unique_ptr<Rubrikk>> Kopier(const std::vector<std::unique_ptr<Rubrikk>>& kilde) {
    std::vector<std::unique_ptr<Rubrikk>> v;
    v.reserve(kilde.size());
    for (const auto& r : kilde) v.push_back(Persistent::CloneAs(*r));
    return v;
}

}  // namespace

// -------------------------------------------------------------------- the drawer

LengdeprofilUtskriftTegner::LengdeprofilUtskriftTegner(Utskrift* utskrift)
    : UtskriftTegner(utskrift),
      rammepennRubrikk(platform::PS_SOLID, platform::RGB(128, 128, 128), 2),
      utstrekningspenn(platform::PS_DASH, platform::RGB(192, 192, 192), 4) {
    Parsell* p = ParsellAv(utskrift);
    // List order is stacking order from the bottom, so 13 lies lowest and the profile band, 12, on
    // top. The first argument is the band's id, which is also the number of the option bit that
    // shows it.
    rubrikker_.push_back(std::make_unique<StikkrenneRubrikk>(13, p));
    rubrikker_.push_back(std::make_unique<LedningerRubrikk>(4, p));
    rubrikker_.push_back(std::make_unique<OverbygningRubrikk>(5, p));
    rubrikker_.push_back(std::make_unique<TerrengHoeydeRubrikk>(6, p));
    rubrikker_.push_back(std::make_unique<KonstruksjonHoeydeRubrikk>(7, p));
    rubrikker_.push_back(std::make_unique<TverrfallRubrikk>(8, p));
    rubrikker_.push_back(std::make_unique<BreddeutvidelseRubrikk>(9, p));
    rubrikker_.push_back(std::make_unique<HorisontalkurvaturRubrikk>(10, p));
    rubrikker_.push_back(std::make_unique<VertikalkurvaturRubrikk>(11, p));
    rubrikker_.push_back(std::make_unique<LengdeprofilRubrikk>(12, p));
    for (int bit = 4; bit <= 13; ++bit) SettAlternativ(bit, true);
    SettAlternativ(kRutenett, true);
    // Scales are paper over ground: 0.001 is 1:1000 along the road, 0.005 is 1:200 in height.
    maalestokk = XYMaalestokk(0.001, 0.005);
    for (const auto& [x, y] : {std::pair{0.0002, 0.001}, {0.0002, 0.002}, {0.0005, 0.0025}, {0.0005, 0.005},
                               {0.001, 0.01}, {0.001, 0.005}, {0.002, 0.01}, {0.002, 0.02}})
        sisteMaalestokker.Tilfoey(XYMaalestokk(x, y));
    RutenettSystemTegner grid;
    grid.SettAlternativ(0, true);
    grid.SettAlternativ(1, false);
    grid.SettAlternativ(2, false);
    grid.GiStrekTegner(0).SettAlternativ(0, true);
    grid.GiStrekTegner(0).SettSkrift(Skrift("Arial", 25, platform::RGB(128, 128, 128), 400, false, false, false));
    grid.GiStrekGenerator(0).SettModus(1);
    grid.GiStrekGenerator(0).SettHorisontalRutestoerrelse(10);
    grid.GiStrekGenerator(0).SettVertikalRutestoerrelse(10);
    SettRutenett(grid);
    // The profile band has a grid setting of its own and is given the drawer's. The bands must
    // already be in the list for GiProfilrubrikk to find it.
    if (LengdeprofilRubrikk* lp = GiProfilrubrikk()) lp->SettRutenett(rutenett);
}

LengdeprofilUtskriftTegner::LengdeprofilUtskriftTegner(const LengdeprofilUtskriftTegner& other)
    : UtskriftTegner(other),
      rammepennRubrikk(other.rammepennRubrikk),
      tittelbredde(other.tittelbredde),
      utstrekningspenn(other.utstrekningspenn),
      rubrikker_(Kopier(other.rubrikker_)) {}

LengdeprofilUtskriftTegner& LengdeprofilUtskriftTegner::operator=(const LengdeprofilUtskriftTegner& other) {
    if (this == &other) return *this;
    UtskriftTegner::operator=(other);
    rubrikker_ = Kopier(other.rubrikker_);
    rammepennRubrikk = other.rammepennRubrikk;
    tittelbredde = other.tittelbredde;
    utstrekningspenn = other.utstrekningspenn;
    return *this;
}

LengdeprofilUtskriftTegner::~LengdeprofilUtskriftTegner() = default;

LengdeprofilRubrikk* LengdeprofilUtskriftTegner::GiProfilrubrikk() const {
    for (const auto& r : rubrikker_)
        if (auto* lp = dynamic_cast<LengdeprofilRubrikk*>(r.get())) return lp;
    return nullptr;
}

// Station where the next page starts. With a drawing width of 4000, a title column of 200 and
// scale 0.001, 3800 / 10000 is 0.38 m of paper, so the page covers 380 m. The const_cast is there
// because GiTegneflate is not const.
double LengdeprofilUtskriftTegner::NesteSide(double stasjon) const {
    const platform::Rect flate = const_cast<LengdeprofilUtskriftTegner*>(this)->GiTegneflate();
    const double bredde = static_cast<double>(flate.right) - flate.left - tittelbredde;
    // No room beside the title column, or no scale: one page.
    if (!(bredde > 0.0) || !(maalestokk.x.verdi > 0.0)) return kIngenNesteSide;
    return stasjon + bredde / 10000.0 / maalestokk.x.verdi;
}

// Width of the bands for stations a to b, cut short where the road does not fill the page. With W
// 4000, title width 200, scale 0.001, a 0 and b 100, the page holds 380 m; the 280 m left over
// take 2800 off, and a margin at either end gives some back. The result is 1200 plus two margins.
int LengdeprofilUtskriftTegner::GiRubrikkbredde(double a, double b) {
    const platform::Rect flate = GiTegneflate();
    const int W = flate.right - flate.left;
    const double xs = maalestokk.x.verdi;
    if (!(xs > 0.0)) return W;
    const double m = kMargin / xs;
    const double f = (W - tittelbredde) / 10000.0 / xs;
    if (f + (a - m) > b + m) {
        const double kort = (f - (b + m) + (a - m)) * xs * -10000.0;
        // Clamped before the cast, since converting a double outside the range of int is
        // undefined.
        return W + static_cast<int>(std::clamp(kort, -1e9, 1e9));
    }
    return W;
}

// Calls hver for the bands that are switched on and have content, from the bottom up. A skipped
// band takes no height, so those above it move down. Road, pen and grid are handed over anew on
// every walk, as a band may have been cloned from another drawer.
void LengdeprofilUtskriftTegner::Gjenta(const std::function<void(Rubrikk&, const platform::Rect&)>& hver, double a,
                                        double b) {
    const platform::Rect flate = GiTegneflate();
    const int c = GiRubrikkbredde(a, b);
    Parsell* p = ParsellAv(GiUtskrift());
    int v = 0;
    int H = std::abs(flate.top - flate.bottom);
    for (const auto& r : rubrikker_) {
        const int id = r->GiId();
        // An id outside 0 to 31 has no option bit to test, so its band is left out.
        if (id < 0 || id > 31 || !Bit(id)) continue;
        // The road comes first, so that HarInnhold and GiHoeyde work on the job's current one.
        r->SettDokument(p);
        if (!r->HarInnhold()) continue;
        if (auto* ar = dynamic_cast<AvgrensetRubrikk*>(r.get())) ar->SettUtstrekningspenn(&utstrekningspenn);
        if (auto* lp = dynamic_cast<LengdeprofilRubrikk*>(r.get())) {
            lp->SettRutenett(rutenett);
            lp->SettAlternativ(LengdeprofilRubrikk::kRutenett, Bit(kRutenett));
        }
        // H is the height still free. With bottom 0, H 2000 and band heights 100 and 150, the
        // first band spans 0 to 100 and the second 100 to 250, and the second is offered 1900.
        const int h = r->GiHoeyde(tittelbredde, H);
        hver(*r, {flate.left, flate.bottom + v + h, flate.left + c, flate.bottom + v});
        v += h;
        H -= h;
    }
}

// The returned pointers refer to bands this drawer owns. They dangle once it is assigned to or
// read into, since both replace the list.
std::vector<LengdeprofilUtskriftTegner::Plassering> LengdeprofilUtskriftTegner::Plasser(double a, double b) {
    std::vector<Plassering> v;
    Gjenta([&](Rubrikk& r, const platform::Rect& rekt) { v.push_back({&r, rekt}); }, a, b);
    return v;
}

void LengdeprofilUtskriftTegner::TegnSide(platform::DC& dc, double a, double b) {
    // Contents of all the bands come first and frames in a second walk, so that no band's contents
    // cover a neighbour's frame.
    Gjenta([&](Rubrikk& r, const platform::Rect& rekt) { r.Tegn(dc, rekt, a, maalestokk, tittelbredde); }, a, b);
    // True for the lowest drawn band only, whichever that is after the skipping in Gjenta.
    bool foerste = true;
    Gjenta(
        [&](Rubrikk& r, const platform::Rect& rekt) {
            r.TegnRamme(dc, rekt, tittelbredde, rammepennRubrikk, foerste);
            foerste = false;
        },
        a, b);
    UtskriftTegner::TegnSide(dc, a, b);
}

// Folds the old bands with id 4 into a single LedningerRubrikk. The old band's row picks the
// standard category that takes over its settings: row 2 goes to standard[2]. A row outside the
// catalogue is dropped with its settings.
void LengdeprofilUtskriftTegner::KonverterLedningsrubrikker(std::vector<std::unique_ptr<Rubrikk>>& rubrikker,
                                                            Parsell* parsell) {
    auto ny = std::make_unique<LedningerRubrikk>(4, parsell);
    const auto& standard = LedningskategoriKatalog::Standardkategorier();
    for (auto it = rubrikker.begin(); it != rubrikker.end();) {
        auto* gammel = dynamic_cast<LedningRubrikk*>(it->get());
        if (gammel && gammel->GiId() == 4) {
            const int i = gammel->GiRad();
            if (i >= 0 && static_cast<std::size_t>(i) < standard.size())
                ny->SettRubrikk(standard[static_cast<std::size_t>(i)], *gammel);
            // Destroys the old band, so its settings must have been handed over before this. The
            // returned iterator is the next band, hence no ++it in this branch.
            it = rubrikker.erase(it);
        } else {
            ++it;
        }
    }
    // Found after the erasing, which invalidates earlier iterators. The new band goes second, just
    // above the lowest, as in a new drawing.
    const auto plass = rubrikker.empty() ? rubrikker.begin() : rubrikker.begin() + 1;
    rubrikker.insert(plass, std::move(ny));
}

// The field order must match Read; changing it takes a new version number and a branch there.
void LengdeprofilUtskriftTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    UtskriftTegner::Write(out);
    out << static_cast<std::uint64_t>(rubrikker_.size());
    for (const auto& r : rubrikker_) Persistent::WritePointer(out, r.get());
    out << rammepennRubrikk << tittelbredde << utstrekningspenn;
    out.EndObject(header);
}

// Reads into a copy and assigns it last, so input that throws midway leaves this drawer's bands
// and settings as they were. Version 1 has 12 bands and no count; the count comes with version 2,
// the frame pen and title width with 3, the extent pen with 5.
void LengdeprofilUtskriftTegner::Read(Persistent::TIStream& in) {
    LengdeprofilUtskriftTegner ny(*this);
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    ny.UtskriftTegner::Read(in);
    Parsell* p = ParsellAv(GiUtskrift());
    std::vector<std::unique_ptr<Rubrikk>> rubrikker;
    auto les = [&] {
        std::unique_ptr<Rubrikk> r = Persistent::ReadObjectAs<Rubrikk>(in);
        if (!r) throw Persistent::XType("NULL", Rubrikk::StaticTag(), in.LastField());
        r->SettDokument(p);
        rubrikker.push_back(std::move(r));
    };
    std::uint64_t antall = 12;
    if (v == 1) {
        // Version 1 data has no band 13. It is added lowest, as in a new drawing, but switched
        // off, so the old page gains no band. The bit is cleared after the base part is read, so
        // that reading cannot turn it on again.
        rubrikker.push_back(std::make_unique<StikkrenneRubrikk>(13, p));
        ny.SettAlternativ(13, false);
    } else {
        antall = in.ReadCount(16);
    }
    for (std::uint64_t i = 0; i < antall; ++i) les();
    if (v >= 3) {
        in >> ny.rammepennRubrikk;
        // In tenths of a millimetre, keeping the range of lengths on a sheet as typed.
        ny.tittelbredde = PSL::ReadRoadWhole(in, PSL::RoadQuantity::PaperLength, PSL::RoadValueRole::Alone, 0.1);
    } else {
        ny.rammepennRubrikk = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 0);
        ny.tittelbredde = 200;
    }
    // Only version 6 has a font here. It must be read past, or the pen after it would be read from
    // the wrong place.
    if (v == 6) {
        Skrift ubrukt;
        in >> ubrukt;
    }
    if (v >= 5)
        in >> ny.utstrekningspenn;
    else
        ny.utstrekningspenn = Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0);
    if (v < 3) KonverterLedningsrubrikker(rubrikker, p);
    in.EndObject(header);
    ny.rubrikker_ = std::move(rubrikker);
    *this = std::move(ny);
}

// -------------------------------------------------------------------- the job

LengdeprofilUtskrift::LengdeprofilUtskrift() : Utskrift() { SettTegner(LengdeprofilUtskriftTegner(this)); }

// The drawer is made in the body, when the base already holds the road that the drawer's
// constructor asks for.
LengdeprofilUtskrift::LengdeprofilUtskrift(const std::string& tittel, Parsell* parsell, Skriver* skriver)
    : Utskrift(tittel, parsell, nullptr, skriver) {
    SettTegner(LengdeprofilUtskriftTegner(this));
}

// The cast is unchecked and relies on the drawer the constructors set; another type of drawer on
// this job would break it.
LengdeprofilUtskriftTegner& LengdeprofilUtskrift::GiProfiltegner() const {
    return static_cast<LengdeprofilUtskriftTegner&>(GiTegner());
}

void LengdeprofilUtskrift::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Utskrift::Write(out);
    out.EndObject(header);
}

void LengdeprofilUtskrift::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    Utskrift::Read(in);
    in.EndObject(header);
}

// Goes through BandServices, so this half needs no window classes. The return value is the sheet's
// result.
int LengdeprofilUtskrift::Egenskaper(QObject* parent) {
    return BandServices::Required("LengdeprofilUtskrift::Egenskaper").ProfileSheet(parent, *this);
}

// Lets a batch create this job by its type number, 1. The job is given the address of parsell, so
// the road must outlive it.
void InstallerLengdeprofilUtskrift() {
    UtskriftBatch::RegistrerJobbtype(1, [](Parsell& parsell, const std::string& tittel) -> std::unique_ptr<Utskrift> {
        return std::make_unique<LengdeprofilUtskrift>(tittel, &parsell);
    });
}

// Puts an empty function in the factory's place, under the same type number.
void AvinstallerLengdeprofilUtskrift() { UtskriftBatch::RegistrerJobbtype(1, {}); }
