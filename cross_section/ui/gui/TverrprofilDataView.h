#pragma once
// TverrprofilDataView: the data window of one registered cross-section. A tab per
// surface (terrain, mass-replacement bottom, rock top), a selector of how the
// surface was measured (its registration method), and the point table of the
// surface's boundary, which the boundary kind itself supplies. Choosing another
// method replaces the boundary by an empty one of the new kind through an undoable
// command, after a question when points would be lost.
//
// The view lives inside a ProfilDataView, which moves it from cross-section to
// cross-section (SettDokument); the chosen surface and an open add dialog of the
// point table (at its place on the screen) stay.

#include "platform/Document.h"
#include "platform/gui/ActionTable.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"
#include "ui/window/Synkronisering.h"

#include <QPoint>
#include <QPointer>

#include <string>

class EnkeltTverrprofil;
class KorrigertLagskille;
class QComboBox;
class QLabel;
class TabellViewBase;

namespace tkl::owl {
class TNoteTabEx;
}

class TverrprofilDataView : public tkl::owl::TFontAwareLayoutWindow,
                            public platform::View,
                            public tkl::owl::TWindowUtilities,
                            public platform::CommandTarget,
                            public SyncWindow,
                            public ProfilnummerNavigasjon::FrysMottaker {
public:
    static constexpr const char* kNavn = "TverrprofilDataView";
    static constexpr int kFaner = 1;
    static constexpr int kMetode = 2;
    static constexpr int kTabell = 923;
    static constexpr int CM_HJELP = 4104;
    static constexpr int CM_BYTTFOKUS = 4105;
    static constexpr int kHjelpekontekst = 172;
    static constexpr int kTittel = 4100;       // "Tverrprofildata"
    static constexpr int kSpoersmaal = 4102;   // "Data er allerede registrert. Er du sikker?"
    static constexpr int kOverskrift = 4103;   // "Endring av registreringsmetode"
    static constexpr int kEtikett = 4510;      // "Registreringsmetode:"

    // flate: the surface shown first; the add dialog of its point table is opened
    // at `posisjon` when `tilfoeyDlgAapen`.
    TverrprofilDataView(EnkeltTverrprofil& tverrprofil, QWidget* parent = nullptr, int flate = 0,
                        bool tilfoeyDlgAapen = false, QPoint posisjon = {});
    ~TverrprofilDataView() override;

    // The cross-section shown; null when it is gone.
    EnkeltTverrprofil* GiTverrprofil() const;
    // Shows another cross-section (its point table of the same surface).
    void SettDokument(EnkeltTverrprofil& t);

    int GiFlate() const { return flate_; }
    QComboBox* Metodevelger() const { return metode_; }
    tkl::owl::TNoteTabEx* Faner() const { return faner_; }
    TabellViewBase* GiTabell() const;
    const platform::ActionTable& Handlinger() const { return handlinger_; }

    // The selector's entries on a tab, and the method an entry stands for (the
    // terrain has neither "(Ikke reg.)" nor "Bordybde").
    static std::vector<std::string> Metoder(int flate);
    static int MetodeFraValg(int flate, int valg);
    static int ValgFraMetode(int flate, int metode);

    void FyllRegistreringsmetoder();
    void EvRegistreringsmetodeValgt(int valg);
    void EvFaneValgt(int fane);
    void FjernTabell();
    void VisTabell();
    void CmHjelp();
    void CmByttFokus();

    bool Notify(int event, platform::NotifyItem item) override;
    void SetDocTitle(const std::string& title) override;

    // SyncWindow: freezing passes to the point table, and the table's to the view.
    void SettFrosset(bool frosset) override;
    void BarnFrysEndret(QWidget* barn, bool frosset) override;

    QSize sizeHint() const override { return {300, 200}; }

protected:
    void FontChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void FrysEndret() override;

private:
    void LagFaner();
    void LagTabell();
    // Moves the table view to the boundary when it is of the view's kind.
    bool BrukTabellenIgjen(KorrigertLagskille* b);
    void Plasser();
    // The method of the surface's present boundary (0 for none).
    int AktuellMetode() const;

    QLabel* etikett_;
    QComboBox* metode_;
    tkl::owl::TNoteTabEx* faner_;
    QPointer<TabellViewBase> tabell_;
    int flate_;
    bool tilfoeyDlgAapen_;
    QPoint tilfoeyDlgPosisjon_;
    bool fyller_ = false;
    platform::ActionTable handlinger_;
};
