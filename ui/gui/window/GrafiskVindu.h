#pragma once
// GrafiskVindu::Vindu: the base of every graphic window (alignment, plan,
// longitudinal profile, cross-sections, vertical alignment). It shows a drawing in
// world coordinates (metres) around a view centre at a scale held per axis, and
// gives every derived window alike:
// - the mapping between world, paper and pixels through a TWorldDC prepared for
//   the client area (ForberedVerdensDC): the view centre in the middle of the
//   client area, one paper metre Faktor() logical units of the process-wide map
//   mode;
// - painting of the damaged rectangles on Qt's backing store, the grid under the
//   content, scroll bars that show where the view lies in the scroll box;
// - navigation (zoom, pan, centre, scroll, wheel, keys, animated changes) with a
//   view history that "Gå tilbake" walks back through;
// - the current editing tool (Tool.h), which gets the mouse and keys first: the
//   standard one pans and zooms by dragging;
// - two rulers and a corner that shows the scale;
// - its commands in one action table (menu 6202 and the accelerators read it).
//
// A derived window draws in TegnInnhold (calling the base first, so that the grid
// lies under the content), tells its content box in GiInnholdsomfang and may hook
// the view changes (VisningEndret, SenterEndret).
//
// The property, scale, centre and grid dialogs are hooks here (CmEgenskaper,
// VisMaalestokkDlg, CmSenterDlg, CmRutenettDlg); their dialogs come with the
// property dialogs.

#include "core/psl/RoadRange.h"
#include "platform/gui/ActionTable.h"
#include "ui/gui/window/Tool.h"
#include "ui/window/GrafiskVinduEgenskaper.h"
#include "ui/window/VisningsKommandoer.h"
#include "ui/window/Visningsregning.h"
#include "ui/world/TWorldDC.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <QShortcut>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace GrafiskVindu {

class Linjal;
class Hjoerne;

// Command ids of the graphic window, its rulers and its corner.
enum Kommando : int {
    CM_ZOOMINN = 6200,
    CM_ZOOMUT = 6201,
    CM_ZOOMHELTUT = 6202,
    CM_SENTRER = 6203,
    CM_MAALESTOKK = 6205,
    CM_SENTERDLG = 6206,
    CM_RUTENETT = 6210,
    CM_RUTENETTDLG = 6211,
    CM_SNARVEGMENY = 6220,
    CM_EGENSKAPER = 6230,
    CM_GAATILBAKE = 6233,
    // Rulers and corner.
    CM_STOERREMAALESTOKK = 6220,
    CM_MINDREMAALESTOKK = 6221,
    CM_STOERRESKRIFT = 6222,
    CM_MINDRESKRIFT = 6223,
};

class Vindu : public QAbstractScrollArea, public Visning, public platform::CommandTarget {
public:
    // Rulers and corner not given are made by LagLinjaler at set-up. menyoppsett:
    // the shortcut menu as a layout of command ids over the window's action table
    // (StandardMenyoppsett when empty).
    explicit Vindu(QWidget* parent = nullptr, Linjal* hLinjal = nullptr, Linjal* vLinjal = nullptr,
                   Hjoerne* hjoerne = nullptr, int hjelpekontekst = 0, platform::MenuDescription menyoppsett = {});
    ~Vindu() override;

    // ------------------------------------------------------------- commands
    // The window's commands, each declared once with its text, keys and enabler:
    // the shortcut menu, the accelerators and the response table read them. A
    // derived window adds its own with LeggTilHandling and lays out its menu with
    // SettMenyoppsett, repeating the standard ids beside its own.
    const platform::ActionTable& Handlinger() const { return handlinger_; }
    // Adds a command (or replaces the one of its id): bound, and its keys work.
    void LeggTilHandling(platform::ActionEntry handling);
    void SettMenyoppsett(platform::MenuDescription oppsett) { menyoppsett_ = std::move(oppsett); }
    // Menu 6202 "Grafisk vindu".
    static platform::MenuDescription StandardMenyoppsett();

