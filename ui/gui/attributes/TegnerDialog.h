#pragma once
// The settings dialogs of drawers: preset dialogs whose settings object is
// a drawer (Tegner). They add nothing; they mark what they edit.

#include "ui/gui/presets/OppsettDialog.h"

class TegnerDialog : public Oppsett::Dialog {
public:
    using Oppsett::Dialog::Dialog;
};
