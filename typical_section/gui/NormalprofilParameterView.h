#pragma once
// NormalprofilParameterView: how one typical-section parameter varies along the
// road on one side. A drop-down list of all 79 parameters at the top, the point
// table of the chosen parameter (VariabelView) in the middle and the two sides as
// tabs at the bottom. The user's choice of parameter or side is told to the other
// windows (SyncParameter), and the view follows theirs without answering back. Its
// point table follows the stations on its own (it is a view of the parameter, a
// document below the typical section).

#include "core/registration/ViewClassNames.h"
#include "platform/Document.h"
#include "platform/gui/ActionTable.h"
#include "platform/gui/CommandRouter.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/window/Synkronisering.h"

class QComboBox;
class VariabelView;

namespace tkl::owl {
class TNoteTabEx;
}

class NormalprofilParameterView : public tkl::owl::TFontAwareLayoutWindow,
                                  public platform::View,
                                  public SyncWindow,
                                  public tkl::owl::TWindowUtilities,
                                  public platform::CommandTarget {
public:
    static constexpr int CM_HJELP = 21501;     // F1
    static constexpr int CM_BYTTFOKUS = 21502; // Tab
    static constexpr int CM_SIDEOPP = 21503;   // Ctrl+Page Up
    static constexpr int CM_SIDENED = 21504;   // Ctrl+Page Down
    static constexpr int kParameterliste = 1;
    static constexpr int kFaner = 3;
    static constexpr int kHjelp = 1445;
    static constexpr int kStandardParameter = 16;  // "Kjørebane, bredde"
    static constexpr const char* kNavn = "NormalprofilParameterView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kNormalprofilParameterView;

    NormalprofilParameterView(Normalprofil& dokument, int parameter = kStandardParameter, int side = 0,
                              QWidget* parent = nullptr);
    ~NormalprofilParameterView() override;

    // The keys of accelerator table 21502; with a view, bound to its handlers.
    static platform::ActionTable Handlinger(NormalprofilParameterView* view = nullptr);

    Normalprofil& GiNormalprofil() const { return *dokument_; }
    int GiParameter() const { return parameter_; }
    int GiSide() const { return side_; }
    QComboBox* GiParameterliste() const { return liste_; }
    tkl::owl::TNoteTabEx* GiFaner() const { return faner_; }
    // The point table; null until the view is set up.
    VariabelView* GiTabell() const { return tabell_; }

    // Caption, fonts, the point table, the list and the tabs; runs once, when the
    // view is first shown, unless called before. Posts the resynchronisation.
    void SetupWindow();
    bool ErSattOpp() const { return oppsatt_; }

    // The user's choices: a parameter in the list, a side on the tabs.
    void ParameterValgt(int indeks);
    void SideValgt(int indeks);
    // Ctrl+Page Up / Ctrl+Page Down: the other side.
    void CmByttSide();
    // Tab: from the list to the point table and back.
    void CmByttFokus();
    void CmHjelp();

    bool Notify(int event, platform::NotifyItem item) override;
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    void Synkroniser() override;

    QSize sizeHint() const override { return {220, 300}; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void FontChanged() override;

private:
    // The point table shows the shown parameter and side.
    void Bytt();
    void Plasser();
    void SendValg();

    Normalprofil* dokument_;
    int parameter_;
    int side_;
    QComboBox* liste_;
    tkl::owl::TNoteTabEx* faner_;
    VariabelView* tabell_ = nullptr;
    platform::ActionTable handlinger_;
    bool oppsatt_ = false;
    // While the program itself moves the list or the tabs.
    bool setter_ = false;
};
