#pragma once
// The table test element as the subject of the table commands (add, change, delete,
// move): the command types over it and their registration. Shared by the table
// command tests, the command-history fuzz target and the command benchmark.

#include "core/persistent/Master.h"
#include "core/tables/TDTabellDoc.h"
#include "core/tables/TITabellDoc.h"
#include "core/tables/TabellHandling.h"
#include "tests/core/tables/TableTestSupport.h"

#include <string>
#include <string_view>

// The test element takes part in the commands like the program's element types.
template <>
struct TabellHandling::ElementKommandoer<tabletest::Punkt> {
    static constexpr std::string_view kBase = "CTPB";
    static constexpr std::string_view kTilfoey = "CTPT";
    static constexpr std::string_view kEndre = "CTPE";
    static constexpr std::string_view kSlett = "CTPS";
    static constexpr int kSubstantiv = 11000;  // "vinkelpunkt"
};

namespace tabletest {

using R = TabellHandling::Redigering<Punkt>;
using M = TabellHandling::DynamicMemento<Punkt>;
using Tilfoey = TabellHandling::TilfoeyElement<Punkt, R::TilfoeyElementTraits, M>;
using Endre = TabellHandling::EndreElement<Punkt, R::EndreElementTraits, M>;
using Slett = TabellHandling::SlettElement<Punkt, R::SlettElementTraits, M>;

struct FlyttTraits : R::ElementTraits {
    static const std::string& Tag() {
        static const std::string tag("CTPF");
        return tag;
    }
};
using Flytt = TabellHandling::FlyttElement<TITabellDocT<Punkt>, FlyttTraits>;

// Lets the program's registry create the four commands when reading a history.
inline void RegisterTableCommands() {
    auto& master = Persistent::Master::Instance();
    master.Register(Tilfoey::StaticTag(), &Persistent::CreatorOf<Tilfoey>());
    master.Register(Endre::StaticTag(), &Persistent::CreatorOf<Endre>());
    master.Register(Slett::StaticTag(), &Persistent::CreatorOf<Slett>());
    master.Register(Flytt::StaticTag(), &Persistent::CreatorOf<Flytt>());
}

}  // namespace tabletest
