#pragma once
// The windows printing shows: installs the print dialog (UtskriftBatchDlg), the
// printer set-up (Qt's print dialog on a QtPrinter), the page set-up (Qt's page
// dialog) and the progress of a print with its Cancel button; Avinstaller takes
// them out again.

void InstallerUtskriftsdialoger();
void AvinstallerUtskriftsdialoger();
