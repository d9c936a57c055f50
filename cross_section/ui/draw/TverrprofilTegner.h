#pragma once
// TverrprofilTegner: draws a whole cross-section in three passes: the layer fills
// with their construction areas, the lower boundaries of the layers, then the
// construction profile. A layer drawer is picked by the layer's type (0 air, 1 mass
// replacement, 2 soil, 3 rock). Option bits: 0 layer boundaries, 1 layers, 2 the
// construction (construction profile and construction areas), 4 frame every area
// quadrilateral. The drawer hands these options on to its layer drawers as it
// draws, and they keep them.
//
// EnkeltTverrprofilTegner: the same for a registered cross-section, with the
// program's colours and hatches for the four layer types and a road-profile drawer.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/LagTegner.h"
#include "cross_section/ui/draw/SkillelinjeTegner.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Tverrprofil;

class TverrprofilTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::TPTG, 1)

    explicit TverrprofilTegner(Tverrprofil* tverrprofil = nullptr);
    TverrprofilTegner(const TverrprofilTegner& other);
    TverrprofilTegner& operator=(const TverrprofilTegner& other);
    ~TverrprofilTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    virtual void Tegn(TWorldDC& dc, const WorldBox& R);
    virtual void TegnLag(TWorldDC& dc, const WorldBox& R);
    virtual void TegnLagskiller(TWorldDC& dc, const WorldBox& R);
    virtual void TegnKonstruksjon(TWorldDC& dc, const WorldBox& R);
    virtual void SettTverrprofil(Tverrprofil* tverrprofil) { tverrprofil_ = tverrprofil; }

    Tverrprofil* GiTverrprofil() const { return tverrprofil_; }
    // The drawer of the first entry of the type, else the default layer drawer.
    LagTegner* GiLagTegner(int lagType) const;
    // A clone of the drawer replaces the entry of the type, or is appended.
    void SettLagTegner(int lagType, const LagTegner& tegner);
    KonstruksjonsprofilTegner* GiKonstruksjonsprofilTegner() const { return konstruksjon_.get(); }
    void SettKonstruksjonsprofilTegner(const KonstruksjonsprofilTegner& kilde);

protected:
    // The "TPTG" object, also as the base part of the registered kind.
    void SkrivTverrprofil(Persistent::TOStream& out) const;
    void LesTverrprofil(Persistent::TIStream& in);

    Tverrprofil* tverrprofil_ = nullptr;
    std::vector<std::pair<int, std::unique_ptr<LagTegner>>> lagtegnere_;
    std::unique_ptr<LagTegner> standard_;
    std::unique_ptr<KonstruksjonsprofilTegner> konstruksjon_;
};

class EnkeltTverrprofilTegner : public TverrprofilTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LTTG, 1)

    explicit EnkeltTverrprofilTegner(Tverrprofil* tverrprofil = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Keeps only a registered cross-section.
    void SettTverrprofil(Tverrprofil* tverrprofil) override;
};
