#pragma once
// The dialogs that choose a report's contents and file:
//  - Rapport::UtvalgDlg (2600 "Lag rapport"): the eleven sections with check marks,
//    "&Alle" and "&Ingen"; OK refuses an empty choice;
//  - OpprettRapport::RapportUtvalgDlgEx: the same with the button "A&lternativer
//    for &rapport..." that opens the report page of the options (command 301);
//  - Rapport::EksportAlternativerDlg (2601): the sections and the HTML style sheet,
//    chosen from the ".css" files of the style folder or typed;
//  - Rapport::EksportDlg: the save dialog of the report export (command 226), with
//    the options above and their summary.

#include "core/report/DocBase.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Rapport {

class UtvalgDlg : public StandardDialog {
public:
    static constexpr int kDialog = 2600;
    static constexpr int kListe = 101;
    static constexpr int kAlle = 1006;
    static constexpr int kIngen = 1007;
    static constexpr int kAlternativer = 10;

    // `dialogId` 0 means 2600. Bit i of `utvalg` checks section i.
    UtvalgDlg(QWidget* parent, int utvalg, int dialogId = 0);

    void SetupWindow() override;
    // 1006 checks all, 1007 none; OK takes the choice, or asks when it is empty
    // (Cancel of that question ends the dialog with Cancel).
    void EvCommand(int id) override;

    // The choice: after OK the checked sections, bit i for section i.
    int GiUtvalg() const { return utvalg; }
    QListWidget* Liste() const { return liste_; }

protected:
    // Where a derived dialog adds its own groups and buttons.
    QVBoxLayout* Venstre() const { return venstre_; }
    QVBoxLayout* Knapper() const { return knapper_; }
    QPushButton* LagKnapp(int id, const char* tekst, QWidget* eier);
    // The choice the check marks give now.
    int Avkrysset() const;

    int utvalg;

private:
    QGroupBox* gruppe_;
    QListWidget* liste_;
    QVBoxLayout* venstre_;
    QVBoxLayout* knapper_;
};

class EksportAlternativerDlg : public UtvalgDlg {
public:
    static constexpr int kDialog = 2601;
    static constexpr int kStil = 1004;

    EksportAlternativerDlg(QWidget* parent, int utvalg, std::filesystem::path stilarkSti);

    // Lists the ".css" files of the style sheet's folder (without regard to case)
    // and selects the current one.
    void SetupWindow() override;
    // OK: the style sheet becomes the folder joined with the typed or chosen name and
    // ".css"; a name holding a path separator or ".." is refused and the dialog
    // stays open.
    void EvCommand(int id) override;

    const std::filesystem::path& GiStilark() const { return stilarkSti; }
    QComboBox* Stil() const { return stil_; }

private:
    std::filesystem::path stilarkSti;
    QComboBox* stil_;
};

class EksportDlg : public EksportBaseDlg {
public:
    static constexpr int kTittel = 2660;
    static constexpr int kFilter = 2661;
    static constexpr int kSeksjon = 6740;

    EksportDlg(QWidget* parent, const std::filesystem::path& filnavn, int utvalg,
               const std::filesystem::path& stilarkSti);
    ~EksportDlg() override;

    int VisAlternativer() override;
    // "Innhold: Alt", "Innhold: Ingenting" or "Innhold: Utvalg", and for the HTML
    // type (the third) ", Stil: " and the style sheet's name.
    std::string GiAlternativtekst(int filterIndex) override;

    // After OK: the format of the chosen file's extension, the style sheet and the
    // sections of the options.
    Format GiFormat() const;
    std::filesystem::path GiStilark() const { return alternativer->GiStilark(); }
    int GiUtvalg() const { return alternativer->GiUtvalg(); }
    EksportAlternativerDlg& Alternativer() const { return *alternativer; }

private:
    std::unique_ptr<EksportAlternativerDlg> alternativer;
};

}  // namespace Rapport

namespace OpprettRapport {

// Dialog 2600 of command 301. `alternativer` opens the report page of the options
// sheet over the dialog; without it the button is disabled.
class RapportUtvalgDlgEx : public Rapport::UtvalgDlg {
public:
    RapportUtvalgDlgEx(QWidget* parent, int utvalg, std::function<void(QWidget*)> alternativer = {});
    void EvCommand(int id) override;

private:
    std::function<void(QWidget*)> alternativer_;
};

}  // namespace OpprettRapport
