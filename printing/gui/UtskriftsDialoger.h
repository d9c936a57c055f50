#pragma once
// The windows printing shows: installs the print dialog (UtskriftBatchDlg), the
// printer set-up (Qt's print dialog on a QtPrinter: printer, paper, orientation),
// the save dialog that names the file of a print to a file, the progress of a
// print with its Cancel button and the settings sheets of the job kinds;
// Avinstaller takes them out again.

void InstallerUtskriftsdialoger();
void AvinstallerUtskriftsdialoger();
