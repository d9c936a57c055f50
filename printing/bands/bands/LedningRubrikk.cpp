/*
 * Draws the pipe rows of a band sheet and stores their templates. A single row looks its pipe up
 * by index in the project each time it needs it, so it keeps no pointer to the pipe. The
 * collection picks a template by the pipe's category, lends it the project and the row number and
 * lets it draw in its own strip of the band. One template can serve several rows, so those two
 * settings hold just for the row at hand and must be made before each use.
 */
#include "printing/bands/bands/LedningRubrikk.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <cmath>

namespace {
// A format that is not found gives 2 decimals.
int Desimaler(unsigned kind) {
    const TallFormat* f = HentTallFormat(kind);
    return f ? f->Desimaler : 2;
}

Ledninger* GiLedninger(Parsell* p) { return p ? p->GiLedninger() : nullptr; }
}  // namespace

// ----------------------------------------------------------------- one row

LedningRubrikk::LedningRubrikk(int id, int rad, Parsell* parsell)
    : Rubrikk(id, parsell), skrift(Standardskrift(25)), rad_(rad) {}

// The index is checked against the collection at every call, so a row whose pipe has since gone
// gives nullptr and is left without title and content.
const Ledning* LedningRubrikk::GiLedning() const {
    Ledninger* l = GiLedninger(GiDokument());
    if (!l || rad_ < 0 || static_cast<unsigned>(rad_) >= l->GiAntall()) return nullptr;
    return &l->Element(static_cast<unsigned>(rad_));
}

bool LedningRubrikk::HarInnhold() const {
    const Ledning* l = GiLedning();
    return l && l->GiAntall() > 0;
}

std::string LedningRubrikk::GiTittel() const {
    const Ledning* l = GiLedning();
    return l ? l->GiNavn() : std::string();
}

// Works in two passes over the same points: first the height lines with their upright texts, then
// the level texts in the middle of each stretch.
void LedningRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x0,
                                 const XYMaalestokk& maalestokk) {
    Rubrikk::TegnInnhold(dc, r, x0, maalestokk);
    const Ledning* ledning = GiLedning();
    if (!ledning) return;
    TWorldDC w(dc);
    // Only the x scale comes from the sheet. The fixed 0.001 makes one y unit 1 mm on paper, so
    // the heights below are paper millimetres whatever the profile's vertical scale is.
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, 0.001));
    SettOrigo(w, {r.left, r.bottom}, x0, 0.0);
    const double x1 = x0 + w.LengdeTilVerdenX(r.right - r.left);
    const unsigned n = ledning->GiAntall();
    const int hd = Desimaler(3);
    {
        ValgtPenn penn(dc, hoeydepenn);
        // Upwards reading texts along the height lines.
        ValgtSkrift valgt(dc, skrift, 900, platform::TRANSPARENT);
        const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE);
        for (unsigned i = 0; i < n; ++i) {
            const Ledningsknekk& k = ledning->Element(i);
            const double s = k.GiProfilnummer();
            // A point at either end of the band is on it: the first manhole of a
            // sewer that starts at the band's first station has its heights too.
            if (s > x1) break;
            // The points have to lie in ascending station order: the first one past the band ends
            // the pass, while those before it are merely skipped.
            if (s < x0) continue;
            w.Linje({s, 0.0}, {s, 10.0});
            // The incoming height is written left of the line, the outgoing one right
            // of it: at the band's first station only the outgoing one lies on the
            // band, at its last only the incoming one, so that a point where two
            // pages meet has each height once, on the page it lies on.
            if (k.HarRoerhoeydeForegaaende() && s > x0)
                w.SkrivTekst({s - w.LengdeTilVerdenX(5), 1.0}, tkl::FormatNumber(k.GiRoerhoeydeForegaaende(), hd, true));
            // Text turned 90 degrees has its glyphs to the left of its baseline. The baseline is
            // therefore moved a whole font height to the right here, while 5 units are enough for
            // the text on the left.
            if (k.HarRoerhoeydePaafoelgende() && s < x1)
                w.SkrivTekst({s + w.LengdeTilVerdenX(skrift.GiHoeyde()), 1.0},
                             tkl::FormatNumber(k.GiRoerhoeydePaafoelgende(), hd, true));
        }
        dc.SetTextAlign(forrige);
    }
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BOTTOM | platform::TA_CENTER);
    const bool trykk = ledning->ErTrykkledning();
    // A pressure pipe gets no gradient, so its two texts move down 1.55 mm into the free space:
    // the dimension from 6.3 to 4.75 and the material from 3.3 to 1.75.
    const double B = trykk ? -1.55 : 0.0;
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for a pipe without
    // points.
    for (unsigned i = 0; i + 1 < n; ++i) {
        const Ledningsknekk& p = ledning->Element(i);
        const Ledningsknekk& q = ledning->Element(i + 1);
        const double sp = p.GiProfilnummer();
        const double sq = q.GiProfilnummer();
        if (sq < x0) continue;
        if (!p.HarPaafoelgendeLedning()) continue;
        if (sp >= x1) break;
        // The texts are centred on the visible part of the stretch. A stretch from 100 to 200 on a
        // band from 150 to 400 has them at 175, and the page before it centres them on its own
        // part.
        const double lo = std::max(x0, sp);
        const double hi = std::min(x1, sq);
        // Measured after the clipping, in tenths of a millimetre: less than 16 mm of visible
        // stretch gets no texts.
        if (w.LengdeTilEnhetX(hi - lo) < kMinStrekning) continue;
        const double u = (lo + hi) * 0.5;
        if (p.GiDimensjon() > 0) w.SkrivTekst({u, B + 6.3}, "\xD8" + std::to_string(p.GiDimensjon()));
        w.SkrivTekst({u, B + 3.3}, p.GiMateriell());
        if (!trykk && sq != sp) {
            // The gradient runs from the outgoing height of one point to the incoming height of
            // the next, over the unclipped length, so both pages of a split stretch show the same
            // value. From 12.50 to 12.00 over 50 m gives 10 per mille; the sign is dropped. The
            // test above keeps two points at one station from dividing by zero.
            const double g = std::fabs((q.GiRoerhoeydeForegaaende() - p.GiRoerhoeydePaafoelgende()) / (sq - sp)) * 1000.0;
            w.SkrivTekst({u, 0.3}, tkl::FormatNumber(g, 2, false) + "\x89");
        }
    }
    dc.SetTextAlign(forrige);
}