    // ------------------------------------------------------------- to override
    virtual WorldBox GiRulleomfang() const { return GiInnholdsomfang(); }
    virtual WorldBox GiInnholdsomfang() const { return WorldBox{-100, -100, 100, 100}; }
    // The box a window shows when it opens: its content, unless the window kind
    // opens on a part of it (a cross-section: its construction).
    virtual WorldBox GiAapningsomfang() const { return GiInnholdsomfang(); }
    // Whether fitting a box (zoom all, the opening view) scales each axis apart,
    // for a window whose two scales are independent; else the x to y ratio stays.
    virtual bool TilpasserHverAkse() const { return false; }
    void SettSenter(const Punkt& p, bool fullOppfrisking, bool animer) override;
    // Fits the content box, recording nothing.
    virtual void ZoomHeltUt();
    virtual void ForberedVerdensDC(TWorldDC& w, QSize klient) const;
    virtual void LagLinjaler();
    virtual std::unique_ptr<Egenskaper> NyeEgenskaper() const;
    virtual void SettStandardEgenskaper();
    // The user's standard preset over the built-in standard properties `e` of the
    // window kind (GrafiskVindu::LesStandardoppsett, with the kinds of SenterArter):
    // a preset whose view is outside its kinds' ranges leaves `e` on the built-in
    // standard view and is said once for the preset as it stands, in the words a
    // window state outside its range in a project file is said in. Every window kind
    // reads its standard preset here.
    void AnvendStandardoppsett(Egenskaper& e, const std::function<bool(const Egenskaper&)>& tar = {});
    virtual void StartVisning() {}
    // Draws the content of the client rectangle rect; the base draws the grid.
    virtual void TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect);
    virtual void VisningEndret() {}
    virtual bool SlettVedOppfrisking() const { return true; }
    virtual void SenterEndret(const Punkt&) {}
    virtual void BeregnRullesenter(Punkt& senter, int felt, int kode, int posisjon) const;
    virtual void Rull(int felt, int kode, int posisjon);
    // Dialog hooks (scale, centre, grid, properties): the dialogs of
    // ui/gui/properties/EgenskaperDlg.h. A window kind with a properties dialog of
    // its own overrides CmEgenskaper and runs it with KjoerEgenskaperDlg.
    virtual void VisMaalestokkDlg(bool vertikalFoerst);
    virtual void CmSenterDlg();
    // What the window's x and y are, for the centre's fields: plan coordinates
    // unless the window kind says otherwise.
    virtual std::pair<PSL::RoadQuantity, PSL::RoadQuantity> SenterArter() const {
        return {PSL::RoadQuantity::Coordinate, PSL::RoadQuantity::Coordinate};
    }
    // p held within the ranges of SenterArter: a view's centre never leaves them,
    // however far a pan or a zoom at the smallest scale would take it, so that the
    // window's stored view opens again.
    Punkt InnenforSenterArter(const Punkt& p) const;
    virtual void CmRutenettDlg();
    virtual void CmEgenskaper();

    // ------------------------------------------------------------------ tools
    // The tool that gets the window's mouse and key events (Tool.h): the given
    // one, or the standard ViewTool (pan and zoom by dragging) for none. The old
    // tool is deactivated and destroyed, the new one activated.
    void SettVerktoey(std::unique_ptr<Tool> verktoey);
    Tool& Verktoey() const { return *verktoey_; }

    // ---------------------------------------------------------------- set-up
    // Properties (made and defaulted unless set or made on first use before),
    // rulers, scroll ranges, first view. Runs by itself at the first show.
    void SetupWindow();
    bool ErSattOpp() const { return oppsatt_; }

    // ------------------------------------------------------------- the view
    Punkt GiSenter() const override { return GiEgenskaper().senter; }
    XYMaalestokk GiMaalestokk() const override;
    bool SettMaalestokk(const XYMaalestokk& s, bool animer) override;
    // Moves by whole pixels (scrolling the picture) or, for a long move, repaints;
    // returns the world move applied.
    Vektor FlyttSenter(const Punkt& p);
    XYMaalestokk BeregnTilpassing(const WorldBox& boks, Punkt* senter) const;
    void ZoomTil(const WorldBox& boks);
    // Fits the opening box at once (no animation, no step in the view history; a
    // window not yet set up when it is set up), and again at every resize until the
    // view is set otherwise (a pan, a zoom, a new centre or new properties): a window
    // just made opens on its content whatever size its frame gets in the end.
    void TilpassVedAapning();
    bool FoelgerAapningsomfang() const { return foelgAapning_; }
    // A window that still shows its opening view (the user has not zoomed, panned or
    // set a centre since) fits its opening box again when what it shows has changed,
    // quietly: no go-back step, nothing sent. False when the user's own view stays.
    bool TilpassSomVedAapning();
    // A window given back a stored view that shows all of its content (in the part
    // the rulers leave free) goes on as one that opened on it (for a window
    // arrangement restored): it fits its opening view again as its size changes.
    void FoelgHvisAltVises();
    // Whether the window still shows all of its content as it opened and p lies in
    // view: a station another window tells it then leaves the view as it is.
    bool ViserAlleredeVedAapning(const Punkt& p) const;
    // The target scale of a running scale animation (else the current one) times f.
    XYMaalestokk SkalertMaalestokk(double f) const;
    // The view the window ends at: the animation's targets while one runs.
    Punkt MaalSenter() const;
    XYMaalestokk MaalMaalestokk() const;
    bool AnimasjonPaagaar() const { return steg_ > 0; }

    Punkt KlientTilVerden(QPoint p) const;
    QPoint VerdenTilKlient(const Punkt& p) const;
    WorldBox GiVerdensutsnitt() const;
    // The part of the view the rulers leave free (all of it without rulers): what a
    // fit shows its box in.
    WorldBox GiFrittUtsnitt() const;
    // Logical units per pixel of the client area's world DC (x, y; y negative in
    // the y-up modes), and paper metres per logical unit.
    double LogiskPerPikselX() const;
    double LogiskPerPikselY() const;
    double Faktor() const;

    // ------------------------------------------------------------ recording
    // Utfoer*: run the command and record it; Registrer*: record a change already
    // shown. Nothing is recorded that does not change the view; a scale outside
    // the valid range counts as no change.
    void UtfoerPan(const PanCommand& c);
    void UtfoerZoom(const ZoomCommand& c);
    void UtfoerZoomOgPan(const ZoomAndPanCommand& c);
    void RegistrerPan(const PanCommand& c);
    void RegistrerZoom(const ZoomCommand& c);
    void RegistrerZoomOgPan(const ZoomAndPanCommand& c);
    CommandHistory& Historie() { return historie_; }
    void CmGaaTilbake() { historie_.GaaTilbake(); }
    void GaaFremover() { historie_.GaaFremover(); }

    // -------------------------------------------------------------- commands
    void CmZoomInn();
    void CmZoomUt();
    void CmZoomHeltUt();
    void CmSentrer();
    void CmRutenett();
    void VisSnarvegmeny();

    // ---------------------------------------------------------- properties
    Egenskaper& GiEgenskaper();
    const Egenskaper& GiEgenskaper() const;
    void SettEgenskaper(std::unique_ptr<Egenskaper> e);
    MaalestokkCache& GiMaalestokkCache() { return maalestokkCache_; }
    // Records the scale the window ends at in the scale cache: the target of a
    // running scale animation, not the scale it has reached so far.
    void HuskMaalestokk() { maalestokkCache_.Tilfoey(MaalMaalestokk()); }
    int Hjelpekontekst() const { return hjelpekontekst_; }
    void VisHjelp();
    void Aktiver();

    // ----------------------------------------------------------------- rulers
    bool LinjalerFinnes() const;
    // The viewport's pixels the rulers, where shown, leave free at its top left.
    QRect FriFlate() const;
    void OppdaterLinjaler(bool nyUtlegging);
    // Thickness of the horizontal ruler (height) and the vertical one (width).
    void BeregnLinjaltykkelse(int& th, int& tv) const;
    Linjal* HLinjal() const;
    Linjal* VLinjal() const;
    Hjoerne* GiHjoerne() const;

    // The client point zoom in, zoom out and centre act on.
    QPoint referansepunkt;
    // The scroll bars as last set.
    RullefeltInfo GiRullefelt(int felt) const { return rullefelt_[felt ? 1 : 0]; }
    // Milliseconds of the last paint (INT_MAX until one was timed).
    int sisteMaletid = INT_MAX;
    // The clock paints are timed with: milliseconds from any fixed start. A steady
    // clock unless a test puts in its own, so that whether a view change animates
    // does not hang on how busy the machine is.
    using Maleklokke = std::function<std::int64_t()>;
    void SettMaleklokke(Maleklokke klokke);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void scrollContentsBy(int, int) override {}

