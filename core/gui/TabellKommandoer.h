#pragma once
// The undoable changes that table views and element dialogs make to a table: add an
// element, change one, delete one, each run through the global command history so
// that undo and redo restore the table.
//
// Debt: these commands hold the table by pointer and keep elements as copies, so
// they cannot be written to a history file. The persistent table commands (named
// tables by text reference, elements as PSL text, their class tags) take their place
// once they exist; views and dialogs reach them only through TabellKommandoer<X>, so
// that swap touches this file alone.

#include "core/action/Command.h"
#include "core/action/History.h"
#include "core/tables/TabellT.h"
#include "toolkit/util/LoadString.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace TabellEndring {

// Descriptions: a verb, a blank and the element ("element #" and the index + 1).
inline std::string Beskrivelse(int verbId, unsigned indeks) {
    return tkl::LoadStringA(verbId) + " " + tkl::LoadStringA(10510) + std::to_string(indeks + 1);
}

template <class X>
class TabellKommando : public Action::Command {
public:
    explicit TabellKommando(TabellT<X>& tabell) : tabell_(&tabell) {}

    // Not a stored command: it writes only the command base part.
    int Version() const override { return 1; }

protected:
    TabellT<X>& Tabell() const { return *tabell_; }
    std::unique_ptr<X> Kopi(const X& element) const { return Tabell().GiSkaper()->Kopier(element); }

private:
    TabellT<X>* tabell_;
};

template <class X>
class TilfoeyElementKommando : public TabellKommando<X> {
public:
    TilfoeyElementKommando(TabellT<X>& tabell, const X& element, unsigned posisjon)
        : TabellKommando<X>(tabell), element_(this->Kopi(element)), indeks_(posisjon) {}
    TilfoeyElementKommando(const TilfoeyElementKommando& o)
        : TabellKommando<X>(o), element_(o.Kopi(*o.element_)), indeks_(o.indeks_) {}

    void Do() override {
        std::unique_ptr<X> element = this->Kopi(*element_);
        unsigned indeks = indeks_;
        if (!this->Tabell().Tilfoey(element, indeks)) throw std::runtime_error("Tilfoey sviktet");
        indeks_ = indeks;
    }
    void Undo() override {
        if (!this->Tabell().Slett(indeks_)) throw std::runtime_error("Angre tilfoeying sviktet");
    }
    std::string Description() override { return Beskrivelse(10500, indeks_); }
    std::unique_ptr<Persistent::Class> Clone() const override {
        return std::make_unique<TilfoeyElementKommando>(*this);
    }
    unsigned Indeks() const { return indeks_; }

private:
    std::unique_ptr<X> element_;
    unsigned indeks_;
};

template <class X>
class EndreElementKommando : public TabellKommando<X> {
public:
    EndreElementKommando(TabellT<X>& tabell, const X& nyeVerdier, unsigned indeks)
        : TabellKommando<X>(tabell), nye_(this->Kopi(nyeVerdier)), indeks_(indeks) {}
    EndreElementKommando(const EndreElementKommando& o)
        : TabellKommando<X>(o),
          nye_(o.Kopi(*o.nye_)),
          foer_(o.foer_ ? o.Kopi(*o.foer_) : nullptr),
          indeks_(o.indeks_),
          nyIndeks_(o.nyIndeks_) {}

    void Do() override {
        if (indeks_ >= this->Tabell().GiAntall()) throw std::runtime_error("Endre sviktet");
        std::unique_ptr<X> foer = this->Kopi(this->Tabell().Element(indeks_));
        unsigned indeks = indeks_;
        if (!this->Tabell().Endre(*nye_, indeks)) throw std::runtime_error("Endre sviktet");
        foer_ = std::move(foer);
        nyIndeks_ = indeks;
    }
    void Undo() override {
        if (!foer_) throw std::runtime_error("Endre sviktet");
        unsigned indeks = nyIndeks_;
        if (!this->Tabell().Endre(*foer_, indeks)) throw std::runtime_error("Endre sviktet");
    }
    std::string Description() override { return Beskrivelse(10501, indeks_); }
    std::unique_ptr<Persistent::Class> Clone() const override {
        return std::make_unique<EndreElementKommando>(*this);
    }
    unsigned NyIndeks() const { return nyIndeks_; }

private:
    std::unique_ptr<X> nye_;
    std::unique_ptr<X> foer_;
    unsigned indeks_;
    unsigned nyIndeks_ = 0;
};

template <class X>
class SlettElementKommando : public TabellKommando<X> {
public:
    SlettElementKommando(TabellT<X>& tabell, unsigned indeks) : TabellKommando<X>(tabell), indeks_(indeks) {}
    SlettElementKommando(const SlettElementKommando& o)
        : TabellKommando<X>(o), slettet_(o.slettet_ ? o.Kopi(*o.slettet_) : nullptr), indeks_(o.indeks_) {}

    void Do() override {
        if (indeks_ >= this->Tabell().GiAntall()) throw std::runtime_error("Slett sviktet");
        std::unique_ptr<X> slettet = this->Kopi(this->Tabell().Element(indeks_));
        if (!this->Tabell().Slett(indeks_)) throw std::runtime_error("Slett sviktet");
        slettet_ = std::move(slettet);
    }
    void Undo() override {
        if (!slettet_) throw std::runtime_error("Angre sletting sviktet");
        std::unique_ptr<X> element = this->Kopi(*slettet_);
        unsigned indeks = indeks_;
        if (!this->Tabell().Tilfoey(element, indeks)) throw std::runtime_error("Angre sletting sviktet");
        slettet_.reset();
    }
    std::string Description() override { return Beskrivelse(10502, indeks_); }
    std::unique_ptr<Persistent::Class> Clone() const override {
        return std::make_unique<SlettElementKommando>(*this);
    }

private:
    std::unique_ptr<X> slettet_;
    unsigned indeks_;
};

}  // namespace TabellEndring

// How views and dialogs change a table: each call builds the command and executes it
// through the global history. A refused change throws std::runtime_error with the
// command's text, and the table is unchanged.
template <class X>
struct TabellKommandoer {
    static void Tilfoey(TabellT<X>& tabell, const X& element, unsigned posisjon) {
        TabellEndring::TilfoeyElementKommando<X> kommando(tabell, element, posisjon);
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
    static void Endre(TabellT<X>& tabell, const X& element, unsigned indeks) {
        TabellEndring::EndreElementKommando<X> kommando(tabell, element, indeks);
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
    static void Slett(TabellT<X>& tabell, unsigned indeks) {
        TabellEndring::SlettElementKommando<X> kommando(tabell, indeks);
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
};
