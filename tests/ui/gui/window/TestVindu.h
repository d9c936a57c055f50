#pragma once
// A graphic window with a test drawing: wavy polylines over a 2000 m x 1000 m
// content box (a few thousand line segments), drawn over the grid.

#include "ui/draw/ValgtPenn.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/world/PolylinjeBuffer.h"

#include <cmath>
#include <cstdint>
#include <vector>

class TestVindu : public GrafiskVindu::Vindu {
public:
    using Punkt = GrafiskVindu::Punkt;

    explicit TestVindu(int antallLinjer = 40, int segmenter = 100, QWidget* parent = nullptr) : Vindu(parent) {
        // Paints take no time on this clock, however busy the machine: whether a view
        // change animates is the test's choice (sisteMaletid), not the scheduler's.
        SettMaleklokke([this] { return maletid; });
        for (int i = 0; i < antallLinjer; ++i) {
            std::vector<Punkt> linje;
            const double y0 = (i + 0.5) * 1000.0 / antallLinjer;
            for (int j = 0; j <= segmenter; ++j) {
                const double x = 2000.0 * j / segmenter;
                linje.push_back(Punkt{x, y0 + 10.0 * std::sin(x / 50.0 + i)});
            }
            linjer.push_back(std::move(linje));
        }
    }

    WorldBox GiInnholdsomfang() const override { return WorldBox{0, 0, 2000, 1000}; }

    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& r) override {
        Vindu::TegnInnhold(dc, slett, r);
        const WorldBox V = GiVerdensutsnitt();
        ValgtPenn penn(dc, Penn(platform::RGB(0, 0, 160), 0));
        for (const auto& linje : linjer) {
            PolylinjeBuffer b(dc, V, linje.front());
            for (std::size_t k = 1; k < linje.size(); ++k) b.LeggTil(linje[k]);
        }
        ++tegninger;
        maletid += tegnetid;
    }

    std::vector<std::vector<Punkt>> linjer;
    int tegninger = 0;
    // The paint clock's reading (ms), and how far each drawing of the content moves it.
    std::int64_t maletid = 0;
    int tegnetid = 0;
};
