#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/formats/NylpVipsFil.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/KastFeil.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/services/HistoryService.h"
#include "core/tables/RadAvvisning.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

using tkl::geometry::Line;
using tkl::linear_algebra::Point;

namespace {

DefaultSkaper<Vinkelpunkt>& Skaper() {
    static DefaultSkaper<Vinkelpunkt> skaper;
    return skaper;
}

// What a move makes of VPI i (from 0), held to the ranges of its reader before anything
// changes: "Vinkelpunkt 3 (profilnummer 500) ville få høyden 100400, ...".
void SjekkFlyttet(std::size_t i, const Point& foer, const Point& etter) {
    const auto navn = [&] {
        return "Vinkelpunkt " + std::to_string(i + 1) + " (profilnummer " +
               PSL::RoadValueText(PSL::RoadQuantity::Station, foer.x) + ")";
    };
    PSL::CheckMadeRoadValue(PSL::RoadQuantity::Station, etter.x, navn);
    PSL::CheckMadeRoadValue(PSL::RoadQuantity::Height, etter.y, navn);
}

}  // namespace

// Views skipped while the channel was held hear one 105 when it opens again. The
// channel calls back only components that accepted a message during the hold, and a
// sender is never offered its own messages; this listener accepts the alignment's
// own messages so that it is called back and can tell the alignment. (The
// invalidation that ends a stop reaches the alignment itself.)
class Vertikalkurvatur::Venter : public Komponent {
public:
    explicit Venter(Vertikalkurvatur& eier) : Komponent(true, false), eier_(eier) {}
    ~Venter() override { Avregistrer(); }

    bool BehandleMelding(const Melding& melding) override { return melding.sender == &eier_; }
    void Varsle(const Melding* melding) override { eier_.Varsle(melding); }

private:
    Vertikalkurvatur& eier_;
};

Vertikalkurvatur::Vertikalkurvatur() : Vertikalkurvatur(nullptr, true, 0) {}

Vertikalkurvatur::Vertikalkurvatur(platform::Document* parent, bool sendEndringer, unsigned kapasitet)
    : TISTabellDocT<Vinkelpunkt>(parent, kHendelsesbase, kapasitet, &Skaper(), true),
      Komponent(true, sendEndringer),
      sendEndringer_(sendEndringer),
      tittel_(tkl::LoadStringA(4400)),
      venter_(std::make_unique<Venter>(*this)) {}

Vertikalkurvatur::~Vertikalkurvatur() {
    venter_.reset();
    Avregistrer();
}

void Vertikalkurvatur::GaarMed(Komponentgruppe& gruppe) {
    Komponent::GaarMed(gruppe);
    if (venter_) venter_->GaarMed(gruppe);
}

// --- checks ------------------------------------------------------------------------

bool Vertikalkurvatur::KanTilfoeye(const Vinkelpunkt& vp, unsigned i) const { return Regelbrudd(vp, i, false).empty(); }

namespace {

// The reason of an exception a curve calculation threw, or a plain one.
std::string Grunn(const std::exception& e) {
    std::string grunn = e.what();
    return grunn.empty() ? std::string("kurven kan ikke beregnes") : grunn;
}

}  // namespace

std::string Vertikalkurvatur::Avvisning(const Vinkelpunkt& vp, unsigned i, bool endre) const {
    return RadAvvisning("vinkelpunktet i profilnummer " + PSL::RoadValueText(PSL::RoadQuantity::Station, vp.x) +
                            " med h\xF8yden " + PSL::RoadValueText(PSL::RoadQuantity::Height, vp.y),
                        Regelbrudd(vp, i, endre));
}

std::string Vertikalkurvatur::Regelbrudd(const Vinkelpunkt& vp, unsigned i, bool endre) const {
    const int funnet = Finn(vp);
    const char* const kSamme = "et annet vinkelpunkt har samme profilnummer";
    if (endre) {
        if (i >= elementer_.size()) return std::string();
        if (funnet != kNotFound && funnet != static_cast<int>(i)) return kSamme;
        return elementer_[i]->FeilSomErstatning(vp);
    }
    if (funnet != kNotFound) return kSamme;
    if (vp.GiRadius() < 0) return "radien er negativ";
    // Try a copy in the place the VPI would get; the table itself is not touched.
    const std::size_t at = NedreGrense(vp.TableKey());
    Vinkelpunkt proeve(vp);
    if (at < elementer_.size())
        proeve.KobleFoer(elementer_[at]);
    else if (at > 0)
        proeve.KobleEtter(elementer_[at - 1]);
    std::string feil;
    try {
        feil = proeve.Feil();
    } catch (const std::exception& e) {
        feil = Grunn(e);
    }
    proeve.KobleFra();
    return feil;
}

