/*
 * Makes changes to a Parsell undoable by wrapping them in commands. A command holds a persistent
 * reference instead of a pointer, and FinnParsell looks the object up anew at each Do and Undo.
 * The value commands remember the old and the new value, Tverrprofilering saves the cross-section
 * table before it generates a new one, and Import carries the part's text from before and after.
 * Undo relies on what Do stored, except in Import, which has both texts from its constructor.
 */
#include "project/commands/ParsellHandling.h"

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/Persistent.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/RoadRange.h"
#include "project/document/Parsell.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"

#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <typeinfo>

namespace ParsellHandling {

namespace {

PersistentReference::Master<std::string>& Referansetjeneste() {
    PersistentReference::Master<std::string>* master = PersistentReference::GiMaster();
    // Without a master no reference can be made or resolved, so both uses stop here instead of
    // following a null pointer.
    if (!master) throw std::logic_error("Tavo::Dereference: Unknown reference!");
    return *master;
}

std::string ToDesimaler(double verdi) {
    char buffer[64];
    // Rounds to two decimals, so 1.5 becomes "1.50"; snprintf cuts a longer text at the buffer's
    // end and still closes it with a null character.
    std::snprintf(buffer, sizeof buffer, "%.2f", verdi);
    return buffer;
}

}  // namespace

// --- Kommando ---------------------------------------------------------------------------

Kommando::Kommando(const Parsell& parsell) : referanse_(Referansetjeneste().CreateReference(&parsell)) {}

Parsell& Kommando::FinnParsell() const {
    PersistentReference::Object* objekt = Referansetjeneste().Dereference(referanse_);
    auto* parsell = dynamic_cast<Parsell*>(objekt);
    // The pointer form of dynamic_cast gives null both for a null object and for one of another
    // class, so the two cases end in the same exception.
    if (!parsell) throw std::bad_cast();
    return *parsell;
}

void Kommando::SkrivStart(Persistent::TOStream& out) const {
    // The base class's state goes before the reference, and LesStart must take them in that order.
    Action::Command::Write(out);
    out << referanse_;
}

void Kommando::LesStart(Persistent::TIStream& in) {
    Action::Command::Read(in);
    in >> referanse_;
}

// --- SettAdmInfo ---------------------------------------------------------------------------

SettAdmInfo::SettAdmInfo(const Parsell& parsell, const AdmInfo& ny) : VerdiKommandoT(parsell, ny) {}

void SettAdmInfo::Do() {
    Parsell& p = FinnParsell();
    // The old value is copied before the change but stored only after it: if the setter throws,
    // gammel_ keeps what it had. A repeated Do takes the old value afresh.
    AdmInfo gammel = p.GiAdmInfo();
    p.SettAdmInfo(ny_);
    gammel_ = std::move(gammel);
}

void SettAdmInfo::Undo() { FinnParsell().SettAdmInfo(gammel_); }

std::string SettAdmInfo::Description() { return tkl::LoadStringOrEmpty(7161); }

void EndreAdmInfo(const Parsell& parsell, const AdmInfo& ny) {
    // Pressing OK without a change leaves no step in the history. The comparison includes the file
    // name, so a new name alone counts as a change.
    if (ny == parsell.GiAdmInfo()) return;
    SettAdmInfo kommando(parsell, ny);
    Action::GlobalHistory::Instance()->Execute(kommando);
}

// --- SettKorreksjonsfaktorer ------------------------------------------------------------

SettKorreksjonsfaktorer::SettKorreksjonsfaktorer(const Parsell& parsell, const Massebalanse::Korreksjonsfaktorer& ny)
    : VerdiKommandoT(parsell, ny) {}

void SettKorreksjonsfaktorer::Do() {
    Parsell& p = FinnParsell();
    // Kept in a local until the setter has succeeded, as in SettAdmInfo::Do.
    const Massebalanse::Korreksjonsfaktorer gammel = p.GiKorreksjonsfaktorer();
    p.SettKorreksjonsfaktorer(ny_);
    gammel_ = gammel;
}

void SettKorreksjonsfaktorer::Undo() { FinnParsell().SettKorreksjonsfaktorer(gammel_); }

std::string SettKorreksjonsfaktorer::Description() {
    // The order fylling, jord, fjell must match the placeholders in the text; a factor of 1.2 is
    // shown as "1.20".
    return tkl::FillPlaceholders(tkl::LoadStringOrEmpty(7160), {ToDesimaler(ny_.fylling), ToDesimaler(ny_.jord), ToDesimaler(ny_.fjell)});
}

// --- Tverrprofilering -------------------------------------------------------------------

Tverrprofilering::Tverrprofilering(const Parsell& parsell, std::string terrengkoder, std::string masseutskiftningskoder,
                                   std::string fjellkoder, double venstre, double hoeyre, int flagg, double avstand)
    : Kommando(parsell),
      terreng_(std::move(terrengkoder)),
      masseutskiftning_(std::move(masseutskiftningskoder)),
      fjell_(std::move(fjellkoder)),
      venstre_(venstre),
      hoeyre_(hoeyre),
      flagg_(flagg),
      avstand_(avstand) {}

void Tverrprofilering::Do() {
    Parsell& p = FinnParsell();
    std::string memento;
    {
        tkl::busy::Section foersteHalvdel(1, 2);
        // The table must be saved before the generation starts, for both Undo and the handler
        // below restore it from this text.
        memento = p.SkrivTverrprofiltabell();
    }
    memento_ = memento;
    try {
        tkl::busy::Section andreHalvdel(1, 2);
        // The codes are kept as text and parsed at each run. Parsing lies inside the try, so an
        // error in a code takes the same way back as a failed generation.
        p.GenererTverrprofiler(Kart::LesTemakodeIntervaller(terreng_), Kart::LesTemakodeIntervaller(masseutskiftning_),
                               Kart::LesTemakodeIntervaller(fjell_), venstre_, hoeyre_, flagg_, avstand_);
    } catch (...) {
        // The history keeps no failed command: the table goes back as it was.
        StopGuard stopp(Meldingskanal::Instance());
        p.LesTverrprofiltabell(memento_);
        // Passes the original exception on once the table is restored, so the caller still learns
        // why the generation failed.
        throw;
    }
}

void Tverrprofilering::Undo() {
    Parsell& p = FinnParsell();
    StopGuard stopp(Meldingskanal::Instance());
    p.LesTverrprofiltabell(memento_);
}

std::string Tverrprofilering::Description() { return tkl::LoadStringOrEmpty(5130); }

void Tverrprofilering::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivStart(out);
    // The saved table goes along with the parameters, so a command read back from a stream can
    // still be undone.
    out << terreng_ << masseutskiftning_ << fjell_ << venstre_ << hoeyre_ << flagg_ << avstand_ << memento_;
    out.EndObject(header);
}

