#pragma once
// Start-up registration of the persistent classes: explicit functions, no static
// initialisers.
//
// How it fits together (follow this when you add a persistent class):
//
// 1. Tags and order live in core, in one place: ClassTags.h holds a named constant
//    for every class tag and StartUpOrder(), the program's fixed registration order.
//    A class names its constant and its version in one line of its declaration
//    (TAVO_PERSISTENT, core/persistent/ClassDeclaration.h), which gives it Tag() and
//    a static StaticTag() returning its tag string; its creator uses StaticTag().
//
// 2. Every subsystem library offers the creators of its own classes from ONE
//    function, declared in that subsystem's registration header, for example
//        // ground/registration/GroundRegistration.h
//        void RegisterGroundClasses(Persistent::Registration& registration);
//        // ground/registration/GroundRegistration.cpp
//        void RegisterGroundClasses(Persistent::Registration& registration) {
//            registration.Add<BordybdeLagskille>();
//            registration.Add<BordybdeLagskillePunkt>();
//            ...
//        }
//    The order of the Add calls (and of the subsystem functions) does not matter.
//    Core's own function is RegisterCoreClasses (CoreRegistration.h); core topics
//    that add persistent classes (Action::Macro, Action::History, ...) add their
//    lines there.
//
// 3. ONE function runs the program's start-up: Persistent::StartUp with the
//    registration functions of every subsystem, which puts the offered creators into
//    Persistent::Master::Instance() in the order of StartUpOrder(), so each class drops
//    into its slot whichever subsystem offers it. A tag offered twice keeps its first
//    creator; a tag that is not in StartUpOrder() (or is a tag without creator) is
//    refused with std::logic_error, so nothing slips in outside the table.
//      - The program: app/StartUp.cpp (library app_startup, GUI-free) with
//        `void tavo::StartUp()`, which calls Persistent::StartUp({RegisterCoreClasses,
//        RegisterUiClasses, ...}) with every subsystem, bottom-up, followed by the
//        other start-up work of the subsystems (their own explicit functions). A new
//        subsystem adds its function to that list and its library to app_startup's
//        DEPS. main calls it first thing and tavo::ShutDown() (Persistent::ShutDown
//        and the subsystems' clean-ups, in reverse order) at exit.
//      - Test programs: tests/<folder>/Setup.cpp calls Persistent::StartUp with the
//        functions of the subsystems that program links (tests/core/Setup.cpp calls
//        StartUpCore()). Tests of higher folders may link app_startup and call
//        tavo::StartUp() instead.
//
// 4. The other start-up values (theme codes, surface-material records, the Base64
//    table, fixed texts) are in StartupValues.h; they need no start-up call.

#include "core/persistent/Master.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Persistent {

// The creators offered by the subsystems, before they go into a registry.
class Registration {
public:
    template <class X>
    void Add() {
        Add(CreatorOf<X>());
    }
    // The first offer of a tag wins; later offers of the same tag are ignored.
    void Add(const Creator& creator);

    const std::vector<const Creator*>& Offered() const { return offered_; }

private:
    std::vector<const Creator*> offered_;
};

using RegistrationFunction = void (*)(Registration&);

// Registers the offered creators with `master` in the order of StartUpOrder() and
// returns their tags in that order. Throws std::logic_error (registering nothing) for
// a tag outside StartUpOrder().
std::vector<std::string> RegisterInStartUpOrder(const Registration& registration, Master& master);

// The program's class registration: collects the creators from the functions and
// registers them with Master::Instance(). A second call first undoes the first.
void StartUp(std::initializer_list<RegistrationFunction> functions);
// Unregisters what StartUp registered, in reverse order.
void ShutDown();

}  // namespace Persistent