bool Vertikalkurvatur::KanSlette(unsigned i) const {
    if (i >= elementer_.size()) return false;
    Vinkelpunkt& vp = *elementer_[i];
    Vinkelpunkt* const p = vp.GiForrige();
    Vinkelpunkt* const n = vp.GiNeste();
    vp.KobleFra();
    bool ok = false;
    try {
        ok = (!p || p->ErGyldig()) && (!n || n->ErGyldig());
    } catch (const std::exception&) {
        ok = false;
    }
    if (p)
        vp.KobleEtter(p);
    else if (n)
        vp.KobleFoer(n);
    return ok;
}

bool Vertikalkurvatur::KanEndre(const Vinkelpunkt& vp, unsigned i) const {
    return i < elementer_.size() && Regelbrudd(vp, i, true).empty();
}

// --- change handling -------------------------------------------------------------------

void Vertikalkurvatur::Koble(Vinkelpunkt& vp) {
    const int i = Finn(vp);
    if (i == kNotFound) return;
    const std::size_t n = elementer_.size();
    if (static_cast<std::size_t>(i) + 1 < n)
        vp.KobleFoer(elementer_[i + 1]);
    else
        vp.KobleEtter(i > 0 ? elementer_[i - 1] : nullptr);
}

double Vertikalkurvatur::KurvesluttFoer(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= elementer_.size()) return -kOpenRangeEnd;
    return elementer_[i]->GiKurveslutt().x;
}

double Vertikalkurvatur::KurvestartEtter(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= elementer_.size()) return kOpenRangeEnd;
    return elementer_[i]->GiKurvestart().x;
}

void Vertikalkurvatur::SendEndring(double fra, double til, int indeks, int art) {
    if (Kanal().HoldTilbake(this)) {
        holdt_.push_back({fra, til, indeks, art});
        return;
    }
    VertikalkurvaturEndring melding(fra, til, indeks, art);
    Send(melding);
}

void Vertikalkurvatur::SendTilbakeholdte() {
    std::vector<HoldtEndring> holdt;
    holdt.swap(holdt_);
    std::size_t i = 0;
    while (i < holdt.size()) {
        const HoldtEndring& forste = holdt[i];
        VertikalkurvaturEndring melding(forste.fra, forste.til, forste.indeks, forste.art);
        std::size_t j = i + 1;
        for (; j < holdt.size() && holdt[j].fra <= melding.til && melding.fra <= holdt[j].til; ++j) {
            if (melding.deler.empty()) {
                melding.deler.push_back({forste.indeks, forste.art});
                melding.indeks = 0;
                melding.art = VertikalkurvaturEndring::kSamlet;
            }
            melding.fra = std::min(melding.fra, holdt[j].fra);
            melding.til = std::max(melding.til, holdt[j].til);
            melding.deler.push_back({holdt[j].indeks, holdt[j].art});
        }
        Send(melding);
        i = j;
    }
}

void Vertikalkurvatur::Tilfoeyd(unsigned i) {
    Koble(*elementer_[i]);
    SettResultat(false);
    const int k = static_cast<int>(i);
    if (sendEndringer_) SendEndring(KurvesluttFoer(k - 2), KurvestartEtter(k + 2), k, VertikalkurvaturEndring::kInserted);
    TISTabellDocT<Vinkelpunkt>::Tilfoeyd(i);
}

void Vertikalkurvatur::Slettet(unsigned i) {
    SettResultat(false);
    const int k = static_cast<int>(i);
    if (sendEndringer_) SendEndring(KurvesluttFoer(k - 2), KurvestartEtter(k + 1), k, VertikalkurvaturEndring::kDeleted);
    TISTabellDocT<Vinkelpunkt>::Slettet(i);
}

void Vertikalkurvatur::Endret(unsigned i, unsigned j) {
    SettResultat(false);
    const int k = static_cast<int>(i);
    if (sendEndringer_) SendEndring(KurvesluttFoer(k - 2), KurvestartEtter(k + 2), k, VertikalkurvaturEndring::kChanged);
    TISTabellDocT<Vinkelpunkt>::Endret(i, j);
}

void Vertikalkurvatur::Toemt() {
    SettResultat(false);
    if (sendEndringer_) SendEndring(-kOpenRangeEnd, kOpenRangeEnd, 0, kHeleKurvaturen);
    TISTabellDocT<Vinkelpunkt>::Toemt();
}

