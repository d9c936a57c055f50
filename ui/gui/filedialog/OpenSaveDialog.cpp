/*
 * Runs the open and save dialogs on Qt's widget-based file dialog and hands the user's choice back
 * as a path and a 1-based type index. Execute drives a run: Build creates the live dialog from the
 * stored start data, SetupDialog lets a derived class add to it, then either an installed runner
 * or the modal loop works it, and the choice is read back before the dialog is deleted. Pressing
 * Open or Save passes through FileDialogWidget::accept, which can refuse and keep the dialog open.
 * The runner, the project callbacks and the folder last used are shared by every dialog in the
 * process, so a choice in one moves where the next starts.
 */
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "platform/gui/QtPrinter.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <string>
#include <utility>

namespace {

// The Qt dialog, asking its owner (`fileOk`) before it takes Open or Save.
class FileDialogWidget : public QFileDialog {
public:
    FileDialogWidget(QWidget* parent, std::function<bool()> fileOk) : QFileDialog(parent), fileOk_(std::move(fileOk)) {}

    // Returning without calling QFileDialog::accept is what keeps the dialog open. The checks run
    // in a fixed order: the name's length, then the owner's answer, then Qt's own handling with
    // its overwrite question.
    void accept() override {
        // Qt's accept is also the answer to Enter on a folder; only a file choice
        // is offered to the owner.
        const QStringList files = selectedFiles();
        // An empty selection is treated like a folder: neither the length check nor the owner sees
        // it, and Qt decides what Enter means.
        const bool folder = files.isEmpty() || QFileInfo(files.front()).isDir();
        // Comes before the owner is asked, so a name that cannot be written is refused before
        // fileOk_ has any effect, such as opening an options dialog.
        if (!folder && acceptMode() == AcceptSave && !NameFits(QFileInfo(files.front()))) return;
        if (!folder && !fileOk_()) return;
        // A project file there is asked about by the write itself, in the words of its
        // gate that name it as a project (platform/WriteGate.h): the dialog's own
        // question would be a second one.
        const bool toGate = !folder && acceptMode() == AcceptSave && !testOption(DontConfirmOverwrite) &&
                            QFileInfo::exists(files.front()) &&
                            platform::isProjectFile(platform::fromQtPath(files.front()));
        // The option is changed for this one call only. toGate holds only when the option was off,
        // so setting it to false afterwards restores the earlier state, and a dialog that stays
        // open still asks about the next file.
        if (toGate) setOption(DontConfirmOverwrite, true);
        QFileDialog::accept();
        if (toGate) setOption(DontConfirmOverwrite, false);
    }

    // A name longer than its folder's file system takes (counted as it goes to disk,
    // UTF-8) is refused on Enter with the reason (Qt's own dialog greys its Save
    // button and ignores Enter without a word).
    bool NameFits(const QFileInfo& file) {
        // Bytes and characters differ: "blåbær.nyl" has 10 characters but 12 bytes in UTF-8, since
        // å and æ take two each. Only the last part of the path is counted, because the limit
        // applies to a single name.
        const std::size_t bytes = static_cast<std::size_t>(QFile::encodeName(file.fileName()).size());
        const std::size_t max = platform::maxFileNameBytes(platform::fromQtPath(file.absolutePath()));
        if (bytes <= max) return true;
        std::string melding = tkl::LoadStringA(TCustomOpenSaveDialog::kTekstForLangtNavn);
        // The first occurrence of each marker is replaced; a text that lacks a marker is shown as
        // it stands.
        for (const auto& [merke, verdi] : {std::pair{std::string("%1"), std::to_string(bytes)},
                                           std::pair{std::string("%2"), std::to_string(max)}})
            if (const auto at = melding.find(merke); at != std::string::npos) melding.replace(at, merke.size(), verdi);
        platform::MessageBox(melding, platform::fromQt(windowTitle()), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                             this);
        // The field is found by the object name Qt gives it. With the whole name selected, the
        // user's next keystroke replaces it.
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            edit->setFocus();
            edit->selectAll();
        }
        return false;
    }

private:
    // Answers whether the owner takes the chosen file; it is called from accept and so may run
    // several times in one showing of the dialog.
    std::function<bool()> fileOk_;
};

// One runner for the whole process, held in a function's static so that it exists on first use,
// whatever the order of start-up. While it is empty, Execute runs the modal dialog.
TCustomOpenSaveDialog::Runner& runner() {
    static TCustomOpenSaveDialog::Runner r;
    return r;
}

