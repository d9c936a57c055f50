#pragma once
// Small helpers shared by the vertical-alignment dialogs: a number field of a
// quantity kind, a row of label, field and unit in a grid, and the column of OK,
// Avbryt and Hjelp buttons.

#include <QGridLayout>
#include <QVBoxLayout>

#include <string>

class QWidget;

namespace tkl::owl {
class TFloatEdit;
}

namespace vkdlg {

// A number field with the width and decimals of the number format kind `art`
// (TallFormatType), keeping the road's range of that kind (a station, a height).
tkl::owl::TFloatEdit* Felt(QWidget* parent, int id, unsigned art);

// label (with its & mnemonic), the field and the unit text in row `rad`.
void Rad(QGridLayout* grid, int rad, const std::string& ledetekst, QWidget* felt, const std::string& enhet);
// OK (default), Avbryt and Hjelp, ids 1, 2, 9, topped to the right.
QVBoxLayout* Knapper(QWidget* dialog);

}  // namespace vkdlg
