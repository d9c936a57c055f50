#pragma once
// The drill-depth boundary (registration method 5): depths measured at offsets below
// a reference boundary, the terrain of the same cross-section. Its polyline is the
// reference lowered by the depth, interpolated between the measured points, held
// constant beyond the outermost ones and following every vertex of the reference.
// Stored as "BDLD" version 1 holding its point table; the surface, the station and
// the reference are given by the owning cross-section.

#include "core/persistent/ClassDeclaration.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/LagskilleTabell.h"

#include <memory>
#include <vector>

class BordybdeLagskille : public KorrigertLagskille {
public:
    // Surface 0, station kNotGiven, no reference, and the table's parent document
    // from the current reading document (the class creator's boundary).
    BordybdeLagskille();
    BordybdeLagskille(int flate, double profilnummer, Lagskille* referanse, platform::Document* parent);
    ~BordybdeLagskille() override;

    // Boundaries are not copied this way: null.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::BDLD, 1)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a body that cannot be read whole throws "Lesefeil" and leaves
    // the table as it was.
    void Read(Persistent::TIStream& in) override;

    bool HarPunkter() const override;
    void SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const override;
    platform::Document* GiDokument() override;
    // The reference exists and calculates, and the table holds at most one point.
    bool ErEnkeltverdi() const override;
    // The depth at offset 0 that puts the boundary at the height given: inserted, or
    // in place of point 0. Without a reference that calculates it throws
    // std::runtime_error and changes nothing; a refused point (a height above the
    // terrain gives a negative depth) answers false.
    bool SettVerdiISenter(double hoeyde) override;
    // (offset, height of the boundary there) of every point; null for an empty table.
    const std::vector<Punkt>* GiRegistrertePunkter() override;
    void FrigiRegistrertePunkter() override;

    BordybdeLagskilleTabell* GiTabell() const { return tabell_.get(); }
    Lagskille* GiReferanse() const { return referanse_; }
    // Sets the reference and drops the cached result.
    void SettReferanse(Lagskille* referanse);

    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent* komponent) override;

protected:
    bool UtfoerBeregning() override;

private:
    Lagskille* referanse_;
    std::unique_ptr<BordybdeLagskilleTabell> tabell_;
    std::unique_ptr<std::vector<Punkt>> registrerte_;
};
