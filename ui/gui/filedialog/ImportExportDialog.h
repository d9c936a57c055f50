#pragma once
// The bases of every import (open) and export (save) dialog: the file type the user
// last confirmed is remembered per dialog ("Siste filtype" in the dialog's settings
// section); the options button "&Alternativ..." below the file list opens the
// derived dialog's options and the line beside it sums up the options for the
// chosen type; and, while the program's option asks for it, pressing Open or Save
// first shows the options, whose Cancel keeps the file dialog open.

#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <string>

// Set by the application from its option "VisAlternativerVedImportOgEksport";
// read by a dialog when it is made.
extern bool VisAlternativerVedImport;
extern bool VisAlternativerVedEksport;

// What the two bases share; Base is TOpenDlg or TSaveDlg.
template <class Base>
class ImportExportBase : public Base {
public:
    static constexpr int kSisteFiltype = 6703;

    // IDOK: the filter index is remembered. A failure to remember it is reported and
    // does not undo the user's choice.
    int Execute() override;

    int Section() const { return section_; }
    bool OptionsOnOk() const { return optionsOnOk_; }

    // The derived dialog's options dialog; IDOK when confirmed.
    virtual int VisAlternativer() { return TCustomOpenSaveDialog::IDCANCEL; }
    // The summary of the options for a type (1-based filter index).
    virtual std::string GiAlternativtekst(int /*filterIndex*/) { return {}; }
    // Puts the summary for the chosen type into the line.
    void OppdaterAlternativtekst();

    // The remembered filter index of a settings section (0: none).
    static int SisteFiltype(int section);

protected:
    template <class... Args>
    ImportExportBase(int section, bool withOptions, bool processFlag, Args&&... args)
        : Base(std::forward<Args>(args)...), section_(section), optionsOnOk_(withOptions && processFlag) {}

    bool HandlesAlternativ() const override { return true; }
    void CmAlternativ() override;
    bool FileOk() override;
    void TypeChanged(int index) override;
    void SetupDialog() override;

private:
    int section_;
    bool optionsOnOk_;
};

class ImportBaseDlg : public ImportExportBase<TOpenDlg> {
public:
    ImportBaseDlg(QWidget* parent, const std::string& title, const std::string& filter, int section,
                  bool withOptions);
};

class EksportBaseDlg : public ImportExportBase<TSaveDlg> {
public:
    // `initialFile`: the name the dialog opens with; when empty, the open project's
    // name with the extension of the type the dialog opens with (none without a
    // project name).
    EksportBaseDlg(QWidget* parent, const std::string& title, const std::string& filter,
                   const std::string& defaultExtension, int section, bool withOptions,
                   const std::filesystem::path& initialFile = {});

    // The name an export dialog opens with: `initialFile`, else the project's name
    // with the extension of the type chosen at `filterIndex` (1-based; 0: the
    // default extension).
    static std::filesystem::path ForeslaattNavn(const std::filesystem::path& initialFile, const std::string& filter,
                                                int filterIndex, const std::string& defaultExtension);
};
