#pragma once
// The drawers of the layers of a cross-section and of the areas the construction
// cuts out of them:
// - LagTegner: a layer as a filled polygon between its upper and lower boundary
//   (bit 0), and its boundaries (bit 1; bit 2 the upper, bit 3 the lower);
// - KonstruertLagTegner: also the cut area (bit 4) and the replacement area (bit 5)
//   of a constructed layer;
// - FjellLagTegner: also the shallow-blasting (bit 6) and deep-blasting (bit 7)
//   areas of a rock layer;
// - TverrflateTegner: one area, as one region, or (bit 0) each quadrilateral
//   painted and framed on its own.
// Painting order of a rock layer: layer fill, cut, replacement, shallow blasting 1,
// deep blasting, shallow blasting 2.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/SkillelinjeTegner.h"

#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <memory>
#include <string>

class Lag;
class KonstruertLag;
class FjellLag;
class Tverrflate;

class TverrflateTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::TVTG, 2)

    explicit TverrflateTegner(Tverrflate* flate = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    virtual void Tegn(TWorldDC& dc, const WorldBox& R);
    void SettTverrflate(Tverrflate* flate) { flate_ = flate; }

    Fyll fyll{platform::RGB(255, 255, 255)};
    Penn penn{platform::RGB(128, 128, 128), 2};

private:
    Tverrflate* flate_ = nullptr;
};

class LagTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LATG, 1)

    explicit LagTegner(Lag* lag = nullptr);
    LagTegner(const LagTegner& other);
    LagTegner& operator=(const LagTegner& other);
    ~LagTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Bit 0: TegnFyll; then bit 1: TegnSkiller.
    virtual void Tegn(TWorldDC& dc, const WorldBox& R);
    virtual void TegnFyll(TWorldDC& dc, const WorldBox& R);
    virtual void TegnSkiller(TWorldDC& dc, const WorldBox& R);
    virtual void SettLag(Lag* lag) { lag_ = lag; }
    // R with its offset range narrowed to the layer's offset limits.
    virtual WorldBox GiOmraade(const WorldBox& R) const;

    Lag* GiLag() const { return lag_; }
    SkillelinjeTegner& Oevretegner() { return *oevre_; }
    SkillelinjeTegner& Nedretegner() { return *nedre_; }
    void SettOevretegner(const SkillelinjeTegner& kilde) { KopierSkillelinjeTegner(oevre_, kilde); }
    void SettNedretegner(const SkillelinjeTegner& kilde) { KopierSkillelinjeTegner(nedre_, kilde); }

    Fyll fyll{platform::RGB(255, 255, 255)};

protected:
    // The "LATG" object, also as the base part of the classes below.
    void SkrivLag(Persistent::TOStream& out) const;
    void LesLag(Persistent::TIStream& in);

    Lag* lag_ = nullptr;
    std::unique_ptr<SkillelinjeTegner> oevre_;
    std::unique_ptr<SkillelinjeTegner> nedre_;
};

class KonstruertLagTegner : public LagTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::KLTG, 1)

    explicit KonstruertLagTegner(KonstruertLag* lag = nullptr);
    KonstruertLagTegner(const KonstruertLagTegner& other);
    KonstruertLagTegner& operator=(const KonstruertLagTegner& other);
    ~KonstruertLagTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The layer fill, then the areas.
    void TegnFyll(TWorldDC& dc, const WorldBox& R) override;
    // Keeps only a constructed layer.
    void SettLag(Lag* lag) override;
    virtual void TegnFlater(TWorldDC& dc, const WorldBox& R);

    TverrflateTegner& Skjaeringstegner() { return *skjaering_; }
    TverrflateTegner& Utskiftningstegner() { return *utskiftning_; }
    void SettSkjaeringstegner(const TverrflateTegner& kilde);
    void SettUtskiftningstegner(const TverrflateTegner& kilde);

protected:
    void SkrivKonstruertLag(Persistent::TOStream& out) const;
    void LesKonstruertLag(Persistent::TIStream& in);

    std::unique_ptr<TverrflateTegner> skjaering_;
    std::unique_ptr<TverrflateTegner> utskiftning_;
};

class FjellLagTegner : public KonstruertLagTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::FLTG, 2)

    explicit FjellLagTegner(FjellLag* lag = nullptr);
    FjellLagTegner(const FjellLagTegner& other);
    FjellLagTegner& operator=(const FjellLagTegner& other);
    ~FjellLagTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Keeps only a rock layer.
    void SettLag(Lag* lag) override;
    void TegnFlater(TWorldDC& dc, const WorldBox& R) override;

    TverrflateTegner& Flaategner1() { return *flaa1_; }
    TverrflateTegner& Dyptegner() { return *dyp_; }
    TverrflateTegner& Flaategner2() { return *flaa2_; }
    void SettFlaategner1(const TverrflateTegner& kilde);
    void SettDyptegner(const TverrflateTegner& kilde);
    void SettFlaategner2(const TverrflateTegner& kilde);

    // The second shallow-blasting drawer given to a drawer read from version 1:
    // red cross-hatched on light grey.
    static std::unique_ptr<TverrflateTegner> EldreFlaategner2();

private:
    std::unique_ptr<TverrflateTegner> flaa1_;
    std::unique_ptr<TverrflateTegner> dyp_;
    std::unique_ptr<TverrflateTegner> flaa2_;
};

// Replaces an owned area drawer by a clone of the source.
void KopierTverrflateTegner(std::unique_ptr<TverrflateTegner>& eid, const TverrflateTegner& kilde);
