#pragma once
// The undoable VPI table commands: add ("CVKT"), change ("CVKE"; "CVKR" for a radius,
// "CVKK" for a moved curve point) and delete ("CVKS"). They are the program's table
// commands over Vinkelpunkt; the change variants differ only in tag and description,
// so that the undo list names what was changed.

#include "alignment/vertical/model/Vinkelpunkt.h"
#include "core/registration/ClassTags.h"
#include "core/tables/TabellHandling.h"

template <>
struct TabellHandling::ElementKommandoer<Vinkelpunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CVKB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CVKT;
    static constexpr std::string_view kEndre = Persistent::tags::CVKE;
    static constexpr std::string_view kSlett = Persistent::tags::CVKS;
    static constexpr int kSubstantiv = 11000;  // "vinkelpunkt"
};

namespace VertikalkurvaturHandling {

using VinkelpunktMemento = TabellHandling::DynamicMemento<Vinkelpunkt>;
using VinkelpunktRedigering = TabellHandling::Redigering<Vinkelpunkt, VinkelpunktMemento>;

using TilfoeyVinkelpunkt =
    TabellHandling::TilfoeyElement<Vinkelpunkt, VinkelpunktRedigering::TilfoeyElementTraits, VinkelpunktMemento>;
using EndreVinkelpunkt =
    TabellHandling::EndreElement<Vinkelpunkt, VinkelpunktRedigering::EndreElementTraits, VinkelpunktMemento>;
using SlettVinkelpunkt =
    TabellHandling::SlettElement<Vinkelpunkt, VinkelpunktRedigering::SlettElementTraits, VinkelpunktMemento>;

struct RadiusTraits : VinkelpunktRedigering::ElementTraits {
    static const std::string& Tag() {
        static const std::string tag(Persistent::tags::CVKR);
        return tag;
    }
    static constexpr int kVerb = 11001;  // "endring av radius i"
};

struct KurvepunktTraits : VinkelpunktRedigering::ElementTraits {
    static const std::string& Tag() {
        static const std::string tag(Persistent::tags::CVKK);
        return tag;
    }
    static constexpr int kVerb = 11002;  // "flytting av kurvepunkt ved"
};

// A change command whose description has its own verb.
template <class Traits>
class EndreVinkelpunktMedVerb
    : public TabellHandling::EndreElement<Vinkelpunkt, Traits, VinkelpunktMemento> {
    using Base = TabellHandling::EndreElement<Vinkelpunkt, Traits, VinkelpunktMemento>;

public:
    using Base::Base;
    std::unique_ptr<Persistent::Class> Clone() const override {
        return std::make_unique<EndreVinkelpunktMedVerb>(*this);
    }
    std::string Description() override {
        return TabellHandling::Beskrivelse(Traits::kVerb, Traits::Tekst(this->Indeks()), this->Indeks());
    }
};

using EndreRadius = EndreVinkelpunktMedVerb<RadiusTraits>;
using EndreKurvepunkt = EndreVinkelpunktMedVerb<KurvepunktTraits>;

}  // namespace VertikalkurvaturHandling
