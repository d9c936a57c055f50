#pragma once
// Undoable table commands: add, change and delete an element of an element table,
// and move an element of a table that can move them, through the command history.
//
// A command never holds a pointer to its table or to an element: it names the table
// by its text reference (PersistentReference) and keeps elements as PSL text, so that
// a command history can be written, read back and replayed, and so that an element
// that was deleted and restored is a new object.
//
// An element type X takes part by specialising ElementKommandoer<X> in its own
// subsystem with its tags and its description noun:
//
//   template <>
//   struct TabellHandling::ElementKommandoer<Vinkelpunkt> {
//       static constexpr std::string_view kBase = Persistent::tags::CVKB;
//       static constexpr std::string_view kTilfoey = Persistent::tags::CVKT;
//       static constexpr std::string_view kEndre = Persistent::tags::CVKE;
//       static constexpr std::string_view kSlett = Persistent::tags::CVKS;
//       static constexpr int kSubstantiv = 11000;  // "vinkelpunkt"
//   };
//
// and registers the three commands of Redigering<X> (Tilfoey, Endre, Slett below)
// with its subsystem's registration function. A command whose table reference does
// not resolve, whose stored index is out of range or whose element text cannot be
// read fails with the command's own error; it never follows a bad reference.
//
// IsValid (asked before a command is executed, and for every command of a history
// file before the first of them is replayed) finds the table as Do does, so a
// reference that no longer resolves fails it with the command's error; it answers
// false for stored values that no table could take: a negative index or position,
// an element text that the table's creator cannot read. Whether an index lies
// inside the table is known only when the command runs: an earlier command of the
// same history may add the element it names.

#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/KastFeil.h"
#include "core/tables/RadAvvisning.h"
#include "core/persistent/Persistent.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/ClassTags.h"
#include "core/tables/TabellT.h"

#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace TabellHandling {

// The fixed failure texts of the commands.
inline constexpr const char* kTilfoeySviktet = "Tilfoey sviktet";
inline constexpr const char* kAngreTilfoeyingSviktet = "Angre tilfoeying sviktet";
inline constexpr const char* kEndreSviktet = "Endre sviktet";
inline constexpr const char* kSlettSviktet = "Slett sviktet";
inline constexpr const char* kAngreSlettingSviktet = "Angre sletting sviktet";
inline constexpr const char* kFlyttSviktet = "Flytt sviktet";

// String ids of the verbs of the descriptions.
inline constexpr int kVerbTilfoey = 10500;  // "tilføying av"
inline constexpr int kVerbEndre = 10501;    // "endring av"
inline constexpr int kVerbSlett = 10502;    // "sletting av"
inline constexpr int kVerbFlytt = 10503;    // "flytting av"
inline constexpr int kElementUtenNavn = 10510;  // "element #"

// The element text in index form: the noun (a string id; 0 for none), a blank, "#"
// and the index + 1. Empty when the noun is.
std::string ElementTekst(int substantiv, int indeks);
// The description of a command: the verb, a blank and the element text; an empty
// element text gives "element #" and the index + 1 instead.
std::string Beskrivelse(int verb, const std::string& elementTekst, int indeks);

// The element text at the start of a sentence: "Vinkelpunkt #3"; an empty element
// text gives "Element #" and the index + 1.
std::string ElementNavn(const std::string& elementTekst, int indeks);

// Specialised by every element type that the commands change (see above).
template <class X>
struct ElementKommandoer;

// The element's text as its table's creator writes it to a PSL stream.
template <class X>
std::string SkrivElementTekst(ElementSkaperT<X>& skaper, const X& element) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    skaper.Skriv(out, element);
    return text.str();
}

// An element kept as PSL text; the empty text stands for no element.
template <class X>
class DynamicMemento : public Persistent::Class {
public:
    DynamicMemento() = default;
    // From an element pointer (null gives the empty text).
    DynamicMemento(const X* element, ElementSkaperT<X>& skaper)
        : tekst_(element ? SkrivElementTekst(skaper, *element) : std::string()) {}

    TAVO_PERSISTENT(Persistent::tags::CTMD, 1)

    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{StaticTag(), kVersion};
        out.BeginObject(header);
        out << tekst_;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{StaticTag(), kVersion};
        in.ReadHeader(header);
        std::string tekst;
        in >> tekst;
        in.EndObject(header);
        tekst_.swap(tekst);
    }

    const std::string& Tekst() const { return tekst_; }
    void SettTekst(std::string tekst) { tekst_ = std::move(tekst); }
    bool ErTom() const { return tekst_.empty(); }

