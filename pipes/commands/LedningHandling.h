#pragma once
// The undoable commands of the pipes:
//   TilfoeyLedning ("CLET"), EndreLedning ("CLEE"), SlettLedning ("CLES")
//       add, change and delete a pipe of the pipes document ("CLEB" base part);
//   TilfoeyLedningsknekk ("CLKT"), EndreLedningsknekk ("CLKE"),
//   SlettLedningsknekk ("CLKS")
//       add, change and delete a point of one pipe ("CLKB" base part);
//   FlyttLedning ("CLEF")  moves a pipe to another place in the user's order;
//   KopierElement ("CLEK") inserts a copy of a pipe named "<name> (kopi)".
// Each names its target by its text reference ("LDNR" for the pipes document,
// "LEDN#<index>" for a pipe) and finds it again at every do and undo.

#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/registration/ClassTags.h"
#include "core/tables/TabellHandling.h"
#include "pipes/model/Ledninger.h"

#include <memory>
#include <string>

template <>
struct TabellHandling::ElementKommandoer<Ledning> {
    static constexpr std::string_view kBase = Persistent::tags::CLEB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CLET;
    static constexpr std::string_view kEndre = Persistent::tags::CLEE;
    static constexpr std::string_view kSlett = Persistent::tags::CLES;
    static constexpr int kSubstantiv = 12003;  // "ledning"
};

template <>
struct TabellHandling::ElementKommandoer<Ledningsknekk> {
    static constexpr std::string_view kBase = Persistent::tags::CLKB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CLKT;
    static constexpr std::string_view kEndre = Persistent::tags::CLKE;
    static constexpr std::string_view kSlett = Persistent::tags::CLKS;
    static constexpr int kSubstantiv = 12000;  // "ledningsknekk/kum"
};

namespace LedningerHandling {

inline constexpr const char* kKopieringSviktet = "Kopiering sviktet";

using LedningMemento = TabellHandling::DynamicMemento<Ledning>;
using LedningRedigering = TabellHandling::Redigering<Ledning, LedningMemento>;
using TilfoeyLedning =
    TabellHandling::TilfoeyElement<Ledning, LedningRedigering::TilfoeyElementTraits, LedningMemento>;
using EndreLedning = TabellHandling::EndreElement<Ledning, LedningRedigering::EndreElementTraits, LedningMemento>;
using SlettLedning = TabellHandling::SlettElement<Ledning, LedningRedigering::SlettElementTraits, LedningMemento>;

using KnekkMemento = TabellHandling::DynamicMemento<Ledningsknekk>;
using KnekkRedigering = TabellHandling::Redigering<Ledningsknekk, KnekkMemento>;
using TilfoeyLedningsknekk =
    TabellHandling::TilfoeyElement<Ledningsknekk, KnekkRedigering::TilfoeyElementTraits, KnekkMemento>;
using EndreLedningsknekk =
    TabellHandling::EndreElement<Ledningsknekk, KnekkRedigering::EndreElementTraits, KnekkMemento>;
using SlettLedningsknekk =
    TabellHandling::SlettElement<Ledningsknekk, KnekkRedigering::SlettElementTraits, KnekkMemento>;

struct FlyttTraits : LedningRedigering::ElementTraits {
    static const std::string& Tag() {
        static const std::string tag(Persistent::tags::CLEF);
        return tag;
    }
};

// "flytting av ledning #<from + 1>"; "Flytt sviktet" when refused.
using FlyttLedning = TabellHandling::FlyttElement<Ledninger, FlyttTraits>;

// Copies the pipe at `kilde` (name, category, pressure flag and points) under the
// name "<name> (kopi)" and inserts the copy at `posisjon`; Undo deletes it again.
// Refusals (no pipe at kilde, a pipe of that name exists, nothing to delete on
// undo) raise "Kopiering sviktet".
class KopierElement : public Action::Command {
public:

    KopierElement() = default;
    KopierElement(Ledninger& ledninger, unsigned kilde, unsigned posisjon);

    TAVO_PERSISTENT(Persistent::tags::CLEK, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    // "kopiering av ledning #<kilde + 1>"
    std::string Description() override;

    const std::string& Referanse() const { return referanse_; }
    int Kilde() const { return kilde_; }
    int Posisjon() const { return posisjon_; }

private:
    Ledninger& FinnLedninger() const;

    std::string referanse_;
    int kilde_ = 0;
    int posisjon_ = 0;
};

}  // namespace LedningerHandling
