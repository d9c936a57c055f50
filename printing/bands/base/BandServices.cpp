#include "printing/bands/base/BandServices.h"

#include <stdexcept>
#include <string>

namespace {
BandServices* installed = nullptr;
}

BandServices::~BandServices() {
    if (installed == this) installed = nullptr;
}

BandServices* BandServices::Installed() { return installed; }

BandServices* BandServices::Install(BandServices* services) {
    BandServices* previous = installed;
    installed = services;
    return previous;
}

BandServices& BandServices::Required(const char* what) {
    if (!installed)
        throw std::logic_error(std::string("Ingen rubrikktjenester er installert (") + what + ")");
    return *installed;
}
