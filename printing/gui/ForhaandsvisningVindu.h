#pragma once
// The print preview: the project's drawings (the jobs of its print batch) page by
// page as they will be printed. A tool bar picks the drawing and the page, opens the
// drawing's options, copies the page to the clipboard and prints; the page window
// (forhaandsvisning::Side) zooms. The application runs it modally over its main
// window (command 230) and keeps the index of the drawing shown last.
//
// Which page is shown is the shown job's print data's from page (= to page).
// Opening the preview takes in printers that came or went since, keeping the
// printer, paper and orientation the user set up. A page that cannot be built
// leaves the preview open without a page window, showing why.

#include "platform/gui/ActionTable.h"
#include "platform/gui/CommandRouter.h"

#include <QDialog>
#include <QPointer>

#include <string>

class QComboBox;
class QLabel;
class QToolBar;
class Skriver;
class Utskrift;
class UtskriftBatch;
class TPreviewPageExt;

namespace forhaandsvisning {
class Side;
}

class ForhaandsvisningVindu : public QDialog, public platform::CommandTarget {
public:
    // The page window (ForhaandsvisningSide.h).
    using Side = forhaandsvisning::Side;

    enum Kommando : int {
        CM_FORRIGE = 2900,
        CM_NESTE = 2901,
        CM_SKRIV_UT = 2903,
        CM_LUKK = 2904,
        CM_ALTERNATIVER = 2905,
        CM_KOPIER = 2907,
        ID_TEGNINGER = 2908,
        ID_SIDER = 2909,
        CM_TITTELFELT = 2923,
        CM_TEGNINGSLISTE = 2924,
        CM_SIDELISTE = 2925,
        CM_SIDEVINDU = 2927,
    };
    static constexpr int kHjelp = 82;

    // std::runtime_error "Ukjent feil under forhåndsvisning" when the batch is not
    // ready. gjeldende: the application's index of the drawing shown.
    ForhaandsvisningVindu(QWidget* parent, int& gjeldende, UtskriftBatch& batch, const std::string& tekst);
    ~ForhaandsvisningVindu() override;

    // Builds the shown page again (after a change of drawing, options, printing).
    void ByggSide();
    void NullstillSider();
    void FyllSideliste();
    void PlasserSide();

    forhaandsvisning::Side* GiSidevindu() const;
    QComboBox* GiTegningsliste() const { return tegninger_; }
    QComboBox* GiSideliste() const { return sider_; }
    QToolBar* GiVerktoeylinje() const { return linje_; }
    QWidget* GiKlient() const { return klient_; }
    const platform::ActionTable& GiHandlinger() const { return handlinger_; }
    int GiGjeldende() const { return gjeldende_; }
    // Why the last page could not be built (empty when it was).
    const std::string& GiFeil() const { return feil_; }

    // The page size of the shown drawing's printer in pixels (HORZRES, VERTRES).
    QSize GiSidestoerrelse() const { return sidestoerrelse_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Utskrift* GiJobb() const;
    Skriver* GiSkriver() const;
    bool HarFeil() const;
    void Synkroniser();
    // The tool bar's buttons follow their enablers now, not only after input.
    void OppdaterKnapper();

    void CmForrige();
    void CmNeste();
    void CmSkrivUt();
    void CmAlternativer();
    void CmKopier();
    void CmTittelfelt();
    void VelgTegning(int i);
    void VelgSide(int i);
    void NullstillStorSide();

    int& gjeldende_;
    UtskriftBatch& batch_;
    platform::ActionTable handlinger_;
    QToolBar* linje_ = nullptr;
    QComboBox* tegninger_ = nullptr;
    QComboBox* sider_ = nullptr;
    QWidget* klient_ = nullptr;
    QLabel* feilvisning_ = nullptr;
    QPointer<forhaandsvisning::Side> side_;
    QSize sidestoerrelse_;
    std::string feil_;
    bool fyller_ = false;
};
