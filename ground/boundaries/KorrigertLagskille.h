#pragma once
// The common base of the five measured layer boundaries: map (KartLagskille),
// levelling (NivellementLagskille), water-level rod (WaterstangLagskille), slope
// measurements (SkraamaalLagskille) and drill depths (BordybdeLagskille). Each kind
// keeps its measurements in a point table of its own and turns them into the
// boundary's polyline when calculated. The base is a persistent object, infinite to
// both sides, and offers the operations through which the cross-section, its views
// and commands, the reports and the drawers work with any kind.

#include "core/persistent/Class.h"
#include "ground/boundaries/Lagskille.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Document;
class View;
}  // namespace platform

namespace Report {
class ITable;
}

class KorrigertLagskille : public Lagskille, public virtual Persistent::Class {
public:
    // Makes the table view of a boundary's points and attaches it to the point table
    // document; null when it cannot.
    using TableViewMaker = std::function<std::unique_ptr<platform::View>(KorrigertLagskille&)>;

    // A registered boundary that sends, infinite to both sides.
    KorrigertLagskille(int flate, double profilnummer);
    ~KorrigertLagskille() override;

    // Whether the point table holds at least one measurement.
    virtual bool HarPunkter() const;
    // Writes the measurements as a section of a six-column report table (station,
    // theme, method and three data columns) under the given label.
    virtual void SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const;
    // The point table as a document; null without one.
    virtual platform::Document* GiDokument();
    // A table view of the points from the maker the GUI registered for this kind;
    // null when none is registered or it made none.
    virtual std::unique_ptr<platform::View> LagTabellView();
    // Whether the boundary can be given by one value at the centre line.
    virtual bool ErEnkeltverdi() const;
    // Makes the boundary a single point at offset 0 with the given height, in the
    // kind's own units; false when the table refused it (the table is unchanged).
    virtual bool SettVerdiISenter(double hoeyde);
    // The registered points as (offset, height); null when there are none. A list
    // the kind made lives until FrigiRegistrertePunkter.
    virtual const std::vector<Punkt>* GiRegistrertePunkter();
    virtual void FrigiRegistrertePunkter();
    // Lowers every own point that lies above the boundary above to that boundary's
    // height there and inserts every point of the boundary above that lies below the
    // own line. False, with nothing changed, without a calculable boundary above.
    virtual bool JusterMotOverliggende();
    // Carries the first (ende 0) or last (ende 1) end outwards along its end segment
    // until it meets the boundary above, then follows that boundary outwards. False,
    // with nothing changed, when there is no calculable boundary above or the end
    // never meets it.
    virtual bool ForlengTilOverliggende(int ende);

    // The base writes and reads nothing: a kind writes its own object.
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Keeps the references to the boundaries above and below when they go away: the
    // cross-section relinks its boundaries after every change of its layers.
    bool KomponentFjernet(Komponent* komponent) override;

    // The table-view maker of the kind with this class tag; a null maker removes it.
    static void SetTableViewMaker(const std::string& tag, TableViewMaker maker);

protected:
    // True when the polyline holds a point; a kind fills its points first.
    bool UtfoerBeregning() override;
};
