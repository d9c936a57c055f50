#pragma once
// The slope-measurement boundary (registration method 4): from a height on the
// centre line, step by step outward on each side, the slope length along the ground
// to the next point and the gradient of that stretch. Kept in a two-part table;
// stored as "SKLD" version 2 holding the table body (version 1 held it as an "SKTB"
// object, still read).

#include "core/numformat/TallFormat.h"
#include "ground/boundaries/KjedetLagskille.h"

#include <string_view>

// What the report and the older stored form of this kind are made of.
struct SkraamaalTrekk {
    using Punkt = SkraamaalLagskillePunkt;
    static constexpr std::string_view kGammelTabell{"SKTB"};
    static constexpr int kMetode = 1370;
    static constexpr int kKolonne1 = 1371;
    static constexpr int kKolonne2 = 1372;
    static constexpr int kSenterhoeyde = 1353;
    static constexpr TallFormatType kFormatKolonne2 = TallFormatType::Helling;
    static double Foerste(const Punkt& p) { return p.Skraamaal; }
    static double Andre(const Punkt& p) { return p.Stigning; }
};

class SkraamaalLagskille : public KjedetLagskilleT<SkraamaalLagskilleTabell, SkraamaalTrekk> {
public:
    // Surface 0, station kNotGiven, and the table's parent document from the current
    // reading document (the class creator's boundary).
    SkraamaalLagskille();
    // A boundary without a centre-line height.
    SkraamaalLagskille(int flate, double profilnummer, platform::Document* parent);

    // Only the tag is this class's own (so no TAVO_PERSISTENT): the version and
    // Clone are those of KjedetLagskilleT, whose stored body it shares with
    // WaterstangLagskille.
    static const std::string& StaticTag();
    const std::string& Tag() const override { return StaticTag(); }
};
