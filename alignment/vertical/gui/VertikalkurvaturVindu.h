#pragma once
// VertikalkurvaturVindu: the graphic editor of a vertical alignment, stations
// along x and elevations along y. It draws the alignment with the drawer of its
// properties, and edits it by shortcut-menu commands at the menu point, by
// Ctrl+click (a new VPI) and by drag handles on the tangent nearest a click.
// Mouse-downs go to its editing tool; a click away from the alignment pans. The
// class is abstract: a subclass names the document (GiVertikalkurvatur) and
// attaches the window to it with KobleTil once it is known.

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "alignment/vertical/draw/VertikalkurvaturVinduEgenskaper.h"
#include "alignment/vertical/gui/VertikalkurvaturGripeboks.h"
#include "platform/Document.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/window/Synkronisering.h"

#include <QPointer>

#include <vector>

class VertikalkurvaturVindu : public GrafiskVindu::Vindu,
                              public TDragHandleClient,
                              public SyncWindow,
                              public platform::View {
public:
    enum Kommando : int {
        CM_TILFOEY = 1701,
        CM_SLETT = 1702,
        CM_ENDRE = 1703,
        CM_RADIUS = 1704,
        CM_STIGNING = 1705,
        CM_KURVEPUNKT = 1706,
        CM_HOEYDEFORSKYVNING = 1707,
        CM_PAASKRIFT = 1720,
        CM_MARKERING = 1731,
        CM_ALTERNATIVER = 1733,
    };
    // Distances (logical units, 0.1 mm) within which a click or a menu point
    // hits a VPI or a tangent.
    static constexpr int kVinkelpunktAvstand = 99;
    static constexpr int kTangentAvstand = 49;
    static constexpr int kGripeAvstand = 29;

    // hjelp: help context; meny: the shortcut menu's id (0: 1700).
    VertikalkurvaturVindu(QWidget* parent, int hjelp = 0, int meny = 0);
    ~VertikalkurvaturVindu() override;

    virtual Vertikalkurvatur* GiVertikalkurvatur() const = 0;
    // The drawer used for drawing and for 1720/1731.
    virtual VertikalkurvaturTegner& GiTegner();

    // The shortcut menu 1700 "VKGrafiskVindu".
    static platform::MenuDescription Menyoppsett();

    // Hit tests at a client point.
    using Punkt = tkl::linear_algebra::Point;
    int FinnVinkelpunkt(QPoint klient, int* avstand = nullptr) const;
    int FinnTangent(QPoint klient, int* avstand = nullptr) const;
    int FinnKurvepunkt(QPoint klient) const;

    // Mouse-down of the editing tool: Ctrl adds, near a tangent shows its
    // handles; true when the press was used (else the view tool pans).
    bool BeginDrag(unsigned keys, QPoint klient);
    void TilfoeyVinkelpunkt(QPoint klient);
    void LagGripebokser(int tangent);
    void FjernGripebokser();
    const std::vector<QPointer<VertikalkurvaturGripeboks>>& GiGripebokser() const { return gripebokser_; }
    int GiGripeTangent() const { return gripeTangent_; }
    // The rubber band of the handle being dragged, else null. Asked of the handle
    // each time: a handle removed during its drag takes its band with it.
    Vertikalkurvatur* GiForhaandsvisning() const;
    VertikalkurvaturTegner& GiForhaandsvisningsTegner() { return forhaandsvisningsTegner_; }
    bool GiEkko() const { return ekko_; }

    // Commands at the menu point.
    void CmTilfoeyVinkelpunkt();
    void CmSlettVinkelpunkt();
    void CmEndreVinkelpunkt();
    void CmEndreRadius();
    void CmEndreStigning();
    void CmEndreKurvepunkt();
    void CmHoeydeforskyvning();
    void CmPaaskrift();
    void CmMarkering();

    // Graphic-window hooks.
    WorldBox GiInnholdsomfang() const override;
    std::unique_ptr<GrafiskVindu::Egenskaper> NyeEgenskaper() const override;
    std::pair<PSL::RoadQuantity, PSL::RoadQuantity> SenterArter() const override {
        return {PSL::RoadQuantity::Station, PSL::RoadQuantity::Height};
    }
    void SettStandardEgenskaper() override;
    void StartVisning() override;
    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) override;
    void SenterEndret(const Punkt& p) override;
    void BeregnRullesenter(Punkt& senter, int felt, int kode, int posisjon) const override;
    void CmEgenskaper() override;
    void VisningEndret() override;

    // Drag-handle client.
    void Startet(TDragHandle& h, QPoint p) override;
    void Sluppet(TDragHandle& h, QPoint p) override;

    // Synchronisation.
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;

    // Document notifications.
    bool Notify(int event, platform::NotifyItem item) override;

protected:
    // Attaches the window to the document of GiVertikalkurvatur.
    void KobleTil();
    // Marks the next centre change as the echo of a received station, which is
    // not sent on.
    void SettEkko(bool ekko) { ekko_ = ekko; }
    void resizeEvent(QResizeEvent* e) override;

private:
    void ByggHandlinger(int menyId);
    void PlasserGripebokser();
    // Enablers at the menu point.
    void CeVinkelpunkt(platform::CommandEnabler& ce) const;
    void CeRadius(platform::CommandEnabler& ce) const;
    void CeTangent(platform::CommandEnabler& ce, unsigned minst) const;
    void CeBit(platform::CommandEnabler& ce, int bit);
    bool HarModell() const { return GiVertikalkurvatur() != nullptr; }

    std::vector<QPointer<VertikalkurvaturGripeboks>> gripebokser_;
    int gripeTangent_ = -1;
    QPointer<VertikalkurvaturGripeboks> dratt_;
    VertikalkurvaturTegner forhaandsvisningsTegner_;
    bool ekko_ = false;
    platform::Document* koblet_ = nullptr;
};