// Holds the application's callbacks. Either may be empty until they are installed, so callers test
// them before the call.
TCustomOpenSaveDialog::ProjectPlace& projectPlace() {
    static TCustomOpenSaveDialog::ProjectPlace p;
    return p;
}

// The folder a file was last chosen in, and the project folder that was current
// then: a folder used with another project does not take that project's place.
struct UsedFolder {
    std::filesystem::path folder;
    std::filesystem::path project;
};
// A single record for open and save dialogs alike; folder and project are replaced together so
// that they describe the same moment.
UsedFolder& usedFolder() {
    static UsedFolder u;
    return u;
}

// The error_code form makes a folder that is gone or cannot be read answer false instead of
// throwing. An empty path is false too.
bool isFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Asks the application anew on each call, so the answer follows a change of project. Without a
// callback it is empty.
std::filesystem::path currentProjectFolder() {
    const auto& place = projectPlace();
    return place.folder ? place.folder() : std::filesystem::path();
}

// Keeps the options button under the OK button whatever size the dialog gets.
class AlignFilter : public QObject {
public:
    // The parent owns the filter, so it is deleted with the dialog whose widgets align_ moves.
    AlignFilter(QObject* parent, std::function<void()> align) : QObject(parent), align_(std::move(align)) {}
    // A layout request counts as well as a resize, since the OK button can move without the dialog
    // changing size.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            align_();
        // False lets the event go on to the widget; true would swallow its resize and show
        // handling.
        return false;
    }

private:
    std::function<void()> align_;
};

QString tekst(int id) { return platform::toQt(tkl::LoadStringA(id)); }

// The columns of Qt's file list as the program shows them: the type, the size and
// the time in Norwegian (Qt's own texts follow the system's language, and Qt ships
// no Bokmål of its own), the time in figures.
class FileListTexts : public QIdentityProxyModel {
public:
    explicit FileListTexts(QObject* parent) : QIdentityProxyModel(parent), norsk_(QLocale::NorwegianBokmal, QLocale::Norway) {}

    // Only the shown text of the columns after the name is replaced. Icons, alignment and the name
    // itself come from the model underneath.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.column() == 0) return QIdentityProxyModel::data(index, role);
        // The file details can be read only from Qt's file system model. Over another source, or
        // before one is set, the texts pass through unchanged.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        switch (index.column()) {
        case 1: return info.isDir() ? QString() : Size(info.size());
        case 2: return Type(info);
        case 3: return norsk_.toString(info.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
        default: return QIdentityProxyModel::data(index, role);
        }
    }

    // Columns 0 to 3 take texts 6650 to 6653, so the order of those texts must follow the order of
    // the columns.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section <= 3)
            return tekst(6650 + section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    // Below 1024 the exact count is shown with the program's own unit text. From there the locale
    // formats it with one decimal: 1536 bytes gives 1,5 and the unit.
    QString Size(qint64 bytes) const {
        if (bytes < 1024) return QString::number(bytes) + QLatin1Char(' ') + tekst(6649);
        return norsk_.formattedDataSize(bytes, 1);
    }

    // The suffix is what follows the last dot, so "hus.tar.gz" is named by GZ. Folders are tested
    // first, since a folder's name can hold a dot too.
    static QString Type(const QFileInfo& info) {
        if (info.isDir()) return tekst(6646);
        const QString suffix = info.suffix();
        if (suffix.isEmpty()) return tekst(6647);
        return tekst(6648).replace(QStringLiteral("%1"), suffix.toUpper());
    }

private:
    QLocale norsk_;
};

// Turns a pair into Qt's filter text: "Tekst" with "*.txt;*.rtf" becomes "Tekst (*.txt *.rtf)",
// and "Tekst (*.txt;*.rtf)" with the same pattern gives that same result rather than a second pair
// of brackets.
std::string qtFilter(const std::string& description, const std::string& pattern) {
    auto blanks = [](std::string text) {
        for (char& c : text)
            if (c == ';') c = ' ';
        return text;
    };
    // Qt takes the patterns from the last brackets of the text, parted by blanks.
    const std::string bracketed = "(" + blanks(pattern) + ")";
    // A description that ends with its own patterns, in either form, shows them
    // once: in Qt's form.
    for (const std::string& own : {bracketed, "(" + pattern + ")"})
        if (description.size() >= own.size() &&
            description.compare(description.size() - own.size(), own.size(), own) == 0)
            return description.substr(0, description.size() - own.size()) + bracketed;
    return description + " " + bracketed;
}

}  // namespace

