#include "printing/job/PrintServices.h"

#include <stdexcept>
#include <string>

namespace {
PrintServices* installed = nullptr;
}

PrintServices::~PrintServices() {
    if (installed == this) installed = nullptr;
}

PrintServices* PrintServices::Installed() { return installed; }

PrintServices* PrintServices::Install(PrintServices* services) {
    PrintServices* previous = installed;
    installed = services;
    return previous;
}

PrintServices& PrintServices::Required(const char* what) {
    if (!installed)
        throw std::logic_error(std::string("Ingen utskriftstjenester er installert (") + what + ")");
    return *installed;
}
