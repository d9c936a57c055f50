#pragma once

class QApplication;
class QCoreApplication;

namespace platform {

// Program-wide settings every QApplication of ours gets: names used for the
// per-user folders, the "C" numeric locale, and Qt's own texts in Norwegian.
void prepareApplication(QApplication& app);

// Makes the texts Qt writes itself (the buttons of message boxes and dialogs, the
// file dialog's labels, buttons and column headings, the edit fields' shortcut
// menus) Norwegian Bokmål, to match the program's own: Qt's Bokmål catalogue
// ("qtbase_nb.qm" in Qt's translations folder) when the system has one, with the
// program's own texts for these taking precedence. Once per application; a second
// call changes nothing.
void installNorwegianQtTexts(QCoreApplication& app);

}  // namespace platform