// The text is the same for every code; a caller that needs to tell the causes apart reads Code().
TCustomOpenSaveDialog::XError::XError(int code) : std::runtime_error(tkl::LoadStringA(6600)), code_(code) {}

TCustomOpenSaveDialog::~TCustomOpenSaveDialog() = default;

void TCustomOpenSaveDialog::SetRunner(Runner r) { runner() = std::move(r); }

void TCustomOpenSaveDialog::SetProjectPlace(ProjectPlace place) { projectPlace() = std::move(place); }

// Example: a file is chosen in /a/ut while the project folder is /a. With that project the next
// dialog starts in /a/ut; after a switch to /b it starts in /b, and only if /b is gone does it
// return to /a/ut. Without a project both sides compare as empty, so the folder last used wins.
std::filesystem::path TCustomOpenSaveDialog::StartFolder() {
    const std::filesystem::path project = currentProjectFolder();
    const UsedFolder& used = usedFolder();
    if (isFolder(used.folder) && used.project == project) return used.folder;
    if (isFolder(project)) return project;
    if (isFolder(used.folder)) return used.folder;
    return platform::QtPrinter::DefaultOutputFolder();
}

std::filesystem::path TCustomOpenSaveDialog::ProposedName(const std::string& extension) {
    const auto& place = projectPlace();
    return place.name ? place.name(extension) : std::filesystem::path();
}

// The project folder is read at this moment, so the call belongs where the choice is made, before
// the project can change. An empty folder leaves the earlier memory in place.
void TCustomOpenSaveDialog::RememberFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    usedFolder() = {folder, currentProjectFolder()};
}

void TCustomOpenSaveDialog::ForgetFolders() { usedFolder() = {}; }

// Empty parts are kept while splitting so that descriptions and patterns stay in step.
// "A|*.a|B|*.b|" gives five parts; the last, empty one has no partner and is dropped. An empty
// filter gives no pairs.
std::vector<std::pair<std::string, std::string>> TCustomOpenSaveDialog::FilterPairs(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size() && !filter.empty()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty() || !parts[i + 1].empty()) pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

// Each pair takes up two bars, so the bars before the match give its number. In
// "Tekst|*.txt|Rik|*.rtf", three bars precede ".rtf", and 3 / 2 + 1 is 2. The search is
// case-sensitive, covers descriptions as well as patterns, and stops at the first match.
int TCustomOpenSaveDialog::FilterIndexOf(const std::string& filter, const std::string& extension) {
    if (extension.empty()) return 0;
    const std::size_t at = filter.find(extension);
    if (at == std::string::npos) return 0;
    const auto bars = std::count(filter.begin(), filter.begin() + static_cast<std::ptrdiff_t>(at), '|');
    return static_cast<int>(bars / 2 + 1);
}

std::string TCustomOpenSaveDialog::TypeEnding(const std::string& filter, int filterIndex,
                                              const std::string& defaultExtension) {
    const auto pairs = FilterPairs(filter);
    if (filterIndex >= 1 && static_cast<std::size_t>(filterIndex) <= pairs.size()) {
        const std::string& pattern = pairs[static_cast<std::size_t>(filterIndex - 1)].second;
        // Without a semicolon find gives npos, and substr then takes the whole pattern.
        const std::string first = pattern.substr(0, pattern.find(';'));
        // The size test rejects a bare "*.", and the search from position 2 rejects wildcards,
        // blanks and a second dot. "*.rtf" gives ".rtf", while "*.*" and "*.tar.gz" fall through
        // to the default extension.
        if (first.size() > 2 && first.compare(0, 2, "*.") == 0 &&
            first.find_first_of("*?. ", 2) == std::string::npos)
            return first.substr(1);
    }
    if (defaultExtension.empty()) return {};
    // Callers may give the default extension with or without its dot; the result has one either
    // way.
    return defaultExtension.front() == '.' ? defaultExtension : "." + defaultExtension;
}

