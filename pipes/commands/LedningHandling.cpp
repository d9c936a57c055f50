/*
 * Copies a pipe as an undoable command whose own state is a text reference and two indices, so it
 * can be written, read back and run again. Do replaces the wanted position with the index the
 * insertion reports, and Undo deletes at that index. Undo therefore belongs directly after its Do,
 * with the table as Do left it.
 */
#include "pipes/commands/LedningHandling.h"

#include "core/persistent/KastFeil.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "toolkit/util/LoadString.h"

namespace LedningerHandling {

namespace {

constexpr int kVerbKopier = 12010;  // "kopiering av"
constexpr int kKopiTillegg = 12011;  // " (kopi)"

}  // namespace

KopierElement::KopierElement(Ledninger& ledninger, unsigned kilde, unsigned posisjon)
    : referanse_(TabellHandling::detail::LagReferanse(ledninger)),
      kilde_(static_cast<int>(kilde)),
      posisjon_(static_cast<int>(posisjon)) {}

void KopierElement::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Action::Command::Write(out);
    out << referanse_ << kilde_ << posisjon_;
    out.EndObject(header);
}

void KopierElement::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Action::Command::Read(in);
    // The values land in locals first, so a throw before EndObject returns leaves these three
    // members as they were; the base part has been read by then.
    std::string referanse;
    int kilde = 0;
    int posisjon = 0;
    in >> referanse >> kilde >> posisjon;
    in.EndObject(header);
    referanse_.swap(referanse);
    kilde_ = kilde;
    posisjon_ = posisjon;
}

Ledninger& KopierElement::FinnLedninger() const {
    // A reference can resolve to a table of another type; the cast then gives null and the command
    // is refused.
    auto* ledninger =
        dynamic_cast<Ledninger*>(&TabellHandling::detail::FinnReferanse(referanse_, kKopieringSviktet));
    if (!ledninger) KastFeil(kKopieringSviktet);
    return *ledninger;
}

void KopierElement::Do() {
    Ledninger& ledninger = FinnLedninger();
    // With 3 pipes a kilde_ of 0 to 2 passes. Only the lower bound of posisjon_ is tested here.
    if (kilde_ < 0 || static_cast<unsigned>(kilde_) >= ledninger.GiAntall() || posisjon_ < 0)
        KastFeil(kKopieringSviktet);
    const Ledning& original = ledninger.Element(static_cast<unsigned>(kilde_));
    std::unique_ptr<Ledning> kopi = ledninger.Kopier(original);
    kopi->SettNavn(original.GiNavn() + tkl::LoadStringA(kKopiTillegg));
    unsigned at = static_cast<unsigned>(posisjon_);
    if (!ledninger.Tilfoey(kopi, at)) KastFeil(kKopieringSviktet);  // the copy goes with it
    // A redo starts from this index, not from the one first asked for.
    posisjon_ = static_cast<int>(at);
}

void KopierElement::Undo() {
    Ledninger& ledninger = FinnLedninger();
    if (posisjon_ < 0 || !ledninger.Slett(static_cast<unsigned>(posisjon_))) KastFeil(kKopieringSviktet);
}

std::string KopierElement::Description() {
    return TabellHandling::Beskrivelse(kVerbKopier, FlyttTraits::Tekst(kilde_), kilde_);
}

}  // namespace LedningerHandling
