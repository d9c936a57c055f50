#pragma once
// Skriver: the printer of a print job, with its print data. It is made on the
// default printer (platform::CreateDefaultPrinter, a PDF printer where the system
// has none) and offers the printer set-up, whose dialog the GUI installs. Paper and
// orientation are chosen there too, so there is no page set-up of its own.

#include "platform/Printer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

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

    using OppsettDialog = std::function<int(QObject* parent, Skriver& skriver)>;
    // Return the dialog installed before.
    static OppsettDialog InstallerOppsettDialog(OppsettDialog dialog);

    // The file a print that goes to a file is written to, asked of the user (the
    // GUI's save dialog) with a suggested path; none when the user cancels. Without
    // an installed dialog, an empty path: the printer's own choice.
    std::optional<std::filesystem::path> VelgFil(QObject* parent, const std::filesystem::path& forslag);
    using FilDialog =
        std::function<std::optional<std::filesystem::path>(QObject* parent, const std::filesystem::path& forslag)>;
    static FilDialog InstallerFilDialog(FilDialog dialog);

private:
    std::unique_ptr<platform::Printer> printer_;
};
