#pragma once
// Skriver: the printer of a print job, with its print data. It is made on the
// default printer (platform::CreateDefaultPrinter, a PDF printer where the system
// has none) and offers the printer set-up, whose dialog the GUI installs.

#include "platform/Printer.h"

#include <functional>
#include <memory>

class QObject;

class Skriver {
public:
    Skriver();
    explicit Skriver(std::unique_ptr<platform::Printer> printer);
    Skriver(const Skriver&) = delete;
    Skriver& operator=(const Skriver&) = delete;

    platform::Printer& GiPrinter() { return *printer_; }
    const platform::Printer& GiPrinter() const { return *printer_; }
    platform::PrintData& Data() { return printer_->Data(); }
    const platform::PrintData& Data() const { return printer_->Data(); }

    // The printer set-up (printer, paper, orientation): runs the installed dialog
    // with the print-setup flag in the print data, and answers its result (1 OK,
    // 2 Cancel; 2 when no dialog is installed). The flag is put back afterwards,
    // also when the dialog throws.
    int Oppsett(QObject* parent);

    // The page set-up alone (paper, orientation, margins of the device): the
    // installed page dialog's result, 2 without one.
    int Sideoppsett(QObject* parent);

    using OppsettDialog = std::function<int(QObject* parent, Skriver& skriver)>;
    // Return the dialog installed before.
    static OppsettDialog InstallerOppsettDialog(OppsettDialog dialog);
    static OppsettDialog InstallerSideoppsettDialog(OppsettDialog dialog);

private:
    std::unique_ptr<platform::Printer> printer_;
};
