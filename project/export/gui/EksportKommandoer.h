#pragma once
// The commands of the File/Export menu (220-225) as plain functions over the parts of
// the open project, which the project's command registration
// (project/gui/registration) binds to the menu: a save dialog on
// the export dialog base, the writer chosen by the file's extension, and one message
// box with the outcome, captioned with the command's caption.
//
// Every file is written whole or not at all: the extension is checked before
// anything is written, and an unknown type, a writer's error or a cancel leave an
// existing file as it was.

#include "platform/ReadBack.h"
#include "project/export/KonstruksjonEksport.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <type_traits>

class QComboBox;
class QLineEdit;
class Horisontalkurvatur;
class Ledninger;
class Normalprofil;
class Profilinndeling;
class Vertikalkurvatur;

namespace tkl::sosi {
class FeatureRegister;
}

namespace eksportkommando {

// A command's texts (string ids), default extension and settings section.
struct Kommando {
    int tittel;
    int vellykket;
    int feil;
    int filter;
    const char* standardtype;
    int seksjon;
};

// The writer of a file type and, for a type the program also reads, the read-back
// through that reader (readback::Reader): an export that would not be read
// again is refused before it replaces a file.
struct Skriver {
    Skriver(std::function<void(std::ostream&)> s, platform::ReadBack l = {})
        : skriv(std::move(s)), lesTilbake(std::move(l)) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, std::ostream&>>>
    Skriver(F s) : skriv(std::move(s)) {}
    std::function<void(std::ostream&)> skriv;
    platform::ReadBack lesTilbake;
};
// Writers by lower-case extension; "*" takes any other extension.
using Skrivere = std::map<std::string, Skriver>;

// Runs the dialog (the command's own when given, else a plain export dialog) and
// writes the chosen file; false when the user cancelled. `foer` runs after the
// dialog's OK and before anything is written (it may throw to refuse the file).
bool Kjoer(QWidget* ramme, const Kommando& k, const Skrivere& skrivere, EksportBaseDlg* dialog = nullptr,
           const std::function<void(const std::string& type)>& foer = {});

}  // namespace eksportkommando

// Dialog 32605: the SOSI object type and the DXF layer name of the centre line.
class HorisontalkurvaturEksportDlg : public EksportBaseDlg {
public:
    struct Parametre {
        std::string objekttype;
        std::string lag;
    };

    class AlternativerDlg : public StandardDialog {
    public:
        static constexpr int kObjekttype = 1253;
        static constexpr int kLagnavn = 1105;
        AlternativerDlg(QWidget* parent, Parametre& parametre, const tkl::sosi::FeatureRegister& register_);
        void SetupWindow() override;
        void EvCommand(int id) override;
        QComboBox* Objekttype() const { return objekttype_; }
        QLineEdit* Lagnavn() const { return lagnavn_; }

    private:
        Parametre& parametre_;
        const tkl::sosi::FeatureRegister& register_;
        QComboBox* objekttype_;
        QLineEdit* lagnavn_;
    };

    HorisontalkurvaturEksportDlg(QWidget* parent, Parametre& parametre, const tkl::sosi::FeatureRegister& register_);
    int VisAlternativer() override;
    std::string GiAlternativtekst(int filterIndex) override;

private:
    QWidget* parent_;
    Parametre& parametre_;
    const tkl::sosi::FeatureRegister& register_;
};

// 220-225. `stasjonsbredde` and `stasjonsdesimaler` are those of the station format.
void CmFilEksportTverrprofiler(QWidget* ramme, Profilinndeling& tabell, bool beregnet, int stasjonsbredde,
                               int stasjonsdesimaler);
void CmFilEksportHorisontalkurvatur(QWidget* ramme, Horisontalkurvatur& kurvatur,
                                    const tkl::sosi::FeatureRegister& register_, const std::string& sosiVersjon);
void CmFilEksportVertikalkurvatur(QWidget* ramme, Vertikalkurvatur& kurvatur);
void CmFilEksportNormalprofil(QWidget* ramme, Normalprofil& normalprofil);
void CmFilEksportLedninger(QWidget* ramme, Ledninger& ledninger);
void CmFilEksportKonstruksjon(QWidget* ramme, konstruksjon::Grunnlag g,
                              const std::function<konstruksjon::LandXMLInfo()>& info);

