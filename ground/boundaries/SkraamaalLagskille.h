#pragma once
// The slope-measurement boundary (registration method 4): from a height on the
// centre line, step by step outward on each side, the slope length along the ground
// to the next point and the gradient of that stretch. Kept in a two-part table;
// stored as "SKLD" version 2 holding the table body (version 1 held it as an "SKTB"
// object, still read).

#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/TodeltLagskilleTabell.h"

#include <memory>

class SkraamaalLagskille : public KorrigertLagskille {
public:
    using Tabell = SkraamaalLagskilleTabell;

    // Surface 0, station kNotGiven, and the table's parent document from the current
    // reading document (the class creator's boundary).
    SkraamaalLagskille();
    // A boundary without a centre-line height.
    SkraamaalLagskille(int flate, double profilnummer, platform::Document* parent);
    ~SkraamaalLagskille() override;

    static const std::string& StaticTag();
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 2; }
    void Write(Persistent::TOStream& out) const override;
    // Version 2, or the older "SKTB" body. All or nothing: a body that cannot be read
    // whole throws "Lesefeil" and leaves the table as it was.
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override;

    // More than the centre row, or a centre-line height.
    bool HarPunkter() const override;
    void SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const override;
    platform::Document* GiDokument() override;
    // Only the centre row.
    bool ErEnkeltverdi() const override;
    // Sets the centre-line height in the centre row.
    bool SettVerdiISenter(double hoeyde) override;
    const std::vector<Punkt>* GiRegistrertePunkter() override;

    Tabell* GiTabell() const { return tabell_.get(); }

    bool BehandleMelding(const Melding& melding) override;

protected:
    // Fails without a centre-line height.
    bool UtfoerBeregning() override;

private:
    std::unique_ptr<Tabell> tabell_;
};
