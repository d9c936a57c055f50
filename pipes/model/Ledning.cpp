/*
 * Keeps the points and properties of one pipe, announces their changes and stores them. Setters
 * and bulk replacements report through Toemt, single row changes through Tilfoeyd, Slettet and
 * Endret; these send the change on the message channel before the table base handles it. While the
 * channel is held, SkalVarsle keeps the views waiting and sets venterVisning_, and Varsle later
 * gives them one refresh. Points copied from another pipe are checked before this pipe is changed.
 */
#include "pipes/model/Ledning.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/KastFeil.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "pipes/model/Ledninger.h"

#include <cmath>
#include <utility>

namespace {

constexpr const char* kKopieringFeilet = "Ledning::KopierElementer: Kopiering feilet!";
constexpr const char* kBlanke = " \t\n\v\f\r";

std::string Trim(const std::string& tekst) {
    const auto foerst = tekst.find_first_not_of(kBlanke);
    // The text is blank throughout; without this return, substr would be given npos as its start
    // and throw.
    if (foerst == std::string::npos) return std::string();
    const auto sist = tekst.find_last_not_of(kBlanke);
    // For "  VA " foerst is 2 and sist is 3, so 3 - 2 + 1 = 2 characters are kept.
    return tekst.substr(foerst, sist - foerst + 1);
}

// Whether a pipe under this parent announces its changes: always, unless its pipes
// document is a scratch one.
bool Sender(const platform::Document* parent) {
    // The cast gives null for no parent and for a parent of another type, and such a pipe
    // announces its changes.
    const auto* ledninger = dynamic_cast<const Ledninger*>(parent);
    return !ledninger || ledninger->SenderEndringer();
}

}  // namespace

// Views skipped while the channel was held hear one 225 when it opens again. The
// channel calls back only components that accepted a message during the hold, and a
// sender is never offered its own messages; this listener accepts the pipe's own
// messages so that it is called back and can tell the pipe.
class Ledning::Venter : public Komponent {
public:
    explicit Venter(Ledning& eier) : Komponent(true, false), eier_(eier) {}
    // Leaves the channel while the overrides above still stand; in the base destructor a call
    // would no longer reach them.
    ~Venter() override { Avregistrer(); }

    bool BehandleMelding(const Melding& melding) override { return melding.sender == &eier_; }
    void Varsle(const Melding* melding) override { eier_.Varsle(melding); }

private:
    Ledning& eier_;
};

Ledning::Ledning() : Ledning(nullptr, "-", "-", false) {}

Ledning::Ledning(platform::Document* parent, std::string navn, std::string kategori, bool trykkledning)
    : TDSTabellDocT<Ledningsknekk>(parent, kHendelsesbase, 10),
      Komponent(Sender(parent), Sender(parent)),
      navn_(std::move(navn)),
      kategori_(std::move(kategori)),
      trykkledning_(trykkledning) {
    // Under a scratch document there is no listener, so venter_ can be null.
    if (Sender(parent)) venter_ = std::make_unique<Venter>(*this);
}

// The points are assigned directly, not inserted one by one, which is why nothing is announced.
// The category is taken as it is, without the trimming that Tilordne does.
Ledning::Ledning(platform::Document* parent, const Ledning& kilde)
    : Ledning(parent, kilde.navn_, kilde.kategori_, kilde.trykkledning_) {
    elementer_ = kilde.elementer_;
    for (Ledningsknekk& punkt : elementer_) punkt.SettEier(this);
}

Ledning::~Ledning() {
    // The listener goes first, because it holds a reference to this pipe and calls into it.
    venter_.reset();
    Avregistrer();
}

Ledninger* Ledning::GiLedninger() const { return dynamic_cast<Ledninger*>(GetParentDoc()); }

Horisontalkurvatur* Ledning::GiHorisontalkurvatur() const {
    const Ledninger* ledninger = GiLedninger();
    return ledninger ? ledninger->GiHorisontalkurvatur() : nullptr;
}

void Ledning::SettNavn(const std::string& navn) {
    navn_ = navn;
    Toemt();
}

void Ledning::SettKategori(const std::string& kategori) {
    kategori_ = Trim(kategori);
    Toemt();
}

void Ledning::SettTrykkledning(bool trykkledning) {
    trykkledning_ = trykkledning;
    Toemt();
}

std::vector<Ledningsknekk> Ledning::KopiAvPunkter(const Ledning& annen) const {
    std::vector<Ledningsknekk> punkter(annen.elementer_.begin(), annen.elementer_.end());
    // The stations must rise strictly: 10, 20, 20 is refused at the third point, since 20 < 20 is
    // false. The first point only needs a finite station.
    for (std::size_t i = 0; i < punkter.size(); ++i) {
        const double s = punkter[i].GiProfilnummer();
        // What the table's insertion would refuse: a station that is no number or
        // that is taken.
        if (!std::isfinite(s) || (i > 0 && !(punkter[i - 1].GiProfilnummer() < s))) KastFeil(kKopieringFeilet);
        // The owner is stored as non-const although this method is const; the pipe itself is not
        // changed here.
        punkter[i].SettEier(const_cast<Ledning*>(this));
    }
    return punkter;
}

// Does not check the order of the points, so they must come from KopiAvPunkter.
void Ledning::ErstattPunkter(std::vector<Ledningsknekk> punkter) {
    // Replacing nothing with nothing is no change and is not announced.
    if (punkter.empty() && elementer_.empty()) return;
    decltype(elementer_) nye;
    // The new container is filled before the swap, so a failed allocation leaves the old points in
    // place.
    nye.assign(std::make_move_iterator(punkter.begin()), std::make_move_iterator(punkter.end()));
    elementer_.swap(nye);
    Toemt();
}

