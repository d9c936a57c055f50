#pragma once
// A small project assembled the way the project document assembles one: a typical
// section, a vertical and a horizontal alignment, and a station table of
// cross-sections, each with its measured ground and a road profile made with the
// project's typical section and vertical alignment and then bound to its
// cross-section. Used by the cross-section tests and by bench/.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/Meldingskanal.h"
#include "core/registration/StartupValues.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/road_profile/CrossSectionGround.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"
#include "cross_section/model/road_profile/RoadProfileLine.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "typical_section/model/CrossSectionStations.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavo::test {

using Punkt = tkl::geometry::Point;

// The measured ground of one cross-section as plain lines. Its layers, their
// boundaries and its road profile form one group of the message channel, as the
// parts of a project's cross-section do: what goes away of them is told to the
// project-wide components, not to the parts of every other cross-section.
class GroundFixture : public CrossSectionGround {
public:
    explicit GroundFixture(double profilnummer) : profilnummer_(profilnummer) {}
    ~GroundFixture() override {
        // The layers and their boundaries go together: none hears the others go.
        gruppe.Avvikles();
        lag.clear();
    }
    GroundFixture(const GroundFixture&) = delete;
    GroundFixture& operator=(const GroundFixture&) = delete;

    // Made before and gone after every component in it.
    Komponentgruppe gruppe;
    double GiProfilnummer() const override { return profilnummer_; }
    const Skillelinje* GiFlate(int flate) override {
        if (flate < 0 || flate > 2 || !flater_[static_cast<std::size_t>(flate)]) return nullptr;
        return &*flater_[static_cast<std::size_t>(flate)];
    }
    void SettFlate(int flate, std::vector<Punkt> punkter) {
        flater_[static_cast<std::size_t>(flate)] = RoadProfileLine(std::move(punkter));
    }
    void FjernFlate(int flate) { flater_[static_cast<std::size_t>(flate)].reset(); }

    // Makes the layers of the cross-section from its surfaces, the way a registered
    // cross-section stacks them: air above the terrain, mass replacement down to its
    // bottom, soil, and rock below the rock top, each computed against the profile.
    void LagLag(Konstruksjonsprofil* profil) {
        lag.clear();
        GruppeVakt vakt(&gruppe);
        auto linje = [&](int flate) {
            auto* l = new Lagskille(flate, profilnummer_, false, true);
            for (const auto& q : flater_[static_cast<std::size_t>(flate)]->GiPunkter()) l->TilfoeyPunkt(q);
            return l;
        };
        auto luft = std::make_unique<UtskiftningLag>(kLuft, profilnummer_, &startup::AirMaterial(), profil);
        luft->SettNedreLagskille(linje(FlateTerreng));
        Lag* over = luft.get();
        lag.push_back(std::move(luft));
        if (flater_[FlateMasseutskiftning]) {
            auto m = std::make_unique<SkjaeringOgUtskiftningLag>(kMasseutskiftning, profilnummer_,
                                                                  &startup::MassReplacementMaterial(), profil);
            m->SettNedreLagskille(linje(FlateMasseutskiftning));
            m->LeggUnder(over);
            over = m.get();
            lag.push_back(std::move(m));
        }
        auto jord = std::make_unique<SkjaeringLag>(kJord, profilnummer_, &startup::SoilMaterial(), profil);
        jord->LeggUnder(over);
        over = jord.get();
        lag.push_back(std::move(jord));
        if (flater_[FlateFjell]) {
            auto f = std::make_unique<FjellLag>(kFjell, profilnummer_, &startup::RockMaterial(), profil);
            f->SettOevreLagskille(linje(FlateFjell));
            f->LeggUnder(over);
            lag.push_back(std::move(f));
        }
    }
    Lag* GiLag(int lagType) const {
        for (const auto& l : lag)
            if (l->GiLagType() == lagType) return l.get();
        return nullptr;
    }

    std::vector<std::unique_ptr<KonstruertLag>> lag;

private:
    double profilnummer_;
    std::array<std::optional<RoadProfileLine>, 3> flater_;
};

