/*
 * Sets the process-wide state of a Qt application: its names, the numeric locale and Norwegian
 * texts for Qt's own widgets. A text is looked for first in the table here, then among the print
 * dialog texts, then in Qt's Norwegian catalogue if that could be loaded, and is otherwise left as
 * Qt's source text. The translators are children of the application object, which must therefore
 * exist first, and the name of one of them marks the installation as done, so a repeated call adds
 * no more.
 */
#include "platform/gui/Application.h"

#include "platform/Locale.h"
#include "platform/Text.h"
#include "platform/gui/QtPrintTexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace platform {

namespace {

// One text of Qt's: the context and source text Qt asks for, and the Norwegian
// text (Windows-1252, as every text of the program).
struct QtText {
    // Part of the key, since Qt asks for the same source text from several classes: "Delete" has
    // one row for QLineEdit and another for QWidgetTextControl.
    const char* context;
    // Has to equal Qt's source text byte for byte, with its &, dots and line breaks. A row that
    // differs in one character is not found, and no error tells of it.
    const char* source;
    const char* text;
};

// Rows are searched from the top and the first match wins, so a second row with the same context
// and source would have no effect. A %1 has to stay in the translation, because Qt puts the name
// in after translating. The & marks the access key, which should differ within one menu: in the
// edit menus "Klipp &ut" takes u and leaves k to "&Kopier".
constexpr QtText kQtTexts[] = {
    // The standard buttons of message boxes and button boxes.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Lagre"},
    {"QPlatformTheme", "Save All", "Lagre alle"},
    {"QPlatformTheme", "Open", "Åpne"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja til &alle"},
    {"QPlatformTheme", "&No", "&Nei"},
    {"QPlatformTheme", "N&o to All", "Nei til a&lle"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Prøv igjen"},
    {"QPlatformTheme", "Ignore", "Ignorer"},
    {"QPlatformTheme", "Close", "Lukk"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "Discard", "Forkast"},
    {"QPlatformTheme", "Help", "Hjelp"},
    {"QPlatformTheme", "Apply", "Bruk"},
    {"QPlatformTheme", "Reset", "Tilbakestill"},
    {"QPlatformTheme", "Restore Defaults", "Gjenopprett standardverdier"},
    // The same on a GNOME desktop.
    {"QGnomeTheme", "&OK", "&OK"},
    {"QGnomeTheme", "&Save", "&Lagre"},
    {"QGnomeTheme", "&Cancel", "&Avbryt"},
    {"QGnomeTheme", "&Close", "&Lukk"},
    {"QGnomeTheme", "Close without Saving", "Lukk uten å lagre"},
    {"QMessageBox", "Show Details...", "Vis detaljer..."},
    {"QMessageBox", "Hide Details...", "Skjul detaljer..."},
    // The file dialog.
    {"QFileDialog", "Look in:", "Søk i:"},
    {"QFileDialog", "File &name:", "Fil&navn:"},
    {"QFileDialog", "Files of type:", "Filtype:"},
    {"QFileDialog", "Directory:", "Mappe:"},
    {"QFileDialog", "Back", "Tilbake"},
    {"QFileDialog", "Forward", "Fremover"},
    {"QFileDialog", "Parent Directory", "Overordnet mappe"},
    {"QFileDialog", "Create New Folder", "Opprett ny mappe"},
    {"QFileDialog", "List View", "Listevisning"},
    {"QFileDialog", "Detail View", "Detaljvisning"},
    {"QFileDialog", "Go back", "Gå tilbake"},
    {"QFileDialog", "Go forward", "Gå fremover"},
    {"QFileDialog", "Go to the parent directory", "Gå til overordnet mappe"},
    {"QFileDialog", "Create a New Folder", "Opprett en ny mappe"},
    {"QFileDialog", "Change to list view mode", "Bytt til listevisning"},
    {"QFileDialog", "Change to detail view mode", "Bytt til detaljvisning"},
    {"QFileDialog", "Sidebar", "Sidepanel"},
    {"QFileDialog", "List of places and bookmarks", "Liste over steder og bokmerker"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "&Open", "&Åpne"},
    {"QFileDialog", "&Save", "&Lagre"},
    {"QFileDialog", "&Choose", "&Velg"},
    {"QFileDialog", "Open", "Åpne"},
    {"QFileDialog", "Save As", "Lagre som"},
    {"QFileDialog", "Find Directory", "Finn mappe"},
    {"QFileDialog", "&Rename", "&Gi nytt navn"},
    {"QFileDialog", "&Delete", "&Slett"},
    {"QFileDialog", "Show &hidden files", "Vis &skjulte filer"},
    {"QFileDialog", "&New Folder", "&Ny mappe"},
    {"QFileDialog", "New Folder", "Ny mappe"},
    {"QFileDialog", "All Files (*)", "Alle filer (*)"},
    {"QFileDialog", "Directories", "Mapper"},
    {"QFileDialog", "Recent Places", "Nylig brukte steder"},
    {"QFileDialog", "My Computer", "Min datamaskin"},
    {"QFileDialog", "Folder", "Mappe"},
    {"QFileDialog", "File Folder", "Filmappe"},
    {"QFileDialog", "File", "Fil"},
    {"QFileDialog", "%1 File", "%1-fil"},
    {"QFileDialog", "Drive", "Stasjon"},
    {"QFileDialog", "Shortcut", "Snarvei"},
    {"QFileDialog", "Unknown", "Ukjent"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 finnes allerede.\nVil du erstatte den?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFinner ikke filen.\nKontroller at riktig filnavn er oppgitt."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFinner ikke mappen.\nKontroller at riktig mappenavn er oppgitt."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "«%1» er skrivebeskyttet.\nVil du slette den likevel?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Er du sikker på at du vil slette «%1»?"},
    {"QFileDialog", "Could not delete directory.", "Kunne ikke slette mappen."},
    // The file dialog's columns.
    {"QFileSystemModel", "Name", "Navn"},
    {"QFileSystemModel", "Size", "Størrelse"},
    {"QFileSystemModel", "Type", "Type"},
    {"QFileSystemModel", "Kind", "Type"},
    {"QFileSystemModel", "Date Modified", "Endret"},
    {"QFileSystemModel", "My Computer", "Min datamaskin"},
    {"QFileSystemModel", "Computer", "Datamaskin"},
    {"QFileSystemModel", "Invalid filename", "Ugyldig filnavn"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation "
     "marks.",
     "<b>Navnet «%1» kan ikke brukes.</b><p>Prøv et annet navn, med færre tegn eller uten skilletegn."},
    // The shortcut menus of edit fields.
    {"QLineEdit", "&Undo", "&Angre"},
    {"QLineEdit", "&Redo", "&Gjør om"},
    {"QLineEdit", "Cu&t", "Klipp &ut"},
    {"QLineEdit", "&Copy", "&Kopier"},
    {"QLineEdit", "&Paste", "&Lim inn"},
    {"QLineEdit", "Delete", "Slett"},
    {"QLineEdit", "Select All", "Merk alt"},
    {"QWidgetTextControl", "&Undo", "&Angre"},
    {"QWidgetTextControl", "&Redo", "&Gjør om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopier"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopier &koblingsadresse"},
    {"QWidgetTextControl", "&Paste", "&Lim inn"},
    {"QWidgetTextControl", "Delete", "Slett"},
    {"QWidgetTextControl", "Select All", "Merk alt"},
    {"QAbstractSpinBox", "&Select All", "&Merk alt"},
    {"QAbstractSpinBox", "&Step up", "Trinn &opp"},
    {"QAbstractSpinBox", "Step &down", "Trinn &ned"},
    // The system menu of the windows inside the main window.
    {"QMdiSubWindow", "&Restore", "&Gjenopprett"},
    {"QMdiSubWindow", "&Move", "&Flytt"},
    {"QMdiSubWindow", "&Size", "&Størrelse"},
    {"QMdiSubWindow", "Mi&nimize", "Mi&nimer"},
    {"QMdiSubWindow", "Ma&ximize", "Ma&ksimer"},
    {"QMdiSubWindow", "Stay on &Top", "Alltid &øverst"},
    {"QMdiSubWindow", "&Close", "&Lukk"},
    {"QMdiSubWindow", "Close", "Lukk"},
    {"QMdiSubWindow", "Minimize", "Minimer"},
    {"QMdiSubWindow", "Maximize", "Maksimer"},
    {"QMdiSubWindow", "Restore Down", "Gjenopprett ned"},
    {"QMdiSubWindow", "Restore", "Gjenopprett"},
    {"QMdiSubWindow", "Help", "Hjelp"},
    {"QMdiSubWindow", "Menu", "Meny"},
};

// The program's own texts for Qt's; whatever it has no text for goes on to the
// translators installed before it.
class ProgramQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The disambiguation and the count are ignored, so texts that differ only there share one
    // translation and no plural form is chosen. A null QString makes Qt ask the next translator,
    // while an empty one that is not null would be taken as the translation.
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
        // strcmp needs real strings; the null result passes the request on.
        if (!context || !sourceText) return {};
        // "Show Details..." from QMessageBox stops at its row and gives "Vis detaljer..."; the
        // same source from QLineEdit matches no row, because both parts have to agree.
        for (const QtText& t : kQtTexts)
            if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0) return toQt(t.text);
        // Asked after the table, so a row above wins over a print dialog text with the same key.
        // The result goes back unchanged, so it has to be null for Qt to go on to the catalogue.
        return printDialogText(context, sourceText);
    }
    // The base class calls itself empty when no catalogue file is loaded, as here.
    // installTranslator would then return false and send no LanguageChange event.
    bool isEmpty() const override { return false; }
};

// The search and the naming in installNorwegianQtTexts both use this, so that a later call
// recognises the translator.
constexpr const char* kProgramTextsName = "tavo-qt-texts";

}  // namespace

