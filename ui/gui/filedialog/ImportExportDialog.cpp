/*
 * Runs the import and export file dialogs on top of the open and save dialogs, adding a remembered
 * file type and an options step. The constructors read the last type from the settings section
 * they are given, and Execute writes the chosen one back after OK. In between, a change of type
 * refreshes the options text, and confirming a file may first bring up the options. The shared
 * logic sits in one template over both base dialogs; export also works out a suggested file name.
 */
#include "ui/gui/filedialog/ImportExportDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Settings.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QFileDialog>
#include <QLabel>

#include <cerrno>
#include <cstring>

bool VisAlternativerVedImport = true;
bool VisAlternativerVedEksport = true;

template <class Base>
int ImportExportBase<Base>::SisteFiltype(int section) {
    // The constructors call this while building the base's arguments, so an exception here would
    // stop the dialog from being made; a failed read counts as no remembered type.
    try {
        // 0 for none, else the place of a file type in the dialog's list, which never
        // holds a hundred.
        return ReadWholeSetting(InnstillingsProfil(section), kSisteFiltype, SettingKind::Whole(0, 99), 0);
    } catch (const std::exception&) {
        return 0;
    }
}

template <class Base>
int ImportExportBase<Base>::Execute() {
    const int result = Base::Execute();
    if (result != TCustomOpenSaveDialog::IDOK) return result;
    std::string why;
    try {
        // A failed write is reported either by a false result, with its cause in errno, or by an
        // exception. Both end up in `why`, and errno must be read before another call can change
        // it.
        if (!tkl::owl::WriteProfileInt(InnstillingsProfil(section_), kSisteFiltype, this->FilterIndex()))
            why = tkl::ErrorCause(errno);
    } catch (const std::exception& e) {
        why = e.what();
    }
    // The user confirmed the file: a type that cannot be remembered is no reason to
    // stop the import or export.
    if (!why.empty())
        platform::MessageBox(tkl::LoadStringA(6602) + "\n" + why, this->Title(),
                             platform::MB_OK | platform::MB_ICONWARNING, this->Parent());
    return result;
}

template <class Base>
void ImportExportBase<Base>::OppdaterAlternativtekst() {
    QLabel* line = this->Alternativtekst();
    if (!line || !this->Dialog()) return;
    // File types are counted from 1 here, as in the filter index: current index 0 asks for the
    // text of type 1.
    const int index = this->CurrentTypeIndex() + 1;
    line->setText(platform::toQt(GiAlternativtekst(index)));
}

template <class Base>
void ImportExportBase<Base>::CmAlternativ() {
    if (VisAlternativer() == TCustomOpenSaveDialog::IDOK) OppdaterAlternativtekst();
    // Cleared even when the options were cancelled, so FileOk does not bring them up again.
    optionsOnOk_ = false;  // the user has seen the options
}

template <class Base>
bool ImportExportBase<Base>::FileOk() {
    if (!optionsOnOk_) return true;
    return VisAlternativer() == TCustomOpenSaveDialog::IDOK;
}

template <class Base>
void ImportExportBase<Base>::TypeChanged(int index) {
    Base::TypeChanged(index);
    OppdaterAlternativtekst();
}

template <class Base>
void ImportExportBase<Base>::SetupDialog() {
    Base::SetupDialog();
    if (this->HasTemplate()) OppdaterAlternativtekst();
}

// The member definitions are in this source file, so a further base dialog needs its own
// instantiation here.
template class ImportExportBase<TOpenDlg>;
template class ImportExportBase<TSaveDlg>;

ImportBaseDlg::ImportBaseDlg(QWidget* parent, const std::string& title, const std::string& filter, int section,
                             bool withOptions)
    : ImportExportBase<TOpenDlg>(section, withOptions, VisAlternativerVedImport, parent, title,
                                 std::filesystem::path(), filter, SisteFiltype(section), std::string(), std::filesystem::path(),
                                 withOptions, 0) {}

EksportBaseDlg::EksportBaseDlg(QWidget* parent, const std::string& title, const std::string& filter,
                               const std::string& defaultExtension, int section, bool withOptions,
                               const std::filesystem::path& initialFile)
    : ImportExportBase<TSaveDlg>(section, withOptions, VisAlternativerVedEksport, parent, title,
                                 ForeslaattNavn(initialFile, filter, SisteFiltype(section), defaultExtension), filter,
                                 SisteFiltype(section), defaultExtension, std::filesystem::path(), withOptions, 0) {}

std::filesystem::path EksportBaseDlg::ForeslaattNavn(const std::filesystem::path& initialFile,
                                                     const std::string& filter, int filterIndex,
                                                     const std::string& defaultExtension) {
    if (!initialFile.empty()) return initialFile;
    if (defaultExtension.empty()) return {};
    const std::filesystem::path forslag = ProposedName("." + defaultExtension);
    if (forslag.empty()) return {};
    const auto pairs = FilterPairs(filter);
    // With three pairs, index 2 takes the extension of pairs[1], while 0 (none remembered) or 4
    // keeps the name with the default extension.
    if (filterIndex < 1 || filterIndex > static_cast<int>(pairs.size())) return forslag;
    // The remembered type's extension, as choosing that type in the dialog gives it.
    return NameForType(forslag.native(), pairs[static_cast<std::size_t>(filterIndex - 1)].second);
}