// The order of the fields is the file format; LesObjekt reads them back in the same order.
void LedningRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Rubrikk::Skriv(out);
    out << rad_ << hoeydepenn << skrift;
    out.EndObject(header);
}

// Before version 3 only the font height was stored. Name and colour are then set to black Arial,
// and other font properties stay as the object had them.
void LedningRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    Rubrikk::Les(in);
    in >> rad_ >> hoeydepenn;
    if (v >= 3) {
        in >> skrift;
    } else {
        int h = 0;
        in >> h;
        skrift.SettHoeyde(h);
        skrift.SettNavn("Arial");
        skrift.SettFarge(platform::RGB(0, 0, 0));
    }
    in.EndObject(header);
}

// ----------------------------------------------------------------- the collection

LedningerRubrikk::LedningerRubrikk(int id, Parsell* parsell) : Rubrikk(id, parsell), standard_(0, 0, nullptr) {
    // By default a category without an entry gets the default template, and one with an entry uses
    // its own.
    SettAlternativ(kUspesifiserte, true);
    SettAlternativ(kEgneMaler, true);
}

std::string LedningerRubrikk::GiTittel() const { return tkl::LoadStringA(5908); }

// An entry that is switched off hides its category whatever the bits say. An active one gives its
// own template or, with kEgneMaler clear, the default. The bit kUspesifiserte matters only to
// categories without an entry.
const LedningRubrikk* LedningerRubrikk::FinnRubrikk(const std::string& kategori) const {
    const auto it = kategorier_.find(kategori);
    if (it != kategorier_.end()) {
        if (!it->second.aktiv) return nullptr;
        return Bit(kEgneMaler) ? &it->second.mal : &standard_;
    }
    return Bit(kUspesifiserte) ? &standard_ : nullptr;
}

// Shares the rule of the const overload. Casting const away is allowed because this object is
// itself not const here.
LedningRubrikk* LedningerRubrikk::FinnRubrikk(const std::string& kategori) {
    return const_cast<LedningRubrikk*>(static_cast<const LedningerRubrikk*>(this)->FinnRubrikk(kategori));
}

void LedningerRubrikk::SettRubrikk(const std::string& kategori, const LedningRubrikk& mal) {
    // An existing entry keeps its active flag; only the template is replaced.
    kategorier_[kategori].mal = mal;
}

