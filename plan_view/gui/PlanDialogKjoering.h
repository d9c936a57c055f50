#pragma once
// Runs the plan drawer's settings dialog (7001) modally on a drawer, for callers that
// keep their own dialog bases apart from the drawer dialogs'; returns its result.

class HorisontalplanTegner;
class QWidget;

int KjoerHorisontalplanTegnerDlg(HorisontalplanTegner& tegner, QWidget* parent);
