/*
 * Keeps the alignment's elements as a table document: it refuses rows that break the element
 * rules, answers questions by station or geometry through the elements, and reports changes. The
 * change hooks all pass through Endring, which resets the result and sends a message, before the
 * table base does its part. Station lookups depend on from-stations that never decrease, so
 * SettInnBeregnet sorts calculated elements before installing them. While the message channel is
 * held, view updates are only noted in venterVisning_; the Venter listener later calls Varsle,
 * which sends one update for them all.
 */
#include "alignment/horizontal/document/Horisontalkurvatur.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/CloneAs.h"
#include "core/persistent/Master.h"
#include "core/tables/RadAvvisning.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

using hkurv::Box;
using hkurv::Element;
using hkurv::Point;
using hkurv::Vector;

// --- HKElementSkaper ---------------------------------------------------------

namespace {

// Copies what the three element types share; each visit method then adds the values of its own
// type.
void KopierFelles(hkurv::Element& target, const hkurv::Element& source) {
    target.setStations(source.fromStation(), source.toStation());
    target.setStartPoint(source.startPoint());
    target.setEndPoint(source.endPoint());
}

}  // namespace

void HKElementSkaper::ElementTilordner::VisitRettlinje(hkurv::Rettlinje& element) {
    // The target's type chose this visit, so the source must have the same type. The reference
    // cast throws std::bad_cast otherwise, before anything has been copied.
    const auto& kilde = dynamic_cast<const hkurv::Rettlinje&>(kilde_);
    KopierFelles(element, kilde);
}

void HKElementSkaper::ElementTilordner::VisitSirkelbue(hkurv::Sirkelbue& element) {
    const auto& kilde = dynamic_cast<const hkurv::Sirkelbue&>(kilde_);
    KopierFelles(element, kilde);
    element.setRadius(kilde.radius());
}

void HKElementSkaper::ElementTilordner::VisitKlotoide(hkurv::Klotoide& element) {
    const auto& kilde = dynamic_cast<const hkurv::Klotoide&>(kilde_);
    KopierFelles(element, kilde);
    element.setStartRadius(kilde.startRadius());
    element.setEndRadius(kilde.endRadius());
    element.setParameter(kilde.parameter());
}

HKElementSkaper& HKElementSkaper::Instance() {
    // Made on the first call and shared by all documents, which pass its address to their table
    // base.
    static HKElementSkaper skaper;
    return skaper;
}

std::unique_ptr<hkurv::Element> HKElementSkaper::Les(Persistent::TIStream& in) {
    return Persistent::ReadObjectAs<hkurv::Element>(in);
}

std::unique_ptr<hkurv::Element> HKElementSkaper::Kopier(const hkurv::Element& element) {
    return Persistent::CloneAs(element);
}

bool HKElementSkaper::Tilordne(hkurv::Element& target, const hkurv::Element& source) {
    ElementTilordner tilordner(source);
    // Aksepter calls the visit for the target's type, which copies from source. The result is true
    // or an exception, never false.
    target.Aksepter(tilordner);
    return true;
}

void HKElementSkaper::Skriv(Persistent::TOStream& out, const hkurv::Element& element) { element.Write(out); }

// --- errors --------------------------------------------------------------------

Horisontalkurvatur::XBadStream::XBadStream() : std::runtime_error(tkl::LoadStringA(5707)) {}
Horisontalkurvatur::XRead::XRead() : std::runtime_error(tkl::LoadStringA(5708)) {}
Horisontalkurvatur::XWrite::XWrite() : std::runtime_error(tkl::LoadStringA(5709)) {}
// A code of 0 means no system error is known and gives the plain text; any other code adds its
// explanation after a full stop.
Horisontalkurvatur::XWrite::XWrite(int feilkode)
    : std::runtime_error(feilkode != 0 ? tkl::LoadStringA(5709) + ". " + tkl::CannotWrite(feilkode) : tkl::LoadStringA(5709)) {}