// The pointers lead into kategorier_ and standard_, and the same one may occur in several rows.
// They hold as long as the entry stays in the map.
std::vector<std::pair<int, const LedningRubrikk*>> LedningerRubrikk::Rader() const {
    std::vector<std::pair<int, const LedningRubrikk*>> rader;
    Ledninger* l = GiLedninger(GiDokument());
    if (!l || l->GiAntall() == 0) return rader;
    Horisontalkurvatur* hk = l->GiHorisontalkurvatur();
    if (!hk || !hk->Beregn()) return rader;
    // Counts down with a signed index so that the loop can end below zero. With pipes 0, 1 and 2,
    // where 1 has no category, the rows are 2 and then 0.
    for (int i = static_cast<int>(l->GiAntall()) - 1; i >= 0; --i) {
        const Ledning& ledning = l->Element(static_cast<unsigned>(i));
        if (ledning.GiAntall() == 0 || ledning.GiKategori().empty()) continue;
        if (const LedningRubrikk* mal = FinnRubrikk(ledning.GiKategori())) rader.emplace_back(i, mal);
    }
    return rader;
}

std::vector<std::pair<int, LedningRubrikk*>> LedningerRubrikk::Rader() {
    std::vector<std::pair<int, LedningRubrikk*>> rader;
    for (const auto& [i, mal] : static_cast<const LedningerRubrikk*>(this)->Rader())
        rader.emplace_back(i, const_cast<LedningRubrikk*>(mal));
    return rader;
}

// Applies the same tests to pipes and templates as Rader, but does not compute the alignment.
bool LedningerRubrikk::HarInnhold() const {
    Ledninger* l = GiLedninger(GiDokument());
    if (!l) return false;
    for (unsigned i = 0; i < l->GiAntall(); ++i) {
        const Ledning& ledning = l->Element(i);
        if (ledning.GiAntall() > 0 && !ledning.GiKategori().empty() && FinnRubrikk(ledning.GiKategori())) return true;
    }
    return false;
}

int LedningerRubrikk::GiHoeyde(int tittelbredde, int tilgjengelig) const {
    int sum = 0;
    for (const auto& [i, mal] : Rader()) sum += mal->GiHoeyde(tittelbredde, tilgjengelig);
    return sum;
}

// Stacks the rows upwards from the bottom edge: with rows of 100 units the first takes 0 to 100
// and the second 100 to 200.
void LedningerRubrikk::Tegn(platform::DC& dc, const platform::Rect& r, double startstasjon,
                            const XYMaalestokk& maalestokk, int tittelbredde) {
    int brukt = 0;
    int ledig = r.top - r.bottom;
    for (auto& [i, mal] : Rader()) {
        // Project and row number must be in place before the height and the drawing are asked for,
        // since the template may still point at the previous row's pipe.
        mal->SettDokument(GiDokument());
        mal->SettRad(i);
        const int h = mal->GiHoeyde(tittelbredde, ledig);
        mal->Tegn(dc, {r.left, r.bottom + brukt + h, r.right, r.bottom + brukt}, startstasjon, maalestokk, tittelbredde);
        brukt += h;
        ledig -= h;
    }
}

// Has to stack the rows just as Tegn does, or the frames would not fit the contents. Only the
// lowest row may close the bottom, as the others stand on the row beneath.
void LedningerRubrikk::TegnRamme(platform::DC& dc, const platform::Rect& r, int tittelbredde, const Penn& penn,
                                 bool lukkBunn) {
    int brukt = 0;
    int ledig = r.top - r.bottom;
    bool foerste = true;
    for (auto& [i, mal] : Rader()) {
        mal->SettDokument(GiDokument());
        mal->SettRad(i);
        const int h = mal->GiHoeyde(tittelbredde, ledig);
        mal->TegnRamme(dc, {r.left, r.bottom + brukt + h, r.right, r.bottom + brukt}, tittelbredde, penn,
                       foerste && lukkBunn);
        foerste = false;
        brukt += h;
        ledig -= h;
    }
}

void LedningerRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Rubrikk::Skriv(out);
    // The count has a fixed width of 64 bits, independent of the platform's size type.
    out << static_cast<std::uint64_t>(kategorier_.size());
    for (const auto& [navn, o] : kategorier_) out << navn << o.mal << o.aktiv;
    out << standard_;
    out.EndObject(header);
}

void LedningerRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    Rubrikk::Les(in);
    // Entries from before the reading must not survive among those read.
    kategorier_.clear();
    const std::uint64_t antall = in.ReadCount(16);
    for (std::uint64_t i = 0; i < antall; ++i) {
        std::string navn;
        in >> navn;
        LedningRubrikk mal;
        in >> mal;
        // If a name occurs twice in the file, the last one wins.
        Oppfoering& o = kategorier_[navn];
        o.mal = mal;
        in >> o.aktiv;
    }
    // Version 1 has no default template; a fresh one replaces whatever the object held.
    if (v >= 2)
        in >> standard_;
    else
        standard_ = LedningRubrikk(0, 0, nullptr);
    in.EndObject(header);
}
