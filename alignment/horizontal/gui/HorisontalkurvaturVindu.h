#pragma once
// HorisontalkurvaturVindu: the graphic window that shows a horizontal alignment in
// plan through a HorisontalkurvaturTegner, follows the station other windows
// announce (panning there with a move "Gå tilbake" undoes) and switches the joint
// markers on and off (6935 "M&arkering"). Which alignment it shows is the
// subclass's business (GiHorisontalkurvatur); the plan windows derive from it.
//
// The window is a view of the alignment document where its subclass attaches it:
// insertions, deletions, changes and whole-table changes (110, 112, 114, 115)
// repaint it. It answers no station query.
//
// HorisontalkurvaturVinduEgenskaperDlg (6901) is the graphic window's properties
// dialog with a button (106) for the drawer's settings dialog.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "alignment/horizontal/draw/HorisontalkurvaturVinduEgenskaper.h"
#include "platform/Document.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/window/DragWindow.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/window/Synkronisering.h"

class HorisontalkurvaturVindu : public GrafiskVindu::Vindu,
                                public TDragHandleClient,
                                public SyncWindow,
                                public platform::View {
public:
    static constexpr int kMeny = 6900;
    static constexpr int CM_MARKERING = 6935;

    // meny 0: menu 6900.
    explicit HorisontalkurvaturVindu(QWidget* parent = nullptr, int hjelpekontekst = 0, int meny = 0);
    ~HorisontalkurvaturVindu() override;

    // The alignment shown, or null.
    virtual Horisontalkurvatur* GiHorisontalkurvatur() const = 0;
    // The drawer in use: the one of the window's properties.
    virtual HorisontalkurvaturTegner& GiTegner();

    HorisontalkurvaturVinduEgenskaper& GiHKEgenskaper();
    // The menu 6900 as laid out.
    static platform::MenuDescription Menyoppsett();

    // The graphic window's hooks.
    WorldBox GiInnholdsomfang() const override;
    std::unique_ptr<GrafiskVindu::Egenskaper> NyeEgenskaper() const override;
    void SettStandardEgenskaper() override;
    void StartVisning() override;
    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) override;
    // Where the centre line's labels stand while the window draws them
    // (HorisontalkurvaturTegner::etikettflate): the part of the view the rulers
    // leave free, so that a label is turned inwards or left out rather than cut by
    // a ruler or the window's edge. The view is fitted to the content alone; the
    // labels fit themselves to the view.
    WorldBox GiEtikettflate() const { return GiFrittUtsnitt(); }
    void CmEgenskaper() override;
    // Centres on the alignment's start point, (0, 0) without elements.
    virtual void SentrerPaaStart();

    // 6935: toggles the joint markers of GiTegner and repaints.
    void CmMarkering();
    void CeMarkering(platform::CommandEnabler& ce);

    // Document notifications (repaint) and the synchronisation hub's.
    bool Notify(int event, platform::NotifyItem item) override;
    bool OppdaterVisning();
    void Synkroniser() override;
    bool Svar(SyncInfo&) override { return false; }
    void Motta(const SyncInfo& info) override;
};

class HorisontalkurvaturVinduEgenskaperDlg : public GrafiskVindu::EgenskaperDlg {
public:
    static constexpr int kTegner = 106;

    HorisontalkurvaturVinduEgenskaperDlg(HorisontalkurvaturVinduEgenskaper& egenskaper, QWidget* parent);

    void LesFraDialog(Persistent::Class& objekt) override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;

    HorisontalkurvaturTegner& Arbeidskopi() { return tegner_; }

private:
    HorisontalkurvaturTegner tegner_;
};
