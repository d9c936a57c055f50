#pragma once
// Builders of the small controls of dialogs. The text goes through platform::toQt
// (Windows-1252 inside) and the control gets its dialog id, by which commands,
// enablers and tests find it; an id of 0 leaves a label without one.

#include <string_view>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// A label; with a control, the label's mnemonic moves the focus to it.
QLabel* LagEtikett(QWidget* forelder, int id, std::string_view tekst, QWidget* kontroll = nullptr);
// A push button that never takes Enter from the dialog's default button.
QPushButton* LagKnapp(QWidget* forelder, int id, std::string_view tekst);
QCheckBox* LagAvkryssing(QWidget* forelder, int id, std::string_view tekst);
QRadioButton* LagRadioknapp(QWidget* forelder, int id, std::string_view tekst);
