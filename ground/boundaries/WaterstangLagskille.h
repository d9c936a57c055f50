#pragma once
// The water-level-rod boundary (registration method 3): from a height on the centre
// line, step by step outward on each side, the horizontal distance to the next point
// and the height difference to it. Kept in a two-part table; stored as "WALD"
// version 2 holding the table body (version 1 held it as a "WATB" object, still
// read).

#include "core/numformat/TallFormat.h"
#include "ground/boundaries/KjedetLagskille.h"

#include <string_view>

// What the report and the older stored form of this kind are made of.
struct WaterstangTrekk {
    using Punkt = WaterstangLagskillePunkt;
    static constexpr std::string_view kGammelTabell{"WATB"};
    static constexpr int kMetode = 1460;
    static constexpr int kKolonne1 = 1461;
    static constexpr int kKolonne2 = 1462;
    static constexpr int kSenterhoeyde = 1453;
    static constexpr TallFormatType kFormatKolonne2 = TallFormatType::Hoeyde;
    static double Foerste(const Punkt& p) { return p.Avstand; }
    static double Andre(const Punkt& p) { return p.Hoeyde; }
};

class WaterstangLagskille : public KjedetLagskilleT<WaterstangLagskilleTabell, WaterstangTrekk> {
public:
    // Surface 0, station kNotGiven, and the table's parent document from the current
    // reading document (the class creator's boundary).
    WaterstangLagskille();
    // A boundary without a centre-line height.
    WaterstangLagskille(int flate, double profilnummer, platform::Document* parent);

    // Only the tag is this class's own (so no TAVO_PERSISTENT): the version and
    // Clone are those of KjedetLagskilleT, whose stored body it shares with
    // SkraamaalLagskille.
    static const std::string& StaticTag();
    const std::string& Tag() const override { return StaticTag(); }
};
