/*
 * Puts off making the default printer until something needs it, holding an orientation set earlier
 * until then. Both dialogs go through the installed print services.
 */
#include "printing/job/Skriver.h"

#include "printing/job/PrintServices.h"

#include <utility>

namespace {

void SettOrienteringPaa(platform::PrintData& d, int orientering) {
    if (!d.hasDeviceMode) return;
    d.orientation = orientering;
    d.orientationSet = true;
}

}  // namespace

Skriver::Skriver() = default;

Skriver::Skriver(std::unique_ptr<platform::Printer> printer) : printer_(std::move(printer)) {}

platform::Printer& Skriver::Printer() const {
    if (!printer_) {
        printer_ = platform::CreateDefaultPrinter();
        if (orientering_) SettOrienteringPaa(printer_->Data(), *orientering_);
        // Emptied before it is called, so it runs once even if it comes back here, where printer_
        // is already set.
        if (vedLaging_) std::exchange(vedLaging_, nullptr)();
    }
    return *printer_;
}

void Skriver::SettOrientering(int orientering) {
    if (printer_)
        SettOrienteringPaa(printer_->Data(), orientering);
    else
        orientering_ = orientering;
}

int Skriver::Oppsett(QObject* parent) {
    // Looked up first: without services this throws before a printer is made or a flag changed.
    PrintServices& tjenester = PrintServices::Required("Skriver::Oppsett");
    platform::PrintData& d = Data();
    const unsigned flagg = d.flags;
    d.flags |= platform::PD_PRINTSETUP;
    struct Tilbake {
        platform::PrintData& d;
        unsigned setup;
        // Puts back only the set-up bit; other flags changed during the dialog stay.
        ~Tilbake() { d.flags = (d.flags & ~platform::PD_PRINTSETUP) | setup; }
    } tilbake{d, flagg & platform::PD_PRINTSETUP};
    return tjenester.PrinterSetup(parent, *this);
}

std::optional<std::filesystem::path> Skriver::VelgFil(QObject* parent, const std::filesystem::path& forslag) {
    return PrintServices::Required("Skriver::VelgFil").PrintFile(parent, forslag);
}
