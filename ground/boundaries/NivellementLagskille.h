#pragma once
// The levelling boundary (registration method 2): for each point the instrument
// height (the height of the line of sight), the offset of the staff and the staff
// reading; the point lies at the instrument height less the reading, each point with
// its own instrument height. Stored as "NILD" version 1 holding its point table.

#include "core/persistent/ClassDeclaration.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/LagskilleTabell.h"

#include <memory>

class NivellementLagskille : public KorrigertLagskille {
public:
    using Tabell = LagskilleTabellT<NivellementLagskillePunkt>;
    static constexpr int kHendelsesbase = 160;

    // Surface 0, station kNotGiven, and the table's parent document from the current
    // reading document (the class creator's boundary).
    NivellementLagskille();
    NivellementLagskille(int flate, double profilnummer, platform::Document* parent);
    ~NivellementLagskille() override;

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::NILD, 1)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a body that cannot be read whole throws "Lesefeil".
    void Read(Persistent::TIStream& in) override;

    bool HarPunkter() const override;
    void SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const override;
    platform::Document* GiDokument() override;
    // Fewer than two points.
    bool ErEnkeltverdi() const override;
    // The point at offset 0 with reading 0 and instrument height `hoeyde`, inserted or
    // in place of point 0; false when another point lies at offset 0.
    bool SettVerdiISenter(double hoeyde) override;
    // The polyline's points, which are the table's.
    const std::vector<Punkt>* GiRegistrertePunkter() override;

    Tabell* GiTabell() const { return tabell_.get(); }

    bool BehandleMelding(const Melding& melding) override;

protected:
    bool UtfoerBeregning() override;

private:
    std::unique_ptr<Tabell> tabell_;
};
