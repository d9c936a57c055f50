#include "printing/job/Skriver.h"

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

Skriver::Skriver() : printer_(platform::CreateDefaultPrinter()) {}

Skriver::Skriver(std::unique_ptr<platform::Printer> printer) : printer_(std::move(printer)) {
    if (!printer_) printer_ = platform::CreateDefaultPrinter();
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