Horisontalkurvatur::X10Format::X10Format() : std::runtime_error(tkl::LoadStringA(5710)) {}
Horisontalkurvatur::XDXFPlan::XDXFPlan() : std::runtime_error(tkl::LoadStringA(5712)) {}
Horisontalkurvatur::XTom::XTom() : std::runtime_error(tkl::LoadStringA(5713)) {}

// --- the document --------------------------------------------------------------

// Views skipped while the channel was held hear one 115 when it opens again. The
// channel only calls back components that accepted a message during the hold, and a
// sender is never offered its own messages; this small listener accepts the
// alignment's own messages (and the invalidation that ends a stop) so that it is
// called back and can tell the alignment.
class Horisontalkurvatur::Venter : public Komponent {
public:
    explicit Venter(Horisontalkurvatur& eier) : Komponent(true, false), eier_(eier) {}
    ~Venter() override { Avregistrer(); }

    bool BehandleMelding(const Melding& melding) override {
        if (melding.sender == &eier_) return true;
        return Komponent::BehandleMelding(melding);
    }
    void Varsle(const Melding* melding) override { eier_.Varsle(melding); }

private:
    Horisontalkurvatur& eier_;
};

Horisontalkurvatur::Horisontalkurvatur() : Horisontalkurvatur(nullptr) {}

// The unnamed parameter only selects this constructor.
Horisontalkurvatur::Horisontalkurvatur(Frittstaaende)
    : TISTabellDocT<hkurv::Element>(nullptr, kHendelsesbase, 0, &HKElementSkaper::Instance(), true),
      Komponent(false, false),
      krumning_(nullptr, 0.0, "", "", "m", 10),
      tittel_(tkl::LoadStringA(5700)),
      frittstaaende_(true),
      venter_(std::make_unique<Venter>(*this)) {}

Horisontalkurvatur::Horisontalkurvatur(platform::Document* parent)
    : TISTabellDocT<hkurv::Element>(parent, kHendelsesbase, 0, &HKElementSkaper::Instance(), true),
      Komponent(true, true),
      krumning_(nullptr, 0.0, "", "", "m", 10),
      tittel_(tkl::LoadStringA(5700)),
      venter_(std::make_unique<Venter>(*this)) {}

Horisontalkurvatur::~Horisontalkurvatur() {
    // The listener holds a reference to this document and calls into it, so it must go first,
    // while the document is still whole.
    venter_.reset();
    Avregistrer();
}

void Horisontalkurvatur::GaarMed(Komponentgruppe& gruppe) {
    Komponent::GaarMed(gruppe);
    // The listener follows into the same group, since it is there to be called back on the
    // alignment's behalf.
    if (venter_) venter_->GaarMed(gruppe);
}