// Only stores the start data; no widget exists until Execute calls Build. A template id of 0
// stands for kMalId.
TCustomOpenSaveDialog::TCustomOpenSaveDialog(QWidget* parent, bool save, const std::string& title,
                                             const std::filesystem::path& initialFile, const std::string& filter,
                                             int filterIndex, const std::string& defaultExtension,
                                             const std::filesystem::path& initialFolder, bool withTemplate, int templateId)
    : parent_(parent), save_(save), title_(title), withTemplate_(withTemplate), templateId_(templateId ? templateId : kMalId) {
    data_.filter = filter;
    data_.filterIndex = filterIndex;
    data_.defaultExtension = defaultExtension;
    data_.initialFolder = initialFolder;
    data_.fileName = initialFile;
    // An index given by the caller wins over the name's extension.
    if (data_.filterIndex == 0) {
        const std::string name = initialFile.native();
        const std::size_t slash = name.find_last_of("/\\");
        // The dot must come after the last separator: "/prosjekt.v2/hus" has no extension, and the
        // index stays 0.
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            data_.filterIndex = FilterIndexOf(filter, name.substr(dot));
    }
}

std::filesystem::path TCustomOpenSaveDialog::FileName() const { return data_.fileName; }

// Builds the live dialog from data_ and leaves it in dialog_, which Execute deletes. The virtual
// functions of derived classes can be called here, since this runs from Execute and not from the
// constructor.
void TCustomOpenSaveDialog::Build() {
    auto* dialog = new FileDialogWidget(parent_, [this] { return FileOk(); });
    dialog_ = dialog;
    // Set before the lookups below: they search for the child widgets of Qt's own dialog by object
    // name, which a native dialog does not have.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowTitle(platform::toQt(title_));
    dialog->setSizeGripEnabled(true);
    // No places bar: the user browses from the folder the dialog opens in.
    if (QWidget* sidebar = dialog->findChild<QWidget*>(QStringLiteral("sidebar"))) sidebar->hide();
    // The buttons' tips in the same language.
    const std::pair<const char*, int> tips[] = {{"backButton", 6654},    {"forwardButton", 6655},
                                                {"toParentButton", 6656}, {"newFolderButton", 6657},
                                                {"listModeButton", 6658}, {"detailModeButton", 6659}};
    for (const auto& [name, id] : tips)
        if (auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name))) button->setToolTip(tekst(id));
    // The dialog owns the proxy and places it between its file system model and the views, which
    // is what the cast in FileListTexts::data relies on.
    dialog->setProxyModel(new FileListTexts(dialog));
    // Every column as wide as its texts, the name taking what is left: a size or a
    // time is never cut.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column <= 3; ++column) header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (save_) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // This value lasts for an open dialog; in a save dialog giEndelse replaces it with the chosen
    // type's ending.
    if (!data_.defaultExtension.empty()) dialog->setDefaultSuffix(platform::toQt(data_.defaultExtension));
    QStringList filters;
    // The order of the pairs is kept, so position i in Qt's list is pair i of FilterPairs, and the
    // type index means the same in both.
    for (const auto& [description, pattern] : FilterPairs(data_.filter))
        filters << platform::toQt(qtFilter(description, pattern));
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    // The stored index counts from 1 and the list from 0. An index of 0 or past the end leaves
    // Qt's own selection.
    if (data_.filterIndex >= 1 && data_.filterIndex <= filters.size())
        dialog->selectNameFilter(filters[data_.filterIndex - 1]);
    // A name typed without an ending gets the chosen type's.
    const auto giEndelse = [this, dialog](int filterIndex) {
        // TypeEnding gives a leading dot, which is cut off for Qt. The test for empty is needed
        // because substr(1) on an empty string throws.
        const std::string ending = TypeEnding(data_.filter, filterIndex, data_.defaultExtension);
        dialog->setDefaultSuffix(platform::toQt(ending.empty() ? ending : ending.substr(1)));
    };
    if (save_) {
        giEndelse(data_.filterIndex);
        // Connected before the TypeChanged handler below, and Qt calls slots in the order of
        // connection, so the new suffix is in place when TypeChanged runs. A type not found gives
        // -1 + 1 = 0, which TypeEnding answers with the default extension.
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                         [this, giEndelse](const QString&) { giEndelse(CurrentTypeIndex() + 1); });
    }
    // A folder given by the caller comes first, then the folder in the initial name, then the
    // shared StartFolder. Only the name part is selected afterwards, so a folder in the initial
    // name does not override the caller's.
    const std::filesystem::path initial = FileName();
    if (!data_.initialFolder.empty())
        dialog->setDirectory(platform::toQtPath(data_.initialFolder));
    else if (initial.has_parent_path())
        dialog->setDirectory(platform::toQtPath(initial.parent_path()));
    else
        dialog->setDirectory(platform::toQtPath(StartFolder()));
    if (!initial.empty()) dialog->selectFile(platform::toQtPath(initial.filename()));

    // The dialog's own labels in the program's language: Qt ships no Norwegian
    // Bokmål translation of its dialogs.
    dialog->setLabelText(QFileDialog::LookIn, platform::toQt(tkl::LoadStringA(6640)));
    dialog->setLabelText(QFileDialog::FileName, platform::toQt(tkl::LoadStringA(6641)));
    dialog->setLabelText(QFileDialog::FileType, platform::toQt(tkl::LoadStringA(6642)));
    dialog->setLabelText(QFileDialog::Accept, platform::toQt(tkl::LoadStringA(save_ ? 6644 : 6643)));
    dialog->setLabelText(QFileDialog::Reject, platform::toQt(tkl::LoadStringA(6645)));
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [this](const QString&) {
        const int index = CurrentTypeIndex();
        if (index >= 0) TypeChanged(index);
    });

    if (withTemplate_) {
        auto* mal = new QWidget(dialog);
        tkl::owl::SetControlId(mal, templateId_);
        // The panel has no layout of its own, so its children give it no height; without a minimum
        // the row could collapse.
        mal->setMinimumHeight(40);
        tekst_ = new QLabel(mal);
        tkl::owl::SetControlId(tekst_, kAlternativtekst);
        tekst_->setWordWrap(true);
        alternativ_ = new QPushButton(platform::toQt(tkl::LoadStringA(6601)), mal);
        tkl::owl::SetControlId(alternativ_, kAlternativ);
        // Keeps Enter for Open or Save: a push button in a dialog is otherwise auto-default and
        // would take Enter while it has the focus.
        alternativ_->setAutoDefault(false);
        alternativ_->setEnabled(HandlesAlternativ());
        QObject::connect(alternativ_, &QPushButton::clicked, dialog, [this] { CmAlternativ(); });
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
            grid->addWidget(mal, grid->rowCount(), 0, 1, grid->columnCount());
        // One filter watches both the panel and the dialog, as a change in either can shift the
        // button relative to OK.
        auto* filter = new AlignFilter(dialog, [this] { AlignButton(); });
        mal->installEventFilter(filter);
        dialog->installEventFilter(filter);
    }
}

