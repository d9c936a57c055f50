#include "printing/job/Skriver.h"

namespace {

Skriver::OppsettDialog& Dialog() {
    static Skriver::OppsettDialog dialog;
    return dialog;
}

Skriver::OppsettDialog& SideDialog() {
    static Skriver::OppsettDialog dialog;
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

int Skriver::Sideoppsett(QObject* parent) { return SideDialog() ? SideDialog()(parent, *this) : 2; }

Skriver::OppsettDialog Skriver::InstallerSideoppsettDialog(OppsettDialog dialog) {
    OppsettDialog forrige = std::move(SideDialog());
    SideDialog() = std::move(dialog);
    return forrige;
}
