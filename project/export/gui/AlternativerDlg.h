#pragma once
// The options of the construction export (dialog 21000): smoothing, station labels
// and their spacing, slope symbols, surfaces, and the layer definitions (24 theme
// layers in a list, the suffixes, the symbol and label layers), which can be reset
// to their defaults and saved to or read from ".lagdef" files. OK writes everything
// to the settings section "Eksport av geometri".
//
// ExportDlg is the save dialog of the export with this dialog behind its
// "&Alternativ..." button and the options summed up for the DXF type; and
// EksporterKonstruksjon is the whole command flow.

#include "project/export/KonstruksjonEksport.h"
#include "project/export/Lagdefinisjoner.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace tkl::owl {
class TFloatEdit;
class TEditWithHelp;
}  // namespace tkl::owl

class AlternativerDlg : public StandardDialog {
public:
    using XUgyldigLagnavn = ::XUgyldigLagnavn;

    enum : int {
        kGlatting = 1124,
        kPaaskrift = 1123,
        kProfilavstand = 1205,
        kMeter = 1206,
        kSymbolikk = 1126,
        kFlater = 1125,
        kListe = 101,
        kEndre = 13,
        kImport = 1142,
        kLagre = 1143,
        kStandard = 1144,
        kSuffiksVenstre = 1150,
        kSuffiksHoeyre = 1151,
        kPaaskriftLag = 1207,
        kSymbolikkLag = 1208,
        kFlatesuffiks = 1204,
        kPaaskriftTekst = 2001,
        kSymbolikkTekst = 2002,
        kFlatesuffiksTekst = 2000,
    };

    // Reads the options and layer definitions from the settings.
    explicit AlternativerDlg(QWidget* parent);

    void SetupWindow() override;
    void EvCommand(int id) override;

    // The options; after OK, as confirmed.
    EksportAlternativer valg;
    Lagdefinisjoner lagdefinisjoner;

    // The layer definitions in the controls, trimmed and tested in the order list,
    // 1150, 1151, 1207, 1208, 1204; the first invalid one throws XUgyldigLagnavn.
    Lagdefinisjoner SamleLagdefinisjoner() const;
    // Edits the selected row (nothing when none).
    void Endre();
    void Standard();
    void Lagre();
    void Importer();

    QTreeWidget* Liste() const { return liste_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Fyll(const Lagdefinisjoner& d);
    void OppdaterAvhengige();
    void Kolonnebredder();
    void CmOk();
    void VisUgyldig(const std::string& navn, int tittel);

    QCheckBox* glatting_;
    QCheckBox* paaskrift_;
    tkl::owl::TFloatEdit* avstand_;
    QLabel* meter_;
    QCheckBox* symbolikk_;
    QCheckBox* flater_;
    QTreeWidget* liste_;
    QLineEdit* venstre_;
    QLineEdit* hoeyre_;
    QLineEdit* paaskriftLag_;
    QLineEdit* symbolikkLag_;
    QLineEdit* flatesuffiks_;
    QLabel* paaskriftTekst_;
    QLabel* symbolikkTekst_;
    QLabel* flatesuffiksTekst_;
};

class ExportDlg : public EksportBaseDlg {
public:
    explicit ExportDlg(QWidget* parent);
    int VisAlternativer() override;
    std::string GiAlternativtekst(int filterIndex) override;
    AlternativerDlg& Alternativer() { return alternativer_; }
    // The summary of the DXF options.
    static std::string Beskrivelse(const EksportAlternativer& valg);

protected:
    // LandXML uses neither the DXF options nor the layer names: a LandXML file is
    // saved without the options dialog, and the options button is off while
    // LandXML is the chosen type.
    bool FileOk() override;
    void TypeChanged(int index) override;
    void SetupDialog() override;

private:
    // Whether the type at the 0-based index is LandXML.
    bool ErLandXMLType(int index) const;
    void OppdaterAlternativknapp();

    AlternativerDlg alternativer_;
};

// The command flow: refuses a clothoid (21025) and a project that is not computed
// (21031) before any dialog opens, runs the file dialog (false on cancel), then
// writes the chosen file by its extension (21022 for another one) whole or not at
// all. Errors are thrown for the calling command to show.
bool EksporterKonstruksjon(QWidget* parent, konstruksjon::Grunnlag g,
                           const std::function<konstruksjon::LandXMLInfo()>& info);