void Tverrprofilering::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // A separate command takes the values and replaces this one only after EndObject, so a failed
    // read leaves this command as it was.
    Tverrprofilering lest;
    lest.LesStart(in);
    in >> lest.terreng_ >> lest.masseutskiftning_ >> lest.fjell_;
    // The widths to either side, and the distance between cross-sections along the road.
    lest.venstre_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Offset, PSL::RoadValueRole::Alone);
    // Left, right, flag and distance must be read in the order Write puts them out. The flag is an
    // int and goes by the plain operator between the road values.
    lest.hoeyre_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Offset, PSL::RoadValueRole::Alone);
    in >> lest.flagg_;
    lest.avstand_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Length, PSL::RoadValueRole::Alone);
    in >> lest.memento_;
    in.EndObject(header);
    *this = lest;
}

// --- Import ---------------------------------------------------------------------------------

Import::Import(const Parsell& parsell, int del, std::string beskrivelse, std::string foer, std::string etter)
    : Kommando(parsell), del_(del), beskrivelse_(std::move(beskrivelse)), foer_(std::move(foer)),
      etter_(std::move(etter)) {}

// Do and Undo are the same operation with different texts. Running the import again needs only
// etter_, not its source.
void Import::Do() { FinnParsell().LesDel(del_, etter_); }

void Import::Undo() { FinnParsell().LesDel(del_, foer_); }

std::string Import::Description() { return beskrivelse_; }

void Import::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivStart(out);
    out << del_ << beskrivelse_ << foer_ << etter_;
    out.EndObject(header);
}

void Import::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    Import lest;
    lest.LesStart(in);
    in >> lest.del_ >> lest.beskrivelse_ >> lest.foer_ >> lest.etter_;
    // An unknown part number is refused while reading, before it can reach LesDel in a later Do or
    // Undo.
    if (!Parsell::ErDel(lest.del_)) throw std::runtime_error("Ukjent del av parsellen: " + std::to_string(lest.del_));
    in.EndObject(header);
    *this = lest;
}

}  // namespace ParsellHandling
