#pragma once
// The station navigator and the viewer built around it. A viewer shows one
// window at a time for a station (a cross-section, the typical section at a
// station) below a bar in which the user picks a station from a list, types
// one, drags a slider over the list or steps with Page Up and Page Down. The
// viewer swaps what it shows, follows the stations the other windows send and
// tells them where it went.
//
//   Navigator  the bar: label "P.nr:" (1), station box (2), slider (3).
//   Klient     what the navigator tells of a picked station.
//   Fremviser  the viewer: the bar, the shown window (child 921), the keys
//              19501-19508, focus and freeze passed between them, synchronisation.
//
// A pick is told through a re-entrancy counter: a pick made while the client is
// still handling one (a list refilled, a station set) is dropped.

#include "platform/gui/ActionTable.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/window/Synkronisering.h"

#include <QPointer>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QSlider;

namespace ProfilnummerNavigasjon {

// A station as typed: a comma or a point as the decimal sign, blanks around it,
// rounded to the decimals of the station format. Nothing for a blank text or one
// that is no number.
std::optional<double> LesProfilnummer(std::string_view tekst);
// A station as the navigator writes it (the decimals of the station format).
std::string FormaterProfilnummer(double x);
// The index of the entry nearest to x, the first of equally near ones; 0 for an
// empty list.
int NaermesteIndeks(const std::vector<double>& profilnumre, double x);

class Klient {
public:
    virtual ~Klient() = default;
    // A station was picked in the navigator.
    virtual void ProfilnummerValgt(double x) = 0;
};

class Navigator : public tkl::owl::TFontAwareLayoutWindow {
public:
    enum Kontroll : int { kEtikett = 1, kProfilnummerboks = 2, kGlider = 3 };
    static constexpr int kEtikettTekst = 19500;  // "P.nr:"
    // The most characters a station takes in the box: the widest of the station
    // range in the stations' number format. A longer text is refused in words, never
    // cut.
    static int Tekstgrense();

    Navigator(Klient& klient, QWidget* parent = nullptr);

    // Replaces the list by the stations; the slider spans them (enabled from two
    // on); a non-empty list reselects the entry nearest to the box's station.
    void FyllListe(const std::vector<double>& profilnumre);
    // Writes x into the box and moves the slider to the nearest entry; with
    // `varsle` the client is told x.
    void SettProfilnummer(double x, bool varsle);
    // The box's station; 0 when its text holds no number.
    double GiAktueltProfilnummer() const;
    // Entry i; std::runtime_error "ProfilnummerNavigasjon::Navigator::GiProfilnummer:
    // Ingen profiler!" when there is none.
    double GiProfilnummer(int i) const;
    int GiAntall() const;

    // Page Up (-1) and Page Down (+1): from a station at or past the slider's entry
    // to the entry before or after it, otherwise to the slider's entry; nothing at
    // either end of the list or for an empty one.
    void Steg(int retning);

    QLabel* Etikett() const { return etikett_; }
    QComboBox* Boks() const { return boks_; }
    QSlider* Glider() const { return glider_; }
    // The bar's height for its font.
    int Hoeyde() const;

protected:
    void FontChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fortell(double x);
    void RedigeringSlutt();
    void ListevalgSlutt(int indeks);
    void GliderFlyttet(int posisjon);
    void SettGlider(int posisjon);
    void Plasser();

    Klient& klient_;
    QLabel* etikett_;
    QComboBox* boks_;
    QSlider* glider_;
    int teller_ = 0;
    bool setterGlider_ = false;
    // The box's text as the program last wrote it, to tell a typed change.
    QString sattTekst_;
};

// Tells the holder of a synchronised window that its frozen state changed: a
// viewer that shows the window takes the state over.
class FrysMottaker {
public:
    virtual ~FrysMottaker() = default;
    virtual void BarnFrysEndret(QWidget* barn, bool frosset) = 0;
};
// Called by a synchronised window after its frozen state changed: tells the
// nearest parent that is a FrysMottaker.
void VarsleFrysEndret(QWidget* vindu, bool frosset);

class Fremviser : public tkl::owl::TFontAwareLayoutWindow,
                  public tkl::owl::TWindowUtilities,
                  public platform::CommandTarget,
                  public SyncWindow,
                  public Klient,
                  public FrysMottaker {
public:
    static constexpr int kVindu = 921;
    enum Kommando : int {
        CM_FORRIGE = 19501,   // Page Up
        CM_NESTE = 19502,     // Page Down
        CM_HJELP = 19504,     // F1
        CM_NAVIGATOR = 19506, // F3
        CM_BYTTFOKUS = 19508, // Tab
    };

    explicit Fremviser(QWidget* parent = nullptr);
    ~Fremviser() override;

    // Station of what is shown; the shown window made for a station (null for
    // none); all stations in list order; the shown window's help.
    virtual double GiVistProfilnummer() const = 0;
    virtual QWidget* LagVindu(double x) = 0;
    virtual std::vector<double> GiProfilnumre() const = 0;
    virtual void VisHjelp() = 0;

    bool ErAktiv() const { return !vindu_.isNull(); }
    QWidget* GiVindu() const { return vindu_.data(); }
    Navigator& GiNavigator() const { return *navigator_; }
    const platform::ActionTable& Handlinger() const { return handlinger_; }

    // Shows the window LagVindu makes for x, as child 921.
    void Vis(double x);
    // Tells the other windows the station.
    void SendProfilnummer(double x);
    // Lays out, fills the list and shows the window for the box's station, and
    // posts the resynchronisation. Runs once, when the viewer is first shown,
    // unless called before.
    virtual void SetupWindow();
    bool ErSattOpp() const { return oppsatt_; }

    // Klient: by default tells the others.
    void ProfilnummerValgt(double x) override { SendProfilnummer(x); }

    // SyncWindow
    void SettFrosset(bool frosset) override;
    void Synkroniser() override;
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;

    // FrysMottaker: the shown window's state becomes the viewer's.
    void BarnFrysEndret(QWidget* barn, bool frosset) override;

    // Page Up / Page Down, then the focus to the shown window.
    void CmSteg(int retning);
    // Tab: from the navigator to the shown window and back.
    void CmByttFokus();

protected:
    // Forgets the shown window (it is going) without deleting it.
    void GlemVindu();
    void FontChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FrysEndret() override;
    void Plasser();

private:
    void TaImotVindu(QWidget* vindu);

    Navigator* navigator_;
    QPointer<QWidget> vindu_;
    platform::ActionTable handlinger_;
    bool oppsatt_ = false;
};

}  // namespace ProfilnummerNavigasjon
