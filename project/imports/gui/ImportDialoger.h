#pragma once
// The file dialogs of the File/Import menu and their option dialogs: each file dialog
// is an import dialog with its own settings section, its options behind
// "&Alternativ..." and a one-line summary of them for the chosen file type.
//
// The options are read from the settings when a dialog object is made. Dialogs 160,
// 32601 and 32604 write their section at once when confirmed (in the order of their
// keys, stopping at the first write that fails, without a message); dialog 32600
// only hands its values back, and the map command writes them after the file dialog
// was confirmed.

#include "alignment/horizontal/elements/Element.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tkl::owl {
class TFloatEdit;
class TFloatSpinEdit;
}  // namespace tkl::owl

namespace ImportHorisontalkurvatur {

// The options of a centre-line import: the flag (data control, or for the
// longitudinal profile whether the horizontal alignment comes along), the layer name
// or feature code, the start station and the start point as (east, north).
struct Parametre {
    bool flagg = true;
    std::string lag = "0";
    double startprofil = 0.0;
    hkurv::Point startpunkt{0.0, 0.0};

    // From section `seksjon`, the flag under key `flaggnoekkel` (string ids).
    static Parametre Les(int seksjon, int flaggnoekkel);
    // The flag, "Lag", "Startprofil", "StartNord", "StartOest" in this order; false
    // at the first write that fails (the rest is not written).
    bool Skriv(int seksjon, int flaggnoekkel) const;
};

inline constexpr int kSeksjon = 6767;
inline constexpr int kKontroll = 6768;

// Dialog 160. The same class is the modal options dialog of a dropped DXF or SOSI
// centre line.
class AlternativerDlg : public StandardDialog {
public:
    enum : int { kFlagg = 1113, kLag = 1105, kStartprofil = 1109, kNord = 1129, kOest = 1130 };

    AlternativerDlg(QWidget* parent, Parametre& parametre);

    void SetupWindow() override;
    // OK: the controls into the options, the section written, closed with OK.
    void EvCommand(int id) override;

    QCheckBox* Flagg() const { return flagg_; }
    QLineEdit* Lag() const { return lag_; }
    tkl::owl::TFloatEdit* Startprofil() const { return startprofil_; }
    tkl::owl::TFloatEdit* Nord() const { return nord_; }
    tkl::owl::TFloatEdit* Oest() const { return oest_; }

protected:
    // The form of dialog 32604: another id, check box, text, section and flag key.
    AlternativerDlg(QWidget* parent, Parametre& parametre, int dialog, int flaggId, int flaggTekst, int seksjon,
                    int flaggnoekkel);

private:
    Parametre& parametre_;
    int seksjon_;
    int flaggnoekkel_;
    QCheckBox* flagg_;
    QLineEdit* lag_;
    tkl::owl::TFloatEdit* startprofil_;
    tkl::owl::TFloatEdit* nord_;
    tkl::owl::TFloatEdit* oest_;
};

// The file dialog of command 212 ("Import av horisontalkurvatur", section 6767).
class ImportDlg : public ImportBaseDlg {
public:
    explicit ImportDlg(QWidget* parent);
    Parametre& GiParametre() { return parametre_; }
    int VisAlternativer() override;
    // Type 1 (10-tabell): only the data control; 2 (SOSI) "Temakode: ..." and 3 (DXF)
    // "Lag: ..." with the start station first.
    std::string GiAlternativtekst(int n) override;

private:
    QWidget* parent_;
    Parametre parametre_;
};

}  // namespace ImportHorisontalkurvatur

namespace ImportLengdeprofil {

using Parametre = ImportHorisontalkurvatur::Parametre;
inline constexpr int kSeksjon = 6784;
inline constexpr int kHorisontalkurvatur = 6719;

// Dialog 32604: dialog 160 with check box 1242 bound to "Horisontalkurvatur".
class AlternativerDlg : public ImportHorisontalkurvatur::AlternativerDlg {
public:
    static constexpr int kHorisontal = 1242;
    AlternativerDlg(QWidget* parent, Parametre& parametre);
};

// The file dialog of command 216 (section 6784); its summary is empty.
class ImportDlg : public ImportBaseDlg {
public:
    explicit ImportDlg(QWidget* parent);
    Parametre& GiParametre() { return parametre_; }
    int VisAlternativer() override;

private:
    QWidget* parent_;
    Parametre parametre_;
};

}  // namespace ImportLengdeprofil

namespace ImportTverrprofildata {

inline constexpr int kSeksjon = 6790;
inline constexpr int kLagskille = 6791;

// "Lagskille" from the section: 0..2, anything else read as 0.
int LesLagskille();

// Dialog 32601: which layer boundary a ".prv" file fills.
class AlternativerDlg : public StandardDialog {
public:
    enum : int { kTerreng = 1200, kMasseutskiftning = 1201, kFjell = 1202 };
    AlternativerDlg(QWidget* parent, int& lagskille);
    void SetupWindow() override;
    // OK: 0 when 1200 is checked, else 1 when 1201 is, else 2; written; closed.
    void EvCommand(int id) override;

private:
    int& lagskille_;
};

// The file dialog of command 211 (section 6790).
class ImportDlg : public ImportBaseDlg {
public:
    explicit ImportDlg(QWidget* parent);
    int GiLagskille() const { return lagskille_; }
    int VisAlternativer() override;
    // Type 1 (".prv"): "Lagskille: " and the kind's name; otherwise empty.
    std::string GiAlternativtekst(int n) override;

private:
    QWidget* parent_;
    int lagskille_;
};

}  // namespace ImportTverrprofildata

// The file dialog of the map import (command 210, section 18010).
class KartImportDlg : public ImportBaseDlg {
public:
    static constexpr int kSeksjon = 18010;

    struct Parametre {
        // The most recent first.
        std::array<std::string, 4> nylige{"0-9999", "2001", "2000-2999", "2000-2999, 7000-7999"};
        std::string valgt = "0-9999";
        double maksAvvik = 0.1;
        bool supplering = false;

        // From the section; the chosen text starts as the most recent one.
        static Parametre Les();
        // The chosen text takes the place of the oldest and goes to the front; a
        // text already in the list is not looked for.
        void OppdaterNylige();
        // The four texts, "MaksAvvik" and "Supplering"; false at the first failed write.
        bool Skriv() const;
    };

    // Dialog 32600: hands its controls back into the options on OK.
    class AlternativerDlg : public StandardDialog {
    public:
        enum : int { kTemakoder = 1115, kMaksAvvik = 108, kSupplering = 1254 };
        AlternativerDlg(QWidget* parent, Parametre& parametre);
        void SetupWindow() override;
        void EvCommand(int id) override;

        QComboBox* Temakoder() const { return temakoder_; }
        tkl::owl::TFloatSpinEdit* MaksAvvik() const { return maksAvvik_; }
        QCheckBox* Supplering() const { return supplering_; }

    private:
        Parametre& parametre_;
        QComboBox* temakoder_;
        tkl::owl::TFloatSpinEdit* maksAvvik_;
        QCheckBox* supplering_;
    };

    KartImportDlg(QWidget* parent, Parametre& parametre);
    int VisAlternativer() override;
    // "Temakoder" (with " (Lag)" for type 2, DXF) ": \"<text>\", Maks avvik: <d>,
    // Supplering: Ja|Nei".
    std::string GiAlternativtekst(int n) override;

private:
    QWidget* parent_;
    Parametre& parametre_;
};