void Ledning::KopierElementer(const Ledning& annen) {
    // Made before anything changes, so a refused point leaves this pipe as it was.
    std::vector<Ledningsknekk> punkter = KopiAvPunkter(annen);
    PauseGuard pause(Meldingskanal::Instance());
    ErstattPunkter(std::move(punkter));
}

void Ledning::Tilordne(const Ledning& kilde) {
    // Everything is made first; the swaps that follow cannot fail.
    std::string navn = kilde.navn_;
    std::string kategori = Trim(kilde.kategori_);
    std::vector<Ledningsknekk> punkter = KopiAvPunkter(kilde);
    PauseGuard pause(Meldingskanal::Instance());
    navn_.swap(navn);
    kategori_.swap(kategori);
    trykkledning_ = kilde.trykkledning_;
    decltype(elementer_) nye;
    nye.assign(std::make_move_iterator(punkter.begin()), std::make_move_iterator(punkter.end()));
    elementer_.swap(nye);
    Toemt();
}

bool Ledning::KanTilfoeye(const Ledningsknekk& punkt, unsigned index) const {
    return Regelbrudd(punkt, index, false).empty();
}

bool Ledning::KanEndre(const Ledningsknekk& punkt, unsigned i) const {
    // The range is tested here because Regelbrudd passes i on without comparing it with the row
    // count.
    return i < GiAntall() && Regelbrudd(punkt, i, true).empty();
}

std::string Ledning::Avvisning(const Ledningsknekk& punkt, unsigned i, bool endre) const {
    return RadAvvisning(
        "ledningspunktet i profilnummer " + PSL::RoadValueText(PSL::RoadQuantity::Station, punkt.GiProfilnummer()),
        Regelbrudd(punkt, i, endre));
}

// The one source of the rule: KanTilfoeye and KanEndre ask whether this text is empty and
// Avvisning shows it, so a refusal and its reason agree. With `endre` set, a point that keeps its
// station does not collide with itself.
std::string Ledning::Regelbrudd(const Ledningsknekk& punkt, unsigned i, bool endre) const {
    return EttProfilnummerPerRad(punkt.GiProfilnummer(), Finn(punkt), i, endre, "et annet punkt i ledningen");
}

// --- change announcement ------------------------------------------------------------

void Ledning::SendEndring() { endring_.Send(*this); }

void Ledning::SendTilbakeholdte() { endring_.SendHoldt(*this); }

void Ledning::Tilfoeyd(unsigned i) {
    // The owner is set before the message goes out, so a receiver that looks at the new point
    // finds this pipe behind it.
    elementer_[i].SettEier(this);
    SendEndring();
    TDSTabellDocT<Ledningsknekk>::Tilfoeyd(i);
}

void Ledning::Slettet(unsigned i) {
    SendEndring();
    TDSTabellDocT<Ledningsknekk>::Slettet(i);
}

void Ledning::Endret(unsigned i, unsigned j) {
    // The point now stands at j, as a new station can move it: in 10, 20, 30, changing 10 to 35
    // gives i = 0 and j = 2.
    elementer_[j].SettEier(this);
    SendEndring();
    TDSTabellDocT<Ledningsknekk>::Endret(i, j);
}

void Ledning::Toemt() {
    // The points may just have been swapped in or read, so each is given its owner again. After a
    // mere change of name this does no harm.
    for (Ledningsknekk& punkt : elementer_) punkt.SettEier(this);
    SendEndring();
    TDSTabellDocT<Ledningsknekk>::Toemt();
}

// Saying no also records that the views have missed something, which Varsle makes good later. The
// flag is mutable because this method is const.
bool Ledning::SkalVarsle() const {
    if (Kanal().ErAapen()) return true;
    venterVisning_ = true;
    return false;
}

void Ledning::GaarMed(Komponentgruppe& gruppe) {
    Komponent::GaarMed(gruppe);
    // The listener must follow the pipe into the group to go on hearing its messages.
    if (venter_) venter_->GaarMed(gruppe);
}

bool Ledning::BehandleMelding(const Melding& melding) {
    // A profile change counts without asking the base. Only the flag is set here, so several
    // messages end in a single refresh.
    const bool beroert = melding.code == kLongitudinalProfileChanged || Komponent::BehandleMelding(melding);
    if (beroert) venterVisning_ = true;
    return beroert;
}

void Ledning::Varsle(const Melding*) {
    // While the channel is still held the flag stays set, and a later call does the work.
    if (!Kanal().ErAapen() || !venterVisning_) return;
    // Cleared before the views are told, so a second call, from the channel or from the listener,
    // sends nothing more.
    venterVisning_ = false;
    NotifyViews(kHendelsesbase + kToemt, 0);
}

// --- stored form ----------------------------------------------------------------------

void Ledning::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Read takes the fields in this order, so a change here needs a new version and a matching
    // branch there.
    out << navn_ << kategori_ << trykkledning_;
    if (!SkrivAlle(out)) KastFeil("Skrivefeil");
    out.EndObject(header);
}

void Ledning::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    std::string navn;
    std::string kategori;
    bool trykkledning = false;
    in >> navn;
    // Version 1 holds only the name, version 2 also the flag, and version 3 puts the category
    // before the flag. What a file lacks becomes an empty category and a false flag.
    if (versjon >= 3) in >> kategori;
    if (versjon >= 2) in >> trykkledning;
    // Holds the views back until the points, name, category and flag belong together.
    PauseGuard pause(Meldingskanal::Instance());
    // The point table is read all or nothing; the rest is applied only after it.
    if (!LesAlle(in)) throw LestAvvisningsfeil(in);
    in.EndObject(header);
    navn_.swap(navn);
    kategori_.swap(kategori);
    trykkledning_ = trykkledning;
    Toemt();
}