private:
    std::string tekst_;
};

// The element a memento holds, made by the table's creator; null for the empty text.
template <class X, class M>
std::unique_ptr<X> LesMemento(const M& memento, ElementSkaperT<X>& skaper) {
    if (memento.ErTom()) return nullptr;
    std::istringstream text(memento.Tekst());
    PSL::TIStream_PSL in(text);
    return skaper.Les(in);
}

namespace detail {

// The text reference of a table, made by the installed reference master.
std::string LagReferanse(const PersistentReference::Object& tabell);
// The object a reference names; throws the given failure text when it does not
// resolve (no master, an unknown or damaged reference).
PersistentReference::Object& FinnReferanse(const std::string& referanse, const char* feil);

}  // namespace detail

// The traits that bind the commands to an element type X and its memento type M.
template <class X, class M = DynamicMemento<X>>
struct Redigering {
    using Memento = M;
    struct ElementTraits {
        struct Base {
            static const std::string& Tag() {
                static const std::string tag(ElementKommandoer<X>::kBase);
                return tag;
            }
        };
        static std::string Tekst(int indeks) {
            return ElementTekst(ElementKommandoer<X>::kSubstantiv, indeks);
        }
    };
    struct TilfoeyElementTraits : ElementTraits {
        static const std::string& Tag() {
            static const std::string tag(ElementKommandoer<X>::kTilfoey);
            return tag;
        }
    };
    struct EndreElementTraits : ElementTraits {
        static const std::string& Tag() {
            static const std::string tag(ElementKommandoer<X>::kEndre);
            return tag;
        }
    };
    struct SlettElementTraits : ElementTraits {
        static const std::string& Tag() {
            static const std::string tag(ElementKommandoer<X>::kSlett);
            return tag;
        }
    };
};

// The common part of the three element commands: the table's reference, an element
// as a memento and the element's index. Traits gives the command's own tag (Tag()),
// the tag of this part (Base::Tag()) and the element text (Tekst(indeks)).
template <class X, class Traits, class M>
class Kommando : public Action::Command {
public:
    // Declared by hand rather than with TAVO_PERSISTENT: the tag is the traits'
    // string, one per instantiation.
    static constexpr int kVersion = 1;
    static const std::string& StaticTag() { return Traits::Tag(); }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return kVersion; }

    const std::string& Tabellnavn() const { return tabellnavn_; }
    const M& Memento() const { return memento_; }
    int Indeks() const { return indeks_; }
    // The values it brings in are its memento's.
    std::streamoff ValuesPlace() const override { return mementoSted_; }

    // A command with nothing of its own stores its header around the common part.
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{StaticTag(), kVersion};
        out.BeginObject(header);
        SkrivKommando(out);
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{StaticTag(), kVersion};
        in.ReadHeader(header);
        LesKommando(in);
        in.EndObject(header);
    }

