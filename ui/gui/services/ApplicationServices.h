#pragma once
// What the application offers the views and dialogs of the subsystems below it:
// the open project, the main window, views opened by class name, the feature-code
// register and the SOSI version of the options. The application installs its
// implementation before it makes its main window (as it installs its undo and
// history services); tests that make views without the application install their
// own.
//
// A view that asks for a service while none is installed gets std::logic_error
// naming what it asked for: a wiring slip shows at once, never as a quiet default.

#include "core/services/InstalledService.h"

#include <string>

class QWidget;

namespace platform {
class Document;
}
namespace tkl::sosi {
class FeatureRegister;
}

class ApplicationServices : public InstalledService<ApplicationServices> {
public:
    // What Required says when none is installed.
    static constexpr const char* kNotInstalled = "Ingen applikasjonstjenester er installert";

    virtual ~ApplicationServices();

    // The open project, or null when none is open.
    virtual platform::Document* OpenProject() = 0;
    // The program's main window, the owner of its dialogs; null before it is made.
    virtual QWidget* MainWindow() = 0;
    // Makes a view of a registered class name ("class LedningListeView") on the open
    // project and shows it in a window of its own; false when none was made.
    virtual bool OpenView(const std::string& klassenavn) = 0;
    // Brings forward an open view of exactly that class; false when none is open.
    virtual bool ActivateView(const std::string& klassenavn) = 0;
    // Shows a view made elsewhere in a window of the program as a view of the class;
    // false when it was not taken (the caller still owns it then).
    virtual bool ShowView(QWidget* visning, const std::string& klassenavn) = 0;
    // The feature-code register of the SOSI version of the options; throws when it
    // cannot be read.
    virtual const tkl::sosi::FeatureRegister& FeatureRegister() = 0;
    // The SOSI version of the options ("4.0", "4.1").
    virtual std::string SosiVersion() const = 0;
};

// Installs an implementation for as long as it lives, then puts the previous one back.
using ScopedApplicationServices = ScopedService<ApplicationServices>;