void installNorwegianQtTexts(QCoreApplication& app) {
    // The mark sits on the application object and not in a static flag, so another application
    // object in the same process would get translators of its own.
    if (app.findChild<QTranslator*>(QString::fromLatin1(kProgramTextsName), Qt::FindDirectChildrenOnly)) return;
    // Translators installed later are asked first: Qt's catalogue, then the program's.
    auto* qt = new QTranslator(&app);
    // Loading fails where Qt's translations folder has no qtbase_nb. The setup still goes on, and
    // only texts the program has none for stay untranslated.
    if (qt->load(QStringLiteral("qtbase_nb"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Installed in the opposite order, the catalogue's wording would win wherever it has a text,
    // and the table would only fill its gaps.
    auto* own = new ProgramQtTexts(&app);
    // Without the name, the check at the top would miss this translator and the next call would
    // stack another set.
    own->setObjectName(QString::fromLatin1(kProgramTextsName));
    // Texts a widget fetched earlier change only if it handles the LanguageChange event sent here,
    // so install before building windows.
    QCoreApplication::installTranslator(own);
}

void prepareApplication(QApplication& app) {
    // Qt derives default QSettings locations and the per-application QStandardPaths folders from
    // these two names, so a change to either would make such lookups go elsewhere.
    app.setApplicationName(QStringLiteral("Tavo"));
    app.setOrganizationName(QStringLiteral("Tavo"));
    // On Unix, constructing the QApplication adopts the system's locale, so this has to come after
    // it. Under a Norwegian numeric locale the C library expects a decimal comma, and strtod would
    // read "1.5" as 1.
    useCNumericLocale();
    installNorwegianQtTexts(app);
}

}  // namespace platform
