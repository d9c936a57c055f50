/*
 * Gives the undo interface's virtual destructor its one out-of-line definition.
 */
#include "core/action/UndoApplication.h"

TUndoApplication::~TUndoApplication() = default;