public:
    // One animation step (the timer's work; tests call it directly).
    void AnimasjonsSteg();
    // The wheel, as a message with the point in client coordinates.
    void Hjul(int delta, QPoint klientpunkt);
    // The context menu at a client point; returns it (tests pick an item).
    QMenu* VisKontekstmeny(QPoint klientpunkt);
    // The marker drawn around the reference point while the menu is open.
    bool MarkoerVises() const { return markoer_; }

private:
    // A new properties object of the window kind with its standard values.
    void LagEgenskaper();
    void OppdaterRullefelt();
    void Oppfrisk();
    void StoppAnimasjon();
    bool Synlig() const;
    void RullFelt(int felt, int handling);
    void ByggHandlinger();

    std::unique_ptr<Egenskaper> egenskaper_;
    MaalestokkCache maalestokkCache_{MaalestokkCache::kVinduKapasitet};
    int hjelpekontekst_;
    QPointer<Linjal> hLinjal_;
    QPointer<Linjal> vLinjal_;
    QPointer<Hjoerne> hjoerne_;
    platform::ActionTable handlinger_;
    platform::MenuDescription menyoppsett_;
    std::map<int, std::vector<QPointer<QShortcut>>> snarveier_;

    // Animation: 0 idle, 1 to 4 running; bit 0 the centre, bit 1 the scale.
    Punkt startSenter_, maalSenter_;
    XYMaalestokk startMaalestokk_, maalMaalestokk_;
    int steg_ = 0;
    unsigned animerer_ = 0;
    QBasicTimer timer_;
    Maleklokke maleklokke_;

    std::unique_ptr<Tool> verktoey_;
    bool tommelSporing_ = false;
    bool markoer_ = false;
    QPoint markoerPunkt_;
    bool oppsatt_ = false;
    // Fitting the opening box: until the view is set otherwise, and while fitting.
    bool foelgAapning_ = false;
    bool tilpasser_ = false;
    // A zoom moves the centre to keep a point in place, not to a new place along the
    // road: while one runs, and at the end of the centre's glide it started, the
    // window tells no one where its centre went (SenterEndret).
    bool zoomer_ = false;
    bool zoomGlir_ = false;
    class Zoom;
    void TilpassAapningsomfang();
    RullefeltInfo rullefelt_[2];
    CommandHistory historie_;
};

}  // namespace GrafiskVindu
