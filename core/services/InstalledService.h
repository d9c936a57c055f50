#pragma once
// The one slot through which code below the application reaches an implementation
// the application installs at start (its windows, its drawings, its history) and
// tests replace with their own. A service class derives from InstalledService of
// itself; ScopedService installs one for as long as it lives.
//
// Required() is for callers that cannot go on without the service: when none is
// installed it throws std::logic_error with the service's own text
// (Service::kNotInstalled) and the name of who asked, so a wiring slip shows at once
// and never as a silent default. An implementation that goes away while installed
// empties the slot rather than leave it pointing at freed memory.

#include <stdexcept>
#include <string>

template <class Service>
class InstalledService {
public:
    // The installed implementation, or null; Install returns the one it replaces.
    static Service* Installed() { return installed_; }
    static Service* Install(Service* service) {
        Service* previous = installed_;
        installed_ = service;
        return previous;
    }
    // The installed implementation; std::logic_error naming `what` when none is.
    static Service& Required(const char* what) {
        if (!installed_) throw std::logic_error(std::string(Service::kNotInstalled) + " (" + what + ")");
        return *installed_;
    }

protected:
    InstalledService() = default;
    InstalledService(const InstalledService&) = default;
    InstalledService& operator=(const InstalledService&) = default;
    ~InstalledService() {
        if (installed_ && static_cast<InstalledService*>(installed_) == this) installed_ = nullptr;
    }

private:
    static inline Service* installed_ = nullptr;
};

// Installs an implementation for as long as it lives, then puts the previous one back.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(Service::Install(&service)) {}
    ~ScopedService() { Service::Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};