// Places the template's controls by hand. With OK at x 500 in the dialog and the panel at x 10,
// the options button goes to x 490 with OK's width, and the line runs from 5 to 485, leaving a gap
// of 5. Does nothing without a template, so Execute can call it for any dialog.
void TCustomOpenSaveDialog::AlignButton() {
    if (!alternativ_ || !dialog_) return;
    QWidget* mal = alternativ_->parentWidget();
    auto* box = dialog_->findChild<QDialogButtonBox*>();
    // The box holds Open or Save depending on the accept mode, so the second is tried when the
    // first is not there.
    QPushButton* ok = box ? box->button(QDialogButtonBox::Open) : nullptr;
    if (!ok && box) ok = box->button(QDialogButtonBox::Save);
    int left = 0;
    int width = 100;
    if (ok) {
        const QPoint topLeft = ok->mapTo(dialog_, QPoint(0, 0));
        left = mal->mapFrom(dialog_, topLeft).x();
        width = ok->width();
    } else {
        // Without an OK button to follow, the button takes its default width at the panel's right
        // edge.
        left = mal->width() - width;
    }
    alternativ_->setGeometry(left, 0, width, alternativ_->sizeHint().height());
    // The lower bound keeps the line's width positive when the button lies near the left edge.
    tekst_->setGeometry(5, 2, std::max(10, left - 10), mal->height() - 4);
}

// Finds the type by its filter text. The result is -1 without a live dialog or a match; callers
// that add 1 then get 0, the value for no type.
int TCustomOpenSaveDialog::CurrentTypeIndex() const {
    if (!dialog_) return -1;
    return static_cast<int>(dialog_->nameFilters().indexOf(dialog_->selectedNameFilter()));
}

void TCustomOpenSaveDialog::TypeChanged(int) {}