protected:
    Kommando() = default;
    Kommando(TabellT<X>& tabell, M memento, int indeks)
        : tabellnavn_(detail::LagReferanse(tabell)), memento_(std::move(memento)), indeks_(indeks) {}

    // The table the reference names, or the failure text.
    TabellT<X>& FinnTabell(const char* feil) const {
        auto* tabell = dynamic_cast<TabellT<X>*>(&detail::FinnReferanse(tabellnavn_, feil));
        if (!tabell || !tabell->GiSkaper()) KastFeil(feil);
        return *tabell;
    }

    // Element i of the table, or the failure text for an index outside it.
    static X& ElementVed(TabellT<X>& tabell, int i, const char* feil) {
        if (i < 0 || static_cast<unsigned>(i) >= tabell.GiAntall()) KastFeil(feil);
        return tabell.Element(static_cast<unsigned>(i));
    }

    // The element of a memento made by the table's creator; an empty or unreadable
    // memento gives the failure text. A value outside its kind's range is said in its
    // own words, naming the element it would have come into.
    // `rad`: the row whose values the element replaces (TabellT::LesTilRad).
    std::unique_ptr<X> LagElement(TabellT<X>& tabell, const M& memento, const char* feil,
                                  std::optional<unsigned> rad = std::nullopt) const {
        std::unique_ptr<X> element;
        try {
            tabell.LesTilRad(rad, [&] { element = LesMemento<X>(memento, *tabell.GiSkaper()); });
        } catch (const PSL::XOutOfRoadRange& e) {
            throw PSL::XMadeOutOfRoadRange(e.Quantity(), e.Value(), Navn());
        } catch (const std::exception&) {
            KastFeil(feil);
        }
        if (!element) KastFeil(feil);
        return element;
    }

    static M LagMemento(TabellT<X>& tabell, const X& element) { return M(&element, *tabell.GiSkaper()); }

    // The table's refusal of the element as the command's failure: its text, and the
    // table's reason where it gives one ("Endre sviktet: vinkelpunktet i ...").
    [[noreturn]] static void Avvis(const TabellT<X>& tabell, const X& element, unsigned i, bool endre,
                                   const char* feil) {
        const std::string grunn = tabell.Avvisning(element, i, endre);
        if (grunn.empty()) KastFeil(feil);
        throw XRadAvvist(feil, grunn);
    }

    // Whether the memento holds an element that the table's creator can read.
    static bool KanLeses(TabellT<X>& tabell, const M& memento, std::optional<unsigned> rad = std::nullopt) {
        try {
            bool lest = false;
            tabell.LesTilRad(rad, [&] { lest = LesMemento<X>(memento, *tabell.GiSkaper()) != nullptr; });
            return lest;
        } catch (const std::exception&) {
            return false;
        }
    }

    std::string Beskriv(int verb) const { return Beskrivelse(verb, Traits::Tekst(indeks_), indeks_); }

    // The element the command works on, for a message: "Vinkelpunkt #3".
    std::string Navn() const { return ElementNavn(Traits::Tekst(indeks_), indeks_); }

    // The element a memento brings into the table, through the gate of every import:
    // as the table's creator reads it from the memento and would write it to the
    // project. (The memento's own text is no text of the project, and a whole
    // element's text may well be longer than one of its values may be.)
    void SjekkMemento(const M& memento, const char* feil, std::optional<unsigned> rad = std::nullopt) const {
        if (memento.ErTom()) return;
        TabellT<X>& tabell = FinnTabell(feil);
        const std::unique_ptr<X> element = LagElement(tabell, memento, feil, rad);
        ElementSkaperT<X>& skaper = *tabell.GiSkaper();
        PSL::CheckImport([&](Persistent::TOStream& out) { skaper.Skriv(out, *element); });
    }

    // The own header is written by the derived command; this writes the common part
    // as a nested object.
    void SkrivKommando(Persistent::TOStream& out) const {
        const Persistent::Header header{Traits::Base::Tag(), kVersion};
        out.BeginObject(header);
        Action::Command::Write(out);
        out << tabellnavn_ << memento_ << indeks_;
        out.EndObject(header);
    }
    // Reads the common part; nothing changes when it fails.
    void LesKommando(Persistent::TIStream& in) {
        const Persistent::Header header{Traits::Base::Tag(), kVersion};
        in.ReadHeader(header);
        Action::Command::Read(in);
        std::string tabellnavn;
        M memento;
        int indeks = 0;
        in >> tabellnavn >> memento;
        // The memento's text, which holds the element's values.
        const std::streamoff mementoSted = in.LastField().place;
        in >> indeks;
        in.EndObject(header);
        tabellnavn_.swap(tabellnavn);
        memento_ = std::move(memento);
        indeks_ = indeks;
        mementoSted_ = mementoSted;
    }

    std::string tabellnavn_;
    M memento_;
    int indeks_ = 0;
    std::streamoff mementoSted_ = -1;  // where the memento was read (ValuesPlace)
};

