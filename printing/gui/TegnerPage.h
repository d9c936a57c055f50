#pragma once
// TegnerPage: the base of every drawing-option page of printing and of the bands: a
// property page with named presets whose settings object is the drawer or job it
// edits. The object belongs to the caller and outlives the sheet; the page copies
// it into its controls when set up and back only when the sheet is applied.

#include "ui/gui/presets/OppsettDialog.h"

class TegnerPage : public Oppsett::PropertyPage {
public:
    TegnerPage(StandardPropertySheet* sheet, int dialogId, Persistent::Class& objekt, const std::string& tittel = {});

    Persistent::Class& GiObjekt() override { return objekt_; }

protected:
    Persistent::Class& objekt_;
};
