#pragma once
// String ids of the SOSI reader's and the feature-code register's messages
// (resources/strings/sosi.nb.txt).

namespace tkl::sosi {

enum SosiTextId : int {
    kTextFileError = 17600,
    kTextUnknownCharacterSet = 17601,
    kTextConflictingCharacterSets = 17603,
    kTextArcPointsOnLine = 17604,
    kTextArcChordTooLong = 17605,
    kTextArcTooFewPoints = 17606,
    kTextNulByte = 17607,
    kTextUtf8NamesOtherSet = 17608,
    kTextUtf8NamesNoSet = 17609,
    kTextRegisterOpen = 17610,
    kTextRegisterRead = 17611,
    kTextRegisterMissing = 17612,
    kTextHeadHoldsCoordinates = 17613,
    kTextNotUtf8NamesUtf8 = 17614,
    kTextNotUtf8MarkedUtf8 = 17615,
    kTextMarkOverOtherSet = 17616,
};

}  // namespace tkl::sosi
