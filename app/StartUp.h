#pragma once
// The program's start-up and shut-down, without any window: main calls StartUp first
// thing and ShutDown last (see core/registration/Registration.h).
//
// StartUp installs the application's undo service (undo and redo of several steps,
// and what becomes of the command history when a document's content is replaced),
// then registers the persistent classes of every subsystem with the class registry,
// in the fixed order of the class-tag table, so that objects can be read back by tag
// from then on. A subsystem that brings persistent classes adds its registration
// function to the list in StartUp.cpp and its library to app_startup's DEPS in
// app/CMakeLists.txt.

namespace tavo {

void StartUp();
// Undoes StartUp: every registered class tag leaves the registry and the undo service
// is removed.
void ShutDown();

}  // namespace tavo