bool Vertikalkurvatur::SkalVarsle() const {
    if (Kanal().ErAapen()) return true;
    venterVisning_ = true;
    return false;
}

void Vertikalkurvatur::Varsle(const Melding* melding) {
    if (!Kanal().ErAapen()) return;
    // Invalidated as a whole (message 101), or views skipped while the channel was
    // held: the views redraw everything once.
    const bool alt = melding && melding->code == kInvalidateAll;
    if (!venterVisning_ && !alt) return;
    venterVisning_ = false;
    NotifyViews(kHendelsesbase + kToemt, 0);
}

bool Vertikalkurvatur::UtfoerBeregning() {
    if (elementer_.empty()) return false;
    for (Vinkelpunkt* vp : elementer_) {
        if (!vp->Beregn()) return false;
    }
    return true;
}

// --- queries -------------------------------------------------------------------------

Vinkelpunkt& Vertikalkurvatur::FinnVinkelpunkt(double profilnummer) const {
    const std::size_t n = elementer_.size();
    if (n == 0) throw Beregning::XOK("Vertikalkurvatur::FinnVinkelpunkt");
    if (n == 1) return *elementer_[0];
    // The first VPI from index 1 whose curve end is not before the station. Curve ends
    // increase with the index in a valid alignment, so a binary search finds it.
    auto it = std::lower_bound(elementer_.begin() + 1, elementer_.end(), profilnummer,
                               [](Vinkelpunkt* vp, double x) { return vp->GiKurveslutt().x < x; });
    if (it == elementer_.end()) return *elementer_.back();
    return **it;
}

double Vertikalkurvatur::GiHoeyde(double profilnummer) const { return FinnVinkelpunkt(profilnummer).GiHoeyde(profilnummer); }

double Vertikalkurvatur::GiKrumning(double profilnummer) const { return FinnVinkelpunkt(profilnummer).GiKrumning(profilnummer); }

Vinkelpunkt* Vertikalkurvatur::SkraalengdensStart() const {
    for (Vinkelpunkt* vp : elementer_)
        if (vp->GiKurveslutt().x >= 0.0) return vp;
    return elementer_.back();
}

double Vertikalkurvatur::GiSkraalengde(double profilnummer) const {
    if (elementer_.empty()) throw Beregning::XOK("Vertikalkurvatur::GiSkraalengde");
    if (std::isnan(profilnummer)) return profilnummer;
    if (profilnummer == 0.0) return 0.0;
    if (profilnummer > 0.0) return Skraalengder(*this).Gi(profilnummer);
    Vinkelpunkt* q = SkraalengdensStart();
    double sum = 0.0;
    double b = 0.0;
    double c = 0.0;
    do {
        Vinkelpunkt* forrige = q->GiForrige();
        c = profilnummer;
        if (forrige) {
            const double slutt = forrige->GiKurveslutt().x;
            if (slutt > profilnummer) c = slutt;
        }
        sum -= q->GiSkraalengde(c, b);
        q = forrige;
        b = c;
    } while (c != profilnummer && q);
    return sum;
}

double Vertikalkurvatur::Skraalengder::Gi(double x) {
    // Behind the last station, before the start or at it, the whole walk.
    if (!(x > 0.0) || x < forrige_ || kurvatur_.elementer_.empty()) return kurvatur_.GiSkraalengde(x);
    Vinkelpunkt* q = vp_ ? vp_ : kurvatur_.SkraalengdensStart();
    double c = start_;
    double sum = sum_;
    // The whole stretches before the station, each from where the last one ended.
    for (Vinkelpunkt* neste = q->GiNeste(); neste && x > neste->GiKurvestart().x; neste = q->GiNeste()) {
        const double b = neste->GiKurvestart().x;
        sum += q->GiSkraalengde(c, b);
        q = neste;
        c = b;
    }
    const double lengde = sum + q->GiSkraalengde(c, x);
    // Kept once the station's length is had: a failure leaves the walk where it was.
    vp_ = q;
    start_ = c;
    sum_ = sum;
    forrige_ = x;
    return lengde;
}

ProfilOmraade Vertikalkurvatur::GiOmraade(double fra, double til) const {
    if (elementer_.empty()) return ProfilOmraade{};
    ProfilOmraade o;
    o.minStasjon = std::min(fra, til);
    o.maksStasjon = std::max(fra, til);
    const double h0 = GiHoeyde(fra);
    const double h1 = GiHoeyde(til);
    o.minHoeyde = std::min(h0, h1);
    o.maksHoeyde = std::max(h0, h1);
    for (const Vinkelpunkt* vp : elementer_) {
        if (vp->x >= fra && vp->x <= til) {
            o.minHoeyde = std::min(o.minHoeyde, vp->y);
            o.maksHoeyde = std::max(o.maksHoeyde, vp->y);
        }
    }
    return o;
}

