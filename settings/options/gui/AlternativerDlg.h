#pragma once
// The options sheet "Alternativer": four pages that move the application's user
// options between their controls and the application's getters and setters
// (ApplicationOptions), plus the report page's own work on the folder of report
// style sheets.
//
// Controls keep the numeric ids of the dialog descriptions (tkl::owl::GetDlgItem
// finds them). Each page loads its controls when it is first shown and calls the
// setters, in the order of its controls, when the sheet's OK applies it; a page
// that was never shown changes nothing. A setter whose write fails is shown with
// its reason and keeps the sheet open.

#include "settings/options/ApplicationOptions.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace tkl::owl {
class TFloatSpinEdit;
}

// Builds the sheet (caption string 8000) with its pages general, map, precision and
// report, in this order, on `app`. A negative start page opens the page last
// confirmed with OK.
std::unique_ptr<StandardPropertySheet> OpprettAlternativerDialog(QWidget* parent, ApplicationOptions& app,
                                                                 int startPage);

namespace AlternativerDlg {

// The pages' indexes in the sheet.
inline constexpr int kGenerelt = 0;
inline constexpr int kKart = 1;
inline constexpr int kPresisjon = 2;
inline constexpr int kRapport = 3;

// Shows a failed setter (or another error of an apply) on the page.
void VisFeil(QWidget* eier, const std::exception& feil);

// Page 8001 "Generelt".
class GenereltPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 8001;
    static constexpr int kEnterValgt = 121;
    static constexpr int kEnterListe = 127;
    static constexpr int kSynkroniser = 120;
    static constexpr int kBakgrunn = 115;
    static constexpr int kAnimasjon = 151;
    static constexpr int kBackup = 152;
    static constexpr int kKompresjon = 124;
    static constexpr int kAdmInfo = 153;
    static constexpr int kAdvarsel = 154;
    static constexpr int kVisAlternativer = 128;
    static constexpr int kTilpass = 157;
    static constexpr int kHjemmeside = 113;

    GenereltPage(StandardPropertySheet* sheet, ApplicationOptions& app);
    void SetupWindow() override;
    bool Apply() override;

    // Whether an address may be the support page: an http or https address.
    static bool GyldigHjemmeside(const std::string& adresse);

private:
    void EnterKlikket();

    ApplicationOptions& app_;
    QCheckBox* enter_;
    QComboBox* enterListe_;
    QLineEdit* hjemmeside_;
    // Check box, getter and setter of the simple flags, in the order they apply.
    struct Flagg {
        QCheckBox* boks;
        bool (ApplicationOptions::*gi)() const;
        void (ApplicationOptions::*sett)(bool);
    };
    std::vector<Flagg> flagg_;
};

// Page 8003 "Kart".
class KartPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 8003;
    static constexpr int kSosi34 = 156;
    static constexpr int kSosi40 = 130;
    static constexpr int kSosi41 = 131;

    KartPage(StandardPropertySheet* sheet, ApplicationOptions& app);
    void SetupWindow() override;
    bool Apply() override;

private:
    ApplicationOptions& app_;
    QButtonGroup* sosi_;
};

// Page 8004 "Presisjon".
class PresisjonPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 8004;
    static constexpr int kLometric = 147;
    static constexpr int kHimetric = 148;
    // The control of each quantity kind's decimals, by kind.
    static int KontrollFor(unsigned kind);

    PresisjonPage(StandardPropertySheet* sheet, ApplicationOptions& app);
    void SetupWindow() override;
    bool Apply() override;

    tkl::owl::TFloatSpinEdit* Desimaler(unsigned kind) const { return desimaler_.at(kind); }
    QGroupBox* Tegning() const { return tegning_; }

private:
    ApplicationOptions& app_;
    std::map<unsigned, tkl::owl::TFloatSpinEdit*> desimaler_;
    QGroupBox* tegning_;
    QRadioButton* lometric_;
    QRadioButton* himetric_;
};

// Page 8002 "Rapport".
class RapportPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 8002;
    static constexpr int kFormat = 1011;
    static constexpr int kStilEtikett = 1009;
    static constexpr int kStil = 1004;
    static constexpr int kTilfoey = 155;
    static constexpr int kFjern = 129;
    static constexpr int kStandardProgram = 125;
    static constexpr int kEgetProgram = 126;
    static constexpr int kProgram = 112;
    static constexpr int kVelgProgram = 111;
    static constexpr int kSletting = 122;
    static constexpr int kSlettNaa = 123;

    RapportPage(StandardPropertySheet* sheet, ApplicationOptions& app);
    void SetupWindow() override;
    bool Apply() override;

    // The pending changes of the style folder, by style name.
    const std::map<std::string, std::filesystem::path>& Tilfoeyelser() const { return tilfoey_; }
    const std::map<std::string, std::filesystem::path>& Fjerninger() const { return fjern_; }

    // The button commands (also what the buttons' clicks run).
    void CmTilfoey();
    void CmFjern();
    void CmVelgProgram();
    void CmSlettNaa();
    // Adds a style sheet as "&Tilføy stilark..." does once its file is chosen.
    void LeggTilStilark(const std::filesystem::path& fil);

    // The name of the style sheet the program ships; it cannot be removed here.
    static std::string Standardstil();

private:
    void FyllStilliste();
    void SettInnStil(const std::string& navn);
    void FormatRegel();
    void ProgramRegel();
    void OppdaterSlettNaa();

    ApplicationOptions& app_;
    QComboBox* format_;
    QLabel* stilEtikett_;
    QComboBox* stil_;
    QPushButton* tilfoey_Knapp_;
    QPushButton* fjernKnapp_;
    QRadioButton* standardProgram_;
    QRadioButton* egetProgram_;
    QLineEdit* program_;
    QPushButton* velgProgram_;
    QCheckBox* sletting_;
    QPushButton* slettNaa_;
    std::map<std::string, std::filesystem::path> tilfoey_;
    std::map<std::string, std::filesystem::path> fjern_;
};

}  // namespace AlternativerDlg