// Adds an element: Do inserts it (a sorted table at its key's place, whose index it
// keeps), Undo deletes it again.
template <class X, class Traits, class M>
class TilfoeyElement : public Kommando<X, Traits, M> {
    using Base = Kommando<X, Traits, M>;

public:
    TilfoeyElement() = default;
    // The element is copied; posisjon is where an unsorted table puts it.
    TilfoeyElement(TabellT<X>& tabell, const X& element, unsigned posisjon)
        : Base(tabell, Base::LagMemento(tabell, element), static_cast<int>(posisjon)) {}

    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<TilfoeyElement>(*this); }

    void Do() override {
        TabellT<X>& tabell = this->FinnTabell(kTilfoeySviktet);
        std::unique_ptr<X> element = this->LagElement(tabell, this->memento_, kTilfoeySviktet);
        if (this->indeks_ < 0) KastFeil(kTilfoeySviktet);
        unsigned indeks = static_cast<unsigned>(this->indeks_);
        if (!tabell.Tilfoey(element, indeks))  // the element goes with it
            Base::Avvis(tabell, *element, static_cast<unsigned>(this->indeks_), false, kTilfoeySviktet);
        this->indeks_ = static_cast<int>(indeks);
    }
    void Undo() override {
        TabellT<X>& tabell = this->FinnTabell(kAngreTilfoeyingSviktet);
        if (this->indeks_ < 0 || !tabell.Slett(static_cast<unsigned>(this->indeks_)))
            KastFeil(kAngreTilfoeyingSviktet);
    }
    bool IsValid() override {
        TabellT<X>& tabell = this->FinnTabell(kTilfoeySviktet);
        return this->indeks_ >= 0 && Base::KanLeses(tabell, this->memento_);
    }
    void CheckImport() const override { this->SjekkMemento(this->memento_, kTilfoeySviktet); }
    std::string Description() override { return this->Beskriv(kVerbTilfoey); }
};

// Changes an element: Do gives it the kept values and remembers the old ones and
// where it went; Undo gives it the old values back at its new place.
template <class X, class Traits, class M>
class EndreElement : public Kommando<X, Traits, M> {
    using Base = Kommando<X, Traits, M>;

public:
    EndreElement() = default;
    EndreElement(TabellT<X>& tabell, const X& nyeVerdier, unsigned indeks)
        : Base(tabell, Base::LagMemento(tabell, nyeVerdier), static_cast<int>(indeks)) {}

    int NyIndeks() const { return nyIndeks_; }
    const M& Foer() const { return foer_; }

    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{this->Tag(), Base::kVersion};
        out.BeginObject(header);
        this->SkrivKommando(out);
        out << nyIndeks_ << foer_;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{this->Tag(), Base::kVersion};
        in.ReadHeader(header);
        EndreElement lest(*this);
        lest.LesKommando(in);
        in >> lest.nyIndeks_ >> lest.foer_;
        in.EndObject(header);
        *this = std::move(lest);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<EndreElement>(*this); }

    void Do() override {
        TabellT<X>& tabell = this->FinnTabell(kEndreSviktet);
        X& element = Base::ElementVed(tabell, this->indeks_, kEndreSviktet);
        M foer = Base::LagMemento(tabell, element);
        std::unique_ptr<X> ny = this->LagElement(tabell, this->memento_, kEndreSviktet, Rad(this->indeks_));
        unsigned indeks = static_cast<unsigned>(this->indeks_);
        if (!tabell.Endre(*ny, indeks)) Base::Avvis(tabell, *ny, static_cast<unsigned>(this->indeks_), true, kEndreSviktet);
        nyIndeks_ = static_cast<int>(indeks);
        foer_ = std::move(foer);
    }
    void Undo() override {
        TabellT<X>& tabell = this->FinnTabell(kEndreSviktet);
        std::unique_ptr<X> gammel = this->LagElement(tabell, foer_, kEndreSviktet, Rad(nyIndeks_));
        if (nyIndeks_ < 0) KastFeil(kEndreSviktet);
        unsigned indeks = static_cast<unsigned>(nyIndeks_);
        if (!tabell.Endre(*gammel, indeks)) KastFeil(kEndreSviktet);
    }
    // The old values are taken anew at every Do, so only the new ones are checked.
    bool IsValid() override {
        TabellT<X>& tabell = this->FinnTabell(kEndreSviktet);
        return this->indeks_ >= 0 && Base::KanLeses(tabell, this->memento_, Rad(this->indeks_));
    }
    // The new values only: the old ones are the project's own.
    void CheckImport() const override { this->SjekkMemento(this->memento_, kEndreSviktet, Rad(this->indeks_)); }
    std::string Description() override { return this->Beskriv(kVerbEndre); }

private:
    // The row a change's values are for, as TabellT::LesTilRad takes it.
    static std::optional<unsigned> Rad(int indeks) {
        return indeks >= 0 ? std::optional<unsigned>(static_cast<unsigned>(indeks)) : std::nullopt;
    }

    int nyIndeks_ = 0;
    M foer_;
};

