#pragma once
// The common part of the two boundaries that chain out from the centre line: the
// slope-measurement boundary (slope length and gradient per step) and the
// water-level-rod boundary (horizontal distance and height difference per step).
// Both keep a two-part table around the centre row, are stored as version 2 holding
// the table body (version 1 held it as an older table object, still read), and build
// their polyline by walking outward from the centre-line height on each side.
//
// A kind gives its traits: the stored tag of the older table object, the report's
// texts and the number format of its second column, and the two values of a point as
// the report shows them.

#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/TodeltLagskilleTabell.h"

#include <memory>

template <class TabellT, class Traits>
class KjedetLagskilleT : public KorrigertLagskille {
public:
    using Tabell = TabellT;
    using PunktType = typename Traits::Punkt;

    // A boundary without a centre-line height.
    KjedetLagskilleT(int flate, double profilnummer, platform::Document* parent);
    ~KjedetLagskilleT() override;

    int Version() const override { return 2; }
    void Write(Persistent::TOStream& out) const override;
    // Version 2, or the older table object. All or nothing: a body that cannot be
    // read whole throws "Lesefeil" and leaves the table as it was.
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

    // More than the centre row, or a centre-line height.
    bool HarPunkter() const override;
    void SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const override;
    platform::Document* GiDokument() override { return tabell_.get(); }
    // Only the centre row.
    bool ErEnkeltverdi() const override { return tabell_->GiAntall() < 2; }
    // Sets the centre-line height in the centre row.
    bool SettVerdiISenter(double hoeyde) override;
    const std::vector<Punkt>* GiRegistrertePunkter() override { return &GiPunkter(); }

    Tabell* GiTabell() const { return tabell_.get(); }

    bool BehandleMelding(const Melding& melding) override;

protected:
    // Fails without a centre-line height.
    bool UtfoerBeregning() override;

private:
    std::unique_ptr<Tabell> tabell_;
};