// A horizontal terrain line at height y from offset -w to w.
inline std::vector<Punkt> Flat(double y, double w = 200.0) { return {Punkt(-w, y), Punkt(w, y)}; }

class ProjectFixture : public CrossSectionTable, public CrossSectionStations {
public:
    ProjectFixture() : normalprofil(nullptr, this), vertikal(nullptr, false, 16) {}

    Normalprofil normalprofil;
    Vertikalkurvatur vertikal;
    Horisontalkurvatur horisontal;

    // --- set-up ---------------------------------------------------------------
    // A parameter's constant on one side, or on both (side -1).
    void Sett(int id, double verdi, int side = -1) {
        for (int s = 0; s < 2; ++s)
            if (side < 0 || side == s) normalprofil.GiParameter(id, s)->SettVerdi(verdi);
        Ugyldiggjoer();
    }
    // A vertical alignment through the given (station, height) points, no curves.
    void SettVertikal(const std::vector<Punkt>& punkter) {
        unsigned i = 0;
        for (const Punkt& p : punkter) {
            auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(p.x, p.y), 0.0);
            unsigned at = i++;
            if (!vertikal.Tilfoey(vp, at)) throw std::logic_error("VPI refused");
        }
    }
    // A straight north from (0, 0) over [fra, til].
    void SettRettlinje(double fra, double til) {
        horisontal.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), fra, til));
        horisontal.BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    }
    // Cross-section at a station with the given terrain; its road profile is made
    // with the project's typical section and vertical alignment, then bound.
    GroundFixture& LeggTilProfil(double profilnummer, std::vector<Punkt> terreng) {
        auto g = std::make_unique<GroundFixture>(profilnummer);
        g->SettFlate(FlateTerreng, std::move(terreng));
        GruppeVakt vakt(&g->gruppe);
        auto vp = std::make_unique<Vegprofil>(&normalprofil, &vertikal, nullptr, nullptr);
        vp->SettTverrprofil(g.get());
        grunn.push_back(std::move(g));
        profiler.push_back(std::move(vp));
        return *grunn.back();
    }
    Vegprofil& Profil(unsigned i) { return *profiler.at(i); }
    GroundFixture& Grunn(unsigned i) { return *grunn.at(i); }
    void Ugyldiggjoer() {
        for (auto& p : profiler) p->SettResultat(false);
    }

    // --- the station table -------------------------------------------------------
    bool Beregn() override { return true; }
    unsigned GiAntall() const override { return static_cast<unsigned>(grunn.size()); }
    double GiProfilnummer(unsigned i) const override { return grunn.at(i)->GiProfilnummer(); }
    bool BeregnTverrprofil(unsigned i) override { return i < grunn.size(); }
    Vegprofil* GiVegprofil(unsigned i) override { return i < profiler.size() ? profiler[i].get() : nullptr; }
    CrossSectionGround* GiGrunn(unsigned i) override { return i < grunn.size() ? grunn[i].get() : nullptr; }
    Lag* GiLag(unsigned i, int lagType) override { return i < grunn.size() ? grunn[i]->GiLag(lagType) : nullptr; }
    // Gives every cross-section its layers (after its surfaces are set).
    void LagLag() {
        for (std::size_t i = 0; i < grunn.size(); ++i) grunn[i]->LagLag(profiler[i].get());
    }
    // CrossSectionStations, for the typical section's automatic extent.
    unsigned AntallProfiler() const override { return GiAntall(); }
    double Profilnummer(unsigned i) const override { return GiProfilnummer(i); }

    // The road taken down as a project takes its cross-sections down: each
    // cross-section's road profile, layers and boundaries go as one group, told only
    // to the components outside the cross-sections (the typical section and the
    // alignments, which go last), so that the cost grows with the number of
    // cross-sections, not with its square.
    ~ProjectFixture() override {
        for (auto& g : grunn) g->gruppe.Avvikles();
        profiler.clear();
        grunn.clear();
    }

    // The cross-sections outlive their road profiles (which keep a pointer to them).
    std::vector<std::unique_ptr<GroundFixture>> grunn;
    std::vector<std::unique_ptr<Vegprofil>> profiler;
};

}  // namespace tavo::test