ProfilOmraade Vertikalkurvatur::GiUtstrekning() const {
    if (elementer_.empty()) return ProfilOmraade{};
    ProfilOmraade o{elementer_[0]->x, elementer_[0]->y, elementer_[0]->x, elementer_[0]->y};
    for (const Vinkelpunkt* vp : elementer_) {
        o.minStasjon = std::min(o.minStasjon, vp->x);
        o.maksStasjon = std::max(o.maksStasjon, vp->x);
        o.minHoeyde = std::min(o.minHoeyde, vp->y);
        o.maksHoeyde = std::max(o.maksHoeyde, vp->y);
    }
    return o;
}

// --- edits -------------------------------------------------------------------------------

namespace {

// The intersection of the new line with a guide line; false for lines that are
// parallel, or so nearly parallel that the intersection is not a usable point.
bool Skjaering(const Line& ny, const Line& guide, Point& resultat) {
    const double den = ny.direction.x * guide.direction.y - ny.direction.y * guide.direction.x;
    if (den == 0.0) return false;
    const double t =
        ((guide.point.x - ny.point.x) * ny.direction.y - ny.direction.x * (guide.point.y - ny.point.y)) / den;
    resultat = Point(guide.point.x + t * guide.direction.x, guide.point.y + t * guide.direction.y);
    return std::isfinite(resultat.x) && std::isfinite(resultat.y);
}

}  // namespace

bool Vertikalkurvatur::FlyttTangent(int i, const Line& linje, std::string* grunn) {
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= elementer_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    const std::size_t k = static_cast<std::size_t>(i);
    Vinkelpunkt& a = *elementer_[k];
    Vinkelpunkt& b = *elementer_[k + 1];
    const Point a0 = a.GiPunkt();
    const Point b0 = b.GiPunkt();

    Line venstre;
    if (k >= 1) {
        const Point p = elementer_[k - 1]->GiPunkt();
        venstre = Line(p, a0 - p);
    } else {
        venstre = Line(Point(a0.x, a0.y - 1000.0), tkl::linear_algebra::Vector(0.0, 1000.0));
    }
    Line hoeyre;
    if (k + 2 < elementer_.size()) {
        hoeyre = Line(b0, elementer_[k + 2]->GiPunkt() - b0);
    } else {
        hoeyre = Line(b0, tkl::linear_algebra::Vector(0.0, -1000.0));
    }

    Point a1;
    Point b1;
    if (!Skjaering(linje, venstre, a1) || !Skjaering(linje, hoeyre, b1)) {
        if (grunn)
            *grunn = "tangent " + std::to_string(i + 1) + " (fra profilnummer " +
                     PSL::RoadValueText(PSL::RoadQuantity::Station, a0.x) +
                     ") kan ikke flyttes dit, fordi den nye linjen blir parallell med tangenten ved siden av";
        return false;
    }
    SjekkFlyttet(k, a0, a1);
    SjekkFlyttet(k + 1, b0, b1);

    a.SettPunkt(a1);
    b.SettPunkt(b1);
    bool gyldig = false;
    try {
        gyldig = a.ErGyldig() && b.ErGyldig();
    } catch (const std::exception&) {
        gyldig = false;
    }
    if (!gyldig) {
        // The moved VPI that breaks a rule, in the words the table refuses it with
        // when it is typed.
        if (grunn) {
            for (Vinkelpunkt* vp : {&a, &b}) {
                std::string feil;
                try {
                    feil = vp->Feil();
                } catch (const std::exception& e) {
                    feil = Grunn(e);
                }
                if (feil.empty()) continue;
                *grunn = RadAvvisning("vinkelpunktet i profilnummer " +
                                          PSL::RoadValueText(PSL::RoadQuantity::Station, vp->x) + " med h\xF8yden " +
                                          PSL::RoadValueText(PSL::RoadQuantity::Height, vp->y),
                                      feil);
                break;
            }
        }
        a.SettPunkt(a0);
        b.SettPunkt(b0);
        return false;
    }
    // Let the table apply the new values, so that it stays sorted and announces
    // them; the VPIs are put back first so that the table sees a change.
    const Vinkelpunkt nyA(a1, a.GiRadius());
    const Vinkelpunkt nyB(b1, b.GiRadius());
    a.SettPunkt(a0);
    b.SettPunkt(b0);
    PauseGuard pause(Meldingskanal::Instance());
    unsigned ia = static_cast<unsigned>(k);
    unsigned ib = static_cast<unsigned>(k + 1);
    // The two changes are applied one after the other: the first leaves the pair in
    // between, which the table may refuse although the end result is valid. The
    // values are therefore set directly, with the table's own hooks around them.
    SkalEndres(ia);
    a.SettPunkt(a1);
    Endret(ia, ia);
    SkalEndres(ib);
    b.SettPunkt(b1);
    Endret(ib, ib);
    return true;
}

