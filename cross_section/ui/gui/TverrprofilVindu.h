#pragma once
// TverrprofilVindu: one cross-section in a zoomable graphic window, drawn with the
// cross-section drawer of its properties (TverrprofilVinduEgenskaper): the layers,
// the grid between the layer pass and the boundary pass, then the construction.
// With height adjustment on, the view keeps its place relative to the
// cross-section's reference point (the formation level, else the terrain, at the
// centre line) when the cross-section changes. It follows and leads the other
// windows with the point it centres on (SyncTverrprofilPunkt).
//
// TverrprofilView: the same window as a view of one cross-section document.

#include "cross_section/ui/window/TverrprofilVinduEgenskaper.h"
#include "platform/Document.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/window/Synkronisering.h"

#include <memory>
#include <string>

class Tverrprofil;
class VegprofilTegner;

class TverrprofilVindu : public GrafiskVindu::Vindu, public SyncWindow {
public:
    // Command ids of menu and accelerators 2000.
    enum Kommando : int {
        CM_SENTRERCL = 2001,
        CM_MARKERING = 2003,
        CM_OVERBYGNING = 2004,
        CM_HOEYDEJUSTERING = 2005,
        CM_RAMMER = 2006,
        CM_LEDNINGER = 2008,
        CM_FLAASPRENGNING = 2016,
        CM_SPRENGNINGSNIVAA = 2020,
    };
    static constexpr int kHjelpekontekst = 177;
    using Punkt = GrafiskVindu::Punkt;

    explicit TverrprofilVindu(QWidget* parent = nullptr);

    // The cross-section shown; null for none.
    virtual Tverrprofil* GiTverrprofil() const = 0;

    TverrprofilVinduEgenskaper& GiTverrprofilEgenskaper();
    EnkeltTverrprofilTegner& Tegner() { return GiTverrprofilEgenskaper().tegner; }
    // The road-profile drawer of the cross-section drawer, or null.
    VegprofilTegner* GiVegprofilTegner();

    // (0, height of the formation level at the centre line), else of the terrain,
    // else (0, 0).
    GrafiskVindu::Punkt GiReferansepunkt() const;
    // Moves the view to reference point + offset: as a pan command that "Gå
    // tilbake" undoes, or at once without echo and with the go-back history emptied.
    void FoelgHoeyde(bool somKommando);
    // What the window draws after a change of the cross-section: a repaint and, with
    // height adjustment on, the height adjustment as a command.
    void TverrprofilEndret();

    // The text of the window when the cross-section cannot be shown: "Feil/Udefinerte
    // data", with the cause the calculation keeps when there is one.
    std::string Feiltekst() const;

    // GrafiskVindu::Vindu
    WorldBox GiInnholdsomfang() const override;
    // The construction, when it is computed: terrain lines may reach far beyond it.
    WorldBox GiAapningsomfang() const override;
    void SettSenter(const Punkt& p, bool fullOppfrisking, bool animer) override;
    std::unique_ptr<GrafiskVindu::Egenskaper> NyeEgenskaper() const override;
    // What the window's x and y are: an offset and a height. The same for every
    // window of the kind, so that a stored view is checked against them before its
    // window is made.
    static std::pair<PSL::RoadQuantity, PSL::RoadQuantity> Senterarter() {
        return {PSL::RoadQuantity::Offset, PSL::RoadQuantity::Height};
    }
    std::pair<PSL::RoadQuantity, PSL::RoadQuantity> SenterArter() const override { return Senterarter(); }
    void SettStandardEgenskaper() override;
    // Whether a standard preset suits the window: it holds the road-profile drawer the
    // window works with as its construction drawer.
    static bool VegprofilOppsett(const GrafiskVindu::Egenskaper& e);
    void StartVisning() override;
    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) override;
    bool SlettVedOppfrisking() const override;
    void SenterEndret(const Punkt& p) override;
    // 6230: the properties dialog 2000.
    void CmEgenskaper() override;

    // SyncWindow
    void Synkroniser() override;
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;

    // True while the next centre change is to be sent to the other windows.
    bool sendeflagg = true;
    // Whether the last drawing wrote the error text, and the message of the
    // exception that stopped it (empty for none).
    bool visteFeil = false;
    std::string sisteUnntak;

protected:
    // A viewer that shows the window is frozen with it.
    void FrysEndret() override;

private:
    void ByggTverrprofilHandlinger();
    void Oppfrisk();
    bool TerrengBeregner() const;

    bool senterEndretKalt_ = false;
};

class TverrprofilView : public TverrprofilVindu, public platform::View {
public:
    // The title's first word, string 2000.
    static constexpr int kTittel = 2000;

    explicit TverrprofilView(Tverrprofil& tverrprofil, QWidget* parent = nullptr);
    ~TverrprofilView() override;

    static const char* StaticName() { return "TverrprofilView"; }

    // Null once the cross-section is gone (its document released the view).
    Tverrprofil* GiTverrprofil() const override;
    // Shows another cross-section (as GrafiskProfilView does when the station changes).
    void SettTverrprofil(Tverrprofil& tverrprofil);

    bool Notify(int event, platform::NotifyItem item) override;
    void SetDocTitle(const std::string& title) override;

private:
    Tverrprofil* tverrprofil_;
};