const hkurv::Element& Horisontalkurvatur::Element(unsigned i) const {
    if (i >= elementer_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return *elementer_[i];
}

hkurv::Element& Horisontalkurvatur::Element(unsigned i) {
    if (i >= elementer_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return *elementer_[i];
}

// For an addition Regelbrudd does not use i, so the element is judged by its own values alone.
bool Horisontalkurvatur::KanTilfoeye(const hkurv::Element& e, unsigned i) const { return Regelbrudd(e, i, false).empty(); }

bool Horisontalkurvatur::KanEndre(const hkurv::Element& e, unsigned i) const {
    // The index test must come first: Regelbrudd looks up the old element and would throw for an
    // index past the end.
    return i < GiAntall() && Regelbrudd(e, i, true).empty();
}

bool Horisontalkurvatur::Endre(const hkurv::Element& nyeVerdier, unsigned& index) {
    if (!KanEndre(nyeVerdier, index)) return false;
    return TISTabellDocT<hkurv::Element>::Endre(nyeVerdier, index);
}

// Gives the text of the first broken rule, or an empty string when the element may be used. The
// type comes first, because a change copies values between elements of one type.
std::string Horisontalkurvatur::Regelbrudd(const hkurv::Element& e, unsigned i, bool endre) const {
    if (endre) {
        const hkurv::Element& gammelt = Element(i);
        if (typeid(e) != typeid(gammelt))
            return "element " + std::to_string(i + 1) + " er en " + hkurv::ArtNavn(gammelt) +
                   ", og et element kan ikke endres til en annen type";
    }
    if (std::string baklengs = hkurv::Baklengsfeil(e); !baklengs.empty()) return baklengs;
    return hkurv::Radiusfeil(e);
}

std::string Horisontalkurvatur::Avvisning(const hkurv::Element& e, unsigned i, bool endre) const {
    // An index past the end yields no text here, although KanEndre answers false for it; without
    // this line Regelbrudd would throw.
    if (endre && i >= GiAntall()) return std::string();
    return RadAvvisning(hkurv::ElementRad(e), Regelbrudd(e, i, endre));
}

void Horisontalkurvatur::LeggTil(std::unique_ptr<hkurv::Element> element) {
    unsigned index = GiAntall();
    // A refused element is reported as a read failure, so loading stops instead of dropping the
    // element.
    if (!Tilfoey(element, index)) throw XRead();
}

void Horisontalkurvatur::ErstattAlle(std::vector<std::unique_ptr<hkurv::Element>> elementer) {
    // Holds the channel until the function returns, so the messages sent during the replacement
    // wait until the table is complete. Replacing nothing with nothing returns early and reports
    // no change.
    PauseGuard pause(Meldingskanal::Instance());
    if (elementer.empty() && elementer_.empty()) return;
    SettInnBeregnet(std::move(elementer));
}

void Horisontalkurvatur::Aksepter(hkurv::Visitor& visitor) {
    for (hkurv::Element* element : elementer_) element->Aksepter(visitor);
}

void Horisontalkurvatur::Aksepter(hkurv::ConstVisitor& visitor) const {
    for (const hkurv::Element* element : elementer_) element->Aksepter(visitor);
}

// --- change handling -------------------------------------------------------------

void Horisontalkurvatur::Endring() {
    // The result is reset before the message goes out, so a receiver that asks back at once meets
    // the new state. The message spans the whole open range, not just the stations of the row that
    // changed.
    SettResultat(false);
    LengdeprofilEndring melding(-kOpenRangeEnd, kOpenRangeEnd);
    Send(melding);
}

void Horisontalkurvatur::Tilfoeyd(unsigned i) {
    Endring();
    TISTabellDocT<hkurv::Element>::Tilfoeyd(i);
}

void Horisontalkurvatur::Slettet(unsigned i) {
    Endring();
    TISTabellDocT<hkurv::Element>::Slettet(i);
}

void Horisontalkurvatur::Endret(unsigned i, unsigned j) {
    Endring();
    TISTabellDocT<hkurv::Element>::Endret(i, j);
}

void Horisontalkurvatur::Toemt() {
    Endring();
    TISTabellDocT<hkurv::Element>::Toemt();
}

bool Horisontalkurvatur::SkalVarsle() const {
    if (Kanal().ErAapen()) return true;
    // Noting the missed update here is what makes Varsle send it later. Three row changes during a
    // hold set the same flag and end in one update.
    venterVisning_ = true;
    return false;
}

void Horisontalkurvatur::Varsle(const Melding*) {
    if (!venterVisning_ || !Kanal().ErAapen()) return;
    // Cleared before the views are told, so a callback arriving while they redraw does not send
    // the update again.
    venterVisning_ = false;
    NotifyViews(kHendelsesbase + kToemt, 0);
}

bool Horisontalkurvatur::UtfoerBeregning() {
    // An empty table has nothing to check and counts as calculated.
    if (GiAntall() > 0) Datakontroll(false);
    return true;
}

// --- queries -----------------------------------------------------------------------

unsigned Horisontalkurvatur::FinnElementIndeks(double profilnummer) const {
    const std::size_t n = elementer_.size();
    if (n == 0) throw std::out_of_range("invalid vector<T> subscript");
    // The last element after the first whose from-station is not above profilnummer; the
    // from-stations never decrease, so a binary search finds it. A station that is
    // not a number stays with the first element.
    if (std::isnan(profilnummer)) return 0;
    // Starting at the second element keeps the result from falling below 0. With from-stations 0,
    // 100 and 250, station 100 stops at index 2 and gives 1, while station -5 stops at index 1 and
    // gives 0.
    auto it = std::upper_bound(elementer_.begin() + 1, elementer_.end(), profilnummer,
                               [](double x, const hkurv::Element* e) { return x < e->fromStation(); });
    return static_cast<unsigned>(it - elementer_.begin()) - 1;
}

unsigned Horisontalkurvatur::FinnElementIndeks(double profilnummer, unsigned fra) const {
    const std::size_t n = elementer_.size();
    // `fra` is a hint for callers whose stations rise. It is dropped when it is out of range or
    // lies beyond the station; element 0 is exempt because it also answers for stations before the
    // alignment.
    if (fra >= n || std::isnan(profilnummer) || (fra > 0 && elementer_[fra]->fromStation() > profilnummer))
        return FinnElementIndeks(profilnummer);
    // From-stations never decrease: the answer is the last element from `fra` on
    // whose from-station is not above the station (the first counts as such).
    std::size_t i = fra;
    while (i + 1 < n && !(profilnummer < elementer_[i + 1]->fromStation())) ++i;
    // Among elements with equal from-stations this is the last one, the same answer as the binary
    // search gives.
    return static_cast<unsigned>(i);
}

const hkurv::Element& Horisontalkurvatur::FinnElement(double profilnummer) const { return Element(FinnElementIndeks(profilnummer)); }

Point Horisontalkurvatur::GiKoordinat(double profilnummer, double sideavstand) const {
    return FinnElement(profilnummer).GiKoordinat(profilnummer, sideavstand);
}

Vector Horisontalkurvatur::GiNormal(double profilnummer) const { return FinnElement(profilnummer).GiNormal(profilnummer); }

double Horisontalkurvatur::GiKrumning(double profilnummer) const {
    // Unlike the other station queries, which throw on an empty table, this one answers with no
    // curvature.
    if (elementer_.empty()) return 0.0;
    return FinnElement(profilnummer).GiKrumning(profilnummer);
}

double Horisontalkurvatur::FinnProfilnummer(const Point& punkt) const {
    double s = kIngenProfilnummer;
    for (const hkurv::Element* element : elementer_) {
        double found = 0.0;
        // The first element in table order that accepts the point wins, even if a later one would
        // accept it too.
        if (element->FinnProfilnummer(found, punkt)) return found;
    }
    return s;
}

bool Horisontalkurvatur::FinnSkjaeringer(std::vector<Point>& punkter, const tkl::geometry::Line& linje) const {
    // The line becomes a chain of two points, so lines and chains share the joint handling below.
    return FinnSkjaeringer(punkter, SegmentChain(linje.point, linje.point + linje.direction), 1);
}

namespace {

// The direction of travel at an end of an element; none where it has none to tell.
Vector Retning(const hkurv::Element& element, double profilnummer) {
    // A zero vector stands for no direction, both for a degenerate element and for one whose
    // direction is not finite.
    if (element.ErDegenerert()) return Vector{};
    const Vector r = element.GiRetning(profilnummer);
    return std::isfinite(r.x) && std::isfinite(r.y) ? r : Vector{};
}

}  // namespace

bool Horisontalkurvatur::FinnSkjaeringer(std::vector<Point>& punkter, const PointChain& kjede, std::size_t i) const {
    const std::size_t foer = punkter.size();
    // The joint loop needs at least one element: with none, both neighbours would be null at j =
    // 0.
    if (elementer_.empty()) return false;
    for (const hkurv::Element* element : elementer_) element->FinnSkjaeringerMellom(punkter, kjede, i);
    // The joints, and the ends.
    const std::size_t n = elementer_.size();
    // Two elements give three places: j = 0 is the start, 1 the joint and 2 the end. Each joint is
    // tested once here, not once per neighbour.
    for (std::size_t j = 0; j <= n; ++j) {
        const hkurv::Element* inn = j > 0 ? elementer_[j - 1] : nullptr;
        const hkurv::Element* ut = j < n ? elementer_[j] : nullptr;
        const Point ledd = ut ? ut->startPoint() : inn->endPoint();
        // The incoming direction is turned round so that fra and til both point away from the
        // joint. At the two ends of the alignment the missing side is a zero vector.
        const Vector fra = inn ? -Retning(*inn, inn->toStation()) : Vector{};
        const Vector til = ut ? Retning(*ut, ut->fromStation()) : Vector{};
        if (CrossesAtJoint(ledd, fra, til, kjede, i)) punkter.push_back(ledd);
    }
    // Points already in the list are kept, so only growth during this call counts as a find.
    return punkter.size() > foer;
}

Box Horisontalkurvatur::GiOmraade(double fra, double til) const {
    Box result;
    bool any = false;
    for (const hkurv::Element* element : elementer_) {
        const Box b = element->GiOmraade(fra, til);
        // Width plus height must be positive, so a box 10 wide and 0 high counts while an empty
        // one is skipped and cannot pull the result towards its own position. Written as a
        // negation, the test also skips NaN.
        if (!((b.maxX - b.minX) + (b.maxY - b.minY) > 0)) continue;
        if (!any) {
            result = b;
            any = true;
        } else {
            result.minX = std::min(result.minX, b.minX);
            result.minY = std::min(result.minY, b.minY);
            result.maxX = std::max(result.maxX, b.maxX);
            result.maxY = std::max(result.maxY, b.maxY);
        }
    }
    return any ? result : Box{};
}

double Horisontalkurvatur::GiStartProfilnummer() const { return Element(0).fromStation(); }

double Horisontalkurvatur::GiSluttProfilnummer() const {
    // On an empty table the subtraction wraps to the largest unsigned value, which Element refuses
    // with out_of_range.
    return Element(GiAntall() - 1).toStation();
}

bool Horisontalkurvatur::HarKlotoide() const {
    for (const hkurv::Element* element : elementer_) {
        if (typeid(*element) == typeid(hkurv::Klotoide)) return true;
    }
    return false;
}

// --- whole-table replacement ---------------------------------------------------------

std::vector<std::unique_ptr<hkurv::Element>> Horisontalkurvatur::Kopi() const {
    std::vector<std::unique_ptr<hkurv::Element>> kopi;
    kopi.reserve(elementer_.size());
    // Deep copies owned by the caller: work on them does not touch the table until they are handed
    // to SettInnBeregnet.
    for (const hkurv::Element* element : elementer_) kopi.push_back(Persistent::CloneAs(*element));
    return kopi;
}

void Horisontalkurvatur::SettInnBeregnet(std::vector<std::unique_ptr<hkurv::Element>> elementer) {
    std::vector<hkurv::Element*> nye;
    nye.reserve(elementer.size());
    // Ownership passes to raw pointers here. The reserve above ensures that push_back allocates
    // nothing, so no released element is lost to a failed allocation.
    for (auto& element : elementer) nye.push_back(element.release());
    // A calculation may leave elements out of from-station order (reversed elements
    // run backwards until re-stationed); the table keeps its order invariant.
    // (Re-stationing leaves them in order; the check spares the sort then.)
    const auto foer = [](const hkurv::Element* a, const hkurv::Element* b) { return a->fromStation() < b->fromStation(); };
    // From-stations 0, 200, 100 become 0, 100, 200; the stable sort leaves elements with equal
    // stations in the order the calculation gave them.
    if (!std::is_sorted(nye.begin(), nye.end(), foer)) std::stable_sort(nye.begin(), nye.end(), foer);
    BlockedVector<hkurv::Element*> old;
    // The old elements are set aside and deleted only after the new ones are in place, so the
    // table never holds deleted pointers.
    old.swap(elementer_);
    elementer_.assign(nye.begin(), nye.end());
    SlettElementer(old);
    // Comes last, so that whoever is told of the change finds the new elements.
    Toemt();
}
