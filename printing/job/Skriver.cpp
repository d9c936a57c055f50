#include "printing/job/Skriver.h"

#include <utility>

namespace {

Skriver::OppsettDialog& Dialog() {
    static Skriver::OppsettDialog dialog;
    return dialog;
}

Skriver::FilDialog& FilVelger() {
    static Skriver::FilDialog dialog;
    return dialog;
}

}  // namespace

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
    if (!Dialog()) return 2;
    platform::PrintData& d = Data();
    const unsigned flagg = d.flags;
    d.flags |= platform::PD_PRINTSETUP;
    struct Tilbake {
        platform::PrintData& d;
        unsigned setup;
        ~Tilbake() { d.flags = (d.flags & ~platform::PD_PRINTSETUP) | setup; }
    } tilbake{d, flagg & platform::PD_PRINTSETUP};
    return Dialog()(parent, *this);
}

Skriver::OppsettDialog Skriver::InstallerOppsettDialog(OppsettDialog dialog) {
    OppsettDialog forrige = std::move(Dialog());
    Dialog() = std::move(dialog);
    return forrige;
}

std::optional<std::filesystem::path> Skriver::VelgFil(QObject* parent, const std::filesystem::path& forslag) {
    if (!FilVelger()) return std::filesystem::path();
    return FilVelger()(parent, forslag);
}

Skriver::FilDialog Skriver::InstallerFilDialog(FilDialog dialog) {
    FilDialog forrige = std::move(FilVelger());
    FilVelger() = std::move(dialog);
    return forrige;
}
