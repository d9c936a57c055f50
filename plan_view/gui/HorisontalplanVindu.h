#pragma once
// HorisontalplanVindu: the plan window ("Horisontalplan"). It shows the plan drawer's
// layers (map, cross-section lines, construction, centre line, pipes) under the
// window's grid, switches the layers from its shortcut menu 7000 and keys, adds
// vertices of the centre line at the point the shortcut menu was opened (or, through
// its editing tool, where Ctrl and the left button are pressed), and edits
// its properties (dialog 7002). From the horizontal-alignment window it takes the
// marking of the current element and the station synchronisation.
//
// A drawing error (a cross-section without a computed road profile under the
// hatching) ends that paint's content only: the layers drawn so far stay, and the
// window says what went wrong once, in plain words, until a paint succeeds again.
//
// HorisontalplanView ties the window to the project: the view factory makes it by
// "class HorisontalplanView"; the project's events 250 to 256 repaint it.

#include "alignment/horizontal/gui/HorisontalkurvaturVindu.h"
#include "core/registration/ViewClassNames.h"
#include "plan_view/window/HorisontalplanVinduEgenskaper.h"

#include <optional>
#include <string>

class Parsell;

class HorisontalplanVindu : public HorisontalkurvaturVindu {
public:
    enum Kommando : int {
        CM_SENTERLINJE = 7006,
        CM_KART = 7007,
        CM_PAASKRIFT = 7008,
        CM_TVERRPROFILDATA = 7009,
        CM_TILFOEYVINKELPUNKT = 7012,
        CM_LEDNINGER = 7014,
        CM_KONSTRUKSJON = 7017,
        CM_KARTVALG = 7018,
    };
    static constexpr int kHjelpekontekst = 119;
    static constexpr int kMeny = 7000;
    // String 7000: the title the view gives its frame.
    static constexpr int kTittel = 7000;
    static constexpr int kFeiloverskrift = 7001;
    static constexpr int kFeilVinkelpunkt = 7002;

    explicit HorisontalplanVindu(QWidget* parent = nullptr);

    // The project; null or not open: an empty plan.
    virtual Parsell* GiParsell() const = 0;
    HorisontalplanVinduEgenskaper& GiPlanEgenskaper();
    HorisontalplanTegner& GiPlanTegner() { return GiPlanEgenskaper().tegner; }

    // The shortcut menu 7000 "Horisontalplan".
    static platform::MenuDescription Menyoppsett();

    // The commands of menu 7000.
    void CmTilfoeyVinkelpunkt();
    void CmPaaskrift();
    void Veksle(int bit);
    void CmKartvalg();

    // Horizontal-alignment window hooks.
    Horisontalkurvatur* GiHorisontalkurvatur() const override;
    HorisontalkurvaturTegner& GiTegner() override;
    WorldBox GiInnholdsomfang() const override;
    // The content, fitted on both axes whatever the window's proportions: the road
    // fills the view, and the main points' labels keep to the view.
    WorldBox GiAapningsomfang() const override;
    // Fit to view: the centre line first; once it is wholly in view, everything.
    void ZoomHeltUt() override;
    std::unique_ptr<GrafiskVindu::Egenskaper> NyeEgenskaper() const override;
    void SettStandardEgenskaper() override;
    void StartVisning() override;
    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) override;
    void CmEgenskaper() override;
    bool Notify(int event, platform::NotifyItem item) override;

    // The text of the drawing error last shown, empty after a paint that succeeded.
    const std::string& GiTegnefeil() const { return tegnefeil_; }

protected:
    // The plan's own keys win over the frame's: Ctrl+O is the layer of the
    // construction here, not the file dialog.
    bool event(QEvent* e) override;

private:
    void ByggPlanHandlinger();
    bool ErAapen() const;
    bool HarLedningspunkter() const;
    // The centre line's box; none while it is empty, does not compute, or holds a
    // clothoid (which has no box of points).
    std::optional<WorldBox> Senterlinjeomfang() const;
    // The box whose fit shows all of `boks` on both axes, whatever the window's
    // proportions.
    WorldBox TilFriFlate(const WorldBox& boks) const;
    bool Bit(int bit) { return ((GiPlanTegner().alternativer >> bit) & 1u) != 0; }
    void MeldTegnefeil(const std::string& tekst);

    std::string tegnefeil_;
    bool beregningBedt_ = false;
};

class HorisontalplanView : public HorisontalplanVindu {
public:
    static constexpr const char* kKlasse = view_class::kHorisontalplanView;
    static constexpr const char* kNavn = "HorisontalplanView";

    explicit HorisontalplanView(Parsell& parsell, QWidget* parent = nullptr);
    ~HorisontalplanView() override;

    // Null once the project is gone (a closed window may outlive it a moment).
    Parsell* GiParsell() const override;

private:
    Parsell* parsell_;
};
