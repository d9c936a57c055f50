#pragma once
// VegprofilTegner: the construction-profile drawer of a road profile. Besides the
// formation level and the construction line of its base it draws the fifteen
// pavement layers (five drawers, one per layer index, serving all three parts), the
// kerbs and the pipes at the section's station. Option bits: 0 construction line,
// 1 fill the pavement layers and the kerbs, 2 pavement-layer boundaries, 3 pipes and
// manholes, 4 kerbs.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/LagTegner.h"
#include "cross_section/ui/draw/SkillelinjeTegner.h"
#include "pipes/draw/LedningerTegner.h"

#include <array>
#include <memory>
#include <string>

class Vegprofil;

class VegprofilTegner : public KonstruksjonsprofilTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::VPTG, 4)
    static constexpr int kAntallLag = 5;

    explicit VegprofilTegner(Vegprofil* vegprofil = nullptr);
    VegprofilTegner(const VegprofilTegner& other);
    VegprofilTegner& operator=(const VegprofilTegner& other);
    ~VegprofilTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Tegn(TWorldDC& dc, const WorldBox& R) override;
    void SettKonstruksjonsprofil(Konstruksjonsprofil* profil) override;

    // Pavement-layer drawer k: 0 "Dekke", 1 "Bærelag 1", 2 "Bærelag 2",
    // 3 "Forsterkningslag 1", 4 "Forsterkningslag 2".
    LagTegner& Lagtegner(int k) { return *lag_.at(static_cast<std::size_t>(k)); }
    void SettLagtegner(int k, const LagTegner& kilde);
    LedningerTegner& Ledningstegner() { return *ledninger_; }
    void SettLedningerTegner(const LedningerTegner& kilde);

    // The pavement-layer drawer of a new drawer: fill and upper boundary, solid fill
    // black for the wearing course, grey below it.
    static std::unique_ptr<LagTegner> StandardLagtegner(int k);

    Penn Kantsteinpenn{platform::RGB(0, 0, 0), 0};
    Fyll Kantsteinfyll{platform::HS_FDIAGONAL, platform::RGB(128, 128, 128), platform::RGB(192, 192, 192)};

private:
    void TegnKantstein(TWorldDC& dc, Vegprofil& V, int side);

    Vegprofil* vegprofil_ = nullptr;
    std::array<std::unique_ptr<LagTegner>, kAntallLag> lag_;
    std::unique_ptr<LedningerTegner> ledninger_;
};
