#pragma once
// The undoable point edits of the measured layer boundaries: add, change and delete a
// point of a boundary's point table, the table commands of the core over the five
// point types (each with its tags, its shared part and its noun in the
// descriptions):
//
//   point type                 add    change delete shared  noun
//   BordybdeLagskillePunkt     CBPT   CBPE   CBPS   CBPB    13000 "bordybdepunkt"
//   NivellementLagskillePunkt  CNPT   CNPE   CNPS   CNPB    13500 "nivellementpunkt"
//   SkraamaalLagskillePunkt    CSPT   CSPE   CSPS   CSPB    14000 "skraamaalpunkt"
//   KartLagskillePunkt         CKPT   CKPE   CKPS   CKPB    12500 "kartpunkt"
//   WaterstangLagskillePunkt   CWPT   CWPE   CWPS   CWPB    14500 "waterstangpunkt"
//
// The commands name the table by the reference the application makes of it: the
// boundary's kind, its cross-section's station and its surface ("KALD#120.5#0"), so
// a command always acts on the boundary that stands there when it is done or
// undone. The tables send the change messages; the commands send none.

#include "core/registration/ClassTags.h"
#include "core/registration/Registration.h"
#include "core/tables/TabellHandling.h"
#include "ground/boundaries/LagskillePunkter.h"

template <>
struct TabellHandling::ElementKommandoer<BordybdeLagskillePunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CBPB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CBPT;
    static constexpr std::string_view kEndre = Persistent::tags::CBPE;
    static constexpr std::string_view kSlett = Persistent::tags::CBPS;
    static constexpr int kSubstantiv = 13000;  // "bordybdepunkt"
};

template <>
struct TabellHandling::ElementKommandoer<NivellementLagskillePunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CNPB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CNPT;
    static constexpr std::string_view kEndre = Persistent::tags::CNPE;
    static constexpr std::string_view kSlett = Persistent::tags::CNPS;
    static constexpr int kSubstantiv = 13500;  // "nivellementpunkt"
};

template <>
struct TabellHandling::ElementKommandoer<SkraamaalLagskillePunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CSPB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CSPT;
    static constexpr std::string_view kEndre = Persistent::tags::CSPE;
    static constexpr std::string_view kSlett = Persistent::tags::CSPS;
    static constexpr int kSubstantiv = 14000;  // "skraamaalpunkt"
};

template <>
struct TabellHandling::ElementKommandoer<KartLagskillePunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CKPB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CKPT;
    static constexpr std::string_view kEndre = Persistent::tags::CKPE;
    static constexpr std::string_view kSlett = Persistent::tags::CKPS;
    static constexpr int kSubstantiv = 12500;  // "kartpunkt"
};

template <>
struct TabellHandling::ElementKommandoer<WaterstangLagskillePunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CWPB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CWPT;
    static constexpr std::string_view kEndre = Persistent::tags::CWPE;
    static constexpr std::string_view kSlett = Persistent::tags::CWPS;
    static constexpr int kSubstantiv = 14500;  // "waterstangpunkt"
};

namespace PunktHandling {

// The three commands of one point type X.
template <class X>
struct Kommandoer {
    using Memento = TabellHandling::DynamicMemento<X>;
    using Redigering = TabellHandling::Redigering<X, Memento>;
    using Tilfoey = TabellHandling::TilfoeyElement<X, typename Redigering::TilfoeyElementTraits, Memento>;
    using Endre = TabellHandling::EndreElement<X, typename Redigering::EndreElementTraits, Memento>;
    using Slett = TabellHandling::SlettElement<X, typename Redigering::SlettElementTraits, Memento>;
};

using TilfoeyBordybdepunkt = Kommandoer<BordybdeLagskillePunkt>::Tilfoey;
using EndreBordybdepunkt = Kommandoer<BordybdeLagskillePunkt>::Endre;
using SlettBordybdepunkt = Kommandoer<BordybdeLagskillePunkt>::Slett;
using TilfoeyNivellementpunkt = Kommandoer<NivellementLagskillePunkt>::Tilfoey;
using EndreNivellementpunkt = Kommandoer<NivellementLagskillePunkt>::Endre;
using SlettNivellementpunkt = Kommandoer<NivellementLagskillePunkt>::Slett;
using TilfoeySkraamaalpunkt = Kommandoer<SkraamaalLagskillePunkt>::Tilfoey;
using EndreSkraamaalpunkt = Kommandoer<SkraamaalLagskillePunkt>::Endre;
using SlettSkraamaalpunkt = Kommandoer<SkraamaalLagskillePunkt>::Slett;
using TilfoeyKartpunkt = Kommandoer<KartLagskillePunkt>::Tilfoey;
using EndreKartpunkt = Kommandoer<KartLagskillePunkt>::Endre;
using SlettKartpunkt = Kommandoer<KartLagskillePunkt>::Slett;
using TilfoeyWaterstangpunkt = Kommandoer<WaterstangLagskillePunkt>::Tilfoey;
using EndreWaterstangpunkt = Kommandoer<WaterstangLagskillePunkt>::Endre;
using SlettWaterstangpunkt = Kommandoer<WaterstangLagskillePunkt>::Slett;

}  // namespace PunktHandling

// Offers the creators of the fifteen commands.
void RegisterPointEditClasses(Persistent::Registration& registration);
