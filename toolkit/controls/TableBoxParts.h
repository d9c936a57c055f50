#pragma once
// What the files of TTableBox share among themselves (TableBox.cpp, TableBoxList.cpp,
// TableBoxEditing.cpp, TableBoxDrawing.cpp); no other code includes it.

#include "toolkit/controls/TableBox.h"

#include <Qt>

namespace tkl::owl::tablebox {

// The Qt alignment of a column's alignment (kLeft, kCentre, kRight).
Qt::Alignment HorizontalAlignment(int alignment);

// The space before a column: 4 pixels, and two figures more where a text that reads
// from the left follows a number that reads from the right (a unit after its
// value), so that the two are never read as one.
int KolonneAvstand(const TTableBox& tabell, int column);

}  // namespace tkl::owl::tablebox
