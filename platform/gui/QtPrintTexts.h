#pragma once
// The program's Bokmål texts for the print dialog Qt draws itself: the printer's
// print dialog with its options, the printer's properties (paper, orientation,
// margins, page layout, the print server's job options) and the messages these
// dialogs give. Debian has no Bokmål catalogue of Qt's own texts, so the program
// brings these as it brings those of the message boxes and the file dialog.

#include <QString>

namespace platform {

// The Norwegian text for a text Qt asks for in one of the print dialog's contexts
// (QPrintDialog, QPrintPropertiesDialog, QPageSetupWidget, QCupsJobWidget, ... and
// the paper names of QPageSize); a null string for one it does not know.
QString printDialogText(const char* context, const char* sourceText);

}  // namespace platform