// After a cancel data_ is untouched, so the former name and index still stand. After OK it holds
// the choice, and a second Execute on the same object starts from it.
int TCustomOpenSaveDialog::Execute() {
    Build();
    SetupDialog();
    int result = IDCANCEL;
    if (runner()) {
        dialog_->show();
        AlignButton();
        runner()(*this);
        // A runner must close the dialog itself: one left visible counts as cancelled, whatever
        // its result says.
        result = dialog_->result() == QDialog::Accepted && !dialog_->isVisible() ? IDOK : IDCANCEL;
    } else {
        result = dialog_->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    if (result == IDOK) {
        // The ending of the type chosen last, however it was chosen.
        if (save_) {
            // filterSelected reports the user's own picks, so a type selected from code has not
            // passed through giEndelse. The suffix is set again before selectedFiles is read,
            // because Qt adds it there.
            const std::string ending = TypeEnding(data_.filter, CurrentTypeIndex() + 1, data_.defaultExtension);
            dialog_->setDefaultSuffix(platform::toQt(ending.empty() ? ending : ending.substr(1)));
        }
        const QStringList files = dialog_->selectedFiles();
        if (!files.isEmpty()) {
            std::filesystem::path name = platform::fromQtPath(files.front());
            // Where the dialog left a typed name without an ending, the chosen type's.
            if (save_ && QFileInfo(files.front()).fileName().indexOf(QLatin1Char('.')) < 0)
                name += TypeEnding(data_.filter, CurrentTypeIndex() + 1, data_.defaultExtension);
            data_.fileName = name;
            // A dialog that opens in a folder of its own (the program picker) does not
            // move where the others start.
            if (data_.initialFolder.empty()) RememberFolder(FileName().parent_path());
        }
        data_.filterIndex = CurrentTypeIndex() + 1;
    }
    // Everything needed has been read by now. The button, the line and the filters are children of
    // the dialog and go with it, so their pointers are cleared too, and Dialog() is null again
    // outside a run.
    delete dialog_;
    dialog_ = nullptr;
    alternativ_ = nullptr;
    tekst_ = nullptr;
    return result;
}

// ---------------------------------------------------------------------------

TOpenDlg::TOpenDlg(QWidget* parent, const std::string& title, const std::filesystem::path& initialFile,
                   const std::string& filter, int filterIndex, const std::string& defaultExtension,
                   const std::filesystem::path& initialFolder, bool withTemplate, int templateId)
    : TCustomOpenSaveDialog(parent, false, title, initialFile, filter, filterIndex, defaultExtension, initialFolder,
                            withTemplate, templateId) {}

TSaveDlg::TSaveDlg(QWidget* parent, const std::string& title, const std::filesystem::path& initialFile,
                   const std::string& filter, int filterIndex, const std::string& defaultExtension,
                   const std::filesystem::path& initialFolder, bool withTemplate, int templateId)
    : TCustomOpenSaveDialog(parent, true, title, initialFile, filter, filterIndex, defaultExtension, initialFolder,
                            withTemplate, templateId) {}

// "/ut/hus.rtf" with "*.htm" gives "/ut/hus.htm". In "/prosjekt.v2/hus" the dot belongs to the
// folder, so the name is returned unchanged.
std::string TSaveDlg::NameForType(const std::string& name, const std::string& pattern) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    std::string extension = pattern;
    // What follows the first star is taken as the extension; a pattern without a star, such as
    // ".htm", is used whole.
    const std::size_t star = extension.find('*');
    if (star != std::string::npos) extension = extension.substr(star + 1);
    // A second star means there is no single ending: "*.*" leaves ".*" and "*.inv;*.ind" leaves
    // ".inv;*.ind", and in both cases the name stays. The extension must also begin with its dot.
    if (extension.empty() || extension.find('*') != std::string::npos || extension.find('.') != 0) return name;
    return name.substr(0, dot) + extension;
}

// Rewrites the ending of the typed name when the user picks another type. Without a live dialog,
// the name field or a pair for the index, nothing changes.
void TSaveDlg::TypeChanged(int index) {
    if (!Dialog()) return;
    auto* edit = Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) return;
    const auto pairs = FilterPairs(GetData().filter);
    if (index < 0 || index >= static_cast<int>(pairs.size())) return;
    // The typed name as the file system will have it, not as Windows-1252 text: a
    // letter that text cannot hold stays in the name.
    const std::string name = platform::fromQtPath(edit->text()).native();
    const std::string changed = NameForType(name, pairs[index].second);
    // The field is written only when the name differs, since setText would move the cursor and
    // drop the selection for nothing.
    if (changed != name) edit->setText(platform::toQtPath(changed));
}
