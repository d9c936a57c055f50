#pragma once
// The map-taken boundary (registration method 1): points (offset, height) given
// directly, filled from the background map by the cross-section generation, by the
// import of layer-boundary points, or typed by hand. Its polyline is exactly its
// points. Stored as "KALD" version 1 holding its point table.

#include "core/persistent/ClassDeclaration.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/LagskilleTabell.h"

#include <memory>
#include <optional>

class KartLagskille : public KorrigertLagskille {
public:
    using Tabell = LagskilleTabellT<KartLagskillePunkt>;
    static constexpr int kHendelsesbase = 140;

    // Surface 0, station kNotGiven, and the table's parent document from the current
    // reading document (the class creator's boundary).
    KartLagskille();
    KartLagskille(int flate, double profilnummer, platform::Document* parent);
    ~KartLagskille() override;

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::KALD, 1)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a body that cannot be read whole throws "Lesefeil".
    void Read(Persistent::TIStream& in) override;

    bool HarPunkter() const override;
    void SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const override;
    platform::Document* GiDokument() override;
    // Fewer than two points.
    bool ErEnkeltverdi() const override;
    // The point (0, height), inserted or in place of point 0 (where it moves to its
    // sorted place); false when another point lies at offset 0.
    bool SettVerdiISenter(double hoeyde) override;
    // The polyline's points, which are the table's.
    const std::vector<Punkt>* GiRegistrertePunkter() override;

    // Null only while the boundary goes.
    Tabell* GiTabell() const { return tabell_ ? &*tabell_ : nullptr; }

    bool BehandleMelding(const Melding& melding) override;

protected:
    bool UtfoerBeregning() override;

private:
    // Held in place: a surveyed project has a map-taken boundary in every
    // cross-section. Emptied first when the boundary goes.
    mutable std::optional<Tabell> tabell_;
};
