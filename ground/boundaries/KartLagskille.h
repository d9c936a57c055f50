#pragma once
// The map-taken boundary (registration method 1): points (offset, height) given
// directly, filled from the background map by the cross-section generation, by the
// import of layer-boundary points, or typed by hand. Its polyline is exactly its
// points. Stored as "KALD" version 1 holding its point table.
//
// A surveyed project has such a boundary in every cross-section, and few of their
// point tables are ever shown or edited. So a boundary read from a file keeps its
// points in a packed list, and makes its point table (a document on the message
// channel) only when it is first asked for; from then on the table holds the points.

#include "core/persistent/ClassDeclaration.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/LagskilleTabell.h"
#include "ground/boundaries/PakkedePunkter.h"

#include <memory>
#include <string>
#include <vector>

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

    // The point table, made when first asked for; null only while the boundary goes.
    Tabell* GiTabell() const;

    bool BehandleMelding(const Melding& melding) override;

protected:
    bool UtfoerBeregning() override;

private:
    // Reads a table body into the points (no table made); false when it cannot be
    // read whole or a point is refused, with the points unchanged; `grunn` then says
    // which point was refused and why, as the table would ("" when nothing was), and
    // `sted` where that point begins (-1 when not known).
    bool LesPunkter(Persistent::TIStream& in, std::string& grunn, std::streamoff& sted);
    unsigned AntallPunkter() const;
    KartLagskillePunkt GiPunkt(unsigned i) const;

    // The parent document the table is made with.
    platform::Document* forelder_;
    // The points while there is no table: valid, sorted by offset, of unique offsets.
    mutable PakkedePunkter punkter_;
    // Emptied first when the boundary goes.
    mutable std::unique_ptr<Tabell> tabell_;
};
