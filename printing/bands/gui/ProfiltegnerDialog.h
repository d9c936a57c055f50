#pragma once
// Runs the drawing-options dialog of the longitudinal profile (1901) modally on the
// drawer; its result (1 OK).

class LengdeprofilTegner;
class QWidget;

int KjoerLengdeprofilTegnerDlg(LengdeprofilTegner& tegner, QWidget* parent);
