#pragma once
// The kinds of the dialogs' number fields, from the one table of ranges
// (core/psl/RoadRange.h): a field of a road quantity refuses a value outside the
// quantity's range in its words, asks once about a value a road seldom has, and a
// whole-number field is read as typed, into a wide type.

#include "core/psl/RoadRange.h"
#include "toolkit/controls/FloatEdit.h"

#include <optional>

// The most decimals a value of the quantity is shown with: its number format's (the
// decimals the user set, or the default's where more), or for a quantity without
// one the decimals it is kept to; 0 for a whole-number quantity. A field of the
// quantity holds every value of its range written with these.
int ShownDecimals(PSL::RoadQuantity quantity);
// The kind of a field that holds a value of the quantity.
tkl::owl::TFloatEdit::Kind RoadFieldKind(PSL::RoadQuantity quantity);
// The kind of a field shown in a number format kind (TallFormatType).
tkl::owl::TFloatEdit::Kind RoadFieldKind(unsigned formatKind);
// The kind of a scale field typed as the n of "1:n": the scale 1/n keeps the range
// of scales ("Målestokken 1:1e+15 er utenfor ..."), a print's (Scale) or a
// window's (WindowScale).
tkl::owl::TFloatEdit::Kind ScaleDenominatorKind(PSL::RoadQuantity scale = PSL::RoadQuantity::Scale);
// The width (TFloatEdit) of such a field: the digits of the largest denominator its
// range holds, less the one more the field always takes, so that it holds every
// scale of the range.
int ScaleDenominatorWidth(PSL::RoadQuantity scale);

// Gives the field its kind and returns it, for building a dialog in one line.
tkl::owl::TFloatEdit* WithKind(tkl::owl::TFloatEdit* field, PSL::RoadQuantity quantity);
tkl::owl::TFloatEdit* WithKind(tkl::owl::TFloatEdit* field, unsigned formatKind);

// A whole-number field's value, read wide: its text as a whole number
// (PSL::ParseWholeNumber), or a whole number written otherwise ("1e3", "800,0");
// nothing for a blank field, one that holds no number, or a number beyond a long
// long. The field's check has refused what does not fit its kind before a dialog
// reads it, so a value read here fits the int the model keeps.
std::optional<long long> WholeFieldValue(const tkl::owl::TFloatEdit* field);
