#include "core/action/UndoApplication.h"

namespace {
TUndoApplication* installed = nullptr;
}

TUndoApplication::~TUndoApplication() {
    if (installed == this) installed = nullptr;
}

TUndoApplication* TUndoApplication::Installed() { return installed; }

TUndoApplication* TUndoApplication::Install(TUndoApplication* application) {
    TUndoApplication* previous = installed;
    installed = application;
    return previous;
}
