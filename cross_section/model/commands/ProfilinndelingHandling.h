#pragma once
// The undoable edits of the station table: add ("CPIT"), change ("CPIE") and delete
// ("CPIS") a cross-section, the table commands of the core over Tverrprofil ("CPIB"
// their common part, each cross-section kept as its full stored form in a "CTMD"
// memento). The table is named by its reference "PRIN".
//
// The station table reads a memento through its element creator (a new registered
// cross-section of the project, read in full) and copies only the station when it
// changes one: a change moves the held cross-section to another station and changes
// nothing else of it. Add and the undo of a delete insert a cross-section read back in
// full, with its measured boundaries and their points.

#include "core/registration/ClassTags.h"
#include "core/tables/TabellHandling.h"
#include "cross_section/model/documents/Tverrprofil.h"

template <>
struct TabellHandling::ElementKommandoer<Tverrprofil> {
    static constexpr std::string_view kBase = Persistent::tags::CPIB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CPIT;
    static constexpr std::string_view kEndre = Persistent::tags::CPIE;
    static constexpr std::string_view kSlett = Persistent::tags::CPIS;
    static constexpr int kSubstantiv = 15000;  // "tverrprofil"
};

namespace ProfilinndelingHandling {

using TverrprofilMemento = TabellHandling::DynamicMemento<Tverrprofil>;
using TverrprofilRedigering = TabellHandling::Redigering<Tverrprofil, TverrprofilMemento>;
using TilfoeyTverrprofil =
    TabellHandling::TilfoeyElement<Tverrprofil, TverrprofilRedigering::TilfoeyElementTraits, TverrprofilMemento>;
using EndreTverrprofil =
    TabellHandling::EndreElement<Tverrprofil, TverrprofilRedigering::EndreElementTraits, TverrprofilMemento>;
using SlettTverrprofil =
    TabellHandling::SlettElement<Tverrprofil, TverrprofilRedigering::SlettElementTraits, TverrprofilMemento>;

}  // namespace ProfilinndelingHandling
