#pragma once
// Skriver: the printer of a print job, with its print data. It is made on the
// default printer (platform::CreateDefaultPrinter, a PDF printer where the system
// has none) and offers the printer set-up, a dialog of the print services. Paper and
// orientation are chosen there too, so there is no page set-up of its own.
//
// The printer is made when it is first used, not with the job: asking the system
// for its printers can take long (a print server that does not answer), and a
// project that is opened and never printed should not wait for it.

#include "platform/Printer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QObject;

class Skriver {
public:
    // On the default printer, made at first use.
    Skriver();
    // On the given printer; a null one is the default printer, made at first use.
    explicit Skriver(std::unique_ptr<platform::Printer> printer);
    Skriver(const Skriver&) = delete;
    Skriver& operator=(const Skriver&) = delete;

    // The printer and its print data; the first call makes the printer.
    platform::Printer& GiPrinter() { return Printer(); }
    const platform::Printer& GiPrinter() const { return Printer(); }
    platform::PrintData& Data() { return Printer().Data(); }
    const platform::PrintData& Data() const { return Printer().Data(); }

    // Whether the printer has been made.
    bool Laget() const { return printer_ != nullptr; }
    // The print data's error without making the printer: a printer not yet made has
    // none.
    int Feil() const { return printer_ ? printer_->Data().error : 0; }
    // Sets the orientation where the device has one (hasDeviceMode); on a printer
    // not yet made, once it is made.
    void SettOrientering(int orientering);
    // Runs once, right after the printer has been made (the batch notes the
    // system's printers then).
    void VedLaging(std::function<void()> hendelse) { vedLaging_ = std::move(hendelse); }

    // The printer set-up (printer, paper, orientation): runs the print services'
    // dialog with the print-setup flag in the print data, and answers its result
    // (1 OK, 2 Cancel). The flag is put back afterwards, also when the dialog
    // throws. std::logic_error when no print services are installed.
    int Oppsett(QObject* parent);

    // The file a print that goes to a file is written to, asked of the user (the
    // print services' save dialog) with a suggested path; none when the user
    // cancels, an empty path for the printer's own choice.
    std::optional<std::filesystem::path> VelgFil(QObject* parent, const std::filesystem::path& forslag);

private:
    platform::Printer& Printer() const;

    mutable std::unique_ptr<platform::Printer> printer_;
    mutable std::function<void()> vedLaging_;
    std::optional<int> orientering_;
};
