#include "ui/gui/services/ApplicationServices.h"

#include <stdexcept>

namespace {
ApplicationServices* installed = nullptr;
}

ApplicationServices::~ApplicationServices() {
    if (installed == this) installed = nullptr;
}

ApplicationServices* ApplicationServices::Installed() { return installed; }

ApplicationServices* ApplicationServices::Install(ApplicationServices* services) {
    ApplicationServices* previous = installed;
    installed = services;
    return previous;
}

ApplicationServices& ApplicationServices::Required(const char* what) {
    if (!installed)
        throw std::logic_error(std::string("Ingen applikasjonstjenester er installert (") + what + ")");
    return *installed;
}
