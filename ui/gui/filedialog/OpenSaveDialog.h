#pragma once
// The program's open and save dialogs: Qt's own (non-native) file dialog, so that an
// options button and a summary line can sit below the file list and a derived
// dialog can refuse the user's Open or Save.
//
//   - The filter is the program's form "description|pattern|description|pattern";
//     the filter index counts from 1 (0: not given). Without an index, the type
//     whose text holds the initial name's extension is chosen.
//   - The save dialog changes the extension of the typed name when the user
//     picks another type, and gives a name typed without an ending the ending of
//     the type chosen (TypeEnding).
//   - The dialog never changes the process's current folder.
//   - A save dialog refuses a name longer than its folder's file system takes,
//     saying why.
//   - A save dialog asks before it takes a file that is there, except a project
//     file: every write asks of that itself, naming it as a project (the gate of
//     platform/WriteGate.h), and is not asked twice.
//   - A dialog given no folder of its own (neither a folder nor an initial name
//     with one) starts where the work is: StartFolder decides it for every dialog.
//
// Tests replace the person with a Runner: the dialog is shown and the runner
// works its controls (Dialog()) and closes it.

#include <QWidget>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QFileDialog;
class QLabel;
class QPushButton;

class TCustomOpenSaveDialog {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kMalId = 6600;
    static constexpr int kAlternativ = 1026;
    static constexpr int kAlternativtekst = 1000;
    // "Filnavnet er for langt ..." with the name's bytes (%1) and the most the file
    // system takes (%2).
    static constexpr int kTekstForLangtNavn = 6660;

    // Raised when the file dialog cannot run.
    class XError : public std::runtime_error {
    public:
        explicit XError(int code);
        int Code() const { return code_; }

    private:
        int code_;
    };

    // What the dialog starts with and, after OK, what the user chose. The paths are
    // the file system's own, whatever characters their names hold: a path becomes
    // Windows-1252 text only where it is shown.
    struct Data {
        std::filesystem::path fileName;
        std::string filter;
        int filterIndex = 0;
        std::string defaultExtension;
        std::filesystem::path initialFolder;
    };

    virtual ~TCustomOpenSaveDialog();

    // IDOK when the user chose a file, IDCANCEL otherwise.
    virtual int Execute();

    const Data& GetData() const { return data_; }
    std::filesystem::path FileName() const;
    int FilterIndex() const { return data_.filterIndex; }
    const std::string& Title() const { return title_; }
    bool HasTemplate() const { return withTemplate_; }

    // The live file dialog while Execute runs (null otherwise); the options
    // template's button and line.
    QFileDialog* Dialog() const { return dialog_; }
    QPushButton* AlternativKnapp() const { return alternativ_; }
    QLabel* Alternativtekst() const { return tekst_; }

    // The descriptions and patterns of the filter, in pairs.
    static std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);
    // The 1-based pair whose text holds `extension` (".rtf"), 0 when none.
    static int FilterIndexOf(const std::string& filter, const std::string& extension);
    // The ending a save dialog gives a name typed without one: that of the type at
    // the 1-based `filterIndex` (the first of its patterns, "*.inv;*.ind" gives
    // ".inv"), or, for a type of no single ending ("*.*", "*.ti?") or none, the
    // default extension (".nyl" for "nyl"); empty when neither has one.
    static std::string TypeEnding(const std::string& filter, int filterIndex, const std::string& defaultExtension);

    using Runner = std::function<void(TCustomOpenSaveDialog& dialog)>;
    // Installs a runner in place of the person (null: the real modal dialog).
    static void SetRunner(Runner runner);

    // The open project as the file dialogs see it, installed by the application.
    struct ProjectPlace {
        // The folder of the project's file; empty when it has none (or no project is
        // open). Also asked with no project open: the application may then answer
        // the folder of the project used last.
        std::function<std::filesystem::path()> folder;
        // The name a file made from the project is offered under, with the given
        // extension (".dxf"); empty when the project has no name to offer.
        std::function<std::filesystem::path(const std::string& extension)> name;
    };
    static void SetProjectPlace(ProjectPlace place);
    // Where a dialog without a folder of its own starts: the folder a file was
    // last chosen in while the same project folder was current, else the project's
    // folder, else the folder last used, else the folder documents are written to
    // by default (the user's documents folder, else home).
    // A folder that is gone is passed over.
    static std::filesystem::path StartFolder();
    // The name an export of the open project is offered under (empty: none).
    static std::filesystem::path ProposedName(const std::string& extension);
    // The folder a file was chosen in: the next dialog starts there.
    static void RememberFolder(const std::filesystem::path& folder);
    // Forgets the folders used (a test starts afresh).
    static void ForgetFolders();

protected:
    TCustomOpenSaveDialog(QWidget* parent, bool save, const std::string& title,
                          const std::filesystem::path& initialFile, const std::string& filter, int filterIndex,
                          const std::string& defaultExtension, const std::filesystem::path& initialFolder, bool withTemplate,
                          int templateId);

    // Whether the dialog's class handles the options button (it is enabled then).
    virtual bool HandlesAlternativ() const { return false; }
    virtual void CmAlternativ() {}
    // Open or Save was pressed on a file: false keeps the dialog open.
    virtual bool FileOk() { return true; }
    // The user chose the type with this 0-based index.
    virtual void TypeChanged(int index);
    // After the dialog was built, before it is shown.
    virtual void SetupDialog() {}

    // The current 0-based type index of the live dialog (-1: none).
    int CurrentTypeIndex() const;
    QWidget* Parent() const { return parent_; }

private:
    void Build();
    void AlignButton();

    QWidget* parent_;
    bool save_;
    std::string title_;
    bool withTemplate_;
    int templateId_;
    Data data_;
    QFileDialog* dialog_ = nullptr;
    QPushButton* alternativ_ = nullptr;
    QLabel* tekst_ = nullptr;
};

class TOpenDlg : public TCustomOpenSaveDialog {
public:
    TOpenDlg(QWidget* parent, const std::string& title, const std::filesystem::path& initialFile,
             const std::string& filter, int filterIndex = 0, const std::string& defaultExtension = {},
             const std::filesystem::path& initialFolder = {}, bool withTemplate = false, int templateId = 0);
};

class TSaveDlg : public TCustomOpenSaveDialog {
public:
    TSaveDlg(QWidget* parent, const std::string& title, const std::filesystem::path& initialFile,
             const std::string& filter, int filterIndex = 0, const std::string& defaultExtension = {},
             const std::filesystem::path& initialFolder = {}, bool withTemplate = false, int templateId = 0);

    // The name with its extension replaced by the pattern's ("*.htm" gives ".htm");
    // a name without an extension, or a pattern that gives none, stays as it is. Only
    // the separators and the dot are looked at, so a name's bytes beyond ASCII stay
    // as they are, in whatever encoding (a path's UTF-8 as well).
    static std::string NameForType(const std::string& name, const std::string& pattern);

protected:
    void TypeChanged(int index) override;
};