// Deletes an element: Do keeps it as text and deletes it, Undo puts it back (at the
// stored index of an unsorted table, at its key's place in a sorted one).
template <class X, class Traits, class M>
class SlettElement : public Kommando<X, Traits, M> {
    using Base = Kommando<X, Traits, M>;

public:
    SlettElement() = default;
    SlettElement(TabellT<X>& tabell, unsigned indeks) : Base(tabell, M(), static_cast<int>(indeks)) {}

    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<SlettElement>(*this); }

    void Do() override {
        TabellT<X>& tabell = this->FinnTabell(kSlettSviktet);
        X& element = Base::ElementVed(tabell, this->indeks_, kSlettSviktet);
        M memento = Base::LagMemento(tabell, element);
        if (!tabell.Slett(static_cast<unsigned>(this->indeks_))) KastFeil(kSlettSviktet);
        this->memento_ = std::move(memento);
    }
    void Undo() override {
        TabellT<X>& tabell = this->FinnTabell(kAngreSlettingSviktet);
        std::unique_ptr<X> element = this->LagElement(tabell, this->memento_, kAngreSlettingSviktet);
        if (this->indeks_ < 0) KastFeil(kAngreSlettingSviktet);
        unsigned indeks = static_cast<unsigned>(this->indeks_);
        if (!tabell.Tilfoey(element, indeks)) KastFeil(kAngreSlettingSviktet);
        this->memento_.SettTekst(std::string());
    }
    // The deleted element is taken at every Do, so only the index is checked.
    bool IsValid() override {
        this->FinnTabell(kSlettSviktet);
        return this->indeks_ >= 0;
    }
    // A deletion brings nothing in.
    void CheckImport() const override {}
    std::streamoff ValuesPlace() const override { return -1; }
    std::string Description() override { return this->Beskriv(kVerbSlett); }
};

// Moves an element of a table of type T that can move them (T::Flytt). Traits gives
// the command's tag (Tag()) and the element text (Tekst(indeks)).
template <class T, class Traits>
class FlyttElement : public Action::Command {
public:
    static constexpr int kVersion = 1;

    FlyttElement() = default;
    FlyttElement(T& tabell, unsigned fra, unsigned til)
        : tabellnavn_(detail::LagReferanse(tabell)), fra_(static_cast<int>(fra)), til_(static_cast<int>(til)) {}

    // By hand, as in Kommando: the tag is the traits'.
    static const std::string& StaticTag() { return Traits::Tag(); }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return kVersion; }

    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{StaticTag(), kVersion};
        out.BeginObject(header);
        Action::Command::Write(out);
        out << tabellnavn_ << fra_ << til_;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{StaticTag(), kVersion};
        in.ReadHeader(header);
        Action::Command::Read(in);
        std::string tabellnavn;
        int fra = 0;
        int til = 0;
        in >> tabellnavn >> fra >> til;
        in.EndObject(header);
        tabellnavn_.swap(tabellnavn);
        fra_ = fra;
        til_ = til;
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<FlyttElement>(*this); }

    void Do() override { Flytt(fra_, til_); }
    void Undo() override { Flytt(til_, fra_); }
    bool IsValid() override {
        FinnTabell();
        return fra_ >= 0 && til_ >= 0;
    }
    std::string Description() override { return Beskrivelse(kVerbFlytt, Traits::Tekst(fra_), fra_); }

    const std::string& Tabellnavn() const { return tabellnavn_; }
    int Fra() const { return fra_; }
    int Til() const { return til_; }

private:
    T& FinnTabell() const {
        auto* tabell = dynamic_cast<T*>(&detail::FinnReferanse(tabellnavn_, kFlyttSviktet));
        if (!tabell) KastFeil(kFlyttSviktet);
        return *tabell;
    }
    void Flytt(int fra, int til) {
        T& tabell = FinnTabell();
        if (fra < 0 || til < 0) KastFeil(kFlyttSviktet);
        if (!tabell.Flytt(static_cast<unsigned>(fra), static_cast<unsigned>(til))) KastFeil(kFlyttSviktet);
    }

    std::string tabellnavn_;
    int fra_ = 0;
    int til_ = 0;
};

}  // namespace TabellHandling
