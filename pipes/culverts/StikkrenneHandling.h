#pragma once
// The undoable culvert commands: add ("CSRT"), change ("CSRE") and delete ("CSRS")
// a culvert of the culvert table ("CSRB" base part), named by its reference "STRR".

#include "core/registration/ClassTags.h"
#include "core/tables/TabellHandling.h"
#include "pipes/culverts/Stikkrenne.h"

template <>
struct TabellHandling::ElementKommandoer<Stikkrenne> {
    static constexpr std::string_view kBase = Persistent::tags::CSRB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CSRT;
    static constexpr std::string_view kEndre = Persistent::tags::CSRE;
    static constexpr std::string_view kSlett = Persistent::tags::CSRS;
    static constexpr int kSubstantiv = 11500;  // "stikkrenne"
};

namespace StikkrenneHandling {

using StikkrenneMemento = TabellHandling::DynamicMemento<Stikkrenne>;
using StikkrenneRedigering = TabellHandling::Redigering<Stikkrenne, StikkrenneMemento>;
using TilfoeyStikkrenne =
    TabellHandling::TilfoeyElement<Stikkrenne, StikkrenneRedigering::TilfoeyElementTraits, StikkrenneMemento>;
using EndreStikkrenne =
    TabellHandling::EndreElement<Stikkrenne, StikkrenneRedigering::EndreElementTraits, StikkrenneMemento>;
using SlettStikkrenne =
    TabellHandling::SlettElement<Stikkrenne, StikkrenneRedigering::SlettElementTraits, StikkrenneMemento>;

}  // namespace StikkrenneHandling