bool Vertikalkurvatur::FlyttTangent(const Vinkelpunkt& vp, const Line& linje) {
    const int i = Finn(vp);
    if (i == kNotFound) return false;
    return FlyttTangent(i, linje);
}

bool Vertikalkurvatur::Hoeydeforskyv(double dh) {
    for (std::size_t i = 0; i < elementer_.size(); ++i) {
        const Point p = elementer_[i]->GiPunkt();
        SjekkFlyttet(i, p, Point(p.x, p.y + dh));
    }
    for (Vinkelpunkt* vp : elementer_) vp->ForskyvHoeyde(dh);
    SettResultat(false);
    if (sendEndringer_) {
        SendEndring(-kOpenRangeEnd, kOpenRangeEnd, 0, kHeleKurvaturen);
        if (SkalVarsle()) NotifyViews(kHendelsesbase + kToemt, 0);
    }
    SetDirty(true);
    return true;
}

void SjekkVertikalImport(const Vertikalkurvatur& ny, const std::string& feil, long linje) {
    // A VPI no road has is refused in the words of its range, before the read-back
    // below would refuse it only as unreadable: a station or height far beyond would
    // stretch the longitudinal profile over a range no drawing can cover.
    for (unsigned i = 0; i < ny.GiAntall(); ++i) {
        const auto& p = ny.Element(i).GiPunkt();
        for (const auto& [hva, verdi] : {std::pair{PSL::RoadQuantity::Station, p.x}, {PSL::RoadQuantity::Height, p.y}})
            if (!PSL::InRoadRange(hva, verdi))
                throw Vertikalkurvatur::XFormat(PSL::OutOfRoadRangeText(hva, verdi), linje);
    }
    // What the project will save must open again: the VPIs are written and read back
    // through the table's checks, as the project file gives them (a radius that fits
    // may no longer fit once its numbers are written with 15 digits).
    try {
        Vertikalkurvatur proeve(nullptr, false, 0);
        PSL::CheckImport(ny, proeve);
    } catch (const std::exception&) {
        throw Vertikalkurvatur::XFormat(feil, linje);
    }
}

void Vertikalkurvatur::Erstatt(const Vertikalkurvatur& ny, const std::string& feil, long linje) {
    SjekkVertikalImport(ny, feil, linje);
    // Copies of the scratch VPIs go in through this table's own insertion, so that
    // each passes this alignment's checks. When one is refused, the old VPIs are put
    // back and the file is refused: the alignment is never left half built.
    std::vector<std::unique_ptr<Vinkelpunkt>> vps;
    vps.reserve(ny.GiAntall());
    for (unsigned i = 0; i < ny.GiAntall(); ++i) vps.push_back(std::make_unique<Vinkelpunkt>(ny.Element(i)));
    {
        PauseGuard pause(Meldingskanal::Instance());
        if (!TISTabellDocT<Vinkelpunkt>::Erstatt(vps)) throw XFormat(feil, linje);
    }
    // The commands recorded before name VPIs by index in the old table; undone on the
    // new one they would change the wrong VPIs. What becomes of them is the
    // application's affair.
    HistoryService::TellContentReplaced();
}

// --- stored form ----------------------------------------------------------------------

void Vertikalkurvatur::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!SkrivAlle(out)) KastFeil("Skrivefeil");
    out.EndObject(header);
}

void Vertikalkurvatur::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    double verdier[2] = {0.0, 0.0};
    // The first form kept the typical section's extent here: its ends are stations
    // or open, and refused as the typical section's own are.
    if (versjon == 1)
        for (double& verdi : verdier)
            verdi = PSL::ReadRoadValueOrUnbounded(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
    if (!LesAlle(in)) throw LestAvvisningsfeil(in);
    lestVersjon_ = versjon;
    versjon1Verdier_[0] = verdier[0];
    versjon1Verdier_[1] = verdier[1];
    SettResultat(false);
    in.EndObject(header);
}
