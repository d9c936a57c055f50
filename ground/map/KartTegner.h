#pragma once
// KartTegner: draws the background map in the plan with a pen per feature code.
// The owner (the plan drawer) points it at the project's map just before drawing.
//
// Option bits: 0 draw curves whose code has no entry (with the default pen);
// 1 use the entries' own pens (clear: every drawn curve gets the default pen).
// The detail tolerance is millimetres on paper: lines are thinned so that no
// dropped point lies further than that from what is drawn at the drawing's scale.
//
// Stored as "KATG" 4: the Tegner part, the table (code, pen, drawn), the default
// pen and the tolerance. Versions 2 and 3 are read (3 without the tolerance; in 2
// bit 0 had the opposite sense); older drawers are refused.

#include "core/persistent/ClassDeclaration.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Kart;

class KartTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::KATG, 4)

    enum Valg { kUspesifiserte = 0, kEgnePenner = 1 };
    static constexpr double kStandardToleranse = 0.1;
    static constexpr std::uint32_t kStandardTemakode = 2001;

    // One entry of the pen table.
    struct Post {
        Penn penn;
        bool tegnes = true;
        bool operator==(const Post&) const = default;
    };
    using Tabell = std::unordered_map<std::uint32_t, Post>;

    // Bits 0 and 1, the grey default pen, code 2001 green and drawn, 0.1 mm.
    explicit KartTegner(const Kart* kart = nullptr);
    // The settings are copied; the copy draws no map until it is given one.
    KartTegner(const KartTegner& other);
    // Copies the settings; this drawer keeps its own map.
    KartTegner& operator=(const KartTegner& other);
    ~KartTegner() override;

    void Write(Persistent::TOStream& out) const override;
    // Reads into a copy and takes it only when the whole drawer was read.
    void Read(Persistent::TIStream& in) override;

    void SettKart(const Kart* kart) { kart_ = kart; }
    const Kart* GiKart() const { return kart_; }

    // Draws the curves that meet the visible world box R.
    void Tegn(TWorldDC& dc, const WorldBox& R) const;

    // The squared thinning bound in terrain metres for a tolerance (mm on paper)
    // at an x scale (paper length per terrain length); 0 when nothing is thinned.
    static double Tynningsgrense(double toleranse, double maalestokkX);
    // The points left of a line after thinning with the squared bound B (in
    // order, first and last always kept). Appends to ut.
    static void Tynn(const std::vector<tkl::linear_algebra::Point>& inn, double B,
                     std::vector<tkl::linear_algebra::Point>& ut);

    // The pen of a curve with the code, or null when the curve is not drawn.
    const Penn* VelgPenn(std::uint32_t temakode) const;

    // The settings the dialog edits.
    Tabell& GiTabell() { return tabell_; }
    const Tabell& GiTabell() const { return tabell_; }
    const Post* FinnPost(std::uint32_t kode) const;
    void SettPost(std::uint32_t kode, const Post& post) { tabell_[kode] = post; }
    void FjernPost(std::uint32_t kode) { tabell_.erase(kode); }
    Penn& GiStandardpenn() { return standardpenn_; }
    const Penn& GiStandardpenn() const { return standardpenn_; }
    double GiToleranse() const { return toleranse_; }
    void SettToleranse(double mm) { toleranse_ = mm; }

private:
    const Kart* kart_ = nullptr;
    Tabell tabell_;
    Penn standardpenn_;
    double toleranse_ = kStandardToleranse;
};
